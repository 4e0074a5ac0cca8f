// Resizing and rounding off in place.
#include "editor/ops/resizing.h"

#include <cmath>

#include "editor/ops/converting.h"
#include "editor/ops/record_walk.h"

using namespace editor::ops;

namespace {

TVector3D Mid(const TVector3D& a, const TVector3D& b) {
  TVector3D m;
  Midpoint(&m, a, b);
  return m;
}

void Scale(TVector3D& v, const TVector3D& c, double factor) {
  v.x = c.x + factor * (v.x - c.x);
  v.y = c.y + factor * (v.y - c.y);
  v.z = c.z + factor * (v.z - c.z);
}

// Calls f(record) for every record of the order acted on.
template <typename Order, typename F>
void Acted(Order order, TDrawing& d, std::int16_t editMode, F&& f) {
  scene::ForEachRecordOf(order, d, [&](auto& r) {
    if (ActsOnFlagSet(editMode, r.Selected)) f(r);
  });
}

// A resize: bols and lamps by their radius, the others about their middle
// (taken before any vertex changes).  Discs, points and tags stay.
struct TResize {
  double factor;

  void operator()(TBolObject& r) const { r.Radius = r.Radius * factor; }
  void operator()(TLineObject& r) const { About(r, Mid(r.Start, r.End)); }
  // Rects, bars and bitmaps.
  template <typename R>
  void operator()(R& r) const {
    About(r, Mid(r.Corner[0], r.Corner[2]));
  }
  void operator()(TTriangleObject& r) const { About(r, Mid(r.Corner[2], Mid(r.Corner[0], r.Corner[1]))); }
  void operator()(TBoxObject& r) const { About(r, Mid(r.Corner[0], r.Corner[6])); }

  template <typename R>
  void About(R& r, const TVector3D& centre) const {
    ForEachPoint(r, [&](TVector3D& v) { Scale(v, centre, factor); });
  }
};
using TResizedKinds =
    scene::TKindOrder<scene::TLightKind, scene::TBolKind, scene::TLinesKind, scene::TBarKind, scene::TRectKind,
                      scene::TBitmapKind, scene::TTriangleKind, scene::TBoxKind, scene::TSolidBoxKind>;

void Truncate(TVector3D& v) {
  v.x = std::trunc(v.x);
  v.y = std::trunc(v.y);
  v.z = std::trunc(v.z);
}

}  // namespace

void ResizeObjects(TDrawing* drawing, double factor, std::int16_t editMode) {
  Acted(TResizedKinds{}, *drawing, editMode, TResize{factor});
}

namespace {

// Rounding off truncates every point; a disc's rim follows its centre.
// Points keep their values.
void RoundOff(TDiscObject& r) {
  const TVector3D before = r.Center;
  Truncate(r.Center);
  const TVector3D change{r.Center.x - before.x, r.Center.y - before.y, r.Center.z - before.z};
  for (auto& v : r.Rim) {
    v.x += change.x;
    v.y += change.y;
    v.z += change.z;
  }
}
template <typename R>
void RoundOff(R& r) {
  ForEachPoint(r, Truncate);
}
using TRoundedKinds = scene::TKindOrder<scene::TLinesKind, scene::TDiscKind, scene::TBolKind, scene::TLightKind,
                                        scene::TBarKind, scene::TTriangleKind, scene::TBitmapKind, scene::TRectKind,
                                        scene::TTagKind, scene::TBoxKind, scene::TSolidBoxKind>;

}  // namespace

void RoundOffValues(TDrawing* drawing, std::int16_t editMode) {
  Acted(TRoundedKinds{}, *drawing, editMode, [](auto& r) { RoundOff(r); });
}
