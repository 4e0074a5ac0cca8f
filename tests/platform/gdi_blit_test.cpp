// Contract of memory contexts, bitmaps and block transfers: exact copies,
// raster operations, stretching, pattern brushes, device-independent bitmaps
// and .BMP files, with hostile sizes refused.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "gdi_test_support.h"

namespace {

using gdi_test::Canvas;

// A memory context with a bitmap of its own, filled with seeded noise.
struct Memory {
  // Seeding the generator makes the noise repeat, so two Memory objects of one size and seed hold
  // the same pixels. The previous object is kept in old so the destructor can put it back.
  Memory(int width, int height, unsigned seed = 7) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, width, height);
    old = SelectObject(dc, bitmap);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) SetPixel(dc, x, y, random());
  }
  // Puts the original object back before deleting anything, because the MemoryContexts test shows
  // that DeleteObject refuses a bitmap while it is selected into a context.
  ~Memory() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  // Reads through the context, so tests compare against the colour as the bitmap actually stored
  // it, not the noise value passed to SetPixel.
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// The copy maps canvas (5,7) to source (0,0) and canvas (24,16) to source (19,9). BLACKNESS reads
// no source, so a null source context is accepted.
TEST(BitBlt, SrccopyAndBlacknessAreExactAndStayInTheirRectangle) {
  Memory source(20, 10);
  Canvas canvas(40, 30);
  ASSERT_TRUE(BitBlt(canvas.dc, 5, 7, 20, 10, source.dc, 0, 0, SRCCOPY));
  ASSERT_TRUE(BitBlt(canvas.dc, 30, 0, 5, 4, nullptr, 0, 0, BLACKNESS));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      // A Canvas starts out at 0x808080, so that is the expected colour wherever neither blit
      // reached.
      COLORREF want = 0x808080;
      if (x >= 5 && x < 25 && y >= 7 && y < 17) want = source.At(x - 5, y - 7);
      if (x >= 30 && x < 35 && y < 4) want = 0;
      ASSERT_EQ(canvas.surface.Get(x, y), want) << x << "," << y;
    }
  }
  // A source rectangle reaching past the bitmap copies only what is there.
  Canvas partial(10, 10);
  // From (15,5) only a 5 x 5 block of the 20 x 10 source exists. Canvas (4,4) takes the last
  // source pixel (19,9), while (5,4) and (4,5) would fall at source x=20 or y=10 and stay grey.
  BitBlt(partial.dc, 0, 0, 10, 10, source.dc, 15, 5, SRCCOPY);
  EXPECT_EQ(partial.surface.Get(4, 4), source.At(19, 9));
  EXPECT_EQ(partial.surface.Get(5, 4), 0x808080u);
  EXPECT_EQ(partial.surface.Get(4, 5), 0x808080u);
}

// The blit shifts a row right by 3 within one bitmap. A left-to-right copy that wrote before
// reading would feed columns 0..2 forward again and repeat them every three pixels, instead of
// giving the shifted row.
TEST(BitBlt, CopyWithinOneSurfaceReadsTheSourceBeforeWriting) {
  Memory memory(30, 5);
  std::vector<COLORREF> row;
  // Snapshot of row 2 taken before the blit, as the reference for the shifted row.
  for (int x = 0; x < 30; ++x) row.push_back(memory.At(x, 2));
  BitBlt(memory.dc, 3, 0, 27, 5, memory.dc, 0, 0, SRCCOPY);
  for (int x = 3; x < 30; ++x) ASSERT_EQ(memory.At(x, 2), row[std::size_t(x - 3)]) << x;
}

