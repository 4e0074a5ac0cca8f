// The drawing container: lists, growth, adding and deleting records.
#include "scene/drawing.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "bwcc/bwcc.h"
#include "scene/allocation.h"

namespace {

constexpr std::int32_t kGrowth = 100;

void Warn(const char* text) { BWCCMessageBox(nullptr, text, "Warning", 0); }

// A new list: capacity + 1 null slots.  A negative capacity is taken as 0,
// whose first Add grows the list; a list that cannot be allocated starts
// empty with capacity 0 and grows on first use.
template <typename T>
T** NewList(std::int32_t& capacity) {
  if (capacity < 0) capacity = 0;
  T** list = scene::NewZeroed<T*>(std::size_t(capacity) + 1);
  if (!list) capacity = 0;
  return list;
}

template <typename T>
std::int16_t GrowList(T**& list, std::int32_t& capacity) {
  if (capacity > std::numeric_limits<std::int32_t>::max() - kGrowth) return 0;
  // A list of capacity c has c + 1 slots, 0 unused; the grown one is the
  // old one with null slots added (slots above the count are never read).
  // A list that could not be made at all starts afresh.
  const std::size_t slots = list ? std::size_t(capacity) + 1 : 0;
  void* grown = scene::GrowZeroed(list, slots, std::size_t(capacity) + kGrowth + 1, sizeof(T*));
  if (!grown) return 0;
  list = static_cast<T**>(grown);
  capacity += kGrowth;
  return 1;
}

// Steps 1 to 3 of every Add: grow when count + 1 would reach the capacity,
// allocate a zeroed record into slot count + 1, count it.  nullptr after the
// warning.
template <typename T, typename Grow>
T* AppendRecord(T**& list, std::int32_t& count, std::int32_t capacity, Grow grow, const char* listWarning,
                const char* recordWarning) {
  if (count + 1 >= capacity && !grow()) {
    Warn(listWarning);
    return nullptr;
  }
  T* record = scene::NewZeroed<T>();
  list[count + 1] = record;
  if (!record) {
    Warn(recordWarning);
    return nullptr;
  }
  ++count;
  return record;
}

template <typename T>
void FreeRecord(T* record) {
  scene::Free(record);
}

void FreePixels(TBitmapObject* bitmap) {
  if (!bitmap->Columns) return;
  for (std::int32_t x = 0; x < bitmap->Width; ++x) scene::Free(bitmap->Columns[x]);
  scene::Free(bitmap->Columns);
  bitmap->Columns = nullptr;
}

template <>
void FreeRecord(TBitmapObject* record) {
  if (record) FreePixels(record);
  scene::Free(record);
}

// Delete for every kind: index in 1..count, and without force only a record
// whose Selected is 1.  The last record moves into the hole.
template <typename T>
void DeleteRecord(T** list, std::int32_t& count, std::int32_t index, bool force, std::int16_t& modified) {
  if (index > count || index < 1) return;
  if (!force && list[index]->Selected != 1) return;
  FreeRecord(list[index]);
  list[index] = list[count];
  --count;
  modified = 1;
}

template <typename T>
void FreeAll(T** list, std::int32_t& count) {
  for (std::int32_t i = 1; i <= count; ++i) FreeRecord(list[i]);
  count = 0;
}

void CopyText(char* field, std::size_t size, const char* text) {
  if (!text) text = "";
  std::strncpy(field, text, size - 1);
  field[size - 1] = '\0';
}

void SetCorners(TVector3D* corner, const double* c, int n) {
  for (int i = 0; i < n; ++i) corner[i] = {c[3 * i], c[3 * i + 1], c[3 * i + 2]};
}

}  // namespace

namespace scene {

bool AllocatePixels(TBitmapObject* bitmap, int extraColumns, int extraPixels) {
  const std::int32_t width = bitmap->Width > 0 ? bitmap->Width : 0;
  const std::int32_t height = bitmap->Height > 0 ? bitmap->Height : 0;
  COLORREF** columns = NewZeroed<COLORREF*>(std::size_t(width) + extraColumns);
  if (!columns) return false;
  for (std::int32_t x = 0; x < width; ++x) {
    columns[x] = NewZeroed<COLORREF>(std::size_t(height) + extraPixels);
    if (!columns[x]) {
      for (std::int32_t k = 0; k < x; ++k) Free(columns[k]);
      Free(columns);
      return false;
    }
  }
  bitmap->Columns = columns;
  return true;
}

}  // namespace scene

// ---- construction -------------------------------------------------------------

