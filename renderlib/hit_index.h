// A bounding-volume hierarchy over the traced objects of a prepared drawing
// that answers the nearest-hit question as the plain search does: the same
// kind, index and distance, and the same point, (u, v) and face for the
// kinds that define them.  Of hits at one distance the one the plain search
// tries first wins, whatever the order the hierarchy visits them in.
//
// The boxes are drawn wide enough to hold every point where an object's
// test can report a hit, rounding included: by a margin of their own, and
// on every search by what grows with the ray's distance (a bol's float
// arithmetic above all).  Objects whose reach cannot be bounded so, or
// whose boxes lie too far out for the build's arithmetic, are tried on
// every search, as are the walls and lamps; objects that can never
// be hit (a plane whose normal or point is not finite) are left out.  Rays
// with an origin or a direction that is not finite go to the plain search.
#pragma once

#include <cstdint>
#include <vector>

#include "renderlib/flat_frames.h"
#include "renderlib/large_pages.h"
#include "renderlib/nearest_hit.h"
#include "renderlib/ray_math.h"
#include "scene/drawing.h"

namespace renderlib {

// An object the searches try: its record, its index in its list and its
// place in their order (0 for none).
struct THitObject {
  const void* record = nullptr;
  std::int32_t index = 0;
  std::int32_t place = 0;  // THitPlace
  std::int32_t box = -1;   // its box in the hierarchy, -1 for an object outside it
};

class THitIndex {
 public:
  // Indexes the drawing, which must stay as it is (records, counts, walls
  // aside) while the index is used.
  void Build(const TDrawing& drawing);
  void Clear();
  const TDrawing* Drawing() const { return drawing_; }

  // The answers of renderlib::NearestHit.  Outputs the nearest hit does not
  // define are left as the caller had them.
  std::int16_t NearestHit(const renderlib::TRay& ray, TVector3D& point, long double& t, std::int32_t& index,
                          float& u, float& v, std::int16_t& face) const;
  // The answer of renderlib::LampIsNearest.
  bool LampIsNearest(const renderlib::TRay& ray, std::int32_t s, long double& t) const;
  using Prim = THitObject;
  // The object of a hit kind and index; none for a wall, a lamp or nothing.
  Prim ObjectOf(std::int16_t kind, std::int32_t index) const;

  // The same for 1 <= s <= the lamp count, given lamp, what IntersectLamp
  // gives for the ray and lamp s.  The answer is the same whatever objects
  // are tried first: guess and hint (none or any objects of the drawing)
  // are, before the others, for they hide the lamp most often (the body
  // whose lit point the ray starts from, which hides lamps behind its
  // surface, and the object that hid the lamp last).  When an object hides
  // the lamp, hider is one that does.
  bool LampIsNearest(const renderlib::TRay& ray, std::int32_t s, long double lamp, long double& t,
                     const Prim& guess = {}, const Prim& hint = {}, Prim* hider = nullptr) const;

  // Below this depth the builder splits nodes where the surface-area
  // heuristic says, deeper at the median, which keeps a path of the tree
  // within 31 more levels: the search's stack holds one.
  static constexpr int kMostHeuristicDepth = 64;

  // The work of the searches since Build (see kNodeWork).
  std::int64_t Work() const { return work_; }

  // For tests and measurements: objects in the hierarchy and objects tried
  // on every search.
  std::size_t IndexedCount() const { return leaves_.size(); }
  std::size_t AlwaysTriedCount() const { return always_.size(); }
  int Depth() const { return depth_; }  // levels of the binary tree it is made from

  // The boxes of a node's children are tried side by side: eight at a
  // time by AVX where the processor has it, else four at a time by SSE2
  // where the build allows, else one after the other, with the same
  // answers and work.  For tests, any way the processor has.
  enum class TSlabs { Plain, Sse2, Avx };
  static constexpr bool kSse2 =
#if defined(__SSE2__) && !defined(DAXEL_PLAIN_SIMD)
      true;
#else
      false;
#endif
  static bool Has(TSlabs slabs);
  void UseSlabs(TSlabs slabs) { slabs_ = Has(slabs) ? slabs : TSlabs::Plain; }

