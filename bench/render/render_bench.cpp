// A whole sweep of render's window picture (692 x 504 pixels, plane from
// depth 300 to -300 in about 3000 steps) of rooms with about 10, 100 and
// 1,000 objects: bars, triangles, bols of every type and lines, lit by two
// lamps.  Reported as time per tick (one step of the plane), which the 10 ms
// timer is to stay well inside.
//
//   build/bench/render_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "render/slice_sweep.h"
#include "scene/drawing.h"
#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace {

std::unique_ptr<TDrawing> Room(int objects) {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> x(-280, 280), y(-180, 220), z(-250, 250), unit(-1, 1);
  const double size = std::clamp(40 * std::cbrt(100.0 / objects), 4.0, 60.0);
  const std::int16_t types[] = {BOL_WHOLE, BOL_LEFT_HALF, BOL_RIGHT_HALF, BOL_LOWER_HALF, BOL_UPPER_HALF};
  TAttributes a{};
  for (int i = 0; i < objects; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size;
    const COLORREF c = RGB(rng() % 256, rng() % 256, rng() % 256);
    a.Refraction = (i % 5 == 0) ? 0.4f : 0.0f;
    switch (i % 4) {
      case 0:
        d->AddBar(cx, cy, cz, cx + s, cy, cz + s * unit(rng), cx + s, cy + s, cz + s, cx, cy + s, cz, a, c);
        break;
      case 1:
        d->AddTriangle(cx, cy, cz, cx + s * unit(rng), cy + s, cz + s, cx + s, cy + s * unit(rng), cz - s, a, c);
        break;
      case 2: d->AddBol(cx, cy, cz, s / 2, a, c, types[i % 5]); break;
      default: d->AddLines(cx, cy, cz - s, cx + s * unit(rng), cy + s * unit(rng), cz + s, a, c); break;
    }
  }
  d->AddLight(-200, -250, -300, 5, RGB(255, 255, 255));
  d->AddLight(250, 0, -200, 5, RGB(255, 255, 255));
  render::PrepareScene(*d);
  return d;
}

std::uint32_t PictureHash(const platform::Surface& picture) {
  std::uint32_t hash = 2166136261u;
  for (int py = 0; py < picture.height(); ++py)
    for (int px = 0; px < picture.width(); ++px) hash = (hash ^ std::uint32_t(picture.Get(px, py))) * 16777619u;
  return hash;
}

void BM_Sweep(benchmark::State& state) {
  const auto d = Room(int(state.range(0)));
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 692, 504);
  HGDIOBJ old = SelectObject(dc, bitmap);
  render::TSweep sweep;
  sweep.Drawing = d.get();
  sweep.CenterX = 346;
  sweep.CenterY = 252;
  std::int64_t ticks = 0;
  for (auto _ : state) {
    sweep.Start();
    while (!sweep.Tick(dc).finished) ++ticks;
    ++ticks;
  }
  state.counters["per_tick"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // A hash of the picture of one sweep over black, as the window starts
  // one (the timed sweeps drew over each other): a faster sweep must leave
  // it as it is (read it with --benchmark_format=json for all its digits).
  PatBlt(dc, 0, 0, 692, 504, BLACKNESS);
  sweep.Start();
  while (!sweep.Tick(dc).finished) {
  }
  state.counters["picture"] = double(PictureHash(*platform::SurfaceOfDC(dc)));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
BENCHMARK(BM_Sweep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
