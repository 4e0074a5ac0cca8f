// Windows: the records, classes, creation and destruction, geometry by the
// fixed metrics, painting, scroll bars, focus, and the input the desktop
// hands over (mouse routing without capture, the non-client gestures of
// child windows).
#include "winapi/window_core.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "winapi/controls.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/text_case.h"

namespace platform::core {

namespace {

// Class records in registration order, owned here and never removed by this code. RegisterClass
// returns the position plus one as the atom. Each record sits behind its own pointer, so the cls
// pointers that windows hold stay valid while the vector grows.
std::vector<std::unique_ptr<ClassRecord>> g_classes;
// Every live window, keyed by its handle value. Find looks windows up here, and erasing an entry
// is what makes a handle stale, so that IsWindow and every re-check after a sent message return
// false.
std::map<std::uintptr_t, std::unique_ptr<WindowRecord>> g_windows;
// GetWindow uses this as the sibling list of top-level windows, with the back as the first
// (topmost) one. DestroyWindow erases from it.
std::vector<HWND> g_topLevels;  // creation order
// Handles come from a counter that is only ever incremented, so a destroyed window's handle is
// never handed out again and a stale handle cannot reach a newer window.
std::uintptr_t g_nextHandle = 0x20000;
// Gives each top-level window a number, starting at 1 for the first. The count is never
// decremented, so numbers are not reused.
int g_topLevelCount = 0;
// The focus window and the active top-level window. SetFocus and OnNativeActivated set them, and
// DestroyWindow clears them when their window goes.
HWND g_focus = nullptr;
HWND g_active = nullptr;
// When set, GetSystemMetrics reports a 1024 x 768 screen in place of the desktop's real size.
bool g_fixedScreen = false;

// Fixed metrics.
constexpr int kFrame = 4;
// The constants behind NonClientInsets and GetSystemMetrics. Several metrics are these plus or
// minus one: SM_CYCAPTION is kCaptionRows + 1 = 20, SM_CYMENU is kMenuRows - 1 = 18, and
// SM_CXVSCROLL is kScrollBar + 1 = 17.
constexpr int kBorder = 1;
constexpr int kCaptionRows = 19;  // SM_CYCAPTION - SM_CYBORDER
constexpr int kMenuRows = 19;     // SM_CYMENU + the line below the bar
constexpr int kScrollBar = 16;    // SM_CXVSCROLL - SM_CXBORDER
constexpr int kIcon = 32;
constexpr int kCaptionBox = 18;   // SM_CXSIZE
// The smallest outer size a sizing drag can produce (see DraggedRect). GetSystemMetrics also
// reports these sizes as SM_CXMIN/SM_CXMINTRACK and SM_CYMIN/SM_CYMINTRACK.
constexpr int kMinTrackWidth = 100;
constexpr int kMinTrackHeight = 27;

using platform::SameNoCase;

// The layer's classes come before any of the program's, so that a program
// class of the same name cannot take their place.
void EnsureLayerClasses() {
  // The flag is set before the registrations run, so any call back into this function while they
  // run returns at once instead of starting them again.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterControlClasses();
  RegisterDialogClasses();
  RegisterBwccClasses();
}

// Looks the name up without regard to case, and returns the first match. RegisterClass refuses a
// name that is already found, so each name appears only once. A null name gets nullptr, but only
// after the layer classes have been ensured.
const ClassRecord* FindClass(const char* name) {
  EnsureLayerClasses();
  if (!name) return nullptr;
  for (const auto& c : g_classes)
    if (SameNoCase(c->name, name)) return c.get();
  return nullptr;
}

// Contains treats the rectangle as half-open: a point on the right or bottom edge is outside.
RECT Offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Whether the window and all its ancestors are visible.
bool Shown(const WindowRecord& w) {
  // The walk climbs only through WS_CHILD links. A top-level window's parent is its owner, so the
  // owner's visibility does not hide it.
  for (const WindowRecord* p = &w; p; p = (p->style & WS_CHILD) ? Find(p->parent) : nullptr)
    if (!p->visible) return false;
  return true;
}

// Like Shown, but for the enabled flags. OnMouse uses it so that a window inside a disabled
// ancestor gets no mouse input, while IsWindowEnabled looks at the window's own flag only.
bool EnabledChain(const WindowRecord& w) {
  for (const WindowRecord* p = &w; p; p = (p->style & WS_CHILD) ? Find(p->parent) : nullptr)
    if (!p->enabled) return false;
  return true;
}

// The outer rectangle of a child in its top-level window's client
// coordinates.
RECT OuterInTop(const WindowRecord& w) {
  // Top-level windows give an empty rectangle, because only children are part of a composition. A
  // child whose parent is gone falls back to its own rectangle.
  if (IsTopLevel(w)) return {};
  const WindowRecord* parent = Find(w.parent);
  if (!parent) return w.rect;
  const POINT o = ClientOriginInTop(*parent);
  return Offset(w.rect, o.x, o.y);
}

// What of a top-level window's client area a child covers on screen, for
// repainting the composition (its icon title included).
RECT CoverageInTop(const WindowRecord& w) {
  // A minimised child also covers its title strip below the icon. Both are in the parent's client
  // coordinates, so the strip is shifted by the same origin as the icon.
  if (IsTopLevel(w)) return {};
  RECT r = OuterInTop(w);
  if (w.state == ShowState::Minimized) {
    const WindowRecord* parent = Find(w.parent);
    const POINT o = parent ? ClientOriginInTop(*parent) : POINT{0, 0};
    r = Union(r, Offset(IconTitle(w), o.x, o.y));
  }
  return r;
}

// Turns a rectangle in the top-level client coordinates into a native repaint of the window that
// holds this one. Empty rectangles are skipped.
void InvalidateComposition(const WindowRecord& w, const RECT& inTop) {
  if (IsEmpty(inTop)) return;
  HWND top = TopLevelOf(w.handle);
  if (WindowRecord* t = Find(top)) backend::InvalidateNative(*t, inTop);
}

// Repaints on screen whatever the child covers (its non-client area too).
void RefreshOnScreen(const WindowRecord& w) {
  // A top-level window repaints its whole client area, which starts at 0,0 in its own native
  // coordinates. A child repaints only what it covers in its top-level window.
  if (IsTopLevel(w)) {
    if (WindowRecord* t = Find(w.handle)) {
      const RECT c = ClientArea(*t);
      backend::InvalidateNative(*t, {0, 0, Width(c), Height(c)});
    }
    return;
  }
  InvalidateComposition(w, CoverageInTop(w));
}

// The surface reports each drawn rectangle in client coordinates. The listener moves it into
// top-level client coordinates, clips it and invalidates the native window. It captures the handle
// and not the record, and looks the record up on every call, so a callback after destruction does
// nothing.
void ListenToSurface(WindowRecord& w) {
  HWND h = w.handle;
  w.client->SetChangeListener([h](int l, int t, int r, int b) {
    WindowRecord* rec = Find(h);
    if (!rec || !Shown(*rec)) return;
    // A minimised child with a class icon shows that icon, not its client image, so drawing into
    // its surface changes nothing on screen.
    if (!IsTopLevel(*rec) && rec->state == ShowState::Minimized && rec->cls && rec->cls->wc.hIcon) return;
    const POINT o = ClientOriginInTop(*rec);
    RECT changed = Offset(RECT{l, t, r, b}, o.x, o.y);
    // Children are clipped by every ancestor's client area.
    for (const WindowRecord* p = rec; p && !IsTopLevel(*p); p = Find(p->parent)) {
      const WindowRecord* parent = Find(p->parent);
      if (!parent) break;
      const POINT po = ClientOriginInTop(*parent);
      const RECT pc = ClientArea(*parent);
      changed = Intersect(changed, Offset(RECT{0, 0, Width(pc), Height(pc)}, po.x, po.y));
    }
    InvalidateComposition(*rec, changed);
  });
}

// Returns the lowest slot that no other minimised sibling holds. For example, with siblings in
// slots 0 and 2 it returns 1. The loop ends because there are only finitely many siblings to take
// slots.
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

// Icon cells run left to right along the bottom of the parent's client area, one kIconCellWidth
// per slot. The 32 x 32 square is centred in its cell and starts 4 rows below the cell's top.
RECT IconSquareAt(const WindowRecord& w, int slot) {
  const WindowRecord* parent = Find(w.parent);
  const RECT pc = parent ? ClientArea(*parent) : RECT{0, 0, 0, 0};
  const int x = slot * kIconCellWidth + (kIconCellWidth - kIcon) / 2;
  const int y = Height(pc) - kIconCellHeight + 4;
  return {x, y, x + kIcon, y + kIcon};
}

// Example: a child with insets 4, 23, 4, 4 in a 600 x 400 parent client area gets {-4, -4, 604,
// 404}. Its client area then runs 0 to 600 across and 19 to 400 down, so the caption is still
// shown inside the parent.
RECT MaximizedRect(const WindowRecord& w) {
  const WindowRecord* parent = Find(w.parent);
  const RECT pc = parent ? ClientArea(*parent) : RECT{0, 0, 0, 0};
  const RECT in = NonClientInsets(w.style, w.exStyle, false);
  // The frame lies just outside the parent's client area; the caption stays.
  return {-in.left, -in.left, Width(pc) + in.right, Height(pc) + in.bottom};
}

// Applies a new outer rectangle: backing image, repaint needs, WM_MOVE and
// WM_SIZE (only for what really changed).
void ApplyRect(WindowRecord& w, const RECT& r, bool fromDesktop) {
  // The old coverage and client area are read before w.rect changes, so both the area left behind
  // and the new one are repainted and the change can be measured.
  const RECT oldCover = CoverageInTop(w);
  const RECT oldClient = ClientArea(w);
  const RECT oldRect = w.rect;
  w.rect = r;
  const RECT newClient = ClientArea(w);
  // The client origin can shift inside the rectangle even when the rectangle's corner does not.
  // For a minimised child the client area is the whole rectangle, so entering or leaving that
  // state moves it. Either change counts as a move.
  const bool moved = oldRect.left != r.left || oldRect.top != r.top ||
                     oldClient.left != newClient.left || oldClient.top != newClient.top;
  const int ow = Width(oldClient), oh = Height(oldClient);
  const int nw = Width(newClient), nh = Height(newClient);
  const bool sized = ow != nw || oh != nh;
  if (sized) {
    w.client->Resize(nw, nh);
    const UINT cs = w.cls ? w.cls->wc.style : 0;
    // With CS_HREDRAW or CS_VREDRAW the whole client area waits for repainting. Otherwise only the
    // uncovered strips do: growing from 200 x 100 to 250 x 100 adds {200, 0, 250, 100}.
    if (((cs & CS_HREDRAW) && ow != nw) || ((cs & CS_VREDRAW) && oh != nh)) {
      AddUpdate(w, {0, 0, nw, nh}, true);
    } else {
      if (nw > ow) AddUpdate(w, {ow, 0, nw, nh}, true);
      if (nh > oh) AddUpdate(w, {0, oh, nw, nh}, true);
    }
  }
  // A change that the desktop reported is not pushed back to the native window, so the desktop's
  // own move or size is not echoed back to it.
  if (IsTopLevel(w)) {
    if (!fromDesktop) backend::SetNativeGeometry(w);
  } else {
    InvalidateComposition(w, Union(oldCover, CoverageInTop(w)));
  }
  HWND h = w.handle;
  if (moved) {
    // WM_MOVE carries the client origin in the parent's coordinates (the screen for top-level
    // windows). An outer left of 10 with a 4-column frame gives 14.
    POINT o{r.left + newClient.left, r.top + newClient.top};
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(WORD(o.x), WORD(o.y)));
  }
  // The WM_MOVE handler may destroy the window, so the record is looked up again before WM_SIZE is
  // sent.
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
  // A repeated state sends nothing. The normal rectangle is saved only when leaving Normal, so
  // going from minimised to maximised to restored returns to the rectangle from before the first
  // change.
  if (w.state == state) return;
  const HWND h = w.handle;  // w may go while the messages run
  if (w.state == ShowState::Normal) w.normalRect = w.rect;
  const ShowState old = w.state;
  w.state = state;
  // For a top-level window the desktop does the minimising and maximising. Only a restore applies
  // the saved rectangle; the other states send WM_SIZE with the current client size.
  if (IsTopLevel(w)) {
    backend::ShowNative(w, w.visible, state);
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
  // A child gets a target rectangle: the icon square in the first free slot, the maximised
  // rectangle, or its saved normal rectangle. A slot of -1 marks a child that is not iconic.
  RECT target = w.normalRect;
  if (state == ShowState::Minimized) {
    w.iconSlot = FirstFreeIconSlot(w);
    target = IconSquareAt(w, w.iconSlot);
  } else {
    w.iconSlot = -1;
    if (state == ShowState::Maximized) target = MaximizedRect(w);
  }
  // The coverage is read again after the state change, because the state alone changes ClientArea
  // and CoverageInTop, for example by adding the icon title.
  const RECT before = CoverageInTop(w);
  ApplyRect(w, target, false);
  if (WindowRecord* again = Find(h)) {
    // The look changes even where the size does not.
    InvalidateComposition(*again, Union(before, CoverageInTop(*again)));
    const RECT c = ClientArea(*again);
    AddUpdate(*again, {0, 0, Width(c), Height(c)}, true);
  }
}

// The last entry of children is the top of the z-order. A window that is already last, or not in
// the list, is left alone and nothing is repainted.
void BringToTop(WindowRecord& w) {
  WindowRecord* parent = IsTopLevel(w) ? nullptr : Find(w.parent);
  if (!parent) return;
  auto& list = parent->children;
  auto it = std::find(list.begin(), list.end(), w.handle);
  if (it == list.end() || it + 1 == list.end()) return;
  list.erase(it);
  list.push_back(w.handle);
  InvalidateComposition(w, CoverageInTop(w));
}

// Hit codes of the non-client area.
enum Hit { kNowhere, kClient, kCaption, kMinBox, kMaxBox, kIconHit, kHScroll, kVScroll,
           // The four edge codes are single bits above the plain codes 0 to 7, so any combination
           // of edges, such as kLeft | kTop for a corner, never equals a plain code.
           kLeft = 0x10, kRight = 0x20, kTop = 0x40, kBottom = 0x80 };

// The order of the tests sets priority: client area, caption boxes, scroll bars, then sizing
// edges, then the caption bar. A box therefore wins over the frame it touches. Only a Normal
// window with WS_THICKFRAME can be sized.
int HitNonClient(const WindowRecord& w, int x, int y) {  // x, y in outer coordinates
  if (w.state == ShowState::Minimized) return kIconHit;
  const RECT client = ClientArea(w);
  if (Contains(client, x, y)) return kClient;
  const Caption cap = CaptionLayout(w);
  if (Contains(cap.minBox, x, y)) return kMinBox;
  if (Contains(cap.maxBox, x, y)) return kMaxBox;
  if (Contains(ScrollBarRect(w, SB_HORZ), x, y)) return kHScroll;
  if (Contains(ScrollBarRect(w, SB_VERT), x, y)) return kVScroll;
  if ((w.style & WS_THICKFRAME) && w.state == ShowState::Normal) {
    const int W = Width(w.rect), H = Height(w.rect);
    int edges = 0;
    // Corners reach along the caption height, as in the system's frames.
    const int reach = kFrame + kCaptionRows;
    if (x < kFrame) edges |= kLeft;
    if (x >= W - kFrame) edges |= kRight;
    if (y < kFrame) edges |= kTop;
    if (y >= H - kFrame) edges |= kBottom;
    if (edges & (kLeft | kRight)) {
      if (y < reach) edges |= kTop;
      if (y >= H - reach) edges |= kBottom;
    }
    if (edges & (kTop | kBottom)) {
      if (x < reach) edges |= kLeft;
      if (x >= W - reach) edges |= kRight;
    }
    if (edges) return edges;
  }
  if (Contains(cap.bar, x, y)) return kCaption;
  return kNowhere;
}

// The window under a point of a top-level window's client area: the
// deepest visible child, or the top-level window itself.  hit receives the
// non-client code and local the point in that window's outer coordinates
// (kClient: client coordinates).
HWND WindowAt(HWND top, int x, int y, int* hit, POINT* local) {
  WindowRecord* w = Find(top);
  int cx = x, cy = y;  // in w's client coordinates
  *hit = kClient;
  *local = {x, y};
  HWND result = top;
  while (w) {
    WindowRecord* found = nullptr;
    int foundHit = kNowhere;
    POINT foundLocal{};
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
      WindowRecord* c = Find(*it);
      if (!c || !c->visible) continue;
      const int ox = cx - c->rect.left, oy = cy - c->rect.top;
      // A minimised child is hit by its icon square or by its title strip below it. Both are in
      // the parent's client coordinates.
      if (c->state == ShowState::Minimized) {
        if (Contains(c->rect, cx, cy) || Contains(IconTitle(*c), cx, cy)) {
          found = c;
          foundHit = kIconHit;
          foundLocal = {ox, oy};
          break;
        }
        continue;
      }
      if (!Contains(c->rect, cx, cy)) continue;
      const int h = HitNonClient(*c, ox, oy);
      if (h == kNowhere) continue;
      found = c;
      foundHit = h;
      foundLocal = {ox, oy};
      break;
    }
    if (!found) break;
    result = found->handle;
    *hit = foundHit;
    if (foundHit != kClient) {
      *local = foundLocal;
      break;
    }
    // The point moves from the child's outer coordinates into its client coordinates before the
    // search looks at that child's own children.
    const RECT cl = ClientArea(*found);
    cx = foundLocal.x - cl.left;
    cy = foundLocal.y - cl.top;
    *local = {cx, cy};
    w = found;
  }
  return result;
}

// A gesture the layer tracks itself, as the system's move and size loops do.
struct Drag {
  enum Kind { None, Move, Size, Thumb } kind = None;
  HWND top = nullptr;
  HWND target = nullptr;
  int edges = 0;
  POINT start{};
  RECT startRect{};  // in the parent's client coordinates
  // The outline currently shown, in the parent's client coordinates. The mouse updates it, and the
  // window only takes it at the release.
  RECT current{};
  int bar = 0;
  bool scrollPressed = false;
};
Drag g_drag;

// Moving shifts the whole rectangle. Sizing moves only the grabbed edges and keeps the size at
// least 100 x 27. Example: the left edge of {50, 50, 300, 200} dragged by +220 stops at min(270,
// 200) = 200.
RECT DraggedRect(const Drag& d, int x, int y) {
  const int dx = x - d.start.x, dy = y - d.start.y;
  RECT r = d.startRect;
  if (d.kind == Drag::Move) return Offset(r, dx, dy);
  if (d.edges & kLeft) r.left = std::min(r.left + dx, r.right - kMinTrackWidth);
  if (d.edges & kRight) r.right = std::max(r.right + dx, r.left + kMinTrackWidth);
  if (d.edges & kTop) r.top = std::min(r.top + dy, r.bottom - kMinTrackHeight);
  if (d.edges & kBottom) r.bottom = std::max(r.bottom + dy, r.top + kMinTrackHeight);
  return r;
}

RECT ParentRectInTop(const WindowRecord& w, const RECT& r) {
  const WindowRecord* parent = Find(w.parent);
  const POINT o = parent ? ClientOriginInTop(*parent) : POINT{0, 0};
  return Offset(r, o.x, o.y);
}

// Invalidates the outline's area in the top-level window, so the desktop redraws it. Calling this
// before and after changing current erases the old outline and shows the new one.
void InvalidateOutline(const Drag& d) {
  if (WindowRecord* t = Find(d.top)) {
    if (const WindowRecord* w = Find(d.target)) backend::InvalidateNative(*t, ParentRectInTop(*w, d.current));
  }
}

// A press on a window scroll bar: a line or page step at once, or the start
// of a thumb drag.
void ScrollPress(WindowRecord& w, int bar, int x, int y) {
  const RECT r = ScrollBarRect(w, bar);
  const bool vert = bar == SB_VERT;
  const int length = vert ? Height(r) : Width(r);
  const int along = vert ? y - r.top : x - r.left;
  const int arrow = vert ? Width(r) : Height(r);
  const ScrollBarState& s = vert ? w.vscroll : w.hscroll;
  const UINT msg = vert ? WM_VSCROLL : WM_HSCROLL;
  WPARAM code;
  if (along < arrow) code = SB_LINEUP;
  else if (along >= length - arrow) code = SB_LINEDOWN;
  else {
    const int track = std::max(length - 3 * arrow, 1);
    const int span = std::max(s.max - s.min, 1);
    const int thumb = arrow + (s.pos - s.min) * track / span;
    if (along < thumb) code = SB_PAGEUP;
    else if (along >= thumb + arrow) code = SB_PAGEDOWN;
    else {
      // A thumb press sends nothing yet. NonClientPress fills in the rest of the gesture, and the
      // moves and the release send the thumb messages.
      g_drag.kind = Drag::Thumb;
      g_drag.bar = bar;
      return;
    }
  }
  g_drag.scrollPressed = true;
  g_drag.bar = bar;
  SendMessage(w.handle, msg, code, 0);
}

// Measures from the thumb's centre: the first arrow and half a thumb are taken off. Example with
// arrow 17 and track 149 over 0 to 100: a cursor at 100 gives 100 - 17 - 8 = 75, then 75 * 100 /
// 149 = 50. The result is clamped to the range in either order.
int ThumbPosition(const WindowRecord& w, int bar, int x, int y) {
  const RECT r = ScrollBarRect(w, bar);
  const bool vert = bar == SB_VERT;
  const int length = vert ? Height(r) : Width(r);
  const int arrow = vert ? Width(r) : Height(r);
  const int along = (vert ? y - r.top : x - r.left) - arrow - arrow / 2;
  const int track = std::max(length - 3 * arrow, 1);
  const ScrollBarState& s = vert ? w.vscroll : w.hscroll;
  const int pos = s.min + along * (s.max - s.min) / track;
  return std::clamp(pos, std::min(s.min, s.max), std::max(s.min, s.max));
}

// A press on a child's non-client area.
void NonClientPress(WindowRecord& w, int hit, POINT local, bool doubleClick, HWND top, int x, int y) {
  HWND h = w.handle;
  BringToTop(w);
  SendMessage(h, WM_CHILDACTIVATE, 0, 0);
  WindowRecord* again = Find(h);
  if (!again) return;
  WindowRecord& c = *again;
  if (doubleClick) {
    if (hit == kIconHit) SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
    else if (hit == kCaption && (c.style & WS_MAXIMIZEBOX))
      SendMessage(h, WM_SYSCOMMAND, c.state == ShowState::Maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
    return;
  }
  switch (hit) {
    case kMinBox: SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0); return;
    case kMaxBox:
      SendMessage(h, WM_SYSCOMMAND, c.state == ShowState::Maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
      return;
    case kHScroll: ScrollPress(c, SB_HORZ, local.x, local.y); break;
    case kVScroll: ScrollPress(c, SB_VERT, local.x, local.y); break;
    case kCaption:
      if (c.state != ShowState::Normal) return;
      g_drag.kind = Drag::Move;
      break;
    // A single press on an icon only raises and activates the child. Icons are not dragged.
    case kIconHit: return;
    default:
      if (hit & (kLeft | kRight | kTop | kBottom)) {
        g_drag.kind = Drag::Size;
        g_drag.edges = hit;
      } else {
        return;
      }
  }
  // Only caption and edge presses set kind here. A scroll-bar press has set either kind Thumb or
  // scrollPressed, and any of these goes on to record where the gesture began.
  if (g_drag.kind == Drag::None && !g_drag.scrollPressed) return;
  g_drag.top = top;
  g_drag.target = h;
  g_drag.start = {x, y};
  g_drag.startRect = c.rect;
  g_drag.current = c.rect;
}

// The gesture is copied and cleared before any message is sent, so a handler that runs during
// these messages sees no gesture in progress.
void EndDrag(int x, int y) {
  Drag d = g_drag;
  g_drag = Drag{};
  WindowRecord* w = Find(d.target);
  if (!w) return;
  if (d.kind == Drag::Move || d.kind == Drag::Size) {
    InvalidateOutline(d);
    const RECT r = DraggedRect(d, x, y);
    if (r.left != w->rect.left || r.top != w->rect.top || r.right != w->rect.right ||
        r.bottom != w->rect.bottom)
      ApplyRect(*w, r, false);
  } else if (d.kind == Drag::Thumb) {
    // The release point is in the top-level client coordinates. Subtracting the child's outer
    // origin gives the outer coordinates that ScrollBarRect uses.
    const RECT outer = ParentRectInTop(*w, w->rect);
    const int pos = ThumbPosition(*w, d.bar, x - outer.left, y - outer.top);
    SendMessage(d.target, d.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, WORD(pos)), 0);
    if (Find(d.target)) SendMessage(d.target, d.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, 0);
  } else if (d.scrollPressed) {
    SendMessage(d.target, d.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, 0);
  }
}

}  // namespace

