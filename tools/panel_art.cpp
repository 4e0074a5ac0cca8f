// The controls panel's button faces: 28 x 24 pixels (the angle button 56 x
// 24) in the sixteen colours, each picture on a raised grey face, and the
// same picture sunken one pixel to the lower right on a pressed face.  The
// panel shows a face from (1, 1) of its button, so the face's last column
// and row never show: the raised edge that does show is the grey one inside
// it.
#include "tools/panel_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/art_picture.h"

namespace tools {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Every face has this height; only the width differs between buttons: 28, or 56 for the dial.
constexpr int kFaceHeight = 24;
// Where a picture lies on its face, and the room it has.
constexpr int kInset = 3;
// This is the face height less kInset on both sides: 24 - 2 * 3 = 18. Face finds the room's width
// the same way: 28 - 6 = 22, or 56 - 6 = 50.
constexpr int kRoomHeight = 18;

// std::lround rounds halves away from zero, so Round(8.5) is 9. Every helper below turns its
// computed points into pixels through this.
int Round(double v) { return int(std::lround(v)); }

// ---- drawing helpers ---------------------------------------------------------

void EllipseOutline(Picture& p, double cx, double cy, double rx, double ry, Ink ink, double from = 0,
                    double to = 2 * kPi) {
  // Takes 361 evenly spaced angles from `from` to `to` inclusive, so both ends of an arc are set.
  // Even at radius 16 over half a circle this gives far more points than pixels, so the outline
  // has no gaps.
  const int steps = 360;
  for (int k = 0; k <= steps; ++k) {
    const double t = from + (to - from) * k / steps;
    p.Set(Round(cx + rx * std::cos(t)), Round(cy + ry * std::sin(t)), ink);
  }
}

void FilledEllipse(Picture& p, double cx, double cy, double rx, double ry, Ink ink) {
  // int() truncates toward zero, so the scan box is widened by a pixel on each side to reach every
  // pixel that can pass the test below.
  for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
    for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
      // A pixel is inked when its offset, scaled by the radii, lies within the unit circle:
      // (x-cx)²/rx² + (y-cy)²/ry² ≤ 1.
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      if (u * u + v * v <= 1.0) p.Set(x, y, ink);
    }
}

// A filled triangle.
void Triangle(Picture& p, int x0, int y0, int x1, int y1, int x2, int y2, Ink ink) {
  const int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
  const int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
  // This is the cross product of edge a→b with a→(x, y). Its sign tells which side of the edge the
  // point is on, and it is zero on the edge itself.
  auto side = [](int ax, int ay, int bx, int by, int x, int y) { return (bx - ax) * (y - ay) - (by - ay) * (x - ax); };
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      const int a = side(x0, y0, x1, y1, x, y), b = side(x1, y1, x2, y2, x, y), c = side(x2, y2, x0, y0, x, y);
      // Accepting all-non-negative or all-non-positive makes the fill work for either vertex
      // order. For example, with (11,2), (7,6), (15,6) the point (11,5) gives -12, -8 and -12, so
      // it is filled.
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) p.Set(x, y, ink);
    }
  // Tracing the edges as well inks thin corners where no pixel passes all three side tests.
  p.Line(x0, y0, x1, y1, ink), p.Line(x1, y1, x2, y2, ink), p.Line(x2, y2, x0, y0, ink);
}

// An arrowhead at (x, y) pointing along (dx, dy).
void Head(Picture& p, double x, double y, double dx, double dy, double size, Ink ink) {
  const double l = std::hypot(dx, dy);
  // With no direction there is nothing to point, so nothing is drawn.
  if (l == 0) return;
  const double ux = dx / l, uy = dy / l;
  // The base centre lies size pixels back from the tip, and its corners lie 0.7 * size either side
  // along (-uy, ux). For example, tip (15, 8.5), direction (13, 0) and size 5 give corners (10,
  // 12) and (10, 5), with the tip pixel at (15, 9).
  const double bx = x - ux * size, by = y - uy * size;
  Triangle(p, Round(x), Round(y), Round(bx - uy * size * 0.7), Round(by + ux * size * 0.7), Round(bx + uy * size * 0.7),
           Round(by - ux * size * 0.7), ink);
}

