// The depth-sorted pass: the sort against the steps it is made of (which
// decide where equal depths land) and on large lists, the records the pass
// builds, far-to-near order read from overlapping fills, selection, and
// more objects than the old list held.
#include "editor/views/depth_sorted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "tests/editor/views/canvas.h"

namespace editor::views {
namespace {

using testing::Canvas;

// The quicksort as its steps read, recursive.
void StepByStep(std::vector<TDepthRecord>& a, int left, int right) {
  const double pivot = a[std::size_t(left + right) / 2].Depth;
  int i = left, j = right;
  do {
    while (a[std::size_t(i)].Depth < pivot) ++i;
    while (a[std::size_t(j)].Depth > pivot && j > 0) --j;
    if (i <= j) {
      std::swap(a[std::size_t(i)], a[std::size_t(j)]);
      ++i;
      --j;
    }
  } while (i < j);
  if (left < j) StepByStep(a, left, j);
  if (i < right) StepByStep(a, i, right);
}

std::vector<TDepthRecord> Records(const std::vector<double>& depths) {
  std::vector<TDepthRecord> list;
  for (std::size_t k = 0; k < depths.size(); ++k) list.push_back({depths[k], DEPTH_BAR, std::int32_t(k + 1)});
  return list;
}

std::vector<std::int32_t> Order(const std::vector<TDepthRecord>& list) {
  std::vector<std::int32_t> order;
  for (const TDepthRecord& r : list) order.push_back(r.Index);
  return order;
}

TEST(SortDepthList, PlacesEqualDepthsAsTheStepsDo) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const int n = 1 + int(random() % 1500);
    const int spread = 1 + int(random() % 12);  // few distinct depths: many ties
    std::vector<double> depths;
    for (int k = 0; k < n; ++k) depths.push_back(double(random() % unsigned(spread)) - spread / 2);
    std::vector<TDepthRecord> expected = Records(depths), got = expected;
    StepByStep(expected, 0, n - 1);
    SortDepthList(got.data(), 0, n - 1);
    ASSERT_EQ(Order(got), Order(expected)) << "round " << round << ", " << n << " records";
  }
}

TEST(SortDepthList, SortsLargeListsInOrder) {
  const int n = 100000;
  std::vector<double> ascending, descending, flat(n, 4.5);
  for (int k = 0; k < n; ++k) {
    ascending.push_back(k * 0.25);
    descending.push_back(-k * 0.25);
  }
  std::mt19937 random(11);
  std::vector<double> shuffled = ascending;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  for (const auto* depths : {&ascending, &descending, &flat, &shuffled}) {
    std::vector<TDepthRecord> list = Records(*depths);
    SortDepthList(list.data(), 0, n - 1);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const TDepthRecord& a, const TDepthRecord& b) { return a.Depth < b.Depth; }));
    std::vector<std::int32_t> order = Order(list);
    std::sort(order.begin(), order.end());
    for (int k = 0; k < n; ++k) ASSERT_EQ(order[std::size_t(k)], k + 1);
  }
}

TEST(BuildDepthList, GivesOneRecordPerObjectOfTheTenKindsInItsOrder) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  d->AddBol(0, 0, 7, 5, a, 0, BOL_WHOLE);
  d->AddRect(0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, a, 0);
  d->AddPoint(0, 0, -3, a, 0);
  d->AddLight(0, 0, 9, 2, 0);
  d->AddTriangle(0, 0, 1, 0, 0, 1, 0, 0, 4, a, 0);
  d->AddLines(0, 0, 1, 0, 0, 2, a, 0);
  const double box[24] = {};
  d->AddBox(box, a, 0);
  d->AddSolidBox(box, a, 0);
  d->AddTextureBitmap(2, 2, "t");
  const std::vector<TDepthRecord> list = BuildDepthList(*d);
  ASSERT_EQ(list.size(), 6u);
  const std::uint8_t kinds[] = {DEPTH_POINT, DEPTH_LIGHT, DEPTH_TRIANGLE, DEPTH_LINES, DEPTH_RECT, DEPTH_BOL};
  const double depths[] = {-3, 9, 2, 1.5, 2.5, 7};
  for (std::size_t k = 0; k < list.size(); ++k) {
    EXPECT_EQ(list[k].Kind, kinds[k]) << k;
    EXPECT_EQ(list[k].Depth, depths[k]) << k;
    EXPECT_EQ(list[k].Index, 1);
  }
}

COLORREF SquareColor(int k) { return RGB(40 + k % 200, 255 - k % 251, 60 + k % 180); }

