// Makes the art of the installer's resources:
//
//   daxel_make_installer_art <resources/installer>
//
// writes installer.ico (a floppy disk over an open box), install.bmp (the
// Install button's face: a disk pouring into the box, and the word) and
// install_focus.bmp (the same with the disk lit and a focus frame round the
// word).  Run it after a change and commit what it writes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "renderlib/screen_bmp.h"
#include "winapi/gdi.h"
#include "winapi/host.h"
#include "winapi/surface.h"

namespace {

struct Colour {
  double r, g, b;
};

// One shape of a picture: where it lies and its colour there.
struct Shape {
  bool (*inside)(double x, double y, double scale);
  Colour (*colour)(double x, double y, double scale);
};

constexpr Colour kFace{0.75, 0.75, 0.75};

// Shapes in a 32-unit square, scale pixels a unit; the box below and the
// disk above.
bool InBox(double x, double y, double) { return x >= 6 && x <= 26 && y >= 19 && y <= 30; }
Colour BoxColour(double x, double y, double) {
  const bool edge = x < 7 || x > 25 || y > 29;
  return edge ? Colour{0.45, 0.28, 0.10} : Colour{0.80, 0.58, 0.32};
}
bool InFlaps(double x, double y, double) {
  // Two flaps opening outwards from the box's top edge.
  const bool left = y >= 15 && y < 19 && x >= 2 + (y - 15) && x <= 15;
  const bool right = y >= 15 && y < 19 && x >= 17 && x <= 30 - (y - 15);
  return left || right;
}
Colour FlapColour(double, double, double) { return {0.66, 0.45, 0.22}; }
bool InDisk(double x, double y, double) { return x >= 9 && x <= 23 && y >= 1 && y <= 15; }
Colour DiskColour(double x, double y, double) {
  if (x >= 13 && x <= 20 && y < 6) return x >= 17 && x <= 19 && y >= 2 && y < 5 ? Colour{0.2, 0.2, 0.25} : Colour{0.78, 0.80, 0.84};
  if (x >= 11 && x <= 21 && y >= 9) return {0.97, 0.97, 0.92};
  return {0.12, 0.25, 0.62};
}
bool InArrow(double x, double y, double) {
  // Falling from the disk into the box.
  return (x >= 15 && x <= 17 && y > 15 && y < 18) || (y >= 18 && y <= 22 && std::abs(x - 16) <= 22 - y);
}
Colour ArrowColour(double, double, double) { return {0.10, 0.55, 0.15}; }

const std::vector<Shape> kPicture = {
    {InBox, BoxColour}, {InFlaps, FlapColour}, {InArrow, ArrowColour}, {InDisk, DiskColour}};

// The picture at (left, top), size x size pixels, sampled 4 x 4 times a
// pixel; coverage goes to alpha when given, else the picture is mixed
// over what the surface holds.
void Draw(platform::Surface& s, int left, int top, int size, std::vector<double>* alpha, bool lit) {
  const double scale = size / 32.0;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sample = 0; sample < 16; ++sample) {
        const double x = (px + (sample % 4 + 0.5) / 4) / scale, y = (py + (sample / 4 + 0.5) / 4) / scale;
        for (auto it = kPicture.rbegin(); it != kPicture.rend(); ++it) {
          if (!it->inside(x, y, scale)) continue;
          Colour c = it->colour(x, y, scale);
          if (lit && it->inside == InDisk) c = {c.r * 0.8 + 0.1, c.g * 0.8 + 0.2, std::min(1.0, c.b * 0.6 + 0.45)};
          r += c.r, g += c.g, b += c.b, ++covered;
          break;
        }
      }
      const int x = left + px, y = top + py;
      const COLORREF under = s.Get(x, y);
      const double k = covered / 16.0;
      auto mix = [&](double sum, BYTE was) {
        const double v = covered ? sum / covered : 0;
        return BYTE(std::lround(255 * (alpha ? v : v * k + was / 255.0 * (1 - k))));
      };
      s.Set(x, y, RGB(mix(r, GetRValue(under)), mix(g, GetGValue(under)), mix(b, GetBValue(under))));
      if (alpha) (*alpha)[std::size_t(y) * s.width() + x] = k;
    }
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

