// Attach to closest and the snap onto one target.
#include "editor/ops/attach.h"

#include <limits>
#include <random>

#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

TEST(SnapToPoint, MovesEachKindItsOwnWay) {
  auto d = Drawing();
  AddRect(*d, {5, 5, 5}, {25, 5, 5}, {25, 25, 5}, {5, 25, 5});       // translated by -5
  AddTriangle(*d, {3, 0, 0}, {40, 0, 0}, {0, 40, 0});                // corner 0 welded
  AddLine(*d, {100, 0, 0}, {-9.5, 9.5, 9.5});                         // end welded
  d->AddBol(10, 0, 0, 4, Material(), 1, BOL_WHOLE);                  // exactly 10 away: stays
  d->AddDisc(-2, 0, 0, 3, Material(), 1, 0.3, 0.4, 0.5);
  d->AddPoint(1, 1, 1, Material(), 1);                               // points never move
  const TDiscObject disc = *d->DiscList[1];

  SnapToPoint(0, 0, 0, d.get());
  const auto& r = d->RectList[1]->Corner;
  EXPECT_TRUE(Same(r[0], {0, 0, 0}));
  EXPECT_TRUE(Same(r[2], {20, 20, 0}));
  EXPECT_TRUE(Same(d->TriangleList[1]->Corner[0], {0, 0, 0}));
  EXPECT_TRUE(Same(d->TriangleList[1]->Corner[1], {40, 0, 0}));
  EXPECT_TRUE(Same(d->LinesList[1]->Start, {100, 0, 0}));
  EXPECT_TRUE(Same(d->LinesList[1]->End, {0, 0, 0}));
  EXPECT_TRUE(Same(d->BolList[1]->Center, {10, 0, 0}));
  const TDiscObject& moved = *d->DiscList[1];
  EXPECT_TRUE(Same(moved.Center, {0, 0, 0}));
  for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(moved.Rim[k].x, disc.Rim[k].x + 2);
  EXPECT_TRUE(Same(moved.Normal, disc.Normal));
  EXPECT_EQ(moved.Radius, 3);
  EXPECT_TRUE(Same(d->PointList[1]->Position, {1, 1, 1}));
}

TEST(SnapToPoint, ASmallRectEndsWithItsLastCornerOnTheTarget) {
  auto d = Drawing();
  AddRect(*d, {1, 1, 0}, {4, 1, 0}, {4, 4, 0}, {1, 4, 0});
  SnapToPoint(0, 0, 0, d.get());
  EXPECT_TRUE(Same(d->RectList[1]->Corner[3], {0, 0, 0}));
  EXPECT_TRUE(Same(d->RectList[1]->Corner[0], {0, -3, 0}));
}

TEST(AttachToClosest, EarlierKindsAndRecordsAreTheTargets) {
  auto d = Drawing();
  AddRect(*d, {0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0});
  AddRect(*d, {5, 5, 5}, {205, 5, 5}, {205, 205, 5}, {5, 205, 5});
  d->AddTag(303, 3, 3, "t");
  d->AddBol(300, 0, 0, 2, Material(), 1, BOL_WHOLE);
  AddLine(*d, {500, 0, 0}, {504, 3, -2});  // collapses onto its start
  AddTriangle(*d, {700, 0, 0}, {705, 5, 0}, {702, -6, 3});
  AttachToClosest(d.get());

  EXPECT_TRUE(Same(d->RectList[1]->Corner[0], {0, 0, 0}));
  EXPECT_TRUE(Same(d->RectList[2]->Corner[0], {0, 0, 0}));
  EXPECT_TRUE(Same(d->RectList[2]->Corner[2], {200, 200, 0}));
  EXPECT_TRUE(Same(d->TagList[1]->Position, {303, 3, 3}));
  EXPECT_TRUE(Same(d->BolList[1]->Center, {303, 3, 3}));
  EXPECT_TRUE(Same(d->LinesList[1]->End, {500, 0, 0}));
  for (const auto& c : d->TriangleList[1]->Corner) EXPECT_TRUE(Same(c, {700, 0, 0}));
}

