// The memory dialog (template "SD_MEMORY"): the free memory, the mode the
// system runs in and an estimate of the memory the drawing takes, with a
// button that compacts memory and shows the free memory again.  It changes
// nothing.
//
//   TMemoryDialog(frame, "SD_Memory", drawing)
#pragma once

#include <cstdint>

#include "owl/controls.h"
#include "owl/dialog.h"
#include "scene/drawing.h"

// The bytes the drawing's records and pixel stores take, by the record
// sizes of the 16-bit editor: each kind's count times its record's size
// (texture bitmap records not counted) and 4 bytes per picture point of
// every picture and texture bitmap.  Summed in 64 bits; a bitmap's points
// count 0 when its record says fewer.
std::int64_t DrawingMemoryUsed(const TDrawing& drawing);

// The picture points of the drawing's picture bitmaps (not its texture
// bitmaps), summed in 64 bits, none counted below 0.
std::int64_t PicturePoints(const TDrawing& drawing);

class TMemoryDialog : public TDialog {
 public:
  TMemoryDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing);
  ~TMemoryDialog() override;

  BOOL CanClose() override { return TRUE; }
  void SetupWindow() override;
  void Compact(TMessage& msg);

  // ---- members, in declared order ------------------------------------------------
  TDrawing* Drawing;  // not owned
  TStatic* FreeText;
  TStatic* UsedText;
  TStatic* ModeText;
  TButton* CompactButton;

  DECLARE_RESPONSE_TABLE(TMemoryDialog);

 private:
  void ShowFree(DWORD bytes);
};
