// The building of the nearest-hit hierarchy: where each object can be met,
// the surface-area split, and the eight-way tree it makes.
#include "renderlib/hit_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
#include <emmintrin.h>
#endif

#include "renderlib/intersections.h"
#include "renderlib/nearest_hit.h"

namespace renderlib {

using namespace renderlib;

namespace {

// The box of a slot not used: no ray enters it.
constexpr double kEmptyLo = std::numeric_limits<double>::infinity();
constexpr double kEmptyHi = -std::numeric_limits<double>::infinity();
constexpr float kEmptyFloat = std::numeric_limits<float>::infinity();
// How far beyond its sphere a bol's test can report a hit, per unit of
// distance between the ray's origin and the bol (and of its radius): four
// times the reach that the rounding of the quadratic's terms allows.
constexpr double kBolRoundingReach = 2e-7;
// The least margin of every box, per unit of its coordinates' size.
constexpr double kMargin = 1e-7;
constexpr double kFloat = 1.0 / (1 << 22);      // 4 float roundings
constexpr double kDouble = 1.0 / (1LL << 50);   // 8 double roundings
// The farthest a box in the hierarchy may reach along any axis: every
// centre, extent and surface area the build and the searches work out of
// such boxes stays finite, for any number of them, and the searches' floats
// hold every plane and its distance from any origin they search from.  An
// object whose box reaches beyond (or is not a number) is tried on every
// search instead, which answers for it as its own test does.
constexpr double kFarthestBox = 1e30;

bool Finite(const TVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
double Size(const TVector3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double At(const TVector3D& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
double MaxAbs(const TVector3D& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
TVector3D Plus(const TVector3D& a, const TVector3D& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The float nearest below or above a double: never inside the box.
float FloatBelow(double x) {
  float f = float(x);
  return double(f) > x ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}
float FloatAbove(double x) {
  float f = float(x);
  return double(f) < x ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

struct Box {
  double lo[3] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                  std::numeric_limits<double>::infinity()};
  double hi[3] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity()};
  bool Empty() const { return !(lo[0] <= hi[0] && lo[1] <= hi[1] && lo[2] <= hi[2]); }
  void Add(const TVector3D& p, double pad) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], At(p, a) - pad);
      hi[a] = std::max(hi[a], At(p, a) + pad);
    }
  }
  void Add(const Box& b) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], b.lo[a]);
      hi[a] = std::max(hi[a], b.hi[a]);
    }
  }
  bool WithinFarthest() const {
    for (int a = 0; a < 3; ++a)
      if (!(std::fabs(lo[a]) <= kFarthestBox && std::fabs(hi[a]) <= kFarthestBox)) return false;
    return true;
  }
  void Intersect(const Box& b) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::max(lo[a], b.lo[a]);
      hi[a] = std::min(hi[a], b.hi[a]);
    }
  }
};

// What the builder finds out about one object.
enum class Reach { Bounded, Never, Unbounded };

