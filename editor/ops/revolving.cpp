// Sweeping copies of objects round a circle.
#include "editor/ops/revolving.h"

#include <cmath>
#include <unordered_set>

#include "editor/ops/point_turns.h"
#include "editor/ops/record_copy.h"
#include "editor/ops/record_walk.h"

using namespace editor::ops_detail;

namespace {

constexpr double kFullCircle = 6.283185307179586;

// The most copies one object may get: a smaller step would fill the memory
// (and keep the editor busy) for a circle no picture can show.
constexpr double kMostCopies = 1000000;

using TPointTurn = void (*)(TVector3D*, double, double, double);
using TVectorTurn = void (*)(TVector3D*, double);

struct TPlane {
  double c1, c2;  // the centre in the order of the point turn
  TPointTurn point;
  TVectorTurn vector;

  void Turn(TVector3D& v, double angle) const { point(&v, angle, c1, c2); }

  // Every point of a record, and a disc's normal as a direction.
  template <typename R>
  void TurnWhole(R& r, double angle) const {
    ForEachPoint(r, [&](TVector3D& v) { Turn(v, angle); });
    if constexpr (std::is_same_v<R, TDiscObject>) vector(&r.Normal, angle);
  }
};

// Calls copy(a) for a = 0, s, 2s, ... while a < 2 pi, a running sum; copy
// answers whether its add succeeded.  Gives whether every add did.
template <typename Copy>
bool Sweep(double s, Copy&& copy) {
  bool complete = true;
  for (double a = 0.0; a < kFullCircle;) {
    if (!copy(a)) complete = false;
    const double next = a + s;
    if (!(next > a)) break;  // a step too small to move the angle any more
    a = next;
  }
  return complete;
}

TRevolveOutcome Revolve(TDrawing& d, const TPlane& plane, std::int16_t editMode, double step, std::int16_t connect) {
  const double s = std::fabs(step);
  if (!(s > 0.0)) return TRevolveOutcome::Done;
  if (!(std::ceil(kFullCircle / s) <= kMostCopies)) return TRevolveOutcome::TooManyCopies;

  // Only the records there on entry are sources.
  const std::int32_t bitmaps = d.BitmapCount, discs = d.DiscCount, points = d.PointCount, tags = d.TagCount,
                     bols = d.BolCount, lights = d.LightCount, lines = d.LinesCount, rects = d.RectCount,
                     triangles = d.TriangleCount, bars = d.BarCount, boxes = d.BoxCount,
                     solidBoxes = d.SolidBoxCount;

  // Each source acted on gets a copy per angle, turned whole by the angle.
  auto sweep = [&](auto** const& list, std::int32_t n, auto&& copyOf) {
    for (std::int32_t i = 1; i <= n; ++i) {
      const auto& source = *list[i];
      if (!ActsOnFlagOne(editMode, source.Selected)) continue;
      Sweep(s, [&](double a) {
        auto* copy = copyOf(source);
        if (copy) plane.TurnWhole(*copy, a);
        return copy != nullptr;
      });
    }
  };
  auto same = [&d](const auto& r) { return AppendCopy(d, r); };

  sweep(d.BitmapList, bitmaps, same);
  sweep(d.DiscList, discs, same);
  sweep(d.PointList, points, same);
  sweep(d.TagList, tags, same);
  sweep(d.BolList, bols, [&d](const TBolObject& r) { return AppendCopy(d, r, TBolKind::Bol); });
  sweep(d.LightList, lights, [&d](const TBolObject& r) { return AppendCopy(d, r, TBolKind::Light); });

  // Lines: copies, or bars from the line turned by a - s (corners 3 and 2)
  // to the line turned by a (corners 0 and 1).  The lines whose copies were
  // all added are the ones to delete.
  std::unordered_set<const TLineObject*> revolved;
  for (std::int32_t i = 1; i <= lines; ++i) {
    const TLineObject& r = *d.LinesList[i];
    if (!ActsOnFlagOne(editMode, r.Selected)) continue;
    const bool complete = Sweep(s, [&](double a) {
      if (connect == 0) {
        TLineObject* copy = AppendCopy(d, r);
        if (copy) plane.TurnWhole(*copy, a);
        return copy != nullptr;
      }
      const TVector3D &p = r.Start, &q = r.End;
      const std::int32_t n = d.BarCount;
      d.AddBar(p.x, p.y, p.z, q.x, q.y, q.z, q.x, q.y, q.z, p.x, p.y, p.z, r.Attributes, r.Color);
      if (d.BarCount == n) return false;
      TBarObject& bar = *d.BarList[d.BarCount];
      plane.Turn(bar.Corner[0], a);
      plane.Turn(bar.Corner[1], a);
      plane.Turn(bar.Corner[2], a - s);
      plane.Turn(bar.Corner[3], a - s);
      return true;
    });
    if (complete) revolved.insert(&r);
  }

  sweep(d.RectList, rects, same);
  sweep(d.TriangleList, triangles, same);
  sweep(d.BarList, bars, same);
  sweep(d.BoxList, boxes, [&d](const TBoxObject& r) { return AppendCopy(d, r, TBoxKind::Box); });
  sweep(d.SolidBoxList, solidBoxes, [&d](const TBoxObject& r) { return AppendCopy(d, r, TBoxKind::SolidBox); });

  // The revolved lines go; the walk looks at a slot again after a deletion
  // moved the last line into it.
  DeleteWhere(d.LinesList, d.LinesCount, [&](const TLineObject* r) { return revolved.count(r) != 0; },
              [&d](std::int32_t i) { d.DeleteLines(i, 1); });
  return TRevolveOutcome::Done;
}

}  // namespace

TRevolveOutcome RevolveObjectsXY(double cx, double cy, std::int16_t editMode, double step, TDrawing* drawing,
                                 std::int16_t connect) {
  return Revolve(*drawing, {cx, cy, RotatePointXY, RotateVectorXY}, editMode, step, connect);
}

TRevolveOutcome RevolveObjectsZX(double cz, double cx, std::int16_t editMode, double step, TDrawing* drawing,
                                 std::int16_t connect) {
  return Revolve(*drawing, {cz, cx, RotatePointZX, RotateVectorZX}, editMode, step, connect);
}

TRevolveOutcome RevolveObjectsZY(double cz, double cy, std::int16_t editMode, double step, TDrawing* drawing,
                                 std::int16_t connect) {
  return Revolve(*drawing, {cz, cy, RotatePointZY, RotateVectorZY}, editMode, step, connect);
}
