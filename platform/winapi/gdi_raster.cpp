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
// destination by a ROP2 mode.
struct Ink {
  bool none = true;
  int rop2 = R2_COPYPEN;
  const Brush* brush = nullptr;  // a pattern brush: its pixel per position
  std::uint32_t color = kOpaque;

  void Run(Surface& s, int y, int x0, int x1) const {
    std::uint32_t* row = s.Row(y);
    if (brush) {
      for (int x = x0; x < x1; ++x) row[x] = Rop2(rop2, BrushPixel(*brush, x, y), row[x]);
    } else if (rop2 == R2_COPYPEN) {
      std::fill(row + x0, row + x1, color);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = Rop2(rop2, color, row[x]);
    }
  }
  void Pixel(Surface& s, int x, int y) const {
    std::uint32_t& p = s.Row(y)[x];
    p = Rop2(rop2, brush ? BrushPixel(*brush, x, y) : color, p);
  }
};

Ink PenInk(const Dc& dc) {
  Ink ink;
  ink.none = dc.pen->style == PS_NULL;
  ink.rop2 = dc.state.rop2;
  ink.color = Surface::FromColorRef(dc.pen->color);
  return ink;
}

Ink BrushInk(const Dc& dc) {
  Ink ink;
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
    if (left < right) Changed(s, Clip(s, left, top, right, bottom));
  }
};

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

// Visits the points of the line from (x0, y0) towards (x1, y1) that lie in
// [cx0, cx1) x [cy0, cy1), without the end point.  Step i of n along the
// major axis moves the minor axis by i * minor / n rounded half up, so the
// points depend on the two ends alone and clipping never shifts them.
template <class Plot>
void WalkLine(i64 x0, i64 y0, i64 x1, i64 y1, i64 cx0, i64 cy0, i64 cx1, i64 cy1, Plot&& plot) {
  const i64 dx = x1 - x0, dy = y1 - y0;
  const i64 adx = std::llabs(dx), ady = std::llabs(dy);
  const i64 n = std::max(adx, ady);
  if (n == 0) return;
  const bool xMajor = adx >= ady;
  const i64 a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const i64 sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const i64 sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const i64 minor = xMajor ? ady : adx;
  const i64 loA = xMajor ? cx0 : cy0, hiA = xMajor ? cx1 : cy1;
  const i64 loB = xMajor ? cy0 : cx0, hiB = xMajor ? cy1 : cx1;

  // Step 1: the steps whose major coordinate lies inside.
  i64 first = sa > 0 ? loA - a0 : a0 - hiA + 1;
  i64 last = sa > 0 ? hiA - a0 : a0 - loA + 1;  // exclusive
  first = std::max<i64>(first, 0);
  last = std::min(last, n);
  if (first >= last) return;

  // Step 2: the minor offset and its remainder at the first step, then
  // Bresenham's increments.
  const i128 start = i128(2) * first * minor + n;
  i64 offset = i64(start / (2 * n));
  i64 remainder = i64(start % (2 * n));
  for (i64 i = first; i < last; ++i) {
    const i64 b = b0 + sb * offset;
    if (b >= loB && b < hiB) {
      const i64 a = a0 + sa * i;
      if (xMajor)
        plot(a, b);
      else
        plot(b, a);
    }
    remainder += 2 * minor;
    if (remainder >= 2 * n) {
      remainder -= 2 * n;
      ++offset;
    }
  }
}

// The walk of a line whose two ends lie on the surface, so no point needs a
// test: the same points as WalkLine from its first step, with a pen of one
// colour combined by one mode.
template <class Combine>
void WalkInside(Surface& s, DevicePoint from, DevicePoint to, Combine combine) {
  const int dx = int(to.x - from.x), dy = int(to.y - from.y);
  const int adx = std::abs(dx), ady = std::abs(dy);
  const int n = std::max(adx, ady);
  const bool xMajor = adx >= ady;
  const int minor = xMajor ? ady : adx;
  const int sa = (xMajor ? dx : dy) < 0 ? -1 : 1, sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::ptrdiff_t stride = s.width();
  // Steps along the major axis and the minor axis, in pixels of memory.
  const std::ptrdiff_t stepA = xMajor ? sa : sa * stride, stepB = xMajor ? sb * stride : sb;
  std::uint32_t* p = s.Row(int(from.y)) + from.x;
  std::int64_t remainder = n;
  for (int i = 0; i < n; ++i) {
    *p = combine(*p);
    p += stepA;
    remainder += 2 * minor;
    if (remainder >= 2 * std::int64_t(n)) {
      remainder -= 2 * std::int64_t(n);
      p += stepB;
    }
  }
}

bool OnSurface(const Surface& s, DevicePoint p) { return p.x >= 0 && p.y >= 0 && p.x < s.width() && p.y < s.height(); }

