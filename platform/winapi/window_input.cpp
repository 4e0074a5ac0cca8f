// The input the desktop hands over: mouse routing without capture, the
// non-client gestures of child windows (moving, sizing, their boxes and
// window scroll bars), the native window's own changes; the layer's mouse
// capture, the focus and the active window.
#include "winapi/window_input.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "winapi/desktop_backend.h"
#include "winapi/message_loop.h"
#include "winapi/mouse_capture.h"
#include "winapi/window_geometry.h"
#include "winapi/window_painting.h"

namespace platform::winapi {

namespace {

// The focused window, the active top-level window and the mouse capture. Each may hold a handle
// that has since been destroyed unless it is cleared.
HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;

// The active window is the layer's to decide, at once, as on Windows:
// showing or activating a top-level window makes it active before the call
// returns, and the desktop is asked to follow.  Until the desktop reports
// the window it was asked for, its reports of other windows are echoes of
// earlier changes (under load they come late) and are let go; a request the
// desktop never confirms stops counting after a while.
struct DesktopRequest {
  // The window most recently asked of the desktop, and when it was asked. A null window means
  // nothing is pending.
  HWND window = nullptr;
  std::chrono::steady_clock::time_point at{};
};
DesktopRequest g_request;
// A request the desktop has not confirmed within this time stops holding back its reports.
constexpr auto kRequestLapse = std::chrono::seconds(1);

void SetActive(HWND top, bool active) {
  // The previous window is deactivated first, so at most one window is active. Each change sends
  // WM_NCACTIVATE and then WM_ACTIVATE, whose high word flags a minimised window. The record is
  // looked up again because the first message may destroy the window.
  if (active) {
    if (g_active == top) return;
    HWND old = g_active;
    if (old && Find(old)) SetActive(old, false);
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

// The visible, enabled window that a disabled one's modal loop serves: the
// active window when it is one of the owner's, else the newest it owns.
HWND EnabledPopupOf(HWND owner) {
  // A window counts when it exists, is enabled and visible, and its GetParent chain reaches a
  // window whose top-level window is the owner.
  auto ownedUsable = [owner](HWND h) {
    const WindowRecord* p = Find(h);
    if (!p || !p->enabled || !p->visible) return false;
    for (HWND o = GetParent(h); o; o = GetParent(o))
      if (TopLevelOf(o) == owner) return true;
    return false;
  };
  if (g_active && ownedUsable(g_active)) return g_active;
  const std::vector<HWND> tops = TopLevelWindows();
  // Top-level windows are scanned from the end of the list.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (ownedUsable(*it)) return *it;
  return nullptr;
}

// Hit codes of the non-client area.
enum Hit { kNowhere, kClient, kCaption, kMinBox, kMaxBox, kIconHit, kHScroll, kVScroll,
           kLeft = 0x10, kRight = 0x20, kTop = 0x40, kBottom = 0x80 };

// Edge codes are bit flags, so a corner combines two: top-left is kLeft | kTop = 0x50. The other
// codes are small plain values below them.
int HitNonClient(const WindowRecord& w, int x, int y) {  // x, y in outer coordinates
  // A minimised child reports the icon wherever it is hit.
  if (w.state == ShowState::Minimized) return kIconHit;
  const RECT client = ClientArea(w);
  if (Contains(client, x, y)) return kClient;
  const Caption cap = CaptionLayout(w);
  if (Contains(cap.minBox, x, y)) return kMinBox;
  if (Contains(cap.maxBox, x, y)) return kMaxBox;
  if (Contains(ScrollBarRect(w, SB_HORZ), x, y)) return kHScroll;
  if (Contains(ScrollBarRect(w, SB_VERT), x, y)) return kVScroll;
  // Only a normal window with a thick frame can be resized. The edges are tested after the boxes
  // and scroll bars and before the caption band.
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
  // Children are searched from the topmost down. A hit outside a child's client area stops the
  // descent, and a kNowhere hit falls through to the siblings below.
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
      // ox and oy are the point in the child's outer coordinates.
      const int ox = cx - c->rect.left, oy = cy - c->rect.top;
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
    const RECT cl = ClientArea(*found);
    // The point moves into the found child's client coordinates for the next level.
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
  RECT current{};
  int bar = 0;
  bool scrollPressed = false;
};
Drag g_drag;

RECT DraggedRect(const Drag& d, int x, int y) {
  // Sizing keeps the minimum track size. Dragging the left edge of a 300-wide rectangle 250 pixels
  // to the right stops it at right - 100.
  const int dx = x - d.start.x, dy = y - d.start.y;
  RECT r = d.startRect;
  if (d.kind == Drag::Move) return Offset(r, dx, dy);
  if (d.edges & kLeft) r.left = std::min(r.left + dx, r.right - kMinTrackWidth);
  if (d.edges & kRight) r.right = std::max(r.right + dx, r.left + kMinTrackWidth);
  if (d.edges & kTop) r.top = std::min(r.top + dy, r.bottom - kMinTrackHeight);
  if (d.edges & kBottom) r.bottom = std::max(r.bottom + dy, r.top + kMinTrackHeight);
  return r;
}

// Moves a rectangle from the parent's client coordinates into the top-level client coordinates.
RECT ParentRectInTop(const WindowRecord& w, const RECT& r) {
  const WindowRecord* parent = Find(w.parent);
  const POINT o = parent ? ClientOriginInTop(*parent) : POINT{0, 0};
  return Offset(r, o.x, o.y);
}

// Asks the desktop to repaint the outline's current area. Called before and after the outline
// moves, it clears the old outline and draws the new one.
void InvalidateOutline(const Drag& d) {
  if (WindowRecord* t = Find(d.top)) {
    if (const WindowRecord* w = Find(d.target)) backend::InvalidateNative(*t, ParentRectInTop(*w, d.current));
  }
}

// A press on a window scroll bar: a line or page step at once, or the start
// of a thumb drag.
void ScrollPress(WindowRecord& w, int bar, int x, int y) {
  // The arrow length equals the bar's thickness, the thumb is one arrow long, and the track is the
  // length minus three arrows. Example: a vertical bar 17 by 200 with pos 50 in 0..100 gives a
  // track of 149 and a thumb at 17 + 74 = 91. A press at 100 falls within 91..108 and starts a
  // thumb drag.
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
      g_drag.kind = Drag::Thumb;
      g_drag.bar = bar;
      return;
    }
  }
  // The flag makes the release send SB_ENDSCROLL.
  g_drag.scrollPressed = true;
  g_drag.bar = bar;
  SendMessage(w.handle, msg, code, 0);
}

int ThumbPosition(const WindowRecord& w, int bar, int x, int y) {
  const RECT r = ScrollBarRect(w, bar);
  const bool vert = bar == SB_VERT;
  const int length = vert ? Height(r) : Width(r);
  const int arrow = vert ? Width(r) : Height(r);
  // The position is measured from the track start less half a thumb, so the pointer stays at the
  // thumb's middle.
  const int along = (vert ? y - r.top : x - r.left) - arrow - arrow / 2;
  const int track = std::max(length - 3 * arrow, 1);
  const ScrollBarState& s = vert ? w.vscroll : w.hscroll;
  const int pos = s.min + along * (s.max - s.min) / track;
  // Clamping between the smaller and the larger limit also works for a reversed range.
  return std::clamp(pos, std::min(s.min, s.max), std::max(s.min, s.max));
}

// A press on a child's non-client area.
void NonClientPress(WindowRecord& w, int hit, POINT local, bool doubleClick, HWND top, int x, int y) {
  HWND h = w.handle;
  // The child is raised and told it is active before anything else. The record is then looked up
  // again in case the message destroyed it.
  BringToTop(w);
  SendMessage(h, WM_CHILDACTIVATE, 0, 0);
  WindowRecord* again = Find(h);
  if (!again) return;
  WindowRecord& c = *again;
  // A double click acts only on an icon or on a caption with a maximise box, and never starts a
  // gesture.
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
    case kIconHit: return;
    default:
      if (hit & (kLeft | kRight | kTop | kBottom)) {
        g_drag.kind = Drag::Size;
        g_drag.edges = hit;
      } else {
        return;
      }
  }
  // The starting point is recorded only when a gesture or scroll press has begun. Line and page
  // steps have already been sent by then.
  if (g_drag.kind == Drag::None && !g_drag.scrollPressed) return;
  g_drag.top = top;
  g_drag.target = h;
  g_drag.start = {x, y};
  g_drag.startRect = c.rect;
  g_drag.current = c.rect;
}

void EndDrag(int x, int y) {
  // The gesture is cleared before any message is sent, so handlers run with no drag in progress.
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
    const RECT outer = ParentRectInTop(*w, w->rect);
    const int pos = ThumbPosition(*w, d.bar, x - outer.left, y - outer.top);
    // The thumb position goes in 16 bits of wParam. SB_ENDSCROLL follows only if the window
    // survived the first message.
    SendMessage(d.target, d.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, WORD(pos)), 0);
    if (Find(d.target)) SendMessage(d.target, d.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, 0);
  } else if (d.scrollPressed) {
    SendMessage(d.target, d.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, 0);
  }
}

