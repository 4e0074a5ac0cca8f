// The orthographic views: what each draws and in which order, drags in
// each view with each draw type (the object, its corners, the band, no
// residue), the error box, a release without a press, minimised and
// maximised views.
#include <gtest/gtest.h>

#include "tests/editor/app/frame_test_support.h"

namespace editor::testing {
namespace {

enum class Which { XY, ZY, ZX };
const char* NameOf(Which w) { return w == Which::XY ? "XY" : w == Which::ZY ? "ZY" : "ZX"; }

class OrthoViews : public EditorTest {
 protected:
  TEditOrtho& Ortho(Which w) const {
    TEditorFrame& f = *frame();
    return w == Which::XY ? static_cast<TEditOrtho&>(*f.XYView)
                          : w == Which::ZY ? static_cast<TEditOrtho&>(*f.ZYView) : static_cast<TEditOrtho&>(*f.ZXView);
  }
  // Opens one view (the three share their place).
  TEditOrtho& Open(Which w) {
    TEditOrtho& v = Ortho(w);
    ShowWindow(v.HWindow, SW_RESTORE);
    BringWindowToTop(v.HWindow);
    ProcessMessages();
    return v;
  }
  // A drawing point (x, y, z) as a view's (across, down, depth).
  static TVector3D Point(Which w, double a, double b, double depth) {
    switch (w) {
      case Which::XY: return {a, b, depth};
      case Which::ZY: return {depth, b, a};
      case Which::ZX: return {a, depth, b};
    }
    return {};
  }
};

// The client area of a restored view: 342 x 183, so its centre is (171, 91).
constexpr int kCx = 171, kCy = 91;

TEST_F(OrthoViews, DrawBoxesRectanglesBarsLinesAndPointsOnlyInTheirOrder) {
  TDrawing& d = drawing();
  TAttributes a{};
  for (Which w : {Which::XY, Which::ZY, Which::ZX}) {
    SCOPED_TRACE(NameOf(w));
    d.Clear();
    auto p = [&](double across, double down) { return Point(w, across, down, 7); };
    // A rectangle and a bar sharing their top edge, from (-60, -40) to (-20, 0).
    const TVector3D r0 = p(-60, -40), r1 = p(-20, -40), r2 = p(-20, 0), r3 = p(-60, 0);
    d.AddRect(r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z, r3.x, r3.y, r3.z, a, RGB(200, 0, 0));
    d.AddBar(r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z, r3.x, r3.y, r3.z, a, RGB(0, 200, 0));
    const TVector3D l0 = p(10, 10), l1 = p(60, 10), pt = p(30, 50);
    d.AddLines(l0.x, l0.y, l0.z, l1.x, l1.y, l1.z, a, RGB(0, 0, 200));
    d.AddPoint(pt.x, pt.y, pt.z, a, RGB(250, 250, 0));
    double box[24];
    for (int k = 0; k < 8; ++k) {
      const TVector3D c = p(100 + ((k == 1 || k == 2 || k == 5 || k == 6) ? 30 : 0), -60 + ((k % 4) >= 2 ? 30 : 0));
      box[3 * k] = c.x, box[3 * k + 1] = c.y, box[3 * k + 2] = c.z;
    }
    d.AddBox(box, a, RGB(0, 200, 200));
    // Kinds the views leave out.
    const TVector3D o = p(-100, 60);
    d.AddBol(o.x, o.y, o.z, 20, a, RGB(255, 255, 255), BOL_WHOLE);
    d.AddTriangle(o.x, o.y, o.z, o.x + 30, o.y, o.z, o.x, o.y + 20, o.z + 20, a, RGB(255, 255, 255));
    d.AddSolidBox(box, a, RGB(255, 255, 255));
    TEditOrtho& v = Open(w);
    v.Draw();
    const platform::Surface pic = ClientPicture(v.HWindow);
    // The shared edge shows the kind drawn later: bars after rectangles,
    // but before them in the ZX view.
    EXPECT_EQ(pic.Get(kCx - 40, kCy - 40), w == Which::ZX ? RGB(200, 0, 0) : RGB(0, 200, 0));
    EXPECT_EQ(pic.Get(kCx - 60, kCy - 20), w == Which::ZX ? RGB(200, 0, 0) : RGB(0, 200, 0));
    EXPECT_EQ(pic.Get(kCx - 40, kCy - 20), RGB(0, 200, 0));  // the bar's diagonals cross there
    EXPECT_EQ(pic.Get(kCx + 30, kCy + 10), RGB(0, 0, 200));
    EXPECT_EQ(pic.Get(kCx + 30, kCy + 50), RGB(250, 250, 0));
    EXPECT_EQ(pic.Get(kCx + 100, kCy - 45), RGB(0, 200, 200));
    EXPECT_EQ(pic.Get(kCx + 1, kCy + 1), RGB(0, 0, 0));
    int white = 0;
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) white += pic.Get(x, y) == RGB(255, 255, 255);
    EXPECT_EQ(white, 0);
    ShowWindow(v.HWindow, SW_MINIMIZE);
    ProcessMessages();
  }
}

TEST_F(OrthoViews, DragsMakeTheirObjectInTheViewsPlaneAtItsDepth) {
  // The perspective view's cursor moves the frame's cursor point; the
  // views keep the depth they were made with (0).
  MoveIn(view().HWindow, 300, 250);
  ASSERT_EQ(frame()->CursorPoint.z, 10);
  frame()->CurrentColor = RGB(11, 22, 33);
  frame()->CurrentAttributes.Roughness = 42;
  for (Which w : {Which::XY, Which::ZY, Which::ZX}) {
    for (std::int16_t type : {DRAW_LINES, DRAW_RECT, DRAW_BAR}) {
      SCOPED_TRACE(std::string(NameOf(w)) + ", draw type " + std::to_string(type));
      drawing().Clear();
      frame()->Options.DrawType = type;
      TEditOrtho& v = Open(w);
      v.Draw();
      const platform::Surface before = ClientPicture(v.HWindow);
      MouseIn(v.HWindow, 100, 50, platform::testing::Mouse::Down);
      MouseIn(v.HWindow, 150, 120, platform::testing::Mouse::Move);
      const bool band = type == DRAW_LINES || w == Which::XY;
      EXPECT_EQ(Differences(ClientPicture(v.HWindow), before) > 0, band);
      MouseIn(v.HWindow, 160, 130, platform::testing::Mouse::Move);
      MouseIn(v.HWindow, 160, 130, platform::testing::Mouse::Up);
      // About the client centre: from (-71, -41) to (-11, 39).
      const double sa = 100 - kCx, sb = 50 - kCy, ea = 160 - kCx, eb = 130 - kCy;
      const TDrawing& d = drawing();
      auto expectAt = [&](const TVector3D& got, double a, double b) {
        const TVector3D want = Point(w, a, b, 0);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.z, want.z);
      };
      if (type == DRAW_LINES) {
        ASSERT_EQ(d.LinesCount, 1);
        expectAt(d.LinesList[1]->Start, sa, sb);
        expectAt(d.LinesList[1]->End, ea, eb);
        EXPECT_EQ(d.LinesList[1]->Color, RGB(11, 22, 33));
        EXPECT_EQ(d.LinesList[1]->Attributes.Roughness, 42);
      } else if (type == DRAW_RECT) {
        ASSERT_EQ(d.RectCount, 1);
        const TVector3D* c = d.RectList[1]->Corner;
        expectAt(c[0], sa, sb);
        expectAt(c[2], ea, eb);
        // The XY view goes across first, the others down first.
        if (w == Which::XY) expectAt(c[1], ea, sb), expectAt(c[3], sa, eb);
        else expectAt(c[1], sa, eb), expectAt(c[3], ea, sb);
        EXPECT_EQ(d.RectList[1]->Color, RGB(11, 22, 33));
      } else {
        ASSERT_EQ(d.BarCount, 1);
        const TVector3D* c = d.BarList[1]->Corner;
        expectAt(c[0], sa, sb), expectAt(c[1], sa, eb), expectAt(c[2], ea, eb), expectAt(c[3], ea, sb);
      }
      // The views were redrawn: no band is left, and the new object shows.
      const platform::Surface after = ClientPicture(v.HWindow);
      v.Draw();
      EXPECT_EQ(Differences(ClientPicture(v.HWindow), after), 0);
      EXPECT_GT(Differences(after, before), 0);
      ShowWindow(v.HWindow, SW_MINIMIZE);
      ProcessMessages();
    }
  }
}

