// The Options menu's dialogs (memory, intersection plane, drawing
// statistics), and the object library and the directories, which no menu
// item sends.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "editor/app/editor_frame.h"
#include "editor/dialogs/directories_dialog.h"
#include "editor/dialogs/intersect_dialog.h"
#include "editor/dialogs/library_dialog.h"
#include "editor/dialogs/memory_dialog.h"
#include "renderlib/drawing_info_dialog.h"

void TEditorFrame::CMMemoryInfo(TMessage&) { RunModal(new TMemoryDialog(this, "SD_Memory", Drawing)); }

void TEditorFrame::CMIntersection(TMessage&) {
  SetStatusText(1, "Set intersection");
  RunModal(new TIntersectDialog(this, "intersect"));
  SetStatusText(1, "");
  RedrawPerspective();
}

void TEditorFrame::CMDrawingStatistics(TMessage&) {
  const TDrawing& d = *Drawing;
  // The dialog shows 32-bit counts: a sum beyond them shows as the largest.
  const auto points = std::int32_t(std::min<std::int64_t>(PicturePoints(d), std::numeric_limits<std::int32_t>::max()));
  RunModal(new TDrawingInfoDialog(this, "INFODIALOG", d, points));
}

void TEditorFrame::CMLibrary(TMessage&) {
  char chosen[100] = {};
  RunOperation(
      "Library Objects",
      [&] {
        auto* dialog = new TLibraryDialog(this, "Library");
        dialog->Result = chosen;
        RunModal(dialog);
      },
      true);
}

void TEditorFrame::CMDirectories(TMessage&) {
  SetStatusText(1, "directories");
  RunModal(new TDirectoriesDialog(this, "dlg_dir", &Options));
  SetStatusText(1, "Ready");
}
