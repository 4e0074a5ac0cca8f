// Message boxes of the Windows API.
//
// Implements: MessageBox (the plain system box) with the button styles
//   MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO,
//   MB_RETRYCANCEL, the icons MB_ICONHAND/STOP, MB_ICONQUESTION,
//   MB_ICONEXCLAMATION, MB_ICONASTERISK/INFORMATION, the default-button and
//   modality bits, and the results IDOK to IDNO.  The box is modal to its
//   owner (or to the application when the owner is 0), and the program's
//   timers go on firing while it is open.  Keys: Enter presses the focused
//   (at first the default) button, a button's letter (ButtonLabel) presses
//   it, Esc gives closeId where the box has one.
// Leaves out: MB_HELP and the system-modal hard-error box.
// The BWCC box with the same styles is in bwcc/bwcc.h.
#pragma once

#include "winapi/types.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;

constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;

constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;

constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

namespace platform {

// The buttons a style shows, left to right (at most three, 0 ends the list),
// and the one that Enter presses.
struct MessageBoxButtons {
  int ids[3];
  int count;
  int defaultId;
  // The answer when the box is closed without a button (Esc, the close box):
  // IDCANCEL where the box has a Cancel button, IDOK for a lone OK, else 0
  // (such a box cannot be closed that way).
  int closeId;
};
MessageBoxButtons ButtonsOfStyle(UINT style);

// The label of a box's button, "&" before the letter that presses it
// ("&Yes": Y answers IDYES).  Esc answers closeId.
const char* ButtonLabel(int id);

}  // namespace platform
