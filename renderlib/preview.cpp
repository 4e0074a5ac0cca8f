// The perspective wire preview: the line routine, the drawers of every
// object kind and of the walls, the solid-box and rect conversions, and
// where a line reaches z = 0.
#include "renderlib/preview.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "renderlib/ray_math.h"
#include "scene/allocation.h"
#include "scene/bol_halves.h"
#include "winapi/gdi.h"

namespace renderlib {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kLitPieces = 11;
// Stands for the slope of an edge with no extent across the near plane's
// crossing axis.
constexpr double kVerticalSlope = 1e7;

// Along the straight line through (a0, z0) and (a1, z1), the a at which it
// reaches z: from the slope m = (z1 - z0) / (a1 - a0), kVerticalSlope where
// a does not change, and 0 where the slope is 0.
double PlaneCrossing(double a0, double z0, double a1, double z1, double z) {
  const double m = a1 == a0 ? kVerticalSlope : (z1 - z0) / (a1 - a0);
  const double b = z0 - m * a0;
  return m == 0 ? 0.0 : (z - b) / m;
}

struct ScreenPoint {
  int x, y;
};

// A device coordinate: the whole part, kept inside the 32-bit range.
int Device(long double v) { return TruncateToInt32(v); }

ScreenPoint Project(const TVector3D& p, double scale, double eye, int cx, int cy, double floor = 0.001) {
  const double d = p.z + eye;
  const double qx = std::fabs(d) > 0.001 ? p.x / d : p.x / floor;
  const double qy = std::fabs(d) > 0.001 ? p.y / d : p.y / floor;
  return {Device(cx + scale * qx), Device(cy + scale * qy)};
}

void Mark(HDC dc, ScreenPoint p) {
  Rectangle(dc, p.x - kSelectionMark, p.y - kSelectionMark, p.x + kSelectionMark, p.y + kSelectionMark);
}

// The square with the white stock brush, the previous brush put back.
void WhiteMark(HDC dc, ScreenPoint p) {
  HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Mark(dc, p);
  SelectObject(dc, old);
}

// A channel as a pen's byte: cut to its whole part, inside 0..255.
BYTE Channel(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return BYTE(v);
}

double LampDistance(const TBolObject& lamp, const TVector3D& p) {
  return double(std::sqrt(Square(lamp.Center.x - p.x) + Square(lamp.Center.y - p.y) + Square(lamp.Center.z - p.z)));
}

// The line's own colour weighed by every lamp's light at p, each channel
// then limited to 255 and after that to 0.
struct LitColor {
  float r = 0, g = 0, b = 0;
};
LitColor LampLight(const TVector3D& p, COLORREF color, std::int16_t lampCount, TBolObject** lamps,
                   std::uint16_t range) {
  LitColor c;
  for (int i = 1; i <= lampCount && lamps; ++i) {
    if (!lamps[i]) continue;
    const double f = (double(range) - LampDistance(*lamps[i], p)) / range;
    c.r = float(c.r + GetRValue(color) * f);
    c.g = float(c.g + GetGValue(color) * f);
    c.b = float(c.b + GetBValue(color) * f);
  }
  for (float* v : {&c.r, &c.g, &c.b}) {
    if (*v > 255) *v = 255;
    if (*v < 0) *v = 0;
  }
  return c;
}

void PlainSegment(HDC dc, COLORREF color, ScreenPoint from, ScreenPoint to, bool markFrom, bool markTo) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveTo(dc, from.x, from.y);
  if (markFrom) Mark(dc, from);
  LineTo(dc, to.x, to.y);
  if (markTo) Mark(dc, to);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Eleven pieces from `from` to `to`, the pen's colour stepping from the
// start's light to the end's; a channel that reaches 0 or 255 stays there.
void LitSegment(HDC dc, ScreenPoint from, ScreenPoint to, LitColor start, LitColor end) {
  const double dx = double(to.x - from.x) / kLitPieces, dy = double(to.y - from.y) / kLitPieces;
  const float steps[3] = {(end.r - start.r) / kLitPieces, (end.g - start.g) / kLitPieces,
                          (end.b - start.b) / kLitPieces};
  float channel[3] = {start.r, start.g, start.b};
  double x = from.x, y = from.y;
  for (int piece = 0; piece < kLitPieces; ++piece) {
    MoveTo(dc, Device(x), Device(y));
    x += dx;
    y += dy;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(Channel(channel[0]), Channel(channel[1]), Channel(channel[2])));
    HGDIOBJ old = SelectObject(dc, pen);
    LineTo(dc, Device(x), Device(y));
    SelectObject(dc, old);
    DeleteObject(pen);
    for (int k = 0; k < 3; ++k)
      if (channel[k] > 0 && channel[k] < 255) channel[k] += steps[k];
  }
}

