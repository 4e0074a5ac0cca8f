// Turning one point or one direction vector about an axis parallel to a
// coordinate axis, in one of the three coordinate planes.
//
// Angles are in radians.  Each plane has a sine axis s and a cosine axis c
// (X-Y: s = x, c = y; Z-X: s = x, c = z; Z-Y: s = y, c = z); a positive
// angle moves the c axis towards the s axis.  The point turns take their
// centre in the order of the plane's name (X-Y: cx, cy; Z-X: cz, cx;
// Z-Y: cz, cy); the vector turns turn about the origin.  The coordinate the
// plane does not contain is never read or written.
//
// A point whose c equals the centre's is placed through a small guard
// (0.001 for the X-Y point turn, 0.0001 for the others) instead of a
// division by zero, so it lands a guard's width off the exact turn.
#pragma once

#include "scene/records.h"

void RotatePointXY(TVector3D* point, double angle, double cx, double cy);
void RotatePointZX(TVector3D* point, double angle, double cz, double cx);
void RotatePointZY(TVector3D* point, double angle, double cz, double cy);

void RotateVectorXY(TVector3D* vector, double angle);
void RotateVectorZX(TVector3D* vector, double angle);
void RotateVectorZY(TVector3D* vector, double angle);