// The attach of the plain definition: every vertex offered in turn to the
// snap of the whole drawing.
void PlainAttach(TDrawing& d) {
  auto offer = [&d](const TVector3D& v) { SnapToPoint(v.x, v.y, v.z, &d); };
  for (std::int32_t i = 1; i <= d.TagCount; ++i) offer(d.TagList[i]->Position);
  for (std::int32_t i = 1; i <= d.DiscCount; ++i) offer(d.DiscList[i]->Center);
  for (std::int32_t i = 1; i <= d.BolCount; ++i) offer(d.BolList[i]->Center);
  for (std::int32_t i = 1; i <= d.LightCount; ++i) offer(d.LightList[i]->Center);
  for (std::int32_t i = 1; i <= d.LinesCount; ++i) {
    offer(d.LinesList[i]->Start);
    offer(d.LinesList[i]->End);
  }
  for (std::int32_t i = 1; i <= d.RectCount; ++i)
    for (int k = 0; k < 4; ++k) offer(d.RectList[i]->Corner[k]);
  for (std::int32_t i = 1; i <= d.TriangleCount; ++i)
    for (int k = 0; k < 3; ++k) offer(d.TriangleList[i]->Corner[k]);
  for (std::int32_t i = 1; i <= d.BarCount; ++i)
    for (int k = 0; k < 4; ++k) offer(d.BarList[i]->Corner[k]);
  for (std::int32_t i = 1; i <= d.BitmapCount; ++i)
    for (int k = 0; k < 4; ++k) offer(d.BitmapList[i]->Corner[k]);
  for (std::int32_t i = 1; i <= d.BoxCount; ++i)
    for (int k = 0; k < 8; ++k) offer(d.BoxList[i]->Corner[k]);
  for (std::int32_t i = 1; i <= d.SolidBoxCount; ++i)
    for (int k = 0; k < 8; ++k) offer(d.SolidBoxList[i]->Corner[k]);
}

// Random objects of every kind in a cube of the given side; coordinates on
// a grid of 2.5 so that vertices often lie exactly 10 apart.
void Scatter(TDrawing& d, unsigned seed, int objects, double side) {
  std::mt19937 random(seed);
  auto c = [&] { return std::floor(std::uniform_real_distribution<double>(0, side)(random) / 2.5) * 2.5; };
  auto near = [&](double v) { return v + std::uniform_real_distribution<double>(-12, 12)(random); };
  for (int i = 0; i < objects; ++i) {
    const P a{c(), c(), c()};
    const P b{near(a.x), near(a.y), near(a.z)}, e{near(a.x), near(a.y), near(a.z)}, f{near(a.x), a.y, near(a.z)};
    switch (random() % 12) {
      case 0: AddRect(d, a, b, e, f); break;
      case 1: AddBar(d, a, b, e, f); break;
      case 2: AddTriangle(d, a, b, e); break;
      case 3: AddLine(d, a, b); break;
      case 4: AddBox(d, a, std::uniform_real_distribution<double>(1, 25)(random), false); break;
      case 5: AddBox(d, a, std::uniform_real_distribution<double>(1, 25)(random), true); break;
      case 6: d.AddBol(a.x, a.y, a.z, 3, Material(), 1, BOL_WHOLE); break;
      case 7: d.AddLight(a.x, a.y, a.z, 3, 1); break;
      case 8: d.AddTag(a.x, a.y, a.z, "t"); break;
      case 9: d.AddDisc(a.x, a.y, a.z, 4, Material(), 1, 0, 0, 1); break;
      case 10: d.AddPoint(a.x, a.y, a.z, Material(), 1); break;
      case 11: d.AddBitmap(1, 1, Material(), a.x, a.y, a.z, b.x, b.y, b.z, e.x, e.y, e.z, f.x, f.y, f.z, "b"); break;
    }
  }
}

TEST(AttachToClosest, GivesExactlyWhatThePlainAlgorithmGives) {
  const struct {
    unsigned seed;
    int objects;
    double side;
  } cases[] = {{1, 300, 60}, {2, 300, 200}, {3, 600, 400}, {4, 150, 25}, {5, 400, 120}};
  for (const auto& c : cases) {
    auto fast = Drawing(), plain = Drawing();
    Scatter(*fast, c.seed, c.objects, c.side);
    Scatter(*plain, c.seed, c.objects, c.side);
    const auto before = Snapshot(*fast);
    AttachToClosest(fast.get());
    PlainAttach(*plain);
    EXPECT_NE(Snapshot(*fast), before) << c.seed;  // the case snaps something
    EXPECT_EQ(Snapshot(*fast), Snapshot(*plain)) << c.seed;
  }
}

