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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "renderlib/standard_random.h"
#include "scene/drawing.h"
#include "trace/scene_preparation.h"
#include "trace/tracer.h"
#include "winapi/surface.h"

namespace {

TAttributes Material(float diffusity, float reflection, std::int16_t roughness = 0) {
  TAttributes a{};
  a.Diffusity = diffusity;
  a.Reflection = reflection;
  a.Roughness = roughness;
  return a;
}

// Objects scattered through the middle of the room, smaller the more there
// are, so that the room stays about as full.
std::unique_ptr<TDrawing> Room(int objects) {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> x(-280, 280), y(-180, 220), z(-400, 400), unit(-1, 1);
  const double scale = std::clamp(40 * std::cbrt(1000.0 / objects), 4.0, 40.0);
  std::uniform_real_distribution<double> size(0.3 * scale, scale);
  for (int i = 0; i < objects; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    const bool mirror = i % 5 == 0;
    const TAttributes a = mirror ? Material(0.2f, 1.0f) : Material(0.8f, 0.2f, std::int16_t(i % 3 == 0 ? 4 : 0));
    const COLORREF color = RGB(60 + rng() % 196, 60 + rng() % 196, 60 + rng() % 196);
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
  trace::PrepareScene(*d);
  trace::ShiftScene(*d, 1000.0);
  return d;
}

void BM_TracePicture(benchmark::State& state) {
  const int objects = int(state.range(0));
  const bool indexed = state.range(1) != 0;
  auto drawing = Room(objects);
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
