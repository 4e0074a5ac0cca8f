// Derived fields and the shift of the traced scene.
#include "renderlib/scene_preparation.h"

#include "renderlib/ray_math.h"

namespace renderlib {

namespace {

// Component-wise a - b in doubles; every edge and line direction below is one corner minus
// another.
TVector3D Difference(const TVector3D& a, const TVector3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Cross product a × b, shrunk to length 1 only when its length, rounded to a float, exceeds 1;
// shorter results, such as the zero vector of parallel edges, stay as they are. Example: edges
// (2,0,0) and (0,3,0) give (0,0,6), which becomes (0,0,1).
TVector3D UnitCross(const TVector3D& a, const TVector3D& b) {
  TVector3D n = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  renderlib::NormalizeVector(n);
  return n;
}

// Lists are 1-based: slots 1 to count are visited and slot 0 never; a count of 0 or less visits
// nothing, and each visited slot must hold a record.
template <typename Record, typename Prepare>
void ForEach(Record** list, std::int32_t count, Prepare prepare) {
  for (std::int32_t i = 1; i <= count; ++i) prepare(*list[i]);
}

}  // namespace

void PrepareScene(TDrawing& d) {
  // Line directions are left unnormalised, so their length is the segment's length.
  ForEach(d.LinesList, d.LinesCount, [](TLineObject& l) { l.Direction = Difference(l.End, l.Start); });
  ForEach(d.SolidBoxList, d.SolidBoxCount, [](TBoxObject& b) {
    // Box edges run from corner 0 to corners 1, 3 and 4; the other corners take no part.
    b.Edge[0] = Difference(b.Corner[1], b.Corner[0]);
    b.Edge[1] = Difference(b.Corner[3], b.Corner[0]);
    b.Edge[2] = Difference(b.Corner[4], b.Corner[0]);
    b.FaceNormal[0] = UnitCross(b.Edge[0], b.Edge[1]);
    // Operands here are Edge2 × Edge1, the reverse of the order used for the other two faces.
    b.FaceNormal[1] = UnitCross(b.Edge[2], b.Edge[1]);
    b.FaceNormal[2] = UnitCross(b.Edge[0], b.Edge[2]);
  });
  ForEach(d.BarList, d.BarCount, [](TBarObject& b) {
    b.Edge1 = Difference(b.Corner[1], b.Corner[0]);
    b.Edge2 = Difference(b.Corner[3], b.Corner[0]);
    b.Normal = UnitCross(b.Edge1, b.Edge2);
  });
  ForEach(d.TriangleList, d.TriangleCount, [](TTriangleObject& t) {
    t.Edge1 = Difference(t.Corner[1], t.Corner[0]);
    t.Edge2 = Difference(t.Corner[2], t.Corner[0]);
    // Edge3 and Edge4 are measured from corner 1, so Edge3 is Edge1 reversed.
    t.Edge3 = Difference(t.Corner[0], t.Corner[1]);
    t.Edge4 = Difference(t.Corner[2], t.Corner[1]);
    t.Normal = UnitCross(t.Edge1, t.Edge2);
  });
  ForEach(d.BitmapList, d.BitmapCount, [](TBitmapObject& b) {
    b.Edge1 = Difference(b.Corner[1], b.Corner[0]);
    b.Edge2 = Difference(b.Corner[3], b.Corner[0]);
    b.Normal = UnitCross(b.Edge1, b.Edge2);
  });
}

// Only z changes. The fields PrepareScene writes are differences of these points, so a uniform
// shift leaves them unchanged apart from rounding.
void ShiftScene(TDrawing& d, double shift) {
  ForEach(d.SolidBoxList, d.SolidBoxCount, [shift](TBoxObject& b) {
    for (TVector3D& c : b.Corner) c.z += shift;
  });
  ForEach(d.DiscList, d.DiscCount, [shift](TDiscObject& disc) {
    for (TVector3D& r : disc.Rim) r.z += shift;
    disc.Center.z += shift;
  });
  ForEach(d.BolList, d.BolCount, [shift](TBolObject& b) { b.Center.z += shift; });
  ForEach(d.LinesList, d.LinesCount, [shift](TLineObject& l) {
    l.Start.z += shift;
    l.End.z += shift;
  });
  ForEach(d.BarList, d.BarCount, [shift](TBarObject& b) {
    for (TVector3D& c : b.Corner) c.z += shift;
  });
  ForEach(d.TriangleList, d.TriangleCount, [shift](TTriangleObject& t) {
    for (TVector3D& c : t.Corner) c.z += shift;
  });
  ForEach(d.BitmapList, d.BitmapCount, [shift](TBitmapObject& b) {
    for (TVector3D& c : b.Corner) c.z += shift;
  });
  // Lamps are bol records, and only their centres move.
  ForEach(d.LightList, d.LightCount, [shift](TBolObject& l) { l.Center.z += shift; });
}

}  // namespace renderlib
