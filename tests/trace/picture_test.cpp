// Whole pixels and pictures traced as the trace loop does: pixels worked
// out by hand, the step limit, the ray age, a reference picture of a room,
// and the hierarchy giving the plain search's picture exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "renderlib/standard_random.h"
#include "trace/drawing_trace.h"
#include "trace/tracer.h"
#include "trace_test_support.h"
#include "winapi/surface.h"

namespace trace {
namespace {

using testing::EmptyDrawing;
using testing::Material;
using testing::ReadPpm;

// A drawing as trace has it after loading: prepared and shifted by 1000.
std::unique_ptr<TDrawing> Traced(std::unique_ptr<TDrawing> d) {
  GetReadyToTrace(*d);
  return d;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override { RestartTrace(); }
};

TEST_F(Pictures, ALampSeenDirectlyGivesItsColourWeighedByItsDistance) {
  auto d = EmptyDrawing();
  d->AddLight(0, 0, 0, 50, RGB(255, 128, 0));
  d = Traced(std::move(d));
  TTracer tracer;
  tracer.SetDrawing(d.get());
  // The centre pixel's ray starts at (0, 0, 0.1) and meets the lamp at
  // t = 949.9: a carrier of 256 * (255, 128, 0) / 255 = (256, 128.5, 0),
  // times (100000 - 949.9) / 100000 = 0.9905: (253.57, 127.28, 0).
  const TPixel centre = tracer.TracePixel(163, 131, 163, 131, 150.0);
  EXPECT_EQ(centre.Red, 253);
  EXPECT_EQ(centre.Green, 127);
  EXPECT_EQ(centre.Blue, 0);
  // A pixel 20 columns right starts at x = 20 and drifts by 20 / 1500 per
  // unit of depth: it meets the lamp at x = 32.7, t = 962.  35 columns
  // right (x = 57 at the lamp) and the corner pixel miss it.
  EXPECT_EQ(tracer.TracePixel(183, 131, 163, 131, 150.0).Ref(), RGB(253, 127, 0));
  EXPECT_EQ(tracer.TracePixel(198, 131, 163, 131, 150.0).Ref(), RGB(0, 0, 0));
  EXPECT_EQ(tracer.TracePixel(0, 0, 163, 131, 150.0).Ref(), RGB(0, 0, 0));
  EXPECT_EQ(tracer.RayPool.Count, 0);  // cleared after every pixel

  // Carriers older than MaxRayAge take light away; the sum stops at 0.
  tracer.MaxRayAge = 100;
  EXPECT_EQ(tracer.TracePixel(163, 131, 163, 131, 150.0).Ref(), RGB(0, 0, 0));
}

TEST_F(Pictures, ALineStopsTheRayThatMeetsIt) {
  // The centre ray passes (0.5, 0.5, 500.1) after the shift; a short line
  // across it there hides the lamp behind, and says nothing.
  auto d = EmptyDrawing();
  d->AddLight(0, 0, 0, 50, RGB(255, 128, 0));
  d->AddLines(-4.5, 5.5, -504.9, 5.5, -4.5, -494.9, Material(1), RGB(255, 255, 255));
  d = Traced(std::move(d));
  TTracer tracer;
  std::vector<std::string> status;
  tracer.ShowStatus = [&status](const std::string& text) { status.push_back(text); };
  tracer.SetDrawing(d.get());
  EXPECT_EQ(tracer.TracePixel(163, 131, 163, 131, 150.0).Ref(), RGB(0, 0, 0));
  EXPECT_EQ(tracer.StepCount, 1);
  EXPECT_TRUE(status.empty());
  // Beside the line the lamp is seen.
  EXPECT_EQ(tracer.TracePixel(183, 131, 163, 131, 150.0).Ref(), RGB(253, 127, 0));
}

TEST_F(Pictures, ARayTakesAtMost251Steps) {
  // A room of mirrors with nothing to see: the centre ray bounces off the
  // back wall and on between the side walls, floor and sky for ever.
  auto d = EmptyDrawing();
  d->Walls.UseFloor = d->Walls.UseSky = d->Walls.UseBack = d->Walls.UseLeft = d->Walls.UseRight = 1;
  d->Walls.BackAttributes = Material(0, 1);
  TTracer tracer;
  tracer.SetDrawing(d.get());
  EXPECT_EQ(tracer.TracePixel(163, 131, 163, 131, 150.0).Ref(), RGB(0, 0, 0));
  EXPECT_EQ(tracer.RaysReflected, 251);
  EXPECT_EQ(tracer.StepCount, 251);
}

void WritePpm(const std::string& path, const platform::Surface& image) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width() << " " << image.height() << "\n255\n";
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const COLORREF c = image.Get(x, y);
      out.put(char(GetRValue(c))).put(char(GetGValue(c))).put(char(GetBValue(c)));
    }
}

