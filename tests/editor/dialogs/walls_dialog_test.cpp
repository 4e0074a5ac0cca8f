// The walls dialog through Edit > Walls...: the use switches as they open
// and toggle, the colours through the system's colour dialog, each row's
// material, the buttons that do nothing, and the frame's status, redraw
// and Modified around it.
#include "dialog_test_support.h"
#include "winapi/commdlg.h"

namespace editor::testing {
namespace {

// The three arrays share one row order: sky, floor, left, right, back. Use, Colour and Material
// follow the same order.
constexpr int kUse[] = {IDC_WALLS_USE_SKY, IDC_WALLS_USE_FLOOR, IDC_WALLS_USE_LEFT, IDC_WALLS_USE_RIGHT,
                        IDC_WALLS_USE_BACK};
constexpr int kColor[] = {IDC_WALLS_SKY_COLOR, IDC_WALLS_FLOOR_COLOR, IDC_WALLS_LEFT_COLOR, IDC_WALLS_RIGHT_COLOR,
                          IDC_WALLS_BACK_COLOR};
constexpr int kAttribute[] = {IDC_WALLS_SKY_ATTRIBUTES, IDC_WALLS_FLOOR_ATTRIBUTES, IDC_WALLS_LEFT_ATTRIBUTES,
                              IDC_WALLS_RIGHT_ATTRIBUTES, IDC_WALLS_BACK_ATTRIBUTES};

class WallsDialog : public DialogsTest {
 protected:
  // Each accessor returns a pointer into the drawing's walls, so a test can set a row before
  // opening the dialog and read it after.
  std::int16_t* Use(int row) {
    TWalls& w = drawing().Walls;
    std::int16_t* flags[] = {&w.UseSky, &w.UseFloor, &w.UseLeft, &w.UseRight, &w.UseBack};
    return flags[row];
  }
  COLORREF* Colour(int row) {
    TWalls& w = drawing().Walls;
    COLORREF* colours[] = {&w.SkyColor, &w.FloorColor, &w.LeftColor, &w.RightColor, &w.BackColor};
    return colours[row];
  }
  TAttributes* Material(int row) {
    TWalls& w = drawing().Walls;
    TAttributes* blocks[] = {&w.SkyAttributes, &w.FloorAttributes, &w.LeftAttributes, &w.RightAttributes,
                             &w.BackAttributes};
    return blocks[row];
  }
};

// Each click writes the flag at once, so Cancel undoes nothing. A checked box, whether its flag is
// 1 or 2, is cleared to 0 by one click. The box is shown checked afterwards only when the flag is
// 1.
TEST_F(WallsDialog, TheUseBoxesOpenOnTheFlagsAndEachClickTogglesOneFlagEvenWhenCancelled) {
  const struct {
    const char* what;
    std::int16_t flag;
    int clicks, button;
    bool shown;
    std::int16_t after;
  } cases[] = {
      {"twice and Cancel", 0, 2, IDCANCEL, false, 0},
      {"once and Cancel", 0, 1, IDCANCEL, false, 1},
      {"once and OK", 1, 1, IDOK, true, 0},
      {"a flag 2 from a file", 2, 1, IDOK, true, 0},
  };
  for (int row = 0; row < 5; ++row)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in row " + std::to_string(row));
      // Every row is cleared first, so only the tested row can open checked.
      for (int r = 0; r < 5; ++r) *Use(r) = 0;
      *Use(row) = c.flag;
      bool shown = false, others = true, checkAfter = false;
      Run(CM_WALLS, [&](HWND d) {
        shown = Checked(d, kUse[row]);
        for (int r = 0; r < 5; ++r)
          if (r != row) others = others && !Checked(d, kUse[r]);
        for (int k = 0; k < c.clicks; ++k) Click(d, kUse[row]);
        checkAfter = Checked(d, kUse[row]);
        Click(d, c.button);
      });
      EXPECT_EQ(shown, c.shown);
      EXPECT_TRUE(others);
      EXPECT_EQ(*Use(row), c.after);
      EXPECT_EQ(checkAfter, c.after == 1);
      for (int r = 0; r < 5; ++r) EXPECT_TRUE(r == row || *Use(r) == 0) << "row " << r;
    }
}

TEST_F(WallsDialog, EachColourButtonAsksForItsWallsColourAndOnlyOkChangesIt) {
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    const COLORREF before = *Colour(row);
    // The first colour dialog is answered with Cancel and the second with OK and RGB(1, 2, row).
    // The second colour stays even though the walls dialog is then cancelled.
    ModalResponder::Get().AnswerColorDialog(false);
    ModalResponder::Get().AnswerColorDialog(true, RGB(1, 2, row));
    HWND dialog = nullptr;
    Run(CM_WALLS, [&](HWND d) {
      dialog = d;
      Click(d, kColor[row]);
      EXPECT_EQ(*Colour(row), before) << "cancelled";
      Click(d, kColor[row]);
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(*Colour(row), RGB(1, 2, row));
    const auto asked = ModalResponder::Get().TakeColorDialogs();
    ASSERT_EQ(asked.size(), 2u);
    // The colour dialog is owned by the walls dialog and starts from the wall's current colour.
    EXPECT_EQ(asked[0].request.owner, dialog);
    EXPECT_EQ(asked[0].request.initial, before);
    EXPECT_EQ(asked[0].request.flags, DWORD(CC_RGBINIT));
    // Only the clicked row may take the new colour.
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(r == row || *Colour(r) != RGB(1, 2, row)) << "row " << r;
  }
}

TEST_F(WallsDialog, EachAttributeButtonEditsItsOwnWallsMaterialAboveTheDisabledWallsDialog) {
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    for (int r = 0; r < 5; ++r) Material(r)->Mapping = 0;
    bool wallsDisabled = false;
    Run(CM_WALLS, [&](HWND d) {
      // The material dialog on this row's block; the walls dialog's own
      // script waits for the next opening.
      ModalResponder::Get().DriveNextDialog([&](HWND material) {
        wallsDisabled = !IsWindowEnabled(d);
        Click(material, IDC_MATERIAL_MAP_XYZ);
        Click(material, IDCANCEL);
      });
      Click(d, kAttribute[row]);
      Click(d, IDOK);
    });
    ModalResponder::Get().TakeDialogs();
    EXPECT_TRUE(wallsDisabled);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Material(r)->Mapping, r == row ? 3 : 0) << "row " << r;
  }
}

