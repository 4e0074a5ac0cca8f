// Dropping every object onto one face of the room box, and the tests that
// stop a point on its way (shared with the spray).
//
// Along the command's axis, objects with corners are shifted as a whole
// until their outermost corner on the side of the face lies on it; bols,
// lights and discs end with their centre one radius inside it (a disc's rim
// follows); tags are put on it.  Points travel towards it one unit at a
// time and stop at the first position that reaches or passes the level,
// lies inside or on a bol, or has met a bar on the way.  Every object of
// the drawing is dropped whatever the edit mode.  Modified is not set.
//
// A point whose coordinate is too large for a step of 1 to change it
// stays where it is.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

namespace editor::ops {

double Square(double x);

}  // namespace editor::ops

// 1 when p lies inside or on the bol: its distance from the centre is at
// most the radius.
std::int16_t InsideBol(const TBolObject& bol, const TVector3D& p);

// 1 when a point that steps from `from` to `to` meets the bar: `to` lies on
// the bar's plane, or the step crosses it, at a place within the
// parallelogram of Corner 0, 1 and 3.  A bar of no area is never met.
std::int16_t MeetsBar(const TBarObject& bar, const TVector3D& from, const TVector3D& to);

// The levels are the room box's values truncated toward zero.
void DropToFloor(TDrawing* drawing, std::int32_t level);      // floor y: towards larger y
void DropToSky(TDrawing* drawing, std::int32_t level);        // top y: towards smaller y
void DropToLeftWall(TDrawing* drawing, std::int32_t level);   // left x: towards smaller x
void DropToRightWall(TDrawing* drawing, std::int32_t level);  // right x: towards larger x
void DropToBackWall(TDrawing* drawing, std::int32_t level);   // back z: towards larger z
void DropToFront(TDrawing* drawing, std::int32_t level);      // front z: towards smaller z
