// The perspective view's records drawn from the last back, each beneath
// those after it, leaving out those that change nothing, give the pixels
// of drawing them in order: seeded drawings of every kind crowded into a
// small picture, most of them selected, some across the near plane, on
// the eye plane or beside the picture, at both shading levels, on the
// layer's fast paths and its plain ones.
#include "editor/views/covered_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "editor/views/wire_drawers.h"
#include "tests/editor/views/canvas.h"

namespace views {
namespace {

using testing::Canvas;

constexpr int kWidth = 120, kHeight = 90;
constexpr double kScale = 300, kEye = 200;
constexpr std::int16_t kCx = 60, kCy = 45;

// The near plane in front of the eye, as the view has it, and behind it,
// where vertices beyond the plane may still lie behind the eye.
constexpr double kNears[] = {-150, -260};

std::unique_ptr<TDrawing> Crowd(unsigned seed, double nearZ) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> x(-60, 60), y(-50, 50), z(-120, 150), size(1, 25), unit(-1, 1);
  std::uniform_int_distribution<int> coin(0, 99), byte(0, 255);
  const auto color = [&] { return RGB(byte(rng), byte(rng), byte(rng)); };
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  TAttributes a{};
  // Now and then far beside the picture, about the near plane (z = -150),
  // on the eye plane (z = -200) or behind the eye.
  const auto depth = [&] {
    const int c = coin(rng);
    return c < 6 ? nearZ - 20 * unit(rng) : c < 8 ? -kEye : c < 10 ? -kEye - 40 - 100 * unit(rng) : z(rng);
  };
  const auto across = [&] { return coin(rng) < 5 ? 900 * unit(rng) : x(rng); };
  for (int i = 0; i < 3; ++i) d->AddLight(x(rng), y(rng), z(rng), 4, RGB(255, 255, 255));
  for (int i = 0; i < 400; ++i) {
    const double px = across(), py = y(rng), pz = depth(), s = size(rng);
    switch (i % 11) {
      case 0: d->AddBar(px, py, pz, px + s, py, pz + s * unit(rng), px + s, py + s, pz, px, py + s, pz, a, color()); break;
      case 1: d->AddTriangle(px, py, pz, px + s, py + s * unit(rng), pz, px, py + s, pz, a, color()); break;
      case 2: d->AddLines(px, py, pz, px + s * unit(rng), py + s * unit(rng), depth(), a, color()); break;
      case 3: d->AddRect(px, py, pz, px + s, py, pz, px + s, py + s, pz, px, py + s, pz, a, color()); break;
      case 4: d->AddPoint(px, py, pz, a, color()); break;
      case 5: case 6: {
        const double b[24] = {px, py, pz, px + s, py, pz, px + s, py + s, pz, px, py + s, pz,
                              px, py, pz + s, px + s, py, pz + s, px + s, py + s, pz + s, px, py + s, pz + s};
        if (i % 11 == 5) d->AddBox(b, a, color());
        else d->AddSolidBox(b, a, color());
        break;
      }
      case 7: d->AddDisc(px, py, pz, s / 2, a, color(), unit(rng), unit(rng), unit(rng)); break;
      case 8: d->AddBol(px, py, pz, s / 3, a, color(), std::int16_t(coin(rng) < 70 ? BOL_WHOLE : 160 + coin(rng) % 4)); break;
      case 9: {
        d->AddBitmap(2, 2, a, px, py, pz, px + s, py, pz, px + s, py + s, pz, px, py + s, pz, "pic");
        TBitmapObject& b = *d->BitmapList[d->BitmapCount];
        for (int u = 0; u < 2; ++u)
          for (int v = 0; v < 2; ++v) b.Columns[u][v] = color();
        break;
      }
      default: d->AddTag(px, py, pz, ""); break;
    }
  }
  // Most records selected, a few with another mark.
  const auto mark = [&](auto** list, std::int32_t n) {
    for (std::int32_t i = 1; i <= n; ++i) {
      const int c = coin(rng);
      list[i]->Selected = std::int16_t(c < 75 ? 1 : c < 95 ? 0 : 2);
    }
  };
  mark(d->BarList, d->BarCount), mark(d->TriangleList, d->TriangleCount), mark(d->LinesList, d->LinesCount);
  mark(d->RectList, d->RectCount), mark(d->PointList, d->PointCount), mark(d->BoxList, d->BoxCount);
  mark(d->SolidBoxList, d->SolidBoxCount), mark(d->DiscList, d->DiscCount), mark(d->BolList, d->BolCount);
  mark(d->BitmapList, d->BitmapCount), mark(d->TagList, d->TagCount);
  return d;
}

// The drawing kind by kind in order, as the perspective view draws it.
void Draw(HDC dc, const TDrawing& d, std::int16_t level, double nearZ, const DrawnRecords& drawn) {
  const auto each = [&](DrawnKind kind, auto** list, std::int32_t count, auto draw) {
    if (!drawn.kinds[int(kind)]) return;
    for (std::int32_t i = 1; i <= count; ++i)
      if (list[i] && drawn.Shows(kind, list[i]->Selected)) draw(*list[i]);
  };
  const std::int16_t lamps = std::int16_t(d.LightCount);
  const auto lit = [&](auto drawer) {
    return [&, drawer](const auto& r) { drawer(dc, r, kScale, kEye, kCx, kCy, nearZ, level, lamps, d.LightList, 300); };
  };
  each(DrawnKind::Tag, d.TagList, d.TagCount, [&](const TTagObject& r) { DrawTag3D(dc, r, kScale, kEye, kCx, kCy, nearZ); });
  each(DrawnKind::Bol, d.BolList, d.BolCount, lit(DrawBol3D));
  each(DrawnKind::Disc, d.DiscList, d.DiscCount, lit(DrawDisc3D));
  each(DrawnKind::Lamp, d.LightList, d.LightCount,
       [&](const TBolObject& r) { DrawLamp3D(dc, r, kScale, kEye, kCx, kCy, nearZ); });
  each(DrawnKind::Bar, d.BarList, d.BarCount, lit(DrawBar3D));
  each(DrawnKind::Picture, d.BitmapList, d.BitmapCount, lit([](auto&&... a) { DrawPicture3D(a...); }));
  each(DrawnKind::Line, d.LinesList, d.LinesCount, lit(DrawLine3D));
  each(DrawnKind::Rect, d.RectList, d.RectCount, lit(DrawRectangle3D));
  each(DrawnKind::Triangle, d.TriangleList, d.TriangleCount, lit(DrawTriangle3D));
  each(DrawnKind::SolidBox, d.SolidBoxList, d.SolidBoxCount, lit(DrawSolidBox3D));
  each(DrawnKind::Box, d.BoxList, d.BoxCount, lit(DrawBox3D));
  each(DrawnKind::Point, d.PointList, d.PointCount, lit(DrawPoint3D));
}

int DrawShown(HDC dc, const TDrawing& d, std::int16_t level, double nearZ, const DrawnRecords& drawn) {
  return DrawShownRecords(dc, d, drawn, {kScale, kEye, kCx, kCy, nearZ}, level, std::int16_t(d.LightCount), d.LightList,
                          300, true);
}

int Differences(const Canvas& a, const Canvas& b, const char* name) {
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) wrong += a.At(x, y) != b.At(x, y);
  if (wrong) {
    a.surface.SavePng(std::string(name) + "-in-order.out.png");
    b.surface.SavePng(std::string(name) + "-beneath.out.png");
  }
  return wrong;
}

