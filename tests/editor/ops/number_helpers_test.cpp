// ToggleFlag, FormatReal and the square-root rule.
#include "editor/ops/number_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(ToggleFlagTest, ZeroBecomesOneAndEverythingElseZero) {
  const struct {
    std::int16_t in, out;
  } cases[] = {{0, 1}, {1, 0}, {2, 0}, {-1, 0}, {32767, 0}};
  // ToggleFlag both stores and returns the new value, and only 0 becomes 1.
  for (const auto& c : cases) {
    std::int16_t flag = c.in;
    EXPECT_EQ(ToggleFlag(flag), c.out) << c.in;
    EXPECT_EQ(flag, c.out) << c.in;
  }
}

TEST(FormatRealTest, FiveDecimalsWithSignAndNoExponent) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {123.456, "123.45600"},  {0.5, "0.50000"},           {-2.25, "-2.25000"},
      {0.05, "0.05000"},       {0.000004, "0.00000"},      {-0.000004, "-0.00000"},
      {1500, "1500.00000"},    {0.01234, "0.01234"},       {0, "0.00000"},
      {-0.0, "0.00000"},       {10.01, "10.01000"},        {-300, "-300.00000"},
      {2.5e-6, "0.00000"},     {0.123456, "0.12346"},      {1e20, "100000000000000000000.00000"},
  };
  // Values are rounded to five places and never written in exponent form, so 1e20 prints all 21 of
  // its integer digits. A small negative that rounds to zero keeps its minus sign, while -0.0
  // prints without one.
  for (const auto& c : cases) EXPECT_STREQ(FormatReal(c.x), c.text) << c.x;
}

TEST(FormatRealTest, TheLargestDoubleFitsTheBuffer) {
  const std::string text = FormatReal(-1.7976931348623157e308);
  // The largest finite double has 309 integer digits. With the sign, the point and five decimals,
  // the text is 316 characters.
  EXPECT_EQ(text.size(), 1u + 309 + 1 + 5);
  EXPECT_EQ(text.substr(0, 5), "-1797");
  EXPECT_EQ(text.substr(text.size() - 6), ".00000");
}

TEST(FormatRealTest, EveryCallReusesOneBuffer) {
  char* first = FormatReal(1);
  char* second = FormatReal(2);
  // Both calls return the same buffer, so a later call overwrites text that an earlier caller
  // still holds.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "2.00000");
}

TEST(SquareRootRule, NegativeArgumentsGiveTheRootOfTheirMagnitude) {
  EXPECT_EQ(Sqrt(-4), 2);
  EXPECT_EQ(Sqrt(9), 3);
  EXPECT_EQ(Sqrt(-0.25), 0.5);
  // The fifth initialiser is retval. Only a domain error from "sqrt" is handled: retval is set to
  // the root of the magnitude (16 gives 4) and the hook returns 1. Any other error leaves retval
  // and returns 0.
  TMathError sqrtError{TMathError::Domain, "sqrt", -16, 0, 0};
  EXPECT_EQ(MathErrorHook(sqrtError), 1);
  EXPECT_EQ(sqrtError.retval, 4);
  TMathError other{TMathError::Domain, "acos", 2, 0, 7};
  EXPECT_EQ(MathErrorHook(other), 0);
  EXPECT_EQ(other.retval, 7);
  TMathError overflow{TMathError::Overflow, "sqrt", 1e308, 0, 7};
  EXPECT_EQ(MathErrorHook(overflow), 0);
}

}  // namespace
