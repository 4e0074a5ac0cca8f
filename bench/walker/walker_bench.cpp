// One key of walker's window on 10,000 objects in front of the viewer
// (1,000 bols, 3,000 lines, 2,000 bars, 2,000 boxes and 2,000 points): the
// turn or the step with the redraw of the whole view that follows it, which
// is to stay within 100 ms; and the turn or the step alone, within 2 ms.
// The window is walker's own, at its first size, on the offscreen desktop;
// the rendering library's drawers on the same lists, alone, are measured
// beside it.
//
//   build/bench/walker_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>

#include "renderlib/preview.h"
#include "scene/drawing.h"
#include "walker/walk_window.h"
#include "walker/walking.h"
#include "winapi/gdi.h"
#include "winapi/host.h"
#include "winapi/resources.h"
#include "winapi/show_commands.h"

namespace {

std::unique_ptr<TDrawing> Scene() {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> x(-250, 250), y(-200, 200), z(150, 1200), unit(-1, 1);
  TAttributes a{};
  auto colour = [&rng] { return RGB(rng() % 256, rng() % 256, rng() % 256); };
  for (int i = 0; i < 1000; ++i) d->AddBol(x(rng), y(rng), z(rng), 8 + 12 * (unit(rng) + 1), a, colour(), BOL_WHOLE);
  for (int i = 0; i < 3000; ++i) {
    const double sx = x(rng), sy = y(rng), sz = z(rng);
    d->AddLines(sx, sy, sz, sx + 40 * unit(rng), sy + 40 * unit(rng), sz + 40 * unit(rng), a, colour());
  }
  for (int i = 0; i < 2000; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = 20;
    d->AddBar(cx, cy, cz, cx + s, cy, cz + s * unit(rng), cx + s, cy + s, cz, cx, cy + s, cz, a, colour());
  }
  for (int i = 0; i < 2000; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = 15;
    const double b[24] = {cx, cy, cz,     cx + s, cy, cz,     cx + s, cy + s, cz,     cx, cy + s, cz,
                          cx, cy, cz + s, cx + s, cy, cz + s, cx + s, cy + s, cz + s, cx, cy + s, cz + s};
    d->AddBox(b, a, colour());
  }
  for (int i = 0; i < 2000; ++i) d->AddPoint(x(rng), y(rng), z(rng), a, colour());
  d->AddLight(0, -300, 0, 5, RGB(255, 255, 255));
  return d;
}

// walker's window holding the scene.
struct Walker {
  Walker() : app("walker", platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL) {
    app.InitInstance();
    window = static_cast<walker::TWalkWindow*>(app.MainWindow);
    window->Drawing = Scene();
    window->Loaded = 1;
  }
  walker::TWalkApp app;
  walker::TWalkWindow* window;
};

Walker& TheWalker() {
  static Walker w;
  return w;
}

// "K" and "M" in turn, so that the scene stays where it is.
void BM_TurnAndRedraw(benchmark::State& state) {
  Walker& w = TheWalker();
  bool left = true;
  for (auto _ : state) {
    SendMessage(w.window->HWindow, WM_CHAR, left ? 'K' : 'M', 0);
    left = !left;
  }
}
BENCHMARK(BM_TurnAndRedraw)->Unit(benchmark::kMillisecond);

// "L", the scene put back between the keys.
void BM_StepAndRedraw(benchmark::State& state) {
  Walker& w = TheWalker();
  for (auto _ : state) {
    SendMessage(w.window->HWindow, WM_CHAR, 'L', 0);
    state.PauseTiming();
    w.window->MoveForward(-walker::kStep);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StepAndRedraw)->Unit(benchmark::kMillisecond);

// For comparison: the same lists drawn by the rendering library's own
// drawers into a picture of the window's size, with nothing else.  The
// lists are a copy of their own, as the scene was made, so that the
// picture does not depend on how many keys the benchmarks before pressed.
void BM_LibraryDrawersAlone(benchmark::State& state) {
  static const std::unique_ptr<TDrawing> scene = Scene();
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