// An icon file of one 32 x 32 picture: 32-bit pixels with alpha, then the
// mask of the transparent pixels.
bool WriteIcon(const std::string& path, const platform::Surface& s, const std::vector<double>& alpha) {
  std::vector<std::uint8_t> bytes;
  auto le = [&bytes](std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
  };
  const std::uint32_t pixels = 32 * 32 * 4, mask = 32 * 4, image = 40 + pixels + mask;
  le(0, 2), le(1, 2), le(1, 2);                               // directory of one icon
  le(32, 1), le(32, 1), le(0, 1), le(0, 1), le(1, 2), le(32, 2), le(image, 4), le(22, 4);
  le(40, 4), le(32, 4), le(64, 4), le(1, 2), le(32, 2), le(0, 4), le(pixels + mask, 4), le(0, 4), le(0, 4),
      le(0, 4), le(0, 4);
  for (int y = 31; y >= 0; --y)
    for (int x = 0; x < 32; ++x) {
      const COLORREF c = s.Get(x, y);
      const BYTE a = BYTE(std::lround(alpha[std::size_t(y) * 32 + x] * 255));
      bytes.insert(bytes.end(), {GetBValue(c), GetGValue(c), GetRValue(c), a});
    }
  for (int y = 31; y >= 0; --y) {
    std::uint32_t row = 0;
    for (int x = 0; x < 32; ++x)
      if (alpha[std::size_t(y) * 32 + x] < 0.5) row |= 0x80000000u >> x;
    le((row >> 24) | ((row >> 8) & 0xFF00) | ((row << 8) & 0xFF0000) | (row << 24), 4);  // bytes left to right
  }
  return WriteBytes(path, bytes);
}

// The button face: grey with BWCC's raised edge, the picture above the word
// "Install".
platform::Surface ButtonFace(bool focused) {
  constexpr int kWidth = 64, kHeight = 40;
  platform::Surface s(kWidth, kHeight, RGB(192, 192, 192));
  for (int x = 0; x < kWidth; ++x) s.Set(x, 0, RGB(255, 255, 255)), s.Set(x, kHeight - 1, RGB(128, 128, 128));
  for (int y = 0; y < kHeight; ++y) s.Set(0, y, RGB(255, 255, 255)), s.Set(kWidth - 1, y, RGB(128, 128, 128));
  Draw(s, (kWidth - 22) / 2, 2, 22, nullptr, focused);
  HDC dc = platform::CreateSurfaceDC(&s);
  SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, focused ? RGB(0, 0, 128) : RGB(0, 0, 0));
  const SIZE text{LOWORD(GetTextExtent(dc, "Install", 7)), HIWORD(GetTextExtent(dc, "Install", 7))};
  const int tx = (kWidth - text.cx) / 2, ty = kHeight - 3 - text.cy;
  TextOut(dc, tx, ty, "Install", 7);
  platform::DeleteSurfaceDC(dc);
  if (focused) {
    // A dotted frame round the word, as a focused BWCC button has.
    for (int x = tx - 2; x <= tx + text.cx + 1; x += 2) s.Set(x, ty - 1, 0), s.Set(x, ty + text.cy, 0);
    for (int y = ty - 1; y <= ty + text.cy; y += 2) s.Set(tx - 2, y, 0), s.Set(tx + text.cx + 1, y, 0);
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <resources/installer>\n", argv[0]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int hostArgc = 1;
  platform::InitHost(hostArgc, argv);
  const std::string folder = argv[1];
  platform::Surface icon(32, 32, 0);
  std::vector<double> alpha(32 * 32, 0);
  Draw(icon, 0, 0, 32, &alpha, false);
  bool ok = WriteIcon(folder + "/installer.ico", icon, alpha);
  for (bool focused : {false, true}) {
    const platform::Surface face = ButtonFace(focused);
    ok = renderlib::SaveScreenBmp(folder + (focused ? "/install_focus.bmp" : "/install.bmp"), face, face.width(),
                              face.height(), face.width(), face.height()) && ok;
  }
  if (!ok) std::fprintf(stderr, "could not write the art in %s\n", folder.c_str());
  return ok ? 0 : 1;
}
