// The single-selection "LISTBOX" class: its items, the selection by
// program and by the user, scrolling, and the prefix search by key.
#include "winapi/controls_base.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "winapi/controls_drawing.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/window.h"

namespace platform::winapi {

namespace {

// Items are kept as copies in the order shown. sel is an item index or -1 for none, and top is the
// index of the first row shown.
struct ListState : Base {
  std::vector<std::string> items;
  int sel = -1;
  int top = 0;
  bool focused = false;
  bool tracking = false;
  bool wantsBar = false;  // WS_VSCROLL at creation
  bool inCombo = false;   // part of a combo box: never takes the focus
};

ListState* ListOf(HWND h) { return winapi::ExtraOf<ListState>(h); }

// Keeps top inside 0..maxTop, so the last page is full. Example: 10 items and 4 rows give maxTop
// 6. Without a bar, top is left to ScrollListTo. The state is looked up again after SetScrollRange
// before the position is set.
void UpdateListBar(HWND h) {
  ListState* s = ListOf(h);
  if (!s || !s->wantsBar) return;
  const int rows = VisibleRows(h);
  const int maxTop = std::max(0, int(s->items.size()) - rows);
  s->top = std::clamp(s->top, 0, maxTop);
  SetScrollRange(h, SB_VERT, 0, maxTop, TRUE);
  if ((s = ListOf(h)) != nullptr) SetScrollPos(h, SB_VERT, s->top, TRUE);
}

// Rows start at top, each ItemHeight high, until the items or the client area run out. Only the
// selected row is highlighted across the full width, and it gets the focus outline only while the
// list has the focus.
void PaintList(HWND h, ControlDC& c) {
  ListState* s = ListOf(h);
  if (!s) return;
  HDC dc = c.dc;
  const RECT r = ClientOf(h);
  FillRect(dc, &r, c.brush);
  const int ih = ItemHeight(h);
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  for (int i = s->top, y = 0; i < int(s->items.size()) && y < r.bottom; ++i, y += ih) {
    const std::string& t = s->items[std::size_t(i)];
    if (i == s->sel) {
      winapi::Fill(dc, {0, y, r.right, y + ih}, GetSysColor(COLOR_HIGHLIGHT));
      const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      winapi::TabbedLine(dc, 2, y, t);
      SetTextColor(dc, old);
      if (s->focused) winapi::FocusRect(dc, {0, y, r.right, y + ih});
    } else {
      winapi::TabbedLine(dc, 2, y, t);
    }
  }
}

void RepaintList(HWND h) { PaintNow(h, PaintList); }

// The user chose item i (clamped): select, show, notify.
void UserSelect(HWND h, int i) {
  ListState* s = ListOf(h);
  if (!s || s->items.empty()) return;
  s->sel = std::clamp(i, 0, int(s->items.size()) - 1);
  ShowItem(h, s->sel);
  RepaintList(h);
  if (StyleOf(h) & LBS_NOTIFY) Notify(h, LBN_SELCHANGE);
}

// A sorted insert ignores at and goes after any equal items (case ignored), so equal strings keep
// their arrival order. Unsorted: -1 appends and any other index outside 0..size fails. The
// selection index moves up so it stays on the same item.
int InsertItem(HWND h, ListState& s, int at, const std::string& text, bool sorted) {
  if (sorted) {
    at = int(std::upper_bound(s.items.begin(), s.items.end(), text, LessNoCase) - s.items.begin());
  } else if (at < 0 || at > int(s.items.size())) {
    if (at != -1) return LB_ERR;
    at = int(s.items.size());
  }
  s.items.insert(s.items.begin() + at, text);
  if (s.sel >= at) ++s.sel;
  UpdateListBar(h);
  RepaintList(h);
  return at;
}

}  // namespace

// Example: 10 items in 4 rows clamp any top to 0..6, so SB_BOTTOM, which passes the item count,
// lands on the last full page.
void ScrollListTo(HWND h, int top) {
  ListState* s = ListOf(h);
  if (!s) return;
  const int maxTop = std::max(0, int(s->items.size()) - VisibleRows(h));
  s->top = std::clamp(top, 0, maxTop);
  if (s->wantsBar) SetScrollPos(h, SB_VERT, s->top, TRUE);
  RepaintList(h);
}

// Scrolls as little as needed: up to put i on the top row, or down to put it on the bottom row.
// Example: 4 rows, top 0, i 6 gives top 3.
void ShowItem(HWND h, int i) {
  ListState* s = ListOf(h);
  if (!s || i < 0) return;
  const int rows = VisibleRows(h);
  if (i < s->top) ScrollListTo(h, i);
  else if (i >= s->top + rows) ScrollListTo(h, i - rows + 1);
}

// Marks a list as part of a combo box and sets where its notifications go and which font it draws
// with.
void JoinCombo(HWND list, HWND notify, HFONT font) {
  if (ListState* ls = ListOf(list)) {
    ls->inCombo = true;
    ls->notify = notify;
    ls->font = font;
  }
}

LRESULT CALLBACK ListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  ListState* s = ListOf(h);
  // A null string is taken as empty.
  auto text = [l] { return std::string(l ? reinterpret_cast<LPCSTR>(l) : ""); };
  switch (m) {
    case WM_NCCREATE: {
      auto state = std::make_unique<ListState>();
      // Whether the list keeps a scroll bar is fixed here; later style changes are not read.
      state->wantsBar = (StyleOf(h) & WS_VSCROLL) != 0;
      winapi::Find(h)->extra = std::move(state);
      return DefWindowProc(h, m, w, l);
    }
    // The bar is set after creation and after each resize, as the number of visible rows, and so
    // maxTop, may change.
    case WM_CREATE: UpdateListBar(h); return 0;
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintList(x); });
      return 0;
    case WM_SIZE: UpdateListBar(h); return DefWindowProc(h, m, w, l);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
      // Only LB_ADDSTRING follows LBS_SORT; LB_INSERTSTRING always puts the item at the given
      // index.
      return s ? InsertItem(h, *s, -1, text(), (StyleOf(h) & LBS_SORT) != 0) : LB_ERR;
    case LB_INSERTSTRING: return s ? InsertItem(h, *s, int(w), text(), false) : LB_ERR;
    case LB_DELETESTRING: {
      if (!s || int(w) < 0 || int(w) >= int(s->items.size())) return LB_ERR;
      s->items.erase(s->items.begin() + int(w));
      // Deleting the selected item leaves nothing selected; a selection after it moves down one.
      // The answer is the number of items left.
      if (s->sel == int(w)) s->sel = -1;
      else if (s->sel > int(w)) --s->sel;
      UpdateListBar(h);
      RepaintList(h);
      return LRESULT(ListOf(h) ? ListOf(h)->items.size() : 0);
    }
    case LB_RESETCONTENT:
      if (s) {
        s->items.clear();
        s->sel = -1;
        s->top = 0;
        UpdateListBar(h);
        RepaintList(h);
      }
      return 0;
    case LB_GETCOUNT: return s ? LRESULT(s->items.size()) : 0;
    case LB_GETCURSEL: return s && s->sel >= 0 ? s->sel : LB_ERR;
    case LB_SETCURSEL: {
      if (!s) return LB_ERR;
      const int i = int(w);
      // An index out of range, -1 included, clears the selection and answers LB_ERR. A program's
      // choice sends no notification.
      const bool valid = i >= 0 && i < int(s->items.size());
      s->sel = valid ? i : -1;
      if (valid) ShowItem(h, i);
      RepaintList(h);
      return valid ? i : LB_ERR;
    }
    case LB_GETTEXT:
      return ItemText(s ? &s->items : nullptr, w, reinterpret_cast<char*>(l), LB_ERR);
    case LB_GETTEXTLEN:
      return ItemText(s ? &s->items : nullptr, w, nullptr, LB_ERR);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      const int i = s ? FindItem(s->items, int(w), text(), m == LB_FINDSTRINGEXACT) : -1;
      return i < 0 ? LB_ERR : i;
    }
    case LB_SELECTSTRING: {
      const int i = s ? FindItem(s->items, int(w), text(), false) : -1;
      if (i < 0) return LB_ERR;
      // Selecting by string goes through LB_SETCURSEL, so it shares its scrolling, silence and
      // return value.
      return ListProc(h, LB_SETCURSEL, WPARAM(i), 0);
    }
    case LB_GETTOPINDEX: return s ? s->top : 0;
    case LB_SETTOPINDEX: ScrollListTo(h, int(w)); return 0;
    case LB_GETITEMHEIGHT: return ItemHeight(h);
    case WM_VSCROLL: {
      // A non-zero lParam names a scroll-bar control rather than the list's own bar, and is
      // ignored. The thumb position is read as short so it keeps its sign.
      if (!s || l) return 0;
      const int rows = VisibleRows(h);
      switch (LOWORD(w)) {
        case SB_LINEUP: ScrollListTo(h, s->top - 1); break;
        case SB_LINEDOWN: ScrollListTo(h, s->top + 1); break;
        case SB_PAGEUP: ScrollListTo(h, s->top - rows); break;
        case SB_PAGEDOWN: ScrollListTo(h, s->top + rows); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollListTo(h, short(HIWORD(w))); break;
        case SB_TOP: ScrollListTo(h, 0); break;
        case SB_BOTTOM: ScrollListTo(h, int(s->items.size())); break;
        default: break;
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!s) return 0;
      // A combo's list never takes the focus. Otherwise the state is looked up again, since
      // SetFocus notifies the parent.
      if (!s->inCombo && GetFocus() != h) SetFocus(h);
      if (!(s = ListOf(h))) return 0;
      // A press below the last item selects nothing but still starts tracking.
      const int i = s->top + MouseY(l) / ItemHeight(h);
      if (m == WM_LBUTTONDBLCLK) {
        // A double click only notifies; it changes no selection.
        if (i < int(s->items.size()) && (StyleOf(h) & LBS_NOTIFY)) Notify(h, LBN_DBLCLK);
        return 0;
      }
      if (i < int(s->items.size())) UserSelect(h, i);
      if ((s = ListOf(h)) != nullptr) {
        s->tracking = true;
        winapi::SetCapture(h);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s && s->tracking) {
        const int y = MouseY(l);
        // Above the client area the row before top is chosen, and below it a row past the bottom
        // is chosen. UserSelect then scrolls one row, so dragging outside the list scrolls it.
        int i = s->top + (y < 0 ? -1 : y / ItemHeight(h));
        i = std::clamp(i, 0, std::max(0, int(s->items.size()) - 1));
        if (i != s->sel && !s->items.empty()) UserSelect(h, i);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && s->tracking) {
        s->tracking = false;
        winapi::ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN: {
      if (!s || s->items.empty()) return DefWindowProc(h, m, w, l);
      const int rows = VisibleRows(h);
      // The page keys move by rows - 1. Example: sel 10 with 5 rows goes to 6. Up and Down with
      // nothing selected pick the first item.
      const int at = s->sel < 0 ? 0 : s->sel;
      switch (w) {
        case VK_UP: UserSelect(h, s->sel < 0 ? 0 : at - 1); return 0;
        case VK_DOWN: UserSelect(h, s->sel < 0 ? 0 : at + 1); return 0;
        case VK_PRIOR: UserSelect(h, at - rows + 1); return 0;
        case VK_NEXT: UserSelect(h, at + rows - 1); return 0;
        case VK_HOME: UserSelect(h, 0); return 0;
        case VK_END: UserSelect(h, int(s->items.size()) - 1); return 0;
        default: return DefWindowProc(h, m, w, l);
      }
    }
    case WM_CHAR: {
      if (!s) return 0;
      const char c = char(w);
      // Control characters are ignored. The search starts from the current selection with the one
      // typed character.
      if (static_cast<unsigned char>(c) < 32) return 0;
      const int i = FindItem(s->items, s->sel, std::string(1, c), false);
      if (i >= 0) UserSelect(h, i);
      return 0;
    }
    case WM_SETFOCUS:
      if (s) {
        s->focused = true;
        RepaintList(h);
        Notify(h, LBN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS:
      if (s) {
        s->focused = false;
        RepaintList(h);
        Notify(h, LBN_KILLFOCUS);
      }
      return 0;
    case WM_ENABLE: RepaintList(h); return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

}  // namespace platform::winapi
