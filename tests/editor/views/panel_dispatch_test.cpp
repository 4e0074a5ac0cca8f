// What every code of the controls panel does: the draw-type group, the
// turning pairs, the switches, moves and drops, revolving and its
// question, the frame's commands, resizing, the material and the bol type,
// unknown codes; the edit mode in the real menu and its keys; the button
// pressed at set-up.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "editor/ids/panel_ids.h"
#include "tests/editor/views/gesture_support.h"
#include "tests/editor/views/panel_support.h"
#include "winapi/keys.h"
#include "winapi/timers.h"

namespace editor::testing {
namespace {

// Fixture adding helpers to place points, detect view repaints and list the pressed buttons.
class Dispatch : public PanelTest {
 protected:
  // A point at p, selected or not; its index.
  int Point(const TVector3D& p, std::int16_t selected = 0) {
    // Every point gets colour 1; PointList is indexed from 1, so PointCount is the new point's
    // index.
    drawing().AddPoint(p.x, p.y, p.z, {}, 1);
    drawing().PointList[drawing().PointCount]->Selected = selected;
    return drawing().PointCount;
  }
  const TVector3D& At(int i) const { return drawing().PointList[i]->Position; }
  // Whether the perspective view was redrawn since Scribble.
  void Scribble() {
    HDC dc = GetDC(view().HWindow);
    SetPixel(dc, 3, 3, RGB(255, 0, 0));
    ReleaseDC(view().HWindow, dc);
  }
  // Any repaint of the perspective view overwrites the red pixel at (3, 3) left by Scribble.
  bool Redrawn() const { return ClientPicture(view().HWindow).Get(3, 3) != RGB(255, 0, 0); }
  // Ids of all buttons whose Pressed is 1, in the panel's button order.
  std::vector<int> Down() const {
    std::vector<int> down;
    for (ControlButtons* b : panel().Buttons)
      if (b->Pressed == 1) down.push_back(b->ButtonId);
    return down;
  }
};

TEST_F(Dispatch, TheDrawTypeButtonsAreOneGroup) {
  const struct {
    int id;
    std::int16_t type;
  } group[] = {{PANEL_DRAW_BOL, 7},       {PANEL_DRAW_BOX, 6},      {PANEL_DRAW_LINES, 0},
               {PANEL_DRAW_POINT, 1},     {PANEL_DRAW_RECT, 2},     {PANEL_DRAW_BAR, 3},
               {PANEL_DRAW_TAG, 9},       {PANEL_DRAW_DISC, 16},    {PANEL_DRAW_BITMAP, 8},
               {PANEL_DRAW_TRIANGLE, 14}, {PANEL_DRAW_FREEHAND, 10}, {PANEL_DRAW_CIRCLE, 13},
               {PANEL_DRAW_SOLIDBOX, 12}, {PANEL_DRAW_SPRAY, 11},   {PANEL_DRAW_LIGHT, 4},
               {PANEL_DRAW_CONE, 15}};
  EXPECT_EQ(Down(), std::vector<int>{PANEL_DRAW_BAR}) << "the bar's button at start";
  for (const auto& g : group)
    for (int twice = 0; twice < 2; ++twice) {
      SCOPED_TRACE(g.id);
      Scribble();
      Click(button(g.id));
      EXPECT_EQ(frame()->Options.DrawType, g.type);
      EXPECT_EQ(Down(), std::vector<int>{g.id}) << "clicked again, it stays down";
      // Picking a draw type must not repaint the view.
      EXPECT_FALSE(Redrawn());
    }
}

TEST_F(Dispatch, TheTurningPairsSetTheSignAndTheSwitch) {
  struct Pair {
    int positive, negative;
    // Member pointers let one loop run the same checks on the XY, ZX and ZY angle and turning
    // fields.
    double TEditorFrameState::*angle;
    std::int16_t TOptions::*turning;
  };
  const Pair pairs[] = {
      {PANEL_TURN_XY_PLUS, PANEL_TURN_XY_MINUS, &TEditorFrameState::XYTurnAngle, &TOptions::XYTurning},
      {PANEL_TURN_ZX_PLUS, PANEL_TURN_ZX_MINUS, &TEditorFrameState::ZXTurnAngle, &TOptions::ZXTurning},
      {PANEL_TURN_ZY_PLUS, PANEL_TURN_ZY_MINUS, &TEditorFrameState::ZYTurnAngle, &TOptions::ZYTurning}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.positive);
    double& angle = frame()->*p.angle;
    std::int16_t& turning = frame()->Options.*p.turning;
    // The first click on the minus button gives -0.05 from the start angle and switches turning
    // on.
    Click(button(p.negative));
    EXPECT_EQ(angle, -0.05);
    EXPECT_EQ(turning, 1);
    // The other way round, still turning, the partner popped up.
    Click(button(p.positive));
    EXPECT_EQ(angle, 0.05);
    EXPECT_EQ(turning, 1);
    EXPECT_EQ(button(p.negative).Pressed, 0);
    EXPECT_EQ(button(p.positive).Pressed, 1);
    // Again: turning stops, the angle stays positive.
    Click(button(p.positive));
    EXPECT_EQ(angle, 0.05);
    EXPECT_EQ(turning, 0);
    // Twice on one button with its partner up: on and off, the sign forced
    // both times.
    angle = 0.05;
    Click(button(p.negative));
    angle = 0.07;
    Click(button(p.negative));
    EXPECT_EQ(angle, -0.07);
    EXPECT_EQ(turning, 0);
  }
}

TEST_F(Dispatch, TheSwitchesOfTheView) {
  Scribble();
  // Shading toggles SimLevel between 1 and 0 and repaints the view.
  Click(button(PANEL_SHADING));
  EXPECT_EQ(view().SimLevel, 1);
  EXPECT_TRUE(Redrawn());
  Click(button(PANEL_SHADING));
  EXPECT_EQ(view().SimLevel, 0);
  // The depth cursor follows the button's face, a right-flipped one too.
  Scribble();
  Click(button(PANEL_DRAW_POS));
  EXPECT_EQ(view().DrawPos, 1);
  // The right click pops the face up without dispatching, so the next left click presses it again
  // and DrawPos stays 1. None of the three clicks repaints.
  RightClick(button(PANEL_DRAW_POS));
  Click(button(PANEL_DRAW_POS));
  EXPECT_EQ(view().DrawPos, 1);
  EXPECT_FALSE(Redrawn());
}

TEST_F(Dispatch, MovesStepThreeUnitsAndDropsReachTheRoomsWalls) {
  struct Case {
    int code;
    TVector3D at;  // where a point from (1, 2, 3) ends
  };
  // A drop case is encoded as the button's code plus PANEL_RIGHT_CLICK.
  constexpr int kDrop = PANEL_RIGHT_CLICK;
  // Moves step 3 units along their axis. Drops reach fixed walls: z at plus or minus 300, x at
  // plus or minus 150, y at +100 and -200.
  const Case cases[] = {{PANEL_MOVE_Z_PLUS, {1, 2, 6}},
                        {PANEL_MOVE_Z_MINUS, {1, 2, 0}},
                        {PANEL_MOVE_X_PLUS, {4, 2, 3}},
                        {PANEL_MOVE_X_MINUS, {-2, 2, 3}},
                        {PANEL_MOVE_Y_PLUS, {1, 5, 3}},
                        {PANEL_MOVE_Y_MINUS, {1, -1, 3}},
                        {PANEL_MOVE_Z_PLUS + kDrop, {1, 2, 300}},
                        {PANEL_MOVE_Z_MINUS + kDrop, {1, 2, -300}},
                        {PANEL_MOVE_X_PLUS + kDrop, {150, 2, 3}},
                        {PANEL_MOVE_X_MINUS + kDrop, {-150, 2, 3}},
                        {PANEL_MOVE_Y_PLUS + kDrop, {1, 100, 3}},
                        {PANEL_MOVE_Y_MINUS + kDrop, {1, -200, 3}}};
  for (const Case& c : cases)
    for (std::int16_t mode : {kEditMode, kCorrectMode}) {
      SCOPED_TRACE(std::to_string(c.code) + (mode == kEditMode ? ", Edit" : ", Correct"));
      drawing().Clear();
      // Clear restarts the point indices for each case.
      const int plain = Point({1, 2, 3}), selected = Point({1, 2, 3}, 1);
      drawing().Modified = 0;
      frame()->EditMode = mode;
      Scribble();
      // The modulo recovers the button id. For PANEL_MOVE_Z_PLUS + kDrop it gives
      // PANEL_MOVE_Z_PLUS, and c.code > kDrop selects the right click.
      const int id = c.code % kDrop;
      if (c.code > kDrop) RightClick(button(id));
      else Click(button(id));
      // Drops take every object whatever the mode; moves the selection in
      // Correct mode.
      const bool moved = c.code > kDrop || mode == kEditMode;
      ExpectAt(At(plain), moved ? c.at : TVector3D{1, 2, 3}, "the point");
      ExpectAt(At(selected), c.at, "the selected point");
      EXPECT_EQ(button(id).Pressed, 0) << "popped up";
      EXPECT_TRUE(Redrawn());
      EXPECT_EQ(drawing().Modified, 1);
    }
}

TEST_F(Dispatch, RevolvingUsesTheAxisPointAndTheZXAngleAndTheQuestionSetsTheConnectFlag) {
  struct Case {
    int code;
    double TVector3D::*kept;  // the coordinate no turn changes
  };
  const Case cases[] = {
      {PANEL_REVOLVE_ZX, &TVector3D::y}, {PANEL_REVOLVE_ZY, &TVector3D::x}, {PANEL_REVOLVE_XY, &TVector3D::z}};
  // The axis point is the centre of every revolve, and the ZX angle is its step for all three
  // planes.
  frame()->AxisPoint = {10, 20, 30};
  frame()->ZXTurnAngle = -1.0;  // a negative step sweeps the same circle
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    drawing().Clear();
    Point({15, 27, 41});
    Click(button(c.code));
    // A one-radian step adds seven copies. 2π / 1 is about 6.28, rounded up to 7, as the next test
    // rounds 2π / 6.2e-6 up.
    ASSERT_EQ(drawing().PointCount, 1 + 7);
    // The copies are points 2 to 8; the source keeps index 1.
    for (int i = 2; i <= 8; ++i) {
      const TVector3D& p = At(i);
      const TVector3D source{15, 27, 41};
      EXPECT_NEAR(p.*c.kept, source.*c.kept, 1e-9);
      const TVector3D d{p.x - 10, p.y - 20, p.z - 30};
      const TVector3D d0{5, 7, 11};
      // The distance from the axis point within the turning plane must be kept. That is the
      // squared full distance minus the squared kept coordinate, with source offset (5, 7, 11).
      EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z - (d.*c.kept) * (d.*c.kept),
                  d0.x * d0.x + d0.y * d0.y + d0.z * d0.z - (d0.*c.kept) * (d0.*c.kept), 1e-6);
    }
    EXPECT_EQ(button(c.code).Pressed, 0);
  }
  // A right click on a revolve button only asks the question. Yes sets ConnectFlag to 1, No sets
  // it to 0, and the button pops up either way.
  for (int answer : {IDYES, IDNO}) {
    ModalResponder::Get().AnswerMessageBox(answer);
    RightClick(button(PANEL_REVOLVE_XY));
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "  Connect line intersections with bars");
    EXPECT_EQ(boxes[0].caption, "Rotator");
    EXPECT_EQ(boxes[0].style, 0x34u);
    EXPECT_EQ(boxes[0].owner, panel().HWindow);
    EXPECT_EQ(panel().ConnectFlag, answer == IDYES ? 1 : 0);
    EXPECT_EQ(button(PANEL_REVOLVE_XY).Pressed, 0);
  }
  // The next left click revolves lines into bars.
  ModalResponder::Get().AnswerMessageBox(IDYES);
  RightClick(button(PANEL_REVOLVE_ZX));
  ModalResponder::Get().TakeMessageBoxes();
  drawing().Clear();
  drawing().AddLines(15, 27, 41, 15, 37, 41, {}, 1);
  Click(button(PANEL_REVOLVE_ZX));
  EXPECT_EQ(drawing().LinesCount, 0);
  EXPECT_EQ(drawing().BarCount, 7);
}

