// The bounds of the scene's objects.
#pragma once

#include "scene/drawing.h"

// Widens the six bounds by every point of every object (discs, bols and
// lights by their centre plus and minus the radius on each axis).  The
// bounds start at -1000 for the largest and 1000 for the smallest values,
// so they never come out inside that cube.
void SceneBounds(double* largestX, double* smallestX, double* largestY, double* smallestY, double* largestZ,
                 double* smallestZ, TDrawing* drawing);
