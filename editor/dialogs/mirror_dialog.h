// The mirror dialog (template "SD_MIRRORDLG"): three check boxes, each
// toggling one of the caller's flags (mirror in X, Y, Z) as it is clicked.
// The boxes start unchecked; OK and Cancel only close the dialog.
//
//   TMirrorDialog(frame, "SD_MirrorDlg", &x, &y, &z)
#pragma once

#include <cstdint>

#include "owl/dialog.h"

class TMirrorDialog : public TDialog {
 public:
  TMirrorDialog(TWindowsObject* parent, LPCSTR name, std::int16_t* x, std::int16_t* y, std::int16_t* z);
  ~TMirrorDialog() override;

  BOOL CanClose() override { return TRUE; }
  void SetupWindow() override;
  void ToggleX(TMessage& msg);
  void ToggleY(TMessage& msg);
  void ToggleZ(TMessage& msg);

  std::int16_t* X;  // not owned
  std::int16_t* Y;
  std::int16_t* Z;

  DECLARE_RESPONSE_TABLE(TMirrorDialog);
};
