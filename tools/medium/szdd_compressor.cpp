// LZSS by hash chains: greedy matches of 3 to 18 bytes at most 4095 bytes
// back, the blanks the window starts with included.
#include "szdd_compressor.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tools::medium {

namespace {

constexpr std::size_t kWindow = 4096;
constexpr std::size_t kMaxDistance = kWindow - 1;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr unsigned kHashBits = 15;
// Candidates tried per position: enough for executables' long zero runs
// without making the search slow.
constexpr int kChainDepth = 48;

class Searcher {
 public:
  // text: the window's starting blanks followed by the data.
  explicit Searcher(const std::vector<std::uint8_t>& text)
      : text_(text), head_(std::size_t(1) << kHashBits, -1), previous_(kWindow, -1) {}

  void Insert(std::size_t p) {
    if (p + kMinMatch > text_.size()) return;
    const std::size_t h = Hash(p);
    previous_[p % kWindow] = head_[h];
    head_[h] = std::int64_t(p);
  }

  // The longest earlier match for p: its length (0 below kMinMatch) and
  // where it starts.
  std::size_t Longest(std::size_t p, std::size_t& from) const {
    const std::size_t limit = std::min(kMaxMatch, text_.size() - p);
    if (limit < kMinMatch) return 0;
    std::size_t best = 0;
    std::int64_t q = head_[Hash(p)];
    for (int depth = 0; q >= 0 && p - std::size_t(q) <= kMaxDistance && depth < kChainDepth; ++depth) {
      const std::size_t c = std::size_t(q);
      if (text_[c + best] == text_[p + best]) {
        std::size_t n = 0;
        while (n < limit && text_[c + n] == text_[p + n]) ++n;
        if (n > best) {
          best = n;
          from = c;
          if (n == limit) break;
        }
      }
      q = previous_[c % kWindow];
    }
    return best >= kMinMatch ? best : 0;
  }

 private:
  std::size_t Hash(std::size_t p) const {
    const std::uint32_t three = std::uint32_t(text_[p]) | std::uint32_t(text_[p + 1]) << 8 | std::uint32_t(text_[p + 2]) << 16;
    return (three * 2654435761u) >> (32 - kHashBits);
  }

  const std::vector<std::uint8_t>& text_;
  std::vector<std::int64_t> head_;
  std::vector<std::int64_t> previous_;  // by position modulo the window
};

}  // namespace

std::vector<std::uint8_t> CompressSzdd(const std::uint8_t* data, std::size_t size, char missing) {
  std::vector<std::uint8_t> out = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', std::uint8_t(missing)};
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(std::uint32_t(size) >> shift));
  out.reserve(out.size() + size + size / 8 + 16);

  // Stream position s sits at text[kWindow + s] and at window slot
  // (s + 4080) % 4096, so text index t is slot (t - 16) % 4096.
  std::vector<std::uint8_t> text(kWindow + size, ' ');
  if (size) std::memcpy(text.data() + kWindow, data, size);
  Searcher searcher(text);
  for (std::size_t p = kWindow - kMaxMatch; p < kWindow; ++p) searcher.Insert(p);

  std::size_t flagAt = 0;
  int items = 8;  // items under the current flag byte
  for (std::size_t p = kWindow; p < text.size();) {
    if (items == 8) {
      flagAt = out.size();
      out.push_back(0);
      items = 0;
    }
    std::size_t from = 0;
    const std::size_t length = searcher.Longest(p, from);
    if (length) {
      const std::size_t slot = (from + kWindow - 16) % kWindow;
      out.push_back(std::uint8_t(slot & 0xFF));
      out.push_back(std::uint8_t(((slot >> 4) & 0xF0) | (length - kMinMatch)));
      for (std::size_t k = 0; k < length; ++k) searcher.Insert(p + k);
      p += length;
    } else {
      out[flagAt] |= std::uint8_t(1u << items);
      out.push_back(text[p]);
      searcher.Insert(p);
      ++p;
    }
    ++items;
  }
  return out;
}

bool CompressFile(const std::string& input, const std::string& output, char missing) {
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", input.c_str());
    return false;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > 0xFFFFFFFFu) {
    std::fprintf(stderr, "%s is too large for a 32-bit length\n", input.c_str());
    return false;
  }
  const std::vector<std::uint8_t> packed = CompressSzdd(bytes.data(), bytes.size(), missing);
  const std::string temporary = output + ".part" + std::to_string(::getpid());
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
  out.close();
  if (!out || std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "cannot write %s\n", output.c_str());
    return false;
  }
  return true;
}

}  // namespace tools::medium
