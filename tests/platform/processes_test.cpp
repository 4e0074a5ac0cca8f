// WinExec: argument vectors without a shell, the program lookup, translated
// DOS paths, the readiness hand-off and the reaping of started programs.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "paths_test_support.h"
#include "winapi/processes.h"
#include "winapi/show_commands.h"

namespace {

using namespace paths_test;
using Clock = std::chrono::steady_clock;

// What a started program wrote: its argv[0], its arguments and the readiness
// variable it found.
struct Record {
  // The program's own argv[0], which shows which file on disk was started.
  std::string argv0;
  std::vector<std::string> args;
  // The text after "ready_fd=": the readiness variable's value, or "none" when the program found
  // none.
  std::string ready_fd;
};

// rfind(prefix, 0) == 0 works as a starts-with test. Lines with no known prefix are skipped, and a
// repeated argv0 or ready_fd line keeps the last value.
Record ReadRecord(const std::string& path) {
  Record record;
  std::istringstream in(ReadText(path));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("argv0=", 0) == 0) record.argv0 = line.substr(6);
    else if (line.rfind("arg=", 0) == 0) record.args.push_back(line.substr(4));
    else if (line.rfind("ready_fd=", 0) == 0) record.ready_fd = line.substr(9);
  }
  return record;
}

// Polls ProgramIsRunning every 10 ms. Returns true as soon as the program has ended, or false once
// the deadline passes while it still runs.
bool EndsWithin(UINT instance, std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  while (platform::ProgramIsRunning(instance)) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Children of this process that have ended but were never waited for.
int ZombieChildren() {
  int zombies = 0;
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  const std::string me = std::to_string(::getpid());
  while (const dirent* entry = ::readdir(proc)) {
    // Entries with no stat file, such as files in /proc, give text without ')' and are skipped
    // below.
    const std::string stat = ReadText(std::string("/proc/") + entry->d_name + "/stat");
    // The command name sits in parentheses and may itself hold ')' or blanks, so the last ')'
    // marks where the fixed fields begin.
    const std::size_t paren = stat.rfind(')');
    if (paren == std::string::npos) continue;
    // paren + 2 skips the ") ", so the state letter comes first and the parent's pid second.
    std::istringstream fields(stat.substr(paren + 2));
    std::string state, parent;
    fields >> state >> parent;
    if (state == "Z" && parent == me) ++zombies;
  }
  ::closedir(proc);
  return zombies;
}

// Each test gets a scratch tree with a programs folder, where "trace" is a link to the recorder,
// and host folders for drives C: and D:. The recorder's mode, delay and linger variables are
// unset, so each test sets only the ones it needs.
class WinExecTest : public ::testing::Test {
 protected:
  WinExecTest() {
    fs::create_directories(tree_.Path("programs"));
    fs::create_symlink(DAXEL_EXEC_RECORDER, tree_.Path("programs/trace"));
    fs::create_directories(tree_.Path("c"));
    fs::create_directories(tree_.Path("d/GRAPHICS"));
  }
  std::string record() const { return tree_.Path("record.txt"); }

  ScratchTree tree_;
  // Members are initialised in declaration order, and these settings call tree_.Path. tree_ must
  // therefore stay declared above them.
  EnvSetting programs_{"DAXEL_PROGRAM_DIR", tree_.Path("programs")};
  EnvSetting drive_c_{"DAXEL_DRIVE_C", tree_.Path("c")};
  EnvSetting drive_d_{"DAXEL_DRIVE_D", tree_.Path("d")};
  EnvSetting record_{"DAXEL_TEST_RECORD", tree_.Path("record.txt")};
  EnvSetting mode_{"DAXEL_TEST_MODE", std::nullopt};
  EnvSetting delay_{"DAXEL_TEST_DELAY_MS", std::nullopt};
  EnvSetting linger_{"DAXEL_TEST_LINGER_MS", std::nullopt};
  // A readiness pipe of our own starter is never handed on.
  EnvSetting own_ready_{"DAXEL_READY_FD", "77"};
};

// The recorder's argv0 shows which file ran. The \daxel folder and a bare "Trace" map to the
// suite's programs folder. An installed copy under c/WinDaxel wins, but a DOS file at the named
// path falls back to the suite's copy. Shell characters such as *, $ and backquotes arrive
// literally.
TEST_F(WinExecTest, StartsTheSuitesOwnProgramWithItsArgumentsAsWritten) {
  // An installed copy at the named path is preferred to the suite's own.
  fs::create_directories(tree_.Path("c/WinDaxel"));
  fs::create_symlink(DAXEL_EXEC_RECORDER, tree_.Path("c/WinDaxel/trace.exe"));
  // A DOS program there is passed over.
  WriteText(tree_.Path("c/Old/trace.exe"), "MZ a DOS program");
  fs::permissions(tree_.Path("c/Old/trace.exe"), fs::perms::owner_all);

  struct Case {
    const char* line;
    std::string program;
    std::vector<std::string> args;
  } cases[] = {
      {"\\daxel\\trace.exe temp.$$$", tree_.Path("programs/trace"), {"temp.$$$"}},
      {"C:\\DAXEL\\TRACE.EXE temp.$$$", tree_.Path("programs/trace"), {"temp.$$$"}},
      {"Trace  *.3d   $HOME `x`", tree_.Path("programs/trace"), {"*.3d", "$HOME", "`x`"}},
      {"\\windaxel\\TRACE.exe temp.$$$", tree_.Path("c/WinDaxel/trace.exe"), {"temp.$$$"}},
      {"\\old\\trace.exe temp.$$$", tree_.Path("programs/trace"), {"temp.$$$"}},
  };
  for (const Case& c : cases) {
    // Removes the last case's record, so a stale file cannot pass this case's checks.
    fs::remove(record());
    const UINT instance = WinExec(c.line, SW_SHOW);
    // Values of 32 and below are error codes, as with the Windows call.
    ASSERT_GT(instance, 32u) << c.line;
    const Record got = ReadRecord(record());  // written before the program signalled
    EXPECT_EQ(got.argv0, c.program) << c.line;
    EXPECT_EQ(got.args, c.args) << c.line;
    // A suite program gets a readiness variable of "3" of its own, not the "77" this test process
    // carries.
    EXPECT_EQ(got.ready_fd, "3") << c.line;
    EXPECT_TRUE(EndsWithin(instance, std::chrono::seconds(10)));
  }
}

// A script named povray on PATH takes the place of the DOS POVRAY.EXE. It is not a suite program,
// so it never signals and must not get a readiness variable.
TEST_F(WinExecTest, FindsOtherProgramsOnPathWithTheirPathsTranslated) {
  WriteText(tree_.Path("bin/povray"),
            "#!/bin/sh\n"
            "{ echo \"argv0=$0\"; for a in \"$@\"; do echo \"arg=$a\"; done; "
            "echo \"ready_fd=${DAXEL_READY_FD:-none}\"; } > \"$DAXEL_TEST_RECORD\"\n");
  fs::permissions(tree_.Path("bin/povray"), fs::perms::owner_all);
  // The DOS program at the named path does not run here; Debian's does.
  WriteText(tree_.Path("d/GRAPHICS/Pov2/POVRAY.EXE"), "MZ a DOS program");
  fs::permissions(tree_.Path("d/GRAPHICS/Pov2/POVRAY.EXE"), fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  const EnvSetting search("PATH", tree_.Path("bin") + ":" + (path ? path : "/usr/bin:/bin"));

  const UINT instance =
      WinExec("d:\\graphics\\pov2\\povray.exe +id:\\graphics\\pov2TmpDaxel.pov +q9 +w320 +h200 +v", SW_SHOW);
  ASSERT_GT(instance, 32u);
  // The script does not signal, so its record may be written only after WinExec returns; the test
  // waits for its end before reading.
  ASSERT_TRUE(EndsWithin(instance, std::chrono::seconds(10)));
  const Record got = ReadRecord(record());
  EXPECT_EQ(got.argv0, tree_.Path("bin/povray"));
  const std::vector<std::string> args = {"+i" + tree_.Path("d/GRAPHICS/pov2TmpDaxel.pov"), "+q9", "+w320", "+h200",
                                         "+v"};
  EXPECT_EQ(got.args, args);
  EXPECT_EQ(got.ready_fd, "none");
}

// PlanCommand builds the argv without starting anything. "d:\Graphics\" becomes the existing
// folder with no trailing slash. The relative "sub\x.3d" only swaps separators, and "/host/path\x"
// is left untouched. "d:" and "+ic:" become drive roots, and "-x", "+w320" and "temp.$$$" pass as
// they are.
TEST_F(WinExecTest, TranslatesDosPathsInArguments) {
  const platform::CommandPlan plan =
      platform::PlanCommand("trace +id:\\graphics\\a.pov -Oc:\\out.tga d:\\Graphics\\ sub\\x.3d "
                            "temp.$$$ +w320 /host/path\\x -x d: +ic:");
  EXPECT_TRUE(plan.suite);
  const std::vector<std::string> argv = {
      tree_.Path("programs/trace"),     "+i" + tree_.Path("d/GRAPHICS/a.pov"), "-O" + tree_.Path("c/out.tga"),
      tree_.Path("d/GRAPHICS"),         "sub/x.3d",                            "temp.$$$",
      "+w320",                          "/host/path\\x",                       "-x",
      tree_.Path("d"),                  "+i" + tree_.Path("c")};
  EXPECT_EQ(plan.argv, argv);
}

// In linger mode the recorder waits 300 ms, signals, then runs 300 ms more. WinExec must block for
// at least the delay and return while the program still runs.
TEST_F(WinExecTest, ReturnsWhenTheProgramIsReadyAndKnowsWhileItRuns) {
  const EnvSetting mode("DAXEL_TEST_MODE", "linger");
  const EnvSetting delay("DAXEL_TEST_DELAY_MS", "300");
  const EnvSetting linger("DAXEL_TEST_LINGER_MS", "300");
  const auto start = Clock::now();
  const UINT instance = WinExec("\\daxel\\trace.exe temp.$$$", SW_SHOW);
  ASSERT_GT(instance, 32u);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_TRUE(platform::ProgramIsRunning(instance));
  // Both instance forms must see the same running program.
  EXPECT_TRUE(platform::ProgramIsRunning(reinterpret_cast<HINSTANCE>(std::uintptr_t(instance))));
  ASSERT_TRUE(EndsWithin(instance, std::chrono::seconds(10)));
  // Once it has ended, the child must have been waited for and leave no zombie.
  EXPECT_EQ(ZombieChildren(), 0);
  // 12345 stands for an instance WinExec never handed out.
  EXPECT_FALSE(platform::ProgramIsRunning(UINT(12345)));
}

// The recorder ends after 200 ms without signalling, and WinExec must notice the end rather than
// wait out its limit.
TEST_F(WinExecTest, ReturnsWhenTheProgramEndsWithoutSignalling) {
  const EnvSetting mode("DAXEL_TEST_MODE", "exit");
  const EnvSetting delay("DAXEL_TEST_DELAY_MS", "200");
  const auto start = Clock::now();
  const UINT instance = WinExec("\\daxel\\trace.exe temp.$$$", SW_SHOW);
  EXPECT_GT(instance, 32u);
  // Far below the 30-second wait for a program that never signals.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(EndsWithin(instance, std::chrono::seconds(10)));
}

TEST_F(WinExecTest, ReturnsAsSoonAsAProgramOutsideTheSuiteHasStarted) {
  // A long render: it runs until the test lets it go, or for some ten
  // seconds, so that a WinExec that waited for its end finds it ended.  Under
  // a name of the suite's too, at the named path and in the suite's folder:
  // a program without the suite's mark never signals.
  const std::string runs =
      "#!/bin/sh\n"
      "i=0\n"
      "while [ ! -e \"$DAXEL_TEST_RECORD.stop\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
      "echo ended > \"$DAXEL_TEST_RECORD\"\n";
  // The same waiting script is placed on PATH, at the DOS path, as an installed suite name and in
  // the suite's folder. It stops when the ".stop" file appears or after 200 rounds of 0.05 s.
  for (const char* at : {"bin/povray", "d/GRAPHICS/povray.exe", "c/WinDaxel/trace.exe", "programs/render"}) {
    WriteText(tree_.Path(at), runs);
    fs::permissions(tree_.Path(at), fs::perms::owner_all);
  }
  const char* path = std::getenv("PATH");
  const EnvSetting search("PATH", tree_.Path("bin") + ":" + (path ? path : "/usr/bin:/bin"));
  for (const char* line : {"d:\\graphics\\povray.exe +ia.pov +q9", "povray +ia.pov", "\\windaxel\\trace.exe temp.$$$",
                           "\\daxel\\render.exe temp.$$$"}) {
    SCOPED_TRACE(line);
    // The line "povray +ia.pov" is found on PATH, and the others at the paths they name.
    const UINT instance = platform::WinExecIn(line, "d:\\graphics", SW_SHOW);
    ASSERT_GT(instance, 32u);
    // The script writes the record only as it ends, so a record here would mean WinExec waited for
    // it to finish.
    EXPECT_FALSE(fs::exists(record())) << "WinExec waited for the program's end";
    WriteText(record() + ".stop", "");
    EXPECT_TRUE(EndsWithin(instance, std::chrono::seconds(20)));
    EXPECT_EQ(ReadText(record()), "ended\n");
    fs::remove(record());
    fs::remove(record() + ".stop");
  }
}

// The mark is in the file's contents. The recorder and a link to it count; its first 200 bytes, a
// shell, a script, an empty file and a missing path do not.
TEST_F(WinExecTest, ASuiteProgramIsKnownByItsMarkNotByItsName) {
  const std::string recorder = DAXEL_EXEC_RECORDER;
  const std::string bytes = ReadText(recorder);
  WriteText(tree_.Path("cut"), bytes.substr(0, 200));
  WriteText(tree_.Path("script"), "#!/bin/sh\nexit 0\n");
  WriteText(tree_.Path("empty"), "");
  const std::pair<std::string, bool> cases[] = {
      {recorder, true},  {tree_.Path("programs/trace"), true}, {"/bin/sh", false}, {tree_.Path("script"), false},
      {tree_.Path("cut"), false}, {tree_.Path("empty"), false}, {tree_.Path("missing"), false},
  };
  for (const auto& [file, suite] : cases) EXPECT_EQ(platform::IsSuiteProgram(file), suite) << file;
  EXPECT_TRUE(platform::PlanCommand("trace temp.$$$").suite);
  EXPECT_FALSE(platform::PlanCommand("sh -c true").suite);
}

// Each program runs with d:\graphics as its folder; the script prints it with pwd. A normal exit
// reports its code, and a kill by signal 9 reports 128 + 9 = 137. "ends.exe" still finds the
// script named "ends".
TEST_F(WinExecTest, StartsInAWorkingFolderAndTellsHowAProgramEnded) {
  WriteText(tree_.Path("bin/ends"),
            "#!/bin/sh\n"
            "pwd > \"$DAXEL_TEST_RECORD\"\n"
            "[ \"$1\" = kill ] && kill -9 $$\n"
            "exit \"$1\"\n");
  fs::permissions(tree_.Path("bin/ends"), fs::perms::owner_all);
  const EnvSetting search("PATH", tree_.Path("bin"));
  const struct {
    const char* line;
    int status;
  } cases[] = {{"ends 0", 0}, {"ends 3", 3}, {"ends.exe kill", 128 + 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    fs::remove(record());
    const UINT instance = platform::WinExecIn(c.line, "d:\\graphics", SW_SHOW);
    ASSERT_GT(instance, 32u);
    ASSERT_TRUE(EndsWithin(instance, std::chrono::seconds(10)));
    EXPECT_EQ(platform::ProgramExitStatus(instance), c.status);
    EXPECT_EQ(ReadText(record()), fs::canonical(tree_.Path("d/GRAPHICS")).string() + "\n");
  }
  // WinExec leaves the folder as it is; a folder that is not there starts
  // nothing.
  fs::remove(record());
  const UINT here = WinExec("ends 0", SW_SHOW);
  ASSERT_TRUE(EndsWithin(here, std::chrono::seconds(10)));
  EXPECT_EQ(ReadText(record()), fs::current_path().string() + "\n");
  // A working folder that does not exist returns 2 and starts nothing.
  EXPECT_EQ(platform::WinExecIn("ends 0", "d:\nowhere", SW_SHOW), 2u);
  // An instance never handed out has no exit status.
  EXPECT_FALSE(platform::ProgramExitStatus(UINT(12345)));
}

// 2 means nothing runnable was found, as with an empty or blank line or a missing path. PATH
// points at a folder that does not exist. 11 means the file was found but cannot run on this
// machine.
TEST_F(WinExecTest, ReportsWhyAProgramCannotStart) {
  WriteText(tree_.Path("d/bad.exe"), "MZ not a program of this machine");
  fs::permissions(tree_.Path("d/bad.exe"), fs::perms::owner_all);
  const EnvSetting search("PATH", tree_.Path("empty"));
  const std::pair<const char*, UINT> cases[] = {
      {"", 2},
      {"   ", 2},
      {"\\nowhere\\nothing.exe arg", 2},
      {"\\daxel\\walker.exe x.3d", 2},  // a suite program that is not built
      {"d:\\bad.exe", 11},
  };
  for (const auto& [line, error] : cases) EXPECT_EQ(WinExec(line, SW_SHOW), error) << line;
  // A null command line is treated like an empty one.
  EXPECT_EQ(WinExec(nullptr, SW_SHOW), 2u);
}

// RunningProgramFolder is the folder of /proc/self/exe, after links are resolved.
// SuiteProgramFolder uses it unless DAXEL_PROGRAM_DIR is set.
TEST(ProgramFolders, SuiteProgramsSitBesideTheRunningOneUnlessOverridden) {
  const std::string self = fs::canonical("/proc/self/exe").parent_path().string();
  EXPECT_EQ(platform::RunningProgramFolder(), self);
  {
    const EnvSetting unset("DAXEL_PROGRAM_DIR", std::nullopt);
    EXPECT_EQ(platform::SuiteProgramFolder(), self);
  }
  const EnvSetting over("DAXEL_PROGRAM_DIR", "/opt/daxel/bin");
  EXPECT_EQ(platform::SuiteProgramFolder(), "/opt/daxel/bin");
}

}  // namespace
