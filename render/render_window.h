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
#include "render/picture_frame.h"
#include "render/slice_sweep.h"

namespace render {

// Menu commands.
enum : UINT {
  CM_FILEOPEN = 102,
  CM_SAVESCREENAS = 104,
  CM_EXIT = 108,
  CM_MAXDISTANCE = 109,
  CM_STOP = 111,
  CM_START = 112,
  CM_CONTINUE = 113,
  CM_VIEWFRAME = 115,
  CM_IMAGESTATISTICS = 116,
  CM_HELPINDEX = 901,
  CM_ABOUT = 999,
};

constexpr UINT_PTR kSweepTimer = 1;
constexpr UINT kSweepPeriodMs = 10;

class TRenderWindow : public slice::TPictureFrame {
 public:
  // commandLine: the whole command line, the name of a drawing to load.
  TRenderWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine);
  ~TRenderWindow() override;

  void SetupWindow() override;
  BOOL CanClose() override;
  void FreeDrawing() override;
  // Solid boxes to bars, then the derived fields the sweep reads; false
  // (after a message, the drawing freed) when memory runs out.
  bool PrepareScene();

  void WMTimer(TMessage& msg);
  void WMSize(TMessage& msg) override;
  void CMFileOpen(TMessage& msg);
  void CMSaveScreenAs(TMessage& msg);
  void CMExit(TMessage& msg);
  void CMImageStatistics(TMessage& msg);
  void CMViewFrame(TMessage& msg);
  void CMMaxDistance(TMessage& msg);
  void CMStart(TMessage& msg);
  void CMStop(TMessage& msg);
  void CMContinue(TMessage& msg);
  void CMHelpIndex(TMessage& msg);
  void CMAbout(TMessage& msg);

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
