// The segment routine of the wireframe drawers: near-plane clipping, plain
// and lamp-lit segments, selection squares; and the drawers of lines and
// points, which use it and the lamp light directly.
#include <algorithm>
#include <bit>
#include <cmath>

#include <emmintrin.h>

#include "editor/views/wire_segments.h"

namespace views {

namespace wire {

namespace {

// The longest stroke along a row, column or diagonal drawn pixel by pixel
// where that may be: longer ones cost less as lines.
constexpr long long kPixelStroke = 3;
// Stands for the slope of an edge with no extent along the crossing axis.
constexpr double kSteepSlope = 10000000.0;

// Where the segment crosses z = nearZ, in one of its two planes (a is x or
// y of the two ends), found through the plane's slope and intercept.
double Crossing(double as, double zs, double ae, double ze, double nearZ) {
  const double m = ae == as ? kSteepSlope : (ze - zs) / (ae - as);
  const double b = zs - m * as;
  return m == 0 ? 0.0 : (b - nearZ) / -m;
}

// A point on the device, the two coordinates side by side as the vector
// unit leaves them.
struct Join {
  int x, y;
  std::uint64_t Bits() const { return std::bit_cast<std::uint64_t>(*this); }
};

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

namespace {

// The same for two points at once, a lane each: the same operations in the
// same order as for one, so each lane holds what LampLight gives.
void LampLights(const TVector3D& a, const TVector3D& b, COLORREF color, const Shading& shading, Light& la,
                Light& lb) {
  const __m128d px = _mm_set_pd(b.x, a.x), py = _mm_set_pd(b.y, a.y), pz = _mm_set_pd(b.z, a.z);
  const __m128d range = _mm_set1_pd(double(shading.lampRange));
  const __m128d red = _mm_set1_pd(GetRValue(color)), green = _mm_set1_pd(GetGValue(color)),
                blue = _mm_set1_pd(GetBValue(color));
  __m128d r = _mm_setzero_pd(), g = r, bl = r;
  for (int i = 1; i <= shading.lampCount && shading.lamps; ++i) {
    const TBolObject* lamp = shading.lamps[i];
    if (!lamp) continue;
    const __m128d dx = _mm_sub_pd(_mm_set1_pd(lamp->Center.x), px);
    const __m128d dy = _mm_sub_pd(_mm_set1_pd(lamp->Center.y), py);
    const __m128d dz = _mm_sub_pd(_mm_set1_pd(lamp->Center.z), pz);
    const __m128d d = _mm_sqrt_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)), _mm_mul_pd(dz, dz)));
    const __m128d w = _mm_div_pd(_mm_sub_pd(range, d), range);
    r = _mm_add_pd(r, _mm_mul_pd(red, w));
    g = _mm_add_pd(g, _mm_mul_pd(green, w));
    bl = _mm_add_pd(bl, _mm_mul_pd(blue, w));
  }
  double sr[2], sg[2], sb[2];
  _mm_storeu_pd(sr, r);
  _mm_storeu_pd(sg, g);
  _mm_storeu_pd(sb, bl);
  la = {sr[0], sg[0], sb[0]};
  lb = {sr[1], sg[1], sb[1]};
  for (Light* l : {&la, &lb})
    for (double* c : {&l->r, &l->g, &l->b}) {
      if (*c > 255) *c = 255;
      if (*c < 0) *c = 0;
    }
}

}  // namespace

// Held to 0 (NaN too) and then to 255 by the vector unit's maximum and
// minimum, which take no branch: whether a channel is at an end is hard
// to foretell.
BYTE Channel(double v) {
  const __m128d held = _mm_min_sd(_mm_max_sd(_mm_set_sd(v), _mm_setzero_pd()), _mm_set_sd(255.0));
  return BYTE(_mm_cvttsd_si32(held));
}

// The strokes of the records being drawn, each record's after those of the
// record whose drawer it runs inside; a record's go when it is drawn.
PendingStrokes& Pending() {
  thread_local PendingStrokes strokes;
  return strokes;
}

