// The picture frame of trace, render and glimpse.
#include "renderlib/picture_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bwcc/bwcc.h"
#include "owl/application.h"
#include "owl/controls.h"
#include "owl/dialog.h"
#include "owl/file_dialog.h"
#include "owl/file_replacement.h"
#include "owl/mdi.h"
#include "renderlib/screen_bmp.h"
#include "renderlib/slice_loader.h"
#include "renderlib/statistics_dialogs.h"
#include "renderlib/viewer_window.h"
#include "winapi/gdi.h"
#include "winapi/help.h"
#include "winapi/message_box.h"
#include "winapi/resources.h"

namespace renderlib {

// Every wall gets one colour and one set of attributes, and the sky gets its own colour. Any field
// of TWalls not set here keeps the value that w{} gives it.
TWalls DefaultWalls() {
  TWalls w{};
  w.FloorColor = w.BackColor = w.LeftColor = w.RightColor = RGB(200, 180, 200);
  w.SkyColor = RGB(210, 210, 255);
  for (TAttributes* a : {&w.FloorAttributes, &w.SkyAttributes, &w.BackAttributes, &w.LeftAttributes,
                         &w.RightAttributes}) {
    a->Texture = 0;
    a->Diffusity = 0.9f;
    a->Refraction = 0.5f;
    a->Reflection = 0.9f;
    a->Absorption = 0.1f;
    a->ColorUsage = 0;
  }
  return w;
}

// A null commandLine becomes an empty string, so OpenCommandLineDrawing's emptiness test covers
// both the null and the empty case. Walls keeps these defaults until LoadDrawing copies a
// drawing's walls over them.
TPictureFrame::TPictureFrame(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine, const TFrameStyle& style)
    : TWindow(parent, title), CommandLineFile(commandLine ? commandLine : ""), Walls(DefaultWalls()), style_(style) {
  AssignMenu("MENU_1");
  Attr.X = style.x;
  Attr.Y = style.y;
  Attr.W = style.width;
  Attr.H = style.height;
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  // The status line sits at the client origin, kStatusHeight rows tall, within the kPictureTop
  // rows that ShowPicture leaves above the picture.
  StatusLine = new TStatic(this, 101, style.firstStatus, 0, 0, style.statusWidth, kStatusHeight, 40);
}

DEFINE_RESPONSE_TABLE(TPictureFrame, TWindow)
  EV_COMMAND(CM_FILEOPEN, CMFileOpen)
  EV_COMMAND(CM_SAVESCREENAS, CMSaveScreenAs)
  EV_COMMAND(CM_EXIT, CMExit)
  EV_COMMAND(CM_IMAGESTATISTICS, CMImageStatistics)
  EV_COMMAND(CM_VIEWFRAME, CMViewFrame)
  EV_COMMAND(CM_HELPINDEX, CMHelpIndex)
  EV_COMMAND(CM_ABOUT, CMAbout)
END_RESPONSE_TABLE;

// MdiClient is deleted here because SetUpFrame took it out of the child list. MemoryDC gets
// OldBitmap back before it is deleted, so MemoryBitmap is no longer selected into a context when
// DeleteObject frees it.
TPictureFrame::~TPictureFrame() {
  delete MdiClient;
  if (MemoryDC) {
    SelectObject(MemoryDC, OldBitmap);
    DeleteDC(MemoryDC);
  }
  if (MemoryBitmap) DeleteObject(MemoryBitmap);
  Drawing.reset();
}

// ---- the MDI frame members -------------------------------------------------------------

void TPictureFrame::InitClientWindow() { MdiClient = new TMDIClient(this); }
TWindowsObject* TPictureFrame::InitChild() { return new TWindow(this, ""); }
TWindowsObject* TPictureFrame::CreateChild() { return GetApplication()->MakeWindow(InitChild()); }
void TPictureFrame::TileChildren() {
  if (MdiClient) MdiClient->TileChildren();
}
void TPictureFrame::CascadeChildren() {
  if (MdiClient) MdiClient->CascadeChildren();
}
void TPictureFrame::ArrangeIcons() {
  if (MdiClient) MdiClient->ArrangeIcons();
}
TMDIClient* TPictureFrame::GetClient() { return MdiClient; }

void TPictureFrame::DefWndProc(TMessage& msg) {
  // Frame-style default processing, handed MdiClient's window handle, or null while there is no
  // client object.
  msg.Result = DefFrameProc(HWindow, MdiClient ? MdiClient->HWindow : nullptr, msg.Message, msg.WParam, msg.LParam);
}

LPSTR TPictureFrame::GetClassName() { return const_cast<LPSTR>("OWLMDIFrame"); }

// When "BKBrushBmp" is missing, the class keeps the background brush that TWindow::GetWindowClass
// set.
void TPictureFrame::GetWindowClass(WNDCLASS& wc) {
  TWindow::GetWindowClass(wc);
  wc.hIcon = LoadIcon(platform::ProgramInstance(), "ICON_1");
  BackgroundBitmap = LoadBitmap(platform::ProgramInstance(), "BKBrushBmp");
  if (!BackgroundBitmap) {
    MessageBox(nullptr, "Could not find background brush", "warning", MB_OK);
    return;
  }
  // The class keeps the brush for the rest of the program.
  BackgroundBrush = CreatePatternBrush(BackgroundBitmap);
  wc.hbrBackground = BackgroundBrush;
}

// ---- the picture -------------------------------------------------------------------

bool TPictureFrame::SetUpFrame(int largestSide) {
  InitClientWindow();
  RemoveChild(MdiClient);
  TakeClientSize(largestSide);
  // The order matters. TakeClientSize must run first because MakePicture reads ImageWidth and
  // ImageHeight. MakeMemoryDC must come before MakePicture because MakePicture selects its bitmap
  // into MemoryDC.
  if (!MakeMemoryDC() || !MakePicture(ImageWidth, ImageHeight)) {
    ShutDownWindow();
    return false;
  }
  return true;
}

// Also leaves the full client rectangle in ClientRect. Example: a 640 x 500 client gives 640 x
// 480. A client under 20 rows high gives height 0.
void TPictureFrame::ReadClientSize(int& width, int& height) {
  GetClientRect(HWindow, &ClientRect);
  width = std::max(0, int(ClientRect.right - ClientRect.left));
  height = std::max(0, int(ClientRect.bottom - ClientRect.top) - kPictureTop);
}

void TPictureFrame::TakeClientSize(int largestSide) {
  int width, height;
  ReadClientSize(width, height);
  // largestSide defaults to 32767, which keeps both sides inside the int16 fields. Example: a 801
  // x 600 picture gets CenterX 400, because ImageWidth / 2 is integer division, and CenterY 300.
  ImageWidth = std::int16_t(std::min(width, largestSide));
  ImageHeight = std::int16_t(std::min(height, largestSide));
  CenterX = ImageWidth / 2;
  CenterY = ImageHeight / 2;
}

bool TPictureFrame::MakeMemoryDC() {
  // The window's context is only borrowed to make a compatible one, and it is released at once.
  HDC dc = GetDC(HWindow);
  MemoryDC = CreateCompatibleDC(dc);
  ReleaseDC(HWindow, dc);
  if (MemoryDC) return true;
  BWCCMessageBox(HWindow, "Could not create Compatible display context", "error", 0);
  return false;
}

bool TPictureFrame::MakePicture(int width, int height) {
  // The old bitmap is first put out of MemoryDC, since a bitmap still selected into a context
  // cannot be deleted. After a failure MemoryBitmap stays null, and Picture and ShowPicture then
  // do nothing.
  if (MemoryBitmap) {
    SelectObject(MemoryDC, OldBitmap);
    DeleteObject(MemoryBitmap);
    MemoryBitmap = nullptr;
  }
  HDC dc = GetDC(HWindow);
  // A client area too small for a picture gives a picture without pixels.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(width, 0), std::max(height, 0));
  ReleaseDC(HWindow, dc);
  if (!bitmap) {
    BWCCMessageBox(HWindow, "Could not create Compatible memory bitmap", "error", 0);
    return false;
  }
  MemoryBitmap = bitmap;
  OldBitmap = HBITMAP(SelectObject(MemoryDC, MemoryBitmap));
  PatBlt(MemoryDC, 0, 0, std::max(width, 1), std::max(height, 1), BLACKNESS);
  return true;
}

// Null while no bitmap is held; SaveScreenAs treats that as not written.
platform::Surface* TPictureFrame::Picture() const {
  return MemoryBitmap ? platform::SurfaceOfBitmap(MemoryBitmap) : nullptr;
}

void TPictureFrame::ClearPicture() {
  if (!MemoryBitmap) return;
  PatBlt(MemoryDC, 0, 0, ImageWidth, ImageHeight, BLACKNESS);
  ShowWholePicture();
}

void TPictureFrame::ShowPicture(const RECT& part) {
  // Empty or inverted parts are skipped. The copy is shifted down by kPictureTop: the part {10, 5,
  // 30, 15} lands as 20 x 10 pixels at client (10, 25).
  if (!MemoryBitmap || !HWindow || part.right <= part.left || part.bottom <= part.top) return;
  HDC dc = GetDC(HWindow);
  BitBlt(dc, part.left, part.top + kPictureTop, part.right - part.left, part.bottom - part.top, MemoryDC, part.left,
         part.top, SRCCOPY);
  ReleaseDC(HWindow, dc);
}

void TPictureFrame::ShowWholePicture() { ShowPicture(RECT{0, 0, ImageWidth, ImageHeight}); }

void TPictureFrame::WMPaint(TMessage& msg) {
  TWindow::WMPaint(msg);
  ShowWholePicture();
}

void TPictureFrame::ResizeToClient() {
  int width, height;
  ReadClientSize(width, height);
  // 32766 is even, so raising an odd size can never pass 32766, and the result still fits
  // ImageWidth's int16.
  width = std::min(width, 32766);
  height = std::min(height, 32766);
  // The halves are taken by integer division before the sizes are made even. Example: a width of
  // 641 gives cx 320 and then width 642, whose own half would be 321.
  const double cx = width / 2, cy = height / 2;
  // An odd size is raised to an even one; the centre is that of the odd size.
  width += width % 2;
  height += height % 2;
  // Only a picture that already exists can be kept, so the first call always makes one, provided
  // MemoryDC exists.
  if (MemoryBitmap && width == ImageWidth && height == ImageHeight && cx == CenterX && cy == CenterY) return;
  ImageWidth = std::int16_t(width);
  ImageHeight = std::int16_t(height);
  CenterX = cx;
  CenterY = cy;
  if (MemoryDC) MakePicture(ImageWidth, ImageHeight);
  ShowWholePicture();
  ShowStatus("(" + std::to_string(ImageWidth) + " x " + std::to_string(ImageHeight) + ")");
}

// ---- the drawing ----------------------------------------------------------------------

BOOL TPictureFrame::LoadDrawing() {
  // The new drawing is read into a local first, so a failed load leaves the held drawing and Walls
  // untouched.
  std::unique_ptr<TDrawing> loaded = renderlib::LoadDrawing(DrawingName.c_str(), HWindow);
  if (!loaded) return FALSE;
  if (DrawingLoaded == 1) FreeDrawing();
  Drawing = std::move(loaded);
  Walls = Drawing->Walls;
  return TRUE;
}

void TPictureFrame::FreeDrawing() {
  ClosePreviews();
  Drawing.reset();
}

// All viewers are gathered before any is shut down, so the walk over ChildList finishes before any
// window closes.
void TPictureFrame::ClosePreviews() {
  std::vector<TWindowsObject*> viewers;
  for (TWindowsObject* child : ChildList())
    if (dynamic_cast<TViewerWindow*>(child)) viewers.push_back(child);
  for (TWindowsObject* viewer : viewers) viewer->ShutDownWindow();
}

bool TPictureFrame::ReplaceDrawing(const std::string& path) {
  // DrawingLoaded is cleared together with the free, so after a failed load the frame reports no
  // drawing rather than one that has been freed. It becomes 1 only when both LoadDrawing and
  // PrepareDrawing succeed.
  if (DrawingLoaded) {
    FreeDrawing();
    DrawingLoaded = 0;
  }
  SetCaption(style_.drawingCaption);
  DrawingName = path;
  if (!LoadDrawing() || !PrepareDrawing()) return false;
  DrawingLoaded = 1;
  return true;
}

void TPictureFrame::OpenCommandLineDrawing() {
  if (CommandLineFile.empty()) return;
  if (ReplaceDrawing(CommandLineFile)) SetCaption((std::string(style_.drawingCaption) + " :: editor file").c_str());
}

// ---- commands -------------------------------------------------------------------------

void TPictureFrame::CMFileOpen(TMessage& msg) {
  // The 4096-byte buffer starts as the pattern "*.3d", and the dialog writes the chosen path back
  // into it. Cancel returns before StopForOpen, so running work goes on.
  std::vector<char> path(4096, '\0');
  std::strcpy(path.data(), "*.3d");
  TFileDialog* dialog = new TFileDialog(this, SD_FILEOPEN, path.data(), path.size());
  dialog->Extension = style_.openExtension;
  if (GetApplication()->ExecDialog(dialog) != IDOK) return;
  StopForOpen(msg);
  ShowStatus("reading file..");
  if (ReplaceDrawing(path.data())) {
    ShowStatus("Ready");
    // DrawingName now holds the path, since ReplaceDrawing set it.
    SetCaption((style_.drawingCaption + std::string(" :: ") + DrawingName).c_str());
  } else {
    ShowStatus("Load error");
  }
}

void TPictureFrame::CMSaveScreenAs(TMessage&) { SaveScreenAs(); }

void TPictureFrame::CMExit(TMessage&) { PostQuitMessage(0); }

void TPictureFrame::CMImageStatistics(TMessage&) { ShowStatistics(); }

void TPictureFrame::CMHelpIndex(TMessage&) { WinHelp(HWindow, style_.helpFile, HELP_INDEX, 0); }

void TPictureFrame::CMAbout(TMessage&) { GetApplication()->ExecDialog(new TDialog(this, "DIALOG_3")); }

void TPictureFrame::ShowStatus(const std::string& text) {
  if (StatusLine && StatusLine->HWindow) StatusLine->SetText(text.c_str());
}

void TPictureFrame::ShowStatistics() {
  // Both conditions must hold: DrawingLoaded is 1 and a drawing is actually held.
  if (DrawingLoaded != 1 || !Drawing) {
    BWCCMessageBox(HWindow, "No file loaded", "Warning", MB_ICONEXCLAMATION);
    return;
  }
  const TDrawing& d = *Drawing;
  GetApplication()->ExecDialog(new TDrawingInfoDialog(this, "INFODIALOG", d, BitmapPointsSum(d)));
}

void TPictureFrame::OpenViewer(const std::int16_t (&viewFrame)[6], std::int16_t viewerMode, double lampRange,
                               double scale, double eyeDistance, const TWalls& walls) {
  const TDrawing* d = Drawing.get();
  // With no drawing, every count reads 0 and every list is null, so the Viewer still opens over an
  // empty scene.
  auto count = [d](std::int32_t TDrawing::*c) { return d ? d->*c : 0; };
  auto list = [d](auto TDrawing::*l) { return d ? d->*l : nullptr; };
  // The frame values are reordered into pairs: z near with z far, x min with x max, and y min with
  // y max (indices 0/3, 1/4, 2/5).
  GetApplication()->MakeWindow(new TViewerWindow(
      this, "Viewer", viewerMode, viewFrame[0], viewFrame[3], viewFrame[1], viewFrame[4], viewFrame[2],
      viewFrame[5], count(&TDrawing::PointCount), count(&TDrawing::RectCount), count(&TDrawing::BarCount),
      count(&TDrawing::LinesCount), count(&TDrawing::BoxCount), count(&TDrawing::BolCount),
      count(&TDrawing::BitmapCount), count(&TDrawing::TagCount), count(&TDrawing::LightCount),
      count(&TDrawing::SolidBoxCount), count(&TDrawing::TriangleCount), count(&TDrawing::DiscCount), lampRange,
      scale, eyeDistance, list(&TDrawing::LinesList), list(&TDrawing::RectList), list(&TDrawing::BarList),
      list(&TDrawing::PointList), list(&TDrawing::BitmapList), list(&TDrawing::BoxList),
      list(&TDrawing::SolidBoxList), list(&TDrawing::BolList), list(&TDrawing::TagList),
      list(&TDrawing::LightList), list(&TDrawing::TriangleList), list(&TDrawing::DiscList), walls));
}

bool TPictureFrame::SaveScreenAs() {
  std::vector<char> path(4096, '\0');
  std::strcpy(path.data(), "*.BMP");
  TFileDialog* dialog = new TFileDialog(this, SD_FILESAVE, path.data(), path.size());
  // Cancelling the dialog returns false without touching the status line.
  if (GetApplication()->ExecDialog(dialog) != IDOK) return false;
  ShowStatus(std::string("Saving ") + path.data());
  const platform::Surface* picture = Picture();
  // The file is given the screen's size as well as the picture's. With no picture, the save fails
  // just as a failed write would.
  const bool written = picture && renderlib::SaveScreenBmp(path.data(), *picture, ImageWidth, ImageHeight,
                                                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (!written) {
    ShowStatus("Not saved");
    BWCCMessageBox(HWindow, platform::WithLastFileFailure("\n\nCould not save file").c_str(), "Error",
                   MB_ICONEXCLAMATION);
    return false;
  }
  ShowStatus("File saved");
  return true;
}

BOOL TPictureFrame::AskToKeepPicture() {
  const std::string caption = DrawingName + " : Drawing has changed";
  // TRUE lets the caller close. Cancel, or any answer other than Yes or No, returns FALSE. A Yes
  // whose save fails also returns FALSE, so the picture is not lost.
  switch (BWCCMessageBox(HWindow, "Do you wish to save?", caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDNO: return TRUE;
    case IDYES: return SaveScreenAs() ? TRUE : FALSE;
    default: return FALSE;
  }
}

}  // namespace renderlib
