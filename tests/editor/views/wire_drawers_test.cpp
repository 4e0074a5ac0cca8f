// The editor's wireframe drawers, read back from the pixels they draw:
// near-plane clipping and its steep slope, selection squares, lamp light
// and its ramps, the eye plane, shading levels, bols, pictures, tags, fills,
// the rubber-band callback, values far out of range, and a reference
// picture of every drawer at both shading levels.
#include "editor/views/wire_drawers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "scene/drawing.h"
#include "tests/editor/views/canvas.h"

namespace editor::views {
namespace {

using testing::Canvas;
using testing::V;

// Scale 10, eye 10, centre (32, 32), near plane z = -5: a point at z = 0
// projects at (32 + x, 32 + y).
constexpr double kS = 10, kD = 10, kN = -5;
constexpr std::int16_t kC = 32;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

TLineObject Line(TVector3D s, TVector3D e, COLORREF color = kRed, std::int16_t selected = 0) {
  TLineObject l{};
  l.Start = s;
  l.End = e;
  l.Color = color;
  l.Selected = selected;
  return l;
}

TBolObject Lamp(TVector3D c, double r = 2) {
  TBolObject l{};
  l.Center = c;
  l.Radius = r;
  l.Color = kWhite;
  l.BolType = BOL_WHOLE;
  return l;
}

// A one-based lamp list over the given lamps.
struct Lamps {
  explicit Lamps(std::vector<TBolObject> lamps) : records(std::move(lamps)) {
    list.push_back(nullptr);
    for (TBolObject& l : records) list.push_back(&l);
  }
  std::int16_t Count() const { return std::int16_t(records.size()); }
  TBolObject** List() { return list.data(); }
  std::vector<TBolObject> records;
  std::vector<TBolObject*> list;
};

void Plain(Canvas& c, const TLineObject& l, double nearZ = kN) {
  DrawLine3D(c.dc, l, kS, kD, kC, kC, nearZ, 0, 0, nullptr, 500);
}
void LitBy(Canvas& c, const TLineObject& l, Lamps& lamps, std::uint16_t range) {
  DrawLine3D(c.dc, l, kS, kD, kC, kC, kN, 1, lamps.Count(), lamps.List(), range);
}

// ---- the line drawer -----------------------------------------------------------

struct LineCase {
  const char* name;
  TLineObject line;
  std::vector<std::pair<int, int>> drawn;  // pixels in the line's colour
  std::vector<std::pair<int, int>> blank;
  int count;  // pixels drawn in all
};

TEST(DrawLine3D, ClipsAtTheNearPlaneAsSpecified) {
  const std::vector<LineCase> cases = {
      // Both ends in front: from the start's projection up to the end's,
      // which is left out.
      {"whole", Line(V(-10, 0, 0), V(10, 0, 0)), {{22, 32}, {41, 32}}, {{42, 32}, {21, 32}}, 20},
      {"both ends behind", Line(V(0, 0, -6), V(5, 3, -9)), {}, {}, 0},
      {"an end on the plane", Line(V(0, 0, 0), V(5, 3, kN)), {}, {}, 0},
      {"the start on the plane", Line(V(0, 0, kN), V(5, 3, 5)), {}, {}, 0},
      // Equal x at both ends takes the slope 10^7: the crossing lies
      // 5 / 10^7 left of x = 0 and so on pixel column 31, not 32.
      {"steep crossing", Line(V(0, 0, 0), V(0, 10, -10)), {{32, 32}, {31, 41}}, {{32, 41}, {31, 42}}, 10},
      // Only the end in front: drawn from it to the crossing at x = 5/3.
      {"end in front", Line(V(0, 0, -8), V(10, 0, 10)), {{37, 32}, {36, 32}}, {{35, 32}, {38, 32}}, 2},
  };
  for (const LineCase& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c;
    Plain(c, k.line);
    for (auto [x, y] : k.drawn) EXPECT_EQ(c.At(x, y), kRed) << x << ", " << y;
    for (auto [x, y] : k.blank) EXPECT_TRUE(c.Blank(x, y)) << x << ", " << y;
    EXPECT_EQ(c.Drawn(), k.count);
  }
}

TEST(DrawLine3D, MarksOnlyTheVisibleEndsOfASelectedLine) {
  // Whole: a square of the line's pen around both ends, filled with the
  // context's brush (white by default).
  Canvas whole(64, 64, kBlue);
  Plain(whole, Line(V(-10, 0, 0), V(10, 0, 0), kRed, 1));
  EXPECT_EQ(whole.At(17, 27), kRed);   // the start's square, top left
  EXPECT_EQ(whole.At(20, 30), kWhite);  // its inside
  EXPECT_EQ(whole.At(46, 36), kRed);   // the end's square, bottom right
  EXPECT_EQ(whole.At(24, 32), kRed);   // the line over the start's square
  EXPECT_EQ(whole.At(40, 32), kWhite);  // the end's square over the line
  // Clipped: the end in front at (37, 32) has its square, the crossing at
  // (35.3, 32) none.
  Canvas clipped(64, 64, kBlue);
  Plain(clipped, Line(V(0, 0, -8), V(10, 0, 10), kRed, 1));
  EXPECT_EQ(clipped.At(32, 29), kRed);
  EXPECT_TRUE(clipped.Blank(31, 29));
  EXPECT_TRUE(clipped.Blank(30, 32));
  // Selected is 1 exactly: 2 draws no squares.
  Canvas two(64, 64, kBlue);
  Plain(two, Line(V(-10, 0, 0), V(10, 0, 0), kRed, 2));
  EXPECT_EQ(two.Drawn(), 20);
}

TEST(DrawLine3D, SquaresAreCutAfterTheHalfSideIsAdded) {
  // A selected point projected at (-0.5, -0.5), seen through an origin
  // moved by 20: the square spans -5.5 .. 4.5, cut to -5 .. 4, so its right
  // and bottom edges are device column and row 23 (cutting first would put
  // them at 24).
  Canvas c(64, 64, kBlue);
  SetViewportOrg(c.dc, 20, 20);
  TPointObject p{};
  p.Position = V(-0.5, -0.5, 0);
  p.Color = kRed;
  p.Selected = 1;
  DrawPoint3D(c.dc, p, kS, kD, 0, 0, kN, 0, 0, nullptr, 500);
  EXPECT_EQ(c.At(23, 18), kBlack);
  EXPECT_TRUE(c.Blank(24, 18));
  EXPECT_EQ(c.At(18, 23), kBlack);
  EXPECT_TRUE(c.Blank(18, 24));
  EXPECT_EQ(c.At(15, 15), kBlack);
  EXPECT_TRUE(c.Blank(14, 15));
}

TEST(DrawLine3D, LitLinesRampFromTheStartsLightToTheEnds) {
  const TLineObject line = Line(V(-10, 0, 0), V(10, 0, 0), RGB(200, 100, 40));
  {
    // No lamps: eleven black pieces.
    Canvas c(64, 64, kWhite);
    Lamps none({});
    LitBy(c, line, none, 100);
    EXPECT_EQ(c.Count(kBlack), 20);
    EXPECT_EQ(c.Drawn(), 20);
  }
  {
    // A lamp at the start: full colour there, 0.8 of it at the end; the
    // last piece (pixels 40, 41) carries ten steps of (c1 - c0) / 11.
    Canvas c;
    Lamps one({Lamp(V(-10, 0, 0))});
    LitBy(c, line, one, 100);
    EXPECT_EQ(c.At(22, 32), RGB(200, 100, 40));
    EXPECT_EQ(c.At(41, 32), RGB(163, 81, 32));
  }
  {
    // A lamp beyond the range takes light away: 1 - 0.5 of the colour.
    Canvas c;
    Lamps two({Lamp(V(-10, 0, 0)), Lamp(V(-10, 150, 0))});
    LitBy(c, line, two, 100);
    EXPECT_EQ(c.At(22, 32), RGB(100, 50, 20));
  }
  {
    // Red starts at 255 (two lamps, held there) and so stays 255 over all
    // eleven pieces, though the end is dark.
    Canvas c;
    Lamps two({Lamp(V(-10, 0, 0)), Lamp(V(-10, 0, 0))});
    LitBy(c, Line(V(-10, 0, 0), V(10, 0, 0), RGB(200, 0, 0)), two, 20);
    EXPECT_EQ(c.At(22, 32), kRed);
    EXPECT_EQ(c.At(41, 32), kRed);
  }
  {
    // A lamp range of 0 lights nothing.
    Canvas c(64, 64, kWhite);
    Lamps one({Lamp(V(-10, 0, 0))});
    LitBy(c, line, one, 0);
    EXPECT_EQ(c.Count(kBlack), 20);
  }
}

TEST(DrawLine3D, ALitRampRunsFromTheStartAlsoWhenDrawingBeginsAtTheEnd) {
  // The start lies behind the plane, so drawing begins at the end; the first
  // piece still takes the start's light (bright), the last the end's.
  Canvas c;
  Lamps one({Lamp(V(0, 0, -8))});
  LitBy(c, Line(V(0, 0, -8), V(10, 0, 10), RGB(200, 200, 200)), one, 100);
  EXPECT_EQ(c.At(37, 32), RGB(200, 200, 200));
}

TEST(DrawLine3D, OtherShadingLevelsDrawNothing) {
  for (std::int16_t level : {-1, 2, 1000}) {
    Canvas c;
    DrawLine3D(c.dc, Line(V(-10, 0, 0), V(10, 0, 0), kRed, 1), kS, kD, kC, kC, kN, level, 0, nullptr, 500);
    TPointObject p{};
    p.Color = kRed;
    DrawPoint3D(c.dc, p, kS, kD, kC, kC, kN, level, 0, nullptr, 500);
    EXPECT_EQ(c.Drawn(), 0) << level;
  }
}

// ---- points ---------------------------------------------------------------------

TEST(DrawPoint3D, OnTheEyePlaneDividesBy0001) {
  Canvas c;
  TPointObject p{};
  p.Position = V(0.0001, 0.0002, -kD);
  p.Color = kRed;
  DrawPoint3D(c.dc, p, kS, kD, kC, kC, -20, 0, 0, nullptr, 500);
  EXPECT_EQ(c.At(33, 34), kRed);
  EXPECT_EQ(c.Drawn(), 1);
}

TEST(DrawPoint3D, ASelectedPointLeavesTheWhiteBrushSelected) {
  Canvas c(64, 64, kBlue);
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  SelectObject(c.dc, black);
  TPointObject p{};
  p.Position = V(0, 0, 0);
  p.Color = kRed;
  p.Selected = 1;
  // Lit, a selected point shows its square only.
  DrawPoint3D(c.dc, p, kS, kD, kC, kC, kN, 1, 0, nullptr, 500);
  EXPECT_EQ(SelectObject(c.dc, black), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(c.At(32, 32), kWhite);
  EXPECT_EQ(c.At(27, 27), kBlack);
  // Unselected and lit: the lamp's light at the point.
  Canvas lit;
  Lamps one({Lamp(V(0, 0, 50))});
  p.Selected = 0;
  p.Color = RGB(100, 200, 250);
  DrawPoint3D(lit.dc, p, kS, kD, kC, kC, kN, 1, one.Count(), one.List(), 100);
  EXPECT_EQ(lit.At(32, 32), RGB(50, 100, 125));
}

// ---- bols and lamps -------------------------------------------------------------

TBolObject Bol(std::int16_t type, TVector3D c = V(0, 0, 0), double r = 20) {
  TBolObject b{};
  b.Center = c;
  b.Radius = r;
  b.Color = kRed;
  b.BolType = type;
  return b;
}

// Bols are seen at scale 100 and eye 100, so that the whole sphere lies in
// front of the eye.
void DrawBol(Canvas& c, const TBolObject& b, double nearZ = -30) {
  DrawBol3D(c.dc, b, 100, 100, kC, kC, nearZ, 0, 0, nullptr, 500);
}
void DrawLamp(Canvas& c, const TBolObject& l, double nearZ) { DrawLamp3D(c.dc, l, 100, 100, kC, kC, nearZ); }

TEST(DrawBol3D, HalvesKeepToTheirSide) {
  Canvas whole, lower, upper, other;
  DrawBol(whole, Bol(BOL_WHOLE));
  DrawBol(lower, Bol(BOL_LOWER_HALF));
  DrawBol(upper, Bol(BOL_UPPER_HALF));
  DrawBol(other, Bol(132));
  EXPECT_GT(whole.Drawn(), 100);
  EXPECT_EQ(other.Drawn(), 0);
  int lowerAbove = 0, upperBelow = 0, lowerOnly = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      lowerAbove += !lower.Blank(x, y) && y < kC;
      upperBelow += !upper.Blank(x, y) && y > kC;
      lowerOnly += !lower.Blank(x, y) && whole.Blank(x, y);
    }
  EXPECT_EQ(lowerAbove, 0);
  EXPECT_EQ(upperBelow, 0);
  EXPECT_EQ(lowerOnly, 0);
  EXPECT_GT(lower.Drawn(), 20);
  EXPECT_GT(upper.Drawn(), 20);
}

TEST(DrawBol3D, ABolOrLampThatReachesTheNearPlaneDrawsNothing) {
  // Centre z 0, radius 20: the sphere reaches z = -20.
  for (double nearZ : {-20.0, -19.0}) {
    Canvas c;
    DrawBol(c, Bol(BOL_WHOLE), nearZ);
    DrawLamp(c, Lamp(V(0, 0, 0), 20), nearZ);
    EXPECT_EQ(c.Drawn(), 0) << nearZ;
  }
  Canvas c;
  DrawLamp(c, Lamp(V(0, 0, 0), 20), -21);
  EXPECT_GT(c.Drawn(), 20);
  // The spokes run to the centre and leave it out, as lines leave out
  // their last pixel; the spoke of angle 0 comes straight down to it.
  EXPECT_TRUE(c.Blank(32, 32));
  EXPECT_EQ(c.At(32, 33), kWhite);
}

// ---- pictures --------------------------------------------------------------------

TEST(DrawPicture3D, SamplesFiftyOrAHundredStepsAndOutlinesThePicture) {
  // A 100 x 100 picture seen one to one (scale = eye, z = 0), half a pixel
  // in: level 0 samples every second pixel from 0 to 98, level 1 every
  // pixel from 0 to 99; inside the outline that makes 49 x 49 and 99 x 99
  // samples.
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  d->AddBitmap(2, 2, a, 0.5, 0.5, 0, 0.5, 100.5, 0, 100.5, 100.5, 0, 100.5, 0.5, 0, "pic");
  TBitmapObject& b = *d->BitmapList[1];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) b.Columns[i][j] = RGB(10 + 100 * i, 20 + 100 * j, 30);
  for (std::int16_t level : {0, 1}) {
    Canvas c(128, 128);
    Lamps lamp({Lamp(V(50, 50, 0))});
    DrawPicture3D(c.dc, b, 10, 10, 10, 10, kN, level, lamp.Count(), lamp.List(), 60000);
    int samples = 0;
    for (int y = 11; y < 110; ++y)
      for (int x = 11; x < 110; ++x) samples += !c.Blank(x, y);
    EXPECT_EQ(samples, level == 0 ? 49 * 49 : 99 * 99) << level;
    // u runs along Corner 3 - Corner 0 (here x) and picks the column, v
    // along Corner 1 - Corner 0 (here y) and picks the row.
    if (level == 0) {
      EXPECT_EQ(c.At(12, 12), RGB(10, 20, 30));
      EXPECT_EQ(c.At(12 + 60, 12), RGB(110, 20, 30));
      EXPECT_EQ(c.At(12, 12 + 60), RGB(10, 120, 30));
    }
    EXPECT_NE(c.At(10, 60), kBlack);  // the outline
  }
}

TEST(DrawPicture3D, WithoutPixelsOnlyTheOutlineShows) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  d->AddBitmap(2, 2, a, 0, 0, 0, 0, 20, 0, 20, 20, 0, 20, 0, 0, "pic");
  TBitmapObject b = *d->BitmapList[1];
  for (std::int32_t points : {0, -1}) {
    b.BitmapPoints = points;
    Canvas c;
    DrawPicture3D(c.dc, b, kS, kD, kC, kC, kN, 0, 0, nullptr, 500);
    EXPECT_EQ(c.Count(kPictureOutline), c.Drawn());
    EXPECT_EQ(c.Drawn(), 80);
  }
  // A count that disagrees with the size reads only what the columns hold
  // (the sanitizers would see any read beyond).
  b.BitmapPoints = 1 << 30;
  for (auto [w, h] : {std::pair{2, 2}, {2, 0}, {0, 2}}) {
    b.Width = std::int16_t(w);
    b.Height = std::int16_t(h);
    Canvas c;
    DrawPicture3D(c.dc, b, kS, kD, kC, kC, kN, 1, 0, nullptr, 500);
  }
  b.Columns = nullptr;
  Canvas c;
  DrawPicture3D(c.dc, b, kS, kD, kC, kC, kN, 0, 0, nullptr, 500);
  EXPECT_EQ(c.Count(kPictureOutline), 80);
}

