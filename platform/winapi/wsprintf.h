// The system's own string formatter.
//
// wsprintf writes the format with its arguments into buffer and returns the
// number of characters written, the terminating zero not counted.  As in
// the system, the output stops at 1024 bytes with its zero (the buffer must
// hold that much, or as much as the text needs), and the conversions
// are %[-][#][0][width][.precision][h|l]type with the types c, d, i, u, x,
// X and s, and %% for a percent sign.  Integers are 32 bits with or without
// "l" ("h" takes the low 16 bits); "#" puts 0x before a hexadecimal number;
// the precision of %s cuts the text, of a number gives its least digits; a
// null text prints "(null)".  An unknown type is copied as it stands.
//
// Implements: wsprintf, wvsprintf.
// Leaves out: real numbers and pointers, which the system's formatter has
//   not either; %S and other wide-character forms.
#pragma once

#include <cstdarg>

#include "winapi/types.h"

constexpr int kWsprintfLimit = 1024;

int wsprintf(LPSTR buffer, LPCSTR format, ...);
int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments);
