// The step from a picture read to a bitmap, and back from a bitmap to a
// bitmap object's pixel columns.
//
// A picture becomes a bitmap compatible with a device context (the viewer's
// window, or 0 for the display) through a memory context, the way the viewer
// makes its pictures; a bitmap larger than the picture is black where the
// picture does not reach.
#pragma once

#include <utility>

#include "editor/pictures/gif_reader.h"
#include "editor/pictures/picture_pixels.h"
#include "winapi/gdi.h"

struct TBitmapObject;

namespace editor::pictures {

// A bitmap handle that deletes its bitmap unless it is released.
class TOwnedBitmap {
 public:
  TOwnedBitmap() = default;
  explicit TOwnedBitmap(HBITMAP bitmap) : bitmap_(bitmap) {}
  TOwnedBitmap(TOwnedBitmap&& other) noexcept : bitmap_(other.release()) {}
  TOwnedBitmap& operator=(TOwnedBitmap&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~TOwnedBitmap() { reset(); }

  HBITMAP get() const { return bitmap_; }
  explicit operator bool() const { return bitmap_ != nullptr; }
  HBITMAP release() { return std::exchange(bitmap_, nullptr); }
  void reset(HBITMAP bitmap = nullptr) {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = bitmap;
  }

 private:
  HBITMAP bitmap_ = nullptr;
};

// A bitmap of bitmapWidth x bitmapHeight pixels holding the picture at its
// top left; empty when the layer cannot make one of that size.
TOwnedBitmap MakePictureBitmap(HDC dc, const TPixels& picture, int bitmapWidth, int bitmapHeight);
// A GIF image's bitmap: one column and one row more than the image, each
// pixel the colour table's entry for its index.
TOwnedBitmap MakeGifBitmap(HDC dc, const TGifPicture& record);

// Copies the picture into a bitmap object's pixel store: Columns[x][y] :=
// pixel (x, y) for every x below the record's Width and y below its Height
// that lies inside the bitmap.  Used by the bitmap tool and by "Add bitmap
// from viewer", whose record was made with the picture's size.
void CopyPictureToColumns(HBITMAP picture, TBitmapObject& record);

}  // namespace editor::pictures
