// Drawings and rays for the tracer's tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "renderlib/hit_index.h"
#include "renderlib/nearest_hit.h"
#include "renderlib/ray_math.h"
#include "scene/drawing.h"

namespace trace::testing {

// The renderers' shared engine by its short names.
using renderlib::HIT_LEFTWALL;
using renderlib::HIT_NONE;
using renderlib::kObjectWork;
using renderlib::kStepWork;
using renderlib::THitIndex;

inline std::unique_ptr<TDrawing> EmptyDrawing() { return std::unique_ptr<TDrawing>(NewDrawing()); }

// The most a part of a pixel traced to a bound of work goes past it: the
// whole search of the drawing (the hierarchy's, at worst, tries every node
// and object, and its first guesses) for each of a batch of four lamps, and
// a step's own work.
inline std::int64_t PartOvershoot(const TDrawing& d) {
  return 4 * (2 * renderlib::PlainSearchWork(d) + 4 * kObjectWork) + kStepWork;
}

// A material that only the given fields of which are set.
inline TAttributes Material(float diffusity = 0, float reflection = 0, float refraction = 0, float absorption = 0,
                            std::int16_t texture = 0, std::int16_t mapping = 0, std::int16_t roughness = 0) {
  TAttributes a{};
  a.Diffusity = diffusity;
  a.Reflection = reflection;
  a.Refraction = refraction;
  a.Absorption = absorption;
  a.Texture = texture;
  a.Mapping = mapping;
  a.Roughness = roughness;
  return a;
}

inline renderlib::TRay Ray(renderlib::TExtendedVector o, TVector3D d) {
  renderlib::TRay ray{};
  ray.Origin = o;
  ray.Direction = d;
  ray.Weight = {256, 256, 256};
  return ray;
}

// The editor's solid box from (x0, y0, z0) to (x1, y1, z1).
inline void AddSolidBox(TDrawing& d, double x0, double y0, double z0, double x1, double y1, double z1,
                        TAttributes a, COLORREF color) {
  const double c[24] = {x0, y0, z0, x1, y0, z0, x1, y1, z0, x0, y1, z0,
                        x0, y0, z1, x1, y0, z1, x1, y1, z1, x0, y1, z1};
  d.AddSolidBox(c, a, color);
}

// A binary PPM (the committed reference pictures' format, and what
// ImageMagick's convert writes): width, height and the RGB bytes.
inline bool ReadPpm(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int depth = 0;
  if (!(in >> magic >> width >> height >> depth) || magic != "P6" || depth != 255) return false;
  in.get();
  rgb.assign(std::size_t(width) * height * 3, 0);
  return bool(in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size())));
}

// Costly pixels: a grey bol of this radius about the drawing's centre,
// under 2,400 lamps behind the camera, and nothing else.  A ray meeting
// the bol takes a shadow search for each lamp, each past every other lamp:
// several ticks' work; a ray that misses it meets nothing.  Saved as path.
inline void SaveCostlyDrawing(const char* path, double radius) {
  auto d = EmptyDrawing();
  d->AddBol(0, 0, 0, radius, Material(1, 0.5f), RGB(200, 200, 200), BOL_WHOLE);
  for (int i = 0; i < 60; ++i)
    for (int j = 0; j < 40; ++j) d->AddLight(-300 + 10 * i, -200 + 10 * j, -2500, 2, RGB(255, 255, 255));
  d->Save(path, 1);
}

}  // namespace trace::testing

#include <cmath>
#include <random>

