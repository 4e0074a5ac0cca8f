// The input dialog's object; the dialog on the desktop and Execute live in
// qt/commdlg_qt.cpp.
#include "owl/input_dialog.h"

#include <cstring>

TInputDialog::TInputDialog(TWindowsObject* parent, LPCSTR title, LPCSTR prompt, LPSTR buffer, int bufferSize)
    : TWindowsObject(parent, title), Buffer(buffer), BufferSize(bufferSize) {
  const char* p = prompt ? prompt : "";
  const std::size_t n = std::strlen(p);
  Prompt = new char[n + 1];
  std::memcpy(Prompt, p, n + 1);
}

TInputDialog::~TInputDialog() { delete[] Prompt; }

BOOL TInputDialog::Create() { return FALSE; }

LPSTR TInputDialog::GetClassName() { return const_cast<LPSTR>("#32770"); }
