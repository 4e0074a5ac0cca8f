// Inside the wireframe drawers: projection, selection squares, lamp light
// and the segment routine that every edge of every drawer goes through.
// Only the drawers' own files and the composing of their records include it.
#pragma once

#include <cstddef>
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

// A lit segment's pieces.
constexpr int kLitPieces = 11;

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
// line drawer draws each: clipped at the near plane, plain or lit.  What a
// selected record draws is held back until the drawer ends and then drawn
// in order, less what later strokes of the record paint over
// (wire_strokes.h), so the pixels are those of drawing each stroke at once;
// an unselected record, which draws no squares, draws each stroke at once.
// Plain segments share one pen of the record's colour, made before the
// first of them is drawn; that gives the same pixels as a pen per segment.
class Segments {
 public:
  // A square around a vertex of a selected record, as Rectangle takes it.
  struct Box {
    int left, top, right, bottom;
  };
  // A vertex of the record, projected once for every edge that meets there:
  // as the start of an edge and as its end (the lit drawer takes its own
  // divisor for an end on the eye plane), and on the device.
  struct Vertex {
    TVector3D p;
    bool front;               // beyond the near plane
    ScreenPoint first;        // as a start
    ScreenPoint second;       // as an end
    int firstX, firstY;       // first on the device
    int secondX, secondY;     // second on the device
    // The square of a selected record around first and around second.
    Box firstSquare, secondSquare;
    // How many more of the record's segments meet at the vertex, when the
    // drawer tells (Share); 0 when it does not.
    int uses;
    bool lightKnown;          // the lamps' light, worked out when needed
    Light light;
  };

  Segments(HDC dc, const Projection& projection, const Shading& shading, COLORREF color, std::int16_t selected);
  ~Segments();
  Segments(const Segments&) = delete;
  Segments& operator=(const Segments&) = delete;

  // Makes v the vertex at p.
  void Place(Vertex& v, const TVector3D& p);
  // Works out the lamps' light of the n vertices beyond the near plane
  // when lit, two at a time.
  void Lights(Vertex* v, std::size_t n);
  // Tells how many of the segments to be drawn meet at each of the n
  // vertices.  Where what is covered may be left out, a vertex's square is
  // then drawn only with the last of them, as drawing it again last leaves
  // the pixels as drawing it each time would.  That takes every segment at
  // the vertex to draw its square: none may end on the near plane.  Say
  // `beyond` when the drawer has made sure every vertex lies beyond it.
  void Share(Vertex* v, std::size_t n, const std::uint8_t* uses, bool beyond = false);
  // Whether Share has anything to do.
  bool SharesSquares() const { return selected_ && strokes_.Hides(); }
  // Share for the vertices of a table of edges.
  template <std::size_t N>
  void ShareEdges(Vertex* v, std::size_t n, const int (&edges)[N][2]) {
    if (!SharesSquares()) return;
    std::uint8_t uses[32] = {};
    if (n > sizeof uses) return;
    for (const auto& edge : edges) ++uses[edge[0]], ++uses[edge[1]];
    Share(v, n, uses);
  }
  void Draw(Vertex& start, Vertex& end) {
    // Most segments are whole and plain, of a record not selected.
    if (plainLines_ && start.front && end.front) return PlainLine(start.firstX, start.firstY, end.secondX, end.secondY);
    if (plainSquares_ && start.front && end.front) {
      --start.uses;
      --end.uses;
      return Plain(&start, &end, start.firstSquare, start.firstX, start.firstY, end.secondX, end.secondY);
    }
    DrawAny(start, end);
  }
  void Draw(const TVector3D& start, const TVector3D& end) {
    Vertex a, b;
    Place(a, start);
    Place(b, end);
    Draw(a, b);
  }

 private:
  void DrawAny(Vertex& start, Vertex& end);
  // A plain segment of a record not selected: at once, with the record's
  // pen.
  void PlainLine(int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) {
      moveDue_ = true;
      dueX_ = x1;
      dueY_ = y1;
      return;
    }
    PenLine(x0, y0, x1, y1, color_);
  }
  void Plain(const Vertex* start, const Vertex* end, const Box& startSquare, int x0, int y0, int x1, int y1);
  static void SquareAround(ScreenPoint p, Box& square);
  void Lit(Vertex& start, Vertex& end, ScreenPoint first, ScreenPoint second, bool whole);
  // The colours of a lit segment's pieces, from start to end.
  void Colors(Vertex& start, Vertex& end, COLORREF (&colors)[kLitPieces]);
  const Light& LightOf(Vertex& v);
  void LightPair(Vertex& a, Vertex& b);
  void Square(const Box& b) { strokes_.Square(b.left, b.top, b.right, b.bottom); }
  // The square, unless the vertex's last segment is still to come.
  void SquareOf(const Vertex& v, const Box& b) {
    if (v.uses <= 0) Square(b);
  }
  void Line(int x0, int y0, int x1, int y1, COLORREF color);
  // One stroke into the context: a plain one with the record's pen, a lit
  // one in its own colour.
  void DrawLine(int x0, int y0, int x1, int y1, COLORREF color);
  // The same with a pen, always.
  void PenLine(int x0, int y0, int x1, int y1, COLORREF color) {
    UsePen(color);
    if (!(atKnown_ && atX_ == x0 && atY_ == y0)) MoveTo(dc_, x0, y0);
    LineTo(dc_, x1, y1);
    atKnown_ = true;
    atX_ = x1;
    atY_ = y1;
    moveDue_ = false;
  }
  // Makes a pen of the colour the context's, unless it already is.
  void UsePen(COLORREF color) {
    if (!pen_ || penColor_ != color) MakePen(color);
  }
  void MakePen(COLORREF color);
  // Gives the context its own pen back.
  void DropPen();
  void Flush();

  HDC dc_;
  Projection p_;
  Shading s_;
  COLORREF color_;
  bool selected_;
  // Whether the segments are plain ones of a record not selected, or of
  // one selected.
  bool plainLines_, plainSquares_;
  // Whether lit pieces of one colour may be joined where they run on in
  // one direction: the context maps to device pixels.
  bool runs_;
  // Whether a stroke a few pixels along a row, column or diagonal may be
  // drawn as its pixels: the pixels a pen puts there are then those
  // SetPixel puts (R2_COPYPEN, device pixels).
  bool pixels_;
  StrokeRecord strokes_;
  // The pen made for the strokes while they are being drawn, its colour,
  // and the pen of the context it displaced.  Strokes of one colour in a
  // row share it: that gives the same pixels as a pen for each.
  HPEN pen_ = nullptr;
  COLORREF penColor_ = 0;
  HGDIOBJ oldPen_ = nullptr;
  // Where the context's current position is after the last LineTo, when
  // known; and, when the strokes since left it elsewhere without moving
  // it, where they would have left it.
  bool atKnown_ = false;
  int atX_ = 0, atY_ = 0;
  bool moveDue_ = false;
  int dueX_ = 0, dueY_ = 0;
};

}  // namespace views::wire
