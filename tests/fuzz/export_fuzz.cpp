// Fuzz target for the scene exports: whatever a .3d file holds, the four
// exporters write into their folder and nowhere else, without a crash, and
// every image map of the POV-Ray 2 scene names a picture file there.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/export/pov05_export.h"
#include "editor/export/pov1_export.h"
#include "editor/export/pov2_export.h"
#include "editor/export/qrt_export.h"
#include "fuzz_support.h"
#include "scene/drawing.h"

namespace {

namespace fs = std::filesystem;

// The file names the image maps give, in the scene's text.
void CheckImageMaps(const std::string& scene, const std::string& folder) {
  static const std::string kOpen = "tga \"";
  for (std::size_t at = scene.find(kOpen); at != std::string::npos; at = scene.find(kOpen, at + 1)) {
    const std::size_t begin = at + kOpen.size();
    const std::size_t end = scene.find('"', begin);
    if (end == std::string::npos) std::abort();
    const std::string name = scene.substr(begin, end - begin);
    if (name.empty() || name.find_first_of("/\\\n") != std::string::npos) std::abort();
    if (!fs::is_regular_file(folder + name)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceMessageBoxes();
  const std::string& dir = fuzz::ScratchDir("daxel-export-fuzz");
  // The pictures of the last input go when the run ends.
  static const std::string scratch = dir;
  static const bool cleanup = std::atexit([] { fs::remove_all(scratch); }) == 0;
  (void)cleanup;
  const std::string input = dir + "/input.3d";
  const std::string folder = dir + "/out/";
  fs::remove_all(folder);
  fs::create_directory(folder);
  fuzz::WriteFile(input, data, size);

  TDrawingCapacities small;
  small.rect = small.bar = small.light = small.box = small.bol = small.lines = small.point = 5;
  small.bitmap = small.tag = small.solidbox = small.triangle = small.texturebitmap = small.disc = 5;
  TDrawing* d = NewDrawing(small);
  d->Load(input.c_str());
  // A failed load leaves what it read; that too must export.
  if (!editor::exports::ExportPov05((folder + "scene.dat").c_str(), *d)) std::abort();
  if (!editor::exports::ExportPov1((folder + "scene1.pov").c_str(), *d)) std::abort();
  if (!editor::exports::ExportPov2((folder + "scene2.pov").c_str(), *d)) std::abort();
  if (!editor::exports::ExportQrt((folder + "scene.qrt").c_str(), *d)) std::abort();
  delete d;

  // Nothing beside the input and the folder, nothing but files in it.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path() != fs::path(input) && e.path() != fs::path(dir + "/out")) std::abort();
  for (const auto& e : fs::directory_iterator(folder))
    if (!e.is_regular_file()) std::abort();
  CheckImageMaps(fuzz::ReadFileText(folder + "scene2.pov"), folder);
  return 0;
}
