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

#include "renderlib/ray_math.h"
#include "scene/drawing.h"
#include "renderlib/nearest_hit.h"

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
  std::size_t IndexedCount() const { return prims_.size(); }
  std::size_t AlwaysTriedCount() const { return always_.size(); }
  int Depth() const { return depth_; }  // levels of the binary tree it is made from

 private:
  // The tree has four children a node, each a node or an object, with their
  // boxes held in the parent, so that one node's four boxes are tried side
  // by side.
  struct alignas(16) Node {
    // The children's boxes: their lower planes along x, y and z, then their
    // upper ones; an empty box for a slot not used.
    double plane[6][4];
    std::int32_t child[4];      // >= 0 a node, < 0 the prim -1 - child
    std::int32_t used;          // a bit for each slot used, from the first
  };
  // The tree of two children a node that the build makes first.
  struct BinaryNode {
    double lo[3], hi[3];
    std::int32_t first;  // leaf: its prim; inner: index of the second child (the first follows the node)
    std::int32_t count;  // 1 for a leaf, 0 for an inner node
  };
  struct Item;  // a prim with its box, while building
  struct Query;

  std::int32_t BuildNode(std::vector<Item>& items, std::int32_t begin, std::int32_t end, int depth,
                         std::vector<BinaryNode>& tree);
  // The four-way node over the binary tree's node b (an inner one).
  std::int32_t Collapse(const std::vector<BinaryNode>& tree, std::int32_t b);
  // Sets up the search of a ray up to t = limit; false for a ray the
  // bounds do not hold for.
  static bool Start(const renderlib::TRay& ray, long double limit, Query& q);
  // Visits every object the ray may meet up to q.limit (which visit may
  // shrink), until visit says true: first, if the ray reaches the tree at
  // all, the count objects of tryFirst (those of place 0 left out); then,
  // for Nearest, the nearest boxes first, else in the tree's order.
  template <bool Nearest, typename Visit>
  bool Walk(const Query& q, Visit&& visit, const Prim* tryFirst = nullptr, int count = 0) const;

  const TDrawing* drawing_ = nullptr;
  std::vector<Node> nodes_;
  std::vector<Prim> prims_;
  std::vector<Prim> always_;
  std::vector<Prim> lines_;  // the lines of the hierarchy once more, for rays too long for their boxes
  struct Box6 {
    double lo[3], hi[3];
  };
  std::vector<Box6> boxes_;                   // of the objects in the hierarchy, by Prim::box
  std::vector<std::int32_t> boxOf_[PLACE_BITMAP + 1];  // Prim::box by place and index
  // The root box, its centre and half diagonal, and how far the objects'
  // rounding reaches beyond their boxes per unit of the ray's distance.
  double rootLo_[3] = {0, 0, 0}, rootHi_[3] = {0, 0, 0};
  double rootCenter_[3] = {0, 0, 0};
  double rootRadius_ = 0;
  double perDistance_ = 0;
  int depth_ = 0;
  mutable std::int64_t work_ = 0;
};

}  // namespace renderlib
