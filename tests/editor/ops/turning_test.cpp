// The point and vector turns and the turning of whole objects.
#include "editor/ops/turning.h"

#include <cmath>
#include <numbers>

#include "editor/ops/point_turns.h"
#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;
constexpr double kPi = std::numbers::pi;

TEST(PointTurns, KnownTurnsWithTheGuardOfEachPlane) {
  const double c = std::cos(0.05), s = std::sin(0.05);
  const struct {
    void (*turn)(TVector3D*, double, double, double);
    P point;
    double angle, c1, c2;
    P expected;
    double tolerance;
  } cases[] = {
      // X-Y: x is the sine axis, y the cosine axis; centre (cx, cy).
      {RotatePointXY, {10, 0, 7}, kPi / 2, 0, 0, {0.001, -10, 7}, 1e-7},  // y = 0: the guard 0.001
      {RotatePointXY, {0, 10, 7}, kPi / 2, 0, 0, {10, 0, 7}, 1e-12},
      {RotatePointXY, {0, -10, 7}, kPi / 2, 0, 0, {-10, 0, 7}, 1e-12},
      {RotatePointXY, {3, 4, 0}, 0.05, 0, 0, {3 * c + 4 * s, 4 * c - 3 * s, 0}, 1e-12},
      {RotatePointXY, {5, 5, 1}, 1.0, 5, 5, {5, 5, 1}, 0},        // the centre stays
      {RotatePointXY, {13, 5, 0}, 0.0, 5, 5, {13, 5.001, 0}, 1e-6},  // on the centre's c: off by the guard
      // Z-X: x the sine axis, z the cosine axis; centre (cz, cx).
      {RotatePointZX, {10, 3, 0}, kPi / 2, 0, 0, {0.0001, 3, -10}, 1e-8},
      {RotatePointZX, {0, 3, 10}, kPi / 2, 0, 0, {10, 3, 0}, 1e-12},
      {RotatePointZX, {1, 3, 12}, kPi, 10, 1, {1, 3, 8}, 1e-12},
      // Z-Y: y the sine axis, z the cosine axis; centre (cz, cy).
      {RotatePointZY, {4, 10, 0}, kPi / 2, 0, 0, {4, 0.0001, -10}, 1e-8},
      {RotatePointZY, {4, 0, -10}, kPi / 2, 0, 0, {4, -10, 0}, 1e-12},
  };
  for (const auto& t : cases) {
    TVector3D v{t.point.x, t.point.y, t.point.z};
    t.turn(&v, t.angle, t.c1, t.c2);
    EXPECT_NEAR(v.x, t.expected.x, t.tolerance) << t.point.x << "," << t.point.y << "," << t.point.z;
    EXPECT_NEAR(v.y, t.expected.y, t.tolerance) << t.point.x << "," << t.point.y << "," << t.point.z;
    EXPECT_NEAR(v.z, t.expected.z, t.tolerance) << t.point.x << "," << t.point.y << "," << t.point.z;
  }
}

TEST(PointTurns, TheCoordinateOutsideThePlaneIsUntouchedBitForBit) {
  const double odd = 0.1 + 0.2;
  TVector3D a{1, 2, odd}, b{1, odd, 2}, e{odd, 1, 2};
  RotatePointXY(&a, 0.3, 0.5, 0.5);
  RotatePointZX(&b, 0.3, 0.5, 0.5);
  RotatePointZY(&e, 0.3, 0.5, 0.5);
  RotateVectorXY(&a, 0.3);
  RotateVectorZX(&b, 0.3);
  RotateVectorZY(&e, 0.3);
  EXPECT_EQ(a.z, odd);
  EXPECT_EQ(b.y, odd);
  EXPECT_EQ(e.x, odd);
}

TEST(RotateObjects, DiscsTurnWholeAndOnlyFlagOneTurnsInCorrectMode) {
  auto d = Drawing();
  d->AddDisc(20, 1, 3, 5, Material(), 1, 0.6, 0.8, 0);
  d->AddPoint(10, 0, 0, Material(), 1);
  d->AddPoint(10, 0, 0, Material(), 1);
  d->AddTextureBitmap(1, 1, "t");
  d->DiscList[1]->Selected = 1;
  d->PointList[2]->Selected = 2;

  editor::ops::RotateObjectsXY(d.get(), 10, 0, 0, kPi / 3);
  const TDiscObject& disc = *d->DiscList[1];
  for (const auto& rim : disc.Rim)
    EXPECT_NEAR(std::hypot(rim.x - disc.Center.x, rim.y - disc.Center.y), 5, 1e-9);
  EXPECT_NEAR(std::hypot(disc.Center.x - 10, disc.Center.y), std::sqrt(101.0), 1e-9);
  EXPECT_EQ(disc.Center.z, 3);
  // The normal turned by the same angle.
  const double c = std::cos(kPi / 3), s = std::sin(kPi / 3);
  EXPECT_NEAR(disc.Normal.x, 0.6 * c + 0.8 * s, 1e-12);
  EXPECT_NEAR(disc.Normal.y, 0.8 * c - 0.6 * s, 1e-12);
  EXPECT_EQ(disc.Radius, 5);
  EXPECT_TRUE(Same(d->PointList[2]->Position, {10, 0, 0}));

  editor::ops::RotateObjectsZY(d.get(), 0, 0, 1, kPi);
  EXPECT_NEAR(d->PointList[2]->Position.y, 0, 1e-9);
  editor::ops::RotateObjectsZX(d.get(), 0, 0, 1, kPi);
  EXPECT_NEAR(d->PointList[2]->Position.x, -10, 1e-3);
}

TEST(RotateObjects, EachPlaneTakesItsCentreInItsOwnOrder) {
  // Half a turn about a centre two units off along the cosine axis: a
  // centre given in the other order would land the point elsewhere.
  const struct {
    void (*turn)(TDrawing*, double, double, std::int16_t, double);
    double c1, c2;
    P point, expected;
  } cases[] = {
      {editor::ops::RotateObjectsXY, 1, 10, {1, 12, 5}, {1, 8, 5}},
      {editor::ops::RotateObjectsZX, 10, 1, {1, 5, 12}, {1, 5, 8}},
      {editor::ops::RotateObjectsZY, 10, 1, {5, 1, 12}, {5, 1, 8}},
  };
  for (const auto& c : cases) {
    auto d = Drawing();
    d->AddTag(c.point.x, c.point.y, c.point.z, "t");
    c.turn(d.get(), c.c1, c.c2, 1, kPi);
    const TVector3D& p = d->TagList[1]->Position;
    EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.c1;
    EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.c1;
    EXPECT_NEAR(p.z, c.expected.z, 1e-9) << c.c1;
  }
}

}  // namespace
}  // namespace editor::ops
