// The records of the perspective view's kind-by-kind redraw, drawn from the
// last back, each beneath those drawn already, leaving out those that
// change nothing that is seen.
//
// Drawn in order with R2_COPYPEN, a pixel shows what the last record over
// it put there.  Drawn from the last record back, each beneath the pixels
// the records after it painted (platform::BeginDrawingBeneath), the
// picture comes out the same; and a record whose box of pixels (its
// projected vertices, and the squares about them) is painted through
// already paints nothing that shows, so it is not drawn at all.  A redraw
// of many records is mostly records drawn over: the last few thousand
// paint the picture.
#pragma once

#include <cstdint>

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

// A box of device pixels, right and bottom left out.
struct PixelBox {
  int left, top, right, bottom;
};

// The box that holds every pixel the record's drawer paints at the
// shading level, as the editor's drawers and walker's line routine draw
// it; false when that cannot be told: a vertex at or before the near plane
// or on the eye plane, where segments are cut or projected otherwise.  A
// bol's or a lamp's box is that of its whole sphere.
bool Footprint(const TBarObject& r, const wire::Projection& p, std::int16_t level, PixelBox& box);
bool Footprint(const TRectObject& r, const wire::Projection& p, std::int16_t level, PixelBox& box);
bool Footprint(const TTriangleObject& r, const wire::Projection& p, std::int16_t level, PixelBox& box);
bool Footprint(const TBoxObject& r, const wire::Projection& p, std::int16_t level, PixelBox& box);
bool Footprint(const TDiscObject& r, const wire::Projection& p, std::int16_t level, PixelBox& box);
bool Footprint(const TLineObject& r, const wire::Projection& p, std::int16_t level, PixelBox& box);
bool Footprint(const TPointObject& r, const wire::Projection& p, std::int16_t level, PixelBox& box);
bool Footprint(const TBolObject& r, const wire::Projection& p, std::int16_t level, PixelBox& box);
bool Footprint(const TBitmapObject& r, const wire::Projection& p, std::int16_t level, PixelBox& box);

// Whether records drawn into dc from the last back, each beneath those
// after it, give the pixels of drawing them in order: the context copies
// pixels, maps them one to one, and holds the white stock brush, the only
// one the drawers select.
bool DrawsBeneath(HDC dc);

// Draws the records `drawn` shows into dc as the perspective view draws
// them, kind by kind, each over those before it: the tags first, in order,
// as their text paints over whatever is there; then, where the context
// draws beneath (DrawsBeneath), the rest from the last back, leaving out
// those wholly on pixels already painted; else in order.  How many it left
// out.
int DrawShownRecords(HDC dc, const TDrawing& drawing, const DrawnRecords& drawn, const wire::Projection& projection,
                     std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange);

}  // namespace views
