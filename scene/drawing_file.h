// The .3d drawing file, the one scene format of the whole suite.
//
// Little-endian, no padding, no headers, no version:
//   0    14  "Daxel-3D File" and a zero byte
//   14   52  thirteen i32 counts: point, rect, bar, lines, bitmap, bol, box,
//            tag, light, solidbox, triangle, texturebitmap, disc
//   66   ..  the records, kind by kind: disc, bol, light, tag, box, solidbox,
//            point, bitmap, lines, rect, bar, triangle, texturebitmap
//   end-150  the walls block
// A record is one block of stored fields (below), except a bitmap's: a
// 130-byte header block, Width x Height pixels column after column, and a
// 100-byte name block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "owl/streams.h"
#include "scene/kinds.h"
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

namespace scene {

// The kinds in the order of the file's counts, and of its records.
using TFileCountOrder =
    TKindOrder<TPointKind, TRectKind, TBarKind, TLinesKind, TBitmapKind, TBolKind, TBoxKind, TTagKind, TLightKind,
               TSolidBoxKind, TTriangleKind, TTextureBitmapKind, TDiscKind>;
using TFileRecordOrder =
    TKindOrder<TDiscKind, TBolKind, TLightKind, TTagKind, TBoxKind, TSolidBoxKind, TPointKind, TBitmapKind,
               TLinesKind, TRectKind, TBarKind, TTriangleKind, TTextureBitmapKind>;

// ---- the stored fields of each block ----------------------------------------------
// One list per block, in file order, for reading and writing alike:
// Fields(block, f) calls f with every stored field of the block (of a const
// block for writing).  A field is a number, a block, an array of either, or
// a text field.  Fields not named are not stored.

template <typename T, typename Block>
concept StoredAs = std::is_same_v<std::remove_const_t<T>, Block>;

// Rects, bars, triangles and boxes store the same fields.
template <typename T>
concept CornerRecord = StoredAs<T, TRectObject> || StoredAs<T, TBarObject> || StoredAs<T, TTriangleObject> ||
                       StoredAs<T, TBoxObject>;

// A fixed-size text field: its characters up to the terminator, then zeros
// (a field that lost its terminator in memory still gets one in the file).
// Read back, it is terminated in its last byte when none of its bytes is
// zero.
template <typename Char>
struct TTextField {
  Char* chars;
  std::size_t size;
};
template <typename Char, std::size_t N>
constexpr TTextField<Char> TextField(Char (&chars)[N]) {
  return {chars, N};
}

template <StoredAs<TVector3D> V, typename F>
constexpr void Fields(V& v, F&& f) {
  f(v.x, v.y, v.z);
}
template <StoredAs<TAttributes> A, typename F>
constexpr void Fields(A& a, F&& f) {
  f(a.Diffusity, a.Refraction, a.Reflection, a.ColorUsage, a.Texture, a.Absorption, a.Mapping, a.Roughness);
}
template <StoredAs<TWalls> W, typename F>
constexpr void Fields(W& w, F&& f) {
  f(w.FloorAttributes, w.SkyAttributes, w.BackAttributes, w.LeftAttributes, w.RightAttributes, w.FloorColor,
    w.SkyColor, w.BackColor, w.LeftColor, w.RightColor, w.UseFloor, w.UseBack, w.UseSky, w.UseLeft, w.UseRight);
}
template <StoredAs<TDiscObject> D, typename F>
constexpr void Fields(D& d, F&& f) {
  f(d.Rim, d.Normal, d.Center, d.Attributes, d.Radius, d.Color, d.Selected);
}
// Bols and lamps.
template <StoredAs<TBolObject> B, typename F>
constexpr void Fields(B& b, F&& f) {
  f(b.Center, b.Attributes, b.Radius, b.Color, b.Selected, b.BolType);
}
template <StoredAs<TTagObject> T, typename F>
constexpr void Fields(T& t, F&& f) {
  f(t.Position, TextField(t.Text));
}
template <CornerRecord R, typename F>
constexpr void Fields(R& r, F&& f) {
  f(r.Corner, r.Attributes, r.Color, r.Selected);
}
template <StoredAs<TPointObject> P, typename F>
constexpr void Fields(P& p, F&& f) {
  f(p.Position, p.Attributes, p.Color, p.Selected);
}
// The header of both bitmap kinds.
template <StoredAs<TBitmapObject> B, typename F>
constexpr void Fields(B& b, F&& f) {
  f(b.Corner, b.Attributes, b.BitmapPoints, b.Selected, b.Width, b.Height);
}
template <StoredAs<TLineObject> L, typename F>
constexpr void Fields(L& l, F&& f) {
  f(l.Start, l.End, l.Attributes, l.Color, l.Selected);
}

// Moves a block's stored fields, exactly its bytes, in and out of a stream.
class TBlockReader {
 public:
  explicit TBlockReader(ipstream& is) : is_(is) {}
  template <typename... T>
  void operator()(T&&... fields) {
    (Read(fields), ...);
  }

