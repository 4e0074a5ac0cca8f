// The frame's heavier commands, chosen as the menu chooses them: Cut and
// Paste of 100,000 selected objects (each is to take under 0.5 s), File >
// Print of 10,000 objects to a PDF file (under 2 s), and the screen snapshot
// of the perspective view (under 0.2 s).  Each includes the command's
// redraw of the perspective view.
//
//   cmake --build build --target editor_commands_bench && build/bench/editor_commands_bench
//
// Its files go to a scratch folder under /tmp.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "editor/app/drawing_merges.h"
#include "editor/app/editor_app.h"
#include "editor/app/editor_frame.h"
#include "editor/ids/command_ids.h"
#include "editor/views/perspective_view.h"
#include "owl/printer.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "winapi/host.h"
#include "winapi/menus.h"
#include "winapi/resources.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ModalResponder;

// count objects of eight kinds, small and scattered through the room, each
// selected when asked.
void Seed(TDrawing& d, int count, std::int16_t selected) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> x(-150, 150), y(-200, 100), z(-250, 300), s(2, 20);
  TAttributes a{};
  for (int i = 0; i < count; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), e = s(rng);
    const COLORREF c = RGB(rng() % 256, rng() % 256, rng() % 256);
    switch (i % 8) {
      case 0: d.AddBar(cx, cy, cz, cx + e, cy, cz, cx + e, cy + e, cz, cx, cy + e, cz, a, c); break;
      case 1: d.AddTriangle(cx, cy, cz, cx + e, cy, cz, cx, cy + e, cz, a, c); break;
      case 2: d.AddLines(cx, cy, cz, cx + e, cy + e, cz + e, a, c); break;
      case 3: d.AddRect(cx, cy, cz, cx + e, cy, cz, cx + e, cy + e, cz, cx, cy + e, cz, a, c); break;
      case 4: d.AddPoint(cx, cy, cz, a, c); break;
      case 5: d.AddBol(cx, cy, cz, e / 2, a, c, BOL_WHOLE); break;
      case 6: d.AddDisc(cx, cy, cz, e / 2, a, c, 0, 0, -1); break;
      default: {
        const double b[24] = {cx, cy, cz, cx + e, cy, cz, cx + e, cy + e, cz, cx, cy + e, cz,
                              cx, cy, cz + e, cx + e, cy, cz + e, cx + e, cy + e, cz + e, cx, cy + e, cz + e};
        d.AddBox(b, a, c);
      }
    }
  }
  const auto mark = [selected](auto** list, std::int32_t n) {
    for (std::int32_t i = 1; i <= n; ++i) list[i]->Selected = selected;
  };
  mark(d.BarList, d.BarCount), mark(d.TriangleList, d.TriangleCount), mark(d.LinesList, d.LinesCount);
  mark(d.RectList, d.RectCount), mark(d.PointList, d.PointCount), mark(d.BolList, d.BolCount);
  mark(d.DiscList, d.DiscCount), mark(d.BoxList, d.BoxCount);
}

