/*
 * Breaks the drawing's records into the exporters' primitives, each carrying the record's colour
 * and attributes. Bars, lines and triangles copy their corners across unchanged. Strips widen a
 * segment or a point by kStripWidth in x and y only, keeping z. Box edges and faces pick corners
 * by fixed index tables.
 */
#include "editor/export/shapes.h"

namespace editor::exports {

namespace {

// z is kept, so a strip lies flat at its source's depth.
TVector3D Moved(const TVector3D& p, double dx, double dy) { return {p.x + dx, p.y + dy, p.z}; }

TSegment Edge(const TVector3D* corner, int from, int to, COLORREF color, const TAttributes& material) {
  return {corner[from], corner[to], color, material};
}

}  // namespace

TQuad QuadOf(const TBarObject& bar) {
  return {{bar.Corner[0], bar.Corner[1], bar.Corner[2], bar.Corner[3]}, bar.Color, bar.Attributes};
}

TSegment SegmentOf(const TLineObject& line) { return {line.Start, line.End, line.Color, line.Attributes}; }

TTriangle TriangleOf(const TTriangleObject& triangle) {
  return {{triangle.Corner[0], triangle.Corner[1], triangle.Corner[2]}, triangle.Color, triangle.Attributes};
}

// S = (0,0,0) and E = (10,0,0) give corners (0,0), (13,0), (13,3) and (0,3), all at z 0.
TQuad StripOf(const TSegment& s) {
  return {{s.S, Moved(s.E, kStripWidth, 0), Moved(s.E, kStripWidth, kStripWidth), Moved(s.S, 0, kStripWidth)},
          s.Color,
          s.Material};
}

TQuad StripOf(const TPointObject& point) {
  const TVector3D& p = point.Position;
  return {{p, Moved(p, kStripWidth, 0), Moved(p, kStripWidth, kStripWidth), Moved(p, 0, kStripWidth)},
          point.Color,
          point.Attributes};
}

std::array<TSegment, 4> EdgesOf(const TRectObject& r) {
  const TVector3D* c = r.Corner;
  return {Edge(c, 0, 1, r.Color, r.Attributes), Edge(c, 1, 2, r.Color, r.Attributes),
          Edge(c, 2, 3, r.Color, r.Attributes), Edge(c, 3, 0, r.Color, r.Attributes)};
}

std::array<TSegment, 12> EdgesOf(const TBoxObject& b) {
  // Corners 0 to 3 form one face and 4 to 7 the opposite one; the last four edges join corner i to
  // corner i + 4.
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {4, 5}, {5, 6},
                                        {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  std::array<TSegment, 12> edges;
  for (int i = 0; i < 12; ++i) edges[i] = Edge(b.Corner, kEdges[i][0], kEdges[i][1], b.Color, b.Attributes);
  return edges;
}

std::array<TQuad, 6> FacesOf(const TBoxObject& b) {
  // Each face lists its four corners in order around it: the two end faces first, then the four
  // sides.
  static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                       {0, 3, 7, 4}, {3, 2, 6, 7}, {1, 2, 6, 5}};
  std::array<TQuad, 6> faces;
  for (int i = 0; i < 6; ++i) {
    const int* f = kFaces[i];
    faces[i] = {{b.Corner[f[0]], b.Corner[f[1]], b.Corner[f[2]], b.Corner[f[3]]}, b.Color, b.Attributes};
  }
  return faces;
}

}  // namespace editor::exports
