// What a ray of the tracer meets first: every traced object of the drawing
// and every wall that is switched on, tried in a fixed order, the nearest
// kept.
//
// Order: solid boxes, discs, bols, lines, bars, triangles, picture bitmaps,
// the left-wall slot, the right-wall slot, the floor, the back wall, lamps,
// the sky; each list from index 1 up.  Only a strictly smaller distance
// replaces, so of two candidates at the same distance the one tried first
// wins.  Rects, wireframe boxes, points, tags and texture bitmaps are never
// hit.
#pragma once

#include <cstdint>

#include "renderlib/intersections.h"
#include "scene/drawing.h"

namespace renderlib {

// The place of a candidate in the order above: 1 for solid boxes up to 13
// for the sky.  Of two hits at one distance the smaller (place, index) wins.
enum THitPlace : std::int32_t {
  PLACE_SOLIDBOX = 1,
  PLACE_DISC,
  PLACE_BOL,
  PLACE_LINE,
  PLACE_BAR,
  PLACE_TRIANGLE,
  PLACE_BITMAP,
  PLACE_LEFTWALL,
  PLACE_RIGHTWALL,
  PLACE_FLOOR,
  PLACE_BACKWALL,
  PLACE_LAMP,
  PLACE_SKY,
};

// The work of a search, counted in units of about the cost of trying one
// node of the hierarchy (its four boxes): an object's or a lamp's test, a
// search's own setting up, a step's response.  The timed trace measures
// its ticks in it, so that a tick does the same work on every machine and
// in tests.
constexpr std::int64_t kNodeWork = 1;
constexpr std::int64_t kObjectWork = 2;
constexpr std::int64_t kLampWork = 1;
constexpr std::int64_t kSearchWork = 4;
constexpr std::int64_t kStepWork = 4;

// The work of the plain search of the drawing below.
std::int64_t PlainSearchWork(const TDrawing& drawing);

// The search over every candidate in order.  Returns the hit kind (an
// object's draw type, a wall's code or HIT_NONE) and sets t to the hit's
// distance (1e9 for none), index to the record's index (objects and lamps),
// point to the hit point (all but lamps and lines), (u, v) for a bitmap and
// face for a solid box.  Each accepted candidate writes the outputs it
// defines, so an output the nearest hit does not define holds what an
// earlier accepted candidate, or the caller, put there.
std::int16_t NearestHit(const renderlib::TRay& ray, TVector3D& point, long double& t, std::int32_t& index,
                        const TDrawing& drawing, float& u, float& v, std::int16_t& face);

// Whether the first thing the ray meets is lamp s (kind 4 with index s), and
// then its distance: what NearestHit would answer, decided without looking
// for anything beyond the lamp.
bool LampIsNearest(const renderlib::TRay& ray, std::int32_t s, const TDrawing& drawing, long double& t);

}  // namespace renderlib