std::string Scratch(const char* name) {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / ("daxel-commands-bench-" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  return (folder / name).string();
}

// The editor as it starts, working in the scratch folder, its boxes and
// dialogs answered by the test support.
struct Editor {
  Editor() {
    // The layer's desktop, offscreen, under the test support's clock.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::setlocale(LC_ALL, "C");
    static int argc = 1;
    static char name[] = "editor_commands_bench";
    static char* argv[] = {name, nullptr};
    platform::InitHost(argc, argv);
    platform::testing::UseTestDesktop();
    fs::current_path(fs::path(Scratch("x")).parent_path());
    platform::SetModalInterceptor(&ModalResponder::Get());
    app = std::make_unique<TEditorApp>(kEditorAppName, platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
    app->InitInstance();
    platform::testing::ProcessMessages();
    frame = dynamic_cast<TEditorFrame*>(app->MainWindow);
    for (UINT id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_EDITDELETE})
      EnableMenuItem(GetMenu(frame->HWindow), id, MF_BYCOMMAND | MF_ENABLED);
    frame->EditMode = kCorrectMode;
  }
  void Choose(UINT id) {
    SendMessage(frame->HWindow, WM_COMMAND, id, 0);
    ModalResponder::Get().Reset();
  }
  void Fresh(int count, std::int16_t selected) {
    frame->Drawing->Clear();
    Seed(*frame->Drawing, count, selected);
  }
  ~Editor() {
    frame->Drawing->Modified = 0;
    fs::remove_all(fs::path(Scratch("x")).parent_path());
  }
  std::unique_ptr<TEditorApp> app;
  TEditorFrame* frame = nullptr;
};

Editor& TheEditor() {
  static Editor editor;
  return editor;
}

// A hash of what the perspective view shows: a faster redraw must leave it
// as it is (read it with --benchmark_format=json for all its digits).
double ViewHash(Editor& e) {
  HWND view = e.frame->PerspectiveView->HWindow;
  RECT r;
  GetClientRect(view, &r);
  HDC dc = GetDC(view);
  std::uint32_t hash = 2166136261u;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) hash = (hash ^ std::uint32_t(GetPixel(dc, x, y))) * 16777619u;
  ReleaseDC(view, dc);
  return double(hash);
}

void BM_Cut100000(benchmark::State& state) {
  Editor& e = TheEditor();
  for (auto _ : state) {
    state.PauseTiming();
    e.Fresh(100000, 1);
    state.ResumeTiming();
    e.Choose(CM_EDITCUT);
  }
  e.frame->Drawing->Modified = 0;
}
BENCHMARK(BM_Cut100000)->Unit(benchmark::kMillisecond);

// Pastes of a buffer of 100,000 selected objects into an empty drawing.
template <typename Paste>
void PasteEach(benchmark::State& state, Paste paste) {
  Editor& e = TheEditor();
  e.Fresh(100000, 1);
  e.Choose(CM_EDITCOPY);
  for (auto _ : state) {
    state.PauseTiming();
    e.frame->Drawing->Clear();
    state.ResumeTiming();
    paste(e);
  }
  e.frame->Drawing->Modified = 0;
}

void BM_Paste100000(benchmark::State& state) {
  PasteEach(state, [](Editor& e) { e.Choose(CM_EDITPASTE); });
  state.counters["picture"] = ViewHash(TheEditor());
}
BENCHMARK(BM_Paste100000)->Unit(benchmark::kMillisecond);

// The paste's own work, without the redraw: the merge of the buffer and the
// texture and walls bookkeeping.
void BM_PasteBufferOnly100000(benchmark::State& state) {
  PasteEach(state, [](Editor& e) { editor::PasteDrawingFile(*e.frame->Drawing, "temp.cut"); });
}
BENCHMARK(BM_PasteBufferOnly100000)->Unit(benchmark::kMillisecond);

// The redraw that ends the paste: 100,000 selected objects, each vertex
// with its selection square.
void BM_RedrawSelected100000(benchmark::State& state) {
  Editor& e = TheEditor();
  e.Fresh(100000, 1);
  for (auto _ : state) e.frame->RedrawPerspective();
  state.counters["picture"] = ViewHash(e);
  e.frame->Drawing->Modified = 0;
}
BENCHMARK(BM_RedrawSelected100000)->Unit(benchmark::kMillisecond);

void BM_Print10000ToPdf(benchmark::State& state) {
  Editor& e = TheEditor();
  e.Fresh(10000, 0);
  platform::SetPrintFile(Scratch("page.pdf"));
  for (auto _ : state) e.Choose(CM_PRINT);
  platform::SetPrintFile("");
  e.frame->Drawing->Modified = 0;
}
BENCHMARK(BM_Print10000ToPdf)->Unit(benchmark::kMillisecond);

void BM_Snapshot(benchmark::State& state) {
  Editor& e = TheEditor();
  e.Fresh(10000, 0);
  const std::string path = Scratch("snapshot.bmp");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(path);
    ModalResponder::Get().AnswerFileDialog(true, path);
    state.ResumeTiming();
    e.Choose(CM_SAVEBMP);
  }
  e.frame->Drawing->Modified = 0;
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
