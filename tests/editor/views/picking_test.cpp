// Picking in Correct mode and stepping with the right button: which kinds
// a press toggles, once each and strictly inside the tolerance, bols and
// lamps never; any tolerance the options record may hold; no redraw when
// nothing toggled; and the step's sign on each axis in both edit modes and
// both cursor rules.
#include <cmath>
#include <limits>
#include <string>

#include "tests/editor/views/gesture_support.h"

namespace editor::testing {
namespace {

using platform::testing::Button;

class Picking : public GestureTest {
 protected:
  // The cursor of a move to (300, 250): (25, 38, 10).
  static constexpr TVector3D kC{25, 38, 10};

  // One object of each pickable kind with one vertex at c + offset, the
  // others far away; a bol and a lamp right at c.
  void Fill(const TVector3D& offset) {
    TDrawing& d = drawing();
    d.Clear();
    const TVector3D v{kC.x + offset.x, kC.y + offset.y, kC.z + offset.z};
    const double f = 500;
    d.AddDisc(v.x + f, v.y, v.z, 5, {}, 1, 0, 0, 1);  // a rim point of radius 5 reaches...
    d.DiscList[1]->Rim[3] = v;                         // ...the vertex
    d.AddTriangle(f, f, f, v.x, v.y, v.z, -f, f, f, {}, 1);
    d.AddLines(f, f, f, v.x, v.y, v.z, {}, 1);
    d.AddRect(f, f, f, f, -f, f, v.x, v.y, v.z, -f, f, f, {}, 1);
    d.AddBar(v.x, v.y, v.z, f, -f, f, f, f, f, -f, f, f, {}, 1);
    double box[24];
    for (int k = 0; k < 24; ++k) box[k] = f;
    box[15] = v.x, box[16] = v.y, box[17] = v.z;
    d.AddBox(box, {}, 1);
    d.AddSolidBox(box, {}, 1);
    d.AddPoint(v.x, v.y, v.z, {}, 1);
    d.AddBitmap(1, 1, {}, f, f, f, v.x, v.y, v.z, f, -f, f, -f, f, f, "b");
    d.AddTag(v.x, v.y, v.z, "t");
    d.AddBol(kC.x, kC.y, kC.z, 20, {}, 1, BOL_WHOLE);
    d.AddLight(kC.x, kC.y, kC.z, 20, 1);
    // Far from everything: one of each kind that is never picked.
    d.AddPoint(-f, -f, -f, {}, 1);
    d.AddLines(-f, -f, -f, -f, f, -f, {}, 1);
  }
  int Selected() const {
    const TDrawing& d = drawing();
    return d.DiscList[1]->Selected + d.TriangleList[1]->Selected + d.LinesList[1]->Selected + d.RectList[1]->Selected +
           d.BarList[1]->Selected + d.BoxList[1]->Selected + d.SolidBoxList[1]->Selected + d.PointList[1]->Selected +
           d.BitmapList[1]->Selected + d.TagList[1]->Selected;
  }
  int Untouched() const {
    const TDrawing& d = drawing();
    return d.BolList[1]->Selected + d.LightList[1]->Selected + d.PointList[2]->Selected + d.LinesList[2]->Selected;
  }
  void Click(int x, int y) {
    MoveIn(View(), x, y);
    Down(x, y);
    Up(x, y);
  }
};

TEST_F(Picking, APressTogglesEveryKindNearTheCursorOnceAndBolsNever) {
  Use(DRAW_BAR, 0, kCorrectMode);
  struct Case {
    TVector3D offset;
    int toggled;
  };
  // Strictly inside the cube of 10 on every axis, or not at all.
  const Case cases[] = {{{0, 0, 0}, 10},     {{9.99, -9.99, 9.99}, 10}, {{10, 0, 0}, 0},
                        {{0, -10, 0}, 0},    {{0, 0, 10.5}, 0},         {{-9.5, 0, 0}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y) + ", " + std::to_string(c.offset.z));
    Fill(c.offset);
    Click(300, 250);
    EXPECT_EQ(Selected(), c.toggled);
    EXPECT_EQ(Untouched(), 0);
    // A second press at the same place toggles them back.
    Click(300, 250);
    EXPECT_EQ(Selected(), 0);
  }
  // Several vertices of one object in the cube: still toggled once.
  drawing().BarList[1]->Corner[1] = kC;
  drawing().BarList[1]->Corner[2] = kC;
  Click(300, 250);
  EXPECT_EQ(drawing().BarList[1]->Selected, 1);
  EXPECT_EQ(drawing().Modified, 1) << "the selection is part of the drawing";
}

TEST_F(Picking, AnyToleranceFromTheOptionsIsTakenWithinSixteenBits) {
  Use(DRAW_BAR, 0, kCorrectMode);
  struct Case {
    double tolerance;
    bool far;  // whether a vertex 20000 away on each axis is picked
    bool near;
  };
  const Case cases[] = {{10.9, false, true},       {1e9, true, true},   {65546.0, true, true},
                        {-1e9, false, false},      {0.0, false, false}, {std::nan(""), false, false},
                        {std::numeric_limits<double>::infinity(), true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tolerance);
    Fill({20000, 20000, 20000});
    drawing().AddPoint(kC.x + 5, kC.y, kC.z, {}, 1);
    frame()->Options.PickTolerance = c.tolerance;
    Click(300, 250);
    EXPECT_EQ(drawing().PointList[1]->Selected, c.far ? 1 : 0);
    EXPECT_EQ(drawing().PointList[3]->Selected, c.near ? 1 : 0);
  }
}

TEST_F(Picking, APressThatTogglesNothingRedrawsOnlyAtTheRelease) {
  Use(DRAW_BAR, 0, kCorrectMode);
  Fill({0, 0, 0});
  view().RedrawView();
  for (int x : {100, 300}) {
    SCOPED_TRACE(x);
    MoveIn(View(), x, 250);
    HDC dc = GetDC(View());
    SetPixel(dc, 3, 3, RGB(255, 0, 0));
    ReleaseDC(View(), dc);
    Down(x, 250);
    EXPECT_EQ(ClientPicture(View()).Get(3, 3), x == 300 ? RGB(0, 0, 0) : RGB(255, 0, 0));
    Up(x, 250);
    EXPECT_EQ(ClientPicture(View()).Get(3, 3), RGB(0, 0, 0));
  }
}

TEST_F(Picking, TheRightButtonStepsAgainstTheCursorsSignOnEachAxis) {
  struct Case {
    int x, y;
    std::int16_t drawPos;
    TVector3D step;  // of every object stepped
  };
  // Screen plane: cursor (x - 275, y - 212, 10); plane: (x - 275, 100,
  // 425 - y).  A coordinate of 0 counts as positive.
  const Case cases[] = {
      {100, 100, 0, {5, 5, -5}},   {275, 212, 0, {-5, -5, -5}}, {400, 300, 0, {-5, -5, -5}},
      {100, 300, 0, {5, -5, -5}},  {100, 100, 1, {5, -5, -5}},  {400, 390, 1, {-5, -5, -5}},
      {274, 300, 1, {5, -5, -5}},
  };
  for (std::int16_t mode : {kEditMode, kCorrectMode})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + ", DrawPos " + std::to_string(c.drawPos) +
                   (mode == kEditMode ? ", Edit" : ", Correct"));
      drawing().Clear();
      drawing().AddPoint(1, 2, 3, {}, 1);
      drawing().AddPoint(1, 2, 3, {}, 1);
      drawing().PointList[2]->Selected = 1;
      drawing().Modified = 0;
      Use(DRAW_BAR, c.drawPos, mode);
      MoveIn(View(), 275, 212);
      MouseIn(View(), c.x, c.y, Mouse::Down, Button::Right);
      MouseIn(View(), c.x, c.y, Mouse::Up, Button::Right);
      for (int i : {1, 2}) {
        const bool stepped = mode == kEditMode || i == 2;
        const TVector3D& p = drawing().PointList[i]->Position;
        ExpectAt(p, stepped ? TVector3D{1 + c.step.x, 2 + c.step.y, 3 + c.step.z} : TVector3D{1, 2, 3}, "point");
      }
      EXPECT_EQ(drawing().Modified, 1);
    }
  // In Correct mode with nothing selected nothing moves, and the drawing
  // has not changed; the views are redrawn all the same.
  drawing().PointList[2]->Selected = 0;
  drawing().Modified = 0;
  HDC dc = GetDC(View());
  SetPixel(dc, 3, 3, RGB(255, 0, 0));
  ReleaseDC(View(), dc);
  MouseIn(View(), 100, 100, Mouse::Down, Button::Right);
  EXPECT_EQ(drawing().Modified, 0);
  EXPECT_EQ(ClientPicture(View()).Get(3, 3), RGB(0, 0, 0));
}

}  // namespace
}  // namespace editor::testing
