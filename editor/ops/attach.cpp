// Attach to closest, and the snap of the whole drawing onto one target.
//
// Snapping one record to a target depends on nothing but that record and
// the target, so a snap of the drawing is the same whatever order its
// records are visited in; and a record is left as it is when none of its
// vertices is in range, or when those in range already lie on the target
// bit for bit.  AttachToClosest relies on that: a grid of the vertices
// finds the few records near each target that the snap would change, and
// those get exactly the snap that SnapToPoint gives every record.
#include "editor/ops/attach.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/ops/record_walk.h"

using namespace editor::ops_detail;

namespace {

constexpr double kRange = 10.0;

// Within(p, v, 10) on each axis, written out so that the grid's searches
// can have it inline.
inline bool InRange(const TVector3D& p, const TVector3D& v) {
  return p.x - kRange < v.x && v.x < p.x + kRange && p.y - kRange < v.y && v.y < p.y + kRange &&
         p.z - kRange < v.z && v.z < p.z + kRange;
}

// ---- snapping one record ---------------------------------------------------------
// Each returns whether some vertex was in range.

// Corner i in range: d = corner i - p, corner i := p, every other corner
// c := c - d.  The scan goes on with the next corner at its new place.
template <std::size_t N>
bool SnapTranslated(TVector3D (&corner)[N], const TVector3D& p) {
  bool hit = false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!InRange(p, corner[i])) continue;
    hit = true;
    const TVector3D d{corner[i].x - p.x, corner[i].y - p.y, corner[i].z - p.z};
    corner[i] = p;
    for (std::size_t j = 0; j < N; ++j) {
      if (j == i) continue;
      corner[j].x -= d.x;
      corner[j].y -= d.y;
      corner[j].z -= d.z;
    }
  }
  return hit;
}

bool SnapVertex(TVector3D& v, const TVector3D& p) {
  if (!InRange(p, v)) return false;
  v = p;
  return true;
}

template <std::size_t N>
bool SnapEachCorner(TVector3D (&corner)[N], const TVector3D& p) {
  bool hit = false;
  for (auto& c : corner) hit = SnapVertex(c, p) || hit;
  return hit;
}

bool Snap(TBoxObject& r, const TVector3D& p) { return SnapTranslated(r.Corner, p); }
bool Snap(TBarObject& r, const TVector3D& p) { return SnapTranslated(r.Corner, p); }
bool Snap(TBitmapObject& r, const TVector3D& p) { return SnapTranslated(r.Corner, p); }
bool Snap(TRectObject& r, const TVector3D& p) { return SnapTranslated(r.Corner, p); }
bool Snap(TTriangleObject& r, const TVector3D& p) { return SnapEachCorner(r.Corner, p); }
bool Snap(TLineObject& r, const TVector3D& p) {
  const bool start = SnapVertex(r.Start, p);
  const bool end = SnapVertex(r.End, p);
  return start || end;
}
bool Snap(TBolObject& r, const TVector3D& p) { return SnapVertex(r.Center, p); }
bool Snap(TTagObject& r, const TVector3D& p) { return SnapVertex(r.Position, p); }
bool Snap(TDiscObject& r, const TVector3D& p) {
  if (!InRange(p, r.Center)) return false;
  const TVector3D offset{p.x - r.Center.x, p.y - r.Center.y, p.z - r.Center.z};
  r.Center = p;
  for (auto& v : r.Rim) {
    v.x += offset.x;
    v.y += offset.y;
    v.z += offset.z;
  }
  return true;
}

// The vertices a record offers as targets and is tested by: the corners,
// a line's two ends, the place of a bol, light or tag, a disc's centre
// (never its rim).
template <typename R>
constexpr int kSnapVertices = 4;  // rects, bars, bitmaps
template <>
constexpr int kSnapVertices<TBoxObject> = 8;
template <>
constexpr int kSnapVertices<TTriangleObject> = 3;
template <>
constexpr int kSnapVertices<TLineObject> = 2;
template <>
constexpr int kSnapVertices<TBolObject> = 1;
template <>
constexpr int kSnapVertices<TTagObject> = 1;
template <>
constexpr int kSnapVertices<TDiscObject> = 1;

