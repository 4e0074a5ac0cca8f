// The formula-entry dialog from the editor's template "FORM": what OK adds,
// what Cancel leaves, the initial range, the 19 characters that count, and
// its warnings and when they come.
#include "editor/dialogs/formula_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/ids/dialog_ids.h"
#include "owl/application.h"
#include "testing/modal_responder.h"
#include "winapi/controls.h"
#include "winapi/dialogs.h"
#include "winapi/timers.h"

namespace {

using platform::testing::ModalResponder;

// Fixture that makes one frame window the application's main window and gives each test a drawing
// from NewDrawing. The frame is the parent of every formula dialog opened below.
class FormulaDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new TWindow(nullptr, "frame");
    app.MainWindow = app.MakeWindow(frame);
    // Every test opens its dialog on the frame, so the test stops here if MakeWindow gives no
    // window.
    ASSERT_TRUE(app.MainWindow);
    drawing.reset(NewDrawing());
  }
  // Runs the dialog: the script types the formulas and presses the button.
  int Run(const std::string& fx, const std::string& fy, const std::string& fz, int button,
          const char* from = nullptr, const char* to = nullptr) {
    // The block is zero-initialised with only the texture set. Together with the colour RGB(1, 2,
    // 3) passed below, this lets a test see that each added point carries exactly these.
    TAttributes a{};
    a.Texture = 4;
    // The script is queued before ExecDialog, because ExecDialog returns only after the dialog
    // closes. The script reads From and To before writing anything, so the dialog's own initial
    // range can be checked. It overwrites From and To only when they are given.
    ModalResponder::Get().DriveNextDialog([=, this](HWND dialog) {
      char text[60];
      GetDlgItemText(dialog, IDC_FORM_FROM, text, sizeof text);
      initialFrom = text;
      GetDlgItemText(dialog, IDC_FORM_TO, text, sizeof text);
      initialTo = text;
      SetDlgItemText(dialog, IDC_FORM_FX, fx.c_str());
      SetDlgItemText(dialog, IDC_FORM_FY, fy.c_str());
      SetDlgItemText(dialog, IDC_FORM_FZ, fz.c_str());
      if (from) SetDlgItemText(dialog, IDC_FORM_FROM, from);
      if (to) SetDlgItemText(dialog, IDC_FORM_TO, to);
      // BM_CLICK presses the button as a user would, so the dialog's own OK or Cancel handling
      // runs and ends the modal loop.
      SendMessage(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
    });
    const int result = app.ExecDialog(new TFormulaDialog(frame, "form", drawing.get(), a, RGB(1, 2, 3)));
    // Each Run expects exactly one dialog recorded since the last take, with the caption "Formula
    // entry".
    const auto shown = ModalResponder::Get().TakeDialogs();
    EXPECT_EQ(shown.size(), 1u);
    if (!shown.empty()) {
      EXPECT_EQ(shown[0].request.caption, "Formula entry");
      // Kept for the warning tests, which expect each message box to be owned by the dialog rather
      // than by the frame.
      dialogWindow = shown[0].request.dialog;
    }
    return result;
  }
  TApplication app{"formula", reinterpret_cast<HINSTANCE>(1), nullptr, "", SW_SHOW};
  TWindow* frame = nullptr;
  std::unique_ptr<TDrawing> drawing;
  std::string initialFrom, initialTo;
  HWND dialogWindow = nullptr;
};

// The default range gives t = -100 up to 99, which is 200 points with the upper end left out. So x
// = t runs from -100 to 99, y = 2*t starts at -200, and z stays 5. PointList counts from 1.
TEST_F(FormulaDialogTest, OkWithTheInitialRangeAdds200Points) {
  EXPECT_EQ(Run("t", "2*t", "5", IDOK), IDOK);
  EXPECT_EQ(initialFrom, "-100");
  EXPECT_EQ(initialTo, "100");
  ASSERT_EQ(drawing->PointCount, 200);
  const TPointObject& first = *drawing->PointList[1];
  const TPointObject& last = *drawing->PointList[200];
  EXPECT_EQ(first.Position.x, -100);
  EXPECT_EQ(first.Position.y, -200);
  EXPECT_EQ(first.Position.z, 5);
  EXPECT_EQ(last.Position.x, 99);
  EXPECT_EQ(last.Color, RGB(1, 2, 3));
  EXPECT_EQ(last.Attributes.Texture, 4);
}