// ---------------------------------------------------------------- records

RECT Intersect(const RECT& a, const RECT& b) {
  // A result with no area comes back as the all-zero rectangle, so later comparisons and Union
  // treat every empty rectangle the same way.
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (IsEmpty(r)) return {};
  return r;
}

// The bounding box of the two rectangles. An empty side is ignored, so a union with an empty
// update area just adopts the other rectangle.
RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// A null, unknown or destroyed handle gives nullptr. Every function here that takes a handle goes
// through this lookup.
WindowRecord* Find(HWND hwnd) {
  auto it = g_windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
  return it == g_windows.end() ? nullptr : it->second.get();
}

// Returns a copy, so callers can destroy windows, which erases them from g_topLevels, while they
// walk the list.
std::vector<HWND> TopLevelWindows() { return g_topLevels; }

// Only a top-level window shows a menu bar. For a child, the menu argument became its id and its
// menu stays null.
bool HasMenuBar(const WindowRecord& w) { return IsTopLevel(w) && w.menu != nullptr; }

// The client area in outer coordinates. A minimised child's whole icon square is its client area.
// Otherwise the insets are taken off. Example: a 760 x 550 WS_OVERLAPPEDWINDOW with a menu has
// insets 4, 42, 4, 4, giving {4, 42, 756, 546}. Sizes too small clamp to a zero width or height.
RECT ClientArea(const WindowRecord& w) {
  const int W = Width(w.rect), H = Height(w.rect);
  if (!IsTopLevel(w) && w.state == ShowState::Minimized) return {0, 0, W, H};
  const RECT in = NonClientInsets(w.style, w.exStyle, HasMenuBar(w));
  RECT c{in.left, in.top, W - in.right, H - in.bottom};
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

// Adds up the outer position plus the client inset of the window and of each ancestor below the
// top-level window. Example: a child at 10, 20 with insets 4, 23, placed directly in a top-level
// window, has its client origin at 14, 43.
POINT ClientOriginInTop(const WindowRecord& w) {
  POINT o{0, 0};
  for (const WindowRecord* p = &w; p && !IsTopLevel(*p); p = Find(p->parent)) {
    const RECT c = ClientArea(*p);
    o.x += p->rect.left + c.left;
    o.y += p->rect.top + c.top;
  }
  return o;
}

HWND TopLevelOf(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  while (w && !IsTopLevel(*w)) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

// The caption needs both bits of WS_CAPTION, and a minimised child has none. The scroll bits are
// dropped so that in.left is the frame alone. Example: at width 550 with a 4-pixel frame, the bar
// is {4, 4, 546, 23}, maxBox is {528, 4, 546, 22} and minBox is {510, 4, 528, 22}.
Caption CaptionLayout(const WindowRecord& w) {
  Caption c;
  if ((w.style & WS_CAPTION) != WS_CAPTION || w.state == ShowState::Minimized) return c;
  const RECT in = NonClientInsets(w.style & ~(WS_HSCROLL | WS_VSCROLL), w.exStyle, false);
  const int frame = in.left;
  const int W = Width(w.rect);
  c.bar = {frame, frame, W - frame, frame + kCaptionRows};
  int right = c.bar.right;
  // The boxes are one row shorter than the bar, which leaves the bar's last row as the line under
  // the title.
  const int boxHeight = kCaptionRows - 1;
  if (w.style & WS_MAXIMIZEBOX) {
    c.maxBox = {right - kCaptionBox, c.bar.top, right, c.bar.top + boxHeight};
    right -= kCaptionBox;
  }
  if (w.style & WS_MINIMIZEBOX) {
    c.minBox = {right - kCaptionBox, c.bar.top, right, c.bar.top + boxHeight};
  }
  return c;
}

// For a minimised child the outer rectangle is the icon square.
RECT IconSquare(const WindowRecord& w) { return w.rect; }

// A strip one icon cell wide, centred under the icon and running from 2 to 18 rows below it, in
// the parent's client coordinates.
RECT IconTitle(const WindowRecord& w) {
  const int cx = (w.rect.left + w.rect.right) / 2;
  return {cx - kIconCellWidth / 2, w.rect.bottom + 2, cx + kIconCellWidth / 2, w.rect.bottom + 18};
}

// The bar is in outer coordinates, just beyond the client edge. It is 17 thick against the 16
// columns or rows that NonClientInsets reserves, so it ends one column or row past that inset.
RECT ScrollBarRect(const WindowRecord& w, int bar) {
  if (w.state == ShowState::Minimized) return {};
  const RECT c = ClientArea(w);
  if (bar == SB_VERT && (w.style & WS_VSCROLL)) return {c.right, c.top, c.right + kScrollBar + 1, c.bottom};
  if (bar == SB_HORZ && (w.style & WS_HSCROLL)) return {c.left, c.bottom, c.right, c.bottom + kScrollBar + 1};
  return {};
}

// The rectangle is in client coordinates and is clipped to the client area. The update area grows
// as a bounding box, and the erase request stays set until BeginPaint or ValidateRect clears it.
void AddUpdate(WindowRecord& w, const RECT& r, bool erase) {
  const RECT c = ClientArea(w);
  const RECT clipped = Intersect(r, {0, 0, Width(c), Height(c)});
  if (IsEmpty(clipped)) return;
  w.update = Union(w.update, clipped);
  if (erase) w.eraseNeeded = true;
}

// The outline to draw over this top-level window's client area, empty unless a move or size
// gesture is running in it.
RECT DragOutline(HWND top) {
  if (g_drag.top != top || (g_drag.kind != Drag::Move && g_drag.kind != Drag::Size)) return {};
  const WindowRecord* w = Find(g_drag.target);
  return w ? ParentRectInTop(*w, g_drag.current) : RECT{};
}

void SetFixedScreen(bool on) { g_fixedScreen = on; }

// ---------------------------------------------------------------- input

namespace {

// The window that gets every mouse message of its top-level window. A destroyed window is dropped
// the next time GetCapture is called.
HWND g_capture = nullptr;

// Queues a mouse message for a window at a point of its client area (x, y:
// the point in its top-level window's client area).
void PostMouse(WindowRecord& top, WindowRecord& w, POINT local, MouseKind kind, MouseButton button,
               WPARAM keyFlags, int x, int y) {
  UINT message = WM_MOUSEMOVE;
  if (kind != MouseKind::Move) {
    const bool dbl = kind == MouseKind::DoubleClick && w.cls && (w.cls->wc.style & CS_DBLCLKS);
    const UINT base = button == MouseButton::Left ? WM_LBUTTONDOWN
                      : button == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    if (kind == MouseKind::Up) message = base + 1;
    else message = dbl ? base + 2 : base;
  }
  MSG msg{};
  msg.hwnd = w.handle;
  msg.message = message;
  msg.wParam = keyFlags;
  msg.lParam = MAKELPARAM(WORD(local.x), WORD(local.y));
  RECT wr;
  GetWindowRect(top.handle, &wr);
  const RECT c = ClientArea(top);
  msg.pt = {wr.left + c.left + x, wr.top + c.top + y};
  PostInput(msg);
}

}  // namespace

// A handle that is not a live window clears the capture instead of setting it.
void SetCapture(HWND hwnd) { g_capture = Find(hwnd) ? hwnd : nullptr; }
void ReleaseCapture() { g_capture = nullptr; }
HWND GetCapture() {
  if (g_capture && !Find(g_capture)) g_capture = nullptr;
  return g_capture;
}

const std::string& ClassNameOf(HWND hwnd) {
  // The empty string is static, so the returned reference stays valid for unknown handles.
  static const std::string none;
  const WindowRecord* w = Find(hwnd);
  return w && w->cls ? w->cls->name : none;
}

// While a gesture runs, moves in the same top-level window update it, a release anywhere ends it,
// and a new press drops it without SB_ENDSCROLL and is then handled as usual. Other messages
// during a gesture are ignored.
void OnMouse(HWND top, int x, int y, MouseKind kind, MouseButton button, WPARAM keyFlags) {
  WindowRecord* t = Find(top);
  if (!t) return;
  if (g_drag.kind != Drag::None || g_drag.scrollPressed) {
    if (g_drag.top == top && kind == MouseKind::Move) {
      if (g_drag.kind == Drag::Move || g_drag.kind == Drag::Size) {
        InvalidateOutline(g_drag);
        g_drag.current = DraggedRect(g_drag, x, y);
        InvalidateOutline(g_drag);
      } else if (g_drag.kind == Drag::Thumb) {
        if (WindowRecord* w = Find(g_drag.target)) {
          const RECT outer = ParentRectInTop(*w, w->rect);
          const int pos = ThumbPosition(*w, g_drag.bar, x - outer.left, y - outer.top);
          SendMessage(g_drag.target, g_drag.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                      MAKEWPARAM(SB_THUMBTRACK, WORD(pos)), 0);
        }
      }
      return;
    }
    if (kind == MouseKind::Up) {
      EndDrag(x, y);
      return;
    }
    if (kind != MouseKind::Down) return;
    g_drag = Drag{};
  }
  // Capture applies only to input from the captured window's own top-level window. Its points are
  // not clipped to the client area, so the captured window also gets positions outside it.
  if (HWND cap = GetCapture(); cap && TopLevelOf(cap) == top) {
    WindowRecord* w = Find(cap);
    const POINT o = ClientOriginInTop(*w);
    PostMouse(*t, *w, {x - o.x, y - o.y}, kind, button, keyFlags, x, y);
    return;
  }
  const RECT tc = ClientArea(*t);
  if (x < 0 || y < 0 || x >= Width(tc) || y >= Height(tc)) return;  // nothing outside reaches us
  int hit;
  POINT local;
  HWND target = WindowAt(top, x, y, &hit, &local);
  WindowRecord* w = Find(target);
  if (!w || !EnabledChain(*w)) return;
  // Outside the client area only a left press or double click acts, through NonClientPress. Moves,
  // releases and other buttons there reach no window.
  if (hit != kClient) {
    if (button == MouseButton::Left && (kind == MouseKind::Down || kind == MouseKind::DoubleClick))
      NonClientPress(*w, hit, local, kind == MouseKind::DoubleClick, top, x, y);
    return;
  }
  PostMouse(*t, *w, local, kind, button, keyFlags, x, y);
}

void OnMouseLeave(HWND) {}

// The class cursor applies only over a client area. Over non-client parts, or for a window with no
// class, this returns nullptr.
HCURSOR CursorAt(HWND top, int x, int y) {
  int hit;
  POINT local;
  HWND h = WindowAt(top, x, y, &hit, &local);
  const WindowRecord* w = Find(h);
  if (!w || hit != kClient || !w->cls) return nullptr;
  return w->cls->wc.hCursor;
}

// The desktop reports the client size. The outer size is rebuilt by adding the insets, so a 752 x
// 504 client area of a WS_OVERLAPPEDWINDOW with a menu gives 760 x 550. It is applied as coming
// from the desktop, so it is not pushed back.
void OnNativeResized(HWND top, int clientWidth, int clientHeight) {
  WindowRecord* w = Find(top);
  if (!w) return;
  const RECT in = NonClientInsets(w->style, w->exStyle, HasMenuBar(*w));
  RECT r = w->rect;
  r.right = r.left + clientWidth + in.left + in.right;
  r.bottom = r.top + clientHeight + in.top + in.bottom;
  if (r.right == w->rect.right && r.bottom == w->rect.bottom) return;
  ApplyRect(*w, r, true);
}

void OnNativeMoved(HWND top, int x, int y) {
  WindowRecord* w = Find(top);
  if (!w || (w->rect.left == x && w->rect.top == y)) return;
  ApplyRect(*w, Offset(w->rect, x - w->rect.left, y - w->rect.top), true);
}

// The old active window is deactivated first, so its WM_NCACTIVATE FALSE and WA_INACTIVE come
// before the new window's messages. g_active changes before the messages are sent, so handlers
// already see the new state. The high word of lParam is 1 for a minimised window.
void OnNativeActivated(HWND top, bool active) {
  WindowRecord* w = Find(top);
  if (!w) return;
  if (active) {
    if (g_active == top) return;
    HWND old = g_active;
    if (old && Find(old)) OnNativeActivated(old, false);
    g_active = top;
    SendMessage(top, WM_NCACTIVATE, TRUE, 0);
    if (WindowRecord* again = Find(top))
      SendMessage(top, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(0, again->state == ShowState::Minimized));
  } else {
    if (g_active != top) return;
    g_active = nullptr;
    SendMessage(top, WM_NCACTIVATE, FALSE, 0);
    if (WindowRecord* again = Find(top))
      SendMessage(top, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(0, again->state == ShowState::Minimized));
  }
}

// The desktop has already changed the window, so only the record's state and WM_SIZE follow. The
// rectangle is left as it was, and the normal rectangle is saved as in SetShowState.
void OnNativeStateChanged(HWND top, ShowState state) {
  WindowRecord* w = Find(top);
  if (!w || w->state == state) return;
  if (w->state == ShowState::Normal) w->normalRect = w->rect;
  w->state = state;
  const RECT c = ClientArea(*w);
  const WPARAM kind = state == ShowState::Minimized   ? SIZE_MINIMIZED
                      : state == ShowState::Maximized ? SIZE_MAXIMIZED
                                                      : SIZE_RESTORED;
  SendMessage(top, WM_SIZE, kind, MAKELPARAM(WORD(Width(c)), WORD(Height(c))));
}

// Posted rather than sent, so the close runs later from the message loop, through WM_SYSCOMMAND's
// default processing and CS_NOCLOSE.
void OnNativeCloseRequested(HWND top) {
  if (Find(top)) PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void OnMenuCommand(HWND top, UINT id) {
  if (Find(top)) PostMessage(top, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
}

}  // namespace platform::core

using namespace platform::core;

// ---------------------------------------------------------------- metrics

namespace platform {

// The frame takes the first match: thick frame, then dialog frame, then border. The caption and
// menu add to the top, and the scroll bars add to the right and bottom. Example:
// WS_OVERLAPPEDWINDOW with a menu gives 4, 4 + 19 + 19 = 42, 4, 4.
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
  if ((style & WS_CAPTION) == WS_CAPTION) in.top += kCaptionRows;
  if (hasMenu) in.top += kMenuRows;
  if (style & WS_VSCROLL) in.right += kScrollBar;
  if (style & WS_HSCROLL) in.bottom += kScrollBar;
  return in;
}

}  // namespace platform

// Every metric comes from the fixed constants or the screen. SM_CXFULLSCREEN is the screen width,
// SM_CYFULLSCREEN is the screen height less a caption of 20 (748 under the fixed screen), and
// unknown indices give 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return g_fixedScreen ? 1024 : platform::backend::ScreenSize().cx;
    case SM_CYSCREEN: return g_fixedScreen ? 768 : platform::backend::ScreenSize().cy;
    case SM_CYFULLSCREEN:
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

// Indexed by the COLOR_* values in their order. An index outside 0 to COLOR_BTNHIGHLIGHT gives 0.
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
  if (index < 0 || index >= int(std::size(colours))) return 0;
  return colours[index];
}

// ---------------------------------------------------------------- classes

ATOM RegisterClass(const WNDCLASS* wc) {
  // The layer classes are registered first, so a program class can never take one of their names.
  // A null class, a null name, or a name already present (compared without case) is refused with
  // 0. The first program class therefore gets the atom after the layer's last.
  EnsureLayerClasses();
  if (!wc || !wc->lpszClassName || FindClass(wc->lpszClassName)) return 0;
  auto c = std::make_unique<ClassRecord>();
  c->wc = *wc;
  c->name = wc->lpszClassName;
  // The name lives on in the record's own string, and GetClassInfo points lpszClassName back at
  // it.
  c->wc.lpszClassName = nullptr;  // the caller's text need not live on
  c->wc.lpszMenuName = nullptr;
  g_classes.push_back(std::move(c));
  return ATOM(g_classes.size());
}

// The instance is ignored: a class is found by its name alone.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
  const ClassRecord* c = FindClass(className);
  if (!c || !wc) return FALSE;
  *wc = c->wc;
  wc->lpszClassName = c->name.c_str();
  return TRUE;
}

