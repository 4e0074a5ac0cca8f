// The SZDD expander: against the medium's compressor over a seeded table of
// contents, against files another writer made, against hand-made streams
// with known answers, and on damaged and hostile files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "szdd_compressor.h"
#include "winapi/szdd.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace winapi = platform::winapi;

// A missing fixture fails the test through EXPECT_TRUE but still returns empty bytes, so the
// caller goes on.
Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(DAXEL_FIXTURES) + "/szdd/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The expansion of a whole file, or nothing when it does not expand.
std::optional<Bytes> ExpandFile(const Bytes& file) {
  // The header's stated length sizes the output buffer. Any kind but Compressed, or a failing
  // Expand, gives nullopt.
  const winapi::Header header = winapi::ReadHeader(file.data(), file.size());
  if (header.kind != winapi::Kind::Compressed) return std::nullopt;
  Bytes out(header.length);
  if (!winapi::Expand(file.data(), file.size(), header.length, out.data())) return std::nullopt;
  return out;
}

// Builds a header for hand-made streams: the magic bytes, the mode byte 'A', the missing last
// character of the name, then the length lowest byte first, so 19 becomes 0x13, 0, 0, 0.
Bytes Header(std::uint32_t length, char missing = 'e') {
  Bytes h = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', std::uint8_t(missing)};
  for (int shift = 0; shift < 32; shift += 8) h.push_back(std::uint8_t(length >> shift));
  return h;
}

struct Content {
  const char* name;
  Bytes bytes;
};

// The fixed seed makes the noise the same on every run. Sizes 4095, 4096 and 4097 sit on either
// side of the 4096-byte window, and the text cycles through 97 distinct lines until it reaches
// 100000 bytes.
std::vector<Content> SeededContents() {
  std::mt19937 random(20240521);
  auto noise = [&](std::size_t n) {
    Bytes b(n);
    for (auto& c : b) c = std::uint8_t(random());
    return b;
  };
  Bytes text;
  for (int i = 0; text.size() < 100000; ++i) {
    const std::string line = "line " + std::to_string(i % 97) + " of a drawing's name list\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  Bytes mixed = noise(3000);
  mixed.insert(mixed.end(), 5000, 0);
  const Bytes again(mixed.begin(), mixed.begin() + 2500);
  mixed.insert(mixed.end(), again.begin(), again.end());
  // Large, with stretches that repeat at every distance the window holds.
  Bytes large = noise(16u << 20);
  // The bound at + 20000 keeps each copied stretch of 18 to 217 bytes inside the buffer, since the
  // destination ends at most 8312 bytes past at.
  for (std::size_t at = 0; at + 20000 < large.size(); at += 1 << 16)
    std::memcpy(&large[at + 4000 + at % 4096], &large[at], 18 + at % 200);
  return {
      {"empty", {}},
      {"one byte", {'x'}},
      {"4095 bytes", noise(4095)},
      {"4096 bytes", noise(4096)},
      {"4097 bytes", noise(4097)},
      {"a run of zeros", Bytes(70000, 0)},
      {"a run of blanks, as the window starts", Bytes(5000, ' ')},
      {"a run of one byte", Bytes(4099, 'q')},
      {"text", text},
      {"noise, zeros and a repeat", mixed},
      {"16 MB", large},
  };
}

TEST(SzddExpander, RoundTripsWhatTheMediumsCompressorWrites) {
  for (const Content& c : SeededContents()) {
    SCOPED_TRACE(c.name);
    // 'e' is stored as the missing character and must come back from the header unchanged.
    const Bytes file = tools::medium::CompressSzdd(c.bytes.data(), c.bytes.size(), 'e');
    const winapi::Header header = winapi::ReadHeader(file.data(), file.size());
    EXPECT_EQ(header.kind, winapi::Kind::Compressed);
    EXPECT_EQ(header.missing, 'e');
    EXPECT_EQ(header.length, c.bytes.size());
    const std::optional<Bytes> back = ExpandFile(file);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == c.bytes);
    // Only the 70000 zeros and the text fall in this size range; noise would not shrink, and the
    // 16 MB case is left out.
    if (c.bytes.size() > 50000 && c.bytes.size() < 1000000) {
      EXPECT_LT(file.size(), c.bytes.size() / 4) << "compresses";
    }
  }
}

