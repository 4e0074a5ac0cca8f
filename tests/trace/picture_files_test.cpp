// The TGA picture file and the BMP screen snapshot: names, header bytes,
// and the files as an independent reader (ImageMagick's convert) sees them.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "owl/streams.h"
#include "renderlib/screen_bmp.h"
#include "trace/tga_file.h"
#include "trace_test_support.h"
#include "winapi/surface.h"

// Declared for posix_spawnp, which then hands convert this process's own environment, PATH
// included.
extern char** environ;

namespace trace {
namespace {

using renderlib::BmpRowSize;
using renderlib::SaveScreenBmp;
using renderlib::ScreenBmpHeader;

// Reads the whole file as bytes; a file that cannot be opened yields an empty vector rather than
// an error.
std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits PATH at each colon and asks whether dir/program may be executed. The last entry is tried
// too, because a missing colon is clamped to the string's end: "a:b" tries "a/convert", then
// "b/convert", then stops once start passes the size.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Has convert turn a picture file into a binary PPM and reads that:
// width, height and the RGB bytes.  False when convert fails.
bool ReadWithConvert(const std::string& file, int& width, int& height, std::vector<unsigned char>& rgb) {
  // The PPM is written beside the picture under the picture's name with ".ppm" added, so each
  // test's files stay apart.
  const std::string out = file + ".ppm";
  std::vector<std::string> args = {"convert", file, "-depth", "8", "ppm:" + out};
  std::vector<char*> argv;
  // The pointers point into args, which must outlive argv until the spawn is done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "convert", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // A failed wait, a death by signal or any nonzero exit status all count as failure.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  return testing::ReadPpm(out, width, height, rgb);
}

// GTEST_SKIP returns from the test, so checks placed before this macro still run and count when
// convert is missing.
#define REQUIRE_CONVERT()                                                                            \
  if (!OnPath("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed: the files are not " \
                                          "read back by an independent reader";

// A picture whose every pixel differs from its mirror images: red grows
// to the right, green downwards.
platform::Surface Gradient(int width, int height) {
  platform::Surface image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.Set(x, y, RGB(x * 255 / (width - 1), y * 255 / (height - 1), 77));
  return image;
}

TEST(TgaFileName, CutsTheFileNameAtItsFirstDot) {
  const struct {
    const char* drawing;
    const char* picture;
  } cases[] = {
      {"temp.$$$", "temp.TGA"},
      {"C:\\daxel\\room.3d", "C:\\daxel\\room.TGA"},
      {"/home/u/my.scenes/a.3d", "/home/u/my.scenes/a.TGA"},
      {"./a.3d", "./a.TGA"},
      {"a.b.3d", "a.TGA"},
      {"/home/u/my.scenes/a.b.3d", "/home/u/my.scenes/a.TGA"},
      {"noname", "noname.TGA"},
      {"my.scenes/room", "my.scenes/room.TGA"},
      {".3d", ".3d.TGA"},  // a dot that opens the file name is part of it
      {"dir/.scene.3d", "dir/.scene.TGA"},
      {"dir/", "dir/.TGA"},
      {"x.TGA.3d", "x.TGA"},
      {"shot.tga", "shot.tga.TGA"},  // never the drawing itself
      {"shot.TGA", "shot.TGA.TGA"},
  };
  for (const auto& c : cases) EXPECT_EQ(TgaFileName(c.drawing), c.picture) << c.drawing;
}

TEST(TgaFile, HeaderAndLinesAsTheFormatLaysThemDown) {
  const auto h = TgaHeader(326, 262);
  // Sizes are little-endian: 326 = 0x146 gives 0x46 0x01 and 262 = 0x106 gives 0x06 0x01. Type 2
  // marks uncompressed true colour, 24 is the bits per pixel, and bit 5 of the last byte puts the
  // first line at the top.
  const std::vector<unsigned char> expected = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x46, 0x01, 0x06, 0x01, 24, 0x20};
  EXPECT_EQ(std::vector<unsigned char>(h.begin(), h.end()), expected);

  // A line from the three channel buffers: blue, green, red per pixel.
  {
    ofpstream out("line.tga");
    const std::uint8_t red[] = {1, 4}, green[] = {2, 5}, blue[] = {3, 6};
    WriteTgaLine(out, red, green, blue, 2);
    ASSERT_TRUE(out.close());
  }
  // The bytes come out blue, green, red: pixel 0 is 3 2 1 and pixel 1 is 6 5 4.
  EXPECT_EQ(FileBytes("line.tga"), (std::vector<unsigned char>{3, 2, 1, 6, 5, 4}));

  const platform::Surface image = Gradient(326, 262);
  ASSERT_TRUE(WriteTgaFile("picture.tga", image));
  const auto bytes = FileBytes("picture.tga");
  // An 18-byte header and 3 bytes per pixel, with no padding between lines.
  ASSERT_EQ(bytes.size(), 18u + 326u * 262u * 3u);
  // The last pixel of the first line: red 255, green 0.
  EXPECT_EQ(bytes[18 + 325 * 3 + 2], 255);
  EXPECT_EQ(bytes[18 + 325 * 3 + 1], 0);
}

TEST(TgaFile, ReadsBackInAnIndependentReader) {
  REQUIRE_CONVERT();
  const platform::Surface image = Gradient(61, 37);
  ASSERT_TRUE(WriteTgaFile("gradient.tga", image));
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  ASSERT_TRUE(ReadWithConvert("gradient.tga", width, height, rgb));
  ASSERT_EQ(width, 61);
  ASSERT_EQ(height, 37);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &rgb[(std::size_t(y) * width + x) * 3];
      wrong += image.Get(x, y) != RGB(p[0], p[1], p[2]);
    }
  EXPECT_EQ(wrong, 0);
}

TEST(TgaFile, ATraceStoppedEarlyLeavesAWholePictureOfItsLines) {
  const std::uint8_t red[4] = {10, 20, 30, 40}, green[4] = {1, 2, 3, 4}, blue[4] = {0, 0, 0, 255};
  {
    // A longer file already stands under this name, so the size check below fails if Open leaves
    // its tail behind.
    std::ofstream("stopped.tga") << "an older file of the name, longer than the picture will be ...";
    TTgaFile file;
    ASSERT_TRUE(file.Open("stopped.tga", 4, 5));
    for (int y = 0; y < 3; ++y) file.WriteLine(red, green, blue);
    EXPECT_TRUE(file.Close());
  }
  const auto bytes = FileBytes("stopped.tga");
  // The header plus 3 lines of 4 pixels at 3 bytes each: 18 + 36 = 54.
  ASSERT_EQ(bytes.size(), 18u + 3u * 4u * 3u);
  EXPECT_EQ(bytes[12], 4);
  // Byte 14 is the low byte of the height, rewritten on Close to the number of lines actually
  // written.
  EXPECT_EQ(bytes[14], 3);  // the lines written, not the 5 of the picture
  EXPECT_EQ(bytes[15], 0);
  EXPECT_EQ(bytes[17], 0x20);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 18 + 9, bytes.begin() + 18 + 12),
            (std::vector<unsigned char>{255, 4, 40}));

