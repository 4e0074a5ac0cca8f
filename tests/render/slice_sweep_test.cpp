// The cutting-plane sweep: slices of a lit bar and a lit bol worked out in
// the test, transparency, the lamp terms, degenerate and hostile records,
// boxes and lines along the depth, the steps of a whole sweep, and the
// pictures of whole sweeps of a crowded room.
#include "render/slice_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace render {
namespace {

constexpr double kPi = 3.141592653589793;

// A memory picture of w x h pixels filled with one colour.
class Picture {
 public:
  Picture(int w, int h, COLORREF fill = 0) : dc_(CreateCompatibleDC(nullptr)) {
    bitmap_ = CreateCompatibleBitmap(dc_, w, h);
    old_ = SelectObject(dc_, bitmap_);
    platform::Surface& s = surface();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.Set(x, y, fill);
  }
  ~Picture() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  platform::Surface& surface() const { return *platform::SurfaceOfDC(dc_); }
  int Lit() const {
    int n = 0;
    const platform::Surface& s = surface();
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) n += s.Get(x, y) != 0;
    return n;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

void ExpectSame(const platform::Surface& got, const platform::Surface& want) {
  int wrong = 0;
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      if (got.Get(x, y) != want.Get(x, y) && ++wrong <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got.Get(x, y) << " instead of "
                      << want.Get(x, y);
  EXPECT_EQ(wrong, 0);
}

TAttributes Clear(float refraction = 0) {
  TAttributes a{};
  a.Refraction = refraction;
  return a;
}

std::unique_ptr<TDrawing> Prepared(std::unique_ptr<TDrawing> d) {
  PrepareScene(*d);
  return d;
}

TSweep SweepOf(const TDrawing& d, int w, int h) {
  TSweep s;
  s.Drawing = &d;
  s.CenterX = w / 2;
  s.CenterY = h / 2;
  return s;
}

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

int Channel(double c) { return c <= 0 ? 0 : c >= 255 ? 255 : int(c); }

// A bar lying flat at y = -10 from x = -20 to 20 and z = -50 to 50, lit
// from 90 units above: the plane z = 0 cuts it along x, from x = 20 down.
TEST(SliceSweep, ALitBarIsCutIntoARowOfShadedPoints) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  d->AddBar(-20, -10, -50, 20, -10, -50, 20, -10, 50, -20, -10, 50, Clear(), RGB(200, 150, 100));
  d->AddLight(0, -100, 0, 5, RGB(1, 1, 1));
  d = Prepared(std::move(d));
  Picture got(64, 48);
  TSweep sweep = SweepOf(*d, 64, 48);
  const RECT changed = sweep.DrawSlice(got.dc(), 0);

  // The normal is (0, -1, 0), facing the lamp.  The walk starts one unit
  // past (20, -10, 0) and steps by (-1, 0, 0) while s < 1, s rising by
  // 1 / 40; the scale is 1 at depth 0.
  platform::Surface want(64, 48, 0);
  double px = 20;
  for (double s = 0; s < 1; s += 1.0 / 40) {
    px -= 1;
    const double dist = Length(px, 90, 0);
    const double k = std::fabs((3000 - dist) / 3000) * std::fabs(std::acos(-90 / dist) / kPi);
    want.Set(int(32 + px), 14, RGB(Channel(float(200 * k)), Channel(float(150 * k)), Channel(float(100 * k))));
  }
  ExpectSame(got.surface(), want);
  EXPECT_EQ(changed.left, 32 - 20);
  EXPECT_EQ(changed.right, 32 + 20);
  EXPECT_EQ(changed.top, 14);
  EXPECT_EQ(changed.bottom, 15);
}

// A whole bol of radius 10 about (0, 10, 0), lamp 100 units in front of its
// centre: the plane through the centre cuts a circle of radius 10, walked
// in angle steps of 1 / 20.
TEST(SliceSweep, ALitBolIsCutIntoAShadedCircle) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  d->AddBol(0, 10, 0, 10, Clear(), RGB(40, 80, 0), BOL_WHOLE);
  d->AddLight(0, 10, -100, 5, RGB(1, 1, 1));
  d = Prepared(std::move(d));
  Picture got(64, 48);
  TSweep sweep = SweepOf(*d, 64, 48);
  sweep.DrawSlice(got.dc(), 0);

