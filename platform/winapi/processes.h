// Starting programs from a command line, as WinExec does.
//
// A command line is cut at blanks into an argument vector and run without
// any shell: no quoting, no variables, no patterns ("temp.$$$" stays
// "temp.$$$").  The first word names the program:
//   1. the program at that path (through the DOS path mapping) when it is an
//      executable file of this machine (a DOS program there is passed over);
//   2. else, when its name is one of the suite's (daxel, trace, render,
//      glimpse, walker, installer; any case, with or without ".exe"), the
//      suite's own program of that name in the suite's program folder, as
//      built ("trace") or as installed ("trace.exe"):
//      DAXEL_PROGRAM_DIR when set, else the folder of the running program
//      (build/bin in a build tree, the installed folder after an install);
//   3. else the name without ".exe" looked up on PATH (as written, then in
//      lower case): "povray.exe" finds povray.
// Arguments that are DOS paths ("d:\x.pov", "\x", "sub\x"), or options of
// one sign and one letter followed by such a path ("+id:\x.pov"), reach the
// program as host paths.
//
// WinExec returns when the started program is ready: a program of the suite
// (one whose executable carries the suite's mark, see ready_signal.h,
// whatever its name) gets the write end of a pipe in DAXEL_READY_FD and
// WinExec waits for its byte, for the program's end, or for 30 s, whichever
// comes first; any other program (POV-Ray, a script where a suite program
// was looked for) counts as ready once it has been started.
// The program runs on afterwards in a session of its own, and the layer
// reaps it when it ends.
//
// Implements: WinExec, platform::WinExecIn (the same in another working
//   folder), platform::ProgramIsRunning, platform::ProgramExitStatus,
//   platform::PlanCommand
//   (the lookup and the translated arguments, without running anything),
//   platform::SuiteProgramFolder, platform::RunningProgramFolder,
//   platform::IsSuiteProgram.
// Leaves out: the show command (every program shows its main window as it
//   would without one), quoting of blanks inside arguments, programs found in
//   the Windows directory, DOS and .com programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winapi/types.h"

// Starts the program of command_line.  Above 32: an instance number that
// stands for the started program; 32 or less: why it failed (0 out of
// resources, 2 file not found, 5 access denied, 11 not a program).
UINT WinExec(LPCSTR command_line, UINT show_command);

namespace platform {

// WinExec, with the started program in the working folder given (a DOS or
// host path) instead of ours; a folder that does not exist starts nothing
// (2, as for a missing program).
UINT WinExecIn(LPCSTR command_line, std::string_view working_folder, UINT show_command);

// Whether the program WinExec started under that instance number still runs.
bool ProgramIsRunning(UINT instance);
inline bool ProgramIsRunning(HINSTANCE instance) {
  return ProgramIsRunning(UINT(reinterpret_cast<std::uintptr_t>(instance)));
}

// How the program of that instance number ended: its exit status (128 + n
// after signal n); nothing while it runs, or for a number that names no
// program (the layer keeps the statuses of the last 64 programs that ended).
std::optional<int> ProgramExitStatus(UINT instance);

// How a command line would run.
struct CommandPlan {
  std::string program;             // host path of the program; empty when none was found
  std::vector<std::string> argv;   // argv[0] is the program's path
  bool suite = false;              // one of the suite's programs: waits for readiness
  bool named = false;              // the program at the path the line names
};
// past_named_program: the program at the named path does not run on this
// machine (a DOS program), so the lookup goes on as if it were missing.
CommandPlan PlanCommand(std::string_view command_line, bool past_named_program = false);

// Where the suite's own programs are looked for (see above).
std::string SuiteProgramFolder();
// The folder of the running program's executable ("." when unknown).  The
// installer maps drive a: to it: SetDefaultDriveFolder('a', ...).
std::string RunningProgramFolder();
// Whether the executable at that host path carries the suite's mark.
bool IsSuiteProgram(const std::string& path);

}  // namespace platform
