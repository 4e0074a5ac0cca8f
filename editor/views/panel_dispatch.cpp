// What the controls panel's buttons do: DispatchButton over every code, the
// draw-type group and the set-up that presses the current draw type.

#include "bwcc/bwcc.h"
#include "editor/ids/command_ids.h"
#include "editor/ids/panel_ids.h"
#include "editor/ops/dropping.h"
#include "editor/ops/materials.h"
#include "editor/ops/moving.h"
#include "editor/ops/number_helpers.h"
#include "editor/ops/resizing.h"
#include "editor/ops/revolving.h"
#include "editor/views/control_panel.h"
#include "editor/views/perspective_view.h"
#include "editor/views/saturate.h"
#include "winapi/cursors.h"
#include "winapi/menus.h"

namespace {

// The draw-type buttons, one radio group.
struct DrawTypeButton {
  std::int16_t id;
  std::int16_t drawType;
};
// SetupWindow, DispatchButton, ChooseDrawType and ReleaseDrawTypeButtons all walk this table to
// map a button to its draw type.
constexpr DrawTypeButton kDrawTypeButtons[16] = {
    {PANEL_DRAW_BOL, DRAW_BOL},           {PANEL_DRAW_BOX, DRAW_BOX},
    {PANEL_DRAW_LINES, DRAW_LINES},       {PANEL_DRAW_POINT, DRAW_POINT},
    {PANEL_DRAW_RECT, DRAW_RECT},         {PANEL_DRAW_BAR, DRAW_BAR},
    {PANEL_DRAW_TAG, DRAW_TAG},           {PANEL_DRAW_DISC, DRAW_DISC},
    {PANEL_DRAW_BITMAP, DRAW_BITMAP},     {PANEL_DRAW_TRIANGLE, DRAW_TRIANGLE},
    {PANEL_DRAW_FREEHAND, DRAW_FREEHAND}, {PANEL_DRAW_CIRCLE, DRAW_CIRCLE},
    {PANEL_DRAW_SOLIDBOX, DRAW_SOLIDBOX}, {PANEL_DRAW_SPRAY, DRAW_SPRAY},
    {PANEL_DRAW_LIGHT, DRAW_LIGHT},       {PANEL_DRAW_CONE, DRAW_CONE},
};

// A left click on a move button moves by 3 units along its axis, positive or negative by the
// button.
constexpr double kMoveStep = 3.0;
// The resize dialog starts from 10 percent, which gives a factor of 1.1 to enlarge or 0.9 to
// shrink if kept.
constexpr double kFirstPercentage = 10.0;
// What a bol-type dialog closed without a choice leaves in its result.
constexpr std::int16_t kNoBolType = -1;

// The menu items that Correct mode enables, in the order they are set.
constexpr UINT kCorrectModeItems[4] = {CM_EDITCUT, CM_EDITCOPY, CM_EDITDELETE, CM_EDITPASTE};

// Buttons that send the frame one of its commands, as the menu would.
struct CommandButton {
  std::int16_t id;
  UINT command;
};
// Each of these sends WM_COMMAND with the command in wParam and 0 in lParam, then lets the button
// up again.
constexpr CommandButton kCommandButtons[6] = {
    {PANEL_TURN_ANGLE, CM_TURNANGLE}, {PANEL_AXIS, CM_AXIS},     {PANEL_ATTACH, CM_ATTACHTOCLOSEST},
    {PANEL_CUT, CM_EDITCUT},          {PANEL_COPY, CM_EDITCOPY}, {PANEL_PASTE, CM_EDITPASTE}};

// The turning pairs: the positive and the negative button of one plane.
struct TurningPair {
  std::int16_t positive, negative;
  double TEditorFrameState::*angle;
  std::int16_t TOptions::*turning;
};
// Pointers to members: each pair names the frame's angle and the option flag that its two buttons
// change.
constexpr TurningPair kTurningPairs[3] = {
    {PANEL_TURN_XY_PLUS, PANEL_TURN_XY_MINUS, &TEditorFrameState::XYTurnAngle, &TOptions::XYTurning},
    {PANEL_TURN_ZX_PLUS, PANEL_TURN_ZX_MINUS, &TEditorFrameState::ZXTurnAngle, &TOptions::ZXTurning},
    {PANEL_TURN_ZY_PLUS, PANEL_TURN_ZY_MINUS, &TEditorFrameState::ZYTurnAngle, &TOptions::ZYTurning},
};


}  // namespace

