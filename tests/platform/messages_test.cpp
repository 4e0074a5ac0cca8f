// The message queue: order of retrieval, sending against posting, quitting,
// characters from keys.
#include <gtest/gtest.h>

#include "testing/desktop.h"
#include "window_test_support.h"
#include "winapi/keys.h"
#include "winapi/timers.h"

namespace {

using namespace testsupport;

// Sent messages bypass the queue, posted messages come out in order with WM_QUIT after them, and
// paints and timers wait until the posted ones are gone.
TEST(Messages, SendIsImmediatePostWaitsItsTurnAndQuitComesAfterPostedMessages) {
  HWND top = MakeTop();
  platform::testing::ProcessMessages();
  Log().clear();
  PostMessage(top, WM_USER + 1, 1, 0);
  // Although the quit is posted between the two user messages, GetMessage returns both of them
  // before it.
  PostQuitMessage(7);
  PostMessage(top, WM_USER + 2, 2, 0);
  // SendMessage runs the window procedure at once and returns its result, here a text length of 3,
  // while the posted messages are still queued.
  EXPECT_EQ(SendMessage(top, WM_GETTEXTLENGTH, 0, 0), 3);
  ASSERT_EQ(Log().size(), 1u) << "only the sent message has arrived";
  SetTimer(top, 5, 10, nullptr);
  InvalidateRect(top, nullptr, FALSE);
  MSG m;
  std::vector<UINT> order;
  // GetMessage returns 0 on WM_QUIT, so the loop ends without pushing WM_QUIT onto the order list.
  while (GetMessage(&m, nullptr, 0, 0)) {
    order.push_back(m.message);
    DispatchMessage(&m);
  }
  // WM_QUIT carries the code given to PostQuitMessage in its wParam.
  EXPECT_EQ(m.wParam, 7u);
  // Posted messages, then WM_QUIT, before paints and timers.
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  // The paint and the timer still wait, in that order.
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, UINT(WM_PAINT));
  DispatchMessage(&m);
  // The timer was set for 10 ms and the test clock has not moved, so nothing is left to retrieve.
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "the timer is not due yet";
  // Moving the test clock by 10 ms makes the timer due, and the next check expects exactly one
  // WM_TIMER to reach the window.
  platform::testing::AdvanceTime(10);
  EXPECT_EQ(Got(top, WM_TIMER).size(), 1u);
  Log().clear();
}

TEST(Messages, KeysBecomeKeyDownsAndCharactersForTheFocusWindow) {
  HWND top = MakeTop();
  HWND child = MakeChild(top, 0, 0, 50, 50, 0);
  SetFocus(child);
  platform::testing::ProcessMessages();
  Log().clear();
  platform::testing::KeyAt(top, 'H', true, false, false, "H");
  platform::testing::KeyAt(top, VK_BACK, false, false, true, "\b");
  platform::testing::ProcessMessages();
  ASSERT_EQ(Got(child, WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Got(child, WM_KEYDOWN)[0].wParam, WPARAM('H'));
  ASSERT_EQ(Got(child, WM_CHAR).size(), 1u);
  EXPECT_EQ(Got(child, WM_CHAR)[0].wParam, WPARAM('H'));
  EXPECT_EQ(Got(child, WM_KEYUP).size(), 1u);
  // With Alt down the keys are system keys.
  ASSERT_EQ(Got(child, WM_SYSKEYDOWN).size(), 1u);
  // Bit 29 of lParam is the context code, which is set when Alt is held down.
  EXPECT_NE(Got(child, WM_SYSKEYDOWN)[0].lParam & (LPARAM(1) << 29), 0);
  EXPECT_EQ(Got(child, WM_SYSCHAR).size(), 1u);
  // Keys reach the focus window, the child, and not the window passed to KeyAt.
  EXPECT_TRUE(Got(top, WM_KEYDOWN).empty());
  Log().clear();
}

TEST(Messages, ConsecutiveMouseMovesAreMergedIntoTheLatest) {
  HWND top = MakeTop();
  platform::testing::ProcessMessages();
  Log().clear();
  // Fifty moves are queued at x = 0 to 49 with no other messages between them; they merge into one
  // WM_MOUSEMOVE carrying the last x, 49, in the low word of lParam.
  for (int x = 0; x < 50; ++x) platform::testing::MouseAt(top, x, 10, platform::testing::Mouse::Move);
  platform::testing::ProcessMessages();
  ASSERT_EQ(Got(top, WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(LOWORD(Got(top, WM_MOUSEMOVE)[0].lParam), 49);
  Log().clear();
}

}  // namespace
