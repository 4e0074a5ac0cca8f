// Where windows lie by the fixed metrics: client areas, captions, icons and
// scroll bars; moving, sizing, minimising and restyling; the system metrics
// and colours; the coordinate calls.
#include "winapi/window_geometry.h"

#include <algorithm>
#include <iterator>

#include "winapi/desktop_backend.h"
#include "winapi/window_painting.h"

namespace platform::winapi {

namespace {

// When set, GetSystemMetrics reports a fixed screen instead of asking the desktop for its size.
bool g_fixedScreen = false;

// Returns the lowest slot that no other minimised sibling holds, whether those siblings are shown
// or hidden. With slots 0 and 2 taken, the answer is 1. A window without a parent gets slot 0.
int FirstFreeIconSlot(const WindowRecord& w) {
  const WindowRecord* parent = Find(w.parent);
  if (!parent) return 0;
  for (int slot = 0;; ++slot) {
    bool taken = false;
    for (HWND c : parent->children) {
      const WindowRecord* s = Find(c);
      if (s && s != &w && s->state == ShowState::Minimized && s->iconSlot == slot) taken = true;
    }
    if (!taken) return slot;
  }
}

RECT IconSquareAt(const WindowRecord& w, int slot) {
  const WindowRecord* parent = Find(w.parent);
  const RECT pc = parent ? ClientArea(*parent) : RECT{0, 0, 0, 0};
  // Slots run left to right in 76-pixel cells along the bottom of the parent's client area, with
  // the 32-pixel icon centred in its cell. Slot 1 gives x = 76 + 22 = 98, and y lies 4 pixels
  // below the top of the bottom cell row.
  const int x = slot * kIconCellWidth + (kIconCellWidth - kIcon) / 2;
  const int y = Height(pc) - kIconCellHeight + 4;
  return {x, y, x + kIcon, y + kIcon};
}

RECT MaximizedRect(const WindowRecord& w) {
  const WindowRecord* parent = Find(w.parent);
  const RECT pc = parent ? ClientArea(*parent) : RECT{0, 0, 0, 0};
  const RECT in = NonClientInsets(w.style, w.exStyle, false);
  // The frame lies just outside the parent's client area; the caption stays.
  return {-in.left, -in.left, Width(pc) + in.right, Height(pc) + in.bottom};
}

}  // namespace

RECT Intersect(const RECT& a, const RECT& b) {
  // Disjoint or merely touching rectangles give an all-zero rectangle rather than an inverted one.
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (IsEmpty(r)) return {};
  return r;
}

RECT Union(const RECT& a, const RECT& b) {
  // An empty side is ignored, so joining an empty rectangle never stretches the result to cover
  // the empty one's corner.
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Only top-level windows get a menu band; a child's menu handle adds no inset.
bool HasMenuBar(const WindowRecord& w) { return IsTopLevel(w) && w.menu != nullptr; }

RECT ClientArea(const WindowRecord& w) {
  const int W = Width(w.rect), H = Height(w.rect);
  // A minimised child is only its icon square, so the whole rectangle counts as client area.
  if (!IsTopLevel(w) && w.state == ShowState::Minimized) return {0, 0, W, H};
  const RECT in = NonClientInsets(w.style, w.exStyle, HasMenuBar(w));
  RECT c{in.left, in.top, W - in.right, H - in.bottom};
  // When the insets exceed the outer size, the client area collapses to zero width or height at
  // its inset edge rather than going negative.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

POINT ClientOriginInTop(const WindowRecord& w) {
  POINT o{0, 0};
  // Each step adds a window's position in its parent's client area plus its own client offset. The
  // top-level window's own rectangle is never added, because the result is in its client
  // coordinates.
  for (const WindowRecord* p = &w; p && !IsTopLevel(*p); p = Find(p->parent)) {
    const RECT c = ClientArea(*p);
    o.x += p->rect.left + c.left;
    o.y += p->rect.top + c.top;
  }
  return o;
}

RECT OuterInTop(const WindowRecord& w) {
  // A top-level window gets an empty rectangle. A child whose parent is gone gets its own
  // rectangle unchanged.
  if (IsTopLevel(w)) return {};
  const WindowRecord* parent = Find(w.parent);
  if (!parent) return w.rect;
  const POINT o = ClientOriginInTop(*parent);
  return Offset(w.rect, o.x, o.y);
}

// What of a top-level window's client area a child covers on screen, for
// repainting the composition (its icon title included).
RECT CoverageInTop(const WindowRecord& w) {
  if (IsTopLevel(w)) return {};
  RECT r = OuterInTop(w);
  if (w.state == ShowState::Minimized) {
    const WindowRecord* parent = Find(w.parent);
    const POINT o = parent ? ClientOriginInTop(*parent) : POINT{0, 0};
    // The icon title hangs below the icon square, so it is joined in after moving it into the
    // top-level client coordinates.
    r = Union(r, Offset(IconTitle(w), o.x, o.y));
  }
  return r;
}

Caption CaptionLayout(const WindowRecord& w) {
  Caption c;
  // The caption needs both bits of WS_CAPTION. A minimised window or a window without it gets
  // all-empty rectangles.
  if ((w.style & WS_CAPTION) != WS_CAPTION || w.state == ShowState::Minimized) return c;
  // Only the left inset is used, and that is the frame width alone.
  const RECT in = NonClientInsets(w.style & ~(WS_HSCROLL | WS_VSCROLL), w.exStyle, false);
  const int frame = in.left;
  const int W = Width(w.rect);
  // Example: frame 4 and width 200 give a bar of (4, 4, 196, 23), a maximise box of (178, 4, 196,
  // 22) and a minimise box of (160, 4, 178, 22).
  c.bar = {frame, frame, W - frame, frame + kCaptionRows};
  int right = c.bar.right;
  // The boxes are one row shorter than the bar, which keeps its last row, the line under the
  // title, clear.
  const int boxHeight = kCaptionRows - 1;
  if (w.style & WS_MAXIMIZEBOX) {
    c.maxBox = {right - kCaptionBox, c.bar.top, right, c.bar.top + boxHeight};
    right -= kCaptionBox;
  }
  // The minimise box sits left of the maximise box when both exist, and at the bar's right end
  // when it stands alone.
  if (w.style & WS_MINIMIZEBOX) {
    c.minBox = {right - kCaptionBox, c.bar.top, right, c.bar.top + boxHeight};
  }
  return c;
}

// SetShowState sets a minimised child's rectangle to the icon square, so the rectangle itself is
// returned.
RECT IconSquare(const WindowRecord& w) { return w.rect; }

RECT IconTitle(const WindowRecord& w) {
  const int cx = (w.rect.left + w.rect.right) / 2;
  // The title is a band 76 pixels wide and 16 high, 2 pixels below the icon and centred on it.
  return {cx - kIconCellWidth / 2, w.rect.bottom + 2, cx + kIconCellWidth / 2, w.rect.bottom + 18};
}

RECT ScrollBarRect(const WindowRecord& w, int bar) {
  if (w.state == ShowState::Minimized) return {};
  const RECT c = ClientArea(w);
  // The bars lie in the insets just outside the client area. Each is kScrollBar + 1 thick, the
  // same as SM_CXVSCROLL.
  if (bar == SB_VERT && (w.style & WS_VSCROLL)) return {c.right, c.top, c.right + kScrollBar + 1, c.bottom};
  if (bar == SB_HORZ && (w.style & WS_HSCROLL)) return {c.left, c.bottom, c.right, c.bottom + kScrollBar + 1};
  return {};
}

void ApplyRect(WindowRecord& w, const RECT& r, bool fromDesktop) {
  // The old coverage and client area are taken before the rectangle changes, so the repaint below
  // also reaches the area the window leaves.
  const RECT oldCover = CoverageInTop(w);
  const RECT oldClient = ClientArea(w);
  const RECT oldRect = w.rect;
  w.rect = r;
  const RECT newClient = ClientArea(w);
  // A change of the client offset also counts as a move, for example when a minimised child's
  // client area becomes its whole rectangle.
  const bool moved = oldRect.left != r.left || oldRect.top != r.top ||
                     oldClient.left != newClient.left || oldClient.top != newClient.top;
  const int ow = Width(oldClient), oh = Height(oldClient);
  const int nw = Width(newClient), nh = Height(newClient);
  const bool sized = ow != nw || oh != nh;
  if (sized) {
    w.client->Resize(nw, nh);
    const UINT cs = w.cls ? w.cls->wc.style : 0;
    // CS_HREDRAW or CS_VREDRAW repaints everything when that dimension changes. Otherwise only the
    // newly exposed strips are repainted: growing from 100x50 to 120x50 adds (100, 0, 120, 50).
    if (((cs & CS_HREDRAW) && ow != nw) || ((cs & CS_VREDRAW) && oh != nh)) {
      AddUpdate(w, {0, 0, nw, nh}, true);
    } else {
      if (nw > ow) AddUpdate(w, {ow, 0, nw, nh}, true);
      if (nh > oh) AddUpdate(w, {0, oh, nw, nh}, true);
    }
  }
  if (IsTopLevel(w)) {
    // With fromDesktop the native window already has this geometry, so it is not pushed back to
    // the desktop.
    if (!fromDesktop) backend::SetNativeGeometry(w);
  } else {
    InvalidateComposition(w, Union(oldCover, CoverageInTop(w)));
  }
  HWND h = w.handle;
  if (moved) {
    // WM_MOVE carries the client origin in the parent's coordinates, each part cut to 16 bits.
    POINT o{r.left + newClient.left, r.top + newClient.top};
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(WORD(o.x), WORD(o.y)));
  }
  // The window is looked up again because the WM_MOVE handler may have destroyed it.
  WindowRecord* again = Find(h);
  if (sized && again) {
    const WPARAM kind = again->state == ShowState::Minimized   ? SIZE_MINIMIZED
                        : again->state == ShowState::Maximized ? SIZE_MAXIMIZED
                                                               : SIZE_RESTORED;
    SendMessage(h, WM_SIZE, kind, MAKELPARAM(WORD(nw), WORD(nh)));
  }
}

// Minimises, maximises or restores; sends what the change causes.
void SetShowState(WindowRecord& w, ShowState state) {
  if (w.state == state) return;
  const HWND h = w.handle;  // w may go while the messages run
  // What the child covers before the change, its icon's title included:
  // a restored window must leave nothing of its icon behind.
  const RECT before = CoverageInTop(w);
  // The normal rectangle is saved only when leaving the normal state. Maximising and then
  // minimising still keeps the rectangle from before the maximise.
  if (w.state == ShowState::Normal) w.normalRect = w.rect;
  const ShowState old = w.state;
  w.state = state;
  if (IsTopLevel(w)) {
    backend::ShowNative(w, w.visible, state);
    // A top-level window that returns to normal gets its saved rectangle back. Any other change
    // sends only WM_SIZE with the current client size and leaves the record's rectangle as it is.
    if (state == ShowState::Normal && old != ShowState::Normal) {
      ApplyRect(w, w.normalRect, false);
    } else {
      const RECT c = ClientArea(w);
      const WPARAM kind = state == ShowState::Minimized ? SIZE_MINIMIZED
                          : state == ShowState::Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
      SendMessage(h, WM_SIZE, kind, MAKELPARAM(WORD(Width(c)), WORD(Height(c))));
    }
    return;
  }
  RECT target = w.normalRect;
  if (state == ShowState::Minimized) {
    // A child being minimised takes the first free icon slot and moves into that slot's icon
    // square.
    w.iconSlot = FirstFreeIconSlot(w);
    target = IconSquareAt(w, w.iconSlot);
  } else {
    // Slot -1 releases the icon slot, so later minimised siblings can reuse it.
    w.iconSlot = -1;
    if (state == ShowState::Maximized) target = MaximizedRect(w);
  }
  ApplyRect(w, target, false);
  if (WindowRecord* again = Find(h)) {
    // The look changes even where the size does not.
    InvalidateComposition(*again, Union(before, CoverageInTop(*again)));
    const RECT c = ClientArea(*again);
    AddUpdate(*again, {0, 0, Width(c), Height(c)}, true);
  }
}

void BringToTop(WindowRecord& w) {
  // Only children are raised. The last entry in the parent's children list is the topmost one, and
  // WindowAt searches from that end.
  WindowRecord* parent = IsTopLevel(w) ? nullptr : Find(w.parent);
  if (!parent) return;
  auto& list = parent->children;
  auto it = std::find(list.begin(), list.end(), w.handle);
  // A child that is already topmost, or missing from the list, changes nothing and causes no
  // repaint.
  if (it == list.end() || it + 1 == list.end()) return;
  list.erase(it);
  list.push_back(w.handle);
  InvalidateComposition(w, CoverageInTop(w));
}

void Restyle(WindowRecord& w, DWORD style, DWORD exStyle) {
  // The outer rectangle stays put, so a new style only moves the client edges inside it. The old
  // coverage is repainted even when the client area does not change, because the frame's look may
  // differ.
  const RECT cover = CoverageInTop(w);
  const RECT oldClient = ClientArea(w);
  w.style = style;
  w.exStyle = exStyle;
  const RECT newClient = ClientArea(w);
  if (!IsTopLevel(w)) InvalidateComposition(w, cover);
  if (Width(oldClient) != Width(newClient) || Height(oldClient) != Height(newClient) ||
      oldClient.left != newClient.left || oldClient.top != newClient.top) {
    w.client->Resize(Width(newClient), Height(newClient));
    AddUpdate(w, {0, 0, Width(newClient), Height(newClient)}, true);
    if (IsTopLevel(w)) platform::backend::SetNativeGeometry(w);
    // WM_SIZE is sent with SIZE_RESTORED whatever the current show state.
    SendMessage(w.handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(Width(newClient)), WORD(Height(newClient))));
  }
}


void SetFixedScreen(bool on) { g_fixedScreen = on; }

}  // namespace platform::winapi