// Cancel adds nothing. A range whose ends are equal, 10 to 10, also adds nothing even though OK is
// pressed.
TEST_F(FormulaDialogTest, CancelAndAnEmptyRangeAddNothing) {
  EXPECT_EQ(Run("t", "t", "t", IDCANCEL), IDCANCEL);
  EXPECT_EQ(drawing->PointCount, 0);
  EXPECT_EQ(Run("t", "t", "t", IDOK, "10", "10"), IDOK);
  EXPECT_EQ(drawing->PointCount, 0);
}

TEST_F(FormulaDialogTest, OnlyTheFirst19CharactersOfAFormulaTakePart) {
  // 21 characters: the last "+1" is cut off.
  EXPECT_EQ(Run("1+1+1+1+1+1+1+1+1+1+1", "0", "0", IDOK, "0", "1"), IDOK);
  // The range 0 to 1 gives one point, at t = 0. The 19 characters kept are ten ones joined by nine
  // plus signs, so x is 10 rather than 11.
  ASSERT_EQ(drawing->PointCount, 1);
  EXPECT_EQ(drawing->PointList[1]->Position.x, 10);
}

// "t*" ends on an operator, yet all three points of the range 0 to 3 are still added. Exactly one
// warning is expected, with style 0 and the dialog window as owner.
TEST_F(FormulaDialogTest, AnUnusableTokenIsReportedWithTheDialogAsOwner) {
  EXPECT_EQ(Run("t*", "0", "0", IDOK, "0", "3"), IDOK);
  EXPECT_EQ(drawing->PointCount, 3);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Encountered an strange caracter !");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].style, 0u);
  EXPECT_EQ(boxes[0].owner, dialogWindow);
}

TEST_F(FormulaDialogTest, TheUnusableTokenIsToldBeforeAnyPointIsAdded) {
  // A tick while the box is up sees the drawing as it is then.
  static const TDrawing* watched;
  // The timer callback is a lambda without captures, so the values it needs are statics. -1 means
  // no tick saw the box, so a 0 proves a tick ran while the warning was up and before any point
  // existed.
  static std::int32_t pointsWhileUp;
  watched = drawing.get();
  pointsWhileUp = -1;
  SetTimer(frame->HWindow, 5, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    if (ModalResponder::Get().Showing()) pointsWhileUp = watched->PointCount;
  });
  ModalResponder::Get().AnswerMessageBox(IDOK, 100);
  EXPECT_EQ(Run("t*", "0", "0", IDOK, "0", "3"), IDOK);
  // The timer is killed before the checks, so it cannot fire later holding a pointer to this
  // test's drawing.
  KillTimer(frame->HWindow, 5);
  EXPECT_EQ(ModalResponder::Get().TakeMessageBoxes().size(), 1u);
  EXPECT_EQ(pointsWhileUp, 0);
  EXPECT_EQ(drawing->PointCount, 3);
}

// -1e9 to 1e9 asks for far more than a million points. This refusal is expected to be the only
// box, so the range is judged before "t*" is parsed, and no point is added.
TEST_F(FormulaDialogTest, ARangeOfTooManyPointsIsRefusedWithTheDialogAsOwnerBeforeAnyTokenIsRead) {
  EXPECT_EQ(Run("t*", "0", "0", IDOK, "-1e9", "1e9"), IDOK);
  EXPECT_EQ(drawing->PointCount, 0);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u) << "no word of the unusable token";
  EXPECT_EQ(boxes[0].text, "\n\nThe range of t asks for more than 1000000 points");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].style, 0u);
  EXPECT_EQ(boxes[0].owner, dialogWindow);
}

}  // namespace
