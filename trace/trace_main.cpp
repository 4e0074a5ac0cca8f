// The entry point of trace, the ray tracer: the whole command line names the
// drawing to trace.
#include "trace/trace_window.h"
#include "winapi/winmain.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  trace::TTraceApp app("daxel trace", instance, previous, commandLine, show);
  app.Run();
  return app.Status;
}
