// The drawing primitives on pixels: SetPixel and GetPixel, lines and
// LineDDA, rectangles, ellipses and polygons, each pixel drawn once by the
// context's pen or brush through its ROP2 mode.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "winapi/gdi_internal.h"

using namespace platform::gdi;
using platform::Surface;

namespace {

using i64 = std::int64_t;
using i128 = __int128;

// What fills pixels: a pen's or a brush's colour, combined with the
// destination by a ROP2 mode; while a picture is composed beneath, only
// where no earlier layer painted.
struct Ink {
  bool none = true;
  int rop2 = R2_COPYPEN;
  const Brush* brush = nullptr;  // a pattern brush: its pixel per position
  std::uint32_t color = kOpaque;
  Beneath* beneath = nullptr;

  void Run(Surface& s, int y, int x0, int x1) const {
    std::uint32_t* row = s.Row(y);
    if (beneath) {
      for (int x = x0; x < x1; ++x) Pixel(s, x, y);
    } else if (brush) {
      for (int x = x0; x < x1; ++x) row[x] = Rop2(rop2, BrushPixel(*brush, x, y), row[x]);
    } else if (rop2 == R2_COPYPEN) {
      std::fill(row + x0, row + x1, color);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = Rop2(rop2, color, row[x]);
    }
  }
  void Pixel(Surface& s, int x, int y) const {
    if (beneath && !beneath->Take(x, y)) return;
    std::uint32_t& p = s.Row(y)[x];
    p = Rop2(rop2, brush ? BrushPixel(*brush, x, y) : color, p);
  }
};

// The owners of the context's pixels, if it composes its picture beneath.
Beneath* BeneathOf(const Dc& dc) {
  return dc.beneath && dc.surface && dc.beneath->Fits(*dc.surface) ? dc.beneath.get() : nullptr;
}

Ink PenInk(const Dc& dc) {
  Ink ink;
  ink.beneath = BeneathOf(dc);
  ink.none = dc.pen->style == PS_NULL;
  ink.rop2 = dc.state.rop2;
  ink.color = dc.pen->pixel;
  return ink;
}

Ink BrushInk(const Dc& dc) {
  Ink ink;
  ink.beneath = BeneathOf(dc);
  ink.none = dc.brush->style == Brush::Style::Null;
  ink.rop2 = dc.state.rop2;
  if (dc.brush->style == Brush::Style::Pattern)
    ink.brush = dc.brush;
  else
    ink.color = Surface::FromColorRef(dc.brush->color);
  return ink;
}

// The bounding box of what a primitive touched, for one change notice.
struct Touched {
  i64 left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  void Add(i64 x0, i64 y0, i64 x1, i64 y1) {
    left = std::min(left, x0);
    top = std::min(top, y0);
    right = std::max(right, x1);
    bottom = std::max(bottom, y1);
  }
  void Notify(const Surface& s) const {
    if (left < right) Changed(s, left, top, right, bottom);
  }
};

// The side of the squares the views mark selected vertices with.
constexpr int kSquareSide = 10;

// Copies n <= 64 pixels.  A selection square's rows are ten pixels wide:
// two overlapping copies of a fixed size take them without a library call.
void CopyShortRow(std::uint32_t* to, const std::uint32_t* from, int n) {
  constexpr int kPiece = 8;
  if (n >= kPiece && n <= 2 * kPiece) {
    std::memcpy(to, from, kPiece * sizeof *to);
    std::memcpy(to + n - kPiece, from + n - kPiece, kPiece * sizeof *to);
  } else {
    std::memcpy(to, from, std::size_t(n) * sizeof *to);
  }
}

// Clips a run [x0, x1) of row y to the surface and paints it.
void PaintRun(Surface& s, const Ink& ink, i64 y, i64 x0, i64 x1, Touched& touched) {
  if (ink.none || y < 0 || y >= s.height()) return;
  x0 = std::max<i64>(x0, 0);
  x1 = std::min<i64>(x1, s.width());
  if (x0 >= x1) return;
  ink.Run(s, int(y), int(x0), int(x1));
  touched.Add(x0, y, x1, y + 1);
}

// ---- Lines -------------------------------------------------------------

// A line from (x0, y0) towards (x1, y1), without the end point, as steps
// along its major axis: step i of n moves the minor axis by i * minor / n
// rounded half up, so the points depend on the two ends alone and clipping
// never shifts them.
struct LineSteps {
  bool xMajor;
  i64 n, minor;
  i64 a0, b0;  // the start along the major and the minor axis
  i64 sa, sb;  // their directions, +1 or -1

