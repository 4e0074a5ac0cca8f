// The built-in patterns and the place of a point on a texture bitmap.
#include "renderlib/surface_patterns.h"

#include <cmath>
#include <cstdlib>

namespace renderlib {

namespace {

// |frac(c / period)|: in [0, 1), the same for c and -c.
double Cycle(double c, double period) {
  double whole;
  return std::fabs(std::modf(c / period, &whole));
}

// Whether c lies in the second half of its period: the stripe of a pattern.
bool OnStripe(double c, double period) { return Cycle(c, period) > 0.5; }

// Checks where the stripes of two or three coordinates agree.
bool OnCheck(TVector3D p, int mapping, TPatternPeriods xy) {
  switch (mapping) {
    case 0: return OnStripe(p.x, 450) && OnStripe(p.z, 4500);
    case 1: return OnStripe(p.y, xy.stripes) && OnStripe(p.x, xy.checks);
    case 2: return OnStripe(p.y, 450) && OnStripe(p.z, 4500);
    default: return OnStripe(p.x, 450) && OnStripe(p.y, 450) && OnStripe(p.z, 4500);
  }
}

}  // namespace

TFloatColor PatternColor(TVector3D p, int texture, int mapping, TFloatColor base, TPatternPeriods xy) {
  const bool xyMapping = mapping == 1;
  bool on;
  switch (texture) {
    case 1: on = xyMapping ? OnStripe(p.x, xy.stripes) : OnStripe(p.z, 4500); break;
    case 2:
    case 5: on = xyMapping ? OnStripe(p.y, xy.stripes) : OnStripe(mapping == 2 ? p.y : p.x, 450); break;
    case 4: on = xyMapping ? OnStripe(p.x, xy.stripes) : OnStripe(p.z, 1500); break;
    default: on = OnCheck(p, mapping, xy); break;  // 3, "Checkered / 0.5 color", and 6
  }
  if (!on) return base;
  if (texture <= 3) return {base.Red / 2.0f, base.Green / 2.0f, base.Blue / 2.0f};
  return {0, 0, 0};
}

const TBitmapObject* TextureBitmapOf(const TDrawing* drawing, int texture) {
  const std::int32_t k = std::abs(texture - 7) + 1;
  if (!drawing || drawing->TextureBitmapCount < k) return nullptr;
  return drawing->TextureBitmapList[k];
}

void TextureCoordinates(TVector3D p, int mapping, double width, double height, double& u, double& v) {
  const double tall = 10 * height;
  switch (mapping) {
    case 0: u = Cycle(p.x, width), v = 1 - Cycle(p.z, tall); break;
    case 1: u = 1 - Cycle(p.y, width), v = 1 - Cycle(p.x, height); break;
    case 2: u = Cycle(p.y, width), v = 1 - Cycle(p.z, tall); break;
    default: u = Cycle(p.x, width) * Cycle(p.y, width), v = 1 - Cycle(p.z, tall); break;
  }
}

}  // namespace renderlib
