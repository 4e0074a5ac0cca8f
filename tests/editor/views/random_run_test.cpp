// A long seeded run of everything a user can do with the mouse in the
// perspective view and on the controls panel: presses, moves and releases
// of both buttons across every draw type, both cursor rules and both edit
// modes, clicks on the panel's buttons and swatches (left and right), the
// turn angles of either sign, the timer ticking while objects turn.  Its
// dialogs are answered at random.  Nothing may crash or hang, every record
// stays finite, and the run leaves no gesture half done.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "editor/ids/panel_ids.h"
#include "tests/editor/views/gesture_support.h"
#include "tests/editor/views/panel_support.h"

namespace editor::testing {
namespace {

bool Finite(const TVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
template <std::size_t N>
bool Finite(const TVector3D (&vs)[N]) {
  for (const TVector3D& v : vs)
    if (!Finite(v)) return false;
  return true;
}
bool Finite(double d) { return std::isfinite(d); }
template <typename... T>
bool AllFinite(const T&... parts) {
  return (Finite(parts) && ...);
}

// The first record of the drawing that holds a coordinate that is not a
// number or infinite, as "kind index"; empty when there is none.
std::string FirstUnfinite(const TDrawing& d) {
  auto scan = [](const char* kind, auto** list, std::int32_t count, auto finite) -> std::string {
    for (std::int32_t i = 1; i <= count; ++i)
      if (!finite(*list[i])) return std::string(kind) + " " + std::to_string(i);
    return {};
  };
  const std::string found[] = {
      scan("rect", d.RectList, d.RectCount, [](const TRectObject& r) { return AllFinite(r.Corner); }),
      scan("bar", d.BarList, d.BarCount,
           [](const TBarObject& r) { return AllFinite(r.Corner, r.Normal, r.Edge1, r.Edge2); }),
      scan("triangle", d.TriangleList, d.TriangleCount,
           [](const TTriangleObject& r) { return AllFinite(r.Corner, r.Normal, r.Edge1, r.Edge2, r.Edge3, r.Edge4); }),
      scan("box", d.BoxList, d.BoxCount, [](const TBoxObject& r) { return AllFinite(r.Corner); }),
      scan("solid box", d.SolidBoxList, d.SolidBoxCount,
           [](const TBoxObject& r) { return AllFinite(r.Corner, r.Edge, r.FaceNormal); }),
      scan("bol", d.BolList, d.BolCount, [](const TBolObject& r) { return AllFinite(r.Center, r.Radius); }),
      scan("lamp", d.LightList, d.LightCount, [](const TBolObject& r) { return AllFinite(r.Center, r.Radius); }),
      scan("disc", d.DiscList, d.DiscCount,
           [](const TDiscObject& r) { return AllFinite(r.Center, r.Normal, r.Rim, r.Radius); }),
      scan("line", d.LinesList, d.LinesCount,
           [](const TLineObject& r) { return AllFinite(r.Start, r.End, r.Direction); }),
      scan("point", d.PointList, d.PointCount, [](const TPointObject& r) { return AllFinite(r.Position); }),
      scan("tag", d.TagList, d.TagCount, [](const TTagObject& r) { return AllFinite(r.Position); }),
      scan("bitmap", d.BitmapList, d.BitmapCount,
           [](const TBitmapObject& r) { return AllFinite(r.Corner, r.Normal, r.Edge1, r.Edge2); }),
  };
  for (const std::string& f : found)
    if (!f.empty()) return f;
  return {};
}

class RandomRun : public PanelTest {
 protected:
  HWND View() const { return view().HWindow; }
};

TEST_F(RandomRun, ThousandsOfMouseActionsAndPanelClicksLeaveASoundDrawing) {
  std::mt19937 rng(15151);
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  ScriptedFrame& f = scripted();
  f.ResizeAnswer = [&](double* percentage) {
    *percentage = pick(101);
    return pick(2) ? IDOK : IDCANCEL;
  };
  f.BolTypeAnswer = [&](std::int16_t* bolType) {
    const std::int16_t types[] = {BOL_WHOLE, BOL_LEFT_HALF, BOL_RIGHT_HALF, BOL_LOWER_HALF, BOL_UPPER_HALF};
    if (pick(6) == 0) return IDCANCEL;  // Esc: nothing written
    *bolType = types[pick(5)];
    return 1;
  };
  f.MaterialAnswer = [&](TAttributes* block) {
    block->Reflection = float(pick(101)) / 100;
    return pick(2) ? IDOK : IDCANCEL;
  };
  // Every button but those that reach the frame's own dialogs and the
  // clipboard file: those are the frame's business.
  std::vector<TWindow*> controls;
  for (ControlButtons* b : panel().Buttons)
    if (b->ButtonId != PANEL_TURN_ANGLE && b->ButtonId != PANEL_AXIS && b->ButtonId != PANEL_CUT &&
        b->ButtonId != PANEL_COPY && b->ButtonId != PANEL_PASTE)
      controls.push_back(b);
  for (TColorButton* s : panel().Swatches) controls.push_back(s);
  const std::int16_t drawTypes[] = {DRAW_LINES, DRAW_POINT, DRAW_RECT,      DRAW_BAR,   DRAW_LIGHT,    5,
                                    DRAW_BOX,   DRAW_BOL,   DRAW_BITMAP,    DRAW_TAG,   10,            11,
                                    DRAW_SOLIDBOX, 13,      DRAW_TRIANGLE,  15,         DRAW_DISC};
  const double angles[] = {0.05, -0.05, 0.7, -1.3, 0.0, 1e-9};

  const RECT client = [&] {
    RECT r;
    GetClientRect(View(), &r);
    return r;
  }();
  // Now and then a little beyond the view's edges.
  auto x = [&] { return pick(client.right + 40) - 20; };
  auto y = [&] { return pick(client.bottom + 40) - 20; };

  using platform::testing::Button;
  using platform::testing::Mouse;
  bool leftHeld = false;
  std::int64_t made = 0;  // objects seen before each emptying: the run did create
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const int what = pick(100);
    if (what < 30) {
      MouseIn(View(), x(), y(), Mouse::Move, leftHeld ? Button::Left : Button::None);
    } else if (what < 45) {
      MouseIn(View(), x(), y(), Mouse::Down);
      leftHeld = true;
    } else if (what < 60) {
      MouseIn(View(), x(), y(), Mouse::Up);
      leftHeld = false;
    } else if (what < 64) {
      MouseIn(View(), x(), y(), Mouse::Down, Button::Right);
      MouseIn(View(), x(), y(), Mouse::Up, Button::Right);
    } else if (what < 82) {
      TWindow& c = *controls[std::size_t(pick(int(controls.size())))];
      const Button b = pick(3) == 0 ? Button::Right : Button::Left;
      MouseIn(c.HWindow, 5, 5, Mouse::Down, b);
      MouseIn(c.HWindow, 5, 5, Mouse::Up, b);
    } else if (what < 88) {
      f.Options.DrawType = drawTypes[pick(int(std::size(drawTypes)))];
    } else if (what < 91) {
      view().DrawPos = std::int16_t(pick(2));
    } else if (what < 93) {
      f.EditMode = std::int16_t(pick(2));
    } else if (what < 96) {
      f.XYTurnAngle = angles[pick(int(std::size(angles)))];
      f.ZXTurnAngle = angles[pick(int(std::size(angles)))];
      f.ZYTurnAngle = angles[pick(int(std::size(angles)))];
    } else {
      AdvanceTime(100);
    }
    ProcessMessages();
    // The boxes and dialogs answered as they came; none may pile up.
    ModalResponder::Get().TakeMessageBoxes();
    ModalResponder::Get().TakeInputDialogs();
    ModalResponder::Get().TakeColorDialogs();
    ModalResponder::Get().TakeDialogs();
    // Rings, fans and sprays add objects by the hundred and a revolve
    // copies each object once per step of the circle: the drawing is
    // checked and emptied before its redraws make the run slow.
    if (GestureTest::Objects(drawing()) > 150 || step % 500 == 0) {
      ASSERT_EQ(FirstUnfinite(drawing()), "");
      if (step % 500 != 0) made += GestureTest::Objects(drawing()), drawing().Clear();
    }
  }
  EXPECT_EQ(FirstUnfinite(drawing()), "");
  EXPECT_GT(made, 1000);

  // The last gesture ended: no button held, and what a release shows is
  // what a redraw paints.
  f.EditMode = kEditMode;
  f.Options.DrawType = DRAW_LINES;
  view().ClickCount = 0;
  MouseIn(View(), 100, 100, Mouse::Down);
  MouseIn(View(), 140, 120, Mouse::Move, Button::Left);
  MouseIn(View(), 150, 130, Mouse::Up);
  ProcessMessages();
  EXPECT_EQ(view().ButtonDown, 0);
  const platform::Surface released = ClientPicture(View());
  view().RedrawView();
  EXPECT_EQ(Differences(released, ClientPicture(View())), 0);
  EXPECT_EQ(FirstUnfinite(drawing()), "");
}

}  // namespace
}  // namespace editor::testing
