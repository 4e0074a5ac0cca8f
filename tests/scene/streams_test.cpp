// The binary file streams: little-endian numbers, reads past the end, the
// remaining-bytes count and atomic replacement.
#include "owl/streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_bytes.h"

namespace {

namespace fs = std::filesystem;

// Keeps every test's files in one directory under the working directory, created on first use.
std::string Path(const char* name) {
  fs::create_directories("streams_test");
  return (fs::path("streams_test") / name).string();
}

// FileBytes builds the expected bytes independently, so the writer and the reader are each checked
// against the byte layout, not just against each other. After the 22 bytes of numbers are read,
// one byte is left.
TEST(BinaryStreams, NumbersAreLittleEndianBothWays) {
  const std::string path = Path("numbers.bin");
  {
    ofpstream os(path.c_str());
    os << std::int16_t(-2) << std::int32_t(0x01020304) << std::uint32_t(0xA0B0C0D0) << 1.5f << -0.25
       << char('z');
    ASSERT_TRUE(os.close());
  }
  FileBytes expected;
  expected.i16(-2).i32(0x01020304).u32(0xA0B0C0D0).f32(1.5f).f64(-0.25).u8('z');
  EXPECT_EQ(ReadAll(path), expected.bytes());

  ifpstream is(path.c_str());
  std::int16_t a;
  std::int32_t b;
  std::uint32_t c;
  float d;
  double e;
  EXPECT_EQ(is.remaining(), expected.size());
  is >> a >> b >> c >> d >> e;
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 0x01020304);
  EXPECT_EQ(c, 0xA0B0C0D0u);
  EXPECT_EQ(d, 1.5f);
  EXPECT_EQ(e, -0.25);
  EXPECT_EQ(is.remaining(), 1u);
  EXPECT_EQ(is.readByte(), 'z');
  EXPECT_TRUE(is.good());
  // The read past the end must overwrite the 99 with 0 and set both eof and fail.
  std::int32_t past = 99;
  is >> past;
  EXPECT_EQ(past, 0) << "a read past the end gives zeros";
  EXPECT_TRUE(is.eof());
  EXPECT_TRUE(is.fail());
}

TEST(BinaryStreams, LargeTransfersCrossTheBufferIntact) {
  const std::string path = Path("large.bin");
  // Over 3 MiB with an odd tail, mixing bulk and single-byte calls at uneven offsets, so buffer
  // boundaries fall inside transfers of both kinds.
  std::vector<std::uint8_t> data(3 * 1024 * 1024 + 17);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i * 7 + i / 251);
  {
    ofpstream os(path.c_str());
    os.writeBytes(data.data(), 1000);
    for (std::size_t i = 1000; i < 5000; ++i) os.writeByte(data[i]);
    os.writeBytes(data.data() + 5000, data.size() - 5000);
    ASSERT_TRUE(os.close());
  }
  ifpstream is(path.c_str());
  std::vector<std::uint8_t> back(data.size());
  is.readBytes(back.data(), 3);
  for (std::size_t i = 3; i < 70000; ++i) back[i] = is.readByte();
  is.readBytes(back.data() + 70000, back.size() - 70000);
  EXPECT_TRUE(is.good());
  EXPECT_EQ(is.remaining(), 0u);
  EXPECT_EQ(back, data);
}

// Opening a missing file leaves the stream bad; a read then gives 0 and no bytes remain.
TEST(BinaryStreams, MissingFileIsBadAndReadsZeros) {
  ifpstream is(Path("missing.bin").c_str());
  EXPECT_TRUE(is.bad());
  EXPECT_EQ(is.readByte(), 0);
  EXPECT_EQ(is.remaining(), 0u);
}

// With FileReplace::Atomic the old content stays visible until close, and afterwards the file
// holds exactly the four new bytes.
TEST(BinaryStreams, AtomicReplaceShowsNothingUntilClose) {
  const std::string path = Path("atomic.bin");
  { std::ofstream(path) << "previous"; }
  ofpstream os(path.c_str(), platform::FileReplace::Atomic);
  os << std::int32_t(7);
  std::ifstream peek(path);
  std::string text;
  peek >> text;
  EXPECT_EQ(text, "previous");
  ASSERT_TRUE(os.close());
  FileBytes seven;
  seven.i32(7);
  EXPECT_EQ(ReadAll(path), seven.bytes());
}

}  // namespace
