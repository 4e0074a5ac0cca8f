// installer: copies the suite from its install medium.  The medium is drive
// a:, the folder the installer runs from; the command line is ignored.
#include "installer/install_app.h"
#include "winapi/dos_paths.h"
#include "winapi/processes.h"
#include "winapi/winmain.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  platform::SetDefaultDriveFolder('a', platform::RunningProgramFolder());
  installer::TInstallApp app("Installer", instance, previous, commandLine, show);
  app.Run();
  return app.Status;
}
