// Reading a .3d file, for every loader of the suite: the drawing's Load and
// Merge, and the loader of the programs that only show a drawing.
//
// The format has no length or checksum, so the reader trusts nothing: each
// kind's count must fit in the bytes the file still holds before the first
// of its records is made, every bitmap's size must fit before its pixel
// store is (and pictures without height may not claim columns without
// end), and a read that runs past the end of the file is damage.
//
// TDrawingReader reads the parts of a file in their order: ReadHead (the
// magic and the counts), ReadRecords (the records, kind by kind in the
// file's order) and ReadWalls.  Where each record goes is a loader's
// policy, asked for each kind K of the file (record type R):
//   TReadOutcome BeginKind(K, std::int32_t count): once the kind's count
//     fits, before its first record.
//   TReadOutcome NewRecord(K, R*& r): a zeroed record for the next one.
//   TReadOutcome MakePixelStore(K, TBitmapObject*& r): for bitmaps, once
//     the header is in r and fits, the pixel store; may hand back another
//     record, made from the header, for the pixels and the name block.
//   bool NameOverCorner(K): for bitmaps, whether the name block's last 20
//     bytes go over Corner[0] (see ReadBitmapNameBlock).
//   void Keep(K, R* r, std::int32_t i): r was read in full, the i-th record
//     of its kind.
//   void Drop(K, R* r): r, from NewRecord or MakePixelStore, could not be
//     read in full; it is taken back.
// TFillPolicy is the policy of loaders that read a whole file into empty
// lists; Merge has one of its own.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "owl/streams.h"
#include "scene/allocation.h"
#include "scene/drawing.h"
#include "scene/drawing_file.h"
#include "scene/kinds.h"
#include "winapi/types.h"

namespace scene {

enum class TReadOutcome {
  Ok,
  Missing,      // the file cannot be opened
  NotADrawing,  // the first 14 bytes are not the magic
  Damaged,      // a count or a size cannot be, or the file ends early
  NoMemory,     // a list, a record or a pixel store cannot be had
  AddFailed,    // the drawing's Add failed, and has warned
};

// Shows how a read failed, in an "Error" box: "\n\nCould not open file"
// (no icon), "\n\nFile is not a 3-D daxel file" (without an owner),
// "\n\nFile is damaged or incomplete", "\n\nNot enough memory to read the
// whole file" (exclamation).  Nothing for Ok and AddFailed.
void ReportRead(TReadOutcome outcome, HWND owner);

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

class TDrawingReader {
 public:
  explicit TDrawingReader(ipstream& is) : is_(is) {}

  // The magic and the thirteen counts: Ok, NotADrawing, or Damaged when the
  // file ends within the counts.
  TReadOutcome ReadHead();
  // The counts, each at its kind's place in the drawing's own order.
  const std::int32_t (&Counts() const)[kKindCount] { return counts_; }
  template <typename Kind>
  std::int32_t Count() const {
    return counts_[Kind::kIndex];
  }
  // Whether the records of all the counts, each of its kind's smallest
  // size, can be in the rest of the file.
  bool AllCountsFit() const;

  // Every record of the file through the policy; stops at the first
  // outcome that is not Ok.
  template <typename Policy>
  TReadOutcome ReadRecords(Policy& policy) {
    TReadOutcome o = TReadOutcome::Ok;
    ForEachKindWhile(TFileRecordOrder{}, [&](auto kind) {
      o = ReadKind(kind, policy);
      return o == TReadOutcome::Ok;
    });
    return o;
  }

  // The walls block into walls when the file holds it whole; else Damaged,
  // with walls as they were.
  TReadOutcome ReadWalls(TWalls& walls);

 private:
  // Bytes left for records: what the file still holds less its walls block.
  std::uint64_t RecordSpace() const;
  bool CountFits(std::int32_t count, std::uint64_t smallest) const;
  // Whether a bitmap header describes pixels that the file can hold,
  // followed by the name block, in a store of bounded size.
  bool BitmapFits(const TBitmapObject& header);

