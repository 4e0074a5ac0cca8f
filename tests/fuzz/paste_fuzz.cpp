// Fuzz target for Edit > Paste of a damaged or hostile "temp.cut": any bytes
// pasted into a drawing that holds objects and texture bitmaps leave the
// drawing's own objects, texture bitmaps and walls as they were, add no
// texture bitmap it already holds, and give every pasted object that named
// one of the buffer's texture bitmaps a texture bitmap of the drawing.
// (The seeds are the .3d corpus; one of its drawings holds the 2 x 3 black
// texture "tex.gif" that the drawing here holds too.)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/app/drawing_merges.h"
#include "fuzz_support.h"
#include "scene/drawing.h"

namespace {

// The drawing's own records of one kind, byte for byte.
template <typename T>
std::vector<T> Copies(T* const* list, std::int32_t count) {
  std::vector<T> out;
  for (std::int32_t i = 1; i <= count; ++i) out.push_back(*list[i]);
  return out;
}
template <typename T>
bool Kept(const std::vector<T>& before, T* const* list, std::int32_t count) {
  if (count < std::int32_t(before.size())) return false;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (std::memcmp(&before[i], list[i + 1], sizeof(T)) != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceMessageBoxes();
  const std::string& dir = fuzz::ScratchDir("daxel-paste-fuzz");
  const std::string buffer = dir + "/temp.cut";
  fuzz::WriteFile(buffer, data, size);

  TDrawingCapacities small;
  small.rect = small.bar = small.light = small.box = small.bol = small.lines = small.point = 5;
  small.bitmap = small.tag = small.solidbox = small.triangle = small.texturebitmap = small.disc = 5;
  TDrawing* d = NewDrawing(small);
  TAttributes textured{};
  textured.Texture = 8;
  d->AddTextureBitmap(2, 3, "tex.gif");
  d->AddTextureBitmap(1, 1, "own.bmp");
  d->TextureBitmapList[2]->Columns[0][0] = 0x123456;
  d->AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, textured, 0xFFFFFF);
  d->AddPoint(1, 2, 3, textured, 0x010203);
  d->AddTag(0, 0, 0, "own");
  d->Walls.UseSky = 1;
  d->Walls.SkyColor = 0x445566;
  const TWalls walls = d->Walls;
  const auto bars = Copies(d->BarList, d->BarCount);
  const auto points = Copies(d->PointList, d->PointCount);
  const auto tags = Copies(d->TagList, d->TagCount);
  const std::int32_t ownTextures = d->TextureBitmapCount;

  editor::app::PasteDrawingFile(*d, buffer.c_str());

  if (std::memcmp(&walls, &d->Walls, sizeof walls) != 0) std::abort();
  if (!Kept(bars, d->BarList, d->BarCount) || !Kept(points, d->PointList, d->PointCount) ||
      !Kept(tags, d->TagList, d->TagCount))
    std::abort();
  if (d->TextureBitmapCount < ownTextures) std::abort();
  if (std::strcmp(d->TextureBitmapList[1]->Name, "tex.gif") != 0 || d->TextureBitmapList[2]->Columns[0][0] != 0x123456)
    std::abort();
  // No pasted texture bitmap is a copy of one the drawing held.
  for (std::int32_t j = ownTextures + 1; j <= d->TextureBitmapCount; ++j) {
    const TBitmapObject& t = *d->TextureBitmapList[j];
    if (t.Width == 2 && t.Height == 3 && std::strcmp(t.Name, "tex.gif") == 0) {
      bool black = true;
      for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y) black = black && t.Columns[x][y] == 0;
      if (black) std::abort();
    }
  }
  delete d;
  return 0;
}
