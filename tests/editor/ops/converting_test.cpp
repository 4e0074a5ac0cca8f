// Converting objects between kinds and splitting them.
#include "editor/ops/converting.h"

#include <cmath>
#include <functional>

#include "ops_test_support.h"
#include "scene/allocation.h"
#include "testing/modal_responder.h"

namespace editor::ops {
namespace {

using namespace testing;
using platform::testing::ModalResponder;

// Adds one object of each convertible kind (bar, triangle, box, solid box, bol, rect, line) all
// around the origin; the tests call it twice so every source kind holds exactly two records.
void AddOneOfEach(TDrawing& d) {
  AddBar(d, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0});
  AddTriangle(d, {0, 0, 0}, {10, 0, 0}, {0, 10, 0});
  AddBox(d, {0, 0, 0}, 10);
  AddBox(d, {0, 0, 0}, 10, true);
  d.AddBol(0, 0, 0, 5, Material(), 1, BOL_WHOLE);
  AddRect(d, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0});
  AddLine(d, {0, 0, 0}, {10, 10, 10});
}

TEST(Convert, EachSourceBecomesItsNumberOfPieces) {
  using Count = std::int32_t TDrawing::*;
  const struct {
    const char* name;
    void (*convert)(TDrawing*, std::int16_t);
    Count source, target;
    int pieces;
  } cases[] = {
      {"bars to triangles", ConvertBarsToTriangles, &TDrawing::BarCount, &TDrawing::TriangleCount, 2},
      {"split triangles", SplitTriangles, &TDrawing::TriangleCount, &TDrawing::TriangleCount, 2},
      {"split bars", SplitBars, &TDrawing::BarCount, &TDrawing::BarCount, 4},
      {"boxes to lines", ConvertBoxesToLines, &TDrawing::BoxCount, &TDrawing::LinesCount, 12},
      {"bars to lines", ConvertBarsToLines, &TDrawing::BarCount, &TDrawing::LinesCount, 4},
      {"bols to lines", ConvertBolsToLines, &TDrawing::BolCount, &TDrawing::LinesCount, 338},
      {"rects to lines", ConvertRectanglesToLines, &TDrawing::RectCount, &TDrawing::LinesCount, 4},
      {"solid boxes to lines", ConvertSolidBoxesToLines, &TDrawing::SolidBoxCount, &TDrawing::LinesCount, 12},
      {"triangles to lines", ConvertTrianglesToLines, &TDrawing::TriangleCount, &TDrawing::LinesCount, 3},
      {"rects to points", ConvertRectanglesToPoints, &TDrawing::RectCount, &TDrawing::PointCount, 20},
      {"lines to points", ConvertLinesToPoints, &TDrawing::LinesCount, &TDrawing::PointCount, 5},
      {"bols to points", ConvertBolsToPoints, &TDrawing::BolCount, &TDrawing::PointCount, 1352},
      {"bars to points", ConvertBarsToPoints, &TDrawing::BarCount, &TDrawing::PointCount, 1681},
      {"solid boxes to bars", ConvertSolidBoxesToBars, &TDrawing::SolidBoxCount, &TDrawing::BarCount, 6},
  };
  for (const auto& c : cases) {
    auto d = Drawing();
    AddOneOfEach(*d);
    AddOneOfEach(*d);
    // Taken before converting, because the target kind already has records of its own; e.g. rects
    // to lines starts from the 2 lines AddOneOfEach added, so 2 + 2 * 4 = 10 lines are expected.
    const std::int32_t before = (*d).*c.target;
    // The second argument 1 converts every record of the source kind; 0 converts only the selected
    // ones.
    c.convert(d.get(), 1);
    // For the splits the originals are removed and only their pieces remain, so two triangles
    // split in 2 give exactly 4.
    if (c.source == c.target) {
      EXPECT_EQ((*d).*c.target, 2 * c.pieces) << c.name;
    } else {
      EXPECT_EQ((*d).*c.source, 0) << c.name;
      EXPECT_EQ((*d).*c.target, before + 2 * c.pieces) << c.name;
    }
  }
}

