// Attach to closest, removing duplicates and dropping far-off points on
// drawings of 100,000 records, and one spray into a full drawing.
//
//   build/bench/editor_ops_bench --benchmark_repetitions=3
//
// Each iteration builds its drawing afresh outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "editor/ops/attach.h"
#include "editor/ops/dropping.h"
#include "editor/ops/duplicates.h"
#include "editor/ops/spraying.h"
#include "scene/drawing.h"

namespace {

constexpr int kRecords = 100000;

std::unique_ptr<TDrawing> Empty() { return std::unique_ptr<TDrawing>(NewDrawing()); }

TAttributes Material() {
  TAttributes a{};
  a.Diffusity = 0.5f;
  return a;
}

// Small objects of six kinds scattered through the editor's room box made
// `spread` times wider on each axis.  In the room box itself (spread 1) a
// vertex has some 150 others in range and the drawing collapses into
// clusters: every target then moves about 40 records.
std::unique_ptr<TDrawing> Scattered(int spread) {
  auto d = Empty();
  std::mt19937 random(1);
  std::uniform_real_distribution<double> x(-150.0 * spread, 150.0 * spread), y(-200.0 * spread, 100.0 * spread),
      z(-300.0 * spread, 300.0 * spread), near(-6, 6);
  for (int i = 0; i < kRecords; ++i) {
    const double ax = x(random), ay = y(random), az = z(random);
    switch (i % 6) {
      case 0:
        d->AddRect(ax, ay, az, ax + near(random), ay, az, ax + near(random), ay + near(random), az, ax,
                   ay + near(random), az, Material(), 1);
        break;
      case 1:
        d->AddTriangle(ax, ay, az, ax + near(random), ay, az, ax, ay + near(random), az + near(random),
                       Material(), 1);
        break;
      case 2: d->AddLines(ax, ay, az, ax + near(random), ay + near(random), az, Material(), 1); break;
      case 3: d->AddBol(ax, ay, az, 3, Material(), 1, BOL_WHOLE); break;
      case 4: d->AddTag(ax, ay, az, "t"); break;
      case 5:
        d->AddBar(ax, ay, az, ax + 8, ay, az, ax + 8, ay + 8, az, ax, ay + 8, az, Material(), 1);
        break;
    }
  }
  return d;
}

// A terrain of triangles whose shared corners were saved a little apart,
// the drawing that attach to closest is made for.
std::unique_ptr<TDrawing> Mesh() {
  auto d = Empty();
  std::mt19937 random(2);
  std::uniform_real_distribution<double> jitter(-0.4, 0.4), height(0, 30);
  constexpr int kSide = 224;  // 2 * 223 * 223 triangles, about 100,000
  constexpr double kStep = 25;
  std::vector<double> h((kSide + 1) * (kSide + 1));
  for (double& v : h) v = height(random);
  auto corner = [&](int i, int j, double* c) {
    c[0] = i * kStep + jitter(random);
    c[1] = h[i * (kSide + 1) + j] + jitter(random);
    c[2] = j * kStep + jitter(random);
  };
  for (int i = 0; i + 1 < kSide; ++i)
    for (int j = 0; j + 1 < kSide; ++j) {
      double a[3], b[3], c[3], e[3];
      corner(i, j, a), corner(i + 1, j, b), corner(i + 1, j + 1, c), corner(i, j + 1, e);
      d->AddTriangle(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], Material(), 1);
      d->AddTriangle(c[0], c[1], c[2], e[0], e[1], e[2], a[0], a[1], a[2], Material(), 1);
    }
  return d;
}

// Half the records repeat an earlier one, in no order.
std::unique_ptr<TDrawing> WithDuplicates() {
  auto d = Empty();
  std::mt19937 random(3);
  std::uniform_int_distribution<int> value(0, kRecords / 4);
  for (int i = 0; i < kRecords; ++i) {
    const double v = value(random);
    if (i % 2)
      d->AddPoint(v, v / 2, 1, Material(), 1);
    else
      d->AddBar(v, 0, 0, v + 1, 0, 0, v + 1, 1, 0, v, 1, 0, Material(), 1);
  }
  return d;
}

template <typename Make, typename Op>
void Run(benchmark::State& state, Make&& make, Op&& op) {
  for (auto _ : state) {
    state.PauseTiming();
    auto d = make();
    state.ResumeTiming();
    op(d.get());
    benchmark::DoNotOptimize(d->Modified);
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}

void BM_AttachToClosestScattered(benchmark::State& state) {
  Run(state, [&] { return Scattered(int(state.range(0))); }, AttachToClosest);
}
void BM_AttachToClosestMesh(benchmark::State& state) { Run(state, Mesh, AttachToClosest); }
void BM_RemoveDuplicates(benchmark::State& state) { Run(state, WithDuplicates, RemoveDuplicates); }

// Points scattered far below the floor, dropped among a thousand bols and
// bars.
std::unique_ptr<TDrawing> FarPoints() {
  auto d = Empty();
  std::mt19937 random(4);
  std::uniform_real_distribution<double> x(-150, 150), z(-300, 300), far(-1e9, -1e3);
  for (int i = 0; i < 500; ++i) {
    d->AddBol(x(random), -100, z(random), 5, Material(), 1, BOL_WHOLE);
    const double ax = x(random), az = z(random);
    d->AddBar(ax, 0, az, ax + 10, 10, az, ax + 10, 10, az + 10, ax, 0, az + 10, Material(), 1);
  }
  for (int i = 0; i < 10000; ++i) d->AddPoint(x(random), far(random), z(random), Material(), 1);
  return d;
}
void BM_DropFarPointsToFloor(benchmark::State& state) {
  Run(state, FarPoints, [](TDrawing* d) { DropToFloor(d, 100); });
}

// One click of the spray (50 points, 500 steps) into a drawing holding the
// default capacities' worth of bars (6,500) and bols (3,325).
std::unique_ptr<TDrawing> FullOfObstacles() {
  auto d = Empty();
  std::mt19937 random(5);
  std::uniform_real_distribution<double> x(-150, 150), y(-200, 100), z(-300, 300);
  for (int i = 0; i < 6500; ++i) {
    const double ax = x(random), ay = y(random), az = z(random);
    d->AddBar(ax, ay, az, ax + 10, ay, az, ax + 10, ay + 10, az, ax, ay + 10, az, Material(), 1);
  }
  for (int i = 0; i < 3325; ++i) d->AddBol(x(random), y(random), z(random), 4, Material(), 1, BOL_WHOLE);
  return d;
}
void BM_SprayIntoAFullDrawing(benchmark::State& state) {
  Run(state, FullOfObstacles, [](TDrawing* d) { SprayPoints(d, 0, 0, -400, 50, 500, Material(), 0); });
}

}  // namespace

BENCHMARK(BM_AttachToClosestScattered)->Arg(3)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachToClosestMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropFarPointsToFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SprayIntoAFullDrawing)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
