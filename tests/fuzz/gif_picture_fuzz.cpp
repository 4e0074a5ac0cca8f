// Fuzz target for the GIF reader and its LZW decoder, through the viewer's
// loader and bitmap step.
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckPictureLoad(
      data, size, "input.gif", [](const std::string& p) { return editor::pictures::LoadGifPicture(p); }, 1);
  return 0;
}