// Where the segment crosses z = near, projected onto the near plane.
ScreenPoint NearCrossing(const TVector3D& s, const TVector3D& e, double nearZ, double scale, double eye, int cx,
                         int cy) {
  const double xNear = PlaneCrossing(s.x, s.z, e.x, e.z, nearZ), yNear = PlaneCrossing(s.y, s.z, e.y, e.z, nearZ);
  return {Device(cx + scale * xNear / (nearZ + eye)), Device(cy + scale * yNear / (nearZ + eye))};
}

TLineObject Segment(const TVector3D& a, const TVector3D& b, COLORREF color, std::int16_t selected) {
  TLineObject line{};
  line.Start = a;
  line.End = b;
  line.Color = color;
  line.Selected = selected;
  return line;
}

// The view arguments every edge drawer hands on unchanged.
struct View {
  HDC dc;
  double scale, eye;
  std::int16_t cx, cy;
  double nearZ;
  std::int16_t drawMode, lampCount;
  TBolObject** lamps;
  std::uint16_t lampRange;
  TLineDrawer line;

  void Edge(const TVector3D& a, const TVector3D& b, COLORREF color, std::int16_t selected) const {
    line(dc, Segment(a, b, color, selected), scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange);
  }
};

constexpr int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// The circles of a bol and the spokes of a lamp step through the angles
// 0, 0.5, ..., 6.0 (counted in floats, 13 values up to 2 pi), and a bol's
// also through the angle before each, from -0.5: their sines and cosines,
// taken once in doubles, angle (k - 1) * 0.5 at index k.
constexpr int kSphereSteps = 13;
static_assert((kSphereSteps - 1) * 0.5 <= kTwoPi && kSphereSteps * 0.5 > kTwoPi);
struct SphereAngles {
  double sine[kSphereSteps + 1], cosine[kSphereSteps + 1];
};
const SphereAngles& TheSphereAngles() {
  static const SphereAngles angles = [] {
    SphereAngles a{};
    for (int k = 0; k <= kSphereSteps; ++k) {
      const double angle = double(float(k - 1) * 0.5f);
      a.sine[k] = std::sin(angle);
      a.cosine[k] = std::cos(angle);
    }
    return a;
  }();
  return angles;
}

// The point of a sphere at the angles of indices (theta, phi) in the family
// around the y axis, which both the bol's second family and the lamp's
// spokes use, and in the family around the z axis.
TVector3D AroundY(const TVector3D& c, double r, const SphereAngles& a, int theta, int phi) {
  return {c.x + r * a.cosine[phi] * a.sine[theta], c.y + r * a.cosine[theta],
          c.z + r * a.sine[phi] * a.sine[theta]};
}
TVector3D AroundZ(const TVector3D& c, double r, const SphereAngles& a, int theta, int phi) {
  return {c.x + r * a.cosine[phi] * a.sine[theta], c.y + r * a.sine[phi] * a.sine[theta],
          c.z + r * a.cosine[theta]};
}

}  // namespace

// ---- the line routine ---------------------------------------------------------------

