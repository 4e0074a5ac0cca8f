// The options file's 26 values, written and read in one order.
#include "editor/app/options_file.h"

#include <cstdint>

namespace editor::app {

namespace {

bool IsDrawType(std::int16_t t) { return t >= 0 && t <= 16 && t != 5; }
bool IsSwitch(std::int16_t s) { return s == 0 || s == 1; }
// The views cut the tolerance to a 16-bit half-width.
bool IsTolerance(double t) { return t > 0 && t <= 32767; }

// One value of the file: taken when the stream holds all of it and the
// editor can use it; the stream's zeros past its end are never taken.
class Reader {
 public:
  explicit Reader(ipstream& is) : is_(is) {}

  template <typename T, typename Valid>
  void Take(T& member, Valid valid) {
    if (ended_ || is_.remaining() < sizeof(T)) {
      ended_ = true;
      return;
    }
    T value{};
    is_ >> value;
    if (valid(value)) member = value;
  }
  template <typename T>
  void Take(T& member) {
    Take(member, [](T) { return true; });
  }

 private:
  ipstream& is_;
  bool ended_ = false;
};

}  // namespace

void WriteOptions(opstream& os, const TOptions& o) {
  os << o.DrawType << o.ZXTurning << o.ZYTurning << o.XYTurning << o.ReservedWord1 << o.ReservedReal
     << o.ReservedWord2 << o.AutosaveCounter << o.AutosaveInterval << o.PickTolerance;
  for (double r : o.ReservedReals) os << r;
  os << o.PointCapacity << o.BarCapacity << o.LinesCapacity << o.RectCapacity;
  os << o.ReservedWords[0] << o.ReservedWords[1] << o.ReservedWords[3] << o.ReservedWords[2];
  os << o.LightCapacity << o.TriangleCapacity;
}

void ReadOptions(ipstream& is, TOptions& o) {
  const auto capacity = [](std::int32_t c) { return c >= 1; };
  Reader r(is);
  r.Take(o.DrawType, IsDrawType);
  r.Take(o.ZXTurning, IsSwitch);
  r.Take(o.ZYTurning, IsSwitch);
  r.Take(o.XYTurning, IsSwitch);
  r.Take(o.ReservedWord1);
  r.Take(o.ReservedReal);
  r.Take(o.ReservedWord2);
  r.Take(o.AutosaveCounter, [](std::int32_t c) { return c >= 0; });
  r.Take(o.AutosaveInterval, [](std::int32_t i) { return i >= 1; });
  r.Take(o.PickTolerance, IsTolerance);
  for (double& reserved : o.ReservedReals) r.Take(reserved);
  r.Take(o.PointCapacity, capacity);
  r.Take(o.BarCapacity, capacity);
  r.Take(o.LinesCapacity, capacity);
  r.Take(o.RectCapacity, capacity);
  r.Take(o.ReservedWords[0]);
  r.Take(o.ReservedWords[1]);
  r.Take(o.ReservedWords[3]);
  r.Take(o.ReservedWords[2]);
  r.Take(o.LightCapacity, capacity);
  r.Take(o.TriangleCapacity, capacity);
  // The tick saves when the counter, counting up, meets the interval.
  if (o.AutosaveCounter >= o.AutosaveInterval) o.AutosaveCounter = 0;
}

}  // namespace editor::app
