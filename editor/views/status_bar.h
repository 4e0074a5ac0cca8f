// The editor's status bar: a 20-pixel strip across the top of the frame
// with three text fields on a bitmap background.  Field 1 carries the
// progress texts of the commands and the 3D cursor's position, field 3 the
// edit mode; field 2 stays empty.  Texts are set on the fields themselves.
#pragma once

#include "owl/controls.h"
#include "owl/window.h"

class StatBar : public TWindow {
 public:
  // The frame makes it at (0, 0), its client width wide and 20 high.
  StatBar(TWindowsObject* parent, int x, int y, int w, int h);
  ~StatBar() override;

  void GetWindowClass(WNDCLASS& wc) override;
  LPSTR GetClassName() override;
  void SetupWindow() override;
  // The background: BITMAP_1's ends and stretched middle, BITMAP_2 as the
  // separators at x 140 and 340.  No bitmap outlives the call.
  virtual void PaintBackground();

  void WMPaint(TMessage& msg) override;

  TStatic* Field1;
  TStatic* Field2;
  TStatic* Field3;
  HBITMAP Bitmap2 = nullptr;
  HBITMAP Bitmap1 = nullptr;

  DECLARE_RESPONSE_TABLE(StatBar);
};
