// The panel's bitmap buttons and colour swatches: every face on the screen
// as its bitmap shows it, up and down; the right-click flag; pressing and
// releasing twice; faces the resources lack; the swatches in both edit
// modes and their colour dialog.
#include <string>

#include "bwcc/bwcc.h"
#include "editor/ids/panel_ids.h"
#include "tests/editor/views/panel_support.h"
#include "winapi/commdlg.h"
#include "winapi/screenshot.h"

namespace editor::testing {
namespace {

// Fixture for the bitmap buttons. Shows compares a button's screen picture with a face bitmap from
// the program's resources; Scribbled marks one pixel so a later picture reveals whether the button
// was repainted.
class Buttons : public PanelTest {
 protected:
  // Whether the button shows the face numbered `face` from (1, 1), as the
  // panel copies it: all but the face's last column and row.
  ::testing::AssertionResult Shows(ControlButtons& b, int face) {
    // The tests pass ButtonId + 1000 for the up face and ButtonId + 3000 for the down face.
    HBITMAP bitmap = LoadBitmap(platform::ProgramInstance(), MAKEINTRESOURCE(face));
    if (!bitmap) return ::testing::AssertionFailure() << "no bitmap " << face;
    // The face is read into f before its bitmap handle is deleted on the next line.
    const platform::Surface f = *platform::SurfaceOfBitmap(bitmap);
    DeleteObject(bitmap);
    const platform::Surface shown = ClientPicture(b.HWindow);
    // Both sizes must match before the pixel walk, since the walk indexes the face by the button's
    // coordinates.
    if (f.width() != shown.width() || f.height() != shown.height())
      return ::testing::AssertionFailure() << "a face of " << f.width() << " x " << f.height() << " on a button of "
                                           << shown.width() << " x " << shown.height();
    // The face is drawn one pixel right and down, so button pixel (x, y) matches face pixel (x -
    // 1, y - 1). Row 0 and column 0 of the button go unchecked, and so do the face's last row and
    // column. On a 28 x 24 button, x runs 1..27 against face columns 0..26.
    for (int y = 1; y < shown.height(); ++y)
      for (int x = 1; x < shown.width(); ++x)
        if (shown.Get(x, y) != f.Get(x - 1, y - 1))
          return ::testing::AssertionFailure() << "button " << b.ButtonId << " differs from " << face << " at " << x
                                               << ", " << y;
    return ::testing::AssertionSuccess();
  }
  // Sets pixel (10, 10) to RGB(1, 2, 3) and returns the marked picture. A repaint would overwrite
  // the mark, so an unchanged picture later means nothing was drawn.
  static platform::Surface Scribbled(ControlButtons& b) {
    HDC dc = GetDC(b.HWindow);
    SetPixel(dc, 10, 10, RGB(1, 2, 3));
    ReleaseDC(b.HWindow, dc);
    return ClientPicture(b.HWindow);
  }
};

TEST_F(Buttons, EveryButtonShowsItsUpFaceAndItsDownFace) {
  for (ControlButtons* b : panel().Buttons) {
    SCOPED_TRACE(b->ButtonId);
    // The turn-angle button is the only double-width one; every other button is 28 x 24.
    EXPECT_EQ(b->Attr.W, b->ButtonId == PANEL_TURN_ANGLE ? 56 : 28);
    EXPECT_EQ(b->Attr.H, 24);
    // Releasing first gives a known up state, whatever the button started in; the bar's button
    // starts pressed.
    b->ReleaseButton();
    EXPECT_TRUE(Shows(*b, b->ButtonId + 1000));
    b->PressButton();
    EXPECT_TRUE(Shows(*b, b->ButtonId + 3000));
    // A paint shows the face of the state.
    InvalidateRect(b->HWindow, nullptr, TRUE);
    UpdateWindow(b->HWindow);
    EXPECT_TRUE(Shows(*b, b->ButtonId + 3000));
    b->ReleaseButton();
  }
}

TEST_F(Buttons, AClickFlipsTheFaceAndARightClickReportsOnlyWithTheFlag) {
  // The sort switch: down, then up again, a redraw each time.
  Click(button(PANEL_SORT));
  // Each left click on the sort switch toggles Pressed and the view's DepthSorted together, 1 then
  // 0.
  EXPECT_EQ(button(PANEL_SORT).Pressed, 1);
  EXPECT_TRUE(Shows(button(PANEL_SORT), PANEL_SORT + 3000));
  EXPECT_EQ(view().DepthSorted, 1);
  Click(button(PANEL_SORT));
  EXPECT_TRUE(Shows(button(PANEL_SORT), PANEL_SORT + 1000));
  EXPECT_EQ(view().DepthSorted, 0);

  // Without the flag a right click only flips the face.
  RightClick(button(PANEL_DRAW_LINES));
  EXPECT_EQ(button(PANEL_DRAW_LINES).Pressed, 1);
  EXPECT_TRUE(Shows(button(PANEL_DRAW_LINES), PANEL_DRAW_LINES + 3000));
  // The draw type and the bar's pressed button are unchanged, so this right click dispatched
  // nothing.
  EXPECT_EQ(frame()->Options.DrawType, DRAW_BAR);
  EXPECT_EQ(button(PANEL_DRAW_BAR).Pressed, 1);

  // With it the right click is the button's second action: a drop.
  drawing().AddPoint(0, 0, 0, {}, 1);
  RightClick(button(PANEL_MOVE_Z_PLUS));
  // The drop moves the point to z = 300, and the button pops back up with its up face redrawn.
  EXPECT_EQ(drawing().PointList[1]->Position.z, 300);
  EXPECT_EQ(button(PANEL_MOVE_Z_PLUS).Pressed, 0);
  EXPECT_TRUE(Shows(button(PANEL_MOVE_Z_PLUS), PANEL_MOVE_Z_PLUS + 1000));
}

TEST_F(Buttons, PressingAPressedButtonOrReleasingAReleasedOneDrawsNothing) {
  ControlButtons& b = button(PANEL_ENLARGE);
  const platform::Surface up = Scribbled(b);
  b.ReleaseButton();
  // No differences means the scribble survived, so releasing an already released button drew
  // nothing.
  EXPECT_EQ(Differences(ClientPicture(b.HWindow), up), 0);
  b.PressButton();
  const platform::Surface down = Scribbled(b);
  // A second press on a down button must leave the marked down picture untouched and keep Pressed
  // at 1.
  b.PressButton();
  EXPECT_EQ(Differences(ClientPicture(b.HWindow), down), 0);
  EXPECT_EQ(b.Pressed, 1);
  b.ReleaseButton();
  EXPECT_TRUE(Shows(b, PANEL_ENLARGE + 1000));
}

TEST_F(Buttons, AFaceTheResourcesLackIsReportedOncePerFace) {
  // Id 998 has no face bitmaps in the resources.
  auto* lonely = new ControlButtons(&panel(), 998, "none", 1, 1, 28, 24, 0);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  // Exactly two boxes are expected, one for each missing face, both without an owner window.
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, "could not find button bmp");
    EXPECT_EQ(box.caption, "error");
    EXPECT_EQ(box.style, 0u);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.kind, platform::MessageBoxKind::Bwcc);
  }
  // Both face handles stay null after the failed loads.
  EXPECT_EQ(lonely->UpFace, nullptr);
  EXPECT_EQ(lonely->DownFace, nullptr);
  delete lonely;
}

