// Turning every object acted on, record by record.
#include "editor/ops/turning.h"

#include "editor/ops/point_turns.h"
#include "editor/ops/record_walk.h"

using namespace editor::ops;

namespace {

using TPointTurn = void (*)(TVector3D*, double, double, double);
using TVectorTurn = void (*)(TVector3D*, double);

// Turns each stored point of every acted-on placed record about (c1, c2) through the plane's point
// turn; a disc's Normal is turned as a direction with no centre, and bitmap pixels are never
// touched.
void Turn(TDrawing& d, double c1, double c2, std::int16_t editMode, double angle, TPointTurn point,
          TVectorTurn vector) {
  scene::ForEachRecordOf(TPlacedKinds{}, d, [&](auto& r) {
    // Selected must be exactly 1 here, unlike resizing and rounding off, which act on any flag
    // that is not 0.
    if (!ActsOnFlagOne(editMode, r.Selected)) return;
    ForEachPoint(r, [&](TVector3D& v) { point(&v, angle, c1, c2); });
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(r)>, TDiscObject>) vector(&r.Normal, angle);
  });
}

}  // namespace

namespace editor::ops {

void RotateObjectsXY(TDrawing* drawing, double cx, double cy, std::int16_t editMode, double angle) {
  Turn(*drawing, cx, cy, editMode, angle, RotatePointXY, RotateVectorXY);
}

// The centre is passed z first, the order RotatePointZX takes it in.
void RotateObjectsZX(TDrawing* drawing, double cz, double cx, std::int16_t editMode, double angle) {
  Turn(*drawing, cz, cx, editMode, angle, RotatePointZX, RotateVectorZX);
}

// Same order as the ZX turn: z first, then y.
void RotateObjectsZY(TDrawing* drawing, double cz, double cy, std::int16_t editMode, double angle) {
  Turn(*drawing, cz, cy, editMode, angle, RotatePointZY, RotateVectorZY);
}

}  // namespace editor::ops