// Where the test of a parallelogram (corner c, edges e1 and e2, on the plane
// through planePoint with the given normal) can accept a hit: the
// parallelogram widened by what rounding can move an accepted point by.  The
// plane constant is a float, which puts the hit up to its rounding off the
// plane; solving in a projection magnifies that by how slanted the plane is
// to the projection, and the float u, and v worked out from it, add theirs.
Reach Parallelogram(const TVector3D& c, const TVector3D& e1, const TVector3D& e2, const TVector3D& normal,
                    const TVector3D& planePoint, Box& box, double& perDistance) {
  // A plane with a normal or a point that is not finite gives t = +inf at
  // best, which no search takes; one with no normal is never crossed.
  if (!Finite(normal) || !Finite(planePoint)) return Reach::Never;
  if (normal.x == 0 && normal.y == 0 && normal.z == 0) return Reach::Never;
  // Likewise a plane constant beyond the float range.
  if (!std::isfinite(float((long double)normal.x * planePoint.x + (long double)normal.y * planePoint.y +
                           (long double)normal.z * planePoint.z)))
    return Reach::Never;
  if (!Finite(c) || !Finite(e1) || !Finite(e2)) return Reach::Unbounded;
  const int pair = PlaneCoordsPair(e1, e2);
  if (pair < 0) return Reach::Never;
  constexpr int kAxes[3][2] = {{0, 1}, {2, 1}, {0, 2}};
  const int s = kAxes[pair][0], w = kAxes[pair][1];
  const long double nx = (long double)e1.y * e2.z - (long double)e1.z * e2.y;
  const long double ny = (long double)e1.z * e2.x - (long double)e1.x * e2.z;
  const long double nz = (long double)e1.x * e2.y - (long double)e1.y * e2.x;
  const double across = double(std::sqrt(nx * nx + ny * ny + nz * nz));
  // The plane the hit is put on must be the parallelogram's.
  const long double cx = (long double)normal.y * nz - (long double)normal.z * ny;
  const long double cy = (long double)normal.z * nx - (long double)normal.x * nz;
  const long double cz = (long double)normal.x * ny - (long double)normal.y * nx;
  if (double(std::sqrt(cx * cx + cy * cy + cz * cz)) > 1e-10 * Size(normal) * across) return Reach::Unbounded;
  const double divisor = std::fabs(At(e2, s) * At(e1, w) - At(e1, s) * At(e2, w));
  if (!(divisor > 0) || !(across > 0)) return Reach::Unbounded;
  const TVector3D corners[4] = {c, Plus(c, e1), Plus(c, e2), Plus(Plus(c, e1), e2)};
  double size = MaxAbs(planePoint);
  for (const TVector3D& k : corners) size = std::max(size, MaxAbs(k));
  size += 1;
  const double slant = across / divisor;  // 1 when the projection faces the plane
  const bool byS = At(e2, s) != 0;
  const double e1v = std::fabs(At(e1, byS ? s : w)), e2v = std::fabs(At(e2, byS ? s : w));
  const double du = kFloat + kDouble * Size(e2) * 2 * size / divisor;
  const double dv = (du * e1v + kDouble * 2 * size) / e2v + kFloat;
  const double offPlane = kFloat * size + 4e-10 * size;
  const double pad = 4 * (offPlane * (1 + slant) + du * Size(e1) + dv * Size(e2)) + kMargin * size;
  if (!std::isfinite(pad)) return Reach::Unbounded;
  for (const TVector3D& k : corners) box.Add(k, pad);
  // The distance along the ray is a double: its rounding puts a far ray's
  // hit off the plane by a part of that distance, which the projection
  // magnifies.
  perDistance = std::max(perDistance, 8 * kDouble * (1 + slant));
  return Reach::Bounded;
}

// A region made of several parts, any of which may accept.
struct Union {
  Reach reach = Reach::Never;
  Box box;
  void Add(Reach r, const Box& part) {
    if (r == Reach::Unbounded || reach == Reach::Unbounded) {
      reach = Reach::Unbounded;
    } else if (r == Reach::Bounded) {
      reach = Reach::Bounded;
      box.Add(part);
    }
  }
};

Reach BarReach(const TVector3D& corner, const TVector3D& e1, const TVector3D& e2, const TVector3D& normal,
               Box& box, double& perDistance) {
  return Parallelogram(corner, e1, e2, normal, corner, box, perDistance);
}

Reach TriangleReach(const TTriangleObject& t, Box& box, double& perDistance) {
  // Both parallelogram tests must accept: the region is where both reach.
  Box first, second;
  const Reach a = Parallelogram(t.Corner[0], t.Edge1, t.Edge2, t.Normal, t.Corner[1], first, perDistance);
  const Reach b = Parallelogram(t.Corner[1], t.Edge3, t.Edge4, t.Normal, t.Corner[1], second, perDistance);
  if (a == Reach::Never || b == Reach::Never) return Reach::Never;
  if (a == Reach::Unbounded && b == Reach::Unbounded) return Reach::Unbounded;
  if (a == Reach::Unbounded) first = second;
  if (b == Reach::Unbounded) second = first;
  box = first;
  box.Intersect(second);
  return box.Empty() ? Reach::Never : Reach::Bounded;
}

