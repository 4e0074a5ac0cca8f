// The flat objects' tests decided in doubles wherever that is certain.
#include "renderlib/flat_frames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace renderlib {

namespace {

// The bounds, as parts of the size of what they bound: kRounding for the
// work in doubles and in extended reals (a thousand times and more what
// their rounding makes up), kFloat for u and v held as floats.
constexpr double kRounding = 0x1p-40;
constexpr double kFloat = 0x1p-22;
// A u or v at least this far above 0 stays above 0 as a float.
constexpr double kTiny = 0x1p-140;
// A ray that runs nearer parallel to a plane than this part of its terms
// is left to the test, and so is a crossing or a number beyond kLargest,
// so that no estimate overflows.
constexpr double kSteep = 0x1p-30;
constexpr double kLargest = kFramesLargest;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

#define DAXEL_INLINE [[gnu::always_inline]] inline

double At(const TVector3D& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
bool Small(double x) { return std::fabs(x) < kLargest; }
bool Small(const TVector3D& v) { return Small(v.x) && Small(v.y) && Small(v.z); }

TPlaneFrame PlaneFrameOf(const TVector3D& n, const TVector3D& e1, const TVector3D& e2) {
  TPlaneFrame p;
  p.n = n;
  const int pair = PlaneCoordsPair(e1, e2);
  if (pair < 0) return p;
  p.pair = std::int8_t(pair);
  p.s = std::int8_t(kPlaneCoordsAxes[pair][0]);
  p.w = std::int8_t(kPlaneCoordsAxes[pair][1]);
  p.e2s = At(e2, p.s), p.e2w = At(e2, p.w);
  p.v = p.e2s != 0 ? p.s : p.w;
  p.byDivisor = 1 / double(PlaneCoordsDivisor(e1, e2, pair));
  p.e2sSize = std::fabs(p.e2s * p.byDivisor), p.e2wSize = std::fabs(p.e2w * p.byDivisor);
  p.e1v = At(e1, p.v);
  p.byE2v = 1 / At(e2, p.v);
  p.e1vSize = std::fabs(p.e1v * p.byE2v);
  return p;
}

bool Usable(const TPlaneFrame& p) {
  return p.pair >= 0 && Small(p.n) && Small(p.e2s) && Small(p.e2w) && Small(p.byDivisor) && Small(p.e2sSize) &&
         Small(p.e2wSize) && Small(p.e1v) && Small(p.byE2v) && Small(p.e1vSize);
}

TFaceFrame FaceFrameOf(const TPlaneFrame& p, const TVector3D& planePoint, const TVector3D& corner) {
  TFaceFrame f;
  f.k = PlaneConstant(p.n, planePoint);
  const double cs = At(corner, p.s), cw = At(corner, p.w);
  f.uCorner = p.e2s * cw - p.e2w * cs;
  f.uCornerSize = p.e2sSize * std::fabs(cw) + p.e2wSize * std::fabs(cs);
  f.vCorner = At(corner, p.v);
  f.vCornerSize = std::fabs(f.vCorner * p.byE2v);
  return f;
}

bool Usable(const TFaceFrame& f) {
  return Small(f.k) && Small(f.uCorner) && Small(f.uCornerSize) && Small(f.vCorner) && Small(f.vCornerSize);
}

// ---- the estimates ----------------------------------------------------------------------

// What a ray's estimates on one plane share: its direction and origin
// along the normal, with the sums of their terms' sizes.
struct Along {
  double across, byAlong, acrossSize, alongBySize;
  bool steep;  // too near parallel to the plane to tell
};

DAXEL_INLINE Along AlongOf(const TPlaneFrame& p, const TRayDoubles& r) {
  const TVector3D& n = p.n;
  const double a0 = n.x * r.d[0], a1 = n.y * r.d[1], a2 = n.z * r.d[2];
  const double c0 = n.x * r.o[0], c1 = n.y * r.o[1], c2 = n.z * r.o[2];
  Along x;
  const double along = a0 + a1 + a2;
  const double alongSize = std::fabs(a0) + std::fabs(a1) + std::fabs(a2);
  x.steep = !(std::fabs(along) > kSteep * alongSize);
  x.byAlong = 1 / along;
  x.alongBySize = alongSize * std::fabs(x.byAlong);
  x.across = c0 + c1 + c2;
  x.acrossSize = (std::fabs(c0) + std::fabs(c1) + std::fabs(c2)) * std::fabs(x.byAlong);
  return x;
}

// The parts of PlaneCoords' solution for the ray's points that do not
// depend on the corner: u = (u0 - uCorner + t u1) / divisor and
// v = (v0 - vCorner + t v1 - u e1v) / e2v, with their terms' sizes.
struct CoordsRay {
  double u0, u1, u0Size, u1Size;
  double v0, v1, v0Size, v1Size;
};

DAXEL_INLINE CoordsRay CoordsRayOf(const TPlaneFrame& p, const TRayDoubles& r) {
  CoordsRay x;
  const double os = r.o[p.s], ow = r.o[p.w], ds = r.d[p.s], dw = r.d[p.w];
  x.u0 = p.e2s * ow - p.e2w * os;
  x.u1 = p.e2s * dw - p.e2w * ds;
  x.u0Size = p.e2sSize * std::fabs(ow) + p.e2wSize * std::fabs(os);
  x.u1Size = p.e2sSize * std::fabs(dw) + p.e2wSize * std::fabs(ds);
  x.v0 = r.o[p.v];
  x.v1 = r.d[p.v];
  x.v0Size = std::fabs(x.v0 * p.byE2v);
  x.v1Size = std::fabs(x.v1 * p.byE2v);
  return x;
}

// The crossing's t and how far the test's may lie from it (infinite:
// anywhere).
struct Crossing {
  double t, bound;
};

DAXEL_INLINE Crossing CrossingOf(const Along& x, float k) {
  const double t = (k - x.across) * x.byAlong;
  if (x.steep || !Small(t)) return {0, kInfinity};
  const double size = std::fabs(t);
  return {t, kRounding * (std::fabs(k * x.byAlong) + x.acrossSize + size * x.alongBySize + size)};
}

// The plane coordinates of the hit and their bounds: the hit point's own
// (its t's, and the rounding of the point and of its difference from the
// corner), carried through PlaneCoords' solution, and the floats'.
struct Coords {
  double u, uBound, v, vBound;
};

DAXEL_INLINE Coords CoordsOf(const TPlaneFrame& p, const TFaceFrame& f, const CoordsRay& x, const Crossing& c) {
  const double reach = c.bound + kRounding * std::fabs(c.t);
  Coords k;
  k.u = (x.u0 - f.uCorner + c.t * x.u1) * p.byDivisor;
  k.uBound = reach * x.u1Size + kRounding * (x.u0Size + f.uCornerSize) + (kRounding + kFloat) * std::fabs(k.u);
  k.v = ((x.v0 - f.vCorner) + c.t * x.v1 - k.u * p.e1v) * p.byE2v;
  k.vBound = reach * x.v1Size + kRounding * (x.v0Size + f.vCornerSize) +
             p.e1vSize * (k.uBound + kRounding * std::fabs(k.u)) + (kRounding + kFloat) * std::fabs(k.v);
  return k;
}

// ---- what the bounds settle --------------------------------------------------------------

// The best distance between two doubles.
struct Reach {
  double lo, hi;
};

DAXEL_INLINE Reach ReachOf(long double best) {
  const double b = double(best);
  const double e = std::fabs(b) * 0x1p-51;
  return {b - e, b + e};
}

// Whether the test's t certainly lies outside [0.01, best], or certainly
// within it and below the no-hit value.
DAXEL_INLINE bool Missed(const Crossing& x, const Reach& best) {
  return x.t + x.bound < 0.01 || x.t - x.bound > best.hi;
}
DAXEL_INLINE bool Met(const Crossing& x, const Reach& best) {
  return x.t - x.bound >= 0.01 && x.t + x.bound <= best.lo && x.t + x.bound < kNoHit;
}

// A plane coordinate's range: above 0 or from 0, below 1 or up to 1.
struct Range {
  bool aboveZero, belowOne;
};
constexpr Range kFace = {true, false};     // 0 < x <= 1
constexpr Range kBar = {true, true};       // 0 < x < 1
constexpr Range kClosed = {false, false};  // 0 <= x <= 1

// Whether the float the test gets is certainly outside the range, or
// certainly within it.
DAXEL_INLINE bool Outside(double x, double bound, Range r) {
  return (r.aboveZero ? x + bound <= 0 : x + bound <= -kTiny) || (r.belowOne ? x - bound >= 1 : x - bound > 1);
}
DAXEL_INLINE bool Inside(double x, double bound, Range r) {
  return (r.aboveZero ? x - bound >= kTiny : x - bound >= 0) && (r.belowOne ? x + bound <= 1 - kFloat : x + bound <= 1);
}
DAXEL_INLINE bool Outside(const Coords& c, Range r) { return Outside(c.u, c.uBound, r) || Outside(c.v, c.vBound, r); }
DAXEL_INLINE bool Inside(const Coords& c, Range r) { return Inside(c.u, c.uBound, r) && Inside(c.v, c.vBound, r); }

enum Verdict : std::int8_t { kMissed, kMet, kUnsure };

// One parallelogram of a bar or a face: missed, met, or for the test.
DAXEL_INLINE Verdict Judge(const TPlaneFrame& p, const TFaceFrame& f, const TRayDoubles& r, const Reach& best,
                           Range range) {
  const Crossing x = CrossingOf(AlongOf(p, r), f.k);
  if (Missed(x, best)) return kMissed;
  const Coords c = CoordsOf(p, f, CoordsRayOf(p, r), x);
  if (Outside(c, range)) return kMissed;
  return Met(x, best) && Inside(c, range) ? kMet : kUnsure;
}

// ---- the solid box's exact work ------------------------------------------------------------

// What the extended work of a box's faces shares: each normal's products
// with the direction and the origin, worked out when first needed.
struct ExactPairs {
  const TRay& ray;
  const TBoxObject& box;
  long double along[3], across[3];
  bool known[3] = {false, false, false};
  void Need(int g) {
    if (known[g]) return;
    along[g] = DotDirection(ray, box.FaceNormal[g]);
    across[g] = AcrossOrigin(ray, box.FaceNormal[g]);
    known[g] = true;
  }
};

// The box's face f by the test's own arithmetic, within best and nearer
// than tmin: its t and hit point, or false.  A face the estimates found
// met needs no plane coordinates.
bool ExactFace(ExactPairs& pairs, const TSolidBoxFrame& frame, int f, bool met, double tmin, long double best,
               double& t, TVector3D& point) {
  const TSolidBoxFace& k = kSolidBoxFaces[f];
  pairs.Need(k.normal);
  if (!PlaneCrossing(pairs.along[k.normal], pairs.across[k.normal], frame.face[f].k, t)) return false;
  if (!(t < tmin) || best < t) return false;
  point = PointAt(pairs.ray, t);
  if (met) return true;
  float u, v;
  const TBoxObject& box = pairs.box;
  PlaneCoordsInPair(u, v, box.Edge[k.edgeA], box.Edge[k.edgeB], box.Corner[k.corner], point,
                    frame.plane[k.normal].pair);
  return u > 0 && u <= 1 && v > 0 && v <= 1;
}

// The verdicts of a box's six faces, and the least t each may have.  A
// face that certainly lies beyond a met one counts as missed.
struct BoxVerdicts {
  Verdict face[6];
  double lo[6];
  double metHi = kInfinity;  // the greatest t the nearest met face may have
  bool any = false;          // a face not missed
};

// Coordinate i is constant on the faces of pair kPairOf[i], the first of
// the pair at 0 and the second at 1; kAxisOf is the other way round.
constexpr int kPairOf[3] = {1, 2, 0}, kAxisOf[3] = {2, 0, 1};

// A box's faces for one ray, each judged when asked: its slabs first,
// which tell the faces in reach, then each plane's crossings as they are
// needed.
struct BoxJudge {
  const TSolidBoxFrame& frame;
  const TRayDoubles& r;
  Reach reach;
  double across[3], byAlong[3], acrossSize[3], alongBySize[3];
  bool steep[3];
  bool crossed[3] = {false, false, false};
  CoordsRay coords[3];
  bool known[3] = {false, false, false};

  BoxJudge(const TSolidBoxFrame& f, const TRayDoubles& ray, long double best)
      : frame(f), r(ray), reach(ReachOf(best)) {}

  // Each coordinate along the ray: at + t along, w its widening, and its
  // 1 / along (0 with along 0).
  struct Slab {
    double at, by, w;
  } slab[3];
  double in = 0, out = 0;  // the ray within every widened slab

  // Whether the ray may lie within the box's widened slabs for a t in
  // [0.01, best] (if not, the box is missed), and the face it then likely
  // enters by, or from inside the one it leaves by: the face most likely
  // met, with which every face beyond it goes by its t alone.  The t where
  // a slab begins or ends is worked out in doubles; w holds that rounding
  // too, so that the t found is never within the slab's true reach.
  bool Slabs(int& likeliest) {
    const TBoxSlabs& b = frame.slabs;
    const double until = (reach.hi < kNoHit ? reach.hi : double(kNoHit)) * (1 + 0x1p-40);
    const double size = r.oSize + until * r.dSize;
    in = 0.01 * (1 - 0x1p-40), out = until;
    int enter = -1, leave = -1;
    bool enterRising = false, leaveRising = false;
    for (int i = 0; i < 3; ++i) {
      const TVector3D& row = b.row[i];
      Slab& x = slab[i];
      x.w = b.widen[i] + b.widenPerSize[i] * size;
      x.at = row.x * r.o[0] + row.y * r.o[1] + row.z * r.o[2] - b.base[i];
      const double along = row.x * r.d[0] + row.y * r.d[1] + row.z * r.d[2];
      if (along == 0) {
        x.by = 0;
        if (!(x.at >= -x.w && x.at <= 1 + x.w)) return false;
        continue;
      }
      x.by = 1 / along;
      const bool rising = along > 0;
      const double first = (-x.w - x.at) * x.by, last = (1 + x.w - x.at) * x.by;
      const double near = rising ? first : last, far = rising ? last : first;
      if (near > in) in = near, enter = i, enterRising = rising;
      if (far < out) out = far, leave = i, leaveRising = rising;
      if (in > out) return false;
    }
    likeliest = enter >= 0   ? 2 * kPairOf[enter] + (enterRising ? 0 : 1)
                : leave >= 0 ? 2 * kPairOf[leave] + (leaveRising ? 1 : 0)
                             : 0;
    return true;
  }

  // Whether the ray comes within reach of face f while within the slabs.
  bool InReach(int f) const {
    const int i = kAxisOf[f / 2], side = f % 2;
    const Slab& x = slab[i];
    if (x.by == 0) return std::fabs(x.at - side) <= x.w;
    const double first = (side - x.w - x.at) * x.by, last = (side + x.w - x.at) * x.by;
    const double lo = x.by > 0 ? first : last, hi = x.by > 0 ? last : first;
    return !(lo > out || hi < in);
  }

  Crossing CrossingAt(int f) {
    const int g = f / 2;
    if (!crossed[g]) {
      const TVector3D& n = frame.plane[g].n;
      const double a0 = n.x * r.d[0], a1 = n.y * r.d[1], a2 = n.z * r.d[2];
      const double c0 = n.x * r.o[0], c1 = n.y * r.o[1], c2 = n.z * r.o[2];
      const double along = a0 + a1 + a2, alongSize = std::fabs(a0) + std::fabs(a1) + std::fabs(a2);
      across[g] = c0 + c1 + c2;
      byAlong[g] = 1 / along;
      steep[g] = !(std::fabs(along) > kSteep * alongSize);
      alongBySize[g] = alongSize * std::fabs(byAlong[g]);
      acrossSize[g] = (std::fabs(c0) + std::fabs(c1) + std::fabs(c2)) * std::fabs(byAlong[g]);
      crossed[g] = true;
    }
    const double k = frame.face[f].k;
    const double t = (k - across[g]) * byAlong[g];
    if (steep[g] || !Small(t)) return {0, kInfinity};
    const double size = std::fabs(t);
    return {t, kRounding * (std::fabs(k * byAlong[g]) + acrossSize[g] + size * alongBySize[g] + size)};
  }

  // Face f, unless its crossing lies beyond metHi: missed, met or unsure,
  // and the least and the greatest t it may have.
  Verdict Judge(int f, double metHi, double& lo, double& hi) {
    const Crossing x = CrossingAt(f);
    if (Missed(x, reach)) return kMissed;
    lo = x.t - x.bound;
    hi = x.t + x.bound;
    if (lo > metHi) return kMissed;
    const int g = f / 2;
    if (!known[g]) coords[g] = CoordsRayOf(frame.plane[g], r), known[g] = true;
    const Coords c = CoordsOf(frame.plane[g], frame.face[f], coords[g], x);
    if (Outside(c, kFace)) return kMissed;
    return Met(x, reach) && Inside(c, kFace) ? kMet : kUnsure;
  }
};

// With firstMet, the verdicts end at the first met face.
BoxVerdicts JudgeBox(const TSolidBoxFrame& frame, const TRayDoubles& r, long double best, bool firstMet) {
  BoxVerdicts b;
  for (Verdict& v : b.face) v = kMissed;
  BoxJudge judge(frame, r, best);
  int first = 0;
  const bool slabs = frame.slabs.usable;
  if (slabs && !judge.Slabs(first)) return b;
  for (int i = 0; i < 6; ++i) {
    const int f = i == 0 ? first : i <= first ? i - 1 : i;
    if (i > 0 && slabs && !judge.InReach(f)) continue;
    double hi;
    b.face[f] = judge.Judge(f, b.metHi, b.lo[f], hi);
    if (b.face[f] == kMissed) continue;
    b.any = true;
    if (b.face[f] == kMet) {
      b.metHi = std::min(b.metHi, hi);
      if (firstMet) return b;
    }
  }
  return b;
}

}  // namespace

// ---- frames ---------------------------------------------------------------------------

namespace {

long double Dot(const TVector3D& a, const TVector3D& b) {
  return (long double)a.x * b.x + (long double)a.y * b.y + (long double)a.z * b.z;
}
double SizeOf(const TVector3D& v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }
double LargestOf(const TVector3D& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// How far from face f, in each coordinate, a hit point the test accepts
// may lie: reach + perSize S, S the largest size of a coordinate of the
// hit, of the ray's origin and of the corners.  In the pair PlaneCoords
// solves in, the float v puts its coordinate off by its rounding, and u
// the other through the solution; across the pair the hit lies off the
// face by the plane constant's rounding and the edges' slant from the
// normal's plane, which the normal's part along that axis magnifies.
void FaceReach(const TBoxObject& box, const TSolidBoxFrame& frame, int f, double& reach, double& perSize) {
  // Generous rounding units: the floats', the doubles' and the extended
  // reals'.
  constexpr double kFloatUnit = 0x1p-22, kDoubleUnit = 0x1p-46, kExtendedUnit = 0x1p-48;
  const TSolidBoxFace& k = kSolidBoxFaces[f];
  const TPlaneFrame& p = frame.plane[k.normal];
  const TVector3D &e1 = box.Edge[k.edgeA], &e2 = box.Edge[k.edgeB], &n = box.FaceNormal[k.normal];
  const TVector3D& c = box.Corner[k.corner];
  const int s = p.s, w = p.w, third = 3 - s - w;
  const double e1s = std::fabs(At(e1, s)), e1w = std::fabs(At(e1, w));
  const double e2s = std::fabs(At(e2, s)), e2w = std::fabs(At(e2, w));
  const double divisor = std::fabs(double(PlaneCoordsDivisor(e1, e2, p.pair)));
  const bool vIsS = p.v == s;
  const double e1v = vIsS ? e1s : e1w, e2v = vIsS ? e2s : e2w, e2other = vIsS ? e2w : e2s;
  // Along the v axis, and along the other one of the pair.
  const double v0 = kFloatUnit * e2v + kExtendedUnit * (e1v + e2v), v1 = kDoubleUnit;
  const double u0 = (kFloatUnit * divisor + kExtendedUnit * (e2s * e1w + e1s * e2w) + e2other * v0) / e2v;
  const double u1 = (kDoubleUnit * (e2s + e2w) + e2other * (v1 + kDoubleUnit)) / e2v + kDoubleUnit;
  const double s0 = vIsS ? v0 : u0, s1 = vIsS ? v1 : u1;
  const double w0 = vIsS ? u0 : v0, w1 = vIsS ? u1 : v1;
  // Across the pair.
  const double nSize = SizeOf(n);
  const long double off =
      std::fabs((long double)frame.face[f].k - Dot(n, c)) + std::fabs(Dot(n, e1)) + std::fabs(Dot(n, e2));
  const double across0 = double(off) + kExtendedUnit * nSize * (LargestOf(c) + LargestOf(e1) + LargestOf(e2));
  const double across1 = 2 * kDoubleUnit * nSize;
  const double n3 = std::fabs(At(n, third));
  const double l0 = (across0 + std::fabs(At(n, s)) * s0 + std::fabs(At(n, w)) * w0) / n3;
  const double l1 = (across1 + std::fabs(At(n, s)) * s1 + std::fabs(At(n, w)) * w1) / n3;
  reach = 2 * std::max({s0, w0, l0});
  perSize = 2 * std::max({s1, w1, l1}) + kDoubleUnit;
}

TBoxSlabs SlabsOf(const TBoxObject& box, const TSolidBoxFrame& frame) {
  constexpr double kExtendedUnit = 0x1p-48;
  TBoxSlabs b;
  const TVector3D* e = box.Edge;
  // The inverse of the edges, row by row, from their cross products.
  auto cross = [](const TVector3D& x, const TVector3D& y) {
    return TVector3D{double((long double)x.y * y.z - (long double)x.z * y.y),
                     double((long double)x.z * y.x - (long double)x.x * y.z),
                     double((long double)x.x * y.y - (long double)x.y * y.x)};
  };
  const TVector3D across[3] = {cross(e[1], e[2]), cross(e[2], e[0]), cross(e[0], e[1])};
  const long double volume = Dot(e[0], across[0]);
  if (!(std::fabs(volume) > 0)) return b;
  for (int i = 0; i < 3; ++i)
    b.row[i] = {double(across[i].x / volume), double(across[i].y / volume), double(across[i].z / volume)};
  // The faces' reach, and the largest size of a corner they use.
  double reach = 0, perSize = 0, cornerSize = 0;
  for (int f = 0; f < 6; ++f) {
    double faceReach, facePerSize;
    FaceReach(box, frame, f, faceReach, facePerSize);
    reach = std::max(reach, faceReach);
    perSize = std::max(perSize, facePerSize);
    cornerSize = std::max(cornerSize, LargestOf(box.Corner[kSolidBoxFaces[f].corner]));
  }
  const TVector3D& origin = box.Corner[0];
  for (int i = 0; i < 3; ++i) {
    const TVector3D& row = b.row[i];
    const double rowSize = SizeOf(row);
    b.base[i] = double(Dot(row, origin));
    // How far the rows are from the inverse of the edges, and each face's
    // corner from where corner 0 and the edges put it.
    long double offset = 0;
    for (int j = 0; j < 3; ++j)
      offset += std::fabs(Dot(row, e[j]) - (i == j ? 1 : 0)) + kExtendedUnit * rowSize * LargestOf(e[j]);
    long double corner = 0;
    for (const TSolidBoxFace& k : kSolidBoxFaces) {
      const TVector3D& c = box.Corner[k.corner];
      const int edge = k.corner == 1 ? 0 : k.corner == 3 ? 1 : k.corner == 4 ? 2 : -1;
      const long double at = Dot(row, c) - Dot(row, origin) - (edge == i ? 1 : 0);
      corner = std::max(corner, std::fabs(at) + kExtendedUnit * rowSize * (LargestOf(c) + LargestOf(origin)));
    }
    // With the rounding of the t where the ray meets a slab's bound, a few
    // units of 1 + w + |at|, |at| at most rowSize S.
    b.widen[i] = double(offset + corner + rowSize * (reach + perSize * cornerSize)) * (1 + 0x1p-40) + 0x1p-40;
    b.widenPerSize[i] = rowSize * (perSize + 0x1p-46) * (1 + 0x1p-40);
  }
  b.usable = true;
  for (int i = 0; i < 3; ++i)
    b.usable = b.usable && Small(b.row[i]) && Small(b.base[i]) && Small(b.widen[i]) && Small(b.widenPerSize[i]);
  return b;
}

}  // namespace

TSolidBoxFrame FrameOf(const TBoxObject& box) {
  TSolidBoxFrame frame;
  frame.usable = true;
  for (int g = 0; g < 3; ++g) {
    // The two faces of a pair span the same edges.
    const TSolidBoxFace& k = kSolidBoxFaces[2 * g];
    frame.plane[g] = PlaneFrameOf(box.FaceNormal[g], box.Edge[k.edgeA], box.Edge[k.edgeB]);
    frame.usable = frame.usable && Usable(frame.plane[g]);
  }
  for (int f = 0; f < 6; ++f) {
    const TSolidBoxFace& k = kSolidBoxFaces[f];
    frame.face[f] = FaceFrameOf(frame.plane[k.normal], box.Corner[k.corner], box.Corner[k.corner]);
    frame.usable = frame.usable && Usable(frame.face[f]);
  }
  if (frame.usable) frame.slabs = SlabsOf(box, frame);
  return frame;
}

namespace {

TBarFrame BarFrameOf(const TVector3D& normal, const TVector3D& e1, const TVector3D& e2, const TVector3D& corner) {
  TBarFrame frame;
  frame.plane = PlaneFrameOf(normal, e1, e2);
  frame.face = FaceFrameOf(frame.plane, corner, corner);
  frame.usable = Usable(frame.plane) && Usable(frame.face);
  return frame;
}

}  // namespace

TBarFrame FrameOf(const TBarObject& bar) { return BarFrameOf(bar.Normal, bar.Edge1, bar.Edge2, bar.Corner[0]); }
TBarFrame FrameOf(const TBitmapObject& bitmap) {
  return BarFrameOf(bitmap.Normal, bitmap.Edge1, bitmap.Edge2, bitmap.Corner[0]);
}

TTriangleFrame FrameOf(const TTriangleObject& triangle) {
  TTriangleFrame frame;
  frame.first = PlaneFrameOf(triangle.Normal, triangle.Edge1, triangle.Edge2);
  frame.second = PlaneFrameOf(triangle.Normal, triangle.Edge3, triangle.Edge4);
  frame.face0 = FaceFrameOf(frame.first, triangle.Corner[0], triangle.Corner[0]);
  frame.face1 = FaceFrameOf(frame.second, triangle.Corner[1], triangle.Corner[1]);
  frame.usable = Usable(frame.first) && Usable(frame.second) && Usable(frame.face0) && Usable(frame.face1);
  return frame;
}

// ---- solid boxes --------------------------------------------------------------------------

long double IntersectSolidBox(const TRay& ray, const TRayDoubles& r, const TBoxObject& box, const TSolidBoxFrame& frame,
                              TVector3D& hit, long double best, std::int16_t& face) {
  if (!frame.usable || !r.small) return IntersectSolidBox(ray, box, hit, best, face);
  const BoxVerdicts verdicts = JudgeBox(frame, r, best, false);
  if (!verdicts.any) return kNoHit;
  // The faces that may be the nearest, by the test's own arithmetic: a face
  // that certainly lies beyond a met one cannot be.
  ExactPairs pairs{ray, box, {}, {}};
  double tmin = kNoHit;
  int chosen = -1;
  for (int f = 0; f < 6; ++f) {
    if (verdicts.face[f] == kMissed || verdicts.lo[f] > verdicts.metHi) continue;
    double t;
    TVector3D point;
    if (!ExactFace(pairs, frame, f, verdicts.face[f] == kMet, tmin, best, t, point)) continue;
    tmin = t;
    chosen = f;
    hit = point;
  }
  if (chosen < 0) return kNoHit;
  face = std::int16_t(chosen / 2);
  return tmin;
}

bool SolidBoxMetWithin(const TRay& ray, const TRayDoubles& r, const TBoxObject& box, const TSolidBoxFrame& frame,
                       long double best) {
  if (!frame.usable || !r.small) return SolidBoxMetWithin(ray, box, best);
  const BoxVerdicts verdicts = JudgeBox(frame, r, best, true);
  if (verdicts.metHi < kInfinity) return true;
  if (!verdicts.any) return false;
  ExactPairs pairs{ray, box, {}, {}};
  for (int f = 0; f < 6; ++f) {
    double t;
    TVector3D point;
    if (verdicts.face[f] == kUnsure && ExactFace(pairs, frame, f, false, kNoHit, best, t, point)) return true;
  }
  return false;
}

// ---- bars, bitmaps and triangles ---------------------------------------------------------------

namespace {

// A bar or a bitmap by the frame, up to the hit point: false when it is
// missed; met when the estimates found it within the picture.
bool BarUpToPoint(const TRay& ray, const TRayDoubles& r, const TBarFrame& frame, long double best, double& t,
                  TVector3D& hit, bool& met) {
  const Verdict verdict = Judge(frame.plane, frame.face, r, ReachOf(best), kBar);
  if (verdict == kMissed) return false;
  met = verdict == kMet;
  if (!PlaneCrossing(DotDirection(ray, frame.plane.n), AcrossOrigin(ray, frame.plane.n), frame.face.k, t)) return false;
  if (best < t) return false;
  hit = PointAt(ray, t);
  return true;
}

Verdict JudgeBar(const TBarFrame& frame, const TRayDoubles& r, long double best) {
  return Judge(frame.plane, frame.face, r, ReachOf(best), kBar);
}

// Whether an object lies within best: by its frame's verdict where that
// is certain, else by its plain test's t.
template <typename Frame, typename Plain>
bool MetWithin(Verdict (*judge)(const Frame&, const TRayDoubles&, long double), const Frame& frame,
               const TRayDoubles& r, long double best, Plain plain) {
  if (frame.usable && r.small && best < kNoHit) {
    const Verdict verdict = judge(frame, r, best);
    if (verdict != kUnsure) return verdict == kMet;
  }
  return plain() <= best;
}

}  // namespace

long double IntersectBar(const TRay& ray, const TRayDoubles& r, const TBarObject& bar, const TBarFrame& frame,
                         TVector3D& hit, long double best) {
  if (!frame.usable || !r.small) return IntersectBar(ray, bar, hit, best);
  double t;
  bool met;
  if (!BarUpToPoint(ray, r, frame, best, t, hit, met)) return kNoHit;
  if (met) return t;
  float u, v;
  PlaneCoordsInPair(u, v, bar.Edge1, bar.Edge2, bar.Corner[0], hit, frame.plane.pair);
  return (u > 0 && u < 1 && v > 0 && v < 1) ? t : kNoHit;
}

bool BarMetWithin(const TRay& ray, const TRayDoubles& r, const TBarObject& bar, const TBarFrame& frame,
                  long double best) {
  return MetWithin(JudgeBar, frame, r, best, [&] {
    TVector3D hit;
    return IntersectBar(ray, bar, hit, best);
  });
}

long double IntersectBitmap(const TRay& ray, const TRayDoubles& r, const TBitmapObject& bitmap, const TBarFrame& frame,
                            TVector3D& hit, float& u, float& v, long double best) {
  if (!frame.usable || !r.small) return IntersectBitmap(ray, bitmap, hit, u, v, best);
  double t;
  bool met;
  if (!BarUpToPoint(ray, r, frame, best, t, hit, met)) return kNoHit;
  // The picture is read at (u, v): they are needed even where the hit is
  // certain.
  PlaneCoordsInPair(u, v, bitmap.Edge1, bitmap.Edge2, bitmap.Corner[0], hit, frame.plane.pair);
  return (u > 0 && u < 1 && v > 0 && v < 1) ? t : kNoHit;
}

bool BitmapMetWithin(const TRay& ray, const TRayDoubles& r, const TBitmapObject& bitmap, const TBarFrame& frame,
                     long double best) {
  return MetWithin(JudgeBar, frame, r, best, [&] {
    TVector3D hit;
    float u, v;
    return IntersectBitmap(ray, bitmap, hit, u, v, best);
  });
}

namespace {

// A triangle's two plane tests and two parallelograms, all at the crossing
// of the plane through corner 1.
Verdict JudgeTriangle(const TTriangleFrame& frame, const TRayDoubles& r, long double best) {
  const Along a = AlongOf(frame.first, r);
  const Crossing x0 = CrossingOf(a, frame.face0.k);
  if (x0.t + x0.bound < 0.01) return kMissed;
  const Crossing x = CrossingOf(a, frame.face1.k);
  const Reach reach = ReachOf(best);
  if (Missed(x, reach)) return kMissed;
  const Coords first = CoordsOf(frame.first, frame.face0, CoordsRayOf(frame.first, r), x);
  if (Outside(first, kClosed)) return kMissed;
  const Coords second = CoordsOf(frame.second, frame.face1, CoordsRayOf(frame.second, r), x);
  if (Outside(second, kFace)) return kMissed;
  return x0.t - x0.bound >= 0.01 && Met(x, reach) && Inside(first, kClosed) && Inside(second, kFace) ? kMet : kUnsure;
}

}  // namespace

long double IntersectTriangle(const TRay& ray, const TRayDoubles& r, const TTriangleObject& triangle,
                              const TTriangleFrame& frame, TVector3D& hit, long double best) {
  if (!frame.usable || !r.small) return IntersectTriangle(ray, triangle, hit, best);
  const Verdict verdict = JudgeTriangle(frame, r, best);
  if (verdict == kMissed) return kNoHit;
  const long double along = DotDirection(ray, triangle.Normal), across = AcrossOrigin(ray, triangle.Normal);
  double t;
  if (!PlaneCrossing(along, across, frame.face0.k, t)) return kNoHit;
  if (!PlaneCrossing(along, across, frame.face1.k, t)) return kNoHit;
  if (best < t) return kNoHit;
  hit = PointAt(ray, t);
  if (verdict == kMet) return t;
  float u, v;
  PlaneCoordsInPair(u, v, triangle.Edge1, triangle.Edge2, triangle.Corner[0], hit, frame.first.pair);
  if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return kNoHit;
  PlaneCoordsInPair(u, v, triangle.Edge3, triangle.Edge4, triangle.Corner[1], hit, frame.second.pair);
  return (u > 0 && u <= 1 && v > 0 && v <= 1) ? t : kNoHit;
}

bool TriangleMetWithin(const TRay& ray, const TRayDoubles& r, const TTriangleObject& triangle,
                       const TTriangleFrame& frame, long double best) {
  return MetWithin(JudgeTriangle, frame, r, best, [&] {
    TVector3D hit;
    return IntersectTriangle(ray, triangle, hit, best);
  });
}

// ---- the drawing's frames -----------------------------------------------------------------------

void TFlatFrames::Build(const TDrawing& d) {
  Clear();
  auto build = [](auto& frames, auto* const* list, std::int32_t count) {
    frames.resize(std::size_t(std::max(count, 0)) + 1);
    for (std::int32_t i = 1; i <= count; ++i) frames[std::size_t(i)] = FrameOf(*list[i]);
  };
  build(solidBoxes, d.SolidBoxList, d.SolidBoxCount);
  build(bars, d.BarList, d.BarCount);
  build(bitmaps, d.BitmapList, d.BitmapCount);
  build(triangles, d.TriangleList, d.TriangleCount);
}

void TFlatFrames::Clear() {
  solidBoxes.clear();
  bars.clear();
  bitmaps.clear();
  triangles.clear();
}

}  // namespace renderlib