using namespace platform::winapi;

// ---------------------------------------------------------------- metrics

namespace platform {

// The frame comes from the first match: a thick frame, then the dialog-frame forms, then a plain
// border. Example: a thick frame with caption and menu gives insets of 4 at left, right and
// bottom, and 4 + 19 + 19 = 42 at the top.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasMenu) {
  int frame = 0;
  if (style & WS_THICKFRAME) frame = kFrame;
  // DS_MODALFRAME shares its bit with control styles (ES_AUTOHSCROLL): it
  // frames top-level windows only.
  else if ((exStyle & WS_EX_DLGMODALFRAME) || (!(style & WS_CHILD) && (style & DS_MODALFRAME)) ||
           ((style & WS_DLGFRAME) && !(style & WS_BORDER)))
    frame = kFrame;
  else if (style & WS_BORDER) frame = kBorder;
  RECT in{frame, frame, frame, frame};
  // WS_CAPTION is WS_BORDER together with WS_DLGFRAME, so a caption row is added only when both
  // bits are set. For the same reason WS_DLGFRAME alone counts as a dialog frame above.
  if ((style & WS_CAPTION) == WS_CAPTION) in.top += kCaptionRows;
  if (hasMenu) in.top += kMenuRows;
  if (style & WS_VSCROLL) in.right += kScrollBar;
  if (style & WS_HSCROLL) in.bottom += kScrollBar;
  return in;
}

}  // namespace platform

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    // Sizes returned as constant + 1 include one border pixel. Any index not listed gives 0.
    case SM_CXFULLSCREEN: return g_fixedScreen ? 1024 : platform::backend::ScreenSize().cx;
    case SM_CYSCREEN: return g_fixedScreen ? 768 : platform::backend::ScreenSize().cy;
    case SM_CYFULLSCREEN:
      // The full-screen height leaves out one caption height.
      return (g_fixedScreen ? 768 : platform::backend::ScreenSize().cy) - (kCaptionRows + 1);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return kScrollBar + 1;
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return kScrollBar + 1;
    case SM_CYCAPTION: return kCaptionRows + 1;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBar + 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return kIcon;
    case SM_CYMENU: return kMenuRows - 1;
    case SM_MOUSEPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN:
    case SM_CXMINTRACK: return kMinTrackWidth;
    case SM_CYMIN:
    case SM_CYMINTRACK: return kMinTrackHeight;
    case SM_CXSIZE:
    case SM_CYSIZE: return kCaptionBox;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: return kIconCellWidth;
    case SM_CYICONSPACING: return kIconCellHeight;
    default: return 0;
  }
}

