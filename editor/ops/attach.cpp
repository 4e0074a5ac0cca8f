// Attach to closest, and the snap of the whole drawing onto one target.
//
// Snapping one record to a target depends on nothing but that record and
// the target, so a snap of the drawing is the same whatever order its
// records are visited in; and a record is left as it is when none of its
// vertices is in range, or when those in range already lie on the target
// bit for bit (unless it holds a -0 or a NaN that the snap's arithmetic
// with +0 rewrites; such records are marked).  AttachToClosest relies on
// that: a grid of the vertices finds the few records near each target that
// the snap would change, and those get exactly the snap that SnapToPoint
// gives every record.
//
// It snaps pieces rather than records.  A triangle's corners, a line's ends
// and the place of a bol, light or tag each snap alone and alike, so each is
// a piece of one vertex; a rect, bar or bitmap is one piece of four corners,
// a box or solid box one of eight, a disc one of its centre and rim.  Two
// pieces of one shape whose vertices are equal bit for bit get the same snap
// from every target from then on, so once a snap makes them equal they are
// joined into one: on a crowded drawing the clusters that attach to closest
// builds then move as one piece instead of record by record.
#include "editor/ops/attach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "editor/ops/record_walk.h"

using namespace editor::ops;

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
bool SnapTranslated(TVector3D* corner, const TVector3D& p) {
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

// The centre goes to p and the eight rim points move by the same offset.
bool SnapDisc(TVector3D& center, TVector3D* rim, const TVector3D& p) {
  if (!InRange(p, center)) return false;
  const TVector3D offset{p.x - center.x, p.y - center.y, p.z - center.z};
  center = p;
  for (int k = 0; k < 8; ++k) {
    rim[k].x += offset.x;
    rim[k].y += offset.y;
    rim[k].z += offset.z;
  }
  return true;
}

bool Snap(TBoxObject& r, const TVector3D& p) { return SnapTranslated<8>(r.Corner, p); }
bool Snap(TBarObject& r, const TVector3D& p) { return SnapTranslated<4>(r.Corner, p); }
bool Snap(TBitmapObject& r, const TVector3D& p) { return SnapTranslated<4>(r.Corner, p); }
bool Snap(TRectObject& r, const TVector3D& p) { return SnapTranslated<4>(r.Corner, p); }
bool Snap(TTriangleObject& r, const TVector3D& p) { return SnapEachCorner(r.Corner, p); }
bool Snap(TLineObject& r, const TVector3D& p) {
  const bool start = SnapVertex(r.Start, p);
  const bool end = SnapVertex(r.End, p);
  return start || end;
}
bool Snap(TBolObject& r, const TVector3D& p) { return SnapVertex(r.Center, p); }
bool Snap(TTagObject& r, const TVector3D& p) { return SnapVertex(r.Position, p); }
bool Snap(TDiscObject& r, const TVector3D& p) { return SnapDisc(r.Center, r.Rim, p); }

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

// The kinds in the order AttachToClosest offers them: every kind that has a
// place in the scene but points.
using TOfferingOrder =
    scene::TKindOrder<scene::TTagKind, scene::TDiscKind, scene::TBolKind, scene::TLightKind, scene::TLinesKind,
                      scene::TRectKind, scene::TTriangleKind, scene::TBarKind, scene::TBitmapKind, scene::TBoxKind,
                      scene::TSolidBoxKind>;

// f(record) for every record that takes part, kind by kind in the order of
// offering.
template <typename F>
void ForEachOfferingRecord(TDrawing& d, F&& f) {
  scene::ForEachRecordOf(TOfferingOrder{}, d, f);
}

// ---- pieces ----------------------------------------------------------------------

// What AttachToClosest snaps.  A piece's shape says how it snaps and how
// many vertices it holds; the first kTested of them are tested against the
// targets.
enum TShape : std::uint8_t {
  kOnePoint,      // a tag's, bol's or light's place, a line's end, a triangle's corner
  kFourCorners,   // a rect, bar or bitmap, translated as a whole
  kEightCorners,  // a box or solid box, translated as a whole
  kDiscShape,     // a disc's centre, then its eight rim points
};
constexpr int kHeld[] = {1, 4, 8, 9};
constexpr int kTested[] = {1, 4, 8, 1};

template <typename R>
constexpr TShape kShapeOf = kOnePoint;
template <>
constexpr TShape kShapeOf<TRectObject> = kFourCorners;
template <>
constexpr TShape kShapeOf<TBarObject> = kFourCorners;
template <>
constexpr TShape kShapeOf<TBitmapObject> = kFourCorners;
template <>
constexpr TShape kShapeOf<TBoxObject> = kEightCorners;
template <>
constexpr TShape kShapeOf<TDiscObject> = kDiscShape;

// Copies between a record of a several-vertex shape and its piece's
// vertices.
template <typename R>
void Gather(R& r, TVector3D* held) {
  std::copy(std::begin(r.Corner), std::end(r.Corner), held);
}
void Gather(TDiscObject& r, TVector3D* held) {
  held[0] = r.Center;
  std::copy(std::begin(r.Rim), std::end(r.Rim), held + 1);
}
template <typename R>
void Scatter(const TVector3D* held, R& r) {
  std::copy(held, held + std::size(r.Corner), r.Corner);
}
void Scatter(const TVector3D* held, TDiscObject& r) {
  r.Center = held[0];
  std::copy(held + 1, held + 9, r.Rim);
}

// A piece joined to another is gone: its records follow the piece it was
// joined to (Find), which holds vertices equal to its own bit for bit.
class TPieces {
 public:
  void Reserve(std::size_t pieces, std::size_t held) {
    shape_.reserve(pieces);
    start_.reserve(pieces);
    parent_.reserve(pieces);
    held_.reserve(held);
  }
  std::uint32_t Add(TShape shape, const TVector3D* held) {
    const auto id = std::uint32_t(shape_.size());
    shape_.push_back(shape);
    start_.push_back(std::uint32_t(held_.size()));
    held_.insert(held_.end(), held, held + kHeld[shape]);
    parent_.push_back(id);
    return id;
  }
  std::uint32_t Count() const { return std::uint32_t(shape_.size()); }
  TShape Shape(std::uint32_t id) const { return shape_[id]; }
  TVector3D* Held(std::uint32_t id) { return &held_[start_[id]]; }

  std::uint32_t Find(std::uint32_t id) {
    while (parent_[id] != id) id = parent_[id] = parent_[parent_[id]];  // halves the path as it goes
    return id;
  }
  void Join(std::uint32_t gone, std::uint32_t into) { parent_[gone] = into; }

  bool Snap(std::uint32_t id, const TVector3D& p) {
    TVector3D* v = Held(id);
    switch (shape_[id]) {
      case kOnePoint: return SnapVertex(*v, p);
      case kFourCorners: return SnapTranslated<4>(v, p);
      case kEightCorners: return SnapTranslated<8>(v, p);
      case kDiscShape: return SnapDisc(v[0], v + 1, p);
    }
    return false;
  }

  // A snap to a target that the piece's tested vertices in range lie on
  // still adds or takes away +0: a disc's rim moves by p - centre, and a
  // translated piece's other corners take away corner - p.  That turns a -0
  // of a rim into +0, and a signalling NaN of either into a quiet one.  A
  // point piece is only assigned p, so it never changes.
  bool ChangesOnTarget(std::uint32_t id) {
    const auto changes = [](const TVector3D* v, int n, bool zeros) {
      for (int k = 0; k < n; ++k)
        for (const double c : {v[k].x, v[k].y, v[k].z})
          if (std::isnan(c) || (zeros && c == 0 && std::signbit(c))) return true;
      return false;
    };
    switch (shape_[id]) {
      case kOnePoint: return false;
      case kDiscShape: return changes(Held(id) + 1, 8, true);
      default: return changes(Held(id), kHeld[shape_[id]], false);
    }
  }

  // Same shape and the same vertices bit for bit.
  bool Equal(std::uint32_t a, std::uint32_t b) {
    return shape_[a] == shape_[b] && std::memcmp(Held(a), Held(b), kHeld[shape_[a]] * sizeof(TVector3D)) == 0;
  }
  // Equal pieces hash alike.
  std::uint64_t Hash(std::uint32_t id) {
    std::uint64_t h = shape_[id];
    std::uint64_t word[27];
    const int words = 3 * kHeld[shape_[id]];
    std::memcpy(word, Held(id), words * sizeof(std::uint64_t));
    for (int i = 0; i < words; ++i) h = (h ^ word[i]) * 0x100000001B3ull ^ (h >> 31);
    return h;
  }

 private:
  std::vector<TShape> shape_;
  std::vector<std::uint32_t> start_;  // into held_
  std::vector<TVector3D> held_;
  std::vector<std::uint32_t> parent_;  // itself while the piece stands
};

// ---- the grid of vertices --------------------------------------------------------

// Every tested vertex of every standing piece, filed by the cube of side 20
// it lies in, so that the cubes around a target (mostly 8) hold every
// vertex in range of it.  Each vertex knows its place in its cube, so a
// vertex that moves is taken out of its cube at once (or updated where it
// is) and no search meets a stale entry.
class TVertexGrid {
 public:
  // Piece i has vertices first[i] .. first[i + 1] - 1.
  explicit TVertexGrid(std::vector<std::uint32_t> first)
      : first_(std::move(first)),
        place_(first_.back(), TPlace{kNoKey, kNowhere, 0}),
        moves_(first_.size(), 0),
        changesOnTarget_(first_.size(), 0) {
    Rehash(1024);
  }

  // Files vertex k of piece r at v, or moves it there.
  void Put(std::uint32_t r, std::uint32_t k, const TVector3D& v) {
    const std::uint32_t vertex = first_[r] + k;
    TPlace& place = place_[vertex];
    if (std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) {  // never in range of anything
      Remove(vertex);
      return;
    }
    const std::uint64_t key = Key(Cell(v.x), Cell(v.y), Cell(v.z));
    if (place.key == key) {
      cells_[place.cell].entries[place.index].at = v;
      return;
    }
    Remove(vertex);
    const std::uint32_t cell = CellAt(key);
    auto& entries = cells_[cell].entries;
    place = {key, cell, std::uint32_t(entries.size())};
    entries.push_back({v, r, vertex});
  }

  // Takes every vertex of piece r out.
  void Drop(std::uint32_t r) {
    for (std::uint32_t vertex = first_[r]; vertex < first_[r + 1]; ++vertex) Remove(vertex);
  }

  // Whether piece r changes on a snap to a target that its vertices in range
  // lie on; a piece is filed as one that does not.
  void SetChangesOnTarget(std::uint32_t r, bool changes) { changesOnTarget_[r] = changes; }

  // The pieces whose snap to p would change them: those with a vertex in
  // range of p that does not lie exactly (bit for bit) on p, and those that
  // change all the same.  Each once.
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
        if (!InRange(p, e.at)) continue;
        if (std::memcmp(&e.at, &p, sizeof p) == 0 && !changesOnTarget_[e.record]) continue;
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
    std::uint32_t record;  // the piece
    std::uint32_t vertex;
  };
  struct TCell {
    std::uint64_t key;
    std::vector<TEntry> entries;
  };
  struct TPlace {
    std::uint64_t key;  // of the cell, kNoKey when the vertex is nowhere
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
    place.key = kNoKey;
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
  std::vector<std::uint32_t> moves_;  // by piece: the last search that found it to move
  std::vector<std::uint8_t> changesOnTarget_;  // by piece
  std::uint32_t search_ = 0;
};

}  // namespace

