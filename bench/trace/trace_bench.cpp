// Tracing whole pictures of 326 x 262 pixels, the size of trace's window,
// of rooms with about 10, 1,000 and 10,000 objects: bols, bars, triangles,
// discs and solid boxes, a fifth of them mirrors, under two lamps, with all
// five walls on (the back wall and the side walls mirrors), so that every
// ray bounces for its 251 steps.  Reported as time per pixel.
//
//   build/bench/trace_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
//
// BM_TracePicture/<objects>/0 runs the plain search over every object;
// /1 the hierarchy, which gives the same picture.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "renderlib/standard_random.h"
#include "rooms.h"
#include "trace/tracer.h"
#include "winapi/surface.h"

namespace {

void BM_TracePicture(benchmark::State& state) {
  const int objects = int(state.range(0));
  const bool indexed = state.range(1) != 0;
  auto drawing = trace::bench::Prepared(trace::bench::MixedRoom(objects));
  trace::TTracer tracer;
  tracer.SetDrawing(drawing.get(), indexed);
  platform::Surface picture(326, 262);
  for (auto _ : state) {
    renderlib::RestartStandardRandom();
    renderlib::InitTables();
    trace::TracePicture(tracer, picture);
    benchmark::DoNotOptimize(picture.Get(163, 131));
  }
  // A hash of the last picture's pixels: a faster search must leave it as
  // it is (read it with --benchmark_format=json for all its digits).
  std::uint32_t hash = 2166136261u;
  for (int py = 0; py < picture.height(); ++py)
    for (int px = 0; px < picture.width(); ++px) hash = (hash ^ std::uint32_t(picture.Get(px, py))) * 16777619u;
  state.counters["picture"] = double(hash);
  // The pictures the tracer has always traced of these rooms.
  const std::uint32_t known = objects == 10 ? 2669174023u : objects == 1000 ? 845119615u : 3000358111u;
  state.counters["same_picture"] = hash == known;
  const double pixels = 326.0 * 262.0;
  state.counters["per_pixel"] =
      benchmark::Counter(pixels * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["rays"] = double(tracer.RaysReflected + tracer.RaysRefracted + tracer.RaysDiffuse) /
                           (pixels * double(state.iterations()));
}
BENCHMARK(BM_TracePicture)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