 private:
  // The tree has eight children a node, each a node or an object, with
  // their boxes held in the parent, so that one node's eight boxes are
  // tried side by side, and a path from the root takes few steps, each of
  // which waits for the one before.  The planes are floats rounded
  // outwards, which only widens the boxes, so that a node takes four cache
  // lines.
  static constexpr int kWidth = 8;
  struct alignas(64) Node {
    // The children's boxes: their lower planes along x, y and z, then their
    // upper ones; an empty box for a slot not used.
    float plane[6][kWidth];
    std::int32_t child[kWidth];  // >= 0 a node, < 0 the leaf -1 - child
    std::int32_t used;           // a bit for each slot used, from the first
  };
  // An object as the searches try it: its record, and a bol's sphere, held
  // beside the objects near it in the tree, so that a search reads what it
  // tries in about the order it tries it.
  struct Leaf {
    const void* record;
    std::int32_t index;
    std::int16_t place;
    std::int16_t bolType;
    TVector3D center;  // a bol's
    double radius;
  };
  struct Span;  // the bounds of some objects' boxes and of their centres
  struct Item;  // an object's box while building
  struct Query;
  struct SlabsPlain;
  struct SlabsSse2;
  struct SlabsAvx;
  static TSlabs Fastest();

  // The tree is that of two children a node that the surface-area
  // heuristic splits, made eight-way as it is built: of a node's children,
  // the inner one of the largest surface gives its own two in its place
  // while there is room, for the largest are the likeliest to be entered,
  // and trying their children at once saves a level.
  //
  // Splits the objects order[begin, end) (at least two), whose bounds span
  // holds, at a binary depth: the objects of the first part before middle,
  // their bounds in first, the others' in second.
  std::int32_t Split(std::vector<Item, TLargePages<Item>>& order, std::int32_t begin, std::int32_t end,
                     const Span& span, int depth, Span& first, Span& second);
  // The eight-way node over order[begin, end) (at least two objects) and the
  // nodes below it.
  std::int32_t BuildNode(std::vector<Item, TLargePages<Item>>& order, std::int32_t begin, std::int32_t end,
                         const Span& span, int depth);
  // The next leaf, the item's object.
  std::int32_t AddLeaf(const Item& item);
  static Leaf LeafOf(const void* record, std::int32_t index, std::int32_t place);
  // Sets up the search of a ray up to t = limit; false for a ray the
  // bounds do not hold for.
  static bool Start(const renderlib::TRay& ray, long double limit, Query& q);
  // Visits every object the ray may meet up to q.limit (which visit, given
  // the leaf and its number, -1 for one outside the tree, may shrink),
  // until visit says true: for Nearest, the nearest boxes first, else in
  // the tree's order.  Slabs tries a node's boxes.
  template <bool Nearest, typename Slabs, typename Visit>
  bool Walk(const Query& q, Visit&& visit) const;
  template <bool Nearest, typename Slabs, typename Visit>
  bool WalkAvx(const Query& q, Visit&& visit) const;
  // The walk with the slabs in use.
  template <bool Nearest, typename Visit>
  bool Search(const Query& q, Visit&& visit) const;

  const TDrawing* drawing_ = nullptr;
  TFlatFrames frames_;  // the flat objects' tests decide most rays by them
  std::vector<Node, TLargePages<Node>> nodes_;
  std::vector<Leaf, TLargePages<Leaf>> leaves_;  // the objects in the hierarchy, by Prim::box
  std::vector<Leaf> always_;
  std::vector<std::int32_t> lines_;                    // the lines' leaves once more, for rays too long for their boxes
  std::vector<std::int32_t> boxOf_[PLACE_BITMAP + 1];  // Prim::box by place and index
  // The root box, its centre and half diagonal, and how far the objects'
  // rounding reaches beyond their boxes per unit of the ray's distance.
  double rootLo_[3] = {0, 0, 0}, rootHi_[3] = {0, 0, 0};
  double rootCenter_[3] = {0, 0, 0};
  double rootRadius_ = 0;
  double perDistance_ = 0;
  int depth_ = 0;
  TSlabs slabs_ = Fastest();
  mutable std::int32_t lastWinner_ = -1;  // the leaf the last nearest search found, -1 for none
  mutable std::int64_t work_ = 0;
};

}  // namespace renderlib