// Queues a mouse message for a window at a point of its client area (x, y:
// the point in its top-level window's client area).
void PostMouse(WindowRecord& top, WindowRecord& w, POINT local, MouseKind kind, MouseButton button,
               WPARAM keyFlags, int x, int y) {
  UINT message = WM_MOUSEMOVE;
  if (kind != MouseKind::Move) {
    // A double click becomes a double-click message only for classes with CS_DBLCLKS; otherwise it
    // arrives as a plain button press. Release and double click are the press message + 1 and + 2.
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
  // The message's point is in screen coordinates.
  msg.pt = {wr.left + c.left + x, wr.top + c.top + y};
  PostInput(msg);
}


}  // namespace

RECT DragOutline(HWND top) {
  // Only a move or size in this top-level window has an outline.
  if (g_drag.top != top || (g_drag.kind != Drag::Move && g_drag.kind != Drag::Size)) return {};
  const WindowRecord* w = Find(g_drag.target);
  return w ? ParentRectInTop(*w, g_drag.current) : RECT{};
}

// An unknown handle clears the capture.
void SetCapture(HWND hwnd) { g_capture = Find(hwnd) ? hwnd : nullptr; }
void ReleaseCapture() { g_capture = nullptr; }
HWND GetCapture() {
  // A capture whose window is gone is cleared when next read.
  if (g_capture && !Find(g_capture)) g_capture = nullptr;
  return g_capture;
}

