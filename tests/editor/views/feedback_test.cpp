// The feedback a gesture draws, read back from the view's screen: the line
// band inverted by the line walker's rule, every shape erased by the next
// move, the cursor's dot put back only over a coloured pixel, the circle
// that starts from nothing, the box's depth without a trace of the face it
// came from, nothing at all in Correct mode, and after every release the
// picture a redraw makes.
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/views/wire_drawers.h"
#include "tests/editor/views/gesture_support.h"

namespace editor::testing {
namespace {

using Pixel = std::pair<int, int>;
using Types = std::initializer_list<std::int16_t>;

std::vector<Pixel> g_walked;
void Collect(int x, int y, LPARAM) { g_walked.push_back({x, y}); }

// The pixels LineDDA walks from a to b.
std::vector<Pixel> Walk(float ax, float ay, float bx, float by) {
  g_walked.clear();
  LineDDA(int(ax), int(ay), int(bx), int(by), &Collect, 0);
  return g_walked;
}

std::set<Pixel> Changed(const platform::Surface& a, const platform::Surface& b) {
  std::set<Pixel> out;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.Get(x, y) != b.Get(x, y)) out.insert({x, y});
  return out;
}

class Feedback : public GestureTest {
 protected:
  void SetUp() override {
    GestureTest::SetUp();
    // Something to draw over: a bar and a line across the middle.
    drawing().AddBar(-60, -40, 0, 40, -40, 0, 40, 30, 0, -60, 30, 0, {}, RGB(0, 160, 0));
    drawing().AddLines(-200, 0, 50, 200, 10, 50, {}, RGB(200, 100, 0));
    drawing().Modified = 0;
    view().RedrawView();
  }
  platform::Surface Screen() const { return ClientPicture(View()); }
};

TEST_F(Feedback, TheLineBandIsInvertedByTheLineRuleAndGoesWithTheNextMove) {
  Use(DRAW_LINES);
  MoveIn(View(), 200, 150);
  Down(200, 150);
  const platform::Surface before = Screen();
  const float ax = view().StartScreenX, ay = view().StartScreenY;
  for (const Pixel& to : {Pixel{260, 190}, Pixel{230, 250}, Pixel{120, 90}}) {
    Drag(to.first, to.second);
    const platform::Surface now = Screen();
    const std::vector<Pixel> band = Walk(ax, ay, view().ScreenX, view().ScreenY);
    ASSERT_GT(band.size(), 20u);
    EXPECT_EQ(Changed(before, now), std::set<Pixel>(band.begin(), band.end())) << "only the band of this move";
    for (const Pixel& p : band)
      ASSERT_EQ(now.Get(p.first, p.second), (0xFFFFFu - before.Get(p.first, p.second)) & 0xFFFFFFu)
          << p.first << ", " << p.second;
  }
  // Over black the rule gives red 255, green 255, blue 15.
  const std::vector<Pixel> band = Walk(ax, ay, view().ScreenX, view().ScreenY);
  const Pixel p = band[band.size() / 2];
  if (before.Get(p.first, p.second) == 0) {
    EXPECT_EQ(Screen().Get(p.first, p.second), RGB(255, 255, 15));
  }
  Up(120, 90);
}

// For each draw type and cursor rule: moving away and back leaves the
// screen as the first move left it, Correct mode draws nothing, and the
// release shows what a redraw shows.
TEST_F(Feedback, EveryShapeIsErasedByTheNextMoveAndTheReleaseRedraws) {
  struct Case {
    std::int16_t type, drawPos;
    bool shows;  // whether the first move draws anything (after a tag's
                 // dialog, which ends its gesture, the cursor as without
                 // a button)
  };
  const Case cases[] = {
      {DRAW_LINES, 0, true},    {DRAW_LINES, 1, true},    {DRAW_RECT, 0, true},     {DRAW_RECT, 1, false},
      {DRAW_BAR, 0, true},      {DRAW_BAR, 1, true},      {DRAW_BITMAP, 0, true},   {DRAW_LIGHT, 0, true},
      {DRAW_BOL, 1, true},      {DRAW_CIRCLE, 0, true},   {DRAW_DISC, 0, true},     {DRAW_TRIANGLE, 0, true},
      {DRAW_TRIANGLE, 1, false}, {DRAW_CONE, 0, true},    {DRAW_CONE, 1, false},    {DRAW_BOX, 0, true},
      {DRAW_SOLIDBOX, 1, false}, {DRAW_TAG, 0, true},    {5, 0, false},            {DRAW_SPRAY, 0, false},
  };
  for (const Case& c : cases)
    for (std::int16_t mode : {kEditMode, kCorrectMode}) {
      SCOPED_TRACE("draw type " + std::to_string(c.type) + ", DrawPos " + std::to_string(c.drawPos) +
                   (mode == kEditMode ? ", Edit" : ", Correct"));
      Use(c.type, c.drawPos, mode);
      view().ClickCount = 0;
      view().RedrawView();
      MoveIn(View(), 180, 170);
      const bool tag = c.type == DRAW_TAG && mode == kEditMode;
      if (tag) ModalResponder::Get().AnswerInputDialog(IDCANCEL);
      Down(180, 170);
      if (tag) ModalResponder::Get().TakeInputDialogs();
      const platform::Surface before = Screen();
      Drag(240, 220);
      const platform::Surface first = Screen();
      Drag(300, 120);
      Drag(240, 220);
      EXPECT_EQ(Differences(Screen(), first), 0) << "back where it was";
      const bool shows = c.shows && mode == kEditMode;
      EXPECT_EQ(Differences(first, before) > 0, shows);
      Up(240, 220);
      const platform::Surface released = Screen();
      view().RedrawView();
      EXPECT_EQ(Differences(released, Screen()), 0) << "the release shows a fresh picture";
      drawing().Clear();
      drawing().AddBar(-60, -40, 0, 40, -40, 0, 40, 30, 0, -60, 30, 0, {}, RGB(0, 160, 0));
    }
}

TEST_F(Feedback, TheDotIsPutBackOnlyWhereItCoveredAColour) {
  Use(DRAW_RECT);
  // Where the dot of a move to (200, 150) sits.
  MoveIn(View(), 200, 150);
  const int dx = int(view().DotX), dy = int(view().DotY);
  for (COLORREF under : {RGB(0, 0, 200), RGB(0, 0, 0)}) {
    SCOPED_TRACE(under);
    view().RedrawView();
    HDC dc = GetDC(View());
    SetPixel(dc, dx, dy, under);
    ReleaseDC(View(), dc);
    MoveIn(View(), 200, 150);
    ASSERT_EQ(Screen().Get(dx, dy), 0x00FFFAC8u) << "the dot";
    Down(200, 150);
    Drag(250, 200);
    // The rectangle's two lines from the anchor cross there and cancel.
    EXPECT_EQ(Screen().Get(dx, dy), under == 0 ? 0x00FFFAC8u : under);
    EXPECT_EQ(view().SavedPixel, 0u);
    Up(250, 200);
  }
}

TEST_F(Feedback, TheCircleStartsFromNothingAndFollowsTheDistanceFromTheAnchor) {
  Use(DRAW_BOL);
  MoveIn(View(), 220, 160);
  Down(220, 160);
  const platform::Surface before = Screen();
  Drag(220, 160);
  EXPECT_EQ(Differences(Screen(), before), 0) << "no radius, no circle";
  Drag(250, 200);
  const double ax = view().StartScreenX, ay = view().StartScreenY;
  const double r = std::hypot(ax - view().ScreenX, ay - view().ScreenY);
  EXPECT_DOUBLE_EQ(view().RubberRadius, r);
  const std::set<Pixel> ring = Changed(before, Screen());
  ASSERT_GT(ring.size(), 100u);
  for (const Pixel& p : ring) {
    EXPECT_NEAR(std::hypot(p.first + 0.5 - ax, p.second + 0.5 - ay), r, 2.0) << p.first << ", " << p.second;
    EXPECT_EQ(Screen().Get(p.first, p.second), before.Get(p.first, p.second) ^ 0x00FFFFFFu);
  }
  Up(250, 200);
}

TEST_F(Feedback, TheBoxsDepthShowsWithoutTheFaceItStartedFrom) {
  Use(DRAW_BOX);
  frame()->CurrentColor = RGB(255, 255, 255);
  Gesture(200, 150, 260, 190);
  ASSERT_EQ(view().ClickCount, 1);
  MoveIn(View(), 230, 170);
  Down(230, 170);
  const platform::Surface before = Screen();
  Drag(235, 120);
  Drag(240, 100);
  // Erasing the one box this phase drew leaves the screen as it was.
  EXPECT_GT(Differences(Screen(), before), 30);
  TPerspectiveView& v = view();
  HDC dc = GetDC(View());
  const int old = SetROP2(dc, R2_XORPEN);
  views::DrawBox3D(dc, v.RubberBox, 1000, 1000, 275, 212, -300, 0, 0, nullptr, 500);
  SetROP2(dc, old);
  ReleaseDC(View(), dc);
  EXPECT_EQ(Differences(Screen(), before), 0);
  EXPECT_EQ(v.RubberBox.Color, 0x00FFFFFFu);
  EXPECT_EQ(v.RubberBox.Corner[4].z, 425 - 100);
  Up(240, 100);

  // With the list emptied between the gestures there is no box to show.
  Gesture(200, 150, 260, 190);
  drawing().DeleteBox(2, 1);
  drawing().DeleteBox(1, 1);
  view().RedrawView();
  MoveIn(View(), 230, 170);
  Down(230, 170);
  const platform::Surface empty = Screen();
  Drag(240, 100);
  EXPECT_EQ(Differences(Screen(), empty), 0);
  Up(240, 100);
  EXPECT_EQ(drawing().BoxCount, 0);
}

TEST_F(Feedback, APressDuringAGestureChangesNothing) {
  Use(DRAW_LINES);
  MoveIn(View(), 200, 150);
  Down(200, 150);
  const TVector3D s{view().StartX, view().StartY, view().StartZ};
  Drag(300, 200);
  Down(300, 200);
  EXPECT_EQ(view().StartX, s.x);
  EXPECT_EQ(view().StartY, s.y);
  // The release that follows makes the line from the first press.
  Up(300, 200);
  ASSERT_EQ(drawing().LinesCount, 2);
  ExpectAt(drawing().LinesList[2]->Start, s, "from the first S");
}

}  // namespace
}  // namespace editor::testing
