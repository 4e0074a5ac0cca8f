// Edit > Select Color: the colour of the objects made from now on.
#include <algorithm>

#include "editor/app/editor_frame.h"
#include "editor/views/control_panel.h"
#include "editor/views/panel_buttons.h"
#include "winapi/commdlg.h"

namespace {

constexpr int kCurrentColorSwatch = 402;

}  // namespace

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
  // The panel's swatch shows the colour of new objects, chosen or not.
  if (TColorButton* swatch = ControlPanel ? ControlPanel->Swatch(kCurrentColorSwatch) : nullptr) {
    swatch->Color = CurrentColor;
    if (swatch->HWindow) swatch->PaintSwatch();
  }
}
