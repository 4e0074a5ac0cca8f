// The flat objects' tests with their frames give every answer of the plain
// tests to the bit: distance, hit point, face and plane coordinates, and
// whether the object lies within a best distance.  Seeded crowds of solid
// boxes, bars, bitmaps and triangles (tilted, along the axes, thin, smaller
// than 1 so that their normals stay short, far out, with normals and
// corners a little off their edges), met by rays aimed at
// their corners and edges and just off them, grazing their faces, from
// inside the boxes, from far away, with origins that are no doubles and
// directions of every length.
#include "renderlib/flat_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace renderlib {
namespace {

TVector3D Sub(const TVector3D& a, const TVector3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TVector3D Add(const TVector3D& a, const TVector3D& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
TVector3D Scale(const TVector3D& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
TVector3D Cross(const TVector3D& a, const TVector3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
TVector3D Unit(TVector3D v) {
  NormalizeVector(v);
  return v;
}

// A shape: a solid box on corner c and edges e, and a bar, a bitmap and a
// triangle on its first faces, with their derived fields as scene
// preparation fills them.
struct Shapes {
  TBoxObject box{};
  TBarObject bar{};
  TBitmapObject bitmap{};
  TTriangleObject triangle{};
  std::vector<TVector3D> targets;  // corners, edge points, face centres
};

Shapes MakeShapes(const TVector3D& c, const TVector3D (&e)[3]) {
  Shapes s;
  TBoxObject& b = s.box;
  b.Corner[0] = c;
  b.Corner[1] = Add(c, e[0]);
  b.Corner[3] = Add(c, e[1]);
  b.Corner[4] = Add(c, e[2]);
  b.Edge[0] = Sub(b.Corner[1], b.Corner[0]);
  b.Edge[1] = Sub(b.Corner[3], b.Corner[0]);
  b.Edge[2] = Sub(b.Corner[4], b.Corner[0]);
  b.FaceNormal[0] = Unit(Cross(b.Edge[0], b.Edge[1]));
  b.FaceNormal[1] = Unit(Cross(b.Edge[2], b.Edge[1]));
  b.FaceNormal[2] = Unit(Cross(b.Edge[0], b.Edge[2]));
  s.bar.Corner[0] = c;
  s.bar.Corner[1] = b.Corner[1];
  s.bar.Corner[3] = b.Corner[3];
  s.bar.Edge1 = Sub(s.bar.Corner[1], c);
  s.bar.Edge2 = Sub(s.bar.Corner[3], c);
  s.bar.Normal = Unit(Cross(s.bar.Edge1, s.bar.Edge2));
  s.bitmap.Corner[0] = c;
  s.bitmap.Corner[1] = b.Corner[4];
  s.bitmap.Corner[3] = b.Corner[3];
  s.bitmap.Edge1 = Sub(s.bitmap.Corner[1], c);
  s.bitmap.Edge2 = Sub(s.bitmap.Corner[3], c);
  s.bitmap.Normal = Unit(Cross(s.bitmap.Edge1, s.bitmap.Edge2));
  TTriangleObject& t = s.triangle;
  t.Corner[0] = c;
  t.Corner[1] = b.Corner[1];
  t.Corner[2] = b.Corner[4];
  t.Edge1 = Sub(t.Corner[1], t.Corner[0]);
  t.Edge2 = Sub(t.Corner[2], t.Corner[0]);
  t.Edge3 = Sub(t.Corner[0], t.Corner[1]);
  t.Edge4 = Sub(t.Corner[2], t.Corner[1]);
  t.Normal = Unit(Cross(t.Edge1, t.Edge2));
  const TVector3D far = Add(Add(b.Corner[1], e[1]), e[2]);
  for (const TVector3D& k : {b.Corner[0], b.Corner[1], b.Corner[3], b.Corner[4], far}) s.targets.push_back(k);
  // Along the edges from corner 0, back along them from the far corner,
  // and along them from corner 1.
  for (int k = 0; k < 12; ++k) {
    const int group = k / 4;
    const double f = (k % 5) / 4.0;
    const TVector3D& from = group == 0 ? c : group == 1 ? far : b.Corner[1];
    s.targets.push_back(Add(from, Scale(e[k % 3], group == 1 ? -f : f)));
  }
  for (int a = 0; a < 3; ++a) s.targets.push_back(Add(c, Scale(Add(e[a], e[(a + 1) % 3]), 0.5)));
  return s;
}

// The outputs of one test, to compare to the bit.
struct Answer {
  long double t;
  TVector3D hit;
  std::int16_t face;
  float u, v;
};

void ExpectSame(const Answer& a, const Answer& b, const char* what, int shape, int ray) {
  ASSERT_EQ(a.t, b.t) << what << " shape " << shape << " ray " << ray;
  if (a.t == kNoHit) return;
  ASSERT_EQ(a.hit.x, b.hit.x) << what;
  ASSERT_EQ(a.hit.y, b.hit.y) << what;
  ASSERT_EQ(a.hit.z, b.hit.z) << what;
  ASSERT_EQ(a.face, b.face) << what;
  ASSERT_EQ(a.u, b.u) << what;
  ASSERT_EQ(a.v, b.v) << what;
}

TEST(FlatFrames, GiveEveryAnswerOfThePlainTests) {
  std::mt19937 rng(7321);
  std::uniform_real_distribution<double> unit(-1, 1), size(0.02, 300), place(-400, 400);
  int hits = 0, tries = 0;
  for (int shape = 0; shape < 400; ++shape) {
    // Tilted, along the axes, with one thin edge, smaller than 1, far out,
    // and with derived fields that disagree a little with the corners.
    const int kind = shape % 6;
    const TVector3D c = kind == 4 ? TVector3D{1e5 * unit(rng), 1e5 * unit(rng), 1e5 * unit(rng)}
                                  : TVector3D{place(rng), place(rng), 1000 + place(rng)};
    TVector3D e[3];
    for (int a = 0; a < 3; ++a) {
      double s = kind == 3 ? 0.02 + 0.9 * std::fabs(unit(rng)) : size(rng);
      if (kind == 2 && a == 2) s = 1e-4;
      e[a] = kind == 1 ? TVector3D{a == 0 ? s : 0, a == 1 ? s : 0, a == 2 ? s : 0}
                       : TVector3D{s * unit(rng), s * unit(rng), s * unit(rng)};
    }
    Shapes s = MakeShapes(c, e);
    if (kind == 5) {
      // Normals tilted off their faces, corners off the ends of their edges.
      for (TVector3D& n : s.box.FaceNormal) n = Unit(Add(n, {1e-3 * unit(rng), 1e-3 * unit(rng), 1e-3 * unit(rng)}));
      s.box.Corner[1] = Add(s.box.Corner[1], Scale(e[1], 1e-4 * unit(rng)));
      s.box.Corner[4] = Add(s.box.Corner[4], Scale(e[0], 1e-4 * unit(rng)));
    }
    const TSolidBoxFrame boxFrame = FrameOf(s.box);
    const TBarFrame barFrame = FrameOf(s.bar);
    const TBarFrame bitmapFrame = FrameOf(s.bitmap);
    const TTriangleFrame triangleFrame = FrameOf(s.triangle);
    const TVector3D centre = Add(c, Scale(Add(Add(e[0], e[1]), e[2]), 0.5));
    for (int r = 0; r < 80; ++r) {
      // Where the ray starts: near, far, inside the box, or on a face.
      const int from = r % 4;
      TExtendedVector o;
      if (from == 0) o = {c.x + 3 * place(rng), c.y + 3 * place(rng), c.z + 3 * place(rng)};
      else if (from == 1) o = {1e5 * unit(rng), 1e5 * unit(rng), 1e5 * unit(rng)};
      else if (from == 2) {
        const TVector3D inside = Add(Add(Add(centre, Scale(e[0], 0.4 * unit(rng))), Scale(e[1], 0.4 * unit(rng))),
                                     Scale(e[2], 0.4 * unit(rng)));
        o = {inside.x, inside.y, inside.z};
      } else o = {centre.x, centre.y, centre.z};
      // Origins that are no doubles, as rays advanced in extended precision.
      if (r % 3 == 0) o.x += o.x * 0x1p-60L, o.y -= o.y * 0x1p-58L;
      const double jitter[] = {0, 1e-12, 1e-9, 1e-6, 1e-3, 1};
      const double by = jitter[r % 6] * (1 + std::fabs(e[r % 3].x));
      const TVector3D& aim = s.targets[rng() % s.targets.size()];
      TRay ray{};
      ray.Origin = o;
      ray.Direction = {double(aim.x - o.x) + by * unit(rng), double(aim.y - o.y) + by * unit(rng),
                       double(aim.z - o.z) + by * unit(rng)};
      if (r % 7 == 0) {
        // Grazing a face: the part along its normal nearly gone.
        const TVector3D& n = s.box.FaceNormal[r % 3];
        const double along = ray.Direction.x * n.x + ray.Direction.y * n.y + ray.Direction.z * n.z;
        ray.Direction = Sub(ray.Direction, Scale(n, along * (1 - 1e-7 * unit(rng))));
      }
      NormalizeDirection(ray);
      // Directions of every length: refraction leaves them shorter than 1,
      // a disc's long normal longer.
      const double lengths[] = {1, 1, 0.6, 1.7};
      ray.Direction = Scale(ray.Direction, lengths[r % 4]);
      const TRayDoubles doubles = DoublesOf(ray);

      // The plain box's own distance, and best distances about it.
      TVector3D scratch{};
      std::int16_t scratchFace = 0;
      const long double own = IntersectSolidBox(ray, s.box, scratch, kNoHit, scratchFace);
      const long double bests[] = {kNoHit, 400.0L, own, own * (1 - 1e-15L), own * (1 + 1e-15L), own / 2};
      for (const long double best : bests) {
        ++tries;
        Answer plain{kNoHit, {}, -1, 0, 0}, framed{kNoHit, {}, -1, 0, 0};
        plain.t = IntersectSolidBox(ray, s.box, plain.hit, best, plain.face);
        framed.t = IntersectSolidBox(ray, doubles, s.box, boxFrame, framed.hit, best, framed.face);
        ExpectSame(plain, framed, "solid box", shape, r);
        hits += plain.t < kNoHit;
        ASSERT_EQ(SolidBoxMetWithin(ray, doubles, s.box, boxFrame, best), SolidBoxMetWithin(ray, s.box, best))
            << shape << " " << r;

        plain = framed = {kNoHit, {}, 0, 0, 0};
        plain.t = IntersectBar(ray, s.bar, plain.hit, best);
        framed.t = IntersectBar(ray, doubles, s.bar, barFrame, framed.hit, best);
        ExpectSame(plain, framed, "bar", shape, r);
        ASSERT_EQ(BarMetWithin(ray, doubles, s.bar, barFrame, best), IntersectBar(ray, s.bar, scratch, best) <= best);

        plain = framed = {kNoHit, {}, 0, 0, 0};
        plain.t = IntersectBitmap(ray, s.bitmap, plain.hit, plain.u, plain.v, best);
        framed.t = IntersectBitmap(ray, doubles, s.bitmap, bitmapFrame, framed.hit, framed.u, framed.v, best);
        ExpectSame(plain, framed, "bitmap", shape, r);
        float u, v;
        ASSERT_EQ(BitmapMetWithin(ray, doubles, s.bitmap, bitmapFrame, best),
                  IntersectBitmap(ray, s.bitmap, scratch, u, v, best) <= best);

        plain = framed = {kNoHit, {}, 0, 0, 0};
        plain.t = IntersectTriangle(ray, s.triangle, plain.hit, best);
        framed.t = IntersectTriangle(ray, doubles, s.triangle, triangleFrame, framed.hit, best);
        ExpectSame(plain, framed, "triangle", shape, r);
        ASSERT_EQ(TriangleMetWithin(ray, doubles, s.triangle, triangleFrame, best),
                  IntersectTriangle(ray, s.triangle, scratch, best) <= best);
      }
    }
  }
  // Enough of the rays meet the boxes for the comparison to mean something.
  EXPECT_GT(hits, tries / 5);
}

// A frame that cannot serve (edges that PlaneCoords cannot tell apart,
// numbers beyond the estimates' range) leaves the plain test to answer.
TEST(FlatFrames, ThatCannotServeLeaveThePlainTest) {
  const TVector3D c{10, 20, 1000};
  const TVector3D parallel[3] = {{10, 0, 0}, {20, 0, 0}, {0, 0, 10}};
  EXPECT_FALSE(FrameOf(MakeShapes(c, parallel).box).usable);
  const TVector3D plain[3] = {{10, 1, 0}, {0, 10, 1}, {1, 0, 10}};
  EXPECT_FALSE(FrameOf(MakeShapes({1e120, 0, 0}, plain).bar).usable);
  EXPECT_TRUE(FrameOf(MakeShapes(c, plain).box).usable);
  EXPECT_TRUE(FrameOf(MakeShapes(c, plain).triangle).usable);
}

}  // namespace
}  // namespace renderlib
