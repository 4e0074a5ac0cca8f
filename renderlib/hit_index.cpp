// The nearest-hit search on the hierarchy, and its first guesses for the
// lamps' shadow searches.
#include "renderlib/hit_index.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
#include <emmintrin.h>
#endif

#include "renderlib/intersections.h"
#include "renderlib/nearest_hit.h"

namespace renderlib {

using namespace renderlib;

namespace {

// A path of the tree with up to seven siblings for each of its nodes.
constexpr int kStackSize = 7 * (THitIndex::kMostHeuristicDepth + 32) + 8;
// The longest direction the boxes of lines hold for: rays with longer ones
// (reflected at discs whose normal is longer than 1) try every line.
constexpr double kLongestDirection2 = 1.0201;  // 1.01 squared
// What holding a ray's origin in doubles may have moved it by, per unit of
// its largest coordinate, with room to spare.
constexpr double kOriginSlack = 1.0 / (1LL << 47);
// The farthest origin the hierarchy searches from (farther ones go to the
// plain search): the slabs' floats hold its coordinates and their distances
// to the boxes.
constexpr double kFarthestOrigin = 1e30;

}  // namespace

// ---- searching ----------------------------------------------------------------------

struct THitIndex::Query {
  double o[3], d[3];
  double limit;  // the farthest t still of interest
  double slack;        // what holding the origin in doubles may have moved it by
  double reach;        // the origin's largest coordinate, in size
  bool longDirection;  // too long for the boxes of lines
};

inline bool THitIndex::Start(const TRay& ray, long double limit, Query& q) {
  q.o[0] = double(ray.Origin.x), q.o[1] = double(ray.Origin.y), q.o[2] = double(ray.Origin.z);
  q.d[0] = ray.Direction.x, q.d[1] = ray.Direction.y, q.d[2] = ray.Direction.z;
  // Zero times a number that is not finite is not a number.
  if (!(q.o[0] * 0 + q.o[1] * 0 + q.o[2] * 0 + q.d[0] * 0 + q.d[1] * 0 + q.d[2] * 0 == 0)) return false;
  const double far = std::max({std::fabs(q.o[0]), std::fabs(q.o[1]), std::fabs(q.o[2])});
  const double length2 = q.d[0] * q.d[0] + q.d[1] * q.d[1] + q.d[2] * q.d[2];
  // The slabs' floats hold the boxes and nearer origins.
  if (!(far <= kFarthestOrigin)) return false;
  q.limit = double(limit) * (1 + 1e-12);
  q.reach = far;
  q.slack = kOriginSlack * far;
  q.longDirection = !(length2 <= kLongestDirection2);
  return true;
}

// A node's eight boxes tried one after the other: where the ray enters each
// child's widened box within [0, limit], and which it enters.  The
// arithmetic is in floats: the origins the slabs are measured from lie
// farther out than the widening asks by more than their rounding to floats,
// and the exit is stretched by kStretch, far more than the three roundings
// of each slab's distance can take from it, so that no box the ray enters
// in exact arithmetic is passed over.  The maximum and the minimum keep the
// running value where the other is not a number, as SSE's do.
constexpr float kStretch = 1 + 0x1p-18f;

struct THitIndex::SlabsPlain {
  float inOrigin[3], outOrigin[3], inverse[3];
  int in[3], out[3];

  int Enter(const Node& n, float limit, float (&tnear)[kWidth]) const {
    int hits = 0;
    for (int k = 0; k < kWidth; ++k) {
      float near = 0, far = limit;
      for (int a = 0; a < 3; ++a) {
        const float first = (n.plane[in[a]][k] - inOrigin[a]) * inverse[a];
        const float last = (n.plane[out[a]][k] - outOrigin[a]) * inverse[a];
        near = first > near ? first : near;
        far = last < far ? last : far;
      }
      tnear[k] = near;
      hits |= (near <= far * kStretch) << k;
    }
    return hits & n.used;
  }
};

#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
// The same, four boxes at a time.
struct THitIndex::SlabsSse2 {
  __m128 inOrigin[3], outOrigin[3], inverse[3];
  int in[3], out[3];

  explicit SlabsSse2(const SlabsPlain& p) {
    for (int a = 0; a < 3; ++a) {
      inOrigin[a] = _mm_set1_ps(p.inOrigin[a]);
      outOrigin[a] = _mm_set1_ps(p.outOrigin[a]);
      inverse[a] = _mm_set1_ps(p.inverse[a]);
      in[a] = p.in[a];
      out[a] = p.out[a];
    }
  }

