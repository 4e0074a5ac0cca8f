// What becomes of a ray at a hit: the walls' factor, lamp lighting with
// shadow rays, the responses of bodies and thin surfaces, and the surface
// colour by texture and mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "renderlib/standard_random.h"
#include "renderlib/scene_preparation.h"
#include "trace/tracer.h"
#include "trace_test_support.h"

namespace trace {
namespace {

using renderlib::TFloatColor;
using renderlib::TRay;
using testing::EmptyDrawing;
using testing::Material;

class Responses : public ::testing::Test {
 protected:
  void SetUp() override {
    renderlib::RestartStandardRandom();
    renderlib::InitTables();
    drawing = EmptyDrawing();
    tracer.ShowStatus = [this](const std::string& text) { status.push_back(text); };
  }
  // Puts a ray into the pool, as the trace loop has it at a hit: its origin
  // at the hit point, its direction the incoming one.
  TRay& Hit(renderlib::TExtendedVector at, TVector3D direction, std::int16_t inside = 0) {
    tracer.SetDrawing(drawing.get());
    tracer.RayPool.Clear();
    tracer.RayPool.PushRay(0, 0, 0, 0, 0, 1, {256, 256, 256}, 0, 40, inside);
    TRay& ray = tracer.RayPool.Ray(1);
    ray.Origin = at;
    ray.Direction = direction;
    ray.Age = 40.5L;
    return ray;
  }

