// The computing core of the ray tracer: what becomes of a ray at every kind
// of hit (lamp lighting with shadow rays, the responses of bodies, thin
// surfaces and walls), the colour of a surface at a hit point, and the
// trace of one pixel from its camera ray to its colour.
//
// A TTracer holds what the trace window's loop works with: the drawing it
// traces (prepared and shifted, not owned), the ray pool, the greatest ray
// age, the ray counters and the hit outputs the loop hands around.  It
// takes no window; what the loop shows in the status line goes to
// ShowStatus.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "renderlib/hit_index.h"
#include "renderlib/ray_math.h"
#include "scene/drawing.h"
#include "trace/ray_pool.h"
#include "winapi/types.h"

namespace platform {
class Surface;
}

namespace trace {

// What the nearest-hit search answers for the walls and the sky.
using renderlib::HIT_BACKWALL;
using renderlib::HIT_FLOOR;
using renderlib::HIT_LEFTWALL;
using renderlib::HIT_NONE;
using renderlib::HIT_RIGHTWALL;
using renderlib::HIT_SKY;

constexpr std::int32_t kRayPoolCapacity = 5000;
constexpr std::int32_t kMaxRaySteps = 250;  // one more step is still taken
constexpr long double kDefaultMaxRayAge = 100000.0L;

// One pixel's colour: each channel 0 to 254.
struct TPixel {
  std::uint8_t Red;
  std::uint8_t Green;
  std::uint8_t Blue;
  COLORREF Ref() const { return RGB(Red, Green, Blue); }
};

class TTracer {
 public:
  TTracer();

  // The drawing to trace from now on, prepared and shifted (or null).  With
  // indexed, the nearest-hit searches run on a hierarchy built here, which
  // gives the answers of the plain search faster; without, every search
  // tries every object.  Call again whenever the drawing's records change.
  void SetDrawing(TDrawing* drawing, bool indexed = true);

  // The colour of pixel (x, y) of a picture centred on (cx, cy), traced as
  // the trace loop does: the camera ray and every ray its hits add, each
  // until it carries light, meets nothing or has taken 251 steps; the light
  // carriers summed, weighed by their age, and clamped.  Clears the pool.
  // Black without a drawing.
  TPixel TracePixel(std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy, double focalLength);

  // The same pixel traced in parts, for a loop that must not be held up by
  // a costly one: BeginPixel pushes its camera ray; TracePixelUntil goes on
  // with it until it is done (true) or Work() has reached until (false),
  // stopping only between the searches of its steps and lamps, so that the
  // next call goes on where this one stopped; FinishPixel gives its colour
  // and clears the pool.  In between, the pool is the pixel's and the
  // drawing must not change (SetDrawing and AbandonPixel drop the pixel,
  // and its rays).
  // The greatest ray age is the one of the pixel's start throughout.
  // Each call does at least one search when the pixel is not done.
  void BeginPixel(std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy, double focalLength);
  bool TracePixelUntil(std::int64_t until);
  TPixel FinishPixel();
  void AbandonPixel();
  bool PixelUnderWay() const { return underWay_; }
  // The work of the searches so far, in units of about one node of the
  // hierarchy tried (renderlib::kNodeWork): what the timed trace measures its
  // ticks in.  It counts on from the tracer's start and never goes back.
  std::int64_t Work() const { return work_ + index_.Work(); }

  // What ray i meets first (kinds and outputs as renderlib::NearestHit).
  std::int16_t FindNearest(const renderlib::TRay& ray, TVector3D& point, long double& t, std::int32_t& index,
                           float& u, float& v, std::int16_t& face);

  // The five wall normals, each pointing into the room.
  void InitWallNormals();

  // Lamp light at the hit of ray i (its origin at the hit point, its
  // direction still the incoming one): a light carrier for every lamp the
  // point sees, weighed by w and the surface.
  void LightAtHit(std::int32_t i, double w, TVector3D normal, renderlib::TFloatColor surface,
                  TAttributes attributes);
  // Bols and solid boxes: a refracted copy entering the body, the lamp
  // light, and the ray itself reflected, or refracted out of the body.
  void VolumeResponse(TVector3D normal, renderlib::TFloatColor surface, TAttributes attributes, std::int16_t i);
  // Bars, triangles, discs and bitmaps: a straight-through copy, the lamp
  // light, and the ray reflected.
  void SurfaceResponse(TVector3D normal, renderlib::TFloatColor surface, TAttributes attributes, std::int16_t i);
  // The walls mirror the ray along their axis.
  void FloorResponse(renderlib::TFloatColor surface, std::int16_t i, TAttributes attributes);
  void SkyResponse(renderlib::TFloatColor surface, std::int16_t i, TAttributes attributes);
  void LeftWallResponse(renderlib::TFloatColor surface, std::int16_t i, TAttributes attributes);
  void RightWallResponse(renderlib::TFloatColor surface, std::int16_t i, TAttributes attributes);
  void BackWallResponse(renderlib::TFloatColor surface, std::int16_t i, TAttributes attributes);

