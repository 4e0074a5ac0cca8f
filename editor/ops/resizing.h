// Resizing objects about their own centres, and rounding off coordinates.
//
// Edit mode 1 acts on every object; any other value on the objects whose
// Selected is not 0.  Neither sets Modified.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

// Every vertex V of lines, bars, rects, bitmaps, triangles, boxes and solid
// boxes becomes C + factor (V - C), C the object's centre (a line's
// midpoint; the midpoint of corners 0 and 2, or 0 and 6 for boxes; for a
// triangle the midpoint of corner 2 and the midpoint of corners 0 and 1).
// Bols and lights keep their centre and get radius * factor.  Discs,
// points, tags and texture bitmaps stay.
void ResizeObjects(TDrawing* drawing, double factor, std::int16_t editMode);

// Truncates toward zero every coordinate of lines, bars, triangles,
// bitmaps, rects, boxes and solid boxes, the centres of discs (whose rims
// move with them), bols and lights, and the positions of tags.  Points,
// radii and normals stay.
void RoundOffValues(TDrawing* drawing, std::int16_t editMode);
