// The segment routine of the wireframe drawers: near-plane clipping, plain
// and lamp-lit segments, selection squares; and the drawers of lines and
// points, which use it and the lamp light directly.
#include <algorithm>
#include <cmath>

#include "editor/views/wire_segments.h"

namespace views {

namespace wire {

namespace {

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
      pixels_(shading.level == 1 && Hides(dc)),
      // Only selected records draw squares.
      strokes_(Pending(), selected_ && (pixels_ || Hides(dc)), selected_ && SquaresFill(dc)) {}

Segments::~Segments() {
  Flush();
  if (moveDue_ && !(atKnown_ && atX_ == dueX_ && atY_ == dueY_)) MoveTo(dc_, dueX_, dueY_);
  DropPen();
}

void Segments::UsePen(COLORREF color) {
  if (pen_ && penColor_ == color) return;
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ displaced = SelectObject(dc_, pen);
  if (pen_) DeleteObject(pen_);
  else oldPen_ = displaced;
  pen_ = pen;
  penColor_ = color;
}

void Segments::DropPen() {
  if (!pen_) return;
  SelectObject(dc_, oldPen_);
  DeleteObject(pen_);
  pen_ = nullptr;
}

void Segments::SquareAround(ScreenPoint p, int* square) {
  square[0] = DeviceCoordinate(p.x - kSelectionMark);
  square[1] = DeviceCoordinate(p.y - kSelectionMark);
  square[2] = DeviceCoordinate(p.x + kSelectionMark);
  square[3] = DeviceCoordinate(p.y + kSelectionMark);
}

void Segments::Line(int x0, int y0, int x1, int y1, COLORREF color) {
  if (selected_) strokes_.Line(x0, y0, x1, y1, color);
  else DrawLine(x0, y0, x1, y1, color);
}

const Light& Segments::LightOf(Vertex& v) {
  if (!v.lightKnown) {
    v.light = LampLight(v.p, color_, s_);
    v.lightKnown = true;
  }
  return v.light;
}

void Segments::Place(Vertex& v, const TVector3D& p) const {
  v.p = p;
  v.front = p.z > p_.nearZ;
  v.lightKnown = false;
  if (!v.front || !s_.Draws()) return;
  v.first = p_.Project(p);
  v.firstX = DeviceCoordinate(v.first.x);
  v.firstY = DeviceCoordinate(v.first.y);
  if (selected_) SquareAround(v.first, v.firstSquare);
  const double d = p.z + p_.eye;
  if (d > 0.001 || d < -0.001 || s_.level != 1) {
    v.second = v.first;
    v.secondX = v.firstX;
    v.secondY = v.firstY;
    if (selected_) std::copy_n(v.firstSquare, 4, v.secondSquare);
  } else {
    v.second = p_.Project(p, 0.0001);
    v.secondX = DeviceCoordinate(v.second.x);
    v.secondY = DeviceCoordinate(v.second.y);
    if (selected_) SquareAround(v.second, v.secondSquare);
  }
}

void Segments::DrawLine(int x0, int y0, int x1, int y1, COLORREF color) {
  // A stroke that ends where it starts draws no pixel, and one a pixel
  // long only the pixel it starts on (a lit segment a few pixels long is
  // mostly such pieces); the current position they leave is what counts.
  const bool step = x1 - x0 >= -1 && x1 - x0 <= 1 && y1 - y0 >= -1 && y1 - y0 <= 1;
  if (step && (pixels_ || (x0 == x1 && y0 == y1))) {
    if (x0 != x1 || y0 != y1) SetPixel(dc_, x0, y0, color);
    moveDue_ = true;
    dueX_ = x1;
    dueY_ = y1;
    return;
  }
  UsePen(s_.level == 0 ? color_ : color);
  if (!(atKnown_ && atX_ == x0 && atY_ == y0)) MoveTo(dc_, x0, y0);
  LineTo(dc_, x1, y1);
  atKnown_ = true;
  atX_ = x1;
  atY_ = y1;
  moveDue_ = false;
}

void Segments::Flush() {
  if (strokes_.Empty()) return;
  // Plain squares are framed with the record's pen, lit ones with the
  // context's own.
  if (s_.level == 0) UsePen(color_);
  for (const Stroke& s : strokes_) {
    if (!s.drawn) continue;
    if (s.kind == Stroke::Kind::Line) {
      DrawLine(s.x0, s.y0, s.x1, s.y1, s.color);
      continue;
    }
    if (s_.level != 0) DropPen();
    Rectangle(dc_, s.x0, s.y0, s.x1, s.y1);
  }
  // The current position is where the last segment ended, drawn or not.
  if (strokes_.Moved()) {
    moveDue_ = true;
    dueX_ = strokes_.EndX();
    dueY_ = strokes_.EndY();
  }
  strokes_.Release();
}

void Segments::Draw(Vertex& start, Vertex& end) {
  if (!s_.Draws()) return;
  if (start.front && end.front) {
    if (s_.level == 0) Plain(start.firstSquare, end.secondSquare, start.firstX, start.firstY, end.secondX, end.secondY);
    else Lit(start, end, start.first, end.second, true);
    return;
  }
  // One end in front (an end exactly on the plane counts as neither): from
  // it to where the segment crosses, projected onto the near plane.
  const double zs = start.p.z, ze = end.p.z, n = p_.nearZ;
  if (!(zs > n || ze > n) || !(zs < n || ze < n)) return;
  const Vertex& shown = zs > n ? start : end;
  const ScreenPoint first = shown.first;
  const double x = Crossing(start.p.x, zs, end.p.x, ze, n), y = Crossing(start.p.y, zs, end.p.y, ze, n);
  const ScreenPoint second{p_.cx + p_.scale * x / (n + p_.eye), p_.cy + p_.scale * y / (n + p_.eye)};
  if (s_.level == 0)
    Plain(shown.firstSquare, nullptr, shown.firstX, shown.firstY, DeviceCoordinate(second.x),
          DeviceCoordinate(second.y));
  else
    Lit(start, end, first, second, false);
}

// secondSquare is null for a segment cut at the near plane: the crossing
// has no square.
void Segments::Plain(const int* firstSquare, const int* secondSquare, int x0, int y0, int x1, int y1) {
  if (selected_) Square(firstSquare);
  Line(x0, y0, x1, y1, color_);
  if (selected_ && secondSquare) Square(secondSquare);
}

void Segments::Lit(Vertex& start, Vertex& end, ScreenPoint first, ScreenPoint second, bool whole) {
  // The squares come first, with the context's own pen and brush.
  if (selected_) {
    Square((start.front ? start : end).firstSquare);
    if (whole) Square(end.secondSquare);
  }
  // Step 1: where the pieces meet on the device; each starts where the
  // one before it ended.
  const double dx = (second.x - first.x) / kLitPieces, dy = (second.y - first.y) / kLitPieces;
  int px[kLitPieces + 1], py[kLitPieces + 1];
  double x = first.x, y = first.y;
  px[0] = DeviceCoordinate(x);
  py[0] = DeviceCoordinate(y);
  for (int k = 1; k <= kLitPieces; ++k) {
    x += dx;
    y += dy;
    px[k] = DeviceCoordinate(x);
    py[k] = DeviceCoordinate(y);
  }
  // Step 2: the pieces that draw anything, listed without a branch on
  // each (whether a piece a pixel long moves is a toss-up).  A piece that
  // ends where it starts leaves the position where the last one ended, so
  // the pieces leave it at their end whichever draw.
  int drawn[kLitPieces];
  int count = 0;
  for (int k = 0; k < kLitPieces; ++k) {
    drawn[count] = k;
    count += (px[k + 1] != px[k]) | (py[k + 1] != py[k]);
  }
  if (count == 0) {
    if (selected_) {
      strokes_.MoveTo(px[kLitPieces], py[kLitPieces]);
    } else {
      moveDue_ = true;
      dueX_ = px[kLitPieces];
      dueY_ = py[kLitPieces];
    }
    return;
  }
  // Step 3: the pieces' colours.  The ramp runs from the start's light to
  // the end's in drawing order, also when drawing begins at the end; a
  // channel at 0 or 255 stays there.
  const Light c0 = LightOf(start), c1 = LightOf(end);
  const double step[3] = {(c1.r - c0.r) / kLitPieces, (c1.g - c0.g) / kLitPieces, (c1.b - c0.b) / kLitPieces};
  double channel[3] = {c0.r, c0.g, c0.b};
  COLORREF color[kLitPieces];
  for (int k = 0; k < kLitPieces; ++k) {
    color[k] = RGB(Channel(channel[0]), Channel(channel[1]), Channel(channel[2]));
    for (int c = 0; c < 3; ++c) channel[c] = channel[c] > 0 && channel[c] < 255 ? channel[c] + step[c] : channel[c];
  }
  // Step 4: the pieces that draw.
  for (int i = 0; i < count; ++i) {
    const int k = drawn[i];
    Line(px[k], py[k], px[k + 1], py[k + 1], color[k]);
  }
}

}  // namespace wire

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
