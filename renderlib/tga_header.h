// The 18-byte header of the suite's TGA pictures: 24-bit uncompressed true
// colour (type 2), no image ID, no colour map, origin at the top left.
// trace writes its picture with it and the editor its texture pictures.
#pragma once

#include <array>
#include <cstdint>

namespace renderlib {

constexpr int kTgaHeaderSize = 18;

std::array<std::uint8_t, kTgaHeaderSize> TgaHeader(std::int16_t width, std::int16_t height);

}  // namespace renderlib
