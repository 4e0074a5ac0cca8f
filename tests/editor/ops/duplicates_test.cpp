// Removing duplicates.
#include "editor/ops/duplicates.h"

#include <random>

#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

// Both bars have identical corners, texture and colour. Lists count from 1, so the second bar sits
// in slot 2. Once the earlier bar is deleted, that same pointer is expected in slot 1.
TEST(RemoveDuplicates, TheLaterOfTwoIdenticalObjectsStays) {
  auto d = Drawing();
  AddBar(*d, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  AddBar(*d, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  TBarObject* later = d->BarList[2];
  RemoveDuplicates(d.get());
  ASSERT_EQ(d->BarCount, 1);
  EXPECT_EQ(d->BarList[1], later);
}

// Three identical points. The first pass deletes slot 1, but whatever lands in slot 1 is not
// compared again. Slot 2 then has nothing after it in the two-long list, so 2 points remain; a
// second pass removes one more.
TEST(RemoveDuplicates, ARecordMovedIntoAFreedSlotWaitsForTheNextRun) {
  auto d = Drawing();
  for (int i = 0; i < 3; ++i) d->AddPoint(1, 2, 3, Material(), 1);
  RemoveDuplicates(d.get());
  EXPECT_EQ(d->PointCount, 2);
  RemoveDuplicates(d.get());
  EXPECT_EQ(d->PointCount, 1);
}

// Records match only when every field matches bit for bit: 0.0 and -0.0 differ, as do a selection
// flag or a texture id. A box never matches a solid box, because each kind has its own list.
TEST(RemoveDuplicates, OnlyBitForBitEqualRecordsOfOneKindAreDuplicates) {
  auto d = Drawing();
  d->AddPoint(0.0, 1, 1, Material(), 1);
  d->AddPoint(-0.0, 1, 1, Material(), 1);  // differs in the sign of a zero
  d->AddPoint(5, 5, 5, Material(), 1);
  d->AddPoint(5, 5, 5, Material(), 1);
  // Slot 4 is the second (5, 5, 5) point, so marking it selected keeps it apart from slot 3.
  d->PointList[4]->Selected = 1;           // differs in the selection
  d->AddPoint(7, 7, 7, Material(1), 1);
  d->AddPoint(7, 7, 7, Material(2), 1);    // in the texture
  AddBox(*d, {0, 0, 0}, 5);
  AddBox(*d, {0, 0, 0}, 5, true);          // another kind
  d->AddLight(0, 0, 0, 1, 1);
  d->AddLight(0, 0, 0, 1, 1);
  d->AddTag(0, 0, 0, "t");
  d->AddTag(0, 0, 0, "t");                 // tags are never examined
  RemoveDuplicates(d.get());
  // None of the three point pairs matches, so all six stay. One of the two identical lights goes,
  // and both tags survive.
  EXPECT_EQ(d->PointCount, 6);
  EXPECT_EQ(d->BoxCount, 1);
  EXPECT_EQ(d->SolidBoxCount, 1);
  EXPECT_EQ(d->LightCount, 1);
  EXPECT_EQ(d->TagCount, 2);
}

// The indices here pass 32767, so both the start index and the scan must use the full 32-bit
// range.
TEST(HasDuplicate, ScansFromTheFirstIndexBeyond16Bits) {
  auto d = Drawing();
  for (int i = 1; i <= 40000; ++i) d->AddPoint(i, 0, 0, Material(), 1);
  // Point 39000 is made to match point 35000 (x = 35000, y = z = 0, same material); this is the
  // only duplicate pair among the 40000.
  d->PointList[39000]->Position.x = 35000;
  // A scan from 35001 reaches slot 39000 and finds the match; a scan from 39001 starts past it and
  // finds none.
  EXPECT_EQ(HasDuplicatePoint(d.get(), *d->PointList[35000], 35001), 1);
  EXPECT_EQ(HasDuplicatePoint(d.get(), *d->PointList[35000], 39001), 0);
  RemoveDuplicates(d.get());
  EXPECT_EQ(d->PointCount, 39999);
}

// The plain pass: each record compared with every later one.
template <typename R, typename Has, typename Delete>
void PlainPass(R**& list, std::int32_t& count, Has&& has, Delete&& erase) {
  // The bound re-reads count on every turn, so deletions shorten the loop. After erase(i) the loop
  // still moves on to i + 1, so whatever the delete leaves in slot i is not compared again in this
  // pass.
  for (std::int32_t i = 1; i <= count - 1; ++i)
    if (has(*list[i], i + 1)) erase(i);
}

// The lists are visited in a fixed order, so both runs delete the same records in the same order.
// Tags, bitmaps and texture bitmaps are never passed.
void PlainRemoveDuplicates(TDrawing& d) {
  TDrawing* p = &d;
  PlainPass(d.DiscList, d.DiscCount, [p](auto& r, std::int32_t f) { return HasDuplicateDisc(p, r, f); },
            [p](std::int32_t i) { p->DeleteDisc(i, 1); });
  PlainPass(d.LinesList, d.LinesCount, [p](auto& r, std::int32_t f) { return HasDuplicateLines(p, r, f); },
            [p](std::int32_t i) { p->DeleteLines(i, 1); });
  PlainPass(d.BarList, d.BarCount, [p](auto& r, std::int32_t f) { return HasDuplicateBar(p, r, f); },
            [p](std::int32_t i) { p->DeleteBar(i, 1); });
  PlainPass(d.RectList, d.RectCount, [p](auto& r, std::int32_t f) { return HasDuplicateRect(p, r, f); },
            [p](std::int32_t i) { p->DeleteRect(i, 1); });
  PlainPass(d.TriangleList, d.TriangleCount, [p](auto& r, std::int32_t f) { return HasDuplicateTriangle(p, r, f); },
            [p](std::int32_t i) { p->DeleteTriangle(i, 1); });
  PlainPass(d.BolList, d.BolCount, [p](auto& r, std::int32_t f) { return HasDuplicateBol(p, r, f); },
            [p](std::int32_t i) { p->DeleteBol(i, 1); });
  PlainPass(d.LightList, d.LightCount, [p](auto& r, std::int32_t f) { return HasDuplicateLight(p, r, f); },
            [p](std::int32_t i) { p->DeleteLight(i, 1); });
  PlainPass(d.PointList, d.PointCount, [p](auto& r, std::int32_t f) { return HasDuplicatePoint(p, r, f); },
            [p](std::int32_t i) { p->DeletePoint(i, 1); });
  PlainPass(d.BoxList, d.BoxCount, [p](auto& r, std::int32_t f) { return HasDuplicateBox(p, r, f, DRAW_BOX); },
            [p](std::int32_t i) { p->DeleteBox(i, 1); });
  PlainPass(d.SolidBoxList, d.SolidBoxCount,
            [p](auto& r, std::int32_t f) { return HasDuplicateBox(p, r, f, DRAW_SOLIDBOX); },
            [p](std::int32_t i) { p->DeleteSolidBox(i, 1); });
}

// Objects drawn from a few values each, so that many are identical.
void Crowd(TDrawing& d, unsigned seed, int objects) {
  // Each call gets its own fixed seed, so two drawings built with the same seed and count receive
  // identical objects.
  std::mt19937 random(seed);
  // Both zeros are offered so that records appear which compare equal as numbers but differ in
  // their bits.
  const double values[] = {0.0, -0.0, 1.0, 2.5};
  auto v = [&] { return values[random() % 4]; };
  auto flag = [&] { return std::int16_t(random() % 5 == 0); };
  for (int i = 0; i < objects; ++i) {
    // Braced initialisers evaluate left to right, so the v() draws are taken in a fixed order.
    const P a{v(), v(), 1}, b{v(), 2, 1};
    const auto texture = std::int16_t(random() % 2);
    switch (random() % 9) {
      // The list is 1-based, so the newest record is at index PointCount.
      case 0: d.AddPoint(a.x, a.y, a.z, Material(texture), 1); d.PointList[d.PointCount]->Selected = flag(); break;
      case 1: AddLine(d, a, b, texture); d.LinesList[d.LinesCount]->Selected = flag(); break;
      case 2: AddBar(d, a, b, a, b, texture); break;
      case 3: AddRect(d, a, b, b, a, texture); break;
      case 4: AddTriangle(d, a, b, a, texture); d.TriangleList[d.TriangleCount]->Selected = flag(); break;
      case 5: d.AddBol(a.x, a.y, 0, v(), Material(texture), 1, random() % 2 ? BOL_WHOLE : BOL_LEFT_HALF); break;
      case 6: d.AddLight(a.x, a.y, 0, v(), 1); break;
      case 7: AddBox(d, a, v() + 1, random() % 2 == 0, texture); break;
      case 8: d.AddDisc(a.x, a.y, 0, 1, Material(texture), 1, v(), 0, 1); break;
    }
  }
}

// Seeds 1 to 12 give 100 to 760 objects (40 + 60 × seed). The first check requires the fast pass
// to remove at least one record.
TEST(RemoveDuplicates, GivesExactlyWhatThePlainPassGives) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    auto fast = Drawing(), plain = Drawing();
    Crowd(*fast, seed, 40 + 60 * int(seed));
    Crowd(*plain, seed, 40 + 60 * int(seed));
    const auto before = Snapshot(*fast).size();
    RemoveDuplicates(fast.get());
    PlainRemoveDuplicates(*plain);
    EXPECT_LT(Snapshot(*fast).size(), before) << seed;
    EXPECT_EQ(Snapshot(*fast), Snapshot(*plain)) << seed;
  }
}

}  // namespace
}  // namespace editor::ops
