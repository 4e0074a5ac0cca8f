// The tracers' arithmetic: the random sequence and tables, colours, rays,
// normalising, refraction, the camera ray and the turns.
#include "renderlib/ray_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "renderlib/standard_random.h"

namespace renderlib {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Value-initialises the ray so every field but the direction is zero; the normalising test feeds
// the same input to this ray and to a bare vector, so both normalisers can be compared.
TRay RayWithDirection(double x, double y, double z) {
  TRay ray{};
  ray.Direction = {x, y, z};
  return ray;
}

// Euclidean length in double precision; it checks that a refracted ray comes out shorter than 1
// and that a perturbed normal stays at length 1.
double Length(const TVector3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A fresh TStandardRandom and the shared generator after RestartStandardRandom must give the same
// first values, and after a restart the shared seed reads 1.
TEST(StandardRandom, StartsFromSeedOneAndReturnsBits16To30) {
  TStandardRandom generator;
  const int expected[] = {346, 130, 10982, 1090, 11656, 7117, 17595, 6415, 22948, 31126};
  for (int value : expected) EXPECT_EQ(generator.Next(), value);

  // The restart is needed because other code may already have drawn from the shared generator.
  RestartStandardRandom();
  EXPECT_EQ(StandardRandom(), 346);
  EXPECT_EQ(StandardRandom(), 130);
  RestartStandardRandom();
  EXPECT_EQ(ProgramRandom().Seed(), 1u);
}

// Restarting before InitTables fills the random table from the same known sequence in every test,
// and RandomIndex starts at 0.
class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    RestartStandardRandom();
    InitTables();
  }
};

TEST_F(Tables, HoldArcFunctionsAndTheFirst3000RandomNumbers) {
  // Table entry t stands for the argument t / 1500: entry 0 is acos(0) = pi/2, entry 750 is 0.5,
  // and entry 1499, the last, is 1499 / 1500.
  EXPECT_FLOAT_EQ(AcosTable[0], float(std::numbers::pi / 2));
  EXPECT_FLOAT_EQ(AcosTable[750], float(std::acos(0.5)));
  EXPECT_FLOAT_EQ(AsinTable[750], float(std::asin(0.5)));
  EXPECT_FLOAT_EQ(AsinTable[1499], float(std::asin(1499.0 / 1500)));
  // (r1 * 100) / 32768, negated when (r2 * 10) / 32768 >= 5: the pairs
  // (346, 130), (10982, 1090), (11656, 7117), (17595, 6415), (22948, 31126).
  const float first[] = {1, 33, 35, 53, -70};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RandomTable[i], first[i]) << "entry " << i;
  EXPECT_EQ(RandomTable[1499], 76);
  EXPECT_EQ(RandomIndex, 0);
  // Exactly 3000 numbers were drawn.
  TStandardRandom reference;
  // 3000 draws are two per entry for the 1500 random entries, one for the size and one for the
  // sign.
  for (int i = 0; i < 3000; ++i) reference.Next();
  EXPECT_EQ(ProgramRandom().Seed(), reference.Seed());
}

// NextRandom returns a table entry times the argument over 100, and it moves the index forward
// before reading: 35 * 50 / 100 = 17.5, and an argument of 0 gives 0.
TEST_F(Tables, NextRandomStartsAtEntryOneAndCycles) {
  EXPECT_EQ(NextRandom(100), 33);  // entry 1
  EXPECT_EQ(NextRandom(50), 17.5);  // entry 2 (35) halved
  EXPECT_EQ(NextRandom(0), 0);
  EXPECT_EQ(RandomIndex, 3);
  // 1495 more calls leave the index at 1498, so the next call reads entry 1499 and the one after
  // wraps to entry 0.
  for (int i = 3; i < 1498; ++i) NextRandom(1);
  EXPECT_EQ(NextRandom(100), 76);  // entry 1499
  EXPECT_EQ(NextRandom(100), 1);   // entry 0 follows
  EXPECT_EQ(NextRandom(100), 33);  // and the sequence repeats
}

// Arguments are turned into indices and clamped to 0..1499: 1.0 would give 1500 and lands on 1499,
// -3 lands on 0, and NaN also gives entry 0.
TEST_F(Tables, LookUpsStayInsideTheTables) {
  EXPECT_EQ(TableAcos(0.5f), AcosTable[750]);
  EXPECT_EQ(TableAsin(0.5f), AsinTable[750]);
  EXPECT_EQ(TableAcos(1.0f), AcosTable[1499]);
  EXPECT_EQ(TableAsin(-3.0f), AsinTable[0]);
  EXPECT_EQ(TableAcos(kNaN), AcosTable[0]);
}

