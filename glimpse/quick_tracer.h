// The quick tracer's computing core: one camera ray per pixel, coloured by
// the surface it meets first, with bars, triangles and bols darkened by the
// angle between the ray and the surface, as if a lamp sat at the eye.  No
// lamp light, no shadows, no secondary rays.
//
// The drawing is traced as the tracer's core prepares and shifts it (edges,
// normals, line directions; everything traced moved 1000 along z), so the
// room's walls and the texture patterns lie where trace has them.  The
// nearest hit is the tracer's own search, through its hierarchy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "renderlib/ray_math.h"
#include "scene/drawing.h"
#include "renderlib/hit_index.h"
#include "winapi/types.h"

namespace platform {
class Surface;
}

namespace glimpse {

constexpr int kPixelsPerTick = 39;
constexpr double kFocalLength = 150.0;  // camera focal length in pixels

// Fills the derived fields of a freshly loaded drawing and moves it in front
// of the camera: what every load is followed by, once.
void PrepareAndShift(TDrawing& drawing);

// Darkens the ray's weight by |direction . n|: a surface seen head on keeps
// its colour, one seen edge on goes black.  n is of length 1 only where
// normalising made it so.
void HeadlightShade(renderlib::TRay& ray, TVector3D n);

// A pixel's colour from a weight: each channel cut to its whole part and
// kept within 0 to 255 (a channel that is not a number is 0).
COLORREF PixelColor(const renderlib::TFloatColor& weight);

class TQuickTracer {
 public:
  // The prepared and shifted drawing to trace from now on (or null for
  // nothing); it must stay as it is while it is traced.
  void SetDrawing(const TDrawing* drawing);
  const TDrawing* Drawing() const { return drawing_; }

  // The nearest hit of the ray: the kind (draw type, wall code or
  // HIT_NONE), its distance t (1e9 for none), the record's index and the hit
  // point where the kind has one; a bitmap hit also sets BitmapU and BitmapV.
  std::int16_t NearestHit(const renderlib::TRay& ray, TVector3D& point, long double& t, std::int32_t& index);
  // Sets the ray's weight to the colour of what it meets first.
  void ShadeHit(renderlib::TRay& ray);
  // The colour of a surface at a hit point (traced coordinates) by its
  // mapping and texture ids: the base colour, a pattern over it, or a
  // pixel of one of the drawing's texture bitmaps.
  renderlib::TFloatColor MapSurfaceColor(TVector3D point, TAttributes attributes,
                                         renderlib::TFloatColor base) const;
  // The colour of pixel (x, y) of a picture centred on (cx, cy).
  COLORREF TracePixel(std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy,
                      double focalLength = kFocalLength);

  // Plane coordinates of the last bitmap hit the search accepted.
  float BitmapU = 0;
  float BitmapV = 0;
  // Receives the status-line texts of surfaces it cannot colour
  // ("Unknown mapping ID").
  std::function<void(const std::string&)> ShowStatus;

 private:
  void Status(const char* text) const;

  const TDrawing* drawing_ = nullptr;
  renderlib::THitIndex index_;
};

// A picture being traced: the pixel the tracer is at and the picture's size
// and centre.  Start begins at (0, 0); every Tick traces the next pixels in
// row order into the picture (pixel (x, y) at (x, y)).
struct TQuickTrace {
  // What one tick did.
  struct TTick {
    std::int16_t firstRow = 0;  // rows firstRow..lastRow got pixels (none when lastRow < firstRow)
    std::int16_t lastRow = -1;
    std::int16_t rowBegun = -1;  // the last row this tick began (1 and up), -1 for none
    bool finished = false;       // the last pixel has been traced
  };

  // A picture of width x height pixels centred on (cx, cy), from (0, 0).
  void Start(std::int16_t width, std::int16_t height, double cx, double cy);
  // Traces up to kPixelsPerTick pixels; a picture without pixels is finished
  // at once.
  TTick Tick(TQuickTracer& tracer, platform::Surface& picture);

  std::int16_t TraceX = 0;
  std::int16_t TraceY = 0;
  std::int16_t ImageWidth = 0;
  std::int16_t ImageHeight = 0;
  double CenterX = 0;
  double CenterY = 0;
  double FocalLength = kFocalLength;
};

}  // namespace glimpse