// ---- tags --------------------------------------------------------------------

TEST(DrawTag3D, ACoordinatesTagShowsItsPositionWhateverItsSize) {
  EXPECT_EQ(CoordinatesText(V(1.5, -2, 0)), "(1.50000, -2.00000, 0.00000)");
  const std::string big = CoordinatesText(V(1e300, 0, 0));
  EXPECT_GT(big.size(), 300u);
  EXPECT_EQ(big.substr(0, 5), "(1000");
  EXPECT_EQ(big.substr(big.size() - 25), ".00000, 0.00000, 0.00000)");

  TTagObject tag{};
  tag.Position = V(-20, -10, 0);
  std::strcpy(tag.Text, "coordinates");
  Canvas shown(400, 64, kWhite), plain(400, 64, kWhite);
  DrawTag3D(shown.dc, tag, kS, kD, kC, kC, kN);
  std::strcpy(tag.Text, "coord");
  DrawTag3D(plain.dc, tag, kS, kD, kC, kC, kN);
  EXPECT_GT(shown.Drawn(), plain.Drawn());
  EXPECT_GT(plain.Drawn(), 0);
  // Behind the near plane: nothing.
  Canvas behind(64, 64, kWhite);
  tag.Position.z = -6;
  DrawTag3D(behind.dc, tag, kS, kD, kC, kC, kN);
  EXPECT_EQ(behind.Drawn(), 0);
}

