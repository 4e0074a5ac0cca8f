// The building of the nearest-hit hierarchy: where each object can be met,
// the surface-area split, and the four-way tree made of the binary one.
#include "renderlib/hit_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "renderlib/intersections.h"
#include "renderlib/nearest_hit.h"

namespace renderlib {

using namespace renderlib;

namespace {

// Every object in a leaf of its own: its box is tried before its test, which
// costs many times what a box does.
constexpr int kLeafSize = 1;
// The box of a slot not used: no ray enters it.
constexpr double kEmptyLo = std::numeric_limits<double>::infinity();
constexpr double kEmptyHi = -std::numeric_limits<double>::infinity();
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
// such boxes stays finite, for any number of them.  An object whose box
// reaches beyond (or is not a number) is tried on every search instead,
// which answers for it as its own test does.
constexpr double kFarthestBox = 1e100;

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
    if (r == Reach::Unbounded || box.Empty() || !box.WithinFarthest()) {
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

}  // namespace renderlib
