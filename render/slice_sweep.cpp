// The cutting-plane sweep: slicing, lamp shading, blending and plotting.
#include "render/slice_sweep.h"

#include <algorithm>
#include <cmath>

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
  void Line(const TVector3D& start, const TVector3D& end, COLORREF color);

  RECT Changed() const { return changed_; }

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

void TSweep::Start(float startDepth, float depthStep) {
  Depth = startDepth;
  DepthStep = depthStep;
}

TSweep::TStep TSweep::Tick(HDC picture) {
  Depth = float(Depth - DepthStep);
  TStep step;
  step.depth = Depth;
  step.finished = EndDepth >= Depth;
  step.changed = DrawSlice(picture, Depth);
  return step;
}

RECT TSweep::DrawSlice(HDC picture, double d) {
  if (!Drawing || !platform::SurfaceOfDC(picture)) return RECT{0, 0, 0, 0};
  const TDrawing& dr = *Drawing;
  Slicer slice(picture, *this, d);
  for (std::int32_t i = 1; i <= dr.BarCount; ++i) slice.Bar(*dr.BarList[i]);
  for (std::int32_t i = 1; i <= dr.TriangleCount; ++i) slice.Triangle(*dr.TriangleList[i]);
  for (std::int32_t i = 1; i <= dr.BitmapCount; ++i) slice.Bitmap(*dr.BitmapList[i]);
  for (std::int32_t i = 1; i <= dr.BolCount; ++i) slice.Bol(*dr.BolList[i]);
  for (std::int32_t i = 1; i <= dr.LinesCount; ++i) {
    const TLineObject& l = *dr.LinesList[i];
    slice.Line(l.Start, l.End, l.Color);
  }
  for (std::int32_t i = 1; i <= dr.RectCount; ++i) {
    const TRectObject& r = *dr.RectList[i];
    for (int k = 0; k < 4; ++k) slice.Line(r.Corner[k], r.Corner[(k + 1) % 4], r.Color);
  }
  // A box: the edges of its two faces, and the four that join them (the
  // editor's boxes have their faces at one depth each, so only the joining
  // edges ever cross the plane).
  for (std::int32_t i = 1; i <= dr.BoxCount; ++i) {
    const TBoxObject& b = *dr.BoxList[i];
    for (int k = 0; k < 4; ++k) slice.Line(b.Corner[k], b.Corner[(k + 1) % 4], b.Color);
    for (int k = 0; k < 4; ++k) slice.Line(b.Corner[4 + k], b.Corner[4 + (k + 1) % 4], b.Color);
    for (int k = 0; k < 4; ++k) slice.Line(b.Corner[k], b.Corner[4 + k], b.Color);
  }
  RECT changed = slice.Changed();
  const platform::Surface& s = *platform::SurfaceOfDC(picture);
  changed.left = std::max(changed.left, 0);
  changed.top = std::max(changed.top, 0);
  changed.right = std::min(changed.right, s.width());
  changed.bottom = std::min(changed.bottom, s.height());
  if (changed.left >= changed.right || changed.top >= changed.bottom) changed = RECT{0, 0, 0, 0};
  return changed;
}

}  // namespace render
