// Sweeping copies of objects round a circle.
#include "editor/ops/revolving.h"

#include <cmath>
#include <unordered_set>

#include "editor/ops/point_turns.h"
#include "editor/ops/record_copy.h"

using namespace editor::ops;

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

// The kinds in the order their copies are appended.
using TRevolveOrder = scene::TKindOrder<scene::TBitmapKind, scene::TDiscKind, scene::TPointKind, scene::TTagKind,
                                        scene::TBolKind, scene::TLightKind, scene::TLinesKind, scene::TRectKind,
                                        scene::TTriangleKind, scene::TBarKind, scene::TBoxKind, scene::TSolidBoxKind>;

TRevolveOutcome Revolve(TDrawing& d, const TPlane& plane, std::int16_t editMode, double step, std::int16_t connect) {
  const double s = std::fabs(step);
  if (!(s > 0.0)) return TRevolveOutcome::Done;
  if (!(std::ceil(kFullCircle / s) <= kMostCopies)) return TRevolveOutcome::TooManyCopies;

  // Only the records there on entry are sources: the bars that lines
  // become are not swept again.
  std::int32_t sources[kKindCount];
  scene::ForEachKind(scene::TAllKinds{}, [&](auto kind) { sources[kind.kIndex] = decltype(kind)::Count(d); });

  // Each source acted on gets a copy per angle, turned whole by the angle.
  auto sweep = [&](auto kind) {
    using Kind = decltype(kind);
    for (std::int32_t i = 1; i <= sources[Kind::kIndex]; ++i) {
      const auto& source = *Kind::List(d)[i];
      if (!ActsOnFlagOne(editMode, source.Selected)) continue;
      Sweep(s, [&](double a) {
        auto* copy = AppendCopy(d, kind, source);
        if (copy) plane.TurnWhole(*copy, a);
        return copy != nullptr;
      });
    }
  };

  // Lines: copies, or bars from the line turned by a - s (corners 3 and 2)
  // to the line turned by a (corners 0 and 1).  The lines whose copies were
  // all added are the ones to delete.
  std::unordered_set<const TLineObject*> revolved;
  auto sweepLines = [&] {
    for (std::int32_t i = 1; i <= sources[scene::TLinesKind::kIndex]; ++i) {
      const TLineObject& r = *d.LinesList[i];
      if (!ActsOnFlagOne(editMode, r.Selected)) continue;
      const bool complete = Sweep(s, [&](double a) {
        if (connect == 0) {
          TLineObject* copy = AppendCopy(d, scene::TLinesKind{}, r);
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
  };

  scene::ForEachKind(TRevolveOrder{}, [&](auto kind) {
    if constexpr (std::is_same_v<decltype(kind), scene::TLinesKind>)
      sweepLines();
    else
      sweep(kind);
  });

  // The revolved lines go; the walk looks at a slot again after a deletion
  // moved the last line into it.
  DeleteWhere(d.LinesList, d.LinesCount, [&](const TLineObject* r) { return revolved.count(r) != 0; },
              [&d](std::int32_t i) { scene::TLinesKind::Delete(d, i, true); });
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
