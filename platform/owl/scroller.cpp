// The scroller: ranges, positions, the window's scroll bars, the shifted
// paint context.
#include "owl/scroller.h"

#include <algorithm>

#include "owl/window.h"
#include "winapi/gdi.h"

// Units are at least 1 pixel and ranges at least 0, so the divisions in SetPageSize and the clamps
// in ScrollTo always have valid bounds.
TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window), XRange(std::max(0L, xRange)), YRange(std::max(0L, yRange)), XUnit(std::max(1, xUnit)),
      YUnit(std::max(1, yUnit)) {
  // The bars are taken from the window's style when the scroller is built; a later style change is
  // not seen here.
  HasHSBar = window && (window->Attr.Style & WS_HSCROLL);
  HasVSBar = window && (window->Attr.Style & WS_VSCROLL);
}

void TScroller::SetUnits(int xUnit, int yUnit) {
  XUnit = std::max(1, xUnit);
  YUnit = std::max(1, yUnit);
  // The page is counted in units, so it is recomputed for the new unit size.
  SetPageSize();
}

void TScroller::SetRange(long xRange, long yRange) {
  XRange = std::max(0L, xRange);
  YRange = std::max(0L, yRange);
  SetSBarRange();
  // Clamps the current position into the new range: position 50 with a new range of 30 moves to 30
  // and repaints.
  ScrollTo(XPos, YPos);
}

void TScroller::SetPageSize() {
  if (!Window || !Window->HWindow) return;
  RECT r;
  GetClientRect(Window->HWindow, &r);
  // A client 640 pixels wide with 8-pixel units gives a page of 80 units; a client narrower than
  // one unit still gives 1.
  XPage = std::max(1L, long(r.right / XUnit));
  YPage = std::max(1L, long(r.bottom / YUnit));
}

void TScroller::SetSBarRange() {
  if (!Window || !Window->HWindow) return;
  if (HasHSBar) {
    // The range is set without redrawing, and the bar is drawn once when the position is set.
    SetScrollRange(Window->HWindow, SB_HORZ, 0, int(XRange), FALSE);
    SetScrollPos(Window->HWindow, SB_HORZ, int(XPos), TRUE);
  }
  if (HasVSBar) {
    SetScrollRange(Window->HWindow, SB_VERT, 0, int(YRange), FALSE);
    SetScrollPos(Window->HWindow, SB_VERT, int(YPos), TRUE);
  }
}

void TScroller::ScrollTo(long x, long y) {
  const long nx = std::clamp(x, 0L, XRange), ny = std::clamp(y, 0L, YRange);
  // An unchanged clamped position leaves the window without a repaint.
  if (nx == XPos && ny == YPos) return;
  XPos = nx;
  YPos = ny;
  if (!Window || !Window->HWindow) return;
  if (HasHSBar) SetScrollPos(Window->HWindow, SB_HORZ, int(XPos), TRUE);
  if (HasVSBar) SetScrollPos(Window->HWindow, SB_VERT, int(YPos), TRUE);
  // The whole client is invalidated, since moving the origin shifts every pixel, and painted at
  // once.
  InvalidateRect(Window->HWindow, nullptr, TRUE);
  UpdateWindow(Window->HWindow);
}

void TScroller::BeginView(HDC dc, PAINTSTRUCT&) {
  // The origin is in pixels: YPos 3 with 16-pixel units puts picture y 48 at the top of the
  // client.
  if (AutoOrg) SetWindowOrg(dc, int(XPos * XUnit), int(YPos * YUnit));
}

void TScroller::EndView() {}

void TScroller::HScroll(WORD code, int thumbPos) {
  switch (code) {
    case SB_LINEDOWN: ScrollBy(XLine, 0); break;
    case SB_LINEUP: ScrollBy(-XLine, 0); break;
    case SB_PAGEDOWN: ScrollBy(XPage, 0); break;
    case SB_PAGEUP: ScrollBy(-XPage, 0); break;
    case SB_TOP: ScrollTo(0, YPos); break;
    case SB_BOTTOM: ScrollTo(XRange, YPos); break;
    case SB_THUMBPOSITION: ScrollTo(thumbPos, YPos); break;
    // Without TrackMode the view waits for SB_THUMBPOSITION when the thumb is released.
    case SB_THUMBTRACK:
      if (TrackMode) ScrollTo(thumbPos, YPos);
      break;
    default: break;
  }
}

void TScroller::VScroll(WORD code, int thumbPos) {
  switch (code) {
    case SB_LINEDOWN: ScrollBy(0, YLine); break;
    case SB_LINEUP: ScrollBy(0, -YLine); break;
    case SB_PAGEDOWN: ScrollBy(0, YPage); break;
    case SB_PAGEUP: ScrollBy(0, -YPage); break;
    case SB_TOP: ScrollTo(XPos, 0); break;
    case SB_BOTTOM: ScrollTo(XPos, YRange); break;
    case SB_THUMBPOSITION: ScrollTo(XPos, thumbPos); break;
    case SB_THUMBTRACK:
      if (TrackMode) ScrollTo(XPos, thumbPos);
      break;
    default: break;
  }
}

BOOL TScroller::IsVisibleRect(long x, long y, long w, long h) {
  // The comparisons are strict, so a rectangle that only touches the view's edge is not visible;
  // with XPos 10 and XPage 20, x 10 to 29 shows.
  return x + w > XPos && y + h > YPos && x < XPos + XPage && y < YPos + YPage;
}