// Each case starts on a fresh canvas of D with brush P selected. Only the centre pixel may change,
// and corner (0,0) must stay D. Worked case: SRCAND gives 0x123456 & 0x0F0F0F = 0x020406.
TEST(BitBlt, RasterOperationsCombinePatternSourceAndDestination) {
  const COLORREF S = 0x123456, D = 0x0F0F0F, P = 0x00FF00;
  struct Case {
    DWORD rop;
    COLORREF want;
  };
  // Results that use ~ are masked to 24 bits because ~ also sets the top byte. For example,
  // ~0x123456 is 0xFFEDCBA9, which masks to 0xEDCBA9.
  const Case cases[] = {
      {SRCCOPY, S},         {NOTSRCCOPY, ~S & 0xFFFFFF},   {BLACKNESS, 0},
      {WHITENESS, 0xFFFFFF}, {PATCOPY, P},                  {SRCINVERT, S ^ D},
      {SRCAND, S & D},      {SRCPAINT, S | D},             {DSTINVERT, ~D & 0xFFFFFF},
      {PATINVERT, P ^ D},   {MERGECOPY, P & S},            {MERGEPAINT, (~S | D) & 0xFFFFFF},
      {SRCERASE, S & ~D},   {NOTSRCERASE, ~(S | D) & 0xFFFFFF}, {PATPAINT, (P | ~S | D) & 0xFFFFFF},
  };
  Memory source(1, 1);
  SetPixel(source.dc, 0, 0, S);
  for (const Case& c : cases) {
    Canvas canvas(3, 3, D);
    HBRUSH brush = CreateSolidBrush(P);
    HGDIOBJ old = SelectObject(canvas.dc, brush);
    BitBlt(canvas.dc, 1, 1, 1, 1, source.dc, 0, 0, c.rop);
    EXPECT_EQ(canvas.surface.Get(1, 1), c.want) << std::hex << c.rop;
    EXPECT_EQ(canvas.surface.Get(0, 0), D);
    SelectObject(canvas.dc, old);
    DeleteObject(brush);
  }
  // Operations without a source work through PatBlt; others are refused there.
  Canvas canvas(3, 3, D);
  // DSTINVERT reads no source, so PatBlt does it. SRCCOPY needs a source and PatBlt returns false.
  EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 3, 3, DSTINVERT));
  EXPECT_EQ(canvas.surface.Get(2, 2), ~D & 0xFFFFFF);
  EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 3, 3, SRCCOPY));
}

// The 4 x 2 source grows to 40 x 2, so x/10 picks the source column: destination 0..9 comes from
// column 0 and 30..39 from column 3. Row 2 lies outside the 2-row destination and stays grey.
TEST(StretchBlt, TakesTheNearestSourcePixelAndMirrorsOnNegativeSizes) {
  Memory source(4, 2);
  Canvas grown(40, 4);
  // Growing: each source column covers a run of ten destination columns.
  StretchBlt(grown.dc, 0, 0, 40, 2, source.dc, 0, 0, 4, 2, SRCCOPY);
  for (int x = 0; x < 40; ++x) {
    ASSERT_EQ(grown.surface.Get(x, 0), source.At(x / 10, 0)) << x;
    ASSERT_EQ(grown.surface.Get(x, 1), source.At(x / 10, 1)) << x;
  }
  EXPECT_EQ(grown.surface.Get(0, 2), 0x808080u);

  // Shrinking takes the pixel under each destination pixel's centre.
  Canvas shrunk(2, 1);
  // The scale is 2 on both axes. Destination centre x=0.5 maps to source 1.0 and x=1.5 maps to
  // 3.0. The row centre 0.5 maps to source row 1.
  StretchBlt(shrunk.dc, 0, 0, 2, 1, source.dc, 0, 0, 4, 2, SRCCOPY);
  EXPECT_EQ(shrunk.surface.Get(0, 0), source.At(1, 1));
  EXPECT_EQ(shrunk.surface.Get(1, 0), source.At(3, 1));

  Canvas mirrored(4, 2);
  // A width of -4 from x=3 covers destination columns 3 down to 0, so destination x takes source
  // column 3-x.
  StretchBlt(mirrored.dc, 3, 0, -4, 2, source.dc, 0, 0, 4, 2, SRCCOPY);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(mirrored.surface.Get(x, 0), source.At(3 - x, 0));
}

// The tile bitmap is deleted right after the brush is made, yet the fill still works. Pixel (x,y)
// takes tile (x%2, y%2) counted from the device origin, not from the rectangle: (1,1) gets tile
// (1,1) white, (2,2) gets (0,0), (3,2) gets (1,0), and (6,5) gets (0,1).
TEST(Brushes, PatternsTileFromTheDeviceOriginAndOutliveTheirBitmap) {
  HBITMAP tile = CreateCompatibleBitmap(nullptr, 2, 2);
  platform::Surface* pixels = platform::SurfaceOfBitmap(tile);
  pixels->Set(0, 0, 0x0000FF);
  pixels->Set(1, 0, 0x00FF00);
  pixels->Set(0, 1, 0xFF0000);
  pixels->Set(1, 1, 0xFFFFFF);
  HBRUSH brush = CreatePatternBrush(tile);
  ASSERT_TRUE(DeleteObject(tile));
  Canvas canvas(8, 8);
  const RECT rect{1, 1, 7, 6};
  ASSERT_TRUE(FillRect(canvas.dc, &rect, brush));
  EXPECT_EQ(canvas.surface.Get(1, 1), 0xFFFFFFu);
  EXPECT_EQ(canvas.surface.Get(2, 2), 0x0000FFu);
  EXPECT_EQ(canvas.surface.Get(3, 2), 0x00FF00u);
  EXPECT_EQ(canvas.surface.Get(6, 5), 0xFF0000u);
  // The rectangle's right and bottom edges are exclusive, so column 7 and row 6 stay grey.
  EXPECT_EQ(canvas.surface.Get(7, 5), 0x808080u);
  EXPECT_EQ(canvas.surface.Get(6, 6), 0x808080u);
  DeleteObject(brush);
  // An integer cast to a brush handle that no call here created is refused with 0.
  EXPECT_EQ(FillRect(canvas.dc, &rect, reinterpret_cast<HBRUSH>(std::uintptr_t(13))), 0);
}

