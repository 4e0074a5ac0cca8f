// Makes the art of trace's resources:
//
//   daxel_make_trace_art <resources/trace> <a drawing for the About picture>
//
// writes trace.ico (a lamp lighting a ball, a ray between them), bkbrush.bmp
// (the window's background pattern), bitmap1.bmp and bitmap2.bmp (a lamp and
// a ball) and about.bmp (the drawing as trace traces it).  Run it after a
// change and commit what it writes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "renderlib/screen_bmp.h"
#include "tools/art_bytes.h"
#include "trace/drawing_trace.h"
#include "winapi/surface.h"

namespace {

struct Rgba {
  double r, g, b, a;
};

// A 32 x 32 picture with coverage, drawn by sampling each pixel 4 x 4 times.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * h, Rgba{0, 0, 0, 0}) {}
  int w() const { return w_; }
  int h() const { return h_; }
  Rgba& at(int x, int y) { return px_[std::size_t(y) * w_ + x]; }
  // Paints colour(x, y) wherever inside(x, y) holds, in sub-pixel samples.
  template <typename Inside, typename Colour>
  void Paint(Inside inside, Colour colour) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        int hits = 0;
        double r = 0, g = 0, b = 0;
        for (int j = 0; j < 4; ++j)
          for (int i = 0; i < 4; ++i) {
            const double sx = x + (i + 0.5) / 4, sy = y + (j + 0.5) / 4;
            if (!inside(sx, sy)) continue;
            const Rgba c = colour(sx, sy);
            r += c.r, g += c.g, b += c.b, ++hits;
          }
        if (!hits) continue;
        const double k = hits / 16.0;
        Rgba& p = at(x, y);
        p.r = p.r * (1 - k) + r / hits * k;
        p.g = p.g * (1 - k) + g / hits * k;
        p.b = p.b * (1 - k) + b / hits * k;
        p.a = p.a + (1 - p.a) * k;
      }
  }

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

std::uint8_t Byte(double v) { return std::uint8_t(std::clamp(std::lround(v * 255), 0L, 255L)); }

using art::Put16;
using art::Put32;
using art::WriteFile;

// A one-picture icon file: 32 bits per pixel with its alpha, and the mask.
bool WriteIcon(const std::string& path, Canvas& c) {
  std::vector<std::uint8_t> out;
  Put16(out, 0), Put16(out, 1), Put16(out, 1);  // icon directory: one icon
  const unsigned maskRow = ((c.w() + 31) / 32) * 4;
  const unsigned size = 40 + c.w() * c.h() * 4 + maskRow * c.h();
  out.push_back(std::uint8_t(c.w())), out.push_back(std::uint8_t(c.h())), out.push_back(0), out.push_back(0);
  Put16(out, 1), Put16(out, 32), Put32(out, size), Put32(out, 22);
  Put32(out, 40), Put32(out, c.w()), Put32(out, c.h() * 2), Put16(out, 1), Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = c.h() - 1; y >= 0; --y)
    for (int x = 0; x < c.w(); ++x) {
      const Rgba& p = c.at(x, y);
      out.push_back(Byte(p.b)), out.push_back(Byte(p.g)), out.push_back(Byte(p.r)), out.push_back(Byte(p.a));
    }
  for (int y = c.h() - 1; y >= 0; --y)
    for (unsigned b = 0; b < maskRow; ++b) {
      std::uint8_t bits = 0;
      for (int k = 0; k < 8; ++k) {
        const int x = int(b * 8) + k;
        if (x < c.w() && c.at(x, y).a < 0.5) bits |= std::uint8_t(0x80 >> k);
      }
      out.push_back(bits);
    }
  return WriteFile(path, out);
}

// A 24-bit BMP of the canvas over a background colour.
bool WriteBmp(const std::string& path, Canvas& c, Rgba background) {
  platform::Surface s(c.w(), c.h());
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x) {
      const Rgba& p = c.at(x, y);
      auto mix = [&](double v, double bg) { return Byte(v * p.a + bg * (1 - p.a)); };
      s.Set(x, y, RGB(mix(p.r, background.r), mix(p.g, background.g), mix(p.b, background.b)));
    }
  return renderlib::SaveScreenBmp(path, s, c.w(), c.h(), c.w(), c.h());
}