  LineSteps(i64 x0, i64 y0, i64 x1, i64 y1) {
    const i64 dx = x1 - x0, dy = y1 - y0;
    const i64 adx = std::llabs(dx), ady = std::llabs(dy);
    xMajor = adx >= ady;
    n = std::max(adx, ady);
    minor = xMajor ? ady : adx;
    a0 = xMajor ? x0 : y0;
    b0 = xMajor ? y0 : x0;
    sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
    sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
  }
  // The minor offset of step i: floor((2 i minor + n) / 2n).
  i64 Offset(i64 i) const { return i64((i128(2) * i * minor + n) / (2 * n)); }
  i64 X(i64 i) const { return xMajor ? a0 + sa * i : b0 + sb * Offset(i); }
  i64 Y(i64 i) const { return xMajor ? b0 + sb * Offset(i) : a0 + sa * i; }

  // The steps [first, last) whose points lie in [cx0, cx1) x [cy0, cy1):
  // one run, since both coordinates move monotonically.  Empty when first
  // >= last.
  void Inside(i64 cx0, i64 cy0, i64 cx1, i64 cy1, i64& first, i64& last) const {
    const i64 loA = xMajor ? cx0 : cy0, hiA = xMajor ? cx1 : cy1;
    const i64 loB = xMajor ? cy0 : cx0, hiB = xMajor ? cy1 : cx1;
    // Along the major axis.
    first = std::max<i64>(sa > 0 ? loA - a0 : a0 - hiA + 1, 0);
    last = std::min<i64>(sa > 0 ? hiA - a0 : a0 - loA + 1, n);
    // Along the minor axis: offsets in [kLo, kHi].
    const i64 kLo = sb > 0 ? loB - b0 : b0 - hiB + 1;
    const i64 kHi = sb > 0 ? hiB - 1 - b0 : b0 - loB;
    if (minor == 0) {
      if (kLo > 0 || kHi < 0) last = first;
      return;
    }
    // Offset(i) >= k exactly when 2 i minor >= 2 n k - n, and Offset(i) <=
    // k exactly when 2 i minor < 2 n k + n.
    const auto ceilDiv = [](i128 num, i128 den) { return num >= 0 ? (num + den - 1) / den : -(-num / den); };
    const i128 twoMinor = i128(2) * minor;
    const i128 lo = ceilDiv(i128(2) * n * kLo - n, twoMinor);
    const i128 hi = ceilDiv(i128(2) * n * kHi + n, twoMinor);
    first = i64(std::max<i128>(first, lo));
    last = i64(std::min<i128>(last, hi));
  }
};

// Visits the points of a line that lie in [cx0, cx1) x [cy0, cy1), in
// order.
template <class Plot>
void WalkLine(i64 x0, i64 y0, i64 x1, i64 y1, i64 cx0, i64 cy0, i64 cx1, i64 cy1, Plot&& plot) {
  const LineSteps line(x0, y0, x1, y1);
  if (line.n == 0) return;
  i64 first, last;
  line.Inside(cx0, cy0, cx1, cy1, first, last);
  if (first >= last) return;
  // Bresenham's increments from the offset and remainder at the first step.
  const i128 start = i128(2) * first * line.minor + line.n;
  i64 offset = i64(start / (2 * line.n));
  i64 remainder = i64(start % (2 * line.n));
  for (i64 i = first; i < last; ++i) {
    const i64 a = line.a0 + line.sa * i, b = line.b0 + line.sb * offset;
    if (line.xMajor)
      plot(a, b);
    else
      plot(b, a);
    remainder += 2 * line.minor;
    if (remainder >= 2 * line.n) {
      remainder -= 2 * line.n;
      ++offset;
    }
  }
}

// Steps [first, last) of a line through pixels of memory, every one of them
// on the surface: the point's pixel is combined with the pen, then the walk
// moves stepA along the major axis and, when the remainder comes round,
// stepB along the minor one, without a branch to mispredict.
template <class Combine>
void WalkPixels(std::uint32_t* p, i64 count, std::ptrdiff_t stepA, std::ptrdiff_t stepB, i64 remainder, i64 twoMinor,
                i64 twoN, Combine combine) {
  if (twoMinor == 0) {
    for (i64 i = 0; i < count; ++i, p += stepA) *p = combine(*p);
    return;
  }
  for (i64 i = 0; i < count; ++i) {
    *p = combine(*p);
    p += stepA;
    remainder += twoMinor;
    const bool round = remainder >= twoN;
    remainder -= round ? twoN : 0;
    p += round ? stepB : 0;
  }
}

// The plain line: every step's point from the two ends, tested on its own.
// Only the steps whose major coordinate lies on the surface are visited, so
// that a line of far-out ends takes no longer than its visible part.
void PlainLine(Surface& s, const Ink& ink, DevicePoint from, DevicePoint to, Touched* touched) {
  if (ink.none) return;
  const LineSteps line(from.x, from.y, to.x, to.y);
  const i64 size = line.xMajor ? s.width() : s.height();
  const i64 first = std::max<i64>(0, line.sa > 0 ? -line.a0 : line.a0 - size + 1);
  const i64 last = std::min<i64>(line.n, line.sa > 0 ? size - line.a0 : line.a0 + 1);
  for (i64 i = first; i < last; ++i) {
    const i64 x = line.X(i), y = line.Y(i);
    if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) continue;
    ink.Pixel(s, int(x), int(y));
    if (touched) touched->Add(x, y, x + 1, y + 1);
  }
}

