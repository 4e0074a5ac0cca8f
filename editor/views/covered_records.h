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

#include <cstddef>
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

// The records of list[1..count] that shows(record) takes, drawn by
// draw(record) from the last back, each a layer beneath those after it,
// into dc composing beneath (platform::BeginDrawingBeneath), leaving out
// those whose Footprint at the level is painted through already.  How
// many it left out.
template <class R, class Shows, class Draw>
int DrawBeneath(HDC dc, R* const* list, std::int32_t count, const wire::Projection& p, std::int16_t level, Shows shows,
                Draw draw) {
  // How many records ahead of the one looked at are fetched.
  constexpr std::int32_t kAhead = 6;
  int left = 0;
  for (std::int32_t i = count; i >= 1; --i) {
    const R* r = list[i];
    // Records lie apart in memory: the ones a few steps on are fetched
    // while this one is looked at.
    if (i > kAhead && list[i - kAhead]) {
      const char* next = reinterpret_cast<const char*>(list[i - kAhead]);
      for (std::size_t at = 0; at < sizeof(R); at += 64) __builtin_prefetch(next + at);
    }
    if (!r || !shows(*r)) continue;
    platform::NextLayerBeneath(dc);
    PixelBox box;
    if (Footprint(*r, p, level, box) && platform::AllPaintedBeneath(dc, box.left, box.top, box.right, box.bottom)) {
      ++left;
      continue;
    }
    draw(*r);
  }
  return left;
}

// Whether a picture of width x height pixels and so many records comes
// sooner composed beneath: where the records are few for its pixels, most
// of them show, and looking at the pixels of each costs more than leaving
// out the few that paint nothing that shows saves.
bool ComposesBeneath(std::int64_t records, int width, int height);

// Draws the records `drawn` shows into dc as the perspective view draws
// them, kind by kind, each over those before it: the tags first, in order,
// as their text paints over whatever is there; then, when composeBeneath
// and the context draws beneath (DrawsBeneath), the rest from the last
// back, leaving out those wholly on pixels already painted; else in order.
// How many it left out.
int DrawShownRecords(HDC dc, const TDrawing& drawing, const DrawnRecords& drawn, const wire::Projection& projection,
                     std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange,
                     bool composeBeneath);

}  // namespace views
