// The .3d file: the byte layout, Load, Merge and Save, and what happens with
// damaged files and saves that cannot be written.
#include "scene/drawing_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "../platform/paths_test_support.h"
#include "file_bytes.h"
#include "scene/drawing.h"
#include "testing/modal_responder.h"
#include "winapi/message_box.h"
#include "winapi/cursors.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ModalResponder;
using platform::testing::ShownMessageBox;

// Each test gets its own drawing from NewDrawing. The unique_ptr deletes it when the test ends,
// also after a failed ASSERT.
std::unique_ptr<TDrawing> Fresh() { return std::unique_ptr<TDrawing>(NewDrawing()); }

// Gives a path inside a drawing_file_test folder under the current directory and creates that
// folder first. A later case with the same name overwrites the earlier file, as the loops over
// "cut.3d" and "hostile.3d" rely on.
std::string Scratch(const std::string& name) {
  const fs::path dir = fs::current_path() / "drawing_file_test";
  fs::create_directories(dir);
  return (dir / name).string();
}

ShownMessageBox OnlyBox() {
  // Takes the boxes the responder recorded since the last take, so each call sees only the boxes
  // of the step just before it; ExpectRejected relies on this for its two calls.
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  EXPECT_EQ(boxes.size(), 1u);
  // With no box the count failure is already recorded. An empty record lets the caller's field
  // checks fail instead of indexing past the end.
  return boxes.empty() ? ShownMessageBox{} : boxes[0];
}

void ExpectNoBox() {
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  // Each box shown where none belongs is reported on its own, with its description.
  for (const auto& b : boxes) ADD_FAILURE() << "unexpected " << platform::testing::Describe(b);
}

// ---- a fixture with one record of every kind, written field by field -------------

// Material block number n: every field a value of its own.
FileBytes& Material(FileBytes& f, int n) {
  // n is added to every field, so blocks with different numbers differ in every field and a field
  // read into the wrong member shows up. The float offsets .25, .5, .75 and .125 stay exact. The
  // block is 24 bytes: four floats and four 16-bit values.
  return f.material(0.25f + n, 0.5f + n, 0.75f + n, std::int16_t(100 + n), std::int16_t(200 + n), 0.125f + n,
                    std::int16_t(300 + n), std::int16_t(400 + n));
}

void ExpectMaterial(const TAttributes& a, int n) {
  EXPECT_EQ(a.Diffusity, 0.25f + n);
  EXPECT_EQ(a.Refraction, 0.5f + n);
  EXPECT_EQ(a.Reflection, 0.75f + n);
  EXPECT_EQ(a.ColorUsage, 100 + n);
  EXPECT_EQ(a.Texture, 200 + n);
  EXPECT_EQ(a.Absorption, 0.125f + n);
  EXPECT_EQ(a.Mapping, 300 + n);
  EXPECT_EQ(a.Roughness, 400 + n);
}

// Vector number n of record r.
double V(int r, int n, int axis) { return r * 1000 + n * 10 + axis + 0.5; }
// Writes the three axes as doubles. For example V(8, 3, 2) = 8000 + 30 + 2 + 0.5 = 8032.5, so each
// record, vector and axis has its own value while n stays below 100.
FileBytes& Vec(FileBytes& f, int r, int n) { return f.vec(V(r, n, 0), V(r, n, 1), V(r, n, 2)); }
// Exact comparison holds because the values were written as doubles and have exact binary forms.
void ExpectVec(const TVector3D& v, int r, int n) {
  EXPECT_EQ(v.x, V(r, n, 0));
  EXPECT_EQ(v.y, V(r, n, 1));
  EXPECT_EQ(v.z, V(r, n, 2));
}

// A bitmap body: header, W x H pixels column after column (pixel (x, y) is
// 0xP0XXYY), the name block with Corner[0]'s first 20 bytes.
void Bitmap(FileBytes& f, int r, int materialNo, std::int32_t points, std::int16_t selected, int w, int h,
            const std::string& name) {
  // Remembers where this body starts so the header size can be checked on its own.
  const std::size_t start = f.size();
  for (int n = 0; n < 4; ++n) Vec(f, r, n);
  Material(f, materialNo);
  f.i32(points).i16(selected).i16(std::int16_t(w)).i16(std::int16_t(h));
  // 130 bytes is four 24-byte vectors, the 24-byte material block, the 32-bit point count and
  // three 16-bit fields (selected, width, height).
  EXPECT_EQ(f.size() - start, 130u);
  // Pixels are written with x in the outer loop, so all of column 0 comes first. Load must put
  // them in Columns[x][y]; for r = 8, x = 2, y = 1 the value is 0x080201.
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) f.u32(std::uint32_t(r << 16 | x << 8 | y));
  // The name is padded with zeros to 80 bytes, and the 20 bytes below make a 100-byte name block.
  f.text(name, 80);
  f.f64(V(r, 0, 0)).f64(V(r, 0, 1));
  std::uint64_t z;
  const double zv = V(r, 0, 2);
  // memcpy takes the bit pattern of the double. The loop writes its four low bytes, least
  // significant first, which on a little-endian host are the first four bytes of z.
  std::memcpy(&z, &zv, 8);
  for (int k = 0; k < 4; ++k) f.u8(std::uint8_t(z >> (8 * k)));
}

