// The seeded drawing the views' benchmark redraws and the way it shows all
// four views, shared with the test that keeps the benchmark's pictures as
// they are.  times = 1 is the mix of 10,000 objects: 3,000 bars, 2,000
// triangles, 2,000 lines, 1,000 rects, 1,000 points, 500 boxes, 250 solid
// boxes, 150 discs, 90 bols and 10 lamps, 4 to 30 units across, with the
// five walls on.  times = 10 is ten times as many of every kind but the
// lamps, and 90 more points: 100,000 objects in the same room.
#pragma once

#include <cstdint>
#include <random>

#include "bench/editor/window_picture_hash.h"
#include "editor/app/editor_frame.h"
#include "editor/views/ortho_views.h"
#include "editor/views/perspective_view.h"
#include "scene/drawing.h"
#include "testing/desktop.h"
#include "winapi/gdi.h"
#include "winapi/show_commands.h"

namespace views_bench {

inline void Seed(TDrawing& d, int times) {
  std::mt19937 rng(20240601);
  std::uniform_real_distribution<double> x(-150, 150), y(-200, 100), z(-250, 300), size(4, 30), unit(-1, 1);
  TAttributes a{};
  auto color = [&] { return RGB(rng() % 256, rng() % 256, rng() % 256); };
  for (int i = 0; i < 3000 * times; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    d.AddBar(cx, cy, cz, cx + s, cy, cz + s * unit(rng), cx + s, cy + s, cz, cx, cy + s, cz, a, color());
  }
  for (int i = 0; i < 2000 * times; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    d.AddTriangle(cx, cy, cz, cx + s, cy + s * unit(rng), cz, cx, cy + s, cz + s * unit(rng), a, color());
  }
  for (int i = 0; i < 2000 * times; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    d.AddLines(cx, cy, cz, cx + s * unit(rng), cy + s * unit(rng), cz + s * unit(rng), a, color());
  }
  for (int i = 0; i < 1000 * times; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    d.AddRect(cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz, cx, cy + s, cz, a, color());
  }
  for (int i = 0; i < 1000 * times + 10 * (times - 1); ++i) d.AddPoint(x(rng), y(rng), z(rng), a, color());
  auto box = [&](bool solid) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    const double b[24] = {cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz, cx, cy + s, cz,
                          cx, cy, cz + s, cx + s, cy, cz + s, cx + s, cy + s, cz + s, cx, cy + s, cz + s};
    if (solid) d.AddSolidBox(b, a, color());
    else d.AddBox(b, a, color());
  };
  for (int i = 0; i < 500 * times; ++i) box(false);
  for (int i = 0; i < 250 * times; ++i) box(true);
  for (int i = 0; i < 150 * times; ++i)
    d.AddDisc(x(rng), y(rng), z(rng), size(rng) / 2, a, color(), unit(rng), unit(rng), -1);
  for (int i = 0; i < 90 * times; ++i) d.AddBol(x(rng), y(rng), z(rng), size(rng) / 2, a, color(), BOL_WHOLE);
  for (int i = 0; i < 10; ++i) d.AddLight(x(rng), y(rng), z(rng), size(rng) / 2, RGB(255, 255, 255));
  TWalls& w = d.Walls;
  w.UseFloor = w.UseSky = w.UseBack = w.UseLeft = w.UseRight = 1;
}

// The three orthographic views restored side by side below the perspective
// view, or minimised again.
inline void ShowOrthoViews(TEditorFrame& f, bool show) {
  int x = 0;
  for (TWindow* v : {static_cast<TWindow*>(f.XYView), static_cast<TWindow*>(f.ZYView), static_cast<TWindow*>(f.ZXView)}) {
    ShowWindow(v->HWindow, show ? SW_RESTORE : SW_MINIMIZE);
    if (show) MoveWindow(v->HWindow, x, 250, 250, 200, TRUE);
    x += 250;
  }
  platform::testing::ProcessMessages();
}

// The hashes of the perspective view and the three orthographic ones, one
// after the other, as one.
inline std::uint32_t AllViewsHash(TEditorFrame& f) {
  std::uint32_t hash = 2166136261u;
  for (TWindow* v : {static_cast<TWindow*>(f.PerspectiveView), static_cast<TWindow*>(f.XYView),
                     static_cast<TWindow*>(f.ZYView), static_cast<TWindow*>(f.ZXView)})
    hash = (hash ^ bench::PictureHash(v->HWindow)) * 16777619u;
  return hash;
}

}  // namespace views_bench
