// Rooms of 10, 1,000, 10,000 and 100,000 bols in front of a mirror back
// wall, under two lamps, a fifth of the bols mirrors, traced in trace's
// default window (318 x 234 pixels) by the core and by POV-Ray side by
// side.  Each room is
// written as a drawing and as a POV-Ray scene of the same bols, lamps, wall
// and camera.  Both times are processor seconds: the core's from reading
// the drawing to the last pixel, POV-Ray's those of the whole povray
// process (one thread, no antialiasing, no picture file), whose wall-clock
// time also holds the waits of its front end between polls
// ("povray_wall_s").  "ratio" is the core's time over POV-Ray's: below 1
// the core is the faster.  "core_rays" counts the core's rays (one a
// pixel, with every reflected and refracted one) and "core_lamp_rays" the
// lamp light they carry; "povray_rays" is POV-Ray's own total of its rays
// and "povray_shadow_rays" its shadow ray tests.  Without a povray on the
// PATH only the core is timed, and the label says so.
//
//   build/bench/trace_bols_room_bench
//
// "picture" is a hash of the core's picture; "same_picture" is 1 while it
// is the one the tracer has always traced of that room.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "povray_run.h"
#include "rooms.h"
#include "trace/drawing_trace.h"
#include "winapi/surface.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 318, kHeight = 234;

// The rooms' pictures as the tracer has always traced them.
const std::map<int, std::uint32_t> kKnownPictures = {
    {10, 3470457484u}, {1000, 2232857359u}, {10000, 137668796u}, {100000, 2382727606u}};

std::uint32_t Hash(const platform::Surface& picture) {
  std::uint32_t hash = 2166136261u;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) hash = (hash ^ std::uint32_t(picture.Get(x, y))) * 16777619u;
  return hash;
}

std::string Rgb(COLORREF c) {
  char text[64];
  std::snprintf(text, sizeof text, "rgb <%.4f, %.4f, %.4f>", GetRValue(c) / 255.0, GetGValue(c) / 255.0,
                GetBValue(c) / 255.0);
  return text;
}

// The drawing in POV-Ray's language, in the traced scene's coordinates
// (shifted 1000 along z) with y turned up.  trace's camera rays start on
// the picture plane z = 0.1 at the pixel and head away from the point
// 1500 behind it: a pinhole camera there, with the picture plane in front.
void WritePovScene(const TDrawing& d, const std::string& path) {
  std::ofstream out(path);
  out << "#version 3.7;\n"
      << "global_settings { assumed_gamma 1.0 }\n"
      << "camera { perspective location <0, 0, -1499.9> direction <0, 0, 1500> right <" << kWidth
      << ", 0, 0> up <0, " << kHeight << ", 0> }\n";
  for (std::int32_t i = 1; i <= d.LightCount; ++i) {
    const TBolObject& l = *d.LightList[i];
    out << "light_source { <" << l.Center.x << ", " << -l.Center.y << ", " << l.Center.z + 1000 << "> color "
        << Rgb(l.Color) << " looks_like { sphere { 0, " << l.Radius << " pigment { color " << Rgb(l.Color)
        << " } finish { ambient 1 diffuse 0 } } } }\n";
  }
  for (std::int32_t i = 1; i <= d.BolCount; ++i) {
    const TBolObject& b = *d.BolList[i];
    out << "sphere { <" << b.Center.x << ", " << -b.Center.y << ", " << b.Center.z + 1000 << ">, " << b.Radius
        << " pigment { color " << Rgb(b.Color) << " } finish { ambient 0 diffuse " << b.Attributes.Diffusity
        << " reflection " << b.Attributes.Reflection << " } }\n";
  }
  if (d.Walls.UseBack == 1)
    out << "plane { z, 1500 pigment { color " << Rgb(d.Walls.BackColor) << " } finish { ambient 0 diffuse "
        << d.Walls.BackAttributes.Diffusity << " reflection " << d.Walls.BackAttributes.Reflection << " } }\n";
}

double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

void BM_BolsRoom(benchmark::State& state) {
  const int bols = int(state.range(0));
  const fs::path folder = fs::temp_directory_path() / ("daxel-bols-room-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string drawingFile = folder / "bols.3d", scene = "bols.pov";
  {
    auto room = trace::bench::BolsRoom(bols);
    room->Save(drawingFile.c_str(), 1);
    WritePovScene(*room, folder / scene);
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
  if (!std::getenv("DAXEL_KEEP_ROOMS")) fs::remove_all(folder);

  const double n = double(state.iterations());
  const std::uint32_t hash = Hash(picture);
  state.counters["picture"] = double(hash);
  const auto known = kKnownPictures.find(bols);
  state.counters["same_picture"] = known != kKnownPictures.end() && known->second == hash;
  state.counters["core_s"] = core / n;
  state.counters["core_rays"] = double(coreRays);
  state.counters["core_lamp_rays"] = double(coreLampRays);
  if (povray.empty()) {
    state.SetLabel("povray not found on the PATH: the core alone");
  } else if (peerFailed) {
    state.SetLabel("povray failed on the scene");
  } else {
    state.counters["povray_s"] = peer / n;
    state.counters["povray_wall_s"] = peerWall / n;
    state.counters["ratio"] = core / peer;
    state.counters["povray_rays"] = double(trace::bench::PovrayStatistic(last.statistics, "Rays"));
    state.counters["povray_shadow_rays"] = double(trace::bench::PovrayStatistic(last.statistics, "Shadow Ray Tests"));
  }
}
BENCHMARK(BM_BolsRoom)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
