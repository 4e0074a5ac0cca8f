// The "Trace data" dialog.
#include "renderlib/statistics_dialogs.h"

#include <string>

#include "owl/controls.h"

// Controls 150 to 153 show, in that order, the reflected, refracted and diffuse counts and their
// total; SetupWindow fills Text[0] to Text[3] in the same order.
TTraceDataDialog::TTraceDataDialog(TWindowsObject* parent, LPCSTR name, std::int32_t raysReflected,
                                   std::int32_t raysRefracted, std::int32_t raysDiffuse)
    : TDialog(parent, name), RaysReflected(raysReflected), RaysRefracted(raysRefracted), RaysDiffuse(raysDiffuse) {
  for (int i = 0; i < 4; ++i) Text[i] = new TStatic(this, 150 + i, 20);
}

TTraceDataDialog::~TTraceDataDialog() {
  for (TStatic*& text : Text) {
    delete text;
    text = nullptr;
  }
}

void TTraceDataDialog::SetupWindow() {
  TDialog::SetupWindow();
  // The sum is taken unsigned so that it wraps rather than overflowing: 2147483647 plus 1 shows as
  // -2147483648.
  const std::int32_t total =
      std::int32_t(std::uint32_t(RaysReflected) + std::uint32_t(RaysRefracted) + std::uint32_t(RaysDiffuse));
  const std::int32_t shown[4] = {RaysReflected, RaysRefracted, RaysDiffuse, total};
  for (int i = 0; i < 4; ++i) Text[i]->SetText(std::to_string(shown[i]).c_str());
}
