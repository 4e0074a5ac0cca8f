// The four picture files through the readers and the bitmap step: the
// fixtures against ImageMagick's decode, the files' edge cases, and what each
// reader says of a file it cannot show.
#include "editor/pictures/picture_loads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "editor/pictures/raw_reader.h"
#include "editor/pictures/tga_reader.h"
#include "picture_test_support.h"
#include "trace/tga_file.h"

namespace editor::pictures {
namespace {

using namespace testing;

using LoadFunction = std::function<TPictureLoad(std::string_view)>;
// Each reader is wrapped in one callable type so that the case tables below can hold a reference
// to it. The tables store `const LoadFunction&`, so these have to be globals that outlive every
// case.
const LoadFunction kGif = [](std::string_view p) { return LoadGifPicture(p); };
const LoadFunction kBmp = [](std::string_view p) { return LoadBmpPicture(p); };
const LoadFunction kTga = [](std::string_view p) { return LoadTgaPicture(p); };
const LoadFunction kRaw = [](std::string_view p) { return LoadRawPicture(p); };

// Reads the bitmap only over the picture's own size. A GIF bitmap's extra black column and row are
// left out, so every reader's result compares the same way.
Image ImageOf(const TPictureLoad& load) { return ImageOfBitmap(load.Bitmap.get(), load.Width, load.Height); }

// Loads bytes written to a scratch file.
TPictureLoad LoadBytes(const LoadFunction& load, const Bytes& bytes, const char* name = "picture") {
  // Every call with the default name overwrites the same scratch file, so loads through this
  // helper run strictly one after another.
  WriteBytes(name, bytes);
  return load(name);
}

// Each fixture is read by its own reader and compared pixel by pixel with ImageMagick's decode.
// The RAW fixture has no ImageMagick reader, so it is compared with the PNG it was made from.
TEST(PictureFiles, EveryFixtureReadsAsImageMagickDecodesIt) {
  struct Case {
    const char* file;
    const LoadFunction& load;
    const char* reference;  // what ImageMagick decodes for comparison; the file itself if 0
  };
  const Case cases[] = {
      {"gif87a_2colours.gif", kGif, nullptr},
      {"gif89a_16colours_extensions.gif", kGif, nullptr},
      {"gif89a_256colours_noise.gif", kGif, nullptr},
      {"gif_interlaced.gif", kGif, nullptr},
      {"gif_two_images.gif", kGif, nullptr},
      {"gif_local_table_only.gif", kGif, nullptr},
      {"bmp1_header40.bmp", kBmp, nullptr},
      {"bmp4_header40.bmp", kBmp, nullptr},
      {"bmp8_header40.bmp", kBmp, nullptr},
      {"bmp1_header124.bmp", kBmp, nullptr},
      {"bmp4_header124.bmp", kBmp, nullptr},
      {"bmp8_header124.bmp", kBmp, nullptr},
      {"bmp8_short_table.bmp", kBmp, nullptr},
      {"bmp4_top_down.bmp", kBmp, nullptr},
      {"tga24_bottom_left.tga", kTga, nullptr},
      {"tga24_top_left_with_id.tga", kTga, nullptr},
      {"tga24_bottom_right.tga", kTga, nullptr},
      {"tga24_top_right.tga", kTga, nullptr},
      {"raw_37x23.raw", kRaw, "source.png"},
  };
  for (const Case& c : cases) {
    const auto expected = DecodeWithImageMagick(Fixture(c.reference ? c.reference : c.file));
    // `GTEST_SKIP` returns from the test body, so when convert is missing at the first case, all
    // the cases after it go unchecked as well.
    if (!expected) GTEST_SKIP() << "ImageMagick's convert is missing: nothing to compare with";
    const TPictureLoad load = c.load(Fixture(c.file));
    // A fixture that gives no bitmap stops the test here, and its Problem text is printed.
    ASSERT_TRUE(load.Bitmap) << c.file << ": " << load.Problem;
    // A fixture is whole, so its load must also be silent; a cut file may give a bitmap together
    // with a problem.
    EXPECT_EQ(load.Problem, "") << c.file;
    EXPECT_TRUE(SamePicture(ImageOf(load), *expected, c.file));
  }
}

// For this 37 x 23 fixture the reported size is 37 x 23, but the GDI bitmap is 38 x 24. Its column
// 37 and row 23 must read as 0, which is black.
TEST(PictureFiles, AGifBitmapHasABlackColumnAndRowMore) {
  const TPictureLoad load = kGif(Fixture("gif87a_2colours.gif"));
  ASSERT_TRUE(load.Bitmap);
  EXPECT_EQ(load.Width, 37);
  EXPECT_EQ(load.Height, 23);
  BITMAP info{};
  GetObject(load.Bitmap.get(), sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 38);
  EXPECT_EQ(info.bmHeight, 24);
  const Image all = ImageOfBitmap(load.Bitmap.get(), 38, 24);
  for (int y = 0; y < 24; ++y) EXPECT_EQ(all.At(37, y), 0u);
  for (int x = 0; x < 38; ++x) EXPECT_EQ(all.At(x, 23), 0u);
}

// ---- TGA ------------------------------------------------------------------

Bytes Tga(int width, int height, int descriptor, const Bytes& pixels, const Bytes& id = {}, int type = 2,
          int depth = 24) {
  // Builds the 18-byte header: byte 0 is the ID length, byte 2 the image type, bytes 12–15 the
  // width and height (low byte first), byte 16 the bits a pixel and byte 17 the descriptor. The
  // colour-map fields at 1–7 stay zero, and the ID and pixel bytes follow. The defaults, type 2 at
  // 24 bits, are the one kind the reader accepts.
  Bytes f(18, 0);
  f[0] = std::uint8_t(id.size());
  f[2] = std::uint8_t(type);
  f[12] = std::uint8_t(width);
  f[13] = std::uint8_t(width >> 8);
  f[14] = std::uint8_t(height);
  f[15] = std::uint8_t(height >> 8);
  f[16] = std::uint8_t(depth);
  f[17] = std::uint8_t(descriptor);
  f.insert(f.end(), id.begin(), id.end());
  f.insert(f.end(), pixels.begin(), pixels.end());
  return f;
}

// Each stored pixel is blue, green, red. The first case stores B0 G0 R255, which is red, then B255
// G0 R0, which is blue. Descriptor 0x20 puts the first stored row at the top, and 0x00 at the
// bottom.
TEST(TgaReader, PixelsAreBlueGreenRedRowsFollowTheOriginBit) {
  TPixels p;
  // Two by one: red at x 0, blue at x 1.
  ASSERT_EQ(ReadTga(Tga(2, 1, 0x20, {0, 0, 0xFF, 0xFF, 0, 0}), p), TReadFault::None);
  EXPECT_EQ(p.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(p.At(1, 0), RGB(0, 0, 255));
  // Two rows, stored (1, 2, 3) then (4, 5, 6), behind an image ID.
  const Bytes rows = {3, 2, 1, 6, 5, 4};
  ASSERT_EQ(ReadTga(Tga(1, 2, 0x20, rows, {'i', 'd'}), p), TReadFault::None);
  EXPECT_EQ(p.At(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(p.At(0, 1), RGB(4, 5, 6));
  // The same bytes with the origin bit clear: the first stored row, (1, 2, 3), becomes the bottom
  // one.
  ASSERT_EQ(ReadTga(Tga(1, 2, 0x00, rows, {'i', 'd'}), p), TReadFault::None);
  EXPECT_EQ(p.At(0, 0), RGB(4, 5, 6));
  EXPECT_EQ(p.At(0, 1), RGB(1, 2, 3));
  // A colour map that a true-colour file carries is skipped: 2 entries of 24 bits.
  Bytes mapped = Tga(1, 1, 0x20, {0xAA, 0xAA, 0xAA, 0xBB, 0xBB, 0xBB, 9, 8, 7});
  // Byte 1 marks a colour map, byte 5 is the low byte of its length (2 entries) and byte 7 is the
  // entry size (24 bits). The reader must step over 2 × 3 = 6 bytes, so the pixel is B9 G8 R7.
  mapped[1] = 1;
  mapped[5] = 2;
  mapped[7] = 24;
  ASSERT_EQ(ReadTga(mapped, p), TReadFault::None);
  EXPECT_EQ(p.At(0, 0), RGB(7, 8, 9));
}

// Bit 0x10 mirrors the rows left to right, and bit 0x20 puts the first stored row at the top. The
// table lists where each of the four stored pixels lands for every combination of the two bits.
TEST(TgaReader, TheOriginBitsPlaceTheFirstStoredPixelInItsCorner) {
  // Two by two, stored (1, 2, 3) (4, 5, 6) then (7, 8, 9) (10, 11, 12).
  const Bytes rows = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};
  const COLORREF a = RGB(1, 2, 3), b = RGB(4, 5, 6), c = RGB(7, 8, 9), d = RGB(10, 11, 12);
  struct Case {
    int descriptor;
    const char* corner;
    COLORREF topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {0x00, "bottom left", c, d, a, b},
      {0x10, "bottom right", d, c, b, a},
      {0x20, "top left", a, b, c, d},
      {0x30, "top right", b, a, d, c},
      // The other bits (alpha bits, the interleaving of old files) change nothing.
      {0x1F, "bottom right, alpha bits", d, c, b, a},
  };
  for (const Case& k : cases) {
    TPixels p;
    ASSERT_EQ(ReadTga(Tga(2, 2, k.descriptor, rows), p), TReadFault::None) << k.corner;
    EXPECT_EQ(p.At(0, 0), k.topLeft) << k.corner;
    EXPECT_EQ(p.At(1, 0), k.topRight) << k.corner;
    EXPECT_EQ(p.At(0, 1), k.bottomLeft) << k.corner;
    EXPECT_EQ(p.At(1, 1), k.bottomRight) << k.corner;
  }
  // A row cut short is mirrored whole: its missing bytes land at its left end.
  TPixels p;
  // The row needs 6 bytes and has 5, so the missing red counts as 255 (see the next test). Stored
  // pixel one is (3, 2, 1); stored pixel two is (255, 5, 4). Under 0x30 the row is mirrored, so
  // pixel one goes to x 1 and the short pixel to x 0.
  ASSERT_EQ(ReadTga(Tga(2, 1, 0x30, {1, 2, 3, 4, 5}), p), TReadFault::None);
  EXPECT_EQ(p.At(0, 0), RGB(255, 5, 4));
  EXPECT_EQ(p.At(1, 0), RGB(3, 2, 1));
}

// A 5 x 3 surface goes through the tracer's own TGA writer and back through the loader. Every
// pixel must match, for example (4, 2) as RGB(160, 180, 9), so the writer's origin bit and row
// order agree with the reader.
TEST(TgaReader, TheTracersPicturesReadTheRightWayUp) {
  platform::Surface image(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.Set(x, y, RGB(BYTE(40 * x), BYTE(90 * y), BYTE(x * y + 1)));
  ASSERT_TRUE(trace::WriteTgaFile("traced.tga", image));
  const TPictureLoad load = kTga("traced.tga");
  ASSERT_TRUE(load.Bitmap) << load.Problem;
  const Image read = ImageOf(load);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(read.At(x, y), image.Get(x, y)) << x << ", " << y;
}

// 12 bytes are needed and 5 are given. Pixel (0, 0) is whole, pixel (1, 0) has only its blue and
// green, and the whole second row is missing, so it reads as white. RAW fills the same gap with
// black.
TEST(TgaReader, BytesPastTheEndCountAs255) {
  TPixels p;
  // Two rows of two, cut after the first pixel's blue and green.
  ASSERT_EQ(ReadTga(Tga(2, 2, 0x20, {1, 2, 3, 4, 5}), p), TReadFault::None);
  EXPECT_EQ(p.At(0, 0), RGB(3, 2, 1));
  EXPECT_EQ(p.At(1, 0), RGB(255, 5, 4));
  EXPECT_EQ(p.At(0, 1), RGB(255, 255, 255));
  EXPECT_EQ(p.At(1, 1), RGB(255, 255, 255));
}

TEST(TgaReader, FilesItDoesNotRead) {
  struct Case {
    const char* what;
    Bytes file;
    TReadFault fault;
  };
  // A refused file always leaves p.Pixels empty, as the loop checks. Fewer than 18 bytes is
  // Unsupported, not NoPicture.
  const Case cases[] = {
      {"empty", {}, TReadFault::Unsupported},
      {"header cut short", Bytes(17, 0), TReadFault::Unsupported},
      {"run-length compressed", Tga(1, 1, 0, {1, 2, 3}, {}, 10), TReadFault::Unsupported},
      {"colour-mapped", Tga(1, 1, 0, {0}, {}, 1, 8), TReadFault::Unsupported},
      {"grey", Tga(1, 1, 0, {0}, {}, 3, 8), TReadFault::Unsupported},
      {"32 bits a pixel", Tga(1, 1, 0, {1, 2, 3, 4}, {}, 2, 32), TReadFault::Unsupported},
      {"16 bits a pixel", Tga(1, 1, 0, {1, 2}, {}, 2, 16), TReadFault::Unsupported},
      {"no width", Tga(0, 5, 0, {}), TReadFault::NoPicture},
      {"65535 x 65535", Tga(65535, 65535, 0, {}), TReadFault::TooLarge},
  };
  for (const Case& c : cases) {
    TPixels p;
    EXPECT_EQ(ReadTga(c.file, p), c.fault) << c.what;
    EXPECT_TRUE(p.Pixels.empty()) << c.what;
  }
  // Through the loader, refusal becomes a Problem text that ends with the path as it was passed
  // in.
  for (const char* file : {"tga24_rle.tga", "tga_colour_mapped.tga"}) {
    const TPictureLoad load = kTga(Fixture(file));
    EXPECT_FALSE(load.Bitmap) << file;
    EXPECT_EQ(load.Problem, "Not an uncompressed 24 bit TGA file: " + Fixture(file));
  }
}

// ---- RAW ------------------------------------------------------------------

Bytes Raw(int width, int height, const std::vector<std::pair<int, Bytes>>& lines) {
  // Four header bytes give the width and height, low byte first. Each line then follows as a
  // two-byte line number and its bytes.
  Bytes f = {std::uint8_t(width), std::uint8_t(width >> 8), std::uint8_t(height), std::uint8_t(height >> 8)};
  for (const auto& [number, bytes] : lines) {
    f.push_back(std::uint8_t(number));
    f.push_back(std::uint8_t(number >> 8));
    f.insert(f.end(), bytes.begin(), bytes.end());
  }
  return f;
}

// The line numbers 7 and 3 are ignored; lines fill from the top in file order. A line holds all
// its reds, then all its greens, then all its blues, so x 0 of the top line is R10 G20 B30.
TEST(RawReader, LinesGoInFileOrderAsRunsOfRedGreenAndBlue) {
  // Three by two, numbered 7 and 3: the first stored line is the top one.
  const Bytes top = {10, 11, 12, 20, 21, 22, 30, 31, 32};
  const Bytes bottom = {40, 41, 42, 50, 51, 52, 60, 61, 62};
  TPixels p;
  ASSERT_EQ(ReadRaw(Raw(3, 2, {{7, top}, {3, bottom}}), p), TReadFault::None);
  EXPECT_EQ(p.At(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(p.At(2, 0), RGB(12, 22, 32));
  EXPECT_EQ(p.At(1, 1), RGB(41, 51, 61));
  // A file that ends after its first line leaves the second black, and
  // one that ends inside a line leaves its missing bytes black.
  ASSERT_EQ(ReadRaw(Raw(3, 2, {{7, top}}), p), TReadFault::None);
  EXPECT_EQ(p.At(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(p.At(0, 1), RGB(0, 0, 0));
  Bytes cut = Raw(3, 2, {{7, top}, {3, bottom}});
  // Dropping the last 5 bytes removes 51, 52, 60, 61 and 62. The bottom line keeps the reds 40,
  // 41, 42 and the green 50, so x 0 is (40, 50, 0) and x 2 is (42, 0, 0).
  cut.resize(cut.size() - 5);
  ASSERT_EQ(ReadRaw(cut, p), TReadFault::None);
  EXPECT_EQ(p.At(0, 1), RGB(40, 50, 0));
  EXPECT_EQ(p.At(2, 1), RGB(42, 0, 0));
  // Lines wider than any screen.
  const Bytes wide(3 * 3000, 9);
  ASSERT_EQ(ReadRaw(Raw(3000, 1, {{0, wide}}), p), TReadFault::None);
  EXPECT_EQ(p.At(2999, 0), RGB(9, 9, 9));
}

// A RAW file has no signature, so any file of four or more bytes claims a size. The text's first
// four bytes, "He" and "ll", read as width 0x6548 = 25928 and height 0x6C6C = 27756, which is too
// large rather than no picture.
TEST(RawReader, FilesWithoutAPicture) {
  const Bytes text = {'H', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'};
  struct Case {
    const char* what;
    Bytes file;
    TReadFault fault;
  };
  const Case cases[] = {
      {"empty", {}, TReadFault::NoPicture},
      {"cut in the size", {3, 0, 2}, TReadFault::NoPicture},
      {"no height", Raw(3, 0, {}), TReadFault::NoPicture},
      {"a text file: 25928 x 27756", text, TReadFault::TooLarge},
  };
  for (const Case& c : cases) {
    TPixels p;
    EXPECT_EQ(ReadRaw(c.file, p), c.fault) << c.what;
  }
}

// ---- BMP ------------------------------------------------------------------

TEST(BmpReader, WhereTheBitsStartAndHowLargeTheTableIs) {
  // The byte offsets used below are 10, the start of the bits in the file header, and 46, the
  // count of colours in use in the 40-byte info header.
  const Bytes good = ReadBytes(Fixture("bmp8_header40.bmp"));
  const Image expected = ImageOf(kBmp(Fixture("bmp8_header40.bmp")));
  ASSERT_EQ(expected.width, 37);
  auto withOffset = [&](std::uint32_t offset) {
    Bytes b = good;
    std::memcpy(&b[10], &offset, 4);
    return b;
  };
  // An offset of no use falls back to the end of the colour table.
  for (const std::uint32_t offset : {0u, 20u, 0x7FFFFFFFu, std::uint32_t(good.size())})
    EXPECT_TRUE(SamePicture(ImageOf(LoadBytes(kBmp, withOffset(offset))), expected, "offset " + std::to_string(offset)));
  // More colours in use than bits allow count as a full table.
  Bytes used = good;
  // This raises the colours-in-use count to at least 0x7FFF, far past the 256 that 8 bits allow.
  used[46] = 0xFF;
  used[47] = 0x7F;
  EXPECT_TRUE(SamePicture(ImageOf(LoadBytes(kBmp, used)), expected, "biClrUsed too large"));
}

TEST(BmpReader, FilesItRefuses) {
  const Bytes good = ReadBytes(Fixture("bmp8_header40.bmp"));
  // Writes 4-byte values in host byte order, which is little-endian on this platform. The offsets
  // are 14 for the header size, 18 for the width, 22 for the height and 28 for the bits a pixel.
  auto with = [&](std::initializer_list<std::pair<std::size_t, std::int32_t>> changes) {
    Bytes b = good;
    for (const auto& [at, value] : changes) std::memcpy(&b[at], &value, 4);
    return b;
  };
  const std::string notBmp = "Error loading BMP (Probably no BMP)";
  const std::string unable = "Unable to create Windows 3.0 bitmap from file";
  struct Case {
    const char* what;
    Bytes file;
    TLoadFault fault;
    std::string problem;
  };
  // There are two outcomes. Files that are not taken as a BMP at all give NotThisFormat with one
  // text. BMPs of a kind the reader does not handle, or of a bad size, give Refused with the
  // other. A cut at 53 falls one byte short of the 14 + 40 header bytes.
  const Case cases[] = {
      {"empty", {}, TLoadFault::NotThisFormat, notBmp},
      {"a text file", Bytes(4000, 'a'), TLoadFault::NotThisFormat, notBmp},
      {"a 12-byte core header", with({{14, 12}}), TLoadFault::NotThisFormat, notBmp},
      {"a header larger than the file", with({{14, 1 << 30}}), TLoadFault::NotThisFormat, notBmp},
      {"cut inside the header", Bytes(good.begin(), good.begin() + 53), TLoadFault::NotThisFormat, notBmp},
      {"24 bits a pixel", ReadBytes(Fixture("bmp24.bmp")), TLoadFault::Refused, unable},
      {"run-length compressed", ReadBytes(Fixture("bmp8_rle.bmp")), TLoadFault::Refused, unable},
      {"2 bits a pixel", with({{28, 2}}), TLoadFault::Refused, unable},
      {"no width", with({{18, 0}}), TLoadFault::Refused, unable},
      {"negative width", with({{18, -37}}), TLoadFault::Refused, unable},
      {"no height", with({{22, 0}}), TLoadFault::Refused, unable},
      // Refused before the 4 GB of bits are asked for.
      {"65535 x 65535", with({{18, 65535}, {22, 65535}}), TLoadFault::Refused, unable},
      {"32768 x 1", with({{18, 32768}, {22, 1}}), TLoadFault::Refused, unable},
  };
  for (const Case& c : cases) {
    const TPictureLoad load = LoadBytes(kBmp, c.file);
    EXPECT_FALSE(load.Bitmap) << c.what;
    EXPECT_EQ(load.Fault, c.fault) << c.what;
    EXPECT_EQ(load.Problem, c.problem) << c.what;
  }
}

// ---- All four ---------------------------------------------------------------

TEST(PictureFiles, FilesThatCannotBeOpenedOrHoldNothing) {
  struct Case {
    const LoadFunction& load;
    const char* missing;
    const char* empty;
  };
  const Case cases[] = {
      {kGif, "Cannot open GIF file no-such.gif", "Invalid GIF file format: empty"},
      {kBmp, "Cannot open bitmap file", "Error loading BMP (Probably no BMP)"},
      {kTga, "Cannot open TGA file no-such.gif", "Not an uncompressed 24 bit TGA file: empty"},
      {kRaw, "Cannot open RAW file no-such.gif", "No picture in empty"},
  };
  for (const Case& c : cases) {
    TPictureLoad load = c.load("no-such.gif");
    EXPECT_FALSE(load.Bitmap);
    EXPECT_EQ(load.Fault, TLoadFault::CannotOpen);
    EXPECT_EQ(load.Problem, c.missing);
    load = c.load(".");
    EXPECT_FALSE(load.Bitmap);
    EXPECT_EQ(load.Fault, TLoadFault::CannotOpen) << c.missing;
    load = LoadBytes(c.load, {}, "empty");
    EXPECT_FALSE(load.Bitmap);
    EXPECT_EQ(load.Problem, c.empty);
  }
  // The header claims 65535 x 65535 around a tiny image, and the load is refused by size before
  // anything is decoded.
  EXPECT_EQ(LoadBytes(kGif, GifFile(65535, 65535, 4, 0, ImageData({}, 2))).Problem,
            "Picture too large: 65535 x 65535 pixels");
}

// Every prefix of each fixture, from 0 bytes up to one byte short, must give either a bitmap of
// the full size or a non-empty Problem. The shortest cuts are 54 for the BMP (both headers), 18
// for the TGA header and 4 for the RAW size.
TEST(PictureFiles, EveryCutOfEachFixtureGivesAPictureOfItsSizeOrAReason) {
  struct Case {
    const char* file;
    const LoadFunction& load;
    std::size_t shortestPicture;  // the shortest cut that still gives a picture, 0 when that varies
    bool silentOnlyWhenWhole;     // a picture without a box is the whole picture
  };
  const Case cases[] = {
      {"gif87a_2colours.gif", kGif, 0, true},
      {"bmp4_header40.bmp", kBmp, 54, false},
      {"tga24_top_left_with_id.tga", kTga, 18, false},
      {"raw_37x23.raw", kRaw, 4, false},
  };
  for (const Case& c : cases) {
    const Bytes whole = ReadBytes(Fixture(c.file));
    const TPictureLoad full = c.load(Fixture(c.file));
    const Image complete = ImageOf(full);
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const TPictureLoad cut = LoadBytes(c.load, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n)));
      SCOPED_TRACE(std::string(c.file) + " cut at " + std::to_string(n));
      if (c.shortestPicture) {
        // From the shortest cut on, every cut must give a bitmap, and no shorter one may.
        EXPECT_EQ(bool(cut.Bitmap), n >= c.shortestPicture);
      }
      if (!cut.Bitmap) {
        EXPECT_NE(cut.Problem, "");
        continue;
      }
      ASSERT_EQ(cut.Width, full.Width);
      ASSERT_EQ(cut.Height, full.Height);
      // The pixels that the cut holds are the picture's.
      const Image part = ImageOf(cut);
      int same = 0;
      // Counts the pixels that equal the whole picture's at the same place. Past half the file, at
      // least one must match.
      for (std::size_t i = 0; i < part.pixels.size(); ++i) same += part.pixels[i] == complete.pixels[i];
      if (n > whole.size() / 2) {
        EXPECT_GT(same, 0);
      }
      // A GIF cut that reports no problem must be pixel-identical to the whole. The other readers
      // fill missing bytes silently, so for them this is not required.
      if (cut.Problem.empty() && c.silentOnlyWhenWhole) {
        EXPECT_EQ(part.pixels, complete.pixels);
      }
    }
  }
}

}  // namespace
}  // namespace editor::pictures
