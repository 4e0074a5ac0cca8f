// render: the slice renderer.  Its whole command line names the drawing to
// load.
#include "render/render_window.h"
#include "winapi/winmain.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  render::TRenderApp app("daxel render", instance, previous, commandLine, show);
  app.Run();
  return app.Status;
}