// A bitmap can sit in only one memory context and never in a window context. While it is selected,
// deletion is refused but GetObject still reports its size. Once first takes its old object back,
// second can select the bitmap. Deleting second releases it, so the later DeleteObject succeeds. A
// context deleted once cannot be deleted again.
TEST(MemoryContexts, BitmapsGoIntoOneMemoryContextAtATime) {
  Canvas window;
  HDC first = CreateCompatibleDC(window.dc);
  HDC second = CreateCompatibleDC(window.dc);
  HBITMAP bitmap = CreateCompatibleBitmap(window.dc, 12, 7);
  HGDIOBJ old = SelectObject(first, bitmap);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  EXPECT_EQ(SelectObject(window.dc, bitmap), nullptr) << "window contexts take no bitmap";
  EXPECT_FALSE(DeleteObject(bitmap));
  BITMAP info{};
  ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmWidth, 12);
  EXPECT_EQ(info.bmHeight, 7);
  EXPECT_EQ(SelectObject(first, old), bitmap);
  EXPECT_NE(SelectObject(second, bitmap), nullptr);
  EXPECT_TRUE(DeleteDC(second)) << "deleting a context frees its bitmap";
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(first));
  EXPECT_FALSE(DeleteDC(first));
}

TEST(MemoryContexts, BitmapSizes) {
  struct Case {
    int width, height, wantWidth, wantHeight;
  };
  // A zero side gives a 1 x 1 bitmap. Refused sizes give a null handle, GetObject leaves info
  // zeroed, and so 0 x 0 is expected. 8192 x 8193 is 67,117,056 pixels, just over 2^26 =
  // 67,108,864, so it is refused although both sides are legal.
  const Case cases[] = {{0, 5, 1, 1}, {7, 0, 1, 1}, {-1, 5, 0, 0}, {5, -1, 0, 0},
                        {40000, 2, 0, 0}, {30000, 30000, 0, 0}, {300, 200, 300, 200},
                        // The published limits: a side of 32767, 2^26 pixels in all.
                        {platform::kMaxBitmapSide, 1, platform::kMaxBitmapSide, 1},
                        {platform::kMaxBitmapSide + 1, 1, 0, 0}, {8192, 8193, 0, 0}};
  for (const Case& c : cases) {
    HBITMAP b = CreateCompatibleBitmap(nullptr, c.width, c.height);
    BITMAP info{};
    GetObject(b, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, c.wantWidth) << c.width << " x " << c.height;
    EXPECT_EQ(info.bmHeight, c.wantHeight) << c.width << " x " << c.height;
    if (b) DeleteObject(b);
  }
}

// Row 0 bytes 0x80 and 0x40 set bit 7 of the first byte (x=0) and bit 6 of the second (x=9). Row
// 1's 0x80 in its second byte sets x=8.
TEST(MemoryContexts, CreateBitmapReadsRowsPaddedToSixteenBits) {
  // 10 x 2 at one bit a pixel: two bytes a row, 1 = white.
  const BYTE mono[] = {0b10000000, 0b01000000, 0b00000000, 0b10000000};
  HBITMAP b = CreateBitmap(10, 2, 1, 1, mono);
  platform::Surface* s = platform::SurfaceOfBitmap(b);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Get(0, 0), 0xFFFFFFu);
  EXPECT_EQ(s->Get(1, 0), 0u);
  EXPECT_EQ(s->Get(9, 0), 0xFFFFFFu);
  EXPECT_EQ(s->Get(8, 1), 0xFFFFFFu);
  EXPECT_EQ(s->Get(0, 1), 0u);
  DeleteObject(b);
  // 3 x 1 at 24 bits: nine bytes and one of padding.
  const BYTE colour[] = {0x10, 0x20, 0x30, 0, 0, 0, 0xFF, 0, 0, 0};
  // Each pixel is stored blue, green, red, so bytes 0x10,0x20,0x30 read as RGB(0x30,0x20,0x10).
  // Bytes 6..8 (FF,0,0) give pure blue.
  b = CreateBitmap(3, 1, 1, 24, colour);
  EXPECT_EQ(platform::SurfaceOfBitmap(b)->Get(0, 0), RGB(0x30, 0x20, 0x10));
  EXPECT_EQ(platform::SurfaceOfBitmap(b)->Get(2, 0), RGB(0, 0, 0xFF));
  DeleteObject(b);
  // The same bytes at 8 bits a pixel are refused.
  EXPECT_EQ(CreateBitmap(3, 1, 1, 8, colour), nullptr);
}

