// Timers under the virtual clock: due order, long runs, nested loops.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bwcc/bwcc.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "window_test_support.h"
#include "winapi/timers.h"

namespace {

using namespace testsupport;
using platform::testing::AdvanceTime;

// A function-local static, so ticks gathered by the free handler functions outlive each call;
// SetUp clears it for every test.
std::vector<std::pair<UINT_PTR, DWORD>>& Ticks() {
  static std::vector<std::pair<UINT_PTR, DWORD>> ticks;
  return ticks;
}

// Records each WM_TIMER's id from wParam with the virtual clock's tick count, and marks the
// message handled.
LRESULT CountTicks(HWND, UINT m, WPARAM w, LPARAM, bool& handled) {
  if (m == WM_TIMER) {
    Ticks().push_back({w, GetTickCount()});
    handled = true;
  }
  return 0;
}

class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    ExtraHandler() = CountTicks;
    Ticks().clear();
    top_ = MakeTop();
    platform::testing::ProcessMessages();
  }
  void TearDown() override {
    ExtraHandler() = nullptr;
    Log().clear();
  }
  HWND top_;
};

TEST_F(Timers, FireInDueOrderAsTheTestAdvancesTime) {
  const DWORD start = GetTickCount();
  EXPECT_EQ(SetTimer(top_, 1, 30, nullptr), 1u);
  // SetTimer with id 0 on a window returns nonzero, and its ticks are recorded with id 0.
  EXPECT_NE(SetTimer(top_, 0, 50, nullptr), 0u) << "id 0 with a window still succeeds";
  AdvanceTime(29);
  EXPECT_TRUE(Ticks().empty());
  AdvanceTime(121);
  // With timers of 30 and 50 ms and 150 ms advanced in all, id 1 fires five times and id 0 three
  // times. At 150 both are due, and id 1, set first, comes first.
  std::vector<std::pair<UINT_PTR, DWORD>> expected = {{1, 30}, {0, 50}, {1, 60}, {1, 90}, {0, 100},
                                                      {1, 120}, {1, 150}, {0, 150}};
  for (auto& e : expected) e.second += start;
  EXPECT_EQ(Ticks(), expected);
  // Setting an id again replaces its timer; killing it stops it.
  SetTimer(top_, 1, 1000, nullptr);
  KillTimer(top_, 0);
  Ticks().clear();
  // After the replacement, id 1 fires only when 1000 ms have passed, not on its old 30 ms beat.
  AdvanceTime(999);
  EXPECT_TRUE(Ticks().empty());
  AdvanceTime(1);
  EXPECT_EQ(Ticks().size(), 1u);
  EXPECT_TRUE(KillTimer(top_, 1));
  // A second KillTimer of the same id fails.
  EXPECT_FALSE(KillTimer(top_, 1));
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x7777), 1, 10, nullptr), 0u) << "no such window";
}

TEST_F(Timers, AHundredThousandTicksOfATenthOfASecondRunAtOnce) {
  SetTimer(top_, 0, 100, nullptr);
  // 100000 periods of 100 ms pass in one AdvanceTime call, each firing once.
  AdvanceTime(100000u * 100u);
  EXPECT_EQ(Ticks().size(), 100000u);
  KillTimer(top_, 0);
}

TEST_F(Timers, KeepFiringWhileAMessageBoxIsOpen) {
  SetTimer(top_, 0, 100, nullptr);
  auto& responder = platform::testing::ModalResponder::Get();
  int duringBox = 0;
  // Only ticks that arrive while the responder shows the box are counted. The 10 expected fit a
  // 100 ms timer over the 1000 passed with the answer.
  ExtraHandler() = [](HWND, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
    if (m == WM_TIMER && platform::testing::ModalResponder::Get().Showing()) {
      Ticks().push_back({0, 0});
      handled = true;
    }
    return 0;
  };
  responder.AnswerMessageBox(IDCANCEL, 1000);
  EXPECT_EQ(BWCCMessageBox(top_, "Could not Create Timer", "VA rozi", MB_RETRYCANCEL), IDCANCEL);
  duringBox = int(Ticks().size());
  EXPECT_EQ(duringBox, 10);
  EXPECT_EQ(responder.TakeMessageBoxes().size(), 1u);
}

TEST_F(Timers, KeepFiringInsideARealMessageBoxWhoseOwnerTakesNoInput) {
  // The interceptor is removed so a real box shows, and it is restored after the box closes.
  platform::ModalInterceptor* responder = platform::SetModalInterceptor(nullptr);
  SetTimer(top_, 0, 100, nullptr);
  // This is static because the handler is a lambda without captures. It stays true only if the
  // owner was enabled at every tick.
  static bool ownerEnabled;
  ownerEnabled = true;
  ExtraHandler() = [](HWND h, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
    if (m != WM_TIMER) return 0;
    handled = true;
    Ticks().push_back({0, 0});
    ownerEnabled = ownerEnabled && IsWindowEnabled(h);
    // The third tick presses No, which ends the box, so exactly three ticks are recorded.
    if (Ticks().size() == 3) {
      EXPECT_TRUE(platform::testing::PressMessageBoxButton(IDNO));
    }
    return 0;
  };
  EXPECT_EQ(MessageBox(top_, "Do you wish to save?", "noname.3d : Drawing has changed", MB_YESNOCANCEL), IDNO);
  platform::SetModalInterceptor(responder);
  EXPECT_EQ(Ticks().size(), 3u);
  // During the box the owner was disabled, and it is enabled again afterwards.
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(top_));
}

TEST_F(Timers, APollingLoopSeesTimePass) {
  // The way a program waits up to three seconds for a reply.
  const DWORD start = GetCurrentTime();
  MSG m;
  while (GetCurrentTime() - start < 3000)
    if (PeekMessage(&m, top_, WM_USER, WM_USER, PM_REMOVE)) break;
  // No WM_USER arrives, so the loop ends by time, and the clock stands at exactly 3000 ms past the
  // start.
  EXPECT_EQ(GetCurrentTime() - start, 3000u);
}

TEST_F(Timers, KeepFiringInANestedModalLoop) {
  SetTimer(top_, 3, 100, nullptr);
  // The loop runs until three ticks are recorded and returns then, with no extra tick.
  platform::RunModalLoop([] { return Ticks().size() >= 3; });
  EXPECT_EQ(Ticks().size(), 3u);
}

}  // namespace

namespace {

TEST_F(Timers, TheTestSupportCanMakeTheNextCallsFail) {
  // The next two SetTimer calls fail with 0, and the third succeeds.
  platform::testing::FailNextSetTimers(2);
  EXPECT_EQ(SetTimer(top_, 1, 30, nullptr), 0u);
  EXPECT_EQ(SetTimer(top_, 1, 30, nullptr), 0u);
  EXPECT_EQ(SetTimer(top_, 1, 30, nullptr), 1u);
  AdvanceTime(30);
  EXPECT_EQ(Ticks().size(), 1u);
  // The clean-up after a test ends what a test left.
  platform::testing::FailNextSetTimers(5);
  // Five failures are pending here. The nonzero result after the clean-up shows they were cleared,
  // and a new window is made for the new timer.
  platform::testing::CleanUpAfterTest();
  top_ = MakeTop();
  EXPECT_NE(SetTimer(top_, 2, 30, nullptr), 0u);
}

}  // namespace