// ---------------------------------------------------------------- creation

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w,
                    int h, HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParam) {
  // A null procedure makes the window use its class procedure.
  return platform::core::CreateWindowWithProc(exStyle, className, title, style, x, y, w, h, parent, menu,
                                              instance, createParam, nullptr);
}

// The record is entered into g_windows and into its parent's or the top-level list before the
// first message, so handlers can already find the window. The messages follow in this order:
// WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, the initial state, then showing. Any of them may
// destroy the window, so the record is looked up again after each.
HWND platform::core::CreateWindowWithProc(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x,
                                          int y, int w, int h, HWND parent, HMENU menu, HINSTANCE instance,
                                          LPVOID createParam, WNDPROC proc) {
  const ClassRecord* cls = FindClass(className);
  if (!cls || !cls->wc.lpfnWndProc) return nullptr;
  // A child needs a live parent. A top-level window with a parent, which is its owner, needs that
  // owner to be alive too.
  if ((style & WS_CHILD) && !Find(parent)) return nullptr;
  if (parent && !Find(parent)) return nullptr;
  auto rec = std::make_unique<WindowRecord>();
  WindowRecord& r = *rec;
  r.handle = reinterpret_cast<HWND>(g_nextHandle++);
  r.cls = cls;
  r.proc = proc ? proc : cls->wc.lpfnWndProc;
  // The visible, minimised and maximised bits are not kept in the style. They live in visible and
  // state, which are applied at the end of creation, and GetWindowLong adds them back.
  r.style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  r.exStyle = exStyle;
  r.text = title ? title : "";
  r.parent = parent;
  r.enabled = !(style & WS_DISABLED);
  if (style & WS_CHILD) r.id = int(reinterpret_cast<std::uintptr_t>(menu));
  else r.menu = menu;
  // CW_USEDEFAULT in x places the window at 40, 40, whatever y was. In w it makes the size 640 x
  // 480.
  if (x == CW_USEDEFAULT) x = 40, y = 40;
  if (w == CW_USEDEFAULT) w = 640, h = 480;
  r.rect = {x, y, x + w, y + h};
  r.normalRect = r.rect;
  const RECT c = ClientArea(r);
  r.client = std::make_unique<platform::Surface>(Width(c), Height(c));
  HWND handle = r.handle;
  g_windows[reinterpret_cast<std::uintptr_t>(handle)] = std::move(rec);
  if (style & WS_CHILD) {
    Find(parent)->children.push_back(handle);
  } else {
    g_topLevels.push_back(handle);
    r.topLevelNumber = ++g_topLevelCount;
  }
  ListenToSurface(r);
  if (MenuRecord* m = FindMenu(r.menu)) m->owner = handle;
  if (IsTopLevel(r)) platform::backend::CreateNative(r);

  // The structure carries the style as given, with WS_VISIBLE and the state bits still set, though
  // the record's style has them removed.
  CREATESTRUCT cs{createParam, instance, menu, parent, h, w, y, x, LONG(style), title, className, exStyle};
  // A procedure that refuses WM_NCCREATE refuses the window.
  if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (!Find(handle)) return nullptr;
  if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  WindowRecord* again = Find(handle);
  // A WM_CREATE handler that calls DestroyWindow on this window leaves it marked as destroying,
  // and creation then reports failure.
  if (!again || again->destroying) return nullptr;
  {
    const RECT cl = ClientArea(*again);
    SendMessage(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(Width(cl)), WORD(Height(cl))));
  }
  if ((again = Find(handle)) == nullptr) return nullptr;
  {
    const RECT cl = ClientArea(*again);
    SendMessage(handle, WM_MOVE, 0,
                MAKELPARAM(WORD(again->rect.left + cl.left), WORD(again->rect.top + cl.top)));
  }
  if ((again = Find(handle)) == nullptr) return nullptr;
  if (style & WS_MINIMIZE) SetShowState(*again, ShowState::Minimized);
  else if (style & WS_MAXIMIZE) SetShowState(*again, ShowState::Maximized);
  if ((again = Find(handle)) == nullptr) return nullptr;
  // Showing queues the whole client area for painting with an erase. A top-level window is shown
  // and activated natively, and a child is redrawn inside its parent.
  if (style & WS_VISIBLE) {
    const bool topLevel = IsTopLevel(*again);
    again->visible = true;
    const RECT cl = ClientArea(*again);
    AddUpdate(*again, {0, 0, Width(cl), Height(cl)}, true);
    if (topLevel) {
      platform::backend::ShowNative(*again, true, again->state);
      platform::backend::ActivateNative(*again);
    } else {
      RefreshOnScreen(*again);
    }
  }
  return Find(handle) ? handle : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w, int h, HWND parent,
                  HMENU menu, HINSTANCE instance, LPVOID createParam) {
  return CreateWindowEx(0, className, title, style, x, y, w, h, parent, menu, instance, createParam);
}

