// The ray tracer's main window: set-up, loading, the picture, the menu
// commands and the trace loop.
#include "trace/trace_window.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "bwcc/bwcc.h"
#include "owl/file_dialog.h"
#include "owl/input_dialog.h"
#include "renderlib/ray_math.h"
#include "renderlib/statistics_dialogs.h"
#include "renderlib/scene_preparation.h"
#include "winapi/gdi.h"
#include "winapi/message_box.h"
#include "winapi/timers.h"

namespace trace {

namespace {

// Paths the file dialogs give back: any path the host allows.
constexpr std::size_t kPathSize = 4096;

// Picture sides stay within the 16-bit sizes, and even once raised.
constexpr int kLargestPictureSide = SHRT_MAX - 1;

}  // namespace

DEFINE_RESPONSE_TABLE(TTraceWindow, slice::TPictureFrame)
  EV_MESSAGE(WM_TIMER, WMTimer)
  EV_COMMAND(CM_RAYMAXAGE, CMRayMaxAge)
  EV_COMMAND(CM_START, CMStart)
  EV_COMMAND(CM_STOP, CMStop)
END_RESPONSE_TABLE;

// ---- construction ----------------------------------------------------------------------

TTraceWindow::TTraceWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine)
    : TPictureFrame(parent, title, commandLine,
                    {.x = 1, .y = 20, .width = 326, .height = 300, .statusWidth = 200, .firstStatus = "",
                     .drawingCaption = "trace", .helpFile = "trace.hlp", .openExtension = ""}) {
  ViewFrame[0] = std::int16_t(100 - EyeDistance);
  ViewFrame[1] = -100;
  ViewFrame[2] = -100;
  ViewFrame[3] = 100;
  ViewFrame[4] = 100;
  ViewFrame[5] = 100;
  const TDrawingCapacities capacities;  // trace's own list sizes
  Drawing.reset(NewDrawing(capacities));
  Tracer.MaxRayAge = kDefaultMaxRayAge;
  Tracer.InitWallNormals();
  renderlib::InitTables();
  Tracer.ShowStatus = [this](const std::string& text) { ShowStatus(text); };
}

TTraceWindow::~TTraceWindow() {
  // The timer goes first and the TGA file is closed whole, before anything
  // the trace uses is freed; the Viewers, which read the drawing, close
  // before it goes.
  StopQuietly();
  ClosePreviews();
  Tracer.SetDrawing(nullptr);
  Drawing.reset();
  DrawingLoaded = 0;
}

// ---- set-up ----------------------------------------------------------------------------

void TTraceWindow::SetupWindow() {
  TPictureFrame::SetupWindow();
  if (!SetUpFrame(kLargestPictureSide)) return;
  ShowStatus("Ready");
  OpenCommandLineDrawing();

  const std::size_t line = std::size_t(GetSystemMetrics(SM_CXSCREEN)) + 5;
  LineRed.assign(line, 0);
  LineBlue.assign(line, 0);
  LineGreen.assign(line, 0);
}

// ---- the drawing -------------------------------------------------------------------------

bool TTraceWindow::ReplaceDrawing(const std::string& path) {
  // Ticks that come while the load's message boxes are up find the drawing
  // half read: they wait until it is prepared.
  loading_ = true;
  ClosePreviews();
  Tracer.SetDrawing(nullptr);
  if (DrawingLoaded) {
    Drawing->Clear();
    DrawingLoaded = 0;
  }
  SetCaption("trace");
  DrawingName = path;
  const bool loaded = Drawing->Load(path.c_str()) == 1;
  if (loaded) {
    renderlib::PrepareScene(*Drawing);
    renderlib::ShiftScene(*Drawing, renderlib::kSceneShift);
    DrawingLoaded = 1;
  } else {
    // What a damaged file gave before its damage is not traced.
    Drawing->Clear();
  }
  Tracer.SetDrawing(Drawing.get());
  loading_ = false;
  return loaded;
}

// ---- the picture ---------------------------------------------------------------------------

void TTraceWindow::ResizeImage() {
  if (Tracing == 1) return;
  // A minimised window keeps its picture for the restore.
  if (IsIconic(HWindow)) return;
  ResizeToClient();
}

void TTraceWindow::WMSize(TMessage& msg) {
  TPictureFrame::WMSize(msg);
  ResizeImage();
}

// ---- the trace loop ---------------------------------------------------------------------------

void TTraceWindow::CMStart(TMessage&) {
  if (DrawingLoaded == 0) {
    BWCCMessageBox(HWindow, "You have to load a file first", "Error", MB_OK);
    return;
  }
  if (ImageWidth <= 0 || ImageHeight <= 0 || !MemoryBitmap) {
    BWCCMessageBox(HWindow, "The window is too small for a picture", "Error", MB_OK);
    return;
  }
  // Start while tracing starts again: the timer is set anew and the old
  // file is closed before its name is taken again.
  ClearPicture();
  SetTimer(HWindow, kTraceTimer, kTracePeriodMs, nullptr);
  Tracer.AbandonPixel();
  Tracing = 1;
  Tracer.RaysReflected = Tracer.RaysRefracted = Tracer.RaysDiffuse = 0;
  ShowStatus("Started trace - line 0");
  TraceX = TraceY = 0;
  for (auto* line : {&LineRed, &LineGreen, &LineBlue})
    if (line->size() < std::size_t(ImageWidth)) line->assign(std::size_t(ImageWidth), 0);
  tgaName_ = TgaFileName(DrawingName);
  if (!TgaFile.Open(tgaName_, ImageWidth, ImageHeight)) {
    const std::string text = "\n\nCould not create " + tgaName_ + "\nThe picture is traced on the screen only.";
    BWCCMessageBox(HWindow, text.c_str(), "Warning", MB_ICONEXCLAMATION);
  }
}