namespace trace::testing {

// A drawing of n objects of every traced kind scattered through the room,
// with two lamps: axis-aligned and tilted bars, triangles, discs, whole and
// half bols, solid boxes, lines and bitmaps.  Not yet prepared or shifted.
inline std::unique_ptr<TDrawing> ScatteredDrawing(std::mt19937& rng, int n) {
  auto d = EmptyDrawing();
  std::uniform_real_distribution<double> x(-300, 300), y(-200, 200), z(-400, 400), size(2, 40), unit(-1, 1);
  std::uniform_int_distribution<int> kind(0, 9);
  const TAttributes a = Material(0.8f, 0.3f);
  const std::int16_t bolTypes[] = {BOL_WHOLE, BOL_LEFT_HALF, BOL_RIGHT_HALF, BOL_LOWER_HALF, BOL_UPPER_HALF};
  for (int i = 0; i < n; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    const COLORREF color = RGB(rng() % 256, rng() % 256, rng() % 256);
    switch (kind(rng)) {
      case 0:  // in a plane of the axes
        if (rng() % 2)
          d->AddBar(cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz, cx, cy + s, cz, a, color);
        else
          d->AddBar(cx, cy, cz, cx + s, cy, cz, cx + s, cy, cz + s, cx, cy, cz + s, a, color);
        break;
      case 1:
        d->AddBar(cx, cy, cz, cx + s * unit(rng), cy + s * unit(rng), cz + s * unit(rng), 0, 0, 0,
                  cx + s * unit(rng), cy + s * unit(rng), cz + s * unit(rng), a, color);
        break;
      case 2:
        d->AddTriangle(cx, cy, cz, cx + s * unit(rng), cy + s * unit(rng), cz + s * unit(rng),
                       cx + s * unit(rng), cy + s * unit(rng), cz + s * unit(rng), a, color);
        break;
      case 3:
        d->AddDisc(cx, cy, cz, s / 2, a, color, unit(rng), unit(rng), unit(rng));
        break;
      case 4:
      case 5:
        d->AddBol(cx, cy, cz, s / 2, a, color, bolTypes[rng() % 5]);
        break;
      case 6:
        AddSolidBox(*d, cx, cy, cz, cx + s, cy + s * 0.7, cz + s * 1.3, a, color);
        break;
      case 7: {
        // A box turned a little: its faces are tilted parallelograms.
        const double c[24] = {cx, cy, cz, cx + s, cy + 1, cz + 2, cx + s + 1, cy + s, cz + 3, cx + 1, cy + s - 1, cz + 1,
                              cx - 2, cy + 1, cz + s, cx + s - 2, cy + 2, cz + s + 2, cx + s - 1, cy + s + 1, cz + s + 3,
                              cx - 1, cy + s, cz + s + 1};
        d->AddSolidBox(c, a, color);
        break;
      }
      case 8:
        d->AddLines(cx, cy, cz, cx + s * unit(rng), cy + s * unit(rng), cz + s * unit(rng), a, color);
        break;
      default:
        d->AddBitmap(8, 6, a, cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz + s * unit(rng), cx, cy + s, cz, "p.bmp");
        break;
    }
  }
  d->AddLight(-100, -150, -200, 30, RGB(255, 255, 240));
  d->AddLight(150, -120, 100, 20, RGB(200, 180, 255));
  return d;
}

}  // namespace trace::testing

namespace trace::testing {

// The outputs of one nearest-hit search, those not written marked -7.
struct Answer {
  std::int16_t kind;
  long double t;
  std::int32_t index = -7;
  TVector3D point{-7, -7, -7};
  float u = -7, v = -7;
  std::int16_t face = -7;
};

inline Answer Plain(const renderlib::TRay& ray, const TDrawing& d) {
  Answer a{};
  a.kind = renderlib::NearestHit(ray, a.point, a.t, a.index, d, a.u, a.v, a.face);
  return a;
}

inline Answer Indexed(const renderlib::TRay& ray, const THitIndex& index) {
  Answer a{};
  a.kind = index.NearestHit(ray, a.point, a.t, a.index, a.u, a.v, a.face);
  return a;
}

// Compares the hierarchy with the plain search on one ray.
inline void ExpectSameAnswer(const renderlib::TRay& ray, const TDrawing& d, const THitIndex& index) {
  const Answer p = Plain(ray, d), q = Indexed(ray, index);
  ASSERT_EQ(p.kind, q.kind) << "ray from " << double(ray.Origin.x) << " " << double(ray.Origin.y) << " "
                            << double(ray.Origin.z) << " along " << ray.Direction.x << " " << ray.Direction.y << " "
                            << ray.Direction.z;
  ASSERT_EQ(p.t, q.t);
  for (std::int32_t s = 1; s <= d.LightCount; ++s) {
    long double tp = -1, tq = -2;
    const bool seen = renderlib::LampIsNearest(ray, s, d, tp);
    ASSERT_EQ(seen, index.LampIsNearest(ray, s, tq)) << "lamp " << s;
    ASSERT_EQ(seen, p.kind == DRAW_LIGHT && p.index == s);
    if (seen) {
      ASSERT_EQ(tp, tq);
    }
  }
  if (p.kind == HIT_NONE) return;
  if (p.kind < HIT_LEFTWALL || p.kind == DRAW_LIGHT) {
    ASSERT_EQ(p.index, q.index);
  }
  if (p.kind != DRAW_LIGHT && p.kind != DRAW_LINES) {
    ASSERT_EQ(p.point.x, q.point.x);
    ASSERT_EQ(p.point.y, q.point.y);
    ASSERT_EQ(p.point.z, q.point.z);
  }
  if (p.kind == DRAW_BITMAP) {
    ASSERT_EQ(p.u, q.u);
    ASSERT_EQ(p.v, q.v);
  }
  if (p.kind == DRAW_SOLIDBOX) {
    ASSERT_EQ(p.face, q.face);
  }
}

}  // namespace trace::testing
