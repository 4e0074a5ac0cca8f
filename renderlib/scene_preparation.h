// Getting a loaded drawing ready for tracing: the derived fields that the
// intersection tests read, and the move of the whole scene in front of the
// camera.  Both work in place on the drawing's records.
#pragma once

#include "scene/drawing.h"

namespace renderlib {

// Line directions; edges and face normals of solid boxes; edges and normals
// of bars, triangles and picture bitmaps.  Normals are cross products of
// the edges scaled to length 1 when longer than 1.
void PrepareScene(TDrawing& drawing);

// Adds d to the z of every point the tracer uses: solid-box corners, disc
// rims and centres, bol and lamp centres, line ends, bar, triangle and
// picture-bitmap corners.  Rects, wireframe boxes, points and tags stay.
void ShiftScene(TDrawing& drawing, double d);

// The shift of every loaded drawing that trace and glimpse trace: the scene
// moved in front of the camera, which sits at z = 0.
constexpr double kSceneShift = 1000.0;

}  // namespace renderlib