  platform::Surface want(64, 48, 0);
  for (float theta = 0; theta < 6.283185307; theta = float(theta + 1 / (2.0 * 10.0f))) {
    const double qx = 10.0f * std::cos(double(theta)), qy = 10 + 10.0f * std::sin(double(theta));
    const double nx = -qx, ny = 10 - qy, nz = 0;  // towards the centre
    const double wx = -qx, wy = 10 - qy, wz = -100;  // towards the lamp
    const double dist = Length(wx, wy, wz);
    const double angle = std::acos((nx * wx + ny * wy + nz * wz) / (dist * Length(nx, ny, nz)));
    const float total = float(std::fabs((3000 - dist) / 3000) * (angle / kPi) + 1 / (kPi - angle));
    const int x = int(32 + qx), y = int(24 + qy);
    if (y > 0) want.Set(x, y, RGB(Channel(40 * std::fabs(total)), Channel(80 * std::fabs(total)), 0));
  }
  ExpectSame(got.surface(), want);
  EXPECT_GT(got.Lit(), 50);
}

TEST(SliceSweep, TransparentObjectsBlendWithWhatLiesBehind) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  d->AddBar(-20, -10, -50, 20, -10, -50, 20, -10, 50, -20, -10, 50, Clear(0.25f), RGB(200, 150, 100));
  d->AddLight(0, -10, 0, 5, 0);  // in the bar's plane: a right angle, half light
  d = Prepared(std::move(d));
  Picture got(64, 48, RGB(100, 40, 0));
  TSweep sweep = SweepOf(*d, 64, 48);
  sweep.MaxViewed = 1000000;
  sweep.DrawSlice(got.dc(), 0);
  // One unit to the left of the start: at (19, -10, 0), 19 units from the
  // lamp.
  const double k = std::fabs((1000000 - 19.0) / 1000000) * 0.5;
  const float r = float(200 * k), g = float(150 * k), b = float(100 * k);
  EXPECT_EQ(got.surface().Get(32 + 19, 14),
            RGB(Channel(100 * 0.25 + 0.75 * r), Channel(40 * 0.25 + 0.75 * g), Channel(0 * 0.25 + 0.75 * b)));
}

TEST(SliceSweep, LampLightFallsWithDistanceAndTheAngleToTheNormal) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  d->AddLight(0, 0, 0, 1, 0);
  struct Case {
    const char* what;
    TVector3D point, normal;
    double expected;  // the share of the colour
  };
  for (const Case& c : std::vector<Case>{
           {"facing the lamp, 10 away", {0, 0, 10}, {0, 0, -1}, (2990.0 / 3000)},
           {"turned away from it", {0, 0, 10}, {0, 0, 1}, 0},
           {"at 60 degrees", {0, 0, 10}, {0, std::sin(kPi / 3), -std::cos(kPi / 3)}, (2990.0 / 3000) * (2.0 / 3)},
           {"3000 away: no light", {0, 0, 3000}, {0, 0, -1}, 0},
           {"6000 away: full strength again", {0, 0, 6000}, {0, 0, -1}, 1},
           {"a normal without length: a right angle", {0, 0, 10}, {0, 0, 0}, (2990.0 / 3000) * 0.5},
           {"on the lamp itself: a right angle", {0, 0, 0}, {0, 0, -1}, 0.5},
       }) {
    SCOPED_TRACE(c.what);
    const renderlib::TFloatColor lit = ShadeFlat(c.point, c.normal, 100, 255, 0, *d, 3000);
    EXPECT_NEAR(lit.Red, 100 * c.expected, 1e-4);
    EXPECT_NEAR(lit.Green, 255 * c.expected, 1e-3);
    EXPECT_EQ(lit.Blue, 0);
  }
  // Many lamps add up, to no more than 255.
  for (int i = 0; i < 4; ++i) d->AddLight(0, 0, 0, 1, 0);
  EXPECT_EQ(ShadeFlat({0, 0, 10}, {0, 0, -1}, 100, 255, 0, *d, 3000).Green, 255);
}

