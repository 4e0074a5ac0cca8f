// Resizing and rounding off in place.
#include "editor/ops/resizing.h"

#include <cmath>

#include "editor/ops/converting.h"
#include "editor/ops/record_walk.h"

using namespace editor::ops_detail;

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

// Calls f(record) for every record acted on.
template <typename R, typename F>
void Acted(R** list, std::int32_t count, std::int16_t editMode, F&& f) {
  ForEachRecord(list, count, [&](R& r) {
    if (ActsOnFlagSet(editMode, r.Selected)) f(r);
  });
}

void Truncate(TVector3D& v) {
  v.x = std::trunc(v.x);
  v.y = std::trunc(v.y);
  v.z = std::trunc(v.z);
}

}  // namespace

void ResizeObjects(TDrawing* drawing, double factor, std::int16_t editMode) {
  TDrawing& d = *drawing;
  auto radius = [factor](TBolObject& r) { r.Radius = r.Radius * factor; };
  // The centre is taken before any vertex changes.
  auto about = [factor](auto& r, const TVector3D& centre) {
    ForEachPoint(r, [&](TVector3D& v) { Scale(v, centre, factor); });
  };
  auto quad = [&about](auto& r) { about(r, Mid(r.Corner[0], r.Corner[2])); };

  Acted(d.LightList, d.LightCount, editMode, radius);
  Acted(d.BolList, d.BolCount, editMode, radius);
  Acted(d.LinesList, d.LinesCount, editMode, [&about](TLineObject& r) { about(r, Mid(r.Start, r.End)); });
  Acted(d.BarList, d.BarCount, editMode, quad);
  Acted(d.RectList, d.RectCount, editMode, quad);
  Acted(d.BitmapList, d.BitmapCount, editMode, quad);
  Acted(d.TriangleList, d.TriangleCount, editMode,
        [&about](TTriangleObject& r) { about(r, Mid(r.Corner[2], Mid(r.Corner[0], r.Corner[1]))); });
  auto box = [&about](TBoxObject& r) { about(r, Mid(r.Corner[0], r.Corner[6])); };
  Acted(d.BoxList, d.BoxCount, editMode, box);
  Acted(d.SolidBoxList, d.SolidBoxCount, editMode, box);
}

void RoundOffValues(TDrawing* drawing, std::int16_t editMode) {
  TDrawing& d = *drawing;
  auto every = [](auto& r) { ForEachPoint(r, Truncate); };
  Acted(d.LinesList, d.LinesCount, editMode, every);
  Acted(d.DiscList, d.DiscCount, editMode, [](TDiscObject& r) {
    const TVector3D before = r.Center;
    Truncate(r.Center);
    const TVector3D change{r.Center.x - before.x, r.Center.y - before.y, r.Center.z - before.z};
    for (auto& v : r.Rim) {
      v.x += change.x;
      v.y += change.y;
      v.z += change.z;
    }
  });
  Acted(d.BolList, d.BolCount, editMode, every);
  Acted(d.LightList, d.LightCount, editMode, every);
  Acted(d.BarList, d.BarCount, editMode, every);
  Acted(d.TriangleList, d.TriangleCount, editMode, every);
  Acted(d.BitmapList, d.BitmapCount, editMode, every);
  Acted(d.RectList, d.RectCount, editMode, every);
  Acted(d.TagList, d.TagCount, editMode, every);
  Acted(d.BoxList, d.BoxCount, editMode, every);
  Acted(d.SolidBoxList, d.SolidBoxCount, editMode, every);
}
