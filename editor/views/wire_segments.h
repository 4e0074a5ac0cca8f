// Inside the wireframe drawers: projection, selection squares, lamp light
// and the segment routine that every edge of every drawer goes through.
// Only the drawers' own files include it.
#pragma once

#include <cstdint>

#include "editor/views/wire_drawers.h"
#include "editor/views/wire_strokes.h"

namespace views::wire {

// A projected point before it is truncated to the device.
struct ScreenPoint {
  double x;
  double y;
};

// The projection the drawers share; fallback is the divisor that stands for
// z + D on the eye plane.
struct Projection {
  double scale;
  double eye;
  int cx;
  int cy;
  double nearZ;

  ScreenPoint Project(const TVector3D& p, double fallback = 0.001) const {
    const double d = p.z + eye;
    const double divisor = d > 0.001 || d < -0.001 ? d : fallback;
    return {cx + scale * (p.x / divisor), cy + scale * (p.y / divisor)};
  }
};

struct Shading {
  std::int16_t level;
  std::int16_t lampCount;
  TBolObject** lamps;
  std::uint16_t lampRange;

  bool Draws() const { return level == 0 || level == 1; }
};

// The square around a selected vertex, its corners truncated after the
// half side is added, with the context's pen and brush.
void Mark(HDC dc, ScreenPoint p);
// The same with the white stock brush, which stays selected.
void WhiteMark(HDC dc, ScreenPoint p);

// A colour channel as the lamps light it, before truncation.
struct Light {
  double r, g, b;
};
// The record's colour weighed by every lamp at p, each channel then held to
// at most 255 and after that to at least 0.
Light LampLight(const TVector3D& p, COLORREF color, const Shading& shading);
// A channel as a pen's or pixel's byte: truncated, inside 0..255.
BYTE Channel(double v);

// Draws the segments of one record, all in its colour and selection, as the
// line drawer draws each: clipped at the near plane, plain or lit.  What
// they draw is held back until the drawer ends and then drawn in order,
// less what later strokes of the record paint over (wire_strokes.h), so the
// pixels are those of drawing each stroke at once.  Plain segments share
// one pen of the record's colour, made when the strokes are drawn; that
// gives the same pixels as a pen per segment.
class Segments {
 public:
  Segments(HDC dc, const Projection& projection, const Shading& shading, COLORREF color, std::int16_t selected);
  ~Segments();
  Segments(const Segments&) = delete;
  Segments& operator=(const Segments&) = delete;

  void Draw(const TVector3D& start, const TVector3D& end);

 private:
  void Plain(ScreenPoint first, ScreenPoint second, bool whole);
  void Lit(const TVector3D& start, const TVector3D& end, ScreenPoint first, ScreenPoint second, bool whole);
  void Square(ScreenPoint p);
  void Flush();

  HDC dc_;
  Projection p_;
  Shading s_;
  COLORREF color_;
  bool selected_;
  StrokeRecord strokes_;
};

}  // namespace views::wire
