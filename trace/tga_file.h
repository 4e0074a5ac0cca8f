// The tracer's picture file: 24-bit uncompressed TGA (type 2, no image ID,
// no colour map), origin at the top left, each pixel blue, green, red.
// trace writes the header when a trace starts and each line as it is done.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "renderlib/tga_header.h"

class opstream;
namespace platform {
class Surface;
}

namespace trace {

using renderlib::kTgaHeaderSize;
using renderlib::TgaHeader;

// The picture's name for a drawing: the drawing's name up to the first dot
// of its file name, followed by ".TGA" ("temp.$$$" gives "temp.TGA",
// "room.v2.3d" gives "room.TGA", "scenes.v2/room" gives
// "scenes.v2/room.TGA").  Never the drawing's own name: a drawing that is
// itself named ".TGA" gets ".TGA" added.
std::string TgaFileName(std::string_view drawingName);

void WriteTgaHeader(opstream& out, std::int16_t width, std::int16_t height);
// One line from the three channel buffers, pixels 0 to width - 1.
void WriteTgaLine(opstream& out, const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
                  int width);
// Line y of an image.
void WriteTgaLine(opstream& out, const platform::Surface& image, int y);
// A whole image as a TGA file (replacing any file of the name); true when
// every byte was written.
bool WriteTgaFile(const std::string& path, const platform::Surface& image);

// The picture file of a trace: opened with its header when the trace
// starts, a line added as each is done, closed when the trace stops.  A
// trace stopped before its last line leaves a file whose header gives the
// height of the lines written, so that the file is a whole picture.
class TTgaFile {
 public:
  TTgaFile() = default;
  ~TTgaFile() { Close(); }
  TTgaFile(const TTgaFile&) = delete;
  TTgaFile& operator=(const TTgaFile&) = delete;

  // Replaces any file of the name by one holding the header; false when it
  // cannot be created.
  bool Open(const std::string& path, std::int16_t width, std::int16_t height);
  bool IsOpen() const { return file_ != nullptr; }
  // The next line from the three channel buffers, each width bytes.
  void WriteLine(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue);
  // True when every byte reached the file.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  std::int16_t width_ = 0;
  std::int16_t height_ = 0;
  std::int16_t lines_ = 0;
  bool failed_ = false;
};

}  // namespace trace
