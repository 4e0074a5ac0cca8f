// The viewer's picture.
#include "editor/pictures/viewer_picture.h"

#include "winapi/dos_paths.h"
#include "winapi/text_case.h"

namespace editor::pictures {

TViewerPicture::~TViewerPicture() {
  // Picture is owned here, and the deleted copy operations keep two objects from deleting the same
  // handle.
  if (Picture) DeleteObject(Picture);
}

void TViewerPicture::Replace(TPictureLoad& load, std::string_view path) {
  if (Picture) DeleteObject(Picture);
  // release takes the handle out of load, which is why load is passed by non-const reference.
  Picture = load.Bitmap.release();
  Width = std::int16_t(load.Width);
  Height = std::int16_t(load.Height);
  FileName = LowerPath(path);
}

std::string TViewerPicture::Name() const {
  const platform::PathParts parts = platform::SplitPath(FileName);
  // For example, c:\pics\sky.gif gives sky.gif.
  return parts.name + parts.ext;
}

std::string LowerPath(std::string_view path) {
  std::string lower(path);
  for (char& c : lower) c = platform::LowerAscii(c);
  return lower;
}

}  // namespace editor::pictures
