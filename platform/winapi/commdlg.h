// The common colour dialog, and the layer's own dialogs as a user works them.
//
// ChooseColor shows the colour dialog modally over its owner; the program's
// timers keep firing while it is up.  It asks the modal door
// (winapi/modal.h) first, so that a test answers it without a window.
//
// Implements: CHOOSECOLOR with the fields the programs set (owner, result
//   colour, custom-colour array, flags), CC_RGBINIT, ChooseColor;
//   platform::testing, the user's side of the layer's own dialogs (the file
//   and input dialogs, the colour dialog, the printer selection and a print
//   job's abort dialog) for tests that let them show.
// Leaves out: hooks and templates (lpfnHook, lpTemplateName, hInstance and
//   lCustData are ignored), the other flags (the dialog always shows its
//   custom colours), CommDlgExtendedError.  lStructSize is not checked: the
//   programs give the 32 bytes of the 16-bit structure, which is not this
//   structure's size here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winapi/message_box.h"
#include "winapi/types.h"

struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  COLORREF rgbResult;      // the starting colour with CC_RGBINIT; the chosen one after OK
  COLORREF* lpCustColors;  // 16 custom colours, read at the start and written back after OK
  DWORD Flags;
  LPARAM lCustData;
  UINT (*lpfnHook)(HWND, UINT, WPARAM, LPARAM);
  LPCSTR lpTemplateName;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;

// The dialog starts on rgbResult (else on black).
constexpr DWORD CC_RGBINIT = 0x0001;

// TRUE (1) when the user chose a colour with OK; FALSE for Cancel, and for
// no structure.  Only OK changes rgbResult and the custom colours.  The
// dialog keeps nothing from one call to the next: the custom colours it
// offers are the caller's array (white without one).
BOOL ChooseColor(LPCHOOSECOLOR cc);

namespace platform::testing {

// What the layer's dialog that is up shows (the newest, when several are).
struct ShownLayerDialog {
  std::string caption;
  std::string text;                  // the edit line: file name, input text, PDF file name
  std::string prompt;                // the input dialog's prompt; the abort dialog's message
  std::string folder;                // the file dialogs' directory text
  std::vector<std::string> list;     // the file list, or the printers offered
  std::vector<std::string> folders;  // the file dialogs' directory list ("[..]", "[sub]", "[-c-]")
  std::string selected;              // the list entry selected
  COLORREF color = 0;                // the colour dialog's current colour
};
std::optional<ShownLayerDialog> LayerDialogOnScreen();

// What a user does to it; each gives false when no such dialog is up or the
// dialog has no such part.  Typing replaces the whole edit line.  Selecting
// picks a list entry by its text (a file, a printer) the way a click would;
// OpenFolderEntry is a double-click on an entry of the directory list.
bool TypeIntoLayerDialog(std::string_view text);
bool SelectInLayerDialog(std::string_view entry);
bool OpenFolderEntryInLayerDialog(std::string_view entry);
bool SetColorInLayerDialog(COLORREF color);
// Presses OK (IDOK) or Cancel (IDCANCEL), as Enter and Esc would.
bool PressLayerDialogButton(int id);

}  // namespace platform::testing