  REQUIRE_CONVERT();
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  ASSERT_TRUE(ReadWithConvert("stopped.tga", width, height, rgb));
  EXPECT_EQ(width, 4);
  EXPECT_EQ(height, 3);
  // The PPM holds red, green, blue, so byte 9 is pixel 3's red and byte 11 its blue.
  EXPECT_EQ(rgb[9], 40);  // pixel (3, 0): red 40, green 4, blue 255
  EXPECT_EQ(rgb[11], 255);
}

TEST(ScreenBmp, HeaderOfAScreen) {
  const auto h = ScreenBmpHeader(640, 480);
  // The header's fields are read as little-endian 32- and 16-bit numbers.
  auto u32 = [&](int at) { return std::uint32_t(h[at] | h[at + 1] << 8 | h[at + 2] << 16 | h[at + 3] << 24); };
  auto u16 = [&](int at) { return std::uint32_t(h[at] | h[at + 1] << 8); };
  EXPECT_EQ(h[0], 'B');
  EXPECT_EQ(h[1], 'M');
  // The 54-byte header plus 480 rows of 640 * 3 = 1920 bytes; 1920 is already a multiple of 4.
  EXPECT_EQ(u32(2), 54u + 480u * 1920u);
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 640u);
  EXPECT_EQ(u32(22), 480u);
  EXPECT_EQ(u16(26), 1u);
  EXPECT_EQ(u16(28), 24u);
  EXPECT_EQ(u32(30), 0u);
  EXPECT_EQ(u32(34), 0u);
  EXPECT_EQ(u32(38), 2285u);
  EXPECT_EQ(u32(42), 1714u);
  EXPECT_EQ(u32(46), 0u);
  EXPECT_EQ(u32(50), 0u);
  EXPECT_EQ(BmpRowSize(640), 1920u);
  // Rows are padded to a multiple of 4 bytes: 641 * 3 = 1923 rounds up to 1924.
  EXPECT_EQ(BmpRowSize(641), 1924u);  // 1923 bytes of pixels and one zero byte
}

TEST(ScreenBmp, HoldsThePictureInItsTopLeftCorner) {
  const platform::Surface image = Gradient(326, 262);
  ASSERT_TRUE(SaveScreenBmp("screen.bmp", image, 326, 262, 641, 480));
  const auto bytes = FileBytes("screen.bmp");
  // The file covers the whole 641 × 480 screen, not just the 326 × 262 picture.
  ASSERT_EQ(bytes.size(), 54u + 480u * 1924u);
  // The file's last row is the screen's top row: pixel (0, 0) first, the
  // fill byte after the 641st pixel.
  const std::size_t top = 54 + std::size_t(479) * 1924;
  EXPECT_EQ(bytes[top + 2], GetRValue(image.Get(0, 0)));
  EXPECT_EQ(bytes[top + 325 * 3 + 2], 255);
  // Pixel 326 lies just right of the picture and must be black.
  EXPECT_EQ(bytes[top + 326 * 3 + 2], 0);
  EXPECT_EQ(bytes[top + 1923], 0);

  REQUIRE_CONVERT();
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  ASSERT_TRUE(ReadWithConvert("screen.bmp", width, height, rgb));
  ASSERT_EQ(width, 641);
  ASSERT_EQ(height, 480);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &rgb[(std::size_t(y) * width + x) * 3];
      // Everything outside the picture's top-left corner is expected to be black.
      const COLORREF expected = x < 326 && y < 262 ? image.Get(x, y) : RGB(0, 0, 0);
      wrong += expected != RGB(p[0], p[1], p[2]);
    }
  EXPECT_EQ(wrong, 0);
}

TEST(ScreenBmp, SaysWhenItCouldNotWrite) {
  const platform::Surface image(4, 4);
  EXPECT_FALSE(SaveScreenBmp("no/such/folder/screen.bmp", image, 4, 4, 640, 480));
  // A screen of zero width is refused, and the file is left empty or never made.
  EXPECT_FALSE(SaveScreenBmp("empty.bmp", image, 4, 4, 0, 480));
  EXPECT_TRUE(FileBytes("empty.bmp").empty());
}

}  // namespace
}  // namespace trace
