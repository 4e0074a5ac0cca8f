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
#include "scene/kinds.h"

namespace {

// The current attributes go into every selected object of ten kinds:
// lamps, tags and texture bitmaps keep theirs.
using TGivenMaterialKinds =
    scene::TKindOrder<scene::TTriangleKind, scene::TBolKind, scene::TDiscKind, scene::TBarKind, scene::TSolidBoxKind,
                      scene::TBoxKind, scene::TLinesKind, scene::TPointKind, scene::TRectKind, scene::TBitmapKind>;

void GiveSelectedTheMaterial(TDrawing& d, const TAttributes& a) {
  scene::ForEachRecordOf(TGivenMaterialKinds{}, d, [&a](auto& r) {
    if (r.Selected != 0) r.Attributes = a;
  });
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
