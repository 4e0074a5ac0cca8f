// The commands of the Options menu.
#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"
#include "editor/app/options_file.h"
#include "editor/ops/materials.h"
#include "owl/file_replacement.h"

void TEditorFrame::CMFlushTextures(TMessage&) {
  // The current material names a texture too: it follows the renumbering.
  RunOperation("Flushing...", [&] { FlushUnusedTextures(Drawing, {&CurrentAttributes}); }, false);
}

void TEditorFrame::CMSaveOptions(TMessage&) {
  // A failed write keeps the previous file whole, and says so: the settings
  // would otherwise be lost without a word.
  ofpstream os(editor::app::kOptionsFileName, platform::FileReplace::Atomic);
  editor::app::WriteOptions(os, Options);
  if (!os.close())
    BWCCMessageBox(HWindow, platform::WithLastFileFailure("\n\nCould not save options").c_str(), "Error",
                   MB_ICONEXCLAMATION);
}

void TEditorFrame::CMLoadOptions(TMessage&) {
  {
    ifpstream is(editor::app::kOptionsFileName);
    if (is.is_open()) editor::app::ReadOptions(is, Options);
  }
  RedrawPerspective();
}
