// walker: the walk-through viewer.  Its command line is ignored.
#include "walker/walk_window.h"
#include "winapi/winmain.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  walker::TWalkApp app("walker", instance, previous, commandLine, show);
  app.Run();
  return app.Status;
}