// The button of the draw type in force is pressed when the panel opens; a draw type with no row in
// the table presses none.
void TControlPanel::SetupWindow() {
  TWindow::SetupWindow();
  for (const DrawTypeButton& b : kDrawTypeButtons)
    if (b.drawType == Frame->Options.DrawType) {
      if (ControlButtons* button = Button(b.id)) button->PressButton();
      break;
    }
}

void TControlPanel::ReleaseDrawTypeButtons() {
  for (const DrawTypeButton& b : kDrawTypeButtons)
    if (ControlButtons* button = Button(b.id)) button->ReleaseButton();
}

void TControlPanel::Release(std::int16_t code) {
  if (ControlButtons* button = Button(code)) button->ReleaseButton();
}

void TControlPanel::RedrawView() {
  if (Frame->PerspectiveView) Frame->PerspectiveView->RedrawView();
}

// Codes are tried against the draw-type, turning and command tables first; right-click codes,
// which are ids plus PANEL_RIGHT_CLICK, are matched in the switch.
void TControlPanel::DispatchButton(std::int16_t code) {
  for (const DrawTypeButton& b : kDrawTypeButtons)
    if (b.id == code) return ChooseDrawType(code);
  for (const TurningPair& pair : kTurningPairs)
    if (pair.positive == code || pair.negative == code) return Turn(code);
  for (const CommandButton& b : kCommandButtons)
    if (b.id == code) {
      SendMessage(Frame->HWindow, WM_COMMAND, b.command, 0);
      return Release(code);
    }

  TPerspectiveView* view = Frame->PerspectiveView;
  const std::int16_t mode = Frame->EditMode;
  const TVector3D axis = Frame->AxisPoint;
  const double step = Frame->ZXTurnAngle;
  auto change = [&](const std::function<void()>& operation) { Frame->ChangeDrawing(operation); };
  // A move runs the operation inside ChangeDrawing with the signed step and the edit mode, then
  // lets the button up and redraws the perspective view.
  auto move = [&](void (*operation)(double, TDrawing*, std::int16_t), double by) {
    change([&] { operation(by, Drawing, mode); });
    Release(code);
    RedrawView();
  };
  // Works like move, but the operation also gets two coordinates of the axis point, the step and
  // ConnectFlag, and a warning follows a TooManyCopies outcome.
  auto revolve = [&](TRevolveOutcome (*operation)(double, double, std::int16_t, double, TDrawing*, std::int16_t),
                     double a, double b) {
    change([&] {
      if (operation(a, b, mode, step, Drawing, ConnectFlag) == TRevolveOutcome::TooManyCopies)
        BWCCMessageBox(nullptr, "\n\nThe step asks for more than 1000000 copies of each object", "Warning", 0);
    });
    Release(code);
    RedrawView();
  };
  switch (code) {
    case PANEL_DRAW_BOL + PANEL_RIGHT_CLICK:
      return ChooseBolType();
    case PANEL_EDIT_MODE:
      return SwitchEditMode();
    case PANEL_SHADING:
      // SimLevel flips between 0 and 1; any value other than 0 becomes 0.
      if (view) view->SimLevel = view->SimLevel == 0 ? 1 : 0;
      return RedrawView();
    case PANEL_DRAW_POS:
      // The button's own toggle has already run, so DrawPos takes the state the click left.
      if (view) view->DrawPos = Button(PANEL_DRAW_POS)->Pressed;
      return;
    case PANEL_SORT:
      if (view) ToggleFlag(view->DepthSorted);
      return RedrawView();
    case PANEL_MATERIAL:
      return EditMaterial();
    case PANEL_MOVE_Z_PLUS: return move(MoveObjectsZ, kMoveStep);
    case PANEL_MOVE_Z_MINUS: return move(MoveObjectsZ, -kMoveStep);
    case PANEL_MOVE_X_PLUS: return move(MoveObjectsX, kMoveStep);
    case PANEL_MOVE_X_MINUS: return move(MoveObjectsX, -kMoveStep);
    case PANEL_MOVE_Y_PLUS: return move(MoveObjectsY, kMoveStep);
    case PANEL_MOVE_Y_MINUS: return move(MoveObjectsY, -kMoveStep);
    // Right clicks on the move buttons go to Drop, which picks a room wall from the plain button's
    // id.
    case PANEL_MOVE_Z_PLUS + PANEL_RIGHT_CLICK:
    case PANEL_MOVE_Z_MINUS + PANEL_RIGHT_CLICK:
    case PANEL_MOVE_X_PLUS + PANEL_RIGHT_CLICK:
    case PANEL_MOVE_X_MINUS + PANEL_RIGHT_CLICK:
    case PANEL_MOVE_Y_PLUS + PANEL_RIGHT_CLICK:
    case PANEL_MOVE_Y_MINUS + PANEL_RIGHT_CLICK:
      return Drop(code);
    case PANEL_REVOLVE_ZX: return revolve(RevolveObjectsZX, axis.z, axis.x);
    case PANEL_REVOLVE_ZY: return revolve(RevolveObjectsZY, axis.z, axis.y);
    case PANEL_REVOLVE_XY: return revolve(RevolveObjectsXY, axis.x, axis.y);
    // A right click on a revolve button only sets ConnectFlag for later revolves, 1 for Yes and 0
    // for any other answer; the plain button, pressed by the click's toggle, is let up.
    case PANEL_REVOLVE_ZX + PANEL_RIGHT_CLICK:
    case PANEL_REVOLVE_ZY + PANEL_RIGHT_CLICK:
    case PANEL_REVOLVE_XY + PANEL_RIGHT_CLICK:
      ConnectFlag = BWCCMessageBox(HWindow, "  Connect line intersections with bars", "Rotator", 0x34) == IDYES ? 1 : 0;
      return Release(std::int16_t(code - PANEL_RIGHT_CLICK));
    case PANEL_ENLARGE:
    case PANEL_SMALLER:
      return Resize(code);
    // An unknown code only warns; its button stays as the click toggled it.
    default:
      BWCCMessageBox(HWindow, "Encountered unknown message at auxilary dispatcher", "Warning !!", 0x30);
      return;
  }
}

