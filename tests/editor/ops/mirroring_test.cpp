// Mirrored copies.
#include "editor/ops/mirroring.h"

#include <cmath>

#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

// The arguments are the axis point, then one flag per axis (here x only), then the mode. Mode 1
// copies every object.
TEST(Mirror, EveryMirroredKindGetsOneReflectedCopy) {
  auto d = Drawing();
  d->AddLight(1, 2, 3, 4, 5);
  d->AddBol(1, 2, 3, 4, Material(), 5, BOL_WHOLE);
  d->AddPoint(1, 2, 3, Material(), 5);
  AddLine(*d, {1, 2, 3}, {4, 5, 6});
  AddRect(*d, {1, 0, 0}, {5, 0, 0}, {5, 5, 0}, {1, 5, 0}, 2, 9);
  AddTriangle(*d, {1, 0, 0}, {5, 0, 0}, {5, 5, 0});
  AddBar(*d, {1, 0, 0}, {5, 0, 0}, {5, 5, 0}, {1, 5, 0});
  AddBox(*d, {1, 0, 0}, 3);
  AddBox(*d, {1, 0, 0}, 3, true);
  d->AddBitmap(1, 1, Material(), 1, 0, 0, 5, 0, 0, 5, 5, 0, 1, 5, 0, "b");
  d->AddDisc(1, 2, 3, 4, Material(), 5, 0, 0, 1);
  d->AddTag(1, 2, 3, "t");
  d->AddTextureBitmap(1, 1, "t");

  // Reflecting in x through x = 10 maps x to 20 - x, so the rect's corner at 1 lands at 19 and the
  // one at 5 lands at 15.
  MirrorObjects(10, 0, 10.01, 1, 0, 0, d.get(), 1);
  for (std::int32_t count : {d->LightCount, d->BolCount, d->PointCount, d->LinesCount, d->RectCount,
                             d->TriangleCount, d->BarCount, d->BoxCount, d->SolidBoxCount, d->BitmapCount,
                             d->DiscCount})
    EXPECT_EQ(count, 2);
  // Tags and texture bitmaps are not mirrored.
  EXPECT_EQ(d->TagCount, 1);
  EXPECT_EQ(d->TextureBitmapCount, 1);

  // The corners keep their order; x goes to 2 px - x, y and z stay.
  const auto& r = d->RectList[2]->Corner;
  EXPECT_TRUE(Same(r[0], {19, 0, 0}));
  EXPECT_TRUE(Same(r[1], {15, 0, 0}));
  EXPECT_TRUE(Same(r[2], {15, 5, 0}));
  // The copy keeps texture 2 and colour 9 but starts unselected.
  EXPECT_EQ(d->RectList[2]->Attributes.Texture, 2);
  EXPECT_EQ(d->RectList[2]->Color, 9u);
  EXPECT_EQ(d->RectList[2]->Selected, 0);
  // The light's centre x of 1 maps to 19; its radius is kept.
  EXPECT_TRUE(Same(d->LightList[2]->Center, {19, 2, 3}));
  EXPECT_EQ(d->LightList[2]->Radius, 4);
}

TEST(Mirror, AllThreeAxesReflectThroughTheAxisPoint) {
  auto d = Drawing();
  d->AddPoint(1, 2, 3, Material(), 5);
  d->AddPoint(0, 0, 10.01, Material(), 5);  // on every plane: a copy on itself
  // Copies are appended in list order, so slot 3 mirrors slot 1 and slot 4 mirrors slot 2. A point
  // that lies on all three planes still gets a copy, at its own position.
  MirrorObjects(0, 0, 10.01, 1, 1, 1, d.get(), 1);
  ASSERT_EQ(d->PointCount, 4);
  EXPECT_TRUE(Same(d->PointList[3]->Position, {-1, -2, 2 * 10.01 - 3}));
  EXPECT_TRUE(Same(d->PointList[4]->Position, {0, 0, 10.01}));
}

