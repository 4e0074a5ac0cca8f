// Dropping onto the walls, and the bol and bar tests of a travelling point.
#include "editor/ops/dropping.h"

#include <cmath>
#include <random>

#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

TEST(Drop, ObjectsRestOnTheWallByTheirOutermostVertex) {
  const struct {
    void (*drop)(TDrawing*, std::int32_t);
    std::int32_t level;
    double triangle[3];  // the triangle's y (or x) of 10, 30, 20 afterwards
    double bol;          // the centre of a bol of radius 10
  } cases[] = {
      {DropToSky, -200, {-200, -180, -190}, -190},
      {DropToFloor, 100, {80, 100, 90}, 90},
      {DropToLeftWall, -150, {-150, -130, -140}, -140},
      {DropToRightWall, 150, {130, 150, 140}, 140},
  };
  for (const auto& c : cases) {
    auto d = Drawing();
    AddTriangle(*d, {10, 10, 5}, {30, 30, 5}, {20, 20, 5});
    d->AddBol(7, 7, 7, 10, Material(), 1, BOL_WHOLE);
    c.drop(d.get(), c.level);
    const bool onX = c.drop == DropToLeftWall || c.drop == DropToRightWall;
    for (int k = 0; k < 3; ++k) {
      const TVector3D& v = d->TriangleList[1]->Corner[k];
      EXPECT_EQ(onX ? v.x : v.y, c.triangle[k]) << c.level;
      EXPECT_EQ(onX ? v.y : v.x, 10.0 * (k == 0) + 30.0 * (k == 1) + 20.0 * (k == 2));
      EXPECT_EQ(v.z, 5);
    }
    const TVector3D& centre = d->BolList[1]->Center;
    EXPECT_EQ(onX ? centre.x : centre.y, c.bol);
    EXPECT_EQ(onX ? centre.y : centre.x, 7);
  }
}

TEST(Drop, DiscsTagsBoxesAndLines) {
  auto d = Drawing();
  d->AddDisc(0, 0, 0, 6, Material(), 1, 0, 0, 1);
  d->AddTag(1, 2, 3, "t");
  AddBox(*d, {0, 0, -20}, 10);
  AddLine(*d, {0, 0, 40}, {0, 0, 40});  // a tie: the first end is the extreme
  const TDiscObject disc = *d->DiscList[1];
  DropToBackWall(d.get(), 300);
  DropToLeftWall(d.get(), -150);
  const TDiscObject& moved = *d->DiscList[1];
  EXPECT_EQ(moved.Center.x, -144);
  for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(moved.Rim[k].x, disc.Rim[k].x - 144);
  EXPECT_TRUE(Same(moved.Normal, disc.Normal));
  EXPECT_EQ(d->TagList[1]->Position.z, 300);
  EXPECT_EQ(d->BoxList[1]->Corner[4].z, 300);
  EXPECT_EQ(d->BoxList[1]->Corner[0].z, 290);
  EXPECT_EQ(d->LinesList[1]->End.z, 300);
}

TEST(Drop, PointsStepByWholeUnitsAndStopAtTheFirstPositionPastTheLevel) {
  const struct {
    double y;
    double end;  // dropped to the sky at -200
  } cases[] = {
      {50.5, -200.5},
      {-250, -251},             // already beyond: one step all the same
      {-200, -201},
      {1e12 + 0.25, -200.75},   // far off, and still exact
      {4503599627370496.0, -200},  // 2^52: the walk is skipped through in whole steps
      {1e300, 1e300},           // too large for a step to change it
      {INFINITY, INFINITY},
  };
  for (const auto& c : cases) {
    auto d = Drawing();
    d->AddPoint(3, c.y, 4, Material(), 1);
    DropToSky(d.get(), -200);
    EXPECT_EQ(d->PointList[1]->Position.y, c.end) << c.y;
    EXPECT_EQ(d->PointList[1]->Position.x, 3);
  }
  auto d = Drawing();
  d->AddPoint(3, std::nan(""), 4, Material(), 1);
  DropToFloor(d.get(), 100);
  EXPECT_TRUE(std::isnan(d->PointList[1]->Position.y));
}

