// The "BUTTON" class and the classes registered to behave as it: push
// buttons, check boxes, radio buttons and group boxes; their mouse and
// keyboard use, checks and groups.
#include "winapi/controls_base.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "winapi/controls_drawing.h"
#include "winapi/cursors.h"
#include "winapi/dialogs.h"
#include "winapi/keys.h"
#include "winapi/window.h"

namespace platform::winapi {

namespace {

// The look of each class registered through RegisterButtonClass.
std::map<std::string, ButtonPainter>& Painters() {
  // The map is built on first use.
  static std::map<std::string, ButtonPainter> painters;
  return painters;
}

// pushed is what is drawn; tracking and spaceDown record which press, mouse or space bar, may end
// in a click.
struct ButtonState : Base {
  ButtonPainter painter = nullptr;
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;    // shown pushed
  bool tracking = false;  // the mouse went down on it and is held
  bool spaceDown = false;
  bool focused = false;
};

ButtonState* ButtonOf(HWND h) { return winapi::ExtraOf<ButtonState>(h); }

// The BS_* type sits in the low four bits of the style.
DWORD ButtonType(HWND h) { return StyleOf(h) & BS_TYPEMASK; }
bool IsCheckType(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
// User and owner-draw buttons count as push buttons for the dialog codes.
bool IsPushType(DWORD t) { return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON || t == BS_OWNERDRAW; }

void PaintButton(HWND h, ControlDC& c) {
  ButtonState* s = ButtonOf(h);
  if (!s) return;
  // The face is a snapshot, text included, built at each paint. With no painter, the system's look
  // draws it.
  ButtonFace face{h,
                  c.dc,
                  ClientOf(h),
                  GetDlgCtrlID(h),
                  StyleOf(h),
                  TextOf(h),
                  s->check,
                  s->pushed,
                  s->focused,
                  IsWindowEnabled(h) != 0,
                  ButtonType(h) == BS_DEFPUSHBUTTON,
                  c.brush};
  (s->painter ? s->painter : winapi::SystemButton)(face);
}

void RepaintButton(HWND h) { PaintNow(h, PaintButton); }

// The other radio buttons of h's group lose their marks.
void UncheckGroup(HWND h) {
  // The group runs back from h to the nearest WS_GROUP control (or the first one) and forward to
  // the next WS_GROUP. With order A(group) B C D(group) and h = C, A and B are tried and D ends
  // the walk. BM_SETCHECK touches only its target, so this does not recurse.
  const std::vector<HWND> order = ControlsInOrder(GetParent(h));
  auto it = std::find(order.begin(), order.end(), h);
  if (it == order.end()) return;
  auto first = it;
  while (first != order.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  for (auto i = first; i != order.end(); ++i) {
    if (i != first && (StyleOf(*i) & WS_GROUP)) break;
    if (*i == h) continue;
    // Only windows with button state count, so radios of other classes are left alone.
    if (ButtonOf(*i) && IsRadioType(ButtonType(*i))) SendMessage(*i, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void Click(HWND h) {
  ButtonState* s = ButtonOf(h);
  if (!s) return;
  const DWORD t = ButtonType(h);
  // An auto 3-state button cycles 0, 1, 2, 0. Other types keep their check, yet each type still
  // repaints and sends BN_CLICKED.
  if (t == BS_AUTOCHECKBOX) s->check = s->check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
  else if (t == BS_AUTO3STATE) s->check = (s->check + 1) % 3;
  else if (t == BS_AUTORADIOBUTTON) {
    s->check = BST_CHECKED;
    UncheckGroup(h);
  }
  RepaintButton(h);
  Notify(h, BN_CLICKED);
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  ButtonState* s = ButtonOf(h);
  switch (m) {
    // The painter is looked up by class name, so classes from RegisterButtonClass get theirs and
    // "BUTTON" gets none.
    case WM_NCCREATE: {
      auto state = std::make_unique<ButtonState>();
      auto found = Painters().find(winapi::ClassNameOf(h));
      if (found != Painters().end()) state->painter = found->second;
      winapi::Find(h)->extra = std::move(state);
      return DefWindowProc(h, m, w, l);
    }
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintButton(x); });
      return 0;
    case WM_GETDLGCODE: {
      const DWORD t = ButtonType(h);
      if (t == BS_GROUPBOX) return DLGC_STATIC;
      if (IsRadioType(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (IsPushType(t)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    }
    case BM_GETCHECK: return s ? LRESULT(s->check) : 0;
    case BM_SETCHECK:
      if (s && (IsCheckType(ButtonType(h)) || IsRadioType(ButtonType(h)))) {
        // For radios any nonzero value checks. Check boxes clamp to 2, so 5 becomes
        // BST_INDETERMINATE. Other types ignore the message, and only a change repaints.
        const WPARAM v = IsRadioType(ButtonType(h)) ? (w ? BST_CHECKED : BST_UNCHECKED) : std::min<WPARAM>(w, 2);
        if (v != s->check) {
          s->check = v;
          RepaintButton(h);
        }
      }
      return 0;
    case BM_GETSTATE:
      return s ? LRESULT(s->check) | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0) : 0;
    case BM_SETSTATE:
      if (s && s->pushed != (w != 0)) {
        s->pushed = w != 0;
        RepaintButton(h);
      }
      return 0;
    case BM_SETSTYLE:
      // Only the type bits are replaced; lParam nonzero repaints.
      SetWindowLong(h, GWL_STYLE, LONG_PTR((StyleOf(h) & ~BS_TYPEMASK) | (DWORD(w) & BS_TYPEMASK)));
      if (l) RepaintButton(h);
      return 0;
    case BM_CLICK: Click(h); return 0;
    case WM_LBUTTONDBLCLK:
      // A double click on a radio only notifies; on other buttons it acts as a second press.
      if (IsRadioType(ButtonType(h))) {
        Notify(h, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      // Group boxes take no mouse input.
      if (!s || ButtonType(h) == BS_GROUPBOX) return 0;
      if (GetFocus() != h) SetFocus(h);
      // The state is read again because focus handlers run before SetFocus returns.
      if (!(s = ButtonOf(h))) return 0;
      s->tracking = true;
      s->pushed = true;
      winapi::SetCapture(h);
      RepaintButton(h);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->tracking) {
        const bool in = Inside(ClientOf(h), MouseX(l), MouseY(l));
        // Capture delivers moves from outside too, so the drawn press follows the pointer.
        if (in != s->pushed) {
          s->pushed = in;
          RepaintButton(h);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && s->tracking) {
        s->tracking = false;
        winapi::ReleaseCapture();
        const bool clicked = s->pushed;
        s->pushed = false;
        RepaintButton(h);
        // A click happens only when the button is released over the control.
        if (clicked) Click(h);
      }
      return 0;
    case WM_KEYDOWN:
      // Key repeats simply set the same flags again.
      if (s && w == WPARAM(VK_SPACE) && ButtonType(h) != BS_GROUPBOX) {
        s->spaceDown = true;
        s->pushed = true;
        RepaintButton(h);
        return 0;
      }
      return DefWindowProc(h, m, w, l);
    case WM_KEYUP:
      // Space clicks only if its key-down came to this button.
      if (s && w == WPARAM(VK_SPACE) && s->spaceDown) {
        s->spaceDown = false;
        s->pushed = false;
        RepaintButton(h);
        Click(h);
        return 0;
      }
      return DefWindowProc(h, m, w, l);
    // Characters, the space's included, go no further.
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
      if (s) {
        s->focused = true;
        RepaintButton(h);
      }
      return 0;
    case WM_KILLFOCUS:
      if (s) {
        s->focused = false;
        if (s->tracking) winapi::ReleaseCapture();
        // Losing focus cancels a mouse or space press without a click.
        s->tracking = s->spaceDown = s->pushed = false;
        RepaintButton(h);
      }
      return 0;
    case WM_SETTEXT:
      // The default handler stores the text before the repaint reads it.
      DefWindowProc(h, m, w, l);
      RepaintButton(h);
      return TRUE;
    case WM_ENABLE: RepaintButton(h); return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

}  // namespace platform::winapi

namespace platform {

bool RegisterButtonClass(LPCSTR className, ButtonPainter painter) {
  WNDCLASS existing;
  // The call fails for a null name or a class already known. The painter is stored before
  // registering, so the first window created finds it; a null painter gives the system look.
  if (!className || GetClassInfo(nullptr, className, &existing)) return false;
  winapi::Painters()[className] = painter;
  winapi::Register(className, winapi::ButtonProc, IDC_ARROW, CS_DBLCLKS);
  return true;
}

}  // namespace platform
