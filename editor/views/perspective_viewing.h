// The viewing values the perspective view hands every drawer, for the
// view's own files.
#pragma once

#include <cstdint>

#include "editor/views/perspective_view.h"
#include "editor/views/wire_drawers.h"

struct TPerspectiveView::Viewing {
  double scale, eye;
  std::int16_t cx, cy;
  double nearZ;
  std::int16_t level, lampCount;
  TBolObject** lamps;
  std::uint16_t lampRange;

  void Line(HDC dc, const TVector3D& a, const TVector3D& b, COLORREF color) const {
    TLineObject line{};
    line.Start = a;
    line.End = b;
    line.Color = color;
    editor::views::DrawLine3D(dc, line, scale, eye, cx, cy, nearZ, level, lampCount, lamps, lampRange);
  }
  void Dot(HDC dc, double x, double y, double z, COLORREF color) const {
    TPointObject p{};
    p.Position = {x, y, z};
    p.Color = color;
    editor::views::DrawPoint3D(dc, p, scale, eye, cx, cy, nearZ, level, lampCount, lamps, lampRange);
  }
  // A record through a drawer that takes the shading values.
  template <class Record>
  void Lit(void (*drawer)(HDC, Record, double, double, std::int16_t, std::int16_t, double, std::int16_t, std::int16_t,
                          TBolObject**, std::uint16_t),
           HDC dc, const Record& record) const {
    drawer(dc, record, scale, eye, cx, cy, nearZ, level, lampCount, lamps, lampRange);
  }
};
