// The drawing container: capacities and growth, deleting, warnings on
// failed allocations, and what each Add fills in.
#include "scene/drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <cstring>
#include <string>

#include "scene/allocation.h"
#include "testing/modal_responder.h"

namespace {

using platform::testing::ModalResponder;

// Value-initialised attributes passed to every add, so no test depends on a material.
const TAttributes kNoMaterial{};

// Gives all thirteen lists the same starting capacity, so which constructor argument feeds which
// list does not matter here.
std::unique_ptr<TDrawing> SmallDrawing(std::int32_t capacity) {
  return std::make_unique<TDrawing>(capacity, capacity, capacity, capacity, capacity, capacity, capacity,
                                    capacity, capacity, capacity, capacity, capacity, capacity);
}

// One row per kind: how to add one object, and where its count and capacity
// live, with the kind's two warnings.
struct Kind {
  const char* name;
  // Adds one record of the kind with fixed arguments; the tests only look at counts, capacities
  // and warnings.
  std::function<void(TDrawing&)> add;
  // Pointers to members, read as (*d).*k.count, so one test body can check any kind's list.
  std::int32_t TDrawing::*count;
  std::int32_t TDrawing::*capacity;
  // listWarning is the exact message-box text expected when growing the list fails, recordWarning
  // when the record itself cannot be allocated; both are compared character for character with the
  // drawing's own text.
  const char* listWarning;
  const char* recordWarning;
};

// Eight corners as x, y, z triples, shared by the box and solid box rows.
const double kBox[24] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};

