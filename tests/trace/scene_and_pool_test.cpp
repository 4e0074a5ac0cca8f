// Scene preparation and shift, and the ray pool.
#include <gtest/gtest.h>

#include "trace/ray_pool.h"
#include "renderlib/scene_preparation.h"
#include "trace_test_support.h"

namespace trace {
namespace {

using testing::EmptyDrawing;
using testing::Material;

// Compares each component with EXPECT_DOUBLE_EQ, so a value within a few units in the last place
// of the expected one passes; the edges and normals checked below come from PrepareScene's
// arithmetic.
void ExpectVector(const TVector3D& v, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(v.x, x);
  EXPECT_DOUBLE_EQ(v.y, y);
  EXPECT_DOUBLE_EQ(v.z, z);
}

// PrepareScene fills in what is derived from corners: edge vectors, normals from their cross
// product, and the line direction as end minus start without scaling.
TEST(PrepareScene, FillsEdgesAndNormals) {
  auto d = EmptyDrawing();
  // Corners (0,0,0), (10,0,0), (10,10,0), (0,10,0): Edge1 is the second corner minus the first,
  // and Edge2 the fourth minus the first.
  d->AddBar(0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, Material(), 0);
  // Edge3 is corner 1 minus corner 2, (-0.5, 0, 0), and Edge4 is corner 3 minus corner 2. The
  // cross product of (0.5,0,0) and (0,0.5,0) is (0,0,0.25).
  d->AddTriangle(0, 0, 0, 0.5, 0, 0, 0, 0.5, 0, Material(), 0);
  d->AddLines(1, 2, 3, 4, 6, 8, Material(), 0);
  testing::AddSolidBox(*d, 0, 0, 0, 10, 20, 30, Material(), 0);
  d->AddBitmap(4, 4, Material(), 0, 0, 0, 0, 8, 0, 6, 8, 0, 6, 0, 0, "p.bmp");
  renderlib::PrepareScene(*d);

  const TBarObject& bar = *d->BarList[1];
  ExpectVector(bar.Edge1, 10, 0, 0);
  ExpectVector(bar.Edge2, 0, 10, 0);
  ExpectVector(bar.Normal, 0, 0, 1);  // (0, 0, 100) scaled to length 1

  const TTriangleObject& tri = *d->TriangleList[1];
  ExpectVector(tri.Edge3, -0.5, 0, 0);
  ExpectVector(tri.Edge4, -0.5, 0.5, 0);
  ExpectVector(tri.Normal, 0, 0, 0.25);  // shorter than 1: left as it is

  // (4,6,8) minus (1,2,3).
  ExpectVector(d->LinesList[1]->Direction, 3, 4, 5);

  const TBoxObject& box = *d->SolidBoxList[1];
  // The box spans 10 by 20 by 30 from the origin, so its third edge runs along z by 30.
  ExpectVector(box.Edge[2], 0, 0, 30);
  ExpectVector(box.FaceNormal[0], 0, 0, 1);   // the faces z = 0 and z = 30
  ExpectVector(box.FaceNormal[1], -1, 0, 0);  // x = 0 and x = 10
  ExpectVector(box.FaceNormal[2], 0, -1, 0);  // y = 0 and y = 20

  ExpectVector(d->BitmapList[1]->Normal, 0, 0, -1);
}

// The shift adds to z of each traced kind and leaves the rectangle, the point and every normal
// alone.
TEST(ShiftScene, MovesWhatIsTracedAlongZ) {
  auto d = EmptyDrawing();
  d->AddBar(0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, Material(), 0);
  d->AddTriangle(0, 0, 1, 1, 0, 1, 0, 1, 1, Material(), 0);
  d->AddLines(0, 0, 2, 0, 0, 3, Material(), 0);
  testing::AddSolidBox(*d, 0, 0, 0, 1, 1, 1, Material(), 0);
  d->AddBol(0, 0, 5, 1, Material(), 0, BOL_WHOLE);
  d->AddLight(0, 0, 6, 1, 0);
  d->AddDisc(0, 0, 7, 2, Material(), 0, 0, 0, 1);
  d->AddBitmap(1, 1, Material(), 0, 0, 8, 1, 0, 8, 1, 1, 8, 0, 1, 8, "p.bmp");
  d->AddRect(0, 0, 9, 1, 0, 9, 1, 1, 9, 0, 1, 9, Material(), 0);
  d->AddPoint(0, 0, 10, Material(), 0);
  renderlib::PrepareScene(*d);
  const TVector3D normalBefore = d->BarList[1]->Normal;
  renderlib::ShiftScene(*d, 1000.0);

  // The bar lies in z = 0, so every corner lands on exactly 1000.
  for (const TVector3D& c : d->BarList[1]->Corner) EXPECT_EQ(c.z, 1000);
  for (const TVector3D& c : d->TriangleList[1]->Corner) EXPECT_EQ(c.z, 1001);
  EXPECT_EQ(d->LinesList[1]->Start.z, 1002);
  EXPECT_EQ(d->LinesList[1]->End.z, 1003);
  // Corner 7 of the unit box sits at z = 1, one of the corners on the far face.
  EXPECT_EQ(d->SolidBoxList[1]->Corner[7].z, 1001);
  EXPECT_EQ(d->BolList[1]->Center.z, 1005);
  EXPECT_EQ(d->LightList[1]->Center.z, 1006);
  EXPECT_EQ(d->DiscList[1]->Center.z, 1007);
  for (const TVector3D& r : d->DiscList[1]->Rim) EXPECT_EQ(r.z, 1007);
  EXPECT_EQ(d->BitmapList[1]->Corner[3].z, 1008);
  // Not traced: not moved.  Differences stay valid.
  EXPECT_EQ(d->RectList[1]->Corner[0].z, 9);
  EXPECT_EQ(d->PointList[1]->Position.z, 10);
  // Moving along z is a translation, so a direction such as a normal keeps its value.
  EXPECT_EQ(d->BarList[1]->Normal.z, normalBefore.z);
}

// The pool's limit is its capacity less 10. Both push calls answer 1 on success and 0 once the
// limit is reached, and a refused push leaves Count as it was.
TEST(RayPool, TakesRaysUpToTenBelowItsCapacity) {
  TRayPool pool(5000);
  for (int i = 0; i < 4989; ++i) ASSERT_EQ(pool.PushRay(0, 0, 0, 0, 0, 1, {1, 1, 1}, 0, 0, 0), 1);
  EXPECT_EQ(pool.PushCameraRay(0, 0, 0, 0, 150), 1);  // the 4990th
  EXPECT_EQ(pool.Count, 4990);
  EXPECT_EQ(pool.PushRay(0, 0, 0, 0, 0, 1, {1, 1, 1}, 0, 0, 0), 0);
  EXPECT_EQ(pool.PushCameraRay(0, 0, 0, 0, 150), 0);
  EXPECT_EQ(pool.Count, 4990);
  // A second Clear on an empty pool keeps Count at 0.
  pool.Clear();
  pool.Clear();
  EXPECT_EQ(pool.Count, 0);
  // A slot used before is filled anew.
  ASSERT_EQ(pool.PushRay(1.5, 2, 3, 0, 1, 0, {10, 20, 30}, 1, 123, 1), 1);
  const renderlib::TRay& ray = pool.Ray(1);
  EXPECT_EQ(ray.Age, 123.0L);
  EXPECT_EQ(ray.Origin.x, 1.5L);
  EXPECT_EQ(ray.Direction.y, 1);
  EXPECT_EQ(ray.Weight.Green, 20);
  EXPECT_EQ(ray.LightCarrier, 1);
  EXPECT_EQ(ray.Inside, 1);
  // A camera ray starts with age 0, is no carrier, and weighs 256 in each colour.
  ASSERT_EQ(pool.PushCameraRay(10, 10, 10, 10, 150), 1);
  EXPECT_EQ(pool.Ray(2).Age, 0);
  EXPECT_EQ(pool.Ray(2).LightCarrier, 0);
  EXPECT_EQ(pool.Ray(2).Weight.Red, 256);

  // A capacity of 5 gives a limit of 5 - 10 = -5.
  TRayPool tiny(5);  // a limit below 1 takes nothing
  EXPECT_EQ(tiny.PushRay(0, 0, 0, 0, 0, 1, {1, 1, 1}, 0, 0, 0), 0);
}

}  // namespace
}  // namespace trace
