// Copies of records through the drawing's adds.
#include "editor/ops/record_copy.h"

#include "editor/ops/record_walk.h"

namespace editor::ops_detail {

namespace {

// The record an add has just appended, if it did.
template <typename R>
R* Appended(R** list, std::int32_t before, std::int32_t after) {
  // An add that fails leaves the count unchanged and yields nullptr; otherwise the new record sits
  // at index after, and the list is read only now because the add may have moved it.
  return after > before ? list[after] : nullptr;
}

// Lays N corners out as x, y, z triples for the adds' flat parameters: corner k fills c[3k] to
// c[3k + 2], so four corners give twelve values and eight give 24.
template <std::size_t N>
void Flatten(const TVector3D (&corner)[N], double (&c)[3 * N]) {
  for (std::size_t k = 0; k < N; ++k) {
    c[3 * k] = corner[k].x;
    c[3 * k + 1] = corner[k].y;
    c[3 * k + 2] = corner[k].z;
  }
}

}  // namespace

TLineObject* AppendCopy(TDrawing& d, const TLineObject& r) {
  // Each copy takes the count before its add so that Appended can tell whether a record was
  // appended.
  const std::int32_t n = d.LinesCount;
  d.AddLines(r.Start.x, r.Start.y, r.Start.z, r.End.x, r.End.y, r.End.z, r.Attributes, r.Color);
  return Appended(d.LinesList, n, d.LinesCount);
}

TRectObject* AppendCopy(TDrawing& d, const TRectObject& r) {
  double c[12];
  Flatten(r.Corner, c);
  const std::int32_t n = d.RectCount;
  d.AddRect(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], r.Attributes, r.Color);
  return Appended(d.RectList, n, d.RectCount);
}

TBarObject* AppendCopy(TDrawing& d, const TBarObject& r) {
  double c[12];
  Flatten(r.Corner, c);
  const std::int32_t n = d.BarCount;
  d.AddBar(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], r.Attributes, r.Color);
  return Appended(d.BarList, n, d.BarCount);
}

TTriangleObject* AppendCopy(TDrawing& d, const TTriangleObject& r) {
  double c[9];
  Flatten(r.Corner, c);
  const std::int32_t n = d.TriangleCount;
  d.AddTriangle(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], r.Attributes, r.Color);
  return Appended(d.TriangleList, n, d.TriangleCount);
}

// Plain and solid boxes share one record type; kind alone picks which add and list the copy goes
// to.
TBoxObject* AppendCopy(TDrawing& d, const TBoxObject& r, TBoxKind kind) {
  double c[24];
  Flatten(r.Corner, c);
  if (kind == TBoxKind::SolidBox) {
    const std::int32_t n = d.SolidBoxCount;
    d.AddSolidBox(c, r.Attributes, r.Color);
    return Appended(d.SolidBoxList, n, d.SolidBoxCount);
  }
  const std::int32_t n = d.BoxCount;
  d.AddBox(c, r.Attributes, r.Color);
  return Appended(d.BoxList, n, d.BoxCount);
}

TBolObject* AppendCopy(TDrawing& d, const TBolObject& r, TBolKind kind) {
  if (kind == TBolKind::Light) {  // a lamp takes no attributes and is always whole
    const std::int32_t n = d.LightCount;
    d.AddLight(r.Center.x, r.Center.y, r.Center.z, r.Radius, r.Color);
    return Appended(d.LightList, n, d.LightCount);
  }
  const std::int32_t n = d.BolCount;
  // A bol passes its half type through, so a mirrored half keeps the half it was given.
  d.AddBol(r.Center.x, r.Center.y, r.Center.z, r.Radius, r.Attributes, r.Color, r.BolType);
  return Appended(d.BolList, n, d.BolCount);
}

TPointObject* AppendCopy(TDrawing& d, const TPointObject& r) {
  const std::int32_t n = d.PointCount;
  d.AddPoint(r.Position.x, r.Position.y, r.Position.z, r.Attributes, r.Color);
  return Appended(d.PointList, n, d.PointCount);
}

TTagObject* AppendCopy(TDrawing& d, const TTagObject& r) {
  const std::int32_t n = d.TagCount;
  // A tag passes only its position and text; the record's other fields are not copied.
  d.AddTag(r.Position.x, r.Position.y, r.Position.z, r.Text);
  return Appended(d.TagList, n, d.TagCount);
}

TDiscObject* AppendCopy(TDrawing& d, const TDiscObject& r) {
  const std::int32_t n = d.DiscCount;
  d.AddDisc(r.Center.x, r.Center.y, r.Center.z, r.Radius, r.Attributes, r.Color, r.Normal.x, r.Normal.y, r.Normal.z);
  // copy is nullptr when the add failed, and then no rim is written.
  TDiscObject* copy = Appended(d.DiscList, n, d.DiscCount);
  // The drawing lays a new rim in the X-Y plane; the copy keeps the one the
  // record has, which turns and mirrors have carried along with it.
  if (copy)
    for (int k = 0; k < 8; ++k) copy->Rim[k] = r.Rim[k];
  return copy;
}

TBitmapObject* AppendCopy(TDrawing& d, const TBitmapObject& r) {
  double c[12];
  Flatten(r.Corner, c);
  const std::int32_t n = d.BitmapCount;
  // Width, height, attributes, corners and name go through the add; the colour and pixels are not
  // among them.
  d.AddBitmap(r.Width, r.Height, r.Attributes, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10],
              c[11], r.Name);
  TBitmapObject* copy = Appended(d.BitmapList, n, d.BitmapCount);
  // The pixels are copied after the add, into the new record's own store, only when the add
  // succeeded.
  if (copy) CopyPixels(*copy, r);
  return copy;
}

}  // namespace editor::ops_detail
