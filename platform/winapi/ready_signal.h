// How a started program tells the program that started it that it is ready.
//
// WinExec returns to its caller when the started program first waits for
// messages, or earlier, when that program shows a message box while it is
// still loading.  The starter passes the write end of a pipe in the
// environment variable DAXEL_READY_FD; the started program's layer calls
// SignalReadyToStarter() at both moments, and the first call writes one byte
// and closes the pipe.  Without the variable the call does nothing.  From
// the program's start the pipe is closed on exec, so that programs this one
// starts never hold it open.
//
// Every program that links this carries the suite's mark, a section of its
// executable named kSuiteMarkSection: that, not its name, is how WinExec
// tells a program of the suite, which signals, from any other program,
// which never does.
//
// Implements: SignalReadyToStarter, the variable's name, the mark.
// Leaves out: any answer from the starter; the starter's side is WinExec
//   (processes.h).
#pragma once

namespace platform {

constexpr const char* kReadyFdVariable = "DAXEL_READY_FD";
constexpr const char* kSuiteMarkSection = ".daxel_suite";

void SignalReadyToStarter();

}  // namespace platform