TEST(SzddExpander, ExpandsWhatAnotherWriterCompressed) {
  for (const char* name : {"blanks.txt", "repeats.txt", "random.bin", "empty.txt"}) {
    SCOPED_TRACE(name);
    // Each fixture name with a trailing underscore is the compressed form of the file of that
    // name.
    const std::optional<Bytes> back = ExpandFile(ReadFixture(std::string(name) + "_"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == ReadFixture(name));
  }
}

TEST(SzddExpander, HandMadeStreamsGiveTheirKnownBytes) {
  struct Case {
    const char* what;
    Bytes items;  // after the header
    std::string expected;
  };
  // Each stream follows a header stating expected.size() as the length. That stated length is what
  // ends the last stream after four bytes.
  const Case cases[] = {
      {"literals only", {0x07, 'a', 'b', 'c'}, "abc"},
      {"a match into the blanks the window starts with", {0x00, 0x00, 0x0F}, std::string(18, ' ')},
      // 'a' goes to 4080; the match reads 4080 onwards while it writes 4081
      // onwards, so it repeats the one byte.
      {"an overlapping match repeats", {0x01, 'a', 0xF0, 0xF7}, std::string(11, 'a')},
      // Position 4094 and 4095 are blanks, then the window wraps to 0.
      {"a match across the window's end", {0x00, 0xFE, 0xF0}, "   "},
      {"a match cut at the stated length", {0x01, 'z', 0xF0, 0xFF}, "zzzz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = Header(std::uint32_t(c.expected.size()));
    file.insert(file.end(), c.items.begin(), c.items.end());
    const std::optional<Bytes> back = ExpandFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), c.expected);
  }
}

TEST(SzddExpander, TellsPlainDamagedAndShortFiles) {
  // 19 is the length of "hello, hello, hello", and 'x' is the missing character.
  const Bytes good = tools::medium::CompressSzdd(reinterpret_cast<const std::uint8_t*>("hello, hello, hello"), 19, 'x');
  Bytes otherMode = good;
  // Byte 8 is the mode byte, as in Header, so 'B' in place of 'A' makes the file Damaged rather
  // than Plain.
  otherMode[8] = 'B';
  // Twelve bytes stop inside the four-byte length field, which starts at byte 10.
  Bytes truncatedHeader(good.begin(), good.begin() + 12);
  Bytes hostileLength = Header(0xFFFFFFF0u);
  hostileLength.insert(hostileLength.end(), {0xFF, 'a', 'b'});
  const Bytes plain = {'M', 'Z', 0x90, 0x00, 0x03};
  EXPECT_EQ(winapi::ReadHeader(plain.data(), plain.size()).kind, winapi::Kind::Plain);
  EXPECT_EQ(winapi::ReadHeader(nullptr, 0).kind, winapi::Kind::Plain) << "an empty file";
  // A prefix of the magic counts as a damaged compressed file. By contrast, plain's one byte 'M'
  // differs from the magic at once and stays Plain.
  for (std::size_t size = 1; size < 8; ++size)
    EXPECT_EQ(winapi::ReadHeader(good.data(), size).kind, winapi::Kind::Damaged) << "cut inside the magic at " << size;
  EXPECT_EQ(winapi::ReadHeader(plain.data(), 1).kind, winapi::Kind::Plain);
  EXPECT_EQ(winapi::ReadHeader(otherMode.data(), otherMode.size()).kind, winapi::Kind::Damaged);
  EXPECT_EQ(winapi::ReadHeader(truncatedHeader.data(), truncatedHeader.size()).kind, winapi::Kind::Damaged);
  EXPECT_EQ(winapi::ReadHeader(hostileLength.data(), hostileLength.size()).kind, winapi::Kind::Damaged)
      << "a length its data cannot reach is refused before anything is allocated";

  // Cut anywhere inside its data, a file no longer expands.
  for (std::size_t size = winapi::kHeaderSize; size < good.size(); ++size) {
    SCOPED_TRACE(size);
    Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(size));
    Bytes out(19);
    // Every prefix from the header's end up to one byte short of the whole file must fail to
    // expand its 19 bytes.
    EXPECT_FALSE(winapi::Expand(cut.data(), cut.size(), 19, out.data()));
  }
}

}  // namespace
