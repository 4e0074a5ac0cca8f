// Speed of the primitives the tracers and views lean on: SetPixel through a
// window context (once per traced pixel), LineTo (every wireframe segment)
// and a full-window SRCCOPY (every composed picture); and the strokes a
// view's redraw makes by the hundred thousand into the picture it composes:
// short segments in one pen, lit pieces of a few pixels each with a pen of
// its own, selection squares.
//
//   cmake --build build --target platform_gdi_bench && build/bench/platform_gdi_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace {

// A window's surface whose listener gathers the changed area the way a
// window does between two repaints.
struct Window {
  Window() : surface(640, 480, 0) {
    surface.SetChangeListener([this](int l, int t, int r, int b) {
      left = std::min(left, l), top = std::min(top, t);
      right = std::max(right, r), bottom = std::max(bottom, b);
    });
    dc = platform::CreateSurfaceDC(&surface);
  }
  ~Window() { platform::DeleteSurfaceDC(dc); }
  platform::Surface surface;
  HDC dc;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

void BM_SetPixelWindowContext(benchmark::State& state) {
  Window window;
  int x = 0, y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SetPixel(window.dc, x, y + 20, COLORREF(x * 3 + y)));
    if (++x == 640) x = 0, y = (y + 1) % 400;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetPixelWindowContext);

// The tracers take and release the window's context around every pixel.
void BM_SetPixelOwnContext(benchmark::State& state) {
  Window window;
  int x = 0, y = 0;
  for (auto _ : state) {
    HDC dc = platform::CreateSurfaceDC(&window.surface);
    benchmark::DoNotOptimize(SetPixel(dc, x, y + 20, COLORREF(x * 3 + y)));
    platform::DeleteSurfaceDC(dc);
    if (++x == 640) x = 0, y = (y + 1) % 400;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetPixelOwnContext);

void BM_GetPixelMemoryContext(benchmark::State& state) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 640, 480);
  HGDIOBJ old = SelectObject(dc, bitmap);
  int x = 0, y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetPixel(dc, x, y));
    if (++x == 640) x = 0, y = (y + 1) % 480;
  }
  state.SetItemsProcessed(state.iterations());
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}
BENCHMARK(BM_GetPixelMemoryContext);

// One wireframe segment as the drawers make it: a pen created, selected,
// MoveTo and LineTo, the pen deselected and deleted.
void BM_LineToWithOwnPen(benchmark::State& state) {
  Window window;
  std::mt19937 random(5);
  std::uniform_int_distribution<int> x(-50, 690), y(-50, 530);
  std::vector<POINT> ends(1024);
  for (POINT& p : ends) p = {x(random), y(random)};
  std::size_t i = 0;
  for (auto _ : state) {
    HPEN pen = CreatePen(PS_SOLID, 1, 0x00FFFFFF);
    HGDIOBJ old = SelectObject(window.dc, pen);
    MoveTo(window.dc, ends[i].x, ends[i].y);
    LineTo(window.dc, ends[i + 1].x, ends[i + 1].y);
    SelectObject(window.dc, old);
    DeleteObject(pen);
    i = (i + 2) % ends.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineToWithOwnPen);

void BM_BitBltFullWindow(benchmark::State& state) {
  Window window;
  HDC memory = CreateCompatibleDC(window.dc);
  HBITMAP bitmap = CreateCompatibleBitmap(window.dc, 640, 480);
  HGDIOBJ old = SelectObject(memory, bitmap);
  for (auto _ : state) BitBlt(window.dc, 0, 0, 640, 480, memory, 0, 0, SRCCOPY);
  state.SetBytesProcessed(state.iterations() * 640 * 480 * 4);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}
BENCHMARK(BM_BitBltFullWindow);

// A picture being composed, as a view's redraw makes one: a memory context
// with a bitmap of the view's size selected, cleared to black.
struct Picture {
  Picture() : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(dc, 640, 480)) {
    old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, 640, 480, nullptr, 0, 0, BLACKNESS);
  }
  ~Picture() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// Seeded segments on the picture, up to `reach` pixels along each axis, in
// every direction.
std::vector<POINT> Segments(int reach) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479), d(-reach, reach);
  std::vector<POINT> ends(2048);
  for (std::size_t i = 0; i < ends.size(); i += 2) {
    ends[i] = {x(random), y(random)};
    ends[i + 1] = {std::clamp(ends[i].x + d(random), 0, 639), std::clamp(ends[i].y + d(random), 0, 479)};
  }
  return ends;
}

// The wireframe's segments in the record's own pen, of up to 24 pixels and
// of up to 200.
void BM_SegmentsIntoPicture(benchmark::State& state) {
  Picture picture;
  const std::vector<POINT> ends = Segments(int(state.range(0)));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 120, 40));
  HGDIOBJ old = SelectObject(picture.dc, pen);
  std::size_t i = 0;
  for (auto _ : state) {
    MoveTo(picture.dc, ends[i].x, ends[i].y);
    LineTo(picture.dc, ends[i + 1].x, ends[i + 1].y);
    i = (i + 2) % ends.size();
  }
  state.SetItemsProcessed(state.iterations());
  SelectObject(picture.dc, old);
  DeleteObject(pen);
}
BENCHMARK(BM_SegmentsIntoPicture)->Arg(24)->Arg(200);

// A lit segment's piece: a few pixels in a pen made, selected and deleted
// for it.
void BM_LitPiecesIntoPicture(benchmark::State& state) {
  Picture picture;
  const std::vector<POINT> ends = Segments(3);
  std::size_t i = 0;
  for (auto _ : state) {
    MoveTo(picture.dc, ends[i].x, ends[i].y);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(i & 0xFF, 90, 200));
    HGDIOBJ old = SelectObject(picture.dc, pen);
    LineTo(picture.dc, ends[i + 1].x, ends[i + 1].y);
    SelectObject(picture.dc, old);
    DeleteObject(pen);
    i = (i + 2) % ends.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LitPiecesIntoPicture);

// The squares that mark selected vertices, framed in the pen and filled
// with the white brush.
void BM_SelectionSquaresIntoPicture(benchmark::State& state) {
  Picture picture;
  const std::vector<POINT> ends = Segments(0);
  HGDIOBJ oldBrush = SelectObject(picture.dc, GetStockObject(WHITE_BRUSH));
  std::size_t i = 0;
  for (auto _ : state) {
    Rectangle(picture.dc, ends[i].x - 5, ends[i].y - 5, ends[i].x + 5, ends[i].y + 5);
    i = (i + 1) % ends.size();
  }
  state.SetItemsProcessed(state.iterations());
  SelectObject(picture.dc, oldBrush);
}
BENCHMARK(BM_SelectionSquaresIntoPicture);

}  // namespace

BENCHMARK_MAIN();
