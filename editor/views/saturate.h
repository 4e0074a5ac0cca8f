// A double cut toward zero to a narrower integer, held at the nearest end
// beyond its range, and 0 for not a number: values that come from files or
// from the user (tolerances, room walls, cursor places) may be anything.
#pragma once

#include <limits>

template <class T>
T Saturate(double v) {
  if (!(v == v)) return 0;
  if (v >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (v <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return T(v);
}