void DrawLine3D(HDC dc, TLineObject line, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange) {
  const TVector3D& s = line.Start;
  const TVector3D& e = line.End;
  const bool selected = line.Selected == 1;
  if (drawMode != 0 && drawMode != 1) return;

  // Step 1: both ends beyond the near plane.
  if (s.z > nearZ && e.z > nearZ) {
    if (drawMode == 0) {
      PlainSegment(dc, line.Color, Project(s, scale, eye, cx, cy), Project(e, scale, eye, cx, cy), selected, selected);
      return;
    }
    const ScreenPoint from = Project(s, scale, eye, cx, cy), to = Project(e, scale, eye, cx, cy, 0.0001);
    if (selected) {
      Mark(dc, from);
      Mark(dc, to);
    }
    LitSegment(dc, from, to, LampLight(s, line.Color, lampCount, lamps, lampRange),
               LampLight(e, line.Color, lampCount, lamps, lampRange));
    return;
  }

  // Step 2: one end beyond, the other in front: drawn from the far end to
  // where the segment crosses the near plane.  An end exactly on the plane
  // counts as neither, so such a segment is not drawn.
  const bool startBeyond = s.z > nearZ && e.z < nearZ;
  const bool endBeyond = e.z > nearZ && s.z < nearZ;
  if (!startBeyond && !endBeyond) return;
  const TVector3D& far = startBeyond ? s : e;
  const TVector3D& other = startBeyond ? e : s;
  const ScreenPoint from = Project(far, scale, eye, cx, cy);
  const ScreenPoint cut = NearCrossing(s, e, nearZ, scale, eye, cx, cy);
  if (drawMode == 0) {
    PlainSegment(dc, line.Color, from, cut, selected, false);
    return;
  }
  if (selected) Mark(dc, from);
  LitSegment(dc, from, cut, LampLight(far, line.Color, lampCount, lamps, lampRange),
             LampLight(other, line.Color, lampCount, lamps, lampRange));
}

// ---- edge drawers -------------------------------------------------------------------

namespace {

// The edges of each kind, handed to edge(start, end) in drawing order.
template <class Edge>
void TriangleEdges(const TTriangleObject& t, Edge edge) {
  static constexpr int kEdges[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (const auto& p : kEdges) edge(t.Corner[p[0]], t.Corner[p[1]]);
}

template <class Edge>
void RectangleEdges(const TRectObject& r, Edge edge) {
  static constexpr int kEdges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  for (const auto& p : kEdges) edge(r.Corner[p[0]], r.Corner[p[1]]);
}

template <class Edge>
void BarEdges(const TBarObject& b, Edge edge) {
  static constexpr int kEdges[6][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 0}, {1, 3}};
  for (const auto& p : kEdges) edge(b.Corner[p[0]], b.Corner[p[1]]);
}

template <class Edge>
void BoxEdges(const TBoxObject& b, Edge edge) {
  for (const auto& p : kBoxEdges) edge(b.Corner[p[0]], b.Corner[p[1]]);
}

template <class Edge>
void SolidBoxEdges(const TBoxObject& b, Edge edge) {
  static constexpr int kDiagonals[4][2] = {{0, 6}, {1, 7}, {2, 4}, {3, 5}};
  BoxEdges(b, edge);
  for (const auto& p : kDiagonals) edge(b.Corner[p[0]], b.Corner[p[1]]);
}

template <class Edge>
void DiscEdges(const TDiscObject& d, Edge edge) {
  for (int i = 0; i < 8; ++i) {
    edge(d.Center, d.Rim[i]);
    edge(d.Rim[i == 0 ? 7 : i - 1], d.Rim[i]);
  }
}

// A bol's circles as pairs of arcs, theta by theta: the points about z and
// about y at the angles phi from the one before the first, each arc
// running from phi back to the angle before it.
constexpr int kArcPoints = kSphereSteps + 1;
template <class Arcs>
void BolArcs(const TBolObject& bol, double nearZ, Arcs arcs) {
  const TVector3D& c = bol.Center;
  const double r = bol.Radius;
  if (!(c.z - r > nearZ)) return;
  const SphereAngles& a = TheSphereAngles();
  TVector3D z[kArcPoints], y[kArcPoints];
  for (int theta = 1; theta <= kSphereSteps; ++theta) {
    for (int phi = 0; phi <= kSphereSteps; ++phi) {
      z[phi] = AroundZ(c, r, a, theta, phi);
      y[phi] = AroundY(c, r, a, theta, phi);
    }
    arcs(z, y);
  }
}

template <class Edge>
void BolEdges(const TBolObject& bol, double nearZ, Edge edge) {
  const TVector3D& c = bol.Center;
  const bool whole = bol.BolType == BOL_WHOLE;
  BolArcs(bol, nearZ, [&](const TVector3D* z, const TVector3D* y) {
    for (int phi = 1; phi <= kSphereSteps; ++phi) {
      if (whole || scene::HalfShows(bol.BolType, c, z[phi], z[phi - 1])) edge(z[phi], z[phi - 1]);
      if (whole || scene::HalfShows(bol.BolType, c, y[phi], y[phi - 1])) edge(y[phi], y[phi - 1]);
    }
  });
}

template <class Edge>
void LampEdges(const TBolObject& lamp, double nearZ, Edge edge) {
  const TVector3D& c = lamp.Center;
  const double r = lamp.Radius;
  if (!(c.z - r > nearZ)) return;
  const SphereAngles& a = TheSphereAngles();
  for (int theta = 1; theta <= kSphereSteps; ++theta)
    for (int phi = 1; phi <= kSphereSteps; ++phi) edge(AroundY(c, r, a, theta, phi), c);
}

// Each edge of the record as a line for the view's line routine.
template <class Record>
auto LinesOf(const View& view, const Record& record) {
  return [&view, &record](const TVector3D& a, const TVector3D& b) {
    view.Edge(a, b, record.Color, record.Selected);
  };
}
auto SegmentsTo(TSegmentSink& sink) {
  return [&sink](const TVector3D& a, const TVector3D& b) { sink.Segment(a, b); };
}

}  // namespace