TEST_F(Dispatch, ARevolvingStepTooSmallForAMillionCopiesAddsNothingAndSaysSoWhileTheButtonIsDown) {
  // 2 pi / 6.2e-6 asks for 1,013,417 copies.
  frame()->ZXTurnAngle = 6.2e-6;
  Point({15, 27, 41});
  // A tick while the box is up sees the button as it is then.
  static ControlButtons* watched;
  static int pressedWhileUp;
  watched = &button(PANEL_REVOLVE_XY);
  pressedWhileUp = -1;
  // Every 10 ms tick records Pressed while the warning box is showing. The test expects 1: the
  // button is still down during the warning.
  SetTimer(panel().HWindow, 5, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    if (ModalResponder::Get().Showing()) pressedWhileUp = watched->Pressed;
  });
  ModalResponder::Get().AnswerMessageBox(IDOK, 100);
  Scribble();
  Click(button(PANEL_REVOLVE_XY));
  // The timer is stopped before the box log is read, so no tick runs after the click.
  KillTimer(panel().HWindow, 5);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nThe step asks for more than 1000000 copies of each object");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].style, 0u);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(pressedWhileUp, 1);
  // Only the source point remains, so no copies were added. The view is still repainted and the
  // button pops up.
  EXPECT_EQ(drawing().PointCount, 1);
  EXPECT_EQ(button(PANEL_REVOLVE_XY).Pressed, 0);
  EXPECT_TRUE(Redrawn());
}