// A bent arrow along an ellipse, from angle `from` to `to` (radians, y
// downward), its head at the end.
void TurnArrow(Picture& p, double cx, double cy, double rx, double ry, double from, double to, Ink ink) {
  EllipseOutline(p, cx, cy, rx, ry, ink, from, to);
  const double ex = cx + rx * std::cos(to), ey = cy + ry * std::sin(to);
  // The tangent of (rx cos t, ry sin t) is (-rx sin t, ry cos t). s reverses it when the arc is
  // swept toward smaller angles, so the head always points the way the arc runs.
  const double s = to > from ? 1 : -1;
  Head(p, ex, ey, -rx * std::sin(to) * s, ry * std::cos(to) * s, 4, ink);
}

// A straight arrow from (x0, y0) to (x1, y1), two pixels wide.
void Arrow(Picture& p, int x0, int y0, int x1, int y1, Ink ink) {
  // A shallow arrow is thickened downward and a steep one rightward. The head is moved half a
  // pixel the same way so it sits centred on the doubled shaft.
  const bool level = std::abs(x1 - x0) >= std::abs(y1 - y0);
  p.Line(x0, y0, x1, y1, ink);
  if (level) p.Line(x0, y0 + 1, x1, y1 + 1, ink);
  else p.Line(x0 + 1, y0, x1 + 1, y1, ink);
  Head(p, x1 + (level ? 0 : 0.5), y1 + (level ? 0.5 : 0), x1 - x0, y1 - y0, 5, ink);
}

// The three axes from an origin: x to the right, y up, z toward the viewer.
void Axes(Picture& p, int ox, int oy, int length, Ink ink) {
  // The y axis stops two pixels short and the z axis runs five pixels down-left. With origin (7,
  // 12) and length 14, as every picture here uses, the axes reach column 21, row 0 and (2, 17),
  // the room's edges.
  p.Line(ox, oy, ox + length, oy, ink);
  p.Line(ox, oy, ox, oy - length + 2, ink);
  p.Line(ox, oy, ox - 5, oy + 5, ink);
  // One pixel either side, just short of the x and y tips, forms their arrowheads.
  p.Set(ox + length - 1, oy - 1, ink), p.Set(ox + length - 1, oy + 1, ink);
  p.Set(ox - 1, oy - length + 3, ink), p.Set(ox + 1, oy - length + 3, ink);
}

// Capitals three pixels wide and five high, for the words on the faces.
void Word(Picture& p, int x, int y, const char* text, Ink ink) {
  struct Glyph {
    char c;
    const char* rows[5];
  };
  // Each row is a string of three cells, with '1' inked. A character missing from this table draws
  // nothing but still takes up its four columns.
  static const Glyph kGlyphs[] = {
      {'A', {"010", "101", "111", "101", "101"}}, {'C', {"011", "100", "100", "100", "011"}},
      {'E', {"111", "100", "110", "100", "111"}}, {'G', {"011", "100", "101", "101", "011"}},
      {'O', {"010", "101", "101", "101", "010"}}, {'P', {"110", "101", "110", "100", "100"}},
      {'R', {"110", "101", "110", "101", "101"}}, {'S', {"011", "100", "010", "001", "110"}},
      {'T', {"111", "010", "010", "010", "010"}}, {'U', {"101", "101", "101", "101", "111"}},
      {'Y', {"101", "101", "010", "010", "010"}},
  };
  // Each character advances four pixels: three for the glyph and one gap. A word of n letters is
  // therefore 4n - 1 wide, so PASTE starting at x = 1 ends at column 19.
  for (const char* c = text; *c; ++c, x += 4)
    for (const Glyph& g : kGlyphs)
      if (g.c == *c)
        for (int row = 0; row < 5; ++row)
          for (int col = 0; col < 3; ++col)
            if (g.rows[row][col] == '1') p.Set(x + col, y + row, ink);
}

// A star of eight rays, squeezed by (sx, sy) into a plane seen aslant.
void Star(Picture& p, double cx, double cy, double sx, double sy, Ink ray, Ink tip) {
  for (int k = 0; k < 8; ++k) {
    // Rays fall every 45 degrees, alternating long (7) and short (4). sx and sy stretch each ray
    // before rounding.
    const double a = k * kPi / 4, r = k % 2 ? 4.0 : 7.0;
    const int x = Round(cx + r * sx * std::cos(a)), y = Round(cy + r * sy * std::sin(a));
    p.Line(Round(cx), Round(cy), x, y, ray);
    p.Set(x, y, tip);
  }
}