void DrawTriangle3D(HDC dc, TTriangleObject t, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                    std::uint16_t lampRange, TLineDrawer line) {
  const View view{dc, scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange, line};
  TriangleEdges(t, LinesOf(view, t));
}

void DrawRectangle3D(HDC dc, TRectObject r, double scale, double eye, std::int16_t cx, std::int16_t cy,
                     double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                     std::uint16_t lampRange, TLineDrawer line) {
  const View view{dc, scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange, line};
  RectangleEdges(r, LinesOf(view, r));
}

void DrawBar3D(HDC dc, TBarObject b, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange,
               TLineDrawer line) {
  const View view{dc, scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange, line};
  BarEdges(b, LinesOf(view, b));
}

void DrawBox3D(HDC dc, TBoxObject b, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange,
               TLineDrawer line) {
  const View view{dc, scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange, line};
  BoxEdges(b, LinesOf(view, b));
}

void DrawSolidBox3D(HDC dc, TBoxObject b, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                    std::uint16_t lampRange, TLineDrawer line) {
  const View view{dc, scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange, line};
  SolidBoxEdges(b, LinesOf(view, b));
}

void DrawDisc3D(HDC dc, TDiscObject d, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange,
                TLineDrawer line) {
  const View view{dc, scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange, line};
  DiscEdges(d, LinesOf(view, d));
}

void DrawBol3D(HDC dc, TBolObject bol, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange,
               TLineDrawer line) {
  const View view{dc, scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange, line};
  BolEdges(bol, nearZ, LinesOf(view, bol));
}

void DrawLamp3D(HDC dc, TBolObject lamp, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                TLineDrawer line) {
  const View view{dc, scale, eye, cx, cy, nearZ, 0, 0, nullptr, 0, line};
  LampEdges(lamp, nearZ, LinesOf(view, lamp));
}

