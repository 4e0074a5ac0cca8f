// The values dialog (template "VALUES_DLG"): the objects of one kind, one
// at a time.  A radio button picks the kind, the scroll bar the object; the
// list shows its coordinates, each line a label and the value with five
// decimals ("y1 200.00000").  The colour and material buttons and the
// "Object Selected" box change the object at once, and for rectangles,
// bars and bitmaps the value field sets the coordinate of the picked line
// as it is typed.  OK and Cancel only close the dialog.
//
//   TValuesDialog(frame, "values_dlg", drawing, draw type)
//
// A kind that is none of the twelve ("Unknown tool id") shows no object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "owl/controls.h"
#include "owl/dialog.h"
#include "scene/drawing.h"

class TValuesDialog : public TDialog {
 public:
  TValuesDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing, std::int16_t kind);
  ~TValuesDialog() override;

  void SetupWindow() override;
  // The kind's radio, the object's number, selection and lines, an empty
  // value field; with reset the count is taken again and the last object
  // shown.
  void Refresh(std::int16_t reset);
  void ListValues();

  void SelectKind(TMessage& msg);
  void ScrollObject(TMessage& msg);
  void PickLine(TMessage& msg);
  void EditValue(TMessage& msg);
  void ChooseObjectColor(TMessage& msg);
  void EditObjectAttributes(TMessage& msg);
  void ToggleSelected(TMessage& msg);

  // What the dialog shows and changes of one object; null where the kind
  // has no such field.
  struct TObjectFields {
    std::int16_t* Selected = nullptr;
    COLORREF* Color = nullptr;
    TAttributes* Attributes = nullptr;
    TVector3D* Corners = nullptr;  // the corners the value field sets
    std::vector<std::string> Lines;
  };
  // Object ObjectNumber of the shown kind; Selected null when there is none.
  TObjectFields CurrentObject();

  // ---- members, in declared order ------------------------------------------------
  std::int16_t SelectedLine = 0;  // the line the value field refers to
  TDrawing* Drawing;              // not owned
  std::int16_t Kind;              // a draw-type code
  TStatic* NumberText;
  std::int32_t Count = 0;         // the kind's count when it was last chosen
  std::int32_t ObjectNumber = 0;  // 1-based; 0 for none
  TScrollBar* ObjectBar;
  TGroupBox* KindGroup;
  TRadioButton* KindRadios[12];
  TCheckBox* SelectedBox;
  TListBox* LineList;
  TEdit* ValueField;

  DECLARE_RESPONSE_TABLE(TValuesDialog);

 private:
  bool KnownKind() const;
  std::int32_t CountOf(std::int16_t kind) const;
  void SetValueField(const std::string& text);
  bool filling_ = false;  // the program, not the user, is setting the value field
};
