// Pictures into bitmaps through a memory context, and bitmaps into pixel
// columns.
#include "editor/pictures/picture_bitmap.h"

#include <algorithm>
#include <cstdint>

#include "scene/records.h"
#include "winapi/surface.h"

namespace editor::pictures {

namespace {

// Makes the bitmap, selects it into a memory context compatible with dc and
// hands the rows of the context's pixels to fill(y, row) for the first rows.
template <class FillRow>
TOwnedBitmap MakeBitmap(HDC dc, int width, int height, int rows, FillRow fill) {
  TOwnedBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
  if (!bitmap) return bitmap;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, bitmap.get());
  platform::Surface* pixels = platform::SurfaceOfDC(memory);
  // A surface that is missing or of another size gives an empty bitmap rather than a partly filled
  // one.
  if (pixels && pixels->width() == width && pixels->height() == height) {
    for (int y = 0; y < rows; ++y) fill(y, pixels->Row(y));
  } else {
    bitmap.reset();
  }
  // The previous object goes back before DeleteDC, so the bitmap is no longer selected when the
  // context is deleted.
  SelectObject(memory, previous);
  DeleteDC(memory);
  return bitmap;
}

}  // namespace

TOwnedBitmap MakePictureBitmap(HDC dc, const TPixels& picture, int bitmapWidth, int bitmapHeight) {
  // Only the columns that both the picture and the bitmap have are copied; pixels beyond them are
  // left as created.
  const int columns = std::min(picture.Width, bitmapWidth);
  return MakeBitmap(dc, bitmapWidth, bitmapHeight, std::min(picture.Height, bitmapHeight),
                    [&](int y, std::uint32_t* row) {
                      const COLORREF* in = picture.Pixels.data() + std::size_t(y) * std::size_t(picture.Width);
                      for (int x = 0; x < columns; ++x) row[x] = platform::Surface::FromColorRef(in[x]);
                    });
}

TOwnedBitmap MakeGifBitmap(HDC dc, const TGifPicture& record) {
  // Entries past the colour table stay 0; an index never reaches past 255, as it is one byte.
  std::uint32_t palette[256] = {};
  for (std::size_t i = 0; i < record.ColorTable.size() && i < 256; ++i) {
    const TGifColor& c = record.ColorTable[i];
    palette[i] = platform::Surface::FromColorRef(RGB(BYTE(c.Red), BYTE(c.Green), BYTE(c.Blue)));
  }
  const int width = record.PixelWidth;
  // Only PixelHeight rows and width columns are filled, which leaves the extra row and column
  // unfilled.
  return MakeBitmap(dc, width + 1, record.PixelHeight + 1, record.PixelHeight,
                    [&](int y, std::uint32_t* row) {
                      const std::uint8_t* in = record.Row(y);
                      for (int x = 0; x < width; ++x) row[x] = palette[in[x]];
                    });
}

void CopyPictureToColumns(HBITMAP picture, TBitmapObject& record) {
  if (!picture || !record.Columns) return;
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, picture);
  // A null previous object means the selection failed, and then nothing is copied.
  if (const platform::Surface* pixels = platform::SurfaceOfDC(memory); pixels && previous) {
    const int width = std::min<int>(record.Width, pixels->width());
    const int height = std::min<int>(record.Height, pixels->height());
    // The store is column-major: x picks the column and y the pixel within it.
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) record.Columns[x][y] = pixels->Get(x, y);
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
}

}  // namespace editor::pictures
