// Moving and stepping objects in place.
#include "editor/ops/moving.h"

#include "editor/ops/record_walk.h"

using namespace editor::ops;

namespace {

// Applies f to every point of every record acted on, of every kind but the
// ones in which triangles are left to the caller.
template <typename F>
void ForPointsOfActed(TDrawing& d, std::int16_t editMode, bool withTriangles, F&& f) {
  scene::ForEachRecordOf(TPlacedKinds{}, d, [&](auto& r) {
    // Triangles are skipped only for the steps, which move their corners by scaling in Step
    // instead of by the 5-unit offset.
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(r)>, TTriangleObject>)
      if (!withTriangles) return;
    // Edit mode 1 takes every record; otherwise only those whose Selected is exactly 1.
    if (ActsOnFlagOne(editMode, r.Selected)) ForEachPoint(r, f);
  });
}

void Step(double cx, double cy, double cz, TDrawing& d, std::int16_t editMode, double sense, double divisor) {
  // Each axis gets -5·sense when the cursor coordinate is 0 or above, else +5·sense: inward (sense
  // 1) with cx = 3 adds -5 to x, and with cx = -2 adds 5.
  const TVector3D s{cx >= 0 ? -5.0 * sense : 5.0 * sense, cy >= 0 ? -5.0 * sense : 5.0 * sense,
                    cz >= 0 ? -5.0 * sense : 5.0 * sense};
  ForPointsOfActed(d, editMode, false, [&](TVector3D& v) {
    v.x += s.x;
    v.y += s.y;
    v.z += s.z;
  });
  ForEachRecord(d.TriangleList, d.TriangleCount, [&](TTriangleObject& r) {
    if (!ActsOnFlagOne(editMode, r.Selected)) return;
    for (auto& v : r.Corner) {
      // With the cursor at 0 and divisor 4.5, a corner at 9 goes to 36 / 4.5 = 8.
      v.x = (4.0 * v.x + cx) / divisor;
      v.y = (4.0 * v.y + cy) / divisor;
      v.z = (4.0 * v.z + cz) / divisor;
    }
  });
}

}  // namespace

void MoveObjectsX(double step, TDrawing* drawing, std::int16_t editMode) {
  ForPointsOfActed(*drawing, editMode, true, [step](TVector3D& v) { v.x += step; });
}

void MoveObjectsY(double step, TDrawing* drawing, std::int16_t editMode) {
  ForPointsOfActed(*drawing, editMode, true, [step](TVector3D& v) { v.y += step; });
}

void MoveObjectsZ(double step, TDrawing* drawing, std::int16_t editMode) {
  ForPointsOfActed(*drawing, editMode, true, [step](TVector3D& v) { v.z += step; });
}

void StepObjectsInward(double x, double y, double z, TDrawing* drawing, std::int16_t editMode) {
  Step(x, y, z, *drawing, editMode, 1.0, 4.5);
}

void StepObjectsOutward(double x, double y, double z, TDrawing* drawing, std::int16_t editMode) {
  // Sense -1 flips every 5-unit offset; divisor 5 sets the triangle corners' scale.
  Step(x, y, z, *drawing, editMode, -1.0, 5.0);
}
