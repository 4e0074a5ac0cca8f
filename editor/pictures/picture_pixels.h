// A picture as a reader found it in a file: its size and its pixels, before
// any bitmap is made of it.
#pragma once

#include <cstddef>
#include <vector>

#include "winapi/types.h"

namespace editor::pictures {

// After a fault the size is what the file claims and Pixels is empty.
struct TPixels {
  int Width = 0;
  int Height = 0;
  std::vector<COLORREF> Pixels;  // Width x Height, rows from the top, each from the left

  COLORREF At(int x, int y) const { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
};

// Why a reader gave no picture.
enum class TReadFault {
  None,
  Unsupported,  // not a file of the kind the reader reads
  NoPicture,    // a size of 0, or too short to hold a size
  TooLarge,     // beyond the layer's bitmap limits
  NoMemory,
};

}  // namespace editor::pictures
