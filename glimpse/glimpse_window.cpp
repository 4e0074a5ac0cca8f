// glimpse's main window: start-up, the menu commands, the tracer's timer,
// sizing and closing.
#include "glimpse/glimpse_window.h"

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
#include "trace/scene_preparation.h"
#include "winapi/timers.h"

namespace glimpse {

long double MaxRayAge = kDefaultMaxRayAge;

TGlimpseWindow::TGlimpseWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine)
    : TPictureFrame(parent, title, commandLine, 200, "") {
  Attr.X = 1;
  Attr.Y = 20;
  Attr.W = 326;
  Attr.H = 300;
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  MaxRayAge = kDefaultMaxRayAge;
  Tracer.ShowStatus = [this](const std::string& text) { ShowStatus(text); };
  renderlib::InitTables();
}

TGlimpseWindow::~TGlimpseWindow() {
  if (DrawingLoaded) {
    FreeDrawing();
    DrawingLoaded = 0;
  }
  if (Tracing) KillTimer(HWindow, kTraceTimer);
}

DEFINE_RESPONSE_TABLE(TGlimpseWindow, slice::TPictureFrame)
  EV_MESSAGE(WM_TIMER, WMTimer)
  EV_COMMAND(CM_FILEOPEN, CMFileOpen)
  EV_COMMAND(CM_SAVESCREENAS, CMSaveScreenAs)
  EV_COMMAND(CM_EXIT, CMExit)
  EV_COMMAND(CM_IMAGESTATISTICS, CMImageStatistics)
  EV_COMMAND(CM_VIEWFRAME, CMViewFrame)
  EV_COMMAND(CM_RAYMAXAGE, CMRayMaxAge)
  EV_COMMAND(CM_START, CMStart)
  EV_COMMAND(CM_STOP, CMStop)
  EV_COMMAND(CM_HELPINDEX, CMHelpIndex)
  EV_COMMAND(CM_ABOUT, CMAbout)
END_RESPONSE_TABLE;

void TGlimpseWindow::SetupWindow() {
  TPictureFrame::SetupWindow();
  SetCaption("Glimpse");
  if (!SetUpFrame()) return;
  ShowStatus("Ready");
  if (!CommandLineFile.empty()) {
    DrawingName = CommandLineFile;
    if (DrawingLoaded) {
      FreeDrawing();
      DrawingLoaded = 0;
    }
    SetCaption("Quick Trace");
    if (LoadDrawing()) {
      PrepareScene();
      DrawingLoaded = 1;
      ShiftScene(kSceneShift);
      SetCaption("Quick Trace :: editor file");
    }
  }
}

void TGlimpseWindow::FreeDrawing() {
  Tracer.SetDrawing(nullptr);
  TPictureFrame::FreeDrawing();
}

void TGlimpseWindow::PrepareScene() { trace::PrepareScene(*Drawing); }

void TGlimpseWindow::ShiftScene(double d) {
  trace::ShiftScene(*Drawing, d);
  // The search's hierarchy is built on the records as they are traced.
  Tracer.SetDrawing(Drawing.get());
}

// ---- tracing -------------------------------------------------------------------------

void TGlimpseWindow::WMTimer(TMessage&) {
  if (!Tracing) return;
  platform::Surface* picture = Picture();
  if (!picture) {
    SendMessage(HWindow, WM_COMMAND, CM_STOP, 0);
    return;
  }
  const TQuickTrace::TTick tick = Trace.Tick(Tracer, *picture);
  ShowPicture(RECT{0, tick.firstRow, ImageWidth, tick.lastRow + 1});
  if (tick.rowBegun >= 0) ShowStatus("Line :" + std::to_string(tick.rowBegun));
  if (tick.finished) {
    SendMessage(HWindow, WM_COMMAND, CM_STOP, 0);
    PictureDone = 1;
  }
}

void TGlimpseWindow::CMStart(TMessage&) {
  if (DrawingLoaded == 0) {
    BWCCMessageBox(HWindow, "You have to load a file first", "Error", 0);
    return;
  }
  ClearPicture();
  SetTimer(HWindow, kTraceTimer, kTracePeriodMs, nullptr);
  Tracing = 1;
  ShowStatus("Cast 0");
  Trace.Start(ImageWidth, ImageHeight, CenterX, CenterY);
  Trace.FocalLength = FocalLength;
}

