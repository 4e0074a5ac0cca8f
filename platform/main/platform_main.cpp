// The main of every program: starts the desktop connection and hands the
// program's WinMain its command line, the arguments joined by single blanks.
#include <string>

#include "winapi/host.h"
#include "winapi/resources.h"
#include "winapi/show_commands.h"
#include "winapi/winmain.h"

int main(int argc, char** argv) {
  platform::InitHost(argc, argv);
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(platform::ProgramInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
