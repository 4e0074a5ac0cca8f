// Colour, attributes and the texture bookkeeping.
#include "editor/ops/materials.h"

#include <random>
#include <string>

#include "ops_test_support.h"
#include "scene/allocation.h"

namespace editor::ops {
namespace {

using namespace testing;

// Any nonzero Selected counts as selected. The unselected second line keeps the default colour 7
// from the support helpers.
TEST(SetOfSelected, ColourAndAttributesReachEverySelectedObjectThatCarriesThem) {
  auto d = Drawing();
  AddLine(*d, {0, 0, 0}, {1, 1, 1});
  AddLine(*d, {0, 0, 0}, {2, 2, 2});
  d->AddLight(0, 0, 0, 1, 5);
  d->AddBitmap(2, 2, Material(), 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b.bmp");
  d->AddTag(0, 0, 0, "t");
  d->LinesList[1]->Selected = 2;  // anything but 0 counts
  d->LightList[1]->Selected = 1;
  d->BitmapList[1]->Selected = 1;
  d->TagList[1]->Selected = 1;

  SetColorOfSelected(0x00ABCDEF, d.get());
  EXPECT_EQ(d->LinesList[1]->Color, 0x00ABCDEFu);
  EXPECT_EQ(d->LinesList[2]->Color, 7u);
  EXPECT_EQ(d->LightList[1]->Color, 0x00ABCDEFu);

  // The block is value-initialised, so its Diffusity is 0, while every target was built with 0.5.
  // Reading 0 back shows that the whole block replaces the old one, on the bitmap as well.
  TAttributes a{};
  a.Texture = 9, a.Roughness = 3, a.Mapping = 2, a.Reflection = 0.25f, a.ColorUsage = 1;
  SetAttributesOfSelected(a, d.get());
  for (const TAttributes* got : {&d->LinesList[1]->Attributes, &d->LightList[1]->Attributes,
                                 &d->BitmapList[1]->Attributes}) {
    EXPECT_EQ(got->Texture, 9);
    EXPECT_EQ(got->Roughness, 3);
    EXPECT_EQ(got->Mapping, 2);
    EXPECT_EQ(got->Reflection, 0.25f);
    EXPECT_EQ(got->Diffusity, 0.0f);
    EXPECT_EQ(got->ColorUsage, 1);
  }
  // The unselected line keeps its texture of 0.
  EXPECT_EQ(d->LinesList[2]->Attributes.Texture, 0);
}

// Three texture bitmaps "t1" .. "t3"; the points use the ids given, the
// floor and an outside block (the frame's current attributes) others.
struct TextureDrawing {
  // Texture slot k answers to texture id k + 6, so t1 is 7, t2 is 8 and t3 is 9. Ids below 7 are
  // left alone by every removal here.
  std::unique_ptr<TDrawing> d = Drawing();
  // Stands for an attribute block held outside the drawing; its address is passed to the removal
  // calls.
  TAttributes current{};

  TextureDrawing(std::initializer_list<std::int16_t> pointIds, std::int16_t floorId, std::int16_t currentId) {
    for (const char* name : {"t1", "t2", "t3"}) d->AddTextureBitmap(1, 1, name);
    for (std::int16_t id : pointIds) d->AddPoint(0, 0, 0, Material(id), 1);
    d->Walls.FloorAttributes.Texture = floorId;
    current.Texture = currentId;
  }
  std::int16_t Point(int i) const { return d->PointList[i]->Attributes.Texture; }
  std::string Texture(int k) const { return d->TextureBitmapList[k]->Name; }
};

TEST(RemoveTexture, RenumbersObjectsWallsAndOutsideBlocks) {
  TextureDrawing t({7, 8, 9, 3}, 9, 7);
  // Removing slot 1 moves the last texture, t3, into it. Users of id 7 drop to 0 and users of id 9
  // become 7; id 8 and the built-in id 3 stay.
  RemoveTexture(t.d.get(), 1, {&t.current});
  ASSERT_EQ(t.d->TextureBitmapCount, 2);
  EXPECT_EQ(t.Texture(1), "t3");
  EXPECT_EQ(t.Texture(2), "t2");
  EXPECT_EQ(t.Point(1), 0);  // its texture is gone
  EXPECT_EQ(t.Point(2), 8);
  EXPECT_EQ(t.Point(3), 7);  // follows t3 into slot 1
  EXPECT_EQ(t.Point(4), 3);
  // The floor follows t3 from 9 to 7. The outside block used the removed id 7, so it drops to 0.
  EXPECT_EQ(t.d->Walls.FloorAttributes.Texture, 7);
  EXPECT_EQ(t.current.Texture, 0);
}

TEST(RemoveTexture, TheLastOrOnlyTextureAndIndicesOutOfRange) {
  TextureDrawing t({9, 8}, 0, 9);
  // Slot 3 is the last, so nothing moves: id 9 falls to 0 and id 8 stays.
  RemoveTexture(t.d.get(), 3, {&t.current});
  EXPECT_EQ(t.Point(1), 0);
  EXPECT_EQ(t.Point(2), 8);
  EXPECT_EQ(t.current.Texture, 0);

  // 0, 3 (now past the two remaining slots) and -1 all lie outside 1..count and change nothing.
  for (std::int16_t k : {0, 3, -1}) RemoveTexture(t.d.get(), k);
  EXPECT_EQ(t.d->TextureBitmapCount, 2);
  EXPECT_EQ(t.Point(2), 8);

  auto only = Drawing();
  only->AddTextureBitmap(1, 1, "t");
  only->AddPoint(0, 0, 0, Material(7), 1);
  RemoveTexture(only.get(), 1);
  EXPECT_EQ(only->TextureBitmapCount, 0);
  EXPECT_EQ(only->PointList[1]->Attributes.Texture, 0);
}

TEST(FlushUnusedTextures, KeepsTheUsedOnesAndRenumbersTheirUsers) {
  // Only t2 is used by an object; the floor's t3 and the current block's t1
  // do not count as uses.
  TextureDrawing t({8, 8, 4}, 9, 7);
  // The floor's id 9 does not count as a use; only objects do.
  EXPECT_EQ(TextureInUse(t.d.get(), 9), 0);
  EXPECT_EQ(TextureInUse(t.d.get(), 8), 1);
  // t1 and t3 are unused, so t2 ends in slot 1 and its users go from 8 to 7. The floor's id of the
  // removed t3 becomes 0, and so does the outside block's id of the removed t1.
  FlushUnusedTextures(t.d.get(), {&t.current});
  ASSERT_EQ(t.d->TextureBitmapCount, 1);
  EXPECT_EQ(t.Texture(1), "t2");
  EXPECT_EQ(t.Point(1), 7);
  EXPECT_EQ(t.Point(2), 7);
  EXPECT_EQ(t.Point(3), 4);
  EXPECT_EQ(t.d->Walls.FloorAttributes.Texture, 0);
  EXPECT_EQ(t.current.Texture, 0);
}

TEST(FlushUnusedTextures, WithoutItsTableNothingIsFlushed) {
  TextureDrawing t({8}, 0, 0);
  // The first allocation is made to fail, and the setting is reset with 0 afterwards. The flush
  // must leave all three textures and the point's id untouched.
  scene::FailNthAllocation(1);
  FlushUnusedTextures(t.d.get());
  scene::FailNthAllocation(0);
  EXPECT_EQ(t.d->TextureBitmapCount, 3);
  EXPECT_EQ(t.Point(1), 8);
}

// The flush as a plain loop: flags taken once, each unused slot deleted in
// turn after its last texture's users were moved to it.
void PlainFlush(TDrawing& d) {
  // The flags are taken once, before any delete, against ids k + 6.
  const std::int32_t total = d.TextureBitmapCount;
  std::vector<std::int16_t> flag(std::size_t(total) + 1);
  for (std::int32_t k = 1; k <= total; ++k) flag[k] = TextureInUse(&d, std::int16_t(k + 6));
  for (std::int32_t k = 1; k <= d.TextureBitmapCount;) {
    // n is the current last slot. Deleting slot k is expected to move slot n into k, as the
    // RemoveTexture test shows.
    const std::int32_t n = d.TextureBitmapCount;
    if (flag[k]) {
      ++k;
      continue;
    }
    // Points are the only users in the randomised drawings. Users of id n + 6 move to k + 6 before
    // the delete, so they follow their texture.
    for (std::int32_t i = 1; i <= d.PointCount; ++i)
      if (d.PointList[i]->Attributes.Texture == n + 6) d.PointList[i]->Attributes.Texture = std::int16_t(k + 6);
    // The moved texture brings its flag along. k is not advanced, so the moved texture is examined
    // again in its new slot; when k equals n, the renumbering changes nothing.
    flag[k] = flag[n];
    d.DeleteTextureBitmap(k);
  }
}

TEST(FlushUnusedTextures, GivesWhatThePlainLoopGives) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    const int textures = 1 + int(random() % 12);
    auto a = Drawing(), b = Drawing();
    for (int k = 1; k <= textures; ++k) {
      const std::string name = "t" + std::to_string(k);
      a->AddTextureBitmap(1, 1, name.c_str());
      b->AddTextureBitmap(1, 1, name.c_str());
    }
    for (int i = 0; i < 15; ++i) {
      // With 3 textures the ids run 0..11: ids below 7 are built in, 7..9 are real and 10 and 11
      // are dangling.
      const auto id = std::int16_t(random() % (textures + 9));  // built-in, real and dangling ids
      a->AddPoint(i, 0, 0, Material(id), 1);
      b->AddPoint(i, 0, 0, Material(id), 1);
    }
    FlushUnusedTextures(a.get());
    PlainFlush(*b);
    ASSERT_EQ(a->TextureBitmapCount, b->TextureBitmapCount) << seed;
    for (std::int32_t k = 1; k <= a->TextureBitmapCount; ++k)
      EXPECT_STREQ(a->TextureBitmapList[k]->Name, b->TextureBitmapList[k]->Name) << seed;
    EXPECT_EQ(Snapshot(*a), Snapshot(*b)) << seed;
  }
}

}  // namespace
}  // namespace editor::ops