void TGlimpseWindow::CMStop(TMessage&) {
  if (Tracing != 1) return;
  KillTimer(HWindow, kTraceTimer);
  Tracing = 0;
  Trace.TraceX = Trace.TraceY = 0;
  ShowStatus("finished Quick Trace");
}

// ---- the File menu --------------------------------------------------------------------

void TGlimpseWindow::CMFileOpen(TMessage& msg) {
  std::vector<char> path(4096, '\0');
  std::strcpy(path.data(), "*.3d");
  TFileDialog* dialog = new TFileDialog(this, SD_FILEOPEN, path.data(), path.size());
  dialog->Extension = "*.3d";
  if (GetApplication()->ExecDialog(dialog) != IDOK) return;
  // A trace stops here: the drawing it traces is about to go.
  CMStop(msg);
  ShowStatus("reading file..");
  if (DrawingLoaded) {
    FreeDrawing();
    DrawingLoaded = 0;
  }
  SetCaption("Quick Trace");
  DrawingName = path.data();
  if (LoadDrawing()) {
    PrepareScene();
    ShiftScene(kSceneShift);
    ShowStatus("Ready");
    DrawingLoaded = 1;
    SetCaption(("Quick Trace :: " + DrawingName).c_str());
  } else {
    ShowStatus("Load error");
  }
}

void TGlimpseWindow::CMSaveScreenAs(TMessage&) { SaveScreenAs(); }

void TGlimpseWindow::CMExit(TMessage&) { PostQuitMessage(0); }

// ---- the Options menu ---------------------------------------------------------------------

void TGlimpseWindow::CMImageStatistics(TMessage&) { ShowStatistics(); }

void TGlimpseWindow::CMViewFrame(TMessage&) {
  const double frame[6] = {double(ViewFrame[0]), double(ViewFrame[3]), double(ViewFrame[1]),
                           double(ViewFrame[4]), double(ViewFrame[2]), double(ViewFrame[5])};
  OpenViewer(ViewerMode, frame, LampRange, PreviewScale, EyeDistance);
}

void TGlimpseWindow::CMRayMaxAge(TMessage&) {
  char text[100];
  std::snprintf(text, sizeof text, "%ld", long(renderlib::TruncateToInt32(MaxRayAge)));
  GetApplication()->ExecDialog(new TInputDialog(this, "Max. Ray Age", "Max :", text, sizeof text));
  const long value = std::strtol(text, nullptr, 10);
  MaxRayAge = value == 0 ? kDefaultMaxRayAge : (long double)value;
}

// ---- Help ---------------------------------------------------------------------------------

void TGlimpseWindow::CMHelpIndex(TMessage&) { ShowHelp("glimpse.hlp"); }

void TGlimpseWindow::CMAbout(TMessage&) { ShowAbout(); }

// ---- sizing and closing ------------------------------------------------------------------

void TGlimpseWindow::WMSize(TMessage& msg) {
  TPictureFrame::WMSize(msg);
  // Minimising keeps the picture (and restoring finds it again).
  if (msg.WParam != SIZE_MINIMIZED && MemoryDC) ResizeImage();
}

void TGlimpseWindow::ResizeImage() {
  if (Tracing) return;
  int width, height;
  ReadClientSize(width, height);
  width = std::min(width, 32766);
  height = std::min(height, 32766);
  const double cx = width / 2, cy = height / 2;
  // An odd size is raised to an even one; the centre is that of the odd size.
  width += width % 2;
  height += height % 2;
  if (MemoryBitmap && width == ImageWidth && height == ImageHeight && cx == CenterX && cy == CenterY) return;
  ImageWidth = std::int16_t(width);
  ImageHeight = std::int16_t(height);
  CenterX = cx;
  CenterY = cy;
  MakePicture(ImageWidth, ImageHeight);
  ShowWholePicture();
  ShowStatus("(" + std::to_string(ImageWidth) + " x " + std::to_string(ImageHeight) + ")");
}

BOOL TGlimpseWindow::CanClose() {
  if (PictureDone != 1) return TRUE;
  return AskToKeepPicture();
}

void TGlimpseApp::InitMainWindow() { MainWindow = new TGlimpseWindow(nullptr, "Daxel trace", lpCmdLine); }

}  // namespace glimpse
