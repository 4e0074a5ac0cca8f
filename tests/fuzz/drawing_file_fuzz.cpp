// Fuzz target for the .3d reader: any bytes must load (or be refused) without
// a crash or a read past the end, and whatever loads must save and load back
// to the same bytes.  Merge gets the same bytes on a drawing that already
// holds objects.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/drawing.h"
#include "scene/drawing_file.h"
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
  return base + "/daxel-fuzz-" + std::to_string(getpid());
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
  const std::string input = dir + "/input.3d", first = dir + "/first.3d", second = dir + "/second.3d";
  WriteFile(input, data, size);

  TDrawingCapacities small;
  small.rect = small.bar = small.light = small.box = small.bol = small.lines = small.point = 5;
  small.bitmap = small.tag = small.solidbox = small.triangle = small.texturebitmap = small.disc = 5;

  TDrawing* d = NewDrawing(small);
  if (d->Load(input.c_str()) == 1) {
    if (d->Save(first.c_str(), 1) != 1) std::abort();
    TDrawing* back = NewDrawing(small);
    if (back->Load(first.c_str()) != 1) std::abort();
    if (back->Save(second.c_str(), 1) != 1) std::abort();
    if (ReadFile(first) != ReadFile(second)) std::abort();
    delete back;
  }
  // Merge into a drawing with content, then save the selection.
  d->AddPoint(1, 2, 3, {}, 4);
  d->AddTextureBitmap(2, 2, "t");
  d->Merge(input.c_str());
  d->Save(first.c_str(), 0);
  delete d;
  return 0;
}
