// The largest picture the readers take: what the layer's bitmaps can hold
// (winapi/gdi.h), checked before anything is allocated for it.
#pragma once

namespace editor::pictures {

bool PictureSizeAllowed(long long width, long long height);

// Test hook: at most this many pixels in all, below the layer's own limit,
// for runs that cannot afford the largest pictures (a fuzzer under its
// sanitizers); 0 goes back to the layer's limit.
void SetPixelLimitForTesting(long long pixels);

}  // namespace editor::pictures
