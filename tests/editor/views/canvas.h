// A picture to draw into and read back, for the drawer and view tests, and
// the comparison with committed reference pictures (binary PPM files in
// fixtures/; a mismatch leaves <name>.out.png and <name>.out.ppm in the
// test's folder, and DAXEL_WRITE_REFERENCES=1 writes the references anew).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "scene/records.h"
#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace editor::views::testing {

// Owns a surface and a device context that draws into it; Blank and Drawn measure against the
// background colour given at construction.
class Canvas {
 public:
  // The surface is declared before dc, so it is built first and its address is ready when the DC
  // is made for it.
  explicit Canvas(int w = 64, int h = 64, COLORREF background = RGB(0, 0, 0))
      : surface(w, h, background), dc(platform::CreateSurfaceDC(&surface)), background_(background) {}
  ~Canvas() { platform::DeleteSurfaceDC(dc); }
  // Each Canvas deletes its DC once in its destructor, so a copy would hand the same DC to a
  // second destructor.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  COLORREF At(int x, int y) const { return surface.Get(x, y); }
  bool Blank(int x, int y) const { return At(x, y) == background_; }
  // Pixels that are not the background.
  int Drawn() const {
    int n = 0;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x) n += !Blank(x, y);
    return n;
  }
  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x) n += At(x, y) == c;
    return n;
  }

  platform::Surface surface;
  HDC dc;

 private:
  COLORREF background_;
};

inline TVector3D V(double x, double y, double z) { return {x, y, z}; }

// Takes only a P6 header with a maximum of 255. On any failure it returns false and leaves out as
// it was.
inline bool ReadPpm(const std::string& path, platform::Surface& out) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, depth = 0;
  if (!(in >> magic >> w >> h >> depth) || magic != "P6" || depth != 255) return false;
  // Skips the single whitespace byte between the header and the pixel bytes.
  in.get();
  std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
  if (!in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()))) return false;
  // Resizing only after the whole pixel block has been read means a short file leaves out
  // untouched.
  out.Resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Three bytes per pixel, rows from the top: in a 4-wide picture, pixel (1, 2) starts at byte
      // (2 * 4 + 1) * 3 = 27.
      const unsigned char* p = &rgb[(std::size_t(y) * w + x) * 3];
      out.Set(x, y, RGB(p[0], p[1], p[2]));
    }
  return true;
}

inline void WritePpm(const std::string& path, const platform::Surface& s) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << s.width() << " " << s.height() << "\n255\n";
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const COLORREF c = s.Get(x, y);
      out.put(char(GetRValue(c))).put(char(GetGValue(c))).put(char(GetBValue(c)));
    }
}

// Compares a picture with fixtures/<name>.ppm pixel by pixel.
inline void ExpectReference(const platform::Surface& picture, const std::string& name) {
  const std::string reference = std::string(DAXEL_FIXTURES) + "/" + name + ".ppm";
  // With the variable set to exactly "1", the reference is rewritten and nothing is compared, so
  // the test passes.
  if (const char* write = std::getenv("DAXEL_WRITE_REFERENCES"); write && std::string(write) == "1") {
    WritePpm(reference, picture);
    return;
  }
  // ReadPpm resizes this surface. After a failed read, sameSize is false.
  platform::Surface expected(1, 1);
  const bool read = ReadPpm(reference, expected);
  int wrong = 0, firstX = -1, firstY = -1;
  const bool sameSize = read && expected.width() == picture.width() && expected.height() == picture.height();
  if (sameSize)
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.Get(x, y) != expected.Get(x, y) && wrong++ == 0) firstX = x, firstY = y;
  // A missing reference or a size mismatch reports 0 pixels differing, with the first at (-1, -1).
  if (!sameSize || wrong > 0) {
    picture.SavePng(name + ".out.png");
    WritePpm(name + ".out.ppm", picture);
    ADD_FAILURE() << (read ? "" : "no reference " + reference + "; ") << wrong << " pixels differ, the first at ("
                  << firstX << ", " << firstY << "); the picture is in " << name << ".out.png";
  }
}

}  // namespace editor::views::testing