// The same walk beneath a picture's earlier layers: q is the owner of the
// pixel at p, and a pixel goes to the current layer as it is painted.
template <class Combine>
void WalkBeneath(std::uint32_t* p, std::uint16_t* q, std::uint16_t layer, i64 count, std::ptrdiff_t stepA,
                 std::ptrdiff_t stepB, i64 remainder, i64 twoMinor, i64 twoN, Combine combine) {
  for (i64 i = 0; i < count; ++i) {
    // Without a branch: whether a line comes out from under an earlier
    // layer is hard to foretell.
    const std::uint16_t o = *q;
    const bool take = o <= layer;
    const std::uint32_t old = *p;
    *p = take ? combine(old) : old;
    *q = take ? layer : o;
    remainder += twoMinor;
    const bool round = remainder >= twoN;
    remainder -= round ? twoN : 0;
    const std::ptrdiff_t step = stepA + (round ? stepB : 0);
    p += step;
    q += step;
  }
}

// The walk from the pixel (x, y) of count steps, in the context's pen and
// mode.
void WalkPen(const Ink& ink, Surface& s, i64 x, i64 y, i64 count, std::ptrdiff_t stepA, std::ptrdiff_t stepB,
             i64 remainder, i64 twoMinor, i64 twoN) {
  const std::uint32_t color = ink.color;
  const int rop2 = ink.rop2;
  std::uint32_t* p = s.Row(int(y)) + x;
  if (ink.beneath) {
    std::uint16_t* q = ink.beneath->Owner(int(x), int(y));
    const std::uint16_t layer = ink.beneath->layer;
    if (rop2 == R2_COPYPEN)
      WalkBeneath(p, q, layer, count, stepA, stepB, remainder, twoMinor, twoN,
                  [color](std::uint32_t) { return color; });
    else
      WalkBeneath(p, q, layer, count, stepA, stepB, remainder, twoMinor, twoN,
                  [color, rop2](std::uint32_t d) { return Rop2(rop2, color, d); });
    return;
  }
  if (rop2 == R2_COPYPEN && twoMinor == 0 && (stepA == 1 || stepA == -1)) {
    // A row, as the edges of rectangles and boxes facing the eye are.
    std::fill_n(stepA == 1 ? p : p - (count - 1), count, color);
    return;
  }
  if (rop2 == R2_COPYPEN)
    WalkPixels(p, count, stepA, stepB, remainder, twoMinor, twoN, [color](std::uint32_t) { return color; });
  else if (rop2 == R2_XORPEN)
    WalkPixels(p, count, stepA, stepB, remainder, twoMinor, twoN,
               [color](std::uint32_t d) { return (color ^ d) | kOpaque; });
  else
    WalkPixels(p, count, stepA, stepB, remainder, twoMinor, twoN,
               [color, rop2](std::uint32_t d) { return Rop2(rop2, color, d); });
}

