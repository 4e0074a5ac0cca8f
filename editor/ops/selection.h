// The selection: setting, clearing and flipping the Selected flags of the
// drawing, and picking the objects that have a vertex near a point.
//
// None of these routines adds, deletes or reorders records, sets the
// drawing's Modified flag or redraws; the callers redraw.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

namespace editor::ops {

// 1 when a - tol < b < a + tol (both bounds strict), else 0.
std::int16_t Within(double a, double b, double tol);

}  // namespace editor::ops

// Selected := 1 (or 0) for every triangle, line, rect, bar, box, solid box,
// bol, point and bitmap.  Discs, tags and lights keep their flags.
void SelectAll(TDrawing* drawing);
void DeselectAll(TDrawing* drawing);

// Flips the flag of every record of the twelve kinds that have one.
void ToggleSelections(TDrawing* drawing);

// The picks flip, once per record, the flag of every record that has a
// vertex strictly inside the cube of half-width tol around (x, y, z), and
// return how many they flipped (at most 32767 is reported).  A tolerance of
// 0 or below picks nothing.
std::int16_t PickDiscs(TDiscObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol);
std::int16_t PickTriangles(TTriangleObject** list, std::int32_t count, double x, double y, double z,
                           std::int16_t tol);
std::int16_t PickLines(TLineObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol);
std::int16_t PickRects(TRectObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol);
std::int16_t PickBars(TBarObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol);
// Boxes or solid boxes, whichever list is given.
std::int16_t PickBoxes(TBoxObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol);
std::int16_t PickPoints(TPointObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol);
std::int16_t PickBitmaps(TBitmapObject** list, std::int32_t count, double x, double y, double z,
                         std::int16_t tol);
std::int16_t PickTags(TTagObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol);
// A bol is picked when its centre lies no farther than Radius + tol from
// the point (a sphere, not a cube; the bound included).
std::int16_t PickBols(TBolObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol);
