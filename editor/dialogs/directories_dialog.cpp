/*
 * Lets the user pick three directories of the options record. SetupWindow lists each current value
 * first, then the Windows directory and fixed choices, and selects the first entry. CanClose
 * writes each combo box's text back into the record, at most kDirectorySize characters.
 */
#include "editor/dialogs/directories_dialog.h"

#include <cstring>

#include "editor/ids/dialog_ids.h"
#include "winapi/files.h"

TDirectoriesDialog::TDirectoriesDialog(TWindowsObject* parent, LPCSTR name, TOptions* options)
    : TDialog(parent, name), Options(options) {
  ProgramsList = new TComboBox(this, IDC_DIRECTORIES_PROGRAMS, kDirectorySize);
  DrawingsList = new TComboBox(this, IDC_DIRECTORIES_DRAWINGS, kDirectorySize);
  PovList = new TComboBox(this, IDC_DIRECTORIES_POVRAY, kDirectorySize);
}

TDirectoriesDialog::~TDirectoriesDialog() = default;

void TDirectoriesDialog::SetupWindow() {
  TDialog::SetupWindow();
  ProgramsList->AddString(Options->ProgramsDirectory);
  DrawingsList->AddString(Options->DrawingsDirectory);
  PovList->AddString(Options->PovDirectory);
  char windows[kDirectorySize] = {};
  GetWindowsDirectory(windows, sizeof windows);
  for (TComboBox* list : {ProgramsList, DrawingsList, PovList}) {
    list->AddString(windows);
    list->AddString("\\windaxel");
  }
  PovList->AddString("d:\\graphics\\pov2");
  // Index 0 is the current directory, so OK with no change writes the same values back.
  for (TComboBox* list : {ProgramsList, DrawingsList, PovList}) list->SetSelIndex(0);
}

BOOL TDirectoriesDialog::CanClose() {
  ProgramsList->GetText(Options->ProgramsDirectory, kDirectorySize);
  DrawingsList->GetText(Options->DrawingsDirectory, kDirectorySize);
  PovList->GetText(Options->PovDirectory, kDirectorySize);
  return TRUE;
}
