// Bitmaps and strings of the program's resources, and the program instance.
#include "winapi/resources.h"

#include <algorithm>
#include <cstring>

#include "rc/resource_script.h"
#include "winapi/gdi.h"

namespace platform {

HINSTANCE ProgramInstance() {
  // Any non-zero value names the program's own resources.
  return reinterpret_cast<HINSTANCE>(std::uintptr_t(0x0400));
}

}  // namespace platform

// Only whether the instance is zero matters; a missing resource or file gives a null bitmap.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  if (!instance) return nullptr;
  const platform::rc::ArtResource* art =
      platform::rc::ProgramResources().FindArt(platform::rc::ArtKind::Bitmap, name);
  if (!art) return nullptr;
  const platform::EmbeddedFile* file = platform::rc::ArtFile(*art);
  if (!file) return nullptr;
  return platform::CreateBitmapFromBmpFile(file->data, file->size);
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (!instance || !buffer || size <= 0) return 0;
  const platform::rc::StringResource* s = platform::rc::ProgramResources().FindString(id);
  if (!s) {
    buffer[0] = '\0';
    return 0;
  }
  // The text is cut to size - 1 characters and terminated, and the count copied is returned: a
  // 10-character string into a buffer of 4 gives 3.
  const int n = std::min<int>(int(s->text.size()), size - 1);
  std::memcpy(buffer, s->text.data(), std::size_t(n));
  buffer[n] = '\0';
  return n;
}
