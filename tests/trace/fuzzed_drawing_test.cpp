// Drawings with hostile numbers in every field the tracer reads: not a
// number, infinities, zero and huge sizes, degenerate bars, triangles and
// boxes, bitmaps without pixels, unknown texture, mapping and bol ids.  The
// tracer must come through each with every pixel a colour, and the
// hierarchy must give the plain search's picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "trace/drawing_trace.h"
#include "trace/tracer.h"
#include "trace_test_support.h"
#include "winapi/surface.h"

namespace trace {
namespace {

// Seeded source of hostile values: a seed always gives the same sequence, so both tests rebuild
// the same drawings and a failing seed can be replayed.
class Hostile {
 public:
  explicit Hostile(std::uint32_t seed) : rng_(seed) {}

  // Mostly ordinary coordinates; now and then something that is not.
  double Real(double spread = 300) {
    static const double odd[] = {0.0,
                                 -0.0,
                                 -1e-12,
                                 1e300,
                                 -1e300,
                                 std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 500,
                                 300,
                                 1500};
    // One draw in eight, decided by a first rng_ call, takes an odd value picked by a second call.
    if (rng_() % 8 == 0) return odd[rng_() % std::size(odd)];
    return std::uniform_real_distribution<double>(-spread, spread)(rng_);
  }
  float Fraction() {
    static const float odd[] = {0, 1, -1, 2, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity()};
    if (rng_() % 8 == 0) return odd[rng_() % std::size(odd)];
    return std::uniform_real_distribution<float>(0, 1)(rng_);
  }
  std::int16_t Small(int lo, int hi) {
    // One draw in ten is a raw generator value cut to 16 bits, so ids outside every listed range
    // appear; the rest fall in lo to hi inclusive.
    if (rng_() % 10 == 0) return std::int16_t(rng_());
    return std::int16_t(lo + int(rng_() % unsigned(hi - lo + 1)));
  }
  TAttributes Attributes() {
    TAttributes a{};
    a.Texture = Small(0, 10);
    a.Mapping = Small(-1, 4);
    a.Roughness = Small(0, 20);
    a.Diffusity = Fraction();
    // Refraction is drawn for about one attribute set in three and is 0 otherwise.
    a.Refraction = rng_() % 3 == 0 ? Fraction() : 0;
    a.Reflection = Fraction();
    a.Absorption = Fraction();
    return a;
  }
  // All 32 bits are random, including the top byte that the output pixels must keep at zero.
  COLORREF Color() { return COLORREF(rng_()); }
  // A point, or now and then the same point again (degenerate edges).
  TVector3D Point(const TVector3D& near) {
    if (rng_() % 6 == 0) return near;
    return {near.x + Real(40), near.y + Real(40), near.z + Real(40)};
  }
  unsigned Next() { return rng_(); }

