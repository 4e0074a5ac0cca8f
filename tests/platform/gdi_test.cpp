// Contract of the drawing primitives: the end-point rule, rectangles that
// leave out their right and bottom edges, XOR drawing that undoes itself,
// LineDDA on the same points as LineTo, pixels read back, the mapping modes
// and the objects' selection rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>

#include "gdi_test_support.h"

namespace {

using gdi_test::Canvas;
using Points = std::vector<std::pair<int, int>>;

// The default fill of a Canvas, so Changed(kGrey) lists exactly the pixels a primitive touched on
// a default canvas.
constexpr COLORREF kGrey = 0x808080;

// ---- Lines -------------------------------------------------------------

struct LineCase {
  // End points of one segment; the cases list each segment in both directions, so the end-point
  // rule is checked whichever way the line runs.
  int x0, y0, x1, y1;
};

TEST(LineTo, DrawsFromTheStartAndLeavesOutTheEndPoint) {
  // Horizontal, vertical, both diagonals, shallow and steep lines, each also reversed. For
  // example, 2,5 -> 9,5 has 7 steps, so x 2..8 turn black and x 9 stays grey.
  const LineCase cases[] = {{2, 5, 9, 5},  {9, 5, 2, 5},   {4, 1, 4, 12}, {4, 12, 4, 1},
                            {1, 1, 11, 11}, {11, 1, 1, 11}, {3, 2, 20, 9}, {20, 9, 3, 2},
                            {5, 3, 8, 25},  {8, 25, 5, 3}};
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
    Canvas canvas;
    MoveTo(canvas.dc, c.x0, c.y0);
    ASSERT_TRUE(LineTo(canvas.dc, c.x1, c.y1));
    // The default pen draws black, so every pixel that differs from the grey fill was drawn by
    // this LineTo.
    const Points drawn = canvas.Changed(kGrey);
    // One pixel per step along the longer axis, the start among them, the
    // end not, each in the pen's colour, and the run connected.
    const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
    EXPECT_EQ(int(drawn.size()), steps);
    EXPECT_EQ(canvas.surface.Get(c.x0, c.y0), 0u);
    EXPECT_EQ(canvas.surface.Get(c.x1, c.y1), kGrey);
    for (auto [x, y] : drawn) {
      EXPECT_EQ(canvas.surface.Get(x, y), 0u);
      // The Chebyshev distance from the start stays below the step count, so no drawn pixel lies
      // on or past the end point. For 2,5 -> 9,5 that caps x at 8.
      EXPECT_LE(std::max(std::abs(x - c.x0), std::abs(y - c.y0)), steps - 1);
    }
    // The position moves to the end point even though that pixel is not drawn. It is packed with x
    // in the low word and y in the high word.
    EXPECT_EQ(GetCurrentPosition(canvas.dc), DWORD(MAKELONG(WORD(c.x1), WORD(c.y1))));
  }
}

TEST(LineTo, ChainedSegmentsMeetWithoutGapOrOverlap) {
  // A closed path drawn in XOR: every pixel is hit once, so nothing cancels
  // out at the corners.
  Canvas canvas(30, 30, 0);
  // A white pen XORed onto a black surface turns a pixel white after one hit and back to black
  // after two.
  HPEN pen = CreatePen(PS_SOLID, 1, 0xFFFFFF);
  HGDIOBJ old = SelectObject(canvas.dc, pen);
  SetROP2(canvas.dc, R2_XORPEN);
  MoveTo(canvas.dc, 5, 5);
  LineTo(canvas.dc, 20, 5);
  LineTo(canvas.dc, 20, 20);
  LineTo(canvas.dc, 5, 20);
  LineTo(canvas.dc, 5, 5);
  // Each side is 15 pixels long and gives 15 pixels, its start but not its end, and the next side
  // starts on that end. So 4 × 15 = 60, and a doubly drawn corner would fall back to black and
  // lower the count.
  EXPECT_EQ(canvas.Changed(0).size(), 60u);
  // The corner where the path closes is the first side's start, so it too is hit exactly once.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 5}, {20, 5}, {20, 20}, {5, 20}})
    EXPECT_EQ(canvas.surface.Get(x, y), 0xFFFFFFu);
  // The old pen goes back in first, because DeleteObject refuses an object that is still selected.
  SelectObject(canvas.dc, old);
  EXPECT_TRUE(DeleteObject(pen));
}

