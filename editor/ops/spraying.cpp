// Spraying points.
#include "editor/ops/spraying.h"

#include "editor/ops/dropping.h"
#include "renderlib/standard_random.h"

namespace {

// A sideways drift of 0 to 4 whole units, its sign and then its size drawn
// in that order; the caller divides it by 35.
double Drift() {
  const int sign = renderlib::StandardRandom();
  const int size = renderlib::StandardRandom() * 5 / 32768;
  return sign * 10 / 32768 < 5 ? -size : size;
}

}  // namespace

void SprayPoints(TDrawing* drawing, std::int16_t x, std::int16_t y, std::int16_t z, std::int32_t count,
                 std::int32_t stepLimit, TAttributes attributes, COLORREF color) {
  TDrawing& d = *drawing;
  for (std::int32_t i = 1; i < count; ++i) {
    TVector3D p{double(x), double(y), double(z)};
    const double dx = Drift() / 35.0;
    const double dy = Drift() / 35.0;

    // Fly until a pass stops the point; all tests of the pass are made.
    for (std::int32_t steps = 0;;) {
      const TVector3D from = p;
      p.x += dx;
      p.y += dy;
      p.z += 0.8;
      ++steps;
      bool stop = steps >= stepLimit;
      for (std::int32_t b = 1; b <= d.BolCount; ++b) stop = InsideBol(*d.BolList[b], p) || stop;
      for (std::int32_t b = 1; b <= d.BarCount; ++b) stop = MeetsBar(*d.BarList[b], from, p) || stop;
      if (stop) break;
    }
    d.AddPoint(p.x, p.y, p.z, attributes, color);
  }
}