void DrawTriangle3D(const TTriangleObject& t, TSegmentSink& sink) { TriangleEdges(t, SegmentsTo(sink)); }
void DrawRectangle3D(const TRectObject& r, TSegmentSink& sink) { RectangleEdges(r, SegmentsTo(sink)); }
void DrawBar3D(const TBarObject& b, TSegmentSink& sink) { BarEdges(b, SegmentsTo(sink)); }
void DrawBox3D(const TBoxObject& b, TSegmentSink& sink) { BoxEdges(b, SegmentsTo(sink)); }
void DrawSolidBox3D(const TBoxObject& b, TSegmentSink& sink) { SolidBoxEdges(b, SegmentsTo(sink)); }
void DrawBol3D(const TBolObject& bol, double nearZ, TSegmentSink& sink) {
  if (bol.BolType != BOL_WHOLE) {
    BolEdges(bol, nearZ, SegmentsTo(sink));
    return;
  }
  BolArcs(bol, nearZ, [&sink](const TVector3D* z, const TVector3D* y) { sink.Arcs(z, y, kArcPoints); });
}

void TSegmentSink::Arcs(const TVector3D* first, const TVector3D* second, int count) {
  for (int k = 1; k < count; ++k) {
    Segment(first[k], first[k - 1]);
    Segment(second[k], second[k - 1]);
  }
}
void DrawLamp3D(const TBolObject& lamp, double nearZ, TSegmentSink& sink) {
  LampEdges(lamp, nearZ, SegmentsTo(sink));
}

// ---- points, tags, pictures, walls ---------------------------------------------------

void DrawPoint3D(HDC dc, TPointObject point, double scale, double eye, std::int16_t cx, std::int16_t cy,
                 double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                 std::uint16_t lampRange) {
  const TVector3D& p = point.Position;
  if (!(p.z > nearZ)) return;
  const ScreenPoint at = Project(p, scale, eye, cx, cy);
  const bool selected = point.Selected == 1;
  if (drawMode == 0) {
    SetPixel(dc, at.x, at.y, point.Color);
    if (selected) WhiteMark(dc, at);
  } else if (drawMode == 1) {
    double sum[3] = {0, 0, 0};
    for (int i = 1; i <= lampCount && lamps; ++i) {
      if (!lamps[i]) continue;
      const double f = (double(lampRange) - LampDistance(*lamps[i], p)) / lampRange;
      sum[0] += GetRValue(point.Color) * f;
      sum[1] += GetGValue(point.Color) * f;
      sum[2] += GetBValue(point.Color) * f;
    }
    if (selected)
      WhiteMark(dc, at);
    else
      SetPixel(dc, at.x, at.y, RGB(Channel(sum[0]), Channel(sum[1]), Channel(sum[2])));
  }
}

void DrawTag3D(HDC dc, TTagObject tag, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ) {
  const TVector3D& p = tag.Position;
  if (!(p.z > nearZ)) return;
  // No divisor floor here.
  const double d = p.z + eye;
  const ScreenPoint at{Device(cx + scale * p.x / d), Device(cy + scale * p.y / d)};
  TextOut(dc, at.x, at.y, tag.Text, int(strnlen(tag.Text, sizeof tag.Text)));
  if (tag.Selected == 1) WhiteMark(dc, at);
}

void DrawPicture3D(HDC dc, TBitmapObject bitmap, double scale, double eye, std::int16_t cx, std::int16_t cy,
                   double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                   std::uint16_t lampRange) {
  const TVector3D* c = bitmap.Corner;
  if (bitmap.BitmapPoints > 0 && bitmap.Width > 0 && bitmap.Height > 0 && bitmap.Columns) {
    const TVector3D a{c[1].x - c[0].x, c[1].y - c[0].y, c[1].z - c[0].z};
    const TVector3D b{c[3].x - c[0].x, c[3].y - c[0].y, c[3].z - c[0].z};
    // Both steps accumulate in doubles: 50 values each, 0 to 0.98.
    for (double s = 0; s <= 1; s += 0.02) {
      const int column = std::min(int(bitmap.Width * s), bitmap.Width - 1);
      const COLORREF* pixels = bitmap.Columns[column];
      if (!pixels) continue;
      for (double t = 0; t <= 1; t += 0.02) {
        TPointObject point{};
        point.Position = {c[0].x + s * b.x + t * a.x, c[0].y + s * b.y + t * a.y, c[0].z + s * b.z + t * a.z};
        point.Color = pixels[std::min(int(bitmap.Height * t), bitmap.Height - 1)];
        DrawPoint3D(dc, point, scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange);
      }
    }
  }
  TRectObject outline{};
  std::memcpy(outline.Corner, c, sizeof outline.Corner);
  outline.Color = kPictureOutline;
  outline.Selected = bitmap.Selected;
  DrawRectangle3D(dc, outline, scale, eye, cx, cy, nearZ, drawMode, lampCount, lamps, lampRange);
}

