// What the editor's art tools draw with: the sixteen colours of the old
// display, a picture of them drawn with whole-pixel primitives, and the
// 4-bit BMP files they are written to.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/art_bytes.h"

namespace tools {

// The sixteen colours, as the display of the old system numbered them.
enum Ink : std::uint8_t {
  Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver, Grey, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White,
  Clear = 255  // transparent (icons and cursors only)
};
inline constexpr std::uint8_t kPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// A picture of palette indices, drawn with whole-pixel primitives.
class Picture {
 public:
  Picture(int w, int h, Ink fill) : w_(w), h_(h), ink_(std::size_t(w) * h, fill) {}
  int w() const { return w_; }
  int h() const { return h_; }
  Ink at(int x, int y) const { return ink_[std::size_t(y) * w_ + x]; }
  void Set(int x, int y, Ink c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) ink_[std::size_t(y) * w_ + x] = c;
  }
  void Fill(int x0, int y0, int x1, int y1, Ink c) {  // inclusive corners
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, c);
  }
  // Every pixel of the segment, both ends included.
  void Line(int x0, int y0, int x1, int y1, Ink c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      Set(x0, y0, c);
      if (x0 == x1 && y0 == y1) return;
      const int e2 = 2 * error;
      if (e2 >= dy) error += dy, x0 += sx;
      if (e2 <= dx) error += dx, y0 += sy;
    }
  }
  // Every second pixel of a level line.
  void Dotted(int x0, int x1, int y, Ink c) {
    for (int x = x0; x <= x1; x += 2) Set(x, y, c);
  }
  // A disc shaded from the top left: a small highlight, the base colour,
  // and the dark rim of its lower right.
  void Ball(int cx, int cy, int r, Ink light, Ink base, Ink dark) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x) {
        const int d = x * x + y * y;
        if (d > r * r + r) continue;
        const bool rim = d * 10 > (r * r) * 6 && x + y > 0;
        Set(cx + x, cy + y, rim ? dark : base);
      }
    Set(cx - r / 2, cy - r / 2, light);
    Set(cx - r / 2 + 1, cy - r / 2, light);
    Set(cx - r / 2, cy - r / 2 + 1, light);
  }
  // A raised or sunken frame: light on top and left, dark under and right.
  void Bevel(int x0, int y0, int x1, int y1, Ink topLeft, Ink bottomRight) {
    Line(x0, y0, x1, y0, topLeft);
    Line(x0, y0, x0, y1, topLeft);
    Line(x0, y1, x1, y1, bottomRight);
    Line(x1, y0, x1, y1, bottomRight);
  }

 private:
  int w_, h_;
  std::vector<Ink> ink_;
};

// The 40-byte header and the palette of a 4-bit picture of w x h rows
// (h counts both halves of an icon).
inline void PutHeader(std::vector<std::uint8_t>& out, int w, int h, unsigned imageBytes) {
  Put32(out, 40), Put32(out, unsigned(w)), Put32(out, unsigned(h)), Put16(out, 1), Put16(out, 4);
  Put32(out, 0), Put32(out, imageBytes), Put32(out, 0), Put32(out, 0), Put32(out, 16), Put32(out, 0);
  for (const auto& c : kPalette) out.push_back(c[2]), out.push_back(c[1]), out.push_back(c[0]), out.push_back(0);
}

// The pixels bottom row first, two to a byte, rows padded to four bytes.
inline void PutPixels(std::vector<std::uint8_t>& out, const Picture& p) {
  const int row = ((p.w() + 7) / 8) * 4;
  for (int y = p.h() - 1; y >= 0; --y) {
    std::vector<std::uint8_t> bytes(std::size_t(row), 0);
    for (int x = 0; x < p.w(); ++x) {
      const Ink c = p.at(x, y) == Clear ? Black : p.at(x, y);
      bytes[std::size_t(x / 2)] |= std::uint8_t(x % 2 ? c : c << 4);
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
}

inline bool WriteBmp(const std::string& path, const Picture& p) {
  std::vector<std::uint8_t> out;
  const unsigned image = unsigned(((p.w() + 7) / 8) * 4 * p.h());
  out.push_back('B'), out.push_back('M');
  Put32(out, 14 + 40 + 64 + image), Put32(out, 0), Put32(out, 14 + 40 + 64);
  PutHeader(out, p.w(), p.h(), image);
  PutPixels(out, p);
  return WriteFile(path, out);
}

}  // namespace tools
