// Converting objects between kinds, or splitting them into smaller objects
// of their own kind.
//
// Each conversion takes the objects of its source kind (edit mode 1: every
// one; any other value: those whose Selected is not 0), appends their
// pieces with the source's attributes and colour, then deletes the sources
// it converted.  A source whose pieces could not all be added (the drawing
// has warned for each failed add) keeps its place and loses none of its
// data: the pieces it did get are taken back.  Pieces are never selected,
// so they are never converted by the same call.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

// result := (a + b) / 2 per coordinate; returns result.
TVector3D* Midpoint(TVector3D* result, TVector3D a, TVector3D b);

// Bars into triangles (c0, c1, c2) and (c2, c3, c0).
void ConvertBarsToTriangles(TDrawing* drawing, std::int16_t editMode);
// Triangles into (m, c0, c1) and (c2, c0, m), m the midpoint of c1 and c2.
void SplitTriangles(TDrawing* drawing, std::int16_t editMode);
// Bars into four bars through the edge midpoints and the midpoint of c0, c2.
void SplitBars(TDrawing* drawing, std::int16_t editMode);

// Into line segments: a wireframe box's twelve edges, the four edges of a
// bar or rect, a bol's wire sphere of 338 segments, the twelve edges of a
// solid box, the three sides of a triangle.
void ConvertBoxesToLines(TDrawing* drawing, std::int16_t editMode);
void ConvertBarsToLines(TDrawing* drawing, std::int16_t editMode);
void ConvertBolsToLines(TDrawing* drawing, std::int16_t editMode);
void ConvertRectanglesToLines(TDrawing* drawing, std::int16_t editMode);
void ConvertSolidBoxesToLines(TDrawing* drawing, std::int16_t editMode);
void ConvertTrianglesToLines(TDrawing* drawing, std::int16_t editMode);

// Into points: five per rect edge (20 per rect), five per segment, 1352 on
// a bol's surface, a grid of 41 x 41 on a bar.  The rect, segment and bar
// points are interpolated in single precision.
void ConvertRectanglesToPoints(TDrawing* drawing, std::int16_t editMode);
void ConvertLinesToPoints(TDrawing* drawing, std::int16_t editMode);
void ConvertBolsToPoints(TDrawing* drawing, std::int16_t editMode);
void ConvertBarsToPoints(TDrawing* drawing, std::int16_t editMode);
enum class TConvertOutcome {
  Done,
  NotImplemented,  // nothing is converted, for the caller to say so
};

// Converts nothing: NotImplemented.
TConvertOutcome ConvertBoxesToPoints(TDrawing* drawing, std::int16_t editMode);

// Each solid box into the six bars of its faces.
void ConvertSolidBoxesToBars(TDrawing* drawing, std::int16_t editMode);
