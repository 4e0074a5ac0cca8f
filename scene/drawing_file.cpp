// Reading and writing .3d files: the block readers and writers, FileExists,
// and the drawing's Load, Merge and Save.
//
// The format has no length or checksum, so the readers trust nothing: every
// count and every bitmap size is checked against the bytes the file still
// holds before anything is allocated, and a file that ends early or holds
// impossible values is reported.  What was read in full before the damage
// stays in the drawing.
#include "scene/drawing_file.h"

#include <cstring>
#include <limits>

#include "bwcc/bwcc.h"
#include "scene/allocation.h"
#include "scene/drawing.h"
#include "winapi/cursors.h"
#include "winapi/dos_paths.h"

const char kDrawingMagic[kMagicSize] = {'D', 'a', 'x', 'e', 'l', '-', '3', 'D', ' ', 'F', 'i', 'l', 'e', '\0'};

// ---- block readers and writers --------------------------------------------------

ipstream& ReadVector3D(ipstream& is, TVector3D& v) { return is >> v.x >> v.y >> v.z; }
opstream& WriteVector3D(opstream& os, const TVector3D& v) { return os << v.x << v.y << v.z; }

ipstream& ReadAttributes(ipstream& is, TAttributes& a) {
  return is >> a.Diffusity >> a.Refraction >> a.Reflection >> a.ColorUsage >> a.Texture >> a.Absorption >>
         a.Mapping >> a.Roughness;
}
opstream& WriteAttributes(opstream& os, const TAttributes& a) {
  return os << a.Diffusity << a.Refraction << a.Reflection << a.ColorUsage << a.Texture << a.Absorption
            << a.Mapping << a.Roughness;
}

namespace {
ipstream& ReadVectors(ipstream& is, TVector3D* v, int n) {
  for (int i = 0; i < n; ++i) ReadVector3D(is, v[i]);
  return is;
}
opstream& WriteVectors(opstream& os, const TVector3D* v, int n) {
  for (int i = 0; i < n; ++i) WriteVector3D(os, v[i]);
  return os;
}
}  // namespace

ipstream& ReadDiscObject(ipstream& is, TDiscObject& d) {
  ReadVectors(is, d.Rim, 8);
  ReadVector3D(is, d.Normal);
  ReadVector3D(is, d.Center);
  ReadAttributes(is, d.Attributes);
  return is >> d.Radius >> d.Color >> d.Selected;
}
opstream& WriteDiscObject(opstream& os, const TDiscObject& d) {
  WriteVectors(os, d.Rim, 8);
  WriteVector3D(os, d.Normal);
  WriteVector3D(os, d.Center);
  WriteAttributes(os, d.Attributes);
  return os << d.Radius << d.Color << d.Selected;
}

ipstream& ReadBolObject(ipstream& is, TBolObject& b) {
  ReadVector3D(is, b.Center);
  ReadAttributes(is, b.Attributes);
  return is >> b.Radius >> b.Color >> b.Selected >> b.BolType;
}
opstream& WriteBolObject(opstream& os, const TBolObject& b) {
  WriteVector3D(os, b.Center);
  WriteAttributes(os, b.Attributes);
  return os << b.Radius << b.Color << b.Selected << b.BolType;
}

ipstream& ReadTagPosition(ipstream& is, TTagObject& t) { return ReadVector3D(is, t.Position); }
opstream& WriteTagPosition(opstream& os, const TTagObject& t) { return WriteVector3D(os, t.Position); }

ipstream& ReadBoxObject(ipstream& is, TBoxObject& b) {
  ReadVectors(is, b.Corner, 8);
  ReadAttributes(is, b.Attributes);
  return is >> b.Color >> b.Selected;
}
opstream& WriteBoxObject(opstream& os, const TBoxObject& b) {
  WriteVectors(os, b.Corner, 8);
  WriteAttributes(os, b.Attributes);
  return os << b.Color << b.Selected;
}

ipstream& ReadPointObject(ipstream& is, TPointObject& p) {
  ReadVector3D(is, p.Position);
  ReadAttributes(is, p.Attributes);
  return is >> p.Color >> p.Selected;
}
opstream& WritePointObject(opstream& os, const TPointObject& p) {
  WriteVector3D(os, p.Position);
  WriteAttributes(os, p.Attributes);
  return os << p.Color << p.Selected;
}