Reach SolidBoxReach(const TBoxObject& b, Box& box, double& perDistance) {
  Union all;
  for (const TSolidBoxFace& f : kSolidBoxFaces) {
    Box part;
    const Reach r = Parallelogram(b.Corner[f.corner], b.Edge[f.edgeA], b.Edge[f.edgeB], b.FaceNormal[f.normal],
                                  b.Corner[f.corner], part, perDistance);
    all.Add(r, part);
  }
  box = all.box;
  return all.reach;
}

Reach DiscReach(const TDiscObject& d, Box& box, double&) {
  if (!Finite(d.Center) || !Finite(d.Normal) || !(d.Radius >= 0)) return Reach::Never;
  if (!std::isfinite(d.Radius)) return Reach::Unbounded;
  const double size = MaxAbs(d.Center) + d.Radius + 1;
  box.Add(d.Center, d.Radius + kFloat * size + kMargin * size);
  return Reach::Bounded;
}

// The sphere itself; the rounding reach that grows with the ray's distance
// is added on every search.
Reach BolReach(const TBolObject& b, Box& box, double& perDistance) {
  switch (b.BolType) {
    case BOL_WHOLE: case BOL_LEFT_HALF: case BOL_RIGHT_HALF: case BOL_LOWER_HALF: case BOL_UPPER_HALF: break;
    default: return Reach::Never;
  }
  // Not finite: the quadratic gives no root, or t = +inf, which no search
  // takes.
  if (!Finite(b.Center) || !std::isfinite(b.Radius)) return Reach::Never;
  const double radius = std::fabs(b.Radius);
  const double size = MaxAbs(b.Center) + radius + 1;
  box.Add(b.Center, radius + kFloat * size + kMargin * size);
  perDistance = kBolRoundingReach;
  return Reach::Bounded;
}

// A segment is met where the ray crosses it in the x-y projection, with the
// x-z crossing within 20 units of the ray's parameter: the hit lies over the
// segment in x and y, and at most 20 direction lengths from it in z.
Reach LineReach(const TLineObject& l, Box& box, double& perDistance) {
  const TVector3D& d = l.Direction;
  if (d.y == 0 || d.z == 0) return Reach::Never;
  if (!Finite(l.Start) || !Finite(d)) return Reach::Unbounded;
  const double steep = 1 + std::fabs(d.x / d.y) + std::fabs(d.x / d.z);
  if (!(steep < 1e6)) return Reach::Unbounded;
  const TVector3D end = Plus(l.Start, d);
  const double size = std::max(MaxAbs(l.Start), MaxAbs(end)) + 1;
  // The crossings are worked out in long doubles from the ray's origin:
  // their rounding grows with the line's steepness and the origin's
  // distance.
  const double pad = kMargin * size + 1e-16 * steep * size;
  perDistance = 1e-16 * steep;
  box.Add(l.Start, pad);
  box.Add(end, pad);
  const double reachZ = 20.0001 * 1.01 + pad;
  box.lo[2] -= reachZ - pad;
  box.hi[2] += reachZ - pad;
  return Reach::Bounded;
}

}  // namespace

// ---- building -------------------------------------------------------------------

