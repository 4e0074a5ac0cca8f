// Fuzz target for the TGA reader, through the viewer's loader and bitmap
// step.
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckPictureLoad(data, size, "input.tga",
                         [](const std::string& p) { return editor::pictures::LoadTgaPicture(p); });
  return 0;
}
