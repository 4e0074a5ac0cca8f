// A whole quick-trace picture of glimpse's window (318 x 262 pixels) of
// rooms with about 10, 1,000 and 10,000 objects: bars, triangles, discs,
// bols, solid boxes and picture bitmaps, with the floor and the back wall
// on.  Reported as time per tick of 39 pixels, which the 10 ms timer is to
// stay well inside.  And the opening of such rooms of up to 100,000
// objects as glimpse opens a drawing: the file read, the scene prepared
// and shifted, and the search's hierarchy built.
//
//   build/bench/glimpse_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

#include "glimpse/quick_tracer.h"
#include "renderlib/slice_loader.h"
#include "scene/drawing.h"
#include "winapi/surface.h"

namespace {

// The room as the editor saves it: neither prepared nor shifted.
std::unique_ptr<TDrawing> RawRoom(int objects) {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> x(-280, 280), y(-180, 220), z(-400, 400), unit(-1, 1);
  const double s = std::clamp(40 * std::cbrt(1000.0 / objects), 4.0, 60.0);
  TAttributes a{};
  for (int i = 0; i < objects; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng);
    const COLORREF c = RGB(rng() % 256, rng() % 256, rng() % 256);
    a.Texture = std::int16_t(i % 7);
    switch (i % 6) {
      case 0: d->AddBar(cx, cy, cz, cx + s, cy, cz + s * unit(rng), cx + s, cy + s, cz, cx, cy + s, cz, a, c); break;
      case 1: d->AddTriangle(cx, cy, cz, cx + s, cy + s * unit(rng), cz, cx, cy + s, cz + s * unit(rng), a, c); break;
      case 2: d->AddDisc(cx, cy, cz, s / 2, a, c, unit(rng), unit(rng), -1); break;
      case 3: d->AddBol(cx, cy, cz, s / 2, a, c, BOL_WHOLE); break;
      case 4: {
        const double b[24] = {cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz, cx, cy + s, cz,
                              cx, cy, cz + s, cx + s, cy, cz + s, cx + s, cy + s, cz + s, cx, cy + s, cz + s};
        d->AddSolidBox(b, a, c);
        break;
      }
      default: d->AddBitmap(2, 2, a, cx, cy, cz, cx + s, cy, cz + s / 3, cx + s, cy + s, cz, cx, cy + s, cz, "b"); break;
    }
  }
  d->Walls.UseFloor = d->Walls.UseBack = 1;
  return d;
}

std::unique_ptr<TDrawing> Room(int objects) {
  auto d = RawRoom(objects);
  glimpse::PrepareAndShift(*d);
  return d;
}

void BM_QuickTrace(benchmark::State& state) {
  const auto d = Room(int(state.range(0)));
  glimpse::TQuickTracer tracer;
  tracer.SetDrawing(d.get());
  platform::Surface picture(318, 262);
  std::int64_t ticks = 0;
  for (auto _ : state) {
    glimpse::TQuickTrace run;
    run.Start(318, 262, 159, 131);
    while (!run.Tick(tracer, picture).finished) ++ticks;
    ++ticks;
  }
  state.counters["per_tick"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // A hash of the last picture's pixels: a faster trace must leave it as it
  // is (read it with --benchmark_format=json for all its digits).
  std::uint32_t hash = 2166136261u;
  for (int py = 0; py < picture.height(); ++py)
    for (int px = 0; px < picture.width(); ++px) hash = (hash ^ std::uint32_t(picture.Get(px, py))) * 16777619u;
  state.counters["picture"] = double(hash);
}
BENCHMARK(BM_QuickTrace)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenDrawing(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("daxel-glimpse-open-" + std::to_string(getpid()) + ".3d");
  {
    // A lamp, so that the load tells of none missing.
    auto room = RawRoom(int(state.range(0)));
    room->AddLight(0, -250, -400, 25, RGB(255, 255, 255));
    room->Save(file.c_str(), 1);
  }
  glimpse::TQuickTracer tracer;
  for (auto _ : state) {
    std::unique_ptr<TDrawing> d = renderlib::LoadDrawing(file.c_str(), nullptr);
    if (!d) {
      state.SkipWithError("the room did not load");
      break;
    }
    glimpse::PrepareAndShift(*d);
    tracer.SetDrawing(d.get());
    tracer.SetDrawing(nullptr);
  }
  fs::remove(file);
}
BENCHMARK(BM_OpenDrawing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
