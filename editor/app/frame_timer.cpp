// The frame's 100 ms tick: the autosave, continuous turning, the redraw of
// the four views when anything turned, and the report of a started program
// that failed.
#include <cstdint>

#include "editor/app/drawing_fingerprint.h"
#include "editor/app/editor_frame.h"
#include "editor/ops/turning.h"

void TEditorFrame::WMTimer(TMessage&) {
  if (Ticking != 1) return;

  // Step 1: the autosave, when the counter reaches the interval exactly.
  // The counter wraps as an unsigned number would, so an interval below it
  // fires again only after the wrap.
  Options.AutosaveCounter = std::int32_t(std::uint32_t(Options.AutosaveCounter) + 1u);
  if (Options.AutosaveCounter == Options.AutosaveInterval) {
    Options.AutosaveCounter = 0;
    SaveOwnFile(AutosaveName(Options.DrawingName).c_str(), OwnFile::Autosave);
  }

  // Step 2: the turning, X-Y before Z-Y before Z-X.  The drawing counts as
  // changed when any object moved.
  bool changed = false;
  const bool turning = Options.XYTurning == 1 || Options.ZYTurning == 1 || Options.ZXTurning == 1;
  const std::uint64_t before = turning ? editor::app::DrawingFingerprint(*Drawing) : 0;
  if (Options.XYTurning == 1) {
    editor::ops::RotateObjectsXY(Drawing, AxisPoint.x, AxisPoint.y, EditMode, XYTurnAngle);
    changed = true;
  }
  if (Options.ZYTurning == 1) {
    editor::ops::RotateObjectsZY(Drawing, AxisPoint.z, AxisPoint.y, EditMode, ZYTurnAngle);
    changed = true;
  }
  if (Options.ZXTurning == 1) {
    editor::ops::RotateObjectsZX(Drawing, AxisPoint.z, AxisPoint.x, EditMode, ZXTurnAngle);
    changed = true;
  }
  if (turning && editor::app::DrawingFingerprint(*Drawing) != before) Drawing->Modified = 1;
  if (Drawing->RedrawRequest == 1) {
    Drawing->RedrawRequest = 0;
    changed = true;
  }
  if (changed) RedrawAllViews();

  // Step 3: a started program that has ended with a failure is reported.
  ReportEndedPrograms();
}
