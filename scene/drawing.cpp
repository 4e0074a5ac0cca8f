// The drawing container: lists, growth, adding and deleting records.
#include "scene/drawing.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <numbers>

#include "bwcc/bwcc.h"
#include "scene/allocation.h"
#include "scene/kinds.h"

namespace {

using namespace scene;

// Lists grow 100 slots at a time; a capacity of 100 becomes 200.
constexpr std::int32_t kGrowth = 100;

// The warning box has no owner and style 0. The caller gets no error code, only a record that is
// missing.
void Warn(const char* text) { BWCCMessageBox(nullptr, text, "Warning", 0); }

// A new list: capacity + 1 null slots.  A negative capacity is taken as 0,
// whose first Add grows the list; a list that cannot be allocated starts
// empty with capacity 0 and grows on first use.
template <typename T>
T** NewList(std::int32_t& capacity) {
  // Even capacity 0 gets one slot, slot 0, so the list exists.
  if (capacity < 0) capacity = 0;
  T** list = scene::NewZeroed<T*>(std::size_t(capacity) + 1);
  // With a null list and capacity 0, the test count + 1 >= capacity in AppendRecord always grows
  // first, and GrowList treats a null list as having no slots.
  if (!list) capacity = 0;
  return list;
}

template <typename T>
std::int16_t GrowList(T**& list, std::int32_t& capacity) {
  // Growth that would push the capacity past the int32 range is refused, and the caller warns.
  if (capacity > std::numeric_limits<std::int32_t>::max() - kGrowth) return 0;
  // A list of capacity c has c + 1 slots, 0 unused; the grown one is the
  // old one with null slots added (slots above the count are never read).
  // A list that could not be made at all starts afresh.
  const std::size_t slots = list ? std::size_t(capacity) + 1 : 0;
  // The slots from the old end upward come back null. Capacity 100 has 101 slots; these grow to
  // 201, with slots 101 to 200 null.
  void* grown = scene::GrowZeroed(list, slots, std::size_t(capacity) + kGrowth + 1, sizeof(T*));
  // On failure GrowZeroed leaves the block as it was, so the list and capacity are unchanged.
  if (!grown) return 0;
  list = static_cast<T**>(grown);
  capacity += kGrowth;
  // The Grow methods of the drawing pass this 1 or 0 on as their result.
  return 1;
}

// Steps 1 to 3 of every Add: grow when count + 1 would reach the capacity,
// allocate a zeroed record into slot count + 1, count it.  nullptr after the
// warning.
template <typename Kind>
typename Kind::Record* AppendRecord(TDrawing& d, const char* listWarning, const char* recordWarning) {
  using R = typename Kind::Record;
  std::int32_t& count = Kind::Count(d);
  // Growth comes one step early, so slot capacity is never filled. With capacity 100 and count 99,
  // the 100th record first grows the list to 200.
  if (count + 1 >= Kind::Capacity(d) && !GrowList(Kind::List(d), Kind::Capacity(d))) {
    Warn(listWarning);
    return nullptr;
  }
  // The record goes into slot count + 1 before the null check. A failed allocation leaves null
  // there, above count, and count stays as it was.
  R* record = scene::NewZeroed<R>();
  Kind::List(d)[count + 1] = record;
  if (!record) {
    Warn(recordWarning);
    return nullptr;
  }
  ++count;
  return record;
}

void CopyText(char* field, std::size_t size, const char* text) {
  // A null text is stored as an empty string.
  if (!text) text = "";
  // strncpy writes no terminator when the text fills the field, so one is written at the end: with
  // size 8, a 10-character text keeps its first 7 characters.
  std::strncpy(field, text, size - 1);
  field[size - 1] = '\0';
}

void SetCorners(TVector3D* corner, const double* c, int n) {
  // Corner i comes from c[3i] to c[3i + 2]; corner 2 reads c[6], c[7] and c[8].
  for (int i = 0; i < n; ++i) corner[i] = {c[3 * i], c[3 * i + 1], c[3 * i + 2]};
}

// The Add of the kinds made of corners, a material and a colour (rects,
// bars, triangles, boxes): c holds x, y, z of each corner in turn.
template <typename Kind>
void AddCornerRecord(TDrawing& d, const double* c, TAttributes attributes, COLORREF color, const char* listWarning,
                     const char* recordWarning) {
  typename Kind::Record* r = AppendRecord<Kind>(d, listWarning, recordWarning);
  if (!r) return;
  // The number of corners read is the length of the record's Corner array, so c must hold three
  // values for each corner.
  SetCorners(r->Corner, c, int(std::size(r->Corner)));
  r->Attributes = attributes;
  r->Color = color;
  r->Selected = 0;
  d.Modified = 1;
}

}  // namespace