// Fixture for the colour swatches. Point (5, 5) lies inside the black outline, which covers at
// least pixel (0, 0).
class Swatches : public PanelTest {
 protected:
  // The colour inside the swatch's outline.
  COLORREF Inside(TColorButton& s) { return ClientPicture(s.HWindow).Get(5, 5); }
};

TEST_F(Swatches, InEditModeASwatchGivesTheColourOfNewObjects) {
  EXPECT_EQ(Inside(swatch(PANEL_SWATCH_RED)), RGB(255, 0, 0));
  EXPECT_EQ(ClientPicture(swatch(PANEL_SWATCH_RED).HWindow).Get(0, 0), RGB(0, 0, 0)) << "the outline";
  // In Edit mode a click copies the swatch's colour to the frame's CurrentColor and also into the
  // current-colour swatch, which repaints.
  Click(swatch(PANEL_SWATCH_RED));
  EXPECT_EQ(frame()->CurrentColor, RGB(255, 0, 0));
  EXPECT_EQ(swatch(PANEL_CURRENT_COLOR).Color, RGB(255, 0, 0));
  EXPECT_EQ(Inside(swatch(PANEL_CURRENT_COLOR)), RGB(255, 0, 0));
  // The current-colour swatch itself only gives its colour.
  frame()->CurrentColor = RGB(1, 1, 1);
  Click(swatch(PANEL_CURRENT_COLOR));
  EXPECT_EQ(frame()->CurrentColor, RGB(255, 0, 0));
}