// ---- fills -------------------------------------------------------------------

TEST(FillQuad3D, FillsOnlyWhenTheFirstCornerIsInFront) {
  TBarObject bar{};
  bar.Corner[0] = V(-10, -10, 0);
  bar.Corner[1] = V(10, -10, 0);
  bar.Corner[2] = V(10, 10, 0);
  bar.Corner[3] = V(-10, 10, 0);
  bar.Color = kRed;
  Canvas c(64, 64, kBlue);
  FillQuad3D(c.dc, bar, kS, kD, kC, kC, kN);
  EXPECT_EQ(c.At(32, 32), kRed);
  EXPECT_EQ(c.At(22, 22), kBlack);  // outlined with the context's pen
  // The first corner on, or behind, the near plane: nothing, though the
  // others are in front.
  for (double z : {kN, kN - 1}) {
    bar.Corner[0].z = z;
    TTriangleObject t{};
    t.Corner[0] = V(-10, -10, z);
    t.Corner[1] = V(10, -10, 0);
    t.Corner[2] = V(0, 10, 0);
    Canvas none;
    FillQuad3D(none.dc, bar, kS, kD, kC, kC, kN);
    FillTriangle3D(none.dc, t, kS, kD, kC, kC, kN);
    EXPECT_EQ(none.Drawn(), 0);
  }
}

