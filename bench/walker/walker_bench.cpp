// One key of walker's window on 10,000 and on 100,000 objects in front of
// the viewer (walker_bench_scene.h): the turn or the step with the redraw of
// the whole view that follows it, which is to fit in one frame at 60 Hz
// (16 ms) at 10,000; and the turn or the step alone, within 2 ms.  The keys
// with their redraw report as "picture" the hash of what the window shows
// after one such key on the scene as it was made (read it with
// --benchmark_format=json for all its digits; walker_tests keep it as it
// is).
// The window is walker's own, at its first size, on the offscreen desktop;
// the rendering library's drawers on the same lists, alone, are measured
// beside it.
//
//   build/bench/walker_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bench/editor/window_picture_hash.h"
#include "bench/walker/walker_bench_scene.h"
#include "renderlib/preview.h"
#include "scene/drawing.h"
#include "walker/walk_window.h"
#include "walker/walking.h"
#include "winapi/gdi.h"
#include "winapi/host.h"
#include "winapi/resources.h"
#include "winapi/show_commands.h"

namespace {

// walker's window holding the scene.
struct Walker {
  Walker() : app("walker", platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL) {
    app.InitInstance();
    window = static_cast<walker::TWalkWindow*>(app.MainWindow);
    Hold(10000);
    window->Loaded = 1;
  }
  // The scene of count objects as it was made.
  void Hold(int count) {
    window->Drawing = walker_bench::Scene(count / 10000);
    held = count;
  }
  walker::TWalkApp app;
  walker::TWalkWindow* window;
  int held = 0;
};

Walker& TheWalker() {
  static Walker w;
  return w;
}

// Keys with their redraw on state.range(0) objects; then the picture of one
// key on the scene as it was made.
template <class Keys>
void KeysAndRedraw(benchmark::State& state, char key, Keys keys) {
  Walker& w = TheWalker();
  const int count = int(state.range(0));
  if (w.held != count) w.Hold(count);
  keys(w);
  w.Hold(count);
  SendMessage(w.window->HWindow, WM_CHAR, WPARAM(key), 0);
  state.counters["picture"] = double(bench::PictureHash(w.window->HWindow));
  state.counters["objects"] = count;
  w.Hold(count);
}

// "K" and "M" in turn, so that the scene stays where it is.
void BM_TurnAndRedraw(benchmark::State& state) {
  KeysAndRedraw(state, 'K', [&state](Walker& w) {
    bool left = true;
    for (auto _ : state) {
      SendMessage(w.window->HWindow, WM_CHAR, left ? 'K' : 'M', 0);
      left = !left;
    }
  });
}
BENCHMARK(BM_TurnAndRedraw)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// "L", the scene put back between the keys.
void BM_StepAndRedraw(benchmark::State& state) {
  KeysAndRedraw(state, 'L', [&state](Walker& w) {
    for (auto _ : state) {
      SendMessage(w.window->HWindow, WM_CHAR, 'L', 0);
      state.PauseTiming();
      w.window->MoveForward(-walker::kStep);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_StepAndRedraw)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// For comparison: the same lists drawn by the rendering library's own
// drawers into a picture of the window's size, with nothing else.  The
// lists are a copy of their own, as the scene was made, so that the
// picture does not depend on how many keys the benchmarks before pressed.
void BM_LibraryDrawersAlone(benchmark::State& state) {
  static const std::unique_ptr<TDrawing> scene = walker_bench::Scene(1);
  const TDrawing& d = *scene;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 318, 254);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, 318, 254, nullptr, 0, 0, BLACKNESS);
  for (auto _ : state) {
    for (int i = 1; i <= d.BolCount; ++i)
      renderlib::DrawBol3D(dc, *d.BolList[i], 1000, 1000, 163, 150, 0, 0, 1, d.LightList, 500);
    for (int i = 1; i <= d.BarCount; ++i)
      renderlib::DrawBar3D(dc, *d.BarList[i], 1000, 1000, 163, 150, 0, 0, 1, d.LightList, 500);
    for (int i = 1; i <= d.LinesCount; ++i)
      renderlib::DrawLine3D(dc, *d.LinesList[i], 1000, 1000, 163, 150, 0, 0, 1, d.LightList, 500);
    for (int i = 1; i <= d.BoxCount; ++i)
      renderlib::DrawBox3D(dc, *d.BoxList[i], 1000, 1000, 163, 150, 0, 0, 1, d.LightList, 500);
    for (int i = 1; i <= d.PointCount; ++i)
      renderlib::DrawPoint3D(dc, *d.PointList[i], 1000, 1000, 163, 150, 0, 0, 1, d.LightList, 500);
  }
  // A hash of the picture: a faster drawer must leave it as it is (read it
  // with --benchmark_format=json for all its digits).
  std::uint32_t hash = 2166136261u;
  for (int y = 0; y < 254; ++y)
    for (int x = 0; x < 318; ++x) hash = (hash ^ std::uint32_t(GetPixel(dc, x, y))) * 16777619u;
  state.counters["picture"] = double(hash);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
BENCHMARK(BM_LibraryDrawersAlone)->Unit(benchmark::kMillisecond);

void BM_TurnAlone(benchmark::State& state) {
  if (TheWalker().held != 10000) TheWalker().Hold(10000);
  TDrawing& d = *TheWalker().window->Drawing;
  double angle = walker::kTurnAngle;
  for (auto _ : state) {
    walker::RotateObjectsZX(d.LinesList, d.RectList, d.BarList, d.PointList, d.BitmapList, d.BolList, d.BoxList,
                            d.SolidBoxList, d.TagList, d.LightList, d.TriangleList, d.LightCount, d.TagCount,
                            d.LinesCount, d.RectCount, d.BarCount, d.PointCount, d.BitmapCount, d.BolCount,
                            d.BoxCount, d.SolidBoxCount, d.TriangleCount, 0, 0, angle);
    angle = -angle;
  }
}
BENCHMARK(BM_TurnAlone)->Unit(benchmark::kMicrosecond);

void BM_StepAlone(benchmark::State& state) {
  if (TheWalker().held != 10000) TheWalker().Hold(10000);
  walker::TWalkWindow& window = *TheWalker().window;
  double step = walker::kStep;
  for (auto _ : state) {
    window.MoveForward(step);
    step = -step;
  }
}
BENCHMARK(BM_StepAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitHost(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
