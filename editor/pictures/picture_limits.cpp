// The readers' size limit.
#include "editor/pictures/picture_limits.h"

#include "winapi/gdi.h"

namespace editor::pictures {

namespace {
// Zero means no test limit is set, so only the layer's own bitmap limit applies.
long long g_testPixelLimit = 0;
}

bool PictureSizeAllowed(long long width, long long height) {
  if (!platform::BitmapSizeAllowed(width, height)) return false;
  // The layer's check comes first. With a test limit of 1000000, a 1000 x 1001 picture (1001000
  // pixels) is refused.
  return g_testPixelLimit == 0 || width * height <= g_testPixelLimit;
}

void SetPixelLimitForTesting(long long pixels) { g_testPixelLimit = pixels; }

}  // namespace editor::pictures
