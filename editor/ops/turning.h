// Turning the objects of the drawing about an axis parallel to one
// coordinate axis (the frame's continuous turning).
//
// Every stored point of an object acted on turns with the plane's point
// turn about the centre (a disc's centre and rim, its normal with the
// plane's vector turn); radii, colours and attributes stay.  Edit mode 1
// turns every object, any other value the objects whose Selected is 1.
// Texture bitmaps never turn.  Modified is not set.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

namespace editor::ops {

// The centre is given in the order of the plane's point turn.
void RotateObjectsXY(TDrawing* drawing, double cx, double cy, std::int16_t editMode, double angle);
void RotateObjectsZX(TDrawing* drawing, double cz, double cx, std::int16_t editMode, double angle);
void RotateObjectsZY(TDrawing* drawing, double cz, double cy, std::int16_t editMode, double angle);

}  // namespace editor::ops