TEST(MoveTo, ReturnsTheOldPositionInTheSixteenBitForm) {
  Canvas canvas;
  // A fresh context starts at 0,0, so the first MoveTo reports 0.
  EXPECT_EQ(MoveTo(canvas.dc, -3, 7), 0u);
  const DWORD old = MoveTo(canvas.dc, 1, 2);
  // Casting each word to short recovers negative coordinates from the 16-bit form.
  EXPECT_EQ(short(LOWORD(old)), -3);
  EXPECT_EQ(short(HIWORD(old)), 7);
}

TEST(Pens, NullPenDrawsNothingAndColoursAreMaskedToTwentyFourBits) {
  Canvas canvas;
  // A PS_NULL pen draws no pixels, yet LineTo still moves the position.
  HPEN none = CreatePen(PS_NULL, 1, 0);
  HGDIOBJ old = SelectObject(canvas.dc, none);
  MoveTo(canvas.dc, 0, 0);
  LineTo(canvas.dc, 30, 20);
  EXPECT_TRUE(canvas.Changed(kGrey).empty());
  EXPECT_EQ(GetCurrentPosition(canvas.dc), DWORD(MAKELONG(30, 20)));

  // The top byte of 0xFFFFFFFF is dropped, so the pen draws 0xFFFFFF.
  HPEN white = CreatePen(PS_SOLID, 1, 0xFFFFFFFF);
  SelectObject(canvas.dc, white);
  // The start of this segment is the previous end point, which is drawn now.
  LineTo(canvas.dc, 30, 25);
  EXPECT_EQ(canvas.surface.Get(30, 20), 0xFFFFFFu);
  SelectObject(canvas.dc, old);
  DeleteObject(none);
  DeleteObject(white);
}

// ---- LineDDA -----------------------------------------------------------

// The frame-style callback: the context travels in the data's low word and
// each point is inverted as 0xFFFFF minus its colour.
void InvertPoint(int x, int y, LPARAM data) {
  // Only the low 16 bits of data are used as the context, so anything in the high word is ignored.
  HDC dc = reinterpret_cast<HDC>(std::uintptr_t(LOWORD(std::uintptr_t(data))));
  // In wrapping unsigned arithmetic k − (k − c) = c, so visiting the same points twice restores
  // each pixel.
  SetPixel(dc, x, y, 0xFFFFFu - GetPixel(dc, x, y));
}

// data carries the address of the Points vector that collects each visited point in order.
void Collect(int x, int y, LPARAM data) { reinterpret_cast<Points*>(data)->emplace_back(x, y); }

TEST(LineDDA, VisitsExactlyThePointsLineToDraws) {
  // A fixed seed keeps the 300 random segments the same on every run.
  std::mt19937 random(1234);
  // The range reaches well past the 50 × 40 surface, so many segments are clipped or lie wholly
  // outside it.
  std::uniform_int_distribution<int> coordinate(-40, 80);
  for (int round = 0; round < 300; ++round) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " -> " << x1 << "," << y1);
    // The canvas is black and the pen white, so Changed(0) gives exactly the pixels LineTo drew.
    Canvas canvas(50, 40, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, 0xFFFFFF);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    MoveTo(canvas.dc, x0, y0);
    LineTo(canvas.dc, x1, y1);
    SelectObject(canvas.dc, old);
    DeleteObject(pen);

    Points visited;
    LineDDA(x0, y0, x1, y1, Collect, reinterpret_cast<LPARAM>(&visited));
    // LineDDA makes one callback per step along the longer axis, like LineTo. Equal end points
    // give no callbacks at all.
    EXPECT_EQ(int(visited.size()), std::max(std::abs(x1 - x0), std::abs(y1 - y0)));
    if (!visited.empty()) {
      EXPECT_EQ(visited.front(), std::make_pair(x0, y0));
    }
    // LineDDA also visits points off the surface, so only those the surface contains can be
    // compared.
    Points inside;
    for (auto p : visited)
      if (canvas.surface.Contains(p.first, p.second)) inside.push_back(p);
    // Sorting by y and then x matches the row order of Changed, so equality means exactly the same
    // pixel set.
    std::sort(inside.begin(), inside.end(),
              [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
    ASSERT_EQ(inside, canvas.Changed(0));
  }
}

TEST(LineDDA, InvertingCallbackDrawnTwiceRestoresEveryPixel) {
  Canvas canvas(60, 40);
  std::mt19937 random(99);
  // Random colours make sure the inversion visibly changes pixels everywhere along the line.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) canvas.surface.Set(x, y, random());
  const platform::Surface before = canvas.surface;
  // InvertPoint reads the context from the low word only, so the handle value must fit in 16 bits.
  ASSERT_LT(reinterpret_cast<std::uintptr_t>(canvas.dc), 0x10000u) << "a context fits a low word";
  // The high word 0x1234 is filler that the callback must ignore.
  const LPARAM data = LPARAM(0x12340000u | reinterpret_cast<std::uintptr_t>(canvas.dc));
  LineDDA(3, 4, 55, 33, InvertPoint, data);
  EXPECT_FALSE(canvas.SameAs(before));
  LineDDA(3, 4, 55, 33, InvertPoint, data);
  EXPECT_TRUE(canvas.SameAs(before));
}

