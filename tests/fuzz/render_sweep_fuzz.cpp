// Fuzz target for render from the bytes of a drawing to the pixels of its
// picture: the shared loader, render's preparation (solid boxes made bars),
// and ticks of the sweep into a small memory picture as the window's timer
// does them.  Whatever loads must sweep without a crash, and each tick must
// say where it drew: a part of the picture that holds every pixel it
// changed.
//
// The picture is 16 x 12 pixels seeing what the window's 700 pixels wide
// picture sees (the scale of the projection shrunk with the width).  The
// sweep starts as Start does, at the far end of the window's view frame,
// for a few ticks of the window's depth step; then once more with steps
// long enough to reach the near end in a few ticks, so that the slices
// meet every depth of the frame.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "render/slice_sweep.h"
#include "renderlib/slice_loader.h"
#include "scene/drawing.h"
#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace {

constexpr int kWidth = 16, kHeight = 12;
// The window's view frame along z, and its scale and eye distance.
constexpr float kNear = -300, kFar = 300;
constexpr double kScale = 1000.0 * kWidth / 700;
constexpr double kEyeDistance = 1000.0;
constexpr int kFineTicks = 4;
constexpr int kCoarseTicks = 12;

// Ticks of the sweep from its start; false when one changed a pixel
// outside the part it says it changed (the window would show the picture
// without it), or says it changed a part outside the picture.
bool Sweep(render::TSweep& sweep, HDC dc, float step, int ticks) {
  platform::Surface& picture = *platform::SurfaceOfDC(dc);
  sweep.Start(kFar, step);
  for (int k = 0; k < ticks; ++k) {
    const platform::Surface before = picture;
    const render::TSweep::TStep s = sweep.Tick(dc);
    const RECT& c = s.changed;
    const bool empty = c.left >= c.right;
    if (!empty && (c.left < 0 || c.top < 0 || c.right > kWidth || c.bottom > kHeight || c.top >= c.bottom))
      return false;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = !empty && x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        if (!inside && picture.Get(x, y) != before.Get(x, y)) return false;
      }
    if (s.finished) break;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceMessageBoxes();
  const std::string& dir = fuzz::ScratchDir("daxel-render-fuzz");
  const std::string input = dir + "/input.3d";
  fuzz::WriteFile(input, data, size);

  const std::unique_ptr<TDrawing> drawing = renderlib::LoadDrawing(input.c_str(), nullptr);
  if (!drawing || !render::PrepareScene(*drawing)) return 0;

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
  HGDIOBJ old = SelectObject(dc, bitmap);
  render::TSweep sweep;
  sweep.Drawing = drawing.get();
  sweep.MaxViewed = render::kDefaultMaxViewed;
  sweep.Scale = kScale;
  sweep.EyeDistance = kEyeDistance;
  sweep.CenterX = kWidth / 2;
  sweep.CenterY = kHeight / 2;
  sweep.EndDepth = kNear;
  const bool fine = Sweep(sweep, dc, render::kDepthStep, kFineTicks);
  const bool coarse = Sweep(sweep, dc, (kFar - kNear) / (kCoarseTicks - 1), kCoarseTicks);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  if (!fine || !coarse) std::abort();
  return 0;
}
