// A window device context over a surface of its own, for the GDI tests.
#pragma once

#include <gtest/gtest.h>

#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace gdi_test {

struct Canvas {
  explicit Canvas(int width = 40, int height = 30, COLORREF fill = 0x808080)
      : surface(width, height, fill), dc(platform::CreateSurfaceDC(&surface)) {}
  ~Canvas() { platform::DeleteSurfaceDC(dc); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Pixels that differ from `fill`, as (x, y) pairs in row order.
  std::vector<std::pair<int, int>> Changed(COLORREF fill) const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (surface.Get(x, y) != fill) out.emplace_back(x, y);
    return out;
  }
  bool SameAs(const platform::Surface& other) const {
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (surface.Get(x, y) != other.Get(x, y)) return false;
    return true;
  }

  platform::Surface surface;
  HDC dc;
};

}  // namespace gdi_test