TEST(DrawDepthSorted, DrawsFarToNearSoNearerFillsCoverFartherOnes) {
  // Two hundred nested squares (every other one a triangle with the same
  // left and top edges), smaller and nearer as k grows, entered in a
  // shuffled order: drawn far to near, each 3-pixel ring of the middle row
  // keeps the colour of its own square; one out of order would cover a
  // nearer ring.  Scale = eye = 10^6 keeps the projection one to one.
  const int n = 200;
  const double cx = 605;
  std::vector<int> order(n);
  for (int k = 0; k < n; ++k) order[std::size_t(k)] = k;
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  auto half = [&](int k) { return 3.0 * (n - k) + 1.5; };
  for (int k : order) {
    const double h = half(k), z = n - k;
    if (k % 2)
      d->AddBar(-h, -h, z, h, -h, z, h, h, z, -h, h, z, a, SquareColor(k));
    else
      d->AddTriangle(-h, -h, z, 3 * h, -h, z, -h, 3 * h, z, a, SquareColor(k));
  }
  Canvas c(1210, 1210);
  DrawDepthSorted(*d, c.dc, 1e6, 1e6, std::int16_t(cx), std::int16_t(cx), -300, 1, 0, 500);
  for (int k = 0; k < n; ++k) ASSERT_EQ(c.At(int(cx - half(k)) + 2, int(cx)), SquareColor(k)) << "square " << k;
}

TEST(DrawDepthSorted, ShowsSelectedObjectsOnlyWhenAsked) {
  // Three bars side by side, their middles clear of the selection squares.
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  for (int k = 0; k < 3; ++k)
    d->AddBar(30 * k, -10, 0, 30 * k + 20, -10, 0, 30 * k + 20, 10, 0, 30 * k, 10, 0, a, RGB(200, 0, 0));
  d->BarList[2]->Selected = 1;
  d->BarList[3]->Selected = 2;  // neither selected nor not: never drawn
  for (std::int16_t show : {0, 1}) {
    Canvas c(100, 64, RGB(0, 0, 128));
    DrawDepthSorted(*d, c.dc, 10, 10, 10, 32, -5, show, 0, 500);
    EXPECT_EQ(c.At(20, 32), RGB(200, 0, 0)) << show;
    EXPECT_EQ(c.At(50, 32), show ? RGB(200, 0, 0) : RGB(0, 0, 128));
    EXPECT_EQ(c.At(80, 32), RGB(0, 0, 128)) << show;
  }
}

TEST(DrawDepthSorted, DrawsNeitherBoxesNorLinesNorPoints) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  double box[24];
  for (int k = 0; k < 8; ++k) {
    box[3 * k] = (k & 1) ? 10 : -10;
    box[3 * k + 1] = (k & 2) ? 10 : -10;
    box[3 * k + 2] = (k & 4) ? 10 : 0;
  }
  d->AddBox(box, a, RGB(255, 255, 255));
  d->AddSolidBox(box, a, RGB(255, 255, 255));
  d->AddLines(-10, 0, 0, 10, 0, 0, a, RGB(255, 255, 255));
  d->AddPoint(0, 3, 0, a, RGB(255, 255, 255));
  Canvas c;
  DrawDepthSorted(*d, c.dc, 10, 10, 32, 32, -5, 1, 0, 500);
  EXPECT_EQ(c.Drawn(), 0);
}

TEST(DrawDepthSorted, DrawsMoreObjectsThanTheOldListHeld) {
  // 5000 small filled bars on a grid, each with its own colour.
  const int n = 5000, perRow = 75;
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  auto color = [](int k) { return RGB(k & 255, (k >> 8) & 255, 200); };
  for (int k = 0; k < n; ++k) {
    const double x = 4 * (k % perRow) + 0.5, y = 4 * (k / perRow) + 0.5, z = k % 7;
    d->AddBar(x, y, z, x + 3, y, z, x + 3, y + 3, z, x, y + 3, z, a, color(k));
  }
  // Scale = eye: one to one at z = 0, and nearly so for the small z used.
  Canvas c(300, 300, RGB(255, 255, 255));
  DrawDepthSorted(*d, c.dc, 1e6, 1e6, 0, 0, -5, 1, 0, 500);
  for (int k = 0; k < n; ++k) ASSERT_EQ(c.At(4 * (k % perRow) + 1, 4 * (k / perRow) + 1), color(k)) << k;
}

}  // namespace
}  // namespace editor::views