  template <typename Kind, typename Policy>
  TReadOutcome ReadKind(Kind kind, Policy& policy) {
    using R = typename Kind::Record;
    const std::int32_t count = Count<Kind>();
    if (!CountFits(count, SmallestRecord<R>())) return TReadOutcome::Damaged;
    if (const TReadOutcome o = policy.BeginKind(kind, count); o != TReadOutcome::Ok) return o;
    for (std::int32_t i = 1; i <= count; ++i) {
      R* r = nullptr;
      if (const TReadOutcome o = policy.NewRecord(kind, r); o != TReadOutcome::Ok) return o;
      const TReadOutcome got = ReadRecord(kind, policy, r);
      if (got != TReadOutcome::Ok) {
        policy.Drop(kind, r);
        return got;
      }
      policy.Keep(kind, r, i);
    }
    return TReadOutcome::Ok;
  }

  template <typename Kind, typename Policy>
  TReadOutcome ReadRecord(Kind kind, Policy& policy, typename Kind::Record*& r) {
    ReadBlock(is_, *r);
    if constexpr (std::is_same_v<typename Kind::Record, TBitmapObject>) {
      if (!is_ || !BitmapFits(*r)) return TReadOutcome::Damaged;
      if (const TReadOutcome o = policy.MakePixelStore(kind, r); o != TReadOutcome::Ok) return o;
      ReadBitmapPixels(is_, *r);
      ReadBitmapNameBlock(is_, *r, policy.NameOverCorner(kind));
    }
    return is_ ? TReadOutcome::Ok : TReadOutcome::Damaged;
  }

  ipstream& is_;
  std::int32_t counts_[kKindCount] = {};
  PixellessColumns pixelless_;
};

// Reads a file's records into slots 1 to count of the drawing's lists,
// which hold no records: each record allocated zeroed, picture bitmaps with
// two spare columns and pixels in their store, texture bitmaps with one, and
// both with the name block over Corner[0].  A kind's count always says how
// many of its records were read in full.  With growLists, a list whose
// capacity does not exceed the file's count first grows by 100s until it
// does; without, the lists must have room already.
class TFillPolicy {
 public:
  TFillPolicy(TDrawing& drawing, bool growLists) : drawing_(drawing), growLists_(growLists) {}

  template <typename Kind>
  TReadOutcome BeginKind(Kind, std::int32_t count) {
    if (!growLists_) return TReadOutcome::Ok;
    auto**& list = Kind::List(drawing_);
    std::int32_t& capacity = Kind::Capacity(drawing_);
    if (count < capacity) return TReadOutcome::Ok;
    const std::int64_t grown = std::int64_t(capacity) + 100 * (std::int64_t(count - capacity) / 100 + 1);
    if (grown > std::numeric_limits<std::int32_t>::max()) return TReadOutcome::Damaged;
    auto** fresh = NewZeroed<typename Kind::Record*>(std::size_t(grown));
    if (!fresh) return TReadOutcome::NoMemory;
    Free(list);
    list = fresh;
    capacity = std::int32_t(grown);
    return TReadOutcome::Ok;
  }
  template <typename Kind, typename R>
  TReadOutcome NewRecord(Kind, R*& r) {
    r = NewZeroed<R>();
    return r ? TReadOutcome::Ok : TReadOutcome::NoMemory;
  }
  template <typename Kind>
  TReadOutcome MakePixelStore(Kind, TBitmapObject*& r) {
    const int spares = std::is_same_v<Kind, TTextureBitmapKind> ? 1 : 2;
    return AllocatePixels(r, spares, spares) ? TReadOutcome::Ok : TReadOutcome::NoMemory;
  }
  template <typename Kind>
  bool NameOverCorner(Kind) {
    return true;
  }
  template <typename Kind, typename R>
  void Keep(Kind, R* r, std::int32_t i) {
    Kind::List(drawing_)[i] = r;
    Kind::Count(drawing_) = i;
  }
  template <typename Kind, typename R>
  void Drop(Kind, R* r) {
    FreeRecord(r);
  }

 private:
  TDrawing& drawing_;
  bool growLists_;
};

}  // namespace scene
