// Scratch folders and environment settings for the path and process tests.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace paths_test {

namespace fs = std::filesystem;

// A fresh folder under the test's working folder (or another one), removed
// at the end.
class ScratchTree {
 public:
  explicit ScratchTree(const fs::path& under = fs::current_path()) {
    std::string pattern = (under / "scratch.XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~ScratchTree() {
    std::error_code ignored;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }
  ScratchTree(const ScratchTree&) = delete;
  ScratchTree& operator=(const ScratchTree&) = delete;

  std::string Path(const std::string& relative = {}) const {
    return relative.empty() ? root_.string() : (root_ / relative).string();
  }

 private:
  fs::path root_;
};

// Sets (or, with nullopt, unsets) an environment variable for its lifetime.
class EnvSetting {
 public:
  EnvSetting(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) setenv(name_.c_str(), value->c_str(), 1);
    else unsetenv(name_.c_str());
  }
  ~EnvSetting() {
    if (old_) setenv(name_.c_str(), old_->c_str(), 1);
    else unsetenv(name_.c_str());
  }
  EnvSetting(const EnvSetting&) = delete;
  EnvSetting& operator=(const EnvSetting&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Puts the current directory back at the end.
class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard() : saved_(fs::current_path()) {}
  ~CurrentDirectoryGuard() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

// Someone whose permission bits bind them, for tests of folders and files
// that may not be written: the user "nobody" when the tests run as root
// (root ignores the bits), otherwise the user running them.
struct Unprivileged {
  static bool Root() { return ::geteuid() == 0; }
  static uid_t Uid() { return Root() ? 65534 : ::geteuid(); }
  static gid_t Gid() { return Root() ? 65534 : ::getegid(); }
  // Hands a file or folder to that user (as root; a user's own stay theirs).
  static void Give(const std::string& path) {
    if (Root() && ::chown(path.c_str(), Uid(), Gid()) != 0) std::abort();
  }
  // A scratch tree the user can reach: under the system's temporary folder
  // (the build tree may sit in root's home), given to the user.
  static fs::path Home() { return fs::temp_directory_path(); }
  // Runs body in a forked child as that user (or, with asUser false, as
  // this one); true when it returned true.  The child shares nothing with
  // the test but the files: it reports through its exit status only.
  static bool Run(const std::function<bool()>& body, bool asUser = true) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
      if (asUser && Root()) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Gid()) != 0 || ::setuid(Uid()) != 0) ::_exit(2);
      }
      ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

inline void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace paths_test
