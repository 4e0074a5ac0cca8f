// Moving and stepping objects.
#include "editor/ops/moving.h"

#include <cmath>

#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

TEST(MoveObjects, MovesEveryPointOfTheActedOnObjectsAlongOneAxis) {
  auto d = Drawing();
  d->AddDisc(10, 20, 30, 5, Material(), 1, 0.1, 0.2, 0.9);
  AddLine(*d, {1, 2, 3}, {4, 5, 6});
  d->AddBitmap(2, 2, Material(), 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b.bmp");
  d->AddTag(7, 8, 9, "t");
  d->AddTextureBitmap(2, 2, "t.bmp");
  const TDiscObject disc = *d->DiscList[1];

  // Mode 1 acts on every object, and only y changes, by -3. The disc's centre and rim points
  // shift, while its normal and radius stay.
  MoveObjectsY(-3.0, d.get(), 1);
  const TDiscObject& moved = *d->DiscList[1];
  EXPECT_EQ(moved.Center.y, 17);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(moved.Rim[k].y, disc.Rim[k].y - 3.0);
    EXPECT_EQ(moved.Rim[k].x, disc.Rim[k].x);
  }
  EXPECT_TRUE(Same(moved.Normal, disc.Normal));
  EXPECT_EQ(moved.Radius, 5);
  // The line's y values of 2 and 5 become -1 and 2. The bitmap corner goes from 1 to -2 and the
  // tag from 8 to 5.
  EXPECT_EQ(d->LinesList[1]->Start.y, -1);
  EXPECT_EQ(d->LinesList[1]->End.y, 2);
  EXPECT_EQ(d->BitmapList[1]->Corner[2].y, -2);
  EXPECT_EQ(d->TagList[1]->Position.y, 5);

  // Correct mode moves only the objects whose flag is 1.
  d->LinesList[1]->Selected = 1;
  // A flag of 2 is not 1, so the tag stays at z = 9. The unselected disc also stays, at 30, while
  // the line's start moves from 3 to 6.
  d->TagList[1]->Selected = 2;
  MoveObjectsZ(3.0, d.get(), 0);
  EXPECT_EQ(d->LinesList[1]->Start.z, 6);
  EXPECT_EQ(d->TagList[1]->Position.z, 9);
  EXPECT_EQ(d->DiscList[1]->Center.z, 30);
  MoveObjectsX(3.0, d.get(), 0);
  EXPECT_EQ(d->LinesList[1]->End.x, 7);
}

// The point moves 5 along each axis: -5 inward and +5 outward when the cursor coordinate is 0 or
// positive, with the sign flipped when it is negative. The expected triangle corner is (4 × corner
// + cursor) / 4.5 inward and (4 × corner + cursor) / 5 outward; for example, 36 / 4.5 = 8.
TEST(StepObjects, StepsAgainstTheCursorAndPullsTrianglesToIt) {
  const struct {
    bool inward;
    P cursor;
    P point;     // a point object at the origin ends here
    P triangle;  // a triangle corner at (9, 0, 0) ends here
  } cases[] = {
      {true, {0, 0, 0}, {-5, -5, -5}, {8, 0, 0}},
      {true, {-1, 2, -3}, {5, -5, 5}, {(36 - 1) / 4.5, 2 / 4.5, -3 / 4.5}},
      {false, {0, 0, 0}, {5, 5, 5}, {36 / 5.0, 0, 0}},
      {false, {-1, 2, -3}, {-5, 5, -5}, {(36 - 1) / 5.0, 2 / 5.0, -3 / 5.0}},
  };
  for (const auto& c : cases) {
    auto d = Drawing();
    d->AddPoint(0, 0, 0, Material(), 1);
    AddTriangle(*d, {9, 0, 0}, {0, 0, 0}, {0, 0, 0});
    if (c.inward)
      StepObjectsInward(c.cursor.x, c.cursor.y, c.cursor.z, d.get(), 1);
    else
      StepObjectsOutward(c.cursor.x, c.cursor.y, c.cursor.z, d.get(), 1);
    const TVector3D& p = d->PointList[1]->Position;
    EXPECT_EQ(p.x, c.point.x);
    EXPECT_EQ(p.y, c.point.y);
    EXPECT_EQ(p.z, c.point.z);
    const TVector3D& t = d->TriangleList[1]->Corner[0];
    // The corners are quotients, so they are compared to within a few units in the last place. The
    // point's steps of ±5 are exact.
    EXPECT_DOUBLE_EQ(t.x, c.triangle.x);
    EXPECT_DOUBLE_EQ(t.y, c.triangle.y);
    EXPECT_DOUBLE_EQ(t.z, c.triangle.z);
  }
}

TEST(StepObjects, CorrectModeWithNothingSelectedChangesNothing) {
  auto d = Drawing();
  d->AddPoint(1, 2, 3, Material(), 1);
  AddTriangle(*d, {9, 0, 0}, {0, 1, 0}, {0, 0, 1});
  const auto before = Snapshot(*d);
  // With no flag set, mode 0 leaves the snapshot unchanged bit for bit, for the step and for the
  // move alike.
  StepObjectsInward(4, 4, 4, d.get(), 0);
  MoveObjectsX(3, d.get(), 0);
  EXPECT_EQ(Snapshot(*d), before);
}

}  // namespace
}  // namespace editor::ops