// Objects of few shapes crowded so close that every target moves many of
// them, so that many come to lie on each other exactly and move as one from
// then on: equal bars, rects and boxes, points of every kind, discs.
void Crowd(TDrawing& d, unsigned seed, int objects, double side) {
  std::mt19937 random(seed);
  auto c = [&] { return std::uniform_real_distribution<double>(0, side)(random); };
  for (int i = 0; i < objects; ++i) {
    const P a{c(), c(), c()};
    switch (i % 7) {
      case 0: AddBar(d, a, {a.x + 8, a.y, a.z}, {a.x + 8, a.y + 8, a.z}, {a.x, a.y + 8, a.z}); break;
      case 1: AddRect(d, a, {a.x + 3, a.y, a.z}, {a.x + 3, a.y + 3, a.z}, {a.x, a.y + 3, a.z}); break;
      case 2: AddBox(d, a, 6, i % 2 == 0); break;
      case 3: AddLine(d, a, {a.x + 4, a.y - 3, a.z}); break;
      case 4: AddTriangle(d, a, {a.x + 5, a.y, a.z}, {a.x, a.y, a.z + 5}); break;
      case 5: d.AddDisc(a.x, a.y, a.z, 4, Material(), 1, 0, 1, 0); break;
      case 6: d.AddTag(a.x, a.y, a.z, "t"); break;
    }
  }
}

TEST(AttachToClosest, OnACrowdedDrawingGivesExactlyWhatThePlainAlgorithmGives) {
  for (unsigned seed : {6u, 7u}) {
    auto fast = Drawing(), plain = Drawing();
    Crowd(*fast, seed, 700, 60);
    Crowd(*plain, seed, 700, 60);
    AttachToClosest(fast.get());
    PlainAttach(*plain);
    EXPECT_EQ(Snapshot(*fast), Snapshot(*plain)) << seed;
  }
}

TEST(AttachToClosest, FarAndNonFiniteCoordinatesAreHandled) {
  auto build = [](TDrawing& d) {
    AddLine(d, {1e300, 0, 0}, {1e300, 5, 0});
    AddLine(d, {std::nan(""), 0, 0}, {0, 0, 0});
    AddLine(d, {-1e20, 0, 0}, {-1e20 + 4, 0, 0});  // far, but still snapped
    AddTriangle(d, {INFINITY, 0, 0}, {0, 1, 0}, {0, 0, 1});
    AddLine(d, {0, 0, 30}, {-0.0, 0, 20});  // on the target but for the sign of a zero
    d.AddTag(0, 0, 20, "t");
    // A disc on its own centre still moves its rim by +0, which turns a -0
    // into +0.
    d.AddDisc(0, 60, 0, 4, Material(), 1, 0, 1, 0);
    d.DiscList[1]->Rim[0].x = -0.0;
    // So does a signalling NaN, which arithmetic turns into a quiet one:
    // in a disc's rim, and in a corner of a record translated by +0.
    const double nan = std::numeric_limits<double>::signaling_NaN();
    d.AddDisc(0, 120, 0, 4, Material(), 1, 0, 1, 0);
    d.DiscList[2]->Rim[1].y = nan;
    AddRect(d, {0, 200, 0}, {nan, 200, 0}, {50, 250, 0}, {0, 250, 0});
  };
  auto d = Drawing(), plain = Drawing();
  build(*d);
  build(*plain);
  AttachToClosest(d.get());
  PlainAttach(*plain);
  EXPECT_EQ(Snapshot(*d), Snapshot(*plain));
  // So far out, p - 10 and p + 10 are p itself: nothing is ever in range.
  EXPECT_TRUE(Same(d->LinesList[1]->End, {1e300, 5, 0}));
  EXPECT_TRUE(Same(d->LinesList[4]->End, {0, 0, 20}));
  EXPECT_FALSE(std::signbit(d->DiscList[1]->Rim[0].x));
}

TEST(AttachToClosest, AnEmptyOrPointsOnlyDrawingIsUnchanged) {
  auto d = Drawing();
  AttachToClosest(d.get());
  d->AddPoint(0, 0, 0, Material(), 1);
  d->AddPoint(1, 0, 0, Material(), 1);
  AttachToClosest(d.get());
  EXPECT_TRUE(Same(d->PointList[2]->Position, {1, 0, 0}));
}

}  // namespace
}  // namespace editor::ops