TEST(LineDDA, LeavesOutPointsBeyondTheSixteenBitRange) {
  Points visited;
  // Points past 32767 are skipped, so only x 32760..32767 are visited, which is 8 points.
  LineDDA(32760, 0, 40000, 0, Collect, reinterpret_cast<LPARAM>(&visited));
  ASSERT_EQ(visited.size(), 8u);
  EXPECT_EQ(visited.back(), std::make_pair(32767, 0));
  // The test requires MakeProcInstance to hand back the function itself, so the result can be used
  // as a LINEDDAPROC.
  FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(&Collect), nullptr);
  EXPECT_EQ(reinterpret_cast<LINEDDAPROC>(proc), &Collect);
  FreeProcInstance(proc);
}

// ---- Shapes ------------------------------------------------------------

TEST(Rectangle, LeavesOutRightAndBottomEdgesAndKeepsThePosition) {
  Canvas canvas;
  // The position is set first so the test can show that Rectangle leaves it where it was.
  MoveTo(canvas.dc, 17, 19);
  ASSERT_TRUE(Rectangle(canvas.dc, 2, 3, 7, 9));
  EXPECT_EQ(GetCurrentPosition(canvas.dc), DWORD(MAKELONG(17, 19)));
  for (int y = 0; y < canvas.surface.height(); ++y) {
    for (int x = 0; x < canvas.surface.width(); ++x) {
      // Corners 2,3 and 7,9 cover x 2..6 and y 3..8. The outer ring of that block is the black pen
      // frame and the rest is the default white brush.
      const bool inside = x >= 2 && x < 7 && y >= 3 && y < 9;
      const bool border = inside && (x == 2 || x == 6 || y == 3 || y == 8);
      const COLORREF want = border ? 0x000000 : inside ? 0xFFFFFF : kGrey;
      ASSERT_EQ(canvas.surface.Get(x, y), want) << x << "," << y;
    }
  }
  // Swapped corners give the same rectangle; an empty one draws nothing.
  Canvas swapped;
  // Corners are normalised, so giving them in the opposite order paints the same pixels.
  Rectangle(swapped.dc, 7, 9, 2, 3);
  EXPECT_TRUE(swapped.SameAs(canvas.surface));
  Canvas empty;
  // Zero width draws nothing at all, not even the frame.
  Rectangle(empty.dc, 5, 5, 5, 9);
  EXPECT_TRUE(empty.Changed(kGrey).empty());
}

// Framed squares are drawn row by row, narrow ones from a copied row: the
// frame stays on the rectangle's own edges however much of it is off the
// surface, and the change notice covers exactly what shows.
TEST(Rectangle, KeepsItsFrameOnItsOwnEdgesWhenClipped) {
  struct Case {
    const char* name;
    int left, top, right, bottom;
  };
  // Each case is named for where it sits against the 100 × 30 surface or for its width.
  const Case cases[] = {
      {"narrow", 2, 3, 9, 12},          {"off the left", -5, 4, 6, 12},  {"off the right", 95, 2, 130, 8},
      {"off the top", 1, -3, 5, 4},     {"off the bottom", 3, 25, 9, 40}, {"one wide", 5, 5, 6, 9},
      {"two wide", 5, 5, 7, 9},         {"one high", 4, 7, 20, 8},        {"wide", 2, 10, 80, 15},
      {"wider than the surface", -10, 1, 130, 6},
      // The widths of selection squares, whole and clipped.
      {"eight wide", 40, 2, 48, 10},    {"ten wide", 3, 4, 13, 14},       {"sixteen wide", 1, 12, 17, 20},
      {"seventeen wide", 60, 12, 77, 22}, {"ten wide off the right", 92, 4, 102, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(100, 30);
    std::vector<std::array<int, 4>> notices;
    // The listener records each change notice as a half-open left, top, right, bottom rectangle.
    canvas.surface.SetChangeListener([&](int l, int t, int r, int b) { notices.push_back({l, t, r, b}); });
    Rectangle(canvas.dc, c.left, c.top, c.right, c.bottom);
    for (int y = 0; y < canvas.surface.height(); ++y) {
      for (int x = 0; x < canvas.surface.width(); ++x) {
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        // The frame belongs to the rectangle's own edges. For "off the left" (-5,4,6,12), column 0
        // is brush white, not frame black.
        const bool border = inside && (x == c.left || x == c.right - 1 || y == c.top || y == c.bottom - 1);
        const COLORREF want = border ? 0x000000 : inside ? 0xFFFFFF : kGrey;
        ASSERT_EQ(canvas.surface.Get(x, y), want) << x << "," << y;
      }
    }
    // A single notice is expected, clipped to the surface. For "off the left" it is {0,4,6,12}.
    const std::vector<std::array<int, 4>> want = {{std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, 100),
                                                   std::min(c.bottom, 30)}};
    EXPECT_EQ(notices, want);
  }
}

