// Colour weights that fade below the normal floats: the whole-number
// conversions that stand in for the processor's own there must give its
// results to the bit, ties and signs included.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "renderlib/ray_math.h"

namespace renderlib {
namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(FadedWeights, ConvertAsTheProcessorDoes) {
  // Every 97th mantissa below the normal floats and the ends of the range,
  // each with halfway points (the ties go to even) and points just off them.
  std::vector<std::uint32_t> mantissas = {0, 1, 2, 3, 0x7FFFFE, 0x7FFFFF, 0x800000};
  for (std::uint32_t m = 5; m < 0x800000; m += 97) mantissas.push_back(m);
  for (const std::uint32_t m : mantissas)
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float c = std::bit_cast<float>(m | sign);
      const long double widened = WidenFloat(c);
      EXPECT_EQ(widened, (long double)c) << m;
      EXPECT_EQ(std::signbit(widened), std::signbit(c)) << m;
      for (const long double part : {0.0L, 0.5L, 0.25L, 0.75L, 0.5L - 0x1p-40L, 0.5L + 0x1p-40L}) {
        const long double x = (sign ? -1 : 1) * ((long double)m + part) * 0x1p-149L;
        ASSERT_EQ(Bits(RoundToFloat(x)), Bits(float(x))) << m << " + " << double(part);
      }
    }
  // Products as the colour arithmetic makes them, across the whole range.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 200000; ++i) {
    const long double x = std::ldexp((long double)(rng() >> 1) * 0x1p-63L, int(rng() % 300) - 200);
    ASSERT_EQ(Bits(RoundToFloat(x)), Bits(float(x))) << double(x);
  }
  EXPECT_EQ(Bits(RoundToFloat(-0.0L)), 0x80000000u);
  EXPECT_EQ(Bits(RoundToFloat(0x1p-151L)), 0u);  // below half the least float
  EXPECT_EQ(Bits(RoundToFloat(0x1p-150L)), 0u);  // half of it: even
}

TEST(FadedWeights, ModulatingAFadedWeightGivesTheExtendedProduct) {
  TFloatColor weight{std::bit_cast<float>(0x00012345u), 3e-39f, -0.0f};
  ModulateColor(weight, 230.0f, 17.5f, 99.0f, 0.37f);
  constexpr long double kBy256 = 1.0L / 256;
  EXPECT_EQ(Bits(weight.Red), Bits(float((long double)std::bit_cast<float>(0x00012345u) * 230.0f * 0.37f * kBy256)));
  EXPECT_EQ(Bits(weight.Green), Bits(float((long double)3e-39f * 17.5f * 0.37f * kBy256)));
  EXPECT_EQ(Bits(weight.Blue), 0x80000000u);
}

}  // namespace
}  // namespace renderlib
