// The windows that trace, render and glimpse share, each opened and closed
// a hundred times, leave nothing behind: About, Drawing Info, Trace data
// and the Viewer give back their window records, the toolkit's widgets,
// timers, device contexts, GDI objects and heap.
#include <gtest/gtest.h>

#include <functional>

#include "owl/application.h"
#include "renderlib/drawing_info_dialog.h"
#include "renderlib/statistics_dialogs.h"
#include "renderlib/viewer_window.h"
#include "testing/desktop.h"
#include "testing/holdings.h"
#include "testing/modal_responder.h"

namespace {

using platform::testing::GivesEverythingBack;
using platform::testing::ModalResponder;
using platform::testing::ProcessMessages;

class SharedWindowLifetime : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new TWindow(nullptr, "frame");
    app.MainWindow = app.MakeWindow(frame);
    ASSERT_TRUE(app.MainWindow);
  }
  // The dialog run modally and closed with its OK button; false when it
  // did not come up.
  bool RunAndClose(TDialog* dialog) {
    ModalResponder::Get().DriveNextDialog([](HWND d) { PostMessage(d, WM_COMMAND, IDOK, 0); });
    app.ExecDialog(dialog);
    const bool shown = ModalResponder::Get().TakeDialogs().size() == 1;
    ModalResponder::Get().Reset();
    return shown;
  }
  TApplication app{"renderer", reinterpret_cast<HINSTANCE>(1), nullptr, "", SW_SHOW};
  TWindow* frame = nullptr;
};

TEST_F(SharedWindowLifetime, EachWindowOpenedAHundredTimesGivesEverythingBack) {
  TWalls walls{};
  walls.UseBack = 1;
  walls.BackColor = RGB(0, 200, 0);
  TPointObject point{};
  point.Color = RGB(255, 0, 0);
  TPointObject* points[] = {nullptr, &point};
  const struct {
    const char* name;
    std::function<bool()> openAndClose;
  } windows[] = {
      {"About", [&] { return RunAndClose(new TDialog(frame, "DIALOG_3")); }},
      {"Drawing Info",
       [&] { return RunAndClose(new TDrawingInfoDialog(frame, "INFODIALOG", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)); }},
      {"Trace data", [&] { return RunAndClose(new TTraceDataDialog(frame, "DIALOG_4", 5, -3, 7)); }},
      {"Viewer",
       [&] {
         TWindowsObject* viewer = app.MakeWindow(new TViewerWindow(
             frame, "Viewer", 0, -900, 100, -100, 100, -100, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500, 1000, 1000,
             nullptr, nullptr, nullptr, points, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             walls));
         if (!viewer) return false;
         ProcessMessages();
         viewer->CloseWindow();
         return true;
       }},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    int missed = 0;
    EXPECT_TRUE(GivesEverythingBack([&] { missed += !w.openAndClose(); }));
    EXPECT_EQ(missed, 0) << "rounds in which the window did not come up";
  }
}

}  // namespace
