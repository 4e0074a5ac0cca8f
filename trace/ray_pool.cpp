// The ray pool of one pixel.
#include "trace/ray_pool.h"

#include <new>

namespace trace {

TRayPool::TRayPool(std::int32_t capacity) {
  if (capacity > 0) {
    Slots = new (std::nothrow) renderlib::TRay*[std::size_t(capacity)]();
    if (Slots) capacity_ = capacity;
  }
  Limit = capacity_ - 10;
}

TRayPool::~TRayPool() {
  Clear();
  for (std::int32_t i = 0; i < capacity_; ++i) delete Slots[i];
  delete[] Slots;
}

void TRayPool::Clear() { Count = 0; }

renderlib::TRay* TRayPool::NextSlot() {
  if (Count >= Limit) return nullptr;
  renderlib::TRay*& slot = Slots[Count + 1];
  if (!slot) slot = new (std::nothrow) renderlib::TRay;
  if (!slot) return nullptr;
  Count += 1;
  return slot;
}

std::int16_t TRayPool::PushCameraRay(std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy,
                                     double f) {
  renderlib::TRay* ray = NextSlot();
  if (!ray) return 0;
  renderlib::InitCameraRay(*ray, x, y, cx, cy, float(f));
  return 1;
}

std::int16_t TRayPool::PushRay(double ox, double oy, double oz, double dx, double dy, double dz,
                               renderlib::TFloatColor weight, std::int16_t lightCarrier, std::int32_t age,
                               std::int16_t inside) {
  renderlib::TRay* ray = NextSlot();
  if (!ray) return 0;
  ray->Inside = inside;
  ray->Age = age;
  ray->LightCarrier = lightCarrier;
  ray->Weight = weight;
  ray->Origin = {ox, oy, oz};
  ray->Direction = {dx, dy, dz};
  return 1;
}

}  // namespace trace
