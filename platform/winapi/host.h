// The connection between a program and the desktop it runs on.
//
// InitHost starts the toolkit (once; later calls do nothing) with the
// program's arguments, from which it takes out the toolkit's own options.  Everything that shows a window needs it; pure
// computation and file work do not, so a tool or a benchmark that never
// shows anything may skip it.
//
// Implements: InitHost, HostStarted.
// Leaves out: everything a program sees of the desktop, which the window
//   layer offers.
#pragma once

namespace platform {

void InitHost(int& argc, char** argv);
bool HostStarted();

}  // namespace platform
