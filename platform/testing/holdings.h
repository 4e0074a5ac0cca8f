// What a program holds, for the tests that open and close a window many
// times and must find all of it given back: the layer's counts
// (winapi/census.h) and the bytes the heap has handed out.
//
// The heap figure is the allocator's own count of bytes in use (mallinfo2,
// or the sanitizer allocator's under AddressSanitizer, whose quarantine
// keeps freed memory out of the system's reach for a while), not the
// resident size: it moves by what is allocated and freed and nothing else.
// A test warms the window up first, so that what the toolkit and the layer
// keep for the whole run (font caches, a class registered once) is not
// taken for a leak of the window's:
//
//   EXPECT_TRUE(GivesEverythingBack([&] { OpenAndCloseTheDialog(); }));
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace platform::testing {

struct Holdings {
  std::size_t windowRecords = 0;
  std::size_t desktopWidgets = 0;
  std::size_t timers = 0;
  std::size_t deviceContexts = 0;
  std::size_t gdiObjects = 0;
  std::size_t heapBytes = 0;
};

// What the program holds now, once the queue has been dispatched.
Holdings TakeHoldings();

// Runs round (which opens and closes a window) a few times to warm up,
// then times more, and fails, saying what grew, when a count of the layer's
// differs or the heap grew by more than heapTolerance bytes over those
// rounds.
::testing::AssertionResult GivesEverythingBack(const std::function<void()>& round, int times = 100,
                                               std::size_t heapTolerance = 1 << 20);

}  // namespace platform::testing
