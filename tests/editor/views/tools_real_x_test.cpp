// The editor on a real X display, worked with the mouse as a user would:
// the panel's draw-type buttons clicked, a line, a bar, a half bol chosen
// in the bol-type dialog and a box drawn by real drags in the perspective
// view, the line picked in Correct mode, the drawing saved under a typed
// name, and the saved file read back for the records the drags made.  Pictures of the screen stay in the
// test's folder: the panel at start and after the half bol's choice, a band
// in mid-drag, a box being given its depth, the selection marks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/ids/dialog_ids.h"
#include "editor/ids/panel_ids.h"
#include "scene/drawing.h"
#include "testing/real_x.h"
#include "tests/editor/views/real_x_drag.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::testing;

const std::string kDaxel = DAXEL_BIN_DIR "/daxel";

class ToolsOnX : public ProgramTest {
 protected:
  // A drag from a to b through two points between, each step painted
  // before the next; hold keeps the button down at b.
  void Drag(int ax, int ay, int bx, int by, bool release = true) { DragLeftButton(ax, ay, bx, by, release); }
  void Up() {
    HoldLeftButton(false);
    ASSERT_TRUE(WaitUntilPainted());
  }
  void Press(const Window& main, int id, int button = 1) {
    const auto control = main.WaitForControl(id);
    ASSERT_TRUE(control) << "button " << id;
    Click(*control, button);
    ASSERT_TRUE(WaitUntilPainted());
  }
  static bool StatusSays(const Window& main, int field, const std::string& text) {
    return WaitUntil([&] {
      const auto status = main.FindControl(field);
      return status && status->text == text;
    });
  }
};

TEST_F(ToolsOnX, LineBarBolAndBoxDrawnByDragsAndALinePickedAreSaved) {
  const auto main = Start(kDaxel, {}, "VR daxel for windows", {});
  ASSERT_TRUE(main) << program_->Describe();
  const auto view = main->WaitForControl("OWLWindow31", "Modeler ::noname.3d");
  ASSERT_TRUE(view);
  ASSERT_TRUE(main->WaitForControl(PANEL_DRAW_BAR));
  Picture("panel-start");

  // The view's client area: below its caption, black.
  const int left = view->rect.x + 20, top = view->rect.y + 40;
  auto at = [&](int x, int y) { return std::pair{left + x, top + y}; };

  // A line, its band read from the screen in mid-drag.
  Press(*main, PANEL_DRAW_LINES);
  {
    const auto [ax, ay] = at(40, 40);
    const auto [bx, by] = at(200, 120);
    const unsigned before = ScreenPixel((ax + bx) / 2, (ay + by) / 2);
    Drag(ax, ay, bx, by, false);
    Picture("band-mid-drag");
    EXPECT_NE(ScreenPixel((ax + bx) / 2, (ay + by) / 2), before) << "the band shows on the screen";
    Up();
  }
  // A bar and a bol.
  Press(*main, PANEL_DRAW_BAR);
  {
    const auto [ax, ay] = at(260, 60);
    const auto [bx, by] = at(360, 160);
    Drag(ax, ay, bx, by);
  }
  // A right click on the bol button chooses the left half in the bol-type
  // dialog: the button shows the half bol, pressed.
  Press(*main, PANEL_DRAW_BOL, 3);
  {
    const auto bolTypes = program_->WaitForWindow("Bol types");
    ASSERT_TRUE(bolTypes) << program_->Describe();
    ASSERT_TRUE(WaitUntil([&] { return bolTypes->HasFocus(); }));
    ASSERT_TRUE(ClickControl(*bolTypes, IDC_BOLTYPE_LEFT_HALF));
    ASSERT_TRUE(WaitUntil([&] { return !bolTypes->Shown(); }));
    ASSERT_TRUE(WaitUntilPainted());
    Picture("half-bol");
  }
  {
    const auto [ax, ay] = at(120, 260);
    const auto [bx, by] = at(160, 280);
    Drag(ax, ay, bx, by);
  }
  // A box: its front face, then its depth, seen before the release.
  Press(*main, PANEL_DRAW_BOX);
  {
    const auto [ax, ay] = at(300, 250);
    const auto [bx, by] = at(380, 330);
    Drag(ax, ay, bx, by);
    const auto [cx, cy] = at(390, 300);
    Drag(bx, by, cx, cy, false);
    Picture("box-depth");
    Up();
  }

  // Correct mode, and a press where the line began picks it.
  Press(*main, PANEL_EDIT_MODE);
  ASSERT_TRUE(StatusSays(*main, 103, "Correct"));
  {
    const auto [ax, ay] = at(40, 40);
    MoveMouse(ax, ay);
    ASSERT_TRUE(WaitUntilPainted());
    Click(ax, ay);
    ASSERT_TRUE(WaitUntilPainted());
  }
  Picture("selection-marks");
  Press(*main, PANEL_EDIT_MODE);
  ASSERT_TRUE(StatusSays(*main, 103, "Edit"));

  // Closed, the save question answered Yes and a name typed: the saved
  // drawing holds what the drags made and the pick chose.
  ASSERT_TRUE(AnswerCloseQuestion(*main, "noname.3d : Drawing has changed", IDYES, "drawn.3d"));
  TDrawing saved(10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10);
  ASSERT_EQ(saved.Load((folder_ + "/drawn.3d").c_str()), 1);
  ASSERT_EQ(saved.LinesCount, 1);
  ASSERT_EQ(saved.BarCount, 1);
  ASSERT_EQ(saved.BolCount, 1);
  ASSERT_EQ(saved.BoxCount, 1);
  EXPECT_EQ(saved.RectCount + saved.PointCount + saved.TriangleCount + saved.DiscCount + saved.LightCount, 0);
  EXPECT_EQ(saved.LinesList[1]->Selected, 1) << "the pick";
  EXPECT_EQ(saved.BarList[1]->Selected, 0);
  // The line from the press to the release, at the cursor's depth; the
  // bar's corners a screen square; the bol's radius the drag's length.
  const TLineObject& line = *saved.LinesList[1];
  EXPECT_GT(line.End.x - line.Start.x, 100);
  EXPECT_GT(line.End.y - line.Start.y, 50);
  EXPECT_EQ(line.Start.z, 10);
  EXPECT_EQ(line.End.z, 10);
  const TBolObject& bol = *saved.BolList[1];
  EXPECT_NEAR(bol.Radius, std::hypot(40.0, 20.0), 1);
  EXPECT_EQ(bol.BolType, BOL_LEFT_HALF);
  const TBoxObject& box = *saved.BoxList[1];
  EXPECT_NE(box.Corner[0].z, box.Corner[4].z) << "the second drag gave the box its depth";
}

}  // namespace
