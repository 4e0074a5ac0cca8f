// Reading and writing .3d files: the text fields and the bitmap parts that
// no field list holds, FileExists, and the drawing's Load, Merge and Save.
//
// Load and Merge are policies of the file reader (drawing_reader.h): what
// was read in full before damage in the file stays in the drawing.
#include "scene/drawing_file.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "bwcc/bwcc.h"
#include "owl/file_replacement.h"
#include "scene/allocation.h"
#include "scene/drawing.h"
#include "scene/drawing_reader.h"
#include "scene/kind_adds.h"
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

// Reads the file at path through the policy into the drawing, walls block
// included; Modified is 0 afterwards, and a failure has been shown.
template <typename Policy>
TReadOutcome ReadDrawing(const char* path, TDrawing& d, Policy& policy) {
  platform::WaitCursor wait;
  ifpstream is(path);
  TDrawingReader reader(is);
  TReadOutcome o = reader.ReadHead();
  if (o == TReadOutcome::Ok) o = reader.ReadRecords(policy);
  if (o == TReadOutcome::Ok) o = reader.ReadWalls(d.Walls);
  is.close();
  d.Modified = 0;
  ReportRead(o, nullptr);
  return o;
}

// Merge's policy: each of the file's records goes over a record that the
// drawing's Add appends from zero values, and is selected; texture bitmaps come after the
// drawing's own, never selected, with corners, material and selection left
// zero.  An Add that fails (it has warned) ends the merge; a record the file
// cannot finish is taken out again.  A bitmap's header is read into a
// scratch record that the Add then makes the bitmap from: its sizes, and a
// picture's corners and material (the stored BitmapPoints and Selected are
// not used).
class TMergePolicy {
 public:
  explicit TMergePolicy(TDrawing& drawing) : drawing_(drawing) {}

  template <typename Kind>
  TReadOutcome BeginKind(Kind, std::int32_t) {
    return TReadOutcome::Ok;
  }
  template <typename Kind, typename R>
  TReadOutcome NewRecord(Kind kind, R*& r) {
    if constexpr (std::is_same_v<R, TBitmapObject>) {
      header_ = TBitmapObject{};
      r = &header_;
      return TReadOutcome::Ok;
    } else {
      return Append(kind, r, [&] { AddFrom(drawing_, kind, R{}); });
    }
  }
  template <typename Kind>
  TReadOutcome MakePixelStore(Kind kind, TBitmapObject*& r) {
    return Append(kind, r, [&] { AddFrom(drawing_, kind, header_); });
  }
  template <typename Kind>
  bool NameOverCorner(Kind) {
    return !std::is_same_v<Kind, TTextureBitmapKind>;
  }
  template <typename Kind, typename R>
  void Keep(Kind, R* r, std::int32_t) {
    if constexpr (!std::is_same_v<Kind, TTextureBitmapKind>) r->Selected = 1;
  }
  template <typename Kind, typename R>
  void Drop(Kind, R* r) {
    if (static_cast<void*>(r) == &header_) return;
    std::int32_t& count = Kind::Count(drawing_);
    DeleteRecord(Kind::List(drawing_), count, count, true, drawing_.Modified);
  }

 private:
  // The record that add appends, or AddFailed when the count did not grow.
  template <typename Kind, typename R, typename Add>
  TReadOutcome Append(Kind, R*& r, Add add) {
    const std::int32_t before = Kind::Count(drawing_);
    add();
    if (Kind::Count(drawing_) == before) return TReadOutcome::AddFailed;
    r = Kind::List(drawing_)[Kind::Count(drawing_)];
    return TReadOutcome::Ok;
  }

  TDrawing& drawing_;
  TBitmapObject header_{};
};

}  // namespace

std::int16_t TDrawing::Load(const char* path) {
  if (!FileExists(path)) {
    ReportRead(TReadOutcome::Missing, nullptr);
    return 0;
  }
  Clear();
  TFillPolicy fill(*this, true);
  return ReadDrawing(path, *this, fill) == TReadOutcome::Ok ? 1 : 0;
}

void TDrawing::Merge(const char* path) {
  TMergePolicy merge(*this);
  ReadDrawing(path ? path : "", *this, merge);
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
    // changed, so nothing is lost.  The second line says which file and why.
    BWCCMessageBox(nullptr, platform::WithLastFileFailure("\n\nCould not save file").c_str(), "Error",
                   MB_ICONEXCLAMATION);
    return 0;
  }
  Modified = 0;
  return 1;
}
