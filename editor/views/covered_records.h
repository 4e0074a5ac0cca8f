// The records a kind-by-kind redraw may leave out: those whose every pixel
// the squares of selected records drawn after them paint over, or that lie
// wholly beside the picture.
//
// Drawn with R2_COPYPEN, a pixel shows what the last stroke over it put
// there, and a selected record's square with a brush paints every pixel of
// its rectangle.  Found from the last record back: a record whose box of
// pixels (its projected vertices, and the squares about them) the squares
// met so far paint whole changes nothing that is seen; one that shows adds
// its squares.  A redraw of many selected records is mostly records drawn
// over: the last few thousand paint the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/views/wire_segments.h"
#include "scene/drawing.h"

namespace views {

// The kinds the perspective view draws, in the order it draws them.
enum class DrawnKind : std::uint8_t {
  Tag,
  Bol,
  Disc,
  Lamp,
  Bar,
  Picture,
  Line,
  Rect,
  Triangle,
  SolidBox,
  Box,
  Point,
};
constexpr int kDrawnKinds = 12;

// What a redraw draws: which kinds, and whether selected records (discs
// are drawn selected or not; records whose Selected is neither 0 nor 1 are
// not).
struct DrawnRecords {
  bool kinds[kDrawnKinds];
  bool showSelected;
  bool Shows(DrawnKind kind, std::int16_t selected) const {
    return kind == DrawnKind::Disc || (showSelected && selected == 1) || selected == 0;
  }
};

class CoveredRecords {
 public:
  // Finds the records that a redraw of the drawing into dc, width x height
  // device pixels, would draw over or beside the picture; nothing when the
  // context does not copy pixels with a brush, or no shown record is
  // selected, or the level draws nothing.
  void Find(HDC dc, const TDrawing& drawing, const DrawnRecords& drawn, const wire::Projection& projection,
            std::int16_t level, int width, int height);
  bool Covered(DrawnKind kind, std::int32_t i) const {
    const std::vector<bool>& c = covered_[int(kind)];
    return std::size_t(i) < c.size() && c[std::size_t(i)];
  }

 private:
  std::vector<bool> covered_[kDrawnKinds];
};

}  // namespace views