void DrawLine(Surface& s, const Ink& ink, DevicePoint from, DevicePoint to, Touched& touched) {
  if (ink.none) return;
  // Most lines lie wholly on the surface in a pen of one colour.
  if (!ink.brush && OnSurface(s, from) && OnSurface(s, to)) {
    if (from.x == to.x && from.y == to.y) return;
    const std::uint32_t color = ink.color;
    const int rop2 = ink.rop2;
    if (rop2 == R2_COPYPEN) WalkInside(s, from, to, [color](std::uint32_t) { return color; });
    else if (rop2 == R2_XORPEN) WalkInside(s, from, to, [color](std::uint32_t d) { return (color ^ d) | kOpaque; });
    else WalkInside(s, from, to, [color, rop2](std::uint32_t d) { return Rop2(rop2, color, d); });
    // The last point drawn, one step short of the end.
    const i64 dx = to.x - from.x, dy = to.y - from.y, adx = std::llabs(dx), ady = std::llabs(dy);
    const i64 n = std::max(adx, ady), minor = std::min(adx, ady);
    const i64 along = n - 1, across = (2 * along * minor + n) / (2 * n);
    const bool xMajor = adx >= ady;
    const i64 lastX = from.x + (dx < 0 ? -1 : 1) * (xMajor ? along : across);
    const i64 lastY = from.y + (dy < 0 ? -1 : 1) * (xMajor ? across : along);
    touched.Add(std::min(from.x, lastX), std::min(from.y, lastY), std::max(from.x, lastX) + 1,
                std::max(from.y, lastY) + 1);
    return;
  }
  WalkLine(from.x, from.y, to.x, to.y, 0, 0, s.width(), s.height(), [&](i64 x, i64 y) {
    ink.Pixel(s, int(x), int(y));
    touched.Add(x, y, x + 1, y + 1);
  });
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

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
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

BOOL LineTo(HDC dc, int x, int y) {
  Dc* d = FindDc(dc);
  if (!d) return FALSE;
  const POINT from = d->state.position;
  d->state.position = {x, y};
  if (!d->surface) return TRUE;
  Touched touched;
  DrawLine(*d->surface, PenInk(*d), ToDevice(*d, from.x, from.y), ToDevice(*d, x, y), touched);
  touched.Notify(*d->surface);
  return TRUE;
}

void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data) {
  if (!proc) return;
  WalkLine(x1, y1, x2, y2, -32768, -32768, 32768, 32768,
           [&](i64 x, i64 y) { proc(int(x), int(y), data); });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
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
  if (!pen.none && !brush.none && !pen.brush && !brush.brush && pen.rop2 == R2_COPYPEN) {
    // The common framed square in one colour each, as selection marks draw
    // it by the thousand: each row filled once, then its two frame pixels.
    const int x0 = int(colFirst), x1 = int(colLast), n = x1 - x0;
    const bool leftShows = L >= 0, rightShows = R <= s.width() && R - 1 > L;
    const auto frame = [&](std::uint32_t* row) {
      if (leftShows) row[0] = pen.color;
      if (rightShows) row[n - 1] = pen.color;
    };
    constexpr int kCopiedRow = 64;
    if (n <= kCopiedRow) {
      // A narrow one: its two kinds of row built once and copied.
      std::uint32_t edge[kCopiedRow], inside[kCopiedRow];
      std::fill_n(edge, n, pen.color);
      std::fill_n(inside, n, brush.color);
      frame(inside);
      for (i64 y = rowFirst; y < rowLast; ++y) CopyShortRow(s.Row(int(y)) + x0, y == T || y == B - 1 ? edge : inside, n);
    } else {
      for (i64 y = rowFirst; y < rowLast; ++y) {
        std::uint32_t* row = s.Row(int(y)) + x0;
        std::fill_n(row, n, y == T || y == B - 1 ? pen.color : brush.color);
        if (y != T && y != B - 1) frame(row);
      }
    }
    Changed(s, Clip(s, colFirst, rowFirst, colLast, rowLast));
    return TRUE;
  }
  if (pen.none) {
    for (i64 y = rowFirst; y < rowLast; ++y) PaintRun(s, brush, y, L, R, touched);
  } else {
    for (i64 y = rowFirst; y < rowLast; ++y) {
      if (y == T || y == B - 1) {
        PaintRun(s, pen, y, L, R, touched);
      } else {
        PaintRun(s, pen, y, L, L + 1, touched);
        PaintRun(s, brush, y, L + 1, R - 1, touched);
        if (R - 1 > L) PaintRun(s, pen, y, R - 1, R, touched);
      }
    }
  }
  touched.Notify(s);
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
    DrawLine(s, pen, p[std::size_t(i)], p[std::size_t((i + 1) % count)], touched);
  touched.Notify(s);
  return TRUE;
}