// A pen's line in one colour and mode; what lies off the surface is left
// out, and a line wholly beside it costs a few comparisons.  What it drew
// goes into touched, if there is one.
void DrawLine(Surface& s, const Ink& ink, DevicePoint from, DevicePoint to, Touched* touched) {
  if (g_plainPaths) return PlainLine(s, ink, from, to, touched);
  if (ink.none) return;
  const i64 w = s.width(), h = s.height();
  const std::ptrdiff_t stride = w;
  using u64 = std::uint64_t;
  if (u64(from.x) < u64(w) && u64(to.x) < u64(w) && u64(from.y) < u64(h) && u64(to.y) < u64(h)) {
    // Both ends on the surface, as most lines are: every step from the
    // first, in the surface's own int range.
    const int dx = int(to.x - from.x), dy = int(to.y - from.y);
    const int adx = std::abs(dx), ady = std::abs(dy);
    const int n = std::max(adx, ady);
    if (n == 0) return;
    const bool xMajor = adx >= ady;
    const int minor = xMajor ? ady : adx;
    const std::ptrdiff_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -stride : stride;
    WalkPen(ink, s, from.x, from.y, n, xMajor ? sx : sy, xMajor ? sy : sx, n, 2 * i64(minor), 2 * i64(n));
    if (!touched) return;
    // The last point drawn, one step short of the end.
    const i64 along = n - 1, across = (2 * along * minor + n) / (2 * i64(n));
    const i64 lastX = from.x + (dx < 0 ? -1 : 1) * (xMajor ? along : across);
    const i64 lastY = from.y + (dy < 0 ? -1 : 1) * (xMajor ? across : along);
    touched->Add(std::min(from.x, lastX), std::min(from.y, lastY), std::max(from.x, lastX) + 1,
                 std::max(from.y, lastY) + 1);
    return;
  }
  // Every point lies in the box of the two ends.
  if ((from.x < 0 && to.x < 0) || (from.y < 0 && to.y < 0) || (from.x >= w && to.x >= w) || (from.y >= h && to.y >= h))
    return;
  // Clipped: only the steps whose points lie on the surface.
  const LineSteps line(from.x, from.y, to.x, to.y);
  if (line.n == 0) return;
  i64 first, last;
  line.Inside(0, 0, w, h, first, last);
  if (first >= last) return;
  const i64 twoN = 2 * line.n;
  const i128 start = i128(2) * first * line.minor + line.n;
  const i64 offset = i64(start / twoN), remainder = i64(start % twoN);
  const i64 x = line.xMajor ? line.a0 + line.sa * first : line.b0 + line.sb * offset;
  const i64 y = line.xMajor ? line.b0 + line.sb * offset : line.a0 + line.sa * first;
  const std::ptrdiff_t stepA = line.xMajor ? line.sa : line.sa * stride;
  const std::ptrdiff_t stepB = line.xMajor ? line.sb * stride : line.sb;
  WalkPen(ink, s, x, y, last - first, stepA, stepB, remainder, 2 * line.minor, twoN);
  if (!touched) return;
  // The first and the last point drawn bound all the others.
  const i64 lastX = line.X(last - 1), lastY = line.Y(last - 1);
  touched->Add(std::min(x, lastX), std::min(y, lastY), std::max(x, lastX) + 1, std::max(y, lastY) + 1);
}

// ---- Ellipses ----------------------------------------------------------

// The inside of an ellipse in the box [left, left + w) x [top, top + h): the
// pixels whose centres lie within it.  Rows are symmetric spans.
struct EllipseRows {
  i64 left, top, w, h;
  // The span [x0, x1) of row y; empty outside the box.
  void Row(i64 y, i64& x0, i64& x1) const {
    x0 = x1 = 0;
    if (y < top || y >= top + h) return;
    // In half pixels from the centre: X = 2(x - left) + 1 - w, likewise Y;
    // inside when X^2 h^2 + Y^2 w^2 <= w^2 h^2.
    const i128 Y = 2 * (y - top) + 1 - h;
    const i128 room = i128(w) * w * (i128(h) * h - Y * Y);  // X^2 h^2 <= room
    if (room < 0) return;
    const i128 hh = i128(h) * h;
    const i128 limit = room / hh;  // X^2 <= limit
    i64 X = i64(std::sqrt(double(limit)));
    while (i128(X) * X > limit) --X;
    while (i128(X + 1) * (X + 1) <= limit) ++X;
    if (((X - (w - 1)) & 1) != 0) --X;  // X has the parity of w - 1
    if (X < 0) return;
    const i64 kmax = (X + w - 1) / 2;  // offset of the rightmost pixel
    x0 = left + (w - 1 - kmax);
    x1 = left + kmax + 1;
  }
};

}  // namespace

COLORREF platform::gdi::AnySetPixel(HDC dc, int x, int y, COLORREF color) {
  Dc* d = FindDc(dc);
  if (!d || !d->surface) return CLR_INVALID;
  i64 px = x, py = y;
  if (!d->identity) {
    const DevicePoint p = ToDevice(*d, x, y);
    px = p.x;
    py = p.y;
  }
  Surface& s = *d->surface;
  if (px < 0 || py < 0 || px >= s.width() || py >= s.height()) return CLR_INVALID;
  if (Beneath* b = BeneathOf(*d); b && !b->Take(int(px), int(py))) return color & kRgb;
  s.Set(int(px), int(py), color);
  s.NotifyChanged(int(px), int(py), int(px) + 1, int(py) + 1);
  return color & kRgb;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  Dc* d = FindDc(dc);
  if (!d || !d->surface) return CLR_INVALID;
  i64 px = x, py = y;
  if (!d->identity) {
    const DevicePoint p = ToDevice(*d, x, y);
    px = p.x;
    py = p.y;
  }
  const Surface& s = *d->surface;
  if (px < 0 || py < 0 || px >= s.width() || py >= s.height()) return CLR_INVALID;
  return s.Get(int(px), int(py));
}