// Re-entrant calls see destroying and return TRUE at once. The order is: owned popups, hiding,
// moving the focus, WM_DESTROY, the children, WM_NCDESTROY, then the bookkeeping. The parent
// therefore gets WM_DESTROY before its children do.
BOOL DestroyWindow(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  if (w->destroying) return TRUE;
  w->destroying = true;
  if (IsTopLevel(*w)) SaveEndScreenshot(*w);
  // Owned popups go first, as the system does it.
  for (HWND other : TopLevelWindows())
    if (WindowRecord* o = Find(other); o && o->parent == hwnd) DestroyWindow(other);
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  const RECT cover = CoverageInTop(*w);
  const bool wasShown = w->visible;
  w->visible = false;
  if (wasShown && !IsTopLevel(*w)) InvalidateComposition(*w, cover);
  // The focus moves to the parent of a dying child, or to nobody if the window is top-level or the
  // parent is dying too. WM_KILLFOCUS is sent before WM_DESTROY.
  if (g_focus && (g_focus == hwnd || IsChild(hwnd, g_focus))) {
    HWND parent = (w->style & WS_CHILD) ? w->parent : nullptr;
    WindowRecord* p = Find(parent);
    SetFocus(p && !p->destroying ? parent : nullptr);
  }
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  // A copy, because each child's destruction erases itself from its parent's list.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) DestroyWindow(c);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  ForgetWindowTimers(hwnd);
  ForgetWindowMessages(hwnd);
  if (g_active == hwnd) g_active = nullptr;
  if (g_focus == hwnd) g_focus = nullptr;
  if (WindowRecord* p = Find(w->parent); p && (w->style & WS_CHILD)) {
    auto& list = p->children;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  }
  g_topLevels.erase(std::remove(g_topLevels.begin(), g_topLevels.end(), hwnd), g_topLevels.end());
  if (w->menu) DestroyMenuTree(w->menu);
  w->menu = nullptr;
  if (IsTopLevel(*w)) platform::backend::DestroyNative(*w);
  w->client->SetChangeListener(nullptr);
  // Erasing the entry frees the record. Every later Find of this handle fails.
  g_windows.erase(reinterpret_cast<std::uintptr_t>(hwnd));
  return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure answers 0.
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// ---------------------------------------------------------------- state

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

// Visible only when the window and every WS_CHILD ancestor are visible.
BOOL IsWindowVisible(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w && Shown(*w);
}

BOOL IsWindowEnabled(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w && w->enabled;
}

BOOL IsIconic(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w && w->state == ShowState::Minimized;
}

BOOL IsZoomed(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w && w->state == ShowState::Maximized;
}

// Only the WS_CHILD chain counts, so an owned popup is not a child of its owner.
BOOL IsChild(HWND parent, HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

// Returns TRUE when the window was disabled before the call. No message is sent when nothing
// changes. Disabling takes the focus away from the window and its children before WM_ENABLE is
// sent.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = !w->enabled;
  if (w->enabled == bool(enable)) return wasDisabled;
  w->enabled = enable;
  if (IsTopLevel(*w)) platform::backend::SetNativeEnabled(*w);
  if (!enable && g_focus && (g_focus == hwnd || IsChild(hwnd, g_focus))) SetFocus(nullptr);
  SendMessage(hwnd, WM_ENABLE, enable, 0);
  return wasDisabled;
}

// Every command other than SW_HIDE first makes the window visible, then applies the state the
// command names. A top-level window is then activated, except for the no-activate commands and
// SW_MINIMIZE. The result is the visibility from before the call.
BOOL ShowWindow(HWND hwnd, int command) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasVisible = w->visible;
  if (command == SW_HIDE) {
    if (!w->visible) return wasVisible;
    const RECT cover = CoverageInTop(*w);
    w->visible = false;
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if ((w = Find(hwnd)) == nullptr) return wasVisible;
    if (IsTopLevel(*w)) platform::backend::ShowNative(*w, false, w->state);
    else InvalidateComposition(*w, cover);
    // A hidden child hands the focus to its parent. A hidden top-level window leaves it with
    // nobody.
    if (g_focus && (g_focus == hwnd || IsChild(hwnd, g_focus)))
      SetFocus((w->style & WS_CHILD) ? w->parent : nullptr);
    return wasVisible;
  }
  if (!w->visible) {
    w->visible = true;
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if ((w = Find(hwnd)) == nullptr) return wasVisible;
    const RECT c = ClientArea(*w);
    AddUpdate(*w, {0, 0, Width(c), Height(c)}, true);
    if (IsTopLevel(*w)) platform::backend::ShowNative(*w, true, w->state);
    else RefreshOnScreen(*w);
  }
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: SetShowState(*w, ShowState::Minimized); break;
    case SW_SHOWMAXIMIZED: SetShowState(*w, ShowState::Maximized); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: SetShowState(*w, ShowState::Normal); break;
    default: break;
  }
  if ((w = Find(hwnd)) == nullptr) return wasVisible;
  const bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                         command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
  if (IsTopLevel(*w) && activates) platform::backend::ActivateNative(*w);
  return wasVisible;
}