FileBytes EveryKindFile() {
  FileBytes f;
  // After the counts, records follow in a fixed order that differs from the order of the counts:
  // disc, bol, light, tag, box, solidbox, point, bitmap, lines, rect, bar, triangle, texture
  // bitmap, then the walls.
  f.magic();
  // point, rect, bar, lines, bitmap, bol, box, tag, light, solidbox, triangle, texturebitmap, disc
  f.counts({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  // 66 bytes is the 14-byte magic plus thirteen 4-byte counts.
  EXPECT_EQ(f.size(), 66u);
  // disc (record 1)
  for (int n = 0; n < 8; ++n) Vec(f, 1, n);
  Vec(f, 1, 8);  // normal
  Vec(f, 1, 9);  // centre
  Material(f, 1);
  // Radius, colour and Selected close the disc: ten vectors, material and 8 + 4 + 2 bytes, 278 in
  // all.
  f.f64(12.5).u32(0x00010203).i16(1);
  // bol (2)
  Vec(f, 2, 0);
  Material(f, 2);
  // A bol ends with its type after Selected, 64 bytes in all.
  f.f64(22.5).u32(0x00020304).i16(0).i16(BOL_LOWER_HALF);
  // light (3)
  Vec(f, 3, 0);
  Material(f, 3);
  // A light has the same 64-byte layout as a bol and loads into a TBolObject.
  f.f64(32.5).u32(0x00030405).i16(1).i16(BOL_WHOLE);
  // tag (4): no Selected stored
  Vec(f, 4, 0);
  // The text fills a fixed 100-byte field, so a tag record is 124 bytes.
  f.text("a tag", 100);
  // box (5), solidbox (6)
  for (int r : {5, 6}) {
    for (int n = 0; n < 8; ++n) Vec(f, r, n);
    Material(f, r);
    // Only box 5 is selected, and the colours differ by r, so box and solidbox cannot be swapped
    // unnoticed.
    f.u32(0x00050607u + r).i16(std::int16_t(r == 5));
  }
  // point (7)
  Vec(f, 7, 0);
  Material(f, 7);
  // A point record is 54 bytes: vector, material, colour and Selected.
  f.u32(0x00070809).i16(1);
  // bitmap (8): 3 x 2
  Bitmap(f, 8, 8, 5, 1, 3, 2, "picture.gif");
  // lines (9)
  Vec(f, 9, 0);
  Vec(f, 9, 1);
  Material(f, 9);
  // Two vectors make a lines record 78 bytes.
  f.u32(0x0009090A).i16(0);
  // rect (10), bar (11)
  for (int r : {10, 11}) {
    for (int n = 0; n < 4; ++n) Vec(f, r, n);
    Material(f, r);
    // Rect and bar records are 126 bytes each.
    f.u32(0x000A0B0Cu + r).i16(1);
  }
  // triangle (12)
  for (int n = 0; n < 3; ++n) Vec(f, 12, n);
  Material(f, 12);
  // A triangle record is 102 bytes.
  f.u32(0x000C0D0E).i16(0);
  // texturebitmap (13): 2 x 4
  Bitmap(f, 13, 13, 7, 0, 2, 4, "texture.bmp");
  // walls: attributes floor, sky, back, left, right; colours; use flags
  // floor, back, sky, left, right
  for (int n = 20; n < 25; ++n) Material(f, n);
  // Colours are in floor, sky, back, left, right order, like the material blocks.
  f.u32(0x111111).u32(0x222222).u32(0x333333).u32(0x444444).u32(0x555555);
  // The use flags run floor, back, sky, left, right. The 1, 0, 1, 0, 1 pattern lets
  // ExpectEveryKind tell UseBack from UseSky.
  f.i16(1).i16(0).i16(1).i16(0).i16(1);
  return f;
}

void ExpectEveryKind(const TDrawing& d) {
  // ASSERT stops the test before the list entries below are dereferenced with a wrong count.
  ASSERT_EQ(d.DiscCount, 1);
  ASSERT_EQ(d.BolCount, 1);
  ASSERT_EQ(d.LightCount, 1);
  ASSERT_EQ(d.TagCount, 1);
  ASSERT_EQ(d.BoxCount, 1);
  ASSERT_EQ(d.SolidBoxCount, 1);
  ASSERT_EQ(d.PointCount, 1);
  ASSERT_EQ(d.BitmapCount, 1);
  ASSERT_EQ(d.LinesCount, 1);
  ASSERT_EQ(d.RectCount, 1);
  ASSERT_EQ(d.BarCount, 1);
  ASSERT_EQ(d.TriangleCount, 1);
  ASSERT_EQ(d.TextureBitmapCount, 1);

  // Lists are indexed from 1; entry 1 holds the first record read.
  const TDiscObject& disc = *d.DiscList[1];
  for (int n = 0; n < 8; ++n) ExpectVec(disc.Rim[n], 1, n);
  ExpectVec(disc.Normal, 1, 8);
  ExpectVec(disc.Center, 1, 9);
  ExpectMaterial(disc.Attributes, 1);
  EXPECT_EQ(disc.Radius, 12.5);
  EXPECT_EQ(disc.Color, 0x00010203u);
  EXPECT_EQ(disc.Selected, 1);

  const TBolObject& bol = *d.BolList[1];
  ExpectVec(bol.Center, 2, 0);
  ExpectMaterial(bol.Attributes, 2);
  EXPECT_EQ(bol.Radius, 22.5);
  EXPECT_EQ(bol.Color, 0x00020304u);
  EXPECT_EQ(bol.Selected, 0);
  EXPECT_EQ(bol.BolType, BOL_LOWER_HALF);

  const TBolObject& light = *d.LightList[1];
  ExpectVec(light.Center, 3, 0);
  ExpectMaterial(light.Attributes, 3);
  EXPECT_EQ(light.Radius, 32.5);
  EXPECT_EQ(light.Color, 0x00030405u);
  EXPECT_EQ(light.Selected, 1);
  EXPECT_EQ(light.BolType, BOL_WHOLE);

  const TTagObject& tag = *d.TagList[1];
  ExpectVec(tag.Position, 4, 0);
  EXPECT_STREQ(tag.Text, "a tag");
  EXPECT_EQ(tag.Selected, 0);

  const TBoxObject* boxes[] = {d.BoxList[1], d.SolidBoxList[1]};
  for (int r : {5, 6}) {
    const TBoxObject& b = *boxes[r - 5];
    for (int n = 0; n < 8; ++n) ExpectVec(b.Corner[n], r, n);
    ExpectMaterial(b.Attributes, r);
    EXPECT_EQ(b.Color, 0x00050607u + r);
    EXPECT_EQ(b.Selected, r == 5);
    for (const TVector3D& e : b.Edge) EXPECT_EQ(e.x + e.y + e.z, 0) << "derived fields stay zero";
  }

  const TPointObject& point = *d.PointList[1];
  ExpectVec(point.Position, 7, 0);
  ExpectMaterial(point.Attributes, 7);
  EXPECT_EQ(point.Color, 0x00070809u);
  EXPECT_EQ(point.Selected, 1);

  const TBitmapObject* bitmaps[] = {d.BitmapList[1], d.TextureBitmapList[1]};
  const int sizes[2][2] = {{3, 2}, {2, 4}};
  for (int k = 0; k < 2; ++k) {
    const TBitmapObject& b = *bitmaps[k];
    // 8 and 13 are the record numbers EveryKindFile passed to Bitmap.
    const int r = k == 0 ? 8 : 13;
    for (int n = 0; n < 4; ++n) ExpectVec(b.Corner[n], r, n);
    ExpectMaterial(b.Attributes, r);
    EXPECT_EQ(b.BitmapPoints, k == 0 ? 5 : 7);
    EXPECT_EQ(b.Selected, k == 0 ? 1 : 0);
    EXPECT_EQ(b.Width, sizes[k][0]);
    EXPECT_EQ(b.Height, sizes[k][1]);
    for (int x = 0; x < b.Width; ++x)
      for (int y = 0; y < b.Height; ++y) EXPECT_EQ(b.Columns[x][y], std::uint32_t(r << 16 | x << 8 | y));
    EXPECT_STREQ(b.Name, k == 0 ? "picture.gif" : "texture.bmp");
    EXPECT_EQ(b.Normal.x + b.Edge1.y + b.Edge2.z, 0);
  }

  const TLineObject& line = *d.LinesList[1];
  ExpectVec(line.Start, 9, 0);
  ExpectVec(line.End, 9, 1);
  ExpectMaterial(line.Attributes, 9);
  EXPECT_EQ(line.Color, 0x0009090Au);
  EXPECT_EQ(line.Selected, 0);

  const TRectObject& rect = *d.RectList[1];
  const TBarObject& bar = *d.BarList[1];
  for (int n = 0; n < 4; ++n) {
    ExpectVec(rect.Corner[n], 10, n);
    ExpectVec(bar.Corner[n], 11, n);
  }
  ExpectMaterial(rect.Attributes, 10);
  ExpectMaterial(bar.Attributes, 11);
  EXPECT_EQ(rect.Color, 0x000A0B0Cu + 10);
  EXPECT_EQ(bar.Color, 0x000A0B0Cu + 11);
  EXPECT_EQ(rect.Selected, 1);
  EXPECT_EQ(bar.Selected, 1);

  const TTriangleObject& tri = *d.TriangleList[1];
  for (int n = 0; n < 3; ++n) ExpectVec(tri.Corner[n], 12, n);
  ExpectMaterial(tri.Attributes, 12);
  EXPECT_EQ(tri.Color, 0x000C0D0Eu);
  EXPECT_EQ(tri.Selected, 0);

  const TWalls& w = d.Walls;
  // Blocks 20 to 24 must land in floor, sky, back, left, right.
  ExpectMaterial(w.FloorAttributes, 20);
  ExpectMaterial(w.SkyAttributes, 21);
  ExpectMaterial(w.BackAttributes, 22);
  ExpectMaterial(w.LeftAttributes, 23);
  ExpectMaterial(w.RightAttributes, 24);
  EXPECT_EQ(w.FloorColor, 0x111111u);
  EXPECT_EQ(w.SkyColor, 0x222222u);
  EXPECT_EQ(w.BackColor, 0x333333u);
  EXPECT_EQ(w.LeftColor, 0x444444u);
  EXPECT_EQ(w.RightColor, 0x555555u);
  EXPECT_EQ(w.UseFloor, 1);
  EXPECT_EQ(w.UseBack, 0);
  EXPECT_EQ(w.UseSky, 1);
  EXPECT_EQ(w.UseLeft, 0);
  EXPECT_EQ(w.UseRight, 1);
}

TEST(DrawingFileLayout, LoadsEveryFieldOfAFileWrittenByHand) {
  const FileBytes f = EveryKindFile();
  // The record sizes of the layout: a 3 x 2 bitmap is 254 bytes.
  EXPECT_EQ(f.size(), 66u + 278 + 64 + 64 + 124 + 222 + 222 + 54 + 254 + 78 + 126 + 126 + 102 +
                          (130 + 4 * 8 + 100) + 150);
  // The hand-written file goes to disk and is read back through the real Load.
  const std::string path = Scratch("every_kind.3d");
  f.WriteTo(path);
  auto d = Fresh();
  // Modified is set first so the check below shows that Load clears it.
  d->Modified = 1;
  ASSERT_EQ(d->Load(path.c_str()), 1);
  // A successful load shows no box.
  ExpectNoBox();
  EXPECT_EQ(d->Modified, 0);
  ExpectEveryKind(*d);
}

TEST(DrawingFileLayout, SaveWritesTheSameBytesBack) {
  const FileBytes f = EveryKindFile();
  const std::string in = Scratch("every_kind_in.3d"), out = Scratch("every_kind_out.3d");
  f.WriteTo(in);
  auto d = Fresh();
  ASSERT_EQ(d->Load(in.c_str()), 1);
  d->Modified = 1;
  // The second argument 1 writes every record. DrawingSave below uses 0, which writes only
  // selected ones.
  ASSERT_EQ(d->Save(out.c_str(), 1), 1);
  EXPECT_EQ(d->Modified, 0);
  // Byte equality covers every field, including each bitmap's 100-byte name block, so nothing read
  // is changed on the way back out.
  EXPECT_EQ(ReadAll(out), f.bytes());
}

TEST(DrawingFileLayout, EmptyDrawingIs216BytesOfMagicCountsAndWalls) {
  auto d = Fresh();
  // Three values that are not zero, each checked at its own offset below.
  d->Walls.FloorColor = 0xABCDEF;
  d->Walls.UseBack = 1;
  d->Walls.RightAttributes.Roughness = 9;
  const std::string path = Scratch("empty.3d");
  ASSERT_EQ(d->Save(path.c_str(), 1), 1);
  FileBytes f;
  // Thirteen zero counts and no records give 66 bytes; the 150 bytes of walls bring the total to
  // 216.
  f.magic().counts(std::vector<std::int32_t>(13, 0));
  for (int n = 0; n < 4; ++n) f.material(0, 0, 0, 0, 0, 0, 0, 0);
  // Roughness is the last field of the fifth block, the right wall.
  f.material(0, 0, 0, 0, 0, 0, 0, 9);
  // FloorColor is the first colour and UseBack the second flag.
  f.u32(0xABCDEF).u32(0).u32(0).u32(0).u32(0).i16(0).i16(1).i16(0).i16(0).i16(0);
  EXPECT_EQ(f.size(), 216u);
  EXPECT_EQ(ReadAll(path), f.bytes());
}

TEST(DrawingFileLayout, TextAndNameBytesAfterTheTerminatorAreWrittenAsZeros) {
  auto d = Fresh();
  // Tags come before texture bitmaps in record order and the drawing holds nothing else, so the
  // first tag starts right after the 66-byte header.
  d->AddTag(0, 0, 0, "hi");
  d->AddTextureBitmap(0, 0, "n");
  d->AddTag(0, 0, 0, "");
  // Junk after "hi" and its terminator must not reach the file. The check starts at the terminator
  // itself.
  std::memset(d->TagList[1]->Text + 3, 'x', 50);
  std::memset(d->TextureBitmapList[1]->Name + 2, 'y', 40);
  std::memset(d->TagList[2]->Text, 'z', sizeof d->TagList[2]->Text);  // lost its terminator
  const std::string path = Scratch("padding.3d");
  ASSERT_EQ(d->Save(path.c_str(), 1), 1);
  const auto bytes = ReadAll(path);
  // The tag's text follows its 24-byte position.
  const std::size_t tagText = 66 + 24;
  EXPECT_EQ(bytes[tagText], 'h');
  for (std::size_t i = tagText + 2; i < tagText + 100; ++i) ASSERT_EQ(bytes[i], 0) << i;
  // The second tag starts one 124-byte record later, and its text sits at the same offset within
  // it.
  const std::size_t unterminated = tagText + 124;
  EXPECT_EQ(bytes[unterminated + 98], 'z');
  EXPECT_EQ(bytes[unterminated + 99], 0) << "the file always holds the terminator";
  const std::size_t name = unterminated + 100 + 130;  // a 0 x 0 texture has no pixels
  EXPECT_EQ(bytes[name], 'n');
  for (std::size_t i = name + 1; i < name + 80; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

// ---- Load -------------------------------------------------------------------------

TEST(DrawingLoad, MissingFileLeavesTheDrawingAsItWas) {
  // AddPoint leaves the drawing marked as modified.
  auto d = Fresh();
  d->AddPoint(1, 2, 3, {}, 0);
  EXPECT_EQ(d->Load(Scratch("does_not_exist.3d").c_str()), 0);
  const auto box = OnlyBox();
  EXPECT_EQ(box.text, "\n\nCould not open file");
  EXPECT_EQ(box.caption, "Error");
  // Style 0 and no owner give a plain box with no icon.
  EXPECT_EQ(box.style, 0u);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(d->PointCount, 1);
  // The failed open keeps the point and does not clear Modified.
  EXPECT_EQ(d->Modified, 1);
}

TEST(DrawingLoad, MagicWithANonZeroFourteenthByteIsNotADrawingAndKeepsTheWalls) {
  FileBytes f = EveryKindFile();
  std::vector<std::uint8_t> bytes = f.bytes();
  // Index 13 is the last byte of the magic.
  bytes[13] = '!';
  const std::string path = Scratch("bad_magic.3d");
  {
    // Writes the changed bytes as they are.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  auto d = Fresh();
  // A bol of the old drawing, to see what a rejected load removes.
  d->AddBol(0, 0, 0, 1, {}, 0, BOL_WHOLE);
  d->Walls.SkyColor = 0x00FF00;
  // A cross cursor is set beforehand. Load must give it back even when it fails.
  const HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_CROSS));
  EXPECT_EQ(d->Load(path.c_str()), 0);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS)) << "the cursor in use comes back";
  SetCursor(before);
  const auto box = OnlyBox();
  EXPECT_EQ(box.text, "\n\nFile is not a 3-D daxel file");
  EXPECT_EQ(box.caption, "Error");
  EXPECT_EQ(box.style, unsigned(MB_ICONEXCLAMATION));
  // The old bol is gone but the sky colour stays. The objects are cleared, while the walls, stored
  // after every record, are left alone.
  EXPECT_EQ(d->BolCount, 0);
  EXPECT_EQ(d->Walls.SkyColor, 0x00FF00u);
  // Even a rejected load leaves Modified at 0.
  EXPECT_EQ(d->Modified, 0);
}

TEST(DrawingLoad, GrowsAListToHoldMoreRecordsThanItsCapacity) {
  FileBytes f;
  // Index 1 of the counts is rects: 4000 of them and nothing else.
  f.magic().counts({0, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 4000; ++i) {
    // Corner n of rect i is (i, n, 0), and its colour is i.
    for (int n = 0; n < 4; ++n) f.vec(i, n, 0);
    f.material(0, 0, 0, 0, 0, 0, 0, 0).u32(i).i16(0);
  }
  // All-zero walls end the file.
  f.zeros(150);
  const std::string path = Scratch("4000_rects.3d");
  f.WriteTo(path);
  auto d = Fresh();
  ASSERT_EQ(d->Load(path.c_str()), 1);
  // Pins the exact capacity after growth, so a change in how lists grow shows up here.
  EXPECT_EQ(d->RectCapacity, 4025);
  ASSERT_EQ(d->RectCount, 4000);
  // Entry 4000 is the last rect, written with i = 3999.
  EXPECT_EQ(d->RectList[4000]->Color, 3999u);
  EXPECT_EQ(d->RectList[1]->Corner[3].y, 3);
}

TEST(DrawingLoad, CursorInUseComesBackAfterASuccessfulLoad) {
  const std::string path = Scratch("cursor.3d");
  EveryKindFile().WriteTo(path);
  // The system's standard cross cursor, compared by handle after each call.
  const HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
  const HCURSOR before = SetCursor(cross);
  auto d = Fresh();
  ASSERT_EQ(d->Load(path.c_str()), 1);
  EXPECT_EQ(GetCursor(), cross);
  // Save must give back the cursor too.
  ASSERT_EQ(d->Save(path.c_str(), 1), 1);
  EXPECT_EQ(GetCursor(), cross);
  // Restores the cursor so later tests start as before.
  SetCursor(before);
}

// ---- Save of the selection -------------------------------------------------------

TEST(DrawingSave, SelectedOnlyWritesSelectedRecordsAndEveryTextureBitmap) {
  auto d = Fresh();
  // Rect i gets colour i. Only entry 2, with colour 1, is selected below.
  for (int i = 0; i < 3; ++i) d->AddRect(i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, std::uint32_t(i));
  // None of the points is selected, so their saved count must be 0.
  for (int i = 0; i < 10; ++i) d->AddPoint(i, 0, 0, {}, 0);
  // Neither texture bitmap is selected, yet both must be written.
  d->AddTextureBitmap(1, 1, "one");
  d->AddTextureBitmap(2, 2, "two");
  d->RectList[2]->Selected = 1;
  const std::string path = Scratch("selected.3d");
  ASSERT_EQ(d->Save(path.c_str(), 0), 1);
  const auto bytes = ReadAll(path);
  // count(k) reads the k-th 32-bit count after the 14-byte magic, in host byte order.
  auto count = [&](int k) {
    std::int32_t v;
    std::memcpy(&v, &bytes[14 + 4 * k], 4);
    return v;
  };
  EXPECT_EQ(count(0), 0) << "points";
  EXPECT_EQ(count(1), 1) << "rects";
  EXPECT_EQ(count(11), 2) << "texture bitmaps";
  // 216 bytes for the empty file, plus one 126-byte rect, plus textures of 130 + 4 + 100 and 130 +
  // 16 + 100 bytes.
  EXPECT_EQ(bytes.size(), 216u + 126 + (230 + 4) + (230 + 16));
  auto back = Fresh();
  ASSERT_EQ(back->Load(path.c_str()), 1);
  ASSERT_EQ(back->RectCount, 1);
  EXPECT_EQ(back->RectList[1]->Color, 1u);
  // The saved rect keeps its Selected flag.
  EXPECT_EQ(back->RectList[1]->Selected, 1);
  EXPECT_EQ(back->TextureBitmapCount, 2);
  // The textures keep their order.
  EXPECT_STREQ(back->TextureBitmapList[2]->Name, "two");
}

// ---- Merge --------------------------------------------------------------------------

FileBytes TwoBolsFile() {
  FileBytes f;
  // Index 5 is bols: two records and nothing else.
  f.magic().counts({0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 2; ++i) {
    // Bol i sits at (100 + i, 0, 0) with diffusity 0.5 and the upper-half type, and is not
    // selected in the file.
    f.vec(100 + i, 0, 0).material(0.5f, 0, 0, 0, 0, 0, 0, 0).f64(7).u32(0xFF).i16(0).i16(BOL_UPPER_HALF);
  }
  for (int n = 0; n < 5; ++n) f.material(0, 0, 0, 0, 0, 0, 0, 0);
  // Floor colour 0xDEAD and every use flag set, so the merged walls are easy to spot.
  f.u32(0xDEAD).u32(0).u32(0).u32(0).u32(0).i16(1).i16(1).i16(1).i16(1).i16(1);
  return f;
}

TEST(DrawingMerge, AppendsSelectedObjectsAndTakesTheFilesWalls) {
  const std::string path = Scratch("two_bols.3d");
  TwoBolsFile().WriteTo(path);
  auto d = Fresh();
  // Five bols exist before the merge.
  for (int i = 0; i < 5; ++i) d->AddBol(i, 0, 0, 1, {}, 0, BOL_WHOLE);
  // Merge returns nothing; its effects are seen on the drawing and in the boxes.
  d->Merge(path.c_str());
  ExpectNoBox();
  ASSERT_EQ(d->BolCount, 7);
  // The drawing's own bols end up not selected.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(d->BolList[i]->Selected, 0);
  for (int i = 6; i <= 7; ++i) {
    // The merged bols arrive selected, although the file stores 0.
    EXPECT_EQ(d->BolList[i]->Selected, 1);
    // For i = 6 the first merged bol has x = 100.
    EXPECT_EQ(d->BolList[i]->Center.x, 100 + i - 6);
    EXPECT_EQ(d->BolList[i]->BolType, BOL_UPPER_HALF);
    EXPECT_EQ(d->BolList[i]->Attributes.Diffusity, 0.5f);
  }
  // The walls are replaced by the file's.
  EXPECT_EQ(d->Walls.FloorColor, 0xDEADu);
  EXPECT_EQ(d->Walls.UseRight, 1);
  // Modified is 0 after a merge.
  EXPECT_EQ(d->Modified, 0);
}

TEST(DrawingMerge, BitmapsTagsAndTexturesArriveWhereTheyBelong) {
  const std::string path = Scratch("merge_every_kind.3d");
  EveryKindFile().WriteTo(path);
  auto d = Fresh();
  // The drawing's own bitmap has Corner[0].x = 9, to tell it from the merged one.
  d->AddBitmap(1, 1, {}, 9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6, "mine.bmp");
  d->AddTextureBitmap(1, 1, "mytex");
  d->Merge(path.c_str());
  ExpectNoBox();
  // The merged bitmap is appended after the drawing's own.
  ASSERT_EQ(d->BitmapCount, 2);
  EXPECT_STREQ(d->BitmapList[1]->Name, "mine.bmp");
  EXPECT_EQ(d->BitmapList[1]->Corner[0].x, 9);
  const TBitmapObject& b = *d->BitmapList[2];
  EXPECT_STREQ(b.Name, "picture.gif");
  ExpectVec(b.Corner[0], 8, 0);
  ExpectVec(b.Corner[3], 8, 3);
  // Pixel (2, 1) of record 8's 3 x 2 image.
  EXPECT_EQ(b.Columns[2][1], std::uint32_t(8 << 16 | 2 << 8 | 1));
  EXPECT_EQ(b.BitmapPoints, 5);
  EXPECT_EQ(b.Selected, 1);
  ASSERT_EQ(d->TagCount, 1);
  EXPECT_STREQ(d->TagList[1]->Text, "a tag");
  EXPECT_EQ(d->TagList[1]->Selected, 1);
  ASSERT_EQ(d->TextureBitmapCount, 2);
  const TBitmapObject& t = *d->TextureBitmapList[2];
  EXPECT_STREQ(t.Name, "texture.bmp");
  // The file holds 13000.5 for Corner[0].x and 213 for Texture, yet both come out 0. The merged
  // texture brings its name and pixels but not these fields.
  EXPECT_EQ(t.Selected, 0);
  EXPECT_EQ(t.Corner[0].x, 0);
  EXPECT_EQ(t.Attributes.Texture, 0);
  EXPECT_EQ(t.Columns[1][3], std::uint32_t(13 << 16 | 1 << 8 | 3));
  // Every kind came over selected (a texture bitmap never is).
  EXPECT_EQ(d->DiscList[1]->Selected, 1);
  EXPECT_EQ(d->BolList[1]->Selected, 1);
  EXPECT_EQ(d->TriangleList[1]->Selected, 1);
  // The merged triangle keeps the file's material, not a reset one.
  ExpectMaterial(d->TriangleList[1]->Attributes, 12);
}

TEST(DrawingMerge, TakesMoreThan32767RecordsOfAKind) {
  FileBytes f;
  // 40000 is more than a signed 16-bit counter can hold.
  f.magic().counts({40000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Point i is at (i, 0, 0), so the last one is at 39999.
  for (int i = 0; i < 40000; ++i) f.vec(i, 0, 0).material(0, 0, 0, 0, 0, 0, 0, 0).u32(0).i16(0);
  f.zeros(150);
  const std::string path = Scratch("40000_points.3d");
  f.WriteTo(path);
  auto d = Fresh();
  d->Merge(path.c_str());
  ExpectNoBox();
  ASSERT_EQ(d->PointCount, 40000);
  EXPECT_EQ(d->PointList[40000]->Position.x, 39999);
}

TEST(DrawingMerge, NotADrawingAddsNothingButCountsAsUnchanged) {
  const std::string path = Scratch("not_a_drawing.txt");
  // Forty bytes of text, with no magic at the start.
  FileBytes().text("hello world, this is text", 40).WriteTo(path);
  auto d = Fresh();
  d->AddPoint(0, 0, 0, {}, 0);
  d->Merge(path.c_str());
  // A missing file merged gives the same "not a daxel file" box, not Load's "Could not open file".
  d->Merge(Scratch("missing.3d").c_str());
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, "\n\nFile is not a 3-D daxel file");
    EXPECT_EQ(box.style, unsigned(MB_ICONEXCLAMATION));
  }
  EXPECT_EQ(d->PointCount, 1);
  // After two failed merges the point stays and Modified is 0.
  EXPECT_EQ(d->Modified, 0);
}

// ---- round trip of a large drawing of random content ------------------------------

void FillRandomly(TDrawing& d, unsigned seed, int perKind) {
  // A fixed seed makes every run draw the same content.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> c(-500, 500);
  // Builds a material from small random ranges; the float fields are hundredths from 0 to 0.99.
  auto m = [&] {
    TAttributes a{};
    a.Texture = std::int16_t(rng() % 20);
    a.Roughness = std::int16_t(rng() % 5);
    a.Mapping = std::int16_t(rng() % 4);
    a.Diffusity = float(rng() % 100) / 100;
    a.Refraction = float(rng() % 100) / 100;
    a.Reflection = float(rng() % 100) / 100;
    a.Absorption = float(rng() % 100) / 100;
    a.ColorUsage = std::int16_t(rng() % 2);
    return a;
  };
  for (int i = 0; i < perKind; ++i) {
    // Twenty-four coordinates for a box's eight corners, shared by the box and the solid box.
    double b[24];
    for (double& v : b) v = c(rng);
    d.AddRect(c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), m(), rng());
    d.AddBar(c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), m(), rng());
    d.AddTriangle(c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), m(), rng());
    d.AddBox(b, m(), rng());
    d.AddSolidBox(b, m(), rng());
    d.AddBol(c(rng), c(rng), c(rng), c(rng), m(), rng(), BOL_RIGHT_HALF);
    d.AddLight(c(rng), c(rng), c(rng), c(rng), rng());
    // Each disc gets the normal (0, 0, 1).
    d.AddDisc(c(rng), c(rng), c(rng), c(rng), m(), rng(), 0, 0, 1);
    d.AddLines(c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), m(), rng());
    d.AddPoint(c(rng), c(rng), c(rng), m(), rng());
    // Each tag's text carries its number.
    d.AddTag(c(rng), c(rng), c(rng), ("tag " + std::to_string(i)).c_str());
  }
  for (int i = 0; i < 3; ++i) {
    d.AddBitmap(5 + i, 3, m(), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), "pic.bmp");
    d.AddTextureBitmap(4, 6 + i, "tex.gif");
    // Fills the bitmap and texture just added with random 24-bit pixels.
    for (TBitmapObject* b : {d.BitmapList[d.BitmapCount], d.TextureBitmapList[d.TextureBitmapCount]})
      for (int x = 0; x < b->Width; ++x)
        for (int y = 0; y < b->Height; ++y) b->Columns[x][y] = rng() & 0xFFFFFF;
  }
  // Points 1, 4, 7 and so on are selected; entries 4 and 5 are checked after the reload.
  for (int i = 1; i <= d.PointCount; i += 3) d.PointList[i]->Selected = 1;
}

