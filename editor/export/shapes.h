// The few primitives the scene languages know, and how the drawing's kinds
// break into them.  Shapes live only while one object is written.
#pragma once

#include <array>
#include <cstdint>

#include "scene/records.h"

namespace editor::exports {

// Width of the thin quads that stand for segments and points.
constexpr double kStripWidth = 3.0;

struct TQuad {
  TVector3D C[4];
  COLORREF Color;
  TAttributes Material;
};

struct TSegment {
  TVector3D S;
  TVector3D E;
  COLORREF Color;
  TAttributes Material;
};

struct TTriangle {
  TVector3D C[3];
  COLORREF Color;
  TAttributes Material;
};

TQuad QuadOf(const TBarObject& bar);
TSegment SegmentOf(const TLineObject& line);
TTriangle TriangleOf(const TTriangleObject& triangle);

// POV-Ray's strips: a quad from S to E (or on P), kStripWidth wide to the
// right and downwards.
TQuad StripOf(const TSegment& segment);
TQuad StripOf(const TPointObject& point);

// The outline of a rectangle (Corner[0]-[1], [1]-[2], [2]-[3], [3]-[0]).
std::array<TSegment, 4> EdgesOf(const TRectObject& rect);
// The twelve edges of a box: 0-1, 1-2, 2-3, 0-3, 4-5, 5-6, 6-7, 7-4, 0-4,
// 1-5, 2-6, 3-7.
std::array<TSegment, 12> EdgesOf(const TBoxObject& box);
// The six faces of a solid box: (0 1 2 3), (4 5 6 7), (0 1 5 4), (0 3 7 4),
// (3 2 6 7), (1 2 6 5).
std::array<TQuad, 6> FacesOf(const TBoxObject& box);

// Writes records 1 to count of a kind, each after the kind's comment line
// (none when comment is empty: the writer brings its own).
template <typename Record, typename Write, typename Sink>
void WriteEach(Sink& out, Record* const* list, std::int32_t count, const char* comment, Write write) {
  for (std::int32_t i = 1; i <= count; ++i) {
    out << comment;
    write(*list[i], out);
  }
}

}  // namespace editor::exports
