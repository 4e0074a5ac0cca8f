// The build of the nearest-hit hierarchy that trace and glimpse make of a
// drawing once it is prepared and shifted: rooms of 1,000, 10,000 and
// 100,000 objects, bols alone or a mix of bols, bars, triangles, discs and
// solid boxes, scattered through the room, smaller the more there are.
// Reported as processor time per build; "depth" is the binary tree's.
//
//   build/bench/hit_index_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "renderlib/hit_index.h"
#include "renderlib/scene_preparation.h"
#include "scene/drawing.h"

namespace {

std::unique_ptr<TDrawing> Room(int objects, bool mixed) {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> x(-280, 280), y(-180, 220), z(-400, 400), unit(-1, 1);
  const double scale = std::clamp(40 * std::cbrt(1000.0 / objects), 1.0, 40.0);
  std::uniform_real_distribution<double> size(0.3 * scale, scale);
  TAttributes a{};
  for (int i = 0; i < objects; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    switch (mixed ? i % 5 : 0) {
      case 0: d->AddBol(cx, cy, cz, s / 2, a, 0, BOL_WHOLE); break;
      case 1: d->AddBar(cx, cy, cz, cx + s, cy, cz + s * unit(rng), cx + s, cy + s, cz, cx, cy + s, cz, a, 0); break;
      case 2:
        d->AddTriangle(cx, cy, cz, cx + s * unit(rng), cy + s * unit(rng), cz + s * unit(rng), cx + s * unit(rng),
                       cy + s * unit(rng), cz + s * unit(rng), a, 0);
        break;
      case 3: d->AddDisc(cx, cy, cz, s / 2, a, 0, unit(rng), unit(rng), -1); break;
      default: {
        const double c[24] = {cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz, cx, cy + s, cz,
                              cx, cy, cz + s, cx + s, cy, cz + s, cx + s, cy + s, cz + s, cx, cy + s, cz + s};
        d->AddSolidBox(c, a, 0);
        break;
      }
    }
  }
  d->AddLight(-150, -250, -500, 30, 0);
  renderlib::PrepareScene(*d);
  renderlib::ShiftScene(*d, renderlib::kSceneShift);
  return d;
}

// range(0): objects; range(1): 0 bols alone, 1 the mix.
void BM_HitIndexBuild(benchmark::State& state) {
  const auto d = Room(int(state.range(0)), state.range(1) != 0);
  renderlib::THitIndex index;
  for (auto _ : state) {
    index.Build(*d);
    benchmark::DoNotOptimize(index.IndexedCount());
  }
  state.counters["depth"] = index.Depth();
  state.counters["indexed"] = double(index.IndexedCount());
}
BENCHMARK(BM_HitIndexBuild)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