TEST(Drop, PointsStopInBolsAndOnBarsButPassBesideThem) {
  // A slope, dropped first: from y = 60 at x = 100 to y = 100 at x = 120.
  auto d = Drawing();
  AddBar(*d, {100, 0, -10}, {120, 40, -10}, {120, 40, 10}, {100, 0, 10});
  d->AddBol(0, 40, 0, 5, Material(), 1, BOL_WHOLE);
  d->AddPoint(0, 0.5, 0, Material(), 1);    // falls into the bol
  d->AddPoint(110, 0.5, 0, Material(), 1);  // onto the slope at y = 80
  d->AddPoint(125, 0.5, 0, Material(), 1);  // beside both, through a lamp
  d->AddPoint(110, 85, 0, Material(), 1);   // below the slope already
  d->AddLight(125, 50, 0, 20, 1);
  DropToFloor(d.get(), 100);
  EXPECT_EQ(d->BolList[1]->Center.y, 95);
  EXPECT_EQ(d->BarList[1]->Corner[0].y, 60);
  EXPECT_EQ(d->PointList[1]->Position.y, 90.5);
  EXPECT_EQ(d->PointList[2]->Position.y, 80.5);
  EXPECT_EQ(d->PointList[3]->Position.y, 100.5);
  EXPECT_EQ(d->PointList[4]->Position.y, 100);

  // Raised to the sky the slope runs from y = -200 to -160; a point landing
  // on its plane stops there.
  auto up = Drawing();
  AddBar(*up, {100, 0, -10}, {120, 40, -10}, {120, 40, 10}, {100, 0, 10});
  up->AddPoint(110, 0.5, 0, Material(), 1);
  up->AddPoint(110, 10, 0, Material(), 1);
  DropToSky(up.get(), -200);
  EXPECT_EQ(up->PointList[1]->Position.y, -180.5);
  EXPECT_EQ(up->PointList[2]->Position.y, -180);
}