ipstream& ReadBitmapHeader(ipstream& is, TBitmapObject& b) {
  ReadVectors(is, b.Corner, 4);
  ReadAttributes(is, b.Attributes);
  return is >> b.BitmapPoints >> b.Selected >> b.Width >> b.Height;
}
opstream& WriteBitmapHeader(opstream& os, const TBitmapObject& b) {
  WriteVectors(os, b.Corner, 4);
  WriteAttributes(os, b.Attributes);
  return os << b.BitmapPoints << b.Selected << b.Width << b.Height;
}

ipstream& ReadLineObject(ipstream& is, TLineObject& l) {
  ReadVector3D(is, l.Start);
  ReadVector3D(is, l.End);
  ReadAttributes(is, l.Attributes);
  return is >> l.Color >> l.Selected;
}
opstream& WriteLineObject(opstream& os, const TLineObject& l) {
  WriteVector3D(os, l.Start);
  WriteVector3D(os, l.End);
  WriteAttributes(os, l.Attributes);
  return os << l.Color << l.Selected;
}

ipstream& ReadRectObject(ipstream& is, TRectObject& r) {
  ReadVectors(is, r.Corner, 4);
  ReadAttributes(is, r.Attributes);
  return is >> r.Color >> r.Selected;
}
opstream& WriteRectObject(opstream& os, const TRectObject& r) {
  WriteVectors(os, r.Corner, 4);
  WriteAttributes(os, r.Attributes);
  return os << r.Color << r.Selected;
}

ipstream& ReadBarObject(ipstream& is, TBarObject& b) {
  ReadVectors(is, b.Corner, 4);
  ReadAttributes(is, b.Attributes);
  return is >> b.Color >> b.Selected;
}
opstream& WriteBarObject(opstream& os, const TBarObject& b) {
  WriteVectors(os, b.Corner, 4);
  WriteAttributes(os, b.Attributes);
  return os << b.Color << b.Selected;
}

ipstream& ReadTriangleObject(ipstream& is, TTriangleObject& t) {
  ReadVectors(is, t.Corner, 3);
  ReadAttributes(is, t.Attributes);
  return is >> t.Color >> t.Selected;
}
opstream& WriteTriangleObject(opstream& os, const TTriangleObject& t) {
  WriteVectors(os, t.Corner, 3);
  WriteAttributes(os, t.Attributes);
  return os << t.Color << t.Selected;
}

ipstream& ReadWalls(ipstream& is, TWalls& w) {
  ReadAttributes(is, w.FloorAttributes);
  ReadAttributes(is, w.SkyAttributes);
  ReadAttributes(is, w.BackAttributes);
  ReadAttributes(is, w.LeftAttributes);
  ReadAttributes(is, w.RightAttributes);
  is >> w.FloorColor >> w.SkyColor >> w.BackColor >> w.LeftColor >> w.RightColor;
  return is >> w.UseFloor >> w.UseBack >> w.UseSky >> w.UseLeft >> w.UseRight;
}
opstream& WriteWalls(opstream& os, const TWalls& w) {
  WriteAttributes(os, w.FloorAttributes);
  WriteAttributes(os, w.SkyAttributes);
  WriteAttributes(os, w.BackAttributes);
  WriteAttributes(os, w.LeftAttributes);
  WriteAttributes(os, w.RightAttributes);
  os << w.FloorColor << w.SkyColor << w.BackColor << w.LeftColor << w.RightColor;
  return os << w.UseFloor << w.UseBack << w.UseSky << w.UseLeft << w.UseRight;
}

// ---- the parts of a record the callers move ---------------------------------------

namespace {

// A text field as stored: its characters up to the terminator, then zeros.
// A field that lost its terminator in memory still gets one in the file.
void WriteTextField(opstream& os, const char* field, std::size_t size) {
  char out[kTagTextSize] = {};
  const std::size_t n = strnlen(field, size - 1);
  std::memcpy(out, field, n);
  os.writeBytes(out, size);
}

void TerminateField(char* field, std::size_t size) {
  if (std::memchr(field, 0, size) == nullptr) field[size - 1] = '\0';
}

}  // namespace

