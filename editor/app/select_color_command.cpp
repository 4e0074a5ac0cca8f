// Edit > Select Color: the colour of the objects made from now on.
#include <algorithm>

#include "editor/app/editor_frame.h"
#include "winapi/commdlg.h"

void TEditorFrame::CMSelectColor(TMessage&) {
  // The dialog's custom colours start white each time; nothing keeps them.
  COLORREF custom[16];
  std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
  CHOOSECOLOR cc{};
  cc.lStructSize = 32;
  cc.hwndOwner = HWindow;
  cc.rgbResult = CurrentColor;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  if (ChooseColor(&cc)) CurrentColor = cc.rgbResult;
}
