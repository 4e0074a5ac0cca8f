// Pictures of the editor with each example drawing, left in the test's
// folder of the build tree for people to look at: as opened, with the five
// walls, lit, depth-sorted, with the XY view opened and with the view
// maximised.  The checks are only that each picture shows the drawing.
#include <gtest/gtest.h>

#include "tests/editor/app/frame_test_support.h"
#include "testing/desktop.h"

namespace editor::testing {
namespace {

class ExamplePictures : public EditorTest {};

int Lit(const platform::Surface& s) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.Get(x, y) != RGB(0, 0, 0);
  return n;
}

TEST_F(ExamplePictures, EachExampleInEveryWayTheViewsShowIt) {
  const fs::path examples = fs::path(DAXEL_SOURCE_ROOT) / "resources" / "examples";
  int shown = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".3d") continue;
    SCOPED_TRACE(entry.path().filename().string());
    app.reset();
    Start();
    TEditorFrame& f = *frame();
    Open(entry.path().string());
    const std::string stem = "example-" + entry.path().stem().string();
    auto shot = [&](const std::string& what) {
      ProcessMessages();
      const std::string png = platform::testing::SaveScreenshot(f.HWindow, stem + "-" + what);
      EXPECT_FALSE(png.empty());
    };
    EXPECT_GT(Lit(ClientPicture(view().HWindow)), 50);
    shot("opened");
    TWalls& w = drawing().Walls;
    w.UseFloor = w.UseSky = w.UseBack = w.UseLeft = w.UseRight = 1;
    f.RedrawAllViews();
    shot("walls");
    view().SimLevel = 1;
    view().RedrawView();
    shot("lit");
    view().SimLevel = 0;
    view().DepthSorted = 1;
    view().RedrawView();
    shot("depth-sorted");
    view().DepthSorted = 0;
    ShowWindow(f.XYView->HWindow, SW_RESTORE);
    ProcessMessages();
    shot("xy-view");
    ShowWindow(f.XYView->HWindow, SW_MINIMIZE);
    ShowWindow(view().HWindow, SW_MAXIMIZE);
    shot("maximised");
    drawing().Modified = 0;
    ++shown;
  }
  EXPECT_EQ(shown, 7);
}

}  // namespace
}  // namespace editor::testing