// Compares a traced picture with the committed reference, pixel by pixel;
// a mismatch leaves name.out.png and name.out.ppm in the test's folder.
void ExpectPicture(const platform::Surface& image, const std::string& name) {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const std::string reference = std::string(DAXEL_FIXTURES) + "/" + name + ".ppm";
  const bool read = ReadPpm(reference, width, height, rgb);
  int wrong = 0, firstX = -1, firstY = -1;
  if (read && width == image.width() && height == image.height()) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const unsigned char* p = &rgb[(std::size_t(y) * width + x) * 3];
        if (image.Get(x, y) != RGB(p[0], p[1], p[2]) && wrong++ == 0) firstX = x, firstY = y;
      }
  }
  if (!read || width != image.width() || height != image.height() || wrong > 0) {
    image.SavePng(name + ".out.png");
    WritePpm(name + ".out.ppm", image);
    ADD_FAILURE() << (read ? "" : "no reference " + reference + "; ") << wrong << " pixels differ, the first at ("
                  << firstX << ", " << firstY << "); the picture is in " << name << ".out.png";
  }
}

// The reference room: a blue back wall, a red bol that reflects a little
// and is slightly rough, a tilted green bar, a yellow disc between them and
// the wall (lit from the front, and on its back by rays that the wall sends
// back), a grey solid box seen on three faces, and a white lamp above the
// front.
std::unique_ptr<TDrawing> Room() {
  auto d = EmptyDrawing();
  d->Walls.UseBack = 1;
  d->Walls.BackColor = RGB(90, 120, 220);
  d->Walls.BackAttributes = Material(0.9f);
  d->AddBol(-45, 10, 50, 32, Material(0.8f, 0.3f, 0, 0, 0, 0, 3), RGB(230, 40, 30), BOL_WHOLE);
  d->AddBar(5, -40, -40, 60, -40, -20, 0, 0, 0, 5, 40, 20, Material(0.9f, 0.1f), RGB(40, 220, 60));
  d->AddDisc(-5, 25, 200, 40, Material(0.9f), RGB(240, 220, 40), 0, 0, -1);
  testing::AddSolidBox(*d, 25, 10, -150, 55, 40, -120, Material(0.9f), RGB(200, 200, 200));
  d->AddLight(-40, -120, -300, 25, RGB(255, 255, 255));
  return Traced(std::move(d));
}

TEST_F(Pictures, ARoomMatchesItsReference) {
  auto d = Room();
  TTracer tracer;
  tracer.SetDrawing(d.get());
  platform::Surface image(128, 96);
  TracePicture(tracer, image);
  ExpectPicture(image, "room");
}

TEST_F(Pictures, TheHierarchyTracesThePlainSearchsPicture) {
  // Open to the sky and the right, so that rays leave after some bounces.
  std::mt19937 rng(77);
  auto d = Traced(testing::ScatteredDrawing(rng, 60));
  d->Walls.UseFloor = d->Walls.UseBack = d->Walls.UseLeft = 1;
  d->Walls.LeftAttributes = d->Walls.BackAttributes = Material(0.7f, 0.6f);
  d->Walls.FloorAttributes = Material(0.8f, 0.3f, 0, 0, 6, 0);
  for (std::int32_t i = 1; i <= d->BolCount; i += 3) d->BolList[i]->Attributes = Material(0.3f, 0.7f, 0.4f, 0.1f, 0, 0, 4);
  for (std::int32_t i = 1; i <= d->BarCount; i += 2) d->BarList[i]->Attributes = Material(0.3f, 0.5f, 0.6f);

  platform::Surface plain(80, 60), indexed(80, 60);
  TTracer a, b;
  TraceFromStart(a, *d, plain, false);
  TraceFromStart(b, *d, indexed, true);
  int differ = 0, lit = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      differ += plain.Get(x, y) != indexed.Get(x, y);
      lit += plain.Get(x, y) != 0;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 80 * 60 / 10);
  EXPECT_EQ(a.RaysReflected, b.RaysReflected);
  EXPECT_EQ(a.RaysRefracted, b.RaysRefracted);
  EXPECT_EQ(a.RaysDiffuse, b.RaysDiffuse);
  EXPECT_GT(a.RaysRefracted, 0);
}

