// The pictures of walker's benchmark, drawn here as the benchmark draws them
// (one key with its redraw on the scene as it was made; the smaller scene
// again through the layer's plain pixel-by-pixel paths) and held to the
// hashes it gave when it was first measured: a faster redraw must not
// change a pixel of them.  A mismatch writes the picture beside the test as
// an .out.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bench/editor/window_picture_hash.h"
#include "bench/walker/walker_bench_scene.h"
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

}  // namespace
}  // namespace walker
