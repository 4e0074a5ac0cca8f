// DAXEL_ADDRESS_SANITIZER is defined when the build runs under
// AddressSanitizer: GCC says so with a macro of its own, clang through
// __has_feature (the fuzz targets are built with clang).  For the layer's
// few words with the sanitizer's runtime; nothing else.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define DAXEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DAXEL_ADDRESS_SANITIZER 1
#endif
#endif
