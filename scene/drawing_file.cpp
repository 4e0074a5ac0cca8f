// Reading and writing .3d files: the block readers and writers, FileExists,
// and the drawing's Load, Merge and Save.
//
// The format has no length or checksum, so the readers trust nothing: every
// count and every bitmap size is checked against the bytes the file still
// holds before anything is allocated, and a file that ends early or holds
// impossible values is reported.  What was read in full before the damage
// stays in the drawing.
#include "scene/drawing_file.h"

#include <array>
#include <cstring>
#include <limits>
#include <type_traits>

#include "bwcc/bwcc.h"
#include "scene/allocation.h"
#include "scene/drawing.h"
#include "winapi/cursors.h"
#include "winapi/dos_paths.h"

const char kDrawingMagic[kMagicSize] = {'D', 'a', 'x', 'e', 'l', '-', '3', 'D', ' ', 'F', 'i', 'l', 'e', '\0'};

// ---- text fields --------------------------------------------------------------------

namespace scene {

void TBlockReader::Read(TTextField<char> text) {
  is_.readBytes(text.chars, text.size);
  if (std::memchr(text.chars, 0, text.size) == nullptr) text.chars[text.size - 1] = '\0';
}

void TBlockWriter::Write(TTextField<const char> text) {
  char out[kTagTextSize] = {};
  static_assert(kBitmapNameSize <= kTagTextSize);
  const std::size_t n = strnlen(text.chars, text.size - 1);
  std::memcpy(out, text.chars, n);
  os_.writeBytes(out, text.size);
}

}  // namespace scene

// ---- the parts of a bitmap after its header ---------------------------------------------

void ReadBitmapPixels(ipstream& is, TBitmapObject& b) {
  for (std::int32_t x = 0; x < b.Width; ++x) {
    COLORREF* column = b.Columns[x];
    if constexpr (std::endian::native == std::endian::little) {
      is.readBytes(column, std::size_t(b.Height) * sizeof(COLORREF));
    } else {
      for (std::int32_t y = 0; y < b.Height; ++y) is >> column[y];
    }
  }
}

void WriteBitmapPixels(opstream& os, const TBitmapObject& b) {
  for (std::int32_t x = 0; x < b.Width; ++x) {
    const COLORREF* column = b.Columns[x];
    if constexpr (std::endian::native == std::endian::little) {
      os.writeBytes(column, std::size_t(b.Height) * sizeof(COLORREF));
    } else {
      for (std::int32_t y = 0; y < b.Height; ++y) os << column[y];
    }
  }
}

void ReadBitmapNameBlock(ipstream& is, TBitmapObject& b, bool overCorner) {
  scene::TBlockReader{is}(scene::TextField(b.Name));
  std::uint8_t tail[20];
  is.readBytes(tail, sizeof tail);
  if (!overCorner) return;
  // The 20 bytes are Corner[0] as the file stores it: x, y and the low four
  // bytes of z, little-endian.
  std::uint8_t stored[kVectorSize];
  const double xyz[3] = {b.Corner[0].x, b.Corner[0].y, b.Corner[0].z};
  for (int i = 0; i < 3; ++i) {
    std::uint64_t bits;
    std::memcpy(&bits, &xyz[i], 8);
    for (int k = 0; k < 8; ++k) stored[8 * i + k] = std::uint8_t(bits >> (8 * k));
  }
  std::memcpy(stored, tail, sizeof tail);
  double* out[3] = {&b.Corner[0].x, &b.Corner[0].y, &b.Corner[0].z};
  for (int i = 0; i < 3; ++i) {
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= std::uint64_t(stored[8 * i + k]) << (8 * k);
    std::memcpy(out[i], &bits, 8);
  }
}

void WriteBitmapNameBlock(opstream& os, const TBitmapObject& b) {
  scene::TBlockWriter{os}(scene::TextField(b.Name));
  os << b.Corner[0].x << b.Corner[0].y;
  double z = b.Corner[0].z;
  std::uint64_t bits;
  std::memcpy(&bits, &z, 8);
  for (int k = 0; k < 4; ++k) os.writeByte(std::uint8_t(bits >> (8 * k)));
}

std::int16_t FileExists(const char* path) { return platform::FileIsReadable(path ? path : "") ? 1 : 0; }

// ---- Load and Merge -------------------------------------------------------------

