// Collecting a record's strokes and leaving out those that later strokes of
// the record cover.
#include "editor/views/wire_strokes.h"

#include <algorithm>

namespace views::wire {

// Where each square of the record being collected last stands in the
// pending strokes: an open hash table that one record uses at a time.  A
// record takes a new generation, which empties the table at no cost; a
// record drawn inside another takes it over, and the outer one then leaves
// nothing more out.
class SquarePlaces {
 public:
  std::uint32_t Start() {
    if (slots_.empty()) slots_.resize(256);
    if (++generation_ == 0) {
      std::fill(slots_.begin(), slots_.end(), Slot{});
      generation_ = 1;
    }
    used_ = 0;
    return generation_;
  }
  bool Current(std::uint32_t generation) const { return generation == generation_; }

  // The place of the square met before, or -1; from now on it stands at
  // `place`.
  std::int64_t Meet(int x0, int y0, int x1, int y1, std::uint32_t place) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Slot& slot = Find(x0, y0, x1, y1);
    const std::int64_t before = slot.generation == generation_ ? std::int64_t(slot.place) : -1;
    if (before < 0) ++used_;
    slot = {x0, y0, x1, y1, generation_, place};
    return before;
  }

 private:
  struct Slot {
    int x0, y0, x1, y1;
    std::uint32_t generation;
    std::uint32_t place;
  };
  static std::size_t Hash(int x0, int y0, int x1, int y1) {
    std::uint64_t h = std::uint32_t(x0) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint32_t(y0) * 0xC2B2AE3D27D4EB4Full;
    h ^= (std::uint64_t(std::uint32_t(x1)) << 32 | std::uint32_t(y1)) * 0x165667B19E3779F9ull;
    return std::size_t(h ^ (h >> 31));
  }
  // The slot that holds the square, or the free one where it goes.
  Slot& Find(int x0, int y0, int x1, int y1) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(x0, y0, x1, y1) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.generation != generation_ || (slot.x0 == x0 && slot.y0 == y0 && slot.x1 == x1 && slot.y1 == y1))
        return slot;
    }
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.generation != generation_) continue;
      Find(slot.x0, slot.y0, slot.x1, slot.y1) = slot;
    }
  }

  std::vector<Slot> slots_;
  std::uint32_t generation_ = 0;
  std::size_t used_ = 0;
};

namespace {

SquarePlaces& Places() {
  thread_local SquarePlaces places;
  return places;
}

// A square's rectangle, right and bottom left out as Rectangle leaves them.
struct Area {
  int left, top, right, bottom;
  Area(int x0, int y0, int x1, int y1)
      : left(std::min(x0, x1)), top(std::min(y0, y1)), right(std::max(x0, x1)), bottom(std::max(y0, y1)) {}
  // Whether every pixel of the line lies inside.
  bool Holds(const Stroke& line) const {
    return (std::min(line.x0, line.x1) >= left) & (std::max(line.x0, line.x1) < right) &
           (std::min(line.y0, line.y1) >= top) & (std::max(line.y0, line.y1) < bottom);
  }
};

}  // namespace

StrokeRecord::StrokeRecord(std::vector<Stroke>& pending, bool hide, bool squaresFill)
    : pending_(pending), first_(pending.size()), hide_(hide), squaresFill_(squaresFill), places_(&Places()) {
  if (hide_) generation_ = places_->Start();
}

void StrokeRecord::Square(int left, int top, int right, int bottom) {
  const bool hiding = hide_ && places_->Current(generation_);
  const Area area(left, top, right, bottom);
  if (hiding && squaresFill_) {
    // The lines just before it that it covers are never drawn.
    while (pending_.size() > first_ && pending_.back().kind == Stroke::Kind::Line && area.Holds(pending_.back()))
      pending_.pop_back();
  }
  if (hiding && pending_.size() > first_) {
    // The same square again with nothing after it: it is the one standing
    // for its rectangle, and drawing it twice in a row is drawing it once.
    const Stroke& last = pending_.back();
    if (last.kind == Stroke::Kind::Square && last.x0 == left && last.y0 == top && last.x1 == right &&
        last.y1 == bottom)
      return;
  }
  const auto place = std::uint32_t(pending_.size());
  // Field by field into its place: a copy of a whole stroke just made
  // waits on its stores.
  Stroke& square = pending_.emplace_back();
  square.kind = Stroke::Kind::Square;
  square.drawn = true;
  square.x0 = left, square.y0 = top, square.x1 = right, square.y1 = bottom;
  if (!hiding) return;
  const std::int64_t before = places_->Meet(left, top, right, bottom, place);
  if (before < 0) return;
  // The square stood there before: that one is drawn over, and so is the
  // line that followed it if it lies inside.
  pending_[std::size_t(before)].drawn = false;
  Stroke& next = pending_[std::size_t(before) + 1];
  if (squaresFill_ && next.kind == Stroke::Kind::Line && area.Holds(next)) next.drawn = false;
}

void StrokeRecord::Line(int x0, int y0, int x1, int y1, COLORREF color) {
  Stroke& line = pending_.emplace_back();
  line.kind = Stroke::Kind::Line;
  line.drawn = true;
  line.color = color;
  line.x0 = x0, line.y0 = y0, line.x1 = x1, line.y1 = y1;
  moved_ = true;
  endX_ = x1;
  endY_ = y1;
}

}  // namespace views::wire
