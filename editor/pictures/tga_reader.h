// The TGA reader: uncompressed 24-bit true-colour pictures (image type 2),
// such as the ray tracer and the scene export write.  Bytes in, pixels or a
// reason out.
//
// The image ID and a colour map, if the header announces them, are skipped;
// the origin bits of the image descriptor say whether the first stored row is
// the top row (bit 5 set) or the bottom row (clear), and whether each row is
// stored from its right end (bit 4 set) or its left end (clear).  A file shorter than its
// header says reads 255 for every missing byte, so a trace stopped halfway
// shows its missing lines white.  Compressed, colour-mapped and other depths
// are refused.
#pragma once

#include <cstdint>
#include <span>

#include "editor/pictures/picture_pixels.h"

namespace editor::pictures {

TReadFault ReadTga(std::span<const std::uint8_t> file, TPixels& picture);

}  // namespace editor::pictures