COLORREF GetSysColor(int index) {
  static const COLORREF colours[] = {
      RGB(192, 192, 192),  // scroll bar
      RGB(192, 192, 192),  // desktop
      RGB(0, 0, 128),      // active caption
      RGB(255, 255, 255),  // inactive caption
      RGB(255, 255, 255),  // menu
      RGB(255, 255, 255),  // window
      RGB(0, 0, 0),        // window frame
      RGB(0, 0, 0),        // menu text
      RGB(0, 0, 0),        // window text
      RGB(255, 255, 255),  // caption text
      RGB(192, 192, 192),  // active border
      RGB(192, 192, 192),  // inactive border
      RGB(255, 251, 240),  // application workspace
      RGB(0, 0, 128),      // highlight
      RGB(255, 255, 255),  // highlighted text
      RGB(192, 192, 192),  // button face
      RGB(128, 128, 128),  // button shadow
      RGB(128, 128, 128),  // gray text
      RGB(0, 0, 0),        // button text
      RGB(0, 0, 0),        // inactive caption text
      RGB(255, 255, 255),  // button highlight
  };
  // An index outside the table gives 0.
  if (index < 0 || index >= int(std::size(colours))) return 0;
  return colours[index];
}

// ---------------------------------------------------------------- geometry

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  const WindowRecord* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  const RECT c = ClientArea(*w);
  *rect = {0, 0, Width(c), Height(c)};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  const WindowRecord* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  // A top-level rectangle is already in screen coordinates. A child's rectangle is shifted by its
  // parent's client origin on screen.
  if (IsTopLevel(*w)) {
    *rect = w->rect;
    return TRUE;
  }
  const WindowRecord* parent = Find(w->parent);
  POINT o{0, 0};
  if (parent) {
    ClientToScreen(parent->handle, &o);
  }
  *rect = Offset(w->rect, o.x, o.y);
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  // Only children are reordered within their parent's list, where the last entry is topmost.
  // HWND_BOTTOM goes first, and HWND_TOP or an unknown handle goes last.
  if (!(flags & SWP_NOZORDER) && !IsTopLevel(*w)) {
    WindowRecord* parent = Find(w->parent);
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    if (insertAfter == HWND_BOTTOM) list.insert(list.begin(), hwnd);
    else if (insertAfter == HWND_TOP || !Find(insertAfter)) list.push_back(hwnd);
    else {
      auto it = std::find(list.begin(), list.end(), insertAfter);
      list.insert(it, hwnd);  // just below insertAfter
    }
    InvalidateComposition(*w, CoverageInTop(*w));
  }
  // Hiding may destroy the window in a message handler, so it is looked up again before moving.
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  if ((w = Find(hwnd)) == nullptr) return FALSE;
  // A minimised window ignores the move and the size. A negative size becomes zero, and an
  // unchanged rectangle sends nothing.
  if (w->state != ShowState::Minimized && (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))) {
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) r = Offset(r, x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
      r.right = r.left + std::max(cx, 0);
      r.bottom = r.top + std::max(cy, 0);
    }
    if (r.left != w->rect.left || r.top != w->rect.top || r.right != w->rect.right ||
        r.bottom != w->rect.bottom)
      ApplyRect(*w, r, false);
  }
  // SW_SHOWNA shows the window without activating it, after any move.
  if ((flags & SWP_SHOWWINDOW) && Find(hwnd)) ShowWindow(hwnd, SW_SHOWNA);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL) {
  // The repaint flag is ignored, and the z-order is never changed.
  return SetWindowPos(hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ClientToScreen(HWND hwnd, LPPOINT p) {
  const WindowRecord* w = Find(hwnd);
  if (!w || !p) return;
  const WindowRecord* top = Find(TopLevelOf(hwnd));
  // Screen position = top-level rectangle + its client offset + the window's client origin within
  // that top-level client area.
  const POINT o = ClientOriginInTop(*w);
  const RECT c = ClientArea(*top);
  p->x += top->rect.left + c.left + o.x;
  p->y += top->rect.top + c.top + o.y;
}

void ScreenToClient(HWND hwnd, LPPOINT p) {
  if (!p) return;
  POINT origin{0, 0};
  // The screen position of the client origin is found and subtracted, the inverse of
  // ClientToScreen.
  ClientToScreen(hwnd, &origin);
  p->x -= origin.x;
  p->y -= origin.y;
}

void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  // Each point goes through screen coordinates. A null from means the points are already screen
  // points; a null to leaves them as screen points.
  for (UINT i = 0; i < count; ++i) {
    if (from) ClientToScreen(from, &points[i]);
    if (to) ScreenToClient(to, &points[i]);
  }
}
