// What the picture tests share: fixture files, pictures as plain pixel
// grids, ImageMagick as the independent decoder, and writers of small GIF
// streams whose every code is known.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "winapi/gdi.h"
#include "winapi/surface.h"

extern char** environ;

namespace picture_tests {

using Bytes = std::vector<std::uint8_t>;

inline std::string Fixture(const std::string& name) { return std::string(DAXEL_FIXTURES) + "/" + name; }

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A picture as a grid of COLORREFs, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// The top-left width x height pixels of a bitmap.
inline Image ImageOfBitmap(HBITMAP bitmap, int width, int height) {
  Image image{width, height, {}};
  const platform::Surface* s = platform::SurfaceOfBitmap(bitmap);
  if (!s) return {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels.push_back(s->Contains(x, y) ? s->Get(x, y) : CLR_INVALID);
  return image;
}

// ImageMagick's own decode of a picture file (its first image, at the
// image's own size, turned as its orientation says: ImageMagick keeps a
// TGA's rows as stored and notes the origin aside), or nothing when convert
// is missing or fails.
inline std::optional<Image> DecodeWithImageMagick(const std::string& file) {
  const std::string ppm = ::testing::TempDir() + "imagemagick-decode.ppm";
  std::vector<std::string> args = {"convert", file + "[0]", "-auto-orient", "+repage", "-strip",
                                   "-depth", "8", "ppm:" + ppm};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child;
  if (posix_spawnp(&child, "convert", nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  Image image;
  if (!(in >> magic >> image.width >> image.height >> maxValue) || magic != "P6" || maxValue != 255)
    return std::nullopt;
  in.get();
  std::vector<unsigned char> rgb(std::size_t(image.width) * image.height * 3);
  if (!in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()))) return std::nullopt;
  for (std::size_t i = 0; i < rgb.size(); i += 3) image.pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
  return image;
}

// Equal sizes and pixels; on a mismatch the picture read is saved as
// <name>.out.png in the test's working folder for a look.
inline ::testing::AssertionResult SamePicture(const Image& read, const Image& expected, const std::string& name) {
  if (read.width != expected.width || read.height != expected.height)
    return ::testing::AssertionFailure() << name << ": read " << read.width << " x " << read.height << ", expected "
                                         << expected.width << " x " << expected.height;
  for (int y = 0; y < read.height; ++y)
    for (int x = 0; x < read.width; ++x)
      if (read.At(x, y) != expected.At(x, y)) {
        platform::Surface out(read.width, read.height);
        for (int v = 0; v < read.height; ++v)
          for (int u = 0; u < read.width; ++u) out.Set(u, v, read.At(u, v));
        out.SavePng(name + ".out.png");
        return ::testing::AssertionFailure() << name << ": pixel (" << x << ", " << y << ") is " << std::hex
                                             << read.At(x, y) << ", expected " << expected.At(x, y);
      }
  return ::testing::AssertionSuccess();
}

// ---- GIF streams --------------------------------------------------------

// Codes packed least significant bit first, cut into data sub-blocks of at
// most 255 bytes and ended by the zero-length block.
class CodePacker {
 public:
  void Put(int code, int size) {
    for (int i = 0; i < size; ++i) {
      if (bits_ % 8 == 0) bytes_.push_back(0);
      if (code >> i & 1) bytes_.back() |= std::uint8_t(1 << (bits_ % 8));
      ++bits_;
    }
  }
  Bytes SubBlocks() const {
    Bytes out;
    for (std::size_t at = 0; at < bytes_.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, bytes_.size() - at);
      out.push_back(std::uint8_t(n));
      out.insert(out.end(), bytes_.begin() + std::ptrdiff_t(at), bytes_.begin() + std::ptrdiff_t(at + n));
    }
    out.push_back(0);
    return out;
  }

 private:
  Bytes bytes_;
  int bits_ = 0;
};

struct EncodeOptions {
  bool initialClear = true;
  bool clearWhenFull = true;  // else the table stays full at 12 bits
  bool endCode = true;
};

// A plain LZW encoder of the GIF kind: (code, size) pairs for the indices.
inline std::vector<std::pair<int, int>> EncodeLzw(const Bytes& indices, int rootSize, EncodeOptions o = {}) {
  const int clear = 1 << rootSize, end = clear + 1, firstFree = clear + 2;
  std::vector<std::pair<int, int>> codes;
  std::map<std::pair<int, int>, int> table;
  int size = rootSize + 1, next = firstFree;
  if (o.initialClear) codes.push_back({clear, size});
  int w = -1;
  for (const std::uint8_t k : indices) {
    if (w < 0) {
      w = k;
      continue;
    }
    if (const auto found = table.find({w, k}); found != table.end()) {
      w = found->second;
      continue;
    }
    codes.push_back({w, size});
    if (next < 4096) {
      table[{w, k}] = next++;
      // The decoder learns of each string one code later than the encoder.
      if (next > (1 << size) && size < 12) ++size;
    } else if (o.clearWhenFull) {
      codes.push_back({clear, size});
      table.clear();
      size = rootSize + 1;
      next = firstFree;
    }
    w = k;
  }
  if (w >= 0) codes.push_back({w, size});
  if (o.endCode) codes.push_back({end, size});
  return codes;
}

inline Bytes PackCodes(const std::vector<std::pair<int, int>>& codes) {
  CodePacker packer;
  for (const auto& [code, size] : codes) packer.Put(code, size);
  return packer.SubBlocks();
}

// A GIF file of one image: the header with a global table of colors entries
// (none for 0), then the image with a local table of localColors entries
// (none for 0) and the given data (root code size byte and sub-blocks).
// Entry i of a table is RGB(i, 255 - i, 7 * i).
inline Bytes GifFile(int width, int height, int colors, int localColors, const Bytes& data, bool interlaced = false,
                     const char* version = "89a") {
  auto tableFlags = [](int n) {
    int bits = 0;
    while ((2 << bits) < n) ++bits;
    return bits;
  };
  auto table = [](Bytes& out, int n) {
    for (int i = 0; i < n; ++i) {
      out.push_back(std::uint8_t(i));
      out.push_back(std::uint8_t(255 - i));
      out.push_back(std::uint8_t(7 * i));
    }
  };
  Bytes f = {'G', 'I', 'F', std::uint8_t(version[0]), std::uint8_t(version[1]), std::uint8_t(version[2])};
  auto word = [&f](int v) {
    f.push_back(std::uint8_t(v));
    f.push_back(std::uint8_t(v >> 8));
  };
  word(width);
  word(height);
  f.push_back(colors ? std::uint8_t(0x80 | tableFlags(colors)) : 0);
  f.push_back(0);
  f.push_back(0);
  table(f, colors ? 2 << tableFlags(colors) : 0);
  f.push_back(0x2C);
  word(0);
  word(0);
  word(width);
  word(height);
  f.push_back(std::uint8_t((localColors ? 0x80 | tableFlags(localColors) : 0) | (interlaced ? 0x40 : 0)));
  table(f, localColors ? 2 << tableFlags(localColors) : 0);
  f.insert(f.end(), data.begin(), data.end());
  f.push_back(0x3B);
  return f;
}

// The data of an image: root code size byte, then the encoded indices.
inline Bytes ImageData(const Bytes& indices, int rootSize, EncodeOptions o = {}) {
  Bytes data = {std::uint8_t(rootSize)};
  const Bytes packed = PackCodes(EncodeLzw(indices, rootSize, o));
  data.insert(data.end(), packed.begin(), packed.end());
  return data;
}

inline COLORREF TableColor(int i) { return RGB(BYTE(i), BYTE(255 - i), BYTE(7 * i)); }

}  // namespace picture_tests