 private:
  std::mt19937 rng_;
};

std::unique_ptr<TDrawing> HostileDrawing(Hostile& h) {
  // Walls chosen side by side, five texture bitmaps, some with zero width or height, then 40
  // random objects.
  auto d = testing::EmptyDrawing();
  TWalls& w = d->Walls;
  // Now and then a wall; a room closed on five sides keeps every ray for
  // its 251 steps, which costs time and shows nothing more.
  auto use = [&h] { return std::int16_t(h.Next() % 4 == 0 ? 1 : h.Next() % 3 == 0 ? 2 : 0); };  // 2: not "on"
  w.UseFloor = use(), w.UseSky = use(), w.UseBack = use(), w.UseLeft = use(), w.UseRight = use();
  w.FloorAttributes = h.Attributes(), w.SkyAttributes = h.Attributes(), w.BackAttributes = h.Attributes();
  w.LeftAttributes = h.Attributes(), w.RightAttributes = h.Attributes();
  // Only these three wall colours are set; the others stay as EmptyDrawing leaves them.
  w.FloorColor = h.Color(), w.BackColor = h.Color(), w.LeftColor = h.Color();

  const int sizes[][2] = {{0, 0}, {1, 1}, {3, 0}, {0, 4}, {5, 3}};
  for (const auto& s : sizes) d->AddTextureBitmap(s[0], s[1], "t.gif");
  // Texture records sit at 1 to count; the pixel loops run no times for a zero width or height.
  for (std::int32_t k = 1; k <= d->TextureBitmapCount; ++k) {
    TBitmapObject& t = *d->TextureBitmapList[k];
    for (int x = 0; x < t.Width; ++x)
      for (int y = 0; y < t.Height; ++y) t.Columns[x][y] = h.Color();
  }

  for (int i = 0; i < 40; ++i) {
    const TVector3D c{h.Real(), h.Real(200), h.Real(400)};
    const TVector3D p1 = h.Point(c), p2 = h.Point(c), p3 = h.Point(c);
    // Remainders 0 to 7 pick the eight object kinds; 8 adds a light.
    switch (h.Next() % 9) {
      case 0:
        d->AddBar(c.x, c.y, c.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, h.Attributes(), h.Color());
        break;
      case 1:
        d->AddTriangle(c.x, c.y, c.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, h.Attributes(), h.Color());
        break;
      case 2:
        d->AddDisc(c.x, c.y, c.z, h.Real(30), h.Attributes(), h.Color(), h.Real(1), h.Real(1), h.Real(1));
        break;
      case 3:
        d->AddBol(c.x, c.y, c.z, h.Real(30), h.Attributes(), h.Color(), std::int16_t(h.Small(129, 165)));
        break;
      // The corners come from Point, so some can coincide and give a degenerate box.
      case 4: {
        double k[24];
        for (int j = 0; j < 8; ++j) {
          const TVector3D q = h.Point(c);
          k[j * 3] = q.x, k[j * 3 + 1] = q.y, k[j * 3 + 2] = q.z;
        }
        d->AddSolidBox(k, h.Attributes(), h.Color());
        break;
      }
      case 5:
        testing::AddSolidBox(*d, c.x, c.y, c.z, p1.x, p1.y, p1.z, h.Attributes(), h.Color());
        break;
      case 6:
        d->AddLines(c.x, c.y, c.z, p1.x, p1.y, p1.z, h.Attributes(), h.Color());
        break;
      case 7: {
        const int width = int(h.Next() % 4), height = int(h.Next() % 4);
        d->AddBitmap(width, height, h.Attributes(), c.x, c.y, c.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y,
                     p3.z, "b.bmp");
        // The record just added sits at index BitmapCount; a zero width or height leaves nothing
        // to fill.
        TBitmapObject& b = *d->BitmapList[d->BitmapCount];
        for (int x = 0; x < b.Width; ++x)
          for (int y = 0; y < b.Height; ++y) b.Columns[x][y] = h.Color();
        break;
      }
      default:
        d->AddLight(c.x, c.y, c.z, h.Real(30), h.Color());
        break;
    }
  }
  return d;
}

// Every pixel must stay at most 254 per channel with a zero top byte, although the input colours
// use all 32 bits. The tracer's ray pool must also be empty afterwards.
TEST(FuzzedDrawings, TraceToColours) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Hostile h(seed);
    auto d = HostileDrawing(h);
    // GetReadyToTrace runs before the tracer or the index reads the drawing.
    GetReadyToTrace(*d);
    TTracer tracer;
    // Status messages are dropped.
    tracer.ShowStatus = [](const std::string&) {};
    platform::Surface image(12, 9);
    TraceFromStart(tracer, *d, image);
    int outOfRange = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const COLORREF c = image.Get(x, y);
        outOfRange += GetRValue(c) > 254 || GetGValue(c) > 254 || GetBValue(c) > 254 || (c >> 24) != 0;
      }
    EXPECT_EQ(outOfRange, 0) << "seed " << seed;
    EXPECT_EQ(tracer.RayPool.Count, 0);
  }
}

// For each of 30 seeds, 150 rays are checked. Even ones are camera rays through a random pixel.
// Odd ones start at a random point with z between 600 and 1400 and take a random normalized
// direction. ExpectSameAnswer compares the index's hit with the plain search.
TEST(FuzzedDrawings, TheHierarchyAnswersAsThePlainSearch) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    Hostile h(seed);
    auto d = HostileDrawing(h);
    GetReadyToTrace(*d);
    renderlib::THitIndex index;
    index.Build(*d);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> in(-400, 400), unit(-1, 1);
    for (int k = 0; k < 150; ++k) {
      renderlib::TRay ray{};
      if (k % 2 == 0) {
        renderlib::InitCameraRay(ray, std::int16_t(rng() % 326), std::int16_t(rng() % 262), 163, 131, 150.0f);
      } else {
        ray.Origin = {in(rng), in(rng), 1000 + in(rng)};
        ray.Direction = {unit(rng), unit(rng), unit(rng)};
        renderlib::NormalizeDirection(ray);
      }
      testing::ExpectSameAnswer(ray, *d, index);
      // Stops at the first fatal mismatch and names the seed.
      ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace trace
