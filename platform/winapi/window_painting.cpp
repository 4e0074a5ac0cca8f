// Painting: what waits for WM_PAINT, the paint and window device contexts
// over each window's image, showing on screen what changed, and the state of
// the window scroll bars.
#include "winapi/window_painting.h"

#include <algorithm>

#include "winapi/controls.h"
#include "winapi/desktop_backend.h"
#include "winapi/window_geometry.h"

namespace platform::winapi {

namespace {

int g_paintCount = 0;  // BeginPaint calls, so that a WM_PAINT nobody painted still ends
RECT g_erasing{};      // the rectangle WM_ERASEBKGND's default processing fills

}  // namespace

// An empty rectangle returns at once. The change goes to the native window of the top-level
// ancestor, and is dropped when that ancestor has no record.
void InvalidateComposition(const WindowRecord& w, const RECT& inTop) {
  if (IsEmpty(inTop)) return;
  HWND top = TopLevelOf(w.handle);
  if (WindowRecord* t = Find(top)) backend::InvalidateNative(*t, inTop);
}


// A top-level window shows its whole client area again, from origin 0,0 at the size ClientArea
// gives. A child shows again its coverage in the top-level window, which CoverageInTop measures.
void RefreshOnScreen(const WindowRecord& w) {
  if (IsTopLevel(w)) {
    if (WindowRecord* t = Find(w.handle)) {
      const RECT c = ClientArea(*t);
      backend::InvalidateNative(*t, {0, 0, Width(c), Height(c)});
    }
    return;
  }
  InvalidateComposition(w, CoverageInTop(w));
}

void ListenToSurface(WindowRecord& w) {
  HWND h = w.handle;
  // The listener captures the handle, not the record, and looks the record up on each change. Once
  // the window is gone, Find fails and the change is dropped.
  w.client->SetChangeListener([h](int l, int t, int r, int b) {
    WindowRecord* rec = Find(h);
    if (!rec || !Shown(*rec)) return;
    // A minimised child for which IconShown holds does not show its client image, so changes to
    // that image are not shown either.
    if (!IsTopLevel(*rec) && rec->state == ShowState::Minimized && IconShown(*rec)) return;
    const POINT o = ClientOriginInTop(*rec);
    // The change arrives in the window's client coordinates and is moved into the top-level
    // window's client coordinates.
    RECT changed = Offset(RECT{l, t, r, b}, o.x, o.y);
    // Children are clipped by every ancestor's client area.
    for (const WindowRecord* p = rec; p && !IsTopLevel(*p); p = Find(p->parent)) {
      const WindowRecord* parent = Find(p->parent);
      if (!parent) break;
      const POINT po = ClientOriginInTop(*parent);
      const RECT pc = ClientArea(*parent);
      // Suppose a child's client origin lies at (100,100) in the top-level window and it changes
      // (0,0)-(50,50). That becomes (100,100)-(150,150). If the parent's client area spans
      // (90,90)-(130,130) there, the change is cut to (100,100)-(130,130).
      changed = Intersect(changed, Offset(RECT{0, 0, Width(pc), Height(pc)}, po.x, po.y));
    }
    InvalidateComposition(*rec, changed);
  });
}

void AddUpdate(WindowRecord& w, const RECT& r, bool erase) {
  const RECT c = ClientArea(w);
  // What lies outside the client area is dropped. If nothing is left, the erase flag is not set
  // either.
  const RECT clipped = Intersect(r, {0, 0, Width(c), Height(c)});
  if (IsEmpty(clipped)) return;
  // The update area is kept as one bounding rectangle, not a region. Two disjoint rectangles
  // become one rectangle that covers both.
  w.update = Union(w.update, clipped);
  if (erase) w.eraseNeeded = true;
}

int PaintCount() { return g_paintCount; }

RECT ErasingNow() { return g_erasing; }

}  // namespace platform::winapi

using namespace platform::winapi;

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  WindowRecord* w = Find(hwnd);
  if (!w) {
    // A null handle invalidates every top-level window, but not their children. An unknown
    // non-null handle fails. A null rect stands for the whole client area.
    if (hwnd) return FALSE;
    for (HWND t : TopLevelWindows()) InvalidateRect(t, rect, erase);
    return TRUE;
  }
  const RECT c = ClientArea(*w);
  AddUpdate(*w, rect ? *rect : RECT{0, 0, Width(c), Height(c)}, erase);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    w->update = {};
    w->eraseNeeded = false;
    return TRUE;
  }
  // A rectangle that covers the update area whole validates it; a part
  // leaves the bounding rectangle as it was.
  const RECT& u = w->update;
  // Take an update area of (10,10)-(50,50). Validating (0,0)-(60,60) clears it and the erase flag.
  // Validating (20,20)-(60,60) leaves both as they were.
  if (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right && rect->bottom >= u.bottom) {
    w->update = {};
    w->eraseNeeded = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  const WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  // The third argument is ignored. The rectangle is copied even when it is empty.
  if (rect) *rect = w->update;
  return !IsEmpty(w->update);
}