constexpr DrawnRecords kAll{{true, true, true, true, true, true, true, true, true, true, true, true}, true};

TEST(ShownRecords, DrawnBeneathTheyGiveThePixelsOfDrawingThemInOrder) {
  for (bool plainPaths : {false, true})
    for (double nearZ : kNears)
      for (std::int16_t level : {0, 1})
        for (unsigned seed = 1; seed <= 4; ++seed) {
          SCOPED_TRACE(std::string(plainPaths ? "plain paths, " : "") + "near " + std::to_string(nearZ) + ", level " +
                       std::to_string(level) + ", seed " + std::to_string(seed));
          platform::UsePlainPixelPaths(plainPaths);
          const std::unique_ptr<TDrawing> d = Crowd(seed, nearZ);
          Canvas inOrder(kWidth, kHeight, RGB(0, 0, 40)), beneath(kWidth, kHeight, RGB(0, 0, 40));
          Draw(inOrder.dc, *d, level, nearZ, kAll);
          const int left = DrawShown(beneath.dc, *d, level, nearZ, kAll);
          EXPECT_EQ(Differences(inOrder, beneath, "shown-records"), 0);
          // The crowd paints itself over: a good part of it goes.
          EXPECT_GT(left, 100);
        }
  platform::UsePlainPixelPaths(false);
}