void DrawWalls3D(HDC dc, const TWalls& walls, double zNear, double zFar, double xMin, double xMax, double yMin,
                 double yMax, double scale, double eye, std::int16_t cx, std::int16_t cy, std::int16_t drawMode,
                 std::int16_t lampCount, TBolObject** lamps, double lampRange) {
  const std::uint16_t range = std::uint16_t(TruncateToInt32(lampRange));
  auto dot = [&](double x, double y, double z, COLORREF color) {
    TPointObject p{};
    p.Position = {x, y, z};
    p.Color = color;
    DrawPoint3D(dc, p, scale, eye, cx, cy, zNear, drawMode, lampCount, lamps, range);
  };
  const long z0 = TruncateToInt32(zNear), x0 = TruncateToInt32(xMin), y0 = TruncateToInt32(yMin);
  if (walls.UseFloor == 1 || walls.UseSky == 1) {
    for (long z = z0; z <= zFar; z += 30)
      for (long x = x0; x <= xMax; x += 15) {
        if (walls.UseSky == 1) dot(x, yMin, z, walls.SkyColor);
        if (walls.UseFloor == 1) dot(x, yMax, z, walls.FloorColor);
      }
  }
  if (walls.UseLeft == 1 || walls.UseRight == 1) {
    for (long z = z0; z <= zFar; z += 30)
      for (long y = y0; y <= yMax; y += 15) {
        if (walls.UseLeft == 1) dot(xMin, y, z, walls.LeftColor);
        if (walls.UseRight == 1) dot(xMax, y, z, walls.RightColor);
      }
  }
  if (walls.UseBack == 1) {
    for (long x = x0; x < xMax; x += 15)
      for (long y = y0; y < yMax; y += 15) dot(x, y, zFar + 3.0, walls.BackColor);
  }
}

// ---- render's plain segments ----------------------------------------------------------

void DrawPlainLine3D(HDC dc, TLineObject line, double scale, double eye, std::int16_t cx, std::int16_t cy) {
  auto project = [&](const TVector3D& p) {
    double d = p.z + eye;
    if (d == 0) d = 0.0001;
    const float X = float(cx + scale * float(p.x / d));
    const float Y = float(cy + scale * float(p.y / d));
    return ScreenPoint{Device(X), Device(Y)};
  };
  HPEN pen = CreatePen(PS_SOLID, 1, line.Color);
  HGDIOBJ old = SelectObject(dc, pen);
  const ScreenPoint a = project(line.Start), b = project(line.End);
  MoveTo(dc, a.x, a.y);
  LineTo(dc, b.x, b.y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// ---- solid boxes into bars, rects into lines ------------------------------------------

namespace {

// Replaces every record of one list by kPieces new records appended to
// another, which is rebuilt with room for records x kPieces + its count +
// spare entries; piece(record, k, made) fills the k-th new record.
// Everything is allocated before anything changes, so that a shortage
// leaves both lists as they were.
template <int kPieces, typename From, typename To, typename Piece>
bool ReplaceByPieces(From**& from, std::int32_t& fromCount, To**& to, std::int32_t& toCount, int spare, Piece piece) {
  if (fromCount <= 0) return true;
  const std::int64_t room = std::int64_t(fromCount) * kPieces + toCount + spare;
  if (room > INT32_MAX) return false;
  To** list = scene::NewZeroed<To*>(std::size_t(room));
  if (!list) return false;
  std::vector<To*> made;
  made.reserve(std::size_t(fromCount) * kPieces);
  for (std::int64_t k = 0; k < std::int64_t(fromCount) * kPieces; ++k) {
    To* record = scene::NewZeroed<To>();
    if (!record) {
      for (To* r : made) scene::Free(r);
      scene::Free(list);
      return false;
    }
    made.push_back(record);
  }

  for (std::int32_t i = 1; i <= toCount; ++i) list[i] = to[i];
  std::int32_t n = toCount;
  std::size_t next = 0;
  for (std::int32_t i = 1; i <= fromCount; ++i) {
    for (int k = 0; k < kPieces; ++k) {
      To* record = made[next++];
      piece(*from[i], k, *record);
      list[++n] = record;
    }
    scene::Free(from[i]);
  }
  scene::Free(from);
  from = nullptr;
  fromCount = 0;
  scene::Free(to);
  to = list;
  toCount = n;
  return true;
}

// The same on a drawing's lists, keeping its capacities true to the new
// lists: a list of capacity N has N + 1 entries, and a null list has
// capacity 0 and grows on its first add.
template <typename Convert>
bool ReplaceInDrawing(std::int32_t& fromCapacity, std::int32_t fromCount, std::int32_t& toCapacity,
                      std::int64_t room, Convert convert) {
  if (fromCount <= 0) return true;
  if (!convert()) return false;
  toCapacity = std::int32_t(room - 1);
  fromCapacity = 0;
  return true;
}

constexpr int kBoxFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 4, 7, 3}, {0, 4, 5, 1}, {3, 7, 6, 2}, {1, 5, 6, 2}};
constexpr int kBarsPerBox = 6, kBarListSpare = 7;
constexpr int kLinesPerRect = 4, kLineListSpare = 5;

}  // namespace

