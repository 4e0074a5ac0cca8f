// The .3d loader of the programs that keep a drawing only to show it
// (render, glimpse, walker): the file straight into a drawing container of
// the loader's own making, lists sized to the file's counts.
//
// Messages, in the order a load can give them:
//   "\n\nCould not open file" (Error, owned by the caller's window) before
//     anything is read;
//   "\n\nFile is not a 3-D daxel file" (Error, exclamation, no owner) when
//     the first 14 bytes are not the magic;
//   "\n\nFile is damaged or incomplete" (Error, exclamation, the window) when
//     the counts cannot all be in the file or the file ends early;
//   "No lamps defined, you may not see anything." (Warning, exclamation, the
//     window) after the counts and before any record is read;
//   "\n\nNot enough memory to read the whole file" when a list, a record or
//     a pixel store cannot be had.
// The file is never written or deleted, and the whole of it is read before
// LoadDrawing returns.  The drawing being built belongs to the loader until
// it is complete: whatever runs while a message box is up (the timers of a
// running picture) cannot reach it.
#pragma once

#include <cstdint>
#include <memory>

#include "scene/drawing.h"
#include "winapi/types.h"

namespace renderlib {

// The whole drawing of the file at path, or null after a message.  Every
// record, every bitmap's pixels and the walls block come from the file;
// derived fields stay zero.  Each list holds its kind's records in slots 1
// to count with room for no more (bars for nine more); texture bitmaps
// carry one spare column and pixel, picture bitmaps two, all zero.
std::unique_ptr<TDrawing> LoadDrawing(const char* path, HWND owner);

// Sum of the BitmapPoints of the picture bitmaps (texture bitmaps left
// out), as the statistics dialogs show it: wraps past 2^31 as a 32-bit sum.
std::int32_t BitmapPointsSum(const TDrawing& drawing);

}  // namespace renderlib
