// Adding records one by one to a drawing that starts at its default
// capacities, as a formula run, a spray or a long conversion does: every
// hundred records past the capacity the list grows.
//   build/bench/drawing_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>

#include "scene/drawing.h"

namespace {

void BM_AddPoints(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    std::unique_ptr<TDrawing> d(NewDrawing());
    for (int i = 0; i < n; ++i) d->AddPoint(i, 1, 2, {}, 1);
    benchmark::DoNotOptimize(d->PointCount);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddPoints)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
