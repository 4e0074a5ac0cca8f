// The one QApplication of a program.
#include "winapi/host.h"

#include <QApplication>
#include <clocale>
#include <cstdio>

#include "qt/native_window_qt.h"
#include "winapi/address_sanitizer.h"

#if defined(DAXEL_ADDRESS_SANITIZER)
// The desktop libraries keep some memory for the whole run and leave it to
// the system at exit: fontconfig once text has been laid out, libdbus once
// Qt has talked to the session bus.  Under LeakSanitizer every program that
// starts the toolkit would fail on them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif

namespace platform {

namespace {

// The headless platform says so whenever a window asks to be raised or to
// pass on its size hints; that is no news to anyone.
QtMessageHandler g_previousHandler = nullptr;
void QuietHeadless(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith("This plugin does not support")) return;
  if (g_previousHandler) g_previousHandler(type, context, message);
  else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

void InitHost(int& argc, char** argv) {
  if (QCoreApplication::instance()) return;
  // Owned for the whole life of the program; QApplication keeps argc by
  // reference, so both live in static storage.
  static int host_argc = argc;
  static QApplication* app = new QApplication(host_argc, argv);
  (void)app;
  // The toolkit takes its own options (-platform ...) out of the arguments.
  argc = host_argc;
  g_previousHandler = qInstallMessageHandler(QuietHeadless);
  qt::StartPicturingDesktopWindows();
  // Numbers in every text the programs read or write use a decimal point,
  // whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

bool HostStarted() { return QCoreApplication::instance() != nullptr; }

}  // namespace platform