  int Enter(const Node& n, float limit, float (&tnear)[kWidth]) const {
    int hits = 0;
    for (int g = 0; g < kWidth; g += 4) hits |= Enter4(n, g, limit, tnear + g) << g;
    return hits & n.used;
  }
  // Boxes g to g + 3, written out axis by axis, so that the ray's numbers
  // stay in registers; the running value second, as the plain way has it.
  int Enter4(const Node& n, int g, float limit, float* tnear) const {
    __m128 near = _mm_max_ps(Slab(n, in[0], g, inOrigin[0], inverse[0]), _mm_setzero_ps());
    __m128 far = _mm_min_ps(Slab(n, out[0], g, outOrigin[0], inverse[0]), _mm_set1_ps(limit));
    near = _mm_max_ps(Slab(n, in[1], g, inOrigin[1], inverse[1]), near);
    far = _mm_min_ps(Slab(n, out[1], g, outOrigin[1], inverse[1]), far);
    near = _mm_max_ps(Slab(n, in[2], g, inOrigin[2], inverse[2]), near);
    far = _mm_min_ps(Slab(n, out[2], g, outOrigin[2], inverse[2]), far);
    _mm_storeu_ps(tnear, near);
    return _mm_movemask_ps(_mm_cmple_ps(near, _mm_mul_ps(far, _mm_set1_ps(kStretch))));
  }
  static __m128 Slab(const Node& n, int plane, int g, __m128 origin, __m128 inverse) {
    return _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.plane[plane] + g), origin), inverse);
  }
};
#else
struct THitIndex::SlabsSse2 : SlabsPlain {
  explicit SlabsSse2(const SlabsPlain& p) : SlabsPlain(p) {}
};
#endif