TEST(MeetsBar, TheStepMustReachThePlaneWithinTheParallelogram) {
  TBarObject bar{};
  bar.Corner[0] = {0, 0, 0};
  bar.Corner[1] = {10, 0, 0};
  bar.Corner[2] = {10, 10, 10};
  bar.Corner[3] = {0, 10, 10};  // the slope y = z, 0 <= x <= 10
  const struct {
    P from, to;
    bool meets;
  } cases[] = {
      {{5, 4, 4.5}, {5, 4, 3.5}, true},    // crosses inside
      {{5, 4, 4}, {5, 5, 4}, false},       // leaves the plane
      {{5, 3, 4}, {5, 4, 4}, true},        // ends on the plane
      {{5, 4, 4}, {5, 4, 4}, true},        // on the plane, not moving
      {{11, 4, 4.5}, {11, 4, 3.5}, false}, // beside the bar
      {{5, 12, 12.5}, {5, 12, 11.5}, false},
      {{5, 4, 6}, {5, 4, 5}, false},       // not yet there
      {{5, 4, std::nan("")}, {5, 4, 4}, true},
      {{5, 4, 5}, {5, 4, std::nan("")}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MeetsBar(bar, {c.from.x, c.from.y, c.from.z}, {c.to.x, c.to.y, c.to.z}), c.meets ? 1 : 0)
        << c.from.y << " " << c.from.z << " -> " << c.to.y << " " << c.to.z;

  TBarObject flat{};  // no area
  flat.Corner[1] = {10, 0, 0};
  flat.Corner[3] = {20, 0, 0};
  EXPECT_EQ(MeetsBar(flat, {5, 1, 0}, {5, -1, 0}), 0);
}

// The plain walk: one unit at a time, every bol and every bar each step.
void PlainDropPoints(TDrawing& d, int axis, bool high, double level) {
  for (std::int32_t i = 1; i <= d.PointCount; ++i) {
    TVector3D& p = d.PointList[i]->Position;
    double& a = axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
    for (;;) {
      const TVector3D from = p;
      const double before = a;
      a += high ? 1.0 : -1.0;
      if (a == before) break;
      bool stop = high ? a >= level : a <= level;
      for (std::int32_t b = 1; b <= d.BolCount; ++b) stop = InsideBol(*d.BolList[b], p) || stop;
      for (std::int32_t b = 1; b <= d.BarCount; ++b) stop = MeetsBar(*d.BarList[b], from, p) || stop;
      if (stop) break;
    }
  }
}

// Bols and bars at random, and shelves at whole coordinates facing each
// axis, which whole-numbered points meet exactly on their planes and edges.
void AddObstacles(TDrawing& d, unsigned seed) {
  std::mt19937 random(seed);
  auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  for (int i = 0; i < 12; ++i) {
    d.AddBol(u(-200, 200), u(-200, 200), u(-200, 200), u(1, 40), Material(), 1, BOL_WHOLE);
    const P e{u(-200, 200), u(-200, 200), u(-200, 200)};
    const double s = u(5, 80);
    AddBar(d, e, {e.x + s, e.y + s / 3, e.z}, {e.x + s, e.y + s / 3 + s, e.z + s / 2}, {e.x, e.y + s, e.z + s / 2});
  }
  for (double h : {-30.0, 10.0, 25.0}) {
    AddBar(d, {-20, h, -20}, {20, h, -20}, {20, h, 20}, {-20, h, 20});
    AddBar(d, {h, -20, -20}, {h, 20, -20}, {h, 20, 20}, {h, -20, 20});
    AddBar(d, {-20, -20, h}, {20, -20, h}, {20, 20, h}, {-20, 20, h});
  }
}

std::vector<P> Points(unsigned seed) {
  std::mt19937 random(seed * 7919);
  auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  std::vector<P> points;
  for (int i = 0; i < 40; ++i) points.push_back({u(-230, 230), u(-230, 230), u(-230, 230)});
  for (int i = 0; i < 6; ++i) points.push_back({u(-3000, 3000), u(-3000, 3000), u(-3000, 3000)});
  for (int i = 0; i < 40; ++i) points.push_back({std::round(u(-25, 25)), std::round(u(-25, 25)), std::round(u(-25, 25))});
  return points;
}

TEST(Drop, PointsEndWhereThePlainWalkLeavesThem) {
  const struct {
    void (*drop)(TDrawing*, std::int32_t);
    int axis;
    bool high;
    std::int32_t level;
  } walls[] = {{DropToFloor, 1, true, 100},    {DropToSky, 1, false, -200}, {DropToLeftWall, 0, false, -150},
               {DropToRightWall, 0, true, 150}, {DropToBackWall, 2, true, 300}, {DropToFront, 2, false, -300}};
  for (unsigned seed = 1; seed <= 4; ++seed)
    for (const auto& w : walls) {
      const std::vector<P> points = Points(seed);
      auto fast = Drawing();
      AddObstacles(*fast, seed);
      for (const P& p : points) fast->AddPoint(p.x, p.y, p.z, Material(), 1);
      w.drop(fast.get(), w.level);

      // The plain walk, after the bols and bars have been dropped alike.
      auto plain = Drawing();
      AddObstacles(*plain, seed);
      w.drop(plain.get(), w.level);
      for (const P& p : points) plain->AddPoint(p.x, p.y, p.z, Material(), 1);
      PlainDropPoints(*plain, w.axis, w.high, w.level);

      EXPECT_EQ(Snapshot(*fast), Snapshot(*plain)) << seed << " " << w.level;
    }
}

}  // namespace
}  // namespace editor::ops
