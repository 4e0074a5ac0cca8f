/*
 * Stateless helpers the dialogs share; each call stands alone.
 */
#include "editor/dialogs/dialog_helpers.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "editor/views/frame_state.h"
#include "winapi/commdlg.h"
#include "winapi/window.h"

namespace editor::dialogs {

bool ScrollActionEnded(const TMessage& msg) { return LOWORD(msg.WParam) == SB_ENDSCROLL; }

int ScrollPositionOf(double value) {
  if (std::isnan(value)) return 0;
  // Clamping before the cast keeps out-of-range values from the conversion: 1e12 gives INT_MAX.
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(value);
}

double ReadNumber(TStatic* edit) {
  // One char more than the text, for the terminator; strtod stops where the number ends, so
  // "12.5cm" reads 12.5.
  std::string text(std::size_t(edit->GetTextLen()) + 1, '\0');
  edit->GetText(text.data(), int(text.size()));
  return std::strtod(text.c_str(), nullptr);
}

bool ChooseColorFor(HWND owner, COLORREF& color) {
  COLORREF custom[16];
  for (COLORREF& c : custom) c = RGB(255, 255, 255);
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = color;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  // Only a return of 1 (OK) counts; Cancel or a failure leaves color unchanged.
  if (ChooseColor(&cc) != 1) return false;
  color = cc.rgbResult;
  return true;
}

TEditorFrameState* FrameOf(TWindowsObject* window) {
  // Climbs the Parent chain, so a dialog opened from another dialog still finds the frame.
  for (TWindowsObject* w = window; w; w = w->Parent)
    if (auto* frame = dynamic_cast<TEditorFrameState*>(w)) return frame;
  return nullptr;
}

}  // namespace editor::dialogs
