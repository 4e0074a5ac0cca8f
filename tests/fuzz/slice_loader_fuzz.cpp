// Fuzz target for the loader of render, glimpse and walker: any bytes must
// load or be refused without a crash or a read past the end, and it must
// agree with the drawing's own Load: the same files accepted, and an
// accepted file saving to the same bytes from both.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/slice_loader.h"
#include "scene/drawing.h"
#include "winapi/message_box.h"
#include "winapi/modal.h"

namespace {

// Answers every box at once; the fuzzer has nobody to click.
class Silent : public platform::ModalInterceptor {
 public:
  int ShowMessageBox(const platform::MessageBoxRequest& r) override {
    return platform::ButtonsOfStyle(r.style).defaultId;
  }
};

std::string ScratchDir() {
  const char* shm = "/dev/shm";
  std::string base = access(shm, W_OK) == 0 ? shm : "/tmp";
  return base + "/daxel-slice-fuzz-" + std::to_string(getpid());
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Silent silent;
  static const std::string dir = [] {
    std::string d = ScratchDir();
    mkdir(d.c_str(), 0700);
    return d;
  }();
  platform::SetModalInterceptor(&silent);
  const std::string input = dir + "/input.3d", ours = dir + "/ours.3d", theirs = dir + "/theirs.3d";
  WriteFile(input, data, size);

  const std::unique_ptr<TDrawing> loaded = slice::LoadDrawing(input.c_str(), nullptr);
  const std::unique_ptr<TDrawing> reference(NewDrawing());
  const bool accepted = reference->Load(input.c_str()) == 1;
  if (accepted != bool(loaded)) std::abort();
  if (loaded) {
    if (loaded->Save(ours.c_str(), 1) != 1 || reference->Save(theirs.c_str(), 1) != 1) std::abort();
    if (ReadFile(ours) != ReadFile(theirs)) std::abort();
  }
  return 0;
}
