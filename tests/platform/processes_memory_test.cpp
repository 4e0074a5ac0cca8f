// Memory figures: this machine's memory, never negative as a signed 32-bit
// number of kilobytes.
#include <gtest/gtest.h>

#include <cstdint>

#include "winapi/memory.h"

namespace {

// MemAvailable is read in preference to MemFree, and MemFree is used when MemAvailable is missing.
// Any figure of 2097152 kB (2 GiB) or more, including one too long for any integer, gives
// kLargestMemoryFigure. A value that is not a number, or empty text, gives 0.
TEST(MemoryFigures, ComeFromMeminfoAndAreClampedBelowTwoGigabytes) {
  const std::pair<const char*, DWORD> cases[] = {
      {"MemTotal:  8000000 kB\nMemFree:  100 kB\nMemAvailable:   40000 kB\n", 40000u * 1024},
      {"MemTotal: 8000000 kB\nMemFree:    2048 kB\n", 2048u * 1024},  // an old kernel
      {"MemAvailable: 2097151 kB\n", 2097151u * 1024},
      {"MemAvailable: 2097152 kB\n", platform::kLargestMemoryFigure},
      {"MemAvailable: 67108864 kB\n", platform::kLargestMemoryFigure},
      {"MemAvailable: 99999999999999999999999 kB\n", platform::kLargestMemoryFigure},
      {"MemAvailable: lots\n", 0},
      {"", 0},
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(platform::FreeBytesFromMeminfo(text), bytes) << text;
  // The ceiling is 2097151 kB in bytes, just under 2^31, so it stays positive when read as a
  // signed 32-bit number.
  EXPECT_EQ(std::int32_t(platform::kLargestMemoryFigure / 1024), 2097151);
  EXPECT_GT(std::int32_t(platform::kLargestMemoryFigure), 0);
}

TEST(MemoryFigures, ThisMachineInEnhancedMode) {
  const DWORD free_bytes = GetFreeSpace(0);
  EXPECT_GT(free_bytes, 0u);
  EXPECT_GT(std::int32_t(free_bytes), 0);
  // Whatever size is asked for, the compaction figure is positive and never above the clamp.
  const DWORD compacted = GlobalCompact(1000000);
  EXPECT_GT(compacted, 0u);
  EXPECT_LE(compacted, platform::kLargestMemoryFigure);
  const DWORD flags = GetWinFlags();
  EXPECT_TRUE(flags & WF_ENHANCED);
  EXPECT_TRUE(flags & WF_PMODE);
  EXPECT_FALSE(flags & WF_STANDARD);
}

}  // namespace
