// What the picture tests share: fixture files, pictures as plain pixel
// grids, ImageMagick as the independent decoder, and (gif_writer.h) GIF
// streams whose every code is known.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gif_writer.h"
#include "winapi/gdi.h"
#include "winapi/surface.h"

extern char** environ;

namespace editor::pictures::testing {

inline std::string Fixture(const std::string& name) { return std::string(DAXEL_FIXTURES) + "/" + name; }

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A new file each time: emptying a file and writing it again makes some file
// systems wait for the disk.
inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::remove(path.c_str());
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
  // A name of this process's own: the same tests run at once on and off X.
  const std::string ppm = ::testing::TempDir() + "imagemagick-decode-" + std::to_string(getpid()) + ".ppm";
  std::remove(ppm.c_str());
  struct Removed {
    const std::string& path;
    ~Removed() { std::remove(path.c_str()); }
  } removed{ppm};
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

}  // namespace editor::pictures::testing