void ReadTagText(ipstream& is, TTagObject& t) {
  is.readBytes(t.Text, kTagTextSize);
  TerminateField(t.Text, kTagTextSize);
}

void WriteTagText(opstream& os, const TTagObject& t) { WriteTextField(os, t.Text, kTagTextSize); }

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
  is.readBytes(b.Name, kBitmapNameSize);
  TerminateField(b.Name, kBitmapNameSize);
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
  WriteTextField(os, b.Name, kBitmapNameSize);
  os << b.Corner[0].x << b.Corner[0].y;
  double z = b.Corner[0].z;
  std::uint64_t bits;
  std::memcpy(&bits, &z, 8);
  for (int k = 0; k < 4; ++k) os.writeByte(std::uint8_t(bits >> (8 * k)));
}

std::int16_t FileExists(const char* path) { return platform::FileIsReadable(path ? path : "") ? 1 : 0; }

// ---- Load and Merge -------------------------------------------------------------

namespace {

enum class Outcome { Ok, Damaged, NoMemory, AddFailed };

constexpr const char* kNotADrawing = "\n\nFile is not a 3-D daxel file";
constexpr const char* kDamaged = "\n\nFile is damaged or incomplete";
constexpr const char* kNoMemory = "\n\nNot enough memory to read the whole file";

// The thirteen counts as the file lists them.
struct FileCounts {
  std::int32_t point, rect, bar, lines, bitmap, bol, box, tag, light, solidbox, triangle, texturebitmap,
      disc;
};

FileCounts ReadCounts(ipstream& is) {
  FileCounts c;
  is >> c.point >> c.rect >> c.bar >> c.lines >> c.bitmap >> c.bol >> c.box >> c.tag >> c.light >>
      c.solidbox >> c.triangle >> c.texturebitmap >> c.disc;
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

constexpr std::uint64_t kMinBitmapBody = kBitmapHeaderSize + kBitmapNameBlockSize;

void ShowError(const char* text, UINT style) { BWCCMessageBox(nullptr, text, "Error", style); }

template <typename T>
void FreeLoaded(T* r) {
  scene::Free(r);
}
template <>
void FreeLoaded(TBitmapObject* r) {
  if (r->Columns) {
    for (std::int32_t x = 0; x < r->Width; ++x) scene::Free(r->Columns[x]);
    scene::Free(r->Columns);
  }
  scene::Free(r);
}

// One kind of a Load: makes room for the file's count (growing the capacity
// by 100s until it exceeds the count) and reads that many records into
// slots 1 to count.  The kind's count always says how many were read in full.
template <typename T, typename ReadBody>
Outcome LoadKind(ipstream& is, std::int32_t fileCount, T**& list, std::int32_t& count, std::int32_t& capacity,
                 std::uint64_t minimumBody, ReadBody readBody) {
  if (!CountFits(is, fileCount, minimumBody)) return Outcome::Damaged;
  if (fileCount >= capacity) {
    const std::int64_t grown = std::int64_t(capacity) + 100 * (std::int64_t(fileCount - capacity) / 100 + 1);
    if (grown > std::numeric_limits<std::int32_t>::max()) return Outcome::Damaged;
    T** fresh = scene::NewZeroed<T*>(std::size_t(grown));
    if (!fresh) return Outcome::NoMemory;
    scene::Free(list);
    list = fresh;
    capacity = std::int32_t(grown);
  }
  for (std::int32_t i = 1; i <= fileCount; ++i) {
    T* r = scene::NewZeroed<T>();
    if (!r) return Outcome::NoMemory;
    const Outcome got = readBody(*r);
    if (got != Outcome::Ok || !is) {
      FreeLoaded(r);
      return got != Outcome::Ok ? got : Outcome::Damaged;
    }
    list[i] = r;
    count = i;
  }
  return Outcome::Ok;
}

// A bitmap body after its header: the pixel store (spares by kind), the
// pixels and the name block.
Outcome ReadBitmapBody(ipstream& is, TBitmapObject& b, int spares, PixellessColumns& pixelless) {
  if (!BitmapFits(is, b, pixelless)) return Outcome::Damaged;
  if (!scene::AllocatePixels(&b, spares, spares)) return Outcome::NoMemory;
  ReadBitmapPixels(is, b);
  ReadBitmapNameBlock(is, b, true);
  return is ? Outcome::Ok : Outcome::Damaged;
}

template <typename Reader>
auto Plain(ipstream& is, Reader reader) {
  return [&is, reader](auto& r) {
    reader(is, r);
    return Outcome::Ok;
  };
}

Outcome LoadRecords(ipstream& is, TDrawing& d, const FileCounts& c) {
  auto tag = [&is](TTagObject& t) {
    ReadTagPosition(is, t);
    ReadTagText(is, t);
    return Outcome::Ok;
  };
  PixellessColumns pixelless;
  auto bitmap = [&is, &pixelless](TBitmapObject& b) {
    ReadBitmapHeader(is, b);
    return ReadBitmapBody(is, b, 2, pixelless);
  };
  auto texture = [&is, &pixelless](TBitmapObject& b) {
    ReadBitmapHeader(is, b);
    return ReadBitmapBody(is, b, 1, pixelless);
  };
  Outcome o;
#define DAXEL_LOAD(fileCount, Kind, size, body) \
  if ((o = LoadKind(is, fileCount, d.Kind##List, d.Kind##Count, d.Kind##Capacity, size, body)) != Outcome::Ok) return o
  DAXEL_LOAD(c.disc, Disc, kDiscBodySize, Plain(is, ReadDiscObject));
  DAXEL_LOAD(c.bol, Bol, kBolBodySize, Plain(is, ReadBolObject));
  DAXEL_LOAD(c.light, Light, kBolBodySize, Plain(is, ReadBolObject));
  DAXEL_LOAD(c.tag, Tag, kTagBodySize, tag);
  DAXEL_LOAD(c.box, Box, kBoxBodySize, Plain(is, ReadBoxObject));
  DAXEL_LOAD(c.solidbox, SolidBox, kBoxBodySize, Plain(is, ReadBoxObject));
  DAXEL_LOAD(c.point, Point, kPointBodySize, Plain(is, ReadPointObject));
  DAXEL_LOAD(c.bitmap, Bitmap, kMinBitmapBody, bitmap);
  DAXEL_LOAD(c.lines, Lines, kLineBodySize, Plain(is, ReadLineObject));
  DAXEL_LOAD(c.rect, Rect, kRectBodySize, Plain(is, ReadRectObject));
  DAXEL_LOAD(c.bar, Bar, kRectBodySize, Plain(is, ReadBarObject));
  DAXEL_LOAD(c.triangle, Triangle, kTriangleBodySize, Plain(is, ReadTriangleObject));
  DAXEL_LOAD(c.texturebitmap, TextureBitmap, kMinBitmapBody, texture);
#undef DAXEL_LOAD
  return Outcome::Ok;
}

// One kind of a Merge: for each record of the file an Add with placeholder
// values, then the file's body over the new record, which is selected.  An
// Add that fails (it has warned) ends the merge; a record the file cannot
// finish is taken out again.
template <typename T, typename Add, typename ReadBody, typename Delete>
Outcome MergeKind(ipstream& is, std::int32_t fileCount, T** const& list, const std::int32_t& count,
                  std::uint64_t minimumBody, Add add, ReadBody readBody, Delete remove) {
  if (!CountFits(is, fileCount, minimumBody)) return Outcome::Damaged;
  for (std::int32_t i = 1; i <= fileCount; ++i) {
    const std::int32_t before = count;
    add();
    if (count == before) return Outcome::AddFailed;
    T* r = list[count];
    const Outcome got = readBody(*r);
    if (got != Outcome::Ok || !is) {
      remove(count);
      return got != Outcome::Ok ? got : Outcome::Damaged;
    }
    r->Selected = 1;
  }
  return Outcome::Ok;
}

Outcome MergeRecords(ipstream& is, TDrawing& d, const FileCounts& c) {
  const TAttributes none{};
  const double zero24[24] = {};
  PixellessColumns pixelless;
  auto tag = [&is](TTagObject& t) {
    ReadTagPosition(is, t);
    ReadTagText(is, t);
    return Outcome::Ok;
  };
  Outcome o;
#define DAXEL_MERGE(fileCount, Kind, size, add, body)                                                   \
  if ((o = MergeKind(                                                                                   \
           is, fileCount, d.Kind##List, d.Kind##Count, size, add, body,                                \
           [&d](std::int32_t i) { d.Delete##Kind(i, 1); })) != Outcome::Ok)                             \
  return o
  DAXEL_MERGE(c.disc, Disc, kDiscBodySize, [&] { d.AddDisc(0, 0, 0, 0, none, 0, 0, 0, 0); },
              Plain(is, ReadDiscObject));
  DAXEL_MERGE(c.bol, Bol, kBolBodySize, [&] { d.AddBol(0, 0, 0, 0, none, 0, 0); },
              Plain(is, ReadBolObject));
  DAXEL_MERGE(c.light, Light, kBolBodySize, [&] { d.AddLight(0, 0, 0, 0, 0); },
              Plain(is, ReadBolObject));
  DAXEL_MERGE(c.tag, Tag, kTagBodySize, [&] { d.AddTag(0, 0, 0, ""); }, tag);
  DAXEL_MERGE(c.box, Box, kBoxBodySize, [&] { d.AddBox(zero24, none, 0); },
              Plain(is, ReadBoxObject));
  DAXEL_MERGE(c.solidbox, SolidBox, kBoxBodySize, [&] { d.AddSolidBox(zero24, none, 0); },
              Plain(is, ReadBoxObject));
  DAXEL_MERGE(c.point, Point, kPointBodySize, [&] { d.AddPoint(0, 0, 0, none, 0); },
              Plain(is, ReadPointObject));

  // Bitmaps: the header goes into a scratch record whose sizes, material
  // and corners make the new bitmap; the stored BitmapPoints and Selected
  // are not used.
  if (!CountFits(is, c.bitmap, kMinBitmapBody)) return Outcome::Damaged;
  for (std::int32_t i = 1; i <= c.bitmap; ++i) {
    TBitmapObject h{};
    ReadBitmapHeader(is, h);
    if (!is || !BitmapFits(is, h, pixelless)) return Outcome::Damaged;
    const std::int32_t before = d.BitmapCount;
    const TVector3D* k = h.Corner;
    d.AddBitmap(h.Width, h.Height, h.Attributes, k[0].x, k[0].y, k[0].z, k[1].x, k[1].y, k[1].z, k[2].x,
                k[2].y, k[2].z, k[3].x, k[3].y, k[3].z, "");
    if (d.BitmapCount == before) return Outcome::AddFailed;
    TBitmapObject& b = *d.BitmapList[d.BitmapCount];
    ReadBitmapPixels(is, b);
    ReadBitmapNameBlock(is, b, true);
    if (!is) {
      d.DeleteBitmap(d.BitmapCount, 1);
      return Outcome::Damaged;
    }
    b.Selected = 1;
  }

  DAXEL_MERGE(c.lines, Lines, kLineBodySize, [&] { d.AddLines(0, 0, 0, 0, 0, 0, none, 0); },
              Plain(is, ReadLineObject));
  DAXEL_MERGE(c.rect, Rect, kRectBodySize,
              [&] { d.AddRect(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, none, 0); },
              Plain(is, ReadRectObject));
  DAXEL_MERGE(c.bar, Bar, kRectBodySize,
              [&] { d.AddBar(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, none, 0); },
              Plain(is, ReadBarObject));
  DAXEL_MERGE(c.triangle, Triangle, kTriangleBodySize,
              [&] { d.AddTriangle(0, 0, 0, 0, 0, 0, 0, 0, 0, none, 0); },
              Plain(is, ReadTriangleObject));
#undef DAXEL_MERGE

  // Texture bitmaps: appended after the drawing's own, never selected, with
  // corners, material and selection left zero.
  if (!CountFits(is, c.texturebitmap, kMinBitmapBody)) return Outcome::Damaged;
  for (std::int32_t i = 1; i <= c.texturebitmap; ++i) {
    TBitmapObject h{};
    ReadBitmapHeader(is, h);
    if (!is || !BitmapFits(is, h, pixelless)) return Outcome::Damaged;
    const std::int32_t before = d.TextureBitmapCount;
    d.AddTextureBitmap(h.Width, h.Height, "");
    if (d.TextureBitmapCount == before) return Outcome::AddFailed;
    TBitmapObject& b = *d.TextureBitmapList[d.TextureBitmapCount];
    ReadBitmapPixels(is, b);
    ReadBitmapNameBlock(is, b, false);
    if (!is) {
      d.DeleteTextureBitmap(d.TextureBitmapCount);
      return Outcome::Damaged;
    }
  }
  return Outcome::Ok;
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
    ReadWalls(is, walls);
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
    ReadWalls(is, walls);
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

// The records of one kind that a save writes: all, or those selected.
template <typename T>
std::int32_t CountWritten(T* const* list, std::int32_t count, bool all) {
  if (all || count == 0) return count;
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= count; ++i) n += list[i]->Selected == 1;
  return n;
}

template <typename T, typename Write>
void WriteKind(opstream& os, T* const* list, std::int32_t count, bool all, Write write) {
  for (std::int32_t i = 1; i <= count; ++i)
    if (all || list[i]->Selected == 1) write(os, *list[i]);
}

void WriteTag(opstream& os, const TTagObject& t) {
  WriteTagPosition(os, t);
  WriteTagText(os, t);
}

void WriteBitmap(opstream& os, const TBitmapObject& b) {
  WriteBitmapHeader(os, b);
  WriteBitmapPixels(os, b);
  WriteBitmapNameBlock(os, b);
}

}  // namespace

std::int16_t TDrawing::Save(const char* path, std::int16_t all) {
  platform::WaitCursor wait;
  const bool every = all == 1;
  ofpstream os(path ? path : "", platform::FileReplace::Atomic);
  os.writeBytes(kDrawingMagic, kMagicSize);
  os << CountWritten(PointList, PointCount, every) << CountWritten(RectList, RectCount, every)
     << CountWritten(BarList, BarCount, every) << CountWritten(LinesList, LinesCount, every)
     << CountWritten(BitmapList, BitmapCount, every) << CountWritten(BolList, BolCount, every)
     << CountWritten(BoxList, BoxCount, every) << CountWritten(TagList, TagCount, every)
     << CountWritten(LightList, LightCount, every) << CountWritten(SolidBoxList, SolidBoxCount, every)
     << CountWritten(TriangleList, TriangleCount, every) << TextureBitmapCount
     << CountWritten(DiscList, DiscCount, every);
  WriteKind(os, DiscList, DiscCount, every, WriteDiscObject);
  WriteKind(os, BolList, BolCount, every, WriteBolObject);
  WriteKind(os, LightList, LightCount, every, WriteBolObject);
  WriteKind(os, TagList, TagCount, every, WriteTag);
  WriteKind(os, BoxList, BoxCount, every, WriteBoxObject);
  WriteKind(os, SolidBoxList, SolidBoxCount, every, WriteBoxObject);
  WriteKind(os, PointList, PointCount, every, WritePointObject);
  WriteKind(os, BitmapList, BitmapCount, every, WriteBitmap);
  WriteKind(os, LinesList, LinesCount, every, WriteLineObject);
  WriteKind(os, RectList, RectCount, every, WriteRectObject);
  WriteKind(os, BarList, BarCount, every, WriteBarObject);
  WriteKind(os, TriangleList, TriangleCount, every, WriteTriangleObject);
  WriteKind(os, TextureBitmapList, TextureBitmapCount, true, WriteBitmap);
  WriteWalls(os, Walls);
  if (!os.close()) {
    // The previous file is still there, and the drawing still counts as
    // changed, so nothing is lost.
    ShowError("\n\nCould not save file", MB_ICONEXCLAMATION);
    return 0;
  }
  Modified = 0;
  return 1;
}
