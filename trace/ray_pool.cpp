// The ray pool of one pixel.
#include "trace/ray_pool.h"

#include <new>

namespace trace {

TRayPool::TRayPool(std::int32_t capacity) {
  if (capacity > 0) {
    // The zeroed array starts every slot as a null pointer, and capacity_ is set only when the
    // allocation succeeds.
    Slots = new (std::nothrow) renderlib::TRay*[std::size_t(capacity)]();
    if (Slots) capacity_ = capacity;
  }
  Limit = capacity_ - 10;
}

TRayPool::~TRayPool() {
  Clear();
  // Slots never filled are still null, and deleting null does nothing.
  for (std::int32_t i = 0; i < capacity_; ++i) delete Slots[i];
  delete[] Slots;
}

// Only the count is reset; the rays in the slots stay allocated.
void TRayPool::Clear() { Count = 0; }

renderlib::TRay* TRayPool::NewRay() { return new (std::nothrow) renderlib::TRay; }

std::int16_t TRayPool::PushCameraRay(std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy,
                                     double f) {
  renderlib::TRay* ray = NextSlot();
  // The result counts the rays pushed: 0 when NextSlot gives no ray, else 1.
  if (!ray) return 0;
  renderlib::InitCameraRay(*ray, x, y, cx, cy, float(f));
  return 1;
}

}  // namespace trace