// ---- the pictures, in their room of 22 x 18 (50 x 18 for the dial) --------

using Drawer = std::function<void(Picture&)>;

// With y downward, rising angles turn clockwise on screen. The arc leaves a gap of 0.9 radians
// around angle 0, on the right, and the head sits at the arc's end. The mirrored buttons show the
// same arrows turning the other way.
void CircleArrow(Picture& p) { TurnArrow(p, 11, 9, 7, 7, 0.3, 2 * kPi - 0.6, Navy); }
void FlatArrow(Picture& p) { TurnArrow(p, 11, 9, 9, 4, 0.3, 2 * kPi - 0.7, Navy); }
void UprightArrow(Picture& p) { TurnArrow(p, 11, 9, 4, 8, 0.3, 2 * kPi - 0.7, Navy); }

void Dial(Picture& p) {
  // A half dial of spokes round a hub, a red needle among them.
  const double cx = 25, cy = 16;
  // Thirteen spokes at 15-degree steps from π to 2π, which with y downward is the upper half.
  // Every third spoke (k = 0, 3, 6, 9, 12) is black.
  for (int k = 0; k <= 12; ++k) {
    const double a = kPi + k * kPi / 12;
    p.Line(Round(cx + 6 * std::cos(a)), Round(cy + 6 * std::sin(a)), Round(cx + 15 * std::cos(a)),
           Round(cy + 15 * std::sin(a)), k % 3 == 0 ? Black : Grey);
  }
  // Radius 16 around cy = 16 reaches row 0, the top of the room. The centre x of 25 is the middle
  // of the 50-wide room.
  EllipseOutline(p, cx, cy, 16, 16, Navy, kPi, 2 * kPi);
  // At 1.3π the needle points up and to the left, 54 degrees round from the scale's left end.
  p.Line(Round(cx), Round(cy), Round(cx + 13 * std::cos(kPi * 1.3)), Round(cy + 13 * std::sin(kPi * 1.3)), Red);
  FilledEllipse(p, cx, cy, 2, 2, Maroon);
  p.Line(4, 17, 46, 17, Black);
}

// A shaded arrow going into the depth (narrowing upward to a line) or out
// of it (widening downward to a line).
void DepthArrow(Picture& p, bool into) {
  for (int y = 3; y <= 15; ++y) {
    // The half-width grows by one for every four steps of y. For example, y = 7 gives half 2 on
    // row 7 going in, and half 3 on row 11 coming out.
    const int row = into ? y : 18 - y;
    const int half = into ? 1 + (y - 3) / 4 : 1 + (15 - y) / 4;
    // Stripes alternate Blue and Navy row by row, and a grey pixel just right of each row shades
    // it.
    p.Line(11 - half, row, 11 + half, row, y % 2 ? Blue : Navy);
    p.Set(11 + half + 1, row, Grey);
  }
  if (into) {
    Triangle(p, 11, 2, 7, 6, 15, 6, Blue);
    p.Line(3, 1, 19, 1, Black);
  } else {
    Triangle(p, 11, 17, 5, 11, 17, 11, Blue);
    p.Line(1, 17, 21, 17, Black);
    // The black line ran over the head's tip. Setting the tip again makes the head reach through
    // the line.
    p.Set(11, 17, Blue);
  }
}

void ArrowToBar(Picture& p, bool right) {
  if (right) {
    Arrow(p, 2, 8, 15, 8, Navy);
    // A three-column maroon bar just past the head. The left version lays itself out by hand
    // rather than through Button::mirrored.
    p.Fill(17, 2, 19, 15, Maroon);
  } else {
    Arrow(p, 19, 8, 6, 8, Navy);
    p.Fill(2, 2, 4, 15, Maroon);
  }
}

void ArrowToLine(Picture& p, bool down) {
  if (down) {
    Arrow(p, 10, 1, 10, 13, Navy);
    // In both variants the grey line lies on the row just below the black one.
    p.Line(2, 16, 20, 16, Black), p.Line(2, 17, 20, 17, Grey);
  } else {
    Arrow(p, 10, 16, 10, 4, Navy);
    p.Line(2, 1, 20, 1, Black), p.Line(2, 2, 20, 2, Grey);
  }
}

