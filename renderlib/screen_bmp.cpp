// The 24-bit BMP screen snapshot.
#include "renderlib/screen_bmp.h"

#include <vector>

#include "owl/streams.h"
#include "renderlib/ray_math.h"
#include "winapi/surface.h"

namespace renderlib {

namespace {
// Little-endian: low byte first, as BMP headers store their numbers.
void Put16(std::uint8_t* at, std::uint32_t v) {
  at[0] = std::uint8_t(v);
  at[1] = std::uint8_t(v >> 8);
}
void Put32(std::uint8_t* at, std::uint32_t v) {
  Put16(at, v & 0xFFFF);
  Put16(at + 2, v >> 16);
}
}  // namespace

// Three bytes per pixel, rounded up to a multiple of 4. Example: width 5 gives 15 + 3 = 18, and 18
// & ~3 = 16.
std::uint32_t BmpRowSize(std::int32_t width) { return (std::uint32_t(width) * 3u + 3u) & ~3u; }

std::array<std::uint8_t, kBmpHeaderSize> ScreenBmpHeader(std::int32_t width, std::int32_t height) {
  std::array<std::uint8_t, kBmpHeaderSize> h{};
  h[0] = 'B';
  h[1] = 'M';
  // File size is the 54 header bytes plus one padded row per screen line; 640 x 480 gives 54 + 480
  // * 1920 = 921654.
  Put32(&h[2], 54u + std::uint32_t(height) * BmpRowSize(width));
  // Pixel data starts right after the headers. The 40-byte information header follows, and a
  // positive height marks bottom-up rows.
  Put32(&h[10], 54);
  Put32(&h[14], 40);
  Put32(&h[18], std::uint32_t(width));
  Put32(&h[22], std::uint32_t(height));
  Put16(&h[26], 1);
  Put16(&h[28], 24);
  // Compression, image size: 0.  Pixels per metre as the screen's size
  // over 0.28.
  Put32(&h[38], std::uint32_t(renderlib::TruncateToInt32(width / 0.28)));
  Put32(&h[42], std::uint32_t(renderlib::TruncateToInt32(height / 0.28)));
  return h;
}

void WriteScreenBmp(opstream& out, const platform::Surface& image, int imageWidth, int imageHeight,
                    std::int32_t screenWidth, std::int32_t screenHeight) {
  const auto header = ScreenBmpHeader(screenWidth, screenHeight);
  out.writeBytes(header.data(), header.size());
  // The copied area is limited both by the requested picture size and by the surface's actual
  // size.
  const int shownWidth = std::min(imageWidth, image.width());
  const int shownHeight = std::min(imageHeight, image.height());
  std::vector<std::uint8_t> row(BmpRowSize(screenWidth), 0);
  // The last screen line is written first, matching the bottom-up header; lines at or past
  // shownHeight stay black, so the picture sits top-left.
  for (std::int32_t y = screenHeight - 1; y >= 0; --y) {
    // Clearing each row leaves pixels past the picture, and the padding bytes, at zero (black).
    std::fill(row.begin(), row.end(), 0);
    if (y < shownHeight) {
      for (int x = 0; x < shownWidth && x < screenWidth; ++x) {
        const COLORREF c = image.Get(x, y);
        // BMP pixels are stored in blue, green, red order.
        row[std::size_t(x) * 3] = GetBValue(c);
        row[std::size_t(x) * 3 + 1] = GetGValue(c);
        row[std::size_t(x) * 3 + 2] = GetRValue(c);
      }
    }
    out.writeBytes(row.data(), row.size());
  }
}

bool SaveScreenBmp(const std::string& path, const platform::Surface& image, int imageWidth, int imageHeight,
                   std::int32_t screenWidth, std::int32_t screenHeight) {
  // Checked before opening, so no file is created for an empty screen.
  if (screenWidth <= 0 || screenHeight <= 0) return false;
  ofpstream out(path.c_str(), platform::FileReplace::Atomic);
  if (!out.is_open()) return false;
  WriteScreenBmp(out, image, imageWidth, imageHeight, screenWidth, screenHeight);
  // The result is whatever close reports.
  return out.close();
}

}  // namespace renderlib
