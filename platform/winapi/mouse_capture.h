// The mouse capture: a window that holds the mouse for the length of a
// gesture, so that its moves and its release reach that window wherever the
// button comes up.
//
// Without capture each mouse message goes to the window under the cursor
// (winapi/window.h).  While a window has captured the mouse (SetCapture,
// until ReleaseCapture, its destruction, or the disabling of a window that
// holds it, as when a modal dialog disables its owner), every mouse message
// of its native window goes to it instead, in its client coordinates, also
// where the cursor is outside it or outside the native window (negative, or
// past the client size): the desktop keeps sending a pressed button's moves
// and release to the native window where it went down.  The layer's own
// controls capture the mouse the same way (a button pressed and released
// elsewhere, a scroll bar's thumb, a dropped list).
//
// Implements: SetCapture, ReleaseCapture, GetCapture.
// Leaves out: WM_CANCELMODE and WM_CAPTURECHANGED, capture across native
//   windows (a press in one window never delivers to another's).
#pragma once

#include "winapi/types.h"

HWND SetCapture(HWND hwnd);  // the window that had it
void ReleaseCapture();
HWND GetCapture();