void OnMouse(HWND top, int x, int y, MouseKind kind, MouseButton button, WPARAM keyFlags) {
  WindowRecord* t = Find(top);
  if (!t) return;
  // During a gesture, moves in its own window update it and a release in any window ends it. A new
  // press abandons it and is handled normally; other events are dropped.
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
  // The capture gets every event in its top-level window before the bounds check, in its client
  // coordinates, which may be negative.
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
  // A window whose enabled chain is broken gets nothing.
  if (!w || !EnabledChain(*w)) return;
  if (hit != kClient) {
    // Only left-button presses act on the non-client area; every other non-client event is
    // dropped.
    if (button == MouseButton::Left && (kind == MouseKind::Down || kind == MouseKind::DoubleClick))
      NonClientPress(*w, hit, local, kind == MouseKind::DoubleClick, top, x, y);
    return;
  }
  PostMouse(*t, *w, local, kind, button, keyFlags, x, y);
}

// Leaving a window does nothing.
void OnMouseLeave(HWND) {}

HCURSOR CursorAt(HWND top, int x, int y) {
  int hit;
  POINT local;
  HWND h = WindowAt(top, x, y, &hit, &local);
  const WindowRecord* w = Find(h);
  // A class cursor applies only over a client area; anywhere else null is returned.
  if (!w || hit != kClient || !w->cls) return nullptr;
  return w->cls->wc.hCursor;
}

