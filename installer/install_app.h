// The installer's application: its main window is the install dialog.
#pragma once

#include "owl/application.h"

namespace installer {

class TInstallApp : public TApplication {
 public:
  using TApplication::TApplication;
  // The install dialog on "DIALOG_1", modeless, with no parent.
  void InitMainWindow() override;
};

}  // namespace installer
