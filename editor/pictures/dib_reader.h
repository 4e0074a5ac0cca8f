// The Windows bitmap reader: 1, 4 and 8 bits a pixel, uncompressed, with an
// information header of 40 bytes or more (the 108- and 124-byte headers of
// later Windows versions read as their first 40 bytes).  The file is read
// with the Windows file functions, its bits into a zero-filled global block
// in pieces of 16384 bytes, and the bitmap made by CreateDIBitmap.
//
// The colour table holds biClrUsed entries when that is 1 to 2^bits, else
// 2^bits; the bits start at bfOffBits when it lies between the end of the
// information header and the end of the file, else right after the colour
// table.  A negative height is a picture stored from the top row down.
// Bits that the file does not hold read as zero.
#pragma once

#include "editor/pictures/picture_bitmap.h"
#include "winapi/file_handles.h"
#include "winapi/global_memory.h"

namespace editor::pictures {

// The smallest information header that is read as a bitmap.
constexpr DWORD kSmallestDibHeader = 40;

// A bitmap made from a file of this reader's kind, and its size.
struct TDibPicture {
  TOwnedBitmap Bitmap;
  int Width = 0;
  int Height = 0;
};

// Reads the open file (a header of kSmallestDibHeader bytes or more that
// fits in the file: what the caller takes for a bitmap file) into
// picture: 1 when the bitmap was made, 0 for more than 8 bits a pixel, a
// compressed file, a size of 0 or beyond the layer's limits (refused before
// anything is allocated) or a bitmap that cannot be made.  The file's
// position is left anywhere.
int ReadDib(HFILE file, TDibPicture& picture);

// Reads count bytes from the file's position into the block, in pieces of
// at most 16384 bytes; a short read leaves the rest of the block as it was.
void ReadDibBits(HFILE file, HGLOBAL block, DWORD count);

}  // namespace editor::pictures
