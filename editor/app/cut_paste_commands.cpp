// Edit > Cut, Copy, Paste and Delete: the selected objects through the cut
// and copy buffer "temp.cut", a .3d file of the editor's own.
#include "bwcc/bwcc.h"
#include "editor/app/drawing_merges.h"
#include "editor/app/editor_frame.h"
#include "scene/drawing_file.h"

namespace {

constexpr const char* kCutBuffer = "temp.cut";

// Deletes, kind by kind, every object that selected() takes, looking at the
// same slot again after a delete (the kind's last object moves into it).
template <typename Selected>
void DeleteSelected(TDrawing& d, Selected selected) {
  const auto kind = [&](auto** const& list, const std::int32_t& count, auto remove) {
    for (std::int32_t i = 1; i <= count;) {
      if (selected(list[i]->Selected))
        remove(i);
      else
        ++i;
    }
  };
  kind(d.DiscList, d.DiscCount, [&](std::int32_t i) { d.DeleteDisc(i, 1); });
  kind(d.TriangleList, d.TriangleCount, [&](std::int32_t i) { d.DeleteTriangle(i, 1); });
  kind(d.TagList, d.TagCount, [&](std::int32_t i) { d.DeleteTag(i, 1); });
  kind(d.LinesList, d.LinesCount, [&](std::int32_t i) { d.DeleteLines(i, 1); });
  kind(d.BarList, d.BarCount, [&](std::int32_t i) { d.DeleteBar(i, 1); });
  kind(d.RectList, d.RectCount, [&](std::int32_t i) { d.DeleteRect(i, 1); });
  kind(d.BolList, d.BolCount, [&](std::int32_t i) { d.DeleteBol(i, 1); });
  kind(d.BitmapList, d.BitmapCount, [&](std::int32_t i) { d.DeleteBitmap(i, 1); });
  kind(d.BoxList, d.BoxCount, [&](std::int32_t i) { d.DeleteBox(i, 1); });
  kind(d.SolidBoxList, d.SolidBoxCount, [&](std::int32_t i) { d.DeleteSolidBox(i, 1); });
  // Selected points and lamps go too: left behind, a Cut and its Paste would
  // double them.
  kind(d.PointList, d.PointCount, [&](std::int32_t i) { d.DeletePoint(i, 1); });
  kind(d.LightList, d.LightCount, [&](std::int32_t i) { d.DeleteLight(i, 1); });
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
  editor::PasteDrawingFile(*Drawing, buffer.c_str());
  RedrawPerspective();
}
