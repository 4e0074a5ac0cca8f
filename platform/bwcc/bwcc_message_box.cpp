// The BWCC message box on screen: a "BorDlg" dialog laid out from its text,
// icon and buttons, run modally by the dialog layer.
#include <algorithm>
#include <string>
#include <vector>

#include "bwcc/bwcc.h"
#include "bwcc/bwcc_drawing.h"
#include "rc/resource_script.h"
#include "winapi/controls.h"
#include "winapi/controls_drawing.h"
#include "winapi/cursors.h"
#include "winapi/dialogs.h"
#include "winapi/gdi.h"
#include "winapi/window.h"
#include "winapi/window_records.h"

namespace platform::bwcc {

namespace {

// The icon control's class. Its id is kIconId plus the icon style shifted down four bits, which is
// how IconProc knows which picture to draw.
constexpr char kIconClass[] = "BwccMessageIcon";
constexpr int kIconId = 0x7F00;
constexpr int kTextId = 0x7F01;

// Layout in pixels; BorDlg's system font gives 2 pixels per dialog unit.
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 40;
constexpr int kButtonGap = 16;
constexpr int kTextWidth = 400;  // where long lines wrap

// BoxProc reads this through GWL_USERDATA; it lives on RunBwccMessageBox's stack for the whole
// modal run.
struct Box {
  MessageBoxButtons buttons;
};

// Boxes currently running, newest last, so PressBwccMessageBoxButton reaches the innermost one
// when boxes nest.
std::vector<HWND>& OpenBoxes() {
  static std::vector<HWND> boxes;
  return boxes;
}

LRESULT CALLBACK IconProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    // WM_PAINT fills the background with the control colour, so erasing is skipped.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      FillRect(dc, &r, winapi::CtlColor(h, dc));
      // Shifting the id's offset back up restores the icon style. A style of 0x20 was given id
      // 0x7F02, and (0x7F02 - 0x7F00) << 4 is 0x20 again.
      MessageIcon(dc, 0, 0, UINT(GetDlgCtrlID(h) - kIconId) << 4);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(h, m, w, l);
  }
}

LRESULT CALLBACK BoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Null until RunBwccMessageBox stores the Box after creation. Until then, WM_COMMAND and
  // WM_CLOSE do nothing here.
  const Box* box = reinterpret_cast<const Box*>(GetWindowLong(h, GWL_USERDATA));
  switch (m) {
    case WM_COMMAND:
      if (box) {
        const int id = LOWORD(w);
        // Any of the box's own buttons ends the dialog with its id. An IDCANCEL that is not one of
        // them ends it with closeId, and only when the buttons define one.
        for (int i = 0; i < box->buttons.count; ++i)
          if (box->buttons.ids[i] == id) {
            EndDialog(h, id);
            return 0;
          }
        if (id == IDCANCEL && box->buttons.closeId) EndDialog(h, box->buttons.closeId);
      }
      return 0;
    case WM_CLOSE:
      // Closing from the caption works only when closeId is set; otherwise the box stays open.
      if (box && box->buttons.closeId) EndDialog(h, box->buttons.closeId);
      return 0;
    default: {
      // Every other message goes to the BorDlg class's own procedure, looked up on each call.
      WNDCLASS wc;
      GetClassInfo(nullptr, "BorDlg", &wc);
      return CallWindowProc(wc.lpfnWndProc, h, m, w, l);
    }
  }
}

// Pixels to dialog units at 2 pixels per unit, rounding up: 401 pixels give 201.
int Units(int pixels) { return (pixels + 1) / 2; }

}  // namespace

void RegisterMessageBoxClasses() {
  WNDCLASS wc{};
  // Only the icon class is registered here; the box and its buttons use BorDlg and BorBtn.
  wc.style = CS_PARENTDC;
  wc.lpfnWndProc = IconProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kIconClass;
  RegisterClass(&wc);
}

}  // namespace platform::bwcc

namespace platform {

int RunBwccMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  using namespace bwcc;
  Box box{ButtonsOfStyle(style)};
  const std::string message = text ? text : "";
  const UINT icon = style & MB_ICONMASK;

  // Step 1: the text's size in the box's font.
  HDC measure = CreateCompatibleDC(nullptr);
  // The system font is used so the measured sizes match what the box shows.
  SelectObject(measure, GetStockObject(SYSTEM_FONT));
  winapi::TextOptions o;
  o.wrap = true;
  o.prefix = false;
  SIZE ts = winapi::MeasureText(measure, message, kTextWidth, o);
  TEXTMETRIC tm;
  GetTextMetrics(measure, &tm);
  const SIZE captionSize = winapi::MeasureText(measure, caption ? caption : "", 10000, o);
  DeleteDC(measure);
  // An empty message still gets one line of height.
  ts.cy = std::max<int>(ts.cy, tm.tmHeight);