TEST(Convert, PiecesHaveTheSourcesGeometryAttributesAndColour) {
  auto d = Drawing();
  AddBar(*d, {0, 0, 0}, {4, 0, 0}, {4, 8, 0}, {0, 8, 2}, 3, 0x123456);
  // The second triangle takes corners c2, c3, c0 of the bar, and the source's texture and colour,
  // but not its selection.
  ConvertBarsToTriangles(d.get(), 1);
  ASSERT_EQ(d->TriangleCount, 2);
  const auto& t2 = d->TriangleList[2]->Corner;
  EXPECT_TRUE(Same(t2[0], {4, 8, 0}));
  EXPECT_TRUE(Same(t2[1], {0, 8, 2}));
  EXPECT_TRUE(Same(t2[2], {0, 0, 0}));
  EXPECT_EQ(d->TriangleList[2]->Attributes.Texture, 3);
  EXPECT_EQ(d->TriangleList[2]->Color, 0x123456u);
  EXPECT_EQ(d->TriangleList[2]->Selected, 0);

  SplitTriangles(d.get(), 1);  // (m, c0, c1) and (c2, c0, m), m the midpoint of c1, c2
  ASSERT_EQ(d->TriangleCount, 4);
  const auto& s = d->TriangleList[3]->Corner;  // first half of the first triangle (0, 4, 4 8)
  // Worked: m is the midpoint of (4, 0, 0) and (4, 8, 0), which is (4, 4, 0), followed by c0 = (0,
  // 0, 0) and c1 = (4, 0, 0).
  EXPECT_TRUE(Same(s[0], {4, 4, 0}));
  EXPECT_TRUE(Same(s[1], {0, 0, 0}));
  EXPECT_TRUE(Same(s[2], {4, 0, 0}));

  auto bars = Drawing();
  AddBar(*bars, {0, 0, 0}, {4, 0, 0}, {4, 8, 0}, {0, 8, 0});
  SplitBars(bars.get(), 1);
  ASSERT_EQ(bars->BarCount, 4);
  const auto& q = bars->BarList[4]->Corner;  // the third piece (c2, m12, m, m23)
  // Worked: c2 is (4, 8, 0), m12 the midpoint of (4, 0, 0) and (4, 8, 0), m the centre (2, 4, 0),
  // and m23 the midpoint of (4, 8, 0) and (0, 8, 0).
  EXPECT_TRUE(Same(q[0], {4, 8, 0}));
  EXPECT_TRUE(Same(q[1], {4, 4, 0}));
  EXPECT_TRUE(Same(q[2], {2, 4, 0}));
  EXPECT_TRUE(Same(q[3], {2, 8, 0}));
}

TEST(Convert, SinglePrecisionGridsReachTheFarEdges) {
  auto d = Drawing();
  AddBar(*d, {1, 2, 3}, {41, 2, 3}, {41, 82, 3}, {1, 82, 3});
  ConvertBarsToPoints(d.get(), 1);
  // The grid has 41 values along each side, matching the 1681 points of the table.
  ASSERT_EQ(d->PointCount, 41 * 41);
  const TVector3D& last = d->PointList[d->PointCount]->Position;  // a and b at their 41st value
  EXPECT_NEAR(last.x, 41, 1e-4);
  EXPECT_NEAR(last.y, 82, 1e-4);
  // Compared in single precision: the float steps must give exactly 2 + 80 * 0.025 on the grid's
  // second point.
  EXPECT_EQ(float(d->PointList[2]->Position.y), 2.0f + 80.0f * 0.025f);

  auto lines = Drawing();
  AddLine(*lines, {0, 0, 0}, {8, -4, 0.1});
  ConvertLinesToPoints(lines.get(), 1);
  ASSERT_EQ(lines->PointCount, 5);
  EXPECT_EQ(lines->PointList[5]->Position.x, 8);
  // The end is stored through a float, so its z equals 0.1 rounded to float, not the double 0.1.
  EXPECT_EQ(lines->PointList[5]->Position.z, double(0.1f));  // widened from a float
}

TEST(Convert, TheWireSphereStartsWithSegmentsOfNoLength) {
  auto d = Drawing();
  d->AddBol(1, 2, 3, 5, Material(), 1, BOL_WHOLE);
  ConvertBolsToLines(d.get(), 1);
  ASSERT_EQ(d->LinesCount, 338);
  int empty = 0;
  for (std::int32_t i = 1; i <= d->LinesCount; ++i)
    if (Same(d->LinesList[i]->Start, d->LinesList[i]->End)) ++empty;
  // 26 of the 338 segments start and end at the same point, among them the first ones.
  EXPECT_EQ(empty, 26);
  EXPECT_TRUE(Same(d->LinesList[1]->Start, {1, 2, 8}));  // P(0, v) is the top of the sphere
  EXPECT_TRUE(Same(d->LinesList[2]->Start, {1, 7, 3}));  // Q(0, v)
}