bool ConvertSolidBoxArrayToBars(TBoxObject**& boxes, std::int32_t& boxCount, TBarObject**& bars,
                                std::int32_t& barCount) {
  return ReplaceByPieces<kBarsPerBox>(boxes, boxCount, bars, barCount, kBarListSpare,
                                      [](const TBoxObject& box, int face, TBarObject& bar) {
                                        for (int k = 0; k < 4; ++k) bar.Corner[k] = box.Corner[kBoxFaces[face][k]];
                                        bar.Color = box.Color;
                                        bar.Selected = box.Selected;
                                        bar.Attributes = box.Attributes;
                                      });
}

bool ConvertSolidBoxArrayToBars(TDrawing& d) {
  const std::int64_t room = std::int64_t(d.SolidBoxCount) * kBarsPerBox + d.BarCount + kBarListSpare;
  return ReplaceInDrawing(d.SolidBoxCapacity, d.SolidBoxCount, d.BarCapacity, room, [&] {
    return ConvertSolidBoxArrayToBars(d.SolidBoxList, d.SolidBoxCount, d.BarList, d.BarCount);
  });
}

bool ConvertRectangleArrayToLines(TRectObject**& rects, std::int32_t& rectCount, TLineObject**& lines,
                                  std::int32_t& lineCount) {
  return ReplaceByPieces<kLinesPerRect>(rects, rectCount, lines, lineCount, kLineListSpare,
                                        [](const TRectObject& rect, int side, TLineObject& line) {
                                          line.Start = rect.Corner[side];
                                          line.End = rect.Corner[(side + 1) % 4];
                                          line.Color = rect.Color;
                                          line.Selected = rect.Selected;
                                          line.Attributes = rect.Attributes;
                                        });
}

bool ConvertRectangleArrayToLines(TDrawing& d) {
  const std::int64_t room = std::int64_t(d.RectCount) * kLinesPerRect + d.LinesCount + kLineListSpare;
  return ReplaceInDrawing(d.RectCapacity, d.RectCount, d.LinesCapacity, room, [&] {
    return ConvertRectangleArrayToLines(d.RectList, d.RectCount, d.LinesList, d.LinesCount);
  });
}

// ---- where a line reaches z = 0 ----------------------------------------------------------

void SlopeIntercepts(const TVector3D& p0, const TVector3D& p1, double& xIntercept, double& yIntercept) {
  xIntercept = PlaneCrossing(p0.x, p0.z, p1.x, p1.z, 0);
  yIntercept = PlaneCrossing(p0.y, p0.z, p1.y, p1.z, 0);
}

}  // namespace renderlib