// Thirteen rows, one per list the constructor sizes; every EveryKind test runs once per row.
const Kind kKinds[] = {
    {"tag", [](TDrawing& d) { d.AddTag(1, 2, 3, "t"); }, &TDrawing::TagCount, &TDrawing::TagCapacity,
     "\n\nCould not allocate a new tag", "\n\nCould not allocate a new tag"},
    {"rect", [](TDrawing& d) { d.AddRect(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, kNoMaterial, 1); },
     &TDrawing::RectCount, &TDrawing::RectCapacity, "\n\nCould not allocate a new rect",
     "\n\nCould not allocate a new rect"},
    {"triangle", [](TDrawing& d) { d.AddTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0, kNoMaterial, 1); },
     &TDrawing::TriangleCount, &TDrawing::TriangleCapacity, "\n\nCould not allocate a new triangle",
     "\n\nCould not allocate a new Triangle"},
    {"bar", [](TDrawing& d) { d.AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, kNoMaterial, 1); },
     &TDrawing::BarCount, &TDrawing::BarCapacity, "\n\nCould not allocate a new bar",
     "\n\nCould not allocate a new bar"},
    {"bol", [](TDrawing& d) { d.AddBol(0, 0, 0, 5, kNoMaterial, 1, BOL_WHOLE); }, &TDrawing::BolCount,
     &TDrawing::BolCapacity, "\n\nCould not allocate a new bol", "\n\nCould not allocate a new bal"},
    {"disc", [](TDrawing& d) { d.AddDisc(0, 0, 0, 5, kNoMaterial, 1, 0, 0, 1); }, &TDrawing::DiscCount,
     &TDrawing::DiscCapacity, "\n\nCould not allocate a new disc", "\n\nCould not allocate a new Disc"},
    {"box", [](TDrawing& d) { d.AddBox(kBox, kNoMaterial, 1); }, &TDrawing::BoxCount, &TDrawing::BoxCapacity,
     "\n\nCould not allocate a new box", "\n\nCould not allocate a new box"},
    {"solidbox", [](TDrawing& d) { d.AddSolidBox(kBox, kNoMaterial, 1); }, &TDrawing::SolidBoxCount,
     &TDrawing::SolidBoxCapacity, "\n\nCould not allocate a new solidbox",
     "\n\nCould not allocate a new solidbox"},
    {"light", [](TDrawing& d) { d.AddLight(0, 0, 0, 5, 1); }, &TDrawing::LightCount,
     &TDrawing::LightCapacity, "\n\nCould not allocate a new light", "\n\nCould not allocate a new light"},
    {"lines", [](TDrawing& d) { d.AddLines(0, 0, 0, 1, 1, 1, kNoMaterial, 1); }, &TDrawing::LinesCount,
     &TDrawing::LinesCapacity, "\n\nCould not allocate a new lines", "\n\nCould not allocate a new lines"},
    {"point", [](TDrawing& d) { d.AddPoint(1, 1, 1, kNoMaterial, 1); }, &TDrawing::PointCount,
     &TDrawing::PointCapacity, "\n\nCould not allocate a new point", "\n\nCould not allocate a new point"},
    {"texturebitmap", [](TDrawing& d) { d.AddTextureBitmap(2, 2, "t.bmp"); }, &TDrawing::TextureBitmapCount,
     &TDrawing::TextureBitmapCapacity, "\n\nCould not allocate a new texturebitmap",
     "\n\nCould not allocate a new bitmap"},
    {"bitmap",
     [](TDrawing& d) { d.AddBitmap(2, 2, kNoMaterial, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b.bmp"); },
     &TDrawing::BitmapCount, &TDrawing::BitmapCapacity, "\n\nCould not allocate a new bitmap",
     "\n\nCould not allocate a new bitmap"},
};

class EveryKind : public ::testing::TestWithParam<Kind> {
 protected:
  // Disarms the allocation failure after each test, so a test that stops early cannot make the
  // next one fail; 0 means no failure, as the successful add after FailNthAllocation(0) further
  // down shows.
  void TearDown() override { scene::FailNthAllocation(0); }
};

// Each instance is named after its row's name, such as rect or bol.
INSTANTIATE_TEST_SUITE_P(Drawing, EveryKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Records sit at indices 1 to count, so a list grows by 100 before an add whenever count + 1 would
// reach capacity. From 3: the third add sees 2 + 1 = 3 and grows to 103, the 103rd add grows to
// 203, the 203rd to 303, and 250 records then fit without a fourth growth.
TEST_P(EveryKind, GrowsBy100WhenCountPlusOneReachesCapacity) {
  const Kind& k = GetParam();
  auto d = SmallDrawing(3);
  k.add(*d);
  k.add(*d);
  EXPECT_EQ((*d).*k.capacity, 3) << "a capacity of 3 holds 2 records";
  k.add(*d);
  EXPECT_EQ((*d).*k.capacity, 103);
  for (int i = 3; i < 250; ++i) k.add(*d);
  EXPECT_EQ((*d).*k.count, 250);
  EXPECT_EQ((*d).*k.capacity, 303);
  // Adding marks the drawing modified.
  EXPECT_EQ(d->Modified, 1);
}

// Discs grow three times, at capacities 3, 103 and 203, while seven bols already sit in their own
// list; each record's centre x gives its add order, so a growth that lost, moved or mixed records
// between the two lists shows up.
TEST(DrawingCapacity, GrowingDiscsKeepsEveryDiscWhateverTheNumberOfBols) {
  auto d = SmallDrawing(3);
  for (int i = 0; i < 7; ++i) d->AddBol(i, 0, 0, 1, kNoMaterial, 1, BOL_WHOLE);
  for (int i = 0; i < 205; ++i) d->AddDisc(i, 0, 0, 1, kNoMaterial, 0, 0, 0, 1);
  ASSERT_EQ(d->DiscCount, 205);
  for (int i = 1; i <= 205; ++i) EXPECT_EQ(d->DiscList[i]->Center.x, i - 1);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(d->BolList[i]->Center.x, i - 1);
}

// With count 1 and capacity 2 the second add must grow first; FailNthAllocation(1) makes that
// growth the failing allocation, so nothing is added and the list keeps its old size.
TEST_P(EveryKind, FailedGrowthWarnsAndAddsNothing) {
  const Kind& k = GetParam();
  auto d = SmallDrawing(2);
  k.add(*d);  // count 1, capacity 2: the next add must grow first
  scene::FailNthAllocation(1);
  k.add(*d);
  EXPECT_EQ((*d).*k.count, 1);
  EXPECT_EQ((*d).*k.capacity, 2);
  // Collects the message boxes the failed add showed: exactly one warning, with style 0 and a null
  // owner.
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, k.listWarning);
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].style, 0u);
  EXPECT_EQ(boxes[0].owner, nullptr);
}

