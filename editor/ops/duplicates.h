// Removing duplicates: deleting objects that have an identical copy later
// in their own list, for ten kinds, whatever the edit mode.
//
// Two objects are identical when every stored field is equal bit for bit
// (so 0.0 and -0.0 differ, and a selected object differs from an
// unselected copy); derived vectors take no part.  Of two identical objects
// the one with the lower index goes.  Deleting moves the list's last record
// into the freed slot, and that record is not compared again in the same
// pass, so one pass can leave duplicates that the next one removes.  Tags,
// bitmaps and texture bitmaps are never examined.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

void RemoveDuplicates(TDrawing* drawing);

// 1 when a record identical to the given one lies at an index from first
// up to the kind's count, else 0.
std::int16_t HasDuplicateDisc(TDrawing* drawing, TDiscObject record, std::int32_t first);
std::int16_t HasDuplicateLines(TDrawing* drawing, TLineObject record, std::int32_t first);
std::int16_t HasDuplicateBar(TDrawing* drawing, TBarObject record, std::int32_t first);
std::int16_t HasDuplicateRect(TDrawing* drawing, TRectObject record, std::int32_t first);
std::int16_t HasDuplicateTriangle(TDrawing* drawing, TTriangleObject record, std::int32_t first);
std::int16_t HasDuplicateBol(TDrawing* drawing, TBolObject record, std::int32_t first);
std::int16_t HasDuplicateLight(TDrawing* drawing, TBolObject record, std::int32_t first);
std::int16_t HasDuplicatePoint(TDrawing* drawing, TPointObject record, std::int32_t first);
// kind is DRAW_BOX (the wireframe boxes) or DRAW_SOLIDBOX.
std::int16_t HasDuplicateBox(TDrawing* drawing, TBoxObject record, std::int32_t first, std::int16_t kind);