// The value is truncated as a long double, saturates at the int32 limits and maps NaN to 0; the 3
// - 1e-18 case shows that no rounding through double happens first.
TEST(Conversions, TruncateTowardsZeroWithinTheInt32Range) {
  const struct {
    long double value;
    std::int32_t expected;
  } cases[] = {{2.7L, 2},
               {-2.7L, -2},
               {-0.5L, 0},
               {2147483647.9L, 2147483647},
               {3.0L - 1e-18L, 2},  // a double would round it to 3
               {-(3.0L - 1e-18L), -2},
               {1e20L, 2147483647},
               {-1e20L, std::numeric_limits<std::int32_t>::min()},
               {std::numeric_limits<long double>::quiet_NaN(), 0},
               {-std::numeric_limits<long double>::infinity(), std::numeric_limits<std::int32_t>::min()}};
  for (const auto& c : cases) EXPECT_EQ(TruncateToInt32(c.value), c.expected) << double(c.value);
}

// Each channel is clamped into 0..254: 254.5 becomes 254, NaN becomes 0, and +inf and -inf go to
// 254 and 0.
TEST(Colors, ClampIntoZeroTo254) {
  const struct {
    TFloatColor in, out;
  } cases[] = {{{300, -5, 254.5f}, {254, 0, 254}},
               {{254, 0, 253.9f}, {254, 0, 253.9f}},
               {{kNaN, kInf, -kInf}, {0, 254, 0}}};
  for (const auto& c : cases) {
    TFloatColor color = c.in;
    ClampColor(color);
    EXPECT_EQ(color.Red, c.out.Red);
    EXPECT_EQ(color.Green, c.out.Green);
    EXPECT_EQ(color.Blue, c.out.Blue);
  }
}

TEST(Colors, ChannelOperations) {
  const TFloatColor fromRef = ColorFromRef(RGB(210, 210, 255));
  EXPECT_EQ(fromRef.Red, 210);
  EXPECT_EQ(fromRef.Green, 210);
  EXPECT_EQ(fromRef.Blue, 255);

  TFloatColor weight{256, 256, 256};
  // Red is 256 * 255 * 0.5 / 256 = 127.5, and green is 256 * 128 * 0.5 / 256 = 64.
  ModulateColor(weight, 255, 128, 0, 0.5f);  // channel * surface * f / 256
  EXPECT_EQ(weight.Red, 127.5f);
  EXPECT_EQ(weight.Green, 64);
  EXPECT_EQ(weight.Blue, 0);

  TFloatColor filtered{256, 256, 256};
  FilterColorByRef(filtered, RGB(255, 128, 0));  // byte * channel / 255
  EXPECT_EQ(filtered.Red, 256);
  // 128 * 256 / 255 = 128.50196, so the result can go past the byte range.
  EXPECT_FLOAT_EQ(filtered.Green, 128.50196f);
  EXPECT_EQ(filtered.Blue, 0);

  TFloatColor bright{100, 200, 50};
  // The byte sum 255 * 3 = 765 is divided by 768, so even pure white dims the colour slightly.
  ScaleColorByRefBrightness(bright, RGB(255, 255, 255));  // factor 765 / 768
  EXPECT_FLOAT_EQ(bright.Green, 200 * 765.0f / 768);

  // Whole part, then the low 8 bits.
  EXPECT_EQ(PackColor(12.9f, 256.5f, 1.0f), RGB(12, 0, 1));
  // NaN packs as 0, and -1 packs as 255 from its low 8 bits.
  EXPECT_EQ(PackColor(kNaN, -1.0f, 3e10f), RGB(0, 255, 255));
}

TEST(Colors, FormatRealGivesFiveDecimals) {
  EXPECT_EQ(std::string(FormatReal(-1.5)), "-1.50000");
  EXPECT_EQ(std::string(FormatReal(1500)), "1500.00000");
  // 1e300 prints with 301 whole digits, then the point and five decimals: 307 characters.
  EXPECT_EQ(std::string(FormatReal(1e300)).size(), 307u);
}