// The line most drawing is made of: both ends on a surface that no window
// shows (a picture being composed), in R2_COPYPEN; the same pixels as
// DrawLine.
void platform::gdi::CopyPenLine(Surface& s, std::uint32_t color, int x0, int y0, int x1, int y1) {
  const int dx = x1 - x0, dy = y1 - y0;
  const int adx = std::abs(dx), ady = std::abs(dy);
  std::uint32_t* p = s.Row(y0) + x0;
  if (ady == 0) {
    std::fill_n(dx > 0 ? p : p - (adx - 1), adx, color);
    return;
  }
  const std::ptrdiff_t stride = s.width(), sy = dy < 0 ? -stride : stride;
  if (adx == 0) {
    for (int i = 0; i < ady; ++i, p += sy) *p = color;
    return;
  }
  const std::ptrdiff_t sx = dx < 0 ? -1 : 1;
  if (adx <= 2 && ady <= 2) {
    // A step or two aslant: the first pixel, and for two steps the next
    // one along both axes.
    p[0] = color;
    if (adx == 2 || ady == 2) p[sx + sy] = color;
    return;
  }
  const bool xMajor = adx >= ady;
  const int n = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  WalkPixels(p, n, xMajor ? sx : sy, xMajor ? sy : sx, n, 2 * i64(minor), 2 * i64(n),
             [color](std::uint32_t) { return color; });
}

// The same beneath a picture's earlier layers: each pixel the line takes
// goes to the current layer, unless an earlier one has it.
void platform::gdi::BeneathPenLine(Surface& s, Beneath& b, std::uint32_t color, int x0, int y0, int x1, int y1) {
  const int dx = x1 - x0, dy = y1 - y0;
  const int adx = std::abs(dx), ady = std::abs(dy);
  if (adx <= 2 && ady <= 2) {
    // A step or two, as most of a small sphere's are: the first pixel,
    // and for two steps the one a step along each axis that moves.
    const auto put = [&](int x, int y) {
      std::uint16_t& o = *b.Owner(x, y);
      if (o > b.layer) return;
      o = b.layer;
      s.Row(y)[x] = color;
    };
    put(x0, y0);
    if (adx == 2 || ady == 2) put(x0 + (dx > 0) - (dx < 0), y0 + (dy > 0) - (dy < 0));
    return;
  }
  const std::ptrdiff_t stride = s.width();
  const std::ptrdiff_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -stride : stride;
  const bool xMajor = adx >= ady;
  const int n = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  WalkBeneath(s.Row(y0) + x0, b.Owner(x0, y0), b.layer, n, xMajor ? sx : sy, xMajor ? sy : sx, n, 2 * i64(minor),
              2 * i64(n), [color](std::uint32_t) { return color; });
}

// Every line that LineTo does not draw inline: another mode or mapping, a
// watched surface, an end off the surface.
BOOL platform::gdi::LineFrom(Dc& d, POINT from, int x, int y) {
  Surface* s = d.surface;
  if (!s || d.pen->style == PS_NULL) return TRUE;
  const DevicePoint a = ToDevice(d, from.x, from.y), b = ToDevice(d, x, y);
  if (!s->Watched()) {
    DrawLine(*s, PenInk(d), a, b, nullptr);
    return TRUE;
  }
  Touched touched;
  DrawLine(*s, PenInk(d), a, b, &touched);
  touched.Notify(*s);
  return TRUE;
}

