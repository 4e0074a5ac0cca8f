// The seeded scene of walker's benchmark, shared with the test that keeps
// the benchmark's pictures as they are: times = 1 puts 10,000 objects in
// front of the viewer (1,000 bols, 3,000 lines, 2,000 bars, 2,000 boxes and
// 2,000 points) and one lamp; times = 10 ten times as many of each but the
// lamp.
#pragma once

#include <memory>
#include <random>

#include "scene/drawing.h"
#include "winapi/gdi.h"

namespace walker_bench {

inline std::unique_ptr<TDrawing> Scene(int times) {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> x(-250, 250), y(-200, 200), z(150, 1200), unit(-1, 1);
  TAttributes a{};
  auto colour = [&rng] { return RGB(rng() % 256, rng() % 256, rng() % 256); };
  for (int i = 0; i < 1000 * times; ++i)
    d->AddBol(x(rng), y(rng), z(rng), 8 + 12 * (unit(rng) + 1), a, colour(), BOL_WHOLE);
  for (int i = 0; i < 3000 * times; ++i) {
    const double sx = x(rng), sy = y(rng), sz = z(rng);
    d->AddLines(sx, sy, sz, sx + 40 * unit(rng), sy + 40 * unit(rng), sz + 40 * unit(rng), a, colour());
  }
  for (int i = 0; i < 2000 * times; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = 20;
    d->AddBar(cx, cy, cz, cx + s, cy, cz + s * unit(rng), cx + s, cy + s, cz, cx, cy + s, cz, a, colour());
  }
  for (int i = 0; i < 2000 * times; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = 15;
    const double b[24] = {cx, cy, cz,     cx + s, cy, cz,     cx + s, cy + s, cz,     cx, cy + s, cz,
                          cx, cy, cz + s, cx + s, cy, cz + s, cx + s, cy + s, cz + s, cx, cy + s, cz + s};
    d->AddBox(b, a, colour());
  }
  for (int i = 0; i < 2000 * times; ++i) d->AddPoint(x(rng), y(rng), z(rng), a, colour());
  d->AddLight(0, -300, 0, 5, RGB(255, 255, 255));
  return d;
}

}  // namespace walker_bench
