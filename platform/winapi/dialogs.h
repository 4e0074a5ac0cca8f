// Dialog boxes made from the DIALOG templates of the resource scripts, the
// dialog manager's keyboard interface, and the dialog item functions.
//
// Implements:
//   - dialog windows from a template (platform::CreateDialogFromTemplate):
//     the template's class ("BorDlg" or any registered class, matched
//     without regard to case; the standard dialog class "#32770" when it
//     names none), style (WS_POPUP, WS_CAPTION, WS_SYSMENU, DS_MODALFRAME,
//     DS_SETFONT, DS_ABSALIGN), caption, place and size, and every control
//     in template order with its class, text, id, style and place.  The
//     template's rectangle is the client area; the window is placed
//     relative to its owner's client area (the screen for DS_ABSALIGN or
//     no owner).  Controls get WM_SETFONT with the dialog's font, then the
//     dialog gets WM_INITDIALOG.
//     Group boxes and BWCC shades lie below the other controls, so that the
//     controls they frame show and take the mouse.  The focus starts on
//     the first tab stop, or on the default button when that stop is
//     another push button.  A top-level dialog lies wholly on the screen;
//   - dialog units: x pixels = units * baseX / 4, y pixels = units * baseY
//     / 8, rounded to the nearest pixel.  The base units are those of the
//     dialog font: 8 x 16 for the system font that dialogs use by default
//     (2 pixels per unit each way), and (3n + 2) / 4 x (13n + 4) / 8 for
//     an n-point DS_SETFONT face (8 points: 6 x 13).  Text is drawn in the
//     system font, or for a DS_SETFONT dialog in the layer's font of its
//     size (platform::DialogFaceFont, winapi/gdi.h);
//   - modal runs (platform::RunModalDialog): the owner's top-level window is
//     disabled, the dialog is shown and reported through the modal door
//     (winapi/modal.h, DialogShown), then a nested message loop runs, in
//     which timers, paints and posted messages of every window go on, until
//     EndDialog; the owner is enabled again, the dialog destroyed and the
//     focus given back;
//   - DefDlgProc (WM_CLOSE sends IDCANCEL, the focus kept on a control,
//     DM_GETDEFID), EndDialog, IsDialogMessage: Tab and Shift+Tab between
//     WS_TABSTOP controls, arrows inside a WS_GROUP group (an auto radio
//     reached that way is clicked), Enter for the focused push button or
//     else the default button (the template's BS_DEFPUSHBUTTON, else IDOK,
//     sent even when no such control exists), Esc for IDCANCEL (also
//     without a Cancel button), mnemonics ("&x" in a static moves to the
//     next control, in a button clicks it); a control that asks for a key
//     with WM_GETDLGCODE keeps it;
//   - GetDlgItem (winapi/window.h), SetDlgItemText, GetDlgItemText,
//     SetDlgItemInt, GetDlgItemInt, CheckDlgButton, IsDlgButtonChecked,
//     CheckRadioButton, SendDlgItemMessage, GetNextDlgTabItem,
//     GetNextDlgGroupItem, GetDialogBaseUnits, MapDialogRect.
// Layer additions: platform::DialogBaseUnits, CreateDialogFromTemplate,
//   RunModalDialog, ControlsInOrder.
// Leaves out: dialog procedures (DLGPROC, DialogBox, CreateDialog): the
//   class library's dialogs and the layer's own boxes bring window
//   procedures instead; DS_SYSMODAL, DS_LOCALEDIT, menus in dialogs.
#pragma once

#include <string>
#include <vector>

#include "rc/resource_script.h"
#include "winapi/messages.h"
#include "winapi/types.h"

constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_LOCALEDIT = 0x20;
constexpr DWORD DS_SETFONT = 0x40;

constexpr UINT DM_GETDEFID = WM_USER + 0;  // MAKELONG(id, DC_HASDEFID)
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
// The number in decimal, with a minus sign when isSigned and negative.
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The leading number of the item's text (blanks before it skipped); 0 and
// *translated FALSE when there is none or it does not fit.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks the other buttons with ids first to last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

BOOL EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles the dialog's keyboard interface for a message of the dialog or of
// one of its controls and dispatches it; FALSE (and nothing done) for
// messages of other windows.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// The default font's base units: x in the low word, y in the high word.
LONG GetDialogBaseUnits();
// Dialog units to pixels for this dialog's font.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

namespace platform {

// The base units of a template's font (see above).
SIZE DialogBaseUnits(const rc::DialogTemplate& dialogTemplate);

// Makes a dialog window and its controls from a template (hidden unless
// the template says WS_VISIBLE) and runs WM_INITDIALOG.  windowProc (0: the
// class's) gets every message of the dialog window from the first on, with
// createParam in the creation structure.  0 when it cannot be made.
HWND CreateDialogFromTemplate(const rc::DialogTemplate& dialogTemplate, HWND owner, WNDPROC windowProc,
                              LPVOID createParam);
// Runs a dialog modally (see above) and gives EndDialog's result, or -1 when
// the dialog went without one.  templateName is what the door reports.
int RunModalDialog(HWND dialog, const std::string& templateName);
// Whether a dialog's modal loop is over once it next looks: EndDialog was
// called, or the window is no dialog (any more).
bool DialogHasEnded(HWND dialog);

// The controls of a window in dialog order: a dialog's in template order,
// then those added later; any other window's from the bottom of the
// z-order up.
std::vector<HWND> ControlsInOrder(HWND parent);

}  // namespace platform
