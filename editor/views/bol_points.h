// The points of a bol's two families of circles, which its drawer joins and
// the redraw's cover search marks.
#pragma once

#include <cmath>

#include "scene/records.h"

namespace editor::views {

// The bol's angles run 0, 0.5, ... 6.0 (13 of them, none above 2 pi); the
// second end of each piece lies half a radian back.  Their sines and cosines
// are the library's, taken once: entry k + 1 is the angle 0.5 k, entry 0 the
// angle -0.5.
constexpr int kBolAngles = 13;
struct BolTable {
  double sin[kBolAngles + 1];
  double cos[kBolAngles + 1];
  BolTable() {
    for (int k = -1; k < kBolAngles; ++k) {
      const double a = k * 0.5;
      sin[k + 1] = std::sin(a);
      cos[k + 1] = std::cos(a);
    }
  }
};
inline const BolTable& BolAngles() {
  static const BolTable table;
  return table;
}

// Point k of the circle around the z axis, and of that around the y axis,
// at the angle whose sine and cosine are sa and ca.
inline TVector3D AroundZ(const TVector3D& c, double r, const BolTable& t, int k, double sa, double ca) {
  return {c.x + r * t.cos[k] * sa, c.y + r * t.sin[k] * sa, c.z + r * ca};
}
inline TVector3D AroundY(const TVector3D& c, double r, const BolTable& t, int k, double sa, double ca) {
  return {c.x + r * t.cos[k] * sa, c.y + r * ca, c.z + r * t.sin[k] * sa};
}

}  // namespace editor::views
