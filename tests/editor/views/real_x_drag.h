// A drag with the real left button on the X display, for the editor's
// real-X tests: from a to b in three steps, each painted before the next.
#pragma once

#include <gtest/gtest.h>

#include "testing/real_x.h"

void HoldLeftButton(bool down);  // x_button.cpp

// release false keeps the button down at b.
inline void DragLeftButton(int ax, int ay, int bx, int by, bool release = true) {
  using namespace platform::testing;
  MoveMouse(ax, ay);
  ASSERT_TRUE(WaitUntilPainted());
  HoldLeftButton(true);
  for (int i = 1; i <= 3; ++i) {
    MoveMouse(ax + (bx - ax) * i / 3, ay + (by - ay) * i / 3);
    ASSERT_TRUE(WaitUntilPainted());
  }
  if (release) {
    HoldLeftButton(false);
    ASSERT_TRUE(WaitUntilPainted());
  }
}
