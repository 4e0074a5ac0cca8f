// The class library's one-line input dialog.
//
// A caption, a prompt and an edit line holding the caller's text; run
// modally through TApplication::ExecDialog, with the program's timers
// firing while it is up.  OK copies the edit line into the caller's buffer,
// cut to the buffer's size less the terminator; Cancel leaves the buffer as
// it was.  The text is Latin-1, as the device contexts draw it: the edit
// line takes no other characters and no more than the buffer holds.
//
// Implements: TInputDialog (parent, caption, prompt, buffer, buffer size),
//   Execute through the modal door (a test answers it without a window).
// Leaves out: modeless use (Create fails), validators, transfer buffers.
#pragma once

#include "owl/window.h"
#include "winapi/message_box.h"

class TInputDialog : public TWindowsObject {
 public:
  // title and prompt are copied; buffer (bufferSize bytes, holding a
  // terminated text) is the caller's and must outlive the dialog.
  TInputDialog(TWindowsObject* parent, LPCSTR title, LPCSTR prompt, LPSTR buffer, int bufferSize);
  ~TInputDialog() override;

  LPSTR Prompt = nullptr;  // owned copy
  LPSTR Buffer;            // the caller's, not owned
  int BufferSize;

  // IDOK or IDCANCEL; IDCANCEL at once for a buffer of no size.
  int Execute() override;
  BOOL Create() override;
  LPSTR GetClassName() override;
};
