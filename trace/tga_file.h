// The tracer's picture file: 24-bit uncompressed TGA (type 2, no image ID,
// no colour map), origin at the top left, each pixel blue, green, red.
// trace writes the header when a trace starts and each line as it is done.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class opstream;
namespace platform {
class Surface;
}

namespace trace {

constexpr int kTgaHeaderSize = 18;

// The picture's name for a drawing: the drawing's name up to the last dot
// of its file name, followed by ".TGA" ("temp.$$$" gives "temp.TGA",
// "scenes.v2/room" gives "scenes.v2/room.TGA").  Never the drawing's own
// name: a drawing that is itself named ".TGA" gets ".TGA" added.
std::string TgaFileName(std::string_view drawingName);

std::array<std::uint8_t, kTgaHeaderSize> TgaHeader(std::int16_t width, std::int16_t height);
void WriteTgaHeader(opstream& out, std::int16_t width, std::int16_t height);
// One line from the three channel buffers, pixels 0 to width - 1.
void WriteTgaLine(opstream& out, const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
                  int width);
// Line y of an image.
void WriteTgaLine(opstream& out, const platform::Surface& image, int y);
// A whole image as a TGA file (replacing any file of the name); true when
// every byte was written.
bool WriteTgaFile(const std::string& path, const platform::Surface& image);

}  // namespace trace
