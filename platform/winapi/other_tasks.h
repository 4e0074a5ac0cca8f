// Internal to the layer: windows that stand for another program, and the
// services the layer starts on demand.  Programs never include this file.
//
// On the old system a program that peeked at its queue let the other
// programs run meanwhile, so a server such as Program Manager answered a
// posted message while its client waited in a PeekMessage loop.  The layer
// plays such a server itself, inside the program: its windows are marked
// here, and PeekMessage dispatches what is posted to them before it looks
// for the caller's own messages (winapi/message_queue.cpp).
#pragma once

#include "winapi/types.h"

namespace platform::winapi {

void SetOtherTaskWindow(HWND hwnd, bool other);
bool IsOtherTaskWindow(HWND hwnd);
bool AnyOtherTaskWindow();

// Before a WM_DDE_INITIATE goes to every top-level window: starts the
// layer's DDE servers that are switched on and not running yet
// (winapi/program_manager.h).
void StartDdeServers();

}  // namespace platform::winapi
