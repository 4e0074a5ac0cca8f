// Finding the records that the squares of later selected records paint
// over, from the last record back.
#include "editor/views/covered_records.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "editor/views/bol_points.h"

namespace views {

namespace {

using wire::Projection;
using wire::ScreenPoint;

// A box of device pixels, right and bottom left out.
struct Box {
  long long left, top, right, bottom;
};

// The pixels of the picture that squares met so far paint, a bit each.
class Painted {
 public:
  Painted(int width, int height)
      : width_(width), height_(height), words_((width + 63) / 64), bits_(std::size_t(words_) * height, 0) {}

  // Whether every pixel of the box that lies on the picture is painted.
  bool All(Box b) const {
    if (!Clip(b)) return true;
    const int first = int(b.left) / 64, last = int(b.right - 1) / 64;
    for (long long y = b.top; y < b.bottom; ++y) {
      const std::uint64_t* row = &bits_[std::size_t(y) * words_];
      for (int w = first; w <= last; ++w) {
        const std::uint64_t need = Bits(w, b);
        if ((row[w] & need) != need) return false;
      }
    }
    return true;
  }
  void Paint(Box b) {
    if (!Clip(b)) return;
    const int first = int(b.left) / 64, last = int(b.right - 1) / 64;
    for (long long y = b.top; y < b.bottom; ++y) {
      std::uint64_t* row = &bits_[std::size_t(y) * words_];
      for (int w = first; w <= last; ++w) row[w] |= Bits(w, b);
    }
  }

 private:
  bool Clip(Box& b) const {
    b.left = std::max(b.left, 0LL);
    b.top = std::max(b.top, 0LL);
    b.right = std::min(b.right, (long long)width_);
    b.bottom = std::min(b.bottom, (long long)height_);
    return b.left < b.right && b.top < b.bottom;
  }
  // The bits of word w that the box's columns take.
  static std::uint64_t Bits(int w, const Box& b) {
    const long long from = std::max(b.left - 64LL * w, 0LL), to = std::min(b.right - 64LL * w, 64LL);
    const std::uint64_t upTo = to == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << to) - 1;
    return upTo & ~((std::uint64_t(1) << from) - 1);
  }

  int width_, height_, words_;
  std::vector<std::uint64_t> bits_;
};

// The device pixels a record may paint: its vertices' projections, with
// room for the squares about them and a pixel that a lit piece's rounding
// may add, as the drawers project and truncate them.
class Footprint {
 public:
  explicit Footprint(const Projection& p) : p_(p) {}

  // Takes in a vertex; false when it lies at or before the near plane, or
  // on the eye plane, where segments are cut or projected otherwise.
  bool Add(const TVector3D& v) {
    if (!(v.z > p_.nearZ) || !(v.z + p_.eye > 0.001)) return false;
    const ScreenPoint s = p_.Project(v);
    const long long x = DeviceCoordinate(s.x), y = DeviceCoordinate(s.y);
    box_ = {std::min(box_.left, x), std::min(box_.top, y), std::max(box_.right, x), std::max(box_.bottom, y)};
    return true;
  }
  // The corners of the box [c - r, c + r] on each axis, which hold every
  // point of a sphere's drawing: a projection and its truncation never
  // move a point inside the box beyond those of its corners.
  bool AddCube(const TVector3D& c, double r) {
    const double h = std::fabs(r);
    for (int k = 0; k < 8; ++k)
      if (!Add({k & 1 ? c.x + h : c.x - h, k & 2 ? c.y + h : c.y - h, k & 4 ? c.z + h : c.z - h})) return false;
    return true;
  }
  Box Pixels() const {
    constexpr long long kRoom = kSelectionMark + 2;
    return {box_.left - kRoom, box_.top - kRoom, box_.right + kRoom + 1, box_.bottom + kRoom + 1};
  }

 private:
  const Projection& p_;
  Box box_{1LL << 40, 1LL << 40, -(1LL << 40), -(1LL << 40)};
};

// The square about a vertex as the drawers draw it.
Box SquareAt(const Projection& p, const TVector3D& v) {
  const ScreenPoint s = p.Project(v);
  return {DeviceCoordinate(s.x - kSelectionMark), DeviceCoordinate(s.y - kSelectionMark),
          DeviceCoordinate(s.x + kSelectionMark), DeviceCoordinate(s.y + kSelectionMark)};
}

// Each kind's vertices, and whether a selected record of it draws a square
// about every one of them once they all lie beyond the near plane.
template <std::size_t N, class F>
bool EachCorner(const TVector3D (&corners)[N], F f) {
  for (const TVector3D& c : corners)
    if (!f(c)) return false;
  return true;
}
template <class F>
bool Vertices(const TBarObject& r, F f) { return EachCorner(r.Corner, f); }
template <class F>
bool Vertices(const TRectObject& r, F f) { return EachCorner(r.Corner, f); }
template <class F>
bool Vertices(const TTriangleObject& r, F f) { return EachCorner(r.Corner, f); }
template <class F>
bool Vertices(const TBoxObject& r, F f) { return EachCorner(r.Corner, f); }
template <class F>
bool Vertices(const TBitmapObject& r, F f) { return EachCorner(r.Corner, f); }
template <class F>
bool Vertices(const TDiscObject& r, F f) { return f(r.Center) && EachCorner(r.Rim, f); }
template <class F>
bool Vertices(const TLineObject& r, F f) { return f(r.Start) && f(r.End); }
template <class F>
bool Vertices(const TPointObject& r, F f) { return f(r.Position); }

// A bol's points, as its drawer makes them.
template <class F>
void BolPoints(const TBolObject& bol, F f) {
  const wire::BolTable& t = wire::BolAngles();
  for (int ia = 1; ia <= wire::kBolAngles; ++ia)
    for (int k = 0; k <= wire::kBolAngles; ++k) {
      f(wire::AroundZ(bol.Center, bol.Radius, t, k, t.sin[ia], t.cos[ia]));
      f(wire::AroundY(bol.Center, bol.Radius, t, k, t.sin[ia], t.cos[ia]));
    }
}

// Whether the context copies pixels and its brush fills squares.
bool SquaresPaintOver(HDC dc) {
  LOGBRUSH brush{};
  return GetROP2(dc) == R2_COPYPEN && GetMapMode(dc) == MM_TEXT &&
         GetObject(GetCurrentObject(dc, OBJ_BRUSH), sizeof brush, &brush) == sizeof brush &&
         brush.lbStyle != BS_NULL;
}

// The walk from the last record back.
class Search {
 public:
  Search(const Projection& p, int width, int height, const DrawnRecords& drawn)
      : p_(p), painted_(width, height), drawn_(drawn) {}

