// The timed trace as the program runs it: trace's window in its default
// size (a 318 x 234 picture) traces whole pictures of every example drawing
// and of the benchmark rooms, one 50 ms tick of its timer after the other,
// on the layer's headless desktop.  Reported: the longest tick
// ("worst_ms") and the 99th percentile ("p99_ms") of the time a tick holds
// the message loop, the ticks a picture takes, and whether the TGA file
// holds the picture the core traces pixel by pixel ("same_tga").  The
// same of the processor time the ticks take ("worst_cpu_ms", "p99_cpu_ms")
// tells the tracer's own work from the waits of a busy machine.  "tga"
// is a hash of the TGA file's bytes; "same_as_ever" is 1 while it is the
// file the timed trace has always written of that drawing.
//
//   build/bench/trace_tick_bench --benchmark_counters_tabular=true
//
// (--benchmark_format=json for all the digits of "tga").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "renderlib/standard_random.h"
#include "rooms.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "trace/drawing_trace.h"
#include "trace/trace_window.h"
#include "winapi/controls.h"
#include "winapi/dialogs.h"
#include "winapi/host.h"
#include "winapi/message_box.h"
#include "winapi/messages.h"
#include "winapi/surface.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ModalResponder;

const char* const kExamples[] = {"b_on_bol.3d", "bitmap.3d",   "car.3d",    "primit.3d",
                                 "primitiv.3d", "space.3d",    "turnded.3d"};

std::uint32_t Hash(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t hash = 2166136261u;
  for (const std::uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
  return hash;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the TGA file holds the picture the core traces of the drawing
// file, pixel by pixel from a fresh start.
bool SameAsCore(const std::string& file, const fs::path& tga, int width, int height, int cx, int cy) {
  const std::unique_ptr<TDrawing> drawing = trace::LoadToTrace(file);
  if (!drawing) return false;
  trace::RestartTrace();
  trace::TTracer tracer;
  tracer.SetDrawing(drawing.get());
  const std::vector<std::uint8_t> bytes = ReadBytes(tga);
  if (bytes.size() != 18 + std::size_t(width) * height * 3) return false;
  std::size_t at = 18;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, at += 3) {
      const trace::TPixel p = tracer.TracePixel(std::int16_t(x), std::int16_t(y), std::int16_t(cx), std::int16_t(cy), 150);
      if (bytes[at] != p.Blue || bytes[at + 1] != p.Green || bytes[at + 2] != p.Red) return false;
    }
  return true;
}

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct TimedRun {
  std::vector<double> ticks;     // the ticks' times in milliseconds
  std::vector<double> cpuTicks;  // and the processor time they took
  bool sameTga = false;
  std::uint32_t tga = 0;
};

// Traces the drawing file through the window's menu and timer.
TimedRun TimedTrace(const std::string& file) {
  renderlib::RestartStandardRandom();
  TimedRun run;
  {
    auto app = std::make_unique<trace::TTraceApp>("daxel trace", reinterpret_cast<HINSTANCE>(1), nullptr,
                                                  file.c_str(), SW_SHOWNORMAL);
    app->InitInstance();
    auto* window = static_cast<trace::TTraceWindow*>(app->MainWindow);
    platform::testing::ProcessMessages();
    ModalResponder::Get().DriveNextDialog([](HWND dialog) { SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); });
    platform::testing::ChooseMenuItem(window->HWindow, trace::CM_START);
    platform::testing::ProcessMessages();
    while (window->Tracing == 1) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadMs();
      platform::testing::AdvanceTime(trace::kTracePeriodMs);
      run.cpuTicks.push_back(ThreadMs() - cpuStart);
      run.ticks.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const fs::path tga = fs::path(file).replace_extension(".TGA");
    run.tga = Hash(ReadBytes(tga));
    run.sameTga = SameAsCore(file, tga, window->ImageWidth, window->ImageHeight, window->CenterX, window->CenterY);
  }
  ModalResponder::Get().Reset();
  platform::testing::CleanUpAfterTest();
  return run;
}

// The TGA files the timed trace has always written, by drawing.
const std::map<std::string, std::uint32_t> kKnownTga = {
    {"b_on_bol.3d", 2064394451u},
    {"bitmap.3d", 1743561737u},
    {"car.3d", 2790671587u},
    {"primit.3d", 3820806298u},
    {"primitiv.3d", 2807549762u},
    {"space.3d", 1013694979u},
    {"turnded.3d", 1397611752u},
    {"bols room 10", 2119935787u},
    {"bols room 1000", 1883102858u},
    {"bols room 10000", 3234694706u},
    {"mixed room 10", 2574772362u},
    {"mixed room 1000", 408013349u},
    {"mixed room 10000", 2707044330u},
};

void Report(benchmark::State& state, const std::string& name, TimedRun run) {
  if (run.ticks.empty()) {
    state.SkipWithError("the trace never started");
    return;
  }
  auto percentile = [](std::vector<double>& times, double p) {
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, std::size_t(double(times.size()) * p))];
  };
  state.SetLabel(name);
  state.counters["worst_ms"] = percentile(run.ticks, 1);
  state.counters["p99_ms"] = percentile(run.ticks, 0.99);
  state.counters["worst_cpu_ms"] = percentile(run.cpuTicks, 1);
  state.counters["p99_cpu_ms"] = percentile(run.cpuTicks, 0.99);
  state.counters["ticks"] = double(run.ticks.size());
  state.counters["same_tga"] = run.sameTga;
  state.counters["tga"] = double(run.tga);
  const auto known = kKnownTga.find(name);
  state.counters["same_as_ever"] = known != kKnownTga.end() && known->second == run.tga;
}

fs::path Scratch() {
  const fs::path folder = fs::temp_directory_path() / ("daxel-ticks-" + std::to_string(getpid()));
  fs::create_directories(folder);
  return folder;
}

void BM_ExampleTicks(benchmark::State& state) {
  const char* name = kExamples[state.range(0)];
  const fs::path file = Scratch() / name;
  fs::copy_file(fs::path(DAXEL_SOURCE_ROOT) / "resources/examples" / name, file, fs::copy_options::overwrite_existing);
  TimedRun run;
  for (auto _ : state) run = TimedTrace(file);
  fs::remove_all(file.parent_path());
  Report(state, name, std::move(run));
}
BENCHMARK(BM_ExampleTicks)->DenseRange(0, int(std::size(kExamples)) - 1)->Iterations(1)->Unit(benchmark::kSecond);

// range(0): objects; range(1): 0 the bols room, 1 the mixed room.
void BM_RoomTicks(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool mixed = state.range(1) != 0;
  const fs::path file = Scratch() / "room.3d";
  (mixed ? trace::bench::MixedRoom(n) : trace::bench::BolsRoom(n))->Save(file.c_str(), 1);
  TimedRun run;
  for (auto _ : state) run = TimedTrace(file);
  fs::remove_all(file.parent_path());
  Report(state, (mixed ? "mixed room " : "bols room ") + std::to_string(n), std::move(run));
}
BENCHMARK(BM_RoomTicks)
    ->ArgsProduct({{10, 1000, 10000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  platform::InitHost(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  platform::SetModalInterceptor(&ModalResponder::Get());
  platform::testing::UseTestDesktop();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
