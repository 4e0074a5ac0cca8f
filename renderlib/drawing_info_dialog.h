// The "Drawing Info" dialog: how many objects of each kind a drawing holds
// and how many picture points its bitmaps have.  The editor and the three
// renderer programs show it on their template "INFODIALOG", each with the
// counts of the drawing it holds.  It only displays.
#pragma once

#include <array>
#include <cstdint>

#include "owl/dialog.h"

class TDrawing;
class TStatic;

class TDrawingInfoDialog : public TDialog {
 public:
  // The counts in this order: bols, rectangles, bars, points, lines, bitmap
  // points (the sum over the picture bitmaps), bitmaps, boxes, lamps, solid
  // boxes, triangles, discs.
  TDrawingInfoDialog(TWindowsObject* parent, LPCSTR name, std::int32_t bols, std::int32_t rects, std::int32_t bars,
                     std::int32_t points, std::int32_t lines, std::int32_t bitmapPoints, std::int32_t bitmaps,
                     std::int32_t boxes, std::int32_t lamps, std::int32_t solidBoxes, std::int32_t triangles,
                     std::int32_t discs);
  // The counts of the drawing's kinds, and the bitmap points as the caller
  // sums them.
  TDrawingInfoDialog(TWindowsObject* parent, LPCSTR name, const TDrawing& drawing, std::int32_t bitmapPoints);
  ~TDrawingInfoDialog() override;

  // Writes each count in decimal beside its label.
  void SetupWindow() override;

  static constexpr int kCounts = 12;
  // The value texts (owned), in the order of the counts.
  TStatic* Text[kCounts];
  std::int32_t Counts[kCounts];

 private:
  TDrawingInfoDialog(TWindowsObject* parent, LPCSTR name, const std::array<std::int32_t, kCounts>& counts);
};
