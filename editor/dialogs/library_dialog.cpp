/*
 * Lists the *.3dl files that platform::FindFiles returns and, when the dialog closes through
 * CanClose, copies the selected name into the caller's Result buffer.
 */
#include "editor/dialogs/library_dialog.h"

#include <cstring>
#include <string>

#include "editor/ids/dialog_ids.h"
#include "winapi/files.h"

namespace {
constexpr int kEditSize = 13;
}

TLibraryDialog::TLibraryDialog(TWindowsObject* parent, LPCSTR name) : TDialog(parent, name) {
  Names = new TComboBox(this, IDC_LIBRARY_NAMES, kEditSize);
}

TLibraryDialog::~TLibraryDialog() = default;

void TLibraryDialog::SetupWindow() {
  TDialog::SetupWindow();
  for (const std::string& name : platform::FindFiles("*.3dl")) Names->AddString(name.c_str());
}

BOOL TLibraryDialog::CanClose() {
  const int index = Names->GetSelIndex();
  if (Result && index >= 0) {
    std::string text(std::size_t(Names->GetStringLen(index)) + 1, '\0');
    Names->GetString(text.data(), index);
    // strncpy plus the forced terminator keeps at most 49 characters in the 50-byte buffer, even
    // for a longer name.
    std::strncpy(Result, text.c_str(), kResultSize - 1);
    Result[kResultSize - 1] = '\0';
  }
  return TRUE;
}