TEST(Ellipse, FitsItsBoxAndAnEmptyBoxDrawsNothing) {
  Canvas canvas;
  ASSERT_TRUE(Ellipse(canvas.dc, 4, 5, 15, 12));
  // The sentinels start outside the canvas so the first changed pixel replaces them.
  int left = 99, right = -1, top = 99, bottom = -1;
  for (auto [x, y] : canvas.Changed(kGrey)) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  // The box 4,5 to 15,12 keeps its right and bottom edges out, so the drawn extent is x 4..14 and
  // y 5..11.
  EXPECT_EQ(left, 4);
  EXPECT_EQ(right, 14);
  EXPECT_EQ(top, 5);
  EXPECT_EQ(bottom, 11);
  EXPECT_EQ(canvas.surface.Get(9, 8), 0xFFFFFFu) << "filled with the brush";
  EXPECT_EQ(canvas.surface.Get(4, 8), 0u) << "outlined with the pen";
  EXPECT_EQ(canvas.surface.Get(4, 5), kGrey) << "corners stay outside";

  Canvas empty;
  // A zero-size box draws nothing with the default brush or with the null brush.
  Ellipse(empty.dc, 10, 10, 10, 10);
  SelectObject(empty.dc, GetStockObject(NULL_BRUSH));
  Ellipse(empty.dc, 3, 3, 3, 3);
  EXPECT_TRUE(empty.Changed(kGrey).empty());

  // A null brush leaves the inside alone.
  Canvas hollow;
  // With NULL_BRUSH only the pen outline is drawn.
  SelectObject(hollow.dc, GetStockObject(NULL_BRUSH));
  Ellipse(hollow.dc, 4, 5, 15, 12);
  EXPECT_EQ(hollow.surface.Get(9, 8), kGrey);
  EXPECT_EQ(hollow.surface.Get(4, 8), 0u);
}

TEST(Polygon, FillsWithTheBrushAndOutlinesWithThePen) {
  Canvas canvas;
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc, red);
  // A right triangle whose hypotenuse runs from 25,5 to 5,25.
  const POINT triangle[] = {{5, 5}, {25, 5}, {5, 25}};
  ASSERT_TRUE(Polygon(canvas.dc, triangle, 3));
  EXPECT_EQ(canvas.surface.Get(8, 8), RGB(255, 0, 0));
  // The vertices lie on the outline and are drawn in the black pen colour.
  for (const POINT& p : triangle) EXPECT_EQ(canvas.surface.Get(p.x, p.y), 0u);
  // The point 15,5 lies on the top edge, so it also gets the pen colour.
  EXPECT_EQ(canvas.surface.Get(15, 5), 0u);
  // The point 20,20 lies beyond the hypotenuse x + y = 30, and 4,10 lies left of the x = 5 edge,
  // so both stay grey.
  EXPECT_EQ(canvas.surface.Get(20, 20), kGrey);
  EXPECT_EQ(canvas.surface.Get(4, 10), kGrey);
  // A one-point polygon is refused.
  EXPECT_FALSE(Polygon(canvas.dc, triangle, 1));
  SelectObject(canvas.dc, old);
  DeleteObject(red);
}

