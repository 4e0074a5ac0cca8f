// The perspective view inside the editor: the wall dots of each wall, the
// show flags and ShowSelected, the 3D cursor (its text, its depth mode, no
// trace of its marks and dot), maximising, and the depth-sorted picture.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "editor/views/depth_sorted.h"
#include "tests/editor/app/frame_test_support.h"

namespace editor::testing {
namespace {

using Pixel = std::pair<int, int>;

class PerspectiveView : public EditorTest {
 protected:
  // Where the view puts a dot at (x, y, z): the projection about half the
  // view's outer size, 1000 and 1000 of the defaults.
  static Pixel Projected(double x, double y, double z) {
    // The picture centre is (275, 212) and the scale 1000; the depth z is measured from 1000 in
    // front of the z = 0 plane. For example (100, 0, 0) gives d = 1000 and lands at (375, 212),
    // while (100, 0, 1000) gives d = 2000 and lands at (325, 212). int() truncates toward zero.
    const double d = z + 1000;
    return {int(275 + 1000 * (x / d)), int(212 + 1000 * (y / d))};
  }
  std::set<Pixel> PixelsOf(COLORREF color) {
    // Takes the view's client picture as it stands and collects every pixel whose colour exactly
    // equals the given one.
    const platform::Surface p = ClientPicture(view().HWindow);
    std::set<Pixel> found;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        if (p.Get(x, y) == color) found.insert({x, y});
    return found;
  }
  // Keeps a computed dot only if it falls within 0..541 across and 0..397 down.
  static bool Inside(const Pixel& p) { return p.first >= 0 && p.second >= 0 && p.first < 542 && p.second < 398; }
};

TEST_F(PerspectiveView, DotsEachEnabledWallOutsideTheNearPlane) {
  struct Wall {
    const char* name;
    std::int16_t TWalls::*use;
    COLORREF TWalls::*color;
  };
  // Member pointers give each wall's enable flag and colour, so one loop body serves all five
  // walls.
  const Wall walls[] = {{"floor", &TWalls::UseFloor, &TWalls::FloorColor}, {"sky", &TWalls::UseSky, &TWalls::SkyColor},
                        {"left", &TWalls::UseLeft, &TWalls::LeftColor},    {"right", &TWalls::UseRight, &TWalls::RightColor},
                        {"back", &TWalls::UseBack, &TWalls::BackColor}};
  for (const Wall& w : walls) {
    SCOPED_TRACE(w.name);
    TWalls& block = drawing().Walls;
    // All walls are switched off before this one is switched on, so any pixel of the test colour
    // can only come from the wall under test.
    block.UseFloor = block.UseSky = block.UseLeft = block.UseRight = block.UseBack = 0;
    block.*(w.use) = 1;
    block.*(w.color) = RGB(10, 200, 30);
    // The dots as the room box lays them out; the row at the front z lies
    // on the near plane and is not drawn.
    std::set<Pixel> expected;
    std::set<Pixel> nearRow;
    const std::string name = w.name;
    // There are 21 steps on each axis: z runs -300..300 by 30, u runs -150..150 by 15 and v runs
    // -200..100 by 15. Each wall keeps only the combinations that vary on its own plane.
    for (int z = -300; z <= 300; z += 30)
      for (int u = -150; u <= 150; u += 15)
        for (int v = -200; v <= 100; v += 15) {
          Pixel p;
          if (name == "floor" || name == "sky") {
            // The floor and the sky depend only on u and z, so a single v is kept. The floor lies
            // at y = 100 and the sky at y = -200.
            if (v != -200) continue;
            p = Projected(u, name == "floor" ? 100 : -200, z);
          } else if (name == "left" || name == "right") {
            if (u != -150) continue;
            p = Projected(name == "left" ? -150 : 150, v, z);
          } else {
            // The back wall is drawn at z = 303 with its last column and row left out. That leaves
            // u = -150..135 and v = -200..85, 20 values each, which gives the 400 dots checked
            // below. Its corner u = -150, v = -200 projects to (159, 58).
            if (z != 300 || u >= 150 || v >= 100) continue;
            p = Projected(u, v, 303);
          }
          // Off-picture dots are dropped. For every wall but the back, dots at z = -300 go to
          // nearRow instead of expected.
          if (!Inside(p)) continue;
          (z == -300 && name != "back" ? nearRow : expected).insert(p);
        }
    view().RedrawView();
    const std::set<Pixel> shown = PixelsOf(RGB(10, 200, 30));
    // Set equality fails both on a missing dot and on any extra pixel of the wall colour.
    EXPECT_EQ(shown, expected);
    for (const Pixel& p : nearRow) EXPECT_EQ(shown.count(p), 0u) << p.first << ", " << p.second;
    if (name == "back") {
      // The back wall count holds only while all 20 by 20 of its dots project inside the picture.
      EXPECT_EQ(shown.size(), 400u);
    }
    block.*(w.color) = 0;
  }
}

// One object of each drawn kind in a cell of its own, in a colour of its
// own; tags show their text.
class Kinds : public PerspectiveView {
 protected:
  // show points at the view's flag for this kind; cellX and cellY index kCells and kRows.
  struct Kind {
    const char* name;
    std::int16_t TPerspectiveView::*show;
    int cellX, cellY;
  };
  // At z = 0, Projected reduces to (275 + x, 212 + y), so the cell centres sit 120 pixels apart.
  // The first cell's centre is (95, 92). The 101-pixel squares that Shows scans therefore leave a
  // gap of 19 pixels between neighbouring cells.
  static constexpr int kCells[4] = {-180, -60, 60, 180};
  static constexpr int kRows[3] = {-120, 0, 120};
  const std::vector<Kind> kinds = {
      {"tags", &TPerspectiveView::ShowTags, 0, 0},          {"bols", &TPerspectiveView::ShowBols, 1, 0},
      {"discs", &TPerspectiveView::ShowDiscs, 2, 0},        {"lights", &TPerspectiveView::ShowLights, 3, 0},
      {"bars", &TPerspectiveView::ShowBars, 0, 1},          {"bitmaps", &TPerspectiveView::ShowBitmaps, 1, 1},
      {"lines", &TPerspectiveView::ShowLines, 2, 1},        {"rects", &TPerspectiveView::ShowRects, 3, 1},
      {"triangles", &TPerspectiveView::ShowTriangles, 0, 2}, {"solid boxes", &TPerspectiveView::ShowSolidBoxes, 1, 2},
      {"boxes", &TPerspectiveView::ShowBoxes, 2, 2},        {"points", &TPerspectiveView::ShowPoints, 3, 2},
  };
  // Empties the drawing and adds one object of each kind to its cell in colour c. It then sets
  // each object's Selected to the given value. Each list is read at index 1, the object just added
  // after Clear.
  void Fill(std::int16_t selected) {
    TDrawing& d = drawing();
    d.Clear();
    TAttributes a{};
    // Turns a cell plus an offset into a point on the z = 0 plane.
    auto at = [&](const Kind& k, double dx, double dy) {
      return TVector3D{kCells[k.cellX] + dx, kRows[k.cellY] + dy, 0};
    };
    const COLORREF c = RGB(200, 120, 40);
    const Kind* k = kinds.data();
    TVector3D p = at(k[0], -20, 0);
    d.AddTag(p.x, p.y, p.z, "Tag");
    p = at(k[1], 0, 0);
    d.AddBol(p.x, p.y, 40, 30, a, c, BOL_WHOLE);
    p = at(k[2], 0, 0);
    d.AddDisc(p.x, p.y, p.z, 30, a, c, 0, 0, 1);
    p = at(k[3], 0, 0);
    d.AddLight(p.x, p.y, 40, 30, c);
    // Hands each adder the corners 30 below and 30 above the cell centre on both axes.
    auto quad = [&](const Kind& kind, auto add) {
      const TVector3D q0 = at(kind, -30, -30), q2 = at(kind, 30, 30);
      add(q0.x, q0.y, q2.x, q2.y);
    };
    quad(k[4], [&](double x0, double y0, double x1, double y1) { d.AddBar(x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0, a, c); });
    quad(k[5], [&](double x0, double y0, double x1, double y1) {
      // The bitmap's 2 by 2 columns are all set to c, so it shows in the same colour as the other
      // kinds.
      d.AddBitmap(2, 2, a, x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0, "pic");
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) d.BitmapList[1]->Columns[i][j] = c;
    });
    quad(k[6], [&](double x0, double y0, double x1, double y1) { d.AddLines(x0, y0, 0, x1, y1, 0, a, c); });
    quad(k[7], [&](double x0, double y0, double x1, double y1) { d.AddRect(x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0, a, c); });
    quad(k[8], [&](double x0, double y0, double x1, double y1) { d.AddTriangle(x0, y0, 0, x1, y0, 0, x0, y1, 0, a, c); });
    auto box = [&](const Kind& kind, bool solid) {
      double corners[24];
      for (int n = 0; n < 8; ++n) {
        // Corners 1, 2, 5 and 6 take +25 in x, and corners 2, 3, 6 and 7 take +25 in y. Corners
        // 0..3 lie at z = 0 and corners 4..7 at z = 50. For example, corner 6 is (+25, +25, 50)
        // from the cell centre.
        const TVector3D q = at(kind, (n == 1 || n == 2 || n == 5 || n == 6) ? 25 : -25, (n % 4) >= 2 ? 25 : -25);
        corners[3 * n] = q.x, corners[3 * n + 1] = q.y, corners[3 * n + 2] = n < 4 ? 0 : 50;
      }
      if (solid) d.AddSolidBox(corners, a, c);
      else d.AddBox(corners, a, c);
    };
    box(k[9], true);
    box(k[10], false);
    p = at(k[11], 0, 0);
    d.AddPoint(p.x, p.y, p.z, a, c);
    // This object has no cell of its own, so no Shows check covers it.
    d.AddTextureBitmap(4, 4, "never shown");
    for (std::int16_t* flag : {&d.BolList[1]->Selected, &d.DiscList[1]->Selected,
                       &d.LightList[1]->Selected, &d.BarList[1]->Selected, &d.BitmapList[1]->Selected,
                       &d.LinesList[1]->Selected, &d.RectList[1]->Selected, &d.TriangleList[1]->Selected,
                       &d.SolidBoxList[1]->Selected, &d.BoxList[1]->Selected, &d.PointList[1]->Selected,
                       &d.TagList[1]->Selected})
      *flag = selected;
  }
  // Whether anything but the background (and the given wall colour)
  // shows in the cell of kind k.
  bool Shows(const platform::Surface& p, const Kind& k, COLORREF wall = RGB(0, 0, 0)) {
    // The scan covers 50 pixels either side of the cell centre.
    const Pixel c = Projected(kCells[k.cellX], kRows[k.cellY], 0);
    for (int y = c.second - 50; y <= c.second + 50; ++y)
      for (int x = c.first - 50; x <= c.first + 50; ++x)
        if (p.Get(x, y) != RGB(0, 0, 0) && p.Get(x, y) != wall) return true;
    return false;
  }
};

TEST_F(Kinds, EachShowFlagHidesItsKindOnly) {
  Fill(0);
  // hidden runs one past the last kind. On that final pass no flag is off, so all twelve kinds
  // must show.
  for (std::size_t hidden = 0; hidden <= kinds.size(); ++hidden) {
    // Every flag is set on each pass, so at most one kind is off at a time.
    for (std::size_t k = 0; k < kinds.size(); ++k) view().*(kinds[k].show) = k == hidden ? 0 : 1;
    view().RedrawView();
    const platform::Surface p = ClientPicture(view().HWindow);
    for (std::size_t k = 0; k < kinds.size(); ++k)
      EXPECT_EQ(Shows(p, kinds[k]), k != hidden) << kinds[k].name << " with " << (hidden < kinds.size() ? kinds[hidden].name : "none") << " hidden";
  }
}

TEST_F(Kinds, ShowSelectedHidesSelectedObjectsButDiscs) {
  for (std::int16_t selected : {1, 2}) {
    Fill(selected);
    for (std::int16_t showSelected : {1, 0}) {
      view().ShowSelected = showSelected;
      view().RedrawView();
      const platform::Surface p = ClientPicture(view().HWindow);
      for (const Kind& k : kinds) {
        // Discs show in every combination. Every other kind shows only when Selected is 1 and
        // ShowSelected is 1. So Selected = 2 hides bars even with ShowSelected on.
        const bool shown = std::string(k.name) == "discs" || (selected == 1 && showSelected == 1);
        EXPECT_EQ(Shows(p, k), shown) << k.name << ", Selected " << selected << ", ShowSelected " << showSelected;
      }
    }
  }
}

TEST_F(Kinds, TheDepthSortedPictureComesFromThePass) {
  Fill(0);
  drawing().Walls.UseBack = 1;
  drawing().Walls.BackColor = RGB(10, 200, 30);
  view().DepthSorted = 1;
  view().RedrawView();
  const platform::Surface shown = ClientPicture(view().HWindow);
  // The pass over the walls alone, into a picture of the same size.
  view().DepthSorted = 0;
  for (const Kind& k : kinds) view().*(k.show) = 0;
  view().RedrawView();
  platform::Surface expected = ClientPicture(view().HWindow);
  HDC dc = platform::CreateSurfaceDC(&expected);
  // The centre and scale arguments are the same 1000, 1000, 275 and 212 that Projected uses.
  views::DrawDepthSorted(drawing(), dc, 1000, 1000, 275, 212, -300, 1, 0, 500);
  platform::DeleteSurfaceDC(dc);
  // The depth-sorted redraw must match that composite pixel for pixel.
  EXPECT_EQ(Differences(shown, expected), 0);
  EXPECT_TRUE(Shows(shown, kinds[4], RGB(10, 200, 30)));   // bars, filled
  EXPECT_FALSE(Shows(shown, kinds[6], RGB(10, 200, 30)));  // lines are not drawn by the pass
  EXPECT_FALSE(Shows(shown, kinds[11], RGB(10, 200, 30))); // nor points
  // Every kind is switched back on.
  for (const Kind& k : kinds) view().*(k.show) = 1;
}

TEST_F(PerspectiveView, TheCursorLeavesNoTraceOfItsMarksOrItsDot) {
  TWalls& w = drawing().Walls;
  // With all walls on, the cursor's marks and dot land on wall pixels rather than on plain
  // background.
  w.UseFloor = w.UseSky = w.UseLeft = w.UseRight = w.UseBack = 1;
  drawing().AddBar(-40, -40, 0, 40, -40, 0, 40, 40, 0, -40, 40, 0, {}, RGB(200, 0, 0));
  view().RedrawView();
  const platform::Surface clean = ClientPicture(view().HWindow);
  // The centre first: there the dot sits on the back wall's cross.
  const Pixel path[] = {{275, 212}, {276, 212}, {100, 80}, {275, 212}, {400, 300}, {30, 390}, {275, 213}};
  int step = 0;
  for (const Pixel& p : path) {
    MoveIn(view().HWindow, p.first, p.second);
    // Step 4 is the second visit to the centre. The redraw there clears everything before the last
    // three moves.
    if (++step == 4) view().RedrawView();  // a redraw takes marks and dot away
  }
  // After the last move its marks and dot are still on screen, so more than 20 pixels differ from
  // the clean picture.
  EXPECT_GT(Differences(ClientPicture(view().HWindow), clean), 20);
  // Taking away what the last move put there leaves the clean picture.
  TPerspectiveView& v = view();
  // ViewDC is filled only for these two calls and cleared right after.
  v.ViewDC = GetDC(v.HWindow);
  // Drawing the marks again at the old cursor position takes them away; the check below expects no
  // difference left.
  SetPixel(v.ViewDC, int(v.DotX), int(v.DotY), v.SavedPixel);
  v.DrawCursorMarks(v.ViewDC, v.OldCursorX, v.OldCursorY, v.OldCursorZ);
  ReleaseDC(v.HWindow, v.ViewDC);
  v.ViewDC = nullptr;
  EXPECT_EQ(Differences(ClientPicture(view().HWindow), clean), 0);
}

TEST_F(PerspectiveView, OutlinesOfObjectsBeingPlacedComeAndGoInXor) {
  drawing().AddBar(-40, -40, 0, 40, -40, 0, 40, 40, 0, -40, 40, 0, {}, RGB(200, 0, 0));
  view().RedrawView();
  const platform::Surface clean = ClientPicture(view().HWindow);
  TPerspectiveView& v = view();
  const TVector3D quad[4] = {{-60, -30, 0}, {50, -30, 10}, {50, 30, 10}, {-60, 30, 0}};
  std::copy(std::begin(quad), std::end(quad), v.RubberQuad.Corner);
  const TVector3D triangle[3] = {{-20, -70, 5}, {30, 60, 5}, {-50, 20, 5}};
  std::copy(std::begin(triangle), std::end(triangle), v.RubberTriangle.Corner);
  v.ViewDC = GetDC(v.HWindow);
  v.DrawQuadOutline();
  v.DrawTriangleOutline();
  // In XOR, each outline drawn a second time restores the pixels it changed. The calls are undone
  // in reverse order.
  EXPECT_GT(Differences(ClientPicture(v.HWindow), clean), 100);
  v.DrawTriangleOutline();
  v.DrawQuadOutline();
  EXPECT_EQ(Differences(ClientPicture(v.HWindow), clean), 0);
  // A corner at the eye: nothing at all.
  v.RubberQuad.Corner[2].z = -1000;
  v.RubberTriangle.Corner[1].z = -1200;
  v.DrawQuadOutline();
  v.DrawTriangleOutline();
  EXPECT_EQ(Differences(ClientPicture(v.HWindow), clean), 0);
  ReleaseDC(v.HWindow, v.ViewDC);
  v.ViewDC = nullptr;
}

TEST_F(PerspectiveView, TheCursorShowsItsPositionAndFollowsTheDepthMode) {
  // The centre of the view maps to x 0 and y 0, at the default depth of 10.
  MoveIn(view().HWindow, 275, 212);
  EXPECT_EQ(Field(1), "x:0 y:0 z:10");
  EXPECT_EQ(frame()->CursorPoint.x, 0);
  EXPECT_EQ(frame()->CursorPoint.z, 10);
  // Depth mode: the cursor lies on the plane y = 100 and the mouse's height
  // is the depth; switched off, the depth stays.
  view().DrawPos = 1;
  MoveIn(view().HWindow, 100, 50);
  // x is 100 - 275 = -175 and y is pinned at 100. The depth is 425 - 50 = 375.
  EXPECT_EQ(Field(1), "x:-175 y:100 z:375");
  view().DrawPos = 0;
  MoveIn(view().HWindow, 100, 60);
  // With depth mode off, y follows the mouse at 60 - 212 = -152. z keeps the 375 set in depth
  // mode.
  EXPECT_EQ(Field(1), "x:-175 y:-152 z:375");
  EXPECT_EQ(frame()->CursorPoint.z, 375);
}

TEST_F(PerspectiveView, MaximisedFillsTheFrameLess10By50AndKeepsItsCentre) {
  ShowWindow(view().HWindow, SW_MAXIMIZE);
  ProcessMessages();
  RECT r;
  GetWindowRect(view().HWindow, &r);
  POINT p{r.left, r.top};
  ScreenToClient(frame()->HWindow, &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  // Maximised, the view sits at the frame's client origin and measures 750 by 500.
  EXPECT_EQ(r.right - r.left, 750);
  EXPECT_EQ(r.bottom - r.top, 500);
  view().RedrawView();
  // CenterX and CenterY after the redraw are the same 275 and 212 that Projected assumes.
  EXPECT_EQ(view().CenterX, 275);
  EXPECT_EQ(view().CenterY, 212);
  ShowWindow(view().HWindow, SW_RESTORE);
  ProcessMessages();
  GetWindowRect(view().HWindow, &r);
  EXPECT_EQ(r.right - r.left, 550);
}

}  // namespace
}  // namespace editor::testing
