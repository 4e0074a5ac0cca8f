// Makes the editor's About picture:
//
//   daxel_make_about_art <resources/daxel> <a drawing>
//
// writes about.bmp: the drawing as the editor's perspective view shows it,
// lit by its lamps and sorted by depth, over the dotted floor of the room.
// Run it after a change and commit what it writes.
#include <cstdio>
#include <memory>
#include <string>

#include "editor/views/depth_sorted.h"
#include "editor/views/wire_drawers.h"
#include "renderlib/screen_bmp.h"
#include "scene/drawing.h"
#include "winapi/surface.h"

namespace {

constexpr int kWidth = 296, kHeight = 196;  // the About button's face
constexpr double kScale = 520, kEye = 1000, kNear = -300;
constexpr std::int16_t kLampRange = 500;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <resources/daxel> <drawing.3d>\n", argv[0]);
    return 2;
  }
  std::unique_ptr<TDrawing> drawing(NewDrawing());
  if (drawing->Load(argv[2]) != 1) return 1;
  platform::Surface picture(kWidth, kHeight);
  HDC dc = platform::CreateSurfaceDC(&picture);
  // The objects of the example drawings sit below the view's centre.
  const std::int16_t cx = kWidth / 2, cy = kHeight / 2 - 34;
  const auto lamps = std::int16_t(drawing->LightCount);
  // The floor of the editor's room, a dot every 15 units across and 30 deep.
  for (int z = -300; z <= 300; z += 30)
    for (int x = -150; x <= 150; x += 15) {
      TPointObject dot{};
      dot.Position = {double(x), 100, double(z)};
      dot.Color = RGB(200, 180, 200);
      editor::views::DrawPoint3D(dc, dot, kScale, kEye, cx, cy, kNear, 1, lamps, drawing->LightList, kLampRange);
    }
  editor::views::DrawDepthSorted(*drawing, dc, kScale, kEye, cx, cy, kNear, 1, 1, kLampRange);
  platform::DeleteSurfaceDC(dc);
  const std::string path = std::string(argv[1]) + "/about.bmp";
  if (!renderlib::SaveScreenBmp(path, picture, kWidth, kHeight, kWidth, kHeight)) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