// GetNearestColor drops the top byte of 0xFF800000 and returns 0x800000. SetPixel fails, while
// Rectangle reports success with nothing to draw on. A printer driver name gives no context.
TEST(DisplayContext, ReportsEnoughColoursAndDrawsNowhere) {
  HDC display = CreateDC("display", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  EXPECT_GE(GetDeviceCaps(display, NUMCOLORS), 3);
  EXPECT_EQ(GetDeviceCaps(display, HORZRES), platform::DisplayWidth());
  EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSY), 96);
  EXPECT_EQ(GetNearestColor(display, 0xFF800000), 0x800000u);
  EXPECT_EQ(SetPixel(display, 0, 0, 0), CLR_INVALID);
  EXPECT_TRUE(Rectangle(display, 0, 0, 10, 10));
  EXPECT_TRUE(DeleteDC(display));
  EXPECT_EQ(CreateDC("WINSPOOL", "printer", nullptr, nullptr), nullptr);
}

// ---- Device-independent bitmaps ---------------------------------------

// A header, colour table and bits laid out as in memory after a .BMP file's
// first 14 bytes.
struct Dib {
  // biSize 40 is the header's own size, and the colour table follows it in block. Entry i is blue
  // i*10, green i*20, red 255-i. Color applies the same BYTE wraps, so i=200 gives blue 208 on
  // both sides.
  Dib(int width, int height, int bits, int colors) {
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bits);
    block.resize(40 + 4 * std::size_t(colors));
    for (int i = 0; i < colors; ++i) {
      RGBQUAD q{BYTE(i * 10), BYTE(i * 20), BYTE(255 - i), 0};
      std::memcpy(block.data() + 40 + 4 * i, &q, 4);
    }
  }
  COLORREF Color(int i) const { return RGB(BYTE(255 - i), BYTE(i * 20), BYTE(i * 10)); }
  HBITMAP Make(const std::vector<BYTE>& pixels) {
    // Copies the header in at each call, so changes made to header after construction take effect.
    std::memcpy(block.data(), &header, 40);
    return CreateDIBitmap(nullptr, &header, CBM_INIT, pixels.data(),
                          reinterpret_cast<const BITMAPINFO*>(block.data()), DIB_RGB_COLORS);
  }
  BITMAPINFOHEADER header{};
  std::vector<BYTE> block;
};

// Reads the bitmap's surface directly, with no context selected.
COLORREF PixelOf(HBITMAP b, int x, int y) { return platform::SurfaceOfBitmap(b)->Get(x, y); }

TEST(CreateDIBitmap, ReadsOneFourAndEightBitRowsBottomUp) {
  // 3 x 2 pixels; the first stored row is the bottom one.
  struct Case {
    int bits;
    std::vector<BYTE> rows;
    int bottom[3], top[3];
  };
  // Rows are padded to four bytes, and the leftmost pixel sits in the high bits. 0x12,0x30 at 4
  // bits gives indices 1,2,3. 0b10100000 at 1 bit gives 1,0,1.
  const Case cases[] = {
      {1, {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}, {1, 0, 1}, {0, 1, 0}},
      {4, {0x12, 0x30, 0, 0, 0xF4, 0x50, 0, 0}, {1, 2, 3}, {15, 4, 5}},
      {8, {7, 8, 9, 0, 200, 201, 202, 0}, {7, 8, 9}, {200, 201, 202}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    Dib dib(3, 2, c.bits, 1 << c.bits);
    HBITMAP b = dib.Make(c.rows);
    ASSERT_NE(b, nullptr);
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(PixelOf(b, x, 1), dib.Color(c.bottom[x])) << x;
      EXPECT_EQ(PixelOf(b, x, 0), dib.Color(c.top[x])) << x;
    }
    DeleteObject(b);
  }
}

