// Formula entry: points along a curve given by three formulas of t.
//
// The formula-entry dialog copies the first 19 characters of its three
// formula edits, reads the range of t from its two number edits, and hands
// them to TokenizeFormula and then EvaluateFormula, which adds a point
// (Fx(t), Fy(t), Fz(t)) for t = From, From + 1, ... while t < To.
//
// A formula is made of numbers (digits only: blanks, decimal points and
// other letters are skipped, so "1.5" reads as 15), the variable t or T,
// + - * / and parentheses.  * and / bind tighter than + and -, both from
// left to right; a leading + or - is a sign; parentheses group.  A token
// that cannot be used where it stands is told to the caller (the dialog
// shows "Encountered an strange caracter !") and skipped, once per run; an
// empty formula is 0.
// A t whose coordinates come out infinite or not a number (a division by
// zero) gets no point.
#pragma once

#include <cstdint>
#include <functional>

#include "scene/drawing.h"
#include "winapi/types.h"

constexpr int kFormulaTokenCount = 150;  // tokens of the three formulas together
constexpr int kFormulaTokenSize = 10;    // characters of one token, the terminator included
constexpr int kFormulaTextTaken = 19;    // characters of each formula edit that take part
// The most points one run adds; a range of t that asks for more is refused.
constexpr std::int32_t kFormulaMostPoints = 1000000;

// The token table of the three formulas.  A run of digits longer than a
// token holds goes on in the next token.
struct TFormulaTokens {
  char Token[kFormulaTokenCount][kFormulaTokenSize];  // each zero-terminated
  std::int16_t Count;
  // Fx is tokens First[0] .. First[1] - 1, Fy up to First[2] - 1, Fz up to
  // First[3] - 1 (= Count).
  std::int16_t First[4];
};

// Fills the table from the three formula texts (nullptr counts as empty).
void TokenizeFormula(const char* fx, const char* fy, const char* fz, TFormulaTokens* tokens);

// Told of a token that cannot be used where it stands, once for each as the
// formulas are read: before the run adds any point.
using TStrangeToken = std::function<void()>;

// The value of formula which (0 Fx, 1 Fy, 2 Fz) for t; the tokens it cannot
// use are told to strange.
double EvaluateFormulaAt(const TFormulaTokens& tokens, int which, double t, const TStrangeToken& strange);

enum class TFormulaOutcome {
  Added,          // the run's points (none for an empty range) are added; the drawing warns of one it cannot take
  TooManyPoints,  // the range asks for more than kFormulaMostPoints points: nothing is read or added
};

// Adds the points of the run from..to with the attributes and colour given;
// a t so large that adding 1 no longer changes it ends the run.
TFormulaOutcome EvaluateFormula(const TFormulaTokens& tokens, double from, double to, TDrawing* drawing,
                                TAttributes attributes, COLORREF color, const TStrangeToken& strange);
