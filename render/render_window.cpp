// render's main window: start-up, the menu commands, the sweep's timer,
// sizing and closing.
#include "render/render_window.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "bwcc/bwcc.h"
#include "owl/input_dialog.h"
#include "renderlib/ray_math.h"
#include "winapi/timers.h"

namespace render {

TRenderWindow::TRenderWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine)
    : TPictureFrame(parent, title, commandLine,
                    {.x = 5, .y = 10, .width = 700, .height = 550, .statusWidth = 700, .firstStatus = "initializing..",
                     .drawingCaption = "trace", .helpFile = "render.hlp", .openExtension = ""}) {}

// The sweep timer stops before the drawing goes, so no tick comes after the sweep has lost its
// drawing.
TRenderWindow::~TRenderWindow() {
  StopTimer();
  if (DrawingLoaded) FreeDrawing();
}

DEFINE_RESPONSE_TABLE(TRenderWindow, renderlib::TPictureFrame)
  EV_MESSAGE(WM_TIMER, WMTimer)
  EV_COMMAND(CM_MAXDISTANCE, CMMaxDistance)
  EV_COMMAND(CM_START, CMStart)
  EV_COMMAND(CM_STOP, CMStop)
  EV_COMMAND(CM_CONTINUE, CMContinue)
END_RESPONSE_TABLE;

// The base set-up comes first so the window exists. When SetUpFrame fails, the window is already
// shutting down, so no status is shown and no drawing is opened.
void TRenderWindow::SetupWindow() {
  TPictureFrame::SetupWindow();
  if (!SetUpFrame()) return;
  ShowStatus("Ready");
  OpenCommandLineDrawing();
}

void TRenderWindow::FreeDrawing() {
  // The sweep lets go of the drawing before the base frees it, so it never holds a pointer to
  // freed lists.
  Sweep.SetDrawing(nullptr);
  TPictureFrame::FreeDrawing();
}

// On failure the message is shown and the drawing freed; the sweep gets the drawing only after
// PrepareScene succeeds.
bool TRenderWindow::PrepareDrawing() {
  if (!render::PrepareScene(*Drawing)) {
    BWCCMessageBox(HWindow, "\n\nNot enough memory to read the whole file", "Error", MB_ICONEXCLAMATION);
    FreeDrawing();
    return false;
  }
  Sweep.SetDrawing(Drawing.get());
  return true;
}

void TRenderWindow::StopTimer() {
  // Without a running sweep this does nothing, so the destructor and CMStop can both call it.
  if (!Running) return;
  KillTimer(HWindow, kSweepTimer);
  Running = 0;
}

// ---- the sweep -------------------------------------------------------------------------

void TRenderWindow::WMTimer(TMessage&) {
  // Ticks are ignored while stopped or before the picture bitmap exists.
  if (!Running || !MemoryBitmap) return;
  // Max distance may have changed since the last slice.
  Sweep.MaxViewed = MaxViewed;
  // The window's settings are copied into the sweep on each tick, so changes between ticks apply
  // to the next slice. The sweep ends at ViewFrame[0], having started at ViewFrame[3] in CMStart.
  Sweep.Scale = Scale;
  Sweep.EyeDistance = EyeDistance;
  Sweep.CenterX = CenterX;
  Sweep.CenterY = CenterY;
  Sweep.EndDepth = ViewFrame[0];
  const TSweep::TStep step = Sweep.Tick(MemoryDC);
  ShowStatus(std::to_string(renderlib::TruncateToInt32(step.depth)));
  if (step.finished) {
    // Finishing goes through CM_STOP, the same path as the user's Stop, so the timer stops and
    // PictureExists becomes 1. The status "Finished render" then replaces the depth.
    SendMessage(HWindow, WM_COMMAND, CM_STOP, 0);
    ShowStatus("Finished render");
  }
  // Only the rectangle the tick changed is copied to the window.
  ShowPicture(step.changed);
}

void TRenderWindow::CMStart(TMessage&) {
  if (DrawingLoaded == 0) {
    BWCCMessageBox(HWindow, "You have to load a file first", "Error", 0);
    return;
  }
  // A new sweep clears the picture: the user says whether that may be.
  if (PictureExists != 0 &&
      BWCCMessageBox(HWindow, "This would delete the rendered picture !", "Error", MB_OKCANCEL) != IDOK)
    return;
  // The confirmation comes only after a stop has set PictureExists. Start then clears the picture,
  // starts the timer and begins the sweep at depth ViewFrame[3], in steps of kDepthStep.
  ClearPicture();
  SetTimer(HWindow, kSweepTimer, kSweepPeriodMs, nullptr);
  Running = 1;
  PictureExists = 0;
  Sweep.Start(float(ViewFrame[3]), kDepthStep);
}

void TRenderWindow::CMStop(TMessage&) {
  if (!Running) return;
  StopTimer();
  // A stopped picture counts as existing: CanClose asks about it, CMContinue may resume it, and
  // WMSize no longer resizes it.
  PictureExists = 1;
}

void TRenderWindow::CMContinue(TMessage&) {
  if (!DrawingLoaded || !PictureExists || Running) return;
  // Only the timer restarts, with no Sweep.Start, so the sweep goes on from the depth where it
  // stopped.
  SetTimer(HWindow, kSweepTimer, kSweepPeriodMs, nullptr);
  Running = 1;
}

// ---- the Options menu -----------------------------------------------------------------------

void TRenderWindow::CMViewFrame(TMessage&) { OpenViewer(ViewFrame, ViewerMode, MaxViewed, Scale, EyeDistance, Walls); }

void TRenderWindow::CMMaxDistance(TMessage&) {
  char text[100];
  std::snprintf(text, sizeof text, "%ld", long(MaxViewed));
  GetApplication()->ExecDialog(new TInputDialog(this, "MaxViewed", "Max :", text, sizeof text));
  // The number at the start of the text, whatever button closed the
  // dialog; nothing usable (or 0) gives the default.
  long value = std::strtol(text, nullptr, 10);
  // On a 64-bit long, "5000000000" is clamped to 2147483647. A text with no leading number reads
  // as 0 and falls back to kDefaultMaxViewed.
  if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) value = std::numeric_limits<std::int32_t>::min();
  MaxViewed = value == 0 ? kDefaultMaxViewed : std::int32_t(value);
}

// ---- sizing and closing ------------------------------------------------------------------------

void TRenderWindow::WMSize(TMessage& msg) {
  // A picture keeps its size once a sweep has begun; minimising leaves
  // everything as it is.
  if (msg.WParam == SIZE_MINIMIZED || Running || PictureExists) return;
  TPictureFrame::WMSize(msg);
  // The picture is remade only once MemoryDC exists, that is, after SetUpFrame.
  if (MemoryDC) RemakePicture();
}

bool TRenderWindow::RemakePicture() {
  TakeClientSize();
  // When no new picture can be made, the drawing is freed and the window shuts down; the caller
  // gets false.
  if (!MakePicture(ImageWidth, ImageHeight)) {
    if (DrawingLoaded) {
      FreeDrawing();
      DrawingLoaded = 0;
    }
    ShutDownWindow();
    return false;
  }
  ShowWholePicture();
  return true;
}

BOOL TRenderWindow::CanClose() {
  // Only a stopped picture (PictureExists == 1) prompts the question; otherwise the window closes
  // at once.
  if (PictureExists != 1) return TRUE;
  return AskToKeepPicture();
}

void TRenderApp::InitMainWindow() { MainWindow = new TRenderWindow(nullptr, "Daxel render", lpCmdLine); }

}  // namespace render