template <bool Nearest, typename Slabs, typename Visit>
bool THitIndex::Walk(const Query& q, Visit&& visit) const {
  work_ += kObjectWork * std::int64_t(always_.size());
  for (const Leaf& leaf : always_)
    if (visit(leaf, -1)) return true;
  // Trying a line twice changes nothing: the second try finds what the
  // first did.
  if (q.longDirection) {
    work_ += kObjectWork * std::int64_t(lines_.size());
    for (const std::int32_t slot : lines_)
      if (visit(leaves_[std::size_t(slot)], slot)) return true;
  }
  if (nodes_.empty()) return false;

  // Every box is widened by the rounding reach of the objects for a ray
  // from this far: the reach of the whole tree's objects from its root's
  // centre holds for every node (a node's centre lies within the root's
  // half diagonal of it).
  const double v[3] = {rootCenter_[0] - q.o[0], rootCenter_[1] - q.o[1], rootCenter_[2] - q.o[2]};
  const double far = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
  const double widen = perDistance_ * (1.7320508075688772 * far + 4 * rootRadius_) + q.slack;

  // Most rays from outside the tree leave it behind them, pass it by or end
  // before it.  First, whether the searched stretch lies wholly beyond one
  // side of the widened root box (the end point held in doubles, with room
  // for their rounding).
  const bool within = q.o[0] >= rootLo_[0] - widen && q.o[0] <= rootHi_[0] + widen && q.o[1] >= rootLo_[1] - widen &&
                      q.o[1] <= rootHi_[1] + widen && q.o[2] >= rootLo_[2] - widen && q.o[2] <= rootHi_[2] + widen;
  for (int a = 0; a < 3 && !within; ++a) {
    const double end = q.o[a] + q.limit * q.d[a];
    const double room = widen + 1e-15 * (std::fabs(q.o[a]) + q.limit * std::fabs(q.d[a]));
    const double lo = rootLo_[a] - room, hi = rootHi_[a] + room;
    if ((q.o[a] < lo && end < lo) || (q.o[a] > hi && end > hi)) return false;
  }
  // Then the sphere about the widened root box, without a division.
  {
    const double reach = (rootRadius_ + 1.7320508075688772 * widen) * (1 + 1e-9);
    const double vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (!within && vv > reach * reach) {
      const double vd = v[0] * q.d[0] + v[1] * q.d[1] + v[2] * q.d[2];
      const double dd = q.d[0] * q.d[0] + q.d[1] * q.d[1] + q.d[2] * q.d[2];
      if (vd < 0 || vv * dd - vd * vd > reach * reach * dd + 1e-12 * vv * dd) return false;
      // The point where the search ends, seen from the centre.
      const double e[3] = {q.o[0] + q.limit * q.d[0] - rootCenter_[0], q.o[1] + q.limit * q.d[1] - rootCenter_[1],
                           q.o[2] + q.limit * q.d[2] - rootCenter_[2]};
      const double ee = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
      const double ed = e[0] * q.d[0] + e[1] * q.d[1] + e[2] * q.d[2];
      if (ed < 0 && ee > reach * reach * (1 + 1e-9) + 1e-12 * (vv + ee)) return false;
    }
  }

  // The slabs of each axis: the plane the ray crosses first and the one it
  // crosses last, each widened by widen.  A direction of 0 divides to an
  // infinity: the slab then gives -inf or +inf as the ray lies within it or
  // not, and not a number where the ray lies on one of its planes, which
  // the comparisons pass over, so that the ray counts as within.
  const bool negative[3] = {std::signbit(q.d[0]), std::signbit(q.d[1]), std::signbit(q.d[2])};
  const double inv[3] = {1 / q.d[0], 1 / q.d[1], 1 / q.d[2]};

  // The tree, the widening held in the origin the slabs are measured from,
  // and more for the floats' rounding of that origin.
  const double widenFloat = widen * (1 + 0x1p-20) + 0x1p-21 * (q.reach + 1);
  SlabsPlain plain;
  for (int a = 0; a < 3; ++a) {
    plain.in[a] = negative[a] ? a + 3 : a;
    plain.out[a] = negative[a] ? a : a + 3;
    plain.inOrigin[a] = float(negative[a] ? q.o[a] - widenFloat : q.o[a] + widenFloat);
    plain.outOrigin[a] = float(negative[a] ? q.o[a] + widenFloat : q.o[a] - widenFloat);
    plain.inverse[a] = float(inv[a]);
  }
  const Slabs slabs(plain);
  // The limit as a float no nearer than the double, and what a child's
  // entry, which may lie a few roundings beyond the exact one, is held to.
  float limit = 0, entryLimit = 0;
  auto follow = [&] {
    limit = float(q.limit * (1 + 0x1p-20));
    entryLimit = limit * kStretch;
  };
  follow();

  struct Entry {
    std::int32_t ref;  // a node, or -1 - a leaf
    float tnear;
  };
  static_assert(kStackSize >= (kWidth - 1) * (THitIndex::kMostHeuristicDepth + 32) + kWidth);
  Entry stack[kStackSize];
  int top = 0;
  // The work counted as the walk ends, which keeps it out of memory.
  struct Tally {
    std::int64_t& work;
    std::int64_t nodes = 0, objects = 0;
    ~Tally() { work += kNodeWork * nodes + kObjectWork * objects; }
  } tally{work_};
  // The node or object in hand: of the children a node's boxes let in, the
  // nearest goes on at once, the others wait on the stack, the nearer
  // above the farther.
  std::int32_t ref = 0;
  for (;;) {
    if (ref >= 0) {
      ++tally.nodes;
      const Node& n = nodes_[std::size_t(ref)];
      alignas(32) float tnear[kWidth];
      int hits = slabs.Enter(n, limit, tnear);
      // What the children entered hold is fetched side by side before it
      // is read, one after the other.
      for (int h = hits; h; h &= h - 1) {
        const std::int32_t child = n.child[__builtin_ctz(unsigned(h))];
        if (child >= 0) {
          const char* at = reinterpret_cast<const char*>(&nodes_[std::size_t(child)]);
          for (std::size_t line = 0; line < sizeof(Node); line += 64) __builtin_prefetch(at + line);
        } else {
          const char* at = reinterpret_cast<const char*>(&leaves_[std::size_t(-1 - child)]);
          __builtin_prefetch(at), __builtin_prefetch(at + sizeof(Leaf) - 1);
        }
      }
      if (hits) {
        int k = __builtin_ctz(unsigned(hits));
        hits &= hits - 1;
        if constexpr (Nearest) {
          if (hits) {
            // The children entered go on the stack farthest first; the
            // nearest is taken off again at once.
            Entry* const entered = stack + top;
            int count = 1;
            entered[0] = {n.child[k], tnear[k]};
            do {
              k = __builtin_ctz(unsigned(hits));
              hits &= hits - 1;
              const Entry next = {n.child[k], tnear[k]};
              int at = count++;
              while (at > 0 && entered[at - 1].tnear < next.tnear) entered[at] = entered[at - 1], --at;
              entered[at] = next;
            } while (hits);
            top += count - 1;
            ref = entered[count - 1].ref;
            continue;
          }
          ref = n.child[k];
        } else {
          ref = n.child[k];
          while (hits) {
            k = __builtin_ctz(unsigned(hits));
            hits &= hits - 1;
            stack[top++] = {n.child[k], tnear[k]};
          }
        }
        continue;
      }
    } else {
      ++tally.objects;
      const std::int32_t slot = -1 - ref;
      if (visit(leaves_[std::size_t(slot)], slot)) return true;
      if constexpr (Nearest) follow();
    }
    // The next that may still hold something within the limit.
    do {
      if (top == 0) return false;
      --top;
    } while (!(stack[top].tnear <= entryLimit));
    ref = stack[top].ref;
  }
}