TDrawing::TDrawing(std::int32_t rect, std::int32_t bar, std::int32_t light, std::int32_t box,
                   std::int32_t bol, std::int32_t lines, std::int32_t point, std::int32_t bitmap,
                   std::int32_t tag, std::int32_t solidbox, std::int32_t triangle,
                   std::int32_t texturebitmap, std::int32_t disc)
    : Walls{},
      Modified(0),
      RedrawRequest(0),
      RectCount(0), BarCount(0), LightCount(0), BoxCount(0), BolCount(0), LinesCount(0),
      PointCount(0), BitmapCount(0), TagCount(0), SolidBoxCount(0), TriangleCount(0),
      TextureBitmapCount(0), DiscCount(0),
      RectCapacity(rect), BarCapacity(bar), LightCapacity(light), BoxCapacity(box),
      SolidBoxCapacity(solidbox), BolCapacity(bol), LinesCapacity(lines), PointCapacity(point),
      BitmapCapacity(bitmap), TagCapacity(tag), DiscCapacity(disc), TriangleCapacity(triangle),
      TextureBitmapCapacity(texturebitmap) {
  TextureBitmapList = NewList<TBitmapObject>(TextureBitmapCapacity);
  LinesList = NewList<TLineObject>(LinesCapacity);
  RectList = NewList<TRectObject>(RectCapacity);
  BarList = NewList<TBarObject>(BarCapacity);
  PointList = NewList<TPointObject>(PointCapacity);
  BitmapList = NewList<TBitmapObject>(BitmapCapacity);
  BoxList = NewList<TBoxObject>(BoxCapacity);
  SolidBoxList = NewList<TBoxObject>(SolidBoxCapacity);
  BolList = NewList<TBolObject>(BolCapacity);
  DiscList = NewList<TDiscObject>(DiscCapacity);
  TagList = NewList<TTagObject>(TagCapacity);
  LightList = NewList<TBolObject>(LightCapacity);
  TriangleList = NewList<TTriangleObject>(TriangleCapacity);
}

TDrawing::~TDrawing() {
  Clear();
  scene::Free(TextureBitmapList);
  scene::Free(LinesList);
  scene::Free(RectList);
  scene::Free(BarList);
  scene::Free(PointList);
  scene::Free(BitmapList);
  scene::Free(BoxList);
  scene::Free(SolidBoxList);
  scene::Free(BolList);
  scene::Free(DiscList);
  scene::Free(TagList);
  scene::Free(LightList);
  scene::Free(TriangleList);
}

void TDrawing::Clear() {
  FreeAll(RectList, RectCount);
  FreeAll(BarList, BarCount);
  FreeAll(LightList, LightCount);
  FreeAll(BoxList, BoxCount);
  FreeAll(BolList, BolCount);
  FreeAll(LinesList, LinesCount);
  FreeAll(PointList, PointCount);
  FreeAll(BitmapList, BitmapCount);
  FreeAll(TagList, TagCount);
  FreeAll(SolidBoxList, SolidBoxCount);
  FreeAll(TriangleList, TriangleCount);
  FreeAll(TextureBitmapList, TextureBitmapCount);
  FreeAll(DiscList, DiscCount);
  Modified = 0;
}

TDrawing* NewDrawing(const TDrawingCapacities& c) {
  return new TDrawing(c.rect, c.bar, c.light, c.box, c.bol, c.lines, c.point, c.bitmap, c.tag,
                      c.solidbox, c.triangle, c.texturebitmap, c.disc);
}

// ---- growing ------------------------------------------------------------------

std::int16_t TDrawing::GrowRectList() { return GrowList(RectList, RectCapacity); }
std::int16_t TDrawing::GrowBarList() { return GrowList(BarList, BarCapacity); }
std::int16_t TDrawing::GrowLightList() { return GrowList(LightList, LightCapacity); }
std::int16_t TDrawing::GrowBoxList() { return GrowList(BoxList, BoxCapacity); }
std::int16_t TDrawing::GrowSolidBoxList() { return GrowList(SolidBoxList, SolidBoxCapacity); }
std::int16_t TDrawing::GrowBolList() { return GrowList(BolList, BolCapacity); }
std::int16_t TDrawing::GrowLinesList() { return GrowList(LinesList, LinesCapacity); }
std::int16_t TDrawing::GrowPointList() { return GrowList(PointList, PointCapacity); }
std::int16_t TDrawing::GrowBitmapList() { return GrowList(BitmapList, BitmapCapacity); }
std::int16_t TDrawing::GrowTagList() { return GrowList(TagList, TagCapacity); }
std::int16_t TDrawing::GrowTriangleList() { return GrowList(TriangleList, TriangleCapacity); }
std::int16_t TDrawing::GrowTextureBitmapList() {
  return GrowList(TextureBitmapList, TextureBitmapCapacity);
}
std::int16_t TDrawing::GrowDiscList() { return GrowList(DiscList, DiscCapacity); }

