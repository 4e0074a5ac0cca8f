// What one record's drawer draws, held back until the record is complete:
// its selection squares and line segments in drawing order, less those
// whose every pixel later strokes of the record paint over.
//
// A selected bol draws some 700 squares, most of them where earlier ones
// of its own already stand, and most of its short segments inside them; a
// redraw of many selected objects is nearly all squares.  Drawn in order
// with R2_COPYPEN, a pixel shows what the last stroke over it put there, so
// a stroke that later ones cover whole changes nothing that is seen:
// leaving it out gives the same picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "winapi/types.h"

namespace editor::views {

class SquareCells;

struct Stroke {
  enum class Kind : std::uint8_t { Square, Line };
  Kind kind;
  bool drawn;
  COLORREF color;  // a line's pen
  // A square: left, top, right and bottom as Rectangle takes them; a line:
  // from (x0, y0) to (x1, y1), the end left out as LineTo leaves it.
  int x0, y0, x1, y1;
};

// The strokes held back, in drawing order: those of a record drawn inside
// another's drawer after the other's.  Adding one is a store or two; the
// room grows now and then.
class PendingStrokes {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Stroke* data() { return strokes_.data(); }
  const Stroke* data() const { return strokes_.data(); }
  Stroke& back() { return strokes_[size_ - 1]; }
  Stroke& operator[](std::size_t i) { return strokes_[i]; }
  Stroke& Add() {
    if (size_ == strokes_.size()) [[unlikely]] Grow();
    return strokes_[size_++];
  }
  void Pop() { --size_; }
  void Resize(std::size_t size) { size_ = size; }

 private:
  void Grow();
  std::vector<Stroke> strokes_;
  std::size_t size_ = 0;
};

// What a square paints of its rectangle with the context's pen and brush:
// nothing (no brush, no pen), its frame (no brush, a solid pen) or all of
// it (a brush).
enum class SquarePaint : std::uint8_t { Nothing, Frame, Whole };

// Collects one record's strokes at the end of `pending` (strokes of records
// it is drawn inside may stand before them), leaving out as it goes a
// square that the record draws again and a line inside the square drawn
// right after it; Hide then leaves out each that the squares after it
// paint over: a square, or a line within the box of its ends.  That holds
// for drawing with R2_COPYPEN, every square with the same pen and brush,
// in logical coordinates that are device pixels (MM_TEXT); say `hide` only
// then.
class StrokeRecord {
 public:
  StrokeRecord(PendingStrokes& pending, bool hide, SquarePaint squares);
  StrokeRecord(const StrokeRecord&) = delete;
  StrokeRecord& operator=(const StrokeRecord&) = delete;

  // Whether it leaves out what is covered.
  bool Hides() const { return hide_; }
  // Whether it leaves out what its squares paint over whole.
  bool SquaresCover() const { return hide_ && squares_ == SquarePaint::Whole; }
  void Square(int left, int top, int right, int bottom);
  void Line(int x0, int y0, int x1, int y1, COLORREF color);
  // A line that ends where it starts: it draws nothing, but leaves the
  // current position there.
  void MoveTo(int x, int y) {
    moved_ = true;
    endX_ = x;
    endY_ = y;
  }
  // Marks what is covered as not drawn, once all the strokes are in.
  void Hide();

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
  void Release() { pending_.Resize(first_); }

 private:
  PendingStrokes& pending_;
  std::size_t first_;
  bool hide_;
  SquarePaint squares_;
  bool moved_ = false;
  int endX_ = 0, endY_ = 0;
  // The least left and top of the squares: where the patch of pixels that
  // Hide keeps count of begins.
  int left_, top_;
  // Where the record's squares last stand, see wire_strokes.cpp.
  SquareCells* cells_;
  std::uint32_t generation_ = 0;
};

}  // namespace editor::views
