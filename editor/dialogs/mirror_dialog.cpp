/*
 * Each of three handlers flips one caller-owned flag through ToggleFlag when its check box is
 * clicked. The dialog holds only the pointers and never reads the flags to set the boxes, so the
 * boxes and the flags agree only if the flags start at zero.
 */
#include "editor/dialogs/mirror_dialog.h"

#include "editor/ids/dialog_ids.h"
#include "editor/ops/number_helpers.h"
#include "winapi/controls.h"

TMirrorDialog::TMirrorDialog(TWindowsObject* parent, LPCSTR name, std::int16_t* x, std::int16_t* y,
                             std::int16_t* z)
    : TDialog(parent, name), X(x), Y(y), Z(z) {}

TMirrorDialog::~TMirrorDialog() = default;

void TMirrorDialog::SetupWindow() { TDialog::SetupWindow(); }

// Only BN_CLICKED toggles, so any other notification from the same box leaves the flag as it is.
void TMirrorDialog::ToggleX(TMessage& msg) {
  if (HIWORD(msg.WParam) == BN_CLICKED) ToggleFlag(*X);
}
void TMirrorDialog::ToggleY(TMessage& msg) {
  if (HIWORD(msg.WParam) == BN_CLICKED) ToggleFlag(*Y);
}
void TMirrorDialog::ToggleZ(TMessage& msg) {
  if (HIWORD(msg.WParam) == BN_CLICKED) ToggleFlag(*Z);
}

DEFINE_RESPONSE_TABLE(TMirrorDialog, TDialog)
  EV_CHILD(IDC_MIRROR_X, ToggleX)
  EV_CHILD(IDC_MIRROR_Y, ToggleY)
  EV_CHILD(IDC_MIRROR_Z, ToggleZ)
END_RESPONSE_TABLE;
