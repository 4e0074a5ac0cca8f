// The screen snapshot of trace, render, glimpse and the editor: an
// uncompressed 24-bit BMP of the screen's size with the picture in its
// top-left corner and black elsewhere, rows bottom-up, each row padded to 4
// bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class opstream;
namespace platform {
class Surface;
}

namespace renderlib {

constexpr int kBmpHeaderSize = 54;

// Bytes in one row of a 24-bit BMP of the width.
std::uint32_t BmpRowSize(std::int32_t width);
// File header and information header of a screen of width x height pixels.
std::array<std::uint8_t, kBmpHeaderSize> ScreenBmpHeader(std::int32_t width, std::int32_t height);
// The whole file: headers and rows.  Pixel (x, y) is the image's when x is
// below imageWidth and y below imageHeight (and inside the image), else
// black.
void WriteScreenBmp(opstream& out, const platform::Surface& image, int imageWidth, int imageHeight,
                    std::int32_t screenWidth, std::int32_t screenHeight);
// Writes the file at path, replacing any file of the name only once the new
// one is complete; true when it was written whole.  A screen without pixels
// writes nothing and gives false.
bool SaveScreenBmp(const std::string& path, const platform::Surface& image, int imageWidth, int imageHeight,
                   std::int32_t screenWidth, std::int32_t screenHeight);

}  // namespace renderlib
