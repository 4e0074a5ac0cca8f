// The GIF reader on streams made here, code by code: the LZW decoder's
// growth, clear codes and codes of the next slot, interlacing, colour
// tables, and every way a file can be damaged.
#include "editor/pictures/gif_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "picture_test_support.h"

namespace editor::pictures {
namespace {

using namespace testing;

Bytes Indices(const TGifPicture& r) { return r.Indices; }

TEST(GifDecoder, DecodesWhatAnEncoderWroteAtEveryRootSize) {
  // Random indices, runs and a single colour: strings of every length, codes
  // equal to the next slot, growth to 12 bits and clear codes on a full table.
  std::mt19937 random(5);
  for (int root = 2; root <= 8; ++root) {
    const int colors = 1 << root;
    for (int kind = 0; kind < 3; ++kind) {
      const int width = 97, height = 61;
      Bytes indices(width * height);
      for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint8_t(kind == 0 ? random() % colors : kind == 1 ? (i / 13) % colors : colors - 1);
      TGifPicture r;
      const Bytes file = GifFile(width, height, colors, 0, ImageData(indices, root));
      TGifReader reader(file);
      ASSERT_EQ(reader.ReadGif(r), TGifStatus::Whole) << "root " << root << " kind " << kind;
      EXPECT_EQ(Indices(r), indices) << "root " << root << " kind " << kind;
      if (kind == 0 && root == 8) {
        EXPECT_EQ(reader.LargestCodeSize(), 12);
        EXPECT_GE(reader.ClearCodes(), 2);
      }
    }
  }
}

TEST(GifDecoder, StreamsWithoutAClearAtTheStartOrWithAFullTableKept) {
  std::mt19937 random(9);
  Bytes indices(200 * 120);
  for (auto& i : indices) i = std::uint8_t(random() % 256);
  for (const EncodeOptions o : {EncodeOptions{false, true, true}, EncodeOptions{true, false, true},
                                EncodeOptions{false, false, true}}) {
    TGifPicture r;
    const Bytes file = GifFile(200, 120, 256, 0, ImageData(indices, 8, o));
    TGifReader reader(file);
    ASSERT_EQ(reader.ReadGif(r), TGifStatus::Whole) << o.initialClear << o.clearWhenFull;
    EXPECT_EQ(Indices(r), indices) << o.initialClear << o.clearWhenFull;
    EXPECT_EQ(reader.LargestCodeSize(), 12);
  }
}

TEST(GifDecoder, ACodeOfTheNextSlotIsThePreviousStringAndItsFirstCharacter) {
  // Root 2: clear 4, end 5, first free 6.  "1", then 6 (not yet in the
  // table) = "1" + "1", then 7 = "11" + "1".
  TGifPicture r;
  const Bytes data = [] {
    Bytes d = {2};
    const Bytes p = PackCodes({{4, 3}, {1, 3}, {6, 3}, {7, 3}, {5, 4}});
    d.insert(d.end(), p.begin(), p.end());
    return d;
  }();
  ASSERT_EQ(ReadGif(r, GifFile(6, 1, 4, 0, data)), TGifStatus::Whole);
  EXPECT_EQ(Indices(r), Bytes({1, 1, 1, 1, 1, 1}));
}

TEST(GifDecoder, TheTenByFivePicture) {
  Bytes indices(50);
  for (int i = 0; i < 50; ++i) indices[i] = std::uint8_t(i % 7);
  TGifPicture r;
  ASSERT_EQ(ReadGif(r, GifFile(10, 5, 8, 0, ImageData(indices, 3))), TGifStatus::Whole);
  EXPECT_EQ(r.PixelWidth, 10);
  EXPECT_EQ(r.PixelHeight, 5);
  EXPECT_EQ(r.Width, 10.0);
  EXPECT_EQ(r.Height, 5.0);
  EXPECT_EQ(Indices(r), indices);
  ASSERT_EQ(r.ColorCount, 8);
  EXPECT_EQ(r.ColorTable[3].Red, 3);
  EXPECT_EQ(r.ColorTable[3].Green, 252);
  EXPECT_EQ(r.ColorTable[3].Blue, 21);
  EXPECT_EQ(r.ColorTable[3].Unused, 0);
}

TEST(GifDecoder, InterlacedRowsGoBackToTheirPlaceAtEveryHeight) {
  for (int height = 1; height <= 19; ++height) {
    // Rows stored in pass order; row y is all index y.
    Bytes stored;
    for (const auto& [start, step] : std::initializer_list<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int y = start; y < height; y += step) stored.insert(stored.end(), 3, std::uint8_t(y));
    TGifPicture r;
    ASSERT_EQ(ReadGif(r, GifFile(3, height, 32, 0, ImageData(stored, 5), true)), TGifStatus::Whole) << height;
    for (int y = 0; y < height; ++y) EXPECT_EQ(r.Row(y)[2], y) << "height " << height;
  }
}

TEST(GifReader, ColourTables) {
  const Bytes indices = {0, 1, 2, 3};
  struct Case {
    const char* what;
    int global, local;
    TGifStatus status;
    int count;
  };
  const Case cases[] = {
      {"global only", 4, 0, TGifStatus::Whole, 4},
      {"local only", 0, 8, TGifStatus::Whole, 8},
      {"local in place of global", 256, 4, TGifStatus::Whole, 4},
      {"neither", 0, 0, TGifStatus::NotGif, 0},
      {"too few for the indices", 2, 0, TGifStatus::ColorOutOfRange, 2},
  };
  for (const Case& c : cases) {
    TGifPicture r;
    EXPECT_EQ(ReadGif(r, GifFile(4, 1, c.global, c.local, ImageData(indices, 2))), c.status) << c.what;
    EXPECT_EQ(r.ColorCount, c.count) << c.what;
  }
  // The size bits give 2 to 256 entries whatever the sort flag says.
  for (const auto& [flags, count] : std::initializer_list<std::pair<int, int>>{{0x87, 256}, {0x8F, 256}, {0x80, 2}, {0x82, 8}}) {
    Bytes f = GifFile(1, 1, count, 0, ImageData({1}, 2));
    f[10] = std::uint8_t(flags);
    TGifPicture r;
    EXPECT_EQ(ReadGif(r, f), TGifStatus::Whole) << std::hex << flags;
    EXPECT_EQ(r.ColorCount, count) << std::hex << flags;
  }
}

TEST(GifReader, ExtensionsBeforeTheImageAndImagesAfterItAreSkipped) {
  const Bytes indices = {1, 2, 3, 0, 1, 2};
  Bytes f = GifFile(3, 2, 4, 0, ImageData(indices, 2));
  // A graphic control extension and a comment of two sub-blocks, before the image.
  const Bytes extensions = {0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0};
  f.insert(f.begin() + 13 + 12, extensions.begin(), extensions.end());
  // A second image of another size after the first.
  const Bytes second = GifFile(1, 1, 4, 0, ImageData({3}, 2));
  f.pop_back();
  f.insert(f.end(), second.begin() + 13 + 12, second.end());
  TGifPicture r;
  ASSERT_EQ(ReadGif(r, f), TGifStatus::Whole);
  EXPECT_EQ(r.PixelWidth, 3);
  EXPECT_EQ(Indices(r), indices);
}

TEST(GifReader, TheImageDescriptorGivesTheSizeNotTheScreen) {
  Bytes f = GifFile(2, 2, 4, 0, ImageData({1, 2, 3, 0}, 2));
  f[6] = 200;  // logical screen 200 x 100
  f[8] = 100;
  TGifPicture r;
  ASSERT_EQ(ReadGif(r, f), TGifStatus::Whole);
  EXPECT_EQ(r.PixelWidth, 2);
  EXPECT_EQ(r.PixelHeight, 2);
}

TEST(GifReader, RowsBeyondTheHeightAreDroppedAndMissingOnesStayZero) {
  TGifPicture r;
  ASSERT_EQ(ReadGif(r, GifFile(2, 2, 4, 0, ImageData({1, 2, 3, 1, 2, 3, 3, 3}, 2))), TGifStatus::Whole);
  EXPECT_EQ(Indices(r), Bytes({1, 2, 3, 1}));
  // Three pixels of four: the last row is stored as far as it goes.
  EXPECT_EQ(ReadGif(r, GifFile(2, 2, 4, 0, ImageData({1, 2, 3}, 2))), TGifStatus::PrematureEnd);
  EXPECT_EQ(Indices(r), Bytes({1, 2, 3, 0}));
  // The data's end without its end code is no fault when every pixel is there.
  EXPECT_EQ(ReadGif(r, GifFile(2, 2, 4, 0, ImageData({1, 2, 3, 1}, 2, {true, true, false}))), TGifStatus::Whole);
}

TEST(GifReader, DamagedFiles) {
  auto data = [](std::vector<std::pair<int, int>> codes, int root = 2) {
    Bytes d = {std::uint8_t(root)};
    const Bytes p = PackCodes(codes);
    d.insert(d.end(), p.begin(), p.end());
    return d;
  };
  const Bytes good = GifFile(4, 2, 4, 0, ImageData({1, 2, 3, 0, 1, 2, 3, 0}, 2));
  const Bytes huge = [] {
    Bytes f = GifFile(1, 1, 4, 0, ImageData({1}, 2));
    for (int at : {6, 8, 13 + 12 + 5, 13 + 12 + 7}) f[at] = f[at + 1] = 0xFF;  // 65535 x 65535
    return f;
  }();
  struct Case {
    const char* what;
    Bytes file;
    TGifStatus status;
    Bytes indices;  // what the record keeps; empty for no picture
  };
  const Case cases[] = {
      {"empty", {}, TGifStatus::NotGif, {}},
      {"signature only", {'G', 'I', 'F'}, TGifStatus::NotGif, {}},
      {"not a GIF", {'P', 'N', 'G', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0}, TGifStatus::NotGif, {}},
      {"version letter out of range", {'G', 'I', 'F', '8', '9', '{', 1, 0, 1, 0, 0x80, 0, 0}, TGifStatus::NotGif, {}},
      {"header without a table, then the end", {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0}, TGifStatus::PrematureEnd, {}},
      {"trailer before any image", {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, TGifStatus::NoImage, {}},
      {"a foreign block", {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 'x'}, TGifStatus::NoImage, {}},
      {"an image of no width", GifFile(0, 5, 4, 0, ImageData({}, 2)), TGifStatus::NoImage, {}},
      {"65535 x 65535", huge, TGifStatus::TooLarge, {}},
      {"root code size 1", GifFile(1, 1, 4, 0, data({{2, 2}, {1, 2}, {3, 2}}, 1)), TGifStatus::BadCodeSize, {}},
      {"root code size 10", GifFile(1, 1, 4, 0, data({}, 10)), TGifStatus::BadCodeSize, {}},
      {"cut inside the pixels", Bytes(good.begin(), good.end() - 4), TGifStatus::PrematureEnd, {1, 2, 3, 0, 0, 0, 0, 0}},
      {"index equal to the colour count", GifFile(4, 1, 2, 0, data({{4, 3}, {1, 3}, {2, 3}, {1, 3}, {5, 3}})),
       TGifStatus::ColorOutOfRange, {1, 0, 0, 0}},
      {"a root code above 255", GifFile(2, 1, 256, 0, data({{512, 10}, {7, 10}, {300, 10}, {513, 10}}, 9)),
       TGifStatus::ColorOutOfRange, {7, 0}},
      // Slot 6 is next: 7 names nothing, and no chain may run through it.
      {"code beyond the next slot", GifFile(4, 1, 4, 0, data({{4, 3}, {1, 3}, {7, 3}, {5, 3}})), TGifStatus::BadCode,
       {1, 0, 0, 0}},
      // The first code after a clear is taken as 0 when it is no root code.
      {"code beyond the next slot at once", GifFile(4, 1, 4, 0, data({{4, 3}, {7, 3}, {7, 3}, {5, 3}})),
       TGifStatus::BadCode, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TGifPicture r;
    EXPECT_EQ(ReadGif(r, c.file), c.status) << c.what;
    EXPECT_EQ(Indices(r), c.indices) << c.what;
    EXPECT_EQ(r.HasPicture(), !c.indices.empty()) << c.what;
  }
}

TEST(GifReader, EveryCutOfAFileKeepsWhatWasDecodedAndNothingElse) {
  Bytes indices(40 * 30);
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = std::uint8_t((i * 7 + i / 40) % 16);
  const Bytes whole = GifFile(40, 30, 16, 0, ImageData(indices, 4));
  for (std::size_t n = 0; n < whole.size(); ++n) {
    TGifPicture r;
    const TGifStatus status = ReadGif(r, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n)));
    if (!r.HasPicture()) continue;
    ASSERT_EQ(r.Indices.size(), indices.size()) << n;
    // A prefix of the rows, then zeros.
    std::size_t same = 0;
    while (same < indices.size() && r.Indices[same] == indices[same]) ++same;
    for (std::size_t i = same; i < indices.size(); ++i) ASSERT_EQ(r.Indices[i], 0) << "cut at " << n;
    EXPECT_EQ(status == TGifStatus::Whole, same == indices.size()) << "cut at " << n;
  }
}

}  // namespace
}  // namespace editor::pictures
