// The seeded drawing of the commands' benchmark, shared with the test that
// keeps the benchmark's pictures as they are.
#pragma once

#include <cstdint>
#include <random>

#include "scene/drawing.h"
#include "winapi/gdi.h"

namespace commands_bench {

// count objects of eight kinds, small and scattered through the room, each
// selected when asked.
inline void Seed(TDrawing& d, int count, std::int16_t selected) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> x(-150, 150), y(-200, 100), z(-250, 300), s(2, 20);
  TAttributes a{};
  for (int i = 0; i < count; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), e = s(rng);
    const COLORREF c = RGB(rng() % 256, rng() % 256, rng() % 256);
    switch (i % 8) {
      case 0: d.AddBar(cx, cy, cz, cx + e, cy, cz, cx + e, cy + e, cz, cx, cy + e, cz, a, c); break;
      case 1: d.AddTriangle(cx, cy, cz, cx + e, cy, cz, cx, cy + e, cz, a, c); break;
      case 2: d.AddLines(cx, cy, cz, cx + e, cy + e, cz + e, a, c); break;
      case 3: d.AddRect(cx, cy, cz, cx + e, cy, cz, cx + e, cy + e, cz, cx, cy + e, cz, a, c); break;
      case 4: d.AddPoint(cx, cy, cz, a, c); break;
      case 5: d.AddBol(cx, cy, cz, e / 2, a, c, BOL_WHOLE); break;
      case 6: d.AddDisc(cx, cy, cz, e / 2, a, c, 0, 0, -1); break;
      default: {
        const double b[24] = {cx, cy, cz, cx + e, cy, cz, cx + e, cy + e, cz, cx, cy + e, cz,
                              cx, cy, cz + e, cx + e, cy, cz + e, cx + e, cy + e, cz + e, cx, cy + e, cz + e};
        d.AddBox(b, a, c);
      }
    }
  }
  const auto mark = [selected](auto** list, std::int32_t n) {
    for (std::int32_t i = 1; i <= n; ++i) list[i]->Selected = selected;
  };
  mark(d.BarList, d.BarCount), mark(d.TriangleList, d.TriangleCount), mark(d.LinesList, d.LinesCount);
  mark(d.RectList, d.RectCount), mark(d.PointList, d.PointCount), mark(d.BolList, d.BolCount);
  mark(d.DiscList, d.DiscCount), mark(d.BoxList, d.BoxCount);
}

}  // namespace commands_bench
