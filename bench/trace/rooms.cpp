// The rooms the tracer's benchmarks trace.
#include "rooms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "trace/drawing_trace.h"

namespace trace::bench {

namespace {

// Starts from a value-initialized TAttributes, so every field not set here stays zero.
TAttributes Material(float diffusity, float reflection, std::int16_t roughness = 0) {
  TAttributes a{};
  a.Diffusity = diffusity;
  a.Reflection = reflection;
  a.Roughness = roughness;
  return a;
}

}  // namespace

// Objects smaller the more there are, so that the room stays about as full.
std::unique_ptr<TDrawing> MixedRoom(int objects) {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  // The fixed seed gives the same engine stream on every run, so a given count always yields the
  // same room; the draws for one object are followed at once by the next object's, so adding or
  // reordering a draw changes every object after it.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> x(-280, 280), y(-180, 220), z(-400, 400), unit(-1, 1);
  // Sizes scale with the cube root of the density: 1000 objects give 40, 10000 give 40 × 0.464 ≈
  // 18.6, and 10 would give about 186, which the clamp cuts to 40.
  const double scale = std::clamp(40 * std::cbrt(1000.0 / objects), 4.0, 40.0);
  std::uniform_real_distribution<double> size(0.3 * scale, scale);
  for (int i = 0; i < objects; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    // Mirrors and bols both come from i % 5 == 0, so every mirror is a bol and every bol a mirror.
    const bool mirror = i % 5 == 0;
    const TAttributes a = mirror ? Material(0.2f, 1.0f) : Material(0.8f, 0.2f, std::int16_t(i % 3 == 0 ? 4 : 0));
    // Each channel lies in 60..255.
    const COLORREF color = RGB(60 + rng() % 196, 60 + rng() % 196, 60 + rng() % 196);
    // The shapes cycle through bol, bar, triangle, disc and box by index.
    switch (i % 5) {
      case 0:
        d->AddBol(cx, cy, cz, s / 2, a, color, BOL_WHOLE);
        break;
      case 1:
        d->AddBar(cx, cy, cz, cx + s, cy, cz + s * unit(rng), cx + s, cy + s, cz, cx, cy + s, cz + s * unit(rng), a,
                  color);
        break;
      case 2:
        d->AddTriangle(cx, cy, cz, cx + s * unit(rng), cy + s * unit(rng), cz + s * unit(rng), cx + s * unit(rng),
                       cy + s * unit(rng), cz + s * unit(rng), a, color);
        break;
      case 3:
        d->AddDisc(cx, cy, cz, s / 2, a, color, unit(rng), unit(rng), -1);
        break;
      default: {
        // These are the eight corners of an axis-aligned cube of side s with its lowest corner at
        // the drawn centre.
        const double c[24] = {cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz, cx, cy + s, cz,
                              cx, cy, cz + s, cx + s, cy, cz + s, cx + s, cy + s, cz + s, cx, cy + s, cz + s};
        d->AddSolidBox(c, a, color);
        break;
      }
    }
  }
  d->AddLight(-150, -250, -500, 30, RGB(255, 250, 235));
  d->AddLight(200, -220, 200, 20, RGB(180, 200, 255));
  TWalls& w = d->Walls;
  w.UseFloor = w.UseSky = w.UseBack = w.UseLeft = w.UseRight = 1;
  w.FloorColor = RGB(170, 160, 150), w.SkyColor = RGB(200, 220, 255), w.BackColor = RGB(120, 140, 200);
  w.LeftColor = w.RightColor = RGB(230, 230, 230);
  w.FloorAttributes = Material(0.9f, 0.2f);
  w.SkyAttributes = Material(0.5f, 0.1f);
  w.BackAttributes = w.LeftAttributes = w.RightAttributes = Material(0.3f, 0.9f);
  return d;
}

// The bols fill the view in front of the back wall, smaller the more there
// are.
std::unique_ptr<TDrawing> BolsRoom(int n) {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  std::mt19937 rng(4321);
  std::uniform_real_distribution<double> x(-250, 250), y(-180, 180), z(-300, 300);
  // 1000 bols give radii up to 20, and 100000 give 20 × 0.215 ≈ 4.3; 10 would give about 93, so
  // the clamp holds them at 40.
  const double scale = std::clamp(20 * std::cbrt(1000.0 / n), 2.0, 40.0);
  std::uniform_real_distribution<double> radius(0.4 * scale, scale);
  for (int i = 0; i < n; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), r = radius(rng);
    const bool mirror = i % 5 == 0;
    const COLORREF color = RGB(60 + rng() % 196, 60 + rng() % 196, 60 + rng() % 196);
    d->AddBol(cx, cy, cz, r, mirror ? Material(0.2f, 1.0f) : Material(0.8f, 0.2f), color, BOL_WHOLE);
  }
  d->AddLight(-200, -250, -400, 25, RGB(255, 250, 235));
  d->AddLight(220, -200, 100, 20, RGB(180, 200, 255));
  TWalls& w = d->Walls;
  // Only the back wall stays on.
  w.UseFloor = w.UseSky = w.UseLeft = w.UseRight = 0;
  w.UseBack = 1;
  w.BackColor = RGB(150, 160, 200);
  w.BackAttributes = Material(0.4f, 0.9f);
  return d;
}

std::unique_ptr<TDrawing> Prepared(std::unique_ptr<TDrawing> d) {
  GetReadyToTrace(*d);
  return d;
}

}  // namespace trace::bench
