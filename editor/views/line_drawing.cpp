// The segment routine of the wireframe drawers: near-plane clipping, plain
// and lamp-lit segments, selection squares; and the drawers of lines and
// points, which use it and the lamp light directly.
#include <cmath>

#include "editor/views/wire_segments.h"

namespace views {

namespace wire {

namespace {

constexpr double kDeviceLimit = 1073741824.0;  // 2^30
constexpr int kLitPieces = 11;
// Stands for the slope of an edge with no extent along the crossing axis.
constexpr double kSteepSlope = 10000000.0;

// Where the segment crosses z = nearZ, in one of its two planes (a is x or
// y of the two ends), found through the plane's slope and intercept.
double Crossing(double as, double zs, double ae, double ze, double nearZ) {
  const double m = ae == as ? kSteepSlope : (ze - zs) / (ae - as);
  const double b = zs - m * as;
  return m == 0 ? 0.0 : (b - nearZ) / -m;
}

}  // namespace

void Mark(HDC dc, ScreenPoint p) {
  Rectangle(dc, DeviceCoordinate(p.x - kSelectionMark), DeviceCoordinate(p.y - kSelectionMark),
            DeviceCoordinate(p.x + kSelectionMark), DeviceCoordinate(p.y + kSelectionMark));
}

void WhiteMark(HDC dc, ScreenPoint p) {
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Mark(dc, p);
}

Light LampLight(const TVector3D& p, COLORREF color, const Shading& shading) {
  Light sum{0, 0, 0};
  const double range = shading.lampRange;
  for (int i = 1; i <= shading.lampCount && shading.lamps; ++i) {
    const TBolObject* lamp = shading.lamps[i];
    if (!lamp) continue;
    const double dx = lamp->Center.x - p.x, dy = lamp->Center.y - p.y, dz = lamp->Center.z - p.z;
    const double w = (range - std::sqrt(dx * dx + dy * dy + dz * dz)) / range;
    sum.r += GetRValue(color) * w;
    sum.g += GetGValue(color) * w;
    sum.b += GetBValue(color) * w;
  }
  for (double* c : {&sum.r, &sum.g, &sum.b}) {
    if (*c > 255) *c = 255;
    if (*c < 0) *c = 0;
  }
  return sum;
}

BYTE Channel(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return BYTE(v);
}

// The strokes of the records being drawn, each record's after those of the
// record whose drawer it runs inside; a record's go when it is drawn.
std::vector<Stroke>& Pending() {
  thread_local std::vector<Stroke> strokes;
  return strokes;
}

// Whether a record's squares may leave out what they cover in this context,
// and whether they cover their whole rectangle (wire_strokes.h).
bool Hides(HDC dc) { return GetROP2(dc) == R2_COPYPEN && GetMapMode(dc) == MM_TEXT; }
bool SquaresFill(HDC dc) {
  LOGBRUSH brush{};
  return GetObject(GetCurrentObject(dc, OBJ_BRUSH), sizeof brush, &brush) == sizeof brush &&
         brush.lbStyle != BS_NULL;
}

Segments::Segments(HDC dc, const Projection& projection, const Shading& shading, COLORREF color,
                   std::int16_t selected)
    : dc_(dc),
      p_(projection),
      s_(shading),
      color_(color),
      selected_(selected == 1),
      // Only selected records draw squares.
      strokes_(Pending(), selected_ && Hides(dc), selected_ && SquaresFill(dc)) {}

Segments::~Segments() { Flush(); }

void Segments::Square(ScreenPoint p) {
  strokes_.Square(DeviceCoordinate(p.x - kSelectionMark), DeviceCoordinate(p.y - kSelectionMark),
                  DeviceCoordinate(p.x + kSelectionMark), DeviceCoordinate(p.y + kSelectionMark));
}

void Segments::Flush() {
  if (strokes_.Empty()) return;
  // Plain squares are framed with the record's pen, lit ones with the
  // context's own; each lit piece has a pen of its colour.
  const bool lit = s_.level != 0;
  HPEN recordPen = lit ? nullptr : CreatePen(PS_SOLID, 1, color_);
  HGDIOBJ oldPen = lit ? nullptr : SelectObject(dc_, recordPen);
  for (const Stroke& s : strokes_) {
    if (!s.drawn) continue;
    if (s.kind == Stroke::Kind::Square) {
      Rectangle(dc_, s.x0, s.y0, s.x1, s.y1);
      continue;
    }
    MoveTo(dc_, s.x0, s.y0);
    if (lit) {
      HPEN pen = CreatePen(PS_SOLID, 1, s.color);
      HGDIOBJ old = SelectObject(dc_, pen);
      LineTo(dc_, s.x1, s.y1);
      SelectObject(dc_, old);
      DeleteObject(pen);
    } else {
      LineTo(dc_, s.x1, s.y1);
    }
  }
  // The current position is where the last segment ended, drawn or not.
  if (strokes_.Moved()) MoveTo(dc_, strokes_.EndX(), strokes_.EndY());
  if (!lit) {
    SelectObject(dc_, oldPen);
    DeleteObject(recordPen);
  }
  strokes_.Release();
}

void Segments::Draw(const TVector3D& start, const TVector3D& end) {
  if (!s_.Draws()) return;
  const double zs = start.z, ze = end.z, n = p_.nearZ;
  ScreenPoint first, second;
  bool whole = false;
  if (zs > n && ze > n) {
    // The lit drawer takes its own divisor for an end on the eye plane.
    first = p_.Project(start);
    second = p_.Project(end, s_.level == 1 ? 0.0001 : 0.001);
    whole = true;
  } else if (zs > n || ze > n) {
    // One end in front (an end exactly on the plane counts as neither): from
    // it to where the segment crosses, projected onto the near plane.
    if (!(zs < n || ze < n)) return;
    first = p_.Project(zs > n ? start : end);
    const double x = Crossing(start.x, zs, end.x, ze, n), y = Crossing(start.y, zs, end.y, ze, n);
    second = {p_.cx + p_.scale * x / (n + p_.eye), p_.cy + p_.scale * y / (n + p_.eye)};
  } else {
    return;
  }
  if (s_.level == 0) Plain(first, second, whole);
  else Lit(start, end, first, second, whole);
}

void Segments::Plain(ScreenPoint first, ScreenPoint second, bool whole) {
  if (selected_) Square(first);
  strokes_.Line(DeviceCoordinate(first.x), DeviceCoordinate(first.y), DeviceCoordinate(second.x),
                DeviceCoordinate(second.y), color_);
  if (selected_ && whole) Square(second);
}

void Segments::Lit(const TVector3D& start, const TVector3D& end, ScreenPoint first, ScreenPoint second,
                   bool whole) {
  // The squares come first, with the context's own pen and brush.
  if (selected_) {
    Square(first);
    if (whole) Square(second);
  }
  // The ramp runs from the start's light to the end's in drawing order,
  // also when drawing begins at the end; a channel at 0 or 255 stays there.
  const Light c0 = LampLight(start, color_, s_), c1 = LampLight(end, color_, s_);
  const double step[3] = {(c1.r - c0.r) / kLitPieces, (c1.g - c0.g) / kLitPieces, (c1.b - c0.b) / kLitPieces};
  double channel[3] = {c0.r, c0.g, c0.b};
  const double dx = (second.x - first.x) / kLitPieces, dy = (second.y - first.y) / kLitPieces;
  double x = first.x, y = first.y;
  for (int piece = 0; piece < kLitPieces; ++piece) {
    const double fromX = x, fromY = y;
    x += dx;
    y += dy;
    strokes_.Line(DeviceCoordinate(fromX), DeviceCoordinate(fromY), DeviceCoordinate(x), DeviceCoordinate(y),
                  RGB(Channel(channel[0]), Channel(channel[1]), Channel(channel[2])));
    for (int k = 0; k < 3; ++k)
      if (channel[k] > 0 && channel[k] < 255) channel[k] += step[k];
  }
}

}  // namespace wire

int DeviceCoordinate(double v) {
  if (!(v == v)) return 0;
  if (v >= wire::kDeviceLimit) return int(wire::kDeviceLimit);
  if (v <= -wire::kDeviceLimit) return -int(wire::kDeviceLimit);
  return int(v);
}

void DrawLine3D(HDC dc, TLineObject line, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange) {
  wire::Segments segments(dc, {scale, eye, cx, cy, nearZ}, {level, lampCount, lamps, lampRange}, line.Color,
                          line.Selected);
  segments.Draw(line.Start, line.End);
}

void DrawPoint3D(HDC dc, TPointObject point, double scale, double eye, std::int16_t cx, std::int16_t cy,
                 double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                 std::uint16_t lampRange) {
  if (!(point.Position.z > nearZ)) return;
  const wire::Projection projection{scale, eye, cx, cy, nearZ};
  const wire::ScreenPoint s = projection.Project(point.Position);
  const int x = DeviceCoordinate(s.x), y = DeviceCoordinate(s.y);
  const bool selected = point.Selected == 1;
  if (level == 0) {
    SetPixel(dc, x, y, point.Color);
    if (selected) wire::WhiteMark(dc, s);
  } else if (level == 1) {
    if (selected) {
      wire::WhiteMark(dc, s);
    } else {
      const wire::Light c = wire::LampLight(point.Position, point.Color, {level, lampCount, lamps, lampRange});
      SetPixel(dc, x, y, RGB(wire::Channel(c.r), wire::Channel(c.g), wire::Channel(c.b)));
    }
  }
}

}  // namespace views