// A half bol's sphere holds more than it paints: a small bol under the
// other half stays.
TEST(ShownRecords, AHalfBolLeavesWhatLiesUnderItsOtherHalf) {
  auto d = std::unique_ptr<TDrawing>(NewDrawing());
  d->AddBol(6, 0, 0, 0.5, TAttributes{}, RGB(250, 120, 0), BOL_WHOLE);
  d->AddBol(0, 0, 0, 12, TAttributes{}, RGB(0, 200, 0), BOL_LEFT_HALF);
  d->BolList[2]->Selected = 1;
  Canvas inOrder(kWidth, kHeight), beneath(kWidth, kHeight);
  Draw(inOrder.dc, *d, 0, kNears[0], kAll);
  DrawShown(beneath.dc, *d, 0, kNears[0], kAll);
  EXPECT_GT(inOrder.Count(RGB(250, 120, 0)), 0) << "the small bol shows";
  EXPECT_EQ(Differences(inOrder, beneath, "half-bol"), 0);
}

// Where drawing beneath would not give the same picture, or the kinds and
// selection shown differ, the records go in order, as they are shown.
TEST(ShownRecords, DrawInOrderWhereBeneathWouldNotDo) {
  const std::unique_ptr<TDrawing> d = Crowd(5, kNears[0]);
  DrawnRecords noBars = kAll, noTags = kAll, unselected = kAll;
  noBars.kinds[int(DrawnKind::Bar)] = false;
  noTags.kinds[int(DrawnKind::Tag)] = false;
  unselected.showSelected = false;
  // Drawn beneath: 0 never, 1 in part, -1 either (a selected tag, drawn
  // first, leaves the white brush for the rest).
  struct Case {
    const char* name;
    int rop2, brush;
    const DrawnRecords* records;
    int beneath;
  };
  const Case cases[] = {
      {"XOR", R2_XORPEN, WHITE_BRUSH, &kAll, 0},
      {"hollow brush", R2_COPYPEN, NULL_BRUSH, &kAll, -1},
      {"black brush", R2_COPYPEN, BLACK_BRUSH, &kAll, -1},
      {"black brush, no tags", R2_COPYPEN, BLACK_BRUSH, &noTags, 0},
      {"no bars", R2_COPYPEN, WHITE_BRUSH, &noBars, 1},
      {"selected records not shown", R2_COPYPEN, WHITE_BRUSH, &unselected, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas inOrder(kWidth, kHeight), beneath(kWidth, kHeight);
    for (const Canvas* canvas : {&inOrder, &beneath}) {
      SetROP2(canvas->dc, c.rop2);
      SelectObject(canvas->dc, GetStockObject(c.brush));
    }
    Draw(inOrder.dc, *d, 1, kNears[0], *c.records);
    const int left = DrawShown(beneath.dc, *d, 1, kNears[0], *c.records);
    EXPECT_EQ(Differences(inOrder, beneath, "in-order"), 0);
    if (c.beneath >= 0) {
      EXPECT_EQ(left > 0, c.beneath == 1);
    }
  }
}

}  // namespace
}  // namespace views