void TTraceWindow::WMTimer(TMessage& msg) {
  if (msg.WParam != kTraceTimer || Tracing != 1 || loading_ || !MemoryBitmap) return;
  HDC dc = GetDC(HWindow);
  const std::int64_t until = Tracer.Work() + kTickWork;
  for (int k = 0; k < kPixelsPerTick; ++k) {
    if (!Tracer.PixelUnderWay())
      Tracer.BeginPixel(TraceX, TraceY, std::int16_t(CenterX), std::int16_t(CenterY), FocalLength);
    if (!Tracer.TracePixelUntil(until)) break;  // the pixel goes on at the next tick
    const TPixel p = Tracer.FinishPixel();
    LineRed[TraceX] = p.Red;
    LineGreen[TraceX] = p.Green;
    LineBlue[TraceX] = p.Blue;
    SetPixel(dc, TraceX, TraceY + kPictureTop, p.Ref());
    SetPixel(MemoryDC, TraceX, TraceY, p.Ref());
    TraceX += 1;
    if (TraceX < ImageWidth) continue;
    // A whole line.
    TgaFile.WriteLine(LineRed.data(), LineGreen.data(), LineBlue.data());
    TraceX = 0;
    TraceY += 1;
    ShowStatus("Line " + std::to_string(TraceY));
    if (TraceY >= ImageHeight) {
      ReleaseDC(HWindow, dc);
      SendMessage(HWindow, WM_COMMAND, CM_STOP, 0);
      PictureDone = 1;
      return;
    }
  }
  ReleaseDC(HWindow, dc);
}

void TTraceWindow::StopQuietly() {
  if (Tracing != 1) return;
  KillTimer(HWindow, kTraceTimer);
  Tracer.AbandonPixel();
  Tracing = 0;
  TraceX = TraceY = 0;
  TgaFile.Close();
}

void TTraceWindow::CMStop(TMessage&) {
  if (Tracing != 1) return;
  const bool written = TgaFile.IsOpen() ? TgaFile.Close() : true;
  KillTimer(HWindow, kTraceTimer);
  Tracer.AbandonPixel();
  Tracing = 0;
  TraceX = TraceY = 0;
  ShowStatus("Finished trace");
  if (!written) {
    const std::string text = "\n\nCould not write " + tgaName_;
    BWCCMessageBox(HWindow, text.c_str(), "Error", MB_ICONEXCLAMATION);
  }
  GetApplication()->ExecDialog(
      new TTraceDataDialog(this, "DIALOG_4", Tracer.RaysReflected, Tracer.RaysRefracted, Tracer.RaysDiffuse));
}

// ---- the other commands ---------------------------------------------------------------------

void TTraceWindow::CMExit(TMessage& msg) {
  // A running trace stops here, its file closed and its figures shown,
  // while the window is whole.
  CMStop(msg);
  PostQuitMessage(0);
}

void TTraceWindow::CMViewFrame(TMessage&) {
  OpenViewer(ViewFrame, ViewerMode, LampRange, PreviewScale, EyeDistance, Drawing->Walls);
}

void TTraceWindow::CMRayMaxAge(TMessage&) {
  char text[100];
  std::snprintf(text, sizeof text, "%d", int(renderlib::TruncateToInt32(Tracer.MaxRayAge)));
  GetApplication()->ExecDialog(new TInputDialog(this, "Max. Ray Age", "Max :", text, sizeof text));
  // The leading digits, with their sign; beyond the 32-bit range the
  // nearest 32-bit value.
  long age = std::strtol(text, nullptr, 10);
  age = std::clamp<long>(age, INT32_MIN, INT32_MAX);
  Tracer.MaxRayAge = age == 0 ? kDefaultMaxRayAge : (long double)age;
}

BOOL TTraceWindow::CanClose() {
  if (PictureDone == 1) {
    const std::string caption = DrawingName + " : Drawing has changed";
    const int answer = BWCCMessageBox(HWindow, "Do you wish to save?", caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return FALSE;
    if (answer == IDYES) {
      // The picture is on disk already: the dialog only renames the
      // drawing; nothing is written.
      std::vector<char> path(kPathSize, '\0');
      std::strcpy(path.data(), "*.3d");
      if (GetApplication()->ExecDialog(new TFileDialog(this, SD_FILESAVE, path.data(), path.size())) == IDOK) {
        DrawingName = path.data();
        SetCaption(("trace :: " + DrawingName).c_str());
      }
    }
  }
  // The window goes: a running trace ends with its file closed and its
  // figures shown while the window is still whole.
  if (Tracing == 1) {
    TMessage stop{HWindow, WM_COMMAND, CM_STOP, 0, 0};
    CMStop(stop);
  }
  return TRUE;
}

// ---- the application ---------------------------------------------------------------------------

void TTraceApp::InitMainWindow() { MainWindow = new TTraceWindow(nullptr, "Daxel trace", lpCmdLine); }

}  // namespace trace
