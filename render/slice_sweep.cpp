// The cutting-plane sweep: slicing, lamp shading, blending and plotting.
#include "render/slice_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "renderlib/preview.h"
#include "renderlib/scene_preparation.h"
#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace render {

using renderlib::TFloatColor;

namespace {

constexpr double kPi = 3.141592653589793;

// Beyond this many points a cut could never be seen whole on any screen
// (one unit is about one pixel at the sweep's depths): such a slice of a
// hostile or absurd record is left out rather than walked for minutes.
constexpr double kMostPointsPerCut = 1e6;

double Length(const TVector3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double Dot(const TVector3D& a, const TVector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
TVector3D Minus(const TVector3D& a, const TVector3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The angle whose cosine is dot / lengths.  Lengths of 0 (a normal, an edge
// or a lamp direction without length) leave the angle open: it counts as a
// right angle.  Rounding that carries the cosine beyond 1 is taken back.
double Angle(double dot, double lengths) {
  if (!(lengths > 0)) return kPi / 2;
  return std::acos(std::clamp(dot / lengths, -1.0, 1.0));
}

// How much of a lamp's light is left at a distance.
double Falloff(double maxViewed, double dist) { return std::fabs((maxViewed - dist) / maxViewed); }

// A colour byte times a light factor, within 0 to 255.  A dark byte stays
// dark whatever the factor (also an infinite one); a factor that is not a
// number gives no light.
float Lit(int byte, float factor) {
  if (byte == 0) return 0;
  const float c = float(byte) * std::fabs(factor);
  if (!(c >= 0)) return 0;
  return c > 255 ? 255 : c;
}

// The whole part of a channel within 0 to 255.
COLORREF Byte(double c) {
  if (!(c > 0)) return 0;
  return c >= 255 ? 255 : COLORREF(c);
}

// The depths strictly between which the plane can cut a figure of these
// corners (corners whose depth is not a number left out): every cut of a
// flat figure or a line needs an edge whose ends lie on either side of the
// plane.
TDepthRange RangeOf(const TVector3D* corners, int n) {
  TDepthRange r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (int i = 0; i < n; ++i) {
    if (corners[i].z < r.nearest) r.nearest = corners[i].z;
    if (corners[i].z > r.farthest) r.farthest = corners[i].z;
  }
  return r;
}

// A bol's: where its sphere lies (as Slicer::Bol tells it).
TDepthRange RangeOf(const TBolObject& bol) {
  const double r = bol.Radius;
  return {bol.Center.z - r, bol.Center.z + r};
}

// One slice of the drawing at depth d into the picture.
class Slicer {
 public:
  Slicer(HDC dc, const TSweep& sweep, double d)
      : dc_(dc),
        picture_(platform::SurfaceOfDC(dc)),
        s_(sweep),
        lamps_(*sweep.Drawing),
        d_(d),
        cx_(std::int16_t(sweep.CenterX)),
        cy_(std::int16_t(sweep.CenterY)),
        maxViewed_(sweep.MaxViewed != 0 ? sweep.MaxViewed : kDefaultMaxViewed) {}

  void Bar(const TBarObject& bar) {
    Flat(bar.Corner, 4, bar.Normal, bar.Attributes.Refraction, [&](const TVector3D&) { return bar.Color; });
  }
  void Triangle(const TTriangleObject& triangle) {
    Flat(triangle.Corner, 3, triangle.Normal, triangle.Attributes.Refraction,
         [&](const TVector3D&) { return triangle.Color; });
  }
  void Bitmap(const TBitmapObject& b) {
    Flat(b.Corner, 4, b.Normal, b.Attributes.Refraction, [&](const TVector3D& p) -> COLORREF {
      if (b.Width <= 0 || b.Height <= 0 || !b.Columns) return 0;
      double u, v;
      BitmapCoords(p, b.Corner[0], b.Corner[1], b.Corner[3], u, v);
      const int column = std::min(int(b.Width * v), b.Width - 1);
      const int row = std::min(int(b.Height * u), b.Height - 1);
      return b.Columns[column] ? b.Columns[column][row] : 0;
    });
  }
  void Bol(const TBolObject& bol);
  void Line(const TLineObject& l) { Line(l.Start, l.End, l.Color); }
  void Rect(const TRectObject& r) {
    for (int k = 0; k < 4; ++k) Line(r.Corner[k], r.Corner[(k + 1) % 4], r.Color);
  }
  // A box: the edges of its two faces, and the four that join them (the
  // editor's boxes have their faces at one depth each, so only the joining
  // edges ever cross the plane).
  void Box(const TBoxObject& b) {
    for (int k = 0; k < 4; ++k) Line(b.Corner[k], b.Corner[(k + 1) % 4], b.Color);
    for (int k = 0; k < 4; ++k) Line(b.Corner[4 + k], b.Corner[4 + (k + 1) % 4], b.Color);
    for (int k = 0; k < 4; ++k) Line(b.Corner[k], b.Corner[4 + k], b.Color);
  }

  RECT Changed() const { return changed_; }
  std::int64_t Points() const { return points_; }

 private:
  // Bars, triangles and bitmaps: the segment where the plane cuts the
  // figure of n corners, walked in unit steps.
  template <typename ColourAt>
  void Flat(const TVector3D* c, int n, const TVector3D& normal, float refraction, ColourAt colourAt);
  // The projection of a point at the depth of the slice.
  double ScreenX(const TVector3D& p) const { return cx_ + s_.Scale * p.x / (p.z + s_.EyeDistance); }
  double ScreenY(const TVector3D& p) const { return cy_ + s_.Scale * p.y / (p.z + s_.EyeDistance); }
  // Whether a point that truncates to (X, Y) lands on the picture.  Points
  // are plotted only below the top row: bars, triangles and bitmaps when Y
  // is above 0, bols when its whole part is.
  bool OnPicture(double X, double Y, double minY) const {
    return X > -1 && X < picture_->width() && Y > minY && Y < picture_->height();
  }
  static constexpr double kBelowTop = 0;      // Y > 0
  static constexpr double kWholeBelowTop = 1 - 0x1p-53;  // the double below 1: Y >= 1
  // Blends the colour over the picture's pixel by the transparency t
  // (0 opaque, 1 fully transparent).
  void Plot(double X, double Y, float r, float g, float b, float t);
  void Line(const TVector3D& start, const TVector3D& end, COLORREF color);
  // Where a line's end lands, projected as lines are (32-bit quotients);
  // false for an end too far off to draw.
  bool LineEnd(const TVector3D& p, int& x, int& y) const;
  void Touch(int x, int y) {
    changed_.left = std::min(changed_.left, x);
    changed_.top = std::min(changed_.top, y);
    changed_.right = std::max(changed_.right, x + 1);
    changed_.bottom = std::max(changed_.bottom, y + 1);
  }

  HDC dc_;
  platform::Surface* picture_;
  const TSweep& s_;
  const TDrawing& lamps_;
  double d_;
  std::int16_t cx_, cy_;
  double maxViewed_;
  RECT changed_ = {1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  std::int64_t points_ = 0;
};

void Slicer::Plot(double X, double Y, float r, float g, float b, float t) {
  const int x = int(X), y = int(Y);
  const COLORREF old = picture_->Get(x, y);
  const double keep = t, add = 1.0 - double(t);
  const COLORREF red = Byte(GetRValue(old) * keep + add * r);
  const COLORREF green = Byte(GetGValue(old) * keep + add * g);
  const COLORREF blue = Byte(GetBValue(old) * keep + add * b);
  picture_->Set(x, y, red | green << 8 | blue << 16);
  Touch(x, y);
  ++points_;
}

template <typename ColourAt>
void Slicer::Flat(const TVector3D* c, int n, const TVector3D& normal, float refraction, ColourAt colourAt) {
  const double d = d_;
  // Cut only when some edge, taken in order, rises across the plane.
  bool rises = false;
  for (int i = 0; i < n; ++i) rises = rises || (c[i].z < d && d < c[(i + 1) % n].z);
  if (!rises) return;

  // The first crossing starts the segment, the last one ends it.
  TVector3D start{}, end{};
  bool first = true;
  for (int i = 0; i < n; ++i) {
    const TVector3D& a = c[i];
    const TVector3D& b = c[(i + 1) % n];
    if (!((a.z < d && d < b.z) || (b.z < d && d < a.z))) continue;
    const double t = (d - a.z) / (b.z - a.z);
    const TVector3D p = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, d};
    if (first) {
      start = p;
      end = {p.x + 0.1, p.y + 0.1, p.z + 0.1};
      first = false;
    } else {
      end = p;
    }
  }

  // Unit steps from one unit past the start to about the end.
  const TVector3D span = Minus(end, start);
  const double length = Length(span);
  if (!(length <= kMostPointsPerCut)) return;
  const TVector3D u = {span.x / length, span.y / length, span.z / length};
  TVector3D p = start;
  for (double s = 0; s < 1; s += 1 / length) {
    p = {p.x + u.x, p.y + u.y, p.z + u.z};
    const double X = ScreenX(p), Y = ScreenY(p);
    if (!OnPicture(X, Y, kBelowTop)) continue;
    const COLORREF base = colourAt(p);
    const TFloatColor lit =
        ShadeFlat(p, normal, GetRValue(base), GetGValue(base), GetBValue(base), lamps_, std::int32_t(maxViewed_));
    Plot(X, Y, lit.Red, lit.Green, lit.Blue, refraction);
  }
}

void Slicer::Bol(const TBolObject& bol) {
  const TVector3D& C = bol.Center;
  const double r = bol.Radius, d = d_;
  if (!(C.z - r < d && d < C.z + r)) return;
  const float rho = float(std::sqrt(r * r - (C.z - d) * (C.z - d)));

  // The arc each type draws, and which way its lamp vectors point.
  float from = 0.0f;
  double to = 6.283185307;
  bool half = true;
  switch (bol.BolType) {
    case BOL_WHOLE: half = false; break;
    case BOL_LEFT_HALF: from = 1.5707963705062866f, to = 4.71238898; break;
    case BOL_RIGHT_HALF: from = 4.71238899230957f, to = 7.853981633974483; break;
    case BOL_LOWER_HALF: to = kPi; break;
    case BOL_UPPER_HALF: from = 3.1415927410125732f; break;
    default: half = false; break;
  }
  const bool highlight = bol.BolType == BOL_WHOLE;
  const double step = 1 / (2.0 * rho);
  if (!((to - from) / step <= kMostPointsPerCut)) return;

  for (float theta = from; theta < to;) {
    const TVector3D q = {C.x + rho * std::cos(double(theta)), C.y + rho * std::sin(double(theta)), d};
    const double X = ScreenX(q), Y = ScreenY(q);
    if (OnPicture(X, Y, kWholeBelowTop)) {
      const TVector3D inwards = Minus(C, q);
      const double inwardsLength = Length(inwards);
      float total = 0;
      for (std::int32_t i = 1; i <= lamps_.LightCount; ++i) {
        const TVector3D& L = lamps_.LightList[i]->Center;
        const TVector3D w = half ? Minus(q, L) : Minus(L, q);
        const double dist = Length(w);
        const double angle = Angle(Dot(inwards, w), dist * inwardsLength);
        const double f = Falloff(maxViewed_, dist);
        if (half)
          total = float(total + f * std::fabs(angle / kPi));
        else if (angle / kPi > 0)
          total = float(total + f * (angle / kPi) + (highlight ? 1 / (kPi - angle) : 0));
      }
      Plot(X, Y, Lit(GetRValue(bol.Color), total), Lit(GetGValue(bol.Color), total),
           Lit(GetBValue(bol.Color), total), bol.Attributes.Refraction);
    }
    const float next = float(theta + step);
    if (!(next > theta)) break;  // a step too small to move the angle
    theta = next;
  }
}

void Slicer::Line(const TVector3D& S, const TVector3D& E, COLORREF color) {
  const double d = d_;
  if (!((S.z < d && d < E.z) || (E.z < d && d < S.z))) return;
  const TVector3D dir = Minus(E, S);
  // The ends of the piece at depths d and d + step, each coordinate
  // multiplied before it is divided.
  const double near = d - S.z, far = d + s_.DepthStep - S.z;
  const TVector3D p1 = {S.x + dir.x * near / dir.z, S.y + dir.y * near / dir.z, S.z + dir.z * near / dir.z};
  const TVector3D p2 = {S.x + dir.x * far / dir.z, S.y + dir.y * far / dir.z, S.z + dir.z * far / dir.z};
  const double dirLength = Length(dir);
  double sum = 0;
  for (std::int32_t i = 1; i <= lamps_.LightCount; ++i) {
    const TVector3D w = Minus(p1, lamps_.LightList[i]->Center);
    const double dist = Length(w);
    sum += Falloff(maxViewed_, dist) * Angle(Dot(dir, w), dirLength * dist) / kPi;
  }
  const float light = float(sum);
  const COLORREF lit = Byte(Lit(GetRValue(color), light)) | Byte(Lit(GetGValue(color), light)) << 8 |
                       Byte(Lit(GetBValue(color), light)) << 16;

  // The piece goes from its near end up to, not including, its far end,
  // so that the pieces of consecutive slices join without overlap.  Where
  // both ends fall on one pixel (a line running along the depth, such as a
  // box edge that joins its faces) the pixel of the near end is set, or
  // nothing of the line would ever show.
  int x1, y1, x2, y2;
  if (!LineEnd(p1, x1, y1) || !LineEnd(p2, x2, y2)) return;
  TLineObject piece{};
  piece.Start = p1;
  piece.End = p2;
  piece.Color = lit;
  renderlib::DrawPlainLine3D(dc_, piece, s_.Scale, s_.EyeDistance, cx_, cy_);
  if (x1 == x2 && y1 == y2 && picture_->Contains(x1, y1)) picture_->Set(x1, y1, lit);
  Touch(std::min(x1, x2), std::min(y1, y2));
  Touch(std::max(x1, x2), std::max(y1, y2));
  ++points_;
}

bool Slicer::LineEnd(const TVector3D& p, int& x, int& y) const {
  double depth = p.z + s_.EyeDistance;
  if (depth == 0) depth = 0.0001;
  const float X = float(cx_ + s_.Scale * float(p.x / depth));
  const float Y = float(cy_ + s_.Scale * float(p.y / depth));
  // Ends far off the picture are not drawn at all.
  constexpr float kFar = 1 << 24;
  if (!(std::fabs(X) < kFar && std::fabs(Y) < kFar)) return false;
  x = int(X);
  y = int(Y);
  return true;
}

}  // namespace

bool PrepareScene(TDrawing& drawing) {
  if (!renderlib::ConvertSolidBoxArrayToBars(drawing)) return false;
  renderlib::PrepareScene(drawing);
  return true;
}

TFloatColor ShadeFlat(const TVector3D& p, const TVector3D& n, float r, float g, float b, const TDrawing& drawing,
                      std::int32_t maxViewed) {
  const double mv = maxViewed != 0 ? maxViewed : kDefaultMaxViewed;
  const double normalLength = Length(n);
  TFloatColor c{0, 0, 0};
  for (std::int32_t i = 1; i <= drawing.LightCount; ++i) {
    const TVector3D v = Minus(p, drawing.LightList[i]->Center);
    const double dist = Length(v);
    const double k = Falloff(mv, dist) * std::fabs(Angle(Dot(n, v), dist * normalLength) / kPi);
    c.Red = float(c.Red + r * k);
    c.Green = float(c.Green + g * k);
    c.Blue = float(c.Blue + b * k);
  }
  c.Red = std::min(c.Red, 255.0f);
  c.Green = std::min(c.Green, 255.0f);
  c.Blue = std::min(c.Blue, 255.0f);
  return c;
}

void BitmapCoords(const TVector3D& p, const TVector3D& c0, const TVector3D& c1, const TVector3D& c3, double& u,
                  double& v) {
  auto nonZero = [](TVector3D e) {
    for (double* x : {&e.x, &e.y, &e.z})
      if (*x == 0) *x = 0.0001;
    return e;
  };
  const TVector3D A = nonZero(Minus(c1, c0)), B = nonZero(Minus(c3, c0));
  u = ((p.y - c0.y) * B.x - (p.x - c0.x) * B.y) / (A.y * B.x - A.x * B.y);
  v = (p.z - c0.z - u * A.z) / B.z;
  // Within the picture; a coordinate the edges could not fix starts it.
  auto within = [](double x) { return x > 1 ? 1.0 : x >= 0 ? x : 0.0; };
  u = within(u * 0.9);
  v = within(v * 0.9);
}

// ---- the sweep ------------------------------------------------------------------------

namespace {

// The slice at depth d of what visit hands the slicer, and where it drew.
template <typename Visit>
RECT Slice(const TSweep& sweep, HDC picture, double d, std::int64_t& points, Visit visit) {
  points = 0;
  if (!sweep.Drawing || !platform::SurfaceOfDC(picture)) return RECT{0, 0, 0, 0};
  Slicer slice(picture, sweep, d);
  visit(slice, *sweep.Drawing);
  points = slice.Points();
  RECT changed = slice.Changed();
  const platform::Surface& s = *platform::SurfaceOfDC(picture);
  changed.left = std::max(changed.left, 0);
  changed.top = std::max(changed.top, 0);
  changed.right = std::min(changed.right, s.width());
  changed.bottom = std::min(changed.bottom, s.height());
  if (changed.left >= changed.right || changed.top >= changed.bottom) changed = RECT{0, 0, 0, 0};
  return changed;
}

}  // namespace

void TSweep::Start(float startDepth, float depthStep) {
  Depth = startDepth;
  DepthStep = depthStep;
  Sort();
}

void TSweep::SetDrawing(const TDrawing* drawing) {
  Drawing = drawing;
  sorted_ = false;
}

TSweep::TStep TSweep::Tick(HDC picture) {
  Depth = float(Depth - DepthStep);
  TStep step;
  step.depth = Depth;
  step.finished = EndDepth >= Depth;
  if (!sorted_ || sortedFor_ != Drawing) Sort();
  Follow(Depth);
  step.tried = std::int64_t(cut_.size());
  step.changed = Slice(*this, picture, Depth, step.points, [&](Slicer& slice, const TDrawing&) {
    for (std::size_t n = 0; n < cut_.size(); ++n) {
      // The records lie all over the heap: the one a few turns ahead is
      // fetched while this one is drawn.
      if (n + 4 < cut_.size()) __builtin_prefetch(records_[cut_[n + 4]].record);
      const TRecord& r = records_[cut_[n]];
      switch (r.kind) {
        case TKind::Bar: slice.Bar(*static_cast<const TBarObject*>(r.record)); break;
        case TKind::Triangle: slice.Triangle(*static_cast<const TTriangleObject*>(r.record)); break;
        case TKind::Bitmap: slice.Bitmap(*static_cast<const TBitmapObject*>(r.record)); break;
        case TKind::Bol: slice.Bol(*static_cast<const TBolObject*>(r.record)); break;
        case TKind::Line: slice.Line(*static_cast<const TLineObject*>(r.record)); break;
        case TKind::Rect: slice.Rect(*static_cast<const TRectObject*>(r.record)); break;
        case TKind::Box: slice.Box(*static_cast<const TBoxObject*>(r.record)); break;
      }
    }
  });
  return step;
}

RECT TSweep::DrawSlice(HDC picture, double d) {
  std::int64_t points;
  return Slice(*this, picture, d, points, [](Slicer& slice, const TDrawing& dr) {
    for (std::int32_t i = 1; i <= dr.BarCount; ++i) slice.Bar(*dr.BarList[i]);
    for (std::int32_t i = 1; i <= dr.TriangleCount; ++i) slice.Triangle(*dr.TriangleList[i]);
    for (std::int32_t i = 1; i <= dr.BitmapCount; ++i) slice.Bitmap(*dr.BitmapList[i]);
    for (std::int32_t i = 1; i <= dr.BolCount; ++i) slice.Bol(*dr.BolList[i]);
    for (std::int32_t i = 1; i <= dr.LinesCount; ++i) slice.Line(*dr.LinesList[i]);
    for (std::int32_t i = 1; i <= dr.RectCount; ++i) slice.Rect(*dr.RectList[i]);
    for (std::int32_t i = 1; i <= dr.BoxCount; ++i) slice.Box(*dr.BoxList[i]);
  });
}

void TSweep::Sort() {
  records_.clear();
  byFarthest_.clear();
  cut_.clear();
  entered_ = 0;
  following_ = false;
  sorted_ = true;
  sortedFor_ = Drawing;
  if (!Drawing) return;
  const TDrawing& dr = *Drawing;
  // In the order the slices draw them; those no depth cuts left out.
  auto add = [&](TKind kind, const void* record, TDepthRange range) {
    if (range.nearest < range.farthest) records_.push_back({range, record, kind});
  };
  for (std::int32_t i = 1; i <= dr.BarCount; ++i) add(TKind::Bar, dr.BarList[i], RangeOf(dr.BarList[i]->Corner, 4));
  for (std::int32_t i = 1; i <= dr.TriangleCount; ++i)
    add(TKind::Triangle, dr.TriangleList[i], RangeOf(dr.TriangleList[i]->Corner, 3));
  for (std::int32_t i = 1; i <= dr.BitmapCount; ++i)
    add(TKind::Bitmap, dr.BitmapList[i], RangeOf(dr.BitmapList[i]->Corner, 4));
  for (std::int32_t i = 1; i <= dr.BolCount; ++i) add(TKind::Bol, dr.BolList[i], RangeOf(*dr.BolList[i]));
  for (std::int32_t i = 1; i <= dr.LinesCount; ++i) {
    const TVector3D ends[2] = {dr.LinesList[i]->Start, dr.LinesList[i]->End};
    add(TKind::Line, dr.LinesList[i], RangeOf(ends, 2));
  }
  for (std::int32_t i = 1; i <= dr.RectCount; ++i) add(TKind::Rect, dr.RectList[i], RangeOf(dr.RectList[i]->Corner, 4));
  for (std::int32_t i = 1; i <= dr.BoxCount; ++i) add(TKind::Box, dr.BoxList[i], RangeOf(dr.BoxList[i]->Corner, 8));

  byFarthest_.resize(records_.size());
  for (std::size_t k = 0; k < records_.size(); ++k) byFarthest_[k] = std::int32_t(k);
  std::sort(byFarthest_.begin(), byFarthest_.end(), [&](std::int32_t a, std::int32_t b) {
    return records_[a].range.farthest > records_[b].range.farthest;
  });
}

void TSweep::Follow(double d) {
  auto nearest = [&](std::int32_t k) { return records_[k].range.nearest; };
  auto farthest = [&](std::int32_t k) { return records_[k].range.farthest; };
  if (!following_ || !(d <= followed_)) {
    // A first slice, or the plane went back: every record is looked at.
    cut_.clear();
    for (std::int32_t k = 0; k < std::int32_t(records_.size()); ++k)
      if (nearest(k) < d && d < farthest(k)) cut_.push_back(k);
    const auto beyond = [&](std::int32_t k) { return farthest(k) > d; };
    entered_ = std::size_t(std::partition_point(byFarthest_.begin(), byFarthest_.end(), beyond) - byFarthest_.begin());
  } else {
    // The plane came nearer: the records it has left behind go, and those
    // whose far ends it has passed come, in the drawing's order.
    cut_.erase(std::remove_if(cut_.begin(), cut_.end(), [&](std::int32_t k) { return !(nearest(k) < d); }),
               cut_.end());
    const std::size_t kept = cut_.size();
    for (; entered_ < byFarthest_.size() && farthest(byFarthest_[entered_]) > d; ++entered_)
      if (nearest(byFarthest_[entered_]) < d) cut_.push_back(byFarthest_[entered_]);
    if (cut_.size() > kept) {
      std::sort(cut_.begin() + std::ptrdiff_t(kept), cut_.end());
      std::inplace_merge(cut_.begin(), cut_.begin() + std::ptrdiff_t(kept), cut_.end());
    }
  }
  following_ = true;
  followed_ = d;
}

}  // namespace render
