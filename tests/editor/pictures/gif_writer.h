// GIF files made code by code, for the reader tests and the benchmark: an
// LZW encoder of the plain kind, its codes packed into data sub-blocks, and
// a file of one image around them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "winapi/types.h"

namespace editor::pictures::testing {

using Bytes = std::vector<std::uint8_t>;

// Codes packed least significant bit first, cut into data sub-blocks of at
// most 255 bytes and ended by the zero-length block.
class CodePacker {
 public:
  void Put(int code, int size) {
    bits_ |= std::uint64_t(code) << count_;
    for (count_ += size; count_ >= 8; count_ -= 8, bits_ >>= 8) bytes_.push_back(std::uint8_t(bits_));
  }
  Bytes SubBlocks() const {
    Bytes all = bytes_;
    if (count_ > 0) all.push_back(std::uint8_t(bits_));
    Bytes out;
    for (std::size_t at = 0; at < all.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, all.size() - at);
      out.push_back(std::uint8_t(n));
      out.insert(out.end(), all.begin() + std::ptrdiff_t(at), all.begin() + std::ptrdiff_t(at + n));
    }
    out.push_back(0);
    return out;
  }

 private:
  Bytes bytes_;
  std::uint64_t bits_ = 0;
  int count_ = 0;
};

struct EncodeOptions {
  bool initialClear = true;
  bool clearWhenFull = true;  // else the table stays full at 12 bits
  bool endCode = true;
};

// The (code, size) pairs of the indices.  The strings live in an open hash
// table keyed by (prefix code, character).
inline std::vector<std::pair<int, int>> EncodeLzw(const Bytes& indices, int rootSize, EncodeOptions o = {}) {
  const int clear = 1 << rootSize, end = clear + 1, firstFree = clear + 2;
  constexpr std::size_t kSlots = 1 << 14;
  std::vector<std::int32_t> keys(kSlots), codes(kSlots);
  std::vector<std::pair<int, int>> out;
  int size = 0, next = 0;
  auto reset = [&] {
    std::fill(keys.begin(), keys.end(), -1);
    size = rootSize + 1;
    next = firstFree;
  };
  reset();
  if (o.initialClear) out.push_back({clear, size});
  int w = -1;
  for (const std::uint8_t k : indices) {
    if (w < 0) {
      w = k;
      continue;
    }
    const std::int32_t key = w << 8 | k;
    std::size_t slot = std::size_t(std::uint32_t(key) * 2654435761u) % kSlots;
    while (keys[slot] >= 0 && keys[slot] != key) slot = (slot + 1) % kSlots;
    if (keys[slot] == key) {
      w = codes[slot];
      continue;
    }
    out.push_back({w, size});
    if (next < 4096) {
      keys[slot] = key;
      codes[slot] = next++;
      // The decoder learns of each string one code later than the encoder.
      if (next > (1 << size) && size < 12) ++size;
    } else if (o.clearWhenFull) {
      out.push_back({clear, size});
      reset();
    }
    w = k;
  }
  if (w >= 0) out.push_back({w, size});
  if (o.endCode) out.push_back({end, size});
  return out;
}

inline Bytes PackCodes(const std::vector<std::pair<int, int>>& codes) {
  CodePacker packer;
  for (const auto& [code, size] : codes) packer.Put(code, size);
  return packer.SubBlocks();
}

// The data of an image: root code size byte, then the encoded indices.
inline Bytes ImageData(const Bytes& indices, int rootSize, EncodeOptions o = {}) {
  Bytes data = {std::uint8_t(rootSize)};
  const Bytes packed = PackCodes(EncodeLzw(indices, rootSize, o));
  data.insert(data.end(), packed.begin(), packed.end());
  return data;
}

// Entry i of the tables GifFile writes.
inline COLORREF TableColor(int i) { return RGB(BYTE(i), BYTE(255 - i), BYTE(7 * i)); }

// A GIF file of one image: the header with a global table of at least
// colors entries (none for 0), then the image with a local table of at
// least localColors entries (none for 0) and the given data.
inline Bytes GifFile(int width, int height, int colors, int localColors, const Bytes& data, bool interlaced = false) {
  auto sizeBits = [](int n) {
    int bits = 0;
    while ((2 << bits) < n) ++bits;
    return bits;
  };
  Bytes f = {'G', 'I', 'F', '8', '9', 'a'};
  auto word = [&f](int v) {
    f.push_back(std::uint8_t(v));
    f.push_back(std::uint8_t(v >> 8));
  };
  auto table = [&f, &sizeBits](int n) {
    if (!n) return;
    for (int i = 0; i < 2 << sizeBits(n); ++i)
      f.insert(f.end(), {GetRValue(TableColor(i)), GetGValue(TableColor(i)), GetBValue(TableColor(i))});
  };
  word(width);
  word(height);
  f.push_back(colors ? std::uint8_t(0x80 | sizeBits(colors)) : 0);
  f.push_back(0);
  f.push_back(0);
  table(colors);
  f.push_back(0x2C);
  word(0);
  word(0);
  word(width);
  word(height);
  f.push_back(std::uint8_t((localColors ? 0x80 | sizeBits(localColors) : 0) | (interlaced ? 0x40 : 0)));
  table(localColors);
  f.insert(f.end(), data.begin(), data.end());
  f.push_back(0x3B);
  return f;
}

}  // namespace editor::pictures::testing
