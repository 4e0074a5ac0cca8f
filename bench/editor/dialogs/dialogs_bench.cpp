// Three of the editor's dialogs at work, each inside the editor as it
// starts, with its dialog up:
//   - the POV-Ray import's button over a scene of 100 includes of 1,000
//     lines each (100,000 lines, the dialog's texts updated on every one),
//     to take under 1 s;
//   - the material dialog's "Add bitmap from viewer" on a 1024 x 768
//     picture in the viewer, under 100 ms;
//   - the texture-bitmap browser painting a 4096 x 4096 texture into its
//     picture, under 50 ms.
//
//   cmake --build build --target editor_dialogs_bench && build/bench/editor_dialogs_bench
//
// The scene files are made in DAXEL_BENCH_DIR, by default /dev/shm (memory).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/editor/editor_bench_support.h"
#include "editor/dialogs/import_dialog.h"
#include "editor/dialogs/material_dialog.h"
#include "editor/ids/dialog_ids.h"
#include "editor/ops/materials.h"
#include "editor/views/viewer.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "winapi/host.h"
#include "winapi/modal.h"
#include "winapi/resources.h"

namespace {

using platform::testing::ModalResponder;
using platform::testing::ProcessMessages;

StartedEditor& TheEditor() {
  static StartedEditor editor;
  return editor;
}

// Runs a dialog with script driving it; the script ends it with Esc.
void RunDialog(TDialog* dialog, const std::function<void(HWND)>& script) {
  ModalResponder::Get().DriveNextDialog([&](HWND h) {
    script(h);
    PostMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  TheEditor().app.ExecDialog(dialog);
  ModalResponder::Get().TakeDialogs();
  ModalResponder::Get().TakeMessageBoxes();
}

std::string BenchDir() {
  const char* dir = std::getenv("DAXEL_BENCH_DIR");
  return std::string(dir ? dir : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp")) + "/daxel-dialogs-bench";
}

void BM_ImportThroughIncludes(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = BenchDir();
  fs::create_directories(dir);
  {
    std::ofstream main(dir / "scene.pov");
    for (int f = 0; f < 100; ++f) {
      const std::string name = "part" + std::to_string(f) + ".inc";
      main << "#include \"" << name << "\"\n";
      std::ofstream part(dir / name);
      for (int n = 0; n < 1000; ++n) part << "sphere { <" << n << ", " << f << ", 0>, 0.5 pigment { color Red } }\n";
    }
  }
  const fs::path home = fs::current_path();
  fs::current_path(dir);  // includes are found from the current directory
  TEditorFrame& frame = *TheEditor().frame;
  std::int64_t lines = 0;
  TImportDialog* import = new TImportDialog(&frame, "DIALOG_1", frame.Drawing, "scene.pov");
  RunDialog(import, [&](HWND) {
    for (auto _ : state) {
      import->LineCount = 0;
      ReadIncludes(import, import->MainPath);
      lines = import->LineCount;
    }
  });
  fs::current_path(home);
  fs::remove_all(dir);
  if (lines != 100000) state.SkipWithError("the import did not count 100,000 lines");
  state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ImportThroughIncludes)->Unit(benchmark::kMillisecond);

// A picture of w x h in the viewer, as an import leaves it.
void ViewPicture(int w, int h) {
  TViewer& v = *TheEditor().frame->ImageViewer;
  HDC dc = GetDC(v.HWindow);
  HBITMAP picture = CreateCompatibleBitmap(dc, w, h);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, picture);
  for (int x = 0; x < w; x += 16)
    for (int y = 0; y < h; y += 16) {
      HBRUSH b = CreateSolidBrush(RGB(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
      const RECT r{x, y, x + 16, y + 16};
      FillRect(mem, &r, b);
      DeleteObject(b);
    }
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(v.HWindow, dc);
  if (v.Image.Picture) DeleteObject(v.Image.Picture);
  v.Image.Picture = picture;
  v.Image.Width = std::int16_t(w);
  v.Image.Height = std::int16_t(h);
  v.Image.FileName = "c:\\pictures\\big.bmp";
}

void BM_AddBitmapFromViewer(benchmark::State& state) {
  TEditorFrame& frame = *TheEditor().frame;
  ViewPicture(1024, 768);
  TDrawing& d = *frame.Drawing;
  TAttributes block = frame.CurrentAttributes;
  RunDialog(new TMaterialDialog(&frame, "Material", &block, frame.Drawing), [&](HWND material) {
    for (auto _ : state) {
      SendMessage(material, WM_COMMAND, MAKEWPARAM(IDC_MATERIAL_ADD_BITMAP, BN_CLICKED),
                  LPARAM(GetDlgItem(material, IDC_MATERIAL_ADD_BITMAP)));
      state.PauseTiming();
      if (d.TextureBitmapCount != 1) state.SkipWithError("no texture was added");
      RemoveTexture(&d, 1, {});
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_AddBitmapFromViewer)->Unit(benchmark::kMillisecond);

void BM_BrowserPaint(benchmark::State& state) {
  TEditorFrame& frame = *TheEditor().frame;
  TDrawing& d = *frame.Drawing;
  d.AddTextureBitmap(4096, 4096, "huge.bmp");
  TBitmapObject& t = *d.TextureBitmapList[d.TextureBitmapCount];
  for (int x = 0; x < 4096; ++x)
    for (int y = 0; y < 4096; ++y) t.Columns[x][y] = RGB(x & 0xFF, y & 0xFF, (x + y) >> 5);
  TAttributes block = frame.CurrentAttributes;
  RunDialog(new TMaterialDialog(&frame, "Material", &block, frame.Drawing), [&](HWND material) {
    ModalResponder::Get().DriveNextDialog([&](HWND shower) {
      HWND picture = GetDlgItem(shower, IDC_BITMAPSHOWER_PICTURE);
      for (auto _ : state) {
        InvalidateRect(picture, nullptr, TRUE);
        UpdateWindow(picture);
      }
      // The sampled picture is there: pixel (1, 1) of the control shows
      // column and row 1 x (4096 div its size).
      RECT r;
      GetClientRect(picture, &r);
      HDC dc = GetDC(picture);
      const COLORREF shown = GetPixel(dc, 1, 1);
      ReleaseDC(picture, dc);
      if (shown != t.Columns[4096 / r.right][4096 / r.bottom]) state.SkipWithError("the picture was not painted");
      PostMessage(shower, WM_COMMAND, IDOK, 0);
    });
    SendMessage(material, WM_COMMAND, MAKEWPARAM(IDC_MATERIAL_SEE_LIST, BN_CLICKED),
                LPARAM(GetDlgItem(material, IDC_MATERIAL_SEE_LIST)));
  });
  RemoveTexture(&d, 1, {});
}
BENCHMARK(BM_BrowserPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::setlocale(LC_ALL, "C");
  platform::InitHost(argc, argv);
  platform::SetModalInterceptor(&ModalResponder::Get());
  platform::testing::UseTestDesktop();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