// ---- adding -------------------------------------------------------------------

#define DAXEL_APPEND(Kind, listWarning, recordWarning)                                              \
  AppendRecord(Kind##List, Kind##Count, Kind##Capacity, [this] { return Grow##Kind##List(); },      \
               listWarning, recordWarning)

void TDrawing::AddTag(double x, double y, double z, const char* text) {
  TTagObject* r = DAXEL_APPEND(Tag, "\n\nCould not allocate a new tag", "\n\nCould not allocate a new tag");
  if (!r) return;
  r->Position = {x, y, z};
  CopyText(r->Text, sizeof r->Text, text);
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddRect(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                       double y2, double z2, double x3, double y3, double z3, TAttributes attributes,
                       COLORREF color) {
  TRectObject* r =
      DAXEL_APPEND(Rect, "\n\nCould not allocate a new rect", "\n\nCould not allocate a new rect");
  if (!r) return;
  const double c[12] = {x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3};
  SetCorners(r->Corner, c, 4);
  r->Attributes = attributes;
  r->Color = color;
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddTriangle(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                           double y2, double z2, TAttributes attributes, COLORREF color) {
  TTriangleObject* r = DAXEL_APPEND(Triangle, "\n\nCould not allocate a new triangle",
                                    "\n\nCould not allocate a new Triangle");
  if (!r) return;
  const double c[9] = {x0, y0, z0, x1, y1, z1, x2, y2, z2};
  SetCorners(r->Corner, c, 3);
  r->Attributes = attributes;
  r->Color = color;
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddBar(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                      double y2, double z2, double x3, double y3, double z3, TAttributes attributes,
                      COLORREF color) {
  TBarObject* r = DAXEL_APPEND(Bar, "\n\nCould not allocate a new bar", "\n\nCould not allocate a new bar");
  if (!r) return;
  const double c[12] = {x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3};
  SetCorners(r->Corner, c, 4);
  r->Attributes = attributes;
  r->Color = color;
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddBol(double x, double y, double z, double radius, TAttributes attributes, COLORREF color,
                      std::int16_t bolType) {
  TBolObject* r = DAXEL_APPEND(Bol, "\n\nCould not allocate a new bol", "\n\nCould not allocate a new bal");
  if (!r) return;
  r->Center = {x, y, z};
  r->Radius = radius;
  r->Attributes = attributes;
  r->Color = color;
  r->BolType = bolType;
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddDisc(double x, double y, double z, double radius, TAttributes attributes, COLORREF color,
                       double nx, double ny, double nz) {
  TDiscObject* r =
      DAXEL_APPEND(Disc, "\n\nCould not allocate a new disc", "\n\nCould not allocate a new Disc");
  if (!r) return;
  r->Center = {x, y, z};
  r->Radius = radius;
  r->Attributes = attributes;
  r->Color = color;
  r->Normal = {nx, ny, nz};
  // The rim lies in the plane z = centre z whatever the normal says.
  for (int i = 0; i < 8; ++i) {
    const double a = i / 8.0 * (2.0 * std::numbers::pi);
    r->Rim[i] = {x + std::sin(a) * radius, y + std::cos(a) * radius, z};
  }
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddBox(const double (&c)[24], TAttributes attributes, COLORREF color) {
  TBoxObject* r = DAXEL_APPEND(Box, "\n\nCould not allocate a new box", "\n\nCould not allocate a new box");
  if (!r) return;
  SetCorners(r->Corner, c, 8);
  r->Attributes = attributes;
  r->Color = color;
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddSolidBox(const double (&c)[24], TAttributes attributes, COLORREF color) {
  TBoxObject* r = DAXEL_APPEND(SolidBox, "\n\nCould not allocate a new solidbox",
                               "\n\nCould not allocate a new solidbox");
  if (!r) return;
  SetCorners(r->Corner, c, 8);
  r->Attributes = attributes;
  r->Color = color;
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddLight(double x, double y, double z, double radius, COLORREF color) {
  TBolObject* r =
      DAXEL_APPEND(Light, "\n\nCould not allocate a new light", "\n\nCould not allocate a new light");
  if (!r) return;
  r->Center = {x, y, z};
  r->Radius = radius;
  r->Color = color;
  r->BolType = BOL_WHOLE;
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddLines(double x1, double y1, double z1, double x2, double y2, double z2,
                        TAttributes attributes, COLORREF color) {
  TLineObject* r =
      DAXEL_APPEND(Lines, "\n\nCould not allocate a new lines", "\n\nCould not allocate a new lines");
  if (!r) return;
  r->Start = {x1, y1, z1};
  r->End = {x2, y2, z2};
  r->Attributes = attributes;
  r->Color = color;
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddPoint(double x, double y, double z, TAttributes attributes, COLORREF color) {
  TPointObject* r =
      DAXEL_APPEND(Point, "\n\nCould not allocate a new point", "\n\nCould not allocate a new point");
  if (!r) return;
  r->Position = {x, y, z};
  r->Attributes = attributes;
  r->Color = color;
  r->Selected = 0;
  Modified = 1;
}

namespace {

// Steps 4 to 6 shared by both bitmap kinds, after the record is in place:
// sizes, BitmapPoints and a zeroed pixel store (one spare column entry and
// one spare pixel per column).  A store that cannot be allocated takes the
// record back out of the list, so no bitmap ever lacks its columns.
bool FinishBitmap(TBitmapObject* r, TBitmapObject** list, std::int32_t& count, std::int32_t width,
                  std::int32_t height, const char* name) {
  CopyText(r->Name, sizeof r->Name, name);
  r->BitmapPoints = std::int32_t(std::uint32_t(width) * std::uint32_t(height) - 1u);
  r->Width = std::int16_t(std::uint16_t(width));
  r->Height = std::int16_t(std::uint16_t(height));
  if (scene::AllocatePixels(r, 1, 1)) return true;
  scene::Free(r);
  list[count] = nullptr;
  --count;
  Warn("\n\nCould not allocate a new bitmap");
  return false;
}

}  // namespace

void TDrawing::AddTextureBitmap(std::int32_t width, std::int32_t height, const char* name) {
  TBitmapObject* r = DAXEL_APPEND(TextureBitmap, "\n\nCould not allocate a new texturebitmap",
                                  "\n\nCould not allocate a new bitmap");
  if (!r) return;
  if (!FinishBitmap(r, TextureBitmapList, TextureBitmapCount, width, height, name)) return;
  Modified = 1;
}

void TDrawing::AddBitmap(std::int32_t width, std::int32_t height, TAttributes attributes, double x0,
                         double y0, double z0, double x1, double y1, double z1, double x2, double y2,
                         double z2, double x3, double y3, double z3, const char* name) {
  TBitmapObject* r =
      DAXEL_APPEND(Bitmap, "\n\nCould not allocate a new bitmap", "\n\nCould not allocate a new bitmap");
  if (!r) return;
  if (!FinishBitmap(r, BitmapList, BitmapCount, width, height, name)) return;
  const double c[12] = {x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3};
  SetCorners(r->Corner, c, 4);
  r->Attributes = attributes;
  r->Selected = 0;
  Modified = 1;
}

#undef DAXEL_APPEND

// ---- deleting -----------------------------------------------------------------

void TDrawing::DeleteRect(std::int32_t i, std::int16_t f) { DeleteRecord(RectList, RectCount, i, f == 1, Modified); }
void TDrawing::DeleteTriangle(std::int32_t i, std::int16_t f) {
  DeleteRecord(TriangleList, TriangleCount, i, f == 1, Modified);
}
void TDrawing::DeleteBar(std::int32_t i, std::int16_t f) { DeleteRecord(BarList, BarCount, i, f == 1, Modified); }
void TDrawing::DeleteBol(std::int32_t i, std::int16_t f) { DeleteRecord(BolList, BolCount, i, f == 1, Modified); }
void TDrawing::DeleteDisc(std::int32_t i, std::int16_t f) { DeleteRecord(DiscList, DiscCount, i, f == 1, Modified); }
void TDrawing::DeleteSolidBox(std::int32_t i, std::int16_t f) {
  DeleteRecord(SolidBoxList, SolidBoxCount, i, f == 1, Modified);
}
void TDrawing::DeleteBox(std::int32_t i, std::int16_t f) { DeleteRecord(BoxList, BoxCount, i, f == 1, Modified); }
void TDrawing::DeleteLight(std::int32_t i, std::int16_t f) { DeleteRecord(LightList, LightCount, i, f == 1, Modified); }
void TDrawing::DeleteLines(std::int32_t i, std::int16_t f) { DeleteRecord(LinesList, LinesCount, i, f == 1, Modified); }
void TDrawing::DeletePoint(std::int32_t i, std::int16_t f) { DeleteRecord(PointList, PointCount, i, f == 1, Modified); }
void TDrawing::DeleteTag(std::int32_t i, std::int16_t f) { DeleteRecord(TagList, TagCount, i, f == 1, Modified); }
void TDrawing::DeleteBitmap(std::int32_t i, std::int16_t f) {
  DeleteRecord(BitmapList, BitmapCount, i, f == 1, Modified);
}
void TDrawing::DeleteTextureBitmap(std::int32_t i) {
  DeleteRecord(TextureBitmapList, TextureBitmapCount, i, true, Modified);
}
