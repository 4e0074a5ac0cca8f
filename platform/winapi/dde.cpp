// The DDE lParam packing: two 32-bit halves of the 64-bit lParam.
#include "winapi/dde.h"

// Two values share lParam as its low and high 32 bits, so each value is cut to 32 bits; nothing is
// allocated, so freeing does nothing and reuse simply packs again.
static_assert(sizeof(LPARAM) >= 8, "two 32-bit values must fit in lParam");

LPARAM PackDDElParam(UINT, UINT_PTR low, UINT_PTR high) {
  return LPARAM((std::uint64_t(std::uint32_t(high)) << 32) | std::uint32_t(low));
}

BOOL UnpackDDElParam(UINT, LPARAM lParam, UINT_PTR* low, UINT_PTR* high) {
  const std::uint64_t packed = std::uint64_t(lParam);
  if (low) *low = UINT_PTR(std::uint32_t(packed));
  if (high) *high = UINT_PTR(std::uint32_t(packed >> 32));
  return TRUE;
}

BOOL FreeDDElParam(UINT, LPARAM) { return TRUE; }

LPARAM ReuseDDElParam(LPARAM, UINT, UINT messageOut, UINT_PTR low, UINT_PTR high) {
  return PackDDElParam(messageOut, low, high);
}