// ---- construction -------------------------------------------------------------

TDrawing::TDrawing(const std::int32_t (&capacities)[kKindCount]) : Walls{}, Modified(0), RedrawRequest(0) {
  // Each kind starts empty, with its capacity taken from the table at its kIndex and a list of
  // capacity + 1 slots.
  ForEachKind(TAllKinds{}, [&](auto kind) {
    using Kind = decltype(kind);
    Kind::Count(*this) = 0;
    Kind::Capacity(*this) = capacities[Kind::kIndex];
    Kind::List(*this) = NewList<typename Kind::Record>(Kind::Capacity(*this));
  });
}

// Each argument goes to the kind whose kIndex is its position in this list, counting from 0 at
// rect.
TDrawing::TDrawing(std::int32_t rect, std::int32_t bar, std::int32_t light, std::int32_t box,
                   std::int32_t bol, std::int32_t lines, std::int32_t point, std::int32_t bitmap,
                   std::int32_t tag, std::int32_t solidbox, std::int32_t triangle,
                   std::int32_t texturebitmap, std::int32_t disc)
    : TDrawing({rect, bar, light, box, bol, lines, point, bitmap, tag, solidbox, triangle, texturebitmap, disc}) {}

TDrawing::~TDrawing() {
  // The records are freed before the lists; freeing the lists first would lose the only pointers
  // to the records.
  Clear();
  ForEachKind(TAllKinds{}, [this](auto kind) { scene::Free(decltype(kind)::List(*this)); });
}

void TDrawing::Clear() {
  ForEachKind(TAllKinds{}, [this](auto kind) {
    using Kind = decltype(kind);
    // Overload resolution picks the FreeRecord for TBitmapObject for both bitmap kinds, which
    // frees their pixel columns too; every other kind is freed as one block. Only slots 1 to count
    // are touched.
    for (std::int32_t i = 1; i <= Kind::Count(*this); ++i) scene::FreeRecord(Kind::List(*this)[i]);
    Kind::Count(*this) = 0;
  });
  // The lists and capacities stay in place for reuse; only the counts and the modified mark are
  // reset.
  Modified = 0;
}

// The drawing comes from plain new, and the caller deletes it.
TDrawing* NewDrawing(const TDrawingCapacities& c) {
  return new TDrawing(c.rect, c.bar, c.light, c.box, c.bol, c.lines, c.point, c.bitmap, c.tag,
                      c.solidbox, c.triangle, c.texturebitmap, c.disc);
}

// ---- growing ------------------------------------------------------------------

std::int16_t TDrawing::GrowRectList() { return GrowList(RectList, RectCapacity); }
// Each Grow returns 1 after adding 100 slots, or 0 with the list unchanged.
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