void UpdateWindow(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  // Nothing is sent for an unknown window, for an empty update area, or when the window or one of
  // its ancestors is hidden.
  if (!w || IsEmpty(w->update) || !Shown(*w)) return;
  const int before = g_paintCount;
  SendMessage(hwnd, WM_PAINT, 0, 0);
  // The procedure never called BeginPaint, so the update area is cleared here. Otherwise it would
  // wait for WM_PAINT forever.
  if (g_paintCount == before) ValidateRect(hwnd, nullptr);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  WindowRecord* w = Find(hwnd);
  if (!w || !ps) return nullptr;
  ++g_paintCount;
  *ps = PAINTSTRUCT{};
  ps->rcPaint = w->update;
  const bool erase = w->eraseNeeded;
  // The update area and erase flag are taken before painting. Anything invalidated while WM_PAINT
  // runs therefore waits for the next paint.
  w->update = {};
  w->eraseNeeded = false;
  ps->hdc = platform::CreateSurfaceDC(w->client.get(), hwnd);
  if (erase) {
    g_erasing = ps->rcPaint;
    // fErase is true when the procedure returned zero to WM_ERASEBKGND, that is, when it did not
    // erase.
    ps->fErase = !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0);
    g_erasing = {};
  }
  return ps->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
  // BeginPaint has already validated the update area, so EndPaint only frees the device context.
  if (ps && ps->hdc) platform::DeleteSurfaceDC(ps->hdc);
}

HDC GetDC(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  // The context draws into the window's client surface. ReleaseDC frees it and ignores the window
  // argument.
  return platform::CreateSurfaceDC(w->client.get(), hwnd);
}

int ReleaseDC(HWND, HDC dc) {
  if (!dc) return 0;
  platform::DeleteSurfaceDC(dc);
  return 1;
}

// ---------------------------------------------------------------- scroll bars

namespace {
// Only SB_HORZ and SB_VERT map to the record's own bar states. Any other value, SB_CTL and SB_BOTH
// included, gives null.
ScrollBarState* BarOf(HWND hwnd, int bar) {
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  if (bar == SB_HORZ) return &w->hscroll;
  if (bar == SB_VERT) return &w->vscroll;
  return nullptr;
}
void RefreshBars(HWND hwnd) {
  if (WindowRecord* w = Find(hwnd)) RefreshOnScreen(*w);
}
}  // namespace

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  // The bar of a scroll bar control is handled by the control itself, through its messages.
  if (bar == SB_CTL) return int(SendMessage(hwnd, SBM_SETPOS, WPARAM(pos), redraw));
  ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return 0;
  const int old = s->pos;
  // The range may be given in reverse. With range 10..0 and pos 15, the position becomes 10. The
  // redraw flag is ignored for window bars, which redraw only when the position actually changes.
  s->pos = std::clamp(pos, std::min(s->min, s->max), std::max(s->min, s->max));
  if (s->pos != old) RefreshBars(hwnd);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return int(SendMessage(hwnd, SBM_GETPOS, 0, 0));
  const ScrollBarState* s = BarOf(hwnd, bar);
  return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (bar == SB_CTL) {
    SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, WPARAM(minPos), LPARAM(maxPos));
    return;
  }
  if (bar == SB_BOTH) {
    // Each bar is set on its own. The redraw flag passed here plays no part for window bars.
    SetScrollRange(hwnd, SB_HORZ, minPos, maxPos, FALSE);
    SetScrollRange(hwnd, SB_VERT, minPos, maxPos, FALSE);
    return;
  }
  ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return;
  s->min = minPos;
  s->max = maxPos;
  s->pos = std::clamp(s->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
  // An empty range hides the bar, which gives its room to the client area.
  WindowRecord* w = Find(hwnd);
  const DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
  const DWORD style = minPos == maxPos ? (w->style & ~bit) : (w->style | bit);
  if (style != w->style) Restyle(*w, style, w->exStyle);
  else RefreshBars(hwnd);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  if (bar == SB_CTL) {
    int lo = 0, hi = 0;
    SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    if (minPos) *minPos = lo;
    if (maxPos) *maxPos = hi;
    return;
  }
  const ScrollBarState* s = BarOf(hwnd, bar);
  // An unknown window or bar reports 0..0.
  if (minPos) *minPos = s ? s->min : 0;
  if (maxPos) *maxPos = s ? s->max : 0;
}