namespace {

// One candidate object's own test, with the outputs it defines.
struct Candidate {
  long double t;
  TVector3D point;
  float u, v;
  std::int16_t face;
};

template <typename LeafT>
Candidate TestLeaf(const TRay& ray, const LeafT& p, long double best) {
  Candidate c{kNoHit, {}, 0, 0, 0};
  switch (p.place) {
    case PLACE_SOLIDBOX: c.t = IntersectSolidBox(ray, *static_cast<const TBoxObject*>(p.record), c.point, best, c.face); break;
    case PLACE_DISC: c.t = IntersectDisc(ray, *static_cast<const TDiscObject*>(p.record), c.point, best); break;
    case PLACE_BOL: c.t = IntersectBolShape(ray, p.center, p.radius, p.bolType, c.point); break;
    case PLACE_LINE: c.t = IntersectLine(ray, *static_cast<const TLineObject*>(p.record)); break;
    case PLACE_BAR: c.t = IntersectBar(ray, *static_cast<const TBarObject*>(p.record), c.point, best); break;
    case PLACE_TRIANGLE: c.t = IntersectTriangle(ray, *static_cast<const TTriangleObject*>(p.record), c.point, best); break;
    case PLACE_BITMAP:
      c.t = IntersectBitmap(ray, *static_cast<const TBitmapObject*>(p.record), c.point, c.u, c.v, best);
      break;
  }
  return c;
}

// Whether the object's test gives a t of at most best.
template <typename LeafT>
bool MetWithin(const TRay& ray, const LeafT& p, long double best) {
  TVector3D hit;
  float u, v;
  switch (p.place) {
    case PLACE_SOLIDBOX: return SolidBoxMetWithin(ray, *static_cast<const TBoxObject*>(p.record), best);
    case PLACE_DISC: return IntersectDisc(ray, *static_cast<const TDiscObject*>(p.record), hit, best) <= best;
    case PLACE_BOL: return IntersectBolShape(ray, p.center, p.radius, p.bolType, hit) <= best;
    case PLACE_LINE: return IntersectLine(ray, *static_cast<const TLineObject*>(p.record)) <= best;
    case PLACE_BAR: return IntersectBar(ray, *static_cast<const TBarObject*>(p.record), hit, best) <= best;
    case PLACE_TRIANGLE: return IntersectTriangle(ray, *static_cast<const TTriangleObject*>(p.record), hit, best) <= best;
    case PLACE_BITMAP:
      return IntersectBitmap(ray, *static_cast<const TBitmapObject*>(p.record), hit, u, v, best) <= best;
  }
  return false;
}

// Whether a wall's test certainly gives no t of at most limit, told from the
// ray's coordinates in doubles (finite ones) without the wall's extended
// division: the ray heads away from the wall, or the wall's distance along
// the axis exceeds the limit's by more than their rounding can make up,
// with room for the quotient's rounding too.  Most walls lie far beyond a
// lamp, and all but the nearest wall beyond the nearest.
template <int Axis, int Level, int Towards>
bool WallBeyond(const double (&o)[3], const double (&d)[3], long double limit) {
  const double along = d[Axis];
  if (!(Towards > 0 ? along > 0 : along < 0)) return true;
  const double ahead = Towards > 0 ? Level - o[Axis] : o[Axis] - Level;
  const double reach = double(limit) * std::fabs(along);
  return ahead > reach + 0x1p-50 * (std::fabs(double(Level)) + std::fabs(o[Axis]) + reach);
}

// Whether a wall's test gives a t below lamp (or at most lamp, unless
// strict), for a ray with a finite origin and direction.  Too close to
// tell, the wall's own test decides.
template <int Axis, int Level, int Towards, bool Strict>
bool WallWithin(const TRay& ray, const double (&o)[3], const double (&d)[3], long double lamp) {
  if (WallBeyond<Axis, Level, Towards>(o, d, lamp)) return false;
  TVector3D hit;
  const long double t = IntersectWall<Axis, Level, Towards>(ray, hit, lamp);
  return Strict ? t < lamp : t <= lamp;
}

constexpr std::int16_t kKindOfPlace[] = {HIT_NONE, DRAW_SOLIDBOX, DRAW_DISC, DRAW_BOL, DRAW_LINES,
                                         DRAW_BAR, DRAW_TRIANGLE, DRAW_BITMAP};

double Limit(long double t) { return double(t) * (1 + 1e-12); }

}  // namespace

