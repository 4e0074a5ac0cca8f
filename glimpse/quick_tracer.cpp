// The quick tracer: nearest hit, surface colours, headlight shading and the
// pixel-by-pixel run of a picture.
#include "glimpse/quick_tracer.h"

#include <cmath>

#include "renderlib/intersections.h"
#include "renderlib/surface_patterns.h"
#include "renderlib/scene_preparation.h"
#include "winapi/surface.h"

namespace glimpse {

using namespace renderlib;

namespace {

// The patterns under the XY mapping, finer than trace's: stripes every 100,
// checks of 100 by 1000.
constexpr TPatternPeriods kPatternPeriods{100, 1000};

// Column or row n of a picture of size places at a position within it; a
// position that rounding carried to the edge takes the last place.
std::int32_t Place(long double position, std::int32_t size) {
  // Truncation toward zero, then a clamp into 0..size-1: with size 10, 10.0 gives 9 and -3.2 gives
  // 0.
  const std::int32_t i = TruncateToInt32(position);
  return i < 0 ? 0 : i >= size ? size - 1 : i;
}

// The picture's pixel (column, row), black for a picture without pixels.
COLORREF Texel(const TBitmapObject& b, long double column, long double row) {
  // A bitmap with no rows, no columns or no column table yields 0, black.
  if (b.Width <= 0 || b.Height <= 0 || !b.Columns) return 0;
  const COLORREF* pixels = b.Columns[Place(column, b.Width)];
  return pixels ? pixels[Place(row, b.Height)] : 0;
}

std::uint8_t Channel(float c) {
  // Truncated, then held to 0..255, e.g. 300.7 gives 255, 12.9 gives 12 and -4 gives 0.
  const std::int32_t i = TruncateToInt32(c);
  return std::uint8_t(i < 0 ? 0 : i > 255 ? 255 : i);
}

}  // namespace

// The same preparation as TGlimpseWindow::PrepareDrawing, but without handing the drawing to a
// tracer.
void PrepareAndShift(TDrawing& drawing) {
  renderlib::PrepareScene(drawing);
  renderlib::ShiftScene(drawing, renderlib::kSceneShift);
}

void HeadlightShade(TRay& ray, TVector3D n) {
  // The absolute dot product scales every channel, so a surface is lit the same from either side;
  // a dot of -0.5 halves each channel, and 0 gives black.
  const float f = float(std::fabs(DotDirection(ray, n)));
  ray.Weight.Red *= f;
  ray.Weight.Green *= f;
  ray.Weight.Blue *= f;
}

COLORREF PixelColor(const TFloatColor& w) { return RGB(Channel(w.Red), Channel(w.Green), Channel(w.Blue)); }

// ---- the tracer ---------------------------------------------------------------------

void TQuickTracer::SetDrawing(const TDrawing* drawing) {
  // The index is rebuilt on every call, so a drawing changed after it was set has to be set again;
  // null clears the index.
  drawing_ = drawing;
  if (drawing)
    index_.Build(*drawing);
  else
    index_.Clear();
}

void TQuickTracer::Status(const char* text) const {
  // With no callback set, the text is dropped.
  if (ShowStatus) ShowStatus(text);
}

std::int16_t TQuickTracer::NearestHit(const TRay& ray, TVector3D& point, long double& t, std::int32_t& index) {
  // t starts at kNoHit, so a tracer with no drawing reports no distance.
  t = kNoHit;
  if (!drawing_) return HIT_NONE;
  std::int16_t face = 0;
  // The index writes BitmapU and BitmapV for a bitmap hit, and ShadeHit reads them straight after.
  return index_.NearestHit(ray, point, t, index, BitmapU, BitmapV, face);
}

void TQuickTracer::ShadeHit(TRay& ray) {
  TVector3D point{};
  long double t = kNoHit;
  std::int32_t index = 0;
  const std::int16_t kind = NearestHit(ray, point, t, index);
  TFloatColor& w = ray.Weight;
  // A ray that hits nothing gives black.
  if (kind == HIT_NONE) {
    SetColorFromRef(w, 0);
    return;
  }
  const TDrawing& d = *drawing_;
  switch (kind) {
    // Lines and lights take their flat colour, with no surface mapping and no shading.
    case DRAW_LINES:
      SetColorFromRef(w, d.LinesList[index]->Color);
      break;
    case DRAW_LIGHT:
      SetColorFromRef(w, d.LightList[index]->Color);
      break;
    case DRAW_BAR: {
      const TBarObject& bar = *d.BarList[index];
      // Bars, triangles and bols are the only kinds that get headlight shading; the other solids
      // and the walls keep their mapped colour at full strength.
      w = MapSurfaceColor(point, bar.Attributes, ColorFromRef(bar.Color));
      HeadlightShade(ray, bar.Normal);
      break;
    }
    case DRAW_TRIANGLE: {
      const TTriangleObject& triangle = *d.TriangleList[index];
      w = MapSurfaceColor(point, triangle.Attributes, ColorFromRef(triangle.Color));
      HeadlightShade(ray, triangle.Normal);
      break;
    }
    case DRAW_BOL: {
      const TBolObject& bol = *d.BolList[index];
      // The ray is advanced to the hit, so its origin is the point on the sphere, and the normal
      // runs from the centre out to that point.
      AdvanceRay(ray, double(t));
      TVector3D normal = {double(ray.Origin.x - bol.Center.x), double(ray.Origin.y - bol.Center.y),
                          double(ray.Origin.z - bol.Center.z)};
      NormalizeVector(normal);
      w = MapSurfaceColor(point, bol.Attributes, ColorFromRef(bol.Color));
      HeadlightShade(ray, normal);
      break;
    }
    case DRAW_BITMAP: {
      // BitmapU runs along the first edge and picks the row, BitmapV along
      // the second and picks the column.
      const TBitmapObject& bitmap = *d.BitmapList[index];
      // fabs folds a negative parameter into range: BitmapV -0.25 on a bitmap 40 wide picks column
      // 10.
      const COLORREF texel = Texel(bitmap, std::fabs((long double)bitmap.Width * BitmapV),
                                   std::fabs((long double)bitmap.Height * BitmapU));
      // The texel then passes through the bitmap's own mapping, like any other surface colour.
      w = MapSurfaceColor(point, bitmap.Attributes, ColorFromRef(texel));
      break;
    }
    case DRAW_SOLIDBOX: {
      const TBoxObject& box = *d.SolidBoxList[index];
      w = MapSurfaceColor(point, box.Attributes, ColorFromRef(box.Color));
      break;
    }
    case DRAW_DISC: {
      const TDiscObject& disc = *d.DiscList[index];
      w = MapSurfaceColor(point, disc.Attributes, ColorFromRef(disc.Color));
      break;
    }
    case HIT_LEFTWALL:
      w = MapSurfaceColor(point, d.Walls.LeftAttributes, ColorFromRef(d.Walls.LeftColor));
      break;
    case HIT_RIGHTWALL:
      w = MapSurfaceColor(point, d.Walls.RightAttributes, ColorFromRef(d.Walls.RightColor));
      break;
    case HIT_BACKWALL:
      w = MapSurfaceColor(point, d.Walls.BackAttributes, ColorFromRef(d.Walls.BackColor));
      break;
    case HIT_SKY:
      w = MapSurfaceColor(point, d.Walls.SkyAttributes, ColorFromRef(d.Walls.SkyColor));
      break;
    case HIT_FLOOR:
      w = MapSurfaceColor(point, d.Walls.FloorAttributes, ColorFromRef(d.Walls.FloorColor));
      break;
    default:
      // An unknown hit kind reports the error and leaves w as it was.
      Status("Error : Undef ID");
      break;
  }
}

TFloatColor TQuickTracer::MapSurfaceColor(TVector3D p, TAttributes a, TFloatColor base) const {
  // Only mappings 0 to 3 are known; any other reports the error and keeps the base colour.
  if (a.Mapping < 0 || a.Mapping > 3) {
    Status("Unknown mapping ID");
    return base;
  }
  if (a.Texture == 0) return base;
  if (IsPattern(a.Texture)) return PatternColor(p, a.Texture, a.Mapping, base, kPatternPeriods);
  // A texture number that names no bitmap of the drawing keeps the base colour.
  const TBitmapObject* texture = TextureBitmapOf(drawing_, a.Texture);
  if (!texture) return base;
  const double W = texture->Width, H = texture->Height;
  double u, v;
  TextureCoordinates(p, a.Mapping, W, H, u, v);
  // Only coordinates strictly inside the unit square take a texel; u 0.5 and v 0.25 on a 40 by 20
  // texture read column 20, row 5.
  if (!(u > 0 && u < 1 && v > 0 && v < 1) || texture->Width <= 0 || texture->Height <= 0) return base;
  return ColorFromRef(Texel(*texture, u * W, v * H));
}

COLORREF TQuickTracer::TracePixel(std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy,
                                  double focalLength) {
  TRay ray{};
  InitCameraRay(ray, x, y, cx, cy, float(focalLength));
  ShadeHit(ray);
  return PixelColor(ray.Weight);
}

// ---- the run of a picture ---------------------------------------------------------------

void TQuickTrace::Start(std::int16_t width, std::int16_t height, double cx, double cy) {
  // Start only resets the position; the tracer and its drawing stay as they are.
  ImageWidth = width;
  ImageHeight = height;
  CenterX = cx;
  CenterY = cy;
  TraceX = TraceY = 0;
}

TQuickTrace::TTick TQuickTrace::Tick(TQuickTracer& tracer, platform::Surface& picture) {
  TTick tick;
  // An empty picture, or one already traced to its end, finishes at once without tracing a pixel.
  if (ImageWidth <= 0 || ImageHeight <= 0 || TraceY >= ImageHeight) {
    tick.finished = true;
    return tick;
  }
  tick.firstRow = TraceY;
  // The centre is truncated to whole pixels for the camera rays.
  const std::int16_t cx = std::int16_t(CenterX), cy = std::int16_t(CenterY);
  for (int n = 0; n < kPixelsPerTick; ++n) {
    const COLORREF c = tracer.TracePixel(TraceX, TraceY, cx, cy, FocalLength);
    // Pixels that lie outside the picture are still traced but never set.
    if (picture.Contains(TraceX, TraceY)) picture.Set(TraceX, TraceY, c);
    // Set before the row change, so the tick's rows run from firstRow to the row of the last pixel
    // set.
    tick.lastRow = TraceY;
    TraceX += 1;
    if (TraceX >= ImageWidth) {
      TraceX = 0;
      TraceY += 1;
      // With width 30 and 39 pixels a tick starting at (0,0), the tick traces row 0 and 9 pixels
      // of row 1, and reports rows 0 to 1 with row 1 begun.
      tick.rowBegun = TraceY;
      // Once past the last row, finished is set and the loop stops early; every later Tick returns
      // finished at once.
      if (TraceY >= ImageHeight) {
        tick.finished = true;
        break;
      }
    }
  }
  return tick;
}

}  // namespace glimpse
