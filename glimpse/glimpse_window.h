// glimpse's application and main window: a drawing from the command line
// or the File menu, traced one primary ray per pixel, 39 pixels every
// 10 ms, into the window's picture.
#pragma once

#include <cstdint>

#include "glimpse/quick_tracer.h"
#include "owl/application.h"
#include "renderlib/picture_frame.h"

namespace glimpse {

// Menu commands: the frame's and Options > Ray Max Age.
using enum renderlib::TFrameCommand;
enum : UINT { CM_RAYMAXAGE = 114 };

constexpr UINT_PTR kTraceTimer = 1;
constexpr UINT kTracePeriodMs = 10;
constexpr long double kDefaultMaxRayAge = 100000.0L;

// The program's greatest ray age, kept for Options > Ray Max Age; the quick
// trace does not depend on it.
extern long double MaxRayAge;

class TGlimpseWindow : public renderlib::TPictureFrame {
 public:
  // commandLine: the whole command line, the name of a drawing to load.
  TGlimpseWindow(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine);
  ~TGlimpseWindow() override;

  void SetupWindow() override;
  BOOL CanClose() override;
  void FreeDrawing() override;
  // The derived fields of a loaded drawing; then the move of the scene in
  // front of the camera by d along z.
  void PrepareScene();
  void ShiftScene(double d);
  // Both, the scene moved by kSceneShift.
  bool PrepareDrawing() override;
  // A trace stops before File > Open: the drawing it traces is about to go.
  void StopForOpen(TMessage& msg) override { CMStop(msg); }
  // A picture of the client area's new size, black; nothing while tracing,
  // and nothing when the client area is the one the picture was made for
  // (a window restored after minimising).
  virtual void ResizeImage();

  void WMSize(TMessage& msg) override;
  void WMTimer(TMessage& msg);
  void CMViewFrame(TMessage& msg) override;
  void CMRayMaxAge(TMessage& msg);
  void CMStart(TMessage& msg);
  void CMStop(TMessage& msg);

  std::int16_t PictureDone = 0;  // a picture has been traced to its last pixel; never reset
  std::int16_t Tracing = 0;
  std::int32_t LampRange = 500;  // handed to the Viewer
  std::int16_t ViewerMode = 0;
  double FocalLength = kFocalLength;
  double PreviewScale = 1000.0;
  // z near, x min, y min, z far, x max, y max, handed to the Viewer.
  std::int16_t ViewFrame[6] = {100 - 1000, -100, -100, 100, 100, 100};
  double EyeDistance = 1000.0;
  TQuickTracer Tracer;  // the traced drawing and the last bitmap hit
  TQuickTrace Trace;    // the pixel the tracer is at

  DECLARE_RESPONSE_TABLE(TGlimpseWindow);
};

class TGlimpseApp : public TApplication {
 public:
  using TApplication::TApplication;
  void InitMainWindow() override;
};

}  // namespace glimpse
