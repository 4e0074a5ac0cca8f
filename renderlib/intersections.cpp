// Ray-object intersections of the tracers.
#include "renderlib/intersections.h"

#include <cmath>

namespace renderlib {

namespace {

double Component(const TVector3D& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

constexpr const int (&kPairAxes)[3][2] = kPlaneCoordsAxes;

long double PairDivisor(const TVector3D& e1, const TVector3D& e2, int pair) {
  const int s = kPairAxes[pair][0], w = kPairAxes[pair][1];
  return (long double)Component(e2, s) * Component(e1, w) - (long double)Component(e1, s) * Component(e2, w);
}

// Whether PlaneCoords would certainly put p outside the parallelogram of
// e1 and e2 at c, u or v below 0 or above 1 by more than any rounding:
// told from the same projection in doubles, each bound a million times
// what their rounding and the floats' can make up, so that the extended
// division is left out for most of the faces a ray's plane crossings miss.
// Never where a number is not finite or the projection is degenerate.
bool CertainlyOutside(const TVector3D& e1, const TVector3D& e2, const TVector3D& c, const TVector3D& p) {
  const int pair = PlaneCoordsPair(e1, e2);
  if (pair < 0) return false;
  const int s = kPairAxes[pair][0], w = kPairAxes[pair][1];
  const double e1s = Component(e1, s), e1w = Component(e1, w);
  const double e2s = Component(e2, s), e2w = Component(e2, w);
  const double ds = Component(p, s) - Component(c, s), dw = Component(p, w) - Component(c, w);
  const double divisor = e2s * e1w - e1s * e2w;
  const double size = std::fabs(e2s * e1w) + std::fabs(e1s * e2w);
  if (!(std::fabs(divisor) > 1e-6 * size)) return false;
  const double u = (e2s * dw - e2w * ds) / divisor;
  const double du = 1e-9 * ((std::fabs(e2s * dw) + std::fabs(e2w * ds) + std::fabs(u) * size) / std::fabs(divisor) + 1) +
                    0x1p-22 * (1 + std::fabs(u));
  if (u < -du || u > 1 + du) return true;
  // v from u, as PlaneCoords works it out from the float u.
  const double es = e2s != 0 ? e1s : e1w, ew = e2s != 0 ? e2s : e2w, dd = e2s != 0 ? ds : dw;
  if (ew == 0) return false;
  const double v = (dd - u * es) / ew;
  const double dv = 1e-9 * ((std::fabs(dd) + std::fabs(u * es)) / std::fabs(ew) + 1) + std::fabs(es / ew) * du +
                    0x1p-22 * (1 + std::fabs(v));
  return v < -dv || v > 1 + dv;
}

// The plane, the best-t test, the hit point and the plane coordinates that
// bars and bitmaps share.  False when the object is missed before the
// coordinates are known.
bool FlatHit(const TRay& ray, const TVector3D& normal, const TVector3D& corner, const TVector3D& edge1,
             const TVector3D& edge2, long double best, double& t, TVector3D& hit, float& u, float& v) {
  if (!IntersectPlane(ray, normal, corner, t)) return false;
  if (best < t) return false;
  hit = PointAt(ray, t);
  PlaneCoords(u, v, edge1, edge2, corner, hit);
  return true;
}

}  // namespace

namespace {

// Where a ray meets the face planes of a solid box: the two faces of a
// pair share their normal.
bool PlaneCrossing(long double along, long double across, const TVector3D& n, const TVector3D& p, double& t) {
  return renderlib::PlaneCrossing(along, across, PlaneConstant(n, p), t);
}

struct BoxPairs {
  long double along[3], across[3];
  BoxPairs(const TRay& ray, const TBoxObject& box) {
    for (int i = 0; i < 3; ++i) {
      along[i] = DotDirection(ray, box.FaceNormal[i]);
      across[i] = AcrossOrigin(ray, box.FaceNormal[i]);
    }
  }
};

}  // namespace

float PlaneConstant(const TVector3D& n, const TVector3D& p) {
  return float((long double)n.x * p.x + (long double)n.y * p.y + (long double)n.z * p.z);
}

long double PlaneCoordsDivisor(const TVector3D& e1, const TVector3D& e2, int pair) { return PairDivisor(e1, e2, pair); }

std::int16_t IntersectPlane(const TRay& ray, TVector3D n, TVector3D p, double& t) {
  return PlaneCrossing(DotDirection(ray, n), AcrossOrigin(ray, n), n, p, t) ? 1 : 0;
}

int PlaneCoordsPair(const TVector3D& e1, const TVector3D& e2) {
  // The first pair whose components can carry the solution.
  int pair = -1;
  if ((long double)e2.x * e1.y != 0)
    pair = 0;
  else if ((long double)e2.z * e1.y != 0)
    pair = 1;
  else if ((long double)e2.x * e1.z != 0)
    pair = 2;
  if (pair >= 0 && PairDivisor(e1, e2, pair) != 0) return pair;
  // That pair cannot tell the edges apart (a flat object lying along the
  // axes, or one seen edge-on in that projection): solve in the projection
  // where the parallelogram is widest instead.
  pair = -1;
  long double widest = 0;
  for (int candidate = 0; candidate < 3; ++candidate) {
    const long double size = std::fabs(PairDivisor(e1, e2, candidate));
    if (size > widest) {
      widest = size;
      pair = candidate;
    }
  }
  return pair;
}

void PlaneCoords(float& u, float& v, TVector3D e1, TVector3D e2, TVector3D c, TVector3D p) {
  u = v = kNoHit;
  const int pair = PlaneCoordsPair(e1, e2);
  if (pair < 0) return;
  PlaneCoordsInPair(u, v, e1, e2, c, p, pair);
}

void PlaneCoordsInPair(float& u, float& v, const TVector3D& e1, const TVector3D& e2, const TVector3D& c,
                       const TVector3D& p, int pair) {
  const int s = kPairAxes[pair][0], w = kPairAxes[pair][1];
  const TVector3D d = {p.x - c.x, p.y - c.y, p.z - c.z};
  const double e1s = Component(e1, s), e1w = Component(e1, w);
  const double e2s = Component(e2, s), e2w = Component(e2, w);
  const double ds = Component(d, s), dw = Component(d, w);
  u = float(((long double)e2s * dw - (long double)e2w * ds) / PairDivisor(e1, e2, pair));
  if (e2s != 0)
    v = float((ds - (long double)u * e1s) / e2s);
  else
    v = float((dw - (long double)u * e1w) / e2w);
}

long double IntersectBar(const TRay& ray, const TBarObject& bar, TVector3D& hit, long double best) {
  double t;
  if (!IntersectPlane(ray, bar.Normal, bar.Corner[0], t)) return kNoHit;
  if (best < t) return kNoHit;
  hit = PointAt(ray, t);
  if (CertainlyOutside(bar.Edge1, bar.Edge2, bar.Corner[0], hit)) return kNoHit;
  float u, v;
  PlaneCoords(u, v, bar.Edge1, bar.Edge2, bar.Corner[0], hit);
  return (u > 0 && u < 1 && v > 0 && v < 1) ? t : kNoHit;
}

long double IntersectBitmap(const TRay& ray, const TBitmapObject& bitmap, TVector3D& hit, float& u, float& v,
                            long double best) {
  double t;
  if (!FlatHit(ray, bitmap.Normal, bitmap.Corner[0], bitmap.Edge1, bitmap.Edge2, best, t, hit, u, v))
    return kNoHit;
  return (u > 0 && u < 1 && v > 0 && v < 1) ? t : kNoHit;
}

long double IntersectTriangle(const TRay& ray, const TTriangleObject& triangle, TVector3D& hit, long double best) {
  double t;
  if (!IntersectPlane(ray, triangle.Normal, triangle.Corner[0], t)) return kNoHit;
  if (!IntersectPlane(ray, triangle.Normal, triangle.Corner[1], t)) return kNoHit;
  if (best < t) return kNoHit;
  hit = PointAt(ray, t);
  // Two parallelograms, spanned at corner 0 and at corner 1, overlap in
  // exactly the triangle.
  if (CertainlyOutside(triangle.Edge1, triangle.Edge2, triangle.Corner[0], hit) ||
      CertainlyOutside(triangle.Edge3, triangle.Edge4, triangle.Corner[1], hit))
    return kNoHit;
  float u, v;
  PlaneCoords(u, v, triangle.Edge1, triangle.Edge2, triangle.Corner[0], hit);
  if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return kNoHit;
  PlaneCoords(u, v, triangle.Edge3, triangle.Edge4, triangle.Corner[1], hit);
  return (u > 0 && u <= 1 && v > 0 && v <= 1) ? t : kNoHit;
}

long double IntersectDisc(const TRay& ray, const TDiscObject& disc, TVector3D& hit, long double best) {
  double t;
  if (!IntersectPlane(ray, disc.Normal, disc.Center, t)) return kNoHit;
  if (best < t) return kNoHit;
  hit = PointAt(ray, t);
  const long double dx = (long double)hit.x - disc.Center.x;
  const long double dy = (long double)hit.y - disc.Center.y;
  const long double dz = (long double)hit.z - disc.Center.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) <= disc.Radius ? t : kNoHit;
}

long double IntersectSolidBox(const TRay& ray, const TBoxObject& box, TVector3D& hit, long double best,
                              std::int16_t& face) {
  // Every face plane the ray crosses is tried within its face, so that a ray
  // entering the box through any face meets it; the nearest such face wins.
  double tmin = kNoHit;
  int chosen = -1;
  const BoxPairs pairs(ray, box);
  for (int f = 0; f < 6; ++f) {
    const TSolidBoxFace& k = kSolidBoxFaces[f];
    double t;
    if (!PlaneCrossing(pairs.along[k.normal], pairs.across[k.normal], box.FaceNormal[k.normal], box.Corner[k.corner], t))
      continue;
    if (!(t < tmin) || best < t) continue;
    const TVector3D point = PointAt(ray, t);
    if (CertainlyOutside(box.Edge[k.edgeA], box.Edge[k.edgeB], box.Corner[k.corner], point)) continue;
    float u, v;
    PlaneCoords(u, v, box.Edge[k.edgeA], box.Edge[k.edgeB], box.Corner[k.corner], point);
    if (!(u > 0 && u <= 1 && v > 0 && v <= 1)) continue;
    tmin = t;
    chosen = f;
    hit = point;
  }
  if (chosen < 0) return kNoHit;
  face = std::int16_t(chosen / 2);
  return tmin;
}

bool SolidBoxMetWithin(const TRay& ray, const TBoxObject& box, long double best) {
  // The nearest face IntersectSolidBox takes lies within best exactly when
  // some face does, and the first such face answers.
  const BoxPairs pairs(ray, box);
  for (const TSolidBoxFace& k : kSolidBoxFaces) {
    double t;
    if (!PlaneCrossing(pairs.along[k.normal], pairs.across[k.normal], box.FaceNormal[k.normal], box.Corner[k.corner], t))
      continue;
    if (!(t < kNoHit) || best < t) continue;
    const TVector3D point = PointAt(ray, t);
    if (CertainlyOutside(box.Edge[k.edgeA], box.Edge[k.edgeB], box.Corner[k.corner], point)) continue;
    float u, v;
    PlaneCoords(u, v, box.Edge[k.edgeA], box.Edge[k.edgeB], box.Corner[k.corner], point);
    if (u > 0 && u <= 1 && v > 0 && v <= 1) return true;
  }
  return false;
}

long double IntersectLine(const TRay& ray, const TLineObject& line) {
  const TVector3D& l = line.Direction;
  const TVector3D& s = line.Start;
  const TExtendedVector& o = ray.Origin;
  const TVector3D& d = ray.Direction;
  if (l.y == 0 || l.z == 0) return kNoHit;
  const long double below1 = d.x - (long double)d.y * l.x / l.y;
  const long double below2 = d.x - (long double)d.z * l.x / l.z;
  if (below1 == 0 || below2 == 0) return kNoHit;
  // Where the ray crosses the line in the x-y and in the x-z projection.
  const long double t1 = (s.x - o.x + l.x * (o.y - s.y) / l.y) / below1;
  const long double t2 = (s.x - o.x + l.x * (o.z - s.z) / l.z) / below2;
  if (!(Within(double(t1), double(t2), 20.0) && t1 > 0)) return kNoHit;
  // Both crossings must fall between the line's ends.
  const long double along1 = (o.y + t1 * d.y - s.y) / l.y;
  const long double along2 = (o.z + t2 * d.z - s.z) / l.z;
  if (!(along1 >= 0 && along1 <= 1 && along2 >= 0 && along2 <= 1)) return kNoHit;
  return t1;
}

long double IntersectBol(const TRay& ray, const TBolObject& bol, TVector3D& hit) {
  return IntersectBolShape(ray, bol.Center, bol.Radius, bol.BolType, hit);
}

std::int16_t Within(double a, double b, double tol) { return (a - tol < b && b < a + tol) ? 1 : 0; }

long double IntersectPoint(const TRay& ray, TVector3D point, TVector3D& hit) {
  const TVector3D& d = ray.Direction;
  const long double tx = d.x != 0 ? (point.x - ray.Origin.x) / d.x : 0;
  const long double ty = d.y != 0 ? (point.y - ray.Origin.y) / d.y : 0;
  const long double tz = d.z != 0 ? (point.z - ray.Origin.z) / d.z : 0;
  int count = 0;
  long double t = kNoHit;
  if (d.x != 0 && d.y != 0 && Within(double(tx), double(ty), 6.0)) ++count, t = tx;
  if (d.x != 0 && d.z != 0 && Within(double(tx), double(tz), 6.0)) ++count, t = tx;
  if (d.y != 0 && d.z != 0 && Within(double(ty), double(tz), 6.0)) ++count, t = tx;
  if (count < 2) return kNoHit;
  hit = point;
  return t;
}

}  // namespace renderlib
