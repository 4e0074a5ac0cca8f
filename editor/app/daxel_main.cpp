// daxel, the editor.  It reads nothing from its command line and starts on
// an empty drawing named "noname.3d".
#include "editor/app/editor_app.h"
#include "winapi/winmain.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  TEditorApp app(kEditorAppName, instance, previous, commandLine, show);
  app.Run();
  return app.Status;
}