void SortWord(Picture& p) {
  // Three overlapping blocks, each drawn over the one before, then a white band across all three.
  // SORT is 15 wide on rows 7 to 11, inside the band's rows 6 to 12.
  p.Fill(1, 2, 8, 15, Red);
  p.Fill(7, 5, 14, 12, Lime);
  p.Fill(13, 2, 20, 15, Aqua);
  p.Fill(2, 6, 19, 12, White);
  Word(p, 3, 7, "SORT", Black);
}

void WireBox(Picture& p) {
  const Ink front = Black, back = Grey;
  // The back face is grey and the front face black, then the four joining edges follow. The
  // lower-left joining edge is grey because it runs behind.
  p.Line(8, 2, 19, 2, back), p.Line(19, 2, 19, 12, back), p.Line(8, 2, 8, 12, back), p.Line(8, 12, 19, 12, back);
  p.Line(2, 6, 13, 6, front), p.Line(13, 6, 13, 16, front), p.Line(13, 16, 2, 16, front), p.Line(2, 16, 2, 6, front);
  p.Line(2, 6, 8, 2, front), p.Line(13, 6, 19, 2, front), p.Line(13, 16, 19, 12, front), p.Line(2, 16, 8, 12, back);
}

void LineOnAxes(Picture& p) {
  Axes(p, 7, 12, 14, Navy);
  p.Line(3, 16, 19, 2, Red);
}

void PointsOnAxes(Picture& p) {
  Axes(p, 7, 12, 14, Navy);
  // Seven dots along an arch, each filled from (x, y) to (x + 1, y + 1).
  const int dots[][2] = {{3, 5}, {6, 4}, {9, 4}, {12, 5}, {15, 7}, {17, 10}, {19, 14}};
  for (const auto& d : dots) p.Fill(d[0], d[1], d[0] + 1, d[1] + 1, Red);
}

void RectangleOutline(Picture& p) {
  // Two nested frames, each with the same ink on both sides, make a plain red outline two pixels
  // thick.
  p.Bevel(2, 3, 19, 14, Red, Red);
  p.Bevel(3, 4, 18, 13, Red, Red);
}

void FilledRectangle(Picture& p) {
  p.Fill(2, 3, 19, 14, Red);
  p.Bevel(2, 3, 19, 14, Black, Black);
}

void TagWord(Picture& p) {
  p.Fill(3, 5, 18, 12, Yellow);
  p.Bevel(3, 5, 18, 12, Black, Black);
  p.Set(19, 8, Black), p.Set(19, 9, Black), p.Set(20, 8, Black);
  Word(p, 5, 6, "TAG", Black);
}

void FlatDisc(Picture& p) {
  FilledEllipse(p, 11, 10, 9.5, 4.5, Red);
  EllipseOutline(p, 11, 10, 9.5, 4.5, Maroon);
  // An arc from 1.1π to 1.6π, which with y downward is the upper left, serves as a white
  // highlight.
  EllipseOutline(p, 11, 9, 5, 2, White, kPi * 1.1, kPi * 1.6);
}

void FramedPicture(Picture& p) {
  p.Fill(2, 2, 19, 15, Aqua);
  FilledEllipse(p, 15, 6, 2.5, 2.5, Yellow);
  for (int x = 2; x <= 19; ++x) {
    // The hill peaks at row 10 above x = 8 and drops half a pixel per column either way, reaching
    // row 13 at x = 2 and row 15 at x = 19. Rows below 13 are the darker green.
    const int hill = 10 + std::abs(x - 8) / 2;
    for (int y = hill; y <= 15; ++y) p.Set(x, y, y > 13 ? Green : Lime);
  }
  p.Bevel(1, 1, 20, 16, Maroon, Maroon);
  // The outer frame lies on the room's very edge, columns 0 to 21 and rows 0 to 17.
  p.Bevel(0, 0, 21, 17, Olive, Olive);
}

void TriangleOnAxes(Picture& p) {
  Axes(p, 7, 12, 14, Navy);
  p.Line(4, 15, 18, 13, Red), p.Line(18, 13, 11, 2, Red), p.Line(11, 2, 4, 15, Red);
}

