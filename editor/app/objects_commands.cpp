// The commands of the Objects menu: duplicates, the Convert family and the
// selection; and the formula entry, which no menu item sends.
#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"
#include "editor/dialogs/formula_dialog.h"
#include "editor/ops/converting.h"
#include "editor/ops/duplicates.h"
#include "editor/ops/selection.h"

void TEditorFrame::CMRemoveDuplicates(TMessage&) {
  RunOperation("Removing Duplicates", [&] { RemoveDuplicates(Drawing); }, true);
}

// The Convert family: the operation on every object of the kind in Edit
// mode, on the selected ones in Correct mode.
#define CONVERT_COMMAND(handler, operation) \
  void TEditorFrame::handler(TMessage&) { RunOperation(nullptr, [&] { operation(Drawing, EditMode); }, true); }
CONVERT_COMMAND(CMBarsToTriangles, ConvertBarsToTriangles)
CONVERT_COMMAND(CMSplitTriangles, SplitTriangles)
CONVERT_COMMAND(CMSplitBars, SplitBars)
CONVERT_COMMAND(CMBoxesToLines, ConvertBoxesToLines)
CONVERT_COMMAND(CMBarsToLines, ConvertBarsToLines)
CONVERT_COMMAND(CMBolsToLines, ConvertBolsToLines)
CONVERT_COMMAND(CMRectanglesToLines, ConvertRectanglesToLines)
CONVERT_COMMAND(CMRectanglesToPoints, ConvertRectanglesToPoints)
CONVERT_COMMAND(CMLinesToPoints, ConvertLinesToPoints)
CONVERT_COMMAND(CMBolsToPoints, ConvertBolsToPoints)
CONVERT_COMMAND(CMBarsToPoints, ConvertBarsToPoints)
#undef CONVERT_COMMAND

void TEditorFrame::CMBoxesToPoints(TMessage&) {
  RunOperation(
      nullptr,
      [&] {
        if (ConvertBoxesToPoints(Drawing, EditMode) == TConvertOutcome::NotImplemented)
          BWCCMessageBox(nullptr, "Not implemented yet", "Warning", 0);
      },
      true);
}

void TEditorFrame::CMToggleSelections(TMessage&) {
  RunOperation(nullptr, [&] { ToggleSelections(Drawing); }, true);
}

void TEditorFrame::CMDeselectAll(TMessage&) {
  RunOperation(nullptr, [&] { DeselectAll(Drawing); }, true);
}

void TEditorFrame::CMSelectAll(TMessage&) {
  RunOperation(nullptr, [&] { SelectAll(Drawing); }, true);
}

void TEditorFrame::CMFormula(TMessage&) {
  RunOperation(
      "Edit Formula", [&] { RunModal(new TFormulaDialog(this, "form", Drawing, CurrentAttributes, CurrentColor)); },
      true);
}