  // Step 2: icon and text side by side, the buttons centred below.
  const bool hasIcon = icon >= MB_ICONHAND && icon <= MB_ICONASTERISK;
  const int textX = kMargin + (hasIcon ? kIconSize + kMargin : 0);
  int textY = kMargin;
  // Text shorter than the icon is centred beside it: a 16-pixel line gets textY 16 + 8 = 24.
  if (hasIcon && ts.cy < kIconSize) textY += (kIconSize - ts.cy) / 2;
  const int contentBottom = std::max(textY + ts.cy, hasIcon ? kMargin + kIconSize : 0);
  const int buttonsWidth = box.buttons.count * kButtonWidth + (box.buttons.count - 1) * kButtonGap;
  // The width is the widest of the text row, the button row and the caption plus 60 pixels, with a
  // floor of 160 pixels.
  int width = std::max({textX + int(ts.cx) + kMargin, buttonsWidth + 2 * kMargin, int(captionSize.cx) + 60, 160});
  // Rounded up to even, so Units divides it exactly.
  width += width & 1;
  const int buttonY = contentBottom + kMargin;
  const int height = buttonY + kButtonHeight + 12;

  rc::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
  t.className = "BorDlg";
  t.caption = caption ? caption : "";
  t.cx = Units(width);
  t.cy = Units(height);
  // Centred on the owner's window, or on the screen.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND ownerTop = owner ? winapi::TopLevelOf(owner) : nullptr;
  if (ownerTop) GetWindowRect(ownerTop, &area);
  // The origin in dialog units is clamped at zero, so the box never starts left of or above the
  // screen's origin.
  t.x = std::max(0, Units((area.left + area.right - width) / 2));
  t.y = std::max(0, Units((area.top + area.bottom - height) / 2));
  auto control = [&](const char* cls, const std::string& label, int id, DWORD s, int x, int y, int w, int h) {
    rc::DialogControl c;
    c.className = cls;
    c.text = label;
    c.id = id;
    c.style = WS_CHILD | WS_VISIBLE | s;
    c.x = Units(x);
    c.y = Units(y);
    c.cx = Units(w);
    c.cy = Units(h);
    t.controls.push_back(c);
  };
  if (hasIcon) control(kIconClass, "", kIconId + int(icon >> 4), 0, kMargin, kMargin, kIconSize, kIconSize);
  // SS_NOPREFIX shows ampersands in the message as written, matching the measurement made with
  // prefix off.
  control("STATIC", message, kTextId, SS_LEFT | SS_NOPREFIX, textX, textY, int(ts.cx) + 1, int(ts.cy));
  int bx = (width - buttonsWidth) / 2;
  for (int i = 0; i < box.buttons.count; ++i) {
    const int id = box.buttons.ids[i];
    // The first button opens the tab group, and the default id gets the default push style.
    control("BorBtn", ButtonLabel(id), id, WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                                  (id == box.buttons.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
            bx, buttonY, kButtonWidth, kButtonHeight);
    bx += kButtonWidth + kButtonGap;
  }

  // Step 3: the box runs modally; without an owner it holds every window.
  HWND dialog = CreateDialogFromTemplate(t, ownerTop, BoxProc, nullptr);
  // If the dialog cannot be made, the default button's id is returned as though it had been
  // chosen.
  if (!dialog) return box.buttons.defaultId;
  SetWindowLong(dialog, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&box));
  // Focus starts on the default button.
  if (HWND def = GetDlgItem(dialog, box.buttons.defaultId)) SetFocus(def);
  std::vector<HWND> held;
  // Without an owner, every enabled top-level window is disabled for the run. Each is re-enabled
  // afterwards only if it still exists.
  if (!ownerTop)
    for (HWND top : winapi::TopLevelWindows())
      if (top != dialog && IsWindowEnabled(top)) {
        EnableWindow(top, FALSE);
        held.push_back(top);
      }
  OpenBoxes().push_back(dialog);
  int result = RunModalDialog(dialog, "");
  OpenBoxes().erase(std::remove(OpenBoxes().begin(), OpenBoxes().end(), dialog), OpenBoxes().end());
  for (HWND top : held)
    if (IsWindow(top)) EnableWindow(top, TRUE);
  // A negative result from the modal run falls back to closeId, or to the default id when there is
  // none.
  if (result < 0) result = box.buttons.closeId ? box.buttons.closeId : box.buttons.defaultId;
  return result;
}

// Clicks a button of the newest open box by id. Returns false when no box is open or the box has
// no such control.
bool PressBwccMessageBoxButton(int id) {
  if (bwcc::OpenBoxes().empty()) return false;
  HWND button = GetDlgItem(bwcc::OpenBoxes().back(), id);
  if (!button) return false;
  SendMessage(button, BM_CLICK, 0, 0);
  return true;
}

}  // namespace platform
