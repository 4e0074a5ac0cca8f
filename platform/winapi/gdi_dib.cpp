// Device-independent bitmaps: CreateDIBitmap and bitmaps made from the bytes
// of a .BMP file.  Every size and offset is checked against the bytes there
// are; rows the bytes do not reach stay black.
#include <bit>
#include <cstring>

#include "winapi/gdi_internal.h"

static_assert(std::endian::native == std::endian::little,
              "the bitmap structures are read straight from little-endian bytes");

using namespace platform::winapi;

namespace {

using i64 = std::int64_t;

struct DibLayout {
  int width = 0;
  int height = 0;
  bool bottomUp = true;
  int bits = 0;
  i64 stride = 0;  // bytes per row, padded to 4
};

// The layout of a header, or false for one this layer does not draw:
// compressed, of another depth, of no pixels.
bool Layout(const BITMAPINFOHEADER& h, bool allow32, DibLayout& out) {
  if (h.biCompression != BI_RGB) return false;
  const int bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && !(allow32 && bits == 32)) return false;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
  out.width = h.biWidth;
  out.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  out.bottomUp = h.biHeight > 0;
  out.bits = bits;
  out.stride = (i64(out.width) * bits + 31) / 32 * 4;
  return true;
}

// Fills the bitmap from rows of pixels; colors has colorCount entries for
// depths up to 8 bits, and indices beyond it give black.
void Decode(const DibLayout& l, const RGBQUAD* colors, std::size_t colorCount,
            const BYTE* bits, std::size_t bitsSize, platform::Surface& out) {
  auto quad = [](const RGBQUAD& q) {
    return kOpaque | (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
  };
  std::uint32_t palette[256];
  for (std::size_t i = 0; i < 256; ++i) palette[i] = i < colorCount ? quad(colors[i]) : kOpaque;
  const i64 rows = std::min<i64>(l.height, i64(bitsSize) / l.stride);
  for (i64 r = 0; r < rows; ++r) {
    const BYTE* in = bits + r * l.stride;
    std::uint32_t* row = out.Row(int(l.bottomUp ? l.height - 1 - r : r));
    for (int x = 0; x < l.width; ++x) {
      switch (l.bits) {
        case 1: row[x] = palette[(in[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: row[x] = palette[(in[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
        case 8: row[x] = palette[in[x]]; break;
        default: {
          const BYTE* p = in + std::size_t(x) * (l.bits / 8);
          row[x] = kOpaque | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        }
      }
    }
  }
}

std::size_t TableSize(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  const std::size_t full = std::size_t(1) << h.biBitCount;
  return h.biClrUsed && h.biClrUsed < full ? h.biClrUsed : full;
}

}  // namespace

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  if (!header || header->biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
  DibLayout layout;
  if (!Layout(*header, false, layout)) return nullptr;
  const bool fill = init & CBM_INIT;
  if (fill && (!bits || !info || usage != DIB_RGB_COLORS)) return nullptr;
  HBITMAP handle = CreateCompatibleBitmap(dc, layout.width, layout.height);
  platform::Surface* surface = platform::SurfaceOfBitmap(handle);
  if (!surface || surface->width() != layout.width) {
    if (handle) DeleteObject(handle);
    return nullptr;
  }
  if (fill) {
    const auto* colors = reinterpret_cast<const RGBQUAD*>(
        reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize);
    const std::size_t size =
        header->biSizeImage ? header->biSizeImage : std::size_t(layout.stride * layout.height);
    Decode(layout, colors, TableSize(*header), static_cast<const BYTE*>(bits), size, *surface);
  }
  return handle;
}

namespace platform {

HBITMAP CreateBitmapFromBmpFile(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const BYTE*>(data);
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER info;
  if (!bytes || size < sizeof file + sizeof info) return nullptr;
  std::memcpy(&file, bytes, sizeof file);
  std::memcpy(&info, bytes + sizeof file, sizeof info);
  if (file.bfType != 0x4D42 || info.biSize < sizeof info || info.biSize > size - sizeof file)
    return nullptr;
  DibLayout layout;
  if (!Layout(info, true, layout) || file.bfOffBits > size) return nullptr;

  // The colour table follows the header; a short file gives a short table.
  const std::size_t tableAt = sizeof file + info.biSize;
  const std::size_t colorCount = std::min(TableSize(info), (size - tableAt) / sizeof(RGBQUAD));
  RGBQUAD colors[256];
  std::memcpy(colors, bytes + tableAt, colorCount * sizeof(RGBQUAD));

  HBITMAP handle = CreateCompatibleBitmap(nullptr, layout.width, layout.height);
  Surface* surface = SurfaceOfBitmap(handle);
  if (!surface || surface->width() != layout.width) {
    if (handle) DeleteObject(handle);
    return nullptr;
  }
  Decode(layout, colors, colorCount, bytes + file.bfOffBits, size - file.bfOffBits, *surface);
  return handle;
}

}  // namespace platform