TEST_F(Dispatch, SixButtonsSendTheFrameItsCommandsAsTheMenuWould) {
  const struct {
    int id;
    UINT command;
  } buttons[] = {{PANEL_TURN_ANGLE, CM_TURNANGLE}, {PANEL_AXIS, CM_AXIS},     {PANEL_ATTACH, CM_ATTACHTOCLOSEST},
                 {PANEL_CUT, CM_EDITCUT},          {PANEL_COPY, CM_EDITCOPY}, {PANEL_PASTE, CM_EDITPASTE}};
  // The menu grays Cut, Copy and Paste in Edit mode; the panel sends them
  // all the same.
  for (const auto& b : buttons) {
    // Commands() logs WM_COMMANDs with lParam 0 that reach the frame's window; it is cleared per
    // button.
    Commands().clear();
    // The turn angle and axis buttons open the frame's dialogs.
    if (b.id == PANEL_TURN_ANGLE || b.id == PANEL_AXIS)
      ModalResponder::Get().DriveNextDialog([](HWND d) { SendMessage(d, WM_COMMAND, IDCANCEL, 0); });
    Click(button(b.id));
    EXPECT_EQ(Commands(), std::vector<UINT>{b.command}) << b.id;
    EXPECT_EQ(button(b.id).Pressed, 0);
  }
  // Only the turn-angle and axis buttons opened dialogs.
  EXPECT_EQ(ModalResponder::Get().TakeDialogs().size(), 2u);
}