// The chosen button is pressed after all of them are let up, so only it shows down.
void TControlPanel::ChooseDrawType(std::int16_t code) {
  ReleaseDrawTypeButtons();
  if (ControlButtons* button = Button(code)) button->PressButton();
  for (const DrawTypeButton& b : kDrawTypeButtons)
    if (b.id == code) Frame->Options.DrawType = b.drawType;
}

// The draw type becomes bol before the dialog, so even Esc leaves bol drawing chosen.
void TControlPanel::ChooseBolType() {
  ReleaseDrawTypeButtons();
  Frame->Options.DrawType = DRAW_BOL;
  std::int16_t chosen = kNoBolType;
  Frame->RunBolTypeDialog(this, &chosen);
  ControlButtons* bol = Button(PANEL_DRAW_BOL);
  // Closed without a choice (Esc), the dialog wrote nothing: the bol type
  // and the button's faces stay.
  if (chosen != kNoBolType) {
    Frame->BolType = chosen;
    bol->LoadFaces(chosen, HWindow);
  }
  // Setting Pressed to 0 makes PressButton draw the down face, new or old, whatever state the
  // right click left.
  bol->Pressed = 0;
  bol->PressButton();
}

// A click while the other button of its pair is down reverses the angle and lets that button up,
// leaving the turning flag set; otherwise the angle's sign is made to match the button and the
// flag flips. With an angle of 5, XY minus alone gives -5 and flips XYTurning; XY plus then gives
// 5 and lets minus up.
void TControlPanel::Turn(std::int16_t code) {
  for (const TurningPair& pair : kTurningPairs) {
    if (pair.positive != code && pair.negative != code) continue;
    double& angle = Frame->*pair.angle;
    ControlButtons* other = Button(code == pair.positive ? pair.negative : pair.positive);
    if (other && other->Pressed == 1) {
      // The other way round, still turning.
      angle = -angle;
      other->ReleaseButton();
    } else {
      if ((code == pair.positive && angle < 0) || (code == pair.negative && angle > 0)) angle = -angle;
      ToggleFlag(Frame->Options.*pair.turning);
    }
    return;
  }
}