namespace {

// Pieces of a polyline in their own colours, on a picture being composed in
// R2_COPYPEN, beneath its earlier layers when there are owners: those with
// both ends on the surface go straight into its rows as CopyPenLine draws
// them (a lit segment's pieces are a pixel or two long, so each is a few
// steps); the others to `other`.
template <bool kBeneath, class Other>
void DirectPieces(Surface& s, Beneath* beneath, const POINT* points, const COLORREF* colors, int pieces, Other other) {
  const unsigned w = unsigned(s.width()), h = unsigned(s.height());
  const std::ptrdiff_t stride = s.width();
  std::uint32_t* const pixels = s.Row(0);
  std::uint16_t* const owners = kBeneath ? beneath->owners.data() : nullptr;
  const std::uint16_t layer = kBeneath ? beneath->layer : 0;
  for (int k = 0; k < pieces; ++k) {
    const POINT a = points[k], b = points[k + 1];
    if (!(unsigned(a.x) < w && unsigned(b.x) < w && unsigned(a.y) < h && unsigned(b.y) < h)) {
      other(k);
      continue;
    }
    const int dx = b.x - a.x, dy = b.y - a.y;
    const int adx = std::abs(dx), ady = std::abs(dy);
    const bool xMajor = adx >= ady;
    const int n = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    if (n == 0) continue;
    const std::uint32_t color = Surface::FromColorRef(colors[k]);
    std::ptrdiff_t i = a.y * stride + a.x;
    const auto put = [&](std::ptrdiff_t at) {
      if constexpr (kBeneath) {
        if (owners[at] <= layer) {
          pixels[at] = color;
          owners[at] = layer;
        }
      } else {
        pixels[at] = color;
      }
    };
    // Most pieces are a step or two: the first pixel, and for two steps
    // the one a step along each axis that moves (the half-way remainder
    // rounds up).
    put(i);
    if (n <= 2) {
      if (n == 2) put(i + (dx > 0) - (dx < 0) + ((dy > 0) - (dy < 0)) * stride);
      continue;
    }
    const std::ptrdiff_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -stride : stride;
    const std::ptrdiff_t stepA = xMajor ? sx : sy, stepB = xMajor ? sy : sx;
    int remainder = n;
    for (int step = 1; step < n; ++step) {
      i += stepA;
      remainder += 2 * minor;
      if (remainder >= 2 * n) remainder -= 2 * n, i += stepB;
      put(i);
    }
  }
}

}  // namespace

BOOL platform::PolylineInColors(HDC dc, const POINT* points, const COLORREF* colors, int pieces) {
  Dc* d = FindDc(dc);
  if (!d || !points || pieces < 0 || (pieces > 0 && !colors)) return FALSE;
  MovePosition(d->state, points[pieces].x, points[pieces].y);
  Surface* s = d->surface;
  if (!s) return TRUE;
  // Device pixels on a picture being composed, in R2_COPYPEN: each piece
  // with both ends on the surface goes straight into its rows.
  Beneath* beneath = BeneathOf(*d);
  const bool direct =
      d->identity && d->state.rop2 == R2_COPYPEN && !s->Watched() && !g_plainPaths && (!d->beneath || beneath);
  Touched touched;
  Ink ink = PenInk(*d);
  ink.none = false;
  const auto any = [&](int k) {
    ink.color = Surface::FromColorRef(colors[k]);
    DrawLine(*s, ink, ToDevice(*d, points[k].x, points[k].y), ToDevice(*d, points[k + 1].x, points[k + 1].y),
             s->Watched() ? &touched : nullptr);
  };
  if (direct && beneath) {
    DirectPieces<true>(*s, beneath, points, colors, pieces, any);
  } else if (direct) {
    DirectPieces<false>(*s, nullptr, points, colors, pieces, any);
  } else {
    for (int k = 0; k < pieces; ++k) any(k);
  }
  touched.Notify(*s);
  return TRUE;
}

void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data) {
  if (!proc) return;
  WalkLine(x1, y1, x2, y2, -32768, -32768, 32768, 32768,
           [&](i64 x, i64 y) { proc(int(x), int(y), data); });
}

void platform::gdi::FramedRectangle(Surface& s, std::uint32_t pen, std::uint32_t brush, int left, int top, int right,
                                    int bottom) {
  const int n = right - left;
  constexpr int kCopiedRow = 64;
  if (n == kSquareSide) {
    // A selection square: rows of a size known here.
    for (int y = top; y < bottom; ++y) {
      std::uint32_t* row = s.Row(y) + left;
      if (y == top || y == bottom - 1) {
        std::fill_n(row, kSquareSide, pen);
      } else {
        row[0] = pen;
        std::fill_n(row + 1, kSquareSide - 2, brush);
        row[kSquareSide - 1] = pen;
      }
    }
  } else if (n <= kCopiedRow) {
    // A narrow one: its two kinds of row built once and copied.
    std::uint32_t edge[kCopiedRow], inside[kCopiedRow];
    std::fill_n(edge, n, pen);
    std::fill_n(inside, n, brush);
    inside[0] = inside[n - 1] = pen;
    for (int y = top; y < bottom; ++y) CopyShortRow(s.Row(y) + left, y == top || y == bottom - 1 ? edge : inside, n);
  } else {
    for (int y = top; y < bottom; ++y) {
      std::uint32_t* row = s.Row(y) + left;
      if (y == top || y == bottom - 1) {
        std::fill_n(row, n, pen);
      } else {
        row[0] = pen;
        std::fill_n(row + 1, n - 2, brush);
        row[n - 1] = pen;
      }
    }
  }
}

