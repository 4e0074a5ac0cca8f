// Selecting, toggling and picking.
#include "editor/ops/selection.h"

#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

// The pick is a cube of half-width tol about p with strict bounds. An offset of 9.99 is inside tol
// 10, but 10 on any axis is out, and tol 0 or below picks nothing.
TEST(PickCube, BothBoundsAreStrictOnEveryAxis) {
  // A point and a box corner at p + offset, picked with tolerance tol.
  const struct {
    P offset;
    std::int16_t tol;
    bool picked;
  } cases[] = {
      {{9.99, -9.99, 0}, 10, true},  {{10, 0, 0}, 10, false},   {{0, -10, 0}, 10, false},
      {{0, 0, 10.0}, 10, false},     {{0, 0, 0}, 0, false},     {{0, 0, 0}, -5, false},
      {{0.5, 0.5, 0.5}, 1, true},    {{0, 0, -0.999}, 1, true}, {{1, 1, 1}, 1, false},
  };
  // Centre p is off the origin with mixed signs, so each bound is tested away from zero.
  const P p{100, -50, 25};
  for (const auto& c : cases) {
    auto d = Drawing();
    const P at{p.x + c.offset.x, p.y + c.offset.y, p.z + c.offset.z};
    d->AddPoint(at.x, at.y, at.z, Material(), 1);
    // The box corner 0 lies at the point and every other corner is at least 100 away, so only
    // corner 0 can be picked.
    AddBox(*d, {at.x, at.y, at.z}, 100);  // corner 0 at the point, all others far away
    const int expected = c.picked ? 1 : 0;
    // Each pick returns how many records it flipped, here 0 or 1.
    EXPECT_EQ(PickPoints(d->PointList, d->PointCount, p.x, p.y, p.z, c.tol), expected) << c.offset.x << c.tol;
    EXPECT_EQ(PickBoxes(d->BoxList, d->BoxCount, p.x, p.y, p.z, c.tol), expected) << c.offset.x << c.tol;
    EXPECT_EQ(d->PointList[1]->Selected, expected);
    EXPECT_EQ(d->BoxList[1]->Selected, expected);
  }
}

// Triangle 1 has all three corners in the cube yet is counted once. Triangle 2 gets in by its
// corner (1, 0, 0). Disc 1 is picked by its rim point 6 at (2, 0, 0), since its centre 30 is far
// out.
TEST(Picks, FlipEachRecordOnceAndASecondClickRestores) {
  auto d = Drawing();
  AddTriangle(*d, {0, 0, 0}, {1, 1, 1}, {2, 2, 2});   // three corners in the cube
  AddTriangle(*d, {50, 0, 0}, {60, 0, 0}, {1, 0, 0});  // the last corner only
  AddTriangle(*d, {50, 0, 0}, {60, 0, 0}, {70, 0, 0});  // none
  d->AddDisc(30, 0, 0, 28, Material(), 1, 0, 0, 1);   // centre outside, rim point 6 at (2, 0, 0)
  d->AddDisc(80, 0, 0, 5, Material(), 1, 0, 0, 1);    // nowhere near

  EXPECT_EQ(PickTriangles(d->TriangleList, d->TriangleCount, 0, 0, 0, 5), 2);
  EXPECT_EQ(PickDiscs(d->DiscList, d->DiscCount, 0, 0, 0, 5), 1);
  EXPECT_EQ(d->TriangleList[1]->Selected, 1);
  EXPECT_EQ(d->TriangleList[2]->Selected, 1);
  EXPECT_EQ(d->TriangleList[3]->Selected, 0);
  EXPECT_EQ(d->DiscList[1]->Selected, 1);
  EXPECT_EQ(d->DiscList[2]->Selected, 0);

  // The same pick flips the same records back, so each flag returns to 0.
  EXPECT_EQ(PickTriangles(d->TriangleList, d->TriangleCount, 0, 0, 0, 5), 2);
  EXPECT_EQ(PickDiscs(d->DiscList, d->DiscCount, 0, 0, 0, 5), 1);
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(d->TriangleList[i]->Selected, 0);
  EXPECT_EQ(d->DiscList[1]->Selected, 0);
}

