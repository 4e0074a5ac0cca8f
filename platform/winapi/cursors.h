// The mouse cursor.
//
// Implements: LoadCursor for the system cursors (instance 0: IDC_ARROW,
//   IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_ICON,
//   IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS) and for the program's
//   CURSOR resources (any other instance; the name as winapi/resources.h
//   matches it; a .cur file's hot spot is kept), DestroyCursor, SetCursor
//   returning the cursor it replaces, GetCursor.  A window's class cursor
//   shows while the mouse is over its client area.  A cursor set with SetCursor shows over every window
//   of the program until another one is set; setting the arrow (or 0) gives
//   the windows back their own cursors.  The change shows at once, also
//   during long work that pumps no messages.
// Layer addition: platform::WaitCursor, the keep-and-restore pattern.
// Leaves out: ShowCursor, ClipCursor, cursor positions.
#pragma once

#include "winapi/types.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
BOOL DestroyCursor(HCURSOR cursor);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

namespace platform {

// Shows the system's wait cursor for its lifetime and then puts back the
// cursor that was in use before, on every path out of the work.
class WaitCursor {
 public:
  WaitCursor() : kept_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(kept_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR kept_;
};

}  // namespace platform
