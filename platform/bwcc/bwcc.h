// The BWCC custom-control library.
//
// Implements: BWCCMessageBox, the grey BWCC message box with its own button
//   faces, taking the same styles and giving the same results as MessageBox
//   (winapi/message_box.h); owner 0 makes it modal to the whole program.
//   BWCCGetVersion, the call a program makes to bind the library.
// Leaves out (for now): the "BorDlg", "BorBtn", "BorCheck", "BorRadio" and
//   "BorShade" classes, which the dialog layer adds.
#pragma once

#include "winapi/message_box.h"

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// The library's version number; calling it is what binds the library.
WORD BWCCGetVersion();