HWND GetParent(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w ? w->parent : nullptr;
}

// Lists run from the bottom of the z-order to the top, so the first window is the back of the
// list. Example with children [A, B, C]: GW_CHILD gives C, GW_HWNDNEXT of C gives B, GW_HWNDPREV
// of B gives C, and GW_HWNDNEXT of A gives nullptr.
HWND GetWindow(HWND hwnd, UINT relation) {
  const WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.back();
  if (relation == GW_OWNER) return IsTopLevel(*w) ? w->parent : nullptr;
  const std::vector<HWND>& siblings =
      (w->style & WS_CHILD) ? Find(w->parent)->children : g_topLevels;
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDNEXT: return it == siblings.begin() ? nullptr : *(it - 1);
    case GW_HWNDPREV: return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : *(it + 1);
    default: return nullptr;
  }
}

// Only direct children are searched, topmost first, and hidden ones are skipped. A child is
// matched by its outer rectangle, or by its icon square when minimised. A point in no child gives
// the parent if it lies in the parent's client area, and nullptr otherwise.
HWND ChildWindowFromPoint(HWND parent, POINT p) {
  const WindowRecord* w = Find(parent);
  if (!w) return nullptr;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    const WindowRecord* c = Find(*it);
    if (c && c->visible && Contains(c->rect, p.x, p.y)) return *it;
  }
  const RECT c = ClientArea(*w);
  return (p.x >= 0 && p.y >= 0 && p.x < Width(c) && p.y < Height(c)) ? parent : nullptr;
}