TEST(SliceSweep, AWholeBolLitStraightFromOutsideShowsItsFullColour) {
  // The lamp on the line from the centre through the cut point at angle 0:
  // the highlight term is 1 / 0 there.  A dark channel stays dark.
  std::unique_ptr<TDrawing> d(NewDrawing());
  d->AddBol(0, 10, 0, 10, Clear(), RGB(40, 0, 200), BOL_WHOLE);
  d->AddLight(30, 10, 0, 1, 0);
  d = Prepared(std::move(d));
  Picture got(64, 48);
  TSweep sweep = SweepOf(*d, 64, 48);
  sweep.DrawSlice(got.dc(), 0);
  EXPECT_EQ(got.surface().Get(32 + 10, 24 + 10), RGB(255, 0, 255));
}

TEST(SliceSweep, HalfBolsDrawHalfCircles) {
  struct Case {
    std::int16_t type;
    bool left, right, top, bottom;  // which extreme points of the circle show
  };
  for (const Case& c : std::vector<Case>{{BOL_LEFT_HALF, true, false, true, true},
                                         {BOL_RIGHT_HALF, false, true, true, true},
                                         {BOL_LOWER_HALF, true, true, false, true},
                                         {BOL_UPPER_HALF, true, true, true, false},
                                         {BOL_WHOLE, true, true, true, true},
                                         {150, true, true, true, true}}) {
    SCOPED_TRACE(c.type);
    std::unique_ptr<TDrawing> d(NewDrawing());
    d->AddBol(0, 0, 0, 12, Clear(), RGB(255, 255, 255), c.type);
    d->AddLight(0, 0, -100, 1, 0);
    d = Prepared(std::move(d));
    Picture got(64, 48);
    TSweep sweep = SweepOf(*d, 64, 48);
    sweep.DrawSlice(got.dc(), 0);
    // Screen y grows downwards: the lower half has the greater y.
    const platform::Surface& s = got.surface();
    auto shows = [&](int x0, int x1, int y0, int y1) {
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          if (s.Get(x, y) != 0) return true;
      return false;
    };
    EXPECT_EQ(shows(32 - 12, 32 - 10, 22, 26), c.left);
    EXPECT_EQ(shows(32 + 10, 32 + 12, 22, 26), c.right);
    EXPECT_EQ(shows(30, 34, 24 - 12, 24 - 10), c.top);
    EXPECT_EQ(shows(30, 34, 24 + 10, 24 + 12), c.bottom);
  }
}

// Records no file from the editor holds, but a damaged or hostile one may:
// each slice ends, and no real that is not a number reaches a pixel.
TEST(SliceSweep, DegenerateAndHostileRecordsNeitherHangNorCorruptThePicture) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::unique_ptr<TDrawing> d(NewDrawing());
  // Corners 0, 1 and 3 on one line: a zero normal, lit as at a right angle.
  d->AddBar(-5, 0, -10, 5, 0, -10, 10, 5, 10, 0, 0, -10, Clear(), RGB(200, 200, 200));
  d->AddBar(0, 0, -10, inf, 0, 10, 1, 1, 10, 0, 1, -10, Clear(), RGB(1, 1, 1));
  d->AddBar(0, 0, -10, 1e300, 0, 10, 1, 1, 10, 0, 1, -10, Clear(nan), RGB(1, 1, 1));
  d->AddBol(0, 0, 0, 1e12, Clear(), RGB(9, 9, 9), BOL_WHOLE);
  d->AddBol(0, 0, 0, inf, Clear(), RGB(9, 9, 9), BOL_WHOLE);
  d->AddBol(nan, 0, 0, 5, Clear(), RGB(9, 9, 9), BOL_WHOLE);
  d->AddBol(0, 0, 0, 1e-9, Clear(), RGB(9, 9, 9), BOL_WHOLE);
  d->AddLines(0, 0, -1e-300, 1e300, 0, 1e-300, Clear(), RGB(9, 9, 9));
  // A picture without pixels, and one whose edges are parallel in x-y.
  d->AddBitmap(0, 0, Clear(), -5, -5, -5, 5, -5, 5, 5, 5, 5, -5, 5, -5, "empty");
  d->AddBitmap(2, 2, Clear(), 0, 0, -5, 2, 2, 5, 3, 3, 5, 1, 1, -5, "parallel");
  d->AddLight(0, -20, 0, 1, 0);
  d = Prepared(std::move(d));
  Picture got(64, 48);
  TSweep sweep = SweepOf(*d, 64, 48);
  sweep.DrawSlice(got.dc(), 0);
  // The zero-normal bar is cut from (7.5, 2.5, 0) to (5, 2.5, 0); its
  // first point (6.5, 2.5, 0) is lit as at a right angle.
  const double dist = Length(6.5, 22.5, 0);
  const int c = Channel(float(200 * (std::fabs((3000 - dist) / 3000) * 0.5)));
  EXPECT_EQ(got.surface().Get(32 + 6, 24 + 2), RGB(c, c, c));
}