TEST_F(WallsDialog, AllOnAndAllOffDoNothing) {
  // The rows alternate 0, 1, 0, 1, 0. After All on and All off the boxes still show that pattern,
  // the walls match byte for byte, and Modified stays 0.
  for (int r = 0; r < 5; ++r) *Use(r) = r % 2;
  const TWalls before = drawing().Walls;
  Run(CM_WALLS, [](HWND d) {
    Click(d, IDC_WALLS_ALL_ON);
    Click(d, IDC_WALLS_ALL_OFF);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Checked(d, kUse[r]), r % 2 == 1);
    Click(d, IDOK);
  });
  EXPECT_EQ(std::memcmp(&before, &drawing().Walls, sizeof before), 0);
  EXPECT_EQ(drawing().Modified, 0);
}

TEST_F(WallsDialog, TheFrameShowsItsStatusRedrawsAndMarksAChangedDrawing) {
  FillSample();
  std::string during;
  Run(CM_WALLS, [&](HWND d) {
    // While the dialog is open, status field 1 reads "set options". It is back to "Ready" after
    // OK.
    during = Field(1);
    Click(d, IDOK);
  });
  EXPECT_EQ(during, "set options");
  EXPECT_EQ(Field(1), "Ready");
  EXPECT_EQ(drawing().Modified, 0) << "nothing changed";
  Run(CM_WALLS, [](HWND d) {
    // The left wall's box was off, so this one click turns it on. Even under Cancel it is stored
    // and marks the drawing modified.
    Click(d, IDC_WALLS_USE_LEFT);  // on
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(drawing().Walls.UseLeft, 1);
  EXPECT_EQ(drawing().Modified, 1);
}

}  // namespace
}  // namespace editor::testing
