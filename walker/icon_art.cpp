// Draws walker's icon: a wireframe corridor on black, its floor lines running
// to the far end and a yellow box standing in it, as the program shows a
// drawing to walk into.
//
//   walker_make_icon <icon file>
//
// writes one 32 x 32 picture with 32 bits per pixel and its mask.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;

struct Colour {
  double r, g, b;
};

// Colour and coverage per pixel; strokes are antialiased by the distance of
// each pixel centre from the stroke's axis.
struct Picture {
  Colour colour[kSize][kSize]{};
  double cover[kSize][kSize]{};

  void Blend(int x, int y, Colour c, double k) {
    if (k <= 0) return;
    k = std::min(k, 1.0);
    Colour& p = colour[y][x];
    p = {p.r + (c.r - p.r) * k, p.g + (c.g - p.g) * k, p.b + (c.b - p.b) * k};
    cover[y][x] = std::max(cover[y][x], k);
  }

  void Stroke(double ax, double ay, double bx, double by, double width, Colour c) {
    const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double px = x + 0.5 - ax, py = y + 0.5 - ay;
        const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
        const double distance = std::hypot(px - t * dx, py - t * dy);
        Blend(x, y, c, width / 2 + 0.5 - distance);
      }
  }

  // A tile with rounded corners, darker towards the top.
  void Tile(double inset, double radius) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double cx = std::clamp(x + 0.5, inset + radius, kSize - inset - radius);
        const double cy = std::clamp(y + 0.5, inset + radius, kSize - inset - radius);
        const double outside = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius;
        const double shade = 0.04 + 0.08 * y / kSize;
        Blend(x, y, {shade, shade, shade * 1.6}, 0.5 - outside);
      }
  }
};

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

std::uint8_t Channel(double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// The icon file: its directory of one entry, then the picture as a bitmap
// of twice its height (colours bottom row first, then the mask).
std::string IconFile(const Picture& p) {
  constexpr std::uint32_t kMaskRow = 4;  // 32 bits, a row
  constexpr std::uint32_t kImage = 40 + kSize * kSize * 4 + kMaskRow * kSize;
  std::string out;
  Put(out, 0, 2), Put(out, 1, 2), Put(out, 1, 2);
  Put(out, kSize, 1), Put(out, kSize, 1), Put(out, 0, 2);
  Put(out, 1, 2), Put(out, 32, 2), Put(out, kImage, 4), Put(out, 6 + 16, 4);
  Put(out, 40, 4), Put(out, kSize, 4), Put(out, 2 * kSize, 4), Put(out, 1, 2), Put(out, 32, 2);
  out.append(24, '\0');
  for (int y = kSize - 1; y >= 0; --y)
    for (int x = 0; x < kSize; ++x) {
      const Colour& c = p.colour[y][x];
      out += {char(Channel(c.b)), char(Channel(c.g)), char(Channel(c.r)), char(Channel(p.cover[y][x]))};
    }
  for (int y = kSize - 1; y >= 0; --y) {
    std::uint32_t bits = 0;
    for (int x = 0; x < kSize; ++x)
      if (p.cover[y][x] < 0.5) bits |= 1u << (31 - x);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(bits >> shift));  // leftmost pixel first
  }
  return out;
}

Picture Draw() {
  Picture p;
  p.Tile(1, 5);
  // The corridor: its far end a small frame, its edges and floor lines
  // running from the near corners to it.
  const Colour wall{0.35, 0.8, 0.95}, floor{0.2, 0.55, 0.75}, box{1.0, 0.85, 0.2};
  const double farL = 11, farR = 21, farT = 9, farB = 17;
  p.Stroke(farL, farT, farR, farT, 1, wall);
  p.Stroke(farR, farT, farR, farB, 1, wall);
  p.Stroke(farR, farB, farL, farB, 1, wall);
  p.Stroke(farL, farB, farL, farT, 1, wall);
  p.Stroke(3, 3, farL, farT, 1, wall);
  p.Stroke(29, 3, farR, farT, 1, wall);
  p.Stroke(3, 29, farL, farB, 1, wall);
  p.Stroke(29, 29, farR, farB, 1, wall);
  for (const double x : {10.0, 16.0, 22.0}) p.Stroke(x, 29, farL + (x - 3) * (farR - farL) / 26, farB, 0.8, floor);
  // The box ahead on the floor, seen a little from the left.
  const double front[4][2] = {{9.5, 17.5}, {17.5, 17.5}, {17.5, 25.5}, {9.5, 25.5}};
  const double back[4][2] = {{13.5, 14.5}, {21.5, 14.5}, {21.5, 22.5}, {13.5, 22.5}};
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    p.Stroke(back[i][0], back[i][1], back[j][0], back[j][1], 0.8, box);
    p.Stroke(front[i][0], front[i][1], back[i][0], back[i][1], 0.8, box);
  }
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    p.Stroke(front[i][0], front[i][1], front[j][0], front[j][1], 1.1, box);
  }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: walker_make_icon <icon file>\n");
    return 2;
  }
  const std::string bytes = IconFile(Draw());
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written ? 0 : 1;
}
