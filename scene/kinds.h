// The thirteen kinds of objects and the walks over them.
//
// A kind is a type that names its record type and where a drawing keeps its
// records: the list, the count and the capacity.  Kinds share record types
// (bols and lamps, boxes and solid boxes, picture and texture bitmaps), so
// code that must tell two kinds apart goes by the kind, code that reads or
// writes a record by its record type.
//
// A walk meets the kinds of an order, one after the other, as values of
// their types: ForEachKind(TAllKinds{}, [&](auto kind) { ... }) with
// decltype(kind)::List(d) and so on inside.  TAllKinds is the drawing's own
// order, that of its counts and of its constructor's capacities; whoever
// needs another order (the file's, an operation's) spells it out once as a
// TKindOrder of its own.
#pragma once

#include <cstdint>

#include "scene/allocation.h"
#include "scene/drawing.h"

namespace scene {

template <int Index, typename R, R** TDrawing::*ListField, std::int32_t TDrawing::*CountField,
          std::int32_t TDrawing::*CapacityField>
struct TKind {
  using Record = R;
  static constexpr int kIndex = Index;  // the place in the drawing's own order, 0 to 12

  static R**& List(TDrawing& d) { return d.*ListField; }
  static R* const* List(const TDrawing& d) { return d.*ListField; }
  static std::int32_t& Count(TDrawing& d) { return d.*CountField; }
  static std::int32_t Count(const TDrawing& d) { return d.*CountField; }
  static std::int32_t& Capacity(TDrawing& d) { return d.*CapacityField; }
};

using TRectKind = TKind<0, TRectObject, &TDrawing::RectList, &TDrawing::RectCount, &TDrawing::RectCapacity>;
using TBarKind = TKind<1, TBarObject, &TDrawing::BarList, &TDrawing::BarCount, &TDrawing::BarCapacity>;
using TLightKind = TKind<2, TBolObject, &TDrawing::LightList, &TDrawing::LightCount, &TDrawing::LightCapacity>;
using TBoxKind = TKind<3, TBoxObject, &TDrawing::BoxList, &TDrawing::BoxCount, &TDrawing::BoxCapacity>;
using TBolKind = TKind<4, TBolObject, &TDrawing::BolList, &TDrawing::BolCount, &TDrawing::BolCapacity>;
using TLinesKind = TKind<5, TLineObject, &TDrawing::LinesList, &TDrawing::LinesCount, &TDrawing::LinesCapacity>;
using TPointKind = TKind<6, TPointObject, &TDrawing::PointList, &TDrawing::PointCount, &TDrawing::PointCapacity>;
using TBitmapKind =
    TKind<7, TBitmapObject, &TDrawing::BitmapList, &TDrawing::BitmapCount, &TDrawing::BitmapCapacity>;
using TTagKind = TKind<8, TTagObject, &TDrawing::TagList, &TDrawing::TagCount, &TDrawing::TagCapacity>;
using TSolidBoxKind =
    TKind<9, TBoxObject, &TDrawing::SolidBoxList, &TDrawing::SolidBoxCount, &TDrawing::SolidBoxCapacity>;
using TTriangleKind =
    TKind<10, TTriangleObject, &TDrawing::TriangleList, &TDrawing::TriangleCount, &TDrawing::TriangleCapacity>;
using TTextureBitmapKind = TKind<11, TBitmapObject, &TDrawing::TextureBitmapList, &TDrawing::TextureBitmapCount,
                                 &TDrawing::TextureBitmapCapacity>;
using TDiscKind = TKind<12, TDiscObject, &TDrawing::DiscList, &TDrawing::DiscCount, &TDrawing::DiscCapacity>;

template <typename... Kinds>
struct TKindOrder {
  static constexpr int kSize = sizeof...(Kinds);
};

using TAllKinds = TKindOrder<TRectKind, TBarKind, TLightKind, TBoxKind, TBolKind, TLinesKind, TPointKind,
                             TBitmapKind, TTagKind, TSolidBoxKind, TTriangleKind, TTextureBitmapKind, TDiscKind>;
static_assert(TAllKinds::kSize == kKindCount);

// f(kind) for every kind of the order, in its order.
template <typename... Kinds, typename F>
void ForEachKind(TKindOrder<Kinds...>, F&& f) {
  (f(Kinds{}), ...);
}

// The same for as long as f returns true; whether it did for every kind.
template <typename... Kinds, typename F>
bool ForEachKindWhile(TKindOrder<Kinds...>, F&& f) {
  return (f(Kinds{}) && ...);
}

// The drawing's Delete for every kind: index in 1..count of the list, and
// without force only a record whose Selected is 1.  The last record moves
// into the hole; modified is set when a record goes.
template <typename R>
void DeleteRecord(R** list, std::int32_t& count, std::int32_t index, bool force, std::int16_t& modified) {
  if (index > count || index < 1) return;
  if (!force && list[index]->Selected != 1) return;
  FreeRecord(list[index]);
  list[index] = list[count];
  --count;
  modified = 1;
}

}  // namespace scene
