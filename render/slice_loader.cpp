// The .3d loader of render, glimpse and walker.
//
// The file has no length or checksum, so nothing it says is trusted: the
// thirteen counts must all fit in the bytes the file still holds before any
// list is made, every bitmap's size must fit before its pixels are (and
// pictures without height may not claim columns without end), and a read
// that runs past the end fails the load.  A failed load frees what it
// had read and hands back nothing.
#include "render/slice_loader.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "bwcc/bwcc.h"
#include "owl/streams.h"
#include "scene/allocation.h"
#include "scene/drawing_file.h"
#include "winapi/cursors.h"
#include "winapi/message_box.h"

namespace slice {

namespace {

using namespace scene;

enum class Outcome { Ok, Damaged, NoMemory };

// The counts of the file, each at its kind's place.
using FileCounts = std::array<std::int32_t, kKindCount>;

// Bytes left for records: what the file still holds less its walls block.
std::uint64_t RecordSpace(const ipstream& is) {
  const std::uint64_t left = is.remaining();
  return left > kWallsSize ? left - kWallsSize : 0;
}

// Whether records of every count, each at its kind's smallest, can be in the
// rest of the file.
bool CountsFit(const ipstream& is, const FileCounts& c) {
  std::uint64_t need = 0;
  const bool counted = ForEachKindWhile(TAllKinds{}, [&](auto kind) {
    using Kind = decltype(kind);
    const std::int32_t n = c[Kind::kIndex];
    need += std::uint64_t(n < 0 ? 0 : n) * SmallestRecord<typename Kind::Record>();
    return n >= 0;
  });
  return counted && need <= RecordSpace(is);
}

bool ReadMagic(ipstream& is) {
  char magic[kMagicSize];
  for (char& c : magic) c = char(is.readByte());
  return std::strncmp(magic, kDrawingMagic, kMagicSize) == 0;
}

FileCounts ReadCounts(ipstream& is) {
  FileCounts c{};
  ForEachKind(TFileCountOrder{}, [&](auto kind) { is >> c[decltype(kind)::kIndex]; });
  return c;
}

// A bitmap after its header: a pixel store with the kind's spare columns and
// pixels, Width x Height pixels column by column, then the name block.
Outcome ReadBitmapBody(ipstream& is, TBitmapObject& b, int spares, PixellessColumns& pixelless) {
  if (!is || b.Width < 0 || b.Height < 0) return Outcome::Damaged;
  const std::uint64_t bytes = std::uint64_t(b.Width) * std::uint64_t(b.Height) * 4 + kBitmapNameBlockSize;
  if (bytes > RecordSpace(is) || !pixelless.Take(b)) return Outcome::Damaged;
  if (!AllocatePixels(&b, spares, spares)) return Outcome::NoMemory;
  ReadBitmapPixels(is, b);
  ReadBitmapNameBlock(is, b, true);
  return Outcome::Ok;
}

// Reads the file's records of one kind into slots 1..count of its list,
// each allocated just before its body is read.  A record is counted as soon
// as it is in its slot, read in full or not, so that the drawing frees it
// (with whatever pixel store it got) when a failed load drops the drawing.
template <typename Kind>
Outcome ReadKind(ipstream& is, TDrawing& d, std::int32_t fileCount, PixellessColumns& pixelless) {
  using T = typename Kind::Record;
  for (std::int32_t i = 1; i <= fileCount; ++i) {
    T* r = NewZeroed<T>();
    if (!r) return Outcome::NoMemory;
    Kind::List(d)[i] = r;
    Kind::Count(d) = i;
    ReadBlock(is, *r);
    if constexpr (std::is_same_v<T, TBitmapObject>) {
      const Outcome got = ReadBitmapBody(is, *r, std::is_same_v<Kind, TTextureBitmapKind> ? 1 : 2, pixelless);
      if (got != Outcome::Ok) return got;
    }
    if (!is) return Outcome::Damaged;
  }
  return Outcome::Ok;
}

Outcome ReadRecords(ipstream& is, TDrawing& d, const FileCounts& c) {
  PixellessColumns pixelless;
  Outcome o = Outcome::Ok;
  ForEachKindWhile(TFileRecordOrder{}, [&](auto kind) {
    using Kind = decltype(kind);
    o = ReadKind<Kind>(is, d, c[Kind::kIndex], pixelless);
    return o == Outcome::Ok;
  });
  if (o != Outcome::Ok) return o;
  ReadBlock(is, d.Walls);
  return is ? Outcome::Ok : Outcome::Damaged;
}

// An empty drawing whose lists have one slot for each of the file's records
// (bars nine more); null when a list cannot be had.
std::unique_ptr<TDrawing> NewSizedDrawing(const FileCounts& c) {
  std::int32_t capacities[kKindCount];
  for (int k = 0; k < kKindCount; ++k) capacities[k] = c[k];
  capacities[TBarKind::kIndex] += 9;
  auto d = std::make_unique<TDrawing>(capacities);
  const bool complete =
      ForEachKindWhile(TAllKinds{}, [&](auto kind) { return decltype(kind)::List(*d) != nullptr; });
  if (!complete) return nullptr;
  return d;
}

}  // namespace

std::unique_ptr<TDrawing> LoadDrawing(const char* path, HWND owner) {
  if (!FileExists(path)) {
    BWCCMessageBox(owner, "\n\nCould not open file", "Error", 0);
    return nullptr;
  }
  platform::WaitCursor wait;
  ifpstream is(path);
  if (!ReadMagic(is)) {
    is.close();
    BWCCMessageBox(nullptr, "\n\nFile is not a 3-D daxel file", "Error", MB_ICONEXCLAMATION);
    return nullptr;
  }

  const FileCounts counts = ReadCounts(is);
  Outcome o = is && CountsFit(is, counts) ? Outcome::Ok : Outcome::Damaged;
  std::unique_ptr<TDrawing> d;
  if (o == Outcome::Ok) {
    // The warning comes between the counts and the records; the drawing it
    // would describe does not exist yet.
    if (counts[TLightKind::kIndex] == 0)
      BWCCMessageBox(owner, "No lamps defined, you may not see anything.", "Warning", MB_ICONEXCLAMATION);
    d = NewSizedDrawing(counts);
    o = d ? ReadRecords(is, *d, counts) : Outcome::NoMemory;
  }
  is.close();

  if (o == Outcome::Ok) return d;
  d.reset();
  BWCCMessageBox(owner,
                 o == Outcome::Damaged ? "\n\nFile is damaged or incomplete"
                                       : "\n\nNot enough memory to read the whole file",
                 "Error", MB_ICONEXCLAMATION);
  return nullptr;
}

std::int32_t BitmapPointsSum(const TDrawing& drawing) {
  std::uint32_t sum = 0;
  for (std::int32_t i = 1; i <= drawing.BitmapCount; ++i) sum += std::uint32_t(drawing.BitmapList[i]->BitmapPoints);
  return std::int32_t(sum);
}

}  // namespace slice
