// Fuzz target for the .3d reader: any bytes must load (or be refused) without
// a crash or a read past the end, and whatever loads must save and load back
// to the same bytes.  Merge gets the same bytes on a drawing that already
// holds objects.

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "scene/drawing.h"
#include "scene/drawing_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceMessageBoxes();
  const std::string& dir = fuzz::ScratchDir("daxel-fuzz");
  const std::string input = dir + "/input.3d", first = dir + "/first.3d", second = dir + "/second.3d";
  fuzz::WriteFile(input, data, size);

  TDrawingCapacities small;
  small.rect = small.bar = small.light = small.box = small.bol = small.lines = small.point = 5;
  small.bitmap = small.tag = small.solidbox = small.triangle = small.texturebitmap = small.disc = 5;

  TDrawing* d = NewDrawing(small);
  if (d->Load(input.c_str()) == 1) {
    if (d->Save(first.c_str(), 1) != 1) std::abort();
    TDrawing* back = NewDrawing(small);
    if (back->Load(first.c_str()) != 1) std::abort();
    if (back->Save(second.c_str(), 1) != 1) std::abort();
    if (fuzz::ReadFile(first) != fuzz::ReadFile(second)) std::abort();
    delete back;
  }
  // Merge into a drawing with content, then save the selection.
  d->AddPoint(1, 2, 3, {}, 4);
  d->AddTextureBitmap(2, 2, "t");
  d->Merge(input.c_str());
  d->Save(first.c_str(), 0);
  delete d;
  return 0;
}
