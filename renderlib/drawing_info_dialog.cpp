// The "Drawing Info" dialog.
#include "renderlib/drawing_info_dialog.h"

#include <string>

#include "owl/controls.h"

namespace {

// The template's value text of each count, in the order of the counts.
constexpr int kTextIds[TDrawingInfoDialog::kCounts] = {109, 103, 104, 105, 110, 107,
                                                       106, 108, 112, 114, 115, 116};
constexpr WORD kTextLength = 40;

}  // namespace

TDrawingInfoDialog::TDrawingInfoDialog(TWindowsObject* parent, LPCSTR name, std::int32_t bols, std::int32_t rects,
                                       std::int32_t bars, std::int32_t points, std::int32_t lines,
                                       std::int32_t bitmapPoints, std::int32_t bitmaps, std::int32_t boxes,
                                       std::int32_t lamps, std::int32_t solidBoxes, std::int32_t triangles,
                                       std::int32_t discs)
    : TDialog(parent, name),
      Counts{bols, rects, bars, points, lines, bitmapPoints, bitmaps, boxes, lamps, solidBoxes, triangles, discs} {
  for (int i = 0; i < kCounts; ++i) Text[i] = new TStatic(this, kTextIds[i], kTextLength);
}

TDrawingInfoDialog::~TDrawingInfoDialog() {
  for (TStatic*& text : Text) {
    delete text;
    text = nullptr;
  }
}

void TDrawingInfoDialog::SetupWindow() {
  TDialog::SetupWindow();
  for (int i = 0; i < kCounts; ++i) Text[i]->SetText(std::to_string(Counts[i]).c_str());
}