// Vectors no longer than 1 are left as they are, the zero vector included; (3, 4, 0) has length 5
// and becomes (0.6, 0.8, 0). Both normalisers must agree.
TEST(Rays, NormalizeOnlyWhatIsLongerThanOne) {
  const struct {
    TVector3D in, out;
  } cases[] = {{{0.3, 0.4, 0}, {0.3, 0.4, 0}},
               {{3, 4, 0}, {0.6, 0.8, 0}},
               {{0, 0, 0}, {0, 0, 0}},
               {{0, 0, -10}, {0, 0, -1}}};
  for (const auto& c : cases) {
    TVector3D v = c.in;
    NormalizeVector(v);
    TRay ray = RayWithDirection(c.in.x, c.in.y, c.in.z);
    NormalizeDirection(ray);
    for (const TVector3D& got : {v, ray.Direction}) {
      EXPECT_DOUBLE_EQ(got.x, c.out.x);
      EXPECT_DOUBLE_EQ(got.y, c.out.y);
      EXPECT_DOUBLE_EQ(got.z, c.out.z);
    }
  }
}

TEST(Rays, ReflectMirrorsAtTheNormal) {
  TRay ray = RayWithDirection(0.6, 0.8, 0);
  // d - 2(d.n)n with d.n = -0.8 gives (0.6, 0.8 - 1.6, 0) = (0.6, -0.8, 0).
  Reflect(ray, {0, -1, 0});
  EXPECT_DOUBLE_EQ(ray.Direction.x, 0.6);
  EXPECT_DOUBLE_EQ(ray.Direction.y, -0.8);
  EXPECT_DOUBLE_EQ(ray.Direction.z, 0);
}

TEST(Rays, RefractScalesThePartAcrossTheNormal) {
  const TVector3D n{0, 0, -1};  // facing a ray that travels along +z
  const TVector3D first{0.6, 0, 0.8};

  TRay unchanged = RayWithDirection(first.x, first.y, first.z);
  // With k = 0 the direction is kept, but Inside is still toggled on each call.
  Refract(unchanged, n, 0);
  EXPECT_DOUBLE_EQ(unchanged.Direction.x, 0.6);
  EXPECT_DOUBLE_EQ(unchanged.Direction.z, 0.8);
  EXPECT_EQ(unchanged.Inside, 1);
  Refract(unchanged, n, 0);
  EXPECT_EQ(unchanged.Inside, 0);

  // Entering with k = 0.5: (0.9, 0, 0.8), normalised by its length L;
  // leaving: the part across shrinks by 1 / 1.5, so the ray leaves along
  // the first direction divided by L, shorter than 1.
  TRay ray = RayWithDirection(first.x, first.y, first.z);
  Refract(ray, n, 0.5);
  const double entered = std::sqrt(0.9 * 0.9 + 0.8 * 0.8);
  // The entered length L is about 1.204, so normalising divides by it.
  const double length = double(float(entered));  // the length is held as a float
  EXPECT_NEAR(ray.Direction.x, 0.9 / length, 1e-12);
  EXPECT_NEAR(ray.Direction.z, 0.8 / length, 1e-12);
  EXPECT_EQ(ray.Inside, 1);
  Refract(ray, n, 0.5);
  EXPECT_EQ(ray.Inside, 0);
  EXPECT_NEAR(ray.Direction.x, 0.6 / length, 1e-7);
  EXPECT_NEAR(ray.Direction.z, 0.8 / length, 1e-7);
  // On leaving, the ray's length is below 1, and NormalizeVector leaves short vectors as they are,
  // so it is not scaled back up.
  EXPECT_LT(Length(ray.Direction), 1);

  // Head on, nothing bends.
  TRay straight = RayWithDirection(0, 0, 1);
  // Head on, the part across the normal is zero, so scaling it changes nothing.
  Refract(straight, n, 0.9);
  EXPECT_DOUBLE_EQ(straight.Direction.z, 1);
  EXPECT_DOUBLE_EQ(straight.Direction.x, 0);
}

