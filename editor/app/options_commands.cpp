// The commands of the Options menu.
#include "editor/app/editor_frame.h"
#include "editor/ops/materials.h"

void TEditorFrame::CMFlushTextures(TMessage&) {
  // The current material names a texture too: it follows the renumbering.
  RunOperation("Flushing...", [&] { FlushUnusedTextures(Drawing, {&CurrentAttributes}); }, false);
}
