// Where a ray meets an object of the drawing or a wall of the tracers' room.
//
// Each test returns the ray parameter t of its hit (in units of the ray's
// direction) or the no-hit value 1e9.  Callers keep the nearest hit: a
// result counts only when it is strictly below their best t, which starts at
// 1e9.  Tests that take the caller's best t give up on objects beyond it
// before doing the costly part.  Tests with a hit buffer write the hit point
// into it; only the buffer of an accepted hit means anything.
//
// The objects read the derived fields that scene preparation fills (edges,
// normals, line directions).
#pragma once

#include <cmath>
#include <cstdint>

#include "renderlib/ray_math.h"
#include "scene/records.h"

namespace renderlib {

// The no-hit value: exactly one thousand million.
constexpr float kNoHit = 1e9f;

// Hit kinds of the tracers beyond the object kinds (the draw-type codes).
enum : std::int16_t {
  HIT_LEFTWALL = 17,   // the plane x = +500
  HIT_RIGHTWALL = 18,  // x = -500
  HIT_BACKWALL = 19,   // z = +1500
  HIT_SKY = 20,        // y = -300
  HIT_FLOOR = 21,      // y = +300
  HIT_NONE = 1000,
};

// The plane through p with normal n: t of the crossing (always written; 0
// for a ray parallel to the plane) and 1 when t >= 0.01, so that a ray does
// not meet the surface it starts from.  The plane constant n . p is held as
// a float.
std::int16_t IntersectPlane(const TRay& ray, TVector3D n, TVector3D p, double& t);

// Solves p - c = u e1 + v e2 for a point p in the plane of e1 and e2, in two
// of its coordinates; u = v = 1e9 when the edges are parallel.
void PlaneCoords(float& u, float& v, TVector3D e1, TVector3D e2, TVector3D c, TVector3D p);

// The pair of coordinates PlaneCoords solves in for these edges: 0 (x, y),
// 1 (z, y), 2 (x, z), or -1 when none can tell the edges apart.
int PlaneCoordsPair(const TVector3D& e1, const TVector3D& e2);
// The two axes of each pair: the first coordinate s and the second w.
inline constexpr int kPlaneCoordsAxes[3][2] = {{0, 1}, {2, 1}, {0, 2}};
// PlaneCoords in the pair (0 to 2) that PlaneCoordsPair gives for e1 and e2.
void PlaneCoordsInPair(float& u, float& v, const TVector3D& e1, const TVector3D& e2, const TVector3D& c,
                       const TVector3D& p, int pair);
// PlaneCoordsPair's divisor of that pair, e2.s e1.w - e1.s e2.w.
long double PlaneCoordsDivisor(const TVector3D& e1, const TVector3D& e2, int pair);

// The plane constant n . p as IntersectPlane holds it.
float PlaneConstant(const TVector3D& n, const TVector3D& p);
// IntersectPlane given the plane constant k and what depends on the ray
// and the normal alone: along = DotDirection(ray, n) and across, the
// normal's product with the origin in extended precision.
inline bool PlaneCrossing(long double along, long double across, float k, double& t) {
  if (along == 0) {
    t = 0;
    return false;
  }
  t = double((k - across) / along);
  return t >= 0.01;
}
inline long double AcrossOrigin(const TRay& ray, const TVector3D& n) {
  return (long double)n.x * ray.Origin.x + (long double)n.y * ray.Origin.y + (long double)n.z * ray.Origin.z;
}
// The point o + t d, each coordinate worked out in extended precision.
inline TVector3D PointAt(const TRay& ray, long double t) {
  return {double(ray.Origin.x + t * ray.Direction.x), double(ray.Origin.y + t * ray.Direction.y),
          double(ray.Origin.z + t * ray.Direction.z)};
}

// Inside the parallelogram strictly (0 < u, v < 1).
long double IntersectBar(const TRay& ray, const TBarObject& bar, TVector3D& hit, long double best);
// As a bar; u along Edge1 and v along Edge2 of the hit for reading the picture.
long double IntersectBitmap(const TRay& ray, const TBitmapObject& bitmap, TVector3D& hit, float& u, float& v,
                            long double best);
long double IntersectTriangle(const TRay& ray, const TTriangleObject& triangle, TVector3D& hit, long double best);
// The full circle of the radius about the centre, rim included.
long double IntersectDisc(const TRay& ray, const TDiscObject& disc, TVector3D& hit, long double best);
// The six faces of a solid box in the order they are tried: the face
// normal (FaceNormal index), a corner of the face and the two edges (Edge
// indexes) that span the face from that corner.
struct TSolidBoxFace {
  int normal, corner, edgeA, edgeB;
};
inline constexpr TSolidBoxFace kSolidBoxFaces[6] = {{0, 0, 0, 1}, {0, 4, 0, 1}, {1, 0, 2, 1},
                                                    {1, 1, 2, 1}, {2, 0, 0, 2}, {2, 3, 0, 2}};

// The nearest of the six faces that the ray crosses within the face
// (0 < u, v <= 1); face is its pair 0, 1 or 2, whose FaceNormal serves both
// faces of the pair.  On equal t the earlier face in the order of the face
// table wins.
long double IntersectSolidBox(const TRay& ray, const TBoxObject& box, TVector3D& hit, long double best,
                              std::int16_t& face);
// Whether IntersectSolidBox with this best would give a t of at most best:
// whether the ray crosses any face within it by then.
bool SolidBoxMetWithin(const TRay& ray, const TBoxObject& box, long double best);
// Where the ray passes the segment within the tolerance of the crossings of
// its x-y and x-z projections.  A line with no extent in y or z is never hit.
long double IntersectLine(const TRay& ray, const TLineObject& line);
// The quadratic of a sphere and the ray, in double arithmetic (in floats a
// ray from far away would meet spheres a good part of a thousandth of its
// distance off): the nearer root unless it lies at or behind the origin,
// which it does for a ray from inside; t or 1e9.  A ray that only touches
// the sphere misses it.
inline double SphereRoot(const TRay& ray, const TVector3D& center, double radius) {
  const double dx = double(center.x - ray.Origin.x);
  const double dy = double(center.y - ray.Origin.y);
  const double dz = double(center.z - ray.Origin.z);
  const TVector3D& r = ray.Direction;
  const double c = (dx * dx + dy * dy + dz * dz) - radius * radius;
  const double b = -2.0 * (dx * r.x + dy * r.y + dz * r.z);
  const double a = r.x * r.x + r.y * r.y + r.z * r.z;
  const double q = b * b - 4.0 * a * c;
  if (!(q > 0) || !(a > 0)) return kNoHit;
  // The nearer root t2 never lies beyond t1 (s > 0, a > 0).
  const double s = std::sqrt(q);
  const double t2 = (-b - s) / (2.0 * a);
  if (t2 > 0.001) return t2;
  const double t1 = (-b + s) / (2.0 * a);
  return t1 > 0.001 ? t1 : kNoHit;
}

// The hit point of a bol whose sphere the ray meets at t (a root, not the
// no-hit value), and t, or the no-hit value for a half whose cut misses.
inline long double BolAtRoot(const TRay& ray, long double t, const TVector3D& center, std::int16_t type,
                             TVector3D& hit) {
  hit = {double(ray.Origin.x + t * ray.Direction.x), double(ray.Origin.y + t * ray.Direction.y),
         double(ray.Origin.z + t * ray.Direction.z)};
  switch (type) {
    case BOL_WHOLE: return t;
    case BOL_LEFT_HALF: return hit.x < center.x ? t : kNoHit;
    case BOL_RIGHT_HALF: return hit.x > center.x ? t : kNoHit;
    case BOL_LOWER_HALF: return hit.y > center.y ? t : kNoHit;
    case BOL_UPPER_HALF: return hit.y < center.y ? t : kNoHit;
    default: return kNoHit;
  }
}
// Sphere or half sphere by BolType; a half that the root misses by its cut
// is missed.
long double IntersectBol(const TRay& ray, const TBolObject& bol, TVector3D& hit);
// The same of a bol's centre, radius and type alone.
inline long double IntersectBolShape(const TRay& ray, const TVector3D& center, double radius, std::int16_t type,
                                     TVector3D& hit) {
  const long double t = SphereRoot(ray, center, radius);
  return t == kNoHit ? kNoHit : BolAtRoot(ray, t, center, type, hit);
}
// The whole sphere, no hit point.
inline long double IntersectLamp(const TRay& ray, const TBolObject& lamp) {
  return SphereRoot(ray, lamp.Center, lamp.Radius);
}

// A wall: the plane where coordinate Axis equals Level, met only by rays
// whose direction along the axis has the sign Towards.  The hit point gets
// the wall's own coordinate exactly.
template <int Axis, int Level, int Towards>
inline long double IntersectWall(const TRay& ray, TVector3D& hit, long double best) {
  const double d = Axis == 0 ? ray.Direction.x : Axis == 1 ? ray.Direction.y : ray.Direction.z;
  if (!(Towards > 0 ? d > 0 : d < 0)) return kNoHit;
  const long double o = Axis == 0 ? ray.Origin.x : Axis == 1 ? ray.Origin.y : ray.Origin.z;
  const long double t = (Level - o) / d;
  if (!(t > 0)) return kNoHit;
  if (best < t) return kNoHit;
  hit = {double(ray.Origin.x + t * ray.Direction.x), double(ray.Origin.y + t * ray.Direction.y),
         double(ray.Origin.z + t * ray.Direction.z)};
  (Axis == 0 ? hit.x : Axis == 1 ? hit.y : hit.z) = Level;
  return t;
}

inline long double IntersectSky(const TRay& ray, TVector3D& hit, long double best) {
  return IntersectWall<1, -300, -1>(ray, hit, best);
}
inline long double IntersectFloor(const TRay& ray, TVector3D& hit, long double best) {
  return IntersectWall<1, 300, 1>(ray, hit, best);
}
inline long double IntersectLeftWall(const TRay& ray, TVector3D& hit, long double best) {
  return IntersectWall<0, 500, 1>(ray, hit, best);
}
inline long double IntersectRightWall(const TRay& ray, TVector3D& hit, long double best) {
  return IntersectWall<0, -500, -1>(ray, hit, best);
}
inline long double IntersectBackWall(const TRay& ray, TVector3D& hit, long double best) {
  return IntersectWall<2, 1500, 1>(ray, hit, best);
}

// 1 when a - tol < b < a + tol.
std::int16_t Within(double a, double b, double tol);
// A point met by the ray within 6 units in at least two pairs of axes.
long double IntersectPoint(const TRay& ray, TVector3D point, TVector3D& hit);

}  // namespace renderlib