TEST(Polygon, FillNeverReachesPastTheOutline) {
  // In a convex polygon every filled pixel of a row lies between the row's
  // outermost outline pixels.
  std::mt19937 random(77);
  std::uniform_int_distribution<int> coordinate(0, 39);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HPEN white = CreatePen(PS_SOLID, 1, 0xFFFFFF);
  for (int round = 0; round < 200; ++round) {
    // The canvas is black and the pen white, so white marks the outline and red marks the fill.
    Canvas canvas(40, 40, 0);
    SelectObject(canvas.dc, red);
    SelectObject(canvas.dc, white);
    const POINT triangle[] = {{coordinate(random), coordinate(random)},
                              {coordinate(random), coordinate(random)},
                              {coordinate(random), coordinate(random)}};
    Polygon(canvas.dc, triangle, 3);
    for (int y = 0; y < 40; ++y) {
      int first = 40, last = -1;
      for (int x = 0; x < 40; ++x) {
        // If a row has no outline pixels, first stays 40 and last stays -1, so any red pixel in
        // that row fails the check.
        if (canvas.surface.Get(x, y) == 0xFFFFFF) first = std::min(first, x), last = std::max(last, x);
      }
      for (int x = 0; x < 40; ++x) {
        if (canvas.surface.Get(x, y) == RGB(255, 0, 0)) {
          ASSERT_TRUE(x > first && x < last) << "round " << round << " at " << x << "," << y;
        }
      }
    }
    // Stock objects are selected back so that red and white are not selected when they are deleted
    // after the loop.
    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
  }
  DeleteObject(red);
  DeleteObject(white);
}

// Any shape drawn twice in an inverting mode leaves every pixel as it was,
// wherever it lies, with any pen and brush.
TEST(XorDrawing, EveryShapeDrawnTwiceRestoresEveryPixel) {
  std::mt19937 random(20240611);
  // Coordinates reach past the 64 × 48 surface on every side, so clipping is exercised.
  std::uniform_int_distribution<int> coordinate(-15, 75);
  Canvas canvas(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) canvas.surface.Set(x, y, random());
  // A 3 × 2 bitmap serves as the pattern brush's tile. The loop below fills its six pixels column
  // by column within each row.
  HBITMAP tile = CreateCompatibleBitmap(canvas.dc, 3, 2);
  platform::Surface* tilePixels = platform::SurfaceOfBitmap(tile);
  for (int i = 0; i < 6; ++i) tilePixels->Set(i % 3, i / 3, random());
  const platform::Surface start = canvas.surface;

  int changedSomething = 0;
  for (int round = 0; round < 400; ++round) {
    // Every seventh round uses a null pen, so shapes are sometimes drawn with only the brush.
    HPEN pen = CreatePen(round % 7 == 0 ? PS_NULL : PS_SOLID, 1, random());
    // Brushes cycle through pattern, solid and none. The last is replaced by the stock NULL_BRUSH
    // when it is selected.
    HBRUSH brush = round % 3 == 0   ? CreatePatternBrush(tile)
                   : round % 3 == 1 ? CreateSolidBrush(random())
                                    : nullptr;
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush ? brush : GetStockObject(NULL_BRUSH));
    // R2_NOT ignores the pen colour and R2_XORPEN uses it. A second application of either one
    // restores the pixel.
    SetROP2(canvas.dc, round % 5 == 0 ? R2_NOT : R2_XORPEN);
    const int shape = round % 4;
    POINT p[5];
    for (POINT& q : p) q = {coordinate(random), coordinate(random)};
    // Polygons get 3 to 5 corners, which all fit in p.
    const int corners = 3 + round % 3;
    auto draw = [&] {
      switch (shape) {
        case 0: MoveTo(canvas.dc, p[0].x, p[0].y); LineTo(canvas.dc, p[1].x, p[1].y); break;
        case 1: Rectangle(canvas.dc, p[0].x, p[0].y, p[1].x, p[1].y); break;
        case 2: Ellipse(canvas.dc, p[0].x, p[0].y, p[1].x, p[1].y); break;
        default: Polygon(canvas.dc, p, corners); break;
      }
    };
    const platform::Surface before = canvas.surface;
    draw();
    // This counts the rounds whose first drawing visibly changed the surface.
    if (!canvas.SameAs(before)) ++changedSomething;
    draw();
    ASSERT_TRUE(canvas.SameAs(before)) << "round " << round << " shape " << shape;
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    if (brush) DeleteObject(brush);
  }
  // More than 300 of the 400 rounds must change something, so the restore checks are not passed by
  // drawing nothing.
  EXPECT_GT(changedSomething, 300);
  // Every round restores what it found, so the surface ends as it started.
  EXPECT_TRUE(canvas.SameAs(start));
  DeleteObject(tile);
}

