// The picture files beside a POV-Ray 2 scene: every texture bitmap and
// every picture bitmap of the drawing as a 24-bit TGA file in the scene's
// folder, for the image maps of the scene to name.
//
// A picture's file name comes from the bitmap's Name, which a drawing file
// may fill with anything: only its last component is used, without quotes,
// every byte outside printable ASCII (control characters, the bytes of
// "é") made "_", cut at its first "." and given ".tga" ("wood.gif" gives
// "wood.tga", "café.bmp" "caf__.tga", "noext" "noext.tga", a name with
// nothing left "picture.tga"): POV-Ray finds such a name whatever the
// system's character set.  Two pictures of one export that would share a name get
// the same file only when their pixels are the same; otherwise the later one
// is numbered ("wood2.tga").  An existing file is never replaced: it is
// mapped as it is, so that a user may put a better picture in its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scene/drawing.h"

namespace editor::exports {

// The file names of one export's pictures, without a folder; empty where
// a bitmap gets no picture (it has no pixels, or its file could not be
// made).
struct TPov2Pictures {
  std::vector<std::string> Texture;  // [k - 1]: texture bitmap k
  std::vector<std::string> Bitmap;   // [j - 1]: picture bitmap j

  // The picture of texture id texture (7 and up: texture bitmap id - 6), or
  // empty when the id names none.
  const std::string& ForTexture(int texture) const;
};

// The name a bitmap's Name gives its picture before any numbering.
std::string PictureName(std::string_view name);

// The names for the drawing's pictures, none of them sceneName (the scene's
// own file name); no file is looked at.
TPov2Pictures Pov2PictureNames(const TDrawing& drawing, std::string_view sceneName = {});

// Writes the pictures named into folder ("" or a folder ending in its
// separator) where no file of the name exists, and empties each name whose
// file is not there to be read afterwards.  Gives the paths of the files it
// made (not those that were there before).
std::vector<std::string> WritePov2Pictures(const TDrawing& drawing, const std::string& folder,
                                           TPov2Pictures& pictures);

// One bitmap as a TGA file: the header, then rows from the top, each pixel
// Columns[x][y] as blue, green, red.  Nothing is written when a file or
// folder of that name exists or the bitmap has no pixels.  True when a
// readable file of the name is there afterwards.
bool WriteTga(const TBitmapObject& bitmap, const std::string& fileName);

}  // namespace editor::exports
