// The picture the image viewer holds, and what the rest of the editor takes
// from it: the bitmap, its size and the name of the file it came from.
#pragma once

#include <cstdint>
#include <string>

#include "editor/pictures/picture_loads.h"

namespace editor::pictures {

// Width and Height always describe Picture: they change only together with
// it, so whoever copies Width x Height pixels out of Picture stays inside it.
struct TViewerPicture {
  HBITMAP Picture = nullptr;  // owned; none until the first import
  std::int16_t Width = 0;     // the picture's size in pixels (a GIF's bitmap
  std::int16_t Height = 0;    // has one column and one row more)
  std::string FileName;       // the path of the picture's file, in lower case

  TViewerPicture() = default;
  TViewerPicture(const TViewerPicture&) = delete;
  TViewerPicture& operator=(const TViewerPicture&) = delete;
  ~TViewerPicture();

  // Takes the loaded bitmap in place of the old picture, which is deleted;
  // FileName becomes path in lower case.
  void Replace(TPictureLoad& load, std::string_view path);
  // FileName without its drive and directory: the name a bitmap object made
  // from the picture takes.
  std::string Name() const;
};

// A path in lower case, as the viewer keeps and shows it.
std::string LowerPath(std::string_view path);

}  // namespace editor::pictures
