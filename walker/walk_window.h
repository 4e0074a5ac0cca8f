// walker's application and main window: a drawing opened from the File
// menu, shown as a perspective wireframe on black, turned and walked into
// with the keyboard.
//
// Keys: "H" and "P" turn the scene up and down about the viewer, "K" and
// "M" to the left and right, "L" walks 3 units forward; only the capital
// letters act.  The arrow keys Up, Down, Left and Right stand for "H",
// "P", "K" and "M" and keypad 5 for "L", the letters whose scan codes they
// carry.  Every character is echoed at (1, 1) and the whole view is drawn
// anew after every key, every paint and every Open.
#pragma once

#include <cstdint>
#include <memory>

#include "owl/application.h"
#include "owl/file_dialog.h"
#include "owl/window.h"
#include "scene/drawing.h"

namespace walker {

// Menu commands.
enum : UINT {
  CM_FILEOPEN = 102,
  CM_EXIT = 108,
};

// The longest path the window keeps, terminator included.
constexpr std::size_t kFileNameSize = 150;

// The key turns, in radians, and the step forward, in scene units.
constexpr double kTurnAngle = 0.1;
constexpr double kStep = 3.0;

// The class library's open dialog, offering drawings.
class TWalkFileDialog : public TFileDialog {
 public:
  TWalkFileDialog(TWindowsObject* parent, LPSTR path, std::size_t pathSize);
};

class TWalkWindow : public TWindow {
 public:
  TWalkWindow(TWindowsObject* parent, LPCSTR title);
  ~TWalkWindow() override;

  LPSTR GetClassName() override;
  void SetupWindow() override;

  // The drawing named by FileName into Drawing: 1, or 0 after the loader's
  // message with nothing loaded.  Drawing must be empty.
  std::int16_t LoadDrawing();
  void FreeDrawing();
  // The scene step units nearer.
  void MoveForward(double step);
  // Draws the whole scene into a picture of the client area and shows it.
  void RedrawView();

  void WMPaint(TMessage& msg) override;
  void WMChar(TMessage& msg);
  void WMKeyDown(TMessage& msg);
  void CMFileOpen(TMessage& msg);
  void CMExit(TMessage& msg);

  // The viewer's point: the centre of the turns and, by its z, the near
  // plane of the projection.  Never changed.
  std::int16_t ViewerX = 0, ViewerY = 0, ViewerZ = 0;
  double EyeDistance = 1000.0;
  double ViewScale = 1000.0;
  std::int32_t LampRange = 500;
  // The loaded objects, their lists and counts and the walls block of the
  // last file (kept, never used); null while nothing is loaded.
  std::unique_ptr<TDrawing> Drawing;
  char FileName[kFileNameSize] = "noname.3d";
  std::int16_t Loaded = 0;
  // The projection centre, set at every redraw from the outer size.
  std::int16_t CenterX = 0, CenterY = 0;
  std::int16_t ShadingMode = 0;

  DECLARE_RESPONSE_TABLE(TWalkWindow);

 private:
  // What a key does, after its echo: a turn or a step for the capital
  // letters, then the redraw.
  void Walk(char key);
};

class TWalkApp : public TApplication {
 public:
  using TApplication::TApplication;
  void InitMainWindow() override;
};

}  // namespace walker