// The growth, the first allocation, succeeds and the record, the second, fails: the capacity is 2
// + 100 = 102 while the count stays 1, and the warning is the record text.
TEST_P(EveryKind, FailedRecordAfterGrowthWarnsAndKeepsTheGrownList) {
  const Kind& k = GetParam();
  auto d = SmallDrawing(2);
  k.add(*d);
  scene::FailNthAllocation(2);  // the list grows, the record does not come
  k.add(*d);
  EXPECT_EQ((*d).*k.count, 1);
  EXPECT_EQ((*d).*k.capacity, 102);
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, k.recordWarning);
  EXPECT_EQ(boxes[0].caption, "Warning");
  // The drawing still works: the next add goes into slot 2.
  k.add(*d);
  // Count 1 plus one is 2, below 102, so this add needs no growth and fills slot 2.
  EXPECT_EQ((*d).*k.count, 2);
}

// A drawing from NewDrawing starts its rect list at capacity 3325. The first 3324 adds need no
// growth, since count + 1 only reaches 3325 before the 3325th add; that add grows the list to 3425
// and lands in slot 3325.
TEST(DrawingCapacity, DefaultRectListTakes3324RectsBeforeGrowingTo3425) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  for (int i = 0; i < 3324; ++i) d->AddRect(i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoMaterial, 0);
  EXPECT_EQ(d->RectCapacity, 3325);
  d->AddRect(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoMaterial, 0);
  EXPECT_EQ(d->RectCapacity, 3425);
  EXPECT_EQ(d->RectCount, 3325);
  // Slot 3324 still holds the loop's last rect, i = 3323, so growth kept the old records in place.
  EXPECT_EQ(d->RectList[3324]->Corner[0].x, 3323);
}

// A zero or negative capacity is stored as 0, so the first add grows the list to 0 + 100 = 100 and
// the point lands in slot 1 with its colour.
TEST(DrawingCapacity, ACapacityOfZeroOrBelowGrowsOnTheFirstAdd) {
  for (std::int32_t capacity : {0, -5}) {
    auto d = SmallDrawing(capacity);
    EXPECT_EQ(d->PointCapacity, 0) << capacity;
    d->AddPoint(1, 2, 3, kNoMaterial, 7);
    ASSERT_EQ(d->PointCount, 1) << capacity;
    EXPECT_EQ(d->PointList[1]->Color, 7u);
    EXPECT_EQ(d->PointCapacity, 100) << capacity;
  }
}

// Five adds from capacity 3 grow the list once, to 103; Clear sets the count back to 0 but keeps
// that capacity, leaves the walls as they were and clears Modified.
TEST(DrawingCapacity, ClearKeepsGrownCapacitiesAndWallsAndResetsModified) {
  auto d = SmallDrawing(3);
  d->Walls.FloorColor = 0x123456;
  for (int i = 0; i < 5; ++i) d->AddTextureBitmap(4, 4, "x");
  d->Clear();
  EXPECT_EQ(d->TextureBitmapCount, 0);
  EXPECT_EQ(d->TextureBitmapCapacity, 103);
  EXPECT_EQ(d->Walls.FloorColor, 0x123456u);
  EXPECT_EQ(d->Modified, 0);
}

// The second argument 1 forces deletion regardless of selection. Deleting slot 2 of points 1 to 5
// moves the last record, 5, into slot 2 instead of shifting the rest, so the order becomes 1, 5,
// 3, 4.
TEST(DrawingDelete, MovesTheLastRecordIntoTheHole) {
  auto d = SmallDrawing(10);
  for (int i = 1; i <= 5; ++i) d->AddPoint(i, 0, 0, kNoMaterial, 0);
  d->Modified = 0;
  d->DeletePoint(2, 1);
  ASSERT_EQ(d->PointCount, 4);
  const double order[] = {1, 5, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d->PointList[i + 1]->Position.x, order[i]);
  EXPECT_EQ(d->Modified, 1);
}