TEST_F(Dispatch, TheAttachButtonRunsTheFramesAttachToClosest) {
  drawing().AddLines(0, 0, 0, 50, 0, 0, {}, 1);
  drawing().AddLines(3, 2, 1, 80, 40, 0, {}, 1);
  Click(button(PANEL_ATTACH));
  // The second line's start (3, 2, 1) moves to (0, 0, 0), the first line's nearer end.
  const TVector3D& joined = drawing().LinesList[2]->Start;
  EXPECT_EQ(joined.x, 0);
  EXPECT_EQ(joined.y, 0);
  EXPECT_EQ(joined.z, 0);
  EXPECT_EQ(drawing().LinesList[2]->End.x, 80) << "the far end stays";
}

TEST_F(Dispatch, ResizingAsksForAPercentageAndActsOnlyOnOK) {
  struct Case {
    int code;
    int answer;
    double radius;
  };
  // The answer writes 37 percent: enlarge multiplies the radius by 1.37 and smaller by 0.63.
  // Cancel, and a result other than IDOK, leave radius 10 and the view unrepainted.
  const Case cases[] = {{PANEL_ENLARGE, IDOK, 10 * 1.37},
                        {PANEL_SMALLER, IDOK, 10 * 0.63},
                        {PANEL_ENLARGE, IDCANCEL, 10},
                        {PANEL_SMALLER, IDOK + 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " answered " + std::to_string(c.answer));
    drawing().Clear();
    drawing().AddBol(0, 0, 0, 10, {}, 1, BOL_WHOLE);
    double offered = 0;
    scripted().ResizeAnswer = [&](double* percentage) {
      offered = *percentage;
      *percentage = 37;
      return c.answer;
    };
    Scribble();
    Click(button(c.code));
    // Each dialog opens on 10 percent, though every earlier answer wrote 37.
    EXPECT_EQ(offered, 10.0);
    EXPECT_NEAR(drawing().BolList[1]->Radius, c.radius, 1e-12);
    EXPECT_EQ(Redrawn(), c.answer == IDOK);
    EXPECT_EQ(button(c.code).Pressed, 0);
  }
  // The resize dialog's parent is the panel.
  EXPECT_EQ(scripted().Parents.back(), panel().HWindow);
}