BOOL BringWindowToTop(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  // A top-level window is raised by activating it natively. A child only moves to the top of its
  // siblings.
  if (IsTopLevel(*w)) platform::backend::ActivateNative(*w);
  else BringToTop(*w);
  return TRUE;
}

// ---------------------------------------------------------------- geometry

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  const WindowRecord* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  const RECT c = ClientArea(*w);
  *rect = {0, 0, Width(c), Height(c)};
  return TRUE;
}

// A top-level window's rectangle is already in screen coordinates. A child's is in its parent's
// client coordinates, so it is shifted by that client area's origin on the screen.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  const WindowRecord* w = Find(hwnd);
  if (!w || !rect) return FALSE;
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

// Only children can be re-stacked, and a top-level window ignores insertAfter. A handle that is
// not a live window, and HWND_TOP, put the child on top. Inserting before insertAfter in the list
// places the child just below it. Hiding comes before the geometry change, and showing comes after
// it without activation.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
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
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  if ((w = Find(hwnd)) == nullptr) return FALSE;
  // A minimised window keeps its icon square. Negative sizes become 0, and an unchanged rectangle
  // sends nothing.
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
  if ((flags & SWP_SHOWWINDOW) && Find(hwnd)) ShowWindow(hwnd, SW_SHOWNA);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL) {
  // The repaint flag is ignored, and with SWP_NOZORDER the null insertAfter is never used.
  return SetWindowPos(hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The offset is the top-level rectangle, plus its client inset, plus this window's client origin
// inside it. For a top-level window the last term is 0. A null point or a dead window leaves the
// point unchanged.
void ClientToScreen(HWND hwnd, LPPOINT p) {
  const WindowRecord* w = Find(hwnd);
  if (!w || !p) return;
  const WindowRecord* top = Find(TopLevelOf(hwnd));
  const POINT o = ClientOriginInTop(*w);
  const RECT c = ClientArea(*top);
  p->x += top->rect.left + c.left + o.x;
  p->y += top->rect.top + c.top + o.y;
}

// The point is shifted by the screen position of the client origin, so ScreenToClient reverses
// ClientToScreen for the same window.
void ScreenToClient(HWND hwnd, LPPOINT p) {
  if (!p) return;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  p->x -= origin.x;
  p->y -= origin.y;
}

// Each point goes through the screen: a null from skips the first step, and a null to skips the
// second.
void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  for (UINT i = 0; i < count; ++i) {
    if (from) ClientToScreen(from, &points[i]);
    if (to) ScreenToClient(to, &points[i]);
  }
}

namespace {

// A style change that moves the client edges keeps the outer rectangle.
void Restyle(WindowRecord& w, DWORD style, DWORD exStyle) {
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
    SendMessage(w.handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(Width(newClient)), WORD(Height(newClient))));
  }
}

}  // namespace

