// The colour of a surface at a point by its material's texture id, as both
// tracers see it: the six built-in patterns over the surface's own colour,
// and where a point falls on one of the drawing's texture bitmaps.  The
// mapping id (0 ZX, 1 XY, 2 ZY, 3 XYZ) says along which coordinates a
// pattern or picture runs.
#pragma once

#include "renderlib/ray_math.h"
#include "scene/drawing.h"

namespace renderlib {

// The periods of the patterns under the XY mapping, the one mapping whose
// patterns the tracers draw at sizes of their own: stripes every `stripes`
// along x (patterns 1 and 4) and along y (2 and 5), and checks (3 and 6) of
// `stripes` along y by `checks` along x.  Under every other mapping the
// periods are 450 across, 4500 and 1500 along z for both.
struct TPatternPeriods {
  double stripes;
  double checks;
};

// Whether a texture id names a built-in pattern.
constexpr bool IsPattern(int texture) { return texture >= 1 && texture <= 6; }

// The base colour under pattern texture (1 to 6) with mapping 0 to 3 at p:
// where the pattern lies, halved (1 to 3) or black (4 to 6), elsewhere as
// it is.
TFloatColor PatternColor(TVector3D p, int texture, int mapping, TFloatColor base, TPatternPeriods xy);

// The texture bitmap a texture id from 7 on (or below 0) names, or null when
// the drawing has none of that number.
const TBitmapObject* TextureBitmapOf(const TDrawing* drawing, int texture);

// Where p falls on a texture bitmap of width x height pixels under mapping 0
// to 3, the picture repeated along the mapping's coordinates, ten times its
// height along z: u across and v down, each from 0 to 1.
void TextureCoordinates(TVector3D p, int mapping, double width, double height, double& u, double& v);

}  // namespace renderlib