TEST_F(Dispatch, TheMaterialGoesToNewObjectsInEditModeAndToTheSelectionInCorrectMode) {
  scripted().MaterialAnswer = [](TAttributes* block) {
    block->Roughness = 77;
    // The result is ignored: the in-place edit stands even after Cancel.
    return IDCANCEL;  // the dialog edits in place; Cancel only closes it
  };
  const TAttributes before = frame()->CurrentAttributes;
  Click(button(PANEL_MATERIAL));
  EXPECT_EQ(frame()->CurrentAttributes.Roughness, 77);
  EXPECT_EQ(button(PANEL_MATERIAL).Pressed, 0);
  // The material dialog's parent is the frame window, not the panel.
  EXPECT_EQ(scripted().Parents.back(), frame()->HWindow);

  frame()->CurrentAttributes = before;
  frame()->EditMode = kCorrectMode;
  const int plain = Point({0, 0, 0}), selected = Point({0, 0, 0}, 1);
  Click(button(PANEL_MATERIAL));
  // In Correct mode only the selected point gets the edit. CurrentAttributes and the unselected
  // point keep their values.
  EXPECT_EQ(frame()->CurrentAttributes.Roughness, before.Roughness);
  EXPECT_EQ(drawing().PointList[selected]->Attributes.Roughness, 77);
  EXPECT_EQ(drawing().PointList[plain]->Attributes.Roughness, 0);
}

TEST_F(Dispatch, TheBolTypeComesFromItsDialogAndEscKeepsIt) {
  // Esc writes no result: the bol type and the faces stay.
  const HBITMAP downFace = button(PANEL_DRAW_BOL).DownFace;
  // Picking lines first puts the bol button up, so the right click that follows must press it.
  Click(button(PANEL_DRAW_LINES));
  RightClick(button(PANEL_DRAW_BOL));
  // The default answer writes nothing, yet the right click still selects the bol draw type and
  // presses its button with its old face.
  EXPECT_EQ(frame()->BolType, BOL_WHOLE);
  EXPECT_EQ(button(PANEL_DRAW_BOL).DownFace, downFace);
  EXPECT_EQ(Down(), std::vector<int>{PANEL_DRAW_BOL});
  EXPECT_EQ(frame()->Options.DrawType, DRAW_BOL);
  EXPECT_EQ(scripted().Parents.back(), panel().HWindow);

  // A result with no faces of its own: a box owned by the panel for each,
  // and the button stays, pressed, showing no picture.
  scripted().BolTypeAnswer = [](std::int16_t* result) {
    *result = 99;
    return 1;
  };
  RightClick(button(PANEL_DRAW_BOL));
  EXPECT_EQ(frame()->BolType, 99);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  // Type 99 has no faces, so both loads fail, each reported in a box owned by the panel.
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, "could not find button bmp");
    EXPECT_EQ(box.caption, "error");
    EXPECT_EQ(box.owner, panel().HWindow);
  }
  EXPECT_EQ(Down(), std::vector<int>{PANEL_DRAW_BOL});
  // With no face, the still-pressed button shows flat grey at (14, 12).
  EXPECT_EQ(ClientPicture(button(PANEL_DRAW_BOL).HWindow).Get(14, 12), RGB(192, 192, 192));
}

