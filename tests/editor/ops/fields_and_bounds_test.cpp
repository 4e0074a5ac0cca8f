// Text fields on file handles, and the scene's bounds.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "editor/ops/file_fields.h"
#include "editor/ops/scene_bounds.h"
#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before open reads it. The raw descriptor is returned, or -1.
int OpenWith(const std::string& name, const std::string& content) {
  std::ofstream(name, std::ios::binary) << content;
  return ::open(name.c_str(), O_RDONLY);
}

// WriteText returns the number of bytes written: 6 for "Daxel,", 0 for the empty string and -1 for
// an invalid handle.
TEST(FileFields, WriteTextWritesTheCharactersWithoutTheTerminator) {
  const int handle = ::open("write.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(WriteText(handle, "Daxel,"), 6);
  EXPECT_EQ(WriteText(handle, ""), 0);
  ::close(handle);
  std::ifstream in("write.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Daxel,");
  EXPECT_EQ(WriteText(-1, "x"), -1);
}

// Code 19 is 0x13. The 40 sevens yield 29 characters; the thirtieth is consumed but not returned,
// so the next field holds the remaining 10 up to the comma.
TEST(FileFields, ReadFieldStopsAtACommaCode19OrTheThirtiethCharacter) {
  const std::string digits(40, '7');
  const int handle = OpenWith("fields.txt", "12,ab\x13" + digits + ",tail");
  ASSERT_GE(handle, 0);
  EXPECT_EQ(ReadField(handle), "12");
  EXPECT_EQ(ReadField(handle), "ab");
  EXPECT_EQ(ReadField(handle), digits.substr(0, 29));
  EXPECT_EQ(ReadField(handle), digits.substr(0, 10));  // the rest after the thirtieth
  EXPECT_EQ(ReadField(handle), "tail");                // the end of the file ends the field
  EXPECT_EQ(ReadField(handle), "");
  ::close(handle);
}

// Even entries take maxima and odd entries take minima, each seeded at ∓1000. The ball at 5000
// with radius 10 raises every maximum to 5010, and the tag's x of -3000 sets entry 1. The tag's y
// of 2000 and z of 1500 do not undercut 1000.
TEST(SceneBounds, StartsAtAThousandAndWidensByEveryPoint) {
  auto d = Drawing();
  double bounds[6];
  auto measure = [&] { SceneBounds(&bounds[0], &bounds[1], &bounds[2], &bounds[3], &bounds[4], &bounds[5], d.get()); };
  measure();
  EXPECT_EQ(bounds[0], -1000);
  EXPECT_EQ(bounds[1], 1000);
  EXPECT_EQ(bounds[4], -1000);
  EXPECT_EQ(bounds[5], 1000);

  d->AddBol(5000, 5000, 5000, 10, Material(), 1, BOL_WHOLE);
  d->AddTag(-3000, 2000, 1500, "t");
  d->AddTextureBitmap(1, 1, "t");
  measure();
  EXPECT_EQ(bounds[0], 5010);
  EXPECT_EQ(bounds[1], -3000);
  EXPECT_EQ(bounds[2], 5010);
  EXPECT_EQ(bounds[3], 1000);  // nothing lies below y = 1000 but the start value
  EXPECT_EQ(bounds[4], 5010);
  EXPECT_EQ(bounds[5], 1000);
}

}  // namespace
}  // namespace editor::ops
