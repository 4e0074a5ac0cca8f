// Attach to closest: joining objects whose vertices lie close together.
//
// A vertex v is in range of a target p when p - 10 < v < p + 10 on each
// axis.  Snapping to p moves every object with a vertex in range so that
// the vertex lies on p: rects, bars, bitmaps, boxes and solid boxes are
// translated as a whole (again for every later corner that the move brings
// into range), a triangle's corner or a line's end alone is set to p, bols,
// lights and tags go to p, and a disc's centre goes to p with its rim.
// Points and texture bitmaps take no part.  Modified is not set.
#pragma once

#include "scene/drawing.h"

// Offers every vertex of every object but points, kind by kind (tags, discs
// by their centre, bols, lights, lines, rects, triangles, bars, bitmaps,
// boxes, solid boxes), record by record, each at the place it has when its
// turn comes, as a target to SnapToPoint.
void AttachToClosest(TDrawing* drawing);

// Snaps every object of the drawing that has a vertex in range of (x, y, z)
// onto it.
void SnapToPoint(double x, double y, double z, TDrawing* drawing);
