// The "Drawing Info" dialog.
#include "renderlib/drawing_info_dialog.h"

#include <string>
#include <type_traits>

#include "owl/controls.h"
#include "scene/kinds.h"

namespace {

// The template's value text of each count, in the order of the counts.
constexpr int kTextIds[TDrawingInfoDialog::kCounts] = {109, 103, 104, 105, 110, 107,
                                                       106, 108, 112, 114, 115, 116};
// Each value text is created with room for this many characters, which is ample for a decimal
// 32-bit count with its sign.
constexpr WORD kTextLength = 40;

// The kinds whose counts the dialog shows, in the order of the counts; the
// bitmap points stand before the bitmaps.
using TShownKinds = scene::TKindOrder<scene::TBolKind, scene::TRectKind, scene::TBarKind, scene::TPointKind,
                                      scene::TLinesKind, scene::TBitmapKind, scene::TBoxKind, scene::TLightKind,
                                      scene::TSolidBoxKind, scene::TTriangleKind, scene::TDiscKind>;
// Eleven kinds plus the one bitmap-points slot make the twelve counts, so adding a kind without
// raising kCounts fails to compile.
static_assert(TShownKinds::kSize + 1 == TDrawingInfoDialog::kCounts);

std::array<std::int32_t, TDrawingInfoDialog::kCounts> CountsOf(const TDrawing& d, std::int32_t bitmapPoints) {
  std::array<std::int32_t, TDrawingInfoDialog::kCounts> counts{};
  std::size_t n = 0;
  // The lambda runs once per kind in list order; at the bitmap kind it first fills the
  // bitmap-points slot, so slot 5 holds bitmap points and slot 6 the bitmaps, matching the
  // twelve-argument constructor, and n ends at 12.
  scene::ForEachKind(TShownKinds{}, [&](auto kind) {
    if constexpr (std::is_same_v<decltype(kind), scene::TBitmapKind>) counts[n++] = bitmapPoints;
    counts[n++] = decltype(kind)::Count(d);
  });
  return counts;
}

}  // namespace

// Packs the twelve arguments into an array in their given order.
TDrawingInfoDialog::TDrawingInfoDialog(TWindowsObject* parent, LPCSTR name, std::int32_t bols, std::int32_t rects,
                                       std::int32_t bars, std::int32_t points, std::int32_t lines,
                                       std::int32_t bitmapPoints, std::int32_t bitmaps, std::int32_t boxes,
                                       std::int32_t lamps, std::int32_t solidBoxes, std::int32_t triangles,
                                       std::int32_t discs)
    : TDrawingInfoDialog(
          parent, name,
          {bols, rects, bars, points, lines, bitmapPoints, bitmaps, boxes, lamps, solidBoxes, triangles, discs}) {}

TDrawingInfoDialog::TDrawingInfoDialog(TWindowsObject* parent, LPCSTR name, const TDrawing& drawing,
                                       std::int32_t bitmapPoints)
    : TDrawingInfoDialog(parent, name, CountsOf(drawing, bitmapPoints)) {}

TDrawingInfoDialog::TDrawingInfoDialog(TWindowsObject* parent, LPCSTR name,
                                       const std::array<std::int32_t, kCounts>& counts)
    : TDialog(parent, name) {
  for (int i = 0; i < kCounts; ++i) {
    Counts[i] = counts[i];
    // Each TStatic is given this dialog as its parent and is held in Text until the destructor
    // deletes it.
    Text[i] = new TStatic(this, kTextIds[i], kTextLength);
  }
}

TDrawingInfoDialog::~TDrawingInfoDialog() {
  // The reference lets each slot be reset to null after its delete.
  for (TStatic*& text : Text) {
    delete text;
    text = nullptr;
  }
}

void TDrawingInfoDialog::SetupWindow() {
  // The base setup comes first so the controls' windows exist before their text is set.
  TDialog::SetupWindow();
  for (int i = 0; i < kCounts; ++i) Text[i]->SetText(std::to_string(Counts[i]).c_str());
}
