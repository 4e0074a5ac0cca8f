// The entry point of every program.
//
// A program defines WinMain; the layer's main (the platform_main library,
// which daxel_add_program links) starts the desktop connection and calls it
// with the program's instance, no previous instance, the whole command line
// (the arguments joined by single blanks, unparsed) and SW_SHOWNORMAL, and
// returns its result as the exit status.
//
// Implements: the WinMain declaration (the definition is the program's).
// Leaves out: the previous-instance handle, which is always 0.
#pragma once

#include "winapi/types.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