  template <class R>
  void Kind(DrawnKind kind, R** list, std::int32_t count, std::vector<bool>& covered) {
    if (!drawn_.kinds[int(kind)]) return;
    covered.assign(std::size_t(count) + 1, false);
    for (std::int32_t i = count; i >= 1; --i) {
      const R* r = list[i];
      if (!r || !drawn_.Shows(kind, r->Selected)) continue;
      covered[std::size_t(i)] = Record(kind, *r);
    }
  }

 private:
  // Whether the record is painted over; if not, its squares count.
  template <class R>
  bool Record(DrawnKind kind, const R& r) {
    Footprint f(p_);
    bool known;
    if constexpr (std::is_same_v<R, TBolObject>) {
      known = f.AddCube(r.Center, r.Radius);
    } else if constexpr (std::is_same_v<R, TTagObject>) {
      known = false;  // its text's pixels are the font's
    } else {
      known = Vertices(r, [&f](const TVector3D& v) { return f.Add(v); });
    }
    if (known && painted_.All(f.Pixels())) return true;
    // The squares it draws, every one of them, in whatever order.
    if (!known || r.Selected != 1) return false;
    if constexpr (std::is_same_v<R, TBolObject>) {
      if (kind == DrawnKind::Bol && r.BolType == BOL_WHOLE)
        BolPoints(r, [this](const TVector3D& v) { painted_.Paint(SquareAt(p_, v)); });
    } else if constexpr (!std::is_same_v<R, TBitmapObject> && !std::is_same_v<R, TTagObject>) {
      Vertices(r, [this](const TVector3D& v) {
        painted_.Paint(SquareAt(p_, v));
        return true;
      });
    }
    return false;
  }

  const Projection& p_;
  Painted painted_;
  const DrawnRecords& drawn_;
};

}  // namespace

void CoveredRecords::Find(HDC dc, const TDrawing& d, const DrawnRecords& drawn, const Projection& projection,
                          std::int16_t level, int width, int height) {
  for (std::vector<bool>& c : covered_) c.clear();
  if ((level != 0 && level != 1) || width <= 0 || height <= 0 || !drawn.showSelected || !SquaresPaintOver(dc))
    return;
  // Only squares paint over: without a shown selected record there are
  // none.
  bool any = false;
  const auto selected = [&any](auto** list, std::int32_t count) {
    for (std::int32_t i = 1; i <= count && !any; ++i) any = list[i] && list[i]->Selected == 1;
  };
  selected(d.BolList, d.BolCount), selected(d.DiscList, d.DiscCount), selected(d.BarList, d.BarCount);
  selected(d.LinesList, d.LinesCount), selected(d.RectList, d.RectCount);
  selected(d.TriangleList, d.TriangleCount), selected(d.SolidBoxList, d.SolidBoxCount);
  selected(d.BoxList, d.BoxCount), selected(d.PointList, d.PointCount);
  if (!any) return;
  Search search(projection, width, height, drawn);
  search.Kind(DrawnKind::Point, d.PointList, d.PointCount, covered_[int(DrawnKind::Point)]);
  search.Kind(DrawnKind::Box, d.BoxList, d.BoxCount, covered_[int(DrawnKind::Box)]);
  search.Kind(DrawnKind::SolidBox, d.SolidBoxList, d.SolidBoxCount, covered_[int(DrawnKind::SolidBox)]);
  search.Kind(DrawnKind::Triangle, d.TriangleList, d.TriangleCount, covered_[int(DrawnKind::Triangle)]);
  search.Kind(DrawnKind::Rect, d.RectList, d.RectCount, covered_[int(DrawnKind::Rect)]);
  search.Kind(DrawnKind::Line, d.LinesList, d.LinesCount, covered_[int(DrawnKind::Line)]);
  search.Kind(DrawnKind::Picture, d.BitmapList, d.BitmapCount, covered_[int(DrawnKind::Picture)]);
  search.Kind(DrawnKind::Bar, d.BarList, d.BarCount, covered_[int(DrawnKind::Bar)]);
  search.Kind(DrawnKind::Lamp, d.LightList, d.LightCount, covered_[int(DrawnKind::Lamp)]);
  search.Kind(DrawnKind::Disc, d.DiscList, d.DiscCount, covered_[int(DrawnKind::Disc)]);
  search.Kind(DrawnKind::Bol, d.BolList, d.BolCount, covered_[int(DrawnKind::Bol)]);
  search.Kind(DrawnKind::Tag, d.TagList, d.TagCount, covered_[int(DrawnKind::Tag)]);
}

}  // namespace views
