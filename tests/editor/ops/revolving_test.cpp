// Revolving copies of objects round a circle.
#include "editor/ops/revolving.h"

#include <cmath>

#include "editor/ops/point_turns.h"
#include "ops_test_support.h"
#include "scene/allocation.h"
#include "testing/modal_responder.h"

namespace editor::ops {
namespace {

using namespace testing;
using platform::testing::ModalResponder;

// The point is turned on a copy about centre (1, 2), the centre the XY revolves below are given.
TVector3D Turned(TVector3D v, double a) {
  RotatePointXY(&v, a, 1, 2);
  return v;
}

// A tolerance of 1e-9 covers the gap between a running sum of steps and one product of the angle.
void ExpectNear(const TVector3D& got, const TVector3D& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.z, want.z, 1e-9);
}

// The counts match 2π / |step| rounded up: 125.66 gives 126, 6.28 gives 7 and 0.90 gives 1. A step
// of 0 or NaN gives no copies, and a negative step gives as many as a positive one.
TEST(Revolve, CopiesPerSourceForEachStep) {
  const struct {
    double step;
    int copies;
  } cases[] = {{0.05, 126}, {-0.05, 126}, {1.0, 7}, {7.0, 1}, {0.0, 0}, {std::nan(""), 0}};
  for (const auto& c : cases) {
    auto d = Drawing();
    d->AddPoint(10, 20, 30, Material(), 1);
    AddTriangle(*d, {5, 0, 0}, {6, 0, 0}, {5, 1, 0});
    // The arguments are the centre (1, 2), 1 to take every object, the step, the drawing, and 0
    // for no connecting bars.
    RevolveObjectsXY(1, 2, 1, c.step, d.get(), 0);
    // Points and triangles keep their source, so each kind holds one more than the copies.
    EXPECT_EQ(d->PointCount, 1 + c.copies) << c.step;
    EXPECT_EQ(d->TriangleCount, 1 + c.copies) << c.step;
    // No rectangles appear, so triangles are copied as triangles.
    EXPECT_EQ(d->RectCount, 0);
  }
}

TEST(Revolve, LinesAreReplacedByTheirCopies) {
  auto d = Drawing();
  AddLine(*d, {10, 5, 1}, {20, 5, 1});
  AddLine(*d, {30, 5, 1}, {40, 6, 1});
  RevolveObjectsXY(1, 2, 1, 0.05, d.get(), 0);
  // Both source lines are gone and only their 2 * 126 copies remain.
  ASSERT_EQ(d->LinesCount, 2 * 126);
  // Every copy is left unflagged.
  for (std::int32_t i = 1; i <= d->LinesCount; ++i) EXPECT_EQ(d->LinesList[i]->Selected, 0);
  // The first copy of each line lies on its source's place; the copy k
  // steps later is the source turned by k steps.
  int onFirst = 0, onSecondTurned = 0;
  for (std::int32_t i = 1; i <= d->LinesCount; ++i) {
    const TLineObject& r = *d->LinesList[i];
    if (std::fabs(r.Start.x - 10) < 1e-9 && std::fabs(r.Start.y - 5) < 1e-9) ++onFirst;
    // This is the second source turned three steps, which is its fourth copy.
    const TVector3D want = Turned({30, 5, 1}, 0.05 * 3);
    if (std::fabs(r.Start.x - want.x) < 1e-9 && std::fabs(r.Start.y - want.y) < 1e-9) ++onSecondTurned;
  }
  EXPECT_EQ(onFirst, 1);
  EXPECT_EQ(onSecondTurned, 1);
}

TEST(Revolve, ConnectSweepsSelectedLinesIntoBarsAndDeletesExactlyThem) {
  auto d = Drawing();
  AddLine(*d, {10, 5, 0}, {20, 5, 0});
  AddLine(*d, {50, 5, 0}, {60, 5, 0});  // unselected: stays
  AddLine(*d, {30, 5, 0}, {40, 5, 0});  // the last line, moved into a freed slot
  d->LinesList[1]->Selected = 1;
  d->LinesList[3]->Selected = 1;
  RevolveObjectsXY(1, 2, 0, 0.05, d.get(), 1);
  ASSERT_EQ(d->LinesCount, 1);
  EXPECT_TRUE(Same(d->LinesList[1]->Start, {50, 5, 0}));
  ASSERT_EQ(d->BarCount, 2 * 126);
  // Bar k of the first line: corners 0, 1 its ends turned by a, corners 2, 3
  // its end and start turned by a - s.
  for (int k : {0, 1, 125}) {
    const double a = 0.05 * k;  // the running sum stays this close
    // The first line's bars come first, so its bar k sits at slot 1 + k.
    const TBarObject& bar = *d->BarList[1 + k];
    ExpectNear(bar.Corner[0], Turned({10, 5, 0}, a));
    ExpectNear(bar.Corner[1], Turned({20, 5, 0}, a));
    // For k = 0, corners 2 and 3 are turned by -0.05, one step back from the source's place.
    ExpectNear(bar.Corner[2], Turned({20, 5, 0}, a - 0.05));
    ExpectNear(bar.Corner[3], Turned({10, 5, 0}, a - 0.05));
  }
}

// A step of 7 is more than 2π, so there is one copy and one bar. That bar's far side is turned
// back by the whole 7.
TEST(Revolve, AStepAboveTheFullCircleGivesOneBarReachingBack) {
  auto d = Drawing();
  AddLine(*d, {10, 5, 0}, {20, 5, 0});
  RevolveObjectsXY(1, 2, 1, 7.0, d.get(), 1);
  ASSERT_EQ(d->BarCount, 1);
  EXPECT_EQ(d->LinesCount, 0);
  ExpectNear(d->BarList[1]->Corner[2], Turned({20, 5, 0}, -7.0));
}

// Step 2 gives copies at 0, 2, 4 and 6, so four copies plus the source make 5. The texture bitmap
// is not revolved.
TEST(Revolve, DiscsAndBitmapsTurnWholeAndKeepTheirOwnParts) {
  auto d = Drawing();
  d->AddDisc(20, 3, 0, 4, Material(), 1, 0.6, 0.8, 0);
  d->AddBitmap(3, 2, Material(), 10, 10, 0, 20, 10, 0, 20, 20, 0, 10, 20, 0, "pic.bmp");
  d->AddTextureBitmap(2, 2, "t");
  // Each of the 3 x 2 pixels gets a distinct value, so any mix-up between copies shows.
  TBitmapObject& source = *d->BitmapList[1];
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) source.Columns[x][y] = COLORREF(10 * x + y + 1);

