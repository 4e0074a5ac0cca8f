// The RAW line-file reader.
#include "editor/pictures/raw_reader.h"

#include <new>

#include "editor/pictures/picture_limits.h"

namespace editor::pictures {

TReadFault ReadRaw(std::span<const std::uint8_t> file, TPixels& picture) {
  picture = TPixels{};
  if (file.size() < 4) return TReadFault::NoPicture;
  const int width = file[0] | file[1] << 8;
  const int height = file[2] | file[3] << 8;
  picture.Width = width;
  picture.Height = height;
  if (width == 0 || height == 0) return TReadFault::NoPicture;
  if (!PictureSizeAllowed(width, height)) return TReadFault::TooLarge;
  try {
    picture.Pixels.assign(std::size_t(width) * std::size_t(height), RGB(0, 0, 0));
  } catch (const std::bad_alloc&) {
    return TReadFault::NoMemory;
  }

  const std::size_t w = std::size_t(width);
  std::size_t at = 4;
  for (int y = 0; y < height; ++y) {
    // The line number; a file that ends in it or before it ends the picture.
    if (at > file.size() || file.size() - at < 2) break;
    at += 2;
    // A line cut short by the end of the file is black where bytes are missing.
    auto byte = [&](std::size_t i) { return i < file.size() ? file[i] : std::uint8_t(0); };
    COLORREF* out = picture.Pixels.data() + std::size_t(y) * w;
    for (std::size_t x = 0; x < w; ++x) out[x] = RGB(byte(at + x), byte(at + w + x), byte(at + 2 * w + x));
    at += 3 * w;
  }
  return TReadFault::None;
}

}  // namespace editor::pictures
