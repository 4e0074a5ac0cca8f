// Fuzz target for the Windows bitmap reader, through the Windows file
// functions, the global block and CreateDIBitmap.
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckPictureLoad(data, size, "input.bmp",
                         [](const std::string& p) { return editor::pictures::LoadBmpPicture(p); });
  return 0;
}
