// The nearest-hit search on the hierarchy, and its first guesses for the
// lamps' shadow searches.
#include "renderlib/hit_index.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
#include <immintrin.h>
#endif

#include "renderlib/intersections.h"
#include "renderlib/nearest_hit.h"
#include "renderlib/sphere_within.h"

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

#define DAXEL_HIT_INDEX_WALK Walk
#include "renderlib/hit_index_walk.inc"
#undef DAXEL_HIT_INDEX_WALK

#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
// The same eight boxes at a time, and the walk that tries them, for
// processors with AVX.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx")
#endif
struct THitIndex::SlabsAvx {
  __m256 inOrigin[3], outOrigin[3], inverse[3];
  int in[3], out[3];

  explicit SlabsAvx(const SlabsPlain& p) {
    for (int a = 0; a < 3; ++a) {
      inOrigin[a] = _mm256_set1_ps(p.inOrigin[a]);
      outOrigin[a] = _mm256_set1_ps(p.outOrigin[a]);
      inverse[a] = _mm256_set1_ps(p.inverse[a]);
      in[a] = p.in[a];
      out[a] = p.out[a];
    }
  }

  int Enter(const Node& n, float limit, float (&tnear)[kWidth]) const {
    static_assert(kWidth == 8);
    __m256 near = _mm256_max_ps(Slab(n, in[0], inOrigin[0], inverse[0]), _mm256_setzero_ps());
    __m256 far = _mm256_min_ps(Slab(n, out[0], outOrigin[0], inverse[0]), _mm256_set1_ps(limit));
    near = _mm256_max_ps(Slab(n, in[1], inOrigin[1], inverse[1]), near);
    far = _mm256_min_ps(Slab(n, out[1], outOrigin[1], inverse[1]), far);
    near = _mm256_max_ps(Slab(n, in[2], inOrigin[2], inverse[2]), near);
    far = _mm256_min_ps(Slab(n, out[2], outOrigin[2], inverse[2]), far);
    _mm256_store_ps(tnear, near);
    return _mm256_movemask_ps(_mm256_cmp_ps(near, _mm256_mul_ps(far, _mm256_set1_ps(kStretch)), _CMP_LE_OS)) & n.used;
  }
  static __m256 Slab(const Node& n, int plane, __m256 origin, __m256 inverse) {
    return _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.plane[plane]), origin), inverse);
  }
};
#define DAXEL_HIT_INDEX_WALK WalkAvx
#include "renderlib/hit_index_walk.inc"
#undef DAXEL_HIT_INDEX_WALK
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

bool THitIndex::Has(TSlabs slabs) {
  switch (slabs) {
    case TSlabs::Plain: return true;
    case TSlabs::Sse2: return kSse2;
    case TSlabs::Avx:
#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
      // Asked of the processor: the AVX walk runs only where it has it.
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx");
#else
      return false;
#endif
  }
  return false;
}

THitIndex::TSlabs THitIndex::Fastest() {
  static const TSlabs fastest = Has(TSlabs::Avx) ? TSlabs::Avx : Has(TSlabs::Sse2) ? TSlabs::Sse2 : TSlabs::Plain;
  return fastest;
}

template <bool Nearest, typename Visit>
bool THitIndex::Search(const Query& q, Visit&& visit) const {
  switch (slabs_) {
    case TSlabs::Plain: return Walk<Nearest, SlabsPlain>(q, visit);
    case TSlabs::Sse2: return Walk<Nearest, SlabsSse2>(q, visit);
    case TSlabs::Avx:
#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
      return WalkAvx<Nearest, SlabsAvx>(q, visit);
#else
      break;
#endif
  }
  return Walk<Nearest, SlabsPlain>(q, visit);
}

