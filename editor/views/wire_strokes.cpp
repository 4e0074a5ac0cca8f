// Collecting a record's strokes and leaving out those that later strokes of
// the record cover.
#include "editor/views/wire_strokes.h"

#include <algorithm>
#include <climits>

namespace editor::views {

// Where the squares of the record being collected last stand in the pending
// strokes, by the low bits of their corner: a square that comes again
// mostly finds its place there, and one that another square has pushed out
// is only drawn once more than it need be.  A record takes a new
// generation, which empties the cells at no cost; a record drawn inside
// another takes them over for a while.
class SquareCells {
 public:
  struct Cell {
    int x0, y0, x1, y1;
    std::uint32_t generation;
    std::uint32_t place;
  };
  static constexpr int kSide = 32;

  std::uint32_t Start() {
    if (++generation_ == 0) {
      std::fill(std::begin(cells_), std::end(cells_), Cell{});
      generation_ = 1;
    }
    return generation_;
  }
  Cell& At(int x, int y) { return cells_[(unsigned(y) % kSide) * kSide + unsigned(x) % kSide]; }

 private:
  Cell cells_[kSide * kSide] = {};
  std::uint32_t generation_ = 0;
};

namespace {

SquareCells& Cells() {
  thread_local SquareCells cells;
  return cells;
}

// A box of pixels, right and bottom left out.
struct Area {
  int left, top, right, bottom;
  static Area OfSquare(const Stroke& s) {
    return {std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1), std::max(s.y0, s.y1)};
  }
  // The box of a line's two ends, which holds every pixel it draws.
  static Area OfLine(const Stroke& s) {
    return {std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1) + 1, std::max(s.y0, s.y1) + 1};
  }
  bool Holds(const Area& a) const {
    return (a.left >= left) & (a.right <= right) & (a.top >= top) & (a.bottom <= bottom);
  }
};

// Which pixels of a patch next to the record's first squares the squares
// seen so far paint: a row of bits each.  A record is mostly smaller; what
// lies beyond the patch counts as painted by nothing.
class Painted {
 public:
  static constexpr int kSide = 64;

  Painted(int left, int top) : left_(left), top_(top) {}

  // Whether every pixel of the area is painted, or every pixel of its
  // frame; false for one that reaches beyond the patch.
  bool All(const Area& a) const { return Covers(a, false); }
  bool Frame(const Area& a) const { return Covers(a, true); }
  // Counts the area's pixels as painted, or those of its frame, as far as
  // they lie on the patch.
  void Paint(const Area& a, bool frame) {
    const long long top = (long long)a.top - top_, bottom = (long long)a.bottom - top_;
    const long long left = (long long)a.left - left_, right = (long long)a.right - left_;
    const long long first = std::max(top, 0LL), last = std::min(bottom, (long long)kSide);
    const long long from = std::max(left, 0LL), to = std::min(right, (long long)kSide);
    if (first >= last || from >= to) return;
    const std::uint64_t row = Bits(int(from), int(to)), sides = frame ? Column(left) | Column(right - 1) : row;
    for (long long y = first; y < last; ++y) rows_[y] |= y == top || y == bottom - 1 ? row : sides;
  }

 private:
  static std::uint64_t Bits(int from, int to) {
    return (to - from == kSide ? ~std::uint64_t(0) : (std::uint64_t(1) << (to - from)) - 1) << from;
  }
  static std::uint64_t Column(long long x) { return x >= 0 && x < kSide ? std::uint64_t(1) << x : 0; }
  bool Covers(const Area& a, bool frame) const {
    const long long top = (long long)a.top - top_, bottom = (long long)a.bottom - top_;
    const long long left = (long long)a.left - left_, right = (long long)a.right - left_;
    if (left < 0 || top < 0 || right > kSide || bottom > kSide || left >= right || top >= bottom) return false;
    // Every row at once: whether a pixel is missing is a toss-up.
    const std::uint64_t row = Bits(int(left), int(right)), sides = frame ? Column(left) | Column(right - 1) : row;
    std::uint64_t missing = (row & ~rows_[top]) | (row & ~rows_[bottom - 1]);
    for (long long y = top + 1; y < bottom - 1; ++y) missing |= sides & ~rows_[y];
    return missing == 0;
  }

  int left_, top_;
  std::uint64_t rows_[kSide] = {};
};

}  // namespace

void PendingStrokes::Grow() { strokes_.resize(std::max<std::size_t>(2 * strokes_.size(), 4096)); }

StrokeRecord::StrokeRecord(PendingStrokes& pending, bool hide, SquarePaint squares)
    : pending_(pending),
      first_(pending.size()),
      hide_(hide),
      squares_(squares),
      left_(INT_MAX),
      top_(INT_MAX),
      cells_(&Cells()) {
  if (hide_) generation_ = cells_->Start();
}

void StrokeRecord::Square(int left, int top, int right, int bottom) {
  left_ = std::min(left_, std::min(left, right));
  top_ = std::min(top_, std::min(top, bottom));
  const auto place = std::uint32_t(pending_.size());
  if (hide_) {
    // The same square drawn before is drawn over.
    SquareCells::Cell& cell = cells_->At(left, top);
    if (cell.generation == generation_ && cell.x0 == left && cell.y0 == top && cell.x1 == right &&
        cell.y1 == bottom && cell.place >= first_ && cell.place < place)
      pending_[cell.place].drawn = false;
    cell = {left, top, right, bottom, generation_, place};
  }
  // Field by field into its place: a copy of a whole stroke just made
  // waits on its stores.
  Stroke& square = pending_.Add();
  square.kind = Stroke::Kind::Square;
  square.drawn = true;
  square.x0 = left, square.y0 = top, square.x1 = right, square.y1 = bottom;
}

void StrokeRecord::Line(int x0, int y0, int x1, int y1, COLORREF color) {
  moved_ = true;
  endX_ = x1;
  endY_ = y1;
  // One that ends where it starts draws nothing.
  if (hide_ && x0 == x1 && y0 == y1) return;
  Stroke& line = pending_.Add();
  line.kind = Stroke::Kind::Line;
  line.drawn = true;
  line.color = color;
  line.x0 = x0, line.y0 = y0, line.x1 = x1, line.y1 = y1;
}

void StrokeRecord::Hide() {
  if (!hide_ || Empty()) return;
  // From the last stroke back: a stroke is drawn over by the squares after
  // it when they paint all it could paint.
  Painted painted(left_, top_);
  Stroke* const first = pending_.data() + first_;
  const Stroke* after = nullptr;  // the stroke drawn next
  for (Stroke* s = pending_.data() + pending_.size(); s-- != first; after = s) {
    if (s->kind == Stroke::Kind::Line) {
      // Mostly the square drawn next holds it.
      const Area a = Area::OfLine(*s);
      const bool held = squares_ == SquarePaint::Whole && after && after->kind == Stroke::Kind::Square &&
                        Area::OfSquare(*after).Holds(a);
      s->drawn = !held && !painted.All(a);
      continue;
    }
    if (!s->drawn) continue;
    const Area a = Area::OfSquare(*s);
    switch (squares_) {
      case SquarePaint::Nothing: s->drawn = false; break;
      case SquarePaint::Frame:
        s->drawn = !painted.Frame(a);
        if (s->drawn) painted.Paint(a, true);
        break;
      case SquarePaint::Whole:
        s->drawn = !painted.All(a);
        if (s->drawn) painted.Paint(a, false);
        break;
    }
  }
}

}  // namespace editor::views
