// Revolving: copies of objects turned through a full circle about an axis
// parallel to one coordinate axis.
//
// For every object acted on (edit mode 1: every object; otherwise the
// objects whose Selected is 1) the drawing receives copies turned by
// 0, s, 2s, ... while below 2 pi, each of the object's own kind.  With the
// connect flag not 0, line segments are swept into bars instead, each bar
// joining the segment turned by a to the segment turned by a - s.  The
// revolved line segments are deleted afterwards; every other source stays.
// Copies made by the call are never revolved again.  Texture bitmaps are
// never revolved.
//
// The step is taken by its magnitude, so a negative step sweeps the same
// circle; a step of 0 (or not a number) adds nothing, and a step so small
// that an object would get more than 1,000,000 copies adds nothing either,
// for the caller to say so.  A line whose copies could not all be added
// (the drawing has warned) is kept.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

enum class TRevolveOutcome {
  Done,
  TooManyCopies,  // the step asks for more than 1,000,000 copies of each object: nothing is added
};

// The centre is given in the order of the plane's point turn.
TRevolveOutcome RevolveObjectsXY(double cx, double cy, std::int16_t editMode, double step, TDrawing* drawing,
                                 std::int16_t connect);
TRevolveOutcome RevolveObjectsZX(double cz, double cx, std::int16_t editMode, double step, TDrawing* drawing,
                                 std::int16_t connect);
TRevolveOutcome RevolveObjectsZY(double cz, double cy, std::int16_t editMode, double step, TDrawing* drawing,
                                 std::int16_t connect);
