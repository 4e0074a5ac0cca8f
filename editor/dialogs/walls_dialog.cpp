/*
 * Edits the drawing's walls block directly, with each of the five rows binding a use check box, a
 * colour button and a material button. Every click changes the wall at once, so OK and Cancel have
 * nothing left to apply. The Row constants index the three id tables, the control arrays and
 * WallOf alike, so all of them must list the walls in the enum's order. SetupWindow copies the use
 * switches into the boxes, and each handler then goes through WallOf to reach the field it edits.
 */
#include "editor/dialogs/walls_dialog.h"

#include "editor/dialogs/dialog_helpers.h"
#include "editor/dialogs/material_dialog.h"
#include "editor/ids/dialog_ids.h"
#include "editor/ops/number_helpers.h"
#include "owl/application.h"
#include "winapi/controls.h"

namespace {
// Indexed by Row: entry 0 is the sky, then the floor, left, right and back, matching the enum.
constexpr int kUseIds[] = {IDC_WALLS_USE_SKY, IDC_WALLS_USE_FLOOR, IDC_WALLS_USE_LEFT, IDC_WALLS_USE_RIGHT,
                           IDC_WALLS_USE_BACK};
constexpr int kColorIds[] = {IDC_WALLS_SKY_COLOR, IDC_WALLS_FLOOR_COLOR, IDC_WALLS_LEFT_COLOR, IDC_WALLS_RIGHT_COLOR,
                             IDC_WALLS_BACK_COLOR};
constexpr int kAttributeIds[] = {IDC_WALLS_SKY_ATTRIBUTES, IDC_WALLS_FLOOR_ATTRIBUTES, IDC_WALLS_LEFT_ATTRIBUTES,
                                 IDC_WALLS_RIGHT_ATTRIBUTES, IDC_WALLS_BACK_ATTRIBUTES};
}  // namespace

TWallsDialog::TWallsDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing)
    : TDialog(parent, name), Drawing(drawing) {
  // One control object of each sort per row, each bound to its template control by the id at the
  // same index of its table.
  for (int row = 0; row < Rows; ++row) {
    ColorButtons[row] = new TButton(this, kColorIds[row]);
    AttributeButtons[row] = new TButton(this, kAttributeIds[row]);
    UseBoxes[row] = new TBCheckBox(this, kUseIds[row], nullptr);
  }
}

TWallsDialog::~TWallsDialog() = default;

// The pointers lead into Drawing->Walls, so writing through them changes the drawing itself. Back
// and any value past it, Rows included, fall to the default case and give the back wall.
TWallsDialog::Wall TWallsDialog::WallOf(Row row) {
  TWalls& w = Drawing->Walls;
  switch (row) {
    case Sky: return {&w.UseSky, &w.SkyColor, &w.SkyAttributes};
    case Floor: return {&w.UseFloor, &w.FloorColor, &w.FloorAttributes};
    case Left: return {&w.UseLeft, &w.LeftColor, &w.LeftAttributes};
    case Right: return {&w.UseRight, &w.RightColor, &w.RightAttributes};
    default: return {&w.UseBack, &w.BackColor, &w.BackAttributes};
  }
}

// The base setup runs first so the check boxes exist as controls. A zero use switch leaves its box
// as the template has it, and any nonzero value checks it.
void TWallsDialog::SetupWindow() {
  TDialog::SetupWindow();
  for (int row = 0; row < Rows; ++row)
    if (*WallOf(Row(row)).Use != 0) UseBoxes[row]->Check();
}

// The box's own check state is never read; the wall's use value is what gets handed to ToggleFlag.
void TWallsDialog::ToggleWall(Row row) { ToggleFlag(*WallOf(row).Use); }

void TWallsDialog::ChooseWallColor(Row row) { editor::dialogs::ChooseColorFor(HWindow, *WallOf(row).Color); }

void TWallsDialog::EditWallAttributes(Row row) {
  // Above this dialog, which stays disabled while the material is edited.
  GetApplication()->ExecDialog(new TMaterialDialog(this, "Material", WallOf(row).Attributes, Drawing));
}

// A click on a check box or button; every other notification passes.
#define WALL_HANDLER(name, action, row)          \
  void TWallsDialog::name(TMessage& msg) {       \
    if (HIWORD(msg.WParam) == BN_CLICKED) action(row); \
  }
// Fifteen handlers, three per row, each with its row constant built in, so a click reaches its
// wall through the row and not through the control id.
WALL_HANDLER(SkyUse, ToggleWall, Sky)
WALL_HANDLER(FloorUse, ToggleWall, Floor)
WALL_HANDLER(LeftUse, ToggleWall, Left)
WALL_HANDLER(RightUse, ToggleWall, Right)
WALL_HANDLER(BackUse, ToggleWall, Back)
WALL_HANDLER(SkyColor, ChooseWallColor, Sky)
WALL_HANDLER(FloorColor, ChooseWallColor, Floor)
WALL_HANDLER(LeftColor, ChooseWallColor, Left)
WALL_HANDLER(RightColor, ChooseWallColor, Right)
WALL_HANDLER(BackColor, ChooseWallColor, Back)
WALL_HANDLER(SkyAttributes, EditWallAttributes, Sky)
WALL_HANDLER(FloorAttributes, EditWallAttributes, Floor)
WALL_HANDLER(LeftAttributes, EditWallAttributes, Left)
WALL_HANDLER(RightAttributes, EditWallAttributes, Right)
WALL_HANDLER(BackAttributes, EditWallAttributes, Back)
#undef WALL_HANDLER

DEFINE_RESPONSE_TABLE(TWallsDialog, TDialog)
  EV_CHILD(IDC_WALLS_USE_SKY, SkyUse)
  EV_CHILD(IDC_WALLS_USE_FLOOR, FloorUse)
  EV_CHILD(IDC_WALLS_USE_LEFT, LeftUse)
  EV_CHILD(IDC_WALLS_USE_RIGHT, RightUse)
  EV_CHILD(IDC_WALLS_USE_BACK, BackUse)
  EV_CHILD(IDC_WALLS_SKY_COLOR, SkyColor)
  EV_CHILD(IDC_WALLS_FLOOR_COLOR, FloorColor)
  EV_CHILD(IDC_WALLS_LEFT_COLOR, LeftColor)
  EV_CHILD(IDC_WALLS_RIGHT_COLOR, RightColor)
  EV_CHILD(IDC_WALLS_BACK_COLOR, BackColor)
  EV_CHILD(IDC_WALLS_SKY_ATTRIBUTES, SkyAttributes)
  EV_CHILD(IDC_WALLS_FLOOR_ATTRIBUTES, FloorAttributes)
  EV_CHILD(IDC_WALLS_LEFT_ATTRIBUTES, LeftAttributes)
  EV_CHILD(IDC_WALLS_RIGHT_ATTRIBUTES, RightAttributes)
  EV_CHILD(IDC_WALLS_BACK_ATTRIBUTES, BackAttributes)
END_RESPONSE_TABLE;