TEST(Rop2, ModesCombinePenAndDestination) {
  struct Case {
    int mode;
    COLORREF want;
  };
  // Pen 0x00F0F0CC over destination 0x00AAAA0F.
  const Case cases[] = {{R2_BLACK, 0x000000},    {R2_WHITE, 0xFFFFFF},    {R2_COPYPEN, 0xF0F0CC},
                        {R2_NOTCOPYPEN, 0x0F0F33}, {R2_XORPEN, 0x5A5AC3},   {R2_NOTXORPEN, 0xA5A53C},
                        {R2_NOT, 0x5555F0},      {R2_NOP, 0xAAAA0F},      {R2_MERGEPEN, 0xFAFACF},
                        {R2_MASKPEN, 0xA0A00C},  {R2_MASKPENNOT, 0x5050C0}, {R2_MERGENOTPEN, 0xAFAF3F}};
  for (const Case& c : cases) {
    Canvas canvas(4, 4, 0xAAAA0F);
    HPEN pen = CreatePen(PS_SOLID, 1, 0xF0F0CC);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    // SetROP2 returns the previous mode, which is R2_COPYPEN on each fresh canvas.
    EXPECT_EQ(SetROP2(canvas.dc, c.mode), R2_COPYPEN);
    MoveTo(canvas.dc, 0, 1);
    // Only the start pixel 0,1 is checked, and the line is certain to draw it.
    LineTo(canvas.dc, 2, 1);
    EXPECT_EQ(canvas.surface.Get(0, 1), c.want) << "mode " << c.mode;
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
  }
}

// ---- Pixels ------------------------------------------------------------

TEST(Pixels, GetPixelReadsBackSetPixelAndWhatTheSurfaceHolds) {
  Canvas canvas(20, 10);
  std::vector<std::array<int, 4>> notices;
  canvas.surface.SetChangeListener([&](int l, int t, int r, int b) { notices.push_back({l, t, r, b}); });
  // SetPixel returns the colour it set, with the top byte dropped.
  EXPECT_EQ(SetPixel(canvas.dc, 3, 4, 0xFF123456), 0x123456u);
  EXPECT_EQ(GetPixel(canvas.dc, 3, 4), 0x123456u);
  ASSERT_EQ(notices.size(), 1u);
  // The notice covers the one pixel as a half-open rectangle.
  EXPECT_EQ(notices[0], (std::array<int, 4>{3, 4, 4, 5}));
  canvas.surface.Set(19, 9, 0x00ABCDEF);
  EXPECT_EQ(GetPixel(canvas.dc, 19, 9), 0xABCDEFu);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {20, 0}, {0, 10}}) {
    EXPECT_EQ(GetPixel(canvas.dc, x, y), CLR_INVALID);
    EXPECT_EQ(SetPixel(canvas.dc, x, y, 0), CLR_INVALID);
  }
  // Writing the surface directly and calling SetPixel off the surface add no notices.
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);

  // A memory context reads back its own bitmap.
  HDC memory = CreateCompatibleDC(canvas.dc);
  // A fresh memory context holds a 1 × 1 black bitmap, so only 0,0 reads back.
  EXPECT_EQ(GetPixel(memory, 0, 0), 0u) << "the default bitmap is 1 x 1 black";
  EXPECT_EQ(GetPixel(memory, 1, 0), CLR_INVALID);
  HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc, 5, 5);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SetPixel(memory, 4, 4, 0x010203);
  EXPECT_EQ(GetPixel(memory, 4, 4), 0x010203u);
  EXPECT_EQ(GetPixel(memory, 5, 4), CLR_INVALID);
  // The bitmap is deselected before the context and the bitmap are deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

TEST(Primitives, EachTellsTheSurfaceOnceWhatChanged) {
  Canvas canvas(40, 30);
  std::vector<std::array<int, 4>> notices;
  canvas.surface.SetChangeListener([&](int l, int t, int r, int b) { notices.push_back({l, t, r, b}); });
  MoveTo(canvas.dc, 2, 2);
  LineTo(canvas.dc, 10, 5);
  Rectangle(canvas.dc, -5, 20, 8, 40);
  Ellipse(canvas.dc, 30, 10, 35, 14);
  const std::vector<std::array<int, 4>> want = {{2, 2, 10, 6}, {0, 20, 8, 30}, {30, 10, 35, 14}};
  EXPECT_EQ(notices, want);
}

// ---- Mapping -----------------------------------------------------------