void TControlPanel::SwitchEditMode() {
  // The text, the menu and the button's face all follow the mode, which a
  // right click on the button cannot change.
  ToggleFlag(Frame->EditMode);
  const bool correct = Frame->EditMode != kEditMode;
  ControlButtons* button = Button(PANEL_EDIT_MODE);
  if (correct) button->PressButton();
  else button->ReleaseButton();
  // Pane 3 of the status bar names the mode; Correct mode enables cut, copy, delete and paste, and
  // Edit mode greys them.
  Frame->SetStatusText(3, correct ? "Correct" : "Edit");
  for (UINT item : kCorrectModeItems)
    if (Menu) EnableMenuItem(Menu, item, MF_BYCOMMAND | (correct ? MF_ENABLED : MF_GRAYED));
  RedrawView();
}

// The dialog edits a copy of the current attributes; Edit mode keeps the copy for new objects,
// Correct mode applies it to the selected ones in one ChangeDrawing.
void TControlPanel::EditMaterial() {
  TAttributes block = Frame->CurrentAttributes;
  Frame->RunMaterialDialog(&block);
  Release(PANEL_MATERIAL);
  if (Frame->EditMode == kEditMode) Frame->CurrentAttributes = block;
  else Frame->ChangeDrawing([&] { SetAttributesOfSelected(block, Drawing); });
}

void TControlPanel::Drop(std::int16_t code) {
  const TRoomBox& room = Frame->RoomBox;
  {
    // The wait cursor lasts for the drop and the button's release, and ends before the redraw.
    platform::WaitCursor wait;
    Frame->ChangeDrawing([&] {
      // The plain button's id picks the wall; the default case gets PANEL_MOVE_Y_MINUS, the only
      // one of the six codes left, and drops to TopY.
      switch (code - PANEL_RIGHT_CLICK) {
        case PANEL_MOVE_Z_PLUS: DropToBackWall(Drawing, Saturate<std::int32_t>(room.BackZ)); break;
        case PANEL_MOVE_Z_MINUS: DropToFront(Drawing, Saturate<std::int32_t>(room.FrontZ)); break;
        case PANEL_MOVE_X_PLUS: DropToRightWall(Drawing, Saturate<std::int32_t>(room.RightX)); break;
        case PANEL_MOVE_X_MINUS: DropToLeftWall(Drawing, Saturate<std::int32_t>(room.LeftX)); break;
        case PANEL_MOVE_Y_PLUS: DropToFloor(Drawing, Saturate<std::int32_t>(room.FloorY)); break;
        default: DropToSky(Drawing, Saturate<std::int32_t>(room.TopY)); break;
      }
    });
    Release(std::int16_t(code - PANEL_RIGHT_CLICK));
  }
  RedrawView();
}

void TControlPanel::Resize(std::int16_t code) {
  double percentage = kFirstPercentage;
  if (Frame->RunResizeDialog(this, &percentage) == IDOK) {
    // A percentage p gives 1 + p/100 to enlarge or 1 - p/100 to shrink, so 25 gives 1.25 or 0.75.
    const double factor = code == PANEL_ENLARGE ? 1 + percentage / 100 : 1 - percentage / 100;
    Frame->ChangeDrawing([&] { ResizeObjects(Drawing, factor, Frame->EditMode); });
    RedrawView();
  }
  // The button is let up whether or not the dialog ended with OK.
  Release(code);
}