// Slot 0, slot count + 1 and negative indices are ignored, and with the second argument 0 only a
// record whose Selected equals 1 is deleted; an ignored delete leaves Modified at 0.
TEST(DrawingDelete, IgnoresIndicesOutsideTheListAndUnselectedRecordsWithoutForce) {
  auto d = SmallDrawing(10);
  for (int i = 0; i < 3; ++i) d->AddRect(i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoMaterial, 0);
  d->Modified = 0;
  d->DeleteRect(0, 1);
  d->DeleteRect(4, 1);
  d->DeleteRect(-1, 1);
  d->DeleteRect(2, 0);
  EXPECT_EQ(d->RectCount, 3);
  EXPECT_EQ(d->Modified, 0);
  d->RectList[2]->Selected = 1;
  d->DeleteRect(2, 0);
  EXPECT_EQ(d->RectCount, 2);
  // Only the value 1 counts as selected.
  d->RectList[1]->Selected = 2;
  d->DeleteRect(1, 0);
  EXPECT_EQ(d->RectCount, 2);
}

// DeleteTextureBitmap takes only an index and checks no selection; deleting slot 1 moves "b" from
// slot 2 into it, and slot 5, past the count, is ignored.
TEST(DrawingDelete, TextureBitmapGoesWhateverItsSelection) {
  auto d = SmallDrawing(10);
  d->AddTextureBitmap(3, 3, "a");
  d->AddTextureBitmap(5, 1, "b");
  d->DeleteTextureBitmap(1);
  ASSERT_EQ(d->TextureBitmapCount, 1);
  EXPECT_STREQ(d->TextureBitmapList[1]->Name, "b");
  d->DeleteTextureBitmap(5);
  EXPECT_EQ(d->TextureBitmapCount, 1);
}