TEST(Mapping, LoEnglishIsHundredthsOfAnInchWithYUpTruncatedTowardZero) {
  Canvas page(400, 400, 0xFFFFFF);
  // The resolution is 150 pixels per inch across and 250 down. After this call the context also
  // reports itself as a raster printer.
  platform::SetDCResolution(page.dc, 150, 250, true);
  EXPECT_EQ(GetDeviceCaps(page.dc, LOGPIXELSX), 150);
  EXPECT_EQ(GetDeviceCaps(page.dc, LOGPIXELSY), 250);
  EXPECT_EQ(GetDeviceCaps(page.dc, HORZRES), 400);
  EXPECT_EQ(GetDeviceCaps(page.dc, TECHNOLOGY), DT_RASPRINTER);
  // The first save is level 1, so the RestoreDC below can undo the mapping.
  ASSERT_EQ(SaveDC(page.dc), 1);
  EXPECT_EQ(SetMapMode(page.dc, MM_LOENGLISH), MM_TEXT);
  SetViewportOrg(page.dc, 10, 350);
  struct Case {
    int x, y, deviceX, deviceY;
  };
  // Device x = 10 + x·150/100 and device y = 350 − y·250/100, each truncated toward zero. For 1,1
  // that gives 1.5→1 and 2.5→2, so 11,348. For -1,-1 it gives -1.5→-1 and -2.5→-2, so 9,352.
  const Case cases[] = {{100, 0, 160, 350}, {0, 100, 10, 100}, {1, 1, 11, 348},
                        {-1, -1, 9, 352},   {3, -3, 14, 357}};
  for (const Case& c : cases) {
    SetPixel(page.dc, c.x, c.y, 0);
    EXPECT_EQ(page.surface.Get(c.deviceX, c.deviceY), 0u) << c.x << "," << c.y;
    EXPECT_EQ(GetPixel(page.dc, c.x, c.y), 0u);
  }
  // Top-left to bottom-right in logical units has y growing upwards.
  Rectangle(page.dc, 0, 0, 20, -10);
  EXPECT_EQ(page.surface.Get(39, 374), 0u);
  EXPECT_EQ(page.surface.Get(40, 374), 0xFFFFFFu);
  EXPECT_EQ(page.surface.Get(39, 375), 0xFFFFFFu);
  EXPECT_EQ(page.surface.Get(10, 350), 0u);

  // Restoring the most recent level brings back MM_TEXT and a zero origin. A second restore has no
  // level left and fails.
  ASSERT_TRUE(RestoreDC(page.dc, -1));
  EXPECT_EQ(GetMapMode(page.dc), MM_TEXT);
  EXPECT_EQ(GetViewportOrg(page.dc), 0u);
  EXPECT_FALSE(RestoreDC(page.dc, -1));
}

TEST(Mapping, OriginsShiftLogicalCoordinates) {
  Canvas canvas;
  SetWindowOrg(canvas.dc, 10, 5);
  SetViewportOrg(canvas.dc, 2, 1);
  // Logical 10,5 minus the window origin plus the viewport origin is device 2,1.
  SetPixel(canvas.dc, 10, 5, 0);
  EXPECT_EQ(canvas.surface.Get(2, 1), 0u);
  EXPECT_EQ(SetWindowOrg(canvas.dc, 0, 0), DWORD(MAKELONG(10, 5)));
  // An unknown mode returns 0, which marks the call as refused.
  EXPECT_EQ(SetMapMode(canvas.dc, 7), 0) << "other modes are refused";
}

// ---- Objects and contexts ----------------------------------------------

TEST(Objects, SelectReturnsTheDisplacedObjectAndDeleteRefusesSelectedOnes) {
  Canvas canvas;
  HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
  HGDIOBJ old = SelectObject(canvas.dc, pen);
  // A fresh context holds the stock black pen.
  EXPECT_EQ(old, GetStockObject(BLACK_PEN));
  EXPECT_FALSE(DeleteObject(pen)) << "still selected";
  EXPECT_EQ(SelectObject(canvas.dc, old), pen);
  EXPECT_TRUE(DeleteObject(pen));
  // Once deleted, the handle is refused by DeleteObject and by SelectObject.
  EXPECT_FALSE(DeleteObject(pen)) << "a stale handle is refused";
  EXPECT_EQ(SelectObject(canvas.dc, pen), nullptr);
  // Deleting a stock object changes nothing.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  Rectangle(canvas.dc, 0, 0, 5, 5);
  EXPECT_EQ(canvas.surface.Get(2, 2), 0xFFFFFFu);
}

// A deleted pen's slot and the pen itself serve the next one made, and a
// deleted context's slot the next context: the old handles stay refused.
TEST(Objects, AHandleMadeAgainInADeletedOnesPlaceIsANewHandle) {
  Canvas canvas;
  HPEN first = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  ASSERT_TRUE(DeleteObject(first));
  HPEN second = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  ASSERT_NE(second, nullptr);
  // The new pen may reuse the deleted pen's storage, yet its handle must differ so that first
  // stays refused.
  EXPECT_NE(second, first);
  EXPECT_EQ(SelectObject(canvas.dc, first), nullptr);
  EXPECT_FALSE(DeleteObject(first));
  EXPECT_EQ(SelectObject(canvas.dc, second), GetStockObject(BLACK_PEN));
  MoveTo(canvas.dc, 0, 0);
  LineTo(canvas.dc, 3, 0);
  // The blue pen, not anything left over from the red one, draws the line.
  EXPECT_EQ(canvas.surface.Get(1, 0), RGB(0, 0, 255));
  SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(second));

  HDC gone = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(DeleteDC(gone));
  HDC memory = CreateCompatibleDC(nullptr);
  // The same holds for contexts: a new one must not take the deleted handle's value.
  EXPECT_NE(memory, gone);
  // Every call on a deleted context fails, and MoveTo reports 0.
  EXPECT_EQ(MoveTo(gone, 1, 1), 0u);
  EXPECT_FALSE(LineTo(gone, 5, 5));
  EXPECT_EQ(SetPixel(gone, 0, 0, 0), CLR_INVALID);
  EXPECT_FALSE(Rectangle(gone, 0, 0, 4, 4));
  EXPECT_FALSE(DeleteDC(gone));
  EXPECT_TRUE(DeleteDC(memory));
}