void Pencil(Picture& p) {
  // A wavy stroke, and the pencil that drew it.
  for (int x = 1; x <= 12; ++x) p.Set(x, Round(14 + 2 * std::sin(x * 0.8)), Black);
  for (int k = 0; k <= 9; ++k) {
    // Ten short diagonal strokes, each shifted one right and one up, build the pencil's body. The
    // olive pixel on each stroke marks the body's edge.
    p.Line(13 + k, 11 - k, 15 + k, 13 - k, Yellow);
    p.Set(14 + k, 11 - k, Olive);
  }
  p.Line(22, 1, 24, 3, Fuchsia), p.Line(21, 1, 23, 3, Fuchsia);
  // The sharpened tip sits at the stroke's end, with black pixels at its point.
  Triangle(p, 12, 14, 12, 11, 15, 14, Silver);
  p.Set(12, 14, Black), p.Set(13, 14, Black), p.Set(12, 13, Black);
}

void CircleOnAxes(Picture& p) {
  Axes(p, 7, 12, 14, Navy);
  EllipseOutline(p, 12, 8, 7, 7, Red);
}

void SolidCube(Picture& p) {
  // Three faces in three shades.
  for (int k = 0; k <= 5; ++k) p.Line(3 + k, 6 - k, 13 + k, 6 - k, Red);          // top
  for (int k = 0; k <= 5; ++k) p.Line(14 + k, 6 - k, 14 + k, 16 - k, Maroon);     // side
  p.Fill(2, 6, 13, 16, Red);
  p.Fill(3, 7, 12, 15, Red);
  for (int y = 7; y <= 15; ++y) p.Set(2, y, Maroon);
  // The edges come after every fill so no fill covers them: white along the lit top and left,
  // black along the right and bottom.
  p.Line(2, 6, 13, 6, White), p.Line(2, 6, 8, 1, White), p.Line(8, 1, 19, 1, White);
  p.Line(13, 6, 19, 1, Black), p.Line(19, 1, 19, 11, Black), p.Line(19, 11, 13, 16, Black);
  p.Line(2, 16, 13, 16, Black), p.Line(13, 6, 13, 16, Black);
}

void SprayCan(Picture& p) {
  // The can's teal body gets an aqua column as its shine, then the grey cap and a black nozzle.
  // The red spray dots fan out to the right.
  p.Fill(3, 6, 9, 17, Teal);
  p.Line(4, 6, 4, 17, Aqua);
  p.Fill(4, 3, 8, 5, Grey);
  p.Fill(5, 1, 7, 2, Black);
  p.Set(8, 1, Black);
  const int dots[][2] = {{11, 1}, {13, 3}, {12, 0}, {15, 1}, {16, 4}, {14, 6}, {18, 2}, {19, 5}, {17, 7}, {20, 0},
                         {20, 8}, {13, 8}, {21, 4}, {11, 4}};
  for (const auto& d : dots) p.Set(d[0], d[1], Red);
}

void LightBulb(Picture& p) {
  // Drawn in order: the globe, its olive rim, the neck, a grey base with light and dark bands,
  // then a V of filament and a white glint at the upper left.
  FilledEllipse(p, 11, 6, 6, 6, Yellow);
  EllipseOutline(p, 11, 6, 6, 6, Olive);
  p.Fill(8, 11, 14, 12, Yellow);
  p.Fill(8, 13, 14, 16, Grey);
  p.Line(8, 14, 14, 14, Silver), p.Line(8, 16, 14, 16, Black);
  p.Set(11, 17, Black);
  p.Line(9, 5, 11, 8, Olive), p.Line(13, 5, 11, 8, Olive);
  p.Set(8, 3, White), p.Set(9, 2, White);
}

void Cone(Picture& p) {
  for (int y = 2; y <= 14; ++y) {
    // The half-width grows from 0 at the apex on row 2 to 8 on row 14. Pixels right of a third of
    // the half-width are maroon as shade; on row 14 that means columns 14 to 19.
    const int half = (y - 2) * 8 / 12;
    for (int x = 11 - half; x <= 11 + half; ++x) p.Set(x, y, x > 11 + half / 3 ? Maroon : Red);
  }
  FilledEllipse(p, 11, 14, 8, 2.5, Red);
  // Only the base's lower half, angles 0 to π with y downward, is outlined.
  EllipseOutline(p, 11, 14, 8, 2.5, Maroon, 0, kPi);
  p.Line(11, 1, 3, 14, Black), p.Line(11, 1, 19, 14, Black);
}

void Scissors(Picture& p) {
  // Two blades crossing at the pivot, their handles two red rings.
  p.Line(7, 11, 17, 0, Black), p.Line(8, 11, 18, 0, Grey);
  p.Line(15, 11, 5, 0, Black), p.Line(14, 11, 4, 0, Grey);
  p.Set(11, 6, White);
  for (double cx : {5.0, 17.0}) {
    EllipseOutline(p, cx, 14, 3.5, 3, Red);
    EllipseOutline(p, cx, 14, 2.5, 2, Maroon);
  }
}

