// Fuzz target for the RAW line-file reader, through the viewer's loader and
// bitmap step.
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckPictureLoad(data, size, "input.raw",
                         [](const std::string& p) { return editor::pictures::LoadRawPicture(p); });
  return 0;
}
