// Pictures of windows as PNG files, for tests and for people.
//
// Implements: ComposeWindow, the picture a window shows: for a top-level
//   window its client area with every visible child drawn over it (their
//   borders, captions and icons included); for a child its whole outer
//   rectangle with its own children.  SaveWindowPng writes that picture.
// Environment: with DAXEL_SCREENSHOTS naming a folder, a program saves each
//   top-level window there as "<class>-<n>-start.png" when it first shows,
//   once it is painted, and as "<class>-<n>-end.png" when it closes, before
//   its controls go (n counts the program's top-level windows from 1).  The
//   dialogs the desktop draws (file, input line, colour, printer, the plain
//   message box "QMessageBox") and the help window get both pictures too,
//   named after their kind ("FileDialog-3-start.png").
#pragma once

#include <string>

#include "winapi/surface.h"
#include "winapi/types.h"

namespace platform {

Surface ComposeWindow(HWND hwnd);
bool SaveWindowPng(HWND hwnd, const std::string& path);

}  // namespace platform