void Glasses(Picture& p) {
  for (double cx : {6.0, 16.0}) {
    // The rim's radii are half a pixel larger than the lens, so the rim circles the fill.
    FilledEllipse(p, cx, 10, 4, 3.5, Aqua);
    EllipseOutline(p, cx, 10, 4.5, 4, Black);
    p.Set(Round(cx) - 2, 8, White);
  }
  p.Line(10, 9, 12, 9, Black);
  p.Line(1, 9, 0, 5, Black), p.Line(21, 9, 21, 5, Black);
}

void LitWall(Picture& p) {
  // A wall seen aslant with rows of bricks; a ray from a lamp lights it.
  for (int x = 9; x <= 20; ++x) {
    // The wall narrows toward the left: at x = 20 it spans rows 2 to 17, at x = 9 rows 5 to 15.
    const int top = 2 + (20 - x) / 3, bottom = 17 - (20 - x) / 4;
    // Mortar rows come every four pixels, shifted by two in alternate four-column bands, so the
    // bricks are staggered.
    for (int y = top; y <= bottom; ++y) p.Set(x, y, (y + (x / 4) % 2 * 2) % 4 == 0 ? Grey : Maroon);
  }
  p.Ball(3, 3, 2, White, Yellow, Olive);
  // A ray two pixels thick runs from the lamp to a lit spot with a white centre.
  p.Line(5, 5, 13, 10, Yellow);
  p.Line(5, 6, 13, 11, Yellow);
  FilledEllipse(p, 14, 10, 2, 2, Yellow);
  p.Set(14, 10, White);
}

// The squeeze factors set the star's plane: ZY is narrow across (0.45, 1.0), ZX is flat (1.3,
// 0.45), and XY is round (1.0, 1.0).
void StarZY(Picture& p) {
  Axes(p, 7, 12, 14, Navy);
  Star(p, 11, 8, 0.45, 1.0, Red, Maroon);
}
void StarZX(Picture& p) {
  Axes(p, 7, 12, 14, Navy);
  Star(p, 12, 9, 1.3, 0.45, Red, Maroon);
}
void StarXY(Picture& p) {
  Axes(p, 7, 12, 14, Navy);
  Star(p, 12, 8, 1.0, 1.0, Red, Maroon);
}

void Plus(Picture& p) {
  p.Fill(9, 3, 12, 14, Green);
  p.Fill(3, 7, 18, 10, Green);
}
void Minus(Picture& p) { p.Fill(3, 7, 18, 10, Maroon); }

void RectangleOnPlane(Picture& p) {
  // A dotted floor in perspective, and a red rectangle lying on it.
  for (int row = 0; row < 5; ++row) p.Dotted(1 + row, 20 - row, 16 - row * 3, Black);
  // Rows 8 to 13 are filled between edges that lean right as they rise. Row 13 spans columns 5 to
  // 15 and row 8 spans 8 to 17, matching the outline's corners.
  for (int y = 8; y <= 13; ++y) p.Line(5 + (13 - y) * 3 / 5, y, 15 + (13 - y) * 2 / 5, y, Red);
  p.Line(5, 13, 15, 13, Maroon), p.Line(15, 13, 17, 8, Maroon), p.Line(17, 8, 8, 8, Maroon), p.Line(8, 8, 5, 13, Maroon);
}

// The starting columns centre each word in the 22-wide room: CUT is 11 wide from 5, COPY 15 wide
// from 3, PASTE 19 wide from 1.
void WordCut(Picture& p) { Word(p, 5, 7, "CUT", Black); }
void WordCopy(Picture& p) { Word(p, 3, 7, "COPY", Black); }
void WordPaste(Picture& p) { Word(p, 1, 7, "PASTE", Black); }

void AxesWithDot(Picture& p) {
  Axes(p, 7, 12, 14, Navy);
  FilledEllipse(p, 14, 6, 1.6, 1.6, Red);
}

void AxesWithTwoDots(Picture& p) {
  Axes(p, 7, 12, 14, Navy);
  FilledEllipse(p, 11, 4, 1.6, 1.6, Red);
  FilledEllipse(p, 19, 9, 1.6, 1.6, Red);
  // A line from beside the first dot toward the second, with a small head pointing along (5, 3).
  p.Line(12, 5, 17, 8, Black);
  Head(p, 17.5, 8.3, 5, 3, 3, Black);
}

