// The walker's line routine read back from its pixels (whole, cut at the
// near plane, not drawn, marks, the slope that stands for an upright
// segment, the eye-plane divisor, values beyond any screen), and the turns
// and the step over lists whose counts all differ.
#include "walker/walking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/walker/walker_test_support.h"
#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace walker {
namespace {

using testing::PlacingPoints;
using testing::PlacingValues;

constexpr COLORREF kInk = RGB(255, 40, 40);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The window's picture at its first size.
class Picture : public testing::MemoryPicture {
 public:
  Picture() : MemoryPicture(326, 300) {}
};

TLineObject Line(TVector3D s, TVector3D e, std::int16_t selected = 0) {
  return {.Direction = {}, .Start = s, .End = e, .Color = kInk, .Selected = selected, .Attributes = {}};
}

// The walker's projection: scale and eye distance 1000, near plane z = 0,
// centre (163, 150).
void Draw(Picture& p, const TLineObject& line, double nearZ = 0, double scale = 1000) {
  DrawLine3D(p.dc, line, scale, 1000.0, 163, 150, nearZ, 0, 0, nullptr, 500);
}

// The pixels a plain LineTo sets from (x0, y0) up to, not including,
// (x1, y1).
std::set<std::pair<int, int>> Span(int x0, int y0, int x1, int y1) {
  Picture p;
  HPEN pen = CreatePen(PS_SOLID, 1, kInk);
  HGDIOBJ old = SelectObject(p.dc, pen);
  MoveTo(p.dc, x0, y0);
  LineTo(p.dc, x1, y1);
  SelectObject(p.dc, old);
  DeleteObject(pen);
  return p.Drawn();
}

TEST(WalkerLine, IsDrawnAsFarAsItLiesBeyondTheNearPlane) {
  struct Case {
    const char* what;
    TLineObject line;
    std::set<std::pair<int, int>> drawn;
  };
  const Case cases[] = {
      // The cut lies at x = 50, z = 0.  Equal y at both ends takes the slope
      // 1e7, which puts the cut's y 1e-6 off 0: above it (row 149) from the
      // start's side, below it (row 150) from the end's.
      {"crossing the plane, cut where it crosses", Line({0, 0, 10}, {100, 0, -10}), Span(163, 150, 213, 149)},
      {"the same from its other end", Line({100, 0, -10}, {0, 0, 10}), Span(163, 150, 213, 150)},
      {"wholly beyond", Line({-100, 0, 1000}, {100, 0, 1000}), Span(113, 150, 213, 150)},
      {"one end on the plane", Line({0, 0, 0}, {100, 0, 100}), {}},
      {"the other end on the plane", Line({0, 0, 100}, {100, 0, 0}), {}},
      {"both ends before the plane", Line({0, 0, -10}, {100, 0, -100}), {}},
      // Equal x at both ends: the slope 1e7 puts the cut 1e-6 short of
      // x = 50, which truncates to column 212, as the far end does.
      {"upright, crossing the plane", Line({50, -100, 10}, {50, 100, -10}), Span(212, 50, 212, 150)},
  };
  for (const Case& c : cases) {
    Picture p;
    Draw(p, c.line);
    EXPECT_EQ(p.Drawn(), c.drawn) << c.what;
  }
}

TEST(WalkerLine, DrawsInTheLinesColour) {
  Picture p;
  Draw(p, Line({0, 0, 10}, {100, 0, -10}));
  EXPECT_EQ(GetPixel(p.dc, 180, 150), kInk);
}

TEST(WalkerLine, MarksEachDrawnEndOfASelectedLineButNeverTheCut) {
  // A 10 x 10 square: its outline in the line's pen, inside the context's
  // white brush.
  auto square = [](int x, int y) {
    std::set<std::pair<int, int>> s;
    for (int j = y - 5; j < y + 5; ++j)
      for (int i = x - 5; i < x + 5; ++i) s.insert({i, j});
    return s;
  };
  {
    Picture p;
    Draw(p, Line({-100, 0, 1000}, {100, 0, 1000}, 1));
    std::set<std::pair<int, int>> expected = Span(113, 150, 213, 150);
    for (auto pixels : {square(113, 150), square(213, 150)}) expected.insert(pixels.begin(), pixels.end());
    EXPECT_EQ(p.Drawn(), expected);
    EXPECT_EQ(GetPixel(p.dc, 108, 145), kInk) << "the outline";
    EXPECT_EQ(GetPixel(p.dc, 110, 148), kWhite) << "the inside";
  }
  {
    Picture p;
    Draw(p, Line({0, 0, 10}, {100, 0, -10}, 1));
    std::set<std::pair<int, int>> expected = Span(163, 150, 213, 149);
    const auto mark = square(163, 150);
    expected.insert(mark.begin(), mark.end());
    EXPECT_EQ(p.Drawn(), expected) << "one square, at the visible end";
  }
  {
    Picture p;
    TLineObject other = Line({-100, 0, 1000}, {100, 0, 1000}, 2);
    Draw(p, other);
    EXPECT_EQ(p.Drawn(), Span(113, 150, 213, 150)) << "only a flag of 1 selects";
  }
}

TEST(WalkerLine, AnEndOnTheEyePlaneIsProjectedThroughTheSmallDivisor) {
  // z + 1000 = 0: x 0.05 / 0.001 at scale 1 lies 50 pixels right of the
  // centre.
  Picture p;
  Draw(p, Line({0.05, 0, -1000}, {0, 0, 0}), -2000, 1);
  EXPECT_EQ(p.Drawn(), Span(213, 150, 163, 150));
}

TEST(WalkerLine, EndsFarBeyondAnyScreenDrawOnlyWhatTheScreenHolds) {
  const TLineObject lines[] = {
      Line({1e300, 0, 10}, {0, 0, 10}),
      Line({-1e300, -1e300, 10}, {1e300, 1e300, -10}),
      Line({NAN, 0, 10}, {0, 0, 10}),
      Line({0, 0, 1e-300}, {0, 1e308, -1e308}),
  };
  for (const TLineObject& line : lines) {
    Picture p;
    Draw(p, line);  // no overflow, no hang
    SUCCEED();
  }
  Picture p;
  Draw(p, lines[0]);
  EXPECT_TRUE(p.Drawn().count({200, 150})) << "a line running off the right edge";
}

// ---- turns and the step -------------------------------------------------------------

// Eleven kinds, each with its own number of records, so that a count given
// to the wrong list shows.
struct Scene {
  std::unique_ptr<TDrawing> d{NewDrawing()};
  Scene() {
    TAttributes a{};
    int k = 0;
    auto next = [&k] { return 10.0 + k++; };
    for (int i = 0; i < 1; ++i) d->AddLines(next(), next(), next(), next(), next(), next(), a, 1);
    for (int i = 0; i < 2; ++i)
      d->AddRect(next(), next(), next(), next(), next(), next(), next(), next(), next(), next(), next(), next(), a, 2);
    for (int i = 0; i < 3; ++i)
      d->AddBar(next(), next(), next(), next(), next(), next(), next(), next(), next(), next(), next(), next(), a, 3);
    for (int i = 0; i < 4; ++i) d->AddPoint(next(), next(), next(), a, 4);
    for (int i = 0; i < 5; ++i)
      d->AddBitmap(1, 1, a, next(), next(), next(), next(), next(), next(), next(), next(), next(), next(), next(),
                   next(), "pic");
    for (int i = 0; i < 6; ++i) d->AddBol(next(), next(), next(), 7, a, 6, BOL_WHOLE);
    double c[24];
    for (int i = 0; i < 7; ++i) {
      for (double& v : c) v = next();
      d->AddBox(c, a, 7);
    }
    for (int i = 0; i < 8; ++i) {
      for (double& v : c) v = next();
      d->AddSolidBox(c, a, 8);
    }
    for (int i = 0; i < 9; ++i) d->AddTag(next(), next(), next(), "tag");
    for (int i = 0; i < 10; ++i) d->AddLight(next(), next(), next(), 3, 10);
    for (int i = 0; i < 11; ++i)
      d->AddTriangle(next(), next(), next(), next(), next(), next(), next(), next(), next(), a, 11);
  }
};

TEST(WalkerTurns, TurnEveryPointOfEveryDrawnKindInItsPlane) {
  // About the centre (1, 2) of each plane by 0.3: the plane's s and c axes
  // turn, c towards s; the third axis keeps its bits.
  const double a = 0.3, ca = std::cos(a), sa = std::sin(a);
  struct Plane {
    const char* name;
    TRotateObjects* rotate;
    double TVector3D::*s;
    double TVector3D::*c;
    double TVector3D::*kept;
    double cs, cc;  // the centre on the s and c axes
  };
  const Plane planes[] = {
      {"X-Y", RotateObjectsXY, &TVector3D::x, &TVector3D::y, &TVector3D::z, 1, 2},
      {"Z-X", RotateObjectsZX, &TVector3D::x, &TVector3D::z, &TVector3D::y, 2, 1},
      {"Z-Y", RotateObjectsZY, &TVector3D::y, &TVector3D::z, &TVector3D::x, 2, 1},
  };
  for (const Plane& plane : planes) {
    Scene scene;
    TDrawing& d = *scene.d;
    const std::vector<TVector3D> before = PlacingValues(*scene.d);
    plane.rotate(d.LinesList, d.RectList, d.BarList, d.PointList, d.BitmapList, d.BolList, d.BoxList,
                 d.SolidBoxList, d.TagList, d.LightList, d.TriangleList, d.LightCount, d.TagCount, d.LinesCount,
                 d.RectCount, d.BarCount, d.PointCount, d.BitmapCount, d.BolCount, d.BoxCount, d.SolidBoxCount,
                 d.TriangleCount, 1, 2, a);
    const std::vector<TVector3D*> after = PlacingPoints(*scene.d);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      const double s = before[i].*plane.s - plane.cs, c = before[i].*plane.c - plane.cc;
      EXPECT_NEAR(after[i]->*plane.s, plane.cs + s * ca + c * sa, 1e-9) << plane.name << " point " << i;
      EXPECT_NEAR(after[i]->*plane.c, plane.cc + c * ca - s * sa, 1e-9) << plane.name << " point " << i;
      EXPECT_EQ(after[i]->*plane.kept, before[i].*plane.kept) << plane.name << " point " << i;
    }
  }
}

TEST(WalkerStep, TakesTheStepFromEveryZAndNothingElse) {
  Scene scene;
  const std::vector<TVector3D> before = PlacingValues(*scene.d);
  MoveObjectsForward(*scene.d, 3.0);
  const std::vector<TVector3D*> after = PlacingPoints(*scene.d);
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i]->x, before[i].x);
    EXPECT_EQ(after[i]->y, before[i].y);
    EXPECT_EQ(after[i]->z, before[i].z - 3.0) << "point " << i;
  }
}

}  // namespace
}  // namespace walker