TEST(Mirror, DiscNormalsAndHalfBolsAreMirroredToo) {
  auto d = Drawing();
  d->AddDisc(5, 6, 7, 2, Material(), 1, 0.6, 0.8, 0.0);
  d->AddBol(0, 0, 0, 1, Material(), 1, BOL_LEFT_HALF);
  d->AddBol(0, 0, 0, 1, Material(), 1, BOL_LOWER_HALF);
  d->AddBol(0, 0, 0, 1, Material(), 1, BOL_WHOLE);
  const TDiscObject source = *d->DiscList[1];

  // x and z are negated through the origin. Same compares bits, so the normal's z of 0.0 must
  // become -0.0.
  MirrorObjects(0, 0, 0, 1, 0, 1, d.get(), 1);  // x and z
  const TDiscObject& copy = *d->DiscList[2];
  EXPECT_TRUE(Same(copy.Center, {-5, 6, -7}));
  EXPECT_TRUE(Same(copy.Normal, {-0.6, 0.8, -0.0}));
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(Same(copy.Rim[k], {-source.Rim[k].x, source.Rim[k].y, -source.Rim[k].z}));
    EXPECT_NEAR(std::hypot(copy.Rim[k].x - copy.Center.x, copy.Rim[k].y - copy.Center.y), 2, 1e-12);
  }
  // Slots 4 to 6 are copies of slots 1 to 3. A left half mirrored in x becomes a right half, while
  // a lower half is unchanged because y is not mirrored.
  EXPECT_EQ(d->BolList[4]->BolType, BOL_RIGHT_HALF);
  EXPECT_EQ(d->BolList[5]->BolType, BOL_LOWER_HALF);  // not mirrored in y
  EXPECT_EQ(d->BolList[6]->BolType, BOL_WHOLE);

  // This run copies bols 1 to 6 into slots 7 to 12. Slot 8 copies the lower half in slot 2 and
  // flips to upper. Slot 7 copies the left half and keeps its side, because x is not mirrored this
  // time.
  MirrorObjects(0, 0, 0, 0, 1, 0, d.get(), 1);
  EXPECT_EQ(d->BolList[8]->BolType, BOL_UPPER_HALF);
  EXPECT_EQ(d->BolList[7]->BolType, BOL_LEFT_HALF);
}

TEST(Mirror, ABitmapCopyOwnsItsPicture) {
  auto d = Drawing();
  d->AddBitmap(2, 3, Material(), 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "pic");
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 3; ++y) d->BitmapList[1]->Columns[x][y] = COLORREF(x * 10 + y + 1);
  MirrorObjects(0, 0, 0, 0, 1, 0, d.get(), 1);
  // Deleting the original shows that the copy's pixels outlive it; the copy then sits in slot 1.
  d->DeleteBitmap(1, 1);
  ASSERT_EQ(d->BitmapCount, 1);
  const TBitmapObject& copy = *d->BitmapList[1];
  EXPECT_EQ(copy.Width, 2);
  EXPECT_EQ(copy.Height, 3);
  EXPECT_STREQ(copy.Name, "pic");
  // Mirroring in y maps the corner's y of 1 to -1, while the pixel grid keeps its order.
  EXPECT_EQ(copy.Corner[2].y, -1);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_EQ(copy.Columns[x][y], COLORREF(x * 10 + y + 1));
}

TEST(Mirror, BitmapsWithoutPixelsAreCopiedToo) {
  const struct {
    std::int32_t width, height;
  } sizes[] = {{0, 0}, {0, 5}, {3, 0}, {-2, 4}};
  for (const auto& size : sizes) {
    auto d = Drawing();
    d->AddBitmap(size.width, size.height, Material(), 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "empty");
    MirrorObjects(0, 0, 0, 1, 0, 0, d.get(), 1);
    ASSERT_EQ(d->BitmapCount, 2) << size.width << "x" << size.height;
    EXPECT_EQ(d->BitmapList[2]->Width, d->BitmapList[1]->Width);
    EXPECT_EQ(d->BitmapList[2]->Height, d->BitmapList[1]->Height);
  }
}

TEST(Mirror, CorrectModeCopiesOnlyWhatWasSelected) {
  auto d = Drawing();
  d->AddPoint(1, 0, 0, Material(), 1);
  d->AddPoint(2, 0, 0, Material(), 1);
  MirrorObjects(0, 0, 0, 1, 0, 0, d.get(), 0);
  EXPECT_EQ(d->PointCount, 2);
  // Any nonzero flag counts here. Copies start unselected, so the second run copies point 2 again
  // rather than the first copy, which leaves two points at -2.
  d->PointList[2]->Selected = 2;
  MirrorObjects(0, 0, 0, 1, 0, 0, d.get(), 0);
  MirrorObjects(0, 0, 0, 1, 0, 0, d.get(), 0);
  ASSERT_EQ(d->PointCount, 4);
  EXPECT_EQ(d->PointList[3]->Position.x, -2);
  EXPECT_EQ(d->PointList[4]->Position.x, -2);
}

}  // namespace
}  // namespace editor::ops
