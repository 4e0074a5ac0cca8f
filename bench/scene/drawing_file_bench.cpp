// Load and Save of a large drawing: every kind of record, 220,000 records
// and 16 bitmaps, about 33 MB.  Reported as bytes per second of file.
//
//   build/bench/drawing_file_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// The file lives in DAXEL_BENCH_DIR, by default /dev/shm (memory), so that
// the figure is the code's and not the disk's; point it at a real disk to
// see the disk.  Save includes the flush to the device that makes the file
// durable before it replaces the old one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "scene/drawing.h"

namespace {

std::string BenchFile() {
  const char* dir = std::getenv("DAXEL_BENCH_DIR");
  std::string base = dir ? dir : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  return base + "/daxel-bench-" + std::to_string(getpid()) + ".3d";
}

std::unique_ptr<TDrawing> LargeDrawing() {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> c(-300, 300);
  TAttributes a{};
  a.Reflection = 0.25f;
  for (int i = 0; i < 20000; ++i) {
    double b[24];
    for (double& v : b) v = c(rng);
    d->AddRect(c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), a, i);
    d->AddBar(c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), a, i);
    d->AddTriangle(c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), a, i);
    d->AddBox(b, a, i);
    d->AddSolidBox(b, a, i);
    d->AddBol(c(rng), c(rng), c(rng), 5, a, i, BOL_WHOLE);
    d->AddLight(c(rng), c(rng), c(rng), 5, i);
    d->AddDisc(c(rng), c(rng), c(rng), 5, a, i, 0, 0, 1);
    d->AddLines(c(rng), c(rng), c(rng), c(rng), c(rng), c(rng), a, i);
    d->AddPoint(c(rng), c(rng), c(rng), a, i);
    d->AddTag(c(rng), c(rng), c(rng), "a tag of some length");
  }
  for (int i = 0; i < 8; ++i) {
    d->AddBitmap(320, 200, a, 0, 0, 0, 320, 0, 0, 320, 200, 0, 0, 200, 0, "picture.bmp");
    d->AddTextureBitmap(128, 128, "texture.gif");
  }
  return d;
}

void BM_Save(benchmark::State& state) {
  auto d = LargeDrawing();
  const std::string path = BenchFile();
  for (auto _ : state) {
    if (d->Save(path.c_str(), 1) != 1) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load(benchmark::State& state) {
  const std::string path = BenchFile();
  LargeDrawing()->Save(path.c_str(), 1);
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  for (auto _ : state) {
    if (d->Load(path.c_str()) != 1) state.SkipWithError("load failed");
  }
  state.counters["records"] = double(d->RectCount) * 11;
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
