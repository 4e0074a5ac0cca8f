// The small dialogs of numbers and switches: the axis point and the turn
// angles as they are typed, the intersection depth and the resize
// percentage on their bars, the bol types and the mirror planes.
#include <cmath>
#include <limits>
#include <numbers>

#include "dialog_test_support.h"
#include "editor/dialogs/bol_type_dialog.h"
#include "editor/dialogs/resize_dialog.h"

namespace editor::testing {
namespace {

class NumericDialogs : public DialogsTest {};

// Edit IDs in the order the loops read them: axis x, y, z, and the XY, ZX, ZY turn angles.
constexpr int kAxisEdits[3] = {IDC_AXIS_X, IDC_AXIS_Y, IDC_AXIS_Z};
constexpr int kTurnEdits[3] = {IDC_TURN_XY, IDC_TURN_ZX, IDC_TURN_ZY};

TEST_F(NumericDialogs, TheAxisPointFollowsWhatIsTypedAndAnOpeningAloneChangesNothing) {
  TVector3D& axis = frame()->AxisPoint;
  std::string shown[3];
  Run(CM_AXIS, [&](HWND d) {
    for (int n = 0; n < 3; ++n) shown[n] = TextOf(d, kAxisEdits[n]);
    Click(d, IDOK);
  });
  // Coordinates show with five decimals, so 10.01 reads "10.01000". Pressing OK without typing
  // leaves the axis at exactly 10.01.
  EXPECT_EQ(shown[0], "0.00000");
  EXPECT_EQ(shown[1], "0.00000");
  EXPECT_EQ(shown[2], "10.01000");
  EXPECT_EQ(axis.z, 10.01);
  const struct {
    const char* typed;
    double stored;
  } cases[] = {{"1.5e2", 150}, {"abc", 0}, {"-7.25x", -7.25}, {"", 0}, {"12", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Thirds cannot survive five decimals. Only the edited y is rewritten from its text, while x
    // and z keep their full value.
    axis = {1.0 / 3, 2.0 / 3, 4.0 / 3};
    Run(CM_AXIS, [&](HWND d) {
      FocusAll(d, IDC_AXIS_Y);
      if (*c.typed) Type(d, c.typed);
      else Key(d, VK_DELETE);
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(axis.y, c.stored);
    EXPECT_EQ(axis.x, 1.0 / 3) << "shown as 0.33333, kept whole";
    EXPECT_EQ(axis.z, 4.0 / 3);
  }
}

TEST_F(NumericDialogs, TheTurnAnglesShowInDegreesAndStayInRadiansWhileTheDialogIsUp) {
  TEditorFrame& f = *frame();
  TDrawing& d = drawing();
  // A point 10 from the axis along x. One tick of Z-X turning at the typed π / 2 should bring x
  // near 0 and put z 10 from the axis.
  d.AddPoint(10, 0, f.AxisPoint.z, f.CurrentAttributes, 0);  // 10 from the axis along x
  std::string shown[3];
  double whileTyped = 0, xyWhileUp = 0;
  Run(CM_TURNANGLE, [&](HWND dlg) {
    for (int n = 0; n < 3; ++n) shown[n] = TextOf(dlg, kTurnEdits[n]);
    FocusAll(dlg, IDC_TURN_ZX);
    Type(dlg, "90");
    whileTyped = f.ZXTurnAngle;
    xyWhileUp = f.XYTurnAngle;
    // Continuous Z-X turning, one tick, while the dialog is up.
    f.Options.ZXTurning = 1;
    AdvanceTime(100);
    f.Options.ZXTurning = 0;
    Click(dlg, IDOK);
  });
  // 0.05 radians times 180 / π is 2.864789, shown as "2.86479". Typing "90" stores π / 2 at once.
  for (const std::string& s : shown) EXPECT_EQ(s, "2.86479");
  EXPECT_EQ(whileTyped, std::numbers::pi / 2);
  EXPECT_EQ(xyWhileUp, 0.05) << "untyped angles keep their exact value";
  EXPECT_EQ(f.ZXTurnAngle, std::numbers::pi / 2);
  EXPECT_EQ(f.XYTurnAngle, 0.05);
  EXPECT_EQ(f.ZYTurnAngle, 0.05);
  const TVector3D& p = d.PointList[1]->Position;
  EXPECT_NEAR(p.x, 0, 1e-3) << "a quarter turn, not 90 radians";
  EXPECT_NEAR(std::fabs(p.z - f.AxisPoint.z), 10, 1e-3);
}

TEST_F(NumericDialogs, TheIntersectionMovesWithEachEndedScrollActionAndRedrawsTheView) {
  FillSample();
  TEditorFrame& f = *frame();
  int opened = 0;
  double whileDragged = 0, dropped = 0, stepped = 0;
  std::string status;
  int changedPixels = 0;
  // While up, the status reads "Set intersection", and it is empty afterwards. FrontZ -300 opens
  // the bar clamped at -200. During the drag FrontZ stays -300; the release a few pixels past the
  // middle stores a depth between -10 and 20.
  Run(CM_INTERSECTION, [&](HWND d) {
    status = Field(1);
    opened = BarPosition(d, IDC_INTERSECT_DEPTH);
    // The perspective view is captured before and after the drop, and any differing pixel shows it
    // redrew with the new plane.
    const platform::Surface before = ClientPicture(f.PerspectiveView->HWindow);
    const RECT r = PlaceOf(d, IDC_INTERSECT_DEPTH);
    PressThumb(d, IDC_INTERSECT_DEPTH);
    MoveThumb(d, IDC_INTERSECT_DEPTH, (r.right - r.left) / 2 + 4);
    whileDragged = f.RoomBox.FrontZ;
    ReleaseThumb(d, IDC_INTERSECT_DEPTH, (r.right - r.left) / 2 + 4);
    dropped = f.RoomBox.FrontZ;
    changedPixels = Differences(before, ClientPicture(f.PerspectiveView->HWindow));
    // Set by message to 200, where a step right is expected to keep FrontZ at 200.
    SendDlgItemMessage(d, IDC_INTERSECT_DEPTH, SBM_SETPOS, 200, TRUE);
    StepRight(d, IDC_INTERSECT_DEPTH);
    stepped = f.RoomBox.FrontZ;
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(status, "Set intersection");
  EXPECT_EQ(Field(1), "");
  EXPECT_EQ(opened, -200) << "-300 clamped";
  EXPECT_EQ(whileDragged, -300);
  EXPECT_GT(dropped, -10);
  EXPECT_LT(dropped, 20);
  EXPECT_GT(changedPixels, 0) << "the view redrew with the new plane";
  EXPECT_EQ(stepped, 200) << "at most 200";
  // A depth from a damaged options file.
  f.RoomBox.FrontZ = std::numeric_limits<double>::quiet_NaN();
  Run(CM_INTERSECTION, [&](HWND d) {
    opened = BarPosition(d, IDC_INTERSECT_DEPTH);
    Click(d, IDOK);
  });
  // A NaN depth is expected to open the bar at 0.
  EXPECT_EQ(opened, 0);
}

TEST_F(NumericDialogs, TheResizePercentageIsTheBarsPositionOnceItsActionEnds) {
  double percentage = 10.0;
  int opened = 0;
  double whileKeyHeld = 0;
  ModalResponder::Get().DriveNextDialog([&](HWND d) {
    opened = BarPosition(d, IDC_RESIZE_PERCENTAGE);
    // SBM_SETPOS makes the bar 36 without storing. The held key takes it to 37 while the
    // percentage stays 10, and the second press and release store 38.
    SendDlgItemMessage(d, IDC_RESIZE_PERCENTAGE, SBM_SETPOS, 36, TRUE);
    SetFocus(GetDlgItem(d, IDC_RESIZE_PERCENTAGE));
    Key(d, VK_RIGHT, false);
    whileKeyHeld = percentage;
    KeyAt(d, VK_RIGHT, false, false, false, "", true);
    KeyAt(d, VK_RIGHT, false, false, false, "", false);
    ProcessMessages();
    Click(d, IDOK);
  });
  EXPECT_EQ(frame()->RunResizeDialog(frame()->ControlPanel, &percentage), IDOK);
  ModalResponder::Get().TakeDialogs();
  EXPECT_EQ(opened, 10);
  EXPECT_EQ(whileKeyHeld, 10.0);
  EXPECT_EQ(percentage, 38.0);
  // Esc closes with IDCANCEL; what was set stays.
  ModalResponder::Get().DriveNextDialog([](HWND d) {
    // The drag stores 0, and Esc then returns IDCANCEL without putting back the 38.
    DragThumb(d, IDC_RESIZE_PERCENTAGE, 0);
    EndWithKey(d, VK_ESCAPE);
  });
  EXPECT_EQ(frame()->RunResizeDialog(frame()->ControlPanel, &percentage), IDCANCEL);
  ModalResponder::Get().TakeDialogs();
  EXPECT_EQ(percentage, 0.0);
}

TEST_F(NumericDialogs, ABolButtonReturnsOneWithItsTypeAndEscReturnsCancelWritingNothing) {
  for (int type : {IDC_BOLTYPE_WHOLE, IDC_BOLTYPE_LEFT_HALF, IDC_BOLTYPE_RIGHT_HALF, IDC_BOLTYPE_LOWER_HALF,
                   IDC_BOLTYPE_UPPER_HALF}) {
    SCOPED_TRACE(type);
    std::int16_t result = -5;
    ModalResponder::Get().DriveNextDialog([&](HWND d) {
      // Each bol button is expected to end the dialog with 1 and write its own control ID. Esc
      // returns IDCANCEL and leaves the previous ID in place.
      EXPECT_FALSE(GetWindowLong(d, GWL_STYLE) & WS_SYSMENU) << "no system menu";
      Click(d, type);
    });
    EXPECT_EQ(frame()->RunBolTypeDialog(frame()->ControlPanel, &result), 1);
    EXPECT_EQ(result, type);
    ModalResponder::Get().DriveNextDialog([](HWND d) { EndWithKey(d, VK_ESCAPE); });
    EXPECT_EQ(frame()->RunBolTypeDialog(frame()->ControlPanel, &result), IDCANCEL);
    EXPECT_EQ(result, type);
    ModalResponder::Get().TakeDialogs();
  }
}

TEST_F(NumericDialogs, TheTickedPlanesMirrorWhicheverButtonClosesTheDialog) {
  const struct {
    const char* what;
    std::vector<int> clicks;
    int button;
    std::int32_t bars;
  } cases[] = {
      {"Y twice", {IDC_MIRROR_Y, IDC_MIRROR_Y}, IDOK, 1},
      {"Y once and Cancel", {IDC_MIRROR_Y}, IDCANCEL, 2},
      {"X and Z", {IDC_MIRROR_X, IDC_MIRROR_Z}, IDOK, 2},
      {"nothing", {}, IDOK, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    // Each case calls Start, adds one bar and expects counts from that bar alone. Y ticked twice
    // is unticked and adds nothing. Cancel still mirrors. X and Z together add a single copy.
    drawing().AddBar(1, 2, 3, 4, 2, 3, 4, 5, 3, 1, 5, 3, frame()->CurrentAttributes, 0);
    std::string status;
    bool startUnchecked = true;
    Run(CM_MIRROR, [&](HWND d) {
      status = Field(1);
      for (int id : {IDC_MIRROR_X, IDC_MIRROR_Y, IDC_MIRROR_Z}) startUnchecked = startUnchecked && !Checked(d, id);
      for (int id : c.clicks) Click(d, id);
      Click(d, c.button);
    });
    EXPECT_TRUE(startUnchecked);
    EXPECT_EQ(status, "Mirroring");
    EXPECT_EQ(Field(1), "Ready");
    ASSERT_EQ(drawing().BarCount, c.bars);
    if (c.clicks == std::vector<int>{IDC_MIRROR_Y}) {
      // The corner at y = 2, mirrored about y = 0, is expected at -2.
      EXPECT_EQ(drawing().BarList[2]->Corner[0].y, -2) << "about the axis point's y, 0";
    }
  }
}

}  // namespace
}  // namespace editor::testing