  // The colour of a surface at a hit point (traced coordinates) by its
  // texture and mapping ids: the base colour, a pattern over it, or a pixel
  // of one of the drawing's texture bitmaps.
  renderlib::TFloatColor MapSurfaceColor(TVector3D point, TAttributes attributes, renderlib::TFloatColor base) const;

  TDrawing* Drawing = nullptr;
  TRayPool RayPool{kRayPoolCapacity};
  long double MaxRayAge = kDefaultMaxRayAge;  // rays older than this take light away
  // Counted since the caller last cleared them; they wrap past 2^31.
  std::int32_t RaysReflected = 0;
  std::int32_t RaysRefracted = 0;
  std::int32_t RaysDiffuse = 0;
  // Outputs of the nearest-hit search of the ray in hand.
  float BitmapU = 0;
  float BitmapV = 0;
  std::int16_t BoxFace = 0;
  std::int32_t RayIndex = 0;   // the ray in hand
  std::int16_t StepCount = 0;  // its steps
  TVector3D FloorNormal{}, SkyNormal{}, BackNormal{}, RightNormal{}, LeftNormal{};
  // Receives the status-line texts ("unknown object (5)", ...).
  std::function<void(const std::string&)> ShowStatus;

 private:
  static constexpr std::int64_t kEndless = INT64_MAX;

  // A hit whose response is under way: what its parts need, and the first
  // lamp whose light is still to come.
  struct TLitHit {
    enum Kind : std::int8_t { None, Volume, Surface, Wall } kind = None;
    TVector3D normal{};
    renderlib::TFloatColor surface{};
    TAttributes attributes{};
    float w = 0;   // the incidence, 1 head on
    int axis = 0;  // a wall's
    std::int16_t i = 0;
    std::int32_t nextLamp = 0;
  };

  void Step();
  // The lamps from lamp from on lit at the hit of ray i, until Work()
  // reaches until: the first lamp not lit, or 0 when all are.
  std::int32_t LightLamps(std::int32_t i, double w, const TVector3D& normal, const renderlib::TFloatColor& surface,
                          const TAttributes& attributes, std::int32_t from, std::int64_t until);
  // The parts of a response: before the lamp light, the lamp light (false
  // while lamps are left), and what becomes of the ray; Respond does them
  // all.
  void BeginResponse(TLitHit::Kind kind, const TVector3D& normal, const renderlib::TFloatColor& surface,
                     const TAttributes& attributes, std::int16_t i, int axis);
  bool LightResponse(std::int64_t until);
  void EndResponse();
  void Respond(TLitHit::Kind kind, const TVector3D& normal, const renderlib::TFloatColor& surface,
               const TAttributes& attributes, std::int16_t i, int axis);
  // The greatest ray age: the pixel's while one is under way.
  long double AgeLimit() const;
  // Whether lamp s is what the shadow ray meets first, and then its
  // distance; lamp is what IntersectLamp gives for the two.
  bool LampIsNearest(const renderlib::TRay& shadow, std::int32_t s, long double lamp, long double& t);
  void Status(const std::string& text) const;

  bool indexed_ = false;
  renderlib::THitIndex index_;
  // The object whose hit is being lit (none for a wall), and for each lamp
  // the object that last hid it: the shadow searches try them first.
  renderlib::THitIndex::Prim lit_;
  std::vector<renderlib::THitIndex::Prim> hiders_;

  // The pixel under way.
  bool underWay_ = false;
  long double pixelAge_ = kDefaultMaxRayAge;
  bool rayStarted_ = false;  // the ray in hand has taken its first step, or has none to take
  bool goOn_ = true;
  TLitHit hit_;
  TVector3D hitPoint_{};
  std::int32_t hitIndex_ = 0;
  std::int64_t work_ = 0;  // of the plain searches and the steps
};

// Traces every pixel of a width x height picture into image (row by row
// from (0, 0), centre (width / 2, height / 2), focal length 150); nothing
// for a picture without pixels.
void TracePicture(TTracer& tracer, platform::Surface& image, double focalLength = 150.0);

}  // namespace trace
