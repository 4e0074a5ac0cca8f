// The six drops, the bol and bar tests, and the walk of a point.
//
// A point walks in steps of exactly 1.0 and a far-off point would take as
// many steps as it is far from the wall.  The walk therefore skips, in one
// addition, every stretch where no test can stop it and where adding 1.0
// step by step is exact; only near a bol, a bar or the level does it step
// and test one unit at a time.  The positions it stops at are those of the
// plain one-unit walk.
#include "editor/ops/dropping.h"

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "editor/ops/record_walk.h"

using namespace editor::ops;

namespace editor::ops {

double Square(double x) { return x * x; }

}  // namespace editor::ops

namespace {

TVector3D Minus(const TVector3D& a, const TVector3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TVector3D Cross(const TVector3D& a, const TVector3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const TVector3D& a, const TVector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double& Axis(TVector3D& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
double Axis(const TVector3D& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// The axis-aligned box around a bar's parallelogram: Corner 0, 1, 3 and the
// fourth corner 1 + 3 - 0.  Only finite boxes can be met.
struct TBarBox {
  TVector3D lo, hi;
  bool finite;

  bool Holds(const TVector3D& p) const {
    return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
  }
};

TBarBox BoxOf(const TBarObject& bar) {
  const TVector3D& c0 = bar.Corner[0];
  const TVector3D& c1 = bar.Corner[1];
  const TVector3D& c3 = bar.Corner[3];
  const TVector3D c2{c1.x + c3.x - c0.x, c1.y + c3.y - c0.y, c1.z + c3.z - c0.z};
  TBarBox box{c0, c0, true};
  for (const TVector3D* c : {&c1, &c2, &c3})
    for (int a = 0; a < 3; ++a) {
      if (Axis(*c, a) < Axis(box.lo, a)) Axis(box.lo, a) = Axis(*c, a);
      if (Axis(*c, a) > Axis(box.hi, a)) Axis(box.hi, a) = Axis(*c, a);
    }
  for (const TVector3D* c : {&c0, &c1, &c2, &c3})
    box.finite = box.finite && std::isfinite(c->x) && std::isfinite(c->y) && std::isfinite(c->z);
  return box;
}

}  // namespace

std::int16_t InsideBol(const TBolObject& bol, const TVector3D& p) {
  using editor::ops::Square;
  const double d = std::sqrt(Square(bol.Center.x - p.x) + Square(bol.Center.y - p.y) + Square(bol.Center.z - p.z));
  return d <= bol.Radius ? 1 : 0;
}

std::int16_t MeetsBar(const TBarObject& bar, const TVector3D& from, const TVector3D& to) {
  const TBarBox box = BoxOf(bar);
  if (!box.finite) return 0;
  const TVector3D& c0 = bar.Corner[0];
  const TVector3D a = Minus(bar.Corner[1], c0);
  const TVector3D b = Minus(bar.Corner[3], c0);
  const TVector3D n = Cross(a, b);
  const double nn = Dot(n, n);
  if (!(nn > 0.0)) return 0;

  // Where the step reaches the bar's plane: at `to`, or between the ends.
  const double before = Dot(Minus(from, c0), n);
  const double after = Dot(Minus(to, c0), n);
  TVector3D m = to;
  if (after != 0.0) {
    if (!((before < 0.0 && after > 0.0) || (before > 0.0 && after < 0.0))) return 0;
    const double t = before / (before - after);
    m = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
  }

  // Within the parallelogram c0 + alpha a + beta b, 0 <= alpha, beta <= 1.
  // The box keeps rounding from carrying a meeting past the bar's edges.
  if (!box.Holds(m)) return 0;
  const TVector3D w = Minus(m, c0);
  const double alpha = Dot(Cross(w, b), n) / nn;
  const double beta = Dot(Cross(a, w), n) / nn;
  return alpha >= 0.0 && alpha <= 1.0 && beta >= 0.0 && beta <= 1.0 ? 1 : 0;
}

namespace {

// ---- objects placed by their extreme vertex -----------------------------------------

struct TDrop {
  int axis;    // 0 x, 1 y, 2 z
  bool high;   // towards larger coordinates (floor, right wall, back wall)
  double level;

  // The first vertex whose coordinate no other vertex passes on the side of
  // the wall goes onto the level; the others keep their distances to it.
  template <std::size_t N>
  void PlaceByExtreme(TVector3D* const (&v)[N]) const {
    std::size_t e = 0;
    for (; e < N; ++e) {
      bool extreme = true;
      for (std::size_t j = 0; j < N && extreme; ++j)
        extreme = high ? !(Axis(*v[e], axis) < Axis(*v[j], axis)) : !(Axis(*v[e], axis) > Axis(*v[j], axis));
      if (extreme) break;
    }
    if (e == N) e = 0;
    const double at = Axis(*v[e], axis);
    for (std::size_t j = 0; j < N; ++j) {
      if (j == e) continue;
      const double gap = std::fabs(Axis(*v[j], axis) - at);
      Axis(*v[j], axis) = high ? level - gap : level + gap;
    }
    Axis(*v[e], axis) = level;
  }

  template <std::size_t N>
  void PlaceCorners(TVector3D (&corner)[N]) const {
    TVector3D* v[N];
    for (std::size_t k = 0; k < N; ++k) v[k] = &corner[k];
    PlaceByExtreme(v);
  }

  // A centre one radius inside the wall; returns how far it moved.
  double PlaceCentre(TVector3D& centre, double radius) const {
    const double before = Axis(centre, axis);
    Axis(centre, axis) = high ? level - radius : level + radius;
    return Axis(centre, axis) - before;
  }

  // Every record but a point, which walks (TPointWalk).
  template <typename R>
  void Place(R& r) const {
    PlaceCorners(r.Corner);
  }
  void Place(TLineObject& r) const {
    TVector3D* const ends[2] = {&r.Start, &r.End};
    PlaceByExtreme(ends);
  }
  void Place(TDiscObject& r) const {
    const double offset = PlaceCentre(r.Center, r.Radius);
    for (auto& v : r.Rim) Axis(v, axis) += offset;
  }
  void Place(TBolObject& r) const { PlaceCentre(r.Center, r.Radius); }
  void Place(TTagObject& r) const { Axis(r.Position, axis) = level; }
};

// ---- the walk of one point ------------------------------------------------------------
//
// The walk is followed in s = sense * coordinate, which grows by 1 per step
// whichever way the wall lies.  A span [lo, hi] of s holds every position at
// which one obstacle (or the level) could stop the point.

struct TSpan {
  double lo, hi;
};

// How many steps of 1.0 from a are exact sums, so that a + k equals k
// additions of 1.0: every a + j is a multiple of the finest bit of a (or of
// 1), and stays below 2^53 such multiples.
double ExactSteps(double a) {
  double grain = 1.0;
  if (a != 0.0) {
    int exponent;
    const double fraction = std::frexp(std::fabs(a), &exponent);
    const auto mantissa = std::uint64_t(std::ldexp(fraction, 53));
    const double lowest = std::ldexp(1.0, exponent - 53 + std::countr_zero(mantissa));
    if (lowest < grain) grain = lowest;
  }
  const double room = std::ldexp(grain, 53) - std::fabs(a);
  return room > 2.0 ? std::floor(room) - 1.0 : 0.0;
}

class TPointWalk {
 public:
  TPointWalk(const TDrop& drop, const std::vector<const TBolObject*>& bols,
             const std::vector<std::pair<const TBarObject*, TBarBox>>& bars)
      : drop_(drop), sense_(drop.high ? 1.0 : -1.0), allBols_(bols), allBars_(bars) {}

  void Walk(TVector3D& p) {
    const int axis = drop_.axis;
    // Not a number, or infinite: no step of 1.0 would change it.
    if (!std::isfinite(Axis(p, axis))) return;
    Gather(p);

    for (;;) {
      const double a = Axis(p, axis);
      const double s = sense_ * a;

      // Step 1: skip to just before the nearest span still ahead, if that is
      // more than a step away.
      bool near = false;
      double nextLo = std::numeric_limits<double>::infinity();
      for (const TSpan& span : spans_) {
        if (span.hi < s + 1.0) continue;  // already behind the walk
        if (span.lo <= s + 1.0)
          near = true;
        else if (span.lo < nextLo)
          nextLo = span.lo;
      }
      if (!near) {
        double k = std::floor(nextLo - s) - 1.0;
        const double exact = ExactSteps(a);
        if (k > exact) k = exact;
        if (k >= 1.0) {
          Axis(p, axis) = a + sense_ * k;
          continue;
        }
      }

      // Step 2: one step of 1.0, with every test.
      const TVector3D from = p;
      const double moved = a + sense_;
      if (!(moved != a)) return;  // a step no longer changes the point
      Axis(p, axis) = moved;
      bool stop = drop_.high ? moved >= drop_.level : moved <= drop_.level;
      for (const TBolObject* bol : bols_) stop = InsideBol(*bol, p) || stop;
      for (const TBarObject* bar : bars_) stop = MeetsBar(*bar, from, p) || stop;
      if (stop) return;
    }
  }

 private:
  // The obstacles that can stop a point on this line, and their spans.
  void Gather(const TVector3D& p) {
    const int axis = drop_.axis, u = (axis + 1) % 3, v = (axis + 2) % 3;
    bols_.clear();
    bars_.clear();
    spans_.clear();
    spans_.push_back({sense_ * drop_.level - 2.0, std::numeric_limits<double>::infinity()});

    for (const TBolObject* bol : allBols_) {
      const double r = bol->Radius;
      if (!(r >= 0.0)) continue;  // a negative radius holds nothing
      const double margin = 2.0 + 1e-9 * (r + std::fabs(Axis(bol->Center, axis)));
      if (!(std::fabs(Axis(bol->Center, u) - Axis(p, u)) <= r + margin)) continue;
      if (!(std::fabs(Axis(bol->Center, v) - Axis(p, v)) <= r + margin)) continue;
      bols_.push_back(bol);
      AddSpan(Axis(bol->Center, axis) - r - margin, Axis(bol->Center, axis) + r + margin);
    }
    for (const auto& [bar, box] : allBars_) {
      // The meeting place has the point's own u and v, and must lie in the box.
      if (!box.finite) continue;
      if (!(Axis(box.lo, u) <= Axis(p, u) && Axis(p, u) <= Axis(box.hi, u))) continue;
      if (!(Axis(box.lo, v) <= Axis(p, v) && Axis(p, v) <= Axis(box.hi, v))) continue;
      bars_.push_back(bar);
      // The step that meets it ends at most one unit past the box.
      const double lo = Axis(box.lo, axis), hi = Axis(box.hi, axis);
      if (drop_.high)
        spans_.push_back({lo - 1.0, hi + 2.0});
      else
        spans_.push_back({-hi - 1.0, -lo + 2.0});
    }
  }

  void AddSpan(double lo, double hi) {
    if (drop_.high)
      spans_.push_back({lo, hi});
    else
      spans_.push_back({-hi, -lo});
  }

  const TDrop& drop_;
  double sense_;
  const std::vector<const TBolObject*>& allBols_;
  const std::vector<std::pair<const TBarObject*, TBarBox>>& allBars_;
  std::vector<const TBolObject*> bols_;
  std::vector<const TBarObject*> bars_;
  std::vector<TSpan> spans_;
};

// ---- the drop of the whole drawing ------------------------------------------------------

// The kinds in the order they are dropped: points meet the bols and bars
// where these have just been dropped to.
using TDropOrder = scene::TKindOrder<scene::TTriangleKind, scene::TRectKind, scene::TBarKind, scene::TLinesKind,
                                     scene::TDiscKind, scene::TBolKind, scene::TLightKind, scene::TTagKind,
                                     scene::TPointKind, scene::TBitmapKind, scene::TBoxKind, scene::TSolidBoxKind>;

void DropPoints(TDrawing& d, const TDrop& drop) {
  std::vector<const TBolObject*> bols;
  for (std::int32_t i = 1; i <= d.BolCount; ++i) bols.push_back(d.BolList[i]);
  std::vector<std::pair<const TBarObject*, TBarBox>> bars;
  for (std::int32_t i = 1; i <= d.BarCount; ++i) bars.push_back({d.BarList[i], BoxOf(*d.BarList[i])});
  TPointWalk walk(drop, bols, bars);
  ForEachRecord(d.PointList, d.PointCount, [&walk](TPointObject& r) { walk.Walk(r.Position); });
}

void Drop(TDrawing& d, int axis, bool high, std::int32_t level) {
  const TDrop drop{axis, high, double(level)};
  scene::ForEachKind(TDropOrder{}, [&](auto kind) {
    using Kind = decltype(kind);
    if constexpr (std::is_same_v<Kind, scene::TPointKind>)
      DropPoints(d, drop);
    else
      ForEachRecord(Kind::List(d), Kind::Count(d), [&drop](auto& r) { drop.Place(r); });
  });
}

}  // namespace

void DropToFloor(TDrawing* drawing, std::int32_t level) { Drop(*drawing, 1, true, level); }
void DropToSky(TDrawing* drawing, std::int32_t level) { Drop(*drawing, 1, false, level); }
void DropToLeftWall(TDrawing* drawing, std::int32_t level) { Drop(*drawing, 0, false, level); }
void DropToRightWall(TDrawing* drawing, std::int32_t level) { Drop(*drawing, 0, true, level); }
void DropToBackWall(TDrawing* drawing, std::int32_t level) { Drop(*drawing, 2, true, level); }
void DropToFront(TDrawing* drawing, std::int32_t level) { Drop(*drawing, 2, false, level); }
