// The SZDD header and the LZSS expander.
#include "winapi/szdd.h"

#include <algorithm>
#include <cstring>

namespace platform::winapi {

namespace {

constexpr std::uint8_t kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr unsigned kWindowSize = 4096;
constexpr unsigned kWindowMask = kWindowSize - 1;
constexpr unsigned kFirstWrite = 4080;

// The most that data of n bytes can expand to: a flag byte and eight
// matches, 17 bytes, give 8 x 18 bytes.
std::uint64_t MostExpanded(std::size_t n) { return (std::uint64_t(n) / 17 + 1) * 144; }

}  // namespace

Header ReadHeader(const std::uint8_t* data, std::size_t size) {
  Header header;
  // A file cut short inside the magic is a compressed file's start.
  const std::size_t magic = std::min(size, sizeof kMagic);
  if (size == 0 || std::memcmp(data, kMagic, magic) != 0) return header;
  header.kind = Kind::Damaged;
  if (size < kHeaderSize || data[8] != 'A') return header;
  header.missing = char(data[9]);
  header.length = std::uint32_t(data[10]) | std::uint32_t(data[11]) << 8 | std::uint32_t(data[12]) << 16 |
                  std::uint32_t(data[13]) << 24;
  if (header.length <= MostExpanded(size - kHeaderSize)) header.kind = Kind::Compressed;
  return header;
}

bool Expand(const std::uint8_t* data, std::size_t size, std::uint32_t length, std::uint8_t* out) {
  std::uint8_t window[kWindowSize];
  std::memset(window, ' ', sizeof window);
  unsigned w = kFirstWrite;
  std::size_t in = kHeaderSize;
  std::uint32_t done = 0;
  while (done < length) {
    if (in >= size) return false;
    unsigned flags = data[in++];
    for (int item = 0; item < 8 && done < length; ++item, flags >>= 1) {
      if (flags & 1) {
        if (in >= size) return false;
        const std::uint8_t c = data[in++];
        out[done++] = c;
        window[w] = c;
        w = (w + 1) & kWindowMask;
        continue;
      }
      if (size - in < 2) return false;
      unsigned from = data[in] | (unsigned(data[in + 1] & 0xF0) << 4);
      const unsigned count = std::min<std::uint32_t>((data[in + 1] & 0x0F) + 3, length - done);
      in += 2;
      // Byte by byte: the source may overlap what this match writes.
      for (unsigned k = 0; k < count; ++k) {
        const std::uint8_t c = window[from];
        from = (from + 1) & kWindowMask;
        out[done++] = c;
        window[w] = c;
        w = (w + 1) & kWindowMask;
      }
    }
  }
  return true;
}

}  // namespace platform::winapi