// Whether a record's squares may leave out what they cover in this context,
// and whether they cover their whole rectangle (wire_strokes.h).
bool Hides(HDC dc) { return GetROP2(dc) == R2_COPYPEN && GetMapMode(dc) == MM_TEXT; }
// What a record's squares paint with the context's brush, framed with the
// record's own pen or the context's; false when that cannot be told (the
// context's pen, under a hollow brush).
bool SquaresPaint(HDC dc, bool ownPen, SquarePaint& paint) {
  LOGBRUSH brush{};
  if (GetObject(GetCurrentObject(dc, OBJ_BRUSH), sizeof brush, &brush) != sizeof brush) return false;
  paint = brush.lbStyle != BS_NULL ? SquarePaint::Whole : SquarePaint::Frame;
  return paint == SquarePaint::Whole || ownPen;
}
// The record's squares, to be left out where later strokes of its own
// paint over them when that can be told.
StrokeRecord Squares(HDC dc, bool selected, bool level0) {
  SquarePaint paint = SquarePaint::Whole;
  const bool hide = selected && Hides(dc) && SquaresPaint(dc, level0, paint);
  return StrokeRecord(Pending(), hide, paint);
}

Segments::Segments(HDC dc, const Projection& projection, const Shading& shading, COLORREF color,
                   std::int16_t selected)
    : dc_(dc),
      p_(projection),
      s_(shading),
      color_(color),
      selected_(selected == 1),
      plainLines_(shading.level == 0 && !selected_),
      plainSquares_(shading.level == 0 && selected_),
      runs_(shading.level == 1 && GetMapMode(dc) == MM_TEXT),
      pixels_(runs_ && GetROP2(dc) == R2_COPYPEN),
      // Only selected records draw squares.
      strokes_(Squares(dc, selected_, shading.level == 0)) {}

Segments::~Segments() {
  Flush();
  if (moveDue_ && !(atKnown_ && atX_ == dueX_ && atY_ == dueY_)) MoveTo(dc_, dueX_, dueY_);
  DropPen();
}

void Segments::MakePen(COLORREF color) {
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

void Segments::SquareAround(ScreenPoint p, Box& square) {
  square.left = DeviceCoordinate(p.x - kSelectionMark);
  square.top = DeviceCoordinate(p.y - kSelectionMark);
  square.right = DeviceCoordinate(p.x + kSelectionMark);
  square.bottom = DeviceCoordinate(p.y + kSelectionMark);
}

void Segments::Share(Vertex* v, std::size_t n, const std::uint8_t* uses, bool beyond) {
  if (!SharesSquares()) return;
  if (!beyond)
    for (std::size_t i = 0; i < n; ++i)
      if (!(v[i].p.z > p_.nearZ || v[i].p.z < p_.nearZ)) return;
  // Plain vertices have one square as start and end.
  if (s_.level == 0) {
    for (std::size_t i = 0; i < n; ++i) v[i].uses = uses[i];
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Box &a = v[i].firstSquare, &b = v[i].secondSquare;
    const bool one = a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    v[i].uses = one ? uses[i] : 0;
  }
}

void Segments::Line(int x0, int y0, int x1, int y1, COLORREF color) {
  if (selected_) strokes_.Line(x0, y0, x1, y1, color);
  else DrawLine(x0, y0, x1, y1, color);
}

void Segments::Lights(Vertex* v, std::size_t n) {
  if (s_.level != 1) return;
  Vertex* waiting = nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].front || v[i].lightKnown) continue;
    if (!waiting) {
      waiting = &v[i];
      continue;
    }
    LightPair(*waiting, v[i]);
    waiting = nullptr;
  }
  if (waiting) LightOf(*waiting);
}

void Segments::LightPair(Vertex& a, Vertex& b) {
  LampLights(a.p, b.p, color_, s_, a.light, b.light);
  a.lightKnown = b.lightKnown = true;
}

const Light& Segments::LightOf(Vertex& v) {
  if (!v.lightKnown) {
    v.light = LampLight(v.p, color_, s_);
    v.lightKnown = true;
  }
  return v.light;
}

void Segments::Place(Vertex& v, const TVector3D& p) {
  v.p = p;
  v.front = p.z > p_.nearZ;
  v.lightKnown = false;
  v.uses = 0;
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
    if (selected_) v.secondSquare = v.firstSquare;
  } else {
    v.second = p_.Project(p, 0.0001);
    v.secondX = DeviceCoordinate(v.second.x);
    v.secondY = DeviceCoordinate(v.second.y);
    if (selected_) SquareAround(v.second, v.secondSquare);
  }
}

