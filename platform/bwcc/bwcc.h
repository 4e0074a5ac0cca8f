// The BWCC custom-control library: its dialog class, controls and message
// box, in a grey look of our own drawing.
//
// Implements:
//   - "BorDlg": the dialog class of BWCC templates (any case, "Bordlg"
//     too): a light-grey dialog; statics, check boxes, radio buttons and
//     shades on it draw on the grey, edits, lists and combo boxes stay
//     white (its answer to WM_CTLCOLOR);
//   - "BorBtn": push buttons that behave as the system's (winapi/controls.h)
//     with BWCC's faces: IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES,
//     IDNO and IDHELP (998) show their own picture and word whatever the
//     template's text says; any other id shows the program's bitmaps id +
//     1000 (up) and id + 3000 (pressed), and id + 5000 while it has the
//     focus when the program has one (else the up face with a focus
//     outline), centred on the button; without an up bitmap it is a text
//     button.  BS_DEFPUSHBUTTON draws the thicker default border;
//   - "BorCheck": check boxes with a recessed square and a check mark;
//     "BorRadio": radio buttons as recessed diamonds; both take the BUTTON
//     styles (BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON ...) and messages;
//   - "BorShade": BSS_GROUP (a recessed group box), BSS_RGROUP (raised),
//     BSS_HDIP and BSS_VDIP (recessed horizontal and vertical lines),
//     BSS_HBUMP and BSS_VBUMP (raised lines); BSS_CAPTION adds the window
//     text at the top left of a group (BSS_LEFT, BSS_CENTER, BSS_RIGHT);
//   - BWCCMessageBox, the grey BWCC message box with the same styles and
//     results as MessageBox (winapi/message_box.h): a BWCC icon for
//     MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK,
//     the text as it is written ("\n" breaks lines, long lines wrap), the
//     BWCC buttons of the style; Enter presses the default button (the
//     focused one), Esc and the close box give IDCANCEL where the box has a
//     Cancel button, IDOK for a lone OK, and nothing otherwise.  Owner 0
//     makes it modal to the whole program.  It goes through the modal door
//     (winapi/modal.h) like every box;
//   - BWCCGetVersion, the call a program makes to bind the library.
// Layer additions: platform::RunBwccMessageBox (the box on screen, past the
//   door) and platform::PressBwccMessageBoxButton (for the test support).
// Leaves out: BorStatic, the bitmap faces of other screen resolutions
//   (id + 2000, 4000, 6000), BWCC's private messages and owner drawing.
#pragma once

#include "winapi/message_box.h"

constexpr int IDHELP = 998;

// BorShade styles (the low bits are the kind).
constexpr DWORD BSS_GROUP = 0x0001;
constexpr DWORD BSS_HDIP = 0x0002;
constexpr DWORD BSS_VDIP = 0x0003;
constexpr DWORD BSS_HBUMP = 0x0004;
constexpr DWORD BSS_VBUMP = 0x0005;
constexpr DWORD BSS_RGROUP = 0x0006;
constexpr DWORD BSS_KINDMASK = 0x000F;
constexpr DWORD BSS_LEFT = 0x0000;
constexpr DWORD BSS_CENTER = 0x0100;
constexpr DWORD BSS_RIGHT = 0x0200;
constexpr DWORD BSS_CTLCOLOR = 0x2000;
constexpr DWORD BSS_NOPREFIX = 0x4000;
constexpr DWORD BSS_CAPTION = 0x8000;

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// The library's version number; calling it is what binds the library.
WORD BWCCGetVersion();

namespace platform {

// The BWCC box itself, on screen, without asking the modal door.
int RunBwccMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
// Presses the button with this id of the BWCC box that is up; false when
// there is none.
bool PressBwccMessageBoxButton(int id);

}  // namespace platform