TEST(SliceSweep, EditorBoxesShowTheirEdgesAlongTheDepthAndFaceOnRectsStayHidden) {
  auto sweepAll = [](std::unique_ptr<TDrawing> d) {
    d->AddLight(0, 0, -400, 1, 0);
    d = Prepared(std::move(d));
    Picture got(64, 48);
    TSweep sweep = SweepOf(*d, 64, 48);
    sweep.Start();
    while (!sweep.Tick(got.dc()).finished) {
    }
    return got.Lit();
  };
  // The editor's box from (-10, -10, -20) to (10, 10, 20): its faces lie at
  // z = -20 and z = 20, its four joining edges along z.
  std::unique_ptr<TDrawing> box(NewDrawing());
  const double c[24] = {-10, -10, -20, 10, -10, -20, 10, 10, -20, -10, 10, -20,
                        -10, -10, 20,  10, -10, 20,  10, 10, 20,  -10, 10, 20};
  box->AddBox(c, Clear(), RGB(255, 255, 255));
  EXPECT_GE(sweepAll(std::move(box)), 4);

  std::unique_ptr<TDrawing> rect(NewDrawing());
  rect->AddRect(-10, -10, 5, 10, -10, 5, 10, 10, 5, -10, 10, 5, Clear(), RGB(255, 255, 255));
  rect->AddLines(-10, 0, 7, 10, 0, 7, Clear(), RGB(255, 255, 255));  // ends at one depth
  EXPECT_EQ(sweepAll(std::move(rect)), 0);
}

TEST(SliceSweep, ALineIsDrawnWhereThePlaneCrossesIt) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  d->AddLines(-100, 0, -100, 100, 0, 100, Clear(), RGB(255, 128, 0));
  d->AddLight(0, 0, 0, 1, 0);
  d = Prepared(std::move(d));
  Picture got(64, 48);
  TSweep sweep = SweepOf(*d, 64, 48);
  sweep.DrawSlice(got.dc(), 1);
  // From (1, 0, 1) to (1.2, 0, 1.2): pixel (32, 24) up to (33, 24).  The
  // lamp's way to the piece runs along the line: the angle is 0, no light.
  EXPECT_EQ(got.Lit(), 0);
  // A lamp beside the line: a right angle, half the colour.
  std::unique_ptr<TDrawing> e(NewDrawing());
  e->AddLines(-100, 0, -100, 100, 0, 100, Clear(), RGB(255, 128, 0));
  e->AddLight(1 + 1, 0, 1 - 1, 1, 0);
  e = Prepared(std::move(e));
  sweep.Drawing = e.get();
  sweep.MaxViewed = 1000000;
  sweep.DrawSlice(got.dc(), 1);
  const double f = std::fabs((1000000 - std::sqrt(2.0)) / 1000000) * 0.5;
  EXPECT_EQ(got.surface().Get(32, 24), RGB(Channel(float(255 * f)), Channel(float(128 * f)), 0));
  EXPECT_EQ(got.Lit(), 1);
}

