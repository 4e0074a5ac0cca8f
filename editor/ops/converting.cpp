// The conversions: one frame that walks the sources, appends their pieces
// and deletes what it converted, and the geometry of each conversion.
#include "editor/ops/converting.h"

#include <cmath>
#include <unordered_set>

#include "editor/ops/record_walk.h"

using namespace editor::ops;
using scene::TBarKind, scene::TBoxKind, scene::TBolKind, scene::TLinesKind, scene::TPointKind, scene::TRectKind,
    scene::TSolidBoxKind, scene::TTriangleKind;

TVector3D* Midpoint(TVector3D* result, TVector3D a, TVector3D b) {
  result->x = (a.x + b.x) / 2.0;
  result->y = (a.y + b.y) / 2.0;
  result->z = (a.z + b.z) / 2.0;
  return result;
}

namespace {

constexpr double kFullCircle = 6.283185307179586;

TVector3D Mid(const TVector3D& a, const TVector3D& b) {
  TVector3D m;
  Midpoint(&m, a, b);
  return m;
}

// ---- the pieces a conversion appends --------------------------------------------
// Each add returns 1, the number of pieces it tried, so a source can tell
// how many of its pieces should have arrived.

struct TPieces {
  TDrawing& d;
  TAttributes attributes;
  COLORREF color;

  int Line(const TVector3D& a, const TVector3D& b) {
    d.AddLines(a.x, a.y, a.z, b.x, b.y, b.z, attributes, color);
    return 1;
  }
  int Point(double x, double y, double z) {
    d.AddPoint(x, y, z, attributes, color);
    return 1;
  }
  int Triangle(const TVector3D& a, const TVector3D& b, const TVector3D& c) {
    d.AddTriangle(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, attributes, color);
    return 1;
  }
  int Bar(const TVector3D& a, const TVector3D& b, const TVector3D& c, const TVector3D& e) {
    d.AddBar(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, e.x, e.y, e.z, attributes, color);
    return 1;
  }
};

// Appends the pieces of one source; when some did not arrive, takes back
// the ones that did (they are the target kind's last records) and answers
// false.
template <typename Target, typename Pieces>
bool ConvertOne(TDrawing& d, Target, Pieces&& pieces) {
  const std::int32_t before = Target::Count(d);
  const int tried = pieces();
  if (Target::Count(d) - before == tried) return true;
  while (Target::Count(d) > before) Target::Delete(d, Target::Count(d), true);
  return false;
}

// The common frame: the sources are records 1..N of the source kind on
// entry acted on by the edit mode; every source converted in full is
// deleted afterwards.  The deletion walk looks at a slot again after each
// deletion, since the drawing moves the last record into it; pieces never
// match, so the ones so moved stay.
template <typename Source, typename Target, typename Pieces>
void Convert(TDrawing& d, Source, Target target, std::int16_t editMode, Pieces&& pieces) {
  using R = typename Source::Record;
  const std::int32_t n = Source::Count(d);
  if (n <= 0) return;
  std::unordered_set<const R*> converted;
  for (std::int32_t i = 1; i <= n; ++i) {
    const R& source = *Source::List(d)[i];
    if (!ActsOnFlagSet(editMode, source.Selected)) continue;
    TPieces add{d, source.Attributes, source.Color};
    if (ConvertOne(d, target, [&] { return pieces(source, add); })) converted.insert(&source);
  }
  DeleteWhere(Source::List(d), Source::Count(d), [&](const R* r) { return converted.count(r) != 0; },
              [&](std::int32_t i) { Source::Delete(d, i, true); });
}

// ---- geometry ---------------------------------------------------------------------

int BoxEdges(const TVector3D (&c)[8], TPieces& add) {
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {4, 5}, {5, 6},
                                        {6, 7}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  int tried = 0;
  for (const auto& e : kEdges) tried += add.Line(c[e[0]], c[e[1]]);
  return tried;
}

int QuadEdges(const TVector3D (&c)[4], TPieces& add) {
  return add.Line(c[0], c[1]) + add.Line(c[1], c[2]) + add.Line(c[2], c[3]) + add.Line(c[0], c[3]);
}

// The two angle families on a bol's surface.
TVector3D FamilyP(const TBolObject& b, double u, double v) {
  const double r = b.Radius;
  return {b.Center.x + r * std::sin(u) * std::cos(v), b.Center.y + r * std::sin(u) * std::sin(v),
          b.Center.z + r * std::cos(u)};
}
TVector3D FamilyQ(const TBolObject& b, double u, double v) {
  const double r = b.Radius;
  return {b.Center.x + r * std::sin(u) * std::cos(v), b.Center.y + r * std::cos(u),
          b.Center.z + r * std::sin(u) * std::sin(v)};
}

// Calls f(u, v) for u, then v = 0, step, 2 step, ... while not above 2 pi,
// the angles summed as floats.
template <typename F>
int ForEachAnglePair(float step, F&& f) {
  int tried = 0;
  for (float u = 0.0f; double(u) <= kFullCircle; u += step)
    for (float v = 0.0f; double(v) <= kFullCircle; v += step) tried += f(u, v);
  return tried;
}

// A point and a vector in single precision.
struct TFloat3 {
  float x, y, z;
};
TFloat3 ToFloat(const TVector3D& v) { return {float(v.x), float(v.y), float(v.z)}; }
TFloat3 FloatEdge(const TVector3D& from, const TVector3D& to) {
  return {float(to.x - from.x), float(to.y - from.y), float(to.z - from.z)};
}

// Calls f(t) for t = 0, step, 2 step, ... while not above 1, summed as floats.
template <typename F>
int ForEachParameter(float step, F&& f) {
  int tried = 0;
  for (float t = 0.0f; t <= 1.0f; t += step) tried += f(t);
  return tried;
}

// Points start + (end - start) t for t = 0, 0.25, ..., 1, in floats.
int FloatRun(const TVector3D& start, const TVector3D& end, TPieces& add) {
  const TFloat3 s = ToFloat(start);
  const TFloat3 e = FloatEdge(start, end);
  return ForEachParameter(0.25f, [&](float t) {
    const float x = s.x + e.x * t, y = s.y + e.y * t, z = s.z + e.z * t;
    return add.Point(x, y, z);
  });
}

}  // namespace

