// WinExec's lookup of the suite's programs where the installer put them.
#include <gtest/gtest.h>

#include <filesystem>

#include "paths_test_support.h"
#include "winapi/processes.h"

namespace {

namespace fs = std::filesystem;
using paths_test::EnvSetting;
using paths_test::ScratchTree;

// A program of the suite there: this test program carries the suite's
// mark too.
void Executable(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  fs::create_symlink(fs::canonical("/proc/self/exe"), path);
}

TEST(SuiteLookup, FindsInstalledProgramsBesideTheRunningOne) {
  ScratchTree tree;
  EnvSetting folder("DAXEL_PROGRAM_DIR", tree.Path("WinDaxel"));
  EnvSetting driveC("DAXEL_DRIVE_C", tree.Path("c"));
  Executable(tree.Path("WinDaxel/trace.exe"));
  Executable(tree.Path("WinDaxel/render.exe"));
  // The editor's programs directory "\daxel" holds nothing: the installed
  // programs are found in the folder the editor runs from.
  for (const char* program : {"trace", "render"}) {
    SCOPED_TRACE(program);
    const platform::CommandPlan plan = platform::PlanCommand(std::string("\\daxel\\") + program + ".exe temp.$$$");
    EXPECT_EQ(plan.program, tree.Path(std::string("WinDaxel/") + program + ".exe"));
    EXPECT_TRUE(plan.suite);
    EXPECT_EQ(plan.argv.back(), "temp.$$$");
  }
  Executable(tree.Path("WinDaxel/trace"));
  EXPECT_EQ(platform::PlanCommand("\\daxel\\trace.exe x").program, tree.Path("WinDaxel/trace"))
      << "a built program before an installed one";
}

}  // namespace
