// The installer's application.
#include "installer/install_app.h"

#include "installer/install_dialog.h"

namespace installer {

void TInstallApp::InitMainWindow() { MainWindow = new TInstallDialog(nullptr, "DIALOG_1"); }

}  // namespace installer
