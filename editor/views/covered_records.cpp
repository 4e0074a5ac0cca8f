// The perspective view's records drawn from the last back, each beneath
// those after it, and the boxes of pixels that tell which change nothing.
#include "editor/views/covered_records.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

namespace views {

namespace {

using wire::Projection;
using wire::ScreenPoint;

// Gathers the box of a record's projected vertices, with room for the
// squares about them when it is selected and for the pixel that a lit
// piece's rounding may add.  The projections are kept before truncation,
// x and y side by side: truncation to the device keeps their order, so the
// box's edges are the truncated extremes.
class Gather {
 public:
  explicit Gather(const Projection& p)
      : p_(p),
        centre_(_mm_set_pd(double(p.cy), double(p.cx))),
        scale_(_mm_set1_pd(p.scale)),
        low_(_mm_set1_pd(HUGE_VAL)),
        high_(_mm_set1_pd(-HUGE_VAL)),
        unordered_(_mm_setzero_pd()) {}

  // Takes in a vertex; false when it lies at or before the near plane, or
  // on the eye plane or behind it.  The same operations as Project, on both
  // coordinates at once.
  bool Add(const TVector3D& v) {
    const double d = v.z + p_.eye;
    if (!(v.z > p_.nearZ) || !(d > 0.001)) return false;
    const __m128d s = _mm_add_pd(centre_, _mm_mul_pd(scale_, _mm_div_pd(_mm_set_pd(v.y, v.x), _mm_set1_pd(d))));
    low_ = _mm_min_pd(low_, s);
    high_ = _mm_max_pd(high_, s);
    unordered_ = _mm_or_pd(unordered_, _mm_cmpunord_pd(s, s));
    return true;
  }
  template <std::size_t N>
  bool Add(const TVector3D (&corners)[N]) {
    for (const TVector3D& c : corners)
      if (!Add(c)) return false;
    return true;
  }
  // The corners of the box [c - r, c + r] on each axis, which hold every
  // point of a sphere's drawing: a point of the sphere lies inside the box
  // however it was rounded (each offset is r times numbers no larger than
  // 1), and a projection and its truncation never move a point inside the
  // box beyond those of its corners.
  bool AddCube(const TVector3D& c, double r) {
    const double h = std::fabs(r);
    for (int k = 0; k < 8; ++k)
      if (!Add({k & 1 ? c.x + h : c.x - h, k & 2 ? c.y + h : c.y - h, k & 4 ? c.z + h : c.z - h})) return false;
    return true;
  }
  // False when a projection is not a number, which has no place in order.
  bool Box(std::int16_t selected, std::int16_t level, PixelBox& box) const {
    if (_mm_movemask_pd(unordered_) != 0) return false;
    double low[2], high[2];
    _mm_storeu_pd(low, low_);
    _mm_storeu_pd(high, high_);
    // Lines run between the vertices' pixels; a lit piece's joins, summed,
    // may pass the last vertex by a pixel; a square reaches 5 pixels and
    // its truncation one more.
    const int room = selected == 1 ? int(kSelectionMark) + 2 : level == 1 ? 1 : 0;
    box = {DeviceCoordinate(low[0]) - room, DeviceCoordinate(low[1]) - room, DeviceCoordinate(high[0]) + room + 1,
           DeviceCoordinate(high[1]) + room + 1};
    return true;
  }