TEST(Rays, CameraRayStartsOnTheScreenAtItsPixel) {
  TRay ray;
  ray.Age = 5;
  ray.Inside = 1;
  ray.LightCarrier = 1;
  // The arguments are pixel column and row, the centre column and row, and the divisor 150. The
  // origin's x and y are the pixel's offset from the centre, and its z is 0.1; age, Inside and
  // LightCarrier are reset, and the weight starts at 256.
  InitCameraRay(ray, 163, 131, 163, 131, 150.0f);
  EXPECT_EQ(ray.Origin.x, 0);
  EXPECT_EQ(ray.Origin.y, 0);
  EXPECT_EQ(ray.Origin.z, 0.1L);
  const double centre = double(float(std::sqrt(0.0001 + 0.0001 + 100.0)));
  EXPECT_DOUBLE_EQ(ray.Direction.x, 0.01 / centre);
  EXPECT_DOUBLE_EQ(ray.Direction.y, 0.01 / centre);
  EXPECT_DOUBLE_EQ(ray.Direction.z, 10 / centre);
  EXPECT_EQ(ray.Weight.Red, 256);
  EXPECT_EQ(ray.Weight.Blue, 256);
  EXPECT_EQ(ray.Age, 0);
  EXPECT_EQ(ray.Inside, 0);
  EXPECT_EQ(ray.LightCarrier, 0);

  // 150 columns right of the centre: (1, 0.01, 10) before normalising.
  InitCameraRay(ray, 313, 131, 163, 131, 150.0f);
  EXPECT_EQ(ray.Origin.x, 150);
  const double side = double(float(std::sqrt(1 + 0.0001 + 100.0)));
  EXPECT_DOUBLE_EQ(ray.Direction.x, 1 / side);
  EXPECT_DOUBLE_EQ(ray.Direction.y, 0.01 / side);
}

TEST(Turns, TurnEachPairByTheAngle) {
  const double a = 0.7;
  const TVector3D v{3, -2, 5};
  TVector3D z = v, y = v, x = v;
  RotateAboutZ(z, a);  // x' = x cos a + y sin a, y' = y cos a - x sin a
  EXPECT_NEAR(z.x, v.x * std::cos(a) + v.y * std::sin(a), 1e-12);
  EXPECT_NEAR(z.y, v.y * std::cos(a) - v.x * std::sin(a), 1e-12);
  EXPECT_EQ(z.z, v.z);
  RotateAboutY(y, a);  // z in the place of y
  EXPECT_NEAR(y.x, v.x * std::cos(a) + v.z * std::sin(a), 1e-12);
  EXPECT_NEAR(y.z, v.z * std::cos(a) - v.x * std::sin(a), 1e-12);
  EXPECT_EQ(y.y, v.y);
  RotateAboutX(x, a);  // z in the place of y, y in the place of x
  EXPECT_NEAR(x.y, v.y * std::cos(a) + v.z * std::sin(a), 1e-12);
  EXPECT_NEAR(x.z, v.z * std::cos(a) - v.y * std::sin(a), 1e-12);
  EXPECT_EQ(x.x, v.x);

  // A zero divisor becomes 0.0001: (1, 0) turns by a quarter into (0, -1)
  // up to that divisor's tiny error.
  TVector3D quarter{1, 0, 7};
  RotateAboutZ(quarter, std::numbers::pi / 2);
  EXPECT_NEAR(quarter.x, 0, 1e-3);
  EXPECT_NEAR(quarter.y, -1, 1e-6);
  EXPECT_EQ(quarter.z, 7);

  TVector3D p{12, 20, 1};
  // The offset (2, 0) from the pivot turns into (-2, 0), so the result is (8, 20); the tolerance
  // allows for the substituted divisor.
  RotateAboutZAt(p, std::numbers::pi, 10, 20);  // half a turn about (10, 20)
  EXPECT_NEAR(p.x, 8, 1e-2);
  EXPECT_NEAR(p.y, 20, 1e-2);
}

TEST_F(Tables, PerturbNormalTiltsByRoughnessAndDrawsThreeNumbers) {
  // Roughness 0, 1 and -40 leave the normal unchanged and draw no random numbers.
  for (std::int16_t roughness : {0, 1, -40}) {
    TVector3D n{0, 0, -1};
    PerturbNormal(n, roughness);
    EXPECT_EQ(n.z, -1);
    EXPECT_EQ(RandomIndex, 0) << roughness;
  }
  TVector3D n{0, 0.6, -0.8};
  PerturbNormal(n, 50);
  EXPECT_EQ(RandomIndex, 3);
  EXPECT_NEAR(Length(n), 1, 1e-12);
  // Three turns of at most 0.495 radians each.
  const double angle = std::acos(n.y * 0.6 + n.z * -0.8);
  EXPECT_GT(angle, 0);
  EXPECT_LE(angle, 3 * 0.495);
}

}  // namespace
}  // namespace renderlib
