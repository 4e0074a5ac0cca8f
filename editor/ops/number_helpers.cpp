#include "editor/ops/number_helpers.h"

#include <charconv>
#include <cmath>
#include <cstring>

std::int16_t ToggleFlag(std::int16_t& flag) {
  flag = flag == 0 ? 1 : 0;
  return flag;
}

char* FormatReal(double x) {
  // The largest double has 309 integer digits; with the sign, the point, five
  // decimals and the terminator 320 characters are plenty.
  static char text[352];
  char* p = text;
  if (x < 0) *p++ = '-';
  const auto [end, ec] = std::to_chars(p, text + sizeof text - 1, std::fabs(x), std::chars_format::fixed, 5);
  if (ec != std::errc()) {
    std::strcpy(text, "0.00000");
    return text;
  }
  *end = '\0';
  return text;
}

int MathErrorHook(TMathError& error) {
  if (error.type == TMathError::Domain && error.name && std::strcmp(error.name, "sqrt") == 0) {
    error.retval = std::sqrt(-error.arg1);
    return 1;
  }
  return 0;
}

double Sqrt(double x) {
  if (x < 0) {
    TMathError error{TMathError::Domain, "sqrt", x, 0.0, std::nan("")};
    MathErrorHook(error);
    return error.retval;
  }
  return std::sqrt(x);
}