 private:
  const Projection& p_;
  __m128d centre_, scale_, low_, high_, unordered_;
};

template <class R>
bool CornersBox(const R& r, const Projection& p, std::int16_t level, PixelBox& box) {
  Gather g(p);
  return g.Add(r.Corner) && g.Box(r.Selected, level, box);
}

// What DrawShownRecords does with one kind: in order, or from the last
// back leaving out what is painted through.
template <class R, class Draw>
int EachRecord(HDC dc, bool beneath, const DrawnRecords& drawn, DrawnKind kind, R** list, std::int32_t count,
               const Projection& p, std::int16_t level, Draw draw) {
  if (!drawn.kinds[int(kind)]) return 0;
  const auto shows = [&drawn, kind](const R& r) { return drawn.Shows(kind, r.Selected); };
  if (beneath) return DrawBeneath(dc, list, count, p, level, shows, draw);
  for (std::int32_t i = 1; i <= count; ++i)
    if (list[i] && shows(*list[i])) draw(*list[i]);
  return 0;
}

// Runs the steps from the last to the first.
template <class First, class... Rest>
void Backward(First& first, Rest&... rest) {
  if constexpr (sizeof...(rest) > 0) Backward(rest...);
  first();
}

}  // namespace

bool Footprint(const TBarObject& r, const Projection& p, std::int16_t level, PixelBox& box) {
  return CornersBox(r, p, level, box);
}
bool Footprint(const TRectObject& r, const Projection& p, std::int16_t level, PixelBox& box) {
  return CornersBox(r, p, level, box);
}
bool Footprint(const TTriangleObject& r, const Projection& p, std::int16_t level, PixelBox& box) {
  return CornersBox(r, p, level, box);
}
bool Footprint(const TBoxObject& r, const Projection& p, std::int16_t level, PixelBox& box) {
  return CornersBox(r, p, level, box);
}

bool Footprint(const TDiscObject& r, const Projection& p, std::int16_t level, PixelBox& box) {
  Gather g(p);
  return g.Add(r.Center) && g.Add(r.Rim) && g.Box(r.Selected, level, box);
}

bool Footprint(const TLineObject& r, const Projection& p, std::int16_t level, PixelBox& box) {
  Gather g(p);
  return g.Add(r.Start) && g.Add(r.End) && g.Box(r.Selected, level, box);
}

bool Footprint(const TPointObject& r, const Projection& p, std::int16_t level, PixelBox& box) {
  Gather g(p);
  return g.Add(r.Position) && g.Box(r.Selected, level, box);
}

bool Footprint(const TBolObject& r, const Projection& p, std::int16_t level, PixelBox& box) {
  Gather g(p);
  return g.AddCube(r.Center, r.Radius) && g.Box(r.Selected, level, box);
}

// The samples lie on the parallelogram of corner 0 and the edges to
// corners 1 and 3, which corner 2 need not close.
bool Footprint(const TBitmapObject& r, const Projection& p, std::int16_t level, PixelBox& box) {
  Gather g(p);
  const TVector3D& c0 = r.Corner[0];
  const TVector3D e1{r.Corner[1].x - c0.x, r.Corner[1].y - c0.y, r.Corner[1].z - c0.z};
  const TVector3D e3{r.Corner[3].x - c0.x, r.Corner[3].y - c0.y, r.Corner[3].z - c0.z};
  if (!g.Add(r.Corner) || !g.Add({c0.x + e3.x + e1.x, c0.y + e3.y + e1.y, c0.z + e3.z + e1.z}) ||
      !g.Box(r.Selected, level, box))
    return false;
  // A pixel more for the samples' own rounding.
  box = {box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
  return true;
}

bool DrawsBeneath(HDC dc) {
  return GetROP2(dc) == R2_COPYPEN && GetMapMode(dc) == MM_TEXT &&
         GetCurrentObject(dc, OBJ_BRUSH) == GetStockObject(WHITE_BRUSH);
}

// Timed on seeded drawings: at a record for every 22 pixels (10,000 in a
// view of 542 x 398) plain records drew a fifth sooner in order and lit
// ones as soon; at one for every 2 pixels they drew about three times
// sooner composed beneath, and walker's 10,000 in 318 x 254, one for every
// 8, half again as soon.
bool ComposesBeneath(std::int64_t records, int width, int height) {
  constexpr std::int64_t kPixelsPerRecord = 16;
  return width > 0 && height > 0 && records * kPixelsPerRecord >= std::int64_t(width) * height;
}

int DrawShownRecords(HDC dc, const TDrawing& d, const DrawnRecords& drawn, const Projection& p, std::int16_t level,
                     std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange, bool composeBeneath) {
  const double scale = p.scale, eye = p.eye, nearZ = p.nearZ;
  const std::int16_t cx = std::int16_t(p.cx), cy = std::int16_t(p.cy);
  if (drawn.kinds[int(DrawnKind::Tag)])
    for (std::int32_t i = 1; i <= d.TagCount; ++i)
      if (d.TagList[i] && drawn.Shows(DrawnKind::Tag, d.TagList[i]->Selected))
        DrawTag3D(dc, *d.TagList[i], scale, eye, cx, cy, nearZ);
  const bool beneath = composeBeneath && DrawsBeneath(dc) && platform::BeginDrawingBeneath(dc);
  const auto lit = [&](auto drawer) {
    return [&, drawer](const auto& r) { drawer(dc, r, scale, eye, cx, cy, nearZ, level, lampCount, lamps, lampRange); };
  };
  const auto lamp = [&](const TBolObject& r) { DrawLamp3D(dc, r, scale, eye, cx, cy, nearZ); };
  const auto picture = lit([](auto&&... a) { DrawPicture3D(a...); });
  // Later kinds paint over earlier ones, points last; drawn beneath, the
  // last kind goes first.
  int left = 0;
  const auto kind = [&](DrawnKind k, auto** list, std::int32_t count, auto draw) {
    return [&, k, list, count, draw] {
      left += EachRecord(dc, beneath, drawn, k, list, count, p, k == DrawnKind::Lamp ? 0 : level, draw);
    };
  };
  const auto steps = [&](auto take) {
    take(kind(DrawnKind::Bol, d.BolList, d.BolCount, lit(DrawBol3D)),
         kind(DrawnKind::Disc, d.DiscList, d.DiscCount, lit(DrawDisc3D)),
         kind(DrawnKind::Lamp, d.LightList, d.LightCount, lamp),
         kind(DrawnKind::Bar, d.BarList, d.BarCount, lit(DrawBar3D)),
         kind(DrawnKind::Picture, d.BitmapList, d.BitmapCount, picture),
         kind(DrawnKind::Line, d.LinesList, d.LinesCount, lit(DrawLine3D)),
         kind(DrawnKind::Rect, d.RectList, d.RectCount, lit(DrawRectangle3D)),
         kind(DrawnKind::Triangle, d.TriangleList, d.TriangleCount, lit(DrawTriangle3D)),
         kind(DrawnKind::SolidBox, d.SolidBoxList, d.SolidBoxCount, lit(DrawSolidBox3D)),
         kind(DrawnKind::Box, d.BoxList, d.BoxCount, lit(DrawBox3D)),
         kind(DrawnKind::Point, d.PointList, d.PointCount, lit(DrawPoint3D)));
  };
  if (beneath) {
    steps([](auto&&... step) { Backward(step...); });
    platform::EndDrawingBeneath(dc);
  } else {
    steps([](auto&&... step) { (step(), ...); });
  }
  return left;
}

}  // namespace views
