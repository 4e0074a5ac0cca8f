// The ray tracer's main window: set-up, loading, the picture, the menu
// commands and the trace loop.
#include "trace/trace_window.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "bwcc/bwcc.h"
#include "owl/controls.h"
#include "owl/dialog.h"
#include "owl/file_dialog.h"
#include "owl/input_dialog.h"
#include "owl/mdi.h"
#include "renderlib/ray_math.h"
#include "renderlib/statistics_dialogs.h"
#include "renderlib/viewer_window.h"
#include "trace/scene_preparation.h"
#include "trace/screen_bmp.h"
#include "winapi/gdi.h"
#include "winapi/help.h"
#include "winapi/message_box.h"
#include "winapi/resources.h"
#include "winapi/timers.h"

namespace trace {

namespace {

constexpr int kStatusId = 101;
constexpr int kStatusWidth = 200;
constexpr int kStatusHeight = 18;
constexpr WORD kStatusLength = 40;
// Paths the file dialogs give back: any path the host allows.
constexpr std::size_t kPathSize = 4096;

// The sum of the picture points of the drawing's bitmaps, wrapping past
// 2^31 as the 32-bit count it is shown as.
std::int32_t BitmapPointsSum(const TDrawing& d) {
  std::uint32_t sum = 0;
  for (std::int32_t i = 1; i <= d.BitmapCount; ++i) sum += std::uint32_t(d.BitmapList[i]->BitmapPoints);
  return std::int32_t(sum);
}

}  // namespace

DEFINE_RESPONSE_TABLE(TTraceWindow, TWindow)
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

// ---- construction ----------------------------------------------------------------------

TTraceWindow::TTraceWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine)
    : TWindow(parent, title), CommandLineFile(commandLine ? commandLine : "") {
  AssignMenu("MENU_1");
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  Attr.X = 1;
  Attr.Y = 20;
  Attr.W = 326;
  Attr.H = 300;
  StatusLine = new TStatic(this, kStatusId, "", 0, 0, kStatusWidth, kStatusHeight, kStatusLength);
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
  delete MdiClient;
  MdiClient = nullptr;
  if (MemoryDC) {
    SelectObject(MemoryDC, OldBitmap);
    DeleteObject(MemoryBitmap);
    DeleteDC(MemoryDC);
  }
}

// ---- the MDI frame members ----------------------------------------------------------------

TMDIClient* TTraceWindow::GetClient() { return MdiClient; }
void TTraceWindow::InitClientWindow() { MdiClient = new TMDIClient(this); }
TWindowsObject* TTraceWindow::InitChild() { return new TWindow(this, ""); }
TWindowsObject* TTraceWindow::CreateChild() { return GetApplication()->MakeWindow(InitChild()); }
void TTraceWindow::TileChildren() {
  if (MdiClient) MdiClient->TileChildren();
}
void TTraceWindow::CascadeChildren() {
  if (MdiClient) MdiClient->CascadeChildren();
}
void TTraceWindow::ArrangeIcons() {
  if (MdiClient) MdiClient->ArrangeIcons();
}

void TTraceWindow::DefWndProc(TMessage& msg) {
  msg.Result = DefFrameProc(HWindow, nullptr, msg.Message, msg.WParam, msg.LParam);
}

LPSTR TTraceWindow::GetClassName() { return const_cast<LPSTR>("OWLMDIFrame"); }

void TTraceWindow::GetWindowClass(WNDCLASS& wc) {
  TWindow::GetWindowClass(wc);
  wc.hIcon = LoadIcon(platform::ProgramInstance(), "ICON_1");
  BackgroundBitmap = LoadBitmap(platform::ProgramInstance(), "BKBrushBmp");
  if (!BackgroundBitmap) MessageBox(nullptr, "Could not find background brush", "warning", MB_OK);
  BackgroundBrush = CreatePatternBrush(BackgroundBitmap);
  if (BackgroundBrush) wc.hbrBackground = BackgroundBrush;
}

// ---- set-up ----------------------------------------------------------------------------

void TTraceWindow::ReadClientSize(int& width, int& height) {
  GetClientRect(HWindow, &ClientRect);
  width = std::clamp<int>(ClientRect.right - ClientRect.left, 0, SHRT_MAX - 1);
  height = std::clamp<int>(ClientRect.bottom - ClientRect.top - kPictureTop, 0, SHRT_MAX - 1);
}

