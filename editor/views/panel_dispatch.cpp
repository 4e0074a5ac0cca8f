// What the controls panel's buttons do: DispatchButton over every code, the
// draw-type group and the set-up that presses the current draw type.

#include "bwcc/bwcc.h"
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
constexpr DrawTypeButton kDrawTypeButtons[16] = {
    {131, DRAW_BOL},      {132, DRAW_BOX},       {137, DRAW_LINES},    {138, DRAW_POINT},
    {139, DRAW_RECT},     {141, DRAW_BAR},       {142, DRAW_TAG},      {203, DRAW_DISC},
    {170, DRAW_BITMAP},   {169, DRAW_TRIANGLE},  {158, DRAW_FREEHAND}, {157, DRAW_CIRCLE},
    {156, DRAW_SOLIDBOX}, {155, DRAW_SPRAY},     {143, DRAW_LIGHT},    {202, DRAW_CONE},
};

constexpr std::int16_t kBolButton = 131;
constexpr std::int16_t kChooseBolType = 1131;
constexpr std::int16_t kEditModeButton = 133;
constexpr std::int16_t kShadingButton = 136;
constexpr std::int16_t kDrawPosButton = 140;
constexpr std::int16_t kMaterialButton = 144;
constexpr std::int16_t kSortButton = 199;
constexpr std::int16_t kEnlargeButton = 200;
constexpr std::int16_t kSmallerButton = 201;
constexpr double kMoveStep = 3.0;
constexpr double kFirstPercentage = 10.0;
// What a bol-type dialog closed without a choice leaves in its result.
constexpr std::int16_t kNoBolType = -1;

// The menu items that Correct mode enables, in the order they are set.
constexpr UINT kCorrectModeItems[4] = {24320, 24321, 24324, 24322};

// Buttons that send the frame one of its commands, as the menu would.
struct CommandButton {
  std::int16_t id;
  UINT command;
};
constexpr CommandButton kCommandButtons[6] = {{152, 115},   {164, 116},   {166, 188},
                                              {165, 24320}, {167, 24321}, {168, 24322}};

// The turning pairs: the positive and the negative button of one plane.
struct TurningPair {
  std::int16_t positive, negative;
  double TEditorFrameState::*angle;
  std::int16_t TOptions::*turning;
};
constexpr TurningPair kTurningPairs[3] = {
    {125, 128, &TEditorFrameState::XYTurnAngle, &TOptions::XYTurning},
    {130, 127, &TEditorFrameState::ZXTurnAngle, &TOptions::ZXTurning},
    {129, 126, &TEditorFrameState::ZYTurnAngle, &TOptions::ZYTurning},
};


}  // namespace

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
  auto move = [&](void (*operation)(double, TDrawing*, std::int16_t), double by) {
    change([&] { operation(by, Drawing, mode); });
    Release(code);
    RedrawView();
  };
  auto revolve = [&](void (*operation)(double, double, std::int16_t, double, TDrawing*, std::int16_t), double a,
                     double b) {
    change([&] { operation(a, b, mode, step, Drawing, ConnectFlag); });
    Release(code);
    RedrawView();
  };
  switch (code) {
    case kChooseBolType:
      return ChooseBolType();
    case kEditModeButton:
      return SwitchEditMode();
    case kShadingButton:
      if (view) view->SimLevel = view->SimLevel == 0 ? 1 : 0;
      return RedrawView();
    case kDrawPosButton:
      if (view) view->DrawPos = Button(kDrawPosButton)->Pressed;
      return;
    case kSortButton:
      if (view) ToggleFlag(view->DepthSorted);
      return RedrawView();
    case kMaterialButton:
      return EditMaterial();
    case 149: return move(MoveObjectsZ, kMoveStep);
    case 150: return move(MoveObjectsZ, -kMoveStep);
    case 148: return move(MoveObjectsX, kMoveStep);
    case 147: return move(MoveObjectsX, -kMoveStep);
    case 145: return move(MoveObjectsY, kMoveStep);
    case 146: return move(MoveObjectsY, -kMoveStep);
    case 1149:
    case 1150:
    case 1148:
    case 1147:
    case 1145:
    case 1146:
      return Drop(code);
    case 151: return revolve(RevolveObjectsZX, axis.z, axis.x);
    case 154: return revolve(RevolveObjectsZY, axis.z, axis.y);
    case 153: return revolve(RevolveObjectsXY, axis.x, axis.y);
    case 1151:
    case 1154:
    case 1153:
      ConnectFlag = BWCCMessageBox(HWindow, "  Connect line intersections with bars", "Rotator", 0x34) == IDYES ? 1 : 0;
      return Release(std::int16_t(code - 1000));
    case kEnlargeButton:
    case kSmallerButton:
      return Resize(code);
    default:
      BWCCMessageBox(HWindow, "Encountered unknown message at auxilary dispatcher", "Warning !!", 0x30);
      return;
  }
}

