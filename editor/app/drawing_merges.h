// Another drawing file's objects added to the drawing, as File > Merge and
// Edit > Paste add them.  Both go through the drawing's Merge (the objects
// arrive selected, after the drawing's own, with the file's texture
// bitmaps after the drawing's) and then put right what Merge leaves:
//   - a merged object's texture id (and, for a merge, a wall's) named a
//     texture bitmap of its file; it is made to name the same picture among
//     the drawing's;
//   - the drawing counts as changed when anything arrived (Merge itself
//     clears Modified, as a load does), and keeps its Modified otherwise.
// Paste also keeps the drawing's walls (the buffer's are those of the
// moment of the copy) and adds no texture bitmap that the drawing already
// holds, pixel for pixel and by name.
#pragma once

#include "scene/drawing.h"

namespace editor::app {

void MergeDrawingFile(TDrawing& drawing, const char* path);
void PasteDrawingFile(TDrawing& drawing, const char* path);

}  // namespace editor::app
