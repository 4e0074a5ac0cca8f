// The four picture files, each from its path to a bitmap with its size, or
// to the text of the box that says why there is none.  No window: the
// viewer's imports, the probe program and the fuzz targets all read through
// these.
//
// A damaged GIF whose image was partly decoded gives its bitmap and a
// problem text both; the viewer takes the picture and shows the text.
#pragma once

#include <string>
#include <string_view>

#include "editor/pictures/picture_bitmap.h"

namespace editor::pictures {

enum class TLoadFault {
  None,
  CannotOpen,
  NotThisFormat,  // a bitmap file's header is under 40 bytes: not a BMP
  Refused,        // the file holds no picture this reader can show
  Damaged,        // a GIF image cut short: the bitmap holds what was decoded
};

struct TPictureLoad {
  TOwnedBitmap Bitmap;  // the new picture; empty when there is none
  int Width = 0;        // the picture's size; a GIF's bitmap has a column
  int Height = 0;       // and a row more
  TLoadFault Fault = TLoadFault::None;
  std::string Problem;  // the box's text; empty when nothing went wrong
};

// The bitmaps are compatible with dc (0: the display).
TPictureLoad LoadGifPicture(std::string_view path, HDC dc = nullptr);
TPictureLoad LoadBmpPicture(std::string_view path);
TPictureLoad LoadTgaPicture(std::string_view path, HDC dc = nullptr);
TPictureLoad LoadRawPicture(std::string_view path, HDC dc = nullptr);

// The text for a picture beyond the layer's limits.
std::string TooLargeText(long long width, long long height);

}  // namespace editor::pictures