  RevolveObjectsXY(1, 2, 1, 2.0, d.get(), 0);  // angles 0, 2, 4, 6
  ASSERT_EQ(d->DiscCount, 5);
  ASSERT_EQ(d->BitmapCount, 5);
  EXPECT_EQ(d->TextureBitmapCount, 1);
  // Slot 1 holds the source, slot 2 the copy at 0 and slot 3 the copy at 2.
  const TDiscObject& copy = *d->DiscList[3];  // turned by 2
  // Every rim point stays 4 from the turned centre, so the rim turned with the disc.
  for (const auto& rim : copy.Rim)
    EXPECT_NEAR(std::hypot(rim.x - copy.Center.x, rim.y - copy.Center.y), 4, 1e-9);
  // The normal (0.6, 0.8) is turned in the same sense as RotatePointXY, with y as the cosine axis.
  EXPECT_NEAR(copy.Normal.x, 0.6 * std::cos(2.0) + 0.8 * std::sin(2.0), 1e-12);
  EXPECT_NEAR(copy.Normal.y, 0.8 * std::cos(2.0) - 0.6 * std::sin(2.0), 1e-12);

  // The source is deleted before the copies are read. The copies still carry the name and pixels,
  // so each one holds its own.
  d->DeleteBitmap(1, 1);  // the copies own their pixels, all of them
  for (std::int32_t i = 1; i <= d->BitmapCount; ++i) {
    const TBitmapObject& b = *d->BitmapList[i];
    EXPECT_STREQ(b.Name, "pic.bmp");
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 2; ++y) EXPECT_EQ(b.Columns[x][y], COLORREF(10 * x + y + 1));
  }
}

// Step 3 gives copies at 0, 3 and 6: three per bitmap, so 2 + 6. Slot 8 is the last copy of the
// 4-wide, 0-high bitmap.
TEST(Revolve, BitmapsWithoutPixelsAreCopiedToo) {
  auto d = Drawing();
  d->AddBitmap(0, 0, Material(), 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "none");
  d->AddBitmap(4, 0, Material(), 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "flat");
  RevolveObjectsXY(1, 2, 1, 3.0, d.get(), 0);  // angles 0, 3, 6
  ASSERT_EQ(d->BitmapCount, 2 + 6);
  EXPECT_EQ(d->BitmapList[8]->Width, 4);
  EXPECT_EQ(d->BitmapList[8]->Height, 0);
}