LONG_PTR GetWindowLong(HWND hwnd, int index) {
  const WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    // The visible, disabled, minimised and maximised bits are rebuilt from the record's flags and
    // state, because the stored style never holds them.
    case GWL_STYLE: {
      DWORD s = w->style;
      if (w->visible) s |= WS_VISIBLE;
      if (!w->enabled) s |= WS_DISABLED;
      if (w->state == ShowState::Minimized) s |= WS_MINIMIZE;
      if (w->state == ShowState::Maximized) s |= WS_MAXIMIZE;
      return LONG_PTR(s);
    }
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWL_ID: return w->id;
    case GWL_USERDATA: return w->userData;
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent);
    default: return 0;
  }
}

// The old value is read before any change. Style writes drop the state bits, so visibility,
// enabling and show state change only through ShowWindow, EnableWindow and SetShowState.
// GWL_HWNDPARENT can be read but not written.
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  const LONG_PTR old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_STYLE:
      Restyle(*w, DWORD(value) & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE), w->exStyle);
      break;
    case GWL_EXSTYLE: Restyle(*w, w->style, DWORD(value)); break;
    case GWL_ID: w->id = int(value); break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    default: break;
  }
  return old;
}

int GetDlgCtrlID(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w ? w->id : 0;
}

// Only direct children are searched, from the bottom of the z-order, and the first one with a
// matching id is returned.
HWND GetDlgItem(HWND parent, int id) {
  const WindowRecord* w = Find(parent);
  if (!w) return nullptr;
  for (HWND c : w->children)
    if (const WindowRecord* r = Find(c); r && r->id == id) return c;
  return nullptr;
}

