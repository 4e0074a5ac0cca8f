// What one record's drawer draws, held back until the record is complete:
// its selection squares and line segments in drawing order, less those
// whose every pixel a later stroke of the record paints over.
//
// A selected bol draws some 700 squares, most of them where an earlier one
// of its own already stands, and most of its short segments inside them; a
// redraw of many selected objects is nearly all squares.  Drawn in order
// with R2_COPYPEN, a pixel shows what the last stroke over it put there, so
// a stroke that a later one covers whole changes nothing that is seen:
// leaving it out gives the same picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "winapi/types.h"

namespace views::wire {

class SquarePlaces;

struct Stroke {
  enum class Kind : std::uint8_t { Square, Line };
  Kind kind;
  bool drawn;
  COLORREF color;  // a line's pen
  // A square: left, top, right and bottom as Rectangle takes them; a line:
  // from (x0, y0) to (x1, y1), the end left out as LineTo leaves it.
  int x0, y0, x1, y1;
};

// Collects one record's strokes at the end of `pending` (strokes of records
// it is drawn inside may stand before them), leaving out as it goes a square
// that a later square repeats and a line that lies wholly inside the first
// square after it or inside a later repeat of the square before it.  That
// holds for drawing with R2_COPYPEN, every square with the same pen and
// brush, in logical coordinates that are device pixels (MM_TEXT); say
// `hide` only then.  Lines go only where `squaresFill`: a square paints
// every pixel of its rectangle (the context's brush is not hollow).
class StrokeRecord {
 public:
  StrokeRecord(std::vector<Stroke>& pending, bool hide, bool squaresFill);
  StrokeRecord(const StrokeRecord&) = delete;
  StrokeRecord& operator=(const StrokeRecord&) = delete;

  void Square(int left, int top, int right, int bottom);
  void Line(int x0, int y0, int x1, int y1, COLORREF color);
  // A line that ends where it starts: it draws nothing, but leaves the
  // current position there.
  void MoveTo(int x, int y) {
    moved_ = true;
    endX_ = x;
    endY_ = y;
  }

  // The record's strokes in drawing order, those with `drawn` to be drawn.
  const Stroke* begin() const { return pending_.data() + first_; }
  const Stroke* end() const { return pending_.data() + pending_.size(); }
  bool Empty() const { return pending_.size() == first_; }
  // Whether a line came, and where the last one ended: the current position
  // that drawing them all leaves.
  bool Moved() const { return moved_; }
  int EndX() const { return endX_; }
  int EndY() const { return endY_; }
  // Gives the record's place in `pending` back.
  void Release() { pending_.resize(first_); }

 private:
  std::vector<Stroke>& pending_;
  std::size_t first_;
  bool hide_;
  bool squaresFill_;
  SquarePlaces* places_;  // where its squares stand, see wire_strokes.cpp
  std::uint32_t generation_ = 0;
  bool moved_ = false;
  int endX_ = 0, endY_ = 0;
};

}  // namespace views::wire