bool TTraceWindow::MakePicture(int width, int height) {
  if (MemoryBitmap) {
    SelectObject(MemoryDC, OldBitmap);
    DeleteObject(MemoryBitmap);
    MemoryBitmap = nullptr;
  }
  HDC dc = GetDC(HWindow);
  MemoryBitmap = CreateCompatibleBitmap(dc, width, height);
  ReleaseDC(HWindow, dc);
  if (!MemoryBitmap) {
    BWCCMessageBox(HWindow, "Could not create Compatible memory bitmap", "error", MB_OK);
    return false;
  }
  OldBitmap = HBITMAP(SelectObject(MemoryDC, MemoryBitmap));
  PatBlt(MemoryDC, 0, 0, width, height, BLACKNESS);
  return true;
}

platform::Surface* TTraceWindow::Picture() const {
  return MemoryBitmap ? platform::SurfaceOfBitmap(MemoryBitmap) : nullptr;
}

void TTraceWindow::ShowWholePicture() {
  if (!MemoryBitmap) return;
  HDC dc = GetDC(HWindow);
  BitBlt(dc, 0, kPictureTop, ImageWidth, ImageHeight, MemoryDC, 0, 0, SRCCOPY);
  ReleaseDC(HWindow, dc);
}

void TTraceWindow::SetupWindow() {
  TWindow::SetupWindow();
  InitClientWindow();
  RemoveChild(MdiClient);

  int width, height;
  ReadClientSize(width, height);
  ImageWidth = std::int16_t(width);
  ImageHeight = std::int16_t(height);
  CenterX = std::int16_t(ImageWidth / 2);
  CenterY = std::int16_t(ImageHeight / 2);

  HDC dc = GetDC(HWindow);
  MemoryDC = CreateCompatibleDC(dc);
  ReleaseDC(HWindow, dc);
  if (!MemoryDC) {
    BWCCMessageBox(HWindow, "Could not create Compatible display context", "error", MB_OK);
    ShutDownWindow();
    return;
  }
  if (!MakePicture(ImageWidth, ImageHeight)) {
    ShutDownWindow();
    return;
  }
  ShowStatus("Ready");

  if (!CommandLineFile.empty()) {
    DrawingName = CommandLineFile;
    if (LoadDrawing(DrawingName)) SetCaption("trace :: editor file");
  }

  const std::size_t line = std::size_t(GetSystemMetrics(SM_CXSCREEN)) + 5;
  LineRed.assign(line, 0);
  LineBlue.assign(line, 0);
  LineGreen.assign(line, 0);
}

// ---- the drawing -------------------------------------------------------------------------

void TTraceWindow::ClosePreviews() {
  std::vector<TWindowsObject*> viewers;
  for (TWindowsObject* child : ChildList())
    if (dynamic_cast<TViewerWindow*>(child)) viewers.push_back(child);
  for (TWindowsObject* viewer : viewers) viewer->ShutDownWindow();
}

bool TTraceWindow::LoadDrawing(const std::string& path) {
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
    PrepareScene(*Drawing);
    ShiftScene(*Drawing, 1000.0);
    DrawingLoaded = 1;
  } else {
    // What a damaged file gave before its damage is not traced.
    Drawing->Clear();
  }
  Tracer.SetDrawing(Drawing.get());
  loading_ = false;
  return loaded;
}

void TTraceWindow::ShowStatus(const std::string& text) {
  if (StatusLine && StatusLine->HWindow) StatusLine->SetText(text.c_str());
}

// ---- the picture ---------------------------------------------------------------------------

void TTraceWindow::ResizeImage() {
  if (Tracing == 1) return;
  // A minimised window keeps its picture for the restore.
  if (IsIconic(HWindow)) return;
  int width, height;
  ReadClientSize(width, height);
  const int cx = width / 2, cy = height / 2;
  // Even sizes; the centre stays where the odd size put it.
  if (width % 2 == 1) ++width;
  if (height % 2 == 1) ++height;
  // A size message that changes nothing keeps the picture.
  if (MemoryBitmap && width == ImageWidth && height == ImageHeight && cx == CenterX && cy == CenterY) return;
  CenterX = std::int16_t(cx);
  CenterY = std::int16_t(cy);
  ImageWidth = std::int16_t(width);
  ImageHeight = std::int16_t(height);
  if (MemoryDC) MakePicture(ImageWidth, ImageHeight);
  ShowWholePicture();
  ShowStatus("(" + std::to_string(ImageWidth) + " x " + std::to_string(ImageHeight) + ")");
}