// A ball lit from the top left: its shade and a highlight.
Rgba Ball(double x, double y, double cx, double cy, double r, Rgba base) {
  const double nx = (x - cx) / r, ny = (y - cy) / r;
  const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
  const double lx = -0.55, ly = -0.6, lz = 0.58;
  const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
  const double highlight = std::pow(std::max(0.0, 2 * diffuse * nz - lz), 20);
  const double k = 0.18 + 0.82 * diffuse;
  return {std::min(1.0, base.r * k + highlight), std::min(1.0, base.g * k + highlight),
          std::min(1.0, base.b * k + highlight), 1};
}

bool InCircle(double x, double y, double cx, double cy, double r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
bool NearSegment(double x, double y, double ax, double ay, double bx, double by, double half) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  const double px = ax + t * dx - x, py = ay + t * dy - y;
  return px * px + py * py <= half * half;
}

// A lamp: a glowing yellow disc with eight short rays.
void DrawLamp(Canvas& c, double cx, double cy, double r) {
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265358979 / 4;
    c.Paint([&](double x, double y) {
      return NearSegment(x, y, cx + std::cos(a) * r * 1.35, cy + std::sin(a) * r * 1.35, cx + std::cos(a) * r * 1.9,
                         cy + std::sin(a) * r * 1.9, 0.7);
    }, [](double, double) { return Rgba{1, 0.85, 0.2, 1}; });
  }
  c.Paint([&](double x, double y) { return InCircle(x, y, cx, cy, r); }, [&](double x, double y) {
    const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
    return Rgba{1, 1 - 0.25 * d, 0.55 - 0.45 * d, 1};
  });
}

bool MakeIcon(const std::string& folder) {
  Canvas c(32, 32);
  // A dark rounded tile, the lamp, the ray and the ball it lights.
  c.Paint([](double x, double y) {
    const double cx = std::clamp(x, 5.0, 27.0), cy = std::clamp(y, 5.0, 27.0);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 25;
  }, [](double, double y) { return Rgba{0.05, 0.08, 0.25 + 0.2 * y / 32, 1}; });
  c.Paint([](double x, double y) { return NearSegment(x, y, 8, 8, 20, 20, 1.0); },
          [](double, double) { return Rgba{1, 1, 0.75, 1}; });
  c.Paint([](double x, double y) { return InCircle(x, y, 21.5, 21.5, 8); },
          [](double x, double y) { return Ball(x, y, 21.5, 21.5, 8, {0.9, 0.12, 0.1, 1}); });
  DrawLamp(c, 7.5, 7.5, 3);
  return WriteIcon(folder + "/trace.ico", c);
}

bool MakeBrush(const std::string& folder) {
  // Light grey with a darker diagonal weave.
  Canvas c(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool thread = (x + y) % 8 == 0 || (x - y + 8) % 8 == 4;
      c.at(x, y) = thread ? Rgba{0.6, 0.62, 0.68, 1} : Rgba{0.75, 0.76, 0.8, 1};
    }
  return WriteBmp(folder + "/bkbrush.bmp", c, {0, 0, 0, 1});
}

bool MakeBitmaps(const std::string& folder) {
  Canvas lamp(32, 32), ball(32, 32);
  DrawLamp(lamp, 16, 16, 7);
  ball.Paint([](double x, double y) { return InCircle(x, y, 16, 16, 13); },
             [](double x, double y) { return Ball(x, y, 16, 16, 13, {0.2, 0.45, 0.95, 1}); });
  const Rgba black{0, 0, 0, 1};
  return WriteBmp(folder + "/bitmap1.bmp", lamp, black) && WriteBmp(folder + "/bitmap2.bmp", ball, black);
}

// The drawing traced as trace does it, at the About picture's size.
bool MakeAbout(const std::string& folder, const std::string& drawing) {
  const int w = 296, h = 196;
  platform::Surface picture(w, h);
  return trace::TraceDrawingFile(drawing, picture) &&
         renderlib::SaveScreenBmp(folder + "/about.bmp", picture, w, h, w, h);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <resources/trace> <drawing.3d>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = MakeIcon(folder) && MakeBrush(folder) && MakeBitmaps(folder) && MakeAbout(folder, argv[2]);
  if (!ok) std::fprintf(stderr, "could not make the art in %s\n", folder.c_str());
  return ok ? 0 : 1;
}