void ConvertBarsToTriangles(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TBarKind{}, TTriangleKind{}, editMode, [](const TBarObject& r, TPieces& add) {
    const auto& c = r.Corner;
    return add.Triangle(c[0], c[1], c[2]) + add.Triangle(c[2], c[3], c[0]);
  });
}

void SplitTriangles(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TTriangleKind{}, TTriangleKind{}, editMode, [](const TTriangleObject& r, TPieces& add) {
    const TVector3D c0 = r.Corner[0], c1 = r.Corner[1], c2 = r.Corner[2];
    const TVector3D m = Mid(c1, c2);
    return add.Triangle(m, c0, c1) + add.Triangle(c2, c0, m);
  });
}

void SplitBars(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TBarKind{}, TBarKind{}, editMode, [](const TBarObject& r, TPieces& add) {
    const TVector3D c0 = r.Corner[0], c1 = r.Corner[1], c2 = r.Corner[2], c3 = r.Corner[3];
    const TVector3D m01 = Mid(c0, c1), m12 = Mid(c1, c2), m23 = Mid(c2, c3), m30 = Mid(c3, c0);
    const TVector3D m = Mid(c2, c0);
    return add.Bar(c0, m01, m, m30) + add.Bar(c1, m01, m, m12) + add.Bar(c2, m12, m, m23) + add.Bar(c3, m30, m, m23);
  });
}

void ConvertBoxesToLines(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TBoxKind{}, TLinesKind{}, editMode,
          [](const TBoxObject& r, TPieces& add) { return BoxEdges(r.Corner, add); });
}

void ConvertSolidBoxesToLines(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TSolidBoxKind{}, TLinesKind{}, editMode,
          [](const TBoxObject& r, TPieces& add) { return BoxEdges(r.Corner, add); });
}