void TTraceWindow::WMPaint(TMessage& msg) {
  TWindow::WMPaint(msg);
  ShowWholePicture();
}

void TTraceWindow::WMSize(TMessage& msg) {
  TWindow::WMSize(msg);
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
  PatBlt(MemoryDC, 0, 0, ImageWidth, ImageHeight, BLACKNESS);
  ShowWholePicture();
  SetTimer(HWindow, kTraceTimer, kTracePeriodMs, nullptr);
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
  for (int k = 0; k < kPixelsPerTick; ++k) {
    const TPixel p = Tracer.TracePixel(TraceX, TraceY, CenterX, CenterY, FocalLength);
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
  Tracing = 0;
  TraceX = TraceY = 0;
  TgaFile.Close();
}

void TTraceWindow::CMStop(TMessage&) {
  if (Tracing != 1) return;
  const bool written = TgaFile.IsOpen() ? TgaFile.Close() : true;
  KillTimer(HWindow, kTraceTimer);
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

void TTraceWindow::CMFileOpen(TMessage&) {
  std::vector<char> path(kPathSize, '\0');
  std::strcpy(path.data(), "*.3d");
  if (GetApplication()->ExecDialog(new TFileDialog(this, SD_FILEOPEN, path.data(), path.size())) != IDOK) return;
  ShowStatus("reading file..");
  if (LoadDrawing(path.data())) {
    ShowStatus("Ready");
    SetCaption(("trace :: " + DrawingName).c_str());
  } else {
    ShowStatus("Load error");
  }
}

void TTraceWindow::CMSaveScreenAs(TMessage&) {
  std::vector<char> path(kPathSize, '\0');
  std::strcpy(path.data(), "*.BMP");
  if (GetApplication()->ExecDialog(new TFileDialog(this, SD_FILESAVE, path.data(), path.size())) != IDOK) return;
  ShowStatus(std::string("Saving ") + path.data());
  const platform::Surface* picture = Picture();
  const bool written = picture && SaveScreenBmp(path.data(), *picture, ImageWidth, ImageHeight,
                                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (!written) {
    ShowStatus("Not saved");
    BWCCMessageBox(HWindow, "\n\nCould not save file", "Error", MB_ICONEXCLAMATION);
    return;
  }
  ShowStatus("File saved");
}

void TTraceWindow::CMExit(TMessage& msg) {
  // A running trace stops here, its file closed and its figures shown,
  // while the window is whole.
  CMStop(msg);
  PostQuitMessage(0);
}

void TTraceWindow::CMImageStatistics(TMessage&) {
  if (DrawingLoaded != 1) {
    BWCCMessageBox(HWindow, "No file loaded", "Warning", MB_ICONEXCLAMATION);
    return;
  }
  const TDrawing& d = *Drawing;
  GetApplication()->ExecDialog(new TDrawingInfoDialog(this, "INFODIALOG", d.BolCount, d.RectCount, d.BarCount,
                                                      d.PointCount, d.LinesCount, BitmapPointsSum(d),
                                                      d.BitmapCount, d.BoxCount, d.LightCount, d.SolidBoxCount,
                                                      d.TriangleCount, d.DiscCount));
}

void TTraceWindow::CMViewFrame(TMessage&) {
  const TDrawing& d = *Drawing;
  GetApplication()->MakeWindow(new TViewerWindow(
      this, "Viewer", ViewerMode, ViewFrame[0], ViewFrame[3], ViewFrame[1], ViewFrame[4], ViewFrame[2], ViewFrame[5],
      d.PointCount, d.RectCount, d.BarCount, d.LinesCount, d.BoxCount, d.BolCount, d.BitmapCount, d.TagCount,
      d.LightCount, d.SolidBoxCount, d.TriangleCount, d.DiscCount, double(LampRange), PreviewScale, EyeDistance,
      d.LinesList, d.RectList, d.BarList, d.PointList, d.BitmapList, d.BoxList, d.SolidBoxList, d.BolList,
      d.TagList, d.LightList, d.TriangleList, d.DiscList, d.Walls));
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

void TTraceWindow::CMHelpIndex(TMessage&) { WinHelp(HWindow, "trace.hlp", HELP_INDEX, 0); }

void TTraceWindow::CMAbout(TMessage&) { GetApplication()->ExecDialog(new TDialog(this, "DIALOG_3")); }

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