// ---- the rubber-band callback ----------------------------------------------------

TEST(XORLINE, WalkingALineTwiceRestoresEveryPixel) {
  Canvas c;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) c.surface.Set(x, y, RGB(x * 4, y * 4, (x * y) & 255));
  const platform::Surface before = c.surface;
  LineDDA(3, 5, 60, 40, XORLINE, reinterpret_cast<LPARAM>(c.dc));
  // 0xFFFFF less the colour, wrapping below zero.
  EXPECT_EQ(c.At(3, 5), COLORREF(0xFFFFFu - before.Get(3, 5)) & 0xFFFFFFu);
  LineDDA(3, 5, 60, 40, XORLINE, reinterpret_cast<LPARAM>(c.dc));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(c.At(x, y), before.Get(x, y)) << x << ", " << y;
}

// ---- values out of every range ---------------------------------------------------

TEST(Drawers, ValuesOutOfRangeConvertWithoutOverflow) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  d->AddBitmap(3, 3, a, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, "pic");
  Lamps lamps({Lamp(V(0, 0, 0)), Lamp(V(1e300, nan, 0))});
  for (double v : {1e300, -1e300, nan, inf, 1e10}) {
    for (double nearZ : {kN, -kD, -2 * kD}) {
      Canvas c;
      for (std::int16_t level : {0, 1}) {
        const TVector3D p = V(v, -v, 0), q = V(1, 2, -kD), far = V(3, v, 5);
        TLineObject line = Line(p, q, kRed, 1);
        DrawLine3D(c.dc, line, kS, kD, kC, kC, nearZ, level, lamps.Count(), lamps.List(), 500);
        DrawLine3D(c.dc, Line(q, far, kRed, 1), kS, kD, kC, kC, nearZ, level, lamps.Count(), lamps.List(), 500);
        DrawLine3D(c.dc, Line(V(0, 0, 1), V(0, 0, -20), kRed, 1), v, kD, kC, kC, nearZ, level, lamps.Count(),
                   lamps.List(), 0);
        TPointObject pt{};
        pt.Position = q;
        pt.Selected = 1;
        DrawPoint3D(c.dc, pt, v, kD, kC, kC, nearZ, level, lamps.Count(), lamps.List(), 500);
        pt.Position = p;
        pt.Selected = 0;
        DrawPoint3D(c.dc, pt, kS, kD, kC, kC, nearZ, level, lamps.Count(), lamps.List(), 0);
        TBolObject bol = Bol(BOL_WHOLE, V(0, 0, 40), v);
        DrawBol3D(c.dc, bol, kS, kD, kC, kC, nearZ, level, lamps.Count(), lamps.List(), 500);
        bol.Center = V(v, 0, 40);
        bol.Radius = 5;
        DrawBol3D(c.dc, bol, kS, kD, kC, kC, nearZ, level, lamps.Count(), lamps.List(), 500);
        DrawLamp3D(c.dc, bol, kS, kD, kC, kC, nearZ);
        TBitmapObject pic = *d->BitmapList[1];
        pic.Corner[2] = p;
        pic.Corner[3] = far;
        pic.Selected = 1;
        DrawPicture3D(c.dc, pic, kS, kD, kC, kC, nearZ, level, lamps.Count(), lamps.List(), 500);
        TTagObject tag{};
        tag.Position = V(v, 1, -kD);
        tag.Selected = 1;
        std::strcpy(tag.Text, "coordinates");
        DrawTag3D(c.dc, tag, kS, kD, kC, kC, nearZ);
        TBarObject bar{};
        bar.Corner[0] = V(0, 0, 1);
        bar.Corner[1] = p;
        bar.Corner[2] = q;
        bar.Corner[3] = far;
        bar.Selected = 1;
        FillQuad3D(c.dc, bar, kS, kD, kC, kC, nearZ);
        TTriangleObject tri{};
        tri.Corner[0] = V(0, 0, 1);
        tri.Corner[1] = q;
        tri.Corner[2] = p;
        tri.Selected = 1;
        FillTriangle3D(c.dc, tri, kS, kD, kC, kC, nearZ);
      }
    }
  }
  EXPECT_EQ(DeviceCoordinate(nan), 0);
  EXPECT_EQ(DeviceCoordinate(1e300), 1 << 30);
  EXPECT_EQ(DeviceCoordinate(-1e300), -(1 << 30));
  EXPECT_EQ(DeviceCoordinate(-2.9), -2);
}

