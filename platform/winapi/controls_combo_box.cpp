// The "COMBOBOX" class in its three kinds: simple, drop-down and drop-down
// list.  It owns an edit and a list box (the drop-down kinds make their
// list only while it is dropped).
#include "winapi/controls_base.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "winapi/controls_drawing.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/window.h"

namespace platform::winapi {

namespace {

// Control ID given to the edit child, passed as its HMENU when WM_CREATE makes it.
constexpr int kComboEditId = 1001;
// Control ID of the simple kind's permanent list box, which WM_COMMAND matches by window handle
// rather than by this ID.
constexpr int kComboListId = 1000;

// Per-combo state, attached in WM_NCCREATE. The items vector holds the entries; any list box only
// mirrors it, through FillList.
struct ComboState : Base {
  std::vector<std::string> items;
  // Index into items of the shown choice, or -1 for none. Inserts and deletes shift it so it keeps
  // naming the same entry.
  int sel = -1;
  // One of CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST, read from the style once at WM_NCCREATE.
  DWORD kind = CBS_SIMPLE;
  // Null for the drop-down list kind. Much of ComboProc branches on whether this is set rather
  // than on kind.
  HWND edit = nullptr;
  HWND list = nullptr;  // the simple combo's list, or the dropped one
  // Height of the top field: the item height plus 8, set in WM_CREATE.
  int fieldHeight = 0;
  // Smallest height of the dropped list, taken from the creation height minus the field.
  int droppedHeight = 0;
  bool dropped = false;
  // Set and cleared only when the combo itself holds focus, which happens just for the kind
  // without an edit.
  bool focused = false;
  bool quiet = false;        // the combo itself is setting its edit's text
  bool openingPress = false;  // the press that dropped the list is still held
  int limit = 0;
};

ComboState* ComboOf(HWND h) { return winapi::ExtraOf<ComboState>(h); }

int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// Rebuilds the list box from items, then selects sel; a sel of -1 passed to LB_SETCURSEL leaves
// nothing selected.
void FillList(HWND list, const ComboState& s) {
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& item : s.items) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessage(list, LB_SETCURSEL, WPARAM(s.sel), 0);
}

// The quiet flag makes WM_COMMAND drop the edit's EN_CHANGE and EN_UPDATE while the combo sets the
// text. The state is looked up again after SetWindowText, and the flag is cleared only if the
// combo still exists.
void SetEditQuietly(HWND combo, const std::string& text) {
  ComboState* s = ComboOf(combo);
  if (!s || !s->edit) return;
  s->quiet = true;
  SetWindowText(s->edit, text.c_str());
  if ((s = ComboOf(combo)) != nullptr) s->quiet = false;
}

// The simple kind only fills its background; its edit and list paint themselves. The other kinds
// draw a framed field and an arrow button, shown pressed while dropped. The drop-down list kind
// also draws the chosen entry itself.
void PaintCombo(HWND h, ControlDC& c) {
  ComboState* s = ComboOf(h);
  if (!s) return;
  HDC dc = c.dc;
  const RECT r = ClientOf(h);
  if (s->kind == CBS_SIMPLE) {
    FillRect(dc, &r, c.brush);
    return;
  }
  const RECT field{0, 0, r.right, s->fieldHeight};
  winapi::Fill(dc, field, GetSysColor(COLOR_WINDOW));
  winapi::Frame(dc, field, GetSysColor(COLOR_WINDOWFRAME));
  const RECT button{r.right - ButtonWidth(), 0, r.right, s->fieldHeight};
  winapi::ArrowButton(dc, button, s->dropped);
  if (s->kind == CBS_DROPDOWNLIST) {
    // Text area inset 2 px inside the frame, ending 1 px before the button.
    RECT text{2, 2, button.left - 1, s->fieldHeight - 2};
    SetBkMode(dc, TRANSPARENT);
    // Highlight and focus outline appear only while closed; while dropped, the list shows the
    // selection instead.
    if (s->focused && !s->dropped) {
      winapi::Fill(dc, text, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      SetTextColor(dc, GetSysColor(IsWindowEnabled(h) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    if (s->sel >= 0) {
      TEXTMETRIC tm;
      GetTextMetrics(dc, &tm);
      // Centres the line vertically; for example, a field of 24 with tmHeight 16 gives y = 4.
      winapi::TabbedLine(dc, 4, (s->fieldHeight - tm.tmHeight) / 2, s->items[std::size_t(s->sel)]);
    }
    if (s->focused && !s->dropped) winapi::FocusRect(dc, text);
  }
}

void RepaintCombo(HWND h) { PaintNow(h, PaintCombo); }

void Drop(HWND h, bool open);

// Shows entry i as the choice (no notification).
void ComboShow(HWND h, int i) {
  ComboState* s = ComboOf(h);
  if (!s) return;
  // Any out-of-range index becomes -1. For example, i = 5 with 3 items clears the choice and
  // empties the edit.
  s->sel = i >= 0 && i < int(s->items.size()) ? i : -1;
  if (s->list) SendMessage(s->list, LB_SETCURSEL, WPARAM(s->sel), 0);
  if (s->edit) SetEditQuietly(h, s->sel >= 0 ? s->items[std::size_t(s->sel)] : std::string());
  RepaintCombo(h);
}

// The user chose entry i.
void ComboChoose(HWND h, int i) {
  // CBN_SELCHANGE is sent even when i is already the choice. Programmatic paths such as
  // CB_SETCURSEL call ComboShow instead and send nothing.
  ComboShow(h, i);
  Notify(h, CBN_SELCHANGE);
}

// Only the simple kind keeps a permanent list to refresh. A dropped list is filled when Drop
// creates it.
void SyncSimpleList(HWND h) {
  ComboState* s = ComboOf(h);
  if (s && s->list && s->kind == CBS_SIMPLE) FillList(s->list, *s);
}

void Drop(HWND h, bool open) {
  ComboState* s = ComboOf(h);
  // Nothing happens for the simple kind or when the list is already in the wanted state. The
  // second case also stops re-entrant closes.
  if (!s || s->kind == CBS_SIMPLE || s->dropped == open) return;
  if (open) {
    // CBN_DROPDOWN goes out before the list is built, so items added by the parent in response
    // appear in it. The state is then looked up again in case the combo is gone.
    Notify(h, CBN_DROPDOWN);
    if ((s = ComboOf(h)) == nullptr) return;
    HWND parent = GetParent(h);
    RECT wr;
    GetWindowRect(h, &wr);
    // The list is a child of the combo's parent, placed at the combo's lower-left corner in the
    // parent's client coordinates.
    POINT at{wr.left, wr.bottom};
    ScreenToClient(parent, &at);
    const int itemH = ItemHeight(h);
    // Between 1 and 5 rows. For example, 3 items of height 16 give 50 px, but a droppedHeight of
    // 100 wins.
    const int rows = std::max(std::min(int(s->items.size()), 5), 1);
    const int height = std::max(s->droppedHeight, rows * itemH + 2);
    s->list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, at.x, at.y,
                           wr.right - wr.left, height, parent, nullptr, nullptr, nullptr);
    if ((s = ComboOf(h)) == nullptr || !s->list) return;
    JoinCombo(s->list, h, s->font);
    FillList(s->list, *s);
    ShowItem(s->list, s->sel);
    s->dropped = true;
    // Capture sends mouse input to the combo while dropped. The mouse cases below map it into the
    // list by hand.
    winapi::SetCapture(h);
  } else {
    HWND list = s->list;
    // State is cleared before releasing capture and destroying the list, so any re-entrant Drop(h,
    // false) returns early.
    s->list = nullptr;
    s->dropped = false;
    s->openingPress = false;
    if (winapi::GetCapture() == h) winapi::ReleaseCapture();
    if (list) DestroyWindow(list);
    if ((s = ComboOf(h)) == nullptr) return;
    Notify(h, CBN_CLOSEUP);
  }
  RepaintCombo(h);
}

// Where a point of the combo's client area lies in its dropped list
// (false when outside).
bool InDroppedList(HWND h, const ComboState& s, int x, int y, POINT& inList) {
  if (!s.list) return false;
  POINT p{x, y};
  MapWindowPoints(h, s.list, &p, 1);
  RECT wr, lr;
  GetWindowRect(s.list, &wr);
  GetClientRect(s.list, &lr);
  POINT q{x, y};
  ClientToScreen(h, &q);
  inList = p;
  return q.x >= wr.left && q.x < wr.right && q.y >= wr.top && q.y < wr.bottom;
}

}  // namespace

// True when h's parent carries combo state, that is, h is a combo's child.
bool ComboParent(HWND h) { return ComboOf(GetParent(h)) != nullptr; }
bool ComboDropped(HWND combo) {
  const ComboState* s = ComboOf(combo);
  return s && s->dropped;
}

LRESULT CALLBACK ComboProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  if (m == WM_SETFONT) {
    // Font changes are passed to the children before CommonMessage gets the message, since
    // CommonMessage may handle it and return.
    if (ComboState* s = ComboOf(h)) {
      if (s->edit) SendMessage(s->edit, WM_SETFONT, w, l);
      if (s->list) SendMessage(s->list, WM_SETFONT, w, l);
    }
  }
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  ComboState* s = ComboOf(h);
  // A null lParam reads as an empty string.
  auto text = [l] { return std::string(l ? reinterpret_cast<LPCSTR>(l) : ""); };
  switch (m) {
    case WM_NCCREATE: {
      auto state = std::make_unique<ComboState>();
      state->kind = StyleOf(h) & CBS_TYPEMASK;
      // A style with no kind bits behaves as the simple kind.
      if (state->kind == 0) state->kind = CBS_SIMPLE;
      // Attached this early so WM_CREATE and later messages find the state.
      winapi::Find(h)->extra = std::move(state);
      return DefWindowProc(h, m, w, l);
    }
    case WM_CREATE: {
      if (!s) return 0;
      const RECT rc = ClientOf(h);
      s->fieldHeight = ItemHeight(h) + 8;
      const int width = rc.right;
      if (s->kind != CBS_DROPDOWNLIST) {
        // The simple edit spans the full width with its own border. The drop-down edit leaves room
        // for the button and is then moved 2 px inside the painted frame.
        const int editWidth = s->kind == CBS_SIMPLE ? width : width - ButtonWidth();
        const DWORD border = s->kind == CBS_SIMPLE ? WS_BORDER : 0;
        HWND e = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | border, 0, 0,
                              s->kind == CBS_SIMPLE ? editWidth : editWidth - 1, s->fieldHeight, h,
                              reinterpret_cast<HMENU>(std::uintptr_t(kComboEditId)), nullptr, nullptr);
        // A vanished state makes WM_CREATE return -1, which fails the creation.
        if ((s = ComboOf(h)) == nullptr) return -1;
        s->edit = e;
        if (s->kind == CBS_DROPDOWN) MoveWindow(e, 2, 2, editWidth - 3, s->fieldHeight - 4, TRUE);
      }
      if (s->kind == CBS_SIMPLE) {
        // The simple list starts 1 px above the field's bottom, so the two borders share a line;
        // its height is at least 1.
        HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0,
                                 s->fieldHeight - 1, width, std::max(rc.bottom - s->fieldHeight + 1, 1), h,
                                 reinterpret_cast<HMENU>(std::uintptr_t(kComboListId)), nullptr, nullptr);
        if ((s = ComboOf(h)) == nullptr) return -1;
        s->list = list;
        JoinCombo(list, nullptr, nullptr);
      } else {
        // The template's height is the height with the list dropped.
        s->droppedHeight = std::max(rc.bottom - s->fieldHeight, 0);
        RECT wr;
        GetWindowRect(h, &wr);
        // The window shrinks to the field alone, keeping its width and position.
        SetWindowPos(h, nullptr, 0, 0, wr.right - wr.left, s->fieldHeight, SWP_NOMOVE | SWP_NOZORDER);
      }
      return 0;
    }
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintCombo(x); });
      return 0;
    // Child controls' colour requests are passed up to the combo's parent.
    case WM_CTLCOLOR: return SendMessage(GetParent(h), m, w, l);
    // While dropped, DLGC_WANTMESSAGE makes a dialog deliver every key, so Enter and Escape reach
    // WM_KEYDOWN.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s && s->dropped ? DLGC_WANTMESSAGE : 0);
    case WM_COMMAND: {
      if (!s) return 0;
      HWND from = reinterpret_cast<HWND>(l);
      const WORD code = HIWORD(w);
      // Edit notifications are relayed as combo notifications. Losing focus from the edit also
      // closes a dropped list.
      if (from == s->edit && from) {
        if (code == EN_CHANGE && !s->quiet) Notify(h, CBN_EDITCHANGE);
        else if (code == EN_UPDATE && !s->quiet) Notify(h, CBN_EDITUPDATE);
        else if (code == EN_SETFOCUS) Notify(h, CBN_SETFOCUS);
        else if (code == EN_KILLFOCUS) {
          Drop(h, false);
          Notify(h, CBN_KILLFOCUS);
        }
      } else if (from == s->list && from && s->kind == CBS_SIMPLE) {
        if (code == LBN_SELCHANGE) {
          const int i = int(SendMessage(from, LB_GETCURSEL, 0, 0));
          if (s->edit) SetFocus(s->edit);
          ComboChoose(h, i);
        } else if (code == LBN_DBLCLK) {
          Notify(h, CBN_DBLCLK);
        }
      }
      return 0;
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      if (!s) return CB_ERR;
      int at = m == CB_INSERTSTRING ? int(w) : int(s->items.size());
      if (m == CB_ADDSTRING && (StyleOf(h) & CBS_SORT))
        at = int(std::upper_bound(s->items.begin(), s->items.end(), text(), LessNoCase) - s->items.begin());
      // An insert index of -1 means append.
      if (at == -1) at = int(s->items.size());
      if (at < 0 || at > int(s->items.size())) return CB_ERR;
      s->items.insert(s->items.begin() + at, text());
      // sel of -1 never shifts, since at is at least 0 here.
      if (s->sel >= at) ++s->sel;
      SyncSimpleList(h);
      return at;
    }
    case CB_DELETESTRING:
      if (!s || int(w) < 0 || int(w) >= int(s->items.size())) return CB_ERR;
      s->items.erase(s->items.begin() + int(w));
      // Deleting the chosen entry clears the choice; later entries move down one index. The return
      // value is the remaining count.
      if (s->sel == int(w)) s->sel = -1;
      else if (s->sel > int(w)) --s->sel;
      SyncSimpleList(h);
      RepaintCombo(h);
      return LRESULT(s->items.size());
    case CB_RESETCONTENT:
      if (!s) return 0;
      s->items.clear();
      s->sel = -1;
      SyncSimpleList(h);
      // Clears the edit without raising edit-change notifications.
      SetEditQuietly(h, "");
      RepaintCombo(h);
      return CB_OKAY;
    case CB_GETCOUNT: return s ? LRESULT(s->items.size()) : 0;
    case CB_GETCURSEL: return s && s->sel >= 0 ? s->sel : CB_ERR;
    case CB_SETCURSEL: {
      if (!s) return CB_ERR;
      const bool valid = int(w) >= 0 && int(w) < int(s->items.size());
      // Any invalid index, -1 included, clears the choice and returns CB_ERR, without
      // CBN_SELCHANGE.
      ComboShow(h, valid ? int(w) : -1);
      return valid ? LRESULT(w) : CB_ERR;
    }
    case CB_GETLBTEXT:
      return ItemText(s ? &s->items : nullptr, w, reinterpret_cast<char*>(l), CB_ERR);
    case CB_GETLBTEXTLEN:
      return ItemText(s ? &s->items : nullptr, w, nullptr, CB_ERR);
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
      const int i = s ? FindItem(s->items, int(w), text(), m == CB_FINDSTRINGEXACT) : -1;
      return i < 0 ? CB_ERR : i;
    }
    case CB_SELECTSTRING: {
      const int i = s ? FindItem(s->items, int(w), text(), false) : -1;
      if (i < 0) return CB_ERR;
      // Selecting by string shows the entry without notifying.
      ComboShow(h, i);
      return i;
    }
    case CB_LIMITTEXT:
      if (s && s->edit) SendMessage(s->edit, EM_LIMITTEXT, w, 0);
      return TRUE;
    case CB_SHOWDROPDOWN: Drop(h, w != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return s && s->dropped;
    case WM_SETTEXT:
      if (!s) return DefWindowProc(h, m, w, l);
      // With an edit, any text is accepted. Without one, the text must match an entry exactly, or
      // nothing changes and CB_ERR comes back.
      if (s->edit) {
        SetEditQuietly(h, text());
      } else {
        const int i = FindItem(s->items, -1, text(), true);
        if (i < 0) return CB_ERR;
        ComboShow(h, i);
      }
      return TRUE;
    case WM_GETTEXT:
      if (s && s->edit) return SendMessage(s->edit, m, w, l);
      // Copies at most w - 1 bytes plus a terminator. For example, w = 4 with "Hello" writes "Hel"
      // and returns 3. A zero size or null buffer returns 0.
      if (s && w > 0 && l) {
        const std::string t = s->sel >= 0 ? s->items[std::size_t(s->sel)] : std::string();
        const std::size_t n = std::min<std::size_t>(t.size(), w - 1);
        std::memcpy(reinterpret_cast<char*>(l), t.data(), n);
        reinterpret_cast<char*>(l)[n] = '\0';
        return LRESULT(n);
      }
      return 0;
    case WM_GETTEXTLENGTH:
      if (s && s->edit) return SendMessage(s->edit, m, w, l);
      return s && s->sel >= 0 ? LRESULT(s->items[std::size_t(s->sel)].size()) : 0;
    case WM_SETFOCUS:
      if (!s) return 0;
      // With an edit, focus passes to it with all its text selected; CBN_SETFOCUS then arrives
      // through EN_SETFOCUS.
      if (s->edit) {
        SetFocus(s->edit);
        SendMessage(s->edit, EM_SETSEL, 0, -1);
        return 0;
      }
      s->focused = true;
      RepaintCombo(h);
      Notify(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Edit kinds handle focus loss through the edit's EN_KILLFOCUS.
      if (!s || s->edit) return 0;
      Drop(h, false);
      if ((s = ComboOf(h)) == nullptr) return 0;
      s->focused = false;
      RepaintCombo(h);
      Notify(h, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!s || s->kind == CBS_SIMPLE) return 0;
      const int x = MouseX(l), y = MouseY(l);
      // While dropped, presses inside the list act only on its scroll bar, and item picks wait for
      // the release. Presses elsewhere close the list, including presses on the combo's own
      // button.
      if (s->dropped) {
        POINT p;
        if (InDroppedList(h, *s, x, y, p)) {
          RECT lc;
          GetClientRect(s->list, &lc);
          if (p.x >= lc.right) {
            // The dropped list's own scroll bar.
            const int rows = VisibleRows(s->list);
            const int top = int(SendMessage(s->list, LB_GETTOPINDEX, 0, 0));
            const int arrow = GetSystemMetrics(SM_CYVSCROLL);
            // The top arrow steps up one row and the bottom arrow steps down one. The track pages
            // by the visible row count, toward the half that was pressed.
            if (p.y < arrow) ScrollListTo(s->list, top - 1);
            else if (p.y >= lc.bottom - arrow) ScrollListTo(s->list, top + 1);
            else ScrollListTo(s->list, p.y < lc.bottom / 2 ? top - rows : top + rows);
          }
          return 0;
        }
        Drop(h, false);
        return 0;
      }
      // The drop-down kind opens only from the button strip at the right.
      if (s->kind == CBS_DROPDOWN && x < ClientOf(h).right - ButtonWidth()) return 0;
      if (!s->edit && GetFocus() != h) SetFocus(h);
      if ((s = ComboOf(h)) == nullptr) return 0;
      Drop(h, true);
      // Marks the press that opened the list, so its own release does not close it.
      if ((s = ComboOf(h)) != nullptr) s->openingPress = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s && s->dropped) {
        POINT p;
        RECT lc;
        if (InDroppedList(h, *s, MouseX(l), MouseY(l), p) && GetClientRect(s->list, &lc) && p.x < lc.right &&
            p.y >= 0) {
          // Hover follows the pointer row. For example, top index 4, y = 37 and item height 16
          // select index 6. p.y >= 0 leaves out the border above the items.
          const int i = int(SendMessage(s->list, LB_GETTOPINDEX, 0, 0)) + p.y / ItemHeight(s->list);
          if (i < int(s->items.size())) SendMessage(s->list, LB_SETCURSEL, WPARAM(i), 0);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && s->dropped) {
        POINT p;
        RECT lc;
        // A release over an item closes the list and chooses that item. Any other release closes
        // it, except the first release after the opening press, so a plain click on the button
        // leaves it open.
        const bool opening = s->openingPress;
        s->openingPress = false;
        if (InDroppedList(h, *s, MouseX(l), MouseY(l), p) && GetClientRect(s->list, &lc) && p.x < lc.right) {
          const int i = int(SendMessage(s->list, LB_GETTOPINDEX, 0, 0)) + p.y / ItemHeight(s->list);
          if (i < int(s->items.size())) {
            Drop(h, false);
            ComboChoose(h, i);
            return 0;
          }
        }
        if (!opening) Drop(h, false);
      }
      return 0;
    case WM_KEYDOWN: {
      if (!s || s->kind == CBS_SIMPLE) return DefWindowProc(h, m, w, l);
      // Bit 29 of lParam is set when Alt is held.
      const bool alt = (l & (LPARAM(1) << 29)) != 0;
      if (w == WPARAM(VK_F4) || (alt && (w == WPARAM(VK_DOWN) || w == WPARAM(VK_UP)))) {
        Drop(h, !s->dropped);
        return 0;
      }
      // While dropped, Up and Down move only the list's highlight, Enter chooses it, Escape closes
      // without choosing, and all other keys are swallowed. Down from no highlight (-1) goes to 0.
      if (s->dropped) {
        const int at = int(SendMessage(s->list, LB_GETCURSEL, 0, 0));
        switch (w) {
          case VK_UP: SendMessage(s->list, LB_SETCURSEL, WPARAM(std::max(at - 1, 0)), 0); return 0;
          case VK_DOWN:
            SendMessage(s->list, LB_SETCURSEL, WPARAM(std::min(at + 1, int(s->items.size()) - 1)), 0);
            return 0;
          case VK_RETURN:
            Drop(h, false);
            if (at >= 0) ComboChoose(h, at);
            return 0;
          case VK_ESCAPE: Drop(h, false); return 0;
          default: return 0;
        }
      }
      if (s->items.empty()) return 0;
      // While closed, the arrows choose the neighbouring entry, clamped to the ends. From no
      // choice (-1), both Up and Down choose 0.
      if (w == WPARAM(VK_UP)) ComboChoose(h, std::max(s->sel - 1, 0));
      else if (w == WPARAM(VK_DOWN)) ComboChoose(h, std::min(s->sel + 1, int(s->items.size()) - 1));
      return 0;
    }
    case WM_SYSKEYDOWN:
      // Alt+arrow arrives as a system key. It is rerouted with the same lParam, so bit 29 makes
      // WM_KEYDOWN toggle the list.
      if (w == WPARAM(VK_DOWN) || w == WPARAM(VK_UP)) return ComboProc(h, WM_KEYDOWN, w, l);
      return DefWindowProc(h, m, w, l);
    case WM_CHAR: {
      if (!s || s->edit) return 0;
      const char c = char(w);
      // Control characters are ignored. A printable character chooses what FindItem finds for that
      // one-character string, searching from the current choice.
      if (static_cast<unsigned char>(c) < 32) return 0;
      const int i = FindItem(s->items, s->sel, std::string(1, c), false);
      if (i >= 0) ComboChoose(h, i);
      return 0;
    }
    case WM_ENABLE:
      if (s && s->edit) EnableWindow(s->edit, BOOL(w));
      RepaintCombo(h);
      return 0;
    case WM_DESTROY:
      // The dropped list is a child of the combo's parent, so it is closed here. That destroys it
      // and releases capture along with the combo.
      if (s && s->dropped) Drop(h, false);
      return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

}  // namespace platform::winapi
