// The bounding-volume hierarchy of the nearest-hit search.
#include "trace/hit_index.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <limits>

#include "renderlib/intersections.h"
#include "trace/nearest_hit.h"

namespace trace {

using namespace renderlib;

namespace {

// Every object in a leaf of its own: its box is tried before its test, which
// costs many times what a box does.
constexpr int kLeafSize = 1;
// Below this depth nodes split at the median: the search's stack holds a
// path of the tree, which the median split keeps within 31 more levels.
constexpr int kMostHeuristicDepth = 64;
// A path of the tree with up to three siblings for each of its nodes.
constexpr int kStackSize = 3 * (kMostHeuristicDepth + 32) + 4;
// The box of a slot not used: no ray enters it.
constexpr double kEmptyLo = std::numeric_limits<double>::infinity();
constexpr double kEmptyHi = -std::numeric_limits<double>::infinity();
// How far beyond its sphere a bol's test can report a hit, per unit of
// distance between the ray's origin and the bol (and of its radius): four
// times the reach that the rounding of the quadratic's terms allows.
constexpr double kBolRoundingReach = 2e-7;
// The longest direction the boxes of lines hold for: rays with longer ones
// (reflected at discs whose normal is longer than 1) try every line.
constexpr double kLongestDirection2 = 1.0201;  // 1.01 squared
// The least margin of every box, per unit of its coordinates' size.
constexpr double kMargin = 1e-7;
constexpr double kFloat = 1.0 / (1 << 22);      // 4 float roundings
constexpr double kDouble = 1.0 / (1LL << 50);   // 8 double roundings

bool Finite(const TVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
double Size(const TVector3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double At(const TVector3D& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
double MaxAbs(const TVector3D& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
TVector3D Plus(const TVector3D& a, const TVector3D& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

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

struct THitIndex::Item {
  Prim prim;
  Box box;
  double perDistance;
  double Centre(int a) const { return (box.lo[a] + box.hi[a]) / 2; }
};

void THitIndex::Clear() {
  drawing_ = nullptr;
  nodes_.clear();
  prims_.clear();
  always_.clear();
  lines_.clear();
  boxes_.clear();
  for (auto& boxes : boxOf_) boxes.clear();
  perDistance_ = 0;
  depth_ = 0;
  work_ = 0;
}

void THitIndex::Build(const TDrawing& d) {
  Clear();
  drawing_ = &d;
  const std::int32_t counts[PLACE_BITMAP + 1] = {0, d.SolidBoxCount, d.DiscCount, d.BolCount, d.LinesCount,
                                                 d.BarCount, d.TriangleCount, d.BitmapCount};
  for (int place = 1; place <= PLACE_BITMAP; ++place) boxOf_[place].assign(std::size_t(std::max(counts[place], 0)) + 1, -1);
  std::vector<Item> items;
  auto add = [&](const void* record, std::int32_t index, std::int32_t place, auto reach) {
    Box box;
    double perDistance = 0;
    const Reach r = reach(box, perDistance);
    if (r == Reach::Never) return;
    if (r == Reach::Unbounded || box.Empty()) {
      always_.push_back({record, index, place});
    } else {
      const std::int32_t slot = std::int32_t(boxes_.size());
      boxes_.push_back({{box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}});
      boxOf_[place][std::size_t(index)] = slot;
      items.push_back({{record, index, place, slot}, box, perDistance});
      if (place == PLACE_LINE) lines_.push_back(items.back().prim);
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
  if (items.empty()) return;
  std::vector<BinaryNode> tree;
  tree.reserve(items.size() * 2);
  prims_.reserve(items.size());
  BuildNode(items, 0, std::int32_t(items.size()), 0, tree);
  for (int a = 0; a < 3; ++a) rootLo_[a] = tree[0].lo[a], rootHi_[a] = tree[0].hi[a];
  if (tree[0].count > 0) {
    // One object: a root of one child.
    Node root;
    for (int a = 0; a < 3; ++a)
      for (int k = 0; k < 4; ++k) root.plane[a][k] = kEmptyLo, root.plane[a + 3][k] = kEmptyHi;
    for (int a = 0; a < 3; ++a) root.plane[a][0] = tree[0].lo[a], root.plane[a + 3][0] = tree[0].hi[a];
    root.child[0] = -1 - tree[0].first;
    root.child[1] = root.child[2] = root.child[3] = 0;
    root.used = 1;
    nodes_.push_back(root);
  } else {
    nodes_.reserve(tree.size() / 3 + 1);
    Collapse(tree, 0);
  }
}

std::int32_t THitIndex::Collapse(const std::vector<BinaryNode>& tree, std::int32_t b) {
  // The two children, then the inner child of the largest surface in place
  // of its own two while there is room: the largest are the likeliest to be
  // entered, and trying their children at once saves a level.
  auto area = [&](std::int32_t i) {
    const BinaryNode& n = tree[std::size_t(i)];
    const double x = n.hi[0] - n.lo[0], y = n.hi[1] - n.lo[1], z = n.hi[2] - n.lo[2];
    return x * y + y * z + z * x;
  };
  std::int32_t slots[4] = {b + 1, tree[std::size_t(b)].first, 0, 0};
  int used = 2;
  while (used < 4) {
    int widest = -1;
    for (int k = 0; k < used; ++k)
      if (tree[std::size_t(slots[k])].count == 0 && (widest < 0 || area(slots[k]) > area(slots[widest]))) widest = k;
    if (widest < 0) break;
    const std::int32_t inner = slots[widest];
    slots[widest] = inner + 1;
    slots[used++] = tree[std::size_t(inner)].first;
  }
  const std::int32_t at = std::int32_t(nodes_.size());
  nodes_.emplace_back();
  Node node;
  node.used = (1 << used) - 1;
  for (int k = 0; k < 4; ++k) {
    node.child[k] = 0;
    for (int a = 0; a < 3; ++a) {
      node.plane[a][k] = k < used ? tree[std::size_t(slots[k])].lo[a] : kEmptyLo;
      node.plane[a + 3][k] = k < used ? tree[std::size_t(slots[k])].hi[a] : kEmptyHi;
    }
  }
  for (int k = 0; k < used; ++k) {
    const BinaryNode& child = tree[std::size_t(slots[k])];
    node.child[k] = child.count > 0 ? -1 - child.first : Collapse(tree, slots[k]);
  }
  nodes_[std::size_t(at)] = node;
  return at;
}

std::int32_t THitIndex::BuildNode(std::vector<Item>& items, std::int32_t begin, std::int32_t end, int depth,
                                  std::vector<BinaryNode>& tree) {
  depth_ = std::max(depth_, depth + 1);
  const std::int32_t at = std::int32_t(tree.size());
  tree.push_back({});
  Box bounds, centres;
  for (std::int32_t i = begin; i < end; ++i) {
    bounds.Add(items[i].box);
    centres.Add({items[i].Centre(0), items[i].Centre(1), items[i].Centre(2)}, 0);
    if (at == 0) perDistance_ = std::max(perDistance_, items[i].perDistance);
  }
  BinaryNode node{};
  for (int a = 0; a < 3; ++a) {
    node.lo[a] = bounds.lo[a];
    node.hi[a] = bounds.hi[a];
  }
  if (at == 0) {
    for (int a = 0; a < 3; ++a) rootCenter_[a] = (bounds.lo[a] + bounds.hi[a]) / 2;
    rootRadius_ = std::sqrt((node.hi[0] - node.lo[0]) * (node.hi[0] - node.lo[0]) +
                            (node.hi[1] - node.lo[1]) * (node.hi[1] - node.lo[1]) +
                            (node.hi[2] - node.lo[2]) * (node.hi[2] - node.lo[2])) / 2;
  }
  if (end - begin <= kLeafSize) {
    node.first = std::int32_t(prims_.size());
    node.count = end - begin;
    for (std::int32_t i = begin; i < end; ++i) prims_.push_back(items[i].prim);
    tree[std::size_t(at)] = node;
    return at;
  }
  // Split where the surface-area heuristic says, among 16 bins of the
  // centres along each axis; at the median when every item shares one bin.
  std::int32_t middle = -1;
  if (depth < kMostHeuristicDepth) {
    constexpr int kBins = 16;
    auto area = [](const Box& b) {
      if (b.Empty()) return 0.0;
      const double x = b.hi[0] - b.lo[0], y = b.hi[1] - b.lo[1], z = b.hi[2] - b.lo[2];
      return x * y + y * z + z * x;
    };
    double bestCost = std::numeric_limits<double>::infinity();
    int bestAxis = -1, bestBin = 0;
    for (int a = 0; a < 3; ++a) {
      const double lo = centres.lo[a], extent = centres.hi[a] - lo;
      if (!(extent > 0)) continue;
      Box bins[kBins];
      int counts[kBins] = {};
      for (std::int32_t i = begin; i < end; ++i) {
        const int b = std::min(kBins - 1, int((items[i].Centre(a) - lo) / extent * kBins));
        bins[b].Add(items[i].box);
        counts[b] += 1;
      }
      Box right[kBins];
      int rightCount[kBins] = {};
      Box grow;
      int n = 0;
      for (int b = kBins - 1; b > 0; --b) {
        grow.Add(bins[b]);
        n += counts[b];
        right[b] = grow;
        rightCount[b] = n;
      }
      Box left;
      int m = 0;
      for (int b = 0; b < kBins - 1; ++b) {
        left.Add(bins[b]);
        m += counts[b];
        if (m == 0 || rightCount[b + 1] == 0) continue;
        const double cost = area(left) * m + area(right[b + 1]) * rightCount[b + 1];
        if (cost < bestCost) bestCost = cost, bestAxis = a, bestBin = b;
      }
    }
    if (bestAxis >= 0) {
      const double lo = centres.lo[bestAxis], extent = centres.hi[bestAxis] - lo;
      auto inLeft = [&](const Item& item) {
        return std::min(kBins - 1, int((item.Centre(bestAxis) - lo) / extent * kBins)) <= bestBin;
      };
      middle = std::int32_t(std::partition(items.begin() + begin, items.begin() + end, inLeft) - items.begin());
    }
  }
  if (middle <= begin || middle >= end) {
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (centres.hi[a] - centres.lo[a] > centres.hi[axis] - centres.lo[axis]) axis = a;
    middle = begin + (end - begin) / 2;
    std::nth_element(items.begin() + begin, items.begin() + middle, items.begin() + end,
                     [axis](const Item& a, const Item& b) { return a.Centre(axis) < b.Centre(axis); });
  }
  tree[std::size_t(at)] = node;
  BuildNode(items, begin, middle, depth + 1, tree);
  const std::int32_t second = BuildNode(items, middle, end, depth + 1, tree);
  tree[std::size_t(at)].first = second;
  tree[std::size_t(at)].count = 0;
  return at;
}

// ---- searching ----------------------------------------------------------------------

struct THitIndex::Query {
  double o[3], d[3];
  double limit;  // the farthest t still of interest
  double slack;        // what holding the origin in doubles may have moved it by
  bool longDirection;  // too long for the boxes of lines
};

inline bool THitIndex::Start(const TRay& ray, long double limit, Query& q) {
  q.o[0] = double(ray.Origin.x), q.o[1] = double(ray.Origin.y), q.o[2] = double(ray.Origin.z);
  q.d[0] = ray.Direction.x, q.d[1] = ray.Direction.y, q.d[2] = ray.Direction.z;
  // Zero times a number that is not finite is not a number.
  if (!(q.o[0] * 0 + q.o[1] * 0 + q.o[2] * 0 + q.d[0] * 0 + q.d[1] * 0 + q.d[2] * 0 == 0)) return false;
  const double far = std::max({std::fabs(q.o[0]), std::fabs(q.o[1]), std::fabs(q.o[2])});
  const double length2 = q.d[0] * q.d[0] + q.d[1] * q.d[1] + q.d[2] * q.d[2];
  q.limit = double(limit) * (1 + 1e-12);
  q.slack = 8 * kDouble * far;
  q.longDirection = !(length2 <= kLongestDirection2);
  return true;
}

template <bool Nearest, typename Visit>
bool THitIndex::Walk(const Query& q, Visit&& visit, const Prim* tryFirst, int count) const {
  work_ += kObjectWork * std::int64_t(always_.size());
  for (const Prim& p : always_)
    if (visit(p)) return true;
  // Trying a line twice changes nothing: the second try finds what the
  // first did.
  if (q.longDirection) {
    work_ += kObjectWork * std::int64_t(lines_.size());
    for (const Prim& p : lines_)
      if (visit(p)) return true;
  }
  if (nodes_.empty()) return false;

  // Every box is widened by the rounding reach of the objects for a ray
  // from this far: the reach of the whole tree's objects from its root's
  // centre holds for every node (a node's centre lies within the root's
  // half diagonal of it).
  const double v[3] = {rootCenter_[0] - q.o[0], rootCenter_[1] - q.o[1], rootCenter_[2] - q.o[2]};
  const double far = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
  const double widen = perDistance_ * (1.7320508075688772 * far + 4 * rootRadius_) + q.slack;

  // Most rays leave the tree behind them, pass it by or end before it.
  // First, whether the searched stretch lies wholly beyond one side of the
  // widened root box (the end point held in doubles, with room for their
  // rounding).
  for (int a = 0; a < 3; ++a) {
    const double end = q.o[a] + q.limit * q.d[a];
    const double room = widen + 1e-15 * (std::fabs(q.o[a]) + q.limit * std::fabs(q.d[a]));
    const double lo = rootLo_[a] - room, hi = rootHi_[a] + room;
    if ((q.o[a] < lo && end < lo) || (q.o[a] > hi && end > hi)) return false;
  }
  // Then the sphere about the widened root box, without a division.
  {
    const double reach = (rootRadius_ + 1.7320508075688772 * widen) * (1 + 1e-9);
    const double vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (vv > reach * reach) {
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
  // the comparisons below pass over, so that the ray counts as within.
  const bool negative[3] = {std::signbit(q.d[0]), std::signbit(q.d[1]), std::signbit(q.d[2])};
  const double inv[3] = {1 / q.d[0], 1 / q.d[1], 1 / q.d[2]};

  // The objects to try first: those outside the hierarchy have been
  // visited, or are never met; of those in it, only one whose box the ray
  // enters can be.
  for (int k = 0; k < count; ++k) {
    const Prim& p = tryFirst[k];
    if (p.place == 0 || p.box < 0) continue;
    const Box6& b = boxes_[std::size_t(p.box)];
    double t0 = 0, t1 = q.limit;
    for (int a = 0; a < 3; ++a) {
      const double tl = (b.lo[a] - widen - q.o[a]) * inv[a], th = (b.hi[a] + widen - q.o[a]) * inv[a];
      const double tin = negative[a] ? th : tl, tout = negative[a] ? tl : th;
      if (tin > t0) t0 = tin;
      if (tout < t1) t1 = tout;
    }
    work_ += kNodeWork;
    if (t0 <= t1 && (work_ += kObjectWork, visit(p))) return true;
  }

  // The tree, two children at a time, the widening held in the origin the
  // slabs are measured from.  The maximum and minimum give their second
  // operand where the first is not a number.
  const int in[3] = {negative[0] ? 3 : 0, negative[1] ? 4 : 1, negative[2] ? 5 : 2};
  const int out[3] = {negative[0] ? 0 : 3, negative[1] ? 1 : 4, negative[2] ? 2 : 5};
  __m128d inOrigin[3], outOrigin[3], inverse[3];
  for (int a = 0; a < 3; ++a) {
    inOrigin[a] = _mm_set1_pd(negative[a] ? q.o[a] - widen : q.o[a] + widen);
    outOrigin[a] = _mm_set1_pd(negative[a] ? q.o[a] + widen : q.o[a] - widen);
    inverse[a] = _mm_set1_pd(inv[a]);
  }

  struct Entry {
    std::int32_t ref;  // a node, or -1 - a prim
    double tnear;
  };
  static_assert(kMostHeuristicDepth + 32 < kStackSize / 3);
  Entry stack[kStackSize];
  int top = 0;
  // The entry in hand: the nearest child entered goes on at once, the
  // others wait on the stack, the nearer above the farther.
  Entry e = {0, 0};
  for (;;) {
    if (e.tnear <= q.limit) {
      if (e.ref < 0) {
        work_ += kObjectWork;
        if (visit(prims_[std::size_t(-1 - e.ref)])) return true;
      } else {
        // Where the ray enters each child's widened box within [0, limit].
        work_ += kNodeWork;
        const Node& n = nodes_[std::size_t(e.ref)];
        const __m128d limit = _mm_set1_pd(q.limit);
        __m128d near01 = _mm_setzero_pd(), near23 = near01, far01 = limit, far23 = limit;
        auto slab = [&](int a) {
          const double* first = n.plane[in[a]];
          const double* last = n.plane[out[a]];
          near01 = _mm_max_pd(_mm_mul_pd(_mm_sub_pd(_mm_load_pd(first), inOrigin[a]), inverse[a]), near01);
          near23 = _mm_max_pd(_mm_mul_pd(_mm_sub_pd(_mm_load_pd(first + 2), inOrigin[a]), inverse[a]), near23);
          far01 = _mm_min_pd(_mm_mul_pd(_mm_sub_pd(_mm_load_pd(last), outOrigin[a]), inverse[a]), far01);
          far23 = _mm_min_pd(_mm_mul_pd(_mm_sub_pd(_mm_load_pd(last + 2), outOrigin[a]), inverse[a]), far23);
        };
        slab(0);
        slab(1);
        slab(2);
        int hits = (_mm_movemask_pd(_mm_cmple_pd(near01, far01)) | _mm_movemask_pd(_mm_cmple_pd(near23, far23)) << 2) &
                   n.used;
        if (hits) {
          alignas(16) double tnear[4];
          _mm_store_pd(tnear, near01);
          _mm_store_pd(tnear + 2, near23);
          int k = __builtin_ctz(unsigned(hits));
          hits &= hits - 1;
          Entry nearest = {n.child[k], tnear[k]};
          const int base = top;
          while (hits) {
            k = __builtin_ctz(unsigned(hits));
            hits &= hits - 1;
            Entry next = {n.child[k], tnear[k]};
            if constexpr (Nearest) {
              if (next.tnear < nearest.tnear) std::swap(next, nearest);
              int at = top++;
              while (at > base && stack[at - 1].tnear < next.tnear) stack[at] = stack[at - 1], --at;
              stack[at] = next;
            } else {
              stack[top++] = next;
            }
          }
          e = nearest;
          continue;
        }
      }
    }
    if (top == 0) break;
    e = stack[--top];
  }
  return false;

}

namespace {

// One candidate object's own test, with the outputs it defines.
struct Candidate {
  long double t;
  TVector3D point;
  float u, v;
  std::int16_t face;
};

template <typename PrimT>
Candidate TestPrim(const TRay& ray, const PrimT& p, long double best) {
  Candidate c{kNoHit, {}, 0, 0, 0};
  switch (p.place) {
    case PLACE_SOLIDBOX: c.t = IntersectSolidBox(ray, *static_cast<const TBoxObject*>(p.record), c.point, best, c.face); break;
    case PLACE_DISC: c.t = IntersectDisc(ray, *static_cast<const TDiscObject*>(p.record), c.point, best); break;
    case PLACE_BOL: c.t = IntersectBol(ray, *static_cast<const TBolObject*>(p.record), c.point); break;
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
template <typename PrimT>
bool MetWithin(const TRay& ray, const PrimT& p, long double best) {
  TVector3D hit;
  float u, v;
  switch (p.place) {
    case PLACE_SOLIDBOX: return SolidBoxMetWithin(ray, *static_cast<const TBoxObject*>(p.record), best);
    case PLACE_DISC: return IntersectDisc(ray, *static_cast<const TDiscObject*>(p.record), hit, best) <= best;
    case PLACE_BOL: return IntersectBol(ray, *static_cast<const TBolObject*>(p.record), hit) <= best;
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
    return trace::NearestHit(ray, point, t, index, d, u, v, face);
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
  const Prim* winner = nullptr;
  q.limit = Limit(far);
  Walk<true>(q, [&](const Prim& p) {
    const Candidate c = TestPrim(ray, p, std::min(best.t, far));
    if (c.t < best.t ||
        (winner && c.t == best.t && (p.place < winner->place || (p.place == winner->place && p.index < winner->index)))) {
      best = c;
      winner = &p;
      q.limit = Limit(best.t);
    }
    return false;
  });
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
    return trace::LampIsNearest(ray, s, d, t);
  }
  work_ += kSearchWork + kLampWork * d.LightCount;
  if (!(lamp < kNoHit)) return false;
  q.limit = double(lamp) * (1 + 1e-12);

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
  const Prim tryFirst[2] = {guess, hint};
  const Prim* found = nullptr;
  if (Walk<false>(q, [&](const Prim& p) { return MetWithin(ray, p, lamp) && (found = &p); }, tryFirst, 2)) {
    if (hider) *hider = *found;
    return false;
  }
  t = lamp;
  return true;
}

}  // namespace trace