// ---- every drawer at both levels ---------------------------------------------------

// One cell of 64 x 64 per drawer, each about its own centre, seen at scale
// 100 and eye 200 from a near plane at z = -150; lit by two lamps with a
// range of 150.  Some records are selected, to show their squares.
platform::Surface Sheet(std::int16_t level) {
  Canvas c(256, 256);
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  Lamps lamps({Lamp(V(-40, -60, -40)), Lamp(V(50, 40, 20))});
  const double s = 100, eye = 200, nearZ = -150;
  int cell = 0;
  auto next = [&](const std::function<void(std::int16_t, std::int16_t)>& draw) {
    const std::int16_t cx = std::int16_t(32 + 64 * (cell % 4)), cy = std::int16_t(32 + 64 * (cell / 4));
    draw(cx, cy);
    ++cell;
  };
  const std::int16_t n = lamps.Count();
  TBolObject** l = lamps.List();
  next([&](std::int16_t cx, std::int16_t cy) {
    DrawLine3D(c.dc, Line(V(-50, -40, -40), V(50, 40, 120), RGB(255, 200, 60)), s, eye, cx, cy, nearZ, level, n, l,
               150);
    DrawLine3D(c.dc, Line(V(-50, 50, 0), V(40, -60, -200), RGB(60, 200, 255), 1), s, eye, cx, cy, nearZ, level, n,
               l, 150);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    TRectObject r{};
    r.Corner[0] = V(-50, -40, 0), r.Corner[1] = V(50, -40, 40), r.Corner[2] = V(50, 40, 40), r.Corner[3] = V(-50, 40, 0);
    r.Color = RGB(240, 120, 200);
    DrawRectangle3D(c.dc, r, s, eye, cx, cy, nearZ, level, n, l, 150);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    TTriangleObject t{};
    t.Corner[0] = V(-50, 40, 0), t.Corner[1] = V(50, 40, -60), t.Corner[2] = V(0, -50, 60);
    t.Color = RGB(120, 255, 120);
    t.Selected = 1;
    DrawTriangle3D(c.dc, t, s, eye, cx, cy, nearZ, level, n, l, 150);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    TBarObject b{};
    b.Corner[0] = V(-40, -40, 40), b.Corner[1] = V(40, -40, 0), b.Corner[2] = V(40, 40, 0), b.Corner[3] = V(-40, 40, 40);
    b.Color = RGB(255, 160, 40);
    DrawBar3D(c.dc, b, s, eye, cx, cy, nearZ, level, n, l, 150);
  });
  auto box = [&](double half, double turn) {
    TBoxObject b{};
    for (int k = 0; k < 8; ++k) {
      const double x = (k == 1 || k == 2 || k == 5 || k == 6) ? half : -half;
      const double y = (k == 2 || k == 3 || k == 6 || k == 7) ? half : -half;
      const double z = k < 4 ? -half : half;
      b.Corner[k] = V(x + turn * z, y, z - turn * x);
    }
    b.Color = RGB(200, 200, 255);
    return b;
  };
  next([&](std::int16_t cx, std::int16_t cy) { DrawBox3D(c.dc, box(35, 0.4), s, eye, cx, cy, nearZ, level, n, l, 150); });
  next([&](std::int16_t cx, std::int16_t cy) {
    TBoxObject b = box(30, -0.3);
    b.Selected = 1;
    DrawSolidBox3D(c.dc, b, s, eye, cx, cy, nearZ, level, n, l, 150);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    d->AddDisc(0, 0, 0, 45, a, RGB(255, 80, 80), 0.3, 1, 0.2);
    DrawDisc3D(c.dc, *d->DiscList[1], s, eye, cx, cy, nearZ, level, n, l, 150);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    DrawBol3D(c.dc, Bol(BOL_WHOLE, V(0, 0, 0), 45), s, eye, cx, cy, nearZ, level, n, l, 150);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    DrawBol3D(c.dc, Bol(BOL_RIGHT_HALF, V(0, 0, 0), 45), s, eye, cx, cy, nearZ, level, n, l, 150);
    DrawBol3D(c.dc, Bol(BOL_UPPER_HALF, V(0, 0, 40), 30), s, eye, cx, cy, nearZ, level, n, l, 150);
  });
  next([&](std::int16_t cx, std::int16_t cy) { DrawLamp3D(c.dc, Lamp(V(0, 0, 0), 45), s, eye, cx, cy, nearZ); });
  next([&](std::int16_t cx, std::int16_t cy) {
    for (int i = 0; i < 9; ++i) {
      TPointObject p{};
      p.Position = V(-48 + 12 * i, 30 - 8 * i, 10 * i - 40);
      p.Color = RGB(255, 255 - 20 * i, 20 * i);
      p.Selected = i == 4;
      DrawPoint3D(c.dc, p, s, eye, cx, cy, nearZ, level, n, l, 150);
    }
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    d->AddBitmap(4, 3, a, -45, -40, 20, 45, -40, 0, 45, 40, 0, -45, 40, 20, "pic");
    TBitmapObject& b = *d->BitmapList[1];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) b.Columns[i][j] = RGB(60 * i, 80 * j, 255 - 60 * i);
    DrawPicture3D(c.dc, b, s, eye, cx, cy, nearZ, level, n, l, 150);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    // Without a text, whose glyphs are the desktop's fonts': only the
    // square of a selected tag, and a tag behind the near plane.
    TTagObject t{};
    t.Position = V(-30, -10, 0);
    t.Selected = 1;
    DrawTag3D(c.dc, t, s, eye, cx, cy, nearZ);
    t.Position = V(30, 10, -200);
    DrawTag3D(c.dc, t, s, eye, cx, cy, nearZ);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    TBarObject b{};
    b.Corner[0] = V(-40, -30, 0), b.Corner[1] = V(40, -40, 30), b.Corner[2] = V(30, 40, 30), b.Corner[3] = V(-30, 30, 0);
    b.Color = RGB(40, 160, 255);
    b.Selected = 1;
    FillQuad3D(c.dc, b, s, eye, cx, cy, nearZ);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    TTriangleObject t{};
    t.Corner[0] = V(-45, 40, 0), t.Corner[1] = V(45, 30, 20), t.Corner[2] = V(0, -45, -20);
    t.Color = RGB(255, 220, 120);
    FillTriangle3D(c.dc, t, s, eye, cx, cy, nearZ);
  });
  next([&](std::int16_t cx, std::int16_t cy) {
    // A line with one end behind the near plane, cut there.
    DrawLine3D(c.dc, Line(V(-40, 30, 0), V(40, -40, -400), RGB(255, 255, 255), 1), s, eye, cx, cy, nearZ, level, n,
               l, 150);
  });
  return c.surface;
}