void Segments::DrawLine(int x0, int y0, int x1, int y1, COLORREF color) {
  const long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
  const long long ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy, n = std::max(ax, ay);
  // A stroke that ends where it starts draws no pixel; one along a row, a
  // column or a diagonal a few pixels long, in device pixels copied, is the
  // pixels from its start up to its end, which are those of any line
  // between the two (a lit segment a few pixels long is mostly such
  // pieces, most of them a pixel long).  The current position they leave
  // is what counts.
  if (n <= 1 || (pixels_ && n <= kPixelStroke && (ax == 0 || ay == 0 || ax == ay))) {
    if (n == 1 && pixels_) {
      SetPixel(dc_, x0, y0, color);
    } else if (n != 0) {
      if (!pixels_) return PenLine(x0, y0, x1, y1, color);
      const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
      for (int i = 0; i < n; ++i) SetPixel(dc_, x0 + i * sx, y0 + i * sy, color);
    }
    moveDue_ = true;
    dueX_ = x1;
    dueY_ = y1;
    return;
  }
  PenLine(x0, y0, x1, y1, color);
}

void Segments::Flush() {
  if (strokes_.Empty()) return;
  strokes_.Hide();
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

void Segments::DrawAny(Vertex& start, Vertex& end) {
  if (!s_.Draws()) return;
  --start.uses;
  --end.uses;
  if (start.front && end.front) {
    if (s_.level == 0) Plain(&start, &end, start.firstSquare, start.firstX, start.firstY, end.secondX, end.secondY);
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
    Plain(&shown, nullptr, shown.firstSquare, shown.firstX, shown.firstY, DeviceCoordinate(second.x),
          DeviceCoordinate(second.y));
  else
    Lit(start, end, first, second, false);
}

// secondSquare is null for a segment cut at the near plane: the crossing
// has no square.
void Segments::Plain(const Vertex* start, const Vertex* end, const Box& startSquare, int x0, int y0, int x1, int y1) {
  if (!selected_) return Line(x0, y0, x1, y1, color_);
  SquareOf(*start, startSquare);
  if (!end || end->uses > 0) return strokes_.Line(x0, y0, x1, y1, color_);
  // A line inside the square drawn right after it is painted over.
  const Box& b = end->secondSquare;
  const bool inside = (std::min(x0, x1) >= b.left) & (std::max(x0, x1) < b.right) & (std::min(y0, y1) >= b.top) &
                      (std::max(y0, y1) < b.bottom);
  if (inside && strokes_.SquaresCover()) strokes_.MoveTo(x1, y1);
  else strokes_.Line(x0, y0, x1, y1, color_);
  Square(b);
}

// The ramp runs from the start's light to the end's in drawing order, also
// when drawing begins at the end, a step added after each piece while the
// channel is inside 0..255; one that starts at an end, or does not move,
// stays.  One that moves does so monotonically (rounding to nearest keeps
// v + step on step's side of v), so once it has left 0..255 every further
// step keeps it outside on the same side, held to the same end: the steps
// are all taken, the three channels side by side.
void Segments::Colors(Vertex& start, Vertex& end, COLORREF (&colors)[kLitPieces]) {
  if (!start.lightKnown && !end.lightKnown) LightPair(start, end);
  const Light c0 = LightOf(start), c1 = LightOf(end);
  const __m128d zero = _mm_setzero_pd(), top = _mm_set1_pd(255.0), pieces = _mm_set1_pd(double(kLitPieces));
  __m128d rg = _mm_set_pd(c0.g, c0.r), b = _mm_set_sd(c0.b);
  const auto moves = [&](__m128d v) { return _mm_and_pd(_mm_cmpgt_pd(v, zero), _mm_cmplt_pd(v, top)); };
  const __m128d rgStep = _mm_and_pd(_mm_div_pd(_mm_sub_pd(_mm_set_pd(c1.g, c1.r), rg), pieces), moves(rg));
  const __m128d bStep = _mm_and_pd(_mm_div_pd(_mm_sub_pd(_mm_set_sd(c1.b), b), pieces), moves(b));
  for (int k = 0; k < kLitPieces; ++k) {
    // Held to 0 (NaN too) and then to 255, as Channel holds one.
    const __m128i held = _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(rg, zero), top)),
                                            _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(b, zero), top)));
    const __m128i words = _mm_packs_epi32(held, held);
    colors[k] = COLORREF(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    rg = _mm_add_pd(rg, rgStep);
    b = _mm_add_pd(b, bStep);
  }
}

