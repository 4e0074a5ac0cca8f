// The reader of the RAW line files of the QRT and Vivid ray tracers: a
// 16-bit width and height, then for each line from the top a 16-bit line
// number and the line's red, green and blue bytes, each a run of width bytes.
// Bytes in, pixels or a reason out.
//
// Lines are placed in file order; their numbers are read and not used.  A
// file that ends early leaves the lines it does not reach black.
#pragma once

#include <cstdint>
#include <span>

#include "editor/pictures/picture_pixels.h"

namespace editor::pictures {

TReadFault ReadRaw(std::span<const std::uint8_t> file, TPixels& picture);

}  // namespace editor::pictures