namespace {

using namespace scene;

enum class Outcome { Ok, Damaged, NoMemory, AddFailed };

constexpr const char* kNotADrawing = "\n\nFile is not a 3-D daxel file";
constexpr const char* kDamaged = "\n\nFile is damaged or incomplete";
constexpr const char* kNoMemory = "\n\nNot enough memory to read the whole file";

// The thirteen counts of the file, each at its kind's place.
using FileCounts = std::array<std::int32_t, kKindCount>;

FileCounts ReadCounts(ipstream& is) {
  FileCounts c{};
  ForEachKind(TFileCountOrder{}, [&](auto kind) { is >> c[decltype(kind)::kIndex]; });
  return c;
}

bool ReadMagic(ipstream& is) {
  char magic[kMagicSize];
  for (char& c : magic) c = char(is.readByte());
  return std::strncmp(magic, kDrawingMagic, kMagicSize) == 0;
}

// Bytes left for records: what the file still holds less its walls block.
std::uint64_t RecordSpace(const ipstream& is) {
  const std::uint64_t left = is.remaining();
  return left > kWallsSize ? left - kWallsSize : 0;
}

// Whether count records of at least minimum bytes each can still be in the file.
bool CountFits(const ipstream& is, std::int32_t count, std::uint64_t minimum) {
  return count >= 0 && std::uint64_t(count) * minimum <= RecordSpace(is);
}

// Whether a bitmap header read from the file describes pixels that the file
// can hold, followed by the name block, in a store of bounded size.
bool BitmapFits(const ipstream& is, const TBitmapObject& b, PixellessColumns& pixelless) {
  if (b.Width < 0 || b.Height < 0) return false;
  const std::uint64_t bytes = std::uint64_t(b.Width) * std::uint64_t(b.Height) * 4 + kBitmapNameBlockSize;
  return bytes <= RecordSpace(is) && pixelless.Take(b);
}

template <typename Kind>
constexpr bool kIsBitmap = std::is_same_v<typename Kind::Record, TBitmapObject>;
// Picture bitmaps keep two spare columns and pixels, texture bitmaps one.
template <typename Kind>
constexpr int kSparePixels = std::is_same_v<Kind, TTextureBitmapKind> ? 1 : 2;

void ShowError(const char* text, UINT style) { BWCCMessageBox(nullptr, text, "Error", style); }

// A bitmap body after its header: the pixel store (spares by kind), the
// pixels and the name block.
Outcome ReadBitmapBody(ipstream& is, TBitmapObject& b, int spares, PixellessColumns& pixelless) {
  if (!BitmapFits(is, b, pixelless)) return Outcome::Damaged;
  if (!AllocatePixels(&b, spares, spares)) return Outcome::NoMemory;
  ReadBitmapPixels(is, b);
  ReadBitmapNameBlock(is, b, true);
  return is ? Outcome::Ok : Outcome::Damaged;
}

// One kind of a Load: makes room for the file's count (growing the capacity
// by 100s until it exceeds the count) and reads that many records into
// slots 1 to count.  The kind's count always says how many were read in full.
template <typename Kind>
Outcome LoadKind(ipstream& is, TDrawing& d, std::int32_t fileCount, PixellessColumns& pixelless) {
  using T = typename Kind::Record;
  if (!CountFits(is, fileCount, SmallestRecord<T>())) return Outcome::Damaged;
  T**& list = Kind::List(d);
  std::int32_t& capacity = Kind::Capacity(d);
  if (fileCount >= capacity) {
    const std::int64_t grown = std::int64_t(capacity) + 100 * (std::int64_t(fileCount - capacity) / 100 + 1);
    if (grown > std::numeric_limits<std::int32_t>::max()) return Outcome::Damaged;
    T** fresh = NewZeroed<T*>(std::size_t(grown));
    if (!fresh) return Outcome::NoMemory;
    Free(list);
    list = fresh;
    capacity = std::int32_t(grown);
  }
  for (std::int32_t i = 1; i <= fileCount; ++i) {
    T* r = NewZeroed<T>();
    if (!r) return Outcome::NoMemory;
    ReadBlock(is, *r);
    Outcome got = Outcome::Ok;
    if constexpr (kIsBitmap<Kind>) got = ReadBitmapBody(is, *r, kSparePixels<Kind>, pixelless);
    if (got != Outcome::Ok || !is) {
      FreeRecord(r);
      return got != Outcome::Ok ? got : Outcome::Damaged;
    }
    list[i] = r;
    Kind::Count(d) = i;
  }
  return Outcome::Ok;
}

Outcome LoadRecords(ipstream& is, TDrawing& d, const FileCounts& c) {
  PixellessColumns pixelless;
  Outcome o = Outcome::Ok;
  ForEachKindWhile(TFileRecordOrder{}, [&](auto kind) {
    using Kind = decltype(kind);
    o = LoadKind<Kind>(is, d, c[Kind::kIndex], pixelless);
    return o == Outcome::Ok;
  });
  return o;
}

// A new record of each kind with placeholder values, for the file's body to
// go over.
const double kNoCorners[24] = {};
void AddPlaceholder(TDrawing& d, TDiscKind) { d.AddDisc(0, 0, 0, 0, {}, 0, 0, 0, 0); }
void AddPlaceholder(TDrawing& d, TBolKind) { d.AddBol(0, 0, 0, 0, {}, 0, 0); }
void AddPlaceholder(TDrawing& d, TLightKind) { d.AddLight(0, 0, 0, 0, 0); }
void AddPlaceholder(TDrawing& d, TTagKind) { d.AddTag(0, 0, 0, ""); }
void AddPlaceholder(TDrawing& d, TBoxKind) { d.AddBox(kNoCorners, {}, 0); }
void AddPlaceholder(TDrawing& d, TSolidBoxKind) { d.AddSolidBox(kNoCorners, {}, 0); }
void AddPlaceholder(TDrawing& d, TPointKind) { d.AddPoint(0, 0, 0, {}, 0); }
void AddPlaceholder(TDrawing& d, TLinesKind) { d.AddLines(0, 0, 0, 0, 0, 0, {}, 0); }
void AddPlaceholder(TDrawing& d, TRectKind) { d.AddRect(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, 0); }
void AddPlaceholder(TDrawing& d, TBarKind) { d.AddBar(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, 0); }
void AddPlaceholder(TDrawing& d, TTriangleKind) { d.AddTriangle(0, 0, 0, 0, 0, 0, 0, 0, 0, {}, 0); }
// A bitmap takes its sizes, material and corners from the header read
// before it is made; the stored BitmapPoints and Selected are not used.  A
// texture bitmap takes only its sizes.
void AddBitmapFor(TDrawing& d, TBitmapKind, const TBitmapObject& h) {
  const TVector3D* k = h.Corner;
  d.AddBitmap(h.Width, h.Height, h.Attributes, k[0].x, k[0].y, k[0].z, k[1].x, k[1].y, k[1].z, k[2].x, k[2].y,
              k[2].z, k[3].x, k[3].y, k[3].z, "");
}
void AddBitmapFor(TDrawing& d, TTextureBitmapKind, const TBitmapObject& h) {
  d.AddTextureBitmap(h.Width, h.Height, "");
}

// One kind of a Merge: for each record of the file an Add, then the file's
// body over the new record, which is selected (texture bitmaps are appended
// after the drawing's own, never selected, with corners, material and
// selection left zero).  An Add that fails (it has warned) ends the merge; a
// record the file cannot finish is taken out again.
template <typename Kind>
Outcome MergeKind(ipstream& is, TDrawing& d, std::int32_t fileCount, PixellessColumns& pixelless) {
  using T = typename Kind::Record;
  constexpr bool texture = std::is_same_v<Kind, TTextureBitmapKind>;
  if (!CountFits(is, fileCount, SmallestRecord<T>())) return Outcome::Damaged;
  for (std::int32_t i = 1; i <= fileCount; ++i) {
    const std::int32_t before = Kind::Count(d);
    if constexpr (kIsBitmap<Kind>) {
      TBitmapObject header{};
      ReadBlock(is, header);
      if (!is || !BitmapFits(is, header, pixelless)) return Outcome::Damaged;
      AddBitmapFor(d, Kind{}, header);
    } else {
      AddPlaceholder(d, Kind{});
    }
    if (Kind::Count(d) == before) return Outcome::AddFailed;
    T& r = *Kind::List(d)[Kind::Count(d)];
    if constexpr (kIsBitmap<Kind>) {
      ReadBitmapPixels(is, r);
      ReadBitmapNameBlock(is, r, !texture);
    } else {
      ReadBlock(is, r);
    }
    if (!is) {
      DeleteRecord(Kind::List(d), Kind::Count(d), Kind::Count(d), true, d.Modified);
      return Outcome::Damaged;
    }
    if constexpr (!texture) r.Selected = 1;
  }
  return Outcome::Ok;
}

Outcome MergeRecords(ipstream& is, TDrawing& d, const FileCounts& c) {
  PixellessColumns pixelless;
  Outcome o = Outcome::Ok;
  ForEachKindWhile(TFileRecordOrder{}, [&](auto kind) {
    using Kind = decltype(kind);
    o = MergeKind<Kind>(is, d, c[Kind::kIndex], pixelless);
    return o == Outcome::Ok;
  });
  return o;
}

// Reports how a read ended; Ok and AddFailed (already warned) say nothing.
void Report(Outcome o) {
  if (o == Outcome::Damaged) ShowError(kDamaged, MB_ICONEXCLAMATION);
  if (o == Outcome::NoMemory) ShowError(kNoMemory, MB_ICONEXCLAMATION);
}

}  // namespace

