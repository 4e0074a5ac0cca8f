// The editor's hand-off to the built trace program: started through WinExec
// on "temp.$$$", trace has read the whole file by the time WinExec returns,
// and it neither writes nor deletes it.  The file's events are watched with
// inotify while trace starts.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/desktop.h"
#include "winapi/processes.h"
#include "winapi/show_commands.h"

namespace {

namespace fs = std::filesystem;

// The pid of the process whose working folder is `folder` and whose first
// argument is `argument`: the trace this test started.
pid_t StartedProgram(const fs::path& folder, const std::string& argument) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code error;
    if (fs::read_symlink(entry.path() / "cwd", error) != folder) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> argv;
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t end = line.find('\0', at);
      argv.push_back(line.substr(at, end - at));
      at = end == std::string::npos ? line.size() : end + 1;
    }
    if (argv.size() == 2 && argv[1] == argument) return pid_t(std::stol(name));
  }
  return 0;
}

TEST(TraceHandOff, ReadsTheWholeFileBeforeWinExecReturnsAndLeavesIt) {
  setenv("DAXEL_PROGRAM_DIR", DAXEL_BUILD_ROOT "/bin", 1);
  const fs::path folder = fs::current_path() / "handoff";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::current_path(folder);
  const fs::path file = folder / "temp.$$$";
  fs::copy_file(fs::path(DAXEL_SOURCE_ROOT) / "resources/examples/bitmap.3d", file);
  const auto size = fs::file_size(file);

  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, file.c_str(),
                              IN_OPEN | IN_ACCESS | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB |
                                  IN_DELETE_SELF | IN_MOVE_SELF),
            0);
  const UINT instance = WinExec("\\daxel\\trace.exe temp.$$$", SW_SHOW);
  ASSERT_GT(instance, 32u);

  // What had happened to the file by the time WinExec returned.
  bool opened = false, closed = false, changed = false;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
    for (char* at = buffer; at < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(at);
      opened |= (e->mask & IN_OPEN) != 0;
      closed |= (e->mask & IN_CLOSE_NOWRITE) != 0;
      changed |= (e->mask & (IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF)) != 0;
      at += sizeof(inotify_event) + e->len;
    }
  close(watch);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(closed) << "trace still held the file open when WinExec returned";
  EXPECT_FALSE(changed);
  EXPECT_EQ(fs::file_size(file), size);
  EXPECT_TRUE(platform::ProgramIsRunning(instance));

  // The editor may delete the file now; trace runs on.  End it.
  fs::remove(file);
  const pid_t pid = StartedProgram(folder, "temp.$$$");
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  for (int i = 0; i < 100 && platform::ProgramIsRunning(instance); ++i) usleep(50000);
  EXPECT_FALSE(platform::ProgramIsRunning(instance));
  fs::current_path(folder.parent_path());
}

}  // namespace
