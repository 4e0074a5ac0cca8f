// The ray tracer's core: responses, lamp lighting, surface colours and the
// trace of one pixel.
#include "trace/tracer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "renderlib/intersections.h"
#include "renderlib/surface_patterns.h"
#include "renderlib/nearest_hit.h"
#include "winapi/surface.h"

namespace trace {

using namespace renderlib;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// Counters are shown, never relied on: past 2^31 they wrap.
void Count(std::int32_t& counter) { counter = std::int32_t(std::uint32_t(counter) + 1u); }

double& Axis(TVector3D& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The patterns under the XY mapping: stripes every 450, checks of 450 by
// 4500.
constexpr TPatternPeriods kPatternPeriods{450, 4500};

// A pixel index on a side of n pixels from a real that should lie in
// [0, n): rounding never takes it outside.
std::int32_t PixelIndex(long double position, std::int32_t n) {
  const std::int32_t i = TruncateToInt32(position);
  return i < 0 ? 0 : i >= n ? n - 1 : i;
}

}  // namespace

TTracer::TTracer() { InitWallNormals(); }

void TTracer::SetDrawing(TDrawing* drawing, bool indexed) {
  Drawing = drawing;
  indexed_ = indexed && drawing != nullptr;
  work_ += index_.Work();
  index_.Clear();
  AbandonPixel();
  lit_ = {};
  hiders_.clear();
  if (indexed_) {
    index_.Build(*drawing);
    hiders_.resize(std::size_t(std::max(drawing->LightCount, 0)) + 1);
  }
}

void TTracer::InitWallNormals() {
  FloorNormal = {0, -1, 0};
  SkyNormal = {0, 1, 0};
  BackNormal = {0, 0, -1};
  RightNormal = {1, 0, 0};
  LeftNormal = {-1, 0, 0};
}

void TTracer::Status(const std::string& text) const {
  if (ShowStatus) ShowStatus(text);
}

inline std::int16_t TTracer::FindNearest(const TRay& ray, TVector3D& point, long double& t, std::int32_t& index,
                                         float& u, float& v, std::int16_t& face) {
  if (indexed_) return index_.NearestHit(ray, point, t, index, u, v, face);
  work_ += renderlib::PlainSearchWork(*Drawing);
  return renderlib::NearestHit(ray, point, t, index, *Drawing, u, v, face);
}

bool TTracer::LampIsNearest(const TRay& shadow, std::int32_t s, long double lamp, long double& t) {
  if (indexed_) {
    if (std::size_t(s) >= hiders_.size()) return index_.LampIsNearest(shadow, s, lamp, t, lit_);
    renderlib::THitIndex::Prim& hider = hiders_[std::size_t(s)];
    return index_.LampIsNearest(shadow, s, lamp, t, lit_, hider, &hider);
  }
  // The plain search: the whole nearest-hit question, then the
  // answer looked at.
  work_ += renderlib::PlainSearchWork(*Drawing);
  TVector3D point{};
  std::int32_t index = 0;
  float u = 0, v = 0;
  std::int16_t face = 0;
  long double distance = kNoHit;
  if (renderlib::NearestHit(shadow, point, distance, index, *Drawing, u, v, face) != DRAW_LIGHT || index != s) return false;
  t = distance;
  return true;
}

// ---- lamp lighting and responses ---------------------------------------------------

long double TTracer::AgeLimit() const { return underWay_ ? pixelAge_ : MaxRayAge; }

void TTracer::LightAtHit(std::int32_t i, double w, TVector3D normal, TFloatColor surface, TAttributes a) {
  LightLamps(i, w, normal, surface, a, 1, kEndless);
}

std::int32_t TTracer::LightLamps(std::int32_t i, double w, const TVector3D& normal, const TFloatColor& surface,
                                 const TAttributes& a, std::int32_t from, std::int64_t until) {
  // The leading factors of every carrier's weight, the same for each lamp.
  const long double diffuse = (long double)a.Diffusity * w * (1 - (long double)a.Absorption);
  const long double age = AgeLimit();
  // The ray keeps its place while carriers are added after it.
  const TRay& ray = RayPool.Ray(i);
  // The lamps a few at a time: their shadow rays and distances first, which
  // depend on nothing but the hit point, so that the processor works them
  // out side by side; then the searches and carriers in the lamps' order.
  constexpr std::int32_t kBatch = 4;
  TRay shadows[kBatch];
  long double distances[kBatch];
  for (std::int32_t first = from; first <= Drawing->LightCount; first += kBatch) {
    if (Work() >= until) return first;
    const std::int32_t count = std::min(kBatch, Drawing->LightCount - first + 1);
    for (std::int32_t k = 0; k < count; ++k) {
      const TBolObject& lamp = *Drawing->LightList[first + k];
      // The shadow ray: from the hit point towards the lamp, normalised,
      // and advanced by 1 (written out as AdvanceRay does it: the origin is
      // read field by field, as it was just written).
      TRay& shadow = shadows[k];
      shadow.Direction = {double(lamp.Center.x - ray.Origin.x), double(lamp.Center.y - ray.Origin.y),
                          double(lamp.Center.z - ray.Origin.z)};
      NormalizeDirection(shadow);
      shadow.Origin.x = ray.Origin.x + 1.0L * shadow.Direction.x;
      shadow.Origin.y = ray.Origin.y + 1.0L * shadow.Direction.y;
      shadow.Origin.z = ray.Origin.z + 1.0L * shadow.Direction.z;
      shadow.LightCarrier = 0;
      shadow.Inside = 0;
      distances[k] = IntersectLamp(shadow, lamp);
    }
    for (std::int32_t k = 0; k < count; ++k) {
      const std::int32_t s = first + k;
      const TRay& shadow = shadows[k];
      // Only a lamp that is the first thing the shadow ray meets lights here.
      long double t;
      if (!LampIsNearest(shadow, s, distances[k], t)) continue;
      if (!RayPool.PushRay(double(ray.Origin.x), double(ray.Origin.y), double(ray.Origin.z), -ray.Direction.x,
                           -ray.Direction.y, -ray.Direction.z, ray.Weight, 1, TruncateToInt32(t), ray.Inside))
        continue;
      Count(RaysDiffuse);
      const float facing = float(std::fabs(DotDirection(shadow, normal)));
      TRay& carrier = RayPool.Ray(RayPool.Count);
      carrier.Weight = ColorFromRef(Drawing->LightList[s]->Color);
      const float f = float(diffuse * (age - t) / age * facing);
      ModulateColor(carrier.Weight, surface.Red, surface.Green, surface.Blue, f);
    }
  }
  return 0;
}

// A response in three parts: what comes before the lamp light (the incidence
// and a transmitted copy), the lamp light, and what becomes of the ray.

void TTracer::BeginResponse(TLitHit::Kind kind, const TVector3D& n, const TFloatColor& surface,
                            const TAttributes& a, std::int16_t i, int axis) {
  hit_ = {kind, n, surface, a, 0, axis, i, 1};
  TRay& ray = RayPool.Ray(i);
  if (kind == TLitHit::Wall) {
    // 1 head on, 0 grazing.  A normalised direction may exceed 1 in a
    // component by its rounding; acos takes it at 1.
    double along = Axis(ray.Direction, axis);
    if (along > 1) along = 1;
    if (along < -1) along = -1;
    hit_.w = float(std::fabs(std::acos(along) - kHalfPi) / kHalfPi);
    return;
  }
  const float w = float(std::fabs(DotDirection(ray, n)));
  hit_.w = w;
  // A body lets a copy in only from outside; a thin surface lets one
  // through, unbent, whatever side it comes from.
  const bool body = kind == TLitHit::Volume;
  if (a.Refraction > 0 && (!body || ray.Inside == 0) && w > 0.2f &&
      RayPool.PushRay(double(ray.Origin.x), double(ray.Origin.y), double(ray.Origin.z), ray.Direction.x,
                      ray.Direction.y, ray.Direction.z, ray.Weight, 0, TruncateToInt32(ray.Age), ray.Inside)) {
    Count(RaysRefracted);
    TRay& copy = RayPool.Ray(RayPool.Count);
    if (body) {
      Refract(copy, n, a.Refraction);
      AdvanceRay(copy, 1.0);
      ModulateColor(copy.Weight, surface.Red, surface.Green, surface.Blue,
                    float((long double)w * a.Refraction * (1 - (long double)a.Absorption)));
    } else {
      ModulateColor(copy.Weight, surface.Red, surface.Green, surface.Blue,
                    float((1 - (long double)a.Absorption) * w * a.Refraction));
      AdvanceRay(copy, 0.5);
    }
  }
}

bool TTracer::LightResponse(std::int64_t until) {
  hit_.nextLamp = LightLamps(hit_.i, hit_.w, hit_.normal, hit_.surface, hit_.attributes, hit_.nextLamp, until);
  return hit_.nextLamp == 0;
}

void TTracer::EndResponse() {
  const TLitHit& h = hit_;
  TRay& ray = RayPool.Ray(h.i);
  const TAttributes& a = h.attributes;
  const TFloatColor& surface = h.surface;
  switch (h.kind) {
    case TLitHit::Volume:
      if (ray.Inside == 1) {
        Refract(ray, h.normal, a.Refraction);
        Count(RaysRefracted);
      } else {
        Reflect(ray, h.normal);
        Count(RaysReflected);
      }
      AdvanceRay(ray, 0.5);
      ModulateColor(ray.Weight, surface.Red, surface.Green, surface.Blue,
                    float((long double)h.w * a.Reflection * (1 - (long double)a.Absorption)));
      break;
    case TLitHit::Surface:
    case TLitHit::Wall:
      // A thin surface reflects the ray, a wall mirrors it along its axis.
      if (h.kind == TLitHit::Surface)
        Reflect(ray, h.normal);
      else
        Axis(ray.Direction, h.axis) = -Axis(ray.Direction, h.axis);
      AdvanceRay(ray, 0.5);
      Count(RaysReflected);
      ModulateColor(ray.Weight, surface.Red, surface.Green, surface.Blue,
                    float((1 - (long double)a.Absorption) * h.w * a.Reflection));
      break;
    case TLitHit::None:
      break;
  }
  hit_.kind = TLitHit::None;
}

void TTracer::Respond(TLitHit::Kind kind, const TVector3D& n, const TFloatColor& surface, const TAttributes& a,
                      std::int16_t i, int axis) {
  BeginResponse(kind, n, surface, a, i, axis);
  LightResponse(kEndless);
  EndResponse();
}

void TTracer::VolumeResponse(TVector3D n, TFloatColor surface, TAttributes a, std::int16_t i) {
  Respond(TLitHit::Volume, n, surface, a, i, 0);
}
void TTracer::SurfaceResponse(TVector3D n, TFloatColor surface, TAttributes a, std::int16_t i) {
  Respond(TLitHit::Surface, n, surface, a, i, 0);
}
void TTracer::FloorResponse(TFloatColor surface, std::int16_t i, TAttributes a) { Respond(TLitHit::Wall, FloorNormal, surface, a, i, 1); }
void TTracer::SkyResponse(TFloatColor surface, std::int16_t i, TAttributes a) { Respond(TLitHit::Wall, SkyNormal, surface, a, i, 1); }
void TTracer::LeftWallResponse(TFloatColor surface, std::int16_t i, TAttributes a) { Respond(TLitHit::Wall, LeftNormal, surface, a, i, 0); }
void TTracer::RightWallResponse(TFloatColor surface, std::int16_t i, TAttributes a) { Respond(TLitHit::Wall, RightNormal, surface, a, i, 0); }
void TTracer::BackWallResponse(TFloatColor surface, std::int16_t i, TAttributes a) { Respond(TLitHit::Wall, BackNormal, surface, a, i, 2); }

// ---- surface colour --------------------------------------------------------------------

TFloatColor TTracer::MapSurfaceColor(TVector3D p, TAttributes a, TFloatColor base) const {
  if (a.Texture == 0) return base;
  if (a.Mapping < 0 || a.Mapping > 3) {
    Status("Unknown mapping ID");
    return base;
  }
  if (IsPattern(a.Texture)) return PatternColor(p, a.Texture, a.Mapping, base, kPatternPeriods);
  const TBitmapObject* texture = TextureBitmapOf(Drawing, a.Texture);
  if (!texture) return base;
  const std::int32_t width = texture->Width, height = texture->Height;
  if (width <= 0 || height <= 0 || !texture->Columns) return base;
  double u, v;
  TextureCoordinates(p, a.Mapping, width, height, u, v);
  if (!(u > 0 && u < 1 && v > 0 && v < 1)) return base;
  const COLORREF* column = texture->Columns[PixelIndex((long double)u * width, width)];
  return column ? ColorFromRef(column[PixelIndex((long double)v * height, height)]) : base;
}

// ---- one pixel ------------------------------------------------------------------------

TPixel TTracer::TracePixel(std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy, double focalLength) {
  if (!Drawing) return {0, 0, 0};
  BeginPixel(x, y, cx, cy, focalLength);
  TracePixelUntil(kEndless);
  return FinishPixel();
}

void TTracer::BeginPixel(std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy, double focalLength) {
  AbandonPixel();
  underWay_ = true;
  pixelAge_ = MaxRayAge;
  RayIndex = 1;
  rayStarted_ = false;
  hitPoint_ = {};
  hitIndex_ = 0;
  if (Drawing) RayPool.PushCameraRay(x, y, cx, cy, focalLength);
}

void TTracer::AbandonPixel() {
  if (!underWay_) return;
  RayPool.Clear();
  underWay_ = false;
  hit_.kind = TLitHit::None;
}

bool TTracer::TracePixelUntil(std::int64_t until) {
  if (!underWay_) return true;
  // Every ray of the pool, those that hits add included, until it carries
  // light, meets nothing or has taken its steps.
  while (RayIndex <= RayPool.Count) {
    if (hit_.kind != TLitHit::None) {
      // The step in hand ends with the light of its remaining lamps.
      if (!LightResponse(until)) return false;
      EndResponse();
    } else if (!rayStarted_) {
      StepCount = 0;
      goOn_ = true;
      rayStarted_ = true;
    }
    if (!goOn_ || RayPool.Ray(RayIndex).LightCarrier == 1) {
      ++RayIndex;
      rayStarted_ = false;
      continue;
    }
    if (Work() >= until) return false;
    Step();
  }
  return true;
}

TPixel TTracer::FinishPixel() {
  // The light that reaches the pixel: every carrier's weight, less the
  // older it is.
  const long double age = AgeLimit();
  TFloatColor sum{0, 0, 0};
  for (std::int32_t k = 1; k <= RayPool.Count; ++k) {
    const TRay& ray = RayPool.Ray(k);
    if (ray.LightCarrier == 0) continue;
    const long double young = age - ray.Age;
    sum.Red = float(sum.Red + ray.Weight.Red * young / age);
    sum.Green = float(sum.Green + ray.Weight.Green * young / age);
    sum.Blue = float(sum.Blue + ray.Weight.Blue * young / age);
  }
  ClampColor(sum);
  RayPool.Clear();
  underWay_ = false;
  return {std::uint8_t(TruncateToInt32(sum.Red)), std::uint8_t(TruncateToInt32(sum.Green)),
          std::uint8_t(TruncateToInt32(sum.Blue))};
}

// One step of the ray in hand: what it meets, and the response, which may
// leave its lamp light to be added.
void TTracer::Step() {
  TRay& ray = RayPool.Ray(RayIndex);
  const std::int16_t i = std::int16_t(RayIndex);
  const TWalls& walls = Drawing->Walls;
  work_ += renderlib::kStepWork;
  StepCount += 1;
  if (StepCount > kMaxRaySteps) goOn_ = false;
  long double t = kNoHit;
  TVector3D& point = hitPoint_;
  const std::int16_t kind = FindNearest(ray, point, t, hitIndex_, BitmapU, BitmapV, BoxFace);
  const std::int32_t index = hitIndex_;
  // A body may hide lamps behind its surface from the point lit; a thin
  // surface stays behind the rays that leave it.
  lit_ = indexed_ && (kind == DRAW_BOL || kind == DRAW_SOLIDBOX) ? index_.ObjectOf(kind, index) : renderlib::THitObject{};
  switch (kind) {
    case HIT_NONE:
      goOn_ = false;
      break;
    case DRAW_LIGHT:
      goOn_ = false;
      ray.LightCarrier = 1;
      ray.Age += t;
      FilterColorByRef(ray.Weight, Drawing->LightList[index]->Color);
      break;
    case HIT_LEFTWALL:
    case HIT_RIGHTWALL:
    case HIT_BACKWALL:
    case HIT_SKY:
    case HIT_FLOOR: {
      SetRayOrigin(ray, point.x, point.y, point.z);
      ray.Age += t;
      struct Wall {
        COLORREF color;
        const TAttributes& attributes;
        const TVector3D& normal;
        int axis;
      };
      const Wall wall = kind == HIT_LEFTWALL    ? Wall{walls.LeftColor, walls.LeftAttributes, LeftNormal, 0}
                        : kind == HIT_RIGHTWALL ? Wall{walls.RightColor, walls.RightAttributes, RightNormal, 0}
                        : kind == HIT_BACKWALL  ? Wall{walls.BackColor, walls.BackAttributes, BackNormal, 2}
                        : kind == HIT_SKY       ? Wall{walls.SkyColor, walls.SkyAttributes, SkyNormal, 1}
                                                : Wall{walls.FloorColor, walls.FloorAttributes, FloorNormal, 1};
      BeginResponse(TLitHit::Wall, wall.normal, MapSurfaceColor(point, wall.attributes, ColorFromRef(wall.color)),
                    wall.attributes, i, wall.axis);
      break;
    }
    case DRAW_BOL: {
      const TBolObject& bol = *Drawing->BolList[index];
      ray.Age += t;
      AdvanceRay(ray, double(t));
      TVector3D normal = {double(ray.Origin.x - bol.Center.x), double(ray.Origin.y - bol.Center.y),
                          double(ray.Origin.z - bol.Center.z)};
      NormalizeVector(normal);
      PerturbNormal(normal, bol.Attributes.Roughness);
      BeginResponse(TLitHit::Volume, normal, MapSurfaceColor(point, bol.Attributes, ColorFromRef(bol.Color)),
                    bol.Attributes, i, 0);
      break;
    }
    case DRAW_SOLIDBOX: {
      const TBoxObject& box = *Drawing->SolidBoxList[index];
      ray.Age += t;
      SetRayOrigin(ray, point.x, point.y, point.z);
      if (BoxFace < 0 || BoxFace > 2) {
        Status("Unknown box side ?");
        break;
      }
      TVector3D normal = box.FaceNormal[BoxFace];
      PerturbNormal(normal, box.Attributes.Roughness);
      BeginResponse(TLitHit::Volume, normal, MapSurfaceColor(point, box.Attributes, ColorFromRef(box.Color)),
                    box.Attributes, i, 0);
      break;
    }
    case DRAW_BAR:
    case DRAW_TRIANGLE:
    case DRAW_DISC: {
      TVector3D normal;
      TAttributes attributes;
      COLORREF color;
      if (kind == DRAW_BAR) {
        const TBarObject& r = *Drawing->BarList[index];
        normal = r.Normal, attributes = r.Attributes, color = r.Color;
      } else if (kind == DRAW_TRIANGLE) {
        const TTriangleObject& r = *Drawing->TriangleList[index];
        normal = r.Normal, attributes = r.Attributes, color = r.Color;
      } else {
        const TDiscObject& r = *Drawing->DiscList[index];
        normal = r.Normal, attributes = r.Attributes, color = r.Color;
      }
      PerturbNormal(normal, attributes.Roughness);
      ray.Age += t;
      SetRayOrigin(ray, point.x, point.y, point.z);
      BeginResponse(TLitHit::Surface, normal, MapSurfaceColor(point, attributes, ColorFromRef(color)), attributes, i, 0);
      break;
    }
    case DRAW_BITMAP: {
      const TBitmapObject& bitmap = *Drawing->BitmapList[index];
      TVector3D normal = bitmap.Normal;
      PerturbNormal(normal, bitmap.Attributes.Roughness);
      ray.Age += t;
      SetRayOrigin(ray, point.x, point.y, point.z);
      // The picture's pixel at the hit; a bitmap without pixels is black.
      COLORREF texel = 0;
      if (bitmap.Width > 0 && bitmap.Height > 0 && bitmap.Columns) {
        const std::int32_t column = PixelIndex((long double)(bitmap.Width - 1) * BitmapV, bitmap.Width);
        const std::int32_t row = PixelIndex((long double)(bitmap.Height - 1) * BitmapU, bitmap.Height);
        if (bitmap.Columns[column]) texel = bitmap.Columns[column][row];
      }
      BeginResponse(TLitHit::Surface, normal, MapSurfaceColor(point, bitmap.Attributes, ColorFromRef(texel)),
                    bitmap.Attributes, i, 0);
      break;
    }
    case DRAW_LINES:
      // A line stops the ray where the ray passes it: it shows dark
      // against whatever lies behind it.
      goOn_ = false;
      break;
    default:
      goOn_ = false;
      Status("unknown object (" + std::to_string(kind) + ")");
      break;
  }
}

void TracePicture(TTracer& tracer, platform::Surface& image, double focalLength) {
  const int width = image.width(), height = image.height();
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return;
  const std::int16_t cx = std::int16_t(width / 2), cy = std::int16_t(height / 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Set(x, y, tracer.TracePixel(std::int16_t(x), std::int16_t(y), cx, cy, focalLength).Ref());
}

}  // namespace trace
