// The holdings of a program under test, and the check that a round of
// opening and closing gives them all back.
#include "testing/holdings.h"

#include <malloc.h>

#include <cstdio>

#include "testing/desktop.h"
#include "winapi/address_sanitizer.h"
#include "winapi/census.h"

#if defined(DAXEL_ADDRESS_SANITIZER)
// The sanitizer runtime's count of the bytes the program holds (its header
// does not come with every compiler's packages).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace platform::testing {

namespace {

std::size_t HeapBytes() {
#if defined(DAXEL_ADDRESS_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  // Small blocks from the arenas and large ones mapped on their own.
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

std::string Megabytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f MB", bytes / (1 << 20));
  return text;
}

}  // namespace

Holdings TakeHoldings() {
  ProcessMessages();
  Holdings h;
  h.windowRecords = census::WindowRecords();
  h.desktopWidgets = census::DesktopWidgets();
  h.timers = census::Timers();
  h.deviceContexts = census::DeviceContexts();
  h.gdiObjects = census::GdiObjects();
  h.heapBytes = HeapBytes();
  return h;
}

::testing::AssertionResult GivesEverythingBack(const std::function<void()>& round, int times,
                                               std::size_t heapTolerance) {
  constexpr int kWarmUp = 3;
  for (int i = 0; i < kWarmUp; ++i) round();
  const Holdings before = TakeHoldings();
  for (int i = 0; i < times; ++i) round();
  const Holdings after = TakeHoldings();

  std::string grew;
  auto count = [&](const char* what, std::size_t was, std::size_t is) {
    if (was != is)
      grew += "\n  " + std::string(what) + ": " + std::to_string(was) + " before, " + std::to_string(is) + " after";
  };
  count("window records", before.windowRecords, after.windowRecords);
  count("desktop widgets", before.desktopWidgets, after.desktopWidgets);
  count("timers", before.timers, after.timers);
  count("device contexts", before.deviceContexts, after.deviceContexts);
  count("GDI objects", before.gdiObjects, after.gdiObjects);
  const double heapGrowth = double(after.heapBytes) - double(before.heapBytes);
  if (heapGrowth > double(heapTolerance))
    grew += "\n  heap: " + Megabytes(heapGrowth) + " more (" + Megabytes(heapGrowth / times) +
            " a round; allowed " + Megabytes(double(heapTolerance)) + " in all)";
  if (grew.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "after " << times << " rounds:" << grew;
}

}  // namespace platform::testing
