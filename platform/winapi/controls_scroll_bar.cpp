// The "SCROLLBAR" control: its range and position, and the scroll codes
// its parent hears from a press, a held button, a drag and the keys.
#include "winapi/controls_base.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "winapi/controls_drawing.h"
#include "winapi/keys.h"
#include "winapi/timers.h"
#include "winapi/window.h"

namespace platform::winapi {

namespace {

// The id of the control's own auto-repeat timer.
constexpr UINT_PTR kRepeatTimer = 0x5B01;

// pressed is the part under the left button since the press, or None. mouse holds the latest press
// or move position in client coordinates, which RepeatScroll tests. keyScroll marks that a key
// sent a scroll code and SB_ENDSCROLL is still owed.
struct ScrollState : Base {
  int min = 0, max = 100, pos = 0;
  enum Part { None, LineUp, LineDown, PageUp, PageDown, Thumb } pressed = None;
  int trackPos = 0;  // the thumb's place while it is dragged, else pos
  int grab = 0;  // where in the thumb it was taken
  POINT mouse{};
  bool keyScroll = false;
  bool focused = false;
};

ScrollState* ScrollOf(HWND h) { return winapi::ExtraOf<ScrollState>(h); }
bool Vertical(HWND h) { return (StyleOf(h) & SBS_VERT) != 0; }

// Pixel lengths along the bar: an arrow button at each end, the track between them, a square thumb
// as thick as the bar unless the track is shorter, and the thumb's leading edge.
struct ScrollGeometry {
  int length, arrow, track, thumb, thumbAt;  // along the bar
};

// Arrows shrink to half the length on short bars, so they meet and leave no track. The thumb's
// offset is linear in pos over the room left in the track. Example: length 200, thickness 16 and
// range 0..100 give arrow 16, track 168, thumb 16, and pos 50 gives thumbAt 16 + 50*152/100 = 92.
ScrollGeometry Geometry(HWND h, const ScrollState& s, int pos) {
  const RECT r = ClientOf(h);
  const bool v = Vertical(h);
  ScrollGeometry g{};
  g.length = v ? r.bottom : r.right;
  const int thick = v ? r.right : r.bottom;
  g.arrow = std::min(thick, g.length / 2);
  g.track = g.length - 2 * g.arrow;
  g.thumb = std::min(thick, g.track);
  const int span = s.max - s.min;
  g.thumbAt = g.arrow + (span > 0 ? int(std::int64_t(pos - s.min) * (g.track - g.thumb) / span) : 0);
  return g;
}

// Arrows are tested first. With an empty range the middle splits in half between page up and page
// down; otherwise the thumb's place decides.
ScrollState::Part PartAt(HWND h, const ScrollState& s, int along) {
  const ScrollGeometry g = Geometry(h, s, s.pos);
  if (along < g.arrow) return ScrollState::LineUp;
  if (along >= g.length - g.arrow) return ScrollState::LineDown;
  if (s.max <= s.min || g.track < g.thumb) return along < g.length / 2 ? ScrollState::PageUp : ScrollState::PageDown;
  if (along < g.thumbAt) return ScrollState::PageUp;
  if (along >= g.thumbAt + g.thumb) return ScrollState::PageDown;
  return ScrollState::Thumb;
}

// The position travels in the high word, so only its low 16 bits reach the parent. lParam is the
// bar's handle, so the parent can tell it from its own bars.
void SendScroll(HWND h, WPARAM code, int pos = 0) {
  SendMessage(GetParent(h), Vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(WORD(code), WORD(pos)),
              reinterpret_cast<LPARAM>(h));
}

void PaintScroll(HWND h, ControlDC& c) {
  ScrollState* s = ScrollOf(h);
  if (!s) return;
  const bool v = Vertical(h);
  const RECT r = ClientOf(h);
  // During a drag the thumb is drawn at trackPos, so it follows the mouse before the owner moves
  // pos.
  const int pos = s->pressed == ScrollState::Thumb ? s->trackPos : s->pos;
  const ScrollGeometry g = Geometry(h, *s, pos);
  auto along = [&](int a0, int a1) {
    return v ? RECT{0, a0, r.right, a1} : RECT{a0, 0, a1, r.bottom};
  };
  winapi::Fill(c.dc, r, GetSysColor(COLOR_SCROLLBAR));
  // A held page area is darkened between the arrow and the thumb on its side.
  if (s->pressed == ScrollState::PageUp) winapi::Fill(c.dc, along(g.arrow, g.thumbAt), GetSysColor(COLOR_BTNSHADOW));
  if (s->pressed == ScrollState::PageDown)
    winapi::Fill(c.dc, along(g.thumbAt + g.thumb, g.length - g.arrow), GetSysColor(COLOR_BTNSHADOW));
  winapi::Frame(c.dc, r, GetSysColor(COLOR_WINDOWFRAME));
  const RECT first = along(0, g.arrow), last = along(g.length - g.arrow, g.length);
  winapi::ScrollArrow(c.dc, first, v ? 0 : 2, s->pressed == ScrollState::LineUp);
  winapi::ScrollArrow(c.dc, last, v ? 1 : 3, s->pressed == ScrollState::LineDown);
  // No thumb is drawn for an empty range or one 2 pixels or thinner.
  if (s->max > s->min && g.track >= g.thumb && g.thumb > 2) {
    const RECT thumb = along(g.thumbAt, g.thumbAt + g.thumb);
    winapi::RaisedBox(c.dc, thumb, false);
    if (s->focused) winapi::FocusRect(c.dc, {thumb.left + 3, thumb.top + 3, thumb.right - 3, thumb.bottom - 3});
  }
}

void RepaintScroll(HWND h) { PaintNow(h, PaintScroll); }

// Repeats a held line or page step while the mouse stays on its part.
void RepeatScroll(HWND h) {
  ScrollState* s = ScrollOf(h);
  if (!s) return;
  const int along = Vertical(h) ? s->mouse.y : s->mouse.x;
  if (s->pressed == ScrollState::None || s->pressed == ScrollState::Thumb) {
    KillTimer(h, kRepeatTimer);
    return;
  }
  if (PartAt(h, *s, along) != s->pressed) return;
  // Indexed by the Part value, so the order must match the enum's None, LineUp, LineDown, PageUp,
  // PageDown.
  static const WPARAM codes[] = {0, SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN};
  SendScroll(h, codes[s->pressed]);
}

}  // namespace

LRESULT CALLBACK ScrollProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  ScrollState* s = ScrollOf(h);
  switch (m) {
    case WM_NCCREATE: winapi::Find(h)->extra = std::make_unique<ScrollState>(); return DefWindowProc(h, m, w, l);
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintScroll(x); });
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case SBM_SETPOS: {
      if (!s) return 0;
      const int old = s->pos;
      // Clamps into the range and returns the old position, repainting only on a change. During a
      // drag the thumb keeps following the mouse.
      s->pos = std::clamp(int(w), s->min, s->max);
      if (s->pressed != ScrollState::Thumb) s->trackPos = s->pos;
      if (s->pos != old) RepaintScroll(h);
      return old;
    }
    case SBM_GETPOS: return s ? s->pos : 0;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
      if (s) {
        s->min = int(w);
        // A max below min is raised to min, giving an empty range. Both messages repaint.
        s->max = std::max(int(l), s->min);
        s->pos = std::clamp(s->pos, s->min, s->max);
        s->trackPos = std::clamp(s->trackPos, s->min, s->max);
        if (s->pressed != ScrollState::Thumb) s->trackPos = s->pos;
        RepaintScroll(h);
      }
      return 0;
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(l);
      if (!s || !info) return FALSE;
      if (info->fMask & SIF_RANGE) info->nMin = s->min, info->nMax = s->max;
      // No page size is kept.
      if (info->fMask & SIF_PAGE) info->nPage = 0;
      if (info->fMask & SIF_POS) info->nPos = s->pos;
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->trackPos;
      return TRUE;
    }
    case SBM_GETRANGE:
      // wParam and lParam point to the ints to fill; a null pointer is skipped.
      if (s && w) *reinterpret_cast<int*>(w) = s->min;
      if (s && l) *reinterpret_cast<int*>(l) = s->max;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!s) return 0;
      // Only bars with WS_TABSTOP take the focus on a click. The state is looked up again after
      // SetFocus.
      if ((StyleOf(h) & WS_TABSTOP) && GetFocus() != h) SetFocus(h);
      if (!(s = ScrollOf(h))) return 0;
      s->mouse = {MouseX(l), MouseY(l)};
      const int along = Vertical(h) ? s->mouse.y : s->mouse.x;
      s->pressed = PartAt(h, *s, along);
      winapi::SetCapture(h);
      if (s->pressed == ScrollState::Thumb) {
        s->trackPos = s->pos;
        // The offset of the press into the thumb, so the thumb does not jump under the cursor.
        // Example: thumbAt 92 and a press at 98 give grab 6.
        s->grab = along - Geometry(h, *s, s->pos).thumbAt;
        RepaintScroll(h);
        return 0;
      }
      RepaintScroll(h);
      // The first step goes out at once, and the first repeat follows after 400 ms. The parent's
      // answer may destroy the bar, hence IsWindow.
      RepeatScroll(h);
      if (IsWindow(h)) SetTimer(h, kRepeatTimer, 400, nullptr);
      return 0;
    }
    case WM_TIMER:
      if (w == kRepeatTimer) {
        // Resetting the same id shortens the interval to 50 ms after the first tick.
        SetTimer(h, kRepeatTimer, 50, nullptr);
        RepeatScroll(h);
        return 0;
      }
      return DefWindowProc(h, m, w, l);
    case WM_MOUSEMOVE:
      if (!s || s->pressed == ScrollState::None) return 0;
      // Stored for any pressed part, so RepeatScroll sees where the mouse is now.
      s->mouse = {MouseX(l), MouseY(l)};
      if (s->pressed == ScrollState::Thumb) {
        const ScrollGeometry g = Geometry(h, *s, s->pos);
        const int along = (Vertical(h) ? s->mouse.y : s->mouse.x) - s->grab - g.arrow;
        const int room = g.track - g.thumb;
        // The inverse of Geometry's mapping. Example: a mouse at 98 with grab 6 and arrow 16 gives
        // along 76, room 152, and pos 76*100/152 = 50. SB_THUMBTRACK goes out only when the
        // clamped value changes.
        const int pos = room > 0 ? s->min + int(std::int64_t(along) * (s->max - s->min) / room) : s->min;
        const int clamped = std::clamp(pos, s->min, s->max);
        if (clamped != s->trackPos) {
          s->trackPos = clamped;
          RepaintScroll(h);
          SendScroll(h, SB_THUMBTRACK, clamped);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!s || s->pressed == ScrollState::None) return 0;
      // The part is saved before pressed is reset, because the repaint must show nothing pressed.
      const ScrollState::Part part = s->pressed;
      s->pressed = ScrollState::None;
      KillTimer(h, kRepeatTimer);
      winapi::ReleaseCapture();
      RepaintScroll(h);
      if (part == ScrollState::Thumb) {
        SendScroll(h, SB_THUMBPOSITION, s->trackPos);
        // The drop is told: from now on the track is where the owner put the bar.
        if (IsWindow(h) && (s = ScrollOf(h))) s->trackPos = s->pos;
      }
      // SB_ENDSCROLL follows every release of a pressed part, thumb or not, unless the parent
      // destroyed the bar.
      if (IsWindow(h)) SendScroll(h, SB_ENDSCROLL);
      return 0;
    }
    case WM_KEYDOWN: {
      if (!s) return 0;
      WPARAM code;
      switch (w) {
        case VK_LEFT:
        case VK_UP: code = SB_LINEUP; break;
        case VK_RIGHT:
        case VK_DOWN: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return DefWindowProc(h, m, w, l);
      }
      // Each key-down, repeats included, sends one code. SB_TOP and SB_BOTTOM carry position 0.
      s->keyScroll = true;
      SendScroll(h, code);
      return 0;
    }
    case WM_KEYUP:
      // Only one SB_ENDSCROLL goes out per key scroll, and releasing any of these keys sends it,
      // not only the key that started the scroll.
      if (s && s->keyScroll) {
        switch (w) {
          case VK_LEFT:
          case VK_UP:
          case VK_RIGHT:
          case VK_DOWN:
          case VK_PRIOR:
          case VK_NEXT:
          case VK_HOME:
          case VK_END:
            s->keyScroll = false;
            SendScroll(h, SB_ENDSCROLL);
            return 0;
          default: break;
        }
      }
      return DefWindowProc(h, m, w, l);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (s) {
        // The focus only changes the outline drawn inside the thumb.
        s->focused = m == WM_SETFOCUS;
        RepaintScroll(h);
      }
      return 0;
    // WM_ENABLE only repaints.
    case WM_ENABLE: RepaintScroll(h); return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

}  // namespace platform::winapi
