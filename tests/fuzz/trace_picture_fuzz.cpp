// Fuzz target for trace from the bytes of a drawing to the pixels of its
// picture: the drawing's own Load into trace's list sizes, the preparation
// and the shift in front of the camera, the hit index, and a small picture
// traced pixel by pixel as the trace window's ticks do it, each line going
// to the TGA file.  Whatever loads must trace without a crash, every pixel
// a colour of 0 to 254 a channel; the pixels the hierarchy gives must be
// those of the plain search; and the TGA file must hold the picture.
//
// The picture is 16 x 12 pixels seeing what the window's 326 pixels wide
// picture sees (the focal length scaled with the width), with the program's
// default greatest ray age.  A hostile drawing can make one pixel cost a
// great many rays, so each picture gets a part of the work of one of the
// window's ticks; the pixels left when it is spent stay black.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "scene/drawing.h"
#include "trace/drawing_trace.h"
#include "trace/tga_file.h"
#include "trace/trace_window.h"
#include "trace/tracer.h"

namespace {

constexpr int kWidth = 16, kHeight = 12;
constexpr double kFocalLength = 150.0 * kWidth / 326;
// A quarter of the work of one of the window's ticks for the whole
// picture: a few milliseconds.
constexpr std::int64_t kPictureWork = trace::kTickWork / 4;

struct Picture {
  trace::TPixel pixel[kHeight][kWidth] = {};
  int done = 0;  // pixels traced whole, in row order
};

// The picture as the window's ticks trace it, until the work is spent.
Picture TraceSmallPicture(TDrawing& drawing, bool indexed) {
  trace::RestartTrace();
  trace::TTracer tracer;
  tracer.ShowStatus = [](const std::string&) {};
  tracer.MaxRayAge = trace::kDefaultMaxRayAge;
  tracer.SetDrawing(&drawing, indexed);
  Picture picture;
  const std::int64_t until = tracer.Work() + kPictureWork;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      tracer.BeginPixel(std::int16_t(x), std::int16_t(y), kWidth / 2, kHeight / 2, kFocalLength);
      if (!tracer.TracePixelUntil(until)) {
        tracer.AbandonPixel();
        if (tracer.RayPool.Count != 0) std::abort();
        return picture;
      }
      picture.pixel[y][x] = tracer.FinishPixel();
      if (tracer.RayPool.Count != 0) std::abort();
      ++picture.done;
    }
  return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceMessageBoxes();
  const std::string& dir = fuzz::ScratchDir("daxel-trace-fuzz");
  const std::string input = dir + "/input.3d";
  fuzz::WriteFile(input, data, size);

  // trace's own list sizes and loading path.
  const std::unique_ptr<TDrawing> drawing = trace::LoadToTrace(input);
  if (!drawing) return 0;

  const Picture indexed = TraceSmallPicture(*drawing, true);
  const Picture plain = TraceSmallPicture(*drawing, false);
  for (int k = 0; k < indexed.done; ++k) {
    const trace::TPixel p = indexed.pixel[k / kWidth][k % kWidth];
    if (p.Red > 254 || p.Green > 254 || p.Blue > 254) std::abort();
    if (k >= plain.done) continue;
    const trace::TPixel q = plain.pixel[k / kWidth][k % kWidth];
    if (p.Red != q.Red || p.Green != q.Green || p.Blue != q.Blue) std::abort();
  }

  // The lines to the picture file as the window writes them.
  const std::string tga = trace::TgaFileName(input);
  {
    trace::TTgaFile file;
    if (!file.Open(tga, kWidth, kHeight)) std::abort();
    for (int y = 0; y < kHeight; ++y) {
      std::uint8_t red[kWidth], green[kWidth], blue[kWidth];
      for (int x = 0; x < kWidth; ++x) {
        red[x] = indexed.pixel[y][x].Red;
        green[x] = indexed.pixel[y][x].Green;
        blue[x] = indexed.pixel[y][x].Blue;
      }
      file.WriteLine(red, green, blue);
    }
    if (!file.Close()) std::abort();
  }
  const std::vector<std::uint8_t> bytes = fuzz::ReadFile(tga);
  if (bytes.size() != std::size_t(trace::kTgaHeaderSize + kWidth * kHeight * 3)) std::abort();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* bgr = &bytes[std::size_t(trace::kTgaHeaderSize + (y * kWidth + x) * 3)];
      const trace::TPixel p = indexed.pixel[y][x];
      if (bgr[0] != p.Blue || bgr[1] != p.Green || bgr[2] != p.Red) std::abort();
    }
  return 0;
}