std::int16_t TDrawing::Load(const char* path) {
  if (!FileExists(path)) {
    ShowError("\n\nCould not open file", 0);
    return 0;
  }
  Clear();
  platform::WaitCursor wait;
  ifpstream is(path);
  if (!ReadMagic(is)) {
    is.close();
    Modified = 0;
    ShowError(kNotADrawing, MB_ICONEXCLAMATION);
    return 0;
  }
  const FileCounts counts = ReadCounts(is);
  Outcome o = is ? LoadRecords(is, *this, counts) : Outcome::Damaged;
  if (o == Outcome::Ok) {
    TWalls walls;
    ReadBlock(is, walls);
    if (is)
      Walls = walls;
    else
      o = Outcome::Damaged;
  }
  is.close();
  Modified = 0;
  Report(o);
  return o == Outcome::Ok ? 1 : 0;
}

void TDrawing::Merge(const char* path) {
  platform::WaitCursor wait;
  ifpstream is(path ? path : "");
  if (!ReadMagic(is)) {
    is.close();
    ShowError(kNotADrawing, MB_ICONEXCLAMATION);
    Modified = 0;
    return;
  }
  const FileCounts counts = ReadCounts(is);
  Outcome o = is ? MergeRecords(is, *this, counts) : Outcome::Damaged;
  if (o == Outcome::Ok) {
    TWalls walls;
    ReadBlock(is, walls);
    if (is)
      Walls = walls;
    else
      o = Outcome::Damaged;
  }
  is.close();
  Modified = 0;
  Report(o);
}

