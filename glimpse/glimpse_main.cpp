// glimpse: the quick ray tracer.  Its whole command line names the drawing
// to load.
#include "glimpse/glimpse_window.h"
#include "winapi/winmain.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  glimpse::TGlimpseApp app("daxel trace", instance, previous, commandLine, show);
  app.Run();
  return app.Status;
}
