// The drawing's Add of each kind, given the values as a record of the
// kind's record type: what a copy of a record, or a record read from a
// file, is made through.
//
// Each Add takes what its kind's Add takes from the record and nothing
// else: a lamp no material and no bol type (it is whole), a disc its
// centre, radius and normal (the drawing lays a new rim), a bitmap its
// sizes, corners, material and name (a new, black pixel store), a texture
// bitmap its sizes and name.  The new record is the kind's last, or the
// count has not grown when the Add failed and warned.
#pragma once

#include "scene/kinds.h"

namespace scene {

void AddFrom(TDrawing& d, TRectKind, const TRectObject& r);
void AddFrom(TDrawing& d, TBarKind, const TBarObject& r);
void AddFrom(TDrawing& d, TLightKind, const TBolObject& r);
void AddFrom(TDrawing& d, TBoxKind, const TBoxObject& r);
void AddFrom(TDrawing& d, TBolKind, const TBolObject& r);
void AddFrom(TDrawing& d, TLinesKind, const TLineObject& r);
void AddFrom(TDrawing& d, TPointKind, const TPointObject& r);
void AddFrom(TDrawing& d, TBitmapKind, const TBitmapObject& r);
void AddFrom(TDrawing& d, TTagKind, const TTagObject& r);
void AddFrom(TDrawing& d, TSolidBoxKind, const TBoxObject& r);
void AddFrom(TDrawing& d, TTriangleKind, const TTriangleObject& r);
void AddFrom(TDrawing& d, TTextureBitmapKind, const TBitmapObject& r);
void AddFrom(TDrawing& d, TDiscKind, const TDiscObject& r);

// The record that the kind's Add has just appended after the count of
// before, or nullptr when it appended none.
template <typename Kind>
typename Kind::Record* Appended(TDrawing& d, Kind, std::int32_t before) {
  return Kind::Count(d) > before ? Kind::List(d)[Kind::Count(d)] : nullptr;
}

}  // namespace scene
