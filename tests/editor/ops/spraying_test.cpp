// The standard pseudo-random generator and the spray.
#include "editor/ops/spraying.h"

#include <cmath>

#include "renderlib/standard_random.h"
#include "ops_test_support.h"

namespace {

using namespace ops_test;

TEST(StandardRandom, TheFirstDrawsFromSeedOne) {
  renderlib::RestartStandardRandom();
  const int expected[] = {346, 130, 10982, 1090, 11656, 7117, 17595, 6415, 22948, 31126, 9004, 14558};
  for (int e : expected) EXPECT_EQ(renderlib::StandardRandom(), e);
  renderlib::TStandardRandom wrapped(0xFFFFFFFFu);
  EXPECT_EQ(wrapped.Next(), int(((0xFFFFFFFFu * 22695477u + 1u) >> 16) & 0x7FFF));
}

TEST(SprayPoints, TheFirstSprayAfterStartFliesTheKnownDrifts) {
  // From seed 1 the drifts of the first points, in units of 1/35 per step,
  // are (0, 0), (-1, 0), (4, -2), (-3, 0), (-4, 3).
  const int drift[][2] = {{0, 0}, {-1, 0}, {4, -2}, {-3, 0}, {-4, 3}};
  renderlib::RestartStandardRandom();
  auto d = Drawing();
  SprayPoints(d.get(), 10, -20, 30, 6, 500, Material(3), 0x0000FF);
  ASSERT_EQ(d->PointCount, 5);
  for (int i = 0; i < 5; ++i) {
    const TPointObject& p = *d->PointList[i + 1];
    EXPECT_NEAR(p.Position.x, 10 + 500 * drift[i][0] / 35.0, 1e-9) << i;
    EXPECT_NEAR(p.Position.y, -20 + 500 * drift[i][1] / 35.0, 1e-9) << i;
    EXPECT_NEAR(p.Position.z, 30 + 400, 1e-9) << i;
    EXPECT_EQ(p.Attributes.Texture, 3);
    EXPECT_EQ(p.Color, 0x0000FFu);
    EXPECT_EQ(p.Selected, 0);
  }
}

TEST(SprayPoints, CountsBelowTwoAddNothingAndTheSequenceGoesOn) {
  renderlib::RestartStandardRandom();
  auto d = Drawing();
  SprayPoints(d.get(), 0, 0, 0, 1, 500, Material(), 1);
  SprayPoints(d.get(), 0, 0, 0, -5, 500, Material(), 1);
  EXPECT_EQ(d->PointCount, 0);
  SprayPoints(d.get(), 0, 0, 0, 50, 500, Material(), 1);
  EXPECT_EQ(d->PointCount, 49);
  SprayPoints(d.get(), 0, 0, 0, 2, 500, Material(), 1);  // the 50th drift: not the first again
  EXPECT_NE(d->PointList[50]->Position.x, d->PointList[1]->Position.x);
}

TEST(SprayPoints, BolsAndBarsStopTheFlight) {
  renderlib::RestartStandardRandom();
  auto d = Drawing();
  d->AddBol(0, 0, 5, 10, Material(), 1, BOL_WHOLE);               // the click lies inside
  AddBar(*d, {200, -50, 100}, {300, -50, 100}, {300, 50, 100}, {200, 50, 100});  // a wall facing the click
  SprayPoints(d.get(), 0, 0, 5, 11, 500, Material(), 1);
  SprayPoints(d.get(), 250, 0, 0, 11, 500, Material(), 1);
  ASSERT_EQ(d->PointCount, 20);
  for (int i = 1; i <= 10; ++i) EXPECT_NEAR(d->PointList[i]->Position.z, 5.8, 1e-12);
  for (int i = 11; i <= 20; ++i) {
    EXPECT_GE(d->PointList[i]->Position.z, 100);
    EXPECT_LT(d->PointList[i]->Position.z, 100.81);
  }
}

}  // namespace