namespace {

// One candidate object's own test, with the outputs it defines.
struct Candidate {
  long double t;
  TVector3D point;
  float u, v;
  std::int16_t face;
};

// The flat objects' tests take their frames and the ray's doubles.
template <typename LeafT>
Candidate TestLeaf(const TRay& ray, const TRayDoubles& r, const TFlatFrames& frames, const LeafT& p, long double best) {
  Candidate c{kNoHit, {}, 0, 0, 0};
  const std::size_t i = std::size_t(p.index);
  switch (p.place) {
    case PLACE_SOLIDBOX:
      c.t = IntersectSolidBox(ray, r, *static_cast<const TBoxObject*>(p.record), frames.solidBoxes[i], c.point, best,
                              c.face);
      break;
    case PLACE_DISC: c.t = IntersectDisc(ray, *static_cast<const TDiscObject*>(p.record), c.point, best); break;
    case PLACE_BOL: c.t = IntersectBolShape(ray, p.center, p.radius, p.bolType, c.point); break;
    case PLACE_LINE: c.t = IntersectLine(ray, *static_cast<const TLineObject*>(p.record)); break;
    case PLACE_BAR:
      c.t = IntersectBar(ray, r, *static_cast<const TBarObject*>(p.record), frames.bars[i], c.point, best);
      break;
    case PLACE_TRIANGLE:
      c.t =
          IntersectTriangle(ray, r, *static_cast<const TTriangleObject*>(p.record), frames.triangles[i], c.point, best);
      break;
    case PLACE_BITMAP:
      c.t = IntersectBitmap(ray, r, *static_cast<const TBitmapObject*>(p.record), frames.bitmaps[i], c.point, c.u, c.v,
                            best);
      break;
  }
  return c;
}

// Whether the object's test gives a t of at most best.
template <typename LeafT>
bool MetWithinOther(const TRay& ray, const TRayDoubles& r, const TFlatFrames& frames, const LeafT& p,
                    long double best) {
  TVector3D hit;
  const std::size_t i = std::size_t(p.index);
  switch (p.place) {
    case PLACE_SOLIDBOX:
      return SolidBoxMetWithin(ray, r, *static_cast<const TBoxObject*>(p.record), frames.solidBoxes[i], best);
    case PLACE_DISC: return IntersectDisc(ray, *static_cast<const TDiscObject*>(p.record), hit, best) <= best;
    case PLACE_BOL: return IntersectBolShape(ray, p.center, p.radius, p.bolType, hit) <= best;
    case PLACE_LINE: return IntersectLine(ray, *static_cast<const TLineObject*>(p.record)) <= best;
    case PLACE_BAR: return BarMetWithin(ray, r, *static_cast<const TBarObject*>(p.record), frames.bars[i], best);
    case PLACE_TRIANGLE:
      return TriangleMetWithin(ray, r, *static_cast<const TTriangleObject*>(p.record), frames.triangles[i], best);
    case PLACE_BITMAP:
      return BitmapMetWithin(ray, r, *static_cast<const TBitmapObject*>(p.record), frames.bitmaps[i], best);
  }
  return false;
}

// The same, a whole bol's written out: most objects tried are such.
template <typename LeafT>
inline bool MetWithin(const TRay& ray, const TRayDoubles& r, const TFlatFrames& frames, const LeafT& p,
                      long double best) {
  if (p.place == PLACE_BOL && p.bolType == BOL_WHOLE) return SphereRoot(ray, p.center, p.radius) <= best;
  return MetWithinOther(ray, r, frames, p, best);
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

// Whether a lamp's test certainly gives no t at or below limit, told in
// doubles from a finite ray (its origin held with slack) without the test's
// extended subtractions: the sphere lies farther from the origin than the
// ray goes by then, by more than the rounding can make up.
bool LampBeyond(const double (&o)[3], const double (&d)[3], double slack, const TBolObject& lamp, long double limit) {
  const double v[3] = {lamp.Center.x - o[0], lamp.Center.y - o[1], lamp.Center.z - o[2]};
  // The direction's length at most, without a root.
  const double length = (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + 1) / 2;
  const double reach = (double(limit) * length + lamp.Radius) * (1 + 1e-9) + 1e-9 * std::fabs(lamp.Radius) + 4 * slack;
  return v[0] * v[0] + v[1] * v[1] + v[2] * v[2] > reach * reach;
}

// Where the list of its place holds an object's record.
const void* EntryOf(const TDrawing& d, std::int32_t place, std::int32_t index) {
  switch (place) {
    case PLACE_SOLIDBOX: return d.SolidBoxList + index;
    case PLACE_DISC: return d.DiscList + index;
    case PLACE_BOL: return d.BolList + index;
    case PLACE_LINE: return d.LinesList + index;
    case PLACE_BAR: return d.BarList + index;
    case PLACE_TRIANGLE: return d.TriangleList + index;
    default: return d.BitmapList + index;
  }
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

  const TSphereRay sphereRay(q.o, q.slack, ray.Direction);
  const TRayDoubles doubles = DoublesOf(q.o, q.d);
  // The nearest object first: smallest t, and of equal t the one tried
  // first by the plain search.
  Candidate best{kNoHit, {}, 0, 0, 0};
  const Leaf* winner = nullptr;
  std::int32_t winnerSlot = -1;
  q.limit = Limit(kNoHit);
  auto visit = [&](const Leaf& p, std::int32_t slot) {
    // Most bols tried lie beyond the best so far, or are missed: their
    // sphere's root tells, without the hit point, and mostly the doubles
    // tell without the root.
    Candidate c{kNoHit, {}, 0, 0, 0};
    if (p.place == PLACE_BOL) {
      if (SphereBeyond(sphereRay, p.center, p.radius, best.t)) return false;
      const double root = SphereRoot(ray, p.center, p.radius);
      if (!(root <= best.t) || root == kNoHit) return false;
      c.t = BolAtRoot(ray, root, p.center, p.bolType, c.point);
    } else {
      c = TestLeaf(ray, doubles, frames_, p, best.t);
    }
    if (c.t < best.t ||
        (winner && c.t == best.t && (p.place < winner->place || (p.place == winner->place && p.index < winner->index)))) {
      best = c;
      winner = &p;
      winnerSlot = slot;
      q.limit = Limit(best.t);
      // The caller reads the winner's record, and its place in its list,
      // next: fetched while the search goes on.
      const char* record = static_cast<const char*>(p.record);
      __builtin_prefetch(record), __builtin_prefetch(record + 63);
      __builtin_prefetch(EntryOf(d, p.place, p.index));
    }
    return false;
  };
  Search<true>(q, visit);
  lastWinner_ = winnerSlot;
  long double far = kNoHit;
  std::int16_t kind = HIT_NONE;
  std::int32_t at = 0;
  bool hasPoint = false;
  TVector3D where{};
  if (winner) {
    far = best.t;
    kind = kKindOfPlace[winner->place];
    at = winner->index;
    hasPoint = winner->place != PLACE_LINE;
    where = best.point;
  }

  // Then the walls and lamps in their order, which every object comes
  // before: each only when strictly nearer, so that of equal distances the
  // one tried first wins.  Most lie certainly beyond the nearest so far,
  // and their tests are left out.
  TVector3D hit{};
  long double r;
  auto wall = [&](std::int16_t use, std::int16_t k, bool (*beyond)(const double(&)[3], const double(&)[3], long double),
                  long double (*test)(const TRay&, TVector3D&, long double)) {
    if (use == 1 && !beyond(q.o, q.d, far) && (r = test(ray, hit, far)) < far)
      far = r, kind = k, where = hit, hasPoint = true;
  };
  wall(d.Walls.UseLeft, HIT_LEFTWALL, WallBeyond<0, 500, 1>, IntersectLeftWall);
  wall(d.Walls.UseRight, HIT_RIGHTWALL, WallBeyond<0, -500, -1>, IntersectRightWall);
  wall(d.Walls.UseFloor, HIT_FLOOR, WallBeyond<1, 300, 1>, IntersectFloor);
  wall(d.Walls.UseBack, HIT_BACKWALL, WallBeyond<2, 1500, 1>, IntersectBackWall);
  for (std::int32_t i = 1; i <= d.LightCount; ++i) {
    const TBolObject& lamp = *d.LightList[i];
    if (!LampBeyond(q.o, q.d, q.slack, lamp, far) && (r = IntersectLamp(ray, lamp)) < far)
      far = r, kind = DRAW_LIGHT, at = i, hasPoint = false;
  }
  wall(d.Walls.UseSky, HIT_SKY, WallBeyond<1, -300, -1>, IntersectSky);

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
  // Most often the object the last nearest search found, whose leaf is
  // still at hand.
  if (lastWinner_ >= 0) {
    const Leaf& w = leaves_[std::size_t(lastWinner_)];
    if (kKindOfPlace[w.place] == kind && w.index == index) return {w.record, w.index, w.place, lastWinner_};
  }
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
  // The object that hid the lamp last is tried first but one, from
  // anywhere in the drawing: fetched while the search is set up.
  if (hint.box >= 0) __builtin_prefetch(&leaves_[std::size_t(hint.box)]);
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
  const TRayDoubles doubles = DoublesOf(q.o, q.d);
  for (const Prim* p : {&guess, &hint}) {
    if (p->place == 0 || p->box < 0 || (p == &hint && hint.box == guess.box && guess.place != 0)) continue;
    work_ += kObjectWork;
    if (MetWithin(ray, doubles, frames_, leaves_[std::size_t(p->box)], lamp)) {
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
    if (i == s || LampBeyond(q.o, q.d, q.slack, *d.LightList[i], lamp)) continue;
    const long double other = IntersectLamp(ray, *d.LightList[i]);
    if (other < lamp || (other == lamp && i < s)) return false;
  }
  if (d.Walls.UseSky == 1 && WallWithin<1, -300, -1, true>(ray, q.o, q.d, lamp)) return false;

  // Every object is tried before the lamps: one at the lamp's distance or
  // nearer hides it.
  Prim found;
  auto visit = [&](const Leaf& p, std::int32_t slot) {
    if (!MetWithin(ray, doubles, frames_, p, lamp)) return false;
    found = {p.record, p.index, p.place, slot};
    return true;
  };
  if (Search<false>(q, visit)) {
    if (hider) *hider = found;
    return false;
  }
  t = lamp;
  return true;
}

}  // namespace renderlib