TEST(SliceSweep, ASweepStepsFromFarToNearAndDrawsItsLastSlice) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  Picture got(8, 8);
  TSweep sweep = SweepOf(*d, 8, 8);
  sweep.Start();
  // The plane's depth as 32-bit reals: 300 - 0.2 - 0.2 ... until -300 or
  // beyond.
  float depth = 300;
  int expected = 0;
  do {
    depth = float(depth - 0.2f);
    ++expected;
  } while (!(-300.0f >= depth));
  int ticks = 0;
  TSweep::TStep step{};
  do {
    step = sweep.Tick(got.dc());
    ++ticks;
  } while (!step.finished && ticks < 10000);
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(step.depth, depth);
  EXPECT_NEAR(expected, 3000, 2);
  // A further step (Continue after the end) finishes again at once.
  EXPECT_TRUE(sweep.Tick(got.dc()).finished);
}

TEST(SliceSweep, PreparationTurnsSolidBoxesIntoBarsWithNormals) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  const double c[24] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 0, 0, 10, 10, 0, 10, 10, 10, 10, 0, 10, 10};
  d->AddBar(0, 0, 0, 1, 1, 1, 9, 9, 9, 2, 2, 2, Clear(), 0);  // corners 0, 1, 3 on one line
  d->AddSolidBox(c, Clear(), RGB(1, 2, 3));
  d->AddLines(1, 2, 3, 4, 6, 8, Clear(), 0);
  PrepareScene(*d);
  EXPECT_EQ(d->SolidBoxCount, 0);
  ASSERT_EQ(d->BarCount, 7);
  EXPECT_EQ(d->BarList[1]->Normal.x, 0);
  EXPECT_EQ(d->BarList[1]->Normal.z, 0);
  // The first face (corners 0, 1, 2, 3) at z = 0: normal along z.
  EXPECT_EQ(d->BarList[2]->Normal.z, 1);
  EXPECT_EQ(d->BarList[2]->Color, RGB(1, 2, 3));
  EXPECT_EQ(d->LinesList[1]->Direction.z, 5);
}

// ---- whole sweeps of a crowded room ---------------------------------------------------