void SnapToPoint(double x, double y, double z, TDrawing* drawing) {
  TDrawing& d = *drawing;
  const TVector3D p{x, y, z};
  ForEachOfferingRecord(d, [&p](auto& r) { Snap(r, p); });
}

void AttachToClosest(TDrawing* drawing) {
  TDrawing& d = *drawing;

  // Cut every record that takes part into pieces, in the order of
  // offering, and note for each vertex offered the piece and the place in
  // it that hold the vertex.
  struct TOffer {
    std::uint32_t piece;
    std::uint32_t index;
  };
  std::vector<TOffer> offers;
  TPieces pieces;
  std::size_t records = 0;
  scene::ForEachKind(TOfferingOrder{}, [&](auto kind) { records += std::size_t(decltype(kind)::Count(d)); });
  if (records == 0) return;
  // A record offers at most eight vertices, is cut into at most three pieces
  // (a triangle) and holds at most nine vertices (a disc).
  offers.reserve(8 * records);
  pieces.Reserve(3 * records, 9 * records);
  ForEachOfferingRecord(d, [&](auto& r) {
    using R = std::remove_reference_t<decltype(r)>;
    if constexpr (kShapeOf<R> == kOnePoint) {
      for (int v = 0; v < kSnapVertices<R>; ++v) offers.push_back({pieces.Add(kOnePoint, &SnapVertexAt(r, v)), 0});
    } else {
      TVector3D held[9];
      Gather(r, held);
      const std::uint32_t piece = pieces.Add(kShapeOf<R>, held);
      for (int v = 0; v < kSnapVertices<R>; ++v) offers.push_back({piece, std::uint32_t(v)});
    }
  });

  std::vector<std::uint32_t> first{0};
  for (std::uint32_t piece = 0; piece < pieces.Count(); ++piece)
    first.push_back(first.back() + kTested[pieces.Shape(piece)]);
  TVertexGrid grid(std::move(first));
  auto file = [&](std::uint32_t piece) {
    const TVector3D* v = pieces.Held(piece);
    for (int k = 0; k < kTested[pieces.Shape(piece)]; ++k) grid.Put(piece, k, v[k]);
    grid.SetChangesOnTarget(piece, pieces.ChangesOnTarget(piece));
  };
  for (std::uint32_t piece = 0; piece < pieces.Count(); ++piece) file(piece);

  // Offer the vertices in order, each as a copy of where it lies when its
  // turn comes.  A target snaps exactly the pieces that the snap would
  // change.  Those that then hold the same vertices (all the points, as a
  // rule, and the translated records that took the same path) are joined
  // into one, and the rest are filed again where they went.
  constexpr std::uint32_t kGone = ~std::uint32_t(0);
  std::vector<std::uint32_t> moved;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> byHash;  // the moved pieces; kGone once joined
  for (const TOffer& offer : offers) {
    const TVector3D target = pieces.Held(pieces.Find(offer.piece))[offer.index];
    grid.Near(target, moved);
    if (moved.empty()) continue;
    // Every moved point now lies on the target: they all become one.
    std::uint32_t point = kGone;
    byHash.clear();
    for (std::uint32_t piece : moved) {
      pieces.Snap(piece, target);
      if (pieces.Shape(piece) != kOnePoint) {
        byHash.push_back({pieces.Hash(piece), piece});
      } else if (point == kGone) {
        point = piece;
        file(piece);
      } else {
        pieces.Join(piece, point);
        grid.Drop(piece);
      }
    }
    std::sort(byHash.begin(), byHash.end());
    for (std::size_t i = 0, run = 0; i < byHash.size(); ++i) {
      if (byHash[i].first != byHash[run].first) run = i;
      const std::uint32_t piece = byHash[i].second;
      // The first equal piece before it in its run of equal hashes, if any.
      std::size_t j = run;
      while (j < i && (byHash[j].second == kGone || !pieces.Equal(byHash[j].second, piece))) ++j;
      if (j < i) {
        pieces.Join(piece, byHash[j].second);
        grid.Drop(piece);
        byHash[i].second = kGone;
      } else {
        file(piece);
      }
    }
  }

  // Write every record back from its pieces, in the order they were cut.
  std::size_t at = 0;
  ForEachOfferingRecord(d, [&](auto& r) {
    using R = std::remove_reference_t<decltype(r)>;
    if constexpr (kShapeOf<R> == kOnePoint) {
      for (int v = 0; v < kSnapVertices<R>; ++v)
        SnapVertexAt(r, v) = *pieces.Held(pieces.Find(offers[at + v].piece));
    } else {
      Scatter(pieces.Held(pieces.Find(offers[at].piece)), r);
    }
    at += kSnapVertices<R>;
  });
}
