// A test program: reads a picture file through the image viewer's readers
// and bitmap step and writes the picture as a binary PPM, so that any other
// decoder can be held against it.
//
//   picture_probe gif|bmp|tga|raw <picture file> <out.ppm>
//
// Exit status 0 when the picture was read whole, 2 when it was written but
// the file was damaged, 1 when the file gave no picture (the reason goes to
// the error stream), 64 for a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "editor/pictures/picture_loads.h"
#include "winapi/surface.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: picture_probe gif|bmp|tga|raw <picture file> <out.ppm>\n");
    return 64;
  }
  const std::string_view format = argv[1];
  editor::pictures::TPictureLoad load;
  if (format == "gif") load = editor::pictures::LoadGifPicture(argv[2]);
  else if (format == "bmp") load = editor::pictures::LoadBmpPicture(argv[2]);
  else if (format == "tga") load = editor::pictures::LoadTgaPicture(argv[2]);
  else if (format == "raw") load = editor::pictures::LoadRawPicture(argv[2]);
  else {
    std::fprintf(stderr, "picture_probe: no reader for \"%s\"\n", argv[1]);
    return 64;
  }
  if (!load.Problem.empty()) std::fprintf(stderr, "%s\n", load.Problem.c_str());
  const platform::Surface* pixels = platform::SurfaceOfBitmap(load.Bitmap.get());
  if (!pixels) return 1;

  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out) {
    std::fprintf(stderr, "picture_probe: cannot write %s\n", argv[3]);
    return 1;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", load.Width, load.Height);
  for (int y = 0; y < load.Height; ++y)
    for (int x = 0; x < load.Width; ++x) {
      const COLORREF c = pixels->Get(x, y);
      const unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
      std::fwrite(rgb, 1, 3, out);
    }
  const bool written = std::fclose(out) == 0;
  if (!written) return 1;
  return load.Problem.empty() ? 0 : 2;
}
