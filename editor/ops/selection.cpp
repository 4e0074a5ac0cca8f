// Selecting, deselecting, toggling and picking.
#include "editor/ops/selection.h"

#include <limits>

#include "editor/ops/number_helpers.h"
#include "scene/kinds.h"

namespace editor::ops {

// Both bounds are strict, so a tolerance of 0 or below gives 0, as does any comparison with a
// value that is not a number.
std::int16_t Within(double a, double b, double tol) { return a - tol < b && b < a + tol ? 1 : 0; }

}  // namespace editor::ops

namespace {

// The kinds that SelectAll and DeselectAll set.
using TSelectableKinds =
    scene::TKindOrder<scene::TTriangleKind, scene::TLinesKind, scene::TRectKind, scene::TBarKind, scene::TBoxKind,
                      scene::TSolidBoxKind, scene::TBolKind, scene::TPointKind, scene::TBitmapKind>;

// Writes the value whatever the flag held before, for every record of the nine kinds listed above.
void SetSelectable(TDrawing& d, std::int16_t value) {
  scene::ForEachRecordOf(TSelectableKinds{}, d, [value](auto& r) { r.Selected = value; });
}

// p - t < v < p + t on each axis, written as the picks have it.
bool InCube(const TVector3D& v, double x, double y, double z, double t) {
  // Equivalent to |v - p| < t on every axis; a vertex exactly t away on one axis is not inside.
  return v.x + t > x && v.x - t < x && v.y + t > y && v.y - t < y && v.z + t > z && v.z - t < z;
}

// Flips each record at its first vertex inside the cube; the count is
// reported in 16 bits, held at the largest 16-bit value rather than wrapped.
template <typename R, typename Vertices>
std::int16_t Pick(R** list, std::int32_t count, Vertices&& hit) {
  // Counted in 32 bits so that a list of, say, 40000 hits reports 32767 instead of wrapping to a
  // negative 16-bit value.
  std::int32_t flipped = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    // hit returns at the first vertex inside, so a record with several vertices near the point is
    // still flipped only once.
    if (!hit(*list[i])) continue;
    ToggleFlag(list[i]->Selected);
    ++flipped;
  }
  return std::int16_t(flipped > std::numeric_limits<std::int16_t>::max() ? std::numeric_limits<std::int16_t>::max()
                                                                          : flipped);
}

// Builds a predicate that tests corners 0 to N-1 only, so triangles test three corners and rects,
// bars and bitmaps four; the tolerance arrives converted from the 16-bit value to double.
template <typename R, std::size_t N>
auto AnyCorner(double x, double y, double z, double t) {
  // Captures by value, so the predicate can be handed to Pick after this call returns.
  return [=](const R& r) {
    for (std::size_t k = 0; k < N; ++k)
      if (InCube(r.Corner[k], x, y, z, t)) return true;
    return false;
  };
}

}  // namespace

void SelectAll(TDrawing* drawing) { SetSelectable(*drawing, 1); }
void DeselectAll(TDrawing* drawing) { SetSelectable(*drawing, 0); }

// Ignores edit mode and touches every record of the placed kinds, flipping each flag once.
void ToggleSelections(TDrawing* drawing) {
  scene::ForEachRecordOf(scene::TPlacedKinds{}, *drawing, [](auto& r) { ToggleFlag(r.Selected); });
}

// The centre is tested before the eight rim points; any one of them inside the cube picks the
// disc.
std::int16_t PickDiscs(TDiscObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol) {
  const double t = tol;
  return Pick(list, count, [=](const TDiscObject& r) {
    if (InCube(r.Center, x, y, z, t)) return true;
    for (const auto& v : r.Rim)
      if (InCube(v, x, y, z, t)) return true;
    return false;
  });
}

std::int16_t PickTriangles(TTriangleObject** list, std::int32_t count, double x, double y, double z,
                           std::int16_t tol) {
  return Pick(list, count, AnyCorner<TTriangleObject, 3>(x, y, z, tol));
}

// A line is picked by either end; points between the ends never count.
std::int16_t PickLines(TLineObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol) {
  const double t = tol;
  return Pick(list, count,
              [=](const TLineObject& r) { return InCube(r.Start, x, y, z, t) || InCube(r.End, x, y, z, t); });
}

std::int16_t PickRects(TRectObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol) {
  return Pick(list, count, AnyCorner<TRectObject, 4>(x, y, z, tol));
}

std::int16_t PickBars(TBarObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol) {
  return Pick(list, count, AnyCorner<TBarObject, 4>(x, y, z, tol));
}

// Uses Within on each axis, the same strict test as InCube written with the bounds the other way
// round, over every corner of the box record.
std::int16_t PickBoxes(TBoxObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol) {
  const double t = tol;
  return Pick(list, count, [=](const TBoxObject& r) {
    for (const auto& v : r.Corner)
      if (editor::ops::Within(v.x, x, t) && editor::ops::Within(v.y, y, t) && editor::ops::Within(v.z, z, t))
        return true;
    return false;
  });
}

std::int16_t PickPoints(TPointObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol) {
  const double t = tol;
  return Pick(list, count, [=](const TPointObject& r) { return InCube(r.Position, x, y, z, t); });
}

std::int16_t PickBitmaps(TBitmapObject** list, std::int32_t count, double x, double y, double z,
                         std::int16_t tol) {
  return Pick(list, count, AnyCorner<TBitmapObject, 4>(x, y, z, tol));
}

std::int16_t PickTags(TTagObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol) {
  const double t = tol;
  return Pick(list, count, [=](const TTagObject& r) { return InCube(r.Position, x, y, z, t); });
}

// A sphere test: centre (3, 4, 0), point at the origin, radius 2 and tolerance 3 give a distance
// of 5 against a reach of 5, and the bol is picked because the bound is included; with tolerance 0
// a point within the radius still picks.
std::int16_t PickBols(TBolObject** list, std::int32_t count, double x, double y, double z, std::int16_t tol) {
  const double t = tol;
  return Pick(list, count, [=](const TBolObject& r) {
    const double dx = r.Center.x - x, dy = r.Center.y - y, dz = r.Center.z - z;
    // Radius is added to the tolerance, so the reach grows with the bol's size.
    return t + r.Radius >= Sqrt(dx * dx + dy * dy + dz * dz);
  });
}
