/*
 * Maps five buttons straight to bol types: every button routes to BolChosen, which writes the
 * clicked control's id, being the bol type, into the caller's result and ends the dialog with 1.
 */
#include "editor/dialogs/bol_type_dialog.h"

#include "editor/ids/dialog_ids.h"
#include "scene/records.h"
#include "winapi/controls.h"

// The buttons' ids are the bol types they choose.
static_assert(IDC_BOLTYPE_WHOLE == BOL_WHOLE && IDC_BOLTYPE_LEFT_HALF == BOL_LEFT_HALF &&
              IDC_BOLTYPE_RIGHT_HALF == BOL_RIGHT_HALF && IDC_BOLTYPE_LOWER_HALF == BOL_LOWER_HALF &&
              IDC_BOLTYPE_UPPER_HALF == BOL_UPPER_HALF);

TBolTypeDialog::TBolTypeDialog(TWindowsObject* parent, LPCSTR name, std::int16_t* result)
    : TDialog(parent, name), Result(result) {}

TBolTypeDialog::~TBolTypeDialog() = default;

void TBolTypeDialog::BolChosen(TMessage& msg) {
  // Only a click stores a type; the buttons' other notifications are ignored.
  if (HIWORD(msg.WParam) != BN_CLICKED) return;
  *Result = std::int16_t(LOWORD(msg.WParam));
  CloseWindow(1);
}

DEFINE_RESPONSE_TABLE(TBolTypeDialog, TDialog)
  EV_CHILD(IDC_BOLTYPE_WHOLE, BolChosen)
  EV_CHILD(IDC_BOLTYPE_LEFT_HALF, BolChosen)
  EV_CHILD(IDC_BOLTYPE_RIGHT_HALF, BolChosen)
  EV_CHILD(IDC_BOLTYPE_LOWER_HALF, BolChosen)
  EV_CHILD(IDC_BOLTYPE_UPPER_HALF, BolChosen)
END_RESPONSE_TABLE;
