// Fuzz target for glimpse from the bytes of a drawing to the pixels of its
// picture: the shared loader, the preparation and shift of every load, the
// hit index, and a small picture traced tick by tick as the window's timer
// does it.  Whatever loads must trace without a crash, the ticks must
// cover the picture row by row, set every pixel and finish it.
//
// The picture is 16 x 12 pixels seeing what the window's 326 pixels wide
// picture sees (the focal length scaled with the width).  One camera ray a
// pixel: a hostile drawing costs a search a pixel at most.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "glimpse/quick_tracer.h"
#include "renderlib/ray_math.h"
#include "renderlib/slice_loader.h"
#include "renderlib/standard_random.h"
#include "scene/drawing.h"
#include "winapi/surface.h"

namespace {

constexpr int kWidth = 16, kHeight = 12;
constexpr double kFocalLength = glimpse::kFocalLength * kWidth / 326;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceMessageBoxes();
  const std::string& dir = fuzz::ScratchDir("daxel-glimpse-fuzz");
  const std::string input = dir + "/input.3d";
  fuzz::WriteFile(input, data, size);

  const std::unique_ptr<TDrawing> drawing = renderlib::LoadDrawing(input.c_str(), nullptr);
  if (!drawing) return 0;
  glimpse::PrepareAndShift(*drawing);
  renderlib::RestartStandardRandom();
  renderlib::InitTables();
  glimpse::TQuickTracer tracer;
  tracer.ShowStatus = [](const std::string&) {};
  tracer.SetDrawing(drawing.get());

  platform::Surface picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) picture.Row(y)[x] = 0;  // opaque once a pixel is set
  glimpse::TQuickTrace trace;
  trace.Start(kWidth, kHeight, kWidth / 2, kHeight / 2);
  trace.FocalLength = kFocalLength;
  const int ticks = (kWidth * kHeight + glimpse::kPixelsPerTick - 1) / glimpse::kPixelsPerTick;
  int nextRow = 0;
  for (int k = 1; k <= ticks; ++k) {
    const glimpse::TQuickTrace::TTick tick = trace.Tick(tracer, picture);
    if (tick.firstRow != nextRow || tick.lastRow < tick.firstRow || tick.lastRow >= kHeight) std::abort();
    nextRow = tick.rowBegun >= 0 ? tick.rowBegun : tick.lastRow;
    if (tick.finished != (k == ticks)) std::abort();
  }
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if ((picture.Row(y)[x] >> 24) != 0xFF) std::abort();
  return 0;
}