TEST(DrawingRoundTrip, SaveLoadSaveGivesTheSameBytes) {
  auto d = Fresh();
  FillRandomly(*d, 7, 400);
  const std::string a = Scratch("round_a.3d"), b = Scratch("round_b.3d");
  // The first save writes every record.
  ASSERT_EQ(d->Save(a.c_str(), 1), 1);
  auto back = Fresh();
  ASSERT_EQ(back->Load(a.c_str()), 1);
  EXPECT_EQ(back->PointCount, 400);
  EXPECT_EQ(back->PointList[4]->Selected, 1);
  EXPECT_EQ(back->PointList[5]->Selected, 0);
  // Tags come back unselected, as no Selected is stored for them.
  EXPECT_EQ(back->TagList[400]->Selected, 0);
  // Compares the raw bytes of all eight rim vectors.
  EXPECT_EQ(std::memcmp(back->DiscList[17]->Rim, d->DiscList[17]->Rim, sizeof(TVector3D[8])), 0);
  ASSERT_EQ(back->Save(b.c_str(), 1), 1);
  // A second save of the loaded drawing matches the first byte for byte.
  EXPECT_EQ(ReadAll(a), ReadAll(b));
}

// ---- damaged and hostile files -----------------------------------------------------

// Load and Merge of a damaged file: a clear message, no crash, nothing read
// past the end (the sanitizer build checks that), and what was read in full
// stays.
void ExpectRejected(const std::string& path, const char* expectedText) {
  auto d = Fresh();
  EXPECT_EQ(d->Load(path.c_str()), 0);
  auto box = OnlyBox();
  EXPECT_EQ(box.text, expectedText);
  EXPECT_EQ(box.caption, "Error");
  // A rejected load leaves Modified at 0.
  EXPECT_EQ(d->Modified, 0);
  // A second fresh drawing checks Merge on its own.
  auto m = Fresh();
  m->Merge(path.c_str());
  box = OnlyBox();
  EXPECT_EQ(box.text, expectedText);
  EXPECT_EQ(m->Modified, 0);
}

