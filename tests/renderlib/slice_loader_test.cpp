// The shared .3d loader of render, glimpse and walker: what it reads, the
// messages and their order, damaged and hostile files, memory running out,
// and a file taken away while the lamp warning is up.
#include "renderlib/slice_loader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scene/allocation.h"
#include "scene/drawing_file.h"
#include "testing/desktop.h"
#include "testing/main_window.h"
#include "testing/modal_responder.h"
#include "tests/scene/file_bytes.h"
#include "winapi/message_box.h"
#include "winapi/timers.h"

namespace renderlib {
namespace {

using platform::testing::ModalResponder;
using platform::testing::ShownMessageBox;

std::string Scratch(const std::string& name) { return platform::testing::ScratchPath("slice_loader_test", name); }

std::vector<ShownMessageBox> Boxes() { return ModalResponder::Get().TakeMessageBoxes(); }

const HWND kOwner = reinterpret_cast<HWND>(std::uintptr_t(0x1234));

// One record of every kind, with a lamp unless told otherwise, bitmaps of
// 3 x 2 and 1 x 1 pixels and a texture bitmap of 2 x 3.
std::unique_ptr<TDrawing> EveryKind(bool lamp = true) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  a.Texture = 2;
  a.Mapping = 1;
  a.Diffusity = 0.5f;
  a.Refraction = 0.25f;
  d->AddPoint(1, 2, 3, a, RGB(1, 2, 3));
  d->AddLines(1, 2, 3, 4, 5, 6, a, RGB(4, 5, 6));
  d->AddRect(0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, a, RGB(7, 8, 9));
  d->AddBar(0, 0, 5, 10, 0, 5, 10, 10, 6, 0, 10, 6, a, RGB(10, 11, 12));
  d->AddTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0, a, RGB(13, 14, 15));
  const double box[24] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
  d->AddBox(box, a, RGB(16, 17, 18));
  d->AddSolidBox(box, a, RGB(19, 20, 21));
  d->AddBol(5, 6, 7, 8, a, RGB(22, 23, 24), BOL_UPPER_HALF);
  d->AddDisc(1, 1, 1, 3, a, RGB(25, 26, 27), 0, 0, 1);
  d->AddTag(3, 2, 1, "a tag");
  if (lamp) d->AddLight(-50, -60, -70, 5, RGB(255, 255, 200));
  d->AddBitmap(3, 2, a, 0, 0, 0, 3, 0, 0, 3, 2, 0, 0, 2, 0, "picture.bmp");
  d->AddBitmap(1, 1, a, 1, 1, 1, 2, 1, 1, 2, 2, 1, 1, 2, 1, "dot.bmp");
  d->AddTextureBitmap(2, 3, "wood.bmp");
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) d->BitmapList[1]->Columns[x][y] = RGB(x, y, 99);
  d->BitmapList[2]->Columns[0][0] = RGB(1, 2, 4);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 3; ++y) d->TextureBitmapList[1]->Columns[x][y] = RGB(y, x, 77);
  d->Walls.UseFloor = 1;
  d->Walls.FloorColor = RGB(90, 91, 92);
  d->Walls.SkyAttributes.Texture = 4;
  d->Modified = 0;
  return d;
}

std::string Saved(const TDrawing& d, const std::string& name) {
  const std::string path = Scratch(name);
  EXPECT_EQ(const_cast<TDrawing&>(d).Save(path.c_str(), 1), 1);
  return path;
}