// The text goes through WM_SETTEXT, so the window procedure sees it first. DefWindowProc stores it
// and redraws the title.
BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  return BOOL(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  // A null buffer or a size of 0 or less returns 0 without sending anything.
  if (!buffer || size <= 0) return 0;
  return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// ---------------------------------------------------------------- focus

HWND GetFocus() { return g_focus; }

// A null handle clears the focus, and a dead handle changes nothing. g_focus changes before
// WM_KILLFOCUS, and WM_SETFOCUS is sent only if the focus is still the new window after that
// handler, because the handler may have moved it elsewhere.
HWND SetFocus(HWND hwnd) {
  if (hwnd && !Find(hwnd)) return nullptr;
  HWND old = g_focus;
  if (old == hwnd) return old;
  g_focus = hwnd;
  if (old && Find(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && g_focus == hwnd && Find(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetActiveWindow() { return g_active; }

// Any window activates its top-level window. OnNativeActivated is called directly, so the
// activation messages are sent here. A later report of the same activation from the desktop
// returns early, because g_active already matches.
HWND SetActiveWindow(HWND hwnd) {
  HWND old = g_active;
  WindowRecord* w = Find(TopLevelOf(hwnd));
  if (!w) return old;
  platform::backend::ActivateNative(*w);
  OnNativeActivated(w->handle, true);
  return old;
}

// ---------------------------------------------------------------- painting

namespace {
// UpdateWindow compares this counter before and after WM_PAINT to tell whether the handler called
// BeginPaint.
int g_paintCount = 0;  // BeginPaint calls, so that a WM_PAINT nobody painted still ends
// Empty outside BeginPaint. An erase outside a paint therefore fills the whole client area.
RECT g_erasing{};      // the rectangle WM_ERASEBKGND's default processing fills
}  // namespace

namespace platform::core {
int PaintCount() { return g_paintCount; }
}  // namespace platform::core

// A null handle invalidates every top-level window, and a dead handle returns FALSE. The rectangle
// is in client coordinates and is clipped by AddUpdate.
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  WindowRecord* w = Find(hwnd);
  if (!w) {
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
  if (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right && rect->bottom >= u.bottom) {
    w->update = {};
    w->eraseNeeded = false;
  }
  return TRUE;
}

// The erase argument is ignored, and the rectangle is the bounding box of everything waiting to be
// repainted.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  const WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update;
  return !IsEmpty(w->update);
}

// Nothing is sent when nothing waits to be repainted or the window is not shown. A handler that
// never calls BeginPaint leaves its area valid afterwards, so the same area is not painted again
// and again.
void UpdateWindow(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  if (!w || IsEmpty(w->update) || !Shown(*w)) return;
  const int before = g_paintCount;
  SendMessage(hwnd, WM_PAINT, 0, 0);
  if (g_paintCount == before) ValidateRect(hwnd, nullptr);
}

// The update area and the erase request are taken and cleared before WM_ERASEBKGND, so
// invalidations made during painting wait for the next paint. fErase is TRUE when the erase
// handler returned 0, meaning nothing was erased.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  WindowRecord* w = Find(hwnd);
  if (!w || !ps) return nullptr;
  ++g_paintCount;
  *ps = PAINTSTRUCT{};
  ps->rcPaint = w->update;
  const bool erase = w->eraseNeeded;
  w->update = {};
  w->eraseNeeded = false;
  ps->hdc = platform::CreateSurfaceDC(w->client.get(), hwnd);
  if (erase) {
    g_erasing = ps->rcPaint;
    ps->fErase = !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0);
    g_erasing = {};
  }
  return ps->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
  // The DC from BeginPaint is deleted. What was drawn stays in the backing image.
  if (ps && ps->hdc) platform::DeleteSurfaceDC(ps->hdc);
}

// The DC draws straight into the backing image. The surface's change listener shows each drawing
// at once, whether or not a paint is in progress.
HDC GetDC(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  return platform::CreateSurfaceDC(w->client.get(), hwnd);
}

int ReleaseDC(HWND, HDC dc) {
  if (!dc) return 0;
  platform::DeleteSurfaceDC(dc);
  return 1;
}

// ---------------------------------------------------------------- scroll bars

namespace {
// Only the window's own two bars have state here. SB_CTL and SB_BOTH give nullptr.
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

// SB_CTL passes the position on to the scroll-bar control. For window bars the position is clamped
// to the range in either order, the redraw flag is ignored, and the bar is refreshed only when the
// position changed. Example: range 0 to 100 with pos 150 stores 100 and returns the old position.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL) return int(SendMessage(hwnd, SBM_SETPOS, WPARAM(pos), redraw));
  ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return 0;
  const int old = s->pos;
  s->pos = std::clamp(pos, std::min(s->min, s->max), std::max(s->min, s->max));
  if (s->pos != old) RefreshBars(hwnd);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return int(SendMessage(hwnd, SBM_GETPOS, 0, 0));
  const ScrollBarState* s = BarOf(hwnd, bar);
  return s ? s->pos : 0;
}

// The position is clamped into the new range. A range with min equal to max removes the bar's
// style bit, and any other range sets it. Through Restyle this resizes the client area:
// SetScrollRange(h, SB_VERT, 0, 0) on a WS_VSCROLL window widens it by 16 and sends WM_SIZE.
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (bar == SB_CTL) {
    SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, WPARAM(minPos), LPARAM(maxPos));
    return;
  }
  if (bar == SB_BOTH) {
    // Each bar is set in turn. The redraw argument is not passed on, because every path already
    // refreshes or restyles the window.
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
  // A handle with no bar state reports 0 to 0. Either output pointer may be null.
  if (minPos) *minPos = s ? s->min : 0;
  if (maxPos) *maxPos = s ? s->max : 0;
}

// ---------------------------------------------------------------- default processing

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NCACTIVATE:
      // The flag is only set, and the window only redrawn, when the state really changes.
      // Top-level captions are left to the desktop, so only a child is redrawn.
      if (w->ncActive != (wParam != 0)) {
        w->ncActive = wParam != 0;
        if (!IsTopLevel(*w)) RefreshOnScreen(*w);
      }
      return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
      // Painting nothing still validates the update area through BeginPaint, so WM_PAINT does not
      // keep coming back.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      // A class without a background erases nothing and returns 0, which leaves fErase TRUE.
      // Values up to COLOR_BTNHIGHLIGHT + 1 are colour indices plus one: COLOR_WINDOW + 1 = 6
      // fills with GetSysColor(5).
      HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : nullptr;
      if (!brush) return 0;
      RECT r = g_erasing;
      if (IsEmpty(r)) GetClientRect(hwnd, &r);
      HDC dc = reinterpret_cast<HDC>(wParam);
      const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(brush);
      if (value <= COLOR_BTNHIGHLIGHT + 1) {
        HBRUSH solid = CreateSolidBrush(GetSysColor(int(value) - 1));
        FillRect(dc, &r, solid);
        DeleteObject(solid);
      } else {
        FillRect(dc, &r, brush);
      }
      return 1;
    }
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off before it is compared, as in Windows.
      // Unknown commands do nothing.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case SC_CLOSE:
          // CS_NOCLOSE stops SC_CLOSE from reaching WM_CLOSE, and with it DestroyWindow.
          if (!(w->cls && (w->cls->wc.style & CS_NOCLOSE))) SendMessage(hwnd, WM_CLOSE, 0, 0);
          break;
        default: break;
      }
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      if (IsTopLevel(*w)) platform::backend::SetNativeTitle(*w);
      else RefreshOnScreen(*w);
      return TRUE;
    case WM_GETTEXT: {
      // At most wParam - 1 characters are copied, followed by a terminating NUL, and the count is
      // returned. Example: "Hello" into a buffer of 4 gives "Hel" and 3.
      if (wParam == 0 || !lParam) return 0;
      const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
      std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_ACTIVATE:
      // Activation gives the window the focus unless the focus already lies in it or in one of its
      // children.
      if (LOWORD(wParam) != WA_INACTIVE && !(g_focus == hwnd || IsChild(hwnd, g_focus))) SetFocus(hwnd);
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window through its system menu.
      if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29)))
        SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_CTLCOLOR: {
      // Controls draw in the window colours unless their parent says otherwise.
      static HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(window);
    }
    default: return 0;
  }
}