TEST(DrawingDamagedFile, CutShortAnywhere) {
  const FileBytes f = EveryKindFile();
  const std::string path = Scratch("cut.3d");
  // Every length from 0 up to one byte short of the whole file.
  for (std::size_t n = 0; n < f.size(); ++n) {
    SCOPED_TRACE("cut after " + std::to_string(n) + " bytes");
    // 13 bytes still read as the magic: the missing zero reads as zero.
    f.WriteTo(path, n);
    // Below 13 bytes the magic itself is incomplete.
    ExpectRejected(path, n < 13 ? "\n\nFile is not a 3-D daxel file" : "\n\nFile is damaged or incomplete");
  }
}

// A named case: the 13 counts and a writer for what follows them.
struct HostileCase {
  const char* name;
  std::vector<std::int32_t> counts;
  std::function<void(FileBytes&)> body;
};

TEST(DrawingDamagedFile, ImpossibleCountsAndSizes) {
  // Writes one bitmap header with the given width and height.
  auto bitmapHeader = [](std::int16_t w, std::int16_t h) {
    return [w, h](FileBytes& f) {
      for (int n = 0; n < 4; ++n) f.vec(0, 0, 0);
      f.material(0, 0, 0, 0, 0, 0, 0, 0).i32(0).i16(0).i16(w).i16(h);
      // 400 zero bytes are enough for a bitmap with no pixels, its name block and the walls, so a
      // rejection comes from the sizes and not from a short file.
      f.zeros(400);
    };
  };
  // Each case needs the same message.
  const HostileCase cases[] = {
      {"negative count", {0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, [](FileBytes& f) { f.zeros(300); }},
      {"huge count", {0x7FFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, [](FileBytes& f) { f.zeros(300); }},
      {"count beyond the file", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50}, [](FileBytes& f) { f.zeros(1000); }},
      {"negative bitmap width", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, bitmapHeader(-3, 2)},
      {"negative texture height", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, bitmapHeader(3, -2)},
      {"huge bitmap", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, bitmapHeader(32767, 32767)},
      {"huge texture", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, bitmapHeader(30000, 200)},
      // 230 bytes each, but a pointer and spare pixels for every column.
      {"wide bitmaps of no height", {0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 15, 0},
       [](FileBytes& f) {
         // 20 bitmaps plus 15 textures, as counted above.
         for (int i = 0; i < 35; ++i) {
           for (int n = 0; n < 4; ++n) f.vec(0, 0, 0);
           // Point count -1, width 32767, height 0, then the 100-byte name block.
           f.material(0, 0, 0, 0, 0, 0, 0, 0).i32(-1).i16(0).i16(32767).i16(0).zeros(100);
         }
         // The walls close a file that is otherwise complete.
         f.zeros(150);
       }},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    FileBytes f;
    f.magic().counts(c.counts);
    c.body(f);
    const std::string path = Scratch("hostile.3d");
    f.WriteTo(path);
    // All cases share one path and one message.
    ExpectRejected(path, "\n\nFile is damaged or incomplete");
  }
}

TEST(DrawingDamagedFile, AWideBitmapOfNoHeightIsNoDamage) {
  FileBytes f;
  f.magic().counts({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
  for (int n = 0; n < 4; ++n) f.vec(0, 0, 0);
  // The same flat record as in the hostile case, but only one of it.
  f.material(0, 0, 0, 0, 0, 0, 0, 0).i32(-1).i16(0).i16(32767).i16(0).text("flat", 80).zeros(20);
  f.zeros(150);
  const std::string path = Scratch("flat_bitmap.3d");
  f.WriteTo(path);
  auto d = Fresh();
  ASSERT_EQ(d->Load(path.c_str()), 1);
  ASSERT_EQ(d->BitmapCount, 1);
  // The width is kept as stored.
  EXPECT_EQ(d->BitmapList[1]->Width, 32767);
  EXPECT_STREQ(d->BitmapList[1]->Name, "flat");
  // Merging the same file appends a second copy without a box.
  d->Merge(path.c_str());
  ExpectNoBox();
  EXPECT_EQ(d->BitmapCount, 2);
}

TEST(DrawingDamagedFile, KeepsTheKindsReadInFullBeforeTheDamage) {
  FileBytes f;
  // Two discs, then a million bols.
  f.magic().counts({0, 0, 0, 0, 0, 1000000, 0, 0, 0, 0, 0, 0, 2});
  for (int i = 0; i < 2; ++i) {
    // Disc i has vectors (i, n, 0), so its Center, vector 9, has x = i.
    for (int n = 0; n < 10; ++n) f.vec(i, n, 0);
    f.material(0, 0, 0, 0, 0, 0, 0, 0).f64(3).u32(0).i16(0);
  }
  // 500 bytes cannot hold a million 64-byte bols.
  f.zeros(500);
  const std::string path = Scratch("salvage.3d");
  f.WriteTo(path);
  auto d = Fresh();
  d->Walls.BackColor = 0x77;
  EXPECT_EQ(d->Load(path.c_str()), 0);
  EXPECT_EQ(OnlyBox().text, "\n\nFile is damaged or incomplete");
  EXPECT_EQ(d->DiscCount, 2);
  EXPECT_EQ(d->DiscList[2]->Center.x, 1);
  EXPECT_EQ(d->BolCount, 0);
  EXPECT_EQ(d->BolCapacity, 3325) << "nothing allocated for the impossible count";
  EXPECT_EQ(d->Walls.BackColor, 0x77u) << "walls the file never reached stay";
  EXPECT_EQ(d->Modified, 0);
}

TEST(DrawingDamagedFile, TextsWithoutATerminatorAreCutAtTheirLastByte) {
  FileBytes f;
  f.magic().counts({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0});
  // 100 'T's leave no room for a terminator.
  f.vec(1, 2, 3).text(std::string(100, 'T'), 100);
  for (int n = 0; n < 4; ++n) f.vec(0, 0, 0);
  // A 1 x 1 texture header with one pixel of value 5.
  f.material(0, 0, 0, 0, 0, 0, 0, 0).i32(0).i16(0).i16(1).i16(1).u32(5);
  // 80 'N's fill the name, followed by the rest of the 100-byte block.
  f.text(std::string(80, 'N'), 80).zeros(20);
  f.zeros(150);
  const std::string path = Scratch("no_terminators.3d");
  f.WriteTo(path);
  auto d = Fresh();
  ASSERT_EQ(d->Load(path.c_str()), 1);
  // The last byte gives way to the terminator, leaving 99 of 100.
  EXPECT_EQ(std::string(d->TagList[1]->Text), std::string(99, 'T'));
  EXPECT_EQ(std::string(d->TextureBitmapList[1]->Name), std::string(79, 'N'));
}

// ---- saves that cannot be written --------------------------------------------------

TEST(DrawingSaveFailure, NoSuchDirectoryIsReportedAndTheDrawingStaysChanged) {
  auto d = Fresh();
  d->AddPoint(1, 1, 1, {}, 0);
  const std::string path = Scratch("no/such/dir/x.3d");
  // A save into a folder that does not exist returns 0.
  EXPECT_EQ(d->Save(path.c_str(), 1), 0);
  const auto box = OnlyBox();
  EXPECT_EQ(box.text, "\n\nCould not save file\n" + path + ": No such file or directory")
      << "the file and the reason on a line of their own";
  EXPECT_EQ(box.caption, "Error");
  // A failed save leaves the drawing marked as modified.
  EXPECT_EQ(d->Modified, 1);
}

TEST(DrawingSaveFailure, ATargetThatIsADirectoryStaysAsItWas) {
  const std::string dir = Scratch("a_directory.3d");
  // A directory with a file inside stands where the drawing would go.
  fs::create_directories(dir);
  std::ofstream(dir + "/inside") << "keep";
  auto d = Fresh();
  d->AddPoint(1, 1, 1, {}, 0);
  EXPECT_EQ(d->Save(dir.c_str(), 1), 0);
  EXPECT_EQ(OnlyBox().text, "\n\nCould not save file\n" + dir + ": Is a directory");
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::exists(dir + "/inside"));
  // No entry whose name starts with the target's name and a dot may be left in the scratch folder.
  for (const auto& e : fs::directory_iterator(fs::path(dir).parent_path()))
    EXPECT_EQ(e.path().string().find("a_directory.3d."), std::string::npos) << "left behind: " << e.path();
}

TEST(DrawingSaveFailure, ADiskFullSaveLeavesThePreviousFileIntact) {
  const std::string path = Scratch("full_disk.3d");
  // The small drawing is saved normally; its bytes must survive the failed save.
  auto small = Fresh();
  FillRandomly(*small, 1, 3);
  ASSERT_EQ(small->Save(path.c_str(), 1), 1);
  const auto before = ReadAll(path);

  // The child process may write no file larger than 64 KB, which is what a
  // full disk looks like to the writer; the drawing it saves is bigger.
  const pid_t child = fork();
  // A negative pid means the fork failed.
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A process that exceeds its file size limit receives SIGXFSZ, which by default kills it. With
    // the signal ignored, the write fails with an error that Save has to handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both 64 KB.
    rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    auto big = Fresh();
    // 2000 per kind is far above the limit; the rects alone take 2000 x 126 = 252000 bytes.
    FillRandomly(*big, 2, 2000);
    const int saved = big->Save(path.c_str(), 1);
    const bool reported = ModalResponder::Get().TakeMessageBoxes().size() == 1;
    // The exit code carries the result: 0 only if Save returned 0, showed exactly one box and left
    // Modified at 1. _exit skips the parent's exit handlers in the child.
    _exit(saved == 0 && reported && big->Modified == 1 ? 0 : 1);
  }
  int status = 0;
  // Waits for the child to finish.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save must return 0, show one box and keep Modified";
  // The file still holds the small drawing's bytes.
  EXPECT_EQ(ReadAll(path), before);
  for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
    EXPECT_EQ(e.path().string().find("full_disk.3d."), std::string::npos) << "left behind: " << e.path();
}

TEST(DrawingSaveFailure, AFolderWithoutWritePermissionTakesOnlyTheFilesItHolds) {
  // The user may write the drawing but not its folder: the drawing is
  // saved in place; a new file there is refused with the reason.
  paths_test::ScratchTree tree(paths_test::Unprivileged::Home());
  // The folder that will be made read-only.
  const std::string dir = tree.Path("locked") + "/";
  fs::create_directories(dir);
  const std::string kept = dir + "kept.3d", fresh = dir + "new.3d";
  // The kept file exists beforehand with other content.
  std::ofstream(kept) << "old";
  // Hands the tree, the folder and the kept file to the unprivileged user.
  for (const std::string& p : {tree.Path(), dir, kept}) paths_test::Unprivileged::Give(p);
  // Mode 0555 lets the folder be read and entered but not given new entries.
  chmod(dir.c_str(), 0555);
  auto d = Fresh();
  d->AddPoint(1, 1, 1, {}, 0);
  // Runs as the unprivileged user, since a privileged user is not held back by permission bits.
  const bool asExpected = paths_test::Unprivileged::Run([&] {
    const bool saved = d->Save(kept.c_str(), 1) == 1 && ModalResponder::Get().TakeMessageBoxes().empty();
    // Marked again so the refused save can show that it keeps Modified.
    d->Modified = 1;
    const bool refused = d->Save(fresh.c_str(), 1) == 0 && d->Modified == 1;
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    const bool told = boxes.size() == 1 && boxes[0].text == "\n\nCould not save file\n" + fresh + ": Permission denied";
    // Prints the box text, or its absence, to help find a failure in the child.
    if (!told) std::fprintf(stderr, "child: %s\n", boxes.empty() ? "no box" : boxes[0].text.c_str());
    return saved && refused && told;
  });
  // Gives write permission back so the checks below and the clean-up can work.
  chmod(dir.c_str(), 0755);
  EXPECT_TRUE(asExpected) << "the writable drawing saved, the new one refused with its reason";
  auto back = Fresh();
  // The kept file now holds the one-point drawing instead of "old".
  EXPECT_EQ(back->Load(kept.c_str()), 1);
  EXPECT_EQ(back->PointCount, 1);
  EXPECT_FALSE(fs::exists(fresh));
  // Only the kept file remains in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file";
}

TEST(FileExistsTest, TellsReadableFilesFromMissingOnesAndDirectories) {
  const std::string path = Scratch("exists.txt");
  std::ofstream(path) << "x";
  // A readable file gives 1.
  EXPECT_EQ(FileExists(path.c_str()), 1);
  EXPECT_EQ(FileExists(Scratch("nope.txt").c_str()), 0);
  // A directory gives 0 although it exists.
  EXPECT_EQ(FileExists(fs::current_path().string().c_str()), 0);
}

}  // namespace
