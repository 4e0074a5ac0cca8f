// The spray: a burst of points sent into the depth of the scene from one
// clicked position, each drifting a little sideways at random.
//
// Each point flies from (x, y, z) by (dx, dy, 0.8) per step, dx and dy
// drawn from the standard pseudo-random generator, until it lies inside or
// on a bol, has met a bar, or has taken the step limit; there it is added
// with the attributes and colour given.  Points 1 up to but not including
// count are sprayed (49 for a count of 50).  Only the generator's state
// lasts from one spray to the next.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

void SprayPoints(TDrawing* drawing, std::int16_t x, std::int16_t y, std::int16_t z, std::int32_t count,
                 std::int32_t stepLimit, TAttributes attributes, COLORREF color);
