// Windows of this process on a real X display, answered with real input: a
// box owned by a window that its modal run disables still takes the mouse
// and the keyboard, opens wholly on the screen even for a small owner at the
// screen's corner, has the focus while it is up, and gives it back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bwcc/bwcc.h"
#include "testing/modal_responder.h"
#include "testing/real_x.h"
#include "window_test_support.h"
#include "winapi/message_box.h"
#include "winapi/window.h"

namespace {

using namespace platform::testing;
using platform::testing::ModalResponder;

// Before the first window: this process's windows publish their layout.
const bool kPublishing = setenv("DAXEL_PUBLISH_LAYOUT", "1", 1) == 0;

TEST(OwnedWindowsOnX, ABoxOfADisabledOwnerAnswersTheMouseAndTheKeysAndGivesTheFocusBack) {
  ASSERT_TRUE(kPublishing);
  if (!DisplayAvailable()) GTEST_SKIP() << "no X display";
  HWND owner = testsupport::MakeTop(90, 60);
  MoveWindow(owner, 0, 0, 90, 60, TRUE);
  const std::optional<Window> ownerOnX = WaitForWindow("top");
  ASSERT_TRUE(ownerOnX) << DescribeWindows();
  // Keys, or a click on OK when there are none; Space presses the focused
  // button, which is the default one.
  const struct {
    const char* keys;
    int answer;
  } cases[] = {{"", IDOK}, {"Return", IDOK}, {"Escape", IDCANCEL}, {"space", IDOK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.keys ? c.keys : "a click");
    bool ownerDisabled = false, boxEnabled = false, onScreen = false, focused = false;
    ModalResponder::Get().DriveNextDialog([&](HWND box) {
      ownerDisabled = !IsWindowEnabled(owner);
      boxEnabled = IsWindowEnabled(box) != 0;
      const std::optional<Window> shown = WaitForWindow("Owned");
      if (!shown) return;
      const Rect screen{0, 0, 1024, 768};
      onScreen = screen.Contains(shown->rect);
      focused = WaitUntil([&] { return shown->HasFocus(); });
      SaveScreenPng(std::string("owned-box-") + (*c.keys ? c.keys : "click"));
      // The input only: the box's own loop takes it.
      if (!*c.keys) {
        if (auto ok = shown->WaitForControl(IDOK)) Click(*ok);
      } else {
        PressKeys(c.keys);
      }
    });
    const int answer = platform::RunBwccMessageBox(owner, "A box of a small window in the corner", "Owned", MB_OKCANCEL);
    ModalResponder::Get().TakeDialogs();
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(ownerDisabled) << "the owner takes no input under its box";
    EXPECT_TRUE(boxEnabled);
    EXPECT_TRUE(onScreen) << "the box lies off the screen";
    EXPECT_TRUE(focused) << "the box never had the keyboard";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(WaitUntil([&] { return ownerOnX->HasFocus(); })) << "the owner did not get the keyboard back";
  }
}

}  // namespace
