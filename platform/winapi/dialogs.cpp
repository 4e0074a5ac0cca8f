// Dialog windows from templates, modal runs, the dialog manager's keyboard
// interface and the dialog item functions.
#include "winapi/dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "winapi/controls.h"
#include "winapi/cursors.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/message_box.h"
#include "winapi/modal.h"
#include "winapi/resources.h"
#include "winapi/window.h"
#include "winapi/window_records.h"

namespace platform {

namespace {

// Builds dialog windows from templates, runs them modally, and gives them the dialog manager's
// keyboard handling and the item helpers. CreateDialogFromTemplate scales template units to
// pixels, creates the window and its controls, keeps them in a DialogState attached to the window
// record, then sends WM_INITDIALOG and sets the first focus. RunModalDialog disables the owner's
// top-level window and runs a nested loop that passes messages through IsDialogMessage until
// EndDialog marks the state ended; it then destroys the dialog and gives the focus back. Keyboard
// moves go through GoTo, which keeps lastFocus and the default-button look in step, and all
// navigation follows ControlsInOrder.
constexpr char kDialogClass[] = "#32770";

// Kept as the dialog's window-record extra; a null StateOf means the window is no dialog, or no
// longer one, and every caller checks for it because a sent message may destroy the dialog.
struct DialogState : winapi::WindowExtra {
  SIZE base{8, 16};
  HFONT font = nullptr;
  std::vector<HWND> order;  // controls in template order
  // The id Enter sends when the focus is on no push button: the template's first default push
  // button, else IDOK; DM_SETDEFID replaces it.
  int defaultId = IDOK;
  bool modal = false;
  bool ended = false;
  // Set together with ended by EndDialog; stays -1 until then.
  int result = -1;
  HWND focusBefore = nullptr;  // the focus when the dialog was made
  HWND owner = nullptr;        // the owner as the program gave it
  HWND lastFocus = nullptr;    // the control that had the focus last
};

DialogState* StateOf(HWND h) { return winapi::ExtraOf<DialogState>(h); }

DWORD StyleOf(HWND h) { return DWORD(GetWindowLong(h, GWL_STYLE)); }

// units * base / divisor, rounded to the nearest pixel.
int Scale(int units, int base, int divisor) {
  // Doubling before the division lets adding divisor round halves away from zero: units 3, base 6,
  // divisor 4 gives v 36 and (36 + 4) / 8 = 5 for 4.5; a negative value is rounded on its
  // magnitude and negated, so -4.5 gives -5.
  const long v = long(units) * base * 2;
  return int(v >= 0 ? (v + divisor) / (2 * divisor) : -((-v + divisor) / (2 * divisor)));
}

bool Usable(HWND h) { return IsWindowVisible(h) && IsWindowEnabled(h); }

LRESULT DlgCode(HWND h, MSG* m = nullptr) {
  // A null window gives 0, so callers can pass a missing focus; the key message goes along so the
  // control can decide about that very key.
  return h ? SendMessage(h, WM_GETDLGCODE, m ? m->wParam : 0, reinterpret_cast<LPARAM>(m)) : 0;
}

bool IsPushButton(HWND h) { return (DlgCode(h) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// Shows the focused push button, or else the default button, as default.
void UpdateDefaultLook(HWND dialog, HWND focus) {
  const DialogState* s = StateOf(dialog);
  if (!s) return;
  const bool focusIsPush = focus && IsPushButton(focus);
  for (HWND c : ControlsInOrder(dialog)) {
    const LRESULT code = DlgCode(c);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    // With a push button focused, only it looks default; otherwise the button whose id is
    // defaultId does.
    const bool want = focusIsPush ? c == focus : GetDlgCtrlID(c) == s->defaultId;
    const bool is = (code & DLGC_DEFPUSHBUTTON) != 0;
    // The style is sent only on a change, so buttons already right are not repainted.
    if (want != is) SendMessage(c, BM_SETSTYLE, want ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

void GoTo(HWND dialog, HWND control) {
  if (!control) return;
  SetFocus(control);
  // SetFocus runs the control's handlers, which may destroy it, so nothing more is sent to a dead
  // window.
  if (!IsWindow(control)) return;
  // Edit-like controls get all their text selected (0 to -1) when reached by the keyboard.
  if (DlgCode(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
  if (DialogState* s = StateOf(dialog)) s->lastFocus = control;
  UpdateDefaultLook(dialog, control);
}

HWND FirstTabStop(HWND dialog) {
  for (HWND c : ControlsInOrder(dialog))
    if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
  return nullptr;
}

// Where the focus starts: the first tab stop, but the default button when
// that stop is another push button (a picture on a button, say), so that
// Enter gives the dialog's default answer at once.
HWND InitialFocus(HWND dialog) {
  HWND first = FirstTabStop(dialog);
  const DialogState* s = StateOf(dialog);
  // The first tab stop stays when there is no state, when it is no push button, or when it already
  // is the default button.
  if (!first || !s || !IsPushButton(first) || GetDlgCtrlID(first) == s->defaultId) return first;
  HWND def = GetDlgItem(dialog, s->defaultId);
  return def && Usable(def) && IsPushButton(def) ? def : first;
}

// The control of dialog that holds h (h itself, or a control whose child it
// is, as a combo box's edit).
HWND ControlOf(HWND dialog, HWND h) {
  while (h && GetParent(h) != dialog) h = GetParent(h);
  return h;
}

void SendCommand(HWND dialog, int id, HWND control) {
  // The id is cut to a word in wParam's low half, with BN_CLICKED as the notification code.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// The mnemonic character of a text ("&x"), 0 for none.
char MnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // "&&" stands for a literal ampersand and is skipped; an ampersand as the last character gives
    // no mnemonic. Example: "Save && &Quit" gives 'Q'.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return char(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

bool Mnemonic(HWND dialog, char ch) {
  const char want = char(std::toupper(static_cast<unsigned char>(ch)));
  // A zero character matches nothing.
  if (!want) return false;
  const std::vector<HWND> order = ControlsInOrder(dialog);
  for (std::size_t i = 0; i < order.size(); ++i) {
    HWND c = order[i];
    if (!Usable(c)) continue;
    // Only the first 255 characters of a control's text are searched.
    char text[256];
    GetWindowText(c, text, sizeof text);
    if (MnemonicOf(text) != want) continue;
    const LRESULT code = DlgCode(c);
    // A static with SS_NOPREFIX shows its ampersand literally, so it never answers a mnemonic.
    if (winapi::ClassNameOf(c) == "STATIC" && (StyleOf(c) & SS_NOPREFIX)) continue;
    // A label passes the focus to the next usable control in order that is no static; the key
    // counts as handled even when there is none.
    if (code & DLGC_STATIC) {
      for (std::size_t j = i + 1; j < order.size(); ++j)
        if (!(DlgCode(order[j]) & DLGC_STATIC) && Usable(order[j])) {
          GoTo(dialog, order[j]);
          return true;
        }
      return true;
    }
    if (code & DLGC_BUTTON) {
      GoTo(dialog, c);
      // Focused first, then clicked, unless taking the focus destroyed it.
      if (IsWindow(c)) SendMessage(c, BM_CLICK, 0, 0);
      return true;
    }
    GoTo(dialog, c);
    return true;
  }
  return false;
}

bool HandleKey(HWND dialog, MSG& m) {
  HWND focus = GetFocus();
  // A focus outside this dialog counts as no focus, so every key below is the dialog's.
  if (focus && focus != dialog && !IsChild(dialog, focus)) focus = nullptr;
  const LRESULT code = focus ? DlgCode(focus, &m) : 0;
  // Such a control takes every key, including Tab, Enter and Esc.
  if (code & DLGC_WANTMESSAGE) return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (m.wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      // ControlOf makes a focused child, such as a combo box's edit, count as its control when
      // finding the next stop.
      GoTo(dialog, GetNextDlgTabItem(dialog, ControlOf(dialog, focus), shift));
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      const bool previous = m.wParam == WPARAM(VK_LEFT) || m.wParam == WPARAM(VK_UP);
      HWND next = GetNextDlgGroupItem(dialog, ControlOf(dialog, focus), previous);
      // With no other usable control in the group the key is still swallowed and nothing moves.
      if (!next || next == focus) return true;
      GoTo(dialog, next);
      // Only auto radio buttons are clicked on arrival, which checks them as the focus moves.
      if (IsWindow(next) && (DlgCode(next) & DLGC_RADIOBUTTON) &&
          (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        SendMessage(next, BM_CLICK, 0, 0);
      return true;
    }
    case VK_RETURN: {
      const DialogState* s = StateOf(dialog);
      int id = s ? s->defaultId : IDOK;
      // Enter on a focused push button sends that button's own id instead of the default id.
      if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) id = GetDlgCtrlID(focus);
      HWND button = GetDlgItem(dialog, id);
      // A disabled target swallows the key; a missing one still gets the command sent, with a null
      // control.
      if (button && !IsWindowEnabled(button)) return true;
      SendCommand(dialog, id, button);
      return true;
    }
    case VK_ESCAPE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return true;
      SendCommand(dialog, IDCANCEL, cancel);
      return true;
    }
    default: return false;
  }
}

}  // namespace

SIZE DialogBaseUnits(const rc::DialogTemplate& t) {
  // For 8 points: (24 + 2) / 4 = 6 and (104 + 4) / 8 = 13 with integer division; no font or a size
  // of 0 or less gives the system font's 8 x 16.
  if (t.hasFont && t.fontSize > 0) return {(3 * t.fontSize + 2) / 4, (13 * t.fontSize + 4) / 8};
  return {8, 16};
}

std::vector<HWND> ControlsInOrder(HWND parent) {
  std::vector<HWND> out;
  const winapi::WindowRecord* w = winapi::Find(parent);
  if (!w) return out;
  // Template-order controls come first, but only those still children of this window; the rest of
  // its children follow in the record's order.
  if (const DialogState* s = StateOf(parent)) {
    for (HWND c : s->order)
      if (const winapi::WindowRecord* r = winapi::Find(c); r && r->parent == parent) out.push_back(c);
  }
  for (HWND c : w->children)
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

HWND CreateDialogFromTemplate(const rc::DialogTemplate& t, HWND owner, WNDPROC windowProc, LPVOID createParam) {
  const HWND focusBefore = GetFocus();
  const SIZE base = DialogBaseUnits(t);
  auto px = [&](int u) { return Scale(u, base.cx, 4); };
  auto py = [&](int u) { return Scale(u, base.cy, 8); };

  // Step 1: the dialog window, its client area where the template puts it.
  DWORD style = t.style & ~WS_VISIBLE;
  if (!(style & WS_CHILD)) style |= WS_POPUP;
  const DWORD exStyle = t.exStyle | ((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  const RECT in = NonClientInsets(style, exStyle, false);
  POINT origin{0, 0};
  // The owner's client origin in screen coordinates; DS_ABSALIGN or no owner keeps the screen's
  // origin.
  if (owner && !(style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
  const int cw = px(t.cx), ch = py(t.cy);
  const int outerW = cw + in.left + in.right, outerH = ch + in.top + in.bottom;
  // The template places the client area, so the outer window starts the frame's left and top
  // insets earlier.
  int x = origin.x + px(t.x) - in.left, y = origin.y + py(t.y) - in.top;
  if (!(style & WS_CHILD)) {
    // Wholly on the screen, whatever its owner's place; the top-left corner
    // wins when the dialog is larger than the screen.
    x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - outerW));
    // Example: a 640-pixel screen and a 700-pixel dialog give min(x, -60), then max(0, ...) = 0,
    // the left edge.
    y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - outerH));
  }
  WNDCLASS wc;
  const char* cls = !t.className.empty() && GetClassInfo(nullptr, t.className.c_str(), &wc) ? t.className.c_str()
                                                                                          : kDialogClass;
  if (!t.className.empty() && cls == kDialogClass)
    std::fprintf(stderr, "dialog %s: class \"%s\" is not registered; using the standard dialog class\n",
                 t.caption.c_str(), t.className.c_str());
  // A child dialog lives in its owner; a popup is owned by the owner's top-level window.
  HWND parent = (style & WS_CHILD) ? owner : (owner ? winapi::TopLevelOf(owner) : nullptr);
  HWND dialog = winapi::CreateWindowWithProc(exStyle, cls, t.caption.c_str(), style, x, y, outerW, outerH, parent,
                                             nullptr, ProgramInstance(), createParam, windowProc);
  if (!dialog) return nullptr;
  auto state = std::make_unique<DialogState>();
  state->base = base;
  state->font = t.hasFont ? DialogFaceFont(t.fontSize) : GetStockObject(SYSTEM_FONT);
  state->focusBefore = focusBefore;
  state->owner = owner;
  DialogState* s = state.get();
  // The state is attached only after creation, so messages that windowProc gets during creation
  // find no DialogState.
  winapi::Find(dialog)->extra = std::move(state);

  // Step 2: the controls in template order.
  bool defaultFound = false;
  for (const rc::DialogControl& c : t.controls) {
    WNDCLASS cc;
    if (!GetClassInfo(nullptr, c.className.c_str(), &cc)) {
      std::fprintf(stderr, "dialog %s: control %d has the unknown class \"%s\" and is left out\n",
                   t.caption.c_str(), c.id, c.className.c_str());
      continue;
    }
    // The id is masked to 16 bits and passed as the child id in the menu slot.
    HWND control = CreateWindowEx(c.exStyle, c.className.c_str(), c.text.c_str(), c.style | WS_CHILD, px(c.x),
                                  py(c.y), px(c.cx), py(c.cy), dialog,
                                  reinterpret_cast<HMENU>(std::uintptr_t(unsigned(c.id) & 0xFFFF)),
                                  ProgramInstance(), nullptr);
    // Creating a control sends messages that may destroy the dialog or replace its state, so both
    // are checked again before use.
    if (!IsWindow(dialog)) return nullptr;
    if (!control) continue;
    if ((s = StateOf(dialog)) == nullptr) return nullptr;
    s->order.push_back(control);
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    // Only the first default push button of the template sets defaultId.
    if (!defaultFound && (DlgCode(control) & DLGC_DEFPUSHBUTTON)) {
      s->defaultId = GetDlgCtrlID(control);
      defaultFound = true;
    }
  }
  if ((s = StateOf(dialog)) == nullptr) return nullptr;
  // Frames lie below what they frame: they show it and let the mouse reach it.
  for (auto it = s->order.rbegin(); it != s->order.rend(); ++it) {
    const std::string& name = winapi::ClassNameOf(*it);
    const bool shade = name == "BorShade";
    const bool group = name == "BUTTON" && (StyleOf(*it) & BS_TYPEMASK) == BS_GROUPBOX;
    if (shade || group) SetWindowPos(*it, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  // Step 3: the dialog sets itself up; the focus goes to the first tab stop.
  HWND first = InitialFocus(dialog);
  // wParam proposes the focus; a nonzero answer asks for it, and the choice is made again because
  // the handler may have changed controls or the default id.
  const LRESULT wantsFocus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
  if (!IsWindow(dialog)) return nullptr;
  if (wantsFocus && (first = InitialFocus(dialog)) != nullptr) GoTo(dialog, first);
  if (!IsWindow(dialog)) return nullptr;
  if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
  return IsWindow(dialog) ? dialog : nullptr;
}

bool DialogHasEnded(HWND dialog) {
  const DialogState* s = StateOf(dialog);
  // A vanished state counts as ended, so the modal loop stops when the dialog is destroyed.
  return !s || s->ended;
}

int RunModalDialog(HWND dialog, const std::string& templateName) {
  DialogState* s = StateOf(dialog);
  if (!s) return -1;
  s->modal = true;
  const HWND focusBefore = s->focusBefore;
  const HWND owner = s->owner;
  HWND ownerTop = GetParent(dialog) ? winapi::TopLevelOf(GetParent(dialog)) : nullptr;
  // Only an owner that was enabled is disabled, so the end does not enable a window someone else
  // disabled.
  const bool reenable = ownerTop && IsWindowEnabled(ownerTop);
  if (reenable) EnableWindow(ownerTop, FALSE);
  if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  if (ModalInterceptor* door = CurrentModalInterceptor(); door && IsWindow(dialog)) {
    char caption[256];
    GetWindowText(dialog, caption, sizeof caption);
    door->DialogShown({owner, dialog, templateName, caption});
  }
  auto done = [dialog] { return DialogHasEnded(dialog); };
  // The loop is skipped when EndDialog already ran, say from WM_INITDIALOG.
  if (!done()) RunModalLoop(done, [dialog](MSG& m) { return IsDialogMessage(dialog, &m) != 0; });
  const DialogState* d = StateOf(dialog);
  // A dialog destroyed without EndDialog gives -1.
  const int result = d && d->ended ? d->result : -1;
  if (reenable && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
  // The owner is enabled before the dialog is destroyed, so it can take the activation and the
  // focus back.
  if (IsWindow(dialog)) DestroyWindow(dialog);
  // The owner takes the keyboard back, with the control it had, even when
  // no control of it had the focus before.
  if (focusBefore && IsWindow(focusBefore)) {
    if (HWND top = winapi::TopLevelOf(focusBefore)) SetActiveWindow(top);
    SetFocus(focusBefore);
  } else if (ownerTop && IsWindow(ownerTop) && IsWindowVisible(ownerTop)) {
    SetActiveWindow(ownerTop);
  }
  return result;
}

namespace winapi {

void RegisterDialogClasses() {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefDlgProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // COLOR_WINDOW + 1 as the brush asks for the system window colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_WINDOW + 1));
  wc.lpszClassName = kDialogClass;
  RegisterClass(&wc);
}

}  // namespace winapi

}  // namespace platform

using platform::StateOf;

LRESULT DefDlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  platform::DialogState* s = platform::StateOf(h);
  switch (m) {
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(h, IDCANCEL);
      // WM_CLOSE acts as Cancel unless a Cancel button exists and is disabled.
      if (!cancel || IsWindowEnabled(cancel)) platform::SendCommand(h, IDCANCEL, cancel);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        HWND f = GetFocus();
        // Deactivation remembers the control holding the focus, so reactivation can return to it.
        if (s && f && IsChild(h, f)) s->lastFocus = platform::ControlOf(h, f);
        return 0;
      }
      [[fallthrough]];
    case WM_SETFOCUS: {
      HWND f = GetFocus();
      // A focus already inside the dialog is kept.
      if (f && IsChild(h, f)) return 0;
      // Otherwise the remembered control while it still exists, else the initial focus rule.
      HWND target = s && s->lastFocus && IsWindow(s->lastFocus) ? s->lastFocus : platform::InitialFocus(h);
      if (target) SetFocus(target);
      return 0;
    }
    // Asks the layer to set the initial focus.
    case WM_INITDIALOG: return TRUE;
    case DM_GETDEFID: return MAKELONG(WORD(s ? s->defaultId : IDOK), DC_HASDEFID);
    case DM_SETDEFID:
      if (s) {
        // The new default id comes in wParam, and the button looks follow at once.
        s->defaultId = int(w);
        platform::UpdateDefaultLook(h, GetFocus());
      }
      return TRUE;
    default: return DefWindowProc(h, m, w, l);
  }
}

BOOL EndDialog(HWND h, int result) {
  platform::DialogState* s = platform::StateOf(h);
  if (!s) return FALSE;
  // Only marks the dialog; the modal loop notices and RunModalDialog destroys the window, while a
  // modeless one stays.
  s->ended = true;
  s->result = result;
  return TRUE;
}

BOOL IsDialogMessage(HWND dialog, LPMSG m) {
  // Messages of other windows are left alone: not handled and not dispatched.
  if (!m || !IsWindow(dialog) || !(m->hwnd == dialog || IsChild(dialog, m->hwnd))) return FALSE;
  switch (m->message) {
    case WM_KEYDOWN:
      if (platform::HandleKey(dialog, *m)) return TRUE;
      break;
    case WM_CHAR: {
      HWND focus = GetFocus();
      // A control that wants characters gets WM_CHAR; otherwise the character is tried as a
      // mnemonic, while WM_SYSCHAR always is.
      if (focus && (platform::DlgCode(focus, m) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))) break;
      if (platform::Mnemonic(dialog, char(m->wParam))) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (platform::Mnemonic(dialog, char(m->wParam))) return TRUE;
      break;
    default: break;
  }
  // Whatever the keyboard interface did not take is translated and dispatched here, so the answer
  // is TRUE.
  TranslateMessage(m);
  DispatchMessage(m);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> stops;
  for (HWND c : platform::ControlsInOrder(dialog))
    if (((platform::StyleOf(c) & WS_TABSTOP) && platform::Usable(c)) || c == control) stops.push_back(c);
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), control);
  const int n = int(stops.size());
  // For an unknown control the start is chosen so the first step lands on the first stop going
  // forward or the last going back.
  int i = it == stops.end() ? (previous ? 0 : n - 1) : int(it - stops.begin());
  for (int k = 0; k < n; ++k) {
    i = previous ? (i + n - 1) % n : (i + 1) % n;
    // The control itself is skipped unless it is the only entry.
    if (stops[std::size_t(i)] != control || n == 1) return stops[std::size_t(i)];
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const std::vector<HWND> order = platform::ControlsInOrder(dialog);
  auto it = std::find(order.begin(), order.end(), control);
  // A control not in the dialog sends the caller to the first tab stop.
  if (it == order.end()) return platform::FirstTabStop(dialog);
  auto first = it;
  while (first != order.begin() && !(platform::StyleOf(*first) & WS_GROUP)) --first;
  auto last = it + 1;
  while (last != order.end() && !(platform::StyleOf(*last) & WS_GROUP)) ++last;
  std::vector<HWND> group(first, last);
  const int n = int(group.size());
  int i = int(std::find(group.begin(), group.end(), control) - group.begin());
  for (int k = 0; k < n; ++k) {
    i = previous ? (i + n - 1) % n : (i + 1) % n;
    // Steps round the group to the next usable member; after a full circle that can be the control
    // itself.
    if (platform::Usable(group[std::size_t(i)])) return group[std::size_t(i)];
  }
  return control;
}

// Always the system font's units, whatever font a dialog uses.
LONG GetDialogBaseUnits() { return MAKELONG(8, 16); }

BOOL MapDialogRect(HWND dialog, LPRECT r) {
  const platform::DialogState* s = platform::StateOf(dialog);
  if (!s || !r) return FALSE;
  // Each edge is scaled on its own, so a rounded width can differ by a pixel from the width scaled
  // directly.
  r->left = platform::Scale(r->left, s->base.cx, 4);
  r->right = platform::Scale(r->right, s->base.cx, 4);
  r->top = platform::Scale(r->top, s->base.cy, 8);
  r->bottom = platform::Scale(r->bottom, s->base.cy, 8);
  return TRUE;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // A missing item leaves an empty string.
    buffer[0] = '\0';
    return 0;
  }
  return UINT(GetWindowText(item, buffer, size));
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  // In signed mode the value is read as an int, so 0xFFFFFFFF prints as -1.
  if (isSigned) std::snprintf(text, sizeof text, "%d", int(value));
  else std::snprintf(text, sizeof text, "%u", value);
  SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  char text[64];
  // Only the first 63 characters are read.
  GetDlgItemText(dialog, id, text, sizeof text);
  if (translated) *translated = FALSE;
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  // Empty text, letters, or a lone minus give 0 with translated FALSE.
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  long long v = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    v = v * 10 + (*p++ - '0');
    // Checking after each digit keeps v small enough that the next step cannot overflow.
    if (v > 0xFFFFFFFFLL) return 0;
  }
  while (*p == ' ') ++p;
  // Anything but blanks after the digits rejects the whole text.
  if (*p) return 0;
  if (negative) v = -v;
  // Example: "-2147483648" passes the signed check and comes back as 0x80000000.
  if (isSigned ? (v < -2147483648LL || v > 2147483647LL) : v > 0xFFFFFFFFLL) return 0;
  if (translated) *translated = TRUE;
  return UINT(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return UINT(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND item = GetDlgItem(dialog, id)) SendMessage(item, BM_SETCHECK, id == check ? BST_CHECKED : 0, 0);
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}