// A small drawing: a bol at z = 100, another at z = 1e308 and a lamp.  The
// far bol's box is beyond what the hierarchy can hold: it is tried on every
// search, where no ray ever meets it, and the picture is the near bol's
// alone, with the hierarchy and without.
TEST_F(Pictures, ABolTooFarToBoundIsNeverMetAndTheRestIsTraced) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  ASSERT_EQ(d->Load(DAXEL_FIXTURES "/far_bol.3d"), 1);
  ASSERT_EQ(d->BolCount, 2);
  ASSERT_EQ(d->BolList[2]->Center.z, 1e308);
  auto alone = EmptyDrawing();
  const TBolObject& near = *d->BolList[1];
  alone->AddBol(near.Center.x, near.Center.y, near.Center.z, near.Radius, near.Attributes, near.Color, near.BolType);
  const TBolObject& lamp = *d->LightList[1];
  alone->AddLight(lamp.Center.x, lamp.Center.y, lamp.Center.z, lamp.Radius, lamp.Color);
  d = Traced(std::move(d));
  alone = Traced(std::move(alone));

  renderlib::THitIndex index;
  index.Build(*d);
  EXPECT_EQ(index.IndexedCount(), 1u);
  EXPECT_EQ(index.AlwaysTriedCount(), 1u);

  auto picture = [](TDrawing& drawing, bool indexed) {
    TTracer tracer;
    platform::Surface image(40, 30);
    TraceFromStart(tracer, drawing, image, indexed);
    return image;
  };
  const platform::Surface indexed = picture(*d, true), plain = picture(*d, false), expected = picture(*alone, true);
  int differ = 0, lit = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      differ += indexed.Get(x, y) != expected.Get(x, y) || plain.Get(x, y) != expected.Get(x, y);
      lit += expected.Get(x, y) != 0;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 40 * 30 / 20);
}

// A pixel traced a little at a time, as the timed trace does when its
// pixels are costly, comes out as the pixel traced at once: the same
// colours, counters and random draws, whatever the budget of each part;
// and a part ends within one lamp batch of searches of its budget.
TEST_F(Pictures, APixelTracedInPartsIsThePixelTracedAtOnce) {
  std::mt19937 rng(5);
  auto d = Traced(testing::ScatteredDrawing(rng, 40));
  // Six lamps, more than the lighting takes in one go.
  for (int k = 0; k < 4; ++k) d->AddLight(-200 + 130 * k, -150, 900 + 60 * k, 15, RGB(200, 200, 255));
  d->Walls.UseFloor = d->Walls.UseBack = d->Walls.UseLeft = 1;
  d->Walls.BackAttributes = Material(0.5f, 0.8f);
  for (std::int32_t i = 1; i <= d->BolCount; ++i) d->BolList[i]->Attributes = Material(0.3f, 0.6f, 0.5f, 0.1f, 0, 0, 5);
  // Every eighth pixel of a 160 x 120 picture.
  constexpr int kW = 20, kH = 15;
  auto at = [](int i) { return std::int16_t(8 * i); };
  const std::int64_t overshoot = testing::PartOvershoot(*d);

  TTracer whole;
  whole.SetDrawing(d.get());
  platform::Surface expected(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) expected.Set(x, y, whole.TracePixel(at(x), at(y), 80, 60, 150).Ref());
  const std::uint32_t seed = renderlib::ProgramRandom().Seed();
  ASSERT_GT(whole.RaysRefracted, 0);

  for (const std::int64_t budget : {std::int64_t(1), std::int64_t(60), std::int64_t(5000)}) {
    SCOPED_TRACE(budget);
    RestartTrace();
    TTracer parts;
    parts.SetDrawing(d.get());
    int calls = 0, differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        parts.BeginPixel(at(x), at(y), 80, 60, 150);
        for (;;) {
          const std::int64_t until = parts.Work() + budget;
          ++calls;
          if (parts.TracePixelUntil(until)) break;
          ASSERT_TRUE(parts.PixelUnderWay());
          ASSERT_LE(parts.Work() - until, overshoot);
        }
        differ += parts.FinishPixel().Ref() != expected.Get(x, y);
      }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(parts.RaysReflected, whole.RaysReflected);
    EXPECT_EQ(parts.RaysRefracted, whole.RaysRefracted);
    EXPECT_EQ(parts.RaysDiffuse, whole.RaysDiffuse);
    EXPECT_EQ(renderlib::ProgramRandom().Seed(), seed);
    // The smallest budget stops after every search: each hit's step and
    // both batches of its lamps in a part of their own.
    if (budget == 1) {
      EXPECT_GE(calls, 3 * whole.RaysReflected);
    }
  }
}

// A pixel under way when the drawing is replaced is dropped with its rays:
// it begins again on the new drawing.
TEST_F(Pictures, ANewDrawingDropsThePixelUnderWay) {
  auto d = Room();
  TTracer tracer;
  tracer.SetDrawing(d.get());
  const TPixel expected = tracer.TracePixel(40, 50, 64, 48, 150);
  tracer.BeginPixel(40, 50, 64, 48, 150);
  EXPECT_FALSE(tracer.TracePixelUntil(tracer.Work() + 1));
  EXPECT_GT(tracer.RayPool.Count, 0);
  tracer.SetDrawing(d.get());
  EXPECT_FALSE(tracer.PixelUnderWay());
  EXPECT_EQ(tracer.RayPool.Count, 0);
  // From the random draws the first trace of it had.
  RestartTrace();
  EXPECT_EQ(tracer.TracePixel(40, 50, 64, 48, 150).Ref(), expected.Ref());
}

}  // namespace
}  // namespace trace