namespace {

// A box in floats rounded outwards (the planes the searches try), held as
// its lower planes and its upper ones negated, so that it grows by minima
// alone: x, y and z of each in four lanes, the fourth unused.  The lanes
// go side by side by SSE2 where the build allows, else one after the
// other, to the same boxes.
struct alignas(16) MinBox {
  float m[8] = {kEmptyFloat, kEmptyFloat, kEmptyFloat, kEmptyFloat, kEmptyFloat, kEmptyFloat, kEmptyFloat, kEmptyFloat};
  static MinBox Of(const Box& b) {
    MinBox box;
    for (int a = 0; a < 3; ++a) box.m[a] = FloatBelow(b.lo[a]), box.m[a + 4] = -FloatAbove(b.hi[a]);
    return box;
  }
  float Lo(int a) const { return m[a]; }
  float Hi(int a) const { return -m[a + 4]; }
  // The boxes lie within 1e30 of the origin: the sums stay finite.
  float Centre(int a) const { return (m[a] - m[a + 4]) * 0.5f; }
  // The box of this one's centre alone (the unused lanes not numbers,
  // which Add passes over).
  MinBox CentreBox() const {
    MinBox c;
#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
    const __m128 lo = _mm_load_ps(m), negatedHi = _mm_load_ps(m + 4), half = _mm_set1_ps(0.5f);
    _mm_store_ps(c.m, _mm_mul_ps(_mm_sub_ps(lo, negatedHi), half));
    _mm_store_ps(c.m + 4, _mm_mul_ps(_mm_sub_ps(negatedHi, lo), half));
#else
    for (int a = 0; a < 4; ++a) c.m[a] = (m[a] - m[a + 4]) * 0.5f, c.m[a + 4] = (m[a + 4] - m[a]) * 0.5f;
#endif
    return c;
  }
  void Add(const MinBox& b) {
#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
    _mm_store_ps(m, _mm_min_ps(_mm_load_ps(b.m), _mm_load_ps(m)));
    _mm_store_ps(m + 4, _mm_min_ps(_mm_load_ps(b.m + 4), _mm_load_ps(m + 4)));
#else
    for (int k = 0; k < 8; ++k) m[k] = b.m[k] < m[k] ? b.m[k] : m[k];
#endif
  }
  // The bins (below bins, of width 1 / scale from lo) of the centre along
  // each axis.
  void Bins(const float (&lo)[4], const float (&scale)[4], int bins, int (&bin)[4]) const {
    const float last = float(bins - 1);
#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
    const __m128 c = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(m), _mm_load_ps(m + 4)), _mm_set1_ps(0.5f));
    const __m128 at = _mm_mul_ps(_mm_sub_ps(c, _mm_loadu_ps(lo)), _mm_loadu_ps(scale));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bin), _mm_cvttps_epi32(_mm_min_ps(at, _mm_set1_ps(last))));
#else
    for (int a = 0; a < 3; ++a) {
      const float at = (Centre(a) - lo[a]) * scale[a];
      bin[a] = int(at < last ? at : last);
    }
#endif
  }
  // In doubles, where the products of extents up to 2e30 stay finite.
  double Area() const {
    if (!(Lo(0) <= Hi(0) && Lo(1) <= Hi(1) && Lo(2) <= Hi(2))) return 0.0;
    const double x = double(Hi(0)) - Lo(0), y = double(Hi(1)) - Lo(1), z = double(Hi(2)) - Lo(2);
    return x * y + y * z + z * x;
  }
};

}  // namespace

struct THitIndex::Span {
  MinBox bounds, centres;
  void Add(const MinBox& box) {
    bounds.Add(box);
    centres.Add(box.CentreBox());
  }
};

struct THitIndex::Item {
  MinBox box;
  std::int32_t index, place;
};

void THitIndex::Clear() {
  drawing_ = nullptr;
  frames_.Clear();
  nodes_.clear();
  leaves_.clear();
  always_.clear();
  lines_.clear();
  lastWinner_ = -1;
  for (auto& boxes : boxOf_) boxes.clear();
  perDistance_ = 0;
  depth_ = 0;
  work_ = 0;
}

