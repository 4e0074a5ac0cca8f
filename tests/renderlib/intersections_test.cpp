// Ray-object intersections: bounds inclusive and exclusive as each object
// has them, objects lying along the axes, the nearest face of a solid box,
// segments, half bols and the walls of the room.
#include "renderlib/intersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace renderlib {
namespace {

TRay Ray(TExtendedVector o, TVector3D d) {
  TRay ray{};
  ray.Origin = o;
  ray.Direction = d;
  return ray;
}

TVector3D Sub(const TVector3D& a, const TVector3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TVector3D Cross(const TVector3D& a, const TVector3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
TVector3D Unit(TVector3D v) {
  NormalizeVector(v);
  return v;
}

// A bar with its derived fields, as scene preparation leaves it.
TBarObject Bar(TVector3D c0, TVector3D c1, TVector3D c2, TVector3D c3) {
  TBarObject bar{};
  bar.Corner[0] = c0, bar.Corner[1] = c1, bar.Corner[2] = c2, bar.Corner[3] = c3;
  bar.Edge1 = Sub(c1, c0);
  bar.Edge2 = Sub(c3, c0);
  bar.Normal = Unit(Cross(bar.Edge1, bar.Edge2));
  return bar;
}

TTriangleObject Triangle(TVector3D c0, TVector3D c1, TVector3D c2) {
  TTriangleObject t{};
  t.Corner[0] = c0, t.Corner[1] = c1, t.Corner[2] = c2;
  t.Edge1 = Sub(c1, c0);
  t.Edge2 = Sub(c2, c0);
  t.Edge3 = Sub(c0, c1);
  t.Edge4 = Sub(c2, c1);
  t.Normal = Unit(Cross(t.Edge1, t.Edge2));
  return t;
}

// The editor's solid box from (x0, y0, z0) to (x1, y1, z1): corners 0..3 on
// the near face, 4..7 on the far one.
TBoxObject SolidBox(double x0, double y0, double z0, double x1, double y1, double z1) {
  TBoxObject b{};
  const TVector3D face[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  for (int i = 0; i < 4; ++i) {
    b.Corner[i] = {face[i].x, face[i].y, z0};
    b.Corner[i + 4] = {face[i].x, face[i].y, z1};
  }
  b.Edge[0] = Sub(b.Corner[1], b.Corner[0]);
  b.Edge[1] = Sub(b.Corner[3], b.Corner[0]);
  b.Edge[2] = Sub(b.Corner[4], b.Corner[0]);
  b.FaceNormal[0] = Unit(Cross(b.Edge[0], b.Edge[1]));
  b.FaceNormal[1] = Unit(Cross(b.Edge[2], b.Edge[1]));
  b.FaceNormal[2] = Unit(Cross(b.Edge[0], b.Edge[2]));
  return b;
}

TBolObject Bol(TVector3D center, double radius, std::int16_t type) {
  TBolObject bol{};
  bol.Center = center;
  bol.Radius = radius;
  bol.BolType = type;
  return bol;
}

TEST(IntersectPlane, NeedsAtLeastOneHundredthAlongTheRay) {
  const struct {
    long double z0;
    double dz;
    std::int16_t hit;
    double t;
  } cases[] = {
      {0, 1, 1, 10},          // ahead
      {10, 1, 0, 0},          // starting on the plane
      {9.995L, 1, 0, 0.005},  // closer than 0.01
      {9.99L, 1, 1, 0.01},    // exactly 0.01 (to double rounding)
      {20, 1, 0, -10},        // behind
      {0, 0, 0, 0},           // parallel
  };
  for (const auto& c : cases) {
    const TRay ray = Ray({1, 2, c.z0}, {0.5, 0, c.dz});
    double t = 99;
    EXPECT_EQ(IntersectPlane(ray, {0, 0, 1}, {7, 7, 10}, t), c.hit) << double(c.z0);
    EXPECT_NEAR(t, c.t, 1e-9) << double(c.z0);
  }
}

TEST(PlaneCoords, SolvesTiltedAndAxisAlignedParallelograms) {
  const struct {
    TVector3D e1, e2;
  } cases[] = {
      {{10, 2, 3}, {-1, 8, 4}},   // tilted: the x-y pair
      {{0, 10, 0}, {0, 0, 10}},   // in x = const: the z-y pair
      {{10, 0, 0}, {0, 10, 0}},   // in z = const: no pair of the first tests applies
      {{10, 0, 0}, {0, 0, 10}},   // in y = const: likewise
      {{1, 1, 0}, {1, 1, 1}},     // edge-on in x-y, where the first test points
  };
  const TVector3D c{100, -50, 1000};
  for (const auto& k : cases) {
    const TVector3D p{c.x + 0.25 * k.e1.x + 0.5 * k.e2.x, c.y + 0.25 * k.e1.y + 0.5 * k.e2.y,
                      c.z + 0.25 * k.e1.z + 0.5 * k.e2.z};
    float u, v;
    PlaneCoords(u, v, k.e1, k.e2, c, p);
    EXPECT_NEAR(u, 0.25, 1e-6) << k.e1.x << " " << k.e2.z;
    EXPECT_NEAR(v, 0.5, 1e-6) << k.e1.x << " " << k.e2.z;
  }
  float u, v;
  PlaneCoords(u, v, {1, 2, 3}, {2, 4, 6}, c, c);  // parallel edges
  EXPECT_EQ(u, kNoHit);
  EXPECT_EQ(v, kNoHit);
  EXPECT_EQ(PlaneCoordsPair({1, 2, 3}, {2, 4, 6}), -1);
}

TEST(IntersectBar, InsideStrictlyAndOnlyBeforeTheBestDistance) {
  // In the plane z = 100, (0, 0) to (10, 10): a first edge along x and a
  // second along y.
  const TBarObject bar = Bar({0, 0, 100}, {10, 0, 100}, {10, 10, 100}, {0, 10, 100});
  const struct {
    double x, y;
    bool hit;
  } cases[] = {{5, 5, true}, {0.001, 9.999, true}, {0, 5, false}, {10, 5, false},
               {5, 0, false}, {5, 10, false},     {-1, 5, false}};
  for (const auto& c : cases) {
    TVector3D hit{};
    const long double t = IntersectBar(Ray({c.x, c.y, 0}, {0, 0, 1}), bar, hit, kNoHit);
    EXPECT_EQ(t, c.hit ? 100 : kNoHit) << c.x << ", " << c.y;
    if (c.hit) {
      EXPECT_EQ(hit.x, c.x);
      EXPECT_EQ(hit.z, 100);
    }
  }
  TVector3D hit;
  EXPECT_EQ(IntersectBar(Ray({5, 5, 0}, {0, 0, 1}), bar, hit, 99.9L), kNoHit);
  EXPECT_EQ(IntersectBar(Ray({5, 5, 0}, {0, 0, 1}), bar, hit, 100), 100);
}

TEST(IntersectBar, MeetsBarsInEveryOrientation) {
  // Each bar spans 10 x 10 about the point (5, 5, 105) in one axis plane; the
  // ray comes head on along the bar's normal axis.
  const struct {
    TBarObject bar;
    TExtendedVector origin;
    TVector3D direction;
  } cases[] = {
      {Bar({0, 0, 105}, {10, 0, 105}, {10, 10, 105}, {0, 10, 105}), {5, 5, 0}, {0, 0, 1}},
      {Bar({0, 5, 100}, {10, 5, 100}, {10, 5, 110}, {0, 5, 110}), {5, -50, 105}, {0, 1, 0}},
      {Bar({5, 0, 100}, {5, 10, 100}, {5, 10, 110}, {5, 0, 110}), {-50, 5, 105}, {1, 0, 0}},
      {Bar({0, 0, 100}, {0, 10, 100}, {10, 10, 110}, {10, 0, 110}), {5, 5, 0}, {0, 0, 1}},  // tilted
  };
  for (const auto& c : cases) {
    TVector3D hit{};
    const long double t = IntersectBar(Ray(c.origin, c.direction), c.bar, hit, kNoHit);
    EXPECT_LT(t, kNoHit);
    // The plane constant is a float: the tilted plane lies up to its
    // rounding away.
    EXPECT_NEAR(hit.x, 5, 1e-6);
    EXPECT_NEAR(hit.y, 5, 1e-6);
    EXPECT_NEAR(hit.z, 105, 1e-6);
  }
}

TEST(IntersectTriangle, IsTheOverlapOfTwoParallelograms) {
  const TTriangleObject tri = Triangle({0, 0, 10}, {0, 10, 10}, {10, 0, 10});
  const struct {
    double x, y;
    bool hit;
  } cases[] = {
      {2, 2, true},    // u = v = 0.2, u' = 0.6, v' = 0.2
      {6, 6, false},   // u' = -0.2
      {5, 0, true},    // on the edge from corner 0 to corner 2: u = 0 is inside
      {0, 5, false},   // on the edge from corner 0 to corner 1: v' = 0 is outside
      {5, 5, false},   // on the edge from corner 1 to corner 2: u' = 0
      {-1, 2, false},  // beside it
  };
  for (const auto& c : cases) {
    TVector3D hit{};
    EXPECT_EQ(IntersectTriangle(Ray({c.x, c.y, 0}, {0, 0, 1}), tri, hit, kNoHit), c.hit ? 10 : kNoHit)
        << c.x << ", " << c.y;
  }
}

TEST(IntersectDisc, IncludesTheRim) {
  TDiscObject disc{};
  disc.Center = {0, 0, 100};
  disc.Normal = {0, 0, 1};
  disc.Radius = 10;
  const struct {
    double x;
    bool hit;
  } cases[] = {{0, true}, {10, true}, {10.001, false}, {-10, true}};
  for (const auto& c : cases) {
    TVector3D hit{};
    EXPECT_EQ(IntersectDisc(Ray({c.x, 0, 0}, {0, 0, 1}), disc, hit, kNoHit), c.hit ? 100 : kNoHit) << c.x;
  }
}

TEST(IntersectSolidBox, TakesTheNearestFaceTheRayCrossesWithinIt) {
  const TBoxObject box = SolidBox(0, 0, 100, 10, 10, 110);
  TVector3D hit{};
  std::int16_t face = -1;

  // Head on through the near face; u = 1 counts, u = 0 does not.
  EXPECT_EQ(IntersectSolidBox(Ray({10, 5, 0}, {0, 0, 1}), box, hit, kNoHit, face), 100);
  EXPECT_EQ(face, 0);
  EXPECT_EQ(IntersectSolidBox(Ray({0, 5, 0}, {0, 0, 1}), box, hit, kNoHit, face), kNoHit);

  // The ray crosses the plane of the near face first, beside the face, and
  // enters through the side x = 0 at (0, 5, 103).
  face = -1;
  const long double t = IntersectSolidBox(Ray({-20, 5, 95}, {1, 0, 0.4}), box, hit, kNoHit, face);
  EXPECT_NEAR(double(t), 20, 1e-9);
  EXPECT_EQ(face, 1);
  EXPECT_NEAR(hit.z, 103, 1e-9);
  EXPECT_EQ(IntersectSolidBox(Ray({-20, 5, 95}, {1, 0, 0.4}), box, hit, 19.9L, face), kNoHit);

  // Exactly onto the edge of the far face and the side x = 10: both at the
  // same t, and the earlier face (far face, pair 0) wins.
  face = -1;
  const double s = std::sqrt(0.5);
  EXPECT_LT(IntersectSolidBox(Ray({20, 5, 120}, {-s, 0, -s}), box, hit, kNoHit, face), kNoHit);
  EXPECT_EQ(face, 0);
}

// The flat tests as they read without their quick rejection: every plane
// crossing in front is solved for its plane coordinates.
long double ReferenceSolidBox(const TRay& ray, const TBoxObject& box, TVector3D& hit, long double best,
                              std::int16_t& face) {
  double tmin = kNoHit;
  int chosen = -1;
  for (int f = 0; f < 6; ++f) {
    const TSolidBoxFace& k = kSolidBoxFaces[f];
    double t;
    if (!IntersectPlane(ray, box.FaceNormal[k.normal], box.Corner[k.corner], t)) continue;
    if (!(t < tmin) || best < t) continue;
    const TVector3D point = {double(ray.Origin.x + t * (long double)ray.Direction.x),
                             double(ray.Origin.y + t * (long double)ray.Direction.y),
                             double(ray.Origin.z + t * (long double)ray.Direction.z)};
    float u, v;
    PlaneCoords(u, v, box.Edge[k.edgeA], box.Edge[k.edgeB], box.Corner[k.corner], point);
    if (!(u > 0 && u <= 1 && v > 0 && v <= 1)) continue;
    tmin = t, chosen = f, hit = point;
  }
  if (chosen < 0) return kNoHit;
  face = std::int16_t(chosen / 2);
  return tmin;
}

bool ReferenceFlat(const TRay& ray, const TVector3D& normal, const TVector3D& corner, double& t, TVector3D& hit) {
  if (!IntersectPlane(ray, normal, corner, t)) return false;
  hit = {double(ray.Origin.x + t * (long double)ray.Direction.x), double(ray.Origin.y + t * (long double)ray.Direction.y),
         double(ray.Origin.z + t * (long double)ray.Direction.z)};
  return true;
}

long double ReferenceBar(const TRay& ray, const TBarObject& bar) {
  double t;
  TVector3D hit;
  float u, v;
  if (!ReferenceFlat(ray, bar.Normal, bar.Corner[0], t, hit)) return kNoHit;
  PlaneCoords(u, v, bar.Edge1, bar.Edge2, bar.Corner[0], hit);
  return (u > 0 && u < 1 && v > 0 && v < 1) ? t : kNoHit;
}

long double ReferenceTriangle(const TRay& ray, const TTriangleObject& tr) {
  double t;
  TVector3D hit;
  float u, v;
  if (!IntersectPlane(ray, tr.Normal, tr.Corner[0], t)) return kNoHit;
  if (!ReferenceFlat(ray, tr.Normal, tr.Corner[1], t, hit)) return kNoHit;
  PlaneCoords(u, v, tr.Edge1, tr.Edge2, tr.Corner[0], hit);
  if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return kNoHit;
  PlaneCoords(u, v, tr.Edge3, tr.Edge4, tr.Corner[1], hit);
  return (u > 0 && u <= 1 && v > 0 && v <= 1) ? t : kNoHit;
}

// The quick rejection of plane crossings outside a face leaves every answer
// as the full solution gives it: for tilted, thin and axis-aligned boxes,
// bars and triangles, with rays aimed at their corners and edges (where
// the rejection must leave the decision to the exact test), grazing them,
// and from far away.
TEST(FlatTests, QuickRejectionLeavesEveryAnswerAsItWas) {
  std::mt19937 rng(5150);
  std::uniform_real_distribution<double> unit(-1, 1), size(0.01, 80), place(-300, 300), tiny(-1e-9, 1e-9);
  auto jitter = [&](const TVector3D& p, double by) {
    return TVector3D{p.x + by * unit(rng), p.y + by * unit(rng), p.z + by * unit(rng)};
  };
  int hits = 0;
  for (int shape = 0; shape < 300; ++shape) {
    const TVector3D c0 = {place(rng), place(rng), 1000 + place(rng)};
    TVector3D e[3];
    const bool aligned = shape % 3 == 0;
    for (int a = 0; a < 3; ++a) {
      const double s = shape % 7 == 0 && a == 2 ? 1e-4 : size(rng);
      e[a] = aligned ? TVector3D{a == 0 ? s : 0, a == 1 ? s : 0, a == 2 ? s : 0}
                     : TVector3D{s * unit(rng), s * unit(rng), s * unit(rng)};
    }
    TBoxObject box{};
    box.Corner[0] = c0;
    box.Corner[1] = {c0.x + e[0].x, c0.y + e[0].y, c0.z + e[0].z};
    box.Corner[3] = {c0.x + e[1].x, c0.y + e[1].y, c0.z + e[1].z};
    box.Corner[4] = {c0.x + e[2].x, c0.y + e[2].y, c0.z + e[2].z};
    box.Edge[0] = Sub(box.Corner[1], box.Corner[0]);
    box.Edge[1] = Sub(box.Corner[3], box.Corner[0]);
    box.Edge[2] = Sub(box.Corner[4], box.Corner[0]);
    box.FaceNormal[0] = Unit(Cross(box.Edge[0], box.Edge[1]));
    box.FaceNormal[1] = Unit(Cross(box.Edge[2], box.Edge[1]));
    box.FaceNormal[2] = Unit(Cross(box.Edge[0], box.Edge[2]));
    const TBarObject bar =
        Bar(c0, box.Corner[1], {box.Corner[1].x + e[1].x, box.Corner[1].y + e[1].y, box.Corner[1].z + e[1].z},
            box.Corner[3]);
    const TTriangleObject triangle = Triangle(c0, box.Corner[1], box.Corner[4]);
    // Points to aim at: corners, points along the edges and just off them.
    std::vector<TVector3D> targets;
    for (const int i : {0, 1, 3, 4}) targets.push_back(box.Corner[i]);
    for (int k = 0; k < 12; ++k) {
      const TVector3D& a = e[k % 3];
      const TVector3D& from = box.Corner[k % 4 == 0 ? 0 : k % 4 == 1 ? 1 : k % 4 == 2 ? 3 : 4];
      const double f = (k % 5) / 4.0;
      targets.push_back(jitter({from.x + f * a.x, from.y + f * a.y, from.z + f * a.z}, k % 2 ? 1e-7 : 0));
    }
    for (int r = 0; r < 60; ++r) {
      const TVector3D& aim = jitter(targets[rng() % targets.size()], r % 3 == 0 ? 0 : r % 3 == 1 ? 1e-3 : 1);
      const TExtendedVector o = r % 4 == 0 ? TExtendedVector{1e5 * unit(rng), 1e5 * unit(rng), 1e5 * unit(rng)}
                                           : TExtendedVector{place(rng), place(rng), place(rng)};
      TRay ray = Ray(o, {double(aim.x - o.x) + tiny(rng), double(aim.y - o.y), double(aim.z - o.z)});
      NormalizeDirection(ray);
      for (const long double best : {(long double)kNoHit, 400.0L}) {
        TVector3D h1{}, h2{};
        std::int16_t f1 = -1, f2 = -1;
        const long double t1 = IntersectSolidBox(ray, box, h1, best, f1);
        const long double t2 = ReferenceSolidBox(ray, box, h2, best, f2);
        ASSERT_EQ(t1, t2) << shape << " " << r;
        if (t2 < kNoHit) {
          ++hits;
          ASSERT_EQ(f1, f2);
          ASSERT_EQ(h1.x, h2.x);
          ASSERT_EQ(h1.y, h2.y);
          ASSERT_EQ(h1.z, h2.z);
        }
        ASSERT_EQ(SolidBoxMetWithin(ray, box, best), t2 < kNoHit && t2 <= best);
      }
      TVector3D hit;
      ASSERT_EQ(IntersectBar(ray, bar, hit, kNoHit), ReferenceBar(ray, bar)) << shape << " " << r;
      ASSERT_EQ(IntersectTriangle(ray, triangle, hit, kNoHit), ReferenceTriangle(ray, triangle)) << shape << " " << r;
    }
  }
  EXPECT_GT(hits, 1000);
}

TEST(IntersectLine, MeetsTheSegmentAndNothingBeyondItsEnds) {
  TLineObject line{};
  line.Start = {0, 0, 100};
  line.End = {0, 10, 110};
  line.Direction = Sub(line.End, line.Start);
  // Rays along +x across the line's middle and across its extension.
  EXPECT_NEAR(double(IntersectLine(Ray({-50, 5, 105}, {1, 0, 0.01}), line)), 50, 1e-6);
  EXPECT_EQ(IntersectLine(Ray({-50, 15, 115}, {1, 0, 0.01}), line), kNoHit);
  EXPECT_EQ(IntersectLine(Ray({-50, -5, 95}, {1, 0, 0.01}), line), kNoHit);
  // Behind the ray.
  EXPECT_EQ(IntersectLine(Ray({50, 5, 105}, {1, 0, 0.01}), line), kNoHit);

  TLineObject alongX{};
  alongX.Start = {0, 0, 100};
  alongX.Direction = {10, 0, 0};
  EXPECT_EQ(IntersectLine(Ray({5, -50, 100}, {0, 1, 0.01}), alongX), kNoHit);
}

TEST(Within, BoundsAreStrict) {
  EXPECT_EQ(Within(5, 5, 20), 1);
  EXPECT_EQ(Within(5, 25, 20), 0);
  EXPECT_EQ(Within(5, -15, 20), 0);
  EXPECT_EQ(Within(5, 24.999, 20), 1);
}

TEST(IntersectBol, NearerRootUnlessBehindAndHalvesByTheirCut) {
  TVector3D hit{};
  const TBolObject whole = Bol({0, 0, 100}, 10, BOL_WHOLE);
  EXPECT_NEAR(double(IntersectBol(Ray({0, 0, 0}, {0, 0, 1}), whole, hit)), 90, 1e-4);
  // From inside: the far side.
  EXPECT_NEAR(double(IntersectBol(Ray({0, 0, 100}, {0, 0, 1}), whole, hit)), 10, 1e-4);
  // Touching (q = 0) misses; so does an unknown type.
  EXPECT_EQ(IntersectBol(Ray({10, 0, 0}, {0, 0, 1}), whole, hit), kNoHit);
  EXPECT_EQ(IntersectBol(Ray({0, 0, 0}, {0, 0, 1}), Bol({0, 0, 100}, 10, 130), hit), kNoHit);

  // A ray along +x meets the near point (-10, 0, 100), which lies in the left
  // half; the right half is missed (its far side is not tried).  A ray along
  // +y meets (0, -10, 100), in the upper half (y grows downwards).
  const struct {
    std::int16_t type;
    bool alongX, alongY;
  } halves[] = {{BOL_LEFT_HALF, true, false},
                {BOL_RIGHT_HALF, false, false},
                {BOL_UPPER_HALF, false, true},
                {BOL_LOWER_HALF, false, false}};
  for (const auto& h : halves) {
    const TBolObject bol = Bol({0, 0, 100}, 10, h.type);
    EXPECT_EQ(IntersectBol(Ray({-50, 0, 100.5}, {1, 0, 0}), bol, hit) < kNoHit, h.alongX) << h.type;
    EXPECT_EQ(IntersectBol(Ray({0, -50, 100.5}, {0, 1, 0}), bol, hit) < kNoHit, h.alongY) << h.type;
  }

  TBolObject lamp = whole;
  EXPECT_NEAR(double(IntersectLamp(Ray({0, 0, 0}, {0, 0, 1}), lamp)), 90, 1e-9);
  EXPECT_EQ(IntersectLamp(Ray({0, 0, 0}, {0, 0, -1}), lamp), kNoHit);
}

TEST(Walls, EachOnItsPlaneForRaysTowardsIt) {
  using Test = long double (*)(const TRay&, TVector3D&, long double);
  const struct {
    Test test;
    TVector3D towards;
    double level;
    int axis;
  } walls[] = {{IntersectFloor, {0, 1, 0}, 300, 1},      {IntersectSky, {0, -1, 0}, -300, 1},
               {IntersectLeftWall, {1, 0, 0}, 500, 0},   {IntersectRightWall, {-1, 0, 0}, -500, 0},
               {IntersectBackWall, {0, 0, 1}, 1500, 2}};
  for (const auto& w : walls) {
    const TVector3D d{w.towards.x * 0.5 + 0.1, w.towards.y * 0.5 + 0.2, w.towards.z * 0.5 + 0.3};
    TVector3D hit{};
    const long double t = w.test(Ray({1, 2, 3}, d), hit, kNoHit);
    ASSERT_LT(t, kNoHit) << w.level;
    const double at[3] = {hit.x, hit.y, hit.z};
    EXPECT_EQ(at[w.axis], w.level);
    EXPECT_NEAR(hit.x, 1 + double(t) * d.x, 1e-9);
    EXPECT_EQ(w.test(Ray({1, 2, 3}, d), hit, t - 1), kNoHit);
    EXPECT_EQ(w.test(Ray({1, 2, 3}, {-d.x, -d.y, -d.z}), hit, kNoHit), kNoHit);
  }
  TVector3D hit{};
  EXPECT_EQ(IntersectFloor(Ray({0, 0, 0}, {1, 0, 1}), hit, kNoHit), kNoHit);
  EXPECT_EQ(IntersectSky(Ray({0, 0, 0}, {1, 0, 1}), hit, kNoHit), kNoHit);
  EXPECT_EQ(IntersectFloor(Ray({0, 300, 0}, {0, 1, 0}), hit, kNoHit), kNoHit);  // t = 0
}

TEST(IntersectPoint, NeedsTwoPairsOfAxesToAgree) {
  TVector3D hit{};
  EXPECT_NEAR(double(IntersectPoint(Ray({0, 0, 0}, {1, 1, 1}), {10, 12, 11}, hit)), 10, 1e-12);
  EXPECT_EQ(hit.y, 12);
  EXPECT_EQ(IntersectPoint(Ray({0, 0, 0}, {1, 1, 1}), {10, 20, 30}, hit), kNoHit);
  EXPECT_EQ(IntersectPoint(Ray({0, 0, 0}, {0, 0, 1}), {0, 0, 30}, hit), kNoHit);  // one axis only
}

}  // namespace
}  // namespace renderlib