template <typename R>
TVector3D& SnapVertexAt(R& r, int i) {
  return r.Corner[i];
}
TVector3D& SnapVertexAt(TLineObject& r, int i) { return i == 0 ? r.Start : r.End; }
TVector3D& SnapVertexAt(TBolObject& r, int) { return r.Center; }
TVector3D& SnapVertexAt(TTagObject& r, int) { return r.Position; }
TVector3D& SnapVertexAt(TDiscObject& r, int) { return r.Center; }

// The kinds in the order AttachToClosest offers them.
enum TOfferingKind : std::uint8_t { kTags, kDiscs, kBols, kLights, kLines, kRects, kTriangles, kBars, kBitmaps,
                                    kBoxes, kSolidBoxes, kOfferingKinds };

// The record at i of the kind's list.
void* RecordAt(TDrawing& d, int kind, std::int32_t i) {
  switch (kind) {
    case kTags: return d.TagList[i];
    case kDiscs: return d.DiscList[i];
    case kBols: return d.BolList[i];
    case kLights: return d.LightList[i];
    case kLines: return d.LinesList[i];
    case kRects: return d.RectList[i];
    case kTriangles: return d.TriangleList[i];
    case kBars: return d.BarList[i];
    case kBitmaps: return d.BitmapList[i];
    case kBoxes: return d.BoxList[i];
    case kSolidBoxes: return d.SolidBoxList[i];
  }
  return nullptr;
}

// One record that takes part, of any kind.
struct TRecordRef {
  std::uint8_t kind;
  void* record;
};

// f(record), the record typed by its kind.
template <typename F>
void WithRecord(const TRecordRef& r, F&& f) {
  switch (r.kind) {
    case kTags: return f(*static_cast<TTagObject*>(r.record));
    case kDiscs: return f(*static_cast<TDiscObject*>(r.record));
    case kBols:
    case kLights: return f(*static_cast<TBolObject*>(r.record));
    case kLines: return f(*static_cast<TLineObject*>(r.record));
    case kRects: return f(*static_cast<TRectObject*>(r.record));
    case kTriangles: return f(*static_cast<TTriangleObject*>(r.record));
    case kBars: return f(*static_cast<TBarObject*>(r.record));
    case kBitmaps: return f(*static_cast<TBitmapObject*>(r.record));
    case kBoxes:
    case kSolidBoxes: return f(*static_cast<TBoxObject*>(r.record));
  }
}

std::int32_t CountOf(const TDrawing& d, int kind) {
  const std::int32_t counts[kOfferingKinds] = {d.TagCount,  d.DiscCount,     d.BolCount,   d.LightCount,
                                               d.LinesCount, d.RectCount,    d.TriangleCount, d.BarCount,
                                               d.BitmapCount, d.BoxCount,    d.SolidBoxCount};
  return counts[kind];
}

// ---- the grid of vertices --------------------------------------------------------

// Every vertex that takes part, filed by the cube of side 20 it lies in, so
// that the cubes around a target (mostly 8) hold every vertex in range of
// it.  Each vertex knows its place in its cube, so a vertex that moves is
// taken out of its cube at once (or updated where it is) and no search
// meets a stale entry.
class TVertexGrid {
 public:
  // records[i] has vertices first[i] .. first[i + 1] - 1.
  explicit TVertexGrid(std::vector<std::uint32_t> first)
      : first_(std::move(first)),
        place_(first_.back(), TPlace{kNowhere, 0}),
        moves_(first_.size(), 0) {
    Rehash(1024);
  }

  // Files vertex k of record r at v, or moves it there.
  void Put(std::uint32_t r, std::uint32_t k, const TVector3D& v) {
    const std::uint32_t vertex = first_[r] + k;
    TPlace& place = place_[vertex];
    if (std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) {  // never in range of anything
      Remove(vertex);
      return;
    }
    const std::uint64_t key = Key(Cell(v.x), Cell(v.y), Cell(v.z));
    if (place.cell != kNowhere && cells_[place.cell].key == key) {
      cells_[place.cell].entries[place.index].at = v;
      return;
    }
    Remove(vertex);
    const std::uint32_t cell = CellAt(key);
    auto& entries = cells_[cell].entries;
    place = {cell, std::uint32_t(entries.size())};
    entries.push_back({v, r, vertex});
  }

