// The options file "daxel.ini": 26 values of the options record as raw
// little-endian numbers, 116 bytes, no header:
//   0  draw type, Z-X, Z-Y and X-Y turning switches, reserved word (i16 x 5)
//   10 reserved real (f64), 18 reserved word (i16)
//   20 autosave counter, 24 autosave interval (i32)
//   28 pick tolerance, 36 six reserved reals (f64 x 7)
//   84 point, bar, lines and rect capacities (i32 x 4)
//   100 the four reserved words: first, second, fourth, third (i16 x 4)
//   108 light and triangle capacities (i32 x 2)
// The drawing name, the directories and the other capacities are not in it.
#pragma once

#include "editor/views/frame_state.h"
#include "owl/streams.h"

namespace editor::app {

constexpr const char* kOptionsFileName = "daxel.ini";
constexpr int kOptionsFileSize = 116;

void WriteOptions(opstream& os, const TOptions& options);

// Reads the values in the file's order.  A value the stream does not hold
// in full ends the reading: it and every later value stay as they were.  A
// value the editor cannot use keeps the one it replaces: a draw type that
// names no tool, a turning switch other than 0 or 1, an autosave counter
// below 0, an interval below 1, a pick tolerance that is not above 0 and at
// most 32767 (not a number included), a capacity below 1.  A counter that the interval
// would never reach starts again from 0.
void ReadOptions(ipstream& is, TOptions& options);

}  // namespace editor::app