// ---- faces -----------------------------------------------------------------------

// The picture on a raised face, or one pixel lower right on a sunken one;
// mirrored shows it the other way round.
Picture Face(int width, bool down, const Drawer& draw, bool mirrored) {
  Picture face(width, kFaceHeight, Silver);
  // When raised, the outer bevel is white over black and the inner one silver over grey. When
  // pressed, each pair is swapped.
  if (down) {
    face.Bevel(0, 0, width - 1, kFaceHeight - 1, Black, White);
    face.Bevel(1, 1, width - 2, kFaceHeight - 2, Grey, Silver);
  } else {
    face.Bevel(0, 0, width - 1, kFaceHeight - 1, White, Black);
    face.Bevel(1, 1, width - 2, kFaceHeight - 2, Silver, Grey);
  }
  const int roomWidth = width - 2 * kInset;
  // The picture is drawn on its own clear room so its coordinates start at 0. Only the pixels it
  // inks are copied onto the face.
  Picture room(roomWidth, kRoomHeight, Clear);
  draw(room);
  // On a 28-wide face the picture covers columns 3 to 24 and rows 3 to 20 when raised, or 4 to 25
  // and 4 to 21 when pressed. Either way it stays inside the inner bevel at column 26 and row 22.
  const int shift = down ? 1 : 0;
  for (int y = 0; y < kRoomHeight; ++y)
    for (int x = 0; x < roomWidth; ++x) {
      // Mirroring reads the room's columns from right to left.
      const Ink ink = room.at(mirrored ? roomWidth - 1 - x : x, y);
      if (ink != Clear) face.Set(kInset + shift + x, kInset + shift + y, ink);
    }
  return face;
}

// id names the output files. width defaults to 28, and only the dial sets it to 56.
struct Button {
  int id;
  Drawer draw;
  bool mirrored = false;
  int width = 28;
};

}  // namespace

bool MakePanelFaces(const std::string& folder) {
  // Mirrored entries reuse a picture turned the other way. The lambdas adapt pictures that take a
  // direction flag to Drawer.
  const Button buttons[] = {
      {125, CircleArrow},
      {128, CircleArrow, true},
      {130, FlatArrow},
      {127, FlatArrow, true},
      {129, UprightArrow},
      {126, UprightArrow, true},
      {152, Dial, false, 56},
      {149, [](Picture& p) { DepthArrow(p, true); }},
      {150, [](Picture& p) { DepthArrow(p, false); }},
      {148, [](Picture& p) { ArrowToBar(p, true); }},
      {147, [](Picture& p) { ArrowToBar(p, false); }},
      {145, [](Picture& p) { ArrowToLine(p, true); }},
      {146, [](Picture& p) { ArrowToLine(p, false); }},
      {199, SortWord},
      {132, WireBox},
      {137, LineOnAxes},
      {138, PointsOnAxes},
      {139, RectangleOutline},
      {141, FilledRectangle},
      {142, TagWord},
      {203, FlatDisc},
      {170, FramedPicture},
      {169, TriangleOnAxes},
      {158, Pencil},
      {157, CircleOnAxes},
      {156, SolidCube},
      {155, SprayCan},
      {143, LightBulb},
      {202, Cone},
      {133, Scissors},
      {136, Glasses},
      {144, LitWall},
      {154, StarZY},
      {151, StarZX},
      {153, StarXY},
      {200, Plus},
      {201, Minus},
      {140, RectangleOnPlane},
      {165, WordCut},
      {167, WordCopy},
      {168, WordPaste},
      {164, AxesWithDot},
      {166, AxesWithTwoDots},
  };
  bool ok = true;
  // 43 buttons, each raised and pressed, give 86 files: button_<id>.bmp and button_<id>_down.bmp.
  for (const Button& b : buttons)
    for (bool down : {false, true}) {
      const std::string name = folder + "/button_" + std::to_string(b.id) + (down ? "_down" : "") + ".bmp";
      // WriteBmp is called before ok is read, so a failure is remembered but every later face is
      // still written.
      ok = WriteBmp(name, Face(b.width, down, b.draw, b.mirrored)) && ok;
    }
  return ok;
}

}  // namespace tools