// In mode 0 with nothing flagged, neither call adds, removes or sweeps anything, and Modified
// stays 0.
TEST(Revolve, CorrectModeWithNothingSelectedChangesNothing) {
  auto d = Drawing();
  AddLine(*d, {10, 5, 0}, {20, 5, 0});
  d->AddBol(1, 1, 1, 2, Material(), 1, BOL_WHOLE);
  d->Modified = 0;
  RevolveObjectsZY(0, 0, 0, 0.05, d.get(), 1);
  RevolveObjectsZX(0, 0, 0, 0.05, d.get(), 0);
  EXPECT_EQ(d->LinesCount, 1);
  EXPECT_EQ(d->BolCount, 1);
  EXPECT_EQ(d->BarCount, 0);
  EXPECT_EQ(d->Modified, 0);
}

TEST(Revolve, AStepTooSmallForAMillionCopiesAddsNothingAndSaysSo) {
  // 2 pi / 6.2e-6 asks for 1,013,417 copies.
  auto d = Drawing();
  d->AddPoint(1, 2, 3, Material(), 1);
  // The revolve returns TooManyCopies and adds nothing. A step of -1e-300 with connect 1 goes the
  // same way.
  EXPECT_EQ(RevolveObjectsXY(0, 0, 1, 6.2e-6, d.get(), 0), TRevolveOutcome::TooManyCopies);
  EXPECT_EQ(RevolveObjectsXY(0, 0, 1, -1e-300, d.get(), 1), TRevolveOutcome::TooManyCopies);
  // The revolve itself shows no message box.
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty()) << "the caller says so";
  EXPECT_EQ(d->PointCount, 1);
}

TEST(Revolve, ALineWhoseCopiesCouldNotAllBeAddedIsKept) {
  auto d = Drawing();
  AddLine(*d, {10, 5, 0}, {20, 5, 0});
  // The third allocation is made to fail, and it is set back to 0 once the revolve returns.
  scene::FailNthAllocation(3);  // the third copy
  RevolveObjectsXY(1, 2, 1, 0.05, d.get(), 0);
  scene::FailNthAllocation(0);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not allocate a new lines");
  // One of the 126 copies is missing, so the source line at slot 1 is kept beside the 125 copies
  // that were added.
  EXPECT_EQ(d->LinesCount, 1 + 125);
  EXPECT_TRUE(Same(d->LinesList[1]->Start, {10, 5, 0}));
}

// The centre is given as (x, y) for XY but as (z, x) for ZX and as (z, y) for ZY. In each case the
// cosine-axis centre is 10, and half a turn takes 12 to 8.
TEST(Revolve, EachPlaneTakesItsCentreInItsOwnOrder) {
  // A step of pi gives the copies at 0 and pi; the second lies opposite
  // the source about a centre two units off along the cosine axis.
  const struct {
    // This signature fits all three revolves: two centre values, the mode, the step, the drawing
    // and the connect flag.
    TRevolveOutcome (*revolve)(double, double, std::int16_t, double, TDrawing*, std::int16_t);
    double c1, c2;
    P point, expected;
  } cases[] = {
      {RevolveObjectsXY, 1, 10, {1, 12, 5}, {1, 8, 5}},
      {RevolveObjectsZX, 10, 1, {1, 5, 12}, {1, 5, 8}},
      {RevolveObjectsZY, 10, 1, {5, 1, 12}, {5, 1, 8}},
  };
  for (const auto& c : cases) {
    auto d = Drawing();
    d->AddPoint(c.point.x, c.point.y, c.point.z, Material(), 1);
    c.revolve(c.c1, c.c2, 1, 3.141592653589793, d.get(), 0);
    ASSERT_EQ(d->PointCount, 3);
    ExpectNear(d->PointList[2]->Position, {c.point.x, c.point.y, c.point.z});
    ExpectNear(d->PointList[3]->Position, {c.expected.x, c.expected.y, c.expected.z});
  }
}

}  // namespace
}  // namespace editor::ops
