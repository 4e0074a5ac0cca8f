// The four scene exports of a drawing of 10,000 objects, every exported kind
// among them (boxes and solid boxes, which become the most text), written to
// a file in the system's temporary folder.  Each should take well under a
// second.
//
//   build/bench/editor_export_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "editor/export/pov05_export.h"
#include "editor/export/pov1_export.h"
#include "editor/export/pov2_export.h"
#include "editor/export/qrt_export.h"
#include "scene/drawing.h"

namespace {

// Ten thousand objects cycled through nine kinds (i % 9) gives 10,000 = 9 × 1,111 + 1: 1,112 lines
// (case 0) and 1,111 of each other kind.
constexpr int kObjects = 10000;

// The fixed seed 7 makes every call build the same scene, so all four exporters write the same
// drawing on every run.
std::unique_ptr<TDrawing> Scene() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(-300, 300);
  TAttributes a{};
  a.Diffusity = 0.5f;
  a.Refraction = 0.25f;
  a.Reflection = 0.5f;
  d->AddTextureBitmap(64, 64, "wood.gif");
  for (int i = 0; i < kObjects; ++i) {
    const double x = at(random), y = at(random), z = at(random);
    a.Texture = std::int16_t(i % 2 == 0 ? 7 : 0);
    const COLORREF c = RGB(i % 256, 128, 255 - i % 256);
    // Eight corners of a cube of side 9 at (x, y, z), three coordinates each, shared by the box
    // and the solid box cases.
    const double box[24] = {x, y, z, x + 9, y, z, x + 9, y + 9, z, x, y + 9, z,
                            x, y, z + 9, x + 9, y, z + 9, x + 9, y + 9, z + 9, x, y + 9, z + 9};
    switch (i % 9) {
      case 0: d->AddLines(x, y, z, x + 20, y - 5, z + 3, a, c); break;
      case 1: d->AddRect(x, y, z, x + 9, y, z, x + 9, y + 9, z, x, y + 9, z, a, c); break;
      case 2: d->AddBox(box, a, c); break;
      case 3: d->AddPoint(x, y, z, a, c); break;
      case 4: d->AddBar(x, y, z, x + 9, y, z, x + 9, y + 9, z, x, y + 9, z, a, c); break;
      case 5: d->AddTriangle(x, y, z, x + 9, y, z, x, y + 9, z, a, c); break;
      case 6: d->AddSolidBox(box, a, c); break;
      case 7: d->AddBol(x, y, z, 5.5, a, c, BOL_WHOLE); break;
      case 8: d->AddLight(x, y, z, 10, c); break;
    }
  }
  return d;
}

// Export is a template parameter, so each BENCHMARK_TEMPLATE below makes one benchmark per
// exporter; the scene is built once, outside the timed loop.
template <bool (*Export)(const char*, const TDrawing&)>
void BM_Export(benchmark::State& state) {
  const auto d = Scene();
  const std::string folder = (std::filesystem::temp_directory_path() / "daxel_export_bench").string();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/scene";
  // Every iteration writes to the same path, so the file left afterwards is the one from the last
  // iteration.
  for (auto _ : state)
    if (!Export(path.c_str(), *d)) state.SkipWithError("the export failed");
  // Bytes processed are the iteration count times the size of that last file.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(path)));
  // Removing the folder leaves nothing behind for the next exporter, which creates it again.
  std::filesystem::remove_all(folder);
}

BENCHMARK_TEMPLATE(BM_Export, editor::exports::ExportPov05)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Export, editor::exports::ExportPov1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Export, editor::exports::ExportPov2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Export, editor::exports::ExportQrt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
