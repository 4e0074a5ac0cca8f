// Fuzz target for the loader of render, glimpse and walker: any bytes must
// load or be refused without a crash or a read past the end, and it must
// agree with the drawing's own Load: the same files accepted, and an
// accepted file saving to the same bytes from both.

#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "renderlib/slice_loader.h"
#include "scene/drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceMessageBoxes();
  const std::string& dir = fuzz::ScratchDir("daxel-slice-fuzz");
  const std::string input = dir + "/input.3d", ours = dir + "/ours.3d", theirs = dir + "/theirs.3d";
  fuzz::WriteFile(input, data, size);

  const std::unique_ptr<TDrawing> loaded = renderlib::LoadDrawing(input.c_str(), nullptr);
  const std::unique_ptr<TDrawing> reference(NewDrawing());
  const bool accepted = reference->Load(input.c_str()) == 1;
  if (accepted != bool(loaded)) std::abort();
  if (loaded) {
    if (loaded->Save(ours.c_str(), 1) != 1 || reference->Save(theirs.c_str(), 1) != 1) std::abort();
    if (fuzz::ReadFile(ours) != fuzz::ReadFile(theirs)) std::abort();
  }
  return 0;
}