TEST(SliceLoader, ReadsEveryRecordThatTheDrawingsSaveWrites) {
  const std::string path = Saved(*EveryKind(), "every.3d");
  const auto loaded = renderlib::LoadDrawing(path.c_str(), kOwner);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(Boxes().empty());
  // Saved again, the loaded drawing gives the same bytes: every field the
  // file holds was read into its place.
  const std::string again = Saved(*loaded, "again.3d");
  EXPECT_EQ(ReadAll(again), ReadAll(path));
  EXPECT_EQ(loaded->BarCount, 1);
  EXPECT_EQ(loaded->BitmapList[2]->Columns[0][0], RGB(1, 2, 4));
  // Lists sized to the file; spare pixel places zero; nothing derived yet.
  EXPECT_EQ(loaded->BarCapacity, 10);
  EXPECT_EQ(loaded->RectCapacity, 1);
  EXPECT_EQ(loaded->BitmapList[1]->Columns[3], nullptr);
  EXPECT_EQ(loaded->BitmapList[1]->Columns[0][2], 0u);
  EXPECT_EQ(loaded->BarList[1]->Normal.z, 0.0);
  EXPECT_EQ(loaded->TagList[1]->Selected, 0);
  EXPECT_EQ(renderlib::BitmapPointsSum(*loaded), 3 * 2 - 1 + 0);
}

TEST(SliceLoader, AnEmptyDrawingLoadsWithOneSlotPerList) {
  std::unique_ptr<TDrawing> empty(NewDrawing());
  empty->AddLight(0, 0, 0, 1, 0);
  const auto loaded = renderlib::LoadDrawing(Saved(*empty, "empty.3d").c_str(), kOwner);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->LightCount, 1);
  EXPECT_EQ(loaded->BarCount, 0);
  EXPECT_EQ(loaded->BarCapacity, 9);  // ten slots, slot 0 included
  // Slot 0 alone, or that and one spare where the container keeps a least
  // capacity of 1.
  EXPECT_LE(loaded->DiscCapacity, 1);
}

TEST(SliceLoader, WarnsOnceOfADrawingWithoutLampsAndLoadsIt) {
  const auto loaded = renderlib::LoadDrawing(Saved(*EveryKind(false), "dark.3d").c_str(), kOwner);
  ASSERT_TRUE(loaded);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No lamps defined, you may not see anything.");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].style, MB_ICONEXCLAMATION);
  EXPECT_EQ(boxes[0].owner, kOwner);
  EXPECT_EQ(loaded->DiscCount, 1);
}

// ---- files it refuses ----------------------------------------------------------

struct Refused {
  const char* what;
  std::vector<std::uint8_t> bytes;
  const char* text;
  bool lampWarningFirst;
};

FileBytes Header(const std::vector<std::int32_t>& counts) {
  FileBytes f;
  f.magic().counts(counts);
  return f;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t n) {
  bytes.resize(n);
  return bytes;
}

