// The object library dialog (template "LIBRARY"): the "*.3dl" files of the
// current directory, by name; OK, and closing from the system menu, copy
// the chosen name into the caller's buffer, Cancel does not.
//
//   auto* dialog = new TLibraryDialog(frame, "Library");
//   dialog->Result = buffer;  // at least 50 characters
#pragma once

#include "owl/controls.h"
#include "owl/dialog.h"

class TLibraryDialog : public TDialog {
 public:
  TLibraryDialog(TWindowsObject* parent, LPCSTR name);
  ~TLibraryDialog() override;

  // Copies the chosen name, at most 49 characters; always true.
  BOOL CanClose() override;
  void SetupWindow() override;

  static constexpr int kResultSize = 50;
  char* Result = nullptr;  // the caller's, set after construction
  TComboBox* Names;
};
