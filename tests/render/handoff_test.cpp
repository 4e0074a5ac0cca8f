// The editor's hand-off to the built render program, started through
// WinExec on "temp.$$$" as the editor starts it: by the time WinExec
// returns, render has read the whole drawing, or, for a drawing without
// lamps, is showing its lamp warning with the file open and its counts
// read; it never writes, moves or deletes the file.  The file's events are
// watched with inotify.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "scene/drawing.h"
#include "winapi/processes.h"
#include "winapi/show_commands.h"

namespace {

namespace fs = std::filesystem;

// The other processes whose working folder is folder: the render this test
// started there.
std::vector<pid_t> ProcessesIn(const fs::path& folder) {
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code error;
    const pid_t pid = pid_t(std::stol(name));
    if (pid != getpid() && fs::read_symlink(entry.path() / "cwd", error) == folder) found.push_back(pid);
  }
  return found;
}

struct FileEvents {
  int opened = 0, closed = 0;
  bool changed = false;
};

FileEvents Drain(int watch) {
  FileEvents events;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
    for (char* at = buffer; at < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(at);
      events.opened += (e->mask & IN_OPEN) != 0;
      events.closed += (e->mask & IN_CLOSE_NOWRITE) != 0;
      events.changed |= (e->mask & (IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF)) != 0;
      at += sizeof(inotify_event) + e->len;
    }
  return events;
}

TEST(RenderHandOff, ReadsTheFileWhileStartingAndNeverChangesIt) {
  setenv("DAXEL_PROGRAM_DIR", DAXEL_BUILD_ROOT "/bin", 1);
  const fs::path start = fs::current_path();
  for (const bool lamps : {true, false}) {
    SCOPED_TRACE(lamps ? "with lamps" : "without lamps");
    const fs::path folder = start / (lamps ? "handoff-lit" : "handoff-dark");
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    const fs::path file = folder / "temp.$$$";
    {
      std::unique_ptr<TDrawing> d(NewDrawing());
      d->AddBol(0, 0, 0, 50, TAttributes{}, RGB(0, 128, 255), BOL_WHOLE);
      d->AddBar(-50, 60, -50, 50, 60, -50, 50, 60, 50, -50, 60, 50, TAttributes{}, RGB(255, 0, 0));
      if (lamps) d->AddLight(0, -200, -200, 5, RGB(255, 255, 255));
      ASSERT_EQ(d->Save(file.c_str(), 1), 1);
    }
    const auto bytes = fs::file_size(file);
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, file.c_str(),
                                IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF |
                                    IN_MOVE_SELF),
              0);
    const UINT instance = WinExec("\\daxel\\render.exe temp.$$$", SW_SHOW);
    ASSERT_GT(instance, 32u);
    const FileEvents events = Drain(watch);
    close(watch);
    // Opened to see that it is there, then to be read.  With lamps the
    // whole drawing is read by now; without, the warning is up between the
    // counts and the records, the file still open for them.
    EXPECT_EQ(events.opened, 2);
    EXPECT_EQ(events.closed, lamps ? 2 : 1);
    EXPECT_FALSE(events.changed);
    EXPECT_EQ(fs::file_size(file), bytes);
    EXPECT_TRUE(platform::ProgramIsRunning(instance));

    // The editor deletes the file now; render runs on.  End it.
    fs::remove(file);
    const std::vector<pid_t> started = ProcessesIn(folder);
    EXPECT_EQ(started.size(), 1u);
    for (const pid_t pid : started) kill(pid, SIGTERM);
    for (int i = 0; i < 100 && platform::ProgramIsRunning(instance); ++i) usleep(50000);
    EXPECT_FALSE(platform::ProgramIsRunning(instance));
    fs::current_path(start);
  }
}

}  // namespace
