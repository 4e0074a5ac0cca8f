// Small routines that much of the editor shares.
#pragma once

#include <cstdint>

// Stores 1 if the flag was 0 and 0 for any other value; returns the new value.
std::int16_t ToggleFlag(std::int16_t& flag);

// x with exactly five decimals ("123.45600", "-0.00000", "1500.00000"): no
// exponent, no separators, "-" whenever x < 0.  The text lives in one static
// buffer that the next call overwrites; it holds every finite double.
char* FormatReal(double x);

// The maths-error record the square-root rule works on.
struct TMathError {
  enum Kind { Domain = 1, Singularity, Overflow, Underflow, TotalLoss, PartialLoss };
  int type;
  const char* name;  // the failing function, "sqrt"
  double arg1;
  double arg2;
  double retval;  // what the failing call returns
};

// The editor's hook for floating-point library errors: a domain error of
// "sqrt" gets the root of the negated argument as its result and counts as
// handled (returns 1); anything else is left to the default handling (0).
int MathErrorHook(TMathError& error);

// The square root the editor computes with: the library's root, with a
// negative argument passed through MathErrorHook, so sqrt(-4) gives 2.
double Sqrt(double x);
