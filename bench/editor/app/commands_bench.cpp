// The frame's heavier commands, chosen as the menu chooses them: Cut and
// Paste of 100,000 selected objects (each is to take under 0.5 s), File >
// Print of 10,000 objects to a PDF file (under 2 s), and the screen snapshot
// of the perspective view (under 0.2 s).  Each includes the command's
// redraw of the perspective view; the Paste is to take at most 100 ms.  The
// counter "picture" of the Paste and of the redraw alone is the hash of what
// the view shows after them (read it with --benchmark_format=json for all
// its digits); the test editor_bench_pictures_tests keeps both as they are.
//
//   cmake --build build --target editor_commands_bench &&
//   build/bench/editor_commands_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Its files go to a scratch folder under /tmp.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "bench/editor/app/commands_bench_drawing.h"
#include "bench/editor/window_picture_hash.h"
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
    commands_bench::Seed(*frame->Drawing, count, selected);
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

double ViewHash(Editor& e) { return double(bench::PictureHash(e.frame->PerspectiveView->HWindow)); }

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
  PasteEach(state, [](Editor& e) { editor::app::PasteDrawingFile(*e.frame->Drawing, "temp.cut"); });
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