// The bound is distance ≤ radius + tol = 13. The bol 13 away is picked but the one 13.5 away is
// not. The bol at (8, 8, 8) is 13.86 away and is not picked, though each of its coordinates is
// under 13.
TEST(Picks, BolsAreASphereWithTheBoundIncluded) {
  auto d = Drawing();
  d->AddBol(13, 0, 0, 10, Material(), 1, BOL_WHOLE);  // exactly radius + tol away
  d->AddBol(0, 13.5, 0, 10, Material(), 1, BOL_WHOLE);
  d->AddBol(8, 8, 8, 10, Material(), 1, BOL_WHOLE);   // inside the cube's corner, outside the sphere
  EXPECT_EQ(PickBols(d->BolList, d->BolCount, 0, 0, 0, 3), 1);
  EXPECT_EQ(d->BolList[1]->Selected, 1);
  EXPECT_EQ(d->BolList[2]->Selected, 0);
  EXPECT_EQ(d->BolList[3]->Selected, 0);
}

TEST(Selection, SelectAllLeavesDiscsTagsAndLightsAndToggleCoversThem) {
  auto d = Drawing();
  AddTriangle(*d, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  AddLine(*d, {0, 0, 0}, {1, 1, 1});
  AddRect(*d, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  AddBar(*d, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  AddBox(*d, {0, 0, 0}, 1);
  AddBox(*d, {0, 0, 0}, 1, true);
  d->AddBol(0, 0, 0, 1, Material(), 1, BOL_WHOLE);
  d->AddPoint(0, 0, 0, Material(), 1);
  d->AddBitmap(2, 2, Material(), 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b.bmp");
  d->AddDisc(0, 0, 0, 1, Material(), 1, 0, 0, 1);
  d->AddDisc(5, 0, 0, 1, Material(), 1, 0, 0, 1);
  d->AddTag(0, 0, 0, "t");
  d->AddLight(0, 0, 0, 1, 1);
  d->DiscList[2]->Selected = 1;  // one disc was selected before

  // SelectAll sets 1 on triangles, lines, rectangles, bars, both box kinds, bols, points and
  // bitmaps. It leaves discs, tags and lights as they were.
  SelectAll(d.get());
  for (auto* r : {&d->TriangleList[1]->Selected, &d->LinesList[1]->Selected, &d->RectList[1]->Selected,
                  &d->BarList[1]->Selected, &d->BoxList[1]->Selected, &d->SolidBoxList[1]->Selected,
                  &d->BolList[1]->Selected, &d->PointList[1]->Selected, &d->BitmapList[1]->Selected})
    EXPECT_EQ(*r, 1);
  EXPECT_EQ(d->DiscList[1]->Selected, 0);
  EXPECT_EQ(d->TagList[1]->Selected, 0);
  EXPECT_EQ(d->LightList[1]->Selected, 0);

  // ToggleSelections flips every kind, discs, tags and lights included. Disc 2, flagged before,
  // goes to 0.
  ToggleSelections(d.get());
  for (auto* r : {&d->TriangleList[1]->Selected, &d->LinesList[1]->Selected, &d->RectList[1]->Selected,
                  &d->BarList[1]->Selected, &d->BoxList[1]->Selected, &d->SolidBoxList[1]->Selected,
                  &d->BolList[1]->Selected, &d->PointList[1]->Selected, &d->BitmapList[1]->Selected,
                  &d->DiscList[2]->Selected})
    EXPECT_EQ(*r, 0);
  EXPECT_EQ(d->DiscList[1]->Selected, 1);
  EXPECT_EQ(d->TagList[1]->Selected, 1);
  EXPECT_EQ(d->LightList[1]->Selected, 1);

  d->PointList[1]->Selected = 1;
  // DeselectAll clears the point but leaves the tag flagged.
  DeselectAll(d.get());
  EXPECT_EQ(d->PointList[1]->Selected, 0);
  EXPECT_EQ(d->TagList[1]->Selected, 1);
}

// All 65536 points lie in the cube and are flipped, yet the returned count is held at 32767.
TEST(Picks, ACountBeyondSixteenBitsIsHeldRatherThanWrappedToZero) {
  // 65536 flips would wrap to 0, and the view would not redraw.
  auto d = Drawing();
  for (int i = 0; i < 65536; ++i) d->AddPoint(0, 0, 0, Material(), 1);
  EXPECT_EQ(PickPoints(d->PointList, d->PointCount, 0, 0, 0, 1), 32767);
  EXPECT_EQ(d->PointList[65536]->Selected, 1);
}

}  // namespace
}  // namespace editor::ops
