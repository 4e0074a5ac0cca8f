// Timers and the program's clock.
//
// Implements: SetTimer and KillTimer for window timers (WM_TIMER to the
//   window, wParam the id, lParam the callback) and callback timers
//   (TIMERPROC, called by DispatchMessage), GetTickCount and GetCurrentTime
//   (milliseconds since the program started).
// A timer fires when it is due and the queue holds nothing else, in every
//   message loop of the program: the main loop, message boxes, dialogs.
//   Ticks do not pile up: a late timer fires once and is next due one period
//   after it fired.  Setting a window's timer id again replaces it.  With a
//   window, SetTimer returns a non-zero value on success even for the id 0.
// Under the test support's virtual clock (testing/desktop.h) time stands
//   still until a test advances it, and the timers fire in due order as it
//   does; an idle nested loop moves it on to the next timer, and a
//   PeekMessage that finds nothing moves it on by 1 ms (a loop that polls
//   for a while ends).
// Leaves out: the 16-timer limit of the old system; SetTimer fails only
//   for a window that does not exist, and in tests when the test support
//   asks it to (testing/desktop.h FailNextSetTimers).
#pragma once

#include "winapi/types.h"

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC callback);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
DWORD GetTickCount();
DWORD GetCurrentTime();
