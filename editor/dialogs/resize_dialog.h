// The resize dialog (template "DIALOG_2"): a percentage of the caller's,
// from 0 to 100 on a scroll bar, set when a scroll action ends.  OK and
// Cancel only close it; the controls panel resizes on IDOK:
//
//   double percentage = 10.0;
//   if (app->ExecDialog(new TResizeDialog(panel, "DIALOG_2", &percentage)) == IDOK) ...
#pragma once

#include "owl/controls.h"
#include "owl/dialog.h"

class TResizeDialog : public TDialog {
 public:
  TResizeDialog(TWindowsObject* parent, LPCSTR name, double* percentage);
  ~TResizeDialog() override;

  void SetupWindow() override;
  void Scroll(TMessage& msg);

  double* Percentage;  // not owned; a whole number 0 to 100 once set
  TScrollBar* PercentageBar;

  DECLARE_RESPONSE_TABLE(TResizeDialog);
};
