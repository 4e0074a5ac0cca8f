// Appending the reflected copies.
#include "editor/ops/mirroring.h"

#include "editor/ops/record_copy.h"

using namespace editor::ops;

namespace {

struct TMirror {
  double px, py, pz;
  bool x, y, z;

  void Point(TVector3D& v) const {
    if (x) v.x = 2.0 * px - v.x;
    if (y) v.y = 2.0 * py - v.y;
    if (z) v.z = 2.0 * pz - v.z;
  }
  // A direction turns over on each chosen axis.
  void Direction(TVector3D& v) const {
    if (x) v.x = -v.x;
    if (y) v.y = -v.y;
    if (z) v.z = -v.z;
  }
  // Left and right halves swap in x, lower and upper halves in y.
  std::int16_t BolType(std::int16_t type) const {
    if (x && (type == BOL_LEFT_HALF || type == BOL_RIGHT_HALF))
      return type == BOL_LEFT_HALF ? BOL_RIGHT_HALF : BOL_LEFT_HALF;
    if (y && (type == BOL_LOWER_HALF || type == BOL_UPPER_HALF))
      return type == BOL_LOWER_HALF ? BOL_UPPER_HALF : BOL_LOWER_HALF;
    return type;
  }

  // The record reflected: every point, a disc's normal, a bol's half.
  template <typename R>
  R Reflected(const R& r) const {
    R m = r;
    ForEachPoint(m, [this](TVector3D& v) { Point(v); });
    if constexpr (std::is_same_v<R, TDiscObject>) Direction(m.Normal);
    if constexpr (std::is_same_v<R, TBolObject>) m.BolType = BolType(m.BolType);
    return m;
  }
};

// The kinds in the order their copies are appended.
using TMirrorOrder = scene::TKindOrder<scene::TLightKind, scene::TBolKind, scene::TPointKind, scene::TLinesKind,
                                       scene::TRectKind, scene::TTriangleKind, scene::TBarKind, scene::TBoxKind,
                                       scene::TSolidBoxKind, scene::TBitmapKind, scene::TDiscKind>;

}  // namespace

void MirrorObjects(double px, double py, double pz, std::int16_t mirrorX, std::int16_t mirrorY, std::int16_t mirrorZ,
                   TDrawing* drawing, std::int16_t editMode) {
  TDrawing& d = *drawing;
  const TMirror m{px, py, pz, mirrorX == 1, mirrorY == 1, mirrorZ == 1};
  // Only the records there on entry are mirrored: a kind grows by its own
  // copies alone.
  scene::ForEachKind(TMirrorOrder{}, [&](auto kind) {
    using Kind = decltype(kind);
    const std::int32_t n = Kind::Count(d);
    for (std::int32_t i = 1; i <= n; ++i) {
      // Each append may move the list.
      const auto& r = *Kind::List(d)[i];
      if (ActsOnFlagSet(editMode, r.Selected)) AppendCopy(d, kind, m.Reflected(r));
    }
  });
}
