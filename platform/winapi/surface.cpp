// Surfaces: a plain pixel grid; the PNG writer is in qt/surface_qt.cpp.
#include "winapi/surface.h"

#include <algorithm>

namespace platform {

// Negative sizes are clamped to 0, giving an empty pixel grid.
Surface::Surface(int width, int height, COLORREF fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * height_, FromColorRef(fill)) {}

Surface::Surface(int width, int height, COLORREF fill, std::vector<std::uint32_t>&& storage)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(storage)) {
  // assign reuses the given storage's capacity when it holds enough; its old contents are replaced
  // by the fill.
  pixels_.assign(std::size_t(width_) * height_, FromColorRef(fill));
}

void Surface::Resize(int width, int height, COLORREF fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size keeps every pixel and ignores fill.
  if (width == width_ && height == height_) return;
  std::vector<std::uint32_t> grown(std::size_t(width) * height, FromColorRef(fill));
  const int w = std::min(width, width_), h = std::min(height, height_);
  // Row reads the old width here because width_ changes only after the swap; for example, 4 x 3 to
  // 2 x 5 copies the first 2 pixels of rows 0 to 2, and rows 3 and 4 take the fill.
  for (int y = 0; y < h; ++y) std::copy_n(Row(y), w, grown.data() + std::size_t(y) * width);
  pixels_.swap(grown);
  width_ = width;
  height_ = height;
}

}  // namespace platform