  std::unique_ptr<TDrawing> drawing;
  TTracer tracer;
  std::vector<std::string> status;
};

TEST_F(Responses, WallsTakeLessTheMoreTheRayGrazesThem) {
  const TFloatColor white{255, 255, 255};
  const TAttributes mirror = Material(0, 1);
  const struct {
    TVector3D direction;
    float weight;  // 256 * 255 / 256 * o
  } cases[] = {
      {{0, 1, 0}, 255},                                // head on: o = 1
      {{std::sqrt(0.75), 0.5, 0}, 255.0f / 3},         // o = 1/3
      {{0, 1 + 1e-15, 0}, 255},                        // rounding above 1: still 1
      {{0.9999999999995, 1e-6, 0}, 255 * 6.3662e-7f},  // grazing
  };
  for (const auto& c : cases) {
    TRay& ray = Hit({10, 300, 700}, c.direction);
    tracer.FloorResponse(white, 1, mirror);
    EXPECT_NEAR(ray.Weight.Red, c.weight, 1e-3 * c.weight) << c.direction.y;
    EXPECT_EQ(ray.Direction.y, -c.direction.y);  // mirrored
    EXPECT_EQ(ray.Origin.y, 300 - 0.5L * c.direction.y);
  }
  EXPECT_EQ(tracer.RaysReflected, 4);
  EXPECT_EQ(tracer.RayPool.Count, 1);  // no lamps, no carriers

  // The other walls mirror along their own axes.
  TRay& back = Hit({0, 0, 1500}, {0.6, 0, 0.8});
  tracer.BackWallResponse(white, 1, mirror);
  EXPECT_EQ(back.Direction.z, -0.8);
  EXPECT_EQ(back.Direction.x, 0.6);
  TRay& side = Hit({500, 0, 1000}, {0.8, 0, 0.6});
  tracer.LeftWallResponse(white, 1, mirror);
  EXPECT_EQ(side.Direction.x, -0.8);
}

TEST_F(Responses, OnlyTheLampInFrontLightsAHit) {
  drawing->AddLight(0, 0, 100, 10, RGB(255, 128, 0));
  drawing->AddLight(0, 0, 200, 10, RGB(255, 255, 255));
  Hit({0, 0, 0}, {0.6, 0, -0.8});
  const TFloatColor surface{255, 255, 255};
  tracer.LightAtHit(1, 1.0, {0, 0, 1}, surface, Material(1));
  ASSERT_EQ(tracer.RayPool.Count, 2);
  EXPECT_EQ(tracer.RaysDiffuse, 1);
  const TRay& carrier = tracer.RayPool.Ray(2);
  EXPECT_EQ(carrier.LightCarrier, 1);
  // The shadow ray starts 1 along (0, 0, 1) and meets lamp 1 at t = 89.
  EXPECT_EQ(carrier.Age, 89);
  EXPECT_EQ(carrier.Direction.x, -0.6);
  EXPECT_EQ(carrier.Direction.z, 0.8);
  // lamp * surface * f / 256 with f = (100000 - 89) / 100000.
  const double f = (100000.0 - 89) / 100000;
  EXPECT_FLOAT_EQ(carrier.Weight.Red, float(255 * 255 * f / 256));
  EXPECT_FLOAT_EQ(carrier.Weight.Green, float(128 * 255 * f / 256));
  EXPECT_EQ(carrier.Weight.Blue, 0);

  // A surface that takes no light still sends a carrier, of no weight.
  tracer.RayPool.Clear();
  Hit({0, 0, 0}, {0, 0, -1});
  tracer.LightAtHit(1, 1.0, {0, 0, 1}, surface, Material(0));
  ASSERT_EQ(tracer.RayPool.Count, 2);
  EXPECT_EQ(tracer.RayPool.Ray(2).Weight.Red, 0);
  EXPECT_EQ(tracer.RaysDiffuse, 2);
}

// More lamps than the lighting takes in one go: each lights in its order,
// and one hidden past the first few is left out, with the plain search as
// with the hierarchy.
TEST_F(Responses, ManyLampsLightInTheirOrder) {
  const TVector3D towards[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  for (int k = 0; k < 6; ++k) {
    const double at = 100 + 10 * k;
    drawing->AddLight(at * towards[k].x, at * towards[k].y, at * towards[k].z, 10, RGB(255, 255, 255));
  }
  auto ages = [&](bool indexed) {
    Hit({0, 0, 0}, {0, 0, 1});
    tracer.SetDrawing(drawing.get(), indexed);
    tracer.LightAtHit(1, 1.0, {0, 0, 1}, {255, 255, 255}, Material(1));
    std::vector<long double> result;
    for (std::int32_t k = 2; k <= tracer.RayPool.Count; ++k) result.push_back(tracer.RayPool.Ray(k).Age);
    return result;
  };
  // Each shadow ray starts 1 along its axis and meets its lamp 10 short.
  const std::vector<long double> all = {89, 99, 109, 119, 129, 139};
  EXPECT_EQ(ages(false), all);
  EXPECT_EQ(ages(true), all);
  // A bar across the way to lamp 5.
  drawing->AddBar(-5, -50, -5, 5, -50, -5, 5, -50, 5, -5, -50, 5, Material(), 0);
  renderlib::PrepareScene(*drawing);
  const std::vector<long double> hidden = {89, 99, 109, 119, 139};
  EXPECT_EQ(ages(false), hidden);
  EXPECT_EQ(ages(true), hidden);
}

TEST_F(Responses, BodiesSplitOffARefractedCopyWhenMetSteeplyEnough) {
  const TFloatColor surface{128, 255, 64};
  const TVector3D n{0, 0, -1};

  // Head on, Refraction 0.5, Reflection 0.25, Absorption 0.5.
  TRay& ray = Hit({0, 0, 90}, {0, 0, 1});
  tracer.VolumeResponse(n, surface, Material(0, 0.25f, 0.5f, 0.5f), 1);
  ASSERT_EQ(tracer.RayPool.Count, 2);
  const TRay& copy = tracer.RayPool.Ray(2);
  EXPECT_EQ(copy.Inside, 1);
  EXPECT_EQ(copy.Age, 40);  // the whole part of the ray's age
  EXPECT_EQ(copy.Direction.z, 1);
  EXPECT_EQ(copy.Origin.z, 91);
  EXPECT_EQ(copy.Weight.Red, 256 * 128 / 256.0f * 0.5f * 0.5f);
  EXPECT_EQ(ray.Direction.z, -1);  // reflected
  EXPECT_EQ(ray.Origin.z, 89.5L);
  EXPECT_EQ(ray.Weight.Green, 255 * 0.25f * 0.5f);
  EXPECT_EQ(tracer.RaysRefracted, 1);
  EXPECT_EQ(tracer.RaysReflected, 1);

  // At w = 0.2 or less: no copy, whatever the refraction.
  Hit({0, 0, 90}, {std::sqrt(1 - 0.04), 0, 0.2});
  tracer.VolumeResponse(n, surface, Material(0, 0.25f, 1.0f), 1);
  EXPECT_EQ(tracer.RayPool.Count, 1);

  // From inside: refracted out, not reflected, and its weight still taken
  // by Reflection.
  TRay& leaving = Hit({0, 0, 110}, {0, 0, 1}, 1);
  tracer.VolumeResponse({0, 0, 1}, surface, Material(0, 0.5f, 0.5f), 1);
  EXPECT_EQ(tracer.RayPool.Count, 1);  // no copy from inside
  EXPECT_EQ(leaving.Inside, 0);
  EXPECT_EQ(leaving.Direction.z, 1);
  EXPECT_EQ(leaving.Weight.Red, 128 * 0.5f);
  EXPECT_EQ(tracer.RaysRefracted, 2);
  EXPECT_EQ(tracer.RaysReflected, 2);  // head on and grazing
}

TEST_F(Responses, ThinSurfacesLetACopyThroughUnbent) {
  const TFloatColor surface{255, 255, 255};
  TRay& ray = Hit({0, 0, 50}, {0.6, 0, 0.8}, 1);
  tracer.SurfaceResponse({0, 0, -1}, surface, Material(0, 1, 0.5f), 1);
  ASSERT_EQ(tracer.RayPool.Count, 2);
  const TRay& copy = tracer.RayPool.Ray(2);
  EXPECT_EQ(copy.Direction.x, 0.6);
  EXPECT_EQ(copy.Direction.z, 0.8);
  EXPECT_EQ(copy.Inside, 1);
  EXPECT_NEAR(double(copy.Origin.z), 50.4, 1e-12);
  EXPECT_FLOAT_EQ(copy.Weight.Red, 255 * 0.8f * 0.5f);
  EXPECT_EQ(ray.Direction.z, -0.8);
  EXPECT_FLOAT_EQ(ray.Weight.Blue, 255 * 0.8f);
}

TEST_F(Responses, AFullPoolDropsCopiesAndCarriersButTheRayGoesOn) {
  drawing->AddLight(0, 0, -100, 10, RGB(255, 255, 255));
  TRay& ray = Hit({0, 0, 0}, {0, 0, 1});
  while (tracer.RayPool.PushRay(0, 0, 0, 0, 0, 1, {1, 1, 1}, 0, 0, 0)) {
  }
  ASSERT_EQ(tracer.RayPool.Count, kRayPoolCapacity - 10);
  tracer.SurfaceResponse({0, 0, -1}, {255, 255, 255}, Material(1, 1, 0.5f), 1);
  EXPECT_EQ(tracer.RayPool.Count, kRayPoolCapacity - 10);
  EXPECT_EQ(tracer.RaysRefracted, 0);
  EXPECT_EQ(tracer.RaysDiffuse, 0);
  EXPECT_EQ(tracer.RaysReflected, 1);
  EXPECT_EQ(ray.Direction.z, -1);
}

TEST_F(Responses, SurfaceColourByTextureAndMapping) {
  // Two texture bitmaps of 64 x 32 whose pixel (x, y) is RGB(x, y, k).
  for (int k = 1; k <= 2; ++k) {
    drawing->AddTextureBitmap(64, 32, "t.gif");
    TBitmapObject& t = *drawing->TextureBitmapList[k];
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 32; ++y) t.Columns[x][y] = RGB(x, y, k);
  }
  drawing->AddTextureBitmap(0, 5, "empty.gif");
  tracer.SetDrawing(drawing.get());
  const TFloatColor base{200, 100, 50}, half{100, 50, 25}, black{0, 0, 0};
  const struct {
    std::int16_t texture, mapping;
    TVector3D at;
    TFloatColor expected;
  } cases[] = {
      {0, 7, {300, 0, 0}, base},       // solid: the mapping is not looked at
      {2, 0, {300, 0, 0}, half},       // q(300, 450) = 0.667
      {2, 0, {100, 0, 0}, base},       // 0.222
      {2, 0, {225, 0, 0}, base},       // 0.5 is not above
      {2, 0, {-300, 0, 0}, half},      // mirrored at 0
      {1, 0, {0, 0, 3000}, half},      // q(z, 4500)
      {1, 1, {300, 0, 0}, half},       // "XY": q(x, 450)
      {4, 2, {0, 0, 1000}, black},     // q(1000, 1500)
      {5, 3, {300, 0, 0}, black},      // "XYZ": q(x, 450)
      {6, 0, {300, 0, 3000}, black},   // both
      {6, 0, {300, 0, 1000}, base},    // only one
      {6, 3, {300, 300, 3000}, black},
      {6, 3, {300, 100, 3000}, base},
      {3, 0, {300, 0, 3000}, half},    // checks at half colour
      {3, 0, {100, 0, 3000}, base},
      {8, 0, {16, 0, 1120}, {16, 16, 2}},  // u = 0.25, v = 1 - 0.5: texel [16][16] of bitmap 2
      {7, 0, {16, 0, 1120}, {16, 16, 1}},
      {8, 0, {0, 0, 1120}, base},          // u = 0
      {8, 1, {16.5, 63.99, 0}, {0, 15, 2}},  // "XY": u = 1 - q(y, 64), v = 1 - q(x, 32)
      {9, 0, {16, 0, 1120}, base},         // bitmap 3 has no pixels
      {10, 0, {16, 0, 1120}, base},        // no bitmap 4
      {-1, 0, {16, 0, 1120}, base},        // |-1 - 7| + 1 = 9: none
  };
  for (const auto& c : cases) {
    const TFloatColor got = tracer.MapSurfaceColor(c.at, Material(0, 0, 0, 0, c.texture, c.mapping), base);
    EXPECT_EQ(got.Red, c.expected.Red) << c.texture << "/" << c.mapping << " at " << c.at.x;
    EXPECT_EQ(got.Green, c.expected.Green) << c.texture << "/" << c.mapping << " at " << c.at.x;
    EXPECT_EQ(got.Blue, c.expected.Blue) << c.texture << "/" << c.mapping << " at " << c.at.x;
  }
  EXPECT_TRUE(status.empty());

  const TFloatColor unknown = tracer.MapSurfaceColor({300, 0, 0}, Material(0, 0, 0, 0, 2, 4), base);
  EXPECT_EQ(unknown.Red, base.Red);
  EXPECT_EQ(status, std::vector<std::string>{"Unknown mapping ID"});
}

}  // namespace
}  // namespace trace