void TControlPanel::ChooseDrawType(std::int16_t code) {
  ReleaseDrawTypeButtons();
  if (ControlButtons* button = Button(code)) button->PressButton();
  for (const DrawTypeButton& b : kDrawTypeButtons)
    if (b.id == code) Frame->Options.DrawType = b.drawType;
}

void TControlPanel::ChooseBolType() {
  ReleaseDrawTypeButtons();
  Frame->Options.DrawType = DRAW_BOL;
  std::int16_t chosen = kNoBolType;
  Frame->RunBolTypeDialog(this, &chosen);
  ControlButtons* bol = Button(kBolButton);
  // Closed without a choice (Esc), the dialog wrote nothing: the bol type
  // and the button's faces stay.
  if (chosen != kNoBolType) {
    Frame->BolType = chosen;
    bol->LoadFaces(chosen, HWindow);
  }
  bol->Pressed = 0;
  bol->PressButton();
}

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
  ControlButtons* button = Button(kEditModeButton);
  if (correct) button->PressButton();
  else button->ReleaseButton();
  Frame->SetStatusText(3, correct ? "Correct" : "Edit");
  for (UINT item : kCorrectModeItems)
    if (Menu) EnableMenuItem(Menu, item, MF_BYCOMMAND | (correct ? MF_ENABLED : MF_GRAYED));
  RedrawView();
}

void TControlPanel::EditMaterial() {
  TAttributes block = Frame->CurrentAttributes;
  Frame->RunMaterialDialog(&block);
  Release(kMaterialButton);
  if (Frame->EditMode == kEditMode) Frame->CurrentAttributes = block;
  else Frame->ChangeDrawing([&] { SetAttributesOfSelected(block, Drawing); });
}

void TControlPanel::Drop(std::int16_t code) {
  const TRoomBox& room = Frame->RoomBox;
  {
    platform::WaitCursor wait;
    Frame->ChangeDrawing([&] {
      switch (code) {
        case 1149: DropToBackWall(Drawing, Saturate<std::int32_t>(room.BackZ)); break;
        case 1150: DropToFront(Drawing, Saturate<std::int32_t>(room.FrontZ)); break;
        case 1148: DropToRightWall(Drawing, Saturate<std::int32_t>(room.RightX)); break;
        case 1147: DropToLeftWall(Drawing, Saturate<std::int32_t>(room.LeftX)); break;
        case 1145: DropToFloor(Drawing, Saturate<std::int32_t>(room.FloorY)); break;
        default: DropToSky(Drawing, Saturate<std::int32_t>(room.TopY)); break;
      }
    });
    Release(std::int16_t(code - 1000));
  }
  RedrawView();
}

void TControlPanel::Resize(std::int16_t code) {
  double percentage = kFirstPercentage;
  if (Frame->RunResizeDialog(this, &percentage) == IDOK) {
    const double factor = code == kEnlargeButton ? 1 + percentage / 100 : 1 - percentage / 100;
    Frame->ChangeDrawing([&] { ResizeObjects(Drawing, factor, Frame->EditMode); });
    RedrawView();
  }
  Release(code);
}
