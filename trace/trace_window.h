// The ray tracer's application and main window.
//
// TTraceWindow owns everything a trace works on: the drawing, the tracer
// with its ray pool, the picture kept off screen in a memory bitmap, the
// one-line status window above the picture, the line buffers and the TGA
// picture file.  It loads the drawing named on the command line while it is
// created (before the program's message loop starts) or by File > Open,
// traces it nine pixels per 50 ms tick from Trace > Start, shows each pixel
// as it is done, and writes each finished line to the TGA file.
//
// The window guards the states a trace can meet: no tick runs while a
// drawing is being cleared or loaded, a Viewer never outlives the lists it
// reads, and the timer is gone before anything it uses is freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "owl/application.h"
#include "owl/window.h"
#include "scene/drawing.h"
#include "trace/tga_file.h"
#include "trace/tracer.h"

class TMDIClient;
class TStatic;

namespace trace {

// Menu commands of "MENU_1".
enum : UINT {
  CM_FILEOPEN = 102,
  CM_SAVESCREENAS = 104,
  CM_EXIT = 108,
  CM_STOP = 111,
  CM_START = 112,
  CM_CONTINUE = 113,
  CM_RAYMAXAGE = 114,
  CM_VIEWFRAME = 115,
  CM_IMAGESTATISTICS = 116,
  CM_HELPINDEX = 901,
  CM_ABOUT = 999,
};

constexpr UINT kTraceTimer = 1;
constexpr UINT kTracePeriodMs = 50;
constexpr int kPixelsPerTick = 9;
// The picture starts this many rows down the client area, below the status
// line.
constexpr int kPictureTop = 20;

class TTraceWindow : public TWindow {
 public:
  // commandLine: the drawing to load at start (empty for none).
  TTraceWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine);
  ~TTraceWindow() override;

  // ---- the MDI frame members (nothing on screen comes of them) -------------------
  TMDIClient* GetClient() override;
  virtual void InitClientWindow();
  virtual TWindowsObject* InitChild();
  virtual TWindowsObject* CreateChild();
  virtual void TileChildren();
  virtual void CascadeChildren();
  virtual void ArrangeIcons();
  void DefWndProc(TMessage& msg) override;
  LPSTR GetClassName() override;
  // The icon "ICON_1" and a background pattern of the bitmap "BKBrushBmp".
  void GetWindowClass(WNDCLASS& wc) override;

  // The picture's size from the client area, a black picture, and the
  // drawing of the command line.
  void SetupWindow() override;
  // After a finished trace: "Do you wish to save?".  A trace still running
  // is stopped before the window may close.
  BOOL CanClose() override;

  // A new black picture of the client size; nothing while a trace runs.
  virtual void ResizeImage();

  void WMPaint(TMessage& msg) override;
  void WMSize(TMessage& msg) override;
  void WMTimer(TMessage& msg);

  void CMFileOpen(TMessage& msg);
  void CMSaveScreenAs(TMessage& msg);
  void CMExit(TMessage& msg);
  void CMImageStatistics(TMessage& msg);
  void CMViewFrame(TMessage& msg);
  void CMRayMaxAge(TMessage& msg);
  void CMStart(TMessage& msg);
  void CMStop(TMessage& msg);
  void CMHelpIndex(TMessage& msg);
  void CMAbout(TMessage& msg);

  // Replaces the drawing by the file's and prepares it for tracing; false
  // (after the load's own message) with an empty drawing.
  bool LoadDrawing(const std::string& path);
  // Closes every Viewer of this window (they read the drawing's lists).
  void ClosePreviews();
  void ShowStatus(const std::string& text);
  // The off-screen picture (never null once set up).
  platform::Surface* Picture() const;

  // ---- fields, in the program's terms ------------------------------------------------
  std::vector<std::uint8_t> LineRed, LineBlue, LineGreen;  // the line being traced, by x
  TTgaFile TgaFile;
  std::int16_t TraceX = 0, TraceY = 0;  // the pixel the trace is at
  double FocalLength = 150.0;           // pixels
  TStatic* StatusLine = nullptr;        // owned through the child list
  std::int16_t DrawingLoaded = 0;
  std::int16_t PictureDone = 0;  // once a trace reached the last line; never reset
  std::int16_t Tracing = 0;
  std::int32_t LampRange = 500;  // handed to the Viewer
  HBITMAP MemoryBitmap = nullptr;
  HBITMAP OldBitmap = nullptr;  // what MemoryBitmap displaced in MemoryDC
  HDC MemoryDC = nullptr;
  HBITMAP BackgroundBitmap = nullptr;
  HBRUSH BackgroundBrush = nullptr;
  RECT ClientRect{};
  std::string DrawingName = "noname.3d";  // the TGA name comes from it
  std::unique_ptr<TDrawing> Drawing;
  std::int16_t CenterX = 0, CenterY = 0;
  std::int16_t ViewFrame[6];  // z near, x min, y min, z far, x max, y max
  std::int16_t ViewerMode = 0;
  double EyeDistance = 1000.0;
  double PreviewScale = 1000.0;
  std::int16_t ImageWidth = 0, ImageHeight = 0;  // the picture, in pixels
  std::string CommandLineFile;
  TMDIClient* MdiClient = nullptr;  // owned; never a window
  // The computing core: the ray pool, the greatest ray age, the ray
  // counters and the hit outputs.  Its drawing is Drawing once prepared.
  TTracer Tracer;

 private:
  // The picture of the given size, black; false after the message.
  bool MakePicture(int width, int height);
  void ShowWholePicture();
  // The client area's picture size: its width, its height less the status
  // rows, never below 0 nor beyond the 16-bit sizes the picture has.
  void ReadClientSize(int& width, int& height);
  // Stops a running trace without the "Trace data" dialog.
  void StopQuietly();

  bool loading_ = false;  // a drawing is being cleared or read: no tick may trace
  // The picture file of the running or last trace: the drawing may be
  // renamed or replaced while it runs.
  std::string tgaName_;

  DECLARE_RESPONSE_TABLE(TTraceWindow);
};

class TTraceApp : public TApplication {
 public:
  using TApplication::TApplication;
  void InitMainWindow() override;
};

}  // namespace trace