void THitIndex::Build(const TDrawing& d) {
  Clear();
  drawing_ = &d;
  frames_.Build(d);
  const std::int32_t counts[PLACE_BITMAP + 1] = {0, d.SolidBoxCount, d.DiscCount, d.BolCount, d.LinesCount,
                                                 d.BarCount, d.TriangleCount, d.BitmapCount};
  std::size_t objects = 0;
  for (int place = 1; place <= PLACE_BITMAP; ++place) {
    boxOf_[place].assign(std::size_t(std::max(counts[place], 0)) + 1, -1);
    objects += std::size_t(std::max(counts[place], 0));
  }
  // The objects' boxes move with them as they are split, so that every
  // split reads them in the order they are held.
  std::vector<Item, TLargePages<Item>> order;
  order.reserve(objects);
  Span span;
  auto add = [&](const void* record, std::int32_t index, std::int32_t place, auto reach) {
    Box box;
    double perDistance = 0;
    const Reach r = reach(box, perDistance);
    if (r == Reach::Never) return;
    if (r == Reach::Unbounded || box.Empty() || !box.WithinFarthest()) {
      always_.push_back(LeafOf(record, index, place));
    } else {
      order.push_back({MinBox::Of(box), index, place});
      span.Add(order.back().box);
      perDistance_ = std::max(perDistance_, perDistance);
    }
  };
  for (std::int32_t i = 1; i <= d.SolidBoxCount; ++i) {
    const TBoxObject& b = *d.SolidBoxList[i];
    add(&b, i, PLACE_SOLIDBOX, [&](Box& box, double& k) { return SolidBoxReach(b, box, k); });
  }
  for (std::int32_t i = 1; i <= d.DiscCount; ++i) {
    const TDiscObject& disc = *d.DiscList[i];
    add(&disc, i, PLACE_DISC, [&](Box& box, double& k) { return DiscReach(disc, box, k); });
  }
  for (std::int32_t i = 1; i <= d.BolCount; ++i) {
    const TBolObject& b = *d.BolList[i];
    add(&b, i, PLACE_BOL, [&](Box& box, double& k) { return BolReach(b, box, k); });
  }
  for (std::int32_t i = 1; i <= d.LinesCount; ++i) {
    const TLineObject& l = *d.LinesList[i];
    add(&l, i, PLACE_LINE, [&](Box& box, double& k) { return LineReach(l, box, k); });
  }
  for (std::int32_t i = 1; i <= d.BarCount; ++i) {
    const TBarObject& b = *d.BarList[i];
    add(&b, i, PLACE_BAR, [&](Box& box, double& k) { return BarReach(b.Corner[0], b.Edge1, b.Edge2, b.Normal, box, k); });
  }
  for (std::int32_t i = 1; i <= d.TriangleCount; ++i) {
    const TTriangleObject& t = *d.TriangleList[i];
    add(&t, i, PLACE_TRIANGLE, [&](Box& box, double& k) { return TriangleReach(t, box, k); });
  }
  for (std::int32_t i = 1; i <= d.BitmapCount; ++i) {
    const TBitmapObject& b = *d.BitmapList[i];
    add(&b, i, PLACE_BITMAP, [&](Box& box, double& k) { return BarReach(b.Corner[0], b.Edge1, b.Edge2, b.Normal, box, k); });
  }
  if (order.empty()) return;
  for (int a = 0; a < 3; ++a) {
    rootLo_[a] = span.bounds.Lo(a), rootHi_[a] = span.bounds.Hi(a);
    rootCenter_[a] = (rootLo_[a] + rootHi_[a]) / 2;
  }
  rootRadius_ = std::sqrt((rootHi_[0] - rootLo_[0]) * (rootHi_[0] - rootLo_[0]) +
                          (rootHi_[1] - rootLo_[1]) * (rootHi_[1] - rootLo_[1]) +
                          (rootHi_[2] - rootLo_[2]) * (rootHi_[2] - rootLo_[2])) / 2;
  // The leaves are numbered as the tree is made, depth first.
  leaves_.reserve(order.size());
  if (order.size() == 1) {
    // One object: a root of one child.
    depth_ = 1;
    Node root;
    for (int a = 0; a < 3; ++a)
      for (int k = 0; k < kWidth; ++k) root.plane[a][k] = float(kEmptyLo), root.plane[a + 3][k] = float(kEmptyHi);
    for (int a = 0; a < 3; ++a) root.plane[a][0] = span.bounds.Lo(a), root.plane[a + 3][0] = span.bounds.Hi(a);
    for (int k = 1; k < kWidth; ++k) root.child[k] = 0;
    root.child[0] = -1 - AddLeaf(order[0]);
    root.used = 1;
    nodes_.push_back(root);
    return;
  }
  // A full eight-way tree of n objects has about n / 7 nodes.
  nodes_.reserve(order.size() / (kWidth - 1) + 1);
  BuildNode(order, 0, std::int32_t(order.size()), span, 0);
}

