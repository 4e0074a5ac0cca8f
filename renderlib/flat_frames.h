// The flat objects' tests (solid boxes, bars, bitmaps, triangles) decided
// in doubles wherever that is certain.
//
// A flat test works in extended precision: the plane crossing t, the hit
// point and the float plane coordinates (u, v) of the hit.  A frame holds
// for each of an object's parallelograms what does not depend on the ray:
// its plane constant, the pair of coordinates PlaneCoords solves in and
// the edges it solves with.  From it a ray's t, u and v are estimated in
// doubles, each with a bound on how far it may lie from what the test
// computes: a thousand times what the doubles' and the extended reals'
// rounding can make up, and the floats' own rounding of u and v.  Where
// the bounds settle a parallelogram (crossed behind the ray or beyond the
// best distance, outside or well inside), its extended work is left out;
// where they do not, it runs as it always has.  A hit's distance and point
// always come from the test's own arithmetic: the estimates only decide
// which parallelograms need it, so every answer is the test's, to the bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "renderlib/intersections.h"
#include "scene/drawing.h"

namespace renderlib {

// A ray's origin rounded to doubles, and its direction.  The estimates
// take only rays whose numbers are all of moderate size (small).
struct TRayDoubles {
  double o[3];
  double d[3];
  double oSize, dSize;  // the largest size of a coordinate of each
  bool small;
};
// Numbers beyond this size are left to the plain tests.
inline constexpr double kFramesLargest = 1e100;
inline TRayDoubles DoublesOf(const double (&o)[3], const double (&d)[3]) {
  const double o0 = std::fabs(o[0]), o1 = std::fabs(o[1]), o2 = std::fabs(o[2]);
  const double d0 = std::fabs(d[0]), d1 = std::fabs(d[1]), d2 = std::fabs(d[2]);
  const double o01 = o0 > o1 ? o0 : o1, d01 = d0 > d1 ? d0 : d1;
  // Not small either where a number is not finite.
  return {{o[0], o[1], o[2]},
          {d[0], d[1], d[2]},
          o01 > o2 ? o01 : o2,
          d01 > d2 ? d01 : d2,
          o0 + o1 + o2 + d0 + d1 + d2 < kFramesLargest};
}
inline TRayDoubles DoublesOf(const TRay& ray) {
  return DoublesOf({double(ray.Origin.x), double(ray.Origin.y), double(ray.Origin.z)},
                   {ray.Direction.x, ray.Direction.y, ray.Direction.z});
}

// What the parallelograms of one normal and one pair of edges share.
// PlaneCoords solves D = u e1 + v e2 for the hit point's difference D from
// the corner: u from the s and w coordinates, v from one of them (the v
// axis).
struct TPlaneFrame {
  TVector3D n;
  std::int8_t s = 0, w = 0;  // the coordinates PlaneCoords solves in
  std::int8_t v = 0;         // s where e2.s != 0, else w
  std::int8_t pair = -1;     // PlaneCoordsPair, -1 for none
  double e2s = 0, e2w = 0;
  double byDivisor = 0;             // 1 / PlaneCoordsDivisor
  double e2sSize = 0, e2wSize = 0;  // |e2.s| and |e2.w| over the divisor's size
  double e1v = 0, byE2v = 0;        // e1 along the v axis, 1 / e2 along it
  double e1vSize = 0;               // |e1v / e2v|
};
// One parallelogram: its plane constant and its corner as the solution
// reads it.
struct TFaceFrame {
  float k = 0;
  double uCorner = 0;      // e2.s c.w - e2.w c.s
  double uCornerSize = 0;  // (|e2.s c.w| + |e2.w c.s|) over the divisor's size
  double vCorner = 0;      // c along the v axis
  double vCornerSize = 0;  // its size over |e2v|
};

// A solid box in its own coordinates: coordinate i of a point P is
// row[i] . P - base[i], 0 at corner 0 and 1 a whole edge i away.  Every hit
// point the box's test accepts has coordinates within [-w, 1 + w] and,
// across its face, within w of the face's 0 or 1, for w = widen[i] +
// widenPerSize[i] S, S the largest size of a coordinate of the ray's
// points up to the hit: the floats' rounding of u, v and the plane
// constant, the edges' and the normal's slant from the face, the corners'
// offsets from the edges and the rows' from the inverse of the edges.
struct TBoxSlabs {
  TVector3D row[3];
  double base[3] = {0, 0, 0};
  double widen[3] = {0, 0, 0}, widenPerSize[3] = {0, 0, 0};
  bool usable = false;
};

// A frame is usable when every number in it is finite and its edges can
// be told apart; an object whose frame is not takes its plain test.
struct TSolidBoxFrame {
  TPlaneFrame plane[3];  // by FaceNormal
  TFaceFrame face[6];    // in the order of kSolidBoxFaces
  TBoxSlabs slabs;       // for a whole box missed, and the faces in reach
  bool usable = false;
};
struct TBarFrame {  // bars and bitmaps
  TPlaneFrame plane;
  TFaceFrame face;
  bool usable = false;
};
struct TTriangleFrame {
  TPlaneFrame first, second;  // Edge1 and Edge2 from corner 0; Edge3 and Edge4 from corner 1
  TFaceFrame face0, face1;    // the plane through corner 0 and the one through corner 1
  bool usable = false;
};

TSolidBoxFrame FrameOf(const TBoxObject& box);
TBarFrame FrameOf(const TBarObject& bar);
TBarFrame FrameOf(const TBitmapObject& bitmap);
TTriangleFrame FrameOf(const TTriangleObject& triangle);

// The tests of intersections.h, and whether each gives a t of at most
// best, with the ray's doubles and the object's frame.
long double IntersectSolidBox(const TRay& ray, const TRayDoubles& r, const TBoxObject& box, const TSolidBoxFrame& frame,
                              TVector3D& hit, long double best, std::int16_t& face);
bool SolidBoxMetWithin(const TRay& ray, const TRayDoubles& r, const TBoxObject& box, const TSolidBoxFrame& frame,
                       long double best);
long double IntersectBar(const TRay& ray, const TRayDoubles& r, const TBarObject& bar, const TBarFrame& frame,
                         TVector3D& hit, long double best);
bool BarMetWithin(const TRay& ray, const TRayDoubles& r, const TBarObject& bar, const TBarFrame& frame,
                  long double best);
long double IntersectBitmap(const TRay& ray, const TRayDoubles& r, const TBitmapObject& bitmap, const TBarFrame& frame,
                            TVector3D& hit, float& u, float& v, long double best);
bool BitmapMetWithin(const TRay& ray, const TRayDoubles& r, const TBitmapObject& bitmap, const TBarFrame& frame,
                     long double best);
long double IntersectTriangle(const TRay& ray, const TRayDoubles& r, const TTriangleObject& triangle,
                              const TTriangleFrame& frame, TVector3D& hit, long double best);
bool TriangleMetWithin(const TRay& ray, const TRayDoubles& r, const TTriangleObject& triangle,
                       const TTriangleFrame& frame, long double best);

// The frames of a prepared drawing's flat objects, by list index (entry 0
// unused); the drawing's records must stay as they are while they are used.
struct TFlatFrames {
  std::vector<TSolidBoxFrame> solidBoxes;
  std::vector<TBarFrame> bars, bitmaps;
  std::vector<TTriangleFrame> triangles;
  void Build(const TDrawing& drawing);
  void Clear();
};

}  // namespace renderlib