  // The records whose snap to p would change them: those with a vertex in
  // range of p that does not lie exactly (bit for bit) on p.  Each once.
  void Near(const TVector3D& p, std::vector<std::uint32_t>& found) {
    found.clear();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    ++search_;
    // The same bounds Within compares against, so the cells cover every
    // vertex in range.
    const std::int64_t x0 = Cell(p.x - kRange), x1 = Cell(p.x + kRange);
    const std::int64_t y0 = Cell(p.y - kRange), y1 = Cell(p.y + kRange);
    const std::int64_t z0 = Cell(p.z - kRange), z1 = Cell(p.z + kRange);
    // The cells are looked up in three rounds, each fetching ahead what the
    // next round reads, so that their memory arrives together.
    std::size_t at[27];
    std::uint64_t keys[27];
    int n = 0;
    for (std::int64_t cx = x0; cx <= x1 && n < 27; ++cx)
      for (std::int64_t cy = y0; cy <= y1 && n < 27; ++cy)
        for (std::int64_t cz = z0; cz <= z1 && n < 27; ++cz) {
          keys[n] = Key(cx, cy, cz);
          at[n] = Hash(keys[n]) & mask_;
          __builtin_prefetch(&slots_[at[n]]);
          ++n;
        }
    std::uint32_t hit[27];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const std::uint32_t cell = Probe(keys[i], at[i]);
      if (cell == kNowhere) continue;
      hit[m++] = cell;
      __builtin_prefetch(&cells_[cell]);
    }
    for (int i = 0; i < m; ++i) __builtin_prefetch(cells_[hit[i]].entries.data());
    for (int i = 0; i < m; ++i)
      for (const TEntry& e : cells_[hit[i]].entries) {
        if (!InRange(p, e.at) || std::memcmp(&e.at, &p, sizeof p) == 0) continue;
        if (moves_[e.record] == search_) continue;
        moves_[e.record] = search_;
        found.push_back(e.record);
      }
  }

 private:
  static constexpr double kSide = 2 * kRange;
  static constexpr std::int64_t kLimit = (std::int64_t(1) << 20) - 1;
  static constexpr std::uint64_t kNoKey = ~std::uint64_t(0);
  static constexpr std::uint32_t kNowhere = ~std::uint32_t(0);

  struct TEntry {
    TVector3D at;
    std::uint32_t record;
    std::uint32_t vertex;
  };
  struct TCell {
    std::uint64_t key;
    std::vector<TEntry> entries;
  };
  struct TPlace {
    std::uint32_t cell;
    std::uint32_t index;
  };
  struct TSlot {
    std::uint64_t key;
    std::uint32_t cell;
  };

  void Remove(std::uint32_t vertex) {
    TPlace& place = place_[vertex];
    if (place.cell == kNowhere) return;
    auto& entries = cells_[place.cell].entries;
    entries[place.index] = entries.back();
    place_[entries[place.index].vertex].index = place.index;
    entries.pop_back();
    place.cell = kNowhere;
  }

  // Monotonic in v, so a range of coordinates maps onto a range of cells;
  // far-off coordinates share the outermost cells.
  static std::int64_t Cell(double v) {
    const double c = std::floor(v / kSide);
    if (!(c > -double(kLimit))) return -kLimit;
    if (c > double(kLimit)) return kLimit;
    return std::int64_t(c);
  }
  static std::uint64_t Key(std::int64_t x, std::int64_t y, std::int64_t z) {
    const auto part = [](std::int64_t c) { return std::uint64_t(c + kLimit) & 0x1FFFFF; };
    return part(x) << 42 | part(y) << 21 | part(z);
  }
  static std::size_t Hash(std::uint64_t key) {
    key ^= key >> 29;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 32;
    return std::size_t(key);
  }

  // The cells are found through an open-addressed table of their keys
  // (linear probing, at most half full).
  std::uint32_t Probe(std::uint64_t key, std::size_t from) const {
    for (std::size_t i = from;; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return slots_[i].cell;
      if (slots_[i].key == kNoKey) return kNowhere;
    }
  }
  std::uint32_t CellAt(std::uint64_t key) {
    std::size_t i = Hash(key) & mask_;
    for (; slots_[i].key != kNoKey; i = (i + 1) & mask_)
      if (slots_[i].key == key) return slots_[i].cell;
    const auto cell = std::uint32_t(cells_.size());
    slots_[i] = {key, cell};
    cells_.push_back({key, {}});
    if (2 * cells_.size() > slots_.size()) Rehash(2 * slots_.size());
    return cell;
  }
  void Rehash(std::size_t size) {
    std::vector<TSlot> old(size, TSlot{kNoKey, 0});
    old.swap(slots_);
    mask_ = size - 1;
    for (const TSlot& s : old) {
      if (s.key == kNoKey) continue;
      std::size_t i = Hash(s.key) & mask_;
      while (slots_[i].key != kNoKey) i = (i + 1) & mask_;
      slots_[i] = s;
    }
  }

  std::vector<std::uint32_t> first_;
  std::vector<TPlace> place_;  // by vertex
  std::vector<TSlot> slots_;
  std::size_t mask_ = 0;
  std::vector<TCell> cells_;
  std::vector<std::uint32_t> moves_;  // by record: the last search that found it to move
  std::uint32_t search_ = 0;
};

}  // namespace

