// The standard pseudo-random generator and the spray.
#include "editor/ops/spraying.h"

#include <cmath>
#include <limits>
#include <random>

#include "editor/ops/dropping.h"
#include "renderlib/standard_random.h"
#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

TEST(StandardRandom, TheFirstDrawsFromSeedOne) {
  renderlib::RestartStandardRandom();
  const int expected[] = {346, 130, 10982, 1090, 11656, 7117, 17595, 6415, 22948, 31126, 9004, 14558};
  for (int e : expected) EXPECT_EQ(renderlib::StandardRandom(), e);
  // With seed 0xFFFFFFFF, the product and the + 1 wrap modulo 2^32, and the result is bits 16 to
  // 30 of that.
  renderlib::TStandardRandom wrapped(0xFFFFFFFFu);
  EXPECT_EQ(wrapped.Next(), int(((0xFFFFFFFFu * 22695477u + 1u) >> 16) & 0x7FFF));
}

TEST(SprayPoints, TheFirstSprayAfterStartFliesTheKnownDrifts) {
  // From seed 1 the drifts of the first points, in units of 1/35 per step,
  // are (0, 0), (-1, 0), (4, -2), (-3, 0), (-4, 3).
  const int drift[][2] = {{0, 0}, {-1, 0}, {4, -2}, {-3, 0}, {-4, 3}};
  renderlib::RestartStandardRandom();
  auto d = Drawing();
  // A count of 6 adds 5 points. Nothing stops them, so each flies all 500 steps: z rises 500 * 0.8
  // = 400, and x and y drift 500 times their per-step drift.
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

// Counts of 1 and -5 add no points. A count of 50 adds 49.
TEST(SprayPoints, CountsBelowTwoAddNothingAndTheSequenceGoesOn) {
  renderlib::RestartStandardRandom();
  auto d = Drawing();
  SprayPoints(d.get(), 0, 0, 0, 1, 500, Material(), 1);
  SprayPoints(d.get(), 0, 0, 0, -5, 500, Material(), 1);
  EXPECT_EQ(d->PointCount, 0);
  SprayPoints(d.get(), 0, 0, 0, 50, 500, Material(), 1);
  EXPECT_EQ(d->PointCount, 49);
  // Point 50 follows on in the sequence, so its drift differs from point 1's.
  SprayPoints(d.get(), 0, 0, 0, 2, 500, Material(), 1);  // the 50th drift: not the first again
  EXPECT_NE(d->PointList[50]->Position.x, d->PointList[1]->Position.x);
}

TEST(SprayPoints, BolsAndBarsStopTheFlight) {
  renderlib::RestartStandardRandom();
  auto d = Drawing();
  // The click lies inside the bol, so each flight stops after its first step at z = 5 + 0.8.
  d->AddBol(0, 0, 5, 10, Material(), 1, BOL_WHOLE);               // the click lies inside
  AddBar(*d, {200, -50, 100}, {300, -50, 100}, {300, 50, 100}, {200, 50, 100});  // a wall facing the click
  SprayPoints(d.get(), 0, 0, 5, 11, 500, Material(), 1);
  // Flights from below the bar stop on the step that crosses z = 100, so they end within 0.8 above
  // it.
  SprayPoints(d.get(), 250, 0, 0, 11, 500, Material(), 1);
  ASSERT_EQ(d->PointCount, 20);
  for (int i = 1; i <= 10; ++i) EXPECT_NEAR(d->PointList[i]->Position.z, 5.8, 1e-12);
  for (int i = 11; i <= 20; ++i) {
    EXPECT_GE(d->PointList[i]->Position.z, 100);
    EXPECT_LT(d->PointList[i]->Position.z, 100.81);
  }
}

// The plain spray: every bol and every bar tested at every step.
void PlainSpray(TDrawing& d, P at, std::int32_t count, std::int32_t stepLimit) {
  // Each drift takes two draws: the second picks a size from 0 to 4, and the first picks its sign.
  // The drift is that size in 1/35 units.
  auto drift = [] {
    const int sign = renderlib::StandardRandom();
    const int size = renderlib::StandardRandom() * 5 / 32768;
    return (sign * 10 / 32768 < 5 ? -size : size) / 35.0;
  };
  // The loop starts at 1, so count - 1 points are made, as SprayPoints makes.
  for (std::int32_t i = 1; i < count; ++i) {
    TVector3D p{at.x, at.y, at.z};
    const double dx = drift(), dy = drift();
    // At least one step is always taken, so a limit of 0 behaves like 1.
    for (std::int32_t steps = 0;;) {
      const TVector3D from = p;
      p = {p.x + dx, p.y + dy, p.z + 0.8};
      bool stop = ++steps >= stepLimit;
      // The test comes before || stop, so every bol and bar is still tested after a stop is known.
      for (std::int32_t b = 1; b <= d.BolCount; ++b) stop = InsideBol(*d.BolList[b], p) || stop;
      for (std::int32_t b = 1; b <= d.BarCount; ++b) stop = MeetsBar(*d.BarList[b], from, p) || stop;
      if (stop) break;
    }
    // The point is added where the stopping step left it.
    d.AddPoint(p.x, p.y, p.z, Material(), 1);
  }
}

// Bols and bars around the flights from the origin, some just beside them,
// and some with values no flight can meet or that hold everything.
void AddObstacles(TDrawing& d, unsigned seed) {
  // The seeded mt19937 gives the same obstacles to both drawings.
  std::mt19937 random(seed);
  auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  for (int i = 0; i < 30; ++i) {
    d.AddBol(u(-70, 70), u(-70, 70), u(0, 420), u(0.5, 12), Material(), 1, BOL_WHOLE);
    const P e{u(-70, 70), u(-70, 70), u(0, 420)};
    const double s = u(2, 30);
    // Corners 1 and 3 are lifted by up to 5 in z, so the bars are skewed rather than flat.
    AddBar(d, e, {e.x + s, e.y, e.z + u(-5, 5)}, {e.x + s, e.y + s, e.z}, {e.x, e.y + s, e.z + u(-5, 5)});
  }
  const double inf = std::numeric_limits<double>::infinity();
  // These bols have a negative radius, a centre far off, and a NaN centre. The bar after them has
  // an infinite corner.
  d.AddBol(0, 0, 200, -5, Material(), 1, BOL_WHOLE);
  d.AddBol(1e300, 0, 0, 1, Material(), 1, BOL_WHOLE);
  d.AddBol(0, std::nan(""), 100, 5, Material(), 1, BOL_WHOLE);
  AddBar(d, {-50, -50, 300}, {inf, -50, 300}, {50, 50, 300}, {-50, 50, 300});
  if (seed == 4) {  // each holds every position
    d.AddBol(inf, 0, 0, inf, Material(), 1, BOL_WHOLE);
    d.AddBol(0, 0, 1e6, inf, Material(), 1, BOL_WHOLE);
  }
}

TEST(SprayPoints, PointsEndWhereTestingEveryObstacleLeavesThem) {
  const struct {
    P at;
    std::int32_t stepLimit;
  } clicks[] = {{{0, 0, 0}, 500}, {{10, -20, 50}, 500}, {{0, 0, 0}, 1}, {{0, 0, 0}, 0}, {{5, 5, -1000}, 1800}};
  for (unsigned seed = 1; seed <= 4; ++seed)
    for (const auto& c : clicks) {
      auto fast = Drawing(), plain = Drawing();
      AddObstacles(*fast, seed);
      AddObstacles(*plain, seed);
      renderlib::RestartStandardRandom();
      // Skipping seed draws starts each seed's flights at a different place in the sequence, and
      // both sprays skip the same.
      for (unsigned k = 0; k < seed; ++k) renderlib::StandardRandom();
      // SprayPoints takes int16 coordinates, and every click is a whole number, so the cast loses
      // nothing.
      SprayPoints(fast.get(), std::int16_t(c.at.x), std::int16_t(c.at.y), std::int16_t(c.at.z), 20, c.stepLimit,
                  Material(), 1);
      renderlib::RestartStandardRandom();
      for (unsigned k = 0; k < seed; ++k) renderlib::StandardRandom();
      PlainSpray(*plain, c.at, 20, c.stepLimit);
      EXPECT_EQ(Snapshot(*fast), Snapshot(*plain)) << seed << " " << c.at.z << " " << c.stepLimit;
    }
}

}  // namespace
}  // namespace editor::ops