std::int16_t THitIndex::NearestHit(const TRay& ray, TVector3D& point, long double& t, std::int32_t& index,
                                   float& u, float& v, std::int16_t& face) const {
  const TDrawing& d = *drawing_;
  Query q;
  if (!Start(ray, kNoHit, q)) {
    work_ += PlainSearchWork(d);
    return renderlib::NearestHit(ray, point, t, index, d, u, v, face);
  }
  work_ += kSearchWork + kLampWork * d.LightCount;

  // The walls and lamps first, in their order: of equal distances the one
  // tried first wins.
  long double far = kNoHit;
  std::int16_t kind = HIT_NONE;
  std::int32_t at = 0;
  bool hasPoint = false;
  TVector3D where{};
  TVector3D hit{};
  long double r;
  // A wall certainly beyond the nearest candidate so far is not accepted:
  // its test is left out.
  auto wall = [&](std::int16_t use, std::int16_t k, bool beyond,
                  long double (*test)(const TRay&, TVector3D&, long double)) {
    if (use == 1 && !beyond && (r = test(ray, hit, far)) < far) far = r, kind = k, where = hit, hasPoint = true;
  };
  wall(d.Walls.UseLeft, HIT_LEFTWALL, false, IntersectLeftWall);
  wall(d.Walls.UseRight, HIT_RIGHTWALL, WallBeyond<0, -500, -1>(q.o, q.d, far), IntersectRightWall);
  wall(d.Walls.UseFloor, HIT_FLOOR, WallBeyond<1, 300, 1>(q.o, q.d, far), IntersectFloor);
  wall(d.Walls.UseBack, HIT_BACKWALL, WallBeyond<2, 1500, 1>(q.o, q.d, far), IntersectBackWall);
  for (std::int32_t i = 1; i <= d.LightCount; ++i)
    if ((r = IntersectLamp(ray, *d.LightList[i])) < far) far = r, kind = DRAW_LIGHT, at = i, hasPoint = false;
  wall(d.Walls.UseSky, HIT_SKY, WallBeyond<1, -300, -1>(q.o, q.d, far), IntersectSky);

  // Then the nearest object up to there, which every one of them comes
  // before: smallest t, and of equal t the one tried first by the plain
  // search.
  Candidate best{kNoHit, {}, 0, 0, 0};
  const Leaf* winner = nullptr;
  q.limit = Limit(far);
  auto visit = [&](const Leaf& p, std::int32_t) {
    // Most bols tried lie beyond the best so far, or are missed: their
    // sphere's root tells, without the hit point.
    if (p.place == PLACE_BOL && !(SphereRoot(ray, p.center, p.radius) <= best.t)) return false;
    const Candidate c = TestLeaf(ray, p, std::min(best.t, far));
    if (c.t < best.t ||
        (winner && c.t == best.t && (p.place < winner->place || (p.place == winner->place && p.index < winner->index)))) {
      best = c;
      winner = &p;
      q.limit = Limit(best.t);
    }
    return false;
  };
  if (plainSlabs_)
    Walk<true, SlabsPlain>(q, visit);
  else
    Walk<true, SlabsSse2>(q, visit);
  if (winner && best.t <= far) {
    far = best.t;
    kind = kKindOfPlace[winner->place];
    at = winner->index;
    hasPoint = winner->place != PLACE_LINE;
    where = best.point;
  }

  t = kind == HIT_NONE ? (long double)kNoHit : far;
  if (hasPoint) point = where;
  if (kind < HIT_LEFTWALL || kind == DRAW_LIGHT) index = at;
  if (kind == DRAW_BITMAP) u = best.u, v = best.v;
  if (kind == DRAW_SOLIDBOX) face = best.face;
  return kind;
}