TEST(Objects, GetCurrentObjectAndGetObjectDescribeWhatIsSelected) {
  Canvas canvas;
  // A fresh context holds the stock black pen and the stock white brush.
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  HBITMAP tile = CreateCompatibleBitmap(canvas.dc, 2, 2);
  struct Case {
    const char* name;
    HBRUSH brush;
    UINT style;
    COLORREF color;
  };
  // A solid brush's colour loses its top byte, so 0x12345678 is described as 0x345678.
  const Case cases[] = {
      {"white stock", HBRUSH(GetStockObject(WHITE_BRUSH)), BS_SOLID, 0xFFFFFF},
      {"hollow stock", HBRUSH(GetStockObject(NULL_BRUSH)), BS_NULL, 0},
      {"solid", CreateSolidBrush(0x12345678), BS_SOLID, 0x345678},
      {"pattern", CreatePatternBrush(tile), BS_PATTERN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HGDIOBJ old = SelectObject(canvas.dc, c.brush);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), c.brush);
    LOGBRUSH lb{};
    // On success GetObject returns the number of bytes written, which is the full LOGBRUSH.
    ASSERT_EQ(GetObject(c.brush, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbStyle, c.style);
    if (c.style == BS_SOLID) {
      EXPECT_EQ(lb.lbColor, c.color);
    }
    // A buffer one byte short is refused with 0.
    EXPECT_EQ(GetObject(c.brush, sizeof lb - 1, &lb), 0) << "too small";
    SelectObject(canvas.dc, old);
    // Stock brushes are deleted here too, which DeleteObject accepts and which changes nothing.
    DeleteObject(c.brush);
  }
  DeleteObject(tile);
  HPEN pen = CreatePen(PS_SOLID, 1, 0xFF);
  SelectObject(canvas.dc, pen);
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
  LOGBRUSH lb{};
  // GetObject returns 0 for a pen.
  EXPECT_EQ(GetObject(pen, sizeof lb, &lb), 0) << "pens are not described";
  SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  // An unknown object type or a null context gives a null handle.
  EXPECT_EQ(GetCurrentObject(canvas.dc, 99), nullptr);
  EXPECT_EQ(GetCurrentObject(nullptr, OBJ_BRUSH), nullptr);
}

TEST(Objects, SaveAndRestoreBringBackObjectsAndAttributes) {
  Canvas canvas;
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(canvas.dc, red);
  SetROP2(canvas.dc, R2_XORPEN);
  SetTextColor(canvas.dc, 0x00FF00);
  MoveTo(canvas.dc, 3, 4);
  // The red brush, XOR mode, green text and position 3,4 are saved as level 1.
  ASSERT_EQ(SaveDC(canvas.dc), 1);
  SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
  SetROP2(canvas.dc, R2_COPYPEN);
  SetTextColor(canvas.dc, 0);
  MoveTo(canvas.dc, 9, 9);
  ASSERT_EQ(SaveDC(canvas.dc), 2);
  // Restoring to level 1 discards level 2 as well, so the later RestoreDC(2) fails.
  ASSERT_TRUE(RestoreDC(canvas.dc, 1)) << "levels above the one asked for go too";
  EXPECT_EQ(GetROP2(canvas.dc), R2_XORPEN);
  EXPECT_EQ(GetTextColor(canvas.dc), 0x00FF00u);
  EXPECT_EQ(GetCurrentPosition(canvas.dc), DWORD(MAKELONG(3, 4)));
  // The saved red brush is selected again, so selecting white displaces it.
  EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH)), red);
  EXPECT_FALSE(RestoreDC(canvas.dc, 2));
  // The red brush can be deleted only after it has been deselected.
  EXPECT_TRUE(DeleteObject(red));
}

}  // namespace
