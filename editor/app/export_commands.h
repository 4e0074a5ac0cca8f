// The frame's four export commands under File > Save as: ask for the file,
// write the scene with the hourglass showing, and say in one box when the
// file could not be written (the previous file of that name is then kept
// as it was).  The frame binds each command id to its function, handing
// over itself as the owner of the dialog and the box, its drawing and the
// way to its status bar's first field.
#pragma once

#include <functional>

#include "owl/window.h"
#include "scene/drawing.h"

namespace editor::app {

// Shows a text in the status bar's first field.
using StatusText = std::function<void(const char* text)>;

struct TExportCommand {
  int id;                 // the menu command
  const char* status;     // shown while the command runs
  const char* filePattern;   // the save dialog's initial file pattern
  const char* extension;  // given to a name typed without one
  bool (*exporter)(const char* path, const TDrawing& drawing);
};

// File > Save as > "Pov-Ray (version 0.5) source (.dat) ", "Pov-Ray
// (version 1) source (.pov)", "Pov-Ray (version 2) source (.pov)" and
// "&QRT source (.qrt)".
extern const TExportCommand kExportPov05;
extern const TExportCommand kExportPov1;
extern const TExportCommand kExportPov2;
extern const TExportCommand kExportQrt;
extern const TExportCommand* const kExportCommands[4];

// The command: its status text, the save dialog (template 32513) owned by
// owner, and on OK the export of drawing to the chosen path; "Ready" after
// OK and after Cancel alike.  Cancel writes and deletes nothing.
void RunExportCommand(const TExportCommand& command, TWindowsObject* owner, const TDrawing& drawing,
                      const StatusText& status);

void CMExportPov05(TWindowsObject* owner, const TDrawing& drawing, const StatusText& status);
void CMExportPov1(TWindowsObject* owner, const TDrawing& drawing, const StatusText& status);
void CMExportPov2(TWindowsObject* owner, const TDrawing& drawing, const StatusText& status);
void CMExportQrt(TWindowsObject* owner, const TDrawing& drawing, const StatusText& status);

}  // namespace editor::app
