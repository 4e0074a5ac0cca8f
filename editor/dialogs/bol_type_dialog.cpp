#include "editor/dialogs/bol_type_dialog.h"

#include "scene/records.h"
#include "winapi/controls.h"

TBolTypeDialog::TBolTypeDialog(TWindowsObject* parent, LPCSTR name, std::int16_t* result)
    : TDialog(parent, name), Result(result) {}

TBolTypeDialog::~TBolTypeDialog() = default;

void TBolTypeDialog::BolChosen(TMessage& msg) {
  if (HIWORD(msg.WParam) != BN_CLICKED) return;
  *Result = std::int16_t(LOWORD(msg.WParam));
  CloseWindow(1);
}

DEFINE_RESPONSE_TABLE(TBolTypeDialog, TDialog)
  EV_CHILD(BOL_WHOLE, BolChosen)
  EV_CHILD(BOL_LEFT_HALF, BolChosen)
  EV_CHILD(BOL_RIGHT_HALF, BolChosen)
  EV_CHILD(BOL_LOWER_HALF, BolChosen)
  EV_CHILD(BOL_UPPER_HALF, BolChosen)
END_RESPONSE_TABLE;
