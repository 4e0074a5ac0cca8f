// A whole sweep of render's window picture (692 x 504 pixels, plane from
// depth 300 to -300 in about 3000 steps) of rooms with about 10, 100, 1,000,
// 10,000 and 100,000 objects: bars, triangles, bols of every type and
// lines, lit by two lamps, the more of them the smaller.  The time is that
// of one whole sweep; "per_tick" is its share of one tick (one step of the
// plane), "tick_p50_ms" and "tick_p99_ms" the median and the 99th
// percentile of the processor time of single ticks, which the 10 ms timer
// is to stay well inside.  What the picture costs: "tried" are the records
// the slices of one sweep were tried on (each record at every depth that
// lies within its own, plus any the sweep tries in vain) and "points" the
// points of their cuts drawn; a sweep that grows with its drawing takes
// about a fixed time per record tried and one per point at every size.
// "ns_per_point" is the sweep's time over its points.
//
//   build/bench/render_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// "picture" is a hash of the picture of one sweep (--benchmark_format=json
// for all its digits); "same_picture" is 1 while it is the one the sweep
// has always drawn of that room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <map>
#include <random>
#include <vector>

#include "render/slice_sweep.h"
#include "scene/drawing.h"
#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace {

// The rooms' pictures as the sweep has always drawn them.
const std::map<int, std::uint32_t> kKnownPictures = {
    {10, 1330410378u}, {100, 3555873909u}, {1000, 1455184921u}, {10000, 1314295677u}, {100000, 2090865965u}};

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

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
  std::int64_t ticks = 0, points = 0, tried = 0;
  std::vector<double> tickMs;
  for (auto _ : state) {
    sweep.Start();
    for (bool finished = false; !finished;) {
      const double start = ThreadMs();
      const render::TSweep::TStep step = sweep.Tick(dc);
      tickMs.push_back(ThreadMs() - start);
      finished = step.finished;
      points += step.points;
      tried += step.tried;
      ++ticks;
    }
  }
  const double sweeps = double(state.iterations());
  state.counters["per_tick"] =
      benchmark::Counter(double(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::sort(tickMs.begin(), tickMs.end());
  auto percentile = [&](double p) {
    return tickMs[std::min(tickMs.size() - 1, std::size_t(double(tickMs.size()) * p))];
  };
  state.counters["tick_p50_ms"] = percentile(0.5);
  state.counters["tick_p99_ms"] = percentile(0.99);
  state.counters["points"] = double(points) / sweeps;
  state.counters["tried"] = double(tried) / sweeps;
  state.counters["ns_per_point"] =
      benchmark::Counter(double(points) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // A hash of the picture of one sweep over black, as the window starts
  // one (the timed sweeps drew over each other): a faster sweep must leave
  // it as it is (read it with --benchmark_format=json for all its digits).
  PatBlt(dc, 0, 0, 692, 504, BLACKNESS);
  sweep.Start();
  while (!sweep.Tick(dc).finished) {
  }
  const std::uint32_t hash = PictureHash(*platform::SurfaceOfDC(dc));
  state.counters["picture"] = double(hash);
  const auto known = kKnownPictures.find(int(state.range(0)));
  state.counters["same_picture"] = known != kKnownPictures.end() && known->second == hash;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
BENCHMARK(BM_Sweep)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