void Segments::Lit(Vertex& start, Vertex& end, ScreenPoint first, ScreenPoint second, bool whole) {
  // The squares come first, with the context's own pen and brush.
  if (selected_) {
    const Vertex& shown = start.front ? start : end;
    SquareOf(shown, shown.firstSquare);
    if (whole) SquareOf(end, end.secondSquare);
  }
  // Step 1: where the pieces meet on the device; each starts where the
  // one before it ended.  Inside the device range at both ends, every
  // point between is too, and x and y go side by side.
  const double dx = (second.x - first.x) / kLitPieces, dy = (second.y - first.y) / kLitPieces;
  Join at[kLitPieces + 1];
  constexpr double kNear = 536870912.0;  // half the device range
  const bool inside = std::fabs(first.x) < kNear && std::fabs(first.y) < kNear && std::fabs(second.x) < kNear &&
                      std::fabs(second.y) < kNear;
  if (inside) {
    __m128d p = _mm_set_pd(first.y, first.x);
    const __m128d d = _mm_set_pd(dy, dx);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_cvttpd_epi32(p));
    for (int k = 1; k <= kLitPieces; ++k) {
      p = _mm_add_pd(p, d);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at + k), _mm_cvttpd_epi32(p));
    }
  } else {
    double x = first.x, y = first.y;
    at[0] = {DeviceCoordinate(x), DeviceCoordinate(y)};
    for (int k = 1; k <= kLitPieces; ++k) {
      x += dx;
      y += dy;
      at[k] = {DeviceCoordinate(x), DeviceCoordinate(y)};
    }
  }
  // Step 2: the pieces that draw anything, listed without a branch on
  // each (whether a piece a pixel long moves is a toss-up).  A piece that
  // ends where it starts leaves the position where the last one ended, so
  // the pieces leave it at their end whichever draw.
  int drawn[kLitPieces];
  int count = 0;
  for (int k = 0; k < kLitPieces; ++k) {
    drawn[count] = k;
    count += at[k + 1].Bits() != at[k].Bits();
  }
  if (count != 0 && !selected_) {
    // Drawn at once, each piece that draws with a pen of its own; those
    // between two of them end where they start, where the next one starts.
    COLORREF colors[kLitPieces], drawnColors[kLitPieces];
    Colors(start, end, colors);
    POINT points[kLitPieces + 1];
    points[0] = {at[0].x, at[0].y};
    for (int j = 0; j < count; ++j) {
      points[j + 1] = {at[drawn[j] + 1].x, at[drawn[j] + 1].y};
      drawnColors[j] = colors[drawn[j]];
    }
    platform::PolylineInColors(dc_, points, drawnColors, count);
    atKnown_ = true;
    atX_ = at[kLitPieces].x;
    atY_ = at[kLitPieces].y;
    moveDue_ = false;
    return;
  }
  if (count == 0) {
    if (selected_) {
      strokes_.MoveTo(at[kLitPieces].x, at[kLitPieces].y);
    } else {
      moveDue_ = true;
      dueX_ = at[kLitPieces].x;
      dueY_ = at[kLitPieces].y;
    }
    return;
  }
  // Step 3: the pieces' colours.
  COLORREF colors[kLitPieces];
  Colors(start, end, colors);
  const auto color = [&colors](int k) { return colors[k]; };
  // Step 4: the pieces that draw, those of one colour that run on in one
  // row, column or diagonal as one line: each covers the pixels from its
  // start up to the next one's, which is the line's own pixels there.  A
  // mapping other than to device pixels might round the joins apart, so
  // there every piece goes on its own.
  const bool joins = runs_ && inside;
  int k = drawn[0];
  COLORREF c = color(k);
  for (int i = 1;; ++i) {
    // The piece's way along a row, column or diagonal, if it has one; a
    // later piece runs on along it when it is a whole multiple of it.
    const Join from = at[k];
    // Joins lie anywhere in the device range: their differences are taken
    // wide, so that no two of them overflow.
    const long long ix = (long long)at[k + 1].x - from.x, iy = (long long)at[k + 1].y - from.y;
    const bool straight = joins && (ix == 0 || iy == 0 || ix == iy || ix == -iy);
    const int sx = (ix > 0) - (ix < 0), sy = (iy > 0) - (iy < 0);
    int last = k, next = -1;
    COLORREF nextColor = 0;
    for (; i < count; ++i) {
      next = drawn[i];
      nextColor = color(next);
      const long long jx = (long long)at[next + 1].x - at[next].x, jy = (long long)at[next + 1].y - at[next].y;
      if (!straight || nextColor != c || jx * sy != jy * sx || jx * sx + jy * sy <= 0) break;
      last = next;
      next = -1;
    }
    Line(from.x, from.y, at[last + 1].x, at[last + 1].y, c);
    if (next < 0) return;
    k = next;
    c = nextColor;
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
