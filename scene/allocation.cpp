#include "scene/allocation.h"

#include <cstdlib>

namespace scene {

namespace {
long g_fail_countdown = 0;
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
  if (g_fail_countdown > 0 && --g_fail_countdown == 0) return nullptr;
  // calloc checks count * size for overflow and hands back zeroed pages
  // without touching them, which keeps big pixel stores cheap.
  return std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
}

void Free(void* block) { std::free(block); }

void FailNthAllocation(long n) { g_fail_countdown = n; }

}  // namespace scene
