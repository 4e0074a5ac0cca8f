// The walls dialog (template "WALLS"): the drawing's five walls edited in
// place, a row each for the sky, floor, left, right and back wall: the use
// switch, the colour (the system colour dialog) and the material (the
// material dialog on the wall's block).  OK and Cancel only close it; "All
// on" and "All off" do nothing.
//
//   TWallsDialog(frame, "Walls", drawing)
#pragma once

#include "owl/controls.h"
#include "owl/dialog.h"
#include "scene/drawing.h"

class TWallsDialog : public TDialog {
 public:
  TWallsDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing);
  ~TWallsDialog() override;

  void SetupWindow() override;

  // One wall of a row: its use switch, colour and material in the walls
  // block.
  struct Wall {
    std::int16_t* Use;
    COLORREF* Color;
    TAttributes* Attributes;
  };
  enum Row { Sky, Floor, Left, Right, Back, Rows };
  Wall WallOf(Row row);

  void ToggleWall(Row row);
  void ChooseWallColor(Row row);
  void EditWallAttributes(Row row);

  void SkyUse(TMessage&);
  void FloorUse(TMessage&);
  void LeftUse(TMessage&);
  void RightUse(TMessage&);
  void BackUse(TMessage&);
  void SkyColor(TMessage&);
  void FloorColor(TMessage&);
  void LeftColor(TMessage&);
  void RightColor(TMessage&);
  void BackColor(TMessage&);
  void SkyAttributes(TMessage&);
  void FloorAttributes(TMessage&);
  void LeftAttributes(TMessage&);
  void RightAttributes(TMessage&);
  void BackAttributes(TMessage&);

  // ---- members, in declared order ------------------------------------------------
  TButton* ColorButtons[Rows];
  TButton* AttributeButtons[Rows];
  TCheckBox* UseBoxes[Rows];
  TDrawing* Drawing;  // not owned

  DECLARE_RESPONSE_TABLE(TWallsDialog);
};
