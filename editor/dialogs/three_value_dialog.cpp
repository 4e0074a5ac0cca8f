/*
 * Binds three edits to three caller-owned doubles. SetupWindow writes each value through Shown,
 * and every EN_CHANGE reads the edit back through Stored, so a subclass can show one unit and
 * store another. The filling_ flag keeps the dialog's own writes from being taken as typing.
 */
#include "editor/dialogs/three_value_dialog.h"

#include "editor/dialogs/dialog_helpers.h"
#include "editor/ids/dialog_ids.h"
#include "editor/ops/number_helpers.h"

namespace {
// The text limit passed to each edit.
constexpr int kEditSize = 40;
constexpr int kEditIds[3] = {IDC_THREE_FIRST, IDC_THREE_SECOND, IDC_THREE_THIRD};
}

TThreeValueDialog::TThreeValueDialog(TWindowsObject* parent, LPCSTR name, double* first, double* second,
                                     double* third)
    : TDialog(parent, name), Values{first, second, third} {
  for (int n = 0; n < 3; ++n) Edits[n] = new TEdit(this, kEditIds[n], kEditSize);
}

TThreeValueDialog::~TThreeValueDialog() = default;

void TThreeValueDialog::SetupWindow() {
  TDialog::SetupWindow();
  // What the dialog writes into its own edits is not typed: the doubles
  // keep their values, not the five decimals shown.
  filling_ = true;
  // SetText raises EN_CHANGE; without filling_, a value of 1.234567 shown with five decimals would
  // be stored back as the rounded text.
  for (int n = 0; n < 3; ++n) Edits[n]->SetText(FormatReal(Shown(*Values[n])));
  filling_ = false;
}

void TThreeValueDialog::Changed(int n, const TMessage& msg) {
  // Each keystroke is converted at once: in the turn dialog, typing 90 stores 90 / 360 * 2 * pi, a
  // quarter turn in radians.
  if (filling_ || HIWORD(msg.WParam) != EN_CHANGE) return;
  *Values[n] = Stored(editor::dialogs::ReadNumber(Edits[n]));
}

void TThreeValueDialog::FirstChanged(TMessage& msg) { Changed(0, msg); }
void TThreeValueDialog::SecondChanged(TMessage& msg) { Changed(1, msg); }
void TThreeValueDialog::ThirdChanged(TMessage& msg) { Changed(2, msg); }

DEFINE_RESPONSE_TABLE(TThreeValueDialog, TDialog)
  EV_CHILD(IDC_THREE_FIRST, FirstChanged)
  EV_CHILD(IDC_THREE_SECOND, SecondChanged)
  EV_CHILD(IDC_THREE_THIRD, ThirdChanged)
END_RESPONSE_TABLE;