// Every kind of record the sweep cuts, many of them overlapping and a third
// of them transparent, where the order of drawing shows: bars, triangles,
// bitmaps, bols of every type, lines, tilted rects, editor boxes and solid
// boxes (bars once prepared).  Some reach beyond both ends of the sweep,
// some end exactly at depths the plane stops at, some are hostile.
std::unique_ptr<TDrawing> CrowdedRoom(unsigned seed = 99) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> x(-150, 150), y(-100, 100), z(-280, 280), unit(-1, 1);
  std::uniform_int_distribution<int> size(4, 40);
  const std::int16_t types[] = {BOL_WHOLE, BOL_LEFT_HALF, BOL_RIGHT_HALF, BOL_LOWER_HALF, BOL_UPPER_HALF};
  // Depths the plane stops at (from 300 in steps of 0.2).
  std::vector<double> stops;
  for (float depth = 300; depth > -300;) stops.push_back(depth = float(depth - 0.2f));
  auto stop = [&] { return stops[rng() % stops.size()]; };
  for (int i = 0; i < 300; ++i) {
    const double cx = x(rng), cy = y(rng), cz = z(rng), s = size(rng);
    const COLORREF c = RGB(rng() % 256, rng() % 256, rng() % 256);
    const TAttributes a = Clear(i % 3 == 0 ? 0.5f : 0.0f);
    switch (i % 9) {
      case 0:
        d->AddBar(cx, cy, cz, cx + s, cy, cz + s * unit(rng), cx + s, cy + s, cz + s, cx, cy + s, cz, a, c);
        break;
      case 1: d->AddTriangle(cx, cy, stop(), cx + s * unit(rng), cy + s, cz + s, cx + s, cy, stop(), a, c); break;
      case 2: {
        d->AddBitmap(3, 2, a, cx, cy, cz - s, cx + s, cy, cz - s, cx + s, cy + s, cz + s, cx, cy + s, cz + s, "b");
        TBitmapObject& b = *d->BitmapList[d->BitmapCount];
        for (int u = 0; u < 3; ++u)
          for (int v = 0; v < 2; ++v) b.Columns[u][v] = RGB(80 * u, 120 * v, rng() % 256);
        break;
      }
      case 3: d->AddBol(cx, cy, cz, s / 2, a, c, types[i % 5]); break;
      case 4: d->AddLines(cx, cy, stop(), cx + s * unit(rng), cy + s * unit(rng), stop(), a, c); break;
      case 5: d->AddRect(cx, cy, cz, cx + s, cy, cz, cx + s, cy + s, cz + s, cx, cy + s, cz + s, a, c); break;
      case 6: {
        const double a0 = stop(), a1 = a0 + s;
        const double box[24] = {cx, cy, a0, cx + s, cy, a0, cx + s, cy + s, a0, cx, cy + s, a0,
                                cx, cy, a1, cx + s, cy, a1, cx + s, cy + s, a1, cx, cy + s, a1};
        d->AddBox(box, a, c);
        break;
      }
      case 7: {
        const double box[24] = {cx, cy, cz,     cx + s, cy, cz,     cx + s, cy + s, cz,     cx, cy + s, cz,
                                cx, cy, cz + s, cx + s, cy, cz + s, cx + s, cy + s, cz + s, cx, cy + s, cz + s};
        d->AddSolidBox(box, a, c);
        break;
      }
      default: d->AddBol(cx, cy, stop(), s, a, c, BOL_WHOLE); break;
    }
  }
  // Across the whole sweep and beyond it.
  d->AddBar(-160, 90, -500, 160, 90, -500, 160, 100, 500, -160, 100, 500, Clear(0.3f), RGB(200, 200, 40));
  d->AddLines(0, -120, -1000, 10, 120, 1000, Clear(), RGB(255, 255, 255));
  d->AddBol(0, 0, 0, 120, Clear(0.8f), RGB(30, 60, 90), BOL_WHOLE);
  // Hostile: a corner not a number, infinite and unknown bols.
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  d->AddBar(-30, 0, -20, 30, 0, nan, 30, 20, 20, -30, 20, 20, Clear(), RGB(9, 200, 9));
  d->AddBol(0, 0, nan, 5, Clear(), RGB(9, 9, 9), BOL_WHOLE);
  d->AddBol(0, 0, inf, 5, Clear(), RGB(9, 9, 9), BOL_WHOLE);
  d->AddBol(20, 20, 10, 15, Clear(), RGB(90, 9, 9), 150);
  d->AddLines(5, 5, -inf, 5, 6, 10, Clear(), RGB(9, 9, 9));
  d->AddLight(-200, -150, -300, 5, RGB(255, 255, 255));
  d->AddLight(150, 0, -200, 5, RGB(255, 255, 255));
  return Prepared(std::move(d));
}

std::uint32_t Hash(const platform::Surface& picture) {
  std::uint32_t hash = 2166136261u;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) hash = (hash ^ std::uint32_t(picture.Get(x, y))) * 16777619u;
  return hash;
}

// How a sweep is run: from where, by how much, to where, for at most how
// many ticks.
struct SweepPlan {
  const char* what;
  float start, step, end;
  int ticks;
};

// The picture of a sweep and where each tick said it drew.
struct SweepPicture {
  std::uint32_t hash = 0;
  std::vector<RECT> changed;
};

constexpr int kRoomWidth = 160, kRoomHeight = 120;

TSweep RoomSweep(const TDrawing& d, const SweepPlan& plan) {
  TSweep sweep = SweepOf(d, kRoomWidth, kRoomHeight);
  sweep.Scale = 1000.0 * kRoomWidth / 692;
  sweep.EndDepth = plan.end;
  return sweep;
}

