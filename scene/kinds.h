// The thirteen kinds of objects and the walks over them.
//
// A kind is a type that names its record type, where a drawing keeps its
// records (the list, the count and the capacity), the draw type that makes
// one and the drawing's Delete of it.  Kinds share record types
// (bols and lamps, boxes and solid boxes, picture and texture bitmaps), so
// code that must tell two kinds apart goes by the kind, code that reads or
// writes a record by its record type.
//
// A walk meets the kinds of an order, one after the other, as values of
// their types: ForEachKind(TAllKinds{}, [&](auto kind) { ... }) with
// decltype(kind)::List(d) and so on inside.  TAllKinds is the drawing's own
// order, that of its counts and of its constructor's capacities; whoever
// needs another order (the file's, an operation's) spells it out once as a
// TKindOrder of its own.  ForEachRecordOf walks the records of an order;
// code that acts on a part of the kinds picks them inside the walk by what
// their record type carries (Coloured, WithMaterial) where the part is
// that, and by an order of its own where it is not.
#pragma once

#include <array>
#include <cstdint>

#include "scene/allocation.h"
#include "scene/drawing.h"

namespace scene {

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

// The draw type of the one kind that no draw type makes.
constexpr std::int16_t kNoDrawType = -1;

template <int Index, typename R, R** TDrawing::*ListField, std::int32_t TDrawing::*CountField,
          std::int32_t TDrawing::*CapacityField, std::int16_t DrawType>
struct TKind {
  using Record = R;
  static constexpr int kIndex = Index;  // the place in the drawing's own order, 0 to 12
  static constexpr std::int16_t kDrawType = DrawType;

  static R**& List(TDrawing& d) { return d.*ListField; }
  static R* const* List(const TDrawing& d) { return d.*ListField; }
  static std::int32_t& Count(TDrawing& d) { return d.*CountField; }
  static std::int32_t Count(const TDrawing& d) { return d.*CountField; }
  static std::int32_t& Capacity(TDrawing& d) { return d.*CapacityField; }
  // The drawing's Delete of the kind.
  static void Delete(TDrawing& d, std::int32_t index, bool force) {
    DeleteRecord(List(d), Count(d), index, force, d.Modified);
  }
};

using TRectKind =
    TKind<0, TRectObject, &TDrawing::RectList, &TDrawing::RectCount, &TDrawing::RectCapacity, DRAW_RECT>;
using TBarKind = TKind<1, TBarObject, &TDrawing::BarList, &TDrawing::BarCount, &TDrawing::BarCapacity, DRAW_BAR>;
using TLightKind =
    TKind<2, TBolObject, &TDrawing::LightList, &TDrawing::LightCount, &TDrawing::LightCapacity, DRAW_LIGHT>;
using TBoxKind = TKind<3, TBoxObject, &TDrawing::BoxList, &TDrawing::BoxCount, &TDrawing::BoxCapacity, DRAW_BOX>;
using TBolKind = TKind<4, TBolObject, &TDrawing::BolList, &TDrawing::BolCount, &TDrawing::BolCapacity, DRAW_BOL>;
using TLinesKind =
    TKind<5, TLineObject, &TDrawing::LinesList, &TDrawing::LinesCount, &TDrawing::LinesCapacity, DRAW_LINES>;
using TPointKind =
    TKind<6, TPointObject, &TDrawing::PointList, &TDrawing::PointCount, &TDrawing::PointCapacity, DRAW_POINT>;
using TBitmapKind = TKind<7, TBitmapObject, &TDrawing::BitmapList, &TDrawing::BitmapCount,
                          &TDrawing::BitmapCapacity, DRAW_BITMAP>;
using TTagKind = TKind<8, TTagObject, &TDrawing::TagList, &TDrawing::TagCount, &TDrawing::TagCapacity, DRAW_TAG>;
using TSolidBoxKind = TKind<9, TBoxObject, &TDrawing::SolidBoxList, &TDrawing::SolidBoxCount,
                            &TDrawing::SolidBoxCapacity, DRAW_SOLIDBOX>;
using TTriangleKind = TKind<10, TTriangleObject, &TDrawing::TriangleList, &TDrawing::TriangleCount,
                            &TDrawing::TriangleCapacity, DRAW_TRIANGLE>;
using TTextureBitmapKind = TKind<11, TBitmapObject, &TDrawing::TextureBitmapList, &TDrawing::TextureBitmapCount,
                                 &TDrawing::TextureBitmapCapacity, kNoDrawType>;
using TDiscKind =
    TKind<12, TDiscObject, &TDrawing::DiscList, &TDrawing::DiscCount, &TDrawing::DiscCapacity, DRAW_DISC>;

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

// The twelve kinds that have a place in the scene: every kind but texture
// bitmaps, in the order the editor's whole-scene operations walk them.
using TPlacedKinds = TKindOrder<TLinesKind, TRectKind, TBarKind, TPointKind, TBitmapKind, TBolKind, TBoxKind,
                                TSolidBoxKind, TTagKind, TLightKind, TTriangleKind, TDiscKind>;

// f(record) for records 1..count of every kind of the order, kind after
// kind.  f may change records but neither add nor delete any.
template <typename Order, typename F>
void ForEachRecordOf(Order order, TDrawing& d, F&& f) {
  ForEachKind(order, [&](auto kind) {
    using Kind = decltype(kind);
    typename Kind::Record** list = Kind::List(d);
    const std::int32_t count = Kind::Count(d);
    for (std::int32_t i = 1; i <= count; ++i) f(*list[i]);
  });
}
template <typename Order, typename F>
void ForEachRecordOf(Order order, const TDrawing& d, F&& f) {
  ForEachKind(order, [&](auto kind) {
    using Kind = decltype(kind);
    typename Kind::Record* const* list = Kind::List(d);
    const std::int32_t count = Kind::Count(d);
    for (std::int32_t i = 1; i <= count; ++i) f(static_cast<const typename Kind::Record&>(*list[i]));
  });
}

// f(kind) for the kind that the draw type makes; false when it makes none.
template <typename F>
bool WithKindOfDrawType(std::int16_t drawType, F&& f) {
  if (drawType == kNoDrawType) return false;
  return !ForEachKindWhile(TAllKinds{}, [&](auto kind) {
    if (decltype(kind)::kDrawType != drawType) return true;
    f(kind);
    return false;
  });
}

// The draw types of the kinds of an order, in its order.
template <typename... Kinds>
constexpr std::array<std::int16_t, sizeof...(Kinds)> DrawTypes(TKindOrder<Kinds...>) {
  return {Kinds::kDrawType...};
}

// What a record type carries: a colour (every record but tags and
// bitmaps), a material block (every record but tags).
template <typename R>
concept Coloured = requires(R& r) { r.Color; };
template <typename R>
concept WithMaterial = requires(R& r) { r.Attributes; };

}  // namespace scene
