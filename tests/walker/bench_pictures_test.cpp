// The pictures of walker's benchmark, drawn here as the benchmark draws them
// (one key with its redraw on the scene as it was made; the smaller scene
// again through the layer's plain pixel-by-pixel paths) and held to the
// hashes it gave when it was first measured: a faster redraw must not
// change a pixel of them.  A mismatch writes the picture beside the test as
// an .out.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/editor/window_picture_hash.h"
#include "bench/walker/walker_bench_scene.h"
#include "renderlib/preview.h"
#include "walker/walk_window.h"
#include "winapi/gdi.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"
#include "winapi/show_commands.h"

namespace walker {
namespace {

TEST(BenchPictures, EachKeyOnTheBenchmarksScenesGivesItsPicture) {
  struct Case {
    char key;
    int times;
    std::uint32_t hash;
  };
  const Case cases[] = {
      {'K', 1, 1151802421u}, {'K', 10, 2882788983u}, {'L', 1, 608750820u}, {'L', 10, 1004399879u}};
  TWalkApp app("walker", platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
  app.InitInstance();
  auto* window = static_cast<TWalkWindow*>(app.MainWindow);
  window->Loaded = 1;
  for (const Case& c : cases) {
    const std::string name = std::string(1, c.key) + "-" + std::to_string(10000 * c.times);
    window->Drawing = walker_bench::Scene(c.times);
    SendMessage(window->HWindow, WM_CHAR, WPARAM(c.key), 0);
    const std::uint32_t hash = bench::PictureHash(window->HWindow);
    EXPECT_EQ(hash, c.hash) << name;
    if (hash != c.hash) platform::SaveWindowPng(window->HWindow, name + ".out.png");
    // The smaller scene once more through the layer's plain paths.
    if (c.times != 1) continue;
    window->Drawing = walker_bench::Scene(c.times);
    platform::UsePlainPixelPaths(true);
    SendMessage(window->HWindow, WM_CHAR, WPARAM(c.key), 0);
    platform::UsePlainPixelPaths(false);
    EXPECT_EQ(bench::PictureHash(window->HWindow), c.hash) << name << " through the plain paths";
  }
}

// The rendering library's drawers, with walker's scene, alone in a memory
// picture as the benchmark beside the keys draws them.
TEST(BenchPictures, TheLibraryDrawersAloneGiveTheirPicture) {
  const std::unique_ptr<TDrawing> scene = walker_bench::Scene(1);
  const TDrawing& d = *scene;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 318, 254);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, 318, 254, nullptr, 0, 0, BLACKNESS);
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
  std::uint32_t hash = 2166136261u;
  for (int y = 0; y < 254; ++y)
    for (int x = 0; x < 318; ++x) hash = (hash ^ std::uint32_t(GetPixel(dc, x, y))) * 16777619u;
  EXPECT_EQ(hash, 3769301935u);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace walker
