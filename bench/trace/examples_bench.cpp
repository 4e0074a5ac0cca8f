// The example drawings (resources/examples/*.3d) traced in trace's default
// window (318 x 234 pixels) by the core and by POV-Ray side by side.  Each
// drawing is exported as the editor's POV-Ray 2 scene, with the TGA
// pictures it maps beside it, into a folder of its own, where povray runs.
// Both times are processor seconds: the core's from reading the drawing to
// the last pixel, POV-Ray's those of the whole povray process (one thread,
// no antialiasing, no picture file), whose wall-clock time also holds the
// waits of its front end between polls ("povray_wall_s").  "ratio" is the
// core's time over POV-Ray's: below 1 the core is the faster.  The rays:
// "core_rays" are the camera rays and those the core reflected and
// refracted, "core_lamp_rays" the light its lamps brought (a ray each);
// "povray_rays" is POV-Ray's own total of its rays (camera, reflected,
// refracted and transmitted, shadow rays not among them) and
// "povray_shadow_rays" its shadow ray tests.  Without a povray on the PATH
// only the core is timed, and the label says so.
//
//   build/bench/trace_examples_bench
//
// "picture" is a hash of the core's picture; "same_picture" is 1 while it
// is the one the tracer has always traced of that drawing.  With
// DAXEL_KEEP_EXAMPLES set the scenes stay in the temporary folder, each
// with what povray wrote (".messages") and its statistics.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "editor/export/pov2_export.h"
#include "povray_run.h"
#include "rooms.h"
#include "trace/drawing_trace.h"
#include "winapi/surface.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 318, kHeight = 234;

const char* const kExamples[] = {"bitmap", "b_on_bol", "car", "primit", "primitiv", "space", "turnded"};

// The core's pictures of the examples as the tracer has always traced them.
const std::map<std::string, std::uint32_t> kKnownPictures = {
    {"bitmap", 76693597u},     {"b_on_bol", 1569993136u}, {"car", 1236484725u},    {"primit", 3143235372u},
    {"primitiv", 3156361180u}, {"space", 750342657u},     {"turnded", 1641804773u}};

std::uint32_t Hash(const platform::Surface& picture) {
  std::uint32_t hash = 2166136261u;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) hash = (hash ^ std::uint32_t(picture.Get(x, y))) * 16777619u;
  return hash;
}

double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_Example(benchmark::State& state) {
  const std::string name = kExamples[state.range(0)];
  const std::string drawingFile = std::string(DAXEL_SOURCE_ROOT) + "/resources/examples/" + name + ".3d";
  const fs::path folder = fs::temp_directory_path() / ("daxel-examples-" + std::to_string(getpid())) / name;
  fs::create_directories(folder);
  const std::string scene = name + ".pov";
  {
    std::unique_ptr<TDrawing> drawing(NewDrawing());
    if (drawing->Load(drawingFile.c_str()) != 1) {
      state.SkipWithError(("cannot read " + drawingFile).c_str());
      return;
    }
    if (!editor_export::ExportPov2((folder / scene).c_str(), *drawing)) {
      state.SkipWithError(("cannot export " + name).c_str());
      return;
    }
  }
  const std::string povray = trace::bench::FindOnPath("povray");

  platform::Surface picture(kWidth, kHeight);
  double core = 0, peer = 0, peerWall = 0;
  std::int64_t coreRays = 0, coreLampRays = 0;
  trace::bench::TPovrayRun last;
  bool peerFailed = false;
  for (auto _ : state) {
    const double start = ProcessorSeconds();
    const auto drawing = trace::LoadToTrace(drawingFile);
    if (!drawing) {
      state.SkipWithError(("cannot read " + drawingFile).c_str());
      break;
    }
    trace::TTracer tracer;
    trace::TraceFromStart(tracer, *drawing, picture);
    const double seconds = ProcessorSeconds() - start;
    core += seconds;
    state.SetIterationTime(seconds);
    coreRays =
        std::int64_t(kWidth) * kHeight + std::uint32_t(tracer.RaysReflected) + std::uint32_t(tracer.RaysRefracted);
    coreLampRays = std::uint32_t(tracer.RaysDiffuse);
    if (!povray.empty()) {
      last = trace::bench::RunPovray(povray, folder, scene, kWidth, kHeight);
      peerFailed |= !last.ok;
      peer += last.seconds;
      peerWall += last.wallSeconds;
    }
  }
  if (!std::getenv("DAXEL_KEEP_EXAMPLES")) fs::remove_all(folder.parent_path());

  const double n = double(state.iterations());
  const std::uint32_t hash = Hash(picture);
  state.counters["picture"] = double(hash);
  const auto known = kKnownPictures.find(name);
  state.counters["same_picture"] = known != kKnownPictures.end() && known->second == hash;
  state.counters["core_s"] = core / n;
  state.counters["core_rays"] = double(coreRays);
  state.counters["core_lamp_rays"] = double(coreLampRays);
  if (povray.empty()) {
    state.SetLabel(name + ": povray not found on the PATH: the core alone");
  } else if (peerFailed) {
    state.SetLabel(name + ": povray failed on the scene");
  } else {
    state.SetLabel(name);
    state.counters["povray_s"] = peer / n;
    state.counters["povray_wall_s"] = peerWall / n;
    state.counters["ratio"] = core / peer;
    state.counters["povray_rays"] = double(trace::bench::PovrayStatistic(last.statistics, "Rays"));
    state.counters["povray_shadow_rays"] = double(trace::bench::PovrayStatistic(last.statistics, "Shadow Ray Tests"));
  }
}
BENCHMARK(BM_Example)->DenseRange(0, 6)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
