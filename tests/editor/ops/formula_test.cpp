// The formula tokenizer, evaluator and run.
#include "editor/ops/formula.h"

#include <cmath>
#include <string>
#include <utility>

#include "ops_test_support.h"

namespace editor::ops {
namespace {

using namespace testing;

// The tokens the runs have told of so far.
int strangeTold = 0;
// The callback counts each out-of-place token a run reports; TakeStrange reads that count and
// resets it.
const TStrangeToken kStrange = [] { ++strangeTold; };

std::vector<std::string> Tokens(const TFormulaTokens& tk, int which) {
  std::vector<std::string> out;
  // First holds each formula's start index into Token, so First[which + 1] marks where formula
  // which ends.
  for (int i = tk.First[which]; i < tk.First[which + 1]; ++i) out.emplace_back(tk.Token[i]);
  return out;
}

int TakeStrange() { return std::exchange(strangeTold, 0); }

TEST(TokenizeFormula, SplitsTheThreeFormulasIntoOneTable) {
  TFormulaTokens tk;
  // Letters other than t and T are dropped, as is the '.', so "ab.5" leaves only "5".
  TokenizeFormula("12 + t*(3-T)/ab.5", "", "123456789012", &tk);
  using V = std::vector<std::string>;
  EXPECT_EQ(Tokens(tk, 0), (V{"12", "+", "t", "*", "(", "3", "-", "T", ")", "/", "5"}));
  EXPECT_EQ(Tokens(tk, 1), V{});
  // A run of digits longer than a token goes on in the next tokens.
  EXPECT_EQ(Tokens(tk, 2), (V{"123456789", "012"}));
  // 11 tokens come from the first formula, none from the second and 2 from the third.
  EXPECT_EQ(tk.Count, 13);
  // Consecutive number tokens join into one number, which gives the twelve digits back.
  EXPECT_EQ(EvaluateFormulaAt(tk, 2, 0, kStrange), 123456789012.0);
}

TEST(TokenizeFormula, AFullTableTakesNoMore) {
  const std::string many(200, '+');
  TFormulaTokens tk;
  // Each formula is 200 '+' signs. The first fills all kFormulaTokenCount slots, so the second and
  // third start at the end and stay empty. An empty formula evaluates to 0.
  TokenizeFormula(many.c_str(), many.c_str(), "7", &tk);
  EXPECT_EQ(tk.Count, kFormulaTokenCount);
  EXPECT_EQ(tk.First[1], kFormulaTokenCount);
  EXPECT_EQ(tk.First[2], kFormulaTokenCount);
  EXPECT_EQ(EvaluateFormulaAt(tk, 2, 0, kStrange), 0.0);
}

// A dropped '.' joins digits, so "1.5" gives 15. An unclosed bracket is accepted silently, and
// division by zero gives infinity. The strange count is how many tokens the evaluator reports and
// skips.
TEST(EvaluateFormula, ValuesAndTheTokensThatCannotStandWhereTheyAre) {
  const struct {
    const char* formula;
    double value;  // at t = 4
    int strange;
  } cases[] = {
      {"2+3*t", 14, 0},     {"(2+3)*t", 20, 0},  {"t-1-1", 2, 0},     {"-t", -4, 0},
      {"-(t-1)*2", -6, 0},  {"10/4", 2.5, 0},    {"2*-t", -8, 0},     {"", 0, 0},
      {"abc", 0, 0},        {"1.5", 15, 0},      {"(1+2", 3, 0},      {"((t))", 4, 0},
      {"t t", 4, 1},        {"2*", 2, 1},        {")3", 3, 1},        {"2(3)", 2, 3},
      {"*/5", 5, 2},        {"()", 0, 1},        {"t+(", 4, 1},       {"8/0", INFINITY, 0},
  };
  for (const auto& c : cases) {
    TFormulaTokens tk;
    TokenizeFormula(c.formula, "", "", &tk);
    EXPECT_EQ(EvaluateFormulaAt(tk, 0, 4.0, kStrange), c.value) << c.formula;
    EXPECT_EQ(TakeStrange(), c.strange) << c.formula;
  }
}

// The run steps by 1 from -100 and stops before 100. That gives 200 points with x = t, y = t·t and
// z = 1, each carrying the given texture and colour and left unselected.
TEST(EvaluateFormula, TheInitialRangeAddsTwoHundredPoints) {
  auto d = Drawing();
  TFormulaTokens tk;
  TokenizeFormula("t", "t*t", "1", &tk);
  EXPECT_EQ(EvaluateFormula(tk, -100, 100, d.get(), Material(4), 0x00FF00, kStrange), TFormulaOutcome::Added);
  ASSERT_EQ(d->PointCount, 200);
  // t = -100 gives (-100, 10000, 1), and t = 99 gives (99, 9801, 1).
  EXPECT_TRUE(Same(d->PointList[1]->Position, {-100, 10000, 1}));
  EXPECT_TRUE(Same(d->PointList[200]->Position, {99, 9801, 1}));
  EXPECT_EQ(d->PointList[200]->Attributes.Texture, 4);
  EXPECT_EQ(d->PointList[200]->Color, 0x00FF00u);
  EXPECT_EQ(d->PointList[200]->Selected, 0);
}

// Empty, reversed and NaN ranges add nothing and read no formula. Over -2..3 the t = 0 point is
// skipped because y = 1/t. Ranges that are too large or infinite are refused before any token is
// read.
TEST(EvaluateFormula, RangesThatAskForNothingTooMuchOrNoProgress) {
  TFormulaTokens tk;
  TokenizeFormula("t", "1/t", "t)", &tk);  // a bad token: reported once per run
  const struct {
    double from, to;
    std::int32_t points;
    int strange;
    bool refused;
  } cases[] = {
      {5, 5, 0, 0, false},          {6, 5, 0, 0, false},
      {std::nan(""), 5, 0, 0, false}, {-2, 3, 4, 1, false},  // t = 0 divides by zero: no point
      {-1e9, 1e9, 0, 0, true},      {0, INFINITY, 0, 0, true},
      {-INFINITY, 0, 0, 0, true},   {1e20, 1e20 + 65536, 1, 1, false},  // t + 1 is t again
  };
  // Near 1e20, adjacent doubles are 16384 apart, so t + 1 rounds back to t and the run ends after
  // one point.
  for (const auto& c : cases) {
    auto d = Drawing();
    const TFormulaOutcome outcome = EvaluateFormula(tk, c.from, c.to, d.get(), Material(), 1, kStrange);
    EXPECT_EQ(d->PointCount, c.points) << c.from << " " << c.to;
    if (c.refused) {
      EXPECT_EQ(outcome, TFormulaOutcome::TooManyPoints);
      EXPECT_EQ(TakeStrange(), 0) << "the formulas are not read";
    } else {
      EXPECT_EQ(outcome, TFormulaOutcome::Added);
      EXPECT_EQ(TakeStrange(), c.strange) << c.from << " " << c.to;
    }
  }
}

}  // namespace
}  // namespace editor::ops
