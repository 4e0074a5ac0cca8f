// The one QApplication of a program.
#include "winapi/host.h"

#include <QApplication>
#include <clocale>

namespace platform {

void InitHost(int& argc, char** argv) {
  if (QCoreApplication::instance()) return;
  // Owned for the whole life of the program; QApplication keeps argc by
  // reference, so both live in static storage.
  static int host_argc = argc;
  static QApplication* app = new QApplication(host_argc, argv);
  (void)app;
  // Numbers in every text the programs read or write use a decimal point,
  // whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

bool HostStarted() { return QCoreApplication::instance() != nullptr; }

}  // namespace platform
