// What the fuzz targets share: a message-box answerer for a run with nobody
// to click, a private scratch folder (in memory where the machine has one)
// and whole-file reads and writes.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "winapi/message_box.h"
#include "winapi/modal.h"

namespace fuzz {

// Answers every box at once with its default button.
class Silent : public platform::ModalInterceptor {
 public:
  int ShowMessageBox(const platform::MessageBoxRequest& r) override {
    return platform::ButtonsOfStyle(r.style).defaultId;
  }
};

// Installs the silent answerer for the rest of the run.
inline void SilenceMessageBoxes() {
  static Silent silent;
  platform::SetModalInterceptor(&silent);
}

// A folder of this process's own, made on the first call: name and the
// process id under /dev/shm, or /tmp without it.  It goes, with what it
// holds, when the run ends, so that the replays in every test run leave
// nothing behind.
inline const std::string& ScratchDir(const char* name) {
  static const std::string dir = [name] {
    const char* shm = "/dev/shm";
    std::string d = std::string(access(shm, W_OK) == 0 ? shm : "/tmp") + "/" + name + "-" + std::to_string(getpid());
    mkdir(d.c_str(), 0700);
    return d;
  }();
  // Registered after dir is made, so it runs before dir is destroyed.
  static const bool removed = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }) == 0;
  (void)removed;
  return dir;
}

inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

inline std::string ReadFileText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Aborts when the bytes cannot be written: the run would test nothing.
inline void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace fuzz
