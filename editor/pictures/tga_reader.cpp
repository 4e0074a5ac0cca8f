// The TGA reader.
#include "editor/pictures/tga_reader.h"

#include <algorithm>
#include <new>

#include "editor/pictures/picture_limits.h"

namespace editor::pictures {

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr int kTrueColor = 2;    // image type: uncompressed true colour
constexpr int kRightFirst = 0x10;  // image descriptor: each row is stored from its right end
constexpr int kTopFirst = 0x20;    // image descriptor: the first stored row is the top one

}  // namespace

TReadFault ReadTga(std::span<const std::uint8_t> file, TPixels& picture) {
  picture = TPixels{};
  if (file.size() < kHeaderSize) return TReadFault::Unsupported;
  auto word = [&](std::size_t at) { return int(file[at] | file[at + 1] << 8); };
  const int idLength = file[0];
  const int colorMapType = file[1];
  const int imageType = file[2];
  const int colorMapLength = word(5);
  const int colorMapEntryBits = file[7];
  const int width = word(12);
  const int height = word(14);
  const int depth = file[16];
  const bool rightFirst = file[17] & kRightFirst;
  const bool topFirst = file[17] & kTopFirst;
  if (imageType != kTrueColor || depth != 24 || colorMapType > 1) return TReadFault::Unsupported;
  picture.Width = width;
  picture.Height = height;
  if (width == 0 || height == 0) return TReadFault::NoPicture;
  if (!PictureSizeAllowed(width, height)) return TReadFault::TooLarge;
  try {
    picture.Pixels.resize(std::size_t(width) * std::size_t(height));
  } catch (const std::bad_alloc&) {
    return TReadFault::NoMemory;
  }

  // A true-colour file may still carry a colour map; nothing uses it.
  std::size_t at = kHeaderSize + std::size_t(idLength);
  if (colorMapType == 1) at += std::size_t(colorMapLength) * std::size_t((colorMapEntryBits + 7) / 8);

  const std::size_t rowBytes = std::size_t(width) * 3;
  for (int r = 0; r < height; ++r, at += rowBytes) {
    COLORREF* out = picture.Pixels.data() + std::size_t(topFirst ? r : height - 1 - r) * std::size_t(width);
    if (at < file.size() && file.size() - at >= rowBytes) {
      const std::uint8_t* in = file.data() + at;
      for (int x = 0; x < width; ++x, in += 3) out[x] = RGB(in[2], in[1], in[0]);
    } else {
      // Bytes past the end of the file count as 255.
      auto byte = [&](std::size_t i) { return i < file.size() ? file[i] : std::uint8_t(255); };
      for (int x = 0; x < width; ++x) {
        const std::size_t p = at + std::size_t(x) * 3;
        out[x] = RGB(byte(p + 2), byte(p + 1), byte(p));
      }
    }
    if (rightFirst) std::reverse(out, out + width);
  }
  return TReadFault::None;
}

}  // namespace editor::pictures
