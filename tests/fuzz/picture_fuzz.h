// What the picture fuzz targets share: the bytes go to a scratch file and
// through one of the viewer's picture loaders, bitmap step included; a
// picture must come out of the size it claims and within the limits, and
// no picture without a reason.  Pictures are held to 2^22 pixels: a picture
// of the layer's largest size takes longer than the run's timeout to fill
// under the sanitizers, while the refusal of sizes beyond a limit is the
// same code whatever the limit.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/pictures/picture_limits.h"
#include "editor/pictures/picture_loads.h"
#include "fuzz_support.h"

namespace fuzz {

// extra: how much larger than the picture its bitmap is each way.
template <class Load>
void CheckPictureLoad(const std::uint8_t* data, std::size_t size, const char* name, Load load, int extra = 0) {
  editor::pictures::SetPixelLimitForTesting(1 << 22);
  const std::string path = ScratchDir("daxel-picture-fuzz") + "/" + name;
  WriteFile(path, data, size);
  const editor::pictures::TPictureLoad loaded = load(path);
  if (!loaded.Bitmap) {
    if (loaded.Problem.empty() || loaded.Fault == editor::pictures::TLoadFault::None) std::abort();
    return;
  }
  if (loaded.Fault != editor::pictures::TLoadFault::None && loaded.Fault != editor::pictures::TLoadFault::Damaged)
    std::abort();
  if (loaded.Problem.empty() != (loaded.Fault == editor::pictures::TLoadFault::None)) std::abort();
  BITMAP info{};
  if (!GetObject(loaded.Bitmap.get(), sizeof info, &info)) std::abort();
  if (loaded.Width <= 0 || loaded.Height <= 0 || info.bmWidth != loaded.Width + extra ||
      info.bmHeight != loaded.Height + extra || !platform::BitmapSizeAllowed(info.bmWidth, info.bmHeight))
    std::abort();
}

}  // namespace fuzz