// Depths 2, 16 and 32 and compression 1 are refused. The first bits row is y=2 (indices 1 and 5)
// and the second is y=1 (indices 2 and 3). Index 5 is past the 4-entry table and gives black.
// biSizeImage 8 covers only two 4-byte rows, so y=0 stays black.
TEST(CreateDIBitmap, RefusesWhatItCannotDrawAndReadsNoFurtherThanTheBits) {
  Dib dib(4, 3, 8, 256);
  for (int bits : {2, 16, 32}) {
    dib.header.biBitCount = WORD(bits);
    EXPECT_EQ(dib.Make(std::vector<BYTE>(64)), nullptr) << bits;
  }
  dib.header.biBitCount = 8;
  dib.header.biCompression = 1;
  EXPECT_EQ(dib.Make(std::vector<BYTE>(64)), nullptr);
  dib.header.biCompression = BI_RGB;

  // A table shorter than the depth's gives black beyond its end; the image
  // size bounds the bytes read, so the top row stays black.
  dib.header.biClrUsed = 4;
  dib.header.biSizeImage = 8;
  std::vector<BYTE> bits = {1, 5, 0, 0, 2, 3, 0, 0};
  HBITMAP b = dib.Make(bits);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(PixelOf(b, 0, 2), dib.Color(1));
  EXPECT_EQ(PixelOf(b, 1, 2), 0u);
  EXPECT_EQ(PixelOf(b, 1, 1), dib.Color(3));
  EXPECT_EQ(PixelOf(b, 0, 0), 0u);
  DeleteObject(b);

  // A width of 100000 is past the largest side in BitmapSizes and is refused.
  dib.header.biWidth = 100000;
  EXPECT_EQ(dib.Make(bits), nullptr);
}

// A .BMP file of 2 x 2 pixels at 24 bits.
std::vector<BYTE> BmpFile() {
  // The 14-byte file header and 40-byte info header make 54 bytes. Two 3-byte pixels pad to 8
  // bytes a row, making 16 bytes of pixels. Fields written: file size at 2, pixel offset at 10,
  // header size at 14, width at 18, height at 22, planes at 26, depth at 28.
  std::vector<BYTE> f(54 + 16, 0);
  auto put32 = [&](std::size_t at, DWORD v) { std::memcpy(f.data() + at, &v, 4); };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, DWORD(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 2);
  f[26] = 1;
  f[28] = 24;
  const BYTE rows[16] = {0, 0, 255, 0, 255, 0, 0, 0,  // bottom: red, green
                         255, 0, 0, 255, 255, 255, 0, 0};  // top: blue, white
  std::memcpy(f.data() + 54, rows, 16);
  return f;
}

TEST(BmpFiles, MakeBitmapsAndRefuseDamagedFiles) {
  std::vector<BYTE> file = BmpFile();
  HBITMAP b = platform::CreateBitmapFromBmpFile(file.data(), file.size());
  ASSERT_NE(b, nullptr);
  // The first stored row is the bottom one, y=1.
  EXPECT_EQ(PixelOf(b, 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(b, 1, 1), RGB(0, 255, 0));
  EXPECT_EQ(PixelOf(b, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(b, 1, 0), RGB(255, 255, 255));
  DeleteObject(b);

  // Cut short inside the pixels: the rows that are there, black above.
  b = platform::CreateBitmapFromBmpFile(file.data(), 54 + 10);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(PixelOf(b, 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(b, 0, 0), 0u);
  DeleteObject(b);

  // Each damage patches one byte of a fresh copy. Bytes 13, 17 and 21 are the top bytes of the
  // little-endian pixel offset, header size and width, which makes each field huge.
  auto damaged = [&](std::size_t at, BYTE value) {
    std::vector<BYTE> copy = file;
    copy[at] = value;
    return platform::CreateBitmapFromBmpFile(copy.data(), copy.size());
  };
  EXPECT_EQ(damaged(0, 'X'), nullptr) << "signature";
  EXPECT_EQ(damaged(13, 0x7F), nullptr) << "pixels beyond the file";
  EXPECT_EQ(damaged(17, 0x7F), nullptr) << "header beyond the file";
  EXPECT_EQ(damaged(21, 0x7F), nullptr) << "hostile width";
  // Thirty bytes cannot hold both headers.
  EXPECT_EQ(platform::CreateBitmapFromBmpFile(file.data(), 30), nullptr);
  EXPECT_EQ(platform::CreateBitmapFromBmpFile(nullptr, 0), nullptr);
}

}  // namespace
