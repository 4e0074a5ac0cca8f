// glimpse's main window: start-up, the menu commands, the tracer's timer,
// sizing and closing.
#include "glimpse/glimpse_window.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "bwcc/bwcc.h"
#include "owl/input_dialog.h"
#include "renderlib/ray_math.h"
#include "renderlib/scene_preparation.h"
#include "winapi/timers.h"

namespace glimpse {

// Read only by the Ray Max Age dialog; every new window sets it back to the default in its
// constructor.
long double MaxRayAge = kDefaultMaxRayAge;

TGlimpseWindow::TGlimpseWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine)
    : TPictureFrame(parent, title, commandLine,
                    {.x = 1, .y = 20, .width = 326, .height = 300, .statusWidth = 200, .firstStatus = "",
                     .drawingCaption = "Quick Trace", .helpFile = "glimpse.hlp", .openExtension = "*.3d"}) {
  MaxRayAge = kDefaultMaxRayAge;
  // The tracer's status text (an unknown mapping or hit kind) reaches the window's status bar
  // through this callback.
  Tracer.ShowStatus = [this](const std::string& text) { ShowStatus(text); };
  renderlib::InitTables();
}

TGlimpseWindow::~TGlimpseWindow() {
  // Freeing goes through this class's FreeDrawing, which first takes the drawing away from the
  // tracer and clears its index.
  if (DrawingLoaded) {
    FreeDrawing();
    DrawingLoaded = 0;
  }
  // The timer is killed here only while a trace runs, because CMStop has already killed it
  // otherwise.
  if (Tracing) KillTimer(HWindow, kTraceTimer);
}

DEFINE_RESPONSE_TABLE(TGlimpseWindow, slice::TPictureFrame)
  EV_MESSAGE(WM_TIMER, WMTimer)
  EV_COMMAND(CM_RAYMAXAGE, CMRayMaxAge)
  EV_COMMAND(CM_START, CMStart)
  EV_COMMAND(CM_STOP, CMStop)
END_RESPONSE_TABLE;

void TGlimpseWindow::SetupWindow() {
  TPictureFrame::SetupWindow();
  SetCaption("Glimpse");
  // When the frame cannot be set up, the window stays without a drawing: no status and no drawing
  // from the command line follow.
  if (!SetUpFrame()) return;
  ShowStatus("Ready");
  OpenCommandLineDrawing();
}

void TGlimpseWindow::FreeDrawing() {
  // The tracer lets go of the drawing and clears its search index before the frame frees the
  // records that index points into.
  Tracer.SetDrawing(nullptr);
  TPictureFrame::FreeDrawing();
}

void TGlimpseWindow::PrepareScene() { renderlib::PrepareScene(*Drawing); }

// Always succeeds: the scene is prepared, then shifted by kSceneShift, and ShiftScene hands the
// shifted drawing to the tracer.
bool TGlimpseWindow::PrepareDrawing() {
  PrepareScene();
  ShiftScene(renderlib::kSceneShift);
  return true;
}

void TGlimpseWindow::ShiftScene(double d) {
  renderlib::ShiftScene(*Drawing, d);
  // The search's hierarchy is built on the records as they are traced.
  Tracer.SetDrawing(Drawing.get());
}

// ---- tracing -------------------------------------------------------------------------

void TGlimpseWindow::WMTimer(TMessage&) {
  // A timer message that arrives after CMStop is ignored.
  if (!Tracing) return;
  platform::Surface* picture = Picture();
  // With no picture to draw into, the trace stops as if Stop had been chosen.
  if (!picture) {
    SendMessage(HWindow, WM_COMMAND, CM_STOP, 0);
    return;
  }
  // Only the rows the tick touched are repainted, e.g. a tick from row 4 to row 5 repaints rows 4
  // and 5 (bottom 6, left out).
  const TQuickTrace::TTick tick = Trace.Tick(Tracer, *picture);
  ShowPicture(RECT{0, tick.firstRow, ImageWidth, tick.lastRow + 1});
  // The status shows a row only when the tick reports one begun, that is when rowBegun is not
  // negative.
  if (tick.rowBegun >= 0) ShowStatus("Line :" + std::to_string(tick.rowBegun));
  if (tick.finished) {
    SendMessage(HWindow, WM_COMMAND, CM_STOP, 0);
    // Set after the stop so that CanClose asks about keeping the finished picture; it is never
    // reset.
    PictureDone = 1;
  }
}

void TGlimpseWindow::CMStart(TMessage&) {
  // Without a loaded drawing only the message box shows, and no timer is set.
  if (DrawingLoaded == 0) {
    BWCCMessageBox(HWindow, "You have to load a file first", "Error", 0);
    return;
  }
  ClearPicture();
  // The timer fires only after this handler returns to the message loop, so Trace.Start and
  // FocalLength are in place before the first tick.
  SetTimer(HWindow, kTraceTimer, kTracePeriodMs, nullptr);
  Tracing = 1;
  ShowStatus("Cast 0");
  Trace.Start(ImageWidth, ImageHeight, CenterX, CenterY);
  Trace.FocalLength = FocalLength;
}

void TGlimpseWindow::CMStop(TMessage&) {
  // Tracing is 1 only between a start and a stop; any further stop does nothing.
  if (Tracing != 1) return;
  KillTimer(HWindow, kTraceTimer);
  Tracing = 0;
  Trace.TraceX = Trace.TraceY = 0;
  ShowStatus("finished Quick Trace");
}

// ---- the Options menu ---------------------------------------------------------------------

void TGlimpseWindow::CMViewFrame(TMessage&) {
  OpenViewer(ViewFrame, ViewerMode, LampRange, PreviewScale, EyeDistance, Walls);
}

void TGlimpseWindow::CMRayMaxAge(TMessage&) {
  char text[100];
  // The dialog shows the current age truncated to an integer, e.g. 100000.0 shows as 100000.
  std::snprintf(text, sizeof text, "%ld", long(renderlib::TruncateToInt32(MaxRayAge)));
  GetApplication()->ExecDialog(new TInputDialog(this, "Max. Ray Age", "Max :", text, sizeof text));
  // strtol reads only leading digits: text that does not begin with a number, or a zero, gives 0
  // and so the default, e.g. "abc" gives 100000.
  const long value = std::strtol(text, nullptr, 10);
  MaxRayAge = value == 0 ? kDefaultMaxRayAge : (long double)value;
}

// ---- sizing and closing ------------------------------------------------------------------

void TGlimpseWindow::WMSize(TMessage& msg) {
  TPictureFrame::WMSize(msg);
  // Minimising keeps the picture (and restoring finds it again).
  if (msg.WParam != SIZE_MINIMIZED && MemoryDC) ResizeImage();
}

void TGlimpseWindow::ResizeImage() {
  // While a trace runs the picture keeps its size, and the resize is not made up when the trace
  // stops.
  if (Tracing) return;
  ResizeToClient();
}

BOOL TGlimpseWindow::CanClose() {
  // The close asks about keeping the picture only after a complete trace; a stopped or unstarted
  // one closes at once.
  if (PictureDone != 1) return TRUE;
  return AskToKeepPicture();
}

void TGlimpseApp::InitMainWindow() { MainWindow = new TGlimpseWindow(nullptr, "Daxel trace", lpCmdLine); }

}  // namespace glimpse
