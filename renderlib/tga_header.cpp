#include "renderlib/tga_header.h"

namespace renderlib {

std::array<std::uint8_t, kTgaHeaderSize> TgaHeader(std::int16_t width, std::int16_t height) {
  std::array<std::uint8_t, kTgaHeaderSize> h{};
  h[2] = 2;  // uncompressed true colour
  h[12] = std::uint8_t(std::uint16_t(width) & 0xFF);
  h[13] = std::uint8_t(std::uint16_t(width) >> 8);
  h[14] = std::uint8_t(std::uint16_t(height) & 0xFF);
  h[15] = std::uint8_t(std::uint16_t(height) >> 8);
  h[16] = 24;
  h[17] = 0x20;  // first line at the top
  return h;
}

}  // namespace renderlib