void SnapToPoint(double x, double y, double z, TDrawing* drawing) {
  TDrawing& d = *drawing;
  const TVector3D p{x, y, z};
  auto snapAll = [&p](auto** list, std::int32_t count) {
    ForEachRecord(list, count, [&p](auto& r) { Snap(r, p); });
  };
  snapAll(d.SolidBoxList, d.SolidBoxCount);
  snapAll(d.BoxList, d.BoxCount);
  snapAll(d.BarList, d.BarCount);
  snapAll(d.BitmapList, d.BitmapCount);
  snapAll(d.RectList, d.RectCount);
  snapAll(d.TriangleList, d.TriangleCount);
  snapAll(d.LinesList, d.LinesCount);
  snapAll(d.BolList, d.BolCount);
  snapAll(d.LightList, d.LightCount);
  snapAll(d.TagList, d.TagCount);
  snapAll(d.DiscList, d.DiscCount);
}

void AttachToClosest(TDrawing* drawing) {
  TDrawing& d = *drawing;

  // Number every record that takes part, in the order of offering, and its
  // vertices after those of the records before it.
  std::vector<TRecordRef> records;
  std::vector<std::uint32_t> first{0};
  for (int kind = 0; kind < kOfferingKinds; ++kind)
    for (std::int32_t i = 1; i <= CountOf(d, kind); ++i) {
      records.push_back({std::uint8_t(kind), RecordAt(d, kind, i)});
      WithRecord(records.back(), [&](auto& r) {
        first.push_back(first.back() + kSnapVertices<std::remove_reference_t<decltype(r)>>);
      });
    }
  if (records.empty()) return;

  TVertexGrid grid(std::move(first));
  auto file = [&](std::uint32_t id) {
    WithRecord(records[id], [&](auto& r) {
      for (int v = 0; v < kSnapVertices<std::remove_reference_t<decltype(r)>>; ++v) grid.Put(id, v, SnapVertexAt(r, v));
    });
  };
  for (std::uint32_t id = 0; id < records.size(); ++id) file(id);

  // Offer the vertices in order, each as a copy of where it lies when its
  // turn comes.  A target snaps exactly the records that the snap would
  // change, and those are filed again where they went.
  std::vector<std::uint32_t> near;
  for (std::uint32_t id = 0; id < records.size(); ++id) {
    WithRecord(records[id], [&](auto& offering) {
      using R = std::remove_reference_t<decltype(offering)>;
      for (int v = 0; v < kSnapVertices<R>; ++v) {
        const TVector3D target = SnapVertexAt(offering, v);
        grid.Near(target, near);
        for (std::uint32_t hit : near) {
          WithRecord(records[hit], [&](auto& r) { Snap(r, target); });
          file(hit);
        }
      }
    });
  }
}
