// The Windows bitmap reader.
#include "editor/pictures/dib_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/pictures/picture_limits.h"

namespace editor::pictures {

namespace {

// The file header's fixed size in bytes; the information header always starts at this offset,
// whatever size biSize gives.
constexpr LONG kFileHeaderSize = 14;
constexpr DWORD kPiece = 16384;

// Reads count bytes at offset; the bytes the file does not hold stay zero.
void ReadAt(HFILE file, std::int64_t offset, void* out, UINT count) {
  // The buffer is zeroed first, so a seek that fails or a read that stops short leaves zeros in
  // place of the missing bytes.
  std::memset(out, 0, count);
  if (offset < 0 || offset > INT32_MAX || _llseek(file, LONG(offset), FILE_BEGIN) != LONG(offset)) return;
  _lread(file, out, count);
}

}  // namespace

void ReadDibBits(HFILE file, HGLOBAL block, DWORD count) {
  auto* bits = static_cast<BYTE*>(GlobalLock(block));
  if (!bits) return;
  for (DWORD done = 0; done < count;) {
    const UINT piece = UINT(std::min(count - done, kPiece));
    const UINT read = _lread(file, bits + done, piece);
    // A short read ends the loop, so the rest of the block keeps the zeros GHND gave it.
    if (read == UINT(HFILE_ERROR) || read < piece) break;
    done += read;
  }
  GlobalUnlock(block);
}

int ReadDib(HFILE file, TDibPicture& picture) {
  picture = TDibPicture{};
  const std::int64_t fileSize = _llseek(file, 0, FILE_END);
  BITMAPFILEHEADER fileHeader;
  BITMAPINFOHEADER header;
  ReadAt(file, 0, &fileHeader, sizeof fileHeader);
  ReadAt(file, kFileHeaderSize, &header, sizeof header);

  // Only what CreateDIBitmap can draw, and only sizes the layer can hold.
  const std::int64_t headerEnd = kFileHeaderSize + std::int64_t(header.biSize);
  // Header bytes beyond the file were zeroed by ReadAt and give biSize 0; a header end past the
  // file's end is refused here.
  if (header.biBitCount > 8 || header.biCompression != BI_RGB || headerEnd > fileSize) return 0;
  const std::int64_t width = header.biWidth;
  const std::int64_t height = header.biHeight < 0 ? -std::int64_t(header.biHeight) : header.biHeight;
  if (width <= 0 || height <= 0 || !PictureSizeAllowed(width, height)) return 0;

  // The working copy: the first 40 bytes of the header, then the colour table.
  const DWORD fullTable = DWORD(1) << header.biBitCount;
  // biClrUsed 0 or above 2^bits gives the full table; for example 8 bits with biClrUsed 300 gives
  // 256 entries.
  const DWORD colors = header.biClrUsed >= 1 && header.biClrUsed <= fullTable ? header.biClrUsed : fullTable;
  std::vector<BYTE> dibInfo(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
  ReadAt(file, headerEnd, dibInfo.data() + sizeof header, UINT(colors * sizeof(RGBQUAD)));
  // Rows are padded to 4 bytes: 10 pixels at 4 bits give (40 + 31) / 32 * 4 = 8 bytes a row.
  const std::int64_t stride = (width * header.biBitCount + 31) / 32 * 4;
  // The working copy always claims a 40-byte header, so 108- and 124-byte headers are read as
  // their first 40 bytes.
  header.biSize = sizeof header;
  header.biClrUsed = colors;
  header.biSizeImage = DWORD(height * stride);
  std::memcpy(dibInfo.data(), &header, sizeof header);

  std::int64_t bitsAt = headerEnd + std::int64_t(colors) * std::int64_t(sizeof(RGBQUAD));
  // Otherwise the bits are taken to follow the colour table directly.
  if (fileHeader.bfOffBits >= headerEnd && fileHeader.bfOffBits < fileSize) bitsAt = fileHeader.bfOffBits;

  // GHND zero-fills the block, so bits that the file does not hold read as zero.
  HGLOBAL block = GlobalAlloc(GHND, header.biSizeImage);
  if (!block) return 0;
  // A failed seek skips reading, and the picture is then made from an all-zero block.
  if (_llseek(file, LONG(bitsAt), FILE_BEGIN) == LONG(bitsAt)) ReadDibBits(file, block, header.biSizeImage);

  // The bitmap is made compatible with the display, not with the viewer's window.
  HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const void* bits = GlobalLock(block);
  picture.Bitmap.reset(CreateDIBitmap(display, &header, CBM_INIT, bits,
                                      reinterpret_cast<const BITMAPINFO*>(dibInfo.data()), DIB_RGB_COLORS));
  DeleteDC(display);
  GlobalUnlock(block);
  GlobalFree(block);
  if (!picture.Bitmap) return 0;
  picture.Width = int(width);
  picture.Height = int(height);
  return 1;
}

}  // namespace editor::pictures
