// render's main window: start-up, the menu commands, the sweep's timer,
// sizing and closing.
#include "render/render_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bwcc/bwcc.h"
#include "owl/file_dialog.h"
#include "owl/input_dialog.h"
#include "renderlib/ray_math.h"
#include "winapi/timers.h"

namespace render {

TRenderWindow::TRenderWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine)
    : TPictureFrame(parent, title, commandLine, 700, "initializing..") {
  Attr.X = 5;
  Attr.Y = 10;
  Attr.W = 700;
  Attr.H = 550;
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

TRenderWindow::~TRenderWindow() {
  StopTimer();
  if (DrawingLoaded) FreeDrawing();
}

DEFINE_RESPONSE_TABLE(TRenderWindow, slice::TPictureFrame)
  EV_MESSAGE(WM_TIMER, WMTimer)
  EV_COMMAND(CM_FILEOPEN, CMFileOpen)
  EV_COMMAND(CM_SAVESCREENAS, CMSaveScreenAs)
  EV_COMMAND(CM_EXIT, CMExit)
  EV_COMMAND(CM_IMAGESTATISTICS, CMImageStatistics)
  EV_COMMAND(CM_VIEWFRAME, CMViewFrame)
  EV_COMMAND(CM_MAXDISTANCE, CMMaxDistance)
  EV_COMMAND(CM_START, CMStart)
  EV_COMMAND(CM_STOP, CMStop)
  EV_COMMAND(CM_CONTINUE, CMContinue)
  EV_COMMAND(CM_HELPINDEX, CMHelpIndex)
  EV_COMMAND(CM_ABOUT, CMAbout)
END_RESPONSE_TABLE;

void TRenderWindow::SetupWindow() {
  TPictureFrame::SetupWindow();
  if (!SetUpFrame()) return;
  ShowStatus("Ready");
  // The drawing is read here, while the window is made: a program that
  // handed it over in a file may delete the file as soon as this one is
  // running.
  if (!CommandLineFile.empty()) {
    DrawingName = CommandLineFile;
    if (DrawingLoaded) {
      FreeDrawing();
      DrawingLoaded = 0;
    }
    SetCaption("trace");
    if (LoadDrawing() && PrepareScene()) {
      DrawingLoaded = 1;
      SetCaption("trace :: editor file");
    }
  }
}

void TRenderWindow::FreeDrawing() {
  Sweep.Drawing = nullptr;
  TPictureFrame::FreeDrawing();
}

bool TRenderWindow::PrepareScene() {
  if (!render::PrepareScene(*Drawing)) {
    BWCCMessageBox(HWindow, "\n\nNot enough memory to read the whole file", "Error", MB_ICONEXCLAMATION);
    FreeDrawing();
    return false;
  }
  Sweep.Drawing = Drawing.get();
  return true;
}

void TRenderWindow::StopTimer() {
  if (!Running) return;
  KillTimer(HWindow, kSweepTimer);
  Running = 0;
}

// ---- the sweep -------------------------------------------------------------------------

void TRenderWindow::WMTimer(TMessage&) {
  if (!Running || !MemoryBitmap) return;
  // Max distance may have changed since the last slice.
  Sweep.MaxViewed = MaxViewed;
  Sweep.Scale = Scale;
  Sweep.EyeDistance = EyeDistance;
  Sweep.CenterX = CenterX;
  Sweep.CenterY = CenterY;
  Sweep.EndDepth = ViewFrame[0];
  const TSweep::TStep step = Sweep.Tick(MemoryDC);
  ShowStatus(std::to_string(renderlib::TruncateToInt32(step.depth)));
  if (step.finished) {
    SendMessage(HWindow, WM_COMMAND, CM_STOP, 0);
    ShowStatus("Finished render");
  }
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
  ClearPicture();
  SetTimer(HWindow, kSweepTimer, kSweepPeriodMs, nullptr);
  Running = 1;
  PictureExists = 0;
  Sweep.Start(float(ViewFrame[3]), kDepthStep);
}

void TRenderWindow::CMStop(TMessage&) {
  if (!Running) return;
  StopTimer();
  PictureExists = 1;
}

void TRenderWindow::CMContinue(TMessage&) {
  if (!DrawingLoaded || !PictureExists || Running) return;
  SetTimer(HWindow, kSweepTimer, kSweepPeriodMs, nullptr);
  Running = 1;
}

// ---- the File menu -----------------------------------------------------------------------

void TRenderWindow::CMFileOpen(TMessage& msg) {
  std::vector<char> path(4096, '\0');
  std::strcpy(path.data(), "*.3d");
  if (GetApplication()->ExecDialog(new TFileDialog(this, SD_FILEOPEN, path.data(), path.size())) != IDOK) return;
  // A sweep stops here: what it has drawn is its picture, and the drawing
  // it cut is about to go.
  CMStop(msg);
  ShowStatus("reading file..");
  if (DrawingLoaded) {
    FreeDrawing();
    DrawingLoaded = 0;
  }
  SetCaption("trace");
  DrawingName = path.data();
  if (LoadDrawing() && PrepareScene()) {
    ShowStatus("Ready");
    DrawingLoaded = 1;
    SetCaption(("trace :: " + DrawingName).c_str());
  } else {
    ShowStatus("Load error");
  }
}

void TRenderWindow::CMSaveScreenAs(TMessage&) { SaveScreenAs(); }

void TRenderWindow::CMExit(TMessage&) { PostQuitMessage(0); }

// ---- the Options menu -----------------------------------------------------------------------

void TRenderWindow::CMImageStatistics(TMessage&) { ShowStatistics(); }

void TRenderWindow::CMViewFrame(TMessage&) {
  const double frame[6] = {double(ViewFrame[0]), double(ViewFrame[3]), double(ViewFrame[1]),
                           double(ViewFrame[4]), double(ViewFrame[2]), double(ViewFrame[5])};
  OpenViewer(ViewerMode, frame, MaxViewed, Scale, EyeDistance);
}

void TRenderWindow::CMMaxDistance(TMessage&) {
  char text[100];
  std::snprintf(text, sizeof text, "%ld", long(MaxViewed));
  GetApplication()->ExecDialog(new TInputDialog(this, "MaxViewed", "Max :", text, sizeof text));
  // The number at the start of the text, whatever button closed the
  // dialog; nothing usable (or 0) gives the default.
  long value = std::strtol(text, nullptr, 10);
  if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) value = std::numeric_limits<std::int32_t>::min();
  MaxViewed = value == 0 ? kDefaultMaxViewed : std::int32_t(value);
}

// ---- Help -------------------------------------------------------------------------------

void TRenderWindow::CMHelpIndex(TMessage&) { ShowHelp("render.hlp"); }

void TRenderWindow::CMAbout(TMessage&) { ShowAbout(); }

// ---- sizing and closing ------------------------------------------------------------------------

void TRenderWindow::WMSize(TMessage& msg) {
  // A picture keeps its size once a sweep has begun; minimising leaves
  // everything as it is.
  if (msg.WParam == SIZE_MINIMIZED || Running || PictureExists) return;
  TPictureFrame::WMSize(msg);
  if (MemoryDC) RemakePicture();
}

bool TRenderWindow::RemakePicture() {
  TakeClientSize();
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
  if (PictureExists != 1) return TRUE;
  return AskToKeepPicture();
}

void TRenderApp::InitMainWindow() { MainWindow = new TRenderWindow(nullptr, "Daxel render", lpCmdLine); }

}  // namespace render