TEST(Drawers, EveryDrawerGivesItsReferencePicture) {
  testing::ExpectReference(Sheet(0), "drawers-plain");
  testing::ExpectReference(Sheet(1), "drawers-lit");
}

// A crowd of small selected records of every kind that draws segments, as a
// redraw of a pasted selection shows them: squares over squares, short
// edges inside them, some crossing the near plane or the picture's edge.
// Two records to a cell of 32 x 32: of the first 64, those in the left half
// are drawn with the white stock brush, those in the right with the hollow
// one; the last 32, over them, with a pattern brush.
platform::Surface Crowd(std::int16_t level) {
  Canvas c(256, 192, RGB(0, 0, 40));
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  Lamps lamps({Lamp(V(-60, -30, 0)), Lamp(V(80, 40, 60))});
  const std::int16_t n = lamps.Count();
  TBolObject** l = lamps.List();
  const double s = 300, eye = 200, nearZ = -150;
  HBITMAP tile = CreateCompatibleBitmap(c.dc, 3, 2);
  HDC tileDc = CreateCompatibleDC(c.dc);
  HGDIOBJ oldTile = SelectObject(tileDc, tile);
  SetPixel(tileDc, 0, 0, RGB(250, 250, 0));
  SetPixel(tileDc, 2, 1, RGB(0, 250, 250));
  SelectObject(tileDc, oldTile);
  DeleteDC(tileDc);
  HBRUSH pattern = CreatePatternBrush(tile);
  HGDIOBJ oldBrush = SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  std::uint32_t seed = 12345;
  const auto random = [&seed](double lo, double hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
  };
  for (int i = 0; i < 96; ++i) {
    const std::int16_t cx = std::int16_t(16 + 32 * (i % 8)), cy = std::int16_t(16 + 32 * (i / 8 % 6));
    SelectObject(c.dc, i / 8 >= 8 ? pattern : GetStockObject(i % 8 < 4 ? WHITE_BRUSH : NULL_BRUSH));
    const double x = random(-8, 8), y = random(-8, 8), z = random(-120, 300), e = random(1, 12);
    const COLORREF color = RGB(int(random(40, 255)), int(random(40, 255)), int(random(40, 255)));
    switch (i % 6) {
      case 0: {
        constexpr std::int16_t kTypes[] = {BOL_WHOLE, BOL_WHOLE, BOL_LEFT_HALF, BOL_RIGHT_HALF, BOL_LOWER_HALF,
                                           BOL_UPPER_HALF};
        TBolObject b = Bol(kTypes[i / 6 % 6], V(x, y, z), e);
        b.Color = color;
        b.Selected = 1;
        DrawBol3D(c.dc, b, s, eye, cx, cy, nearZ, level, n, l, 150);
        break;
      }
      case 1: {
        d->AddDisc(x, y, z, e, a, color, random(-1, 1), random(-1, 1), -1);
        TDiscObject disc = *d->DiscList[d->DiscCount];
        disc.Selected = 1;
        DrawDisc3D(c.dc, disc, s, eye, cx, cy, nearZ, level, n, l, 150);
        break;
      }
      case 2: case 3: {
        TBoxObject b{};
        for (int k = 0; k < 8; ++k)
          b.Corner[k] = V(x + ((k == 1 || k == 2 || k == 5 || k == 6) ? e : 0),
                          y + ((k == 2 || k == 3 || k == 6 || k == 7) ? e : 0), z + (k < 4 ? 0 : e));
        b.Color = color;
        b.Selected = 1;
        (i % 6 == 2 ? DrawBox3D : DrawSolidBox3D)(c.dc, b, s, eye, cx, cy, nearZ, level, n, l, 150);
        break;
      }
      case 4: {
        TBarObject b{};
        b.Corner[0] = V(x, y, z), b.Corner[1] = V(x + e, y, z), b.Corner[2] = V(x + e, y + e, z + e);
        b.Corner[3] = V(x, y + e, z + e);
        b.Color = color;
        b.Selected = 1;
        DrawBar3D(c.dc, b, s, eye, cx, cy, nearZ, level, n, l, 150);
        TTriangleObject t{};
        t.Corner[0] = V(x, y, z), t.Corner[1] = V(x - e, y, z), t.Corner[2] = V(x, y - e, z);
        t.Color = color ^ 0xFFFFFF;
        t.Selected = 1;
        DrawTriangle3D(c.dc, t, s, eye, cx, cy, nearZ, level, n, l, 150);
        break;
      }
      default:
        // From in front to behind the near plane, or past the picture.
        DrawLine3D(c.dc, Line(V(x, y, z), V(x + random(-300, 300), y + e, random(-400, 300)), color, 1), s, eye, cx,
                   cy, nearZ, level, n, l, 150);
    }
  }
  SelectObject(c.dc, oldBrush);
  DeleteObject(pattern);
  DeleteObject(tile);
  return c.surface;
}

TEST(Drawers, ACrowdOfSmallSelectedRecordsGivesItsReferencePicture) {
  testing::ExpectReference(Crowd(0), "drawers-selected-plain");
  testing::ExpectReference(Crowd(1), "drawers-selected-lit");
}

}  // namespace
}  // namespace editor::views
