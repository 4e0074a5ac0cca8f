// The perspective wire preview, read back from the pixels it draws: near
// plane clipping, selection marks, lamp shading, the edge lists of every
// drawer, half bols, pictures, wall grids, render's plain segments and the
// solid-box conversion.
#include "renderlib/preview.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/allocation.h"
#include "winapi/gdi.h"
#include "winapi/surface.h"

// Rectangles compare and print in the tests (found beside RECT).
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& o, const RECT& r) {
  return o << "(" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ")";
}

namespace renderlib {
namespace {

constexpr COLORREF kBackground = RGB(0, 0, 64);

// A memory context over a bitmap filled with the background.
class Canvas {
 public:
  explicit Canvas(int w = 100, int h = 100) : w_(w), h_(h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc, w, h);
    old_ = SelectObject(dc, bitmap_);
    HBRUSH brush = CreateSolidBrush(kBackground);
    const RECT all{0, 0, w, h};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~Canvas() {
    SelectObject(dc, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  // The smallest rectangle (inclusive) holding every pixel drawn; empty
  // (right < left) when nothing was.
  RECT Drawn() const {
    RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (At(x, y) != kBackground) r = {std::min<int>(r.left, x), std::min<int>(r.top, y),
                                          std::max<int>(r.right, x), std::max<int>(r.bottom, y)};
    return r;
  }
  bool Empty() const { return Drawn().right < Drawn().left; }
  HDC dc;

 private:
  int w_, h_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// Scale 100, eye 100, centre (50, 50), near plane z = 0: a point at z = 100
// projects at 50 + x / 2.
constexpr double kScale = 100, kEye = 100, kNear = 0;
constexpr std::int16_t kCx = 50, kCy = 50;

TLineObject Line(TVector3D s, TVector3D e, COLORREF color = RGB(255, 255, 0), std::int16_t selected = 0) {
  TLineObject l{};
  l.Start = s;
  l.End = e;
  l.Color = color;
  l.Selected = selected;
  return l;
}

void Draw(Canvas& c, const TLineObject& l, std::int16_t mode = 0, std::int16_t lampCount = 0,
          TBolObject** lamps = nullptr, std::uint16_t range = 100) {
  DrawLine3D(c.dc, l, kScale, kEye, kCx, kCy, kNear, mode, lampCount, lamps, range);
}

TEST(DrawLine3D, ClipsAtTheNearPlane) {
  struct Case {
    const char* what;
    TVector3D s, e;
    bool drawn;
    RECT plain, lit;
  };
  // (-20, 10, 10) projects at (50 - 2000 / 110, 50 + 1000 / 110) =
  // (31.8, 59.1); the segment crosses z = 0 at x = 0, which projects at 50
  // (left out as LineTo's end), and y = 10 - 1e-6 (the slope 1e7 standing
  // for an edge with no extent in y), which projects at 59.9; taken from the
  // other end, y = 10 + 1e-6, at 60.0.  The eleven lit pieces step there by
  // 19 / 11 and end a hair short of 50, at 49, so their last pixel is 48;
  // from 40 by 20 / 11 they end a hair beyond 60.
  const Case cases[] = {
      {"both beyond", {-20, 10, 100}, {20, 10, 100}, true, {40, 55, 59, 55}, {40, 55, 59, 55}},
      {"start beyond, end in front", {-20, 10, 10}, {20, 10, -10}, true, {31, 59, 49, 59}, {31, 59, 48, 59}},
      {"end beyond, start in front", {20, 10, -10}, {-20, 10, 10}, true, {31, 59, 49, 60}, {31, 59, 48, 59}},
      {"both in front", {-20, 0, -5}, {20, 0, -10}, false, {}, {}},
      {"an end on the plane", {-20, 0, 0}, {20, 0, 50}, false, {}, {}},
  };
  for (const Case& k : cases) {
    for (std::int16_t mode : {0, 1}) {
      Canvas c;
      TBolObject lamp{};
      lamp.Center = k.s;
      TBolObject* lamps[] = {nullptr, &lamp};
      Draw(c, Line(k.s, k.e), mode, 1, lamps, 1000);
      if (k.drawn)
        EXPECT_EQ(c.Drawn(), mode == 0 ? k.plain : k.lit) << k.what << ", mode " << mode;
      else
        EXPECT_TRUE(c.Empty()) << k.what << ", mode " << mode;
    }
  }
}

TEST(DrawLine3D, MarksEachVisibleEndOfASelectedLine) {
  Canvas both, one;
  // Ends at (40, 50) and (60, 50): squares from x - 5 to x + 4.
  Draw(both, Line({-20, 0, 100}, {20, 0, 100}, RGB(255, 255, 0), 1));
  EXPECT_EQ(both.Drawn(), (RECT{35, 45, 64, 54}));
  EXPECT_EQ(both.At(35, 45), RGB(255, 255, 0));
  // Cut at the near plane: only the far end gets its square.
  Draw(one, Line({-20, 0, 10}, {20, 0, -10}, RGB(255, 255, 0), 1));
  EXPECT_EQ(one.Drawn(), (RECT{26, 45, 49, 54}));
}

TEST(DrawLine3D, LitLinesTakeTheirColourFromTheLamps) {
  const TLineObject line = Line({-20, 0, 100}, {20, 0, 100}, RGB(200, 100, 50));
  TBolObject atStart{}, atEnd{}, farAway{};
  atStart.Center = {-20, 0, 100};
  atEnd.Center = {20, 0, 100};
  farAway.Center = {0, 0, 1000};

  Canvas none;
  Draw(none, line, 1, 0, nullptr);
  for (int x = 40; x < 60; ++x) EXPECT_EQ(none.At(x, 50), RGB(0, 0, 0)) << x;

  // Full colour at the lamp; at 40 units with range 100 six tenths of it,
  // reached in eleven steps (the last piece, pixels 58 and 59, ten steps on).
  Canvas lit;
  TBolObject* first[] = {nullptr, &atStart};
  Draw(lit, line, 1, 1, first, 100);
  EXPECT_EQ(lit.At(40, 50), RGB(200, 100, 50));
  EXPECT_EQ(lit.At(59, 50), RGB(127, 63, 31));

  Canvas dark;
  TBolObject* beyond[] = {nullptr, &farAway};
  Draw(dark, line, 1, 1, beyond, 100);
  EXPECT_EQ(dark.At(50, 50), RGB(0, 0, 0));

  // The start lies beyond the range: its channels are 0 and stay 0, though
  // the far end stands at the lamp.
  Canvas stuck;
  TBolObject* last[] = {nullptr, &atEnd};
  Draw(stuck, line, 1, 1, last, 30);
  for (int x = 40; x < 60; ++x) EXPECT_EQ(stuck.At(x, 50), RGB(0, 0, 0)) << x;
}

// The segments an edge drawer hands to its line routine, as corner numbers:
// corner k lies at x = k (the centre of a disc at x = 100).
std::vector<std::pair<int, int>> recorded;
void Record(HDC, TLineObject l, double, double, std::int16_t, std::int16_t, double, std::int16_t, std::int16_t,
            TBolObject**, std::uint16_t) {
  recorded.emplace_back(int(l.Start.x), int(l.End.x));
}

TEST(EdgeDrawers, HandEveryEdgeToTheLineRoutine) {
  using Pairs = std::vector<std::pair<int, int>>;
  auto corner = [](int k) { return TVector3D{double(k), 0, 100}; };
  TTriangleObject t{};
  TRectObject r{};
  TBarObject b{};
  TBoxObject box{};
  TDiscObject d{};
  for (int k = 0; k < 8; ++k) {
    if (k < 3) t.Corner[k] = corner(k);
    if (k < 4) r.Corner[k] = b.Corner[k] = corner(k);
    box.Corner[k] = d.Rim[k] = corner(k);
  }
  d.Center = corner(100);
  const Pairs boxEdges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  Pairs solid = boxEdges;
  solid.insert(solid.end(), {{0, 6}, {1, 7}, {2, 4}, {3, 5}});
  Pairs disc;
  for (int i = 0; i < 8; ++i) disc.insert(disc.end(), {{100, i}, {i == 0 ? 7 : i - 1, i}});

  const HDC dc = nullptr;
  auto run = [](auto draw) {
    recorded.clear();
    draw();
    return recorded;
  };
  EXPECT_EQ(run([&] { DrawTriangle3D(dc, t, 1, 1, 0, 0, 0, 0, 0, nullptr, 0, Record); }),
            (Pairs{{0, 1}, {1, 2}, {2, 0}}));
  EXPECT_EQ(run([&] { DrawRectangle3D(dc, r, 1, 1, 0, 0, 0, 0, 0, nullptr, 0, Record); }),
            (Pairs{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
  EXPECT_EQ(run([&] { DrawBar3D(dc, b, 1, 1, 0, 0, 0, 0, 0, nullptr, 0, Record); }),
            (Pairs{{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 0}, {1, 3}}));
  EXPECT_EQ(run([&] { DrawBox3D(dc, box, 1, 1, 0, 0, 0, 0, 0, nullptr, 0, Record); }), boxEdges);
  EXPECT_EQ(run([&] { DrawSolidBox3D(dc, box, 1, 1, 0, 0, 0, 0, 0, nullptr, 0, Record); }), solid);
  EXPECT_EQ(run([&] { DrawDisc3D(dc, d, 1, 1, 0, 0, 0, 0, 0, nullptr, 0, Record); }), disc);

  // 13 x 13 angles: two circles' segments each for a whole bol, one spoke
  // each for a lamp; nothing for a bol that reaches the near plane.
  TBolObject bol{};
  bol.Center = {0, 0, 100};
  bol.Radius = 10;
  bol.BolType = BOL_WHOLE;
  EXPECT_EQ(run([&] { DrawBol3D(dc, bol, 1, 1, 0, 0, 0, 0, 0, nullptr, 0, Record); }).size(), 338u);
  EXPECT_EQ(run([&] { DrawLamp3D(dc, bol, 1, 1, 0, 0, 0, Record); }).size(), 169u);
  EXPECT_TRUE(run([&] { DrawBol3D(dc, bol, 1, 1, 0, 0, 90, 0, 0, nullptr, 0, Record); }).empty());
}

// Every end a bol or a lamp hands on lies on its sphere (or is its centre),
// to the precision of doubles.
std::vector<TLineObject> segments;
void Keep(HDC, TLineObject l, double, double, std::int16_t, std::int16_t, double, std::int16_t, std::int16_t,
          TBolObject**, std::uint16_t) {
  segments.push_back(l);
}

TEST(DrawBol3D, SegmentEndsLieOnTheSphere) {
  TBolObject bol{};
  bol.Center = {30, -20, 5000};
  bol.Radius = 1000;
  bol.BolType = BOL_WHOLE;
  segments.clear();
  DrawBol3D(nullptr, bol, 1, 1, 0, 0, 0, 0, 0, nullptr, 0, Keep);
  DrawLamp3D(nullptr, bol, 1, 1, 0, 0, 0, Keep);
  ASSERT_EQ(segments.size(), 338u + 169u);
  auto away = [&](const TVector3D& p) {
    return std::sqrt(Square(p.x - 30) + Square(p.y + 20) + Square(p.z - 5000));
  };
  for (const TLineObject& l : segments) {
    EXPECT_NEAR(away(l.Start), 1000, 1e-9);
    const long double end = away(l.End);
    if (end != 0) {
      EXPECT_NEAR(end, 1000, 1e-9);
    }
  }
}

// The arcs, in the order they are drawn: for theta and phi counted in
// floats from 0 by 0.5 while within 2 pi, an arc of the circle around z
// from phi back to phi - 0.5, then one of the circle around y; a lamp's
// spokes run from the second family's points to the centre.  Exact doubles.
TEST(DrawBol3D, ArcsRunBetweenTheAnglesCountedInFloats) {
  TBolObject bol{};
  bol.Center = {30.25, -20.5, 5000.125};
  bol.Radius = 1000.3;
  bol.BolType = BOL_WHOLE;
  const TVector3D& c = bol.Center;
  const double r = bol.Radius;
  auto aroundZ = [&](double t, double p) {
    return TVector3D{c.x + r * std::cos(p) * std::sin(t), c.y + r * std::sin(p) * std::sin(t), c.z + r * std::cos(t)};
  };
  auto aroundY = [&](double t, double p) {
    return TVector3D{c.x + r * std::cos(p) * std::sin(t), c.y + r * std::cos(t), c.z + r * std::sin(p) * std::sin(t)};
  };
  std::vector<std::pair<TVector3D, TVector3D>> arcs, spokes;
  for (float t = 0; t <= 6.283185307179586; t += 0.5f)
    for (float p = 0; p <= 6.283185307179586; p += 0.5f) {
      arcs.emplace_back(aroundZ(t, p), aroundZ(t, p - 0.5f));
      arcs.emplace_back(aroundY(t, p), aroundY(t, p - 0.5f));
      spokes.emplace_back(aroundY(t, p), c);
    }
  auto same = [](const TVector3D& a, const TVector3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  auto expect = [&](const std::vector<std::pair<TVector3D, TVector3D>>& want) {
    ASSERT_EQ(segments.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
      EXPECT_TRUE(same(segments[i].Start, want[i].first) && same(segments[i].End, want[i].second)) << "segment " << i;
  };
  segments.clear();
  DrawBol3D(nullptr, bol, 1, 1, 0, 0, 0, 0, 0, nullptr, 0, Keep);
  expect(arcs);
  segments.clear();
  DrawLamp3D(nullptr, bol, 1, 1, 0, 0, 0, Keep);
  expect(spokes);
}

TEST(DrawBol3D, ShowsOnlyTheHalfItsTypeNames) {
  TBolObject bol{};
  bol.Center = {0, 0, 100};  // projects at (50, 50)
  bol.Radius = 20;
  bol.Color = RGB(0, 255, 0);
  auto draw = [&](std::int16_t type) {
    auto c = std::make_unique<Canvas>();
    bol.BolType = type;
    DrawBol3D(c->dc, bol, kScale, kEye, kCx, kCy, kNear, 0, 0, nullptr, 0);
    return c;
  };
  const RECT lower = draw(BOL_LOWER_HALF)->Drawn(), upper = draw(BOL_UPPER_HALF)->Drawn();
  const RECT left = draw(BOL_LEFT_HALF)->Drawn(), right = draw(BOL_RIGHT_HALF)->Drawn();
  const RECT whole = draw(BOL_WHOLE)->Drawn();
  EXPECT_GE(lower.top, 50);
  EXPECT_GT(lower.bottom, 55);
  EXPECT_LE(upper.bottom, 50);
  EXPECT_LT(upper.top, 45);
  // A segment of a side half starts on its side and may end a little
  // across the middle.
  EXPECT_LT(left.right, 53);
  EXPECT_GT(right.left, 47);
  EXPECT_LE(whole.left, 41);
  EXPECT_GE(whole.right, 59);
  EXPECT_LT(whole.top, 45);
  EXPECT_GT(whole.bottom, 55);
  EXPECT_TRUE(draw(150)->Empty());
}

TEST(DrawModes, ModeTwoDrawsOnlyLampsAndTags) {
  Canvas c;
  TPointObject p{};
  p.Position = {0, 0, 100};
  p.Color = RGB(255, 0, 0);
  DrawPoint3D(c.dc, p, kScale, kEye, kCx, kCy, kNear, 2, 0, nullptr, 0);
  Draw(c, Line({-20, 0, 100}, {20, 0, 100}), 2);
  EXPECT_TRUE(c.Empty());

  TBolObject lamp{};
  lamp.Center = {0, 0, 100};
  lamp.Radius = 10;
  lamp.Color = RGB(255, 255, 255);
  DrawLamp3D(c.dc, lamp, kScale, kEye, kCx, kCy, kNear);
  EXPECT_FALSE(c.Empty());

  Canvas text;
  TTagObject tag{};
  tag.Position = {-60, 0, 100};
  std::snprintf(tag.Text, sizeof tag.Text, "tag");
  SetTextColor(text.dc, RGB(255, 255, 255));
  SetBkMode(text.dc, TRANSPARENT);
  DrawTag3D(text.dc, tag, kScale, kEye, kCx, kCy, kNear);
  EXPECT_FALSE(text.Empty());
  EXPECT_GE(text.Drawn().left, 20);
}

TEST(DrawPoint3D, PlainOrLitPixel) {
  TPointObject p{};
  p.Position = {0, 0, 100};
  p.Color = RGB(200, 100, 40);
  TBolObject lamp{};
  lamp.Center = {0, 0, 150};  // 50 away
  TBolObject* lamps[] = {nullptr, &lamp};
  Canvas plain, lit, hidden;
  DrawPoint3D(plain.dc, p, kScale, kEye, kCx, kCy, kNear, 0, 0, nullptr, 0);
  EXPECT_EQ(plain.At(50, 50), RGB(200, 100, 40));
  EXPECT_EQ(plain.Drawn(), (RECT{50, 50, 50, 50}));
  DrawPoint3D(lit.dc, p, kScale, kEye, kCx, kCy, kNear, 1, 1, lamps, 100);
  EXPECT_EQ(lit.At(50, 50), RGB(100, 50, 20));
  DrawPoint3D(hidden.dc, p, kScale, kEye, kCx, kCy, 100, 0, 0, nullptr, 0);
  EXPECT_TRUE(hidden.Empty());
}

TEST(DrawPicture3D, SamplesThePictureInsideItsOutline) {
  TBitmapObject b{};
  // Corners at z = 100: x from -40 to 40, y from -40 to 40 (30 .. 70 on screen).
  b.Corner[0] = {-40, -40, 100};
  b.Corner[1] = {40, -40, 100};
  b.Corner[2] = {40, 40, 100};
  b.Corner[3] = {-40, 40, 100};
  COLORREF column[2] = {RGB(255, 0, 0), RGB(255, 0, 0)};
  COLORREF* columns[2] = {column, column};
  b.Width = b.Height = 2;
  b.Columns = columns;

  Canvas empty, full;
  b.BitmapPoints = 0;
  DrawPicture3D(empty.dc, b, kScale, kEye, kCx, kCy, kNear, 0, 0, nullptr, 0);
  EXPECT_EQ(empty.Drawn(), (RECT{30, 30, 70, 70}));
  EXPECT_EQ(empty.At(30, 30), kPictureOutline);
  EXPECT_EQ(empty.At(50, 50), kBackground);

  b.BitmapPoints = 3;
  DrawPicture3D(full.dc, b, kScale, kEye, kCx, kCy, kNear, 0, 0, nullptr, 0);
  EXPECT_EQ(full.At(50, 50), RGB(255, 0, 0));
  EXPECT_EQ(full.At(70, 70), kPictureOutline);
}

TEST(DrawWalls3D, GridsOfTheWallsInUse) {
  // The tracers' frame: z from -900 to 100, x and y from -100 to 100, scale
  // and eye 1000, centre (175, 175).
  auto draw = [](const TWalls& w) {
    auto c = std::make_unique<Canvas>(350, 350);
    DrawWalls3D(c->dc, w, -900, 100, -100, 100, -100, 100, 1000, 1000, 175, 175, 0, 0, nullptr, 500);
    return c;
  };
  TWalls walls{};
  EXPECT_TRUE(draw(walls)->Empty());

  // The back wall at z = 103: from (-100, -100), which projects at
  // 175 - 100000 / 1103 = 84.3, in steps of 15 units up to x and y below 100.
  walls.UseBack = 1;
  walls.BackColor = RGB(10, 200, 30);
  const auto back = draw(walls);
  EXPECT_EQ(back->At(84, 84), RGB(10, 200, 30));
  EXPECT_EQ(back->Drawn(), (RECT{84, 84, 261, 261}));

  walls = {};
  walls.UseSky = 1;
  walls.SkyColor = RGB(100, 100, 255);
  const auto sky = draw(walls);
  EXPECT_FALSE(sky->Empty());
  EXPECT_LT(sky->Drawn().bottom, 175);
}

TEST(DrawPlainLine3D, FloatProjectionAndNoNearPlane) {
  Canvas c, edge;
  DrawPlainLine3D(c.dc, Line({-20, 10, 100}, {20, 10, 100}, RGB(1, 2, 3)), kScale, kEye, kCx, kCy);
  EXPECT_EQ(c.Drawn(), (RECT{40, 55, 59, 55}));
  EXPECT_EQ(c.At(40, 55), RGB(1, 2, 3));
  // Behind the eye, and at exactly z = -eye: drawn all the same.
  DrawPlainLine3D(edge.dc, Line({0, 0, 100}, {1, 0, -100}), kScale, kEye, kCx, kCy);
  EXPECT_EQ(edge.Drawn(), (RECT{50, 50, 99, 50}));
}

// ---- solid boxes into bars ----------------------------------------------------------

TEST(ConvertSolidBoxArrayToBars, SixBarsPerBoxAfterTheBars) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  for (int i = 0; i < 3; ++i) d->AddBar(i, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, {}, RGB(1, 1, 1));
  double c[24];
  for (int k = 0; k < 24; ++k) c[k] = k / 3;  // corner k at (k, k, k)
  TAttributes a{};
  a.Reflection = 0.25f;
  d->AddSolidBox(c, a, RGB(9, 9, 9));
  d->AddSolidBox(c, a, RGB(7, 7, 7));
  d->SolidBoxList[1]->Selected = 1;

  ASSERT_TRUE(ConvertSolidBoxArrayToBars(*d));
  EXPECT_EQ(d->SolidBoxCount, 0);
  EXPECT_EQ(d->SolidBoxList, nullptr);
  ASSERT_EQ(d->BarCount, 15);
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 4, 7, 3}, {0, 4, 5, 1}, {3, 7, 6, 2}, {1, 5, 6, 2}};
  for (int f = 0; f < 6; ++f) {
    const TBarObject& bar = *d->BarList[4 + f];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(bar.Corner[k].x, faces[f][k]) << "face " << f;
    EXPECT_EQ(bar.Color, RGB(9, 9, 9));
    EXPECT_EQ(bar.Selected, 1);
    EXPECT_EQ(bar.Attributes.Reflection, 0.25f);
    EXPECT_EQ(d->BarList[10 + f]->Color, RGB(7, 7, 7));
  }
  EXPECT_EQ(d->BarList[3]->Corner[0].x, 2);
  // The drawing still grows both lists.
  for (int i = 0; i < 30; ++i) d->AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, {}, 0);
  d->AddSolidBox(c, a, 0);
  EXPECT_EQ(d->BarCount, 45);
  EXPECT_EQ(d->SolidBoxCount, 1);
}

TEST(ConvertSolidBoxArrayToBars, ChangesNothingWhenMemoryRunsOut) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  d->AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, {}, 0);
  const double c[24] = {};
  d->AddSolidBox(c, {}, 0);
  TBarObject* const bar = d->BarList[1];
  for (long n : {1, 4}) {  // the new list, a new bar
    scene::FailNthAllocation(n);
    EXPECT_FALSE(ConvertSolidBoxArrayToBars(*d));
    scene::FailNthAllocation(0);
    EXPECT_EQ(d->SolidBoxCount, 1);
    EXPECT_EQ(d->BarCount, 1);
    EXPECT_EQ(d->BarList[1], bar);
  }
  std::int32_t none = 0, bars = 1;
  TBoxObject** noBoxes = nullptr;
  EXPECT_TRUE(ConvertSolidBoxArrayToBars(noBoxes, none, d->BarList, bars));
  EXPECT_EQ(d->BarList[1], bar);
}

// ---- rects into lines, and where a line reaches z = 0 ---------------------------------

TEST(ConvertRectangleArrayToLines, FourLinesPerRectAfterTheLines) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  for (int i = 0; i < 3; ++i) d->AddLines(i, 0, 0, i, 1, 1, {}, RGB(1, 1, 1));
  TAttributes a{};
  a.Diffusity = 0.75f;
  // Corner k of the first rect at (k, 10 + k, 20 + k).
  d->AddRect(0, 10, 20, 1, 11, 21, 2, 12, 22, 3, 13, 23, a, RGB(9, 9, 9));
  d->AddRect(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, {}, RGB(7, 7, 7));
  d->RectList[1]->Selected = 1;

  ASSERT_TRUE(ConvertRectangleArrayToLines(*d));
  EXPECT_EQ(d->RectCount, 0);
  EXPECT_EQ(d->RectList, nullptr);
  ASSERT_EQ(d->LinesCount, 11);
  const int sides[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  for (int k = 0; k < 4; ++k) {
    const TLineObject& line = *d->LinesList[4 + k];
    EXPECT_EQ(line.Start.x, sides[k][0]) << "side " << k;
    EXPECT_EQ(line.Start.z, 20 + sides[k][0]);
    EXPECT_EQ(line.End.y, 10 + sides[k][1]);
    EXPECT_EQ(line.Color, RGB(9, 9, 9));
    EXPECT_EQ(line.Selected, 1);
    EXPECT_EQ(line.Attributes.Diffusity, 0.75f);
    EXPECT_EQ(d->LinesList[8 + k]->Color, RGB(7, 7, 7));
    EXPECT_EQ(d->LinesList[8 + k]->Selected, 0);
  }
  EXPECT_EQ(d->LinesList[3]->Start.x, 2) << "the lines before keep their places";
  // The drawing still grows both lists.
  for (int i = 0; i < 30; ++i) d->AddLines(0, 0, 0, 1, 1, 1, {}, 0);
  d->AddRect(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, {}, 0);
  EXPECT_EQ(d->LinesCount, 41);
  EXPECT_EQ(d->RectCount, 1);
}

TEST(ConvertRectangleArrayToLines, ChangesNothingWhenMemoryRunsOut) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  d->AddLines(0, 0, 0, 1, 1, 1, {}, 0);
  d->AddRect(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, {}, 0);
  TLineObject* const line = d->LinesList[1];
  for (long n : {1, 3}) {  // the new list, a new line
    scene::FailNthAllocation(n);
    EXPECT_FALSE(ConvertRectangleArrayToLines(*d));
    scene::FailNthAllocation(0);
    EXPECT_EQ(d->RectCount, 1);
    EXPECT_EQ(d->LinesCount, 1);
    EXPECT_EQ(d->LinesList[1], line);
  }
}

TEST(SlopeIntercepts, WhereTheLineReachesZeroFromEachSlope) {
  const struct {
    TVector3D p0, p1;
    double x, y;
  } cases[] = {
      {{0, 0, -10}, {10, 20, 10}, 5, 10},           // slopes 2 and 1
      {{3, 0, -10}, {3, 10, 10}, 3 + 10 / 1e7, 5},  // no change in x: the slope 1e7
      {{1, 2, 5}, {4, 6, 5}, 0, 0},                 // no change in z: slope 0
      {{-4, 8, 6}, {-2, 4, 2}, -1, 2},              // falling z: slopes -2 and 1
  };
  for (const auto& c : cases) {
    double x = -1, y = -1;
    SlopeIntercepts(c.p0, c.p1, x, y);
    EXPECT_DOUBLE_EQ(x, c.x) << c.p0.x << "," << c.p0.z;
    EXPECT_DOUBLE_EQ(y, c.y) << c.p0.y << "," << c.p0.z;
  }
}

TEST(Square, ExtendedProduct) { EXPECT_GT(Square(1e200), 1e399L); }

}  // namespace
}  // namespace renderlib