TEST_F(OrthoViews, AClickWithoutMovingMakesAnObjectOfOnePoint) {
  frame()->Options.DrawType = DRAW_BAR;
  TEditOrtho& v = Open(Which::XY);
  MouseIn(v.HWindow, 171, 91, platform::testing::Mouse::Down);
  MouseIn(v.HWindow, 171, 91, platform::testing::Mouse::Up);
  ASSERT_EQ(drawing().BarCount, 1);
  for (const TVector3D& c : drawing().BarList[1]->Corner) EXPECT_TRUE(c.x == 0 && c.y == 0 && c.z == 0);
}

TEST_F(OrthoViews, AnotherDrawTypeGetsTheErrorBoxAndNothing) {
  frame()->Options.DrawType = DRAW_POINT;
  TEditOrtho& v = Open(Which::ZY);
  MouseIn(v.HWindow, 40, 40, platform::testing::Mouse::Down);
  MouseIn(v.HWindow, 80, 60, platform::testing::Mouse::Move);
  MouseIn(v.HWindow, 80, 60, platform::testing::Mouse::Up);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, platform::MessageBoxKind::Bwcc);
  EXPECT_EQ(boxes[0].owner, v.HWindow);
  EXPECT_EQ(boxes[0].text, "\nEditXY -> Unrecognized drawtype ID\nIt maybe so that it is not yet implemented !");
  EXPECT_EQ(boxes[0].caption, "ERROR");
  EXPECT_EQ(boxes[0].style, 0u);
  EXPECT_EQ(drawing().PointCount + drawing().LinesCount + drawing().RectCount + drawing().BarCount, 0);
}

