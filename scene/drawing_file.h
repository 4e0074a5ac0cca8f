// The .3d drawing file, the one scene format of the whole suite.
//
// Little-endian, no padding, no headers, no version:
//   0    14  "Daxel-3D File" and a zero byte
//   14   52  thirteen i32 counts: point, rect, bar, lines, bitmap, bol, box,
//            tag, light, solidbox, triangle, texturebitmap, disc
//   66   ..  the records, kind by kind: disc, bol, light, tag, box, solidbox,
//            point, bitmap, lines, rect, bar, triangle, texturebitmap
//   end-150  the walls block
// A vector is three f64; the material block is 24 bytes in an order of its
// own.  Each block reader and writer below moves exactly one block's bytes
// and returns the stream.  The tag readers move only the position (the
// caller moves the 100 text bytes); the bitmap readers only the 130-byte
// header (the caller moves the pixels and the 100-byte name block).
#pragma once

#include <cstdint>

#include "owl/streams.h"
#include "scene/records.h"

// Sizes of the blocks in the file.
constexpr int kMagicSize = 14;
constexpr int kCountsSize = 13 * 4;
constexpr int kVectorSize = 24;
constexpr int kAttributesSize = 24;
constexpr int kDiscBodySize = 278;
constexpr int kBolBodySize = 64;
constexpr int kTagBodySize = 124;
constexpr int kBoxBodySize = 222;
constexpr int kPointBodySize = 54;
constexpr int kBitmapHeaderSize = 130;
constexpr int kBitmapNameBlockSize = 100;
constexpr int kLineBodySize = 78;
constexpr int kRectBodySize = 126;
constexpr int kTriangleBodySize = 102;
constexpr int kWallsSize = 150;
constexpr int kEmptyFileSize = kMagicSize + kCountsSize + kWallsSize;  // 216

extern const char kDrawingMagic[kMagicSize];  // "Daxel-3D File" and its zero

ipstream& ReadVector3D(ipstream& is, TVector3D& v);
opstream& WriteVector3D(opstream& os, const TVector3D& v);
ipstream& ReadAttributes(ipstream& is, TAttributes& a);
opstream& WriteAttributes(opstream& os, const TAttributes& a);
ipstream& ReadDiscObject(ipstream& is, TDiscObject& d);
opstream& WriteDiscObject(opstream& os, const TDiscObject& d);
ipstream& ReadBolObject(ipstream& is, TBolObject& b);  // bols and lamps
opstream& WriteBolObject(opstream& os, const TBolObject& b);
ipstream& ReadTagPosition(ipstream& is, TTagObject& t);
opstream& WriteTagPosition(opstream& os, const TTagObject& t);
ipstream& ReadBoxObject(ipstream& is, TBoxObject& b);  // boxes and solid boxes
opstream& WriteBoxObject(opstream& os, const TBoxObject& b);
ipstream& ReadPointObject(ipstream& is, TPointObject& p);
opstream& WritePointObject(opstream& os, const TPointObject& p);
ipstream& ReadBitmapHeader(ipstream& is, TBitmapObject& b);  // both bitmap kinds
opstream& WriteBitmapHeader(opstream& os, const TBitmapObject& b);
ipstream& ReadLineObject(ipstream& is, TLineObject& l);
opstream& WriteLineObject(opstream& os, const TLineObject& l);
ipstream& ReadRectObject(ipstream& is, TRectObject& r);
opstream& WriteRectObject(opstream& os, const TRectObject& r);
ipstream& ReadBarObject(ipstream& is, TBarObject& b);
opstream& WriteBarObject(opstream& os, const TBarObject& b);
ipstream& ReadTriangleObject(ipstream& is, TTriangleObject& t);
opstream& WriteTriangleObject(opstream& os, const TTriangleObject& t);
ipstream& ReadWalls(ipstream& is, TWalls& w);
opstream& WriteWalls(opstream& os, const TWalls& w);

// Pixel-store columns that a file brings no pixels for.  Every column of a
// real picture has at least one four-byte pixel in the file, so those
// columns are bounded by the file's size; only pictures of no height bring
// none, yet each of their columns still costs a pointer and spare pixels:
// a few hundred bytes of file could claim gigabytes.  One read of a file
// takes at most 2^20 of them, over all its bitmaps; Take is false for the
// bitmap that would go beyond.
class PixellessColumns {
 public:
  bool Take(const TBitmapObject& b) {
    if (b.Height > 0 || b.Width <= 0) return true;
    if (std::uint64_t(b.Width) > left_) return false;
    left_ -= std::uint64_t(b.Width);
    return true;
  }

 private:
  std::uint64_t left_ = std::uint64_t(1) << 20;
};

// The parts of a record body that the block readers leave to their caller,
// shared by every loader of the suite.
//   ReadTagText: the 100 text bytes; terminated in the last byte when none of
//     them is zero.
//   ReadBitmapPixels: Width x Height pixels, column after column, into a
//     store that holds them.
//   ReadBitmapNameBlock: the 100-byte name block: Name (terminated like a
//     tag's text) and, when overCorner is set, its last 20 bytes over the
//     first 20 bytes of Corner[0] as stored.
void ReadTagText(ipstream& is, TTagObject& t);
void WriteTagText(opstream& os, const TTagObject& t);
void ReadBitmapPixels(ipstream& is, TBitmapObject& b);
void WriteBitmapPixels(opstream& os, const TBitmapObject& b);
void ReadBitmapNameBlock(ipstream& is, TBitmapObject& b, bool overCorner = true);
void WriteBitmapNameBlock(opstream& os, const TBitmapObject& b);

// 1 when the file can be opened for reading, else 0; shows nothing.
std::int16_t FileExists(const char* path);
