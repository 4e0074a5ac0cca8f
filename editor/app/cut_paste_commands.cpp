// Edit > Cut, Copy, Paste and Delete: the selected objects through the cut
// and copy buffer "temp.cut", a .3d file of the editor's own.
#include "bwcc/bwcc.h"
#include "editor/app/drawing_merges.h"
#include "editor/app/editor_frame.h"
#include "scene/drawing_file.h"
#include "scene/kinds.h"

namespace {

constexpr const char* kCutBuffer = "temp.cut";

// Deletes, kind by kind, every object that selected() takes, looking at the
// same slot again after a delete (the kind's last object moves into it).
// Selected points and lamps go too: left behind, a Cut and its Paste would
// double them.
template <typename Selected>
void DeleteSelected(TDrawing& d, Selected selected) {
  scene::ForEachKind(scene::TPlacedKinds{}, [&](auto kind) {
    using Kind = decltype(kind);
    for (std::int32_t i = 1; i <= Kind::Count(d);) {
      if (selected(Kind::List(d)[i]->Selected))
        Kind::Delete(d, i, true);
      else
        ++i;
    }
  });
}

}  // namespace

void TEditorFrame::CMEditCopy(TMessage&) { SaveOwnFile(kCutBuffer, OwnFile::CutBuffer, 0); }

void TEditorFrame::CMEditDelete(TMessage&) {
  DeleteSelected(*Drawing, [](std::int16_t selected) { return selected != 0; });
  RedrawPerspective();
}

void TEditorFrame::CMEditCut(TMessage&) {
  // Only what reached the buffer leaves the drawing: nothing when the
  // buffer could not be written, and only the objects the buffer takes.
  if (SaveOwnFile(kCutBuffer, OwnFile::CutBuffer, 0).empty()) return;
  DeleteSelected(*Drawing, [](std::int16_t selected) { return selected == 1; });
  RedrawPerspective();
}

void TEditorFrame::CMEditPaste(TMessage&) {
  const std::string buffer = OwnFiles.NameFor(kCutBuffer);
  if (buffer.empty() || FileExists(buffer.c_str()) != 1) {
    BWCCMessageBox(HWindow, "Buffer is empty\n You Should  first copy or cut something before it can be pasted",
                   "Warning", 0);
    return;
  }
  editor::app::PasteDrawingFile(*Drawing, buffer.c_str());
  RedrawPerspective();
}
