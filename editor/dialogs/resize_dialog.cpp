/*
 * Shows the caller's percentage on a scroll bar ranging from 0 to 100 and writes the bar's
 * position back into it when a scroll action ends. Nothing else is read or changed.
 */
#include "editor/dialogs/resize_dialog.h"

#include "editor/dialogs/dialog_helpers.h"
#include "editor/ids/dialog_ids.h"

TResizeDialog::TResizeDialog(TWindowsObject* parent, LPCSTR name, double* percentage)
    : TDialog(parent, name), Percentage(percentage) {
  PercentageBar = new TScrollBar(this, IDC_RESIZE_PERCENTAGE);
}

TResizeDialog::~TResizeDialog() = default;

void TResizeDialog::SetupWindow() {
  TDialog::SetupWindow();
  // The range is set before the position, so the position lands within 0 to 100.
  PercentageBar->SetRange(0, 100);
  PercentageBar->SetPosition(editor::dialogs::ScrollPositionOf(*Percentage));
}

void TResizeDialog::Scroll(TMessage& msg) {
  // Writing only at the end of an action leaves the percentage untouched while the thumb is
  // dragged, and the stored value is always a whole position.
  if (editor::dialogs::ScrollActionEnded(msg)) *Percentage = PercentageBar->GetPosition();
}

DEFINE_RESPONSE_TABLE(TResizeDialog, TDialog)
  EV_CHILD(IDC_RESIZE_PERCENTAGE, Scroll)
END_RESPONSE_TABLE;
