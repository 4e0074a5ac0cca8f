// The nearest-hit search: its order and ties, the outputs it hands back,
// and the hierarchy that must answer exactly as the plain search does.
#include "renderlib/nearest_hit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "renderlib/hit_index.h"
#include "renderlib/scene_preparation.h"
#include "renderlib/sphere_within.h"
#include "trace_test_support.h"

namespace trace {
namespace {

using renderlib::kNoHit;
using renderlib::TExtendedVector;
using renderlib::TRay;
using testing::Answer;
using testing::EmptyDrawing;
using testing::ExpectSameAnswer;
using testing::Material;
using testing::Indexed;
using testing::Plain;
using testing::Ray;

TEST(NearestHit, FindsNothingInAnEmptyRoomWithTheWallsOff) {
  auto d = EmptyDrawing();
  const Answer a = Plain(Ray({0, 0, 0}, {0.1, 0.2, 0.97}), *d);
  EXPECT_EQ(a.kind, renderlib::HIT_NONE);
  EXPECT_EQ(a.t, kNoHit);
  EXPECT_EQ(a.index, -7);  // untouched
}

TEST(NearestHit, OfEqualDistancesTheCandidateTriedFirstWins) {
  auto d = EmptyDrawing();
  // A bol whose near point and a disc's plane both lie at t = 100 exactly.
  d->AddBol(0, 0, 110, 10, Material(), 0, BOL_WHOLE);
  const TRay ray = Ray({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Plain(ray, *d).kind, DRAW_BOL);
  d->AddDisc(0, 0, 100, 5, Material(), 0, 0, 0, 1);
  Answer a = Plain(ray, *d);
  EXPECT_EQ(a.kind, DRAW_DISC);
  EXPECT_EQ(a.t, 100);

  // Two bars in one place: the lower index.
  auto bars = EmptyDrawing();
  for (int i = 0; i < 2; ++i) bars->AddBar(-5, -5, 50, 5, -5, 50, 5, 5, 50, -5, 5, 50, Material(), 0);
  renderlib::PrepareScene(*bars);
  a = Plain(ray, *bars);
  EXPECT_EQ(a.kind, DRAW_BAR);
  EXPECT_EQ(a.index, 1);

  // The left-wall slot and the floor meet in one line: the wall is tried
  // first.  The floor alone gives the floor.
  auto room = EmptyDrawing();
  room->Walls.UseFloor = 1;
  room->Walls.UseLeft = 1;
  const double s = std::sqrt(0.5);
  const TRay corner = Ray({200, 0, 500}, {s, s, 0});
  EXPECT_EQ(Plain(corner, *room).kind, renderlib::HIT_LEFTWALL);
  room->Walls.UseLeft = 0;
  a = Plain(corner, *room);
  EXPECT_EQ(a.kind, renderlib::HIT_FLOOR);
  EXPECT_EQ(a.point.y, 300);
  // Parallel to the floor: nothing.
  EXPECT_EQ(Plain(Ray({0, 0, 0}, {0.6, 0, 0.8}), *room).kind, renderlib::HIT_NONE);
}

TEST(NearestHit, ReportsTheOutputsOfTheAcceptedCandidate) {
  auto d = EmptyDrawing();
  d->Walls.UseBack = 1;
  d->AddLight(0, 0, 1000, 10, 0);
  d->AddLight(0, 0, 500, 10, 0);
  Answer a = Plain(Ray({0, 0, 0}, {0, 0, 1}), *d);
  EXPECT_EQ(a.kind, DRAW_LIGHT);
  EXPECT_EQ(a.index, 2);
  EXPECT_NEAR(double(a.t), 490, 1e-9);

  // Two bitmaps: the first is hit at z = 200; the second's plane lies
  // nearer, at z = 100, but the ray passes beside its picture.
  auto b = EmptyDrawing();
  b->AddBitmap(4, 4, Material(), 0, 0, 200, 40, 0, 200, 40, 20, 200, 0, 20, 200, "a.bmp");
  b->AddBitmap(4, 4, Material(), 20, 0, 100, 40, 0, 100, 40, 20, 100, 20, 20, 100, "b.bmp");
  renderlib::PrepareScene(*b);
  a = Plain(Ray({10, 5, 0}, {0, 0, 1}), *b);
  EXPECT_EQ(a.kind, DRAW_BITMAP);
  EXPECT_EQ(a.index, 1);
  EXPECT_FLOAT_EQ(a.u, 0.25f);  // 10 of 40 along Edge1
  EXPECT_FLOAT_EQ(a.v, 0.25f);  // 5 of 20 along Edge2

  // The face pair of the solid box hit.
  auto box = EmptyDrawing();
  testing::AddSolidBox(*box, 0, 0, 100, 10, 10, 110, Material(), 0);
  renderlib::PrepareScene(*box);
  a = Plain(Ray({-20, 5, 95}, {1, 0, 0.4}), *box);
  EXPECT_EQ(a.kind, DRAW_SOLIDBOX);
  EXPECT_EQ(a.face, 1);
}

TEST(LampIsNearest, AgreesWithTheWholeSearch) {
  auto d = EmptyDrawing();
  d->AddLight(0, 0, 100, 10, 0);
  d->AddLight(0, 0, 200, 10, 0);
  d->AddBar(-5, -5, 150, 5, -5, 150, 5, 5, 150, -5, 5, 150, Material(), 0);
  renderlib::PrepareScene(*d);
  long double t = -1;
  EXPECT_TRUE(renderlib::LampIsNearest(Ray({0, 0, 0}, {0, 0, 1}), 1, *d, t));
  EXPECT_NEAR(double(t), 90, 1e-9);
  EXPECT_FALSE(renderlib::LampIsNearest(Ray({0, 0, 0}, {0, 0, 1}), 2, *d, t));   // behind lamp 1
  EXPECT_FALSE(renderlib::LampIsNearest(Ray({0, 0, 120}, {0, 0, 1}), 2, *d, t));  // behind the bar
  EXPECT_TRUE(renderlib::LampIsNearest(Ray({0, 0, 160}, {0, 0, 1}), 2, *d, t));
  EXPECT_FALSE(renderlib::LampIsNearest(Ray({0, 0, 0}, {0, 0, 1}), 3, *d, t));   // no such lamp
}

// Rays of every sort through a scattered scene: from the camera, from points
// in and around the objects, aimed at corners, rims and the outlines of bols
// from near and far, along the axes, and shorter or longer than 1 as rays
// leaving a body or reflected at a disc with a long normal are.
TEST(HitIndex, AnswersAsThePlainSearch) {
  std::mt19937 rng(20240611);
  for (int scene = 0; scene < 4; ++scene) {
    auto d = testing::ScatteredDrawing(rng, 150);
    renderlib::PrepareScene(*d);
    renderlib::ShiftScene(*d, renderlib::kSceneShift);
    d->Walls.UseFloor = d->Walls.UseSky = d->Walls.UseBack = d->Walls.UseLeft = d->Walls.UseRight = 1;
    renderlib::THitIndex index;
    index.Build(*d);
    EXPECT_GT(index.IndexedCount(), 100u);

    std::uniform_real_distribution<double> spread(-1, 1), in(-350, 350), far(-1e5, 1e5);
    auto unit = [&](double x, double y, double z, double length) {
      const double n = std::sqrt(x * x + y * y + z * z);
      return TVector3D{x / n * length, y / n * length, z / n * length};
    };
    // Points the rays are aimed at: corners and edge midpoints of the flat
    // objects, bols' outlines, discs' rims.
    std::vector<TVector3D> targets;
    for (std::int32_t i = 1; i <= d->BarCount; ++i) {
      const TBarObject& b = *d->BarList[i];
      for (const TVector3D& c : b.Corner) targets.push_back(c);
      targets.push_back({b.Corner[0].x + b.Edge1.x / 2, b.Corner[0].y + b.Edge1.y / 2, b.Corner[0].z + b.Edge1.z / 2});
    }
    for (std::int32_t i = 1; i <= d->TriangleCount; ++i)
      for (const TVector3D& c : d->TriangleList[i]->Corner) targets.push_back(c);
    for (std::int32_t i = 1; i <= d->SolidBoxCount; ++i)
      for (const TVector3D& c : d->SolidBoxList[i]->Corner) targets.push_back(c);
    for (std::int32_t i = 1; i <= d->DiscCount; ++i) {
      const TDiscObject& disc = *d->DiscList[i];
      targets.push_back(disc.Center);
    }
    for (std::int32_t i = 1; i <= d->LinesCount; ++i) targets.push_back(d->LinesList[i]->End);
    std::vector<const TBolObject*> bols;
    for (std::int32_t i = 1; i <= d->BolCount; ++i) bols.push_back(d->BolList[i]);

    for (int k = 0; k < 6000; ++k) {
      TRay ray;
      const int sort = k % 6;
      if (sort == 0) {  // a camera ray
        renderlib::InitCameraRay(ray, std::int16_t(rng() % 326), std::int16_t(rng() % 262), 163, 131, 150.0f);
      } else if (sort == 1) {  // anywhere, anywhere to
        ray = Ray({in(rng), in(rng), 1000 + in(rng)}, unit(spread(rng), spread(rng), spread(rng), 1));
      } else if (sort == 2 || sort == 3) {  // at a corner or rim, from near or far
        const TVector3D& p = targets[rng() % targets.size()];
        const TExtendedVector o = sort == 2 ? TExtendedVector{in(rng), in(rng), 1000 + in(rng)}
                                            : TExtendedVector{far(rng), far(rng), far(rng)};
        const double lengths[] = {1, 1, 0.6, 4};  // shorter leaving a body, longer off a disc
        const double length = lengths[rng() % 4];
        ray = Ray(o, unit(double(p.x - o.x), double(p.y - o.y), double(p.z - o.z), length));
      } else if (sort == 4) {  // grazing a bol's outline
        const TBolObject& b = *bols[rng() % bols.size()];
        const TExtendedVector o = rng() % 2 ? TExtendedVector{far(rng), far(rng), far(rng)}
                                            : TExtendedVector{in(rng), in(rng), 1000 + in(rng)};
        TVector3D to{double(b.Center.x - o.x), double(b.Center.y - o.y), double(b.Center.z - o.z)};
        const TVector3D side = unit(to.y, -to.x, spread(rng), b.Radius * (1 + 1e-4 * spread(rng)));
        ray = Ray(o, unit(to.x + side.x, to.y + side.y, to.z + side.z, 1));
      } else {  // along an axis, from a point of an object
        const TVector3D& p = targets[rng() % targets.size()];
        const int axis = int(rng() % 3);
        const double sign = rng() % 2 ? 1 : -1;
        ray = Ray({p.x + 1e-3, p.y - 2e-3, p.z + 3e-3},
                  {axis == 0 ? sign : 0.0, axis == 1 ? sign : 0.0, axis == 2 ? sign : 0.0});
      }
      ExpectSameAnswer(ray, *d, index);
      if (::testing::Test::HasFatalFailure()) return;
    }
    // Rays the hierarchy leaves to the plain search.
    ExpectSameAnswer(Ray({3e7, 0, 1000}, {-1, 0, 0}), *d, index);
    ExpectSameAnswer(Ray({0, 0, 0}, {0, 0, 5}), *d, index);
  }
}

// The node boxes tried eight at a time by AVX, four at a time by SSE2 and
// one after the other: the same boxes entered in the same order, so the
// same answers, hiders and work, ray by ray, whichever ways the processor
// and the build have.
TEST(HitIndex, PlainSlabsAnswerAsSse2Slabs) {
  using TSlabs = renderlib::THitIndex::TSlabs;
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> spread(-1, 1), in(-350, 350);
  for (int scene = 0; scene < 3; ++scene) {
    auto d = testing::ScatteredDrawing(rng, 400);
    renderlib::PrepareScene(*d);
    renderlib::ShiftScene(*d, renderlib::kSceneShift);
    d->Walls.UseFloor = d->Walls.UseBack = 1;
    renderlib::THitIndex plain, sse2, avx;
    plain.Build(*d);
    sse2.Build(*d);
    avx.Build(*d);
    plain.UseSlabs(TSlabs::Plain);
    sse2.UseSlabs(TSlabs::Sse2);
    avx.UseSlabs(TSlabs::Avx);
    for (int k = 0; k < 4000; ++k) {
      TRay ray;
      if (k % 2 == 0) {
        renderlib::InitCameraRay(ray, std::int16_t(rng() % 326), std::int16_t(rng() % 262), 163, 131, 150.0f);
      } else {
        ray = Ray({in(rng), in(rng), 1000 + in(rng)}, {spread(rng), spread(rng), spread(rng)});
        renderlib::NormalizeDirection(ray);
      }
      const Answer b = Indexed(ray, plain);
      const auto guess = plain.ObjectOf(b.kind, b.index);
      struct Lit {
        bool seen;
        long double t = -1;
        renderlib::THitIndex::Prim hider;
      };
      std::vector<Lit> lit(std::size_t(d->LightCount) + 1);
      for (std::int32_t s = 1; s <= d->LightCount; ++s) {
        const long double lamp = renderlib::IntersectLamp(ray, *d->LightList[s]);
        lit[std::size_t(s)].seen =
            plain.LampIsNearest(ray, s, lamp, lit[std::size_t(s)].t, guess, {}, &lit[std::size_t(s)].hider);
      }
      for (const renderlib::THitIndex* other : {&sse2, &avx}) {
        const Answer a = Indexed(ray, *other);
        ASSERT_EQ(a.kind, b.kind) << k;
        ASSERT_EQ(a.t, b.t) << k;
        ASSERT_EQ(a.index, b.index) << k;
        ASSERT_EQ(a.point.x, b.point.x) << k;
        ASSERT_EQ(a.point.y, b.point.y) << k;
        ASSERT_EQ(a.point.z, b.point.z) << k;
        ASSERT_EQ(a.u, b.u) << k;
        ASSERT_EQ(a.v, b.v) << k;
        ASSERT_EQ(a.face, b.face) << k;
        for (std::int32_t s = 1; s <= d->LightCount; ++s) {
          const long double lamp = renderlib::IntersectLamp(ray, *d->LightList[s]);
          long double t = -1;
          renderlib::THitIndex::Prim hider;
          ASSERT_EQ(other->LampIsNearest(ray, s, lamp, t, guess, {}, &hider), lit[std::size_t(s)].seen);
          ASSERT_EQ(t, lit[std::size_t(s)].t);
          ASSERT_EQ(hider.place, lit[std::size_t(s)].hider.place);
          ASSERT_EQ(hider.index, lit[std::size_t(s)].hider.index);
        }
        ASSERT_EQ(other->Work(), plain.Work()) << k;
      }
    }
  }
}

// Objects whose boxes reach beyond what the hierarchy's arithmetic holds
// (their centres, or the spread of the centres, past the largest double):
// each is tried on every search, and every search answers as the plain one.
TEST(HitIndex, ObjectsTooFarOutToBoundAreTriedOnEverySearch) {
  const struct {
    const char* name;
    void (*add)(TDrawing&);
  } cases[] = {
      {"a bol at z = 1e308", [](TDrawing& d) { d.AddBol(0, 0, 1e308, 10, Material(), 0, BOL_WHOLE); }},
      {"bols at x = -1.7e308 and 1.7e308",
       [](TDrawing& d) {
         d.AddBol(-1.7e308, 0, 0, 10, Material(), 0, BOL_WHOLE);
         d.AddBol(1.7e308, 0, 0, 10, Material(), 0, BOL_WHOLE);
       }},
      {"lines at y = -1.5e308 and 1.5e308",
       [](TDrawing& d) {
         for (const double y : {-1.5e308, 1.5e308}) d.AddLines(0, y, 0, 0, y + 1e300, 1e300, Material(), 0);
       }},
      {"a disc of radius 1e200", [](TDrawing& d) { d.AddDisc(0, 0, 0, 1e200, Material(), 0, 0, 0, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = EmptyDrawing();
    d->AddBol(0, 0, 100, 10, Material(), 0, BOL_WHOLE);
    d->AddBar(-30, -30, 50, 30, -30, 50, 30, 30, 50, -30, 30, 50, Material(), 0);
    d->AddLight(0, 50, -100, 10, 0);
    c.add(*d);
    renderlib::PrepareScene(*d);
    renderlib::ShiftScene(*d, renderlib::kSceneShift);
    renderlib::THitIndex index;
    index.Build(*d);
    EXPECT_EQ(index.IndexedCount(), 2u);
    EXPECT_GE(index.AlwaysTriedCount(), 1u);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int k = 0; k < 200; ++k) {
      TRay ray;
      if (k % 2 == 0) {
        renderlib::InitCameraRay(ray, std::int16_t(rng() % 326), std::int16_t(rng() % 262), 163, 131, 150.0f);
      } else {
        ray = Ray({0, 0, 1100}, {unit(rng), unit(rng), unit(rng)});
        renderlib::NormalizeDirection(ray);
      }
      ExpectSameAnswer(ray, *d, index);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Objects whose distances from the origin grow by half each: the
// surface-area split takes only the few farthest off at each level, which
// left to itself makes a tree of 144 levels, more than the search's stack
// holds a path of.
TEST(HitIndex, StaysShallowForObjectsAtGrowingDistances) {
  auto d = EmptyDrawing();
  double x = 1e-120;
  for (int i = 0; i < 1500; ++i, x *= 1.5) d->AddBol(x, 0, 1000, x / 100, Material(), 0, BOL_WHOLE);
  renderlib::PrepareScene(*d);
  renderlib::THitIndex index;
  index.Build(*d);
  EXPECT_LE(index.Depth(), 100);
  for (const double at : {1.0, 30.0, 5e3, 1e9, 1e19})
    ExpectSameAnswer(Ray({at * 1.001, 0, 0}, {0, 0, 1}), *d, index);
  ExpectSameAnswer(Ray({-1, 0, 1000}, {1, 0, 0}), *d, index);
}

// The doubles' answer that a bol lies beyond the best hit so far never
// contradicts its root: for origins held in extended precision off the
// doubles, far away, near the surface, inside and just past the root's
// least distance, rays that graze the sphere, and limits a few roundings
// either side of the root.  Plain cases are answered.
TEST(SphereBeyond, NeverContradictsTheRoot) {
  std::mt19937_64 rng(2024);
  std::uniform_real_distribution<double> unit(-1, 1), place(-1500, 1500), log(-3, 2.5);
  auto extended = [&](double x) { return (long double)x + (long double)x * 0x1p-58L * unit(rng); };
  int answered = 0;
  for (int k = 0; k < 200000; ++k) {
    const TVector3D center{place(rng), place(rng), 1000 + place(rng)};
    const double radius = std::pow(10.0, log(rng));
    // The origin: anywhere, or at a distance from the surface from far
    // within to a thousandth and less outside.
    TVector3D along{unit(rng), unit(rng), unit(rng)};
    const double size = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
    along = {along.x / size, along.y / size, along.z / size};
    const double offsets[] = {radius * 3 * unit(rng), 1e-3 * (1 + 1e-9 * unit(rng)), 1e-9 * unit(rng), -radius * 0.5,
                              radius * std::pow(10.0, -12 * std::fabs(unit(rng)))};
    const double off = k % 6 == 5 ? place(rng) : offsets[k % 5];
    const double reach = radius + off;
    TRay ray = Ray({extended(center.x + reach * along.x), extended(center.y + reach * along.y),
                    extended(center.z + reach * along.z)},
                   {unit(rng), unit(rng), unit(rng)});
    if (k % 3 == 0) {
      // Aimed past the centre by about the radius: a grazing ray.
      TVector3D side{unit(rng), unit(rng), unit(rng)};
      const double graze = radius * (1 + 1e-12 * unit(rng) * (k % 7));
      const TVector3D aim{center.x + graze * side.x - double(ray.Origin.x),
                          center.y + graze * side.y - double(ray.Origin.y),
                          center.z + graze * side.z - double(ray.Origin.z)};
      ray.Direction = aim;
    }
    renderlib::NormalizeDirection(ray);
    const double root = renderlib::SphereRoot(ray, center, radius);
    long double limits[] = {
        root, std::nextafter(root, 0.0), std::nextafter(root, 2e9), root * (1 - 1e-13), root * (1 + 1e-13),
        1e-3, std::fabs(place(rng)),     renderlib::kNoHit};
    const double o[3] = {double(ray.Origin.x), double(ray.Origin.y), double(ray.Origin.z)};
    const double slack = 0x1p-47 * std::max({std::fabs(o[0]), std::fabs(o[1]), std::fabs(o[2])});
    const renderlib::TSphereRay sphereRay(o, slack, ray.Direction);
    for (const long double limit : limits) {
      const bool beyond = renderlib::SphereBeyond(sphereRay, center, radius, limit);
      if (beyond) {
        ++answered;
        ASSERT_TRUE(root == kNoHit || root > limit) << k << " root " << root << " limit " << double(limit);
      }
    }
  }
  EXPECT_GT(answered, 100000);
}

}  // namespace
}  // namespace trace