void platform::gdi::FramedRectangleBeneath(Surface& s, Beneath& b, std::uint32_t pen, std::uint32_t brush, int left,
                                           int top, int right, int bottom) {
  const std::uint16_t layer = b.layer;
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = s.Row(y);
    std::uint16_t* owners = b.Owner(0, y);
    const bool edge = y == top || y == bottom - 1;
    for (int x = left; x < right; ++x) {
      const std::uint16_t o = owners[x];
      if (o > layer) continue;
      row[x] = edge || x == left || x == right - 1 ? pen : brush;
      owners[x] = layer;
    }
  }
}

BOOL platform::gdi::AnyRectangle(HDC dc, int left, int top, int right, int bottom) {
  Dc* d = FindDc(dc);
  if (!d) return FALSE;
  if (!d->surface) return TRUE;
  const DevicePoint a = ToDevice(*d, left, top), b = ToDevice(*d, right, bottom);
  const i64 L = std::min(a.x, b.x), R = std::max(a.x, b.x);
  const i64 T = std::min(a.y, b.y), B = std::max(a.y, b.y);
  if (R <= L || B <= T) return TRUE;
  Surface& s = *d->surface;
  const Ink pen = PenInk(*d), brush = BrushInk(*d);
  Touched touched;
  // Clip the rows to the surface first: a rectangle may be huge.
  const i64 rowFirst = std::max<i64>(T, 0), rowLast = std::min<i64>(B, s.height());
  const i64 colFirst = std::max<i64>(L, 0), colLast = std::min<i64>(R, s.width());
  if (rowFirst >= rowLast || colFirst >= colLast) return TRUE;
  if (g_plainPaths) {
    // Pixel by pixel: the frame in the pen, the inside in the brush, all of
    // it in the brush without a pen.
    for (i64 y = rowFirst; y < rowLast; ++y)
      for (i64 x = colFirst; x < colLast; ++x) {
        const bool frame = !pen.none && (y == T || y == B - 1 || x == L || x == R - 1);
        const Ink& ink = frame ? pen : brush;
        if (ink.none) continue;
        ink.Pixel(s, int(x), int(y));
        touched.Add(x, y, x + 1, y + 1);
      }
    touched.Notify(s);
    return TRUE;
  }
  if (!pen.none && !brush.none && !pen.brush && !brush.brush && pen.rop2 == R2_COPYPEN && !pen.beneath) {
    // The common framed rectangle in one colour each, as selection marks
    // draw it by the thousand: each row filled once, then its two frame
    // pixels.
    const int x0 = int(colFirst), x1 = int(colLast), n = x1 - x0;
    const bool leftShows = L >= 0, rightShows = R <= s.width() && R - 1 > L;
    if (leftShows && R <= s.width() && T >= 0 && B <= s.height()) {
      FramedRectangle(s, pen.color, brush.color, int(L), int(T), int(R), int(B));
    } else {
      const auto frame = [&](std::uint32_t* row) {
        if (leftShows) row[0] = pen.color;
        if (rightShows) row[n - 1] = pen.color;
      };
      constexpr int kCopiedRow = 64;
      if (n <= kCopiedRow) {
        std::uint32_t edge[kCopiedRow], inside[kCopiedRow];
        std::fill_n(edge, n, pen.color);
        std::fill_n(inside, n, brush.color);
        frame(inside);
        for (i64 y = rowFirst; y < rowLast; ++y)
          CopyShortRow(s.Row(int(y)) + x0, y == T || y == B - 1 ? edge : inside, n);
      } else {
        for (i64 y = rowFirst; y < rowLast; ++y) {
          std::uint32_t* row = s.Row(int(y)) + x0;
          std::fill_n(row, n, y == T || y == B - 1 ? pen.color : brush.color);
          if (y != T && y != B - 1) frame(row);
        }
      }
    }
    Changed(s, colFirst, rowFirst, colLast, rowLast);
    return TRUE;
  }
  // Any other pen and brush, the rows and columns clipped once: the top and
  // bottom rows and the left and right columns in the pen, the inside in
  // the brush, what lies off the surface left out.
  const int x0 = int(colFirst), x1 = int(colLast);
  const bool leftShows = L >= 0, rightShows = R <= s.width() && R - 1 > L;
  const int inside0 = int(std::max<i64>(L + 1, 0)), inside1 = int(std::min<i64>(R - 1, s.width()));
  for (i64 y = rowFirst; y < rowLast; ++y) {
    const int row = int(y);
    if (pen.none) {
      if (!brush.none) brush.Run(s, row, x0, x1);
    } else if (y == T || y == B - 1) {
      pen.Run(s, row, x0, x1);
    } else {
      if (leftShows) pen.Pixel(s, int(L), row);
      if (!brush.none && inside0 < inside1) brush.Run(s, row, inside0, inside1);
      if (rightShows) pen.Pixel(s, int(R - 1), row);
    }
  }
  if (!pen.none || !brush.none) Changed(s, colFirst, rowFirst, colLast, rowLast);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  Dc* d = FindDc(dc);
  if (!d) return FALSE;
  if (!d->surface) return TRUE;
  const DevicePoint a = ToDevice(*d, left, top), b = ToDevice(*d, right, bottom);
  const i64 L = std::min(a.x, b.x), R = std::max(a.x, b.x);
  const i64 T = std::min(a.y, b.y), B = std::max(a.y, b.y);
  if (R <= L || B <= T) return TRUE;
  // Beyond this the exact arithmetic would overflow; no such ellipse has a
  // visible outline on any surface.
  constexpr i64 kMaxSide = i64(1) << 26;
  if (R - L > kMaxSide || B - T > kMaxSide) return FALSE;
  Surface& s = *d->surface;
  const Ink pen = PenInk(*d), brush = BrushInk(*d);
  const EllipseRows rows{L, T, R - L, B - T};
  Touched touched;
  const i64 rowFirst = std::max<i64>(T, 0), rowLast = std::min<i64>(B, s.height());
  for (i64 y = rowFirst; y < rowLast; ++y) {
    i64 x0, x1, up0, up1, down0, down1;
    rows.Row(y, x0, x1);
    if (x0 >= x1) continue;
    if (pen.none) {
      PaintRun(s, brush, y, x0, x1, touched);
      continue;
    }
    // The outline is every inside pixel with a neighbour outside: the span's
    // ends and what the rows above and below do not cover.
    rows.Row(y - 1, up0, up1);
    rows.Row(y + 1, down0, down1);
    const i64 in0 = std::max({x0 + 1, up0, down0});
    const i64 in1 = std::min({x1 - 1, up1, down1});
    if (in0 < in1) {
      PaintRun(s, pen, y, x0, in0, touched);
      PaintRun(s, brush, y, in0, in1, touched);
      PaintRun(s, pen, y, in1, x1, touched);
    } else {
      PaintRun(s, pen, y, x0, x1, touched);
    }
  }
  touched.Notify(s);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  Dc* d = FindDc(dc);
  if (!d || !points || count < 2) return FALSE;
  if (!d->surface) return TRUE;
  Surface& s = *d->surface;
  auto p = std::vector<DevicePoint>(std::size_t(count));
  i64 minY = INT64_MAX, maxY = INT64_MIN;
  for (int i = 0; i < count; ++i) {
    p[std::size_t(i)] = ToDevice(*d, points[i].x, points[i].y);
    minY = std::min(minY, p[std::size_t(i)].y);
    maxY = std::max(maxY, p[std::size_t(i)].y);
  }
  Touched touched;

  // Step 1: the inside by the alternate rule, with pixels at the integer
  // points of the vertices' lattice: a pixel on a left or top edge is in, on
  // a right or bottom edge out, so the fill never reaches past the outline.
  const Ink brush = BrushInk(*d);
  if (!brush.none) {
    std::vector<i64> crossings;
    const i64 rowFirst = std::max<i64>(minY, 0), rowLast = std::min<i64>(maxY, s.height());
    for (i64 y = rowFirst; y < rowLast; ++y) {
      crossings.clear();
      for (int i = 0; i < count; ++i) {
        const DevicePoint& a = p[std::size_t(i)];
        const DevicePoint& b = p[std::size_t((i + 1) % count)];
        if ((a.y <= y) == (b.y <= y)) continue;  // the edge does not cross this row
        // The first pixel at or right of the crossing, exactly.
        i128 num = i128(y - a.y) * (b.x - a.x), den = b.y - a.y;
        if (den < 0) num = -num, den = -den;
        const i128 floorDiv = num >= 0 ? num / den : -((-num + den - 1) / den);
        const i128 ceilDiv = floorDiv * den == num ? floorDiv : floorDiv + 1;
        crossings.push_back(a.x + i64(ceilDiv));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
        PaintRun(s, brush, y, crossings[k], crossings[k + 1], touched);
    }
  }

  // Step 2: the outline, a closed run of lines each without its end point.
  const Ink pen = PenInk(*d);
  for (int i = 0; i < count; ++i)
    DrawLine(s, pen, p[std::size_t(i)], p[std::size_t((i + 1) % count)], &touched);
  touched.Notify(s);
  return TRUE;
}

void platform::UsePlainPixelPaths(bool plain) { g_plainPaths = plain; }
