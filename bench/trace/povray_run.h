// POV-Ray as the tracer's benchmarks run it beside the core: found on the
// PATH, started on a scene in the scene's own folder (where the pictures
// the scene maps lie), one thread, no antialiasing, no display and no
// picture file, its statistics written to a file of that folder.  Its time
// is the processor time of the whole povray process, user and system, as
// wait4 reports it; the wall-clock time also holds the waits of its front
// end between polls.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace trace::bench {

// The program's path on the PATH, or "" when there is none.
inline std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

struct TPovrayRun {
  bool ok = false;     // povray ended with status 0
  double seconds = 0;  // processor seconds, user and system
  double wallSeconds = 0;
  std::string statistics;  // its statistics stream
  std::string messages;    // what it wrote to its standard error stream
};

// Renders scene (a file name in folder) at width x height.
inline TPovrayRun RunPovray(const std::string& povray, const std::filesystem::path& folder, const std::string& scene,
                            int width, int height) {
  namespace fs = std::filesystem;
  const fs::path statistics = folder / (scene + ".statistics"), messages = folder / (scene + ".messages");
  fs::remove(statistics);
  std::vector<std::string> args = {povray,
                                   "+I" + scene,
                                   "+W" + std::to_string(width),
                                   "+H" + std::to_string(height),
                                   "-A",
                                   "+WT1",
                                   "-D",
                                   "-F",
                                   "-V",
                                   "-GA",
                                   "+GS" + scene + ".statistics"};  // beside the picture it does not write
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  TPovrayRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    // The child: in the scene's folder, quiet but for its messages.
    const int null = open("/dev/null", O_WRONLY);
    const int errors = open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (null < 0 || errors < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(null, 1);
    dup2(errors, 2);
    execv(povray.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  auto read = [](const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  run.statistics = read(statistics);
  run.messages = read(messages);
  return run;
}

// The number after "label:" at the start of a line of POV-Ray's
// statistics ("Rays", "Shadow Ray Tests", "Reflected Rays", ...), or -1
// when no line starts so.
inline std::int64_t PovrayStatistic(const std::string& statistics, const std::string& label) {
  const std::string key = label + ":";
  for (std::size_t at = statistics.find(key); at != std::string::npos; at = statistics.find(key, at + 1)) {
    if (at > 0 && statistics[at - 1] != '\n') continue;
    char* end = nullptr;
    const long long n = std::strtoll(statistics.c_str() + at + key.size(), &end, 10);
    if (end != statistics.c_str() + at + key.size()) return n;
  }
  return -1;
}

}  // namespace trace::bench
