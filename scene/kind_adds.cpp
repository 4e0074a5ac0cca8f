// The Add of each kind from a record's values.
#include "scene/kind_adds.h"

#include <cstddef>

namespace scene {

namespace {

// x, y and z of each corner in turn.
template <std::size_t N>
struct TFlat {
  // Corner k fills c[3k] to c[3k + 2]; for N = 4 that is 12 doubles, with corner 2's y at c[7].
  double c[3 * N];
  explicit TFlat(const TVector3D (&corner)[N]) {
    for (std::size_t k = 0; k < N; ++k) {
      c[3 * k] = corner[k].x;
      c[3 * k + 1] = corner[k].y;
      c[3 * k + 2] = corner[k].z;
    }
  }
};

}  // namespace

// The twelve coordinates go in corner order, x, y, z of Corner[0] first.
void AddFrom(TDrawing& d, TRectKind, const TRectObject& r) {
  const TFlat<4> flat(r.Corner);
  const double* c = flat.c;
  d.AddRect(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], r.Attributes, r.Color);
}

void AddFrom(TDrawing& d, TBarKind, const TBarObject& r) {
  const TFlat<4> flat(r.Corner);
  const double* c = flat.c;
  d.AddBar(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], r.Attributes, r.Color);
}

// Only Center, Radius and Color are passed; the record's Attributes and BolType are not read.
void AddFrom(TDrawing& d, TLightKind, const TBolObject& r) {
  d.AddLight(r.Center.x, r.Center.y, r.Center.z, r.Radius, r.Color);
}

// The TFlat temporary lasts until the end of the full expression, so its array stays valid for the
// whole AddBox call.
void AddFrom(TDrawing& d, TBoxKind, const TBoxObject& r) { d.AddBox(TFlat<8>(r.Corner).c, r.Attributes, r.Color); }

void AddFrom(TDrawing& d, TBolKind, const TBolObject& r) {
  d.AddBol(r.Center.x, r.Center.y, r.Center.z, r.Radius, r.Attributes, r.Color, r.BolType);
}

void AddFrom(TDrawing& d, TLinesKind, const TLineObject& r) {
  d.AddLines(r.Start.x, r.Start.y, r.Start.z, r.End.x, r.End.y, r.End.z, r.Attributes, r.Color);
}

void AddFrom(TDrawing& d, TPointKind, const TPointObject& r) {
  d.AddPoint(r.Position.x, r.Position.y, r.Position.z, r.Attributes, r.Color);
}

// Width, Height, Attributes, the four corners and Name are passed; r's Columns and BitmapPoints
// are not read, so no pixels are copied from r.
void AddFrom(TDrawing& d, TBitmapKind, const TBitmapObject& r) {
  const TFlat<4> flat(r.Corner);
  const double* c = flat.c;
  d.AddBitmap(r.Width, r.Height, r.Attributes, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
              r.Name);
}

// Selected is not passed.
void AddFrom(TDrawing& d, TTagKind, const TTagObject& r) { d.AddTag(r.Position.x, r.Position.y, r.Position.z, r.Text); }

void AddFrom(TDrawing& d, TSolidBoxKind, const TBoxObject& r) {
  d.AddSolidBox(TFlat<8>(r.Corner).c, r.Attributes, r.Color);
}

void AddFrom(TDrawing& d, TTriangleKind, const TTriangleObject& r) {
  const TFlat<3> flat(r.Corner);
  const double* c = flat.c;
  d.AddTriangle(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], r.Attributes, r.Color);
}

// Corner and Attributes of r are not read.
void AddFrom(TDrawing& d, TTextureBitmapKind, const TBitmapObject& r) { d.AddTextureBitmap(r.Width, r.Height, r.Name); }

// Rim is not passed; only Center, Radius, Attributes, Color and Normal are.
void AddFrom(TDrawing& d, TDiscKind, const TDiscObject& r) {
  d.AddDisc(r.Center.x, r.Center.y, r.Center.z, r.Radius, r.Attributes, r.Color, r.Normal.x, r.Normal.y, r.Normal.z);
}

}  // namespace scene
