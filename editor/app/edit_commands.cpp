// The commands of the Edit menu.
#include "editor/app/editor_frame.h"
#include "editor/ops/attach.h"
#include "editor/ops/resizing.h"

// Runs through RunOperation with no caption and true as its last argument, where Round Off passes
// false.
void TEditorFrame::CMAttachToClosest(TMessage&) {
  RunOperation(nullptr, [&] { AttachToClosest(Drawing); }, true);
}

// Rounds off the drawing's values in the current edit mode.
void TEditorFrame::CMRoundOff(TMessage&) {
  RunOperation("Rounding off values", [&] { RoundOffValues(Drawing, EditMode); }, false);
}
