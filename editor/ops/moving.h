// Moving objects along one axis, and stepping them towards or away from the
// perspective view's 3D cursor.
//
// Edit mode 1 acts on every object; any other value on the objects whose
// Selected is 1.  Every stored point of an object moves (a disc's rim with
// its centre); radii, normals, colours and pixels stay.  Texture bitmaps
// have no place and never move.  Modified is not set.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

// Adds step to the x (y, z) of every point of the objects acted on.
void MoveObjectsX(double step, TDrawing* drawing, std::int16_t editMode);
void MoveObjectsY(double step, TDrawing* drawing, std::int16_t editMode);
void MoveObjectsZ(double step, TDrawing* drawing, std::int16_t editMode);

// Moves the objects 5 units on each axis, against the sign of the cursor's
// coordinate on it (a coordinate of 0 counts as positive); triangle corners
// v become (4v + c) / 4.5 instead, c the cursor.
void StepObjectsInward(double x, double y, double z, TDrawing* drawing, std::int16_t editMode);
// The same with every sense reversed and triangle corners (4v + c) / 5.
void StepObjectsOutward(double x, double y, double z, TDrawing* drawing, std::int16_t editMode);