bool THitIndex::LampIsNearest(const TRay& ray, std::int32_t s, long double& t) const {
  if (s < 1 || s > drawing_->LightCount) return false;
  return LampIsNearest(ray, s, IntersectLamp(ray, *drawing_->LightList[s]), t);
}

THitIndex::Prim THitIndex::ObjectOf(std::int16_t kind, std::int32_t index) const {
  const TDrawing& d = *drawing_;
  // Objects added since the hierarchy was built are none of its own.
  auto of = [this, index](auto* const* list, std::int32_t count, std::int32_t place) {
    const std::vector<std::int32_t>& boxes = boxOf_[place];
    return index >= 1 && index <= count && std::size_t(index) < boxes.size()
               ? Prim{list[index], index, place, boxes[std::size_t(index)]}
               : Prim{};
  };
  switch (kind) {
    case DRAW_SOLIDBOX: return of(d.SolidBoxList, d.SolidBoxCount, PLACE_SOLIDBOX);
    case DRAW_DISC: return of(d.DiscList, d.DiscCount, PLACE_DISC);
    case DRAW_BOL: return of(d.BolList, d.BolCount, PLACE_BOL);
    case DRAW_LINES: return of(d.LinesList, d.LinesCount, PLACE_LINE);
    case DRAW_BAR: return of(d.BarList, d.BarCount, PLACE_BAR);
    case DRAW_TRIANGLE: return of(d.TriangleList, d.TriangleCount, PLACE_TRIANGLE);
    case DRAW_BITMAP: return of(d.BitmapList, d.BitmapCount, PLACE_BITMAP);
    default: return {};
  }
}

bool THitIndex::LampIsNearest(const TRay& ray, std::int32_t s, long double lamp, long double& t, const Prim& guess,
                              const Prim& hint, Prim* hider) const {
  const TDrawing& d = *drawing_;
  Query q;
  if (!Start(ray, kNoHit, q)) {
    work_ += PlainSearchWork(d);
    return renderlib::LampIsNearest(ray, s, d, t);
  }
  work_ += kSearchWork + kLampWork * d.LightCount;
  if (!(lamp < kNoHit)) return false;
  q.limit = double(lamp) * (1 + 1e-12);

  // Any object met at the lamp's distance or nearer hides it, whatever
  // else does: the likeliest first.
  for (const Prim* p : {&guess, &hint}) {
    if (p->place == 0 || p->box < 0 || (p == &hint && hint.box == guess.box && guess.place != 0)) continue;
    work_ += kObjectWork;
    if (MetWithin(ray, leaves_[std::size_t(p->box)], lamp)) {
      if (hider) *hider = *p;
      return false;
    }
  }

  // The walls, the other lamps and the sky: a wall tried before the lamp
  // hides it at the lamp's distance too, a candidate tried after it only
  // when nearer.
  if (d.Walls.UseLeft == 1 && WallWithin<0, 500, 1, false>(ray, q.o, q.d, lamp)) return false;
  if (d.Walls.UseRight == 1 && WallWithin<0, -500, -1, false>(ray, q.o, q.d, lamp)) return false;
  if (d.Walls.UseFloor == 1 && WallWithin<1, 300, 1, false>(ray, q.o, q.d, lamp)) return false;
  if (d.Walls.UseBack == 1 && WallWithin<2, 1500, 1, false>(ray, q.o, q.d, lamp)) return false;
  for (std::int32_t i = 1; i <= d.LightCount; ++i) {
    if (i == s) continue;
    const long double other = IntersectLamp(ray, *d.LightList[i]);
    if (other < lamp || (other == lamp && i < s)) return false;
  }
  if (d.Walls.UseSky == 1 && WallWithin<1, -300, -1, true>(ray, q.o, q.d, lamp)) return false;

  // Every object is tried before the lamps: one at the lamp's distance or
  // nearer hides it.
  Prim found;
  auto visit = [&](const Leaf& p, std::int32_t slot) {
    if (!MetWithin(ray, p, lamp)) return false;
    found = {p.record, p.index, p.place, slot};
    return true;
  };
  if (plainSlabs_ ? Walk<false, SlabsPlain>(q, visit) : Walk<false, SlabsSse2>(q, visit)) {
    if (hider) *hider = found;
    return false;
  }
  t = lamp;
  return true;
}

}  // namespace renderlib
