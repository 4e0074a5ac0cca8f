// The ray tracer's application and main window.
//
// TTraceWindow, a picture frame, owns everything a trace works on: the
// drawing, the tracer with its ray pool, the picture kept off screen in a
// memory bitmap, the one-line status window above the picture, the line
// buffers and the TGA picture file.  It loads the drawing named on the command line while it is
// created (before the program's message loop starts) or by File > Open,
// traces it nine pixels per 50 ms tick from Trace > Start (fewer, down to a
// part of one, where pixels are costly), shows each pixel as it is done,
// and writes each finished line to the TGA file.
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
#include "renderlib/picture_frame.h"
#include "trace/tga_file.h"
#include "trace/tracer.h"

namespace trace {

// Menu commands of "MENU_1": the frame's and Options > Ray Max Age.
using enum renderlib::TFrameCommand;
enum : UINT { CM_RAYMAXAGE = 114 };

constexpr UINT kTraceTimer = 1;
constexpr UINT kTracePeriodMs = 50;
constexpr int kPixelsPerTick = 9;
// The most work of the tracer (Tracer.Work()) one tick does: about 10 to
// 15 ms on a machine of our day, leaving room within half the period for a
// busy machine.  A costly pixel stops there and goes on at the next tick, so
// that no tick holds the message loop for much more than its period,
// however many rays a pixel takes.  Work, not time, keeps the ticks the
// same on every machine and under the tests' virtual clock.
constexpr std::int64_t kTickWork = 400000;
using renderlib::kPictureTop;

class TTraceWindow : public renderlib::TPictureFrame {
 public:
  // commandLine: the drawing to load at start (empty for none).
  TTraceWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine);
  ~TTraceWindow() override;

  // The picture's size from the client area, a black picture, and the
  // drawing of the command line.
  void SetupWindow() override;
  // After a finished trace: "Do you wish to save?".  A trace still running
  // is stopped before the window may close.
  BOOL CanClose() override;

  // A new black picture of the client size; nothing while a trace runs.
  virtual void ResizeImage();

  void WMSize(TMessage& msg) override;
  void WMTimer(TMessage& msg);

  // A running trace stops first, its file closed and its figures shown.
  void CMExit(TMessage& msg) override;
  void CMViewFrame(TMessage& msg) override;
  void CMRayMaxAge(TMessage& msg);
  void CMStart(TMessage& msg);
  void CMStop(TMessage& msg);

  // Replaces the drawing by the file's (the drawing's own Load) and
  // prepares it for tracing; false (after the load's own message) with an
  // empty drawing.  A running trace goes on with the new drawing.
  bool ReplaceDrawing(const std::string& path) override;

  // ---- fields, in the program's terms ------------------------------------------------
  // The frame's fields hold the drawing (never null: the lists trace
  // loads into stay, and DrawingName gives the TGA file its name), the
  // picture and its size and centre.
  std::vector<std::uint8_t> LineRed, LineBlue, LineGreen;  // the line being traced, by x
  TTgaFile TgaFile;
  std::int16_t TraceX = 0, TraceY = 0;  // the pixel the trace is at
  double FocalLength = 150.0;           // pixels
  std::int16_t PictureDone = 0;  // once a trace reached the last line; never reset
  std::int16_t Tracing = 0;
  std::int32_t LampRange = 500;  // handed to the Viewer
  std::int16_t ViewFrame[6];  // z near, x min, y min, z far, x max, y max
  std::int16_t ViewerMode = 0;
  double EyeDistance = 1000.0;
  double PreviewScale = 1000.0;
  // The computing core: the ray pool, the greatest ray age, the ray
  // counters and the hit outputs.  Its drawing is Drawing once prepared.
  TTracer Tracer;

 private:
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
