// Spraying points.
//
// A flight's positions do not depend on what it meets, only where it stops
// does, and each coordinate moves one way only.  So the box around the
// whole flight, up to the step limit, is known before it starts, and only
// the bols and bars that reach into that box are tested at each step: the
// others can never stop it.  The points end where testing every bol and
// every bar at every step leaves them.
#include "editor/ops/spraying.h"

#include <cmath>
#include <vector>

#include "editor/ops/dropping.h"
#include "renderlib/standard_random.h"

namespace {

// A sideways drift of 0 to 4 whole units, its sign and then its size drawn
// in that order; the caller divides it by 35.
double Drift() {
  const int sign = renderlib::StandardRandom();
  const int size = renderlib::StandardRandom() * 5 / 32768;
  return sign * 10 / 32768 < 5 ? -size : size;
}

struct TRange {
  TVector3D lo, hi;
};

// The box around positions `from` and `to` of a flight, widened by more than
// the rounding of any test that compares a position with an obstacle.
TRange FlightBox(const TVector3D& from, const TVector3D& to) {
  TRange r{{std::fmin(from.x, to.x), std::fmin(from.y, to.y), std::fmin(from.z, to.z)},
           {std::fmax(from.x, to.x), std::fmax(from.y, to.y), std::fmax(from.z, to.z)}};
  const double size = std::fmax(std::fmax(std::fabs(r.lo.x), std::fabs(r.hi.x)),
                                std::fmax(std::fmax(std::fabs(r.lo.y), std::fabs(r.hi.y)),
                                          std::fmax(std::fabs(r.lo.z), std::fabs(r.hi.z))));
  const double margin = 1.0 + 1e-9 * size;
  r.lo = {r.lo.x - margin, r.lo.y - margin, r.lo.z - margin};
  r.hi = {r.hi.x + margin, r.hi.y + margin, r.hi.z + margin};
  return r;
}

bool Overlaps(const TRange& a, const TVector3D& lo, const TVector3D& hi) {
  return lo.x <= a.hi.x && a.lo.x <= hi.x && lo.y <= a.hi.y && a.lo.y <= hi.y && lo.z <= a.hi.z &&
         a.lo.z <= hi.z;
}

bool Finite(const TVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Could the bol hold a position of the flight?  Unbounded values are kept.
bool Reaches(const TBolObject& bol, const TRange& flight) {
  const double r = bol.Radius;
  if (std::isnan(r) || r < 0.0) return false;  // holds nothing
  if (!Finite(bol.Center) || std::isinf(r)) return true;
  const TVector3D& c = bol.Center;
  const double reach = r + 1e-9 * (r + std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z));
  return Overlaps(flight, {c.x - reach, c.y - reach, c.z - reach}, {c.x + reach, c.y + reach, c.z + reach});
}

// Could a step of the flight meet the bar?  A bar is met only within the
// box of its four corners, which must all be finite.
bool Reaches(const TBarObject& bar, const TRange& flight) {
  const TVector3D& c0 = bar.Corner[0];
  const TVector3D& c1 = bar.Corner[1];
  const TVector3D& c3 = bar.Corner[3];
  const TVector3D c2{c1.x + c3.x - c0.x, c1.y + c3.y - c0.y, c1.z + c3.z - c0.z};
  if (!Finite(c0) || !Finite(c1) || !Finite(c2) || !Finite(c3)) return false;
  return Overlaps(flight, {std::fmin(std::fmin(c0.x, c1.x), std::fmin(c2.x, c3.x)),
                           std::fmin(std::fmin(c0.y, c1.y), std::fmin(c2.y, c3.y)),
                           std::fmin(std::fmin(c0.z, c1.z), std::fmin(c2.z, c3.z))},
                  {std::fmax(std::fmax(c0.x, c1.x), std::fmax(c2.x, c3.x)),
                   std::fmax(std::fmax(c0.y, c1.y), std::fmax(c2.y, c3.y)),
                   std::fmax(std::fmax(c0.z, c1.z), std::fmax(c2.z, c3.z))});
}

}  // namespace

void SprayPoints(TDrawing* drawing, std::int16_t x, std::int16_t y, std::int16_t z, std::int32_t count,
                 std::int32_t stepLimit, TAttributes attributes, COLORREF color) {
  TDrawing& d = *drawing;
  std::vector<const TBolObject*> bols;
  std::vector<const TBarObject*> bars;
  for (std::int32_t i = 1; i < count; ++i) {
    const TVector3D start{double(x), double(y), double(z)};
    const double dx = Drift() / 35.0;
    const double dy = Drift() / 35.0;
    auto step = [dx, dy](TVector3D& p) {
      p.x += dx;
      p.y += dy;
      p.z += 0.8;
    };

    // Step 1: where the flight would end at the step limit, and the
    // obstacles it could meet on the way.
    TVector3D end = start;
    std::int32_t steps = 0;
    do {
      step(end);
    } while (++steps < stepLimit);
    const TRange flight = FlightBox(start, end);
    bols.clear();
    bars.clear();
    for (std::int32_t b = 1; b <= d.BolCount; ++b)
      if (Reaches(*d.BolList[b], flight)) bols.push_back(d.BolList[b]);
    for (std::int32_t b = 1; b <= d.BarCount; ++b)
      if (Reaches(*d.BarList[b], flight)) bars.push_back(d.BarList[b]);

    // Step 2: fly until a pass stops the point; all tests of the pass are
    // made.
    TVector3D p = start;
    for (steps = 0;;) {
      const TVector3D from = p;
      step(p);
      ++steps;
      bool stop = steps >= stepLimit;
      for (const TBolObject* bol : bols) stop = InsideBol(*bol, p) || stop;
      for (const TBarObject* bar : bars) stop = MeetsBar(*bar, from, p) || stop;
      if (stop) break;
    }
    d.AddPoint(p.x, p.y, p.z, attributes, color);
  }
}