 private:
  template <typename T>
  void Read(T& field) {
    if constexpr (std::is_arithmetic_v<T>) {
      is_ >> field;
    } else if constexpr (std::is_array_v<T>) {
      for (auto& element : field) Read(element);
    } else {
      Fields(field, *this);
    }
  }
  void Read(TTextField<char> text);

  ipstream& is_;
};

class TBlockWriter {
 public:
  explicit TBlockWriter(opstream& os) : os_(os) {}
  template <typename... T>
  void operator()(const T&... fields) {
    (Write(fields), ...);
  }

 private:
  template <typename T>
  void Write(const T& field) {
    if constexpr (std::is_arithmetic_v<T>) {
      os_ << field;
    } else if constexpr (std::is_array_v<T>) {
      for (const auto& element : field) Write(element);
    } else {
      Fields(field, *this);
    }
  }
  void Write(TTextField<const char> text);

  opstream& os_;
};

template <typename Block>
ipstream& ReadBlock(ipstream& is, Block& block) {
  Fields(block, TBlockReader(is));
  return is;
}
template <typename Block>
opstream& WriteBlock(opstream& os, const Block& block) {
  Fields(block, TBlockWriter(os));
  return os;
}

// Counts the bytes of a block's stored fields.
class TBlockSize {
 public:
  template <typename... T>
  constexpr void operator()(const T&... fields) {
    (Add(fields), ...);
  }
  constexpr std::size_t Bytes() const { return bytes_; }

 private:
  template <typename T>
  constexpr void Add(const T& field) {
    if constexpr (std::is_arithmetic_v<T>) {
      bytes_ += sizeof(T);
    } else if constexpr (std::is_array_v<T>) {
      for (const auto& element : field) Add(element);
    } else {
      Fields(field, *this);
    }
  }
  template <typename Char>
  constexpr void Add(const TTextField<Char>& text) {
    bytes_ += text.size;
  }

  std::size_t bytes_ = 0;
};

// The bytes a block takes in the file.
template <typename Block>
constexpr std::size_t StoredSize() {
  Block block{};
  TBlockSize size;
  Fields(block, size);
  return size.Bytes();
}

static_assert(StoredSize<TVector3D>() == kVectorSize && StoredSize<TAttributes>() == kAttributesSize);
static_assert(StoredSize<TDiscObject>() == kDiscBodySize && StoredSize<TBolObject>() == kBolBodySize);
static_assert(StoredSize<TTagObject>() == kTagBodySize && StoredSize<TBoxObject>() == kBoxBodySize);
static_assert(StoredSize<TPointObject>() == kPointBodySize && StoredSize<TBitmapObject>() == kBitmapHeaderSize);
static_assert(StoredSize<TLineObject>() == kLineBodySize && StoredSize<TRectObject>() == kRectBodySize);
static_assert(StoredSize<TBarObject>() == kRectBodySize && StoredSize<TTriangleObject>() == kTriangleBodySize);
static_assert(StoredSize<TWalls>() == kWallsSize);

// The fewest bytes one record of a record type takes: its block, and for a
// bitmap at least the name block after it.
template <typename Record>
constexpr std::uint64_t SmallestRecord() {
  if constexpr (std::is_same_v<Record, TBitmapObject>) return kBitmapHeaderSize + kBitmapNameBlockSize;
  return StoredSize<Record>();
}

}  // namespace scene

// The parts of a bitmap after its header.
//   ReadBitmapPixels: Width x Height pixels, column after column, into a
//     store that holds them.
//   ReadBitmapNameBlock: the 100-byte name block: Name (a text field) and,
//     when overCorner is set, its last 20 bytes over the first 20 bytes of
//     Corner[0] as stored.
void ReadBitmapPixels(ipstream& is, TBitmapObject& b);
void WriteBitmapPixels(opstream& os, const TBitmapObject& b);
void ReadBitmapNameBlock(ipstream& is, TBitmapObject& b, bool overCorner = true);
void WriteBitmapNameBlock(opstream& os, const TBitmapObject& b);

// 1 when the file can be opened for reading, else 0; shows nothing.
std::int16_t FileExists(const char* path);
