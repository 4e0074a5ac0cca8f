// A bounding-volume hierarchy over the traced objects of a prepared drawing
// that answers the nearest-hit question as the plain search does: the same
// kind, index and distance, and the same point, (u, v) and face for the
// kinds that define them.  Of hits at one distance the one the plain search
// tries first wins, whatever the order the hierarchy visits them in.
//
// The boxes are drawn wide enough to hold every point where an object's
// test can report a hit, rounding included: by a margin of their own, and
// on every search by what grows with the ray's distance (a bol's float
// arithmetic above all).  Objects whose reach cannot be bounded so are
// tried on every search, as are the walls and lamps; objects that can never
// be hit (a plane whose normal or point is not finite) are left out.  Rays
// with an origin or a direction that is not finite go to the plain search.
#pragma once

#include <cstdint>
#include <vector>

#include "renderlib/ray_math.h"
#include "scene/drawing.h"

namespace trace {

class THitIndex {
 public:
  // Indexes the drawing, which must stay as it is (records, counts, walls
  // aside) while the index is used.
  void Build(const TDrawing& drawing);
  void Clear();
  const TDrawing* Drawing() const { return drawing_; }

  // The answers of trace::NearestHit.  Outputs the nearest hit does not
  // define are left as the caller had them.
  std::int16_t NearestHit(const renderlib::TRay& ray, TVector3D& point, long double& t, std::int32_t& index,
                          float& u, float& v, std::int16_t& face) const;
  // The answer of trace::LampIsNearest.
  bool LampIsNearest(const renderlib::TRay& ray, std::int32_t s, long double& t) const;
  // The same for 1 <= s <= the lamp count, given lamp, what IntersectLamp
  // gives for the ray and lamp s.
  bool LampIsNearest(const renderlib::TRay& ray, std::int32_t s, long double lamp, long double& t) const;

  // For tests and measurements: objects in the hierarchy and objects tried
  // on every search.
  std::size_t IndexedCount() const { return prims_.size(); }
  std::size_t AlwaysTriedCount() const { return always_.size(); }
  int Depth() const { return depth_; }  // levels of the hierarchy

 private:
  struct Prim {
    const void* record;
    std::int32_t index;
    std::int32_t place;  // THitPlace
  };
  struct Node {
    double lo[3], hi[3];
    std::int32_t first;  // leaf: first prim; inner: index of the second child (the first follows the node)
    std::int32_t count;  // prims of a leaf, 0 for an inner node
  };
  struct Item;  // a prim with its box, while building
  struct Query;

  std::int32_t BuildNode(std::vector<Item>& items, std::int32_t begin, std::int32_t end, int depth);
  // Sets up the search of a ray up to t = limit; false for a ray the
  // bounds do not hold for.
  static bool Start(const renderlib::TRay& ray, long double limit, Query& q);
  template <typename Visit>
  bool Walk(const Query& q, Visit&& visit) const;

  const TDrawing* drawing_ = nullptr;
  std::vector<Node> nodes_;
  std::vector<Prim> prims_;
  std::vector<Prim> always_;
  std::vector<Prim> lines_;  // the lines of the hierarchy once more, for rays too long for their boxes
  // The root box's centre and half diagonal, and how far the objects'
  // rounding reaches beyond their boxes per unit of the ray's distance.
  double rootCenter_[3] = {0, 0, 0};
  double rootRadius_ = 0;
  double perDistance_ = 0;
  int depth_ = 0;
};

}  // namespace trace