// Disc a, radius 10 at the origin with normal (0, 0, 1): the even rim entries run (0, 10), (10,
// 0), (0, -10), (-10, 0) in z = 0. Disc b, centre (3, 4, 5), radius 2, normal (1, 0, 0): the
// normal is stored as given, yet every rim point lies at z = 5 on the circle of radius 2 round (3,
// 4), starting at (3, 6).
TEST(DrawingAdd, DiscRimLiesInThePlaneOfItsCentreWhateverTheNormal) {
  auto d = SmallDrawing(10);
  d->AddDisc(0, 0, 0, 10, kNoMaterial, 0, 0, 0, 1);
  d->AddDisc(3, 4, 5, 2, kNoMaterial, 0, 1, 0, 0);
  const TDiscObject& a = *d->DiscList[1];
  const double expected[4][2] = {{0, 10}, {10, 0}, {0, -10}, {-10, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(a.Rim[2 * k].x, expected[k][0], 1e-12);
    EXPECT_NEAR(a.Rim[2 * k].y, expected[k][1], 1e-12);
    EXPECT_EQ(a.Rim[2 * k].z, 0);
  }
  const TDiscObject& b = *d->DiscList[2];
  EXPECT_EQ(b.Normal.x, 1);
  for (const TVector3D& r : b.Rim) {
    EXPECT_EQ(r.z, 5);
    EXPECT_NEAR((r.x - 3) * (r.x - 3) + (r.y - 4) * (r.y - 4), 4, 1e-12);
  }
  EXPECT_EQ(b.Rim[0].x, 3);
  EXPECT_EQ(b.Rim[0].y, 6);
}

// A 150-character text is cut to 99 characters in a tag and to 79 in either bitmap name, each
// followed by a terminator that std::string stops at.
TEST(DrawingAdd, TextsAreCutToTheirFieldsAndTerminated) {
  auto d = SmallDrawing(10);
  const std::string long150(150, 'x');
  d->AddTag(0, 0, 0, long150.c_str());
  d->AddBitmap(1, 1, kNoMaterial, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, long150.c_str());
  d->AddTextureBitmap(1, 1, long150.c_str());
  EXPECT_EQ(std::string(d->TagList[1]->Text), std::string(99, 'x'));
  EXPECT_EQ(std::string(d->BitmapList[1]->Name), std::string(79, 'x'));
  EXPECT_EQ(std::string(d->TextureBitmapList[1]->Name), std::string(79, 'x'));
}

// A light is a bol record in its own list with all-zero attributes and BolType 131; RGB(255, 128,
// 0) packs as 0x0080FF, with red in the lowest byte.
TEST(DrawingAdd, LightHasNoMaterialAndIsAWholeBol) {
  auto d = SmallDrawing(10);
  d->AddLight(1, 2, 3, 50, RGB(255, 128, 0));
  const TBolObject& l = *d->LightList[1];
  const TAttributes zero{};
  EXPECT_EQ(std::memcmp(&l.Attributes, &zero, sizeof zero), 0);
  EXPECT_EQ(l.BolType, 131);
  EXPECT_EQ(l.Radius, 50);
  EXPECT_EQ(l.Color, 0x0080FFu);
}

// A 3 by 2 texture is read as Columns[x][y]: three columns of three zeroed entries, one more than
// the height, and a null fourth entry in the column array. BitmapPoints is expected to be 5.
TEST(DrawingAdd, TextureBitmapHasAZeroedStoreWithSparesAndIsNotSelected) {
  auto d = SmallDrawing(10);
  d->AddTextureBitmap(3, 2, "tex.bmp");
  const TBitmapObject& t = *d->TextureBitmapList[1];
  EXPECT_EQ(t.BitmapPoints, 5);
  EXPECT_EQ(t.Width, 3);
  EXPECT_EQ(t.Height, 2);
  EXPECT_EQ(t.Selected, 0);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_EQ(t.Columns[x][y], 0u) << x << "," << y;  // y == 2 is the spare
  EXPECT_EQ(t.Columns[3], nullptr) << "the spare column entry is zero";
}

// When AddBitmap's third allocation fails, the bitmap is not added and a single bitmap warning
// appears; once the failure is disarmed, the same call succeeds.
TEST(DrawingAdd, BitmapWhosePixelsCannotBeAllocatedIsNotAdded) {
  auto d = SmallDrawing(10);
  scene::FailNthAllocation(3);  // record, column array, then the first column
  d->AddBitmap(4, 4, kNoMaterial, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "pic");
  scene::FailNthAllocation(0);
  EXPECT_EQ(d->BitmapCount, 0);
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not allocate a new bitmap");
  d->AddBitmap(4, 4, kNoMaterial, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "pic");
  EXPECT_EQ(d->BitmapCount, 1);
}

TEST(DrawingMemory, EveryBlockComesBackWhetherClearedGrownOrDestroyed) {
  // LiveBlocks counts allocations not yet freed; the test reads it only as a difference from this
  // starting value.
  const long before = scene::LiveBlocks();
  {
    auto d = SmallDrawing(2);
    EXPECT_EQ(scene::LiveBlocks(), before + 13) << "one list a kind";
    d->AddBitmap(4, 3, kNoMaterial, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "pic");
    // A 4 by 3 bitmap takes six blocks: its record, the column array and one block per column.
    EXPECT_EQ(scene::LiveBlocks(), before + 13 + 1 + 1 + 4) << "record, column array, four columns";
    for (int i = 0; i < 3; ++i) d->AddPoint(i, 0, 0, kNoMaterial, 0);  // grows the list in place
    // With capacity 2 the second point makes the list grow, and the block count shows no extra
    // block for it; the three point records add three blocks to the bitmap's six.
    EXPECT_EQ(scene::LiveBlocks(), before + 13 + 6 + 3);
    d->DeletePoint(1, 1);
    d->Clear();
    // Deleting and clearing free every record and pixel block, while the thirteen lists stay.
    EXPECT_EQ(scene::LiveBlocks(), before + 13);
  }
  // Destroying the drawing frees the lists as well.
  EXPECT_EQ(scene::LiveBlocks(), before);
}

}  // namespace
