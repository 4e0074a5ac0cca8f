// The plain nearest-hit search over every candidate in order.
#include "renderlib/nearest_hit.h"

namespace renderlib {

using namespace renderlib;

// Weighs a plain search: a fixed kSearchWork, plus kObjectWork for each object of the seven kinds
// searched here (walls are not counted), plus kLampWork for each light.
std::int64_t PlainSearchWork(const TDrawing& d) {
  const std::int64_t objects = std::int64_t(d.SolidBoxCount) + d.DiscCount + d.BolCount + d.LinesCount +
                               d.BarCount + d.TriangleCount + d.BitmapCount;
  return kSearchWork + kObjectWork * objects + kLampWork * d.LightCount;
}

// Tries each kind in a fixed order, handing the current t as best so that tests give up on farther
// objects. Because a candidate must be strictly nearer, the earlier-tried one keeps a tie. Returns
// the kind, or HIT_NONE with t left at kNoHit; index, u, v and face are written only when a kind
// that sets them is taken.
std::int16_t NearestHit(const TRay& ray, TVector3D& point, long double& t, std::int32_t& index,
                        const TDrawing& d, float& u, float& v, std::int16_t& face) {
  t = kNoHit;
  std::int16_t kind = HIT_NONE;
  // Scratch buffers: the tests write them even for hits they reject, so they are copied to the
  // outputs only on acceptance.
  TVector3D hit{};
  float hu = 0, hv = 0;
  std::int16_t hface = 0;
  long double r;
  // A candidate at a strictly smaller distance becomes the nearest; its own
  // outputs come with it.
  auto take = [&](std::int16_t k, std::int32_t i) {
    t = r;
    kind = k;
    index = i;
  };

  // The object lists are indexed from 1 to their counts.
  for (std::int32_t i = 1; i <= d.SolidBoxCount; ++i)
    if ((r = IntersectSolidBox(ray, *d.SolidBoxList[i], hit, t, hface)) < t) take(DRAW_SOLIDBOX, i), point = hit, face = hface;
  for (std::int32_t i = 1; i <= d.DiscCount; ++i)
    if ((r = IntersectDisc(ray, *d.DiscList[i], hit, t)) < t) take(DRAW_DISC, i), point = hit;
  for (std::int32_t i = 1; i <= d.BolCount; ++i)
    if ((r = IntersectBol(ray, *d.BolList[i], hit)) < t) take(DRAW_BOL, i), point = hit;
  for (std::int32_t i = 1; i <= d.LinesCount; ++i)
    if ((r = IntersectLine(ray, *d.LinesList[i])) < t) take(DRAW_LINES, i);
  for (std::int32_t i = 1; i <= d.BarCount; ++i)
    if ((r = IntersectBar(ray, *d.BarList[i], hit, t)) < t) take(DRAW_BAR, i), point = hit;
  for (std::int32_t i = 1; i <= d.TriangleCount; ++i)
    if ((r = IntersectTriangle(ray, *d.TriangleList[i], hit, t)) < t) take(DRAW_TRIANGLE, i), point = hit;
  for (std::int32_t i = 1; i <= d.BitmapCount; ++i)
    if ((r = IntersectBitmap(ray, *d.BitmapList[i], hit, hu, hv, t)) < t)
      take(DRAW_BITMAP, i), point = hit, u = hu, v = hv;

  // Walls set no index, so index keeps whatever an earlier candidate left in it.
  auto wall = [&](std::int16_t use, std::int16_t k, long double (*test)(const TRay&, TVector3D&, long double)) {
    if (use == 1 && (r = test(ray, hit, t)) < t) {
      t = r;
      kind = k;
      point = hit;
    }
  };
  wall(d.Walls.UseLeft, HIT_LEFTWALL, IntersectLeftWall);
  wall(d.Walls.UseRight, HIT_RIGHTWALL, IntersectRightWall);
  wall(d.Walls.UseFloor, HIT_FLOOR, IntersectFloor);
  wall(d.Walls.UseBack, HIT_BACKWALL, IntersectBackWall);
  // Lamps come after the four walls but before the sky, so on equal t a wall beats a lamp and a
  // lamp beats the sky.
  for (std::int32_t i = 1; i <= d.LightCount; ++i)
    if ((r = IntersectLamp(ray, *d.LightList[i])) < t) take(DRAW_LIGHT, i);
  wall(d.Walls.UseSky, HIT_SKY, IntersectSky);
  return kind;
}

// Whether NearestHit would return lamp s for this ray; t is written only when it would. An
// out-of-range s, or a ray that misses the lamp, gives false.
bool LampIsNearest(const TRay& ray, std::int32_t s, const TDrawing& d, long double& t) {
  if (s < 1 || s > d.LightCount) return false;
  const long double lamp = IntersectLamp(ray, *d.LightList[s]);
  if (!(lamp < kNoHit)) return false;
  // A candidate tried before the lamp hides it at the lamp's own distance
  // too; one tried after it only when strictly nearer.
  TVector3D hit;
  float hu, hv;
  std::int16_t hface;
  // With the lamp's distance passed as best, each test stops early on objects lying beyond it.
  for (std::int32_t i = 1; i <= d.SolidBoxCount; ++i)
    if (IntersectSolidBox(ray, *d.SolidBoxList[i], hit, lamp, hface) <= lamp) return false;
  for (std::int32_t i = 1; i <= d.DiscCount; ++i)
    if (IntersectDisc(ray, *d.DiscList[i], hit, lamp) <= lamp) return false;
  for (std::int32_t i = 1; i <= d.BolCount; ++i)
    if (IntersectBol(ray, *d.BolList[i], hit) <= lamp) return false;
  for (std::int32_t i = 1; i <= d.LinesCount; ++i)
    if (IntersectLine(ray, *d.LinesList[i]) <= lamp) return false;
  for (std::int32_t i = 1; i <= d.BarCount; ++i)
    if (IntersectBar(ray, *d.BarList[i], hit, lamp) <= lamp) return false;
  for (std::int32_t i = 1; i <= d.TriangleCount; ++i)
    if (IntersectTriangle(ray, *d.TriangleList[i], hit, lamp) <= lamp) return false;
  for (std::int32_t i = 1; i <= d.BitmapCount; ++i)
    if (IntersectBitmap(ray, *d.BitmapList[i], hit, hu, hv, lamp) <= lamp) return false;
  if (d.Walls.UseLeft == 1 && IntersectLeftWall(ray, hit, lamp) <= lamp) return false;
  if (d.Walls.UseRight == 1 && IntersectRightWall(ray, hit, lamp) <= lamp) return false;
  if (d.Walls.UseFloor == 1 && IntersectFloor(ray, hit, lamp) <= lamp) return false;
  if (d.Walls.UseBack == 1 && IntersectBackWall(ray, hit, lamp) <= lamp) return false;
  // Another lamp hides s when nearer, or at equal t when its index is lower, since NearestHit
  // keeps the earlier of two tied lamps.
  for (std::int32_t i = 1; i <= d.LightCount; ++i) {
    if (i == s) continue;
    const long double other = IntersectLamp(ray, *d.LightList[i]);
    if (other < lamp || (other == lamp && i < s)) return false;
  }
  // The sky is tried after the lamps in NearestHit, so only a strictly nearer sky hides the lamp.
  if (d.Walls.UseSky == 1 && IntersectSky(ray, hit, lamp) < lamp) return false;
  t = lamp;
  return true;
}

}  // namespace renderlib