TEST_F(Dispatch, AnUnknownCodeIsReportedAndChangesNothing) {
  // Zero, a negative code, and numbers the panel does not use must each raise one warning box.
  for (std::int16_t code : {std::int16_t(0), std::int16_t(999), std::int16_t(1125), std::int16_t(-5)}) {
    panel().DispatchButton(code);
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << code;
    EXPECT_EQ(boxes[0].text, "Encountered unknown message at auxilary dispatcher");
    EXPECT_EQ(boxes[0].caption, "Warning !!");
    EXPECT_EQ(boxes[0].style, 0x30u);
    EXPECT_EQ(boxes[0].owner, panel().HWindow);
  }
  // The draw type is still the bar's, so unknown codes change nothing.
  EXPECT_EQ(frame()->Options.DrawType, DRAW_BAR);
}

class EditMode : public Dispatch {
 protected:
  // Reads the gray flag of a frame menu item by its command id.
  bool Grayed(UINT id) const {
    return (GetMenuState(GetMenu(frame()->HWindow), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  }
  // The commands Shift+Del, Ctrl+Ins, Shift+Ins and Ctrl+Del give.
  std::vector<UINT> Keys() {
    Commands().clear();
    platform::testing::KeyAt(frame()->HWindow, VK_DELETE, true);
    platform::testing::KeyAt(frame()->HWindow, VK_INSERT, false, true);
    platform::testing::KeyAt(frame()->HWindow, VK_INSERT, true);
    platform::testing::KeyAt(frame()->HWindow, VK_DELETE, false, true);
    // Pending messages are processed so accelerator commands reach the logging window procedure
    // before the log is read.
    ProcessMessages();
    return Commands();
  }
};

// At start the frame is in Edit mode: all four edit items are grayed and their keys send nothing.
TEST_F(EditMode, CorrectModeEnablesTheEditItemsAndEditModeGraysThemAndTheirKeys) {
  const UINT items[] = {CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_EDITDELETE};
  for (UINT id : items) EXPECT_TRUE(Grayed(id));
  EXPECT_TRUE(Keys().empty());
  Scribble();
  // Switching to Correct mode writes "Correct" to status field 3, repaints the view, and enables
  // both the items and their keys.
  Click(button(PANEL_EDIT_MODE));
  EXPECT_EQ(frame()->EditMode, kCorrectMode);
  EXPECT_EQ(Field(3), "Correct");
  EXPECT_TRUE(Redrawn());
  for (UINT id : items) EXPECT_FALSE(Grayed(id)) << id;
  EXPECT_EQ(Keys(), (std::vector<UINT>{CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_EDITDELETE}));
  Click(button(PANEL_EDIT_MODE));
  EXPECT_EQ(frame()->EditMode, kEditMode);
  EXPECT_EQ(Field(3), "Edit");
  for (UINT id : items) EXPECT_TRUE(Grayed(id)) << id;
  EXPECT_TRUE(Keys().empty());
}

TEST_F(EditMode, TheTextAndTheMenuFollowTheModeWhateverTheButtonsFace) {
  // A right click flips the face alone; the next click still switches to
  // Correct mode, and the face comes down with it.
  RightClick(button(PANEL_EDIT_MODE));
  EXPECT_EQ(button(PANEL_EDIT_MODE).Pressed, 1);
  EXPECT_EQ(frame()->EditMode, kEditMode);
  Click(button(PANEL_EDIT_MODE));
  EXPECT_EQ(frame()->EditMode, kCorrectMode);
  EXPECT_EQ(Field(3), "Correct");
  EXPECT_FALSE(Grayed(CM_EDITCUT));
  EXPECT_EQ(button(PANEL_EDIT_MODE).Pressed, 1);
}

class SetUpWithDisc : public Dispatch {
 protected:
  // Rebuilds the application so the frame starts with the disc draw type.
  void SetUp() override { StartWith(DRAW_DISC); }
};

// The button for the starting draw type is the only one pressed.
TEST_F(SetUpWithDisc, TheDiscsButtonIsPressed) { EXPECT_EQ(Down(), std::vector<int>{PANEL_DRAW_DISC}); }

class SetUpWithoutButton : public Dispatch {
 protected:
  // Draw type 5 belongs to no button in the draw-type group.
  void SetUp() override { StartWith(5); }
};

// With no matching button, set-up presses none.
TEST_F(SetUpWithoutButton, NoButtonIsPressed) { EXPECT_TRUE(Down().empty()); }

}  // namespace
}  // namespace editor::testing