TEST(Convert, CorrectModeConvertsAndDeletesExactlyTheSelected) {
  auto d = Drawing();
  for (double x : {0.0, 100.0, 200.0}) AddBar(*d, {x, 0, 0}, {x + 4, 0, 0}, {x + 4, 8, 0}, {x, 8, 0});
  d->BarList[2]->Selected = 1;
  // Only bar 2 is split; its 4 pieces join the two unselected bars, giving 6.
  SplitBars(d.get(), 0);
  ASSERT_EQ(d->BarCount, 6);
  EXPECT_EQ(d->BarList[1]->Corner[0].x, 0);
  EXPECT_EQ(d->BarList[3]->Corner[0].x, 200);
  // The pieces come out unselected, so a second selected-only split changes nothing.
  SplitBars(d.get(), 0);  // the pieces are not selected
  EXPECT_EQ(d->BarCount, 6);

  // The last bar, moved into the first freed slot, is deleted too.
  auto e = Drawing();
  for (double x : {0.0, 100.0, 200.0}) AddBar(*e, {x, 0, 0}, {x + 4, 0, 0}, {x + 4, 8, 0}, {x, 8, 0});
  e->BarList[1]->Selected = 1;
  // Any nonzero Selected value counts, so bars 1 and 3 are both converted into 8 lines and only
  // the bar at x = 100 remains.
  e->BarList[3]->Selected = 2;
  ConvertBarsToLines(e.get(), 0);
  ASSERT_EQ(e->BarCount, 1);
  EXPECT_EQ(e->BarList[1]->Corner[0].x, 100);
  EXPECT_EQ(e->LinesCount, 8);
}

TEST(Convert, ASourceWhosePiecesCouldNotAllBeAddedKeepsItsPlace) {
  auto d = Drawing();
  AddBar(*d, {0, 0, 0}, {4, 0, 0}, {4, 8, 0}, {0, 8, 0});
  AddBar(*d, {100, 0, 0}, {104, 0, 0}, {104, 8, 0}, {100, 8, 0});
  // The second allocation fails, which is the first bar's second triangle; the 0 call follows the
  // convert.
  scene::FailNthAllocation(2);  // the first bar's second triangle
  ConvertBarsToTriangles(d.get(), 1);
  scene::FailNthAllocation(0);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not allocate a new Triangle");
  // The first bar keeps its place and none of its triangles stay, while the second bar at x = 100
  // still converts into both triangles.
  ASSERT_EQ(d->BarCount, 1);
  EXPECT_EQ(d->BarList[1]->Corner[0].x, 0);
  ASSERT_EQ(d->TriangleCount, 2);
  EXPECT_EQ(d->TriangleList[1]->Corner[0].x, 100);
}

TEST(Convert, SolidBoxesWithAnyFlagSetAreConvertedOnce) {
  auto d = Drawing();
  AddBox(*d, {0, 0, 0}, 10, true);
  AddBox(*d, {50, 0, 0}, 10, true);
  // A Selected of 2 still converts the box once into 6 bars, and the other box stays.
  d->SolidBoxList[1]->Selected = 2;
  ConvertSolidBoxesToBars(d.get(), 0);
  EXPECT_EQ(d->SolidBoxCount, 1);
  EXPECT_EQ(d->SolidBoxList[1]->Corner[0].x, 50);
  EXPECT_EQ(d->BarCount, 6);
}

TEST(Convert, NothingToConvertShowsNothingButBoxesToPointsAlwaysWarns) {
  auto d = Drawing();
  // On an empty drawing each convert finds nothing and shows no message box.
  for (auto convert : {ConvertBarsToTriangles, SplitBars, ConvertBolsToPoints, ConvertLinesToPoints})
    convert(d.get(), 1);
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
  AddBox(*d, {0, 0, 0}, 10);
  // Boxes to points reports NotImplemented instead of showing a box itself, and leaves the box and
  // point counts as they were.
  EXPECT_EQ(ConvertBoxesToPoints(d.get(), 1), TConvertOutcome::NotImplemented);
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty()) << "the caller says so";
  EXPECT_EQ(d->BoxCount, 1);
  EXPECT_EQ(d->PointCount, 0);
}

}  // namespace
}  // namespace editor::ops
