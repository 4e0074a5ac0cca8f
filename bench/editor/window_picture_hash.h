// The hash of what a window shows, which the editor's and walker's
// benchmarks report with each redraw and a test keeps as it is.
#pragma once

#include <cstdint>

#include "winapi/gdi.h"
#include "winapi/window.h"

namespace bench {

// FNV-1a over the colour of every pixel of the window's client area, row by
// row.
inline std::uint32_t PictureHash(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  HDC dc = GetDC(window);
  std::uint32_t hash = 2166136261u;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) hash = (hash ^ std::uint32_t(GetPixel(dc, x, y))) * 16777619u;
  ReleaseDC(window, dc);
  return hash;
}

}  // namespace bench
