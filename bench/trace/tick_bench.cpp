// The timed trace as the program runs it: trace's window in its default
// size (a 318 x 234 picture) traces whole pictures of every example drawing
// and of the benchmark rooms, one 50 ms tick of its timer after the other,
// on the layer's headless desktop.  Reported: the longest tick
// ("worst_ms") and the 99th percentile ("p99_ms") of the time a tick holds
// the message loop, the ticks a picture takes, and whether the TGA file
// holds the picture the core traces pixel by pixel ("same_tga").
//
//   build/bench/trace_tick_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "renderlib/standard_random.h"
#include "rooms.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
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

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the TGA file holds the picture the core traces of the drawing
// file, pixel by pixel from a fresh start.
bool SameAsCore(const std::string& file, const fs::path& tga, int width, int height, int cx, int cy) {
  std::unique_ptr<TDrawing> drawing(NewDrawing());
  if (drawing->Load(file.c_str()) != 1) return false;
  drawing = trace::bench::Prepared(std::move(drawing));
  renderlib::RestartStandardRandom();
  renderlib::InitTables();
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

// Traces the drawing file through the window's menu and timer; the ticks'
// times in milliseconds.
std::vector<double> TimedTrace(const std::string& file, bool& sameTga) {
  renderlib::RestartStandardRandom();
  std::vector<double> ticks;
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
      platform::testing::AdvanceTime(trace::kTracePeriodMs);
      ticks.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const fs::path tga = fs::path(file).replace_extension(".TGA");
    sameTga = SameAsCore(file, tga, window->ImageWidth, window->ImageHeight, window->CenterX, window->CenterY);
  }
  ModalResponder::Get().Reset();
  platform::testing::CleanUpAfterTest();
  return ticks;
}

void Report(benchmark::State& state, std::vector<double> ticks, bool sameTga) {
  if (ticks.empty()) {
    state.SkipWithError("the trace never started");
    return;
  }
  std::sort(ticks.begin(), ticks.end());
  state.counters["worst_ms"] = ticks.back();
  state.counters["p99_ms"] = ticks[std::min(ticks.size() - 1, std::size_t(double(ticks.size()) * 0.99))];
  state.counters["ticks"] = double(ticks.size());
  state.counters["same_tga"] = sameTga;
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
  state.SetLabel(name);
  std::vector<double> ticks;
  bool same = false;
  for (auto _ : state) ticks = TimedTrace(file, same);
  fs::remove_all(file.parent_path());
  Report(state, ticks, same);
}
BENCHMARK(BM_ExampleTicks)->DenseRange(0, int(std::size(kExamples)) - 1)->Iterations(1)->Unit(benchmark::kSecond);

// range(0): objects; range(1): 0 the bols room, 1 the mixed room.
void BM_RoomTicks(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool mixed = state.range(1) != 0;
  const fs::path file = Scratch() / "room.3d";
  (mixed ? trace::bench::MixedRoom(n) : trace::bench::BolsRoom(n))->Save(file.c_str(), 1);
  state.SetLabel(mixed ? "mixed room" : "bols room");
  std::vector<double> ticks;
  bool same = false;
  for (auto _ : state) ticks = TimedTrace(file, same);
  fs::remove_all(file.parent_path());
  Report(state, ticks, same);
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
