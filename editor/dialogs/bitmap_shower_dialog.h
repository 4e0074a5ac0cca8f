// The texture-bitmap browser (template "BITMAPSHOWER"): the picture and
// name of one texture bitmap of the drawing at a time.  "Next" steps back
// to the previous one and "Last" on to the following one; OK and Cancel
// close.  The material dialog opens it only for a drawing with texture
// bitmaps:
//
//   TBitmapShowerDialog(material dialog, "BitmapShower", drawing)
#pragma once

#include <cstdint>

#include "editor/dialogs/bitmap_control.h"
#include "owl/controls.h"
#include "owl/dialog.h"
#include "scene/drawing.h"

class TBitmapShowerDialog : public TDialog {
 public:
  TBitmapShowerDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing);
  ~TBitmapShowerDialog() override;

  void SetupWindow() override;
  // The name and picture of texture bitmap Current.
  void ShowCurrent();
  void Following(TMessage& msg);  // "Last"
  void Previous(TMessage& msg);   // "Next"

  // ---- members, in declared order ------------------------------------------------
  TStatic* NameText;
  TDrawing* Drawing;  // not owned
  std::int32_t Current = 1;  // the texture bitmap shown, 1-based
  TBitmapControl* Picture;

  DECLARE_RESPONSE_TABLE(TBitmapShowerDialog);
};