TEST_F(Swatches, EverySwatchAndEveryControlShowsWholeInThePanel) {
  // Pending paints are flushed so the composed frame picture is up to date.
  ProcessMessages();
  HWND panelWindow = panel().HWindow;
  RECT client;
  GetClientRect(panelWindow, &client);
  // The frame's picture, where each swatch shows its outline and colour.
  const platform::Surface shown = platform::ComposeWindow(frame()->HWindow);
  // Converts a child's screen rectangle into frame client coordinates, the same coordinates as the
  // composed picture.
  auto inFrame = [&](HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(frame()->HWindow, &a);
    ScreenToClient(frame()->HWindow, &b);
    return RECT{a.x, a.y, b.x, b.y};
  };
  std::vector<RECT> swatches;
  // Every child of the panel must lie wholly inside the panel's client area.
  for (HWND child = GetWindow(panelWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(child, &r);
    POINT at{r.left, r.top};
    ScreenToClient(panelWindow, &at);
    SCOPED_TRACE(GetDlgCtrlID(child));
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.x + (r.right - r.left), client.right);
    EXPECT_LE(at.y + (r.bottom - r.top), client.bottom);
  }
  for (TColorButton* w : panel().Swatches) {
    SCOPED_TRACE(w->Attr.Id);
    const RECT r = inFrame(w->HWindow);
    // Overlap is checked on x only: each swatch must lie entirely left or right of every swatch
    // already seen.
    for (const RECT& other : swatches) EXPECT_TRUE(r.left >= other.right || r.right <= other.left) << "overlaps";
    swatches.push_back(r);
    // All four corner pixels, right and bottom edges being exclusive, must be black outline.
    for (auto [x, y] : {std::pair{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}})
      EXPECT_EQ(shown.Get(x, y), RGB(0, 0, 0)) << "the outline's corner at " << x << ", " << y;
    // One pixel in from the right edge, halfway down, must already show the swatch's fill colour.
    EXPECT_EQ(shown.Get(r.right - 2, (r.top + r.bottom) / 2), w->Color);
  }
}

TEST_F(Swatches, InCorrectModeASwatchRecoloursTheSelectedObjects) {
  frame()->EditMode = kCorrectMode;
  drawing().AddPoint(0, 0, 0, {}, RGB(9, 9, 9));
  drawing().AddPoint(0, 0, 0, {}, RGB(9, 9, 9));
  // PointList is indexed from 1, so index 2 is the second point, the only selected one.
  drawing().PointList[2]->Selected = 1;
  drawing().Modified = 0;
  for (int id : {PANEL_SWATCH_GREEN, PANEL_CURRENT_COLOR}) {
    // Both a palette swatch and the current-colour swatch recolour the selection with their own
    // Color.
    Click(swatch(id));
    EXPECT_EQ(drawing().PointList[2]->Color, swatch(id).Color);
  }
  // The unselected point keeps its colour, and CurrentColor and the current swatch stay at white,
  // so Correct-mode clicks leave the colour for new objects alone.
  EXPECT_EQ(drawing().PointList[1]->Color, RGB(9, 9, 9));
  EXPECT_EQ(frame()->CurrentColor, RGB(255, 255, 255));
  EXPECT_EQ(swatch(PANEL_CURRENT_COLOR).Color, RGB(255, 255, 255));
  EXPECT_EQ(drawing().Modified, 1);
}

TEST_F(Swatches, TheColourDialogStartsOnTheSwatchAndOnlyOKChangesIt) {
  // Three right clicks are answered in order: OK with a new colour, Cancel, and then OK on the
  // current-colour swatch.
  ModalResponder::Get().AnswerColorDialog(true, RGB(12, 34, 56));
  RightClick(swatch(PANEL_SWATCH_BLUE));
  ModalResponder::Get().AnswerColorDialog(false, RGB(99, 99, 99));
  RightClick(swatch(PANEL_SWATCH_BLUE));
  ModalResponder::Get().AnswerColorDialog(true, RGB(7, 7, 7));
  RightClick(swatch(PANEL_CURRENT_COLOR));
  const auto dialogs = ModalResponder::Get().TakeColorDialogs();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].request.owner, swatch(PANEL_SWATCH_BLUE).HWindow);
  EXPECT_EQ(dialogs[0].request.initial, RGB(0, 0, 255));
  // CC_RGBINIT makes the dialog open on the swatch's present colour.
  EXPECT_EQ(dialogs[0].request.flags, CC_RGBINIT);
  EXPECT_EQ(dialogs[1].request.initial, RGB(12, 34, 56));
  EXPECT_EQ(swatch(PANEL_SWATCH_BLUE).Color, RGB(12, 34, 56));
  EXPECT_EQ(Inside(swatch(PANEL_SWATCH_BLUE)), RGB(12, 34, 56));
  // The current colour's swatch takes the colour, the colour of new objects
  // waits for a left click.
  EXPECT_EQ(swatch(PANEL_CURRENT_COLOR).Color, RGB(7, 7, 7));
  EXPECT_EQ(frame()->CurrentColor, RGB(255, 255, 255));
  Click(swatch(PANEL_CURRENT_COLOR));
  EXPECT_EQ(frame()->CurrentColor, RGB(7, 7, 7));
}

}  // namespace
}  // namespace editor::testing