THitIndex::Leaf THitIndex::LeafOf(const void* record, std::int32_t index, std::int32_t place) {
  Leaf leaf{record, index, std::int16_t(place), 0, {0, 0, 0}, 0};
  if (place == PLACE_BOL) {
    const TBolObject& b = *static_cast<const TBolObject*>(record);
    leaf.bolType = b.BolType;
    leaf.center = b.Center;
    leaf.radius = b.Radius;
  }
  return leaf;
}

std::int32_t THitIndex::AddLeaf(const Item& item) {
  const TDrawing& d = *drawing_;
  const void* record = nullptr;
  switch (item.place) {
    case PLACE_SOLIDBOX: record = d.SolidBoxList[item.index]; break;
    case PLACE_DISC: record = d.DiscList[item.index]; break;
    case PLACE_BOL: record = d.BolList[item.index]; break;
    case PLACE_LINE: record = d.LinesList[item.index]; break;
    case PLACE_BAR: record = d.BarList[item.index]; break;
    case PLACE_TRIANGLE: record = d.TriangleList[item.index]; break;
    case PLACE_BITMAP: record = d.BitmapList[item.index]; break;
  }
  const std::int32_t slot = std::int32_t(leaves_.size());
  leaves_.push_back(LeafOf(record, item.index, item.place));
  boxOf_[item.place][std::size_t(item.index)] = slot;
  if (item.place == PLACE_LINE) lines_.push_back(slot);
  return slot;
}

std::int32_t THitIndex::BuildNode(std::vector<Item, TLargePages<Item>>& order, std::int32_t begin, std::int32_t end,
                                  const Span& span, int depth) {
  struct Slot {
    std::int32_t begin, end;
    Span span;
    int depth;
  };
  Slot slots[kWidth];
  int used = 0;
  if (end - begin <= kWidth) {
    // A child for each object, which no split would change; at the depth
    // the splits would have put them.
    const int levels = 32 - __builtin_clz(unsigned(end - begin - 1));
    for (std::int32_t i = begin; i < end; ++i, ++used) {
      slots[used] = {i, i + 1, {}, depth + levels};
      slots[used].span.bounds = order[std::size_t(i)].box;
    }
  } else {
    slots[0] = {begin, 0, {}, depth + 1};
    slots[1] = {0, end, {}, depth + 1};
    slots[0].end = slots[1].begin = Split(order, begin, end, span, depth, slots[0].span, slots[1].span);
    used = 2;
  }
  while (used < kWidth) {
    int widest = -1;
    double widestArea = 0;
    for (int k = 0; k < used; ++k) {
      if (slots[k].end - slots[k].begin < 2) continue;
      const double area = slots[k].span.bounds.Area();
      if (widest < 0 || area > widestArea) widest = k, widestArea = area;
    }
    if (widest < 0) break;
    Slot& inner = slots[widest];
    Slot& second = slots[used++];
    second = {0, inner.end, {}, inner.depth + 1};
    Span first;
    inner.end = second.begin = Split(order, inner.begin, inner.end, inner.span, inner.depth, first, second.span);
    inner.span = first;
    inner.depth += 1;
  }
  const std::int32_t at = std::int32_t(nodes_.size());
  nodes_.emplace_back();
  Node node;
  node.used = (1 << used) - 1;
  for (int k = 0; k < kWidth; ++k) {
    node.child[k] = 0;
    for (int a = 0; a < 3; ++a) {
      node.plane[a][k] = k < used ? slots[k].span.bounds.Lo(a) : float(kEmptyLo);
      node.plane[a + 3][k] = k < used ? slots[k].span.bounds.Hi(a) : float(kEmptyHi);
    }
  }
  // Every object in a leaf of its own: its box is tried before its test,
  // which costs many times what a box does.
  for (int k = 0; k < used; ++k) {
    const Slot& slot = slots[k];
    if (slot.end - slot.begin == 1) {
      depth_ = std::max(depth_, slot.depth + 1);
      node.child[k] = -1 - AddLeaf(order[std::size_t(slot.begin)]);
    } else {
      node.child[k] = BuildNode(order, slot.begin, slot.end, slot.span, slot.depth);
    }
  }
  nodes_[std::size_t(at)] = node;
  return at;
}

