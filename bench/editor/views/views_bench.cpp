// The perspective view's redraw of a seeded drawing of 10,000 objects in
// the room (3,000 bars, 2,000 triangles, 2,000 lines, 1,000 rects, 1,000
// points, 500 boxes, 250 solid boxes, 150 discs, 90 bols and 10 lamps, 4 to
// 30 units across) with its five walls on: plain (the view's default), lit,
// depth-sorted, all four views, one mouse move of the 3D cursor, and one
// move with the button down drawing a line.  The
// plain redraw is to take at most 16 ms.
//
//   cmake --build build --target editor_views_bench && build/bench/editor_views_bench
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <random>

#include "bench/editor/editor_bench_support.h"
#include "editor/views/ortho_views.h"
#include "editor/views/perspective_view.h"
#include "testing/desktop.h"
#include "winapi/host.h"
#include "winapi/resources.h"

namespace {

void Seed(TDrawing& d) {
  std::mt19937 rng(20240601);
  std::uniform_real_distribution<double> x(-150, 150), y(-200, 100), z(-250, 300), size(4, 30), unit(-1, 1);
  TAttributes a{};
  auto color = [&] { return RGB(rng() % 256, rng() % 256, rng() % 256); };
  for (int i = 0; i < 3000; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    d.AddBar(cx, cy, cz, cx + s, cy, cz + s * unit(rng), cx + s, cy + s, cz, cx, cy + s, cz, a, color());
  }
  for (int i = 0; i < 2000; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    d.AddTriangle(cx, cy, cz, cx + s, cy + s * unit(rng), cz, cx, cy + s, cz + s * unit(rng), a, color());
  }
  for (int i = 0; i < 2000; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    d.AddLines(cx, cy, cz, cx + s * unit(rng), cy + s * unit(rng), cz + s * unit(rng), a, color());
  }
  for (int i = 0; i < 1000; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    d.AddRect(cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz, cx, cy + s, cz, a, color());
  }
  for (int i = 0; i < 1000; ++i) d.AddPoint(x(rng), y(rng), z(rng), a, color());
  auto box = [&](bool solid) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    const double b[24] = {cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz, cx, cy + s, cz,
                          cx, cy, cz + s, cx + s, cy, cz + s, cx + s, cy + s, cz + s, cx, cy + s, cz + s};
    if (solid) d.AddSolidBox(b, a, color());
    else d.AddBox(b, a, color());
  };
  for (int i = 0; i < 500; ++i) box(false);
  for (int i = 0; i < 250; ++i) box(true);
  for (int i = 0; i < 150; ++i) d.AddDisc(x(rng), y(rng), z(rng), size(rng) / 2, a, color(), unit(rng), unit(rng), -1);
  for (int i = 0; i < 90; ++i) d.AddBol(x(rng), y(rng), z(rng), size(rng) / 2, a, color(), BOL_WHOLE);
  for (int i = 0; i < 10; ++i) d.AddLight(x(rng), y(rng), z(rng), size(rng) / 2, RGB(255, 255, 255));
  TWalls& w = d.Walls;
  w.UseFloor = w.UseSky = w.UseBack = w.UseLeft = w.UseRight = 1;
}

// The editor as it starts, with the seeded drawing.
struct Editor : StartedEditor {
  Editor() {
    Seed(*frame->Drawing);
    frame->Drawing->Modified = 0;
  }
};

Editor& TheEditor() {
  static Editor editor;
  return editor;
}

void Objects(benchmark::State& state) {
  state.counters["objects"] = 10000;
}

void BM_RedrawView(benchmark::State& state) {
  TPerspectiveView& view = *TheEditor().frame->PerspectiveView;
  for (auto _ : state) view.RedrawView();
  Objects(state);
}
BENCHMARK(BM_RedrawView)->Unit(benchmark::kMillisecond);

void BM_RedrawViewLit(benchmark::State& state) {
  TPerspectiveView& view = *TheEditor().frame->PerspectiveView;
  view.SimLevel = 1;
  for (auto _ : state) view.RedrawView();
  view.SimLevel = 0;
  Objects(state);
}
BENCHMARK(BM_RedrawViewLit)->Unit(benchmark::kMillisecond);

void BM_RedrawViewDepthSorted(benchmark::State& state) {
  TPerspectiveView& view = *TheEditor().frame->PerspectiveView;
  view.DepthSorted = 1;
  for (auto _ : state) view.RedrawView();
  view.DepthSorted = 0;
  Objects(state);
}
BENCHMARK(BM_RedrawViewDepthSorted)->Unit(benchmark::kMillisecond);

void BM_RedrawAllViews(benchmark::State& state) {
  TEditorFrame& f = *TheEditor().frame;
  // The three orthographic views opened, side by side.
  int x = 0;
  for (TWindow* v : {static_cast<TWindow*>(f.XYView), static_cast<TWindow*>(f.ZYView), static_cast<TWindow*>(f.ZXView)}) {
    ShowWindow(v->HWindow, SW_RESTORE);
    MoveWindow(v->HWindow, x, 250, 250, 200, TRUE);
    x += 250;
  }
  platform::testing::ProcessMessages();
  for (auto _ : state) f.RedrawAllViews();
  for (TWindow* v : {static_cast<TWindow*>(f.XYView), static_cast<TWindow*>(f.ZYView), static_cast<TWindow*>(f.ZXView)})
    ShowWindow(v->HWindow, SW_MINIMIZE);
  platform::testing::ProcessMessages();
  Objects(state);
}
BENCHMARK(BM_RedrawAllViews)->Unit(benchmark::kMillisecond);

void BM_MouseMove(benchmark::State& state) {
  TPerspectiveView& view = *TheEditor().frame->PerspectiveView;
  view.RedrawView();
  int k = 0;
  for (auto _ : state) {
    SendMessage(view.HWindow, WM_MOUSEMOVE, 0, MAKELPARAM(100 + k % 300, 80 + (k * 7) % 250));
    ++k;
  }
}
BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond);

// A move while the left button draws a line: the band is erased and drawn
// again by XOR, nothing is redrawn, so a move costs microseconds where a
// redraw costs milliseconds.  The release (a redraw) is outside the loop.
void BM_DragMove(benchmark::State& state) {
  TEditorFrame& f = *TheEditor().frame;
  TPerspectiveView& view = *f.PerspectiveView;
  f.Options.DrawType = DRAW_LINES;
  f.EditMode = kEditMode;
  view.RedrawView();
  SendMessage(view.HWindow, WM_MOUSEMOVE, 0, MAKELPARAM(200, 150));
  SendMessage(view.HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
  int k = 0;
  for (auto _ : state) {
    SendMessage(view.HWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + k % 300, 80 + (k * 7) % 250));
    ++k;
  }
  SendMessage(view.HWindow, WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
  f.Drawing->DeleteLines(f.Drawing->LinesCount, 1);
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::setlocale(LC_ALL, "C");
  platform::InitHost(argc, argv);
  platform::testing::UseTestDesktop();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