TEST_F(OrthoViews, AReleaseWithoutAPressInTheViewMakesNothing) {
  frame()->Options.DrawType = DRAW_LINES;
  TEditOrtho& v = Open(Which::XY);
  MouseIn(v.HWindow, 60, 60, platform::testing::Mouse::Up);
  EXPECT_EQ(drawing().LinesCount, 0);
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
}

TEST_F(OrthoViews, AMinimisedViewDrawsNothingAndAMaximisedOneFillsTheFrame) {
  TEditOrtho& v = Ortho(Which::XY);
  ASSERT_EQ(v.Iconic, 1);
  const platform::Surface icon = ClientPicture(v.HWindow);
  drawing().AddLines(-100, 0, 0, 100, 0, 0, {}, RGB(255, 0, 0));
  frame()->RedrawAllViews();
  EXPECT_EQ(Differences(ClientPicture(v.HWindow), icon), 0);
  ShowWindow(v.HWindow, SW_MAXIMIZE);
  ProcessMessages();
  EXPECT_EQ(v.Iconic, 0);
  RECT r;
  GetWindowRect(v.HWindow, &r);
  EXPECT_EQ(r.right - r.left, 750);
  EXPECT_EQ(r.bottom - r.top, 500);
  EXPECT_EQ(v.Attr.W, 350);  // the restored size is what it keeps
}

}  // namespace
}  // namespace editor::testing
