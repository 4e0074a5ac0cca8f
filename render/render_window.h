// render's application and main window: the drawing named on the command
// line or opened from the File menu, swept by the cutting plane on a 10 ms
// timer into the window's picture.
//
// States of the window (DrawingLoaded, Running, PictureExists): empty (0 0
// 0), ready (1 0 0), sweeping (1 1 0), picture (1 0 1: stopped or ended),
// resumed (1 1 1: Continue from picture).
#pragma once

#include <cstdint>

#include "owl/application.h"
#include "render/slice_sweep.h"
#include "renderlib/picture_frame.h"

namespace render {

// Menu commands: the frame's and Options > Max Distance.
using enum renderlib::TFrameCommand;
enum : UINT { CM_MAXDISTANCE = 109 };

constexpr UINT_PTR kSweepTimer = 1;
constexpr UINT kSweepPeriodMs = 10;

class TRenderWindow : public renderlib::TPictureFrame {
 public:
  // commandLine: the whole command line, the name of a drawing to load.
  TRenderWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine);
  ~TRenderWindow() override;

  void SetupWindow() override;
  BOOL CanClose() override;
  void FreeDrawing() override;
  // Solid boxes to bars, then the derived fields the sweep reads; false
  // (after a message, the drawing freed) when memory runs out.
  bool PrepareDrawing() override;
  // A sweep stops before File > Open: what it has drawn is its picture, and
  // the drawing it cut is about to go.
  void StopForOpen(TMessage& msg) override { CMStop(msg); }

  void WMTimer(TMessage& msg);
  void WMSize(TMessage& msg) override;
  void CMViewFrame(TMessage& msg) override;
  void CMMaxDistance(TMessage& msg);
  void CMStart(TMessage& msg);
  void CMStop(TMessage& msg);
  void CMContinue(TMessage& msg);

  std::int32_t MaxViewed = kDefaultMaxViewed;  // where lamp light has faded to nothing
  std::int16_t PictureExists = 0;              // a sweep has stopped or ended
  std::int16_t Running = 0;                    // the sweep timer runs
  std::int16_t ViewerMode = 0;
  double Scale = 1000.0;
  // z from, x from, y from, z to, x to, y to: the sweep runs from z to to z
  // from.
  std::int16_t ViewFrame[6] = {-300, -100, -100, 300, 100, 100};
  double EyeDistance = 1000.0;
  TSweep Sweep;  // the plane's depth and step, and the records it cuts

  DECLARE_RESPONSE_TABLE(TRenderWindow);

 private:
  // Makes the picture anew at the client area's size; false when the
  // window shut down for want of a bitmap.
  bool RemakePicture();
  void StopTimer();
};

class TRenderApp : public TApplication {
 public:
  using TApplication::TApplication;
  void InitMainWindow() override;
};

}  // namespace render
