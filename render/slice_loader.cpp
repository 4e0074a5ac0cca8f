// The .3d loader of render, glimpse and walker.
//
// The file has no length or checksum, so nothing it says is trusted: the
// thirteen counts must all fit in the bytes the file still holds before any
// list is made, every bitmap's size must fit before its pixels are (and
// pictures without height may not claim columns without end), and a read
// that runs past the end fails the load.  A failed load frees what it
// had read and hands back nothing.
#include "render/slice_loader.h"

#include <cstring>

#include "bwcc/bwcc.h"
#include "owl/streams.h"
#include "scene/allocation.h"
#include "scene/drawing_file.h"
#include "winapi/cursors.h"
#include "winapi/message_box.h"

namespace slice {

namespace {

enum class Outcome { Ok, Damaged, NoMemory };

// The counts as the file lists them.
struct FileCounts {
  std::int32_t point, rect, bar, lines, bitmap, bol, box, tag, light, solidbox, triangle, texturebitmap, disc;
};

// The fewest bytes one record of each kind takes in the file.
constexpr std::uint64_t kMinBitmapBody = kBitmapHeaderSize + kBitmapNameBlockSize;

// Bytes left for records: what the file still holds less its walls block.
std::uint64_t RecordSpace(const ipstream& is) {
  const std::uint64_t left = is.remaining();
  return left > kWallsSize ? left - kWallsSize : 0;
}

// Whether records of every count, each at its kind's smallest, can be in the
// rest of the file.
bool CountsFit(const ipstream& is, const FileCounts& c) {
  const std::int32_t counts[13] = {c.point, c.rect,     c.bar,      c.lines,         c.bitmap,
                                   c.bol,   c.box,      c.tag,      c.light,         c.solidbox,
                                   c.triangle, c.texturebitmap, c.disc};
  const std::uint64_t smallest[13] = {kPointBodySize, kRectBodySize,     kRectBodySize, kLineBodySize,
                                      kMinBitmapBody, kBolBodySize,      kBoxBodySize,  kTagBodySize,
                                      kBolBodySize,   kBoxBodySize,      kTriangleBodySize,
                                      kMinBitmapBody, kDiscBodySize};
  std::uint64_t need = 0;
  for (int k = 0; k < 13; ++k) {
    if (counts[k] < 0) return false;
    need += std::uint64_t(counts[k]) * smallest[k];
  }
  return need <= RecordSpace(is);
}

bool ReadMagic(ipstream& is) {
  char magic[kMagicSize];
  for (char& c : magic) c = char(is.readByte());
  return std::strncmp(magic, kDrawingMagic, kMagicSize) == 0;
}

FileCounts ReadCounts(ipstream& is) {
  FileCounts c;
  is >> c.point >> c.rect >> c.bar >> c.lines >> c.bitmap >> c.bol >> c.box >> c.tag >> c.light >> c.solidbox >>
      c.triangle >> c.texturebitmap >> c.disc;
  return c;
}

// Reads count records of one kind into slots 1..count of list, each
// allocated just before its body is read.  A record is counted as soon as
// it is in its slot, read in full or not, so that the drawing frees it
// (with whatever pixel store it got) when a failed load drops the drawing.
template <typename T, typename ReadBody>
Outcome ReadKind(ipstream& is, std::int32_t fileCount, T** list, std::int32_t& count, ReadBody readBody) {
  for (std::int32_t i = 1; i <= fileCount; ++i) {
    T* r = scene::NewZeroed<T>();
    if (!r) return Outcome::NoMemory;
    list[i] = r;
    count = i;
    const Outcome got = readBody(*r);
    if (got != Outcome::Ok) return got;
    if (!is) return Outcome::Damaged;
  }
  return Outcome::Ok;
}

template <typename Reader>
auto Plain(ipstream& is, Reader reader) {
  return [&is, reader](auto& r) {
    reader(is, r);
    return Outcome::Ok;
  };
}

// A bitmap after its header: a pixel store with the kind's spare columns and
// pixels, Width x Height pixels column by column, then the name block.
Outcome ReadBitmapBody(ipstream& is, TBitmapObject& b, int spares, PixellessColumns& pixelless) {
  if (!is || b.Width < 0 || b.Height < 0) return Outcome::Damaged;
  const std::uint64_t bytes = std::uint64_t(b.Width) * std::uint64_t(b.Height) * 4 + kBitmapNameBlockSize;
  if (bytes > RecordSpace(is) || !pixelless.Take(b)) return Outcome::Damaged;
  if (!scene::AllocatePixels(&b, spares, spares)) return Outcome::NoMemory;
  ReadBitmapPixels(is, b);
  ReadBitmapNameBlock(is, b, true);
  return Outcome::Ok;
}

Outcome ReadRecords(ipstream& is, TDrawing& d, const FileCounts& c) {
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
#define DAXEL_READ(fileCount, Kind, body) \
  if ((o = ReadKind(is, fileCount, d.Kind##List, d.Kind##Count, body)) != Outcome::Ok) return o
  DAXEL_READ(c.disc, Disc, Plain(is, ReadDiscObject));
  DAXEL_READ(c.bol, Bol, Plain(is, ReadBolObject));
  DAXEL_READ(c.light, Light, Plain(is, ReadBolObject));
  DAXEL_READ(c.tag, Tag, tag);
  DAXEL_READ(c.box, Box, Plain(is, ReadBoxObject));
  DAXEL_READ(c.solidbox, SolidBox, Plain(is, ReadBoxObject));
  DAXEL_READ(c.point, Point, Plain(is, ReadPointObject));
  DAXEL_READ(c.bitmap, Bitmap, bitmap);
  DAXEL_READ(c.lines, Lines, Plain(is, ReadLineObject));
  DAXEL_READ(c.rect, Rect, Plain(is, ReadRectObject));
  DAXEL_READ(c.bar, Bar, Plain(is, ReadBarObject));
  DAXEL_READ(c.triangle, Triangle, Plain(is, ReadTriangleObject));
  DAXEL_READ(c.texturebitmap, TextureBitmap, texture);
#undef DAXEL_READ
  ReadWalls(is, d.Walls);
  return is ? Outcome::Ok : Outcome::Damaged;
}

// An empty drawing whose lists have one slot for each of the file's records;
// null when a list cannot be had.
std::unique_ptr<TDrawing> NewSizedDrawing(const FileCounts& c) {
  auto d = std::make_unique<TDrawing>(c.rect, c.bar + 9, c.light, c.box, c.bol, c.lines, c.point, c.bitmap, c.tag,
                                      c.solidbox, c.triangle, c.texturebitmap, c.disc);
  const bool complete = d->TextureBitmapList && d->LinesList && d->RectList && d->BarList && d->PointList &&
                        d->BitmapList && d->BoxList && d->SolidBoxList && d->BolList && d->DiscList &&
                        d->TagList && d->LightList && d->TriangleList;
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
    if (counts.light == 0)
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
