// The bol-type dialog (template "BOLTYPEDIALOG"): five picture buttons whose
// ids are the bol types (131 whole sphere, 160 left, 161 right, 162 lower,
// 163 upper half).  A click stores its bol type in the caller's result and
// closes the dialog with 1; Esc closes it with IDCANCEL and writes nothing.
//
//   std::int16_t bolType;
//   if (app->ExecDialog(new TBolTypeDialog(panel, "BolTypeDialog", &bolType)) == 1) ...
#pragma once

#include <cstdint>

#include "owl/dialog.h"

class TBolTypeDialog : public TDialog {
 public:
  TBolTypeDialog(TWindowsObject* parent, LPCSTR name, std::int16_t* result);
  ~TBolTypeDialog() override;

  void BolChosen(TMessage& msg);

  std::int16_t* Result;  // not owned

  DECLARE_RESPONSE_TABLE(TBolTypeDialog);
};