// The sweep's own ticks.
SweepPicture Ticked(const TDrawing& d, const SweepPlan& plan) {
  Picture picture(kRoomWidth, kRoomHeight);
  TSweep sweep = RoomSweep(d, plan);
  sweep.Start(plan.start, plan.step);
  SweepPicture got;
  for (int k = 0; k < plan.ticks; ++k) {
    const TSweep::TStep step = sweep.Tick(picture.dc());
    got.changed.push_back(step.changed);
    if (step.finished) break;
  }
  got.hash = Hash(picture.surface());
  return got;
}

// The same depths, each slice trying every record of the drawing.
SweepPicture EveryRecord(const TDrawing& d, const SweepPlan& plan) {
  Picture picture(kRoomWidth, kRoomHeight);
  TSweep sweep = RoomSweep(d, plan);
  sweep.DepthStep = plan.step;  // the length of a line's piece
  SweepPicture got;
  float depth = plan.start;
  for (int k = 0; k < plan.ticks; ++k) {
    depth = float(depth - plan.step);
    got.changed.push_back(sweep.DrawSlice(picture.dc(), depth));
    if (sweep.EndDepth >= depth) break;
  }
  got.hash = Hash(picture.surface());
  return got;
}

// The pictures as the sweep has always drawn them, whichever way the plane
// runs through the room: the window's sweep, one in a few long steps, one
// that starts beyond the room and ends nowhere near it, one running away
// from the viewer, and one that stands still.
TEST(SliceSweep, WholeSweepsOfACrowdedRoomDrawThePicturesTheyAlwaysHave) {
  const std::unique_ptr<TDrawing> d = CrowdedRoom();
  struct Case {
    SweepPlan plan;
    std::uint32_t hash;
  };
  for (const Case& c : std::vector<Case>{
           {{"the window's", kStartDepth, kDepthStep, kEndDepth, 10000}, 1934072866u},
           {{"long steps", kStartDepth, 600.0f / 11, kEndDepth, 100}, 2652877981u},
           {{"from beyond, stopped half way", 900, 0.7f, 0, 2000}, 556376678u},
           {{"away from the viewer", -320, -0.3f, -1000, 2000}, 584427943u},
           {{"standing still", 10.1f, 0, kEndDepth, 5}, 2990976603u},
       }) {
    SCOPED_TRACE(c.plan.what);
    const SweepPicture ticked = Ticked(*d, c.plan), every = EveryRecord(*d, c.plan);
    EXPECT_EQ(ticked.hash, c.hash);
    EXPECT_EQ(ticked.hash, every.hash);
    ASSERT_EQ(ticked.changed.size(), every.changed.size());
    for (std::size_t k = 0; k < every.changed.size(); ++k) {
      const RECT& a = ticked.changed[k];
      const RECT& b = every.changed[k];
      ASSERT_TRUE(a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom) << "tick " << k;
    }
  }
}

// The window goes on with a sweep after another drawing was opened: the
// plane cuts the records of the new one from where it stood.
TEST(SliceSweep, ASweepGoesOnWithAnotherDrawingFromItsDepth) {
  const std::unique_ptr<TDrawing> first = CrowdedRoom(), second = CrowdedRoom(5);
  const SweepPlan plan = {"", kStartDepth, kDepthStep, kEndDepth, 10000};
  Picture ticked(kRoomWidth, kRoomHeight), every(kRoomWidth, kRoomHeight);
  TSweep sweep = RoomSweep(*first, plan), reference = RoomSweep(*first, plan);
  sweep.Start();
  float depth = kStartDepth;
  for (int k = 0;; ++k) {
    if (k == 1500) {
      sweep.SetDrawing(second.get());
      reference.Drawing = second.get();
    }
    depth = float(depth - kDepthStep);
    const TSweep::TStep step = sweep.Tick(ticked.dc());
    reference.DrawSlice(every.dc(), depth);
    if (step.finished) break;
  }
  EXPECT_EQ(Hash(ticked.surface()), Hash(every.surface()));
}

}  // namespace
}  // namespace render
