// Whether a sphere's root (SphereRoot of intersections.h) certainly lies
// beyond a limit, told in doubles alone: the root's own test works in
// extended precision from the ray's origin, with a root and a division,
// which most of the bols a nearest search tries need not wait for.
#pragma once

#include <algorithm>
#include <cmath>

#include "renderlib/intersections.h"

namespace renderlib {

// The ray's numbers the answer is worked out from: its origin held in
// doubles, which lies within slack of the extended one along each axis, its
// direction, the direction's square as SphereRoot works it out, and the sum
// of the direction's sizes along the axes.
struct TSphereRay {
  double o[3];
  double slack;
  double d[3];
  double a, size;
  TSphereRay(const double (&origin)[3], double originSlack, const TVector3D& direction)
      : o{origin[0], origin[1], origin[2]},
        slack(originSlack),
        d{direction.x, direction.y, direction.z},
        a(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z),
        size(std::fabs(direction.x) + std::fabs(direction.y) + std::fabs(direction.z)) {}
};

// Whether SphereRoot(ray, center, radius) certainly finds no root at or
// below limit: it misses the sphere (and gives the no-hit value), or the
// nearer root lies beyond both limit and 0.001 (where it takes that one).  SphereRoot's differences of the
// centre and the extended origin lie within e = slack + 2^-50 m of these (m
// the sum of their sizes and the radius), and what it works out from them
// within a bound of what e and the roundings of both can move it by: its q
// within 64 D^2 m e, the numerator of its nearer root within 16 D e and the
// rounding of 2aT (D the direction's size).  False when too close to tell.
inline bool SphereBeyond(const TSphereRay& r, const TVector3D& center, double radius, long double limit) {
  constexpr double u = 0x1p-50;  // eight roundings
  const double a = r.a;
  const double dx = center.x - r.o[0], dy = center.y - r.o[1], dz = center.z - r.o[2];
  const double c = (dx * dx + dy * dy + dz * dz) - radius * radius;
  const double b = -2.0 * (dx * r.d[0] + dy * r.d[1] + dz * r.d[2]);
  const double q = b * b - 4.0 * a * c;
  const double m = std::fabs(dx) + std::fabs(dy) + std::fabs(dz) + std::fabs(radius);
  const double e = r.slack + 2 * u * m;
  const double eq = 64 * r.size * r.size * m * e;
  // Not a number, or too large for the bounds: the test must tell.
  if (!(eq < 1e300) || !(q == q) || !(a > 0)) return false;
  if (q + eq <= 0) return true;  // SphereRoot's q is not above 0: a miss
  // -b - sqrt(q) > 2aT for T the limit (and at least 0.001): the nearer
  // root lies beyond.
  const double t = std::max(double(limit), 0.001);
  const double lo = -b - 2 * a * t - (16 * r.size * e + u * 2 * a * t);
  return lo > 0 && lo * lo > q + eq;
}

}  // namespace renderlib