void TDrawing::AddTag(double x, double y, double z, const char* text) {
  TTagObject* r =
      AppendRecord<TTagKind>(*this, "\n\nCould not allocate a new tag", "\n\nCould not allocate a new tag");
  if (!r) return;
  // The tag has no attributes or colour; those fields stay zero from the allocation.
  r->Position = {x, y, z};
  CopyText(r->Text, sizeof r->Text, text);
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddRect(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                       double y2, double z2, double x3, double y3, double z3, TAttributes attributes,
                       COLORREF color) {
  const double c[12] = {x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3};
  AddCornerRecord<TRectKind>(*this, c, attributes, color, "\n\nCould not allocate a new rect",
                             "\n\nCould not allocate a new rect");
}

void TDrawing::AddTriangle(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                           double y2, double z2, TAttributes attributes, COLORREF color) {
  const double c[9] = {x0, y0, z0, x1, y1, z1, x2, y2, z2};
  // Three corners make nine values.
  AddCornerRecord<TTriangleKind>(*this, c, attributes, color, "\n\nCould not allocate a new triangle",
                                 "\n\nCould not allocate a new Triangle");
}

void TDrawing::AddBar(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                      double y2, double z2, double x3, double y3, double z3, TAttributes attributes,
                      COLORREF color) {
  const double c[12] = {x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3};
  AddCornerRecord<TBarKind>(*this, c, attributes, color, "\n\nCould not allocate a new bar",
                            "\n\nCould not allocate a new bar");
}

void TDrawing::AddBol(double x, double y, double z, double radius, TAttributes attributes, COLORREF color,
                      std::int16_t bolType) {
  TBolObject* r =
      AppendRecord<TBolKind>(*this, "\n\nCould not allocate a new bol", "\n\nCould not allocate a new bal");
  if (!r) return;
  // BolType is stored as given and is not checked against the known half types.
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
      AppendRecord<TDiscKind>(*this, "\n\nCould not allocate a new disc", "\n\nCould not allocate a new Disc");
  if (!r) return;
  r->Center = {x, y, z};
  r->Radius = radius;
  r->Attributes = attributes;
  r->Color = color;
  // The normal is stored as given, without normalising.
  r->Normal = {nx, ny, nz};
  // The rim lies in the plane z = centre z whatever the normal says.
  for (int i = 0; i < 8; ++i) {
    // The eight rim points lie at steps of a = i·π/4, at (x + r·sin a, y + r·cos a): i = 0 gives
    // (x, y + r, z) and i = 2 gives (x + r, y, z).
    const double a = i / 8.0 * (2.0 * std::numbers::pi);
    r->Rim[i] = {x + std::sin(a) * radius, y + std::cos(a) * radius, z};
  }
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddBox(const double (&c)[24], TAttributes attributes, COLORREF color) {
  AddCornerRecord<TBoxKind>(*this, c, attributes, color, "\n\nCould not allocate a new box",
                            "\n\nCould not allocate a new box");
}

void TDrawing::AddSolidBox(const double (&c)[24], TAttributes attributes, COLORREF color) {
  AddCornerRecord<TSolidBoxKind>(*this, c, attributes, color, "\n\nCould not allocate a new solidbox",
                                 "\n\nCould not allocate a new solidbox");
}

void TDrawing::AddLight(double x, double y, double z, double radius, COLORREF color) {
  TBolObject* r =
      AppendRecord<TLightKind>(*this, "\n\nCould not allocate a new light", "\n\nCould not allocate a new light");
  if (!r) return;
  r->Center = {x, y, z};
  r->Radius = radius;
  r->Color = color;
  // A light is always a whole bol, and its attributes stay zero.
  r->BolType = BOL_WHOLE;
  r->Selected = 0;
  Modified = 1;
}

void TDrawing::AddLines(double x1, double y1, double z1, double x2, double y2, double z2,
                        TAttributes attributes, COLORREF color) {
  TLineObject* r =
      AppendRecord<TLinesKind>(*this, "\n\nCould not allocate a new lines", "\n\nCould not allocate a new lines");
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
      AppendRecord<TPointKind>(*this, "\n\nCould not allocate a new point", "\n\nCould not allocate a new point");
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
template <typename Kind>
bool FinishBitmap(TDrawing& d, TBitmapObject* r, std::int32_t width, std::int32_t height, const char* name) {
  CopyText(r->Name, sizeof r->Name, name);
  // The product is taken unsigned, so it wraps instead of overflowing. 64 by 32 gives 2047; 0 by
  // 10 gives -1.
  r->BitmapPoints = std::int32_t(std::uint32_t(width) * std::uint32_t(height) - 1u);
  // Only the low 16 bits of each size are kept: 70000 becomes 4464. AllocatePixels treats a
  // negative result as 0 columns or pixels.
  r->Width = std::int16_t(std::uint16_t(width));
  r->Height = std::int16_t(std::uint16_t(height));
  // The store gets one spare column entry and one spare pixel per column.
  if (scene::AllocatePixels(r, 1, 1)) return true;
  // AllocatePixels frees everything itself when it fails, so only the record is left to free. It
  // sits in slot count, the slot AppendRecord just filled.
  scene::Free(r);
  std::int32_t& count = Kind::Count(d);
  Kind::List(d)[count] = nullptr;
  --count;
  Warn("\n\nCould not allocate a new bitmap");
  return false;
}

}  // namespace

void TDrawing::AddTextureBitmap(std::int32_t width, std::int32_t height, const char* name) {
  TBitmapObject* r = AppendRecord<TTextureBitmapKind>(*this, "\n\nCould not allocate a new texturebitmap",
                                                      "\n\nCould not allocate a new bitmap");
  if (!r) return;
  // A texture bitmap keeps zero corners and attributes from its allocation.
  if (!FinishBitmap<TTextureBitmapKind>(*this, r, width, height, name)) return;
  Modified = 1;
}

void TDrawing::AddBitmap(std::int32_t width, std::int32_t height, TAttributes attributes, double x0,
                         double y0, double z0, double x1, double y1, double z1, double x2, double y2,
                         double z2, double x3, double y3, double z3, const char* name) {
  TBitmapObject* r = AppendRecord<TBitmapKind>(*this, "\n\nCould not allocate a new bitmap",
                                               "\n\nCould not allocate a new bitmap");
  if (!r) return;
  // The corners are set only once the pixel store exists; if FinishBitmap fails, the record is
  // already gone.
  if (!FinishBitmap<TBitmapKind>(*this, r, width, height, name)) return;
  const double c[12] = {x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3};
  SetCorners(r->Corner, c, 4);
  r->Attributes = attributes;
  r->Selected = 0;
  Modified = 1;
}

// ---- deleting -----------------------------------------------------------------

void TDrawing::DeleteRect(std::int32_t i, std::int16_t f) { TRectKind::Delete(*this, i, f == 1); }
// Only f == 1 passes true to the kind's Delete; any other value passes false.
void TDrawing::DeleteTriangle(std::int32_t i, std::int16_t f) { TTriangleKind::Delete(*this, i, f == 1); }
void TDrawing::DeleteBar(std::int32_t i, std::int16_t f) { TBarKind::Delete(*this, i, f == 1); }
void TDrawing::DeleteBol(std::int32_t i, std::int16_t f) { TBolKind::Delete(*this, i, f == 1); }
void TDrawing::DeleteDisc(std::int32_t i, std::int16_t f) { TDiscKind::Delete(*this, i, f == 1); }
void TDrawing::DeleteSolidBox(std::int32_t i, std::int16_t f) { TSolidBoxKind::Delete(*this, i, f == 1); }
void TDrawing::DeleteBox(std::int32_t i, std::int16_t f) { TBoxKind::Delete(*this, i, f == 1); }
void TDrawing::DeleteLight(std::int32_t i, std::int16_t f) { TLightKind::Delete(*this, i, f == 1); }
void TDrawing::DeleteLines(std::int32_t i, std::int16_t f) { TLinesKind::Delete(*this, i, f == 1); }
void TDrawing::DeletePoint(std::int32_t i, std::int16_t f) { TPointKind::Delete(*this, i, f == 1); }
void TDrawing::DeleteTag(std::int32_t i, std::int16_t f) { TTagKind::Delete(*this, i, f == 1); }
void TDrawing::DeleteBitmap(std::int32_t i, std::int16_t f) { TBitmapKind::Delete(*this, i, f == 1); }
// Texture bitmaps always pass true.
void TDrawing::DeleteTextureBitmap(std::int32_t i) { TTextureBitmapKind::Delete(*this, i, true); }
