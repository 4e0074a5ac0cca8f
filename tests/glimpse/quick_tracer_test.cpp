// The quick tracer's core: pixels of a small scene worked out in the test,
// surface colours by mapping and texture, the headlight shading, the pixel
// colour's range, and the run of a picture tick by tick.
#include "glimpse/quick_tracer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "renderlib/intersections.h"
#include "renderlib/slice_loader.h"
#include "winapi/surface.h"

namespace glimpse {
namespace {

using renderlib::TFloatColor;
using renderlib::TRay;

std::unique_ptr<TDrawing> Empty() { return std::unique_ptr<TDrawing>(NewDrawing()); }

TAttributes Plain() { return TAttributes{}; }

// The camera ray of pixel offset (X, Y) from the centre, as the camera
// makes it: from (X, Y, 0.1) along (X / 150, Y / 150, 10) (a zero
// component 0.01), divided by its length held as a float.
struct Camera {
  long double ox, oy, oz;
  double dx, dy, dz;
};
Camera CameraRay(int X, int Y) {
  double dx = X / 150.0, dy = Y / 150.0, dz = 10;
  if (dx == 0) dx = 0.01;
  if (dy == 0) dy = 0.01;
  const float length = float(std::sqrt(dx * dx + dy * dy + dz * dz));
  return {(long double)X, (long double)Y, 0.1L, dx / length, dy / length, dz / length};
}

// A colour shaded by |d . n|, channels cut to whole numbers.
COLORREF Shaded(COLORREF c, const Camera& r, TVector3D n) {
  const float f = float(std::fabs((long double)r.dx * n.x + (long double)r.dy * n.y + (long double)r.dz * n.z));
  auto ch = [f](int byte) { return int(float(byte) * f); };
  return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

TVector3D Unit(TVector3D v) {
  const float length = float(std::sqrt(v.y * v.y + v.x * v.x + v.z * v.z));
  return {v.x / length, v.y / length, v.z / length};
}

// A bar, a tilted triangle, a bol and a lamp in front of the camera, with
// the floor on; a picture of 41 x 31 pixels centred on (20, 15).  A ray of
// offset (X, Y) meets the plane z = 0 (1000 after the shift) at about
// 1.667 (X, Y).
std::unique_ptr<TDrawing> SmallScene() {
  auto d = Empty();
  d->AddBar(-30, -20, 0, -10, -20, 0, -10, -10, 0, -30, -10, 0, Plain(), RGB(200, 100, 50));
  d->AddTriangle(10, -20, -10, 30, -20, 10, 10, 0, -10, Plain(), RGB(50, 200, 100));
  d->AddBol(0, 10, 0, 6, Plain(), RGB(30, 60, 240), BOL_WHOLE);
  d->AddLight(-20, 10, 0, 4, RGB(255, 255, 0));
  d->Walls.UseFloor = 1;
  d->Walls.FloorColor = RGB(120, 130, 140);
  PrepareAndShift(*d);
  return d;
}

TEST(QuickTracer, PixelsOfASmallSceneAreWhatTheRaysMeet) {
  auto d = SmallScene();
  TQuickTracer tracer;
  tracer.SetDrawing(d.get());
  TQuickTrace run;
  run.Start(41, 31, 20, 15);
  platform::Surface picture(41, 31, RGB(1, 2, 3));
  int ticks = 0;
  while (!run.Tick(tracer, picture).finished) ++ticks;
  EXPECT_EQ(ticks + 1, (41 * 31 + 38) / 39);

  // The bar faces the camera: its normal is (0, 0, 1).
  EXPECT_EQ(picture.Get(20 - 12, 15 - 9), Shaded(RGB(200, 100, 50), CameraRay(-12, -9), {0, 0, 1}));
  // The triangle leans by 45 degrees about y: normal (-400, 0, 400) scaled
  // to length 1; the ray of (12, -9) meets it about (20, -15, 0).
  EXPECT_EQ(picture.Get(20 + 12, 15 - 9),
            Shaded(RGB(50, 200, 100), CameraRay(12, -9), Unit({-400, 0, 400})));
  // The bol: the nearer root of |o + t d - c| = 6, the normal from the
  // centre to the hit point.
  {
    const Camera r = CameraRay(1, 6);
    const double cx = 0, cy = 10, cz = 1000;
    const double ox = double(r.ox - cx), oy = double(r.oy - cy), oz = double(r.oz - cz);
    const double b = 2 * (ox * r.dx + oy * r.dy + oz * r.dz);
    const double c = ox * ox + oy * oy + oz * oz - 36;
    const double a = r.dx * r.dx + r.dy * r.dy + r.dz * r.dz;
    const double t = (-b - std::sqrt(b * b - 4 * a * c)) / (2 * a);
    const TVector3D hit = {double(r.ox + t * r.dx), double(r.oy + t * r.dy), double(r.oz + t * r.dz)};
    EXPECT_EQ(picture.Get(21, 21),
              Shaded(RGB(30, 60, 240), r, Unit({hit.x - cx, hit.y - cy, hit.z - cz})));
  }
  // The lamp shows as a flat disc of its colour.
  EXPECT_EQ(picture.Get(20 - 12, 15 + 6), RGB(255, 255, 0));
  // The floor from the centre row down, unshaded; nothing above it.
  EXPECT_EQ(picture.Get(0, 30), RGB(120, 130, 140));
  EXPECT_EQ(picture.Get(40, 15), RGB(120, 130, 140));
  EXPECT_EQ(picture.Get(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(picture.Get(40, 14), RGB(0, 0, 0));
}

TEST(QuickTracer, HeadlightShadingFollowsTheAngleBetweenRayAndSurface) {
  struct Case {
    const char* what;
    TVector3D normal;
    float factor;
  };
  const double s60 = std::sin(M_PI / 3), c60 = std::cos(M_PI / 3);
  for (const Case& c : std::vector<Case>{{"head on", {0, 0, -1}, 1.0f},
                                         {"at 60 degrees", {s60, 0, c60}, float(c60)},
                                         {"edge on", {1, 0, 0}, 0.0f},
                                         {"a short normal", {0, 0, 0.25}, 0.25f}}) {
    SCOPED_TRACE(c.what);
    TRay ray{};
    ray.Direction = {0, 0, 1};
    ray.Weight = {200, 100, 50};
    HeadlightShade(ray, c.normal);
    EXPECT_FLOAT_EQ(ray.Weight.Red, 200 * c.factor);
    EXPECT_FLOAT_EQ(ray.Weight.Blue, 50 * c.factor);
  }
}

TEST(QuickTracer, PixelChannelsStayWithinTheirByte) {
  EXPECT_EQ(PixelColor({12.9f, 0.5f, 254.99f}), RGB(12, 0, 254));
  // The camera ray's weight of 256 is white, not black; a channel over the
  // top or below zero does not reach its neighbours.
  EXPECT_EQ(PixelColor({256, 300, -5}), RGB(255, 255, 0));
  EXPECT_EQ(PixelColor({NAN, 1e30f, -INFINITY}), RGB(0, 255, 0));
}

// ---- surface colours ---------------------------------------------------------------

TAttributes Material(std::int16_t texture, std::int16_t mapping) {
  TAttributes a{};
  a.Texture = texture;
  a.Mapping = mapping;
  return a;
}

TEST(QuickTracer, PatternsHalveOrBlackenTheBaseColourByMapping) {
  auto d = Empty();
  TQuickTracer tracer;
  tracer.SetDrawing(d.get());
  const TFloatColor base{200, 100, 50};
  struct Case {
    std::int16_t texture, mapping;
    TVector3D point;
    TFloatColor expected;
  };
  const TFloatColor half{100, 50, 25}, black{0, 0, 0};
  for (const Case& c : std::vector<Case>{
           {0, 2, {75, 75, 75}, base},
           {2, 1, {0, 75, 0}, half},  // the "XY" row's period is 100
           {2, 1, {0, 25, 0}, base},
           {2, 1, {0, -75, 0}, half},
           {2, 0, {300, 0, 0}, half},  // the other rows use 450
           {1, 1, {60, 0, 0}, half},
           {1, 0, {0, 0, 3000}, half},
           {4, 0, {0, 0, 1000}, black},
           {4, 1, {60, 0, 0}, black},
           {5, 2, {0, 300, 0}, black},
           {6, 1, {0, 60, 600}, base},  // y in the dark half, x not: no check
           {6, 1, {600, 60, 0}, black},
           {6, 3, {300, 300, 3000}, black},
           {6, 3, {300, 100, 3000}, base},
           {3, 0, {300, 0, 3000}, half},  // the check of texture 6 in half colour
           {3, 0, {100, 0, 3000}, base},
           {9, 0, {1, 2, 3}, base},  // no texture bitmap 3
       }) {
    SCOPED_TRACE(testing::Message() << "texture " << c.texture << " mapping " << c.mapping);
    const TFloatColor got = tracer.MapSurfaceColor(c.point, Material(c.texture, c.mapping), base);
    EXPECT_EQ(got.Red, c.expected.Red);
    EXPECT_EQ(got.Green, c.expected.Green);
    EXPECT_EQ(got.Blue, c.expected.Blue);
  }
}

TEST(QuickTracer, AnUnknownMappingIsReportedAndKeepsTheBaseColour) {
  auto d = Empty();
  TQuickTracer tracer;
  tracer.SetDrawing(d.get());
  std::vector<std::string> shown;
  tracer.ShowStatus = [&](const std::string& s) { shown.push_back(s); };
  const TFloatColor got = tracer.MapSurfaceColor({0, 0, 0}, Material(0, 7), {1, 2, 3});
  EXPECT_EQ(shown, std::vector<std::string>{"Unknown mapping ID"});
  EXPECT_EQ(got.Green, 2);
}

// Pixel (x, y) of texture n holds RGB(n, x, y & 255) and y >> 8 in the
// high byte's place of blue's neighbour: enough to tell texels apart.
void AddTexture(TDrawing& d, int width, int height) {
  d.AddTextureBitmap(width, height, "t");
  const int n = d.TextureBitmapCount;
  TBitmapObject& t = *d.TextureBitmapList[n];
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) t.Columns[x][y] = RGB(n, x & 255, y & 255) | COLORREF(y >> 8) << 24;
}

TEST(QuickTracer, TextureBitmapsRepeatAlongTheMappingsCoordinates) {
  auto d = Empty();
  AddTexture(*d, 64, 32);
  AddTexture(*d, 64, 32);
  AddTexture(*d, 1, 3300);
  TQuickTracer tracer;
  tracer.SetDrawing(d.get());
  const TFloatColor base{9, 9, 9};
  // Texture 8 is texture bitmap 2: at x = 16, z = 1120, u = 16 / 64 and
  // v = 1 - 1120 / 320 + 3 = 0.5: column 16, row 16.
  TFloatColor got = tracer.MapSurfaceColor({16, 0, 1120}, Material(8, 0), base);
  EXPECT_EQ(got.Red, 2);
  EXPECT_EQ(got.Green, 16);
  EXPECT_EQ(got.Blue, 16);
  // On the edge of a repeat (u = 0) the base colour shows.
  got = tracer.MapSurfaceColor({64, 0, 1120}, Material(8, 0), base);
  EXPECT_EQ(got.Red, 9);
  // A tall texture repeats every ten heights along z, 33000 units here,
  // with no wrap of the product: z = 16500 is row 1650 (the low byte of
  // 1650 is 114).
  got = tracer.MapSurfaceColor({0.5, 0, 16500}, Material(9, 0), base);
  EXPECT_EQ(got.Red, 3);
  EXPECT_EQ(got.Blue, 1650 & 255);
}

TEST(QuickTracer, APictureBitmapShowsItsTexelAtTheHit) {
  auto d = Empty();
  // A picture of 4 x 2 pixels on the bar (-20, -20, 0) .. (20, 20, 0):
  // the first edge (along x) picks the row, the second (along y) the column.
  d->AddBitmap(4, 2, Plain(), -20, -20, 0, 20, -20, 0, 20, 20, 0, -20, 20, 0, "p");
  TBitmapObject& b = *d->BitmapList[1];
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) b.Columns[x][y] = RGB(10 * x, 10 * y, 7);
  PrepareAndShift(*d);
  TQuickTracer tracer;
  tracer.SetDrawing(d.get());
  // Offset (6, -9) meets (10, -15): u = 0.75 (row 1), v = 0.125 (column 0).
  EXPECT_EQ(tracer.TracePixel(26, 6, 20, 15), RGB(0, 10, 7));
  // Offset (-3, 9) meets (-5, 15): u = 0.375 (row 0), v = 0.875 (column 3).
  EXPECT_EQ(tracer.TracePixel(17, 24, 20, 15), RGB(30, 0, 7));
}

// ---- the run of a picture ----------------------------------------------------------

TEST(QuickTracer, APictureRunsRowByRowAndEndsWithItsLastPixel) {
  TQuickTracer tracer;  // nothing to meet: every pixel black
  TQuickTrace run;
  run.Start(328, 264, 164, 132);
  platform::Surface picture(328, 264, RGB(5, 5, 5));
  std::vector<int> rows;
  int ticks = 0;
  TQuickTrace::TTick tick;
  do {
    tick = run.Tick(tracer, picture);
    ++ticks;
    if (tick.rowBegun >= 0) rows.push_back(tick.rowBegun);
  } while (!tick.finished);
  EXPECT_EQ(ticks, (328 * 264 + 38) / 39);
  ASSERT_EQ(rows.size(), 264u);
  EXPECT_EQ(rows.front(), 1);
  EXPECT_EQ(rows.back(), 264);
  EXPECT_EQ(picture.Get(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(picture.Get(327, 263), RGB(0, 0, 0));
}

TEST(QuickTracer, TheFirstTickStartsAtTheTopLeftPixel) {
  TQuickTracer tracer;
  TQuickTrace run;
  run.Start(100, 10, 50, 5);
  platform::Surface picture(100, 10, RGB(5, 5, 5));
  const auto tick = run.Tick(tracer, picture);
  EXPECT_EQ(tick.firstRow, 0);
  EXPECT_EQ(tick.lastRow, 0);
  EXPECT_EQ(picture.Get(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(picture.Get(38, 0), RGB(0, 0, 0));
  EXPECT_EQ(picture.Get(39, 0), RGB(5, 5, 5));
  EXPECT_EQ(run.TraceX, 39);
}

TEST(QuickTracer, APictureWithoutPixelsEndsAtOnce) {
  TQuickTracer tracer;
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {10, -20}}) {
    TQuickTrace run;
    run.Start(std::int16_t(w), std::int16_t(h), w / 2, h / 2);
    platform::Surface picture(1, 1, RGB(5, 5, 5));
    EXPECT_TRUE(run.Tick(tracer, picture).finished);
    EXPECT_EQ(picture.Get(0, 0), RGB(5, 5, 5));
  }
}

// A bol at z = 100, another at z = 1e308 and a lamp, loaded as glimpse
// loads: the far bol is too far out for the search's hierarchy and no ray
// meets it; the picture is the near bol's and the lamp's alone.
TEST(QuickTracer, ABolTooFarToBoundIsNeverMet) {
  std::unique_ptr<TDrawing> d = renderlib::LoadDrawing(DAXEL_SOURCE_ROOT "/tests/trace/fixtures/far_bol.3d", nullptr);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->BolCount, 2);
  auto alone = Empty();
  const TBolObject& near = *d->BolList[1];
  alone->AddBol(near.Center.x, near.Center.y, near.Center.z, near.Radius, near.Attributes, near.Color, near.BolType);
  const TBolObject& lamp = *d->LightList[1];
  alone->AddLight(lamp.Center.x, lamp.Center.y, lamp.Center.z, lamp.Radius, lamp.Color);
  auto picture = [](TDrawing& drawing) {
    PrepareAndShift(drawing);
    TQuickTracer tracer;
    tracer.SetDrawing(&drawing);
    TQuickTrace run;
    run.Start(40, 30, 20, 15);
    platform::Surface image(40, 30, RGB(1, 2, 3));
    while (!run.Tick(tracer, image).finished) {
    }
    return image;
  };
  const platform::Surface traced = picture(*d), expected = picture(*alone);
  int differ = 0, lit = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      differ += traced.Get(x, y) != expected.Get(x, y);
      lit += expected.Get(x, y) != 0;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 40 * 30 / 20);
}

}  // namespace
}  // namespace glimpse
