// Appending the reflected copies.
#include "editor/ops/mirroring.h"

#include "editor/ops/record_copy.h"
#include "editor/ops/record_walk.h"

using namespace editor::ops_detail;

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

}  // namespace

void MirrorObjects(double px, double py, double pz, std::int16_t mirrorX, std::int16_t mirrorY, std::int16_t mirrorZ,
                   TDrawing* drawing, std::int16_t editMode) {
  TDrawing& d = *drawing;
  const TMirror m{px, py, pz, mirrorX == 1, mirrorY == 1, mirrorZ == 1};

  // Only the records there on entry are mirrored.
  const std::int32_t lights = d.LightCount, bols = d.BolCount, points = d.PointCount, lines = d.LinesCount,
                     rects = d.RectCount, triangles = d.TriangleCount, bars = d.BarCount, boxes = d.BoxCount,
                     solidBoxes = d.SolidBoxCount, bitmaps = d.BitmapCount, discs = d.DiscCount;

  auto mirror = [&](auto** const& list, std::int32_t n, auto&& append) {
    for (std::int32_t i = 1; i <= n; ++i)
      if (ActsOnFlagSet(editMode, list[i]->Selected)) append(m.Reflected(*list[i]));
  };
  auto same = [&d](const auto& r) { AppendCopy(d, r); };

  mirror(d.LightList, lights, [&d](const TBolObject& r) { AppendCopy(d, r, TBolKind::Light); });
  mirror(d.BolList, bols, [&d](const TBolObject& r) { AppendCopy(d, r, TBolKind::Bol); });
  mirror(d.PointList, points, same);
  mirror(d.LinesList, lines, same);
  mirror(d.RectList, rects, same);
  mirror(d.TriangleList, triangles, same);
  mirror(d.BarList, bars, same);
  mirror(d.BoxList, boxes, [&d](const TBoxObject& r) { AppendCopy(d, r, TBoxKind::Box); });
  mirror(d.SolidBoxList, solidBoxes, [&d](const TBoxObject& r) { AppendCopy(d, r, TBoxKind::SolidBox); });
  mirror(d.BitmapList, bitmaps, same);
  mirror(d.DiscList, discs, same);
}
