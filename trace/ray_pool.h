// The work list of one pixel: its camera ray and every ray that the hits of
// the pixel's rays add (transmitted copies, light carriers).  The pool takes
// rays while it holds fewer than its capacity - 10, which bounds the work of
// one pixel.
#pragma once

#include <cstdint>

#include "renderlib/ray_math.h"

namespace trace {

class TRayPool {
 public:
  explicit TRayPool(std::int32_t capacity);
  ~TRayPool();
  TRayPool(const TRayPool&) = delete;
  TRayPool& operator=(const TRayPool&) = delete;

  // Empties the pool; the next ray goes into slot 1.
  void Clear();

  // Appends the camera ray of pixel (x, y) for the picture centre (cx, cy)
  // and focal length f (taken as a float).  1 when added, 0 when the pool is
  // full or memory ran out.
  std::int16_t PushCameraRay(std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy, double f);
  // Appends a ray with these values; the age is a whole number.  1 or 0.
  std::int16_t PushRay(double ox, double oy, double oz, double dx, double dy, double dz,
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

  // The ray in slot i, 1 <= i <= Count.  A ray keeps its place (and any
  // reference to it stays good) while rays are added after it.
  renderlib::TRay& Ray(std::int32_t i) { return *Slots[i]; }

  std::int32_t Count = 0;  // rays in slots 1..Count
  // Capacity entries; slot 0 is never used.  Records stay allocated from
  // their first use to the pool's end and are filled anew by every push.
  renderlib::TRay** Slots = nullptr;
  std::int32_t Limit = 0;  // capacity - 10

 private:
  // The slot for a new ray, or null when none can be had.
  renderlib::TRay* NextSlot() {
    if (Count >= Limit) return nullptr;
    renderlib::TRay*& slot = Slots[Count + 1];
    if (!slot) slot = NewRay();
    if (!slot) return nullptr;
    Count += 1;
    return slot;
  }
  static renderlib::TRay* NewRay();
  std::int32_t capacity_ = 0;
};

}  // namespace trace