TEST(SliceLoader, RefusesDamagedAndHostileFilesWithAClearMessage) {
  const std::vector<std::uint8_t> whole = ReadAll(Saved(*EveryKind(), "whole.3d"));
  const std::vector<std::uint8_t> dark = ReadAll(Saved(*EveryKind(false), "whole-dark.3d"));
  const char* damaged = "\n\nFile is damaged or incomplete";
  const char* notADrawing = "\n\nFile is not a 3-D daxel file";
  std::vector<Refused> cases = {
      {"empty file", {}, notADrawing, false},
      {"other text", Cut(whole, 10), notADrawing, false},
      {"magic without its zero", [] {
         FileBytes f;
         f.text("Daxel-3D Filex", 14).counts(std::vector<std::int32_t>(13, 0)).zeros(150);
         return f.bytes();
       }(), notADrawing, false},
      {"cut in the counts", Cut(whole, 14 + 20), damaged, false},
      {"cut in the records", Cut(whole, 600), damaged, false},
      {"cut in the walls", Cut(whole, whole.size() - 1), damaged, false},
      // Counts that fit (the pixels take more than the smallest records),
      // records that do not: the warning comes before the records are read.
      {"lampless and cut near its end", Cut(dark, dark.size() - 30), damaged, true},
      {"negative count", Header({0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}).zeros(150).bytes(), damaged, false},
      {"huge count", Header({0, 0, 0, 0, 0, 0, 0, 0, 0x7fffffff, 0, 0, 0, 0}).zeros(150).bytes(), damaged, false},
      {"counts that fit one by one but not together",
       Header({0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1}).zeros(278 + 64).zeros(150).bytes(), damaged, false},
      {"bitmap larger than the file", [] {
         FileBytes f = Header({0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0});
         f.vec(0, 0, 0).f64(1).u32(0).i16(0).i16(0);  // the lamp
         f.zeros(96 + 24).i32(0).i16(0).i16(0x7fff).i16(0x7fff);
         return f.zeros(100 + 150).bytes();
       }(), damaged, false},
      // Pictures of no height bring no pixels, yet each of their columns
      // costs memory: a few kilobytes may not claim a million of them.
      {"bitmaps of no height claiming columns without end", [] {
         constexpr int kBitmaps = 40;
         FileBytes f = Header({0, 0, 0, 0, kBitmaps, 0, 0, 0, 1, 0, 0, 0, 0});
         f.vec(0, 0, 0).f64(1).u32(0).i16(0).i16(0);
         for (int i = 0; i < kBitmaps; ++i) f.zeros(96 + 24).i32(0).i16(0).i16(0x7fff).i16(0).zeros(100);
         return f.zeros(150).bytes();
       }(), damaged, false},
      {"bitmap of negative width", [] {
         FileBytes f = Header({0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0});
         f.vec(0, 0, 0).f64(1).u32(0).i16(0).i16(0);
         f.zeros(96 + 24).i32(0).i16(0).i16(-1).i16(1);
         return f.zeros(100 + 150).bytes();
       }(), damaged, false},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Scratch("refused.3d");
    FileBytes f;
    for (std::uint8_t b : c.bytes) f.u8(b);
    f.WriteTo(path);
    EXPECT_FALSE(renderlib::LoadDrawing(path.c_str(), kOwner));
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), c.lampWarningFirst ? 2u : 1u);
    if (c.lampWarningFirst) {
      EXPECT_EQ(boxes[0].caption, "Warning");
    }
    EXPECT_EQ(boxes.back().text, c.text);
    EXPECT_EQ(boxes.back().caption, "Error");
    EXPECT_EQ(boxes.back().style, MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes.back().owner, c.text == notADrawing ? nullptr : kOwner);
  }
}

TEST(SliceLoader, AMissingFileIsReportedToTheWindow) {
  EXPECT_FALSE(renderlib::LoadDrawing(Scratch("nothing-here.3d").c_str(), kOwner));
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not open file");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].style, 0u);
  EXPECT_EQ(boxes[0].owner, kOwner);
}

TEST(SliceLoader, MemoryRunningOutAtAnyAllocationGivesAMessageAndNoDrawing) {
  const std::string path = Saved(*EveryKind(), "memory.3d");
  bool loadedAtLast = false;
  for (long n = 1; n < 200 && !loadedAtLast; ++n) {
    SCOPED_TRACE(n);
    scene::FailNthAllocation(n);
    const auto d = renderlib::LoadDrawing(path.c_str(), kOwner);
    scene::FailNthAllocation(0);
    const auto boxes = Boxes();
    if (d) {
      loadedAtLast = true;
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "\n\nNot enough memory to read the whole file");
    }
  }
  EXPECT_TRUE(loadedAtLast);
}

// The editor hands a drawing over in a file that it deletes as soon as the
// started program shows a box or waits for messages: a file taken away while
// the lamp warning is up is still read in full.
TEST(SliceLoader, AFileDeletedWhileTheLampWarningIsUpIsStillReadWhole) {
  static std::string path;
  path = Saved(*EveryKind(false), "temp.$$$");
  const auto expected = ReadAll(path);
  static bool deleted;
  deleted = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    if (!deleted) deleted = std::remove(path.c_str()) == 0;
  });
  ModalResponder::Get().AnswerMessageBox(IDOK, 100);
  const auto loaded = renderlib::LoadDrawing(path.c_str(), kOwner);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(deleted);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(ReadAll(Saved(*loaded, "copy.3d")), expected);
}

}  // namespace
}  // namespace renderlib