void OnNativeResized(HWND top, int clientWidth, int clientHeight) {
  WindowRecord* w = Find(top);
  if (!w) return;
  // The desktop reports a client size, and the outer size adds the insets. A client of 300x200
  // with insets 4, 42, 4, 4 gives 308x246.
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

void OnNativeActivated(HWND top, bool active) {
  WindowRecord* w = Find(top);
  if (!w) return;
  // While a request is pending and has not lapsed, every report is let go. Only the report that
  // activates the requested window clears the request.
  if (g_request.window) {
    const bool lapsed = !Find(g_request.window) || std::chrono::steady_clock::now() - g_request.at > kRequestLapse;
    if (!lapsed) {
      if (active && top == g_request.window) g_request = {};
      return;
    }
    g_request = {};
  }
  // Only an activation is redirected; a disabled window may still be deactivated.
  if (active && !w->enabled) {
    // A window that a modal dialog holds disabled is never made active:
    // the dialog above it comes forward instead.
    if (HWND popup = EnabledPopupOf(top)) ActivateTopLevel(*Find(popup));
    return;
  }
  SetActive(top, active);
}

void ActivateTopLevel(WindowRecord& w) {
  const HWND top = w.handle;
  // A request is recorded only when ActivateNative returns true. The window becomes active at once
  // either way, unless it is destroyed meanwhile.
  if (platform::backend::ActivateNative(w)) g_request = {top, std::chrono::steady_clock::now()};
  if (Find(top)) SetActive(top, true);
}

void OnNativeStateChanged(HWND top, ShowState state) {
  WindowRecord* w = Find(top);
  if (!w || w->state == state) return;
  // The rectangle is left as it is; only the state and WM_SIZE change.
  if (w->state == ShowState::Normal) w->normalRect = w->rect;
  w->state = state;
  const RECT c = ClientArea(*w);
  const WPARAM kind = state == ShowState::Minimized   ? SIZE_MINIMIZED
                      : state == ShowState::Maximized ? SIZE_MAXIMIZED
                                                      : SIZE_RESTORED;
  SendMessage(top, WM_SIZE, kind, MAKELPARAM(WORD(Width(c)), WORD(Height(c))));
}

void OnNativeCloseRequested(HWND top) {
  // Posting lets the close run after the current work as an ordinary system command, so CS_NOCLOSE
  // is honoured.
  if (Find(top)) PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void OnMenuCommand(HWND top, UINT id) {
  if (Find(top)) PostMessage(top, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
}

// Clears the window's handles without sending any message.
void ForgetFocusOf(HWND hwnd) {
  if (g_active == hwnd) g_active = nullptr;
  if (g_request.window == hwnd) g_request = {};
  if (g_focus == hwnd) g_focus = nullptr;
}

bool FocusWithin(HWND hwnd) { return g_focus && (g_focus == hwnd || IsChild(hwnd, g_focus)); }

}  // namespace platform::winapi

using namespace platform::winapi;

// ---------------------------------------------------------------- focus

HWND GetFocus() { return g_focus; }

HWND SetFocus(HWND hwnd) {
  // An unknown non-null handle returns null and leaves the focus as it is, while null clears the
  // focus.
  if (hwnd && !Find(hwnd)) return nullptr;
  HWND old = g_focus;
  if (old == hwnd) return old;
  // Focus is set before the messages. WM_SETFOCUS is sent only if the WM_KILLFOCUS handler left
  // the focus on this window.
  g_focus = hwnd;
  if (old && Find(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && g_focus == hwnd && Find(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND SetCapture(HWND hwnd) {
  const HWND old = platform::winapi::GetCapture();
  platform::winapi::SetCapture(hwnd);
  return old;
}
void ReleaseCapture() { platform::winapi::ReleaseCapture(); }
HWND GetCapture() { return platform::winapi::GetCapture(); }

HWND GetActiveWindow() { return g_active; }

HWND SetActiveWindow(HWND hwnd) {
  HWND old = g_active;
  // Activates the top-level window of any window given to it, and returns the previously active
  // window either way.
  WindowRecord* w = Find(TopLevelOf(hwnd));
  if (!w) return old;
  ActivateTopLevel(*w);
  return old;
}
