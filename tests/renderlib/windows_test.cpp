// The windows the renderer programs share: "Trace data" with its wrapped
// total, and the Viewer drawing its creator's lists and walls at its own
// size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "owl/application.h"
#include "renderlib/statistics_dialogs.h"
#include "renderlib/viewer_window.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "winapi/controls.h"
#include "winapi/dialogs.h"
#include "winapi/screenshot.h"

namespace {

using platform::testing::ModalResponder;

class SharedWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new TWindow(nullptr, "frame");
    app.MainWindow = app.MakeWindow(frame);
    ASSERT_TRUE(app.MainWindow);
  }
  TApplication app{"renderer", reinterpret_cast<HINSTANCE>(1), nullptr, "", SW_SHOW};
  TWindow* frame = nullptr;
};

TEST_F(SharedWindowsTest, TraceDataShowsTheCountsAndTheirWrappedSum) {
  struct Case {
    std::int32_t reflected, refracted, diffuse;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {0, 0, 0, {"0", "0", "0", "0"}},
      {5, -3, 7, {"5", "-3", "7", "9"}},
      {2147483647, 1, 0, {"2147483647", "1", "0", "-2147483648"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
      for (int id = 150; id <= 153; ++id) {
        char text[32];
        GetDlgItemText(dialog, id, text, sizeof text);
        texts.push_back(text);
      }
      SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    app.ExecDialog(new TTraceDataDialog(frame, "DIALOG_4", c.reflected, c.refracted, c.diffuse));
    ASSERT_EQ(ModalResponder::Get().TakeDialogs().size(), 1u);
    EXPECT_EQ(texts, c.shown);
  }
}

// A Viewer with the tracers' frame over the given lists.
TViewerWindow* OpenViewer(TApplication& app, TWindow* parent, std::int32_t points, TPointObject** pointList,
                          const TWalls& walls) {
  return static_cast<TViewerWindow*>(app.MakeWindow(new TViewerWindow(
      parent, "Viewer", 0, -900, 100, -100, 100, -100, 100, points, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500, 1000,
      1000, nullptr, nullptr, nullptr, pointList, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, walls)));
}

int Lit(const platform::Surface& s) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.Get(x, y) != 0;
  return n;
}

TEST_F(SharedWindowsTest, ViewerDrawsTheUsedWallsAtItsOwnSize) {
  TWalls walls{};
  TViewerWindow* empty = OpenViewer(app, frame, 0, nullptr, walls);
  ASSERT_TRUE(empty);
  platform::testing::ProcessMessages();
  // 350 x 300 outer: a 342 x 273 client area, all black.
  RECT client;
  GetClientRect(empty->HWindow, &client);
  EXPECT_EQ(client.right, 342);
  EXPECT_EQ(client.bottom, 273);
  EXPECT_EQ(Lit(platform::ComposeWindow(empty->HWindow)), 0);

  // The back wall: 14 x 14 points of its colour, around the centre.
  walls.UseBack = 1;
  walls.BackColor = RGB(0, 200, 0);
  TPointObject point{};
  point.Position = {0, 0, 0};
  point.Color = RGB(255, 0, 0);
  TPointObject* points[] = {nullptr, &point};
  TViewerWindow* viewer = OpenViewer(app, frame, 1, points, walls);
  platform::testing::ProcessMessages();
  const platform::Surface before = platform::ComposeWindow(viewer->HWindow);
  // Only the client area is composed for a top-level window.
  EXPECT_EQ(before.width(), 342);
  EXPECT_EQ(before.Get(171, 136), RGB(255, 0, 0));
  EXPECT_EQ(Lit(before), 14 * 14 + 1);

  // Larger: the scene follows the new centre.
  MoveWindow(viewer->HWindow, 1, 20, 408, 327, TRUE);
  platform::testing::ProcessMessages();
  const platform::Surface after = platform::ComposeWindow(viewer->HWindow);
  EXPECT_EQ(after.Get(200, 150), RGB(255, 0, 0));
  EXPECT_EQ(Lit(after), 14 * 14 + 1);

  // Minimised (no client area to draw into) and restored.
  ShowWindow(viewer->HWindow, SW_MINIMIZE);
  platform::testing::ProcessMessages();
  ShowWindow(viewer->HWindow, SW_RESTORE);
  platform::testing::ProcessMessages();
  EXPECT_EQ(Lit(platform::ComposeWindow(viewer->HWindow)), 14 * 14 + 1);
}

}  // namespace
