// The scene's bounding box.
#include "editor/ops/scene_bounds.h"

#include "editor/ops/record_walk.h"

using namespace editor::ops;

namespace {

// Holds the running box; largest starts at -1000 and smallest at 1000 on every axis, so a scene
// with no records comes out with largest -1000 and smallest 1000.
struct TBounds {
  TVector3D largest{-1000.0, -1000.0, -1000.0};
  TVector3D smallest{1000.0, 1000.0, 1000.0};

  void Widen(double x, double y, double z) {
    if (x > largest.x) largest.x = x;
    if (x < smallest.x) smallest.x = x;
    if (y > largest.y) largest.y = y;
    if (y < smallest.y) smallest.y = y;
    if (z > largest.z) largest.z = z;
    if (z < smallest.z) smallest.z = z;
  }
  void Widen(const TVector3D& v) { Widen(v.x, v.y, v.z); }
  // Widening by the two diagonal points c + r and c - r covers the cube of half-width r around c;
  // a bol at the origin with radius 2000 gives 2000 and -2000 on each axis.
  void Widen(const TVector3D& c, double r) {
    Widen(c.x + r, c.y + r, c.z + r);
    Widen(c.x - r, c.y - r, c.z - r);
  }
};

}  // namespace

void SceneBounds(double* largestX, double* smallestX, double* largestY, double* smallestY, double* largestZ,
                 double* smallestZ, TDrawing* drawing) {
  TDrawing& d = *drawing;
  TBounds b;
  scene::ForEachRecordOf(TPlacedKinds{}, d, [&b](auto& r) {
    using R = std::remove_reference_t<decltype(r)>;
    // Bols and discs count by centre and radius only, so a disc's rim points are not looked at;
    // every other record counts by its stored points.
    if constexpr (std::is_same_v<R, TBolObject>)
      b.Widen(r.Center, r.Radius);
    else if constexpr (std::is_same_v<R, TDiscObject>)
      b.Widen(r.Center, r.Radius);
    else
      ForEachPoint(r, [&b](const TVector3D& v) { b.Widen(v); });
  });
  *largestX = b.largest.x;
  *smallestX = b.smallest.x;
  *largestY = b.largest.y;
  *smallestY = b.smallest.y;
  *largestZ = b.largest.z;
  *smallestZ = b.smallest.z;
}
