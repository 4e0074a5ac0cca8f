// The Edit menu's dialogs: the current material, the values of one object,
// the mirror planes, the walls, the turn angles and the axis point; and the
// dialogs of the controls panel.
#include "editor/app/editor_frame.h"
#include "editor/dialogs/bol_type_dialog.h"
#include "editor/dialogs/material_dialog.h"
#include "editor/dialogs/mirror_dialog.h"
#include "editor/dialogs/resize_dialog.h"
#include "editor/dialogs/three_value_dialog.h"
#include "editor/dialogs/values_dialog.h"
#include "editor/dialogs/walls_dialog.h"
#include "editor/ops/mirroring.h"

namespace {

template <typename R>
void SetSelected(R** list, std::int32_t count, const TAttributes& a) {
  for (std::int32_t i = 1; i <= count; ++i)
    if (list[i]->Selected != 0) list[i]->Attributes = a;
}

// The current attributes into every selected object of ten kinds: lamps,
// tags and texture bitmaps keep theirs.
void GiveSelectedTheMaterial(TDrawing& d, const TAttributes& a) {
  SetSelected(d.TriangleList, d.TriangleCount, a);
  SetSelected(d.BolList, d.BolCount, a);
  SetSelected(d.DiscList, d.DiscCount, a);
  SetSelected(d.BarList, d.BarCount, a);
  SetSelected(d.SolidBoxList, d.SolidBoxCount, a);
  SetSelected(d.BoxList, d.BoxCount, a);
  SetSelected(d.LinesList, d.LinesCount, a);
  SetSelected(d.PointList, d.PointCount, a);
  SetSelected(d.RectList, d.RectCount, a);
  SetSelected(d.BitmapList, d.BitmapCount, a);
}

}  // namespace

void TEditorFrame::CMSetAttributes(TMessage&) {
  RunOperation(
      nullptr,
      [&] {
        RunModal(new TMaterialDialog(this, "Material", &CurrentAttributes, Drawing));
        GiveSelectedTheMaterial(*Drawing, CurrentAttributes);
      },
      false);
}

void TEditorFrame::CMEditValues(TMessage&) {
  RunOperation("Edit Values", [&] { RunModal(new TValuesDialog(this, "values_dlg", Drawing, Options.DrawType)); },
               true);
}

void TEditorFrame::CMMirror(TMessage&) {
  RunOperation(
      "Mirroring",
      [&] {
        std::int16_t x = 0, y = 0, z = 0;
        // Whichever button closes the dialog, the ticked planes mirror.
        RunModal(new TMirrorDialog(this, "SD_MirrorDlg", &x, &y, &z));
        if (x == 1 || y == 1 || z == 1) {
          MirrorObjects(AxisPoint.x, AxisPoint.y, AxisPoint.z, x, y, z, Drawing, EditMode);
          RedrawPerspective();
        }
      },
      false);
}

void TEditorFrame::CMWalls(TMessage&) {
  RunOperation("set options", [&] { RunModal(new TWallsDialog(this, "Walls", Drawing)); }, true);
}

void TEditorFrame::CMTurnAngle(TMessage&) {
  // The angles stay in radians while the dialog shows them in degrees, so
  // continuous turning goes on at the angle last typed.
  RunModal(new TTurnDialog(this, "TurnDialog", &XYTurnAngle, &ZXTurnAngle, &ZYTurnAngle));
}

void TEditorFrame::CMAxis(TMessage&) {
  RunModal(new TAxisDialog(this, "SD_Axis", &AxisPoint.x, &AxisPoint.y, &AxisPoint.z));
}

int TEditorFrame::RunMaterialDialog(TAttributes* block) {
  int result = IDCANCEL;
  RunOperation(nullptr, [&] { result = RunModal(new TMaterialDialog(this, "Material", block, Drawing)); }, false);
  return result;
}

int TEditorFrame::RunResizeDialog(TWindowsObject* parent, double* percentage) {
  return RunModal(new TResizeDialog(parent, "DIALOG_2", percentage));
}

int TEditorFrame::RunBolTypeDialog(TWindowsObject* parent, std::int16_t* bolType) {
  return RunModal(new TBolTypeDialog(parent, "BolTypeDialog", bolType));
}
