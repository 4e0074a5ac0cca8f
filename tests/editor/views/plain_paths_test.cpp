// The drawers through the layer's fast paths against its plain
// pixel-by-pixel ones (platform::UsePlainPixelPaths): a seeded drawing of
// every kind, some of it selected, some crossing the near plane or the
// picture's edges, under the white, the hollow and a pattern brush, at both
// shading levels, gives the same picture pixel for pixel and leaves the
// same current position.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "editor/views/wire_drawers.h"
#include "scene/drawing.h"
#include "tests/editor/views/canvas.h"

namespace editor::views {
namespace {

using testing::Canvas;
using testing::V;

// The seed fixes every random draw, so two calls with the same seed and level draw the same scene
// object for object.
void DrawSeeded(HDC dc, std::int16_t level, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> x(-170, 170), y(-130, 130), z(-140, 400), size(1, 40), unit(-1, 1);
  std::uniform_int_distribution<int> coin(0, 99), byte(0, 255);
  const auto color = [&] { return RGB(byte(rng), byte(rng), byte(rng)); };
  // The drawing only holds the lamps passed to every drawer, and builds the disc and bitmap
  // records.
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  // Four white lamps are placed at random; lamps below is their count, read from LightCount.
  for (int i = 0; i < 4; ++i) d->AddLight(x(rng), y(rng), z(rng), 5, RGB(255, 255, 255));
  const double s = 300, eye = 200, nearZ = -120;
  // (100, 75) is the middle of the 200 by 150 canvas that the test draws on.
  const std::int16_t cx = 100, cy = 75, lamps = std::int16_t(d->LightCount);
  const std::uint16_t range = 300;
  // In the 3 by 2 tile only pixel (1, 0) is set. The tile is selected out of its DC and the DC is
  // deleted before the brush is made from it.
  HBITMAP tile = CreateCompatibleBitmap(dc, 3, 2);
  HDC tileDc = CreateCompatibleDC(dc);
  HGDIOBJ oldTile = SelectObject(tileDc, tile);
  SetPixel(tileDc, 1, 0, RGB(250, 250, 0));
  SelectObject(tileDc, oldTile);
  DeleteDC(tileDc);
  HBRUSH pattern = CreatePatternBrush(tile);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  for (int i = 0; i < 160; ++i) {
    // Values 0..69 choose the white brush, 70..84 the hollow one and 85..99 the pattern, so about
    // 70, 15 and 15 percent. About 35 percent of objects are selected.
    const int brush = coin(rng);
    SelectObject(dc, brush < 70 ? GetStockObject(WHITE_BRUSH) : brush < 85 ? GetStockObject(NULL_BRUSH) : pattern);
    const std::int16_t selected = coin(rng) < 35 ? 1 : 0;
    const double px = x(rng), py = y(rng), pz = z(rng), e = size(rng);
    const COLORREF c = color();
    TVector3D corner[8];
    // Corner 0 is (px, py, pz). Corners 1, 2, 5 and 6 add e in x, corners 2, 3, 6 and 7 add e in
    // y, and corners 4..7 add e in z. x is jittered by up to e/4 and z by up to e.
    for (int k = 0; k < 8; ++k)
      corner[k] = V(px + ((k == 1 || k == 2 || k == 5 || k == 6) ? e : 0) + e * unit(rng) / 4,
                    py + ((k == 2 || k == 3 || k == 6 || k == 7) ? e : 0), pz + (k < 4 ? 0 : e) + e * unit(rng));
    // i % 13 cycles through thirteen cases, so each case comes up 12 or 13 times in the 160 draws.
    switch (i % 13) {
      case 0: {
        TLineObject l{};
        l.Start = corner[0];
        // The end's z lies in -240..300, so some lines cross the near plane at -120.
        l.End = V(px + 300 * unit(rng), py + 300 * unit(rng), z(rng) - 100);
        l.Color = c;
        l.Selected = selected;
        DrawLine3D(dc, l, s, eye, cx, cy, nearZ, level, lamps, d->LightList, range);
        break;
      }
      case 1: case 2: {
        TRectObject r{};
        TBarObject b{};
        for (int k = 0; k < 4; ++k) r.Corner[k] = b.Corner[k] = corner[k];
        r.Color = b.Color = c;
        r.Selected = b.Selected = selected;
        if (i % 13 == 1) DrawRectangle3D(dc, r, s, eye, cx, cy, nearZ, level, lamps, d->LightList, range);
        else DrawBar3D(dc, b, s, eye, cx, cy, nearZ, level, lamps, d->LightList, range);
        break;
      }
      case 3: {
        TTriangleObject t{};
        for (int k = 0; k < 3; ++k) t.Corner[k] = corner[k];
        t.Color = c;
        t.Selected = selected;
        DrawTriangle3D(dc, t, s, eye, cx, cy, nearZ, level, lamps, d->LightList, range);
        break;
      }
      case 4: case 5: {
        TBoxObject b{};
        for (int k = 0; k < 8; ++k) b.Corner[k] = corner[k];
        b.Color = c;
        b.Selected = selected;
        (i % 13 == 4 ? DrawBox3D : DrawSolidBox3D)(dc, b, s, eye, cx, cy, nearZ, level, lamps, d->LightList, range);
        break;
      }
      case 6: {
        // The disc goes through AddDisc so the drawing fills in its derived fields. Only the copy
        // read back at DiscCount gets the selection.
        d->AddDisc(px, py, pz, e / 2, a, c, unit(rng), unit(rng), unit(rng));
        TDiscObject disc = *d->DiscList[d->DiscCount];
        disc.Selected = selected;
        DrawDisc3D(dc, disc, s, eye, cx, cy, nearZ, level, lamps, d->LightList, range);
        break;
      }
      case 7: {
        TBolObject b{};
        b.Center = corner[0];
        b.Radius = e / 2;
        b.Color = c;
        b.BolType = std::int16_t(coin(rng) % 7);
        b.Selected = selected;
        DrawBol3D(dc, b, s, eye, cx, cy, nearZ, level, lamps, d->LightList, range);
        break;
      }
      // The lamp index cycles through the lamps. For example i = 8 takes lamp 1 and i = 21 takes
      // lamp 2.
      case 8: DrawLamp3D(dc, *d->LightList[1 + i % lamps], s, eye, cx, cy, nearZ); break;
      case 9: {
        TPointObject p{};
        p.Position = corner[0];
        p.Color = c;
        p.Selected = selected;
        DrawPoint3D(dc, p, s, eye, cx, cy, nearZ, level, lamps, d->LightList, range);
        break;
      }
      case 10: {
        d->AddBitmap(3, 2, a, corner[0].x, corner[0].y, corner[0].z, corner[1].x, corner[1].y, corner[1].z,
                     corner[2].x, corner[2].y, corner[2].z, corner[3].x, corner[3].y, corner[3].z, "pic");
        TBitmapObject& b = *d->BitmapList[d->BitmapCount];
        for (int u = 0; u < 3; ++u)
          for (int v = 0; v < 2; ++v) b.Columns[u][v] = color();
        b.Selected = selected;
        DrawPicture3D(dc, b, s, eye, cx, cy, nearZ, level, lamps, d->LightList, range);
        break;
      }
      case 11: {
        // A tag without a text: only its square, the glyphs being the
        // desktop's fonts'.
        TTagObject t{};
        t.Position = corner[0];
        t.Selected = selected;
        DrawTag3D(dc, t, s, eye, cx, cy, nearZ);
        break;
      }
      // Case 12 fills a quad from corners 0..3 and a triangle from corners 4..6.
      default: {
        TBarObject b{};
        TTriangleObject t{};
        for (int k = 0; k < 4; ++k) b.Corner[k] = corner[k];
        for (int k = 0; k < 3; ++k) t.Corner[k] = corner[k + 4];
        b.Color = c;
        t.Color = color();
        b.Selected = t.Selected = selected;
        FillQuad3D(dc, b, s, eye, cx, cy, nearZ);
        FillTriangle3D(dc, t, s, eye, cx, cy, nearZ);
      }
    }
  }
  // The old brush is reselected before the pattern brush is deleted.
  SelectObject(dc, oldBrush);
  DeleteObject(pattern);
  DeleteObject(tile);
}

TEST(Drawers, TheFastPathsGiveThePlainPathsPictures) {
  for (std::int16_t level : {0, 1})
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      // Both canvases share size and background, so any difference comes from the drawers.
      Canvas fast(200, 150, RGB(0, 0, 40)), plain(200, 150, RGB(0, 0, 40));
      DrawSeeded(fast.dc, level, seed);
      // Plain paths are on only while the second copy is drawn, and are switched back off
      // afterwards.
      platform::UsePlainPixelPaths(true);
      DrawSeeded(plain.dc, level, seed);
      platform::UsePlainPixelPaths(false);
      int wrong = 0;
      for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) wrong += fast.At(x, y) != plain.At(x, y);
      EXPECT_EQ(wrong, 0);
      // More than a tenth of the canvas must be drawn, so that matching pictures are not simply
      // two empty ones.
      EXPECT_GT(fast.Drawn(), 200 * 150 / 10) << "the drawing fills the picture";
      // Both paths must also leave the DC's current position in the same place.
      EXPECT_EQ(GetCurrentPosition(fast.dc), GetCurrentPosition(plain.dc));
      if (wrong) {
        // On a mismatch both pictures are saved for inspection.
        fast.surface.SavePng("plain-paths-fast.out.png");
        plain.surface.SavePng("plain-paths-plain.out.png");
      }
    }
}

}  // namespace
}  // namespace editor::views