void ConvertBarsToLines(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TBarKind{}, TLinesKind{}, editMode,
          [](const TBarObject& r, TPieces& add) { return QuadEdges(r.Corner, add); });
}

void ConvertRectanglesToLines(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TRectKind{}, TLinesKind{}, editMode,
          [](const TRectObject& r, TPieces& add) { return QuadEdges(r.Corner, add); });
}

void ConvertTrianglesToLines(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TTriangleKind{}, TLinesKind{}, editMode, [](const TTriangleObject& r, TPieces& add) {
    const auto& c = r.Corner;
    return add.Line(c[0], c[1]) + add.Line(c[1], c[2]) + add.Line(c[2], c[0]);
  });
}

void ConvertBolsToLines(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TBolKind{}, TLinesKind{}, editMode,
          [](const TBolObject& r, TPieces& add) {
            return ForEachAnglePair(0.5f, [&](float u, float v) {
              const float back = v - 0.5f;
              return add.Line(FamilyP(r, u, v), FamilyP(r, u, back)) + add.Line(FamilyQ(r, u, v), FamilyQ(r, u, back));
            });
          });
}

void ConvertRectanglesToPoints(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TRectKind{}, TPointKind{}, editMode, [](const TRectObject& r, TPieces& add) {
    const auto& c = r.Corner;
    return FloatRun(c[0], c[1], add) + FloatRun(c[1], c[2], add) + FloatRun(c[2], c[3], add) +
           FloatRun(c[0], c[3], add);
  });
}

void ConvertLinesToPoints(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TLinesKind{}, TPointKind{}, editMode,
          [](const TLineObject& r, TPieces& add) { return FloatRun(r.Start, r.End, add); });
}

void ConvertBolsToPoints(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TBolKind{}, TPointKind{}, editMode,
          [](const TBolObject& r, TPieces& add) {
            return ForEachAnglePair(0.25f, [&](float u, float v) {
              const TVector3D p = FamilyP(r, u, v), q = FamilyQ(r, u, v);
              return add.Point(p.x, p.y, p.z) + add.Point(q.x, q.y, q.z);
            });
          });
}

void ConvertBarsToPoints(TDrawing* drawing, std::int16_t editMode) {
  Convert(*drawing, TBarKind{}, TPointKind{}, editMode,
          [](const TBarObject& r, TPieces& add) {
            const TFloat3 s = ToFloat(r.Corner[0]);
            const TFloat3 e1 = FloatEdge(r.Corner[0], r.Corner[1]);
            const TFloat3 e3 = FloatEdge(r.Corner[0], r.Corner[3]);
            return ForEachParameter(0.025f, [&](float a) {
              return ForEachParameter(0.025f, [&](float b) {
                const float x = s.x + e1.x * a + e3.x * b, y = s.y + e1.y * a + e3.y * b,
                            z = s.z + e1.z * a + e3.z * b;
                return add.Point(x, y, z);
              });
            });
          });
}

TConvertOutcome ConvertBoxesToPoints(TDrawing*, std::int16_t) { return TConvertOutcome::NotImplemented; }

void ConvertSolidBoxesToBars(TDrawing* drawing, std::int16_t editMode) {
  TDrawing& d = *drawing;
  // Each box converted in full goes at once, and its slot, which now holds
  // the last solid box, is looked at again.
  std::int32_t i = 1;
  while (i <= d.SolidBoxCount) {
    const TBoxObject& r = *d.SolidBoxList[i];
    bool done = false;
    if (ActsOnFlagSet(editMode, r.Selected)) {
      TPieces add{d, r.Attributes, r.Color};
      const auto& c = r.Corner;
      done = ConvertOne(d, TBarKind{}, [&] {
        return add.Bar(c[0], c[1], c[2], c[3]) + add.Bar(c[4], c[5], c[6], c[7]) + add.Bar(c[0], c[4], c[7], c[3]) +
               add.Bar(c[0], c[4], c[5], c[1]) + add.Bar(c[3], c[7], c[6], c[2]) + add.Bar(c[1], c[5], c[6], c[2]);
      });
    }
    if (done)
      TSolidBoxKind::Delete(d, i, true);
    else
      ++i;
  }
}
