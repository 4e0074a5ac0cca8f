// The perspective view's redraw of a seeded drawing (views_bench_drawing.h)
// of 10,000 and of 100,000 objects with its five walls on: plain (the
// view's default), lit and depth-sorted, each with the hash of the picture
// it leaves as its counter "picture" (read it with --benchmark_format=json
// for all its digits; the test editor_bench_pictures_tests keeps it as it
// is); then, at 10,000, all four views (with the hash of all four), one
// mouse move of the 3D cursor, and one move with the button down drawing a
// line.  A redraw is to fit in one frame at 60 Hz (16 ms), the lit one of
// 100,000 objects in ten (160 ms).
//
//   cmake --build build --target editor_views_bench &&
//   build/bench/editor_views_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <memory>

#include "bench/editor/editor_bench_support.h"
#include "bench/editor/views/views_bench_drawing.h"
#include "bench/editor/window_picture_hash.h"
#include "editor/views/ortho_views.h"
#include "editor/views/perspective_view.h"
#include "testing/desktop.h"
#include "winapi/host.h"
#include "winapi/resources.h"

namespace {

// The editor as it starts, with the seeded drawing of 10,000 objects.
struct Editor : StartedEditor {
  Editor() { Hold(10000); }
  // The seeded drawing of count objects, made anew when another is held.
  void Hold(int count) {
    if (count == held) return;
    frame->Drawing->Clear();
    views_bench::Seed(*frame->Drawing, count / 10000);
    frame->Drawing->Modified = 0;
    held = count;
  }
  int held = 0;
};

Editor& TheEditor() {
  static Editor editor;
  return editor;
}

void Objects(benchmark::State& state, int count = 10000) {
  state.counters["objects"] = count;
}

// One redraw of the perspective view as it is set, of state.range(0)
// objects, and the picture it leaves.
void Redraw(benchmark::State& state, std::int16_t level, std::int16_t depthSorted) {
  Editor& e = TheEditor();
  e.Hold(int(state.range(0)));
  TPerspectiveView& view = *e.frame->PerspectiveView;
  view.SimLevel = level;
  view.DepthSorted = depthSorted;
  for (auto _ : state) view.RedrawView();
  view.SimLevel = 0;
  view.DepthSorted = 0;
  state.counters["picture"] = double(bench::PictureHash(view.HWindow));
  Objects(state, int(state.range(0)));
}

void BM_RedrawView(benchmark::State& state) { Redraw(state, 0, 0); }
BENCHMARK(BM_RedrawView)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RedrawViewLit(benchmark::State& state) { Redraw(state, 1, 0); }
BENCHMARK(BM_RedrawViewLit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RedrawViewDepthSorted(benchmark::State& state) { Redraw(state, 0, 1); }
BENCHMARK(BM_RedrawViewDepthSorted)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RedrawAllViews(benchmark::State& state) {
  TheEditor().Hold(10000);
  TEditorFrame& f = *TheEditor().frame;
  views_bench::ShowOrthoViews(f, true);
  for (auto _ : state) f.RedrawAllViews();
  state.counters["picture"] = double(views_bench::AllViewsHash(f));
  views_bench::ShowOrthoViews(f, false);
  Objects(state);
}
BENCHMARK(BM_RedrawAllViews)->Unit(benchmark::kMillisecond);

void BM_MouseMove(benchmark::State& state) {
  TheEditor().Hold(10000);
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
  TheEditor().Hold(10000);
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
