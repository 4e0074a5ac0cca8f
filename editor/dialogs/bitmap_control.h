// The picture of one texture bitmap, painted pixel by pixel into a black
// rectangle of a dialog template (the texture-bitmap browser's picture).
//
// The control's window is W x H pixels.  A texture bitmap larger than it in
// either direction is sampled: pixel (x, y) of the control, for x 1 to
// W - 2 and y 1 to H - 2, shows Columns[x * (Width div W)][y * (Height div
// H)], so a picture less than twice the control's size shows its top left
// at full scale, and in a direction in which the picture is smaller than
// the control its first column or row repeats.  A smaller picture is shown
// at full scale on a black field, without its outer ring of pixels.  A
// texture bitmap without pixels (0 wide or 0 high) shows the black field.
#pragma once

#include "owl/controls.h"

struct TBitmapObject;

class TBitmapControl : public TControl {
 public:
  TBitmapControl(TWindowsObject* parent, int resourceId);
  ~TBitmapControl() override;

  LPSTR GetClassName() override;
  // The default painting, then the picture.
  void WMPaint(TMessage& msg) override;
  // Shows this texture bitmap (not owned) at once.
  void SetPicture(const TBitmapObject* bitmap);

  const TBitmapObject* Bitmap = nullptr;

 private:
  void PaintPicture();
};