std::int32_t THitIndex::Split(std::vector<Item, TLargePages<Item>>& order, std::int32_t begin, std::int32_t end,
                              const Span& span, int depth, Span& first, Span& second) {
  depth_ = std::max(depth_, depth + 1);
  Item* const items = order.data();
  // Where the surface-area heuristic says, among up to 16 bins of the
  // centres along each axis (no more than there are objects); at the median
  // when every object shares one bin.  The bins gather the bounds of their
  // objects, so that each part's comes with the split; the centres' come
  // with the partition.
  std::int32_t middle = -1;
  if (depth < kMostHeuristicDepth) {
    constexpr int kBins = 16;
    const int bins = int(std::min<std::int32_t>(kBins, end - begin));
    struct Bin {
      MinBox bounds;
      std::int32_t count;
    };
    // Only the bins in use are set up: most nodes are small.
    union Bins {
      Bins() {}
      Bin of[3][kBins];
    } storage;
    auto& bin = storage.of;
    float lo[4] = {0, 0, 0, 0}, scale[4] = {0, 0, 0, 0};
    bool along[3];
    for (int a = 0; a < 3; ++a) {
      lo[a] = span.centres.Lo(a);
      scale[a] = float(bins) / (span.centres.Hi(a) - lo[a]);
      along[a] = span.centres.Hi(a) > lo[a] && std::isfinite(scale[a]);
      if (!along[a]) scale[a] = 0;  // every centre in the first bin
      for (int b = 0; b < bins; ++b) new (&bin[a][b]) Bin{MinBox{}, 0};
    }
    for (std::int32_t i = begin; i < end; ++i) {
      const MinBox& box = items[i].box;
      int at[4];
      box.Bins(lo, scale, bins, at);
      for (int a = 0; a < 3; ++a) {
        Bin& b = bin[a][at[a]];
        b.bounds.Add(box);
        b.count += 1;
      }
    }
    double bestCost = std::numeric_limits<double>::infinity();
    int bestAxis = -1, bestBin = 0;
    for (int a = 0; a < 3; ++a) {
      if (!along[a]) continue;
      double rightArea[kBins];
      std::int32_t rightCount[kBins];
      MinBox grow;
      std::int32_t n = 0;
      for (int b = bins - 1; b > 0; --b) {
        grow.Add(bin[a][b].bounds);
        n += bin[a][b].count;
        rightArea[b] = grow.Area();
        rightCount[b] = n;
      }
      MinBox lefts;
      std::int32_t m = 0;
      for (int b = 0; b < bins - 1; ++b) {
        lefts.Add(bin[a][b].bounds);
        m += bin[a][b].count;
        if (m == 0 || rightCount[b + 1] == 0) continue;
        const double cost = lefts.Area() * m + rightArea[b + 1] * rightCount[b + 1];
        if (cost < bestCost) bestCost = cost, bestAxis = a, bestBin = b;
      }
    }
    if (bestAxis >= 0) {
      first = second = Span{};
      for (int b = 0; b < bins; ++b) (b <= bestBin ? first : second).bounds.Add(bin[bestAxis][b].bounds);
      std::int32_t i = begin, j = end;
      while (i < j) {
        const MinBox& box = items[i].box;
        int at[4];
        box.Bins(lo, scale, bins, at);
        if (at[bestAxis] <= bestBin) {
          first.centres.Add(box.CentreBox());
          ++i;
        } else {
          second.centres.Add(box.CentreBox());
          std::swap(items[i], items[--j]);
        }
      }
      middle = i;
    }
  }
  if (middle <= begin || middle >= end) {
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (span.centres.Hi(a) - span.centres.Lo(a) > span.centres.Hi(axis) - span.centres.Lo(axis)) axis = a;
    middle = begin + (end - begin) / 2;
    std::nth_element(items + begin, items + middle, items + end,
                     [axis](const Item& a, const Item& b) { return a.box.Centre(axis) < b.box.Centre(axis); });
    first = second = Span{};
    for (std::int32_t i = begin; i < end; ++i) (i < middle ? first : second).Add(items[i].box);
  }
  return middle;
}

}  // namespace renderlib
