// Resizing about each object's centre, and rounding off.
#include "editor/ops/resizing.h"

#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

// EXPECT_DOUBLE_EQ allows a few units in the last place, so scaled values such as 2 * 1.1 + 2
// match 4.2 without exact bits.
void ExpectCorner(const TVector3D& v, P want) {
  EXPECT_DOUBLE_EQ(v.x, want.x);
  EXPECT_DOUBLE_EQ(v.y, want.y);
  EXPECT_DOUBLE_EQ(v.z, want.z);
}

TEST(ResizeObjects, ScalesAboutEachObjectsOwnCentre) {
  auto d = Drawing();
  AddRect(*d, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0});
  AddTriangle(*d, {0, 0, 0}, {6, 0, 0}, {0, 6, 0});
  AddBox(*d, {0, 0, 0}, 10);
  AddLine(*d, {0, 0, 0}, {4, 0, 0});
  d->AddBol(1, 2, 3, 4, Material(), 1, BOL_WHOLE);
  d->AddDisc(1, 2, 3, 4, Material(), 1, 0, 0, 1);
  d->AddPoint(1, 2, 3, Material(), 1);
  // The disc is copied before the resize so its rim can be compared afterwards.
  const TDiscObject disc = *d->DiscList[1];

  // With 1 as the last argument, these objects are resized although none was flagged. Compare the
  // mode-0 test below.
  ResizeObjects(d.get(), 1.1, 1);
  const auto& r = d->RectList[1]->Corner;
  ExpectCorner(r[0], {-0.5, -0.5, 0});
  ExpectCorner(r[1], {10.5, -0.5, 0});
  ExpectCorner(r[2], {10.5, 10.5, 0});
  ExpectCorner(r[3], {-0.5, 10.5, 0});
  ExpectCorner(d->BoxList[1]->Corner[6], {10.5, 10.5, 10.5});
  ExpectCorner(d->LinesList[1]->End, {4.2, 0, 0});
  // The bol's radius 4 is scaled to 4.4 about a centre that stays put. The disc keeps both its
  // radius and its rim.
  EXPECT_DOUBLE_EQ(d->BolList[1]->Radius, 4.4);
  EXPECT_TRUE(Same(d->BolList[1]->Center, {1, 2, 3}));
  EXPECT_EQ(d->DiscList[1]->Radius, 4);
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(Same(d->DiscList[1]->Rim[k], disc.Rim[k]));
  EXPECT_TRUE(Same(d->PointList[1]->Position, {1, 2, 3}));

  // A factor of 0 collapses each object onto its centre.
  ResizeObjects(d.get(), 0.0, 1);
  // Scaling about the centre keeps the rectangle's centre at (5, 5, 0), so a factor of 0 puts
  // every corner there.
  for (const auto& c : d->RectList[1]->Corner) ExpectCorner(c, {5, 5, 0});
  EXPECT_EQ(d->BolList[1]->Radius, 0);
}

// Edge 0-1 runs from (0, 0) to (6, 0), so its midpoint is (3, 0). Halfway from there to corner 2
// at (0, 6) is (1.5, 3). That is not the centroid (2, 2).
TEST(ResizeObjects, TheTriangleCentreIsTheMidpointOfCornerTwoAndEdgeZeroOne) {
  auto d = Drawing();
  AddTriangle(*d, {0, 0, 0}, {6, 0, 0}, {0, 6, 0});
  ResizeObjects(d.get(), 0.0, 1);
  for (const auto& c : d->TriangleList[1]->Corner) EXPECT_TRUE(Same(c, {1.5, 3, 0}));
}

// Coordinates are truncated: -150.5 gives -150, 99.99 gives 99, -0.2 gives -0.0, 2.7 gives 2 and
// -2.7 gives -2. 1e300 has no fraction, so it stays.
TEST(RoundOffValues, TruncatesTowardZeroAndMovesDiscRimsWithTheirCentres) {
  auto d = Drawing();
  AddLine(*d, {-150.5, 99.99, -0.2}, {2.7, -2.7, 1e300});
  d->AddDisc(10.6, 0, 0, 2, Material(), 1, 0.5, 0.5, 0.5);
  d->AddPoint(1.5, 2.5, 3.5, Material(), 1);
  d->AddTag(0.9, -0.9, 5.5, "t");
  d->AddBol(1.5, 1.5, 1.5, 0.5, Material(), 1, BOL_WHOLE);
  const TDiscObject disc = *d->DiscList[1];

  RoundOffValues(d.get(), 1);
  EXPECT_TRUE(Same(d->LinesList[1]->Start, {-150, 99, -0.0}));
  EXPECT_TRUE(Same(d->LinesList[1]->End, {2, -2, 1e300}));
  // The disc centre drops from 10.6 to 10. Its rim moves by the same -0.6, and its normal is left
  // as it was.
  EXPECT_TRUE(Same(d->DiscList[1]->Center, {10, 0, 0}));
  // EXPECT_NEAR is used because subtracting 0.6 from each rim x may round differently from the
  // code's own shift.
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(d->DiscList[1]->Rim[k].x, disc.Rim[k].x - 0.6, 1e-12);
  EXPECT_TRUE(Same(d->DiscList[1]->Normal, disc.Normal));
  EXPECT_TRUE(Same(d->PointList[1]->Position, {1.5, 2.5, 3.5}));
  EXPECT_TRUE(Same(d->TagList[1]->Position, {0, -0.0, 5}));
  EXPECT_EQ(d->BolList[1]->Radius, 0.5);
}

TEST(ResizeAndRoundOff, CorrectModeTakesObjectsWithAnyFlagSet) {
  auto d = Drawing();
  AddLine(*d, {0.5, 0, 0}, {4.5, 0, 0});
  AddLine(*d, {0.5, 0, 0}, {4.5, 0, 0});
  d->LinesList[2]->Selected = 2;
  ResizeObjects(d.get(), 2.0, 0);
  RoundOffValues(d.get(), 0);
  EXPECT_TRUE(Same(d->LinesList[1]->Start, {0.5, 0, 0}));
  EXPECT_TRUE(Same(d->LinesList[2]->Start, {-1, 0, 0}));
  EXPECT_TRUE(Same(d->LinesList[2]->End, {6, 0, 0}));
}

}  // namespace
}  // namespace editor::ops