// ---- Save ---------------------------------------------------------------------

namespace {

// Every texture bitmap is saved, whatever the selection.
template <typename Kind>
constexpr bool kAlwaysSaved = std::is_same_v<Kind, TTextureBitmapKind>;

// The records of one kind that a save writes: all, or those selected.
template <typename T>
std::int32_t CountWritten(T* const* list, std::int32_t count, bool all) {
  if (all || count == 0) return count;
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= count; ++i) n += list[i]->Selected == 1;
  return n;
}

template <typename T>
void WriteRecord(opstream& os, const T& r) {
  WriteBlock(os, r);
}

void WriteRecord(opstream& os, const TBitmapObject& b) {
  WriteBlock(os, b);
  WriteBitmapPixels(os, b);
  WriteBitmapNameBlock(os, b);
}

}  // namespace

std::int16_t TDrawing::Save(const char* path, std::int16_t all) {
  platform::WaitCursor wait;
  const bool every = all == 1;
  ofpstream os(path ? path : "", platform::FileReplace::Atomic);
  os.writeBytes(kDrawingMagic, kMagicSize);
  ForEachKind(TFileCountOrder{}, [&](auto kind) {
    using Kind = decltype(kind);
    os << CountWritten(Kind::List(*this), Kind::Count(*this), every || kAlwaysSaved<Kind>);
  });
  ForEachKind(TFileRecordOrder{}, [&](auto kind) {
    using Kind = decltype(kind);
    const bool whole = every || kAlwaysSaved<Kind>;
    auto* const* list = Kind::List(*this);
    for (std::int32_t i = 1; i <= Kind::Count(*this); ++i)
      if (whole || list[i]->Selected == 1) WriteRecord(os, *list[i]);
  });
  WriteBlock(os, Walls);
  if (!os.close()) {
    // The previous file is still there, and the drawing still counts as
    // changed, so nothing is lost.
    ShowError("\n\nCould not save file", MB_ICONEXCLAMATION);
    return 0;
  }
  Modified = 0;
  return 1;
}
