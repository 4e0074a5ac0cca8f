// The common dialogs through the modal door (what a test of a program sees
// and answers) and the real input and colour dialogs on the offscreen
// desktop, with the program's timer running under them.
#include "winapi/commdlg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "commdlg_test_support.h"
#include "owl/file_dialog.h"
#include "owl/input_dialog.h"
#include "testing/modal_responder.h"

namespace {

using commdlg_test::App;
using commdlg_test::RealDialogs;
using platform::testing::LayerDialogOnScreen;
using platform::testing::ModalResponder;

// ------------------------------------------------------------ file dialog

TEST(CommonDialogDoor, AFileDialogAsksWithTheBufferAndGivesThePathBack) {
  // Without RealDialogs the dialog goes to the modal responder, which gives the answers queued
  // beforehand in the order they were queued.
  App app;
  auto& responder = ModalResponder::Get();
  // The first answer, OK with a path, serves the save dialog; the second, a cancel, serves the
  // open dialog.
  responder.AnswerFileDialog(true, "d:\\windaxel\\space.3d");
  responder.AnswerFileDialog(false);
  char path[150] = "*.pov";
  auto* save = new TFileDialog(app.frame, SD_FILESAVE, path, sizeof path);
  save->Extension = "*.3d";
  EXPECT_EQ(app.app.ExecDialog(save), IDOK);
  EXPECT_STREQ(path, "d:\\windaxel\\space.3d");
  // The second dialog opens on the buffer the first one filled.
  EXPECT_EQ(app.app.ExecDialog(new TFileDialog(app.frame, SD_FILEOPEN, path, sizeof path)), IDCANCEL);
  EXPECT_STREQ(path, "d:\\windaxel\\space.3d") << "Cancel leaves the buffer";

  // Each shown dialog is recorded with what it was asked with: its owner, whether it saves, its
  // caption, the pattern the buffer held and the default extension.
  const auto shown = responder.TakeFileDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].request.owner, app.frame->HWindow);
  EXPECT_TRUE(shown[0].request.save);
  EXPECT_EQ(shown[0].request.caption, "File Save As");
  EXPECT_EQ(shown[0].request.filePattern, "*.pov");
  EXPECT_EQ(shown[0].request.defaultExtension, "*.3d");
  EXPECT_FALSE(shown[1].request.save);
  EXPECT_EQ(shown[1].request.caption, "File Open");
  // Extension was not set on the open dialog, so it is asked with none.
  EXPECT_EQ(shown[1].request.defaultExtension, "");
}

// An answer of MAXPATH characters needs MAXPATH + 1 bytes with its terminating zero.
TEST(CommonDialogDoor, AnAnswerLongerThanTheBufferIsCancelled) {
  App app;
  ModalResponder::Get().AnswerFileDialog(true, std::string(MAXPATH, 'x'));
  // The four bytes past MAXPATH are filled with '#' to show nothing is written beyond it.
  char guarded[MAXPATH + 4];
  std::memset(guarded, '#', sizeof guarded);
  std::strcpy(guarded, "*.3d");
  EXPECT_EQ(app.app.ExecDialog(new TFileDialog(app.frame, SD_FILEOPEN, guarded)), IDCANCEL);
  EXPECT_STREQ(guarded, "*.3d");
  EXPECT_EQ(std::string(guarded + MAXPATH, 4), "####");
  // A dialog whose answer is refused is still recorded as shown.
  EXPECT_EQ(ModalResponder::Get().TakeFileDialogs().size(), 1u);
}

// ------------------------------------------------------------ input dialog

TEST(CommonDialogDoor, TheInputDialogFillsTheBufferOnOkOnlyAndNeverOverrunsIt) {
  App app;
  auto& responder = ModalResponder::Get();
  char buffer[100 + 4];
  std::memset(buffer, '#', sizeof buffer);
  std::strcpy(buffer, "100000");
  // A cancel answer carries text too; the buffer must ignore it.
  responder.AnswerInputDialog(IDCANCEL, "5");
  EXPECT_EQ(app.app.ExecDialog(new TInputDialog(app.frame, "Max. Ray Age", "Max :", buffer, 100)), IDCANCEL);
  EXPECT_STREQ(buffer, "100000");
  responder.AnswerInputDialog(IDOK, "25");
  EXPECT_EQ(app.app.ExecDialog(new TInputDialog(app.frame, "Max. Ray Age", "Max :", buffer, 100)), IDOK);
  EXPECT_STREQ(buffer, "25");
  // 150 characters into a 100-byte buffer: 99 are kept with the terminating zero, and the '#'
  // guard bytes beyond stay.
  responder.AnswerInputDialog(IDOK, std::string(150, 'a'));
  EXPECT_EQ(app.app.ExecDialog(new TInputDialog(app.frame, "Text", "Please enter the text ", buffer, 100)), IDOK);
  EXPECT_EQ(std::strlen(buffer), 99u);
  EXPECT_EQ(std::string(buffer + 100, 4), "####");

  const auto shown = responder.TakeInputDialogs();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].request.owner, app.frame->HWindow);
  EXPECT_EQ(shown[0].request.caption, "Max. Ray Age");
  EXPECT_EQ(shown[0].request.prompt, "Max :");
  // The request records the buffer's text at the time it was shown, not the answer.
  EXPECT_EQ(shown[0].request.text, "100000");
  EXPECT_EQ(shown[0].request.bufferSize, 100);
  // The third dialog was asked with "25", which the second one wrote.
  EXPECT_EQ(shown[2].request.text, "25");
}

// ------------------------------------------------------------ colour dialog

TEST(CommonDialogDoor, ChooseColorTakesTheAnswerOnOkOnly) {
  // ChooseColor takes the responder's answers directly, with no App or window behind the owner
  // handle, which only has to match the record.
  auto& responder = ModalResponder::Get();
  COLORREF custom[16] = {};
  CHOOSECOLOR cc{};
  cc.lStructSize = 32;
  cc.hwndOwner = reinterpret_cast<HWND>(0x1234);
  cc.rgbResult = RGB(10, 20, 30);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  // The answer carries a high byte; the existing message explains why it is dropped.
  responder.AnswerColorDialog(true, 0xFF112233u);
  EXPECT_EQ(ChooseColor(&cc), 1);
  EXPECT_EQ(cc.rgbResult, 0x00112233u) << "a COLORREF has no high byte";
  responder.AnswerColorDialog(false, RGB(1, 2, 3));
  EXPECT_EQ(ChooseColor(&cc), 0);
  // The cancelled answer leaves the colour from the first call.
  EXPECT_EQ(cc.rgbResult, 0x00112233u);
  EXPECT_EQ(ChooseColor(nullptr), 0);

  // Two records for three calls: the null call is not recorded.
  const auto shown = responder.TakeColorDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].request.owner, cc.hwndOwner);
  EXPECT_EQ(shown[0].request.initial, RGB(10, 20, 30));
  EXPECT_EQ(shown[0].request.flags, CC_RGBINIT);
  // The second call starts on the first call's result, carried over in rgbResult.
  EXPECT_EQ(shown[1].request.initial, 0x00112233u);
}

// ------------------------------------------------------------ the real dialogs

TEST(RealCommonDialogs, TheInputDialogShowsItsTextAndTakesNoMoreThanTheBuffer) {
  App app;
  const RealDialogs real;
  std::optional<platform::testing::ShownLayerDialog> shown, typed;
  // Tick 1 records the dialog as opened, tick 2 does nothing, tick 3 types and presses OK.
  app.frame->OnTick = [&](int tick) {
    if (tick == 1) shown = LayerDialogOnScreen();
    if (tick < 3) return;
    platform::testing::TypeIntoLayerDialog("a much longer text than ten");
    typed = LayerDialogOnScreen();
    platform::testing::PressLayerDialogButton(IDOK);
  };
  SetTimer(app.frame->HWindow, 1, 100, nullptr);
  // 11 bytes leave room for 10 characters: "a much lon".
  char buffer[11] = "3000";
  EXPECT_EQ(app.app.ExecDialog(new TInputDialog(app.frame, "MaxViewed", "Max :", buffer, sizeof buffer)), IDOK);
  KillTimer(app.frame->HWindow, 1);
  // Closed on the third tick, when OK was pressed.
  EXPECT_EQ(app.frame->ticks, 3);
  ASSERT_TRUE(shown && typed);
  EXPECT_EQ(shown->caption, "MaxViewed");
  EXPECT_EQ(shown->prompt, "Max :");
  EXPECT_EQ(shown->text, "3000");
  EXPECT_EQ(typed->text, "a much lon");
  EXPECT_STREQ(buffer, "a much lon");
}

TEST(RealCommonDialogs, CancelKeepsTheInputDialogsBuffer) {
  App app;
  const RealDialogs real;
  app.frame->OnTick = [](int) {
    // The typed text must not reach the buffer once Cancel is pressed.
    platform::testing::TypeIntoLayerDialog("7");
    platform::testing::PressLayerDialogButton(IDCANCEL);
  };
  SetTimer(app.frame->HWindow, 1, 100, nullptr);
  char buffer[100] = "100000";
  EXPECT_EQ(app.app.ExecDialog(new TInputDialog(app.frame, "Max. Ray Age", "Max :", buffer, sizeof buffer)), IDCANCEL);
  KillTimer(app.frame->HWindow, 1);
  EXPECT_STREQ(buffer, "100000");
}

TEST(RealCommonDialogs, TheColourDialogStartsOnTheColourAndKeepsNothingBetweenCalls) {
  App app;
  const RealDialogs real;
  COLORREF startedOn = 0;
  bool ownerEnabled = true;
  app.frame->OnTick = [&](int) {
    ownerEnabled = ownerEnabled && IsWindowEnabled(app.frame->HWindow);
    // 0xFFFFFFFF marks a tick that found no dialog on screen.
    startedOn = LayerDialogOnScreen() ? LayerDialogOnScreen()->color : 0xFFFFFFFFu;
    platform::testing::SetColorInLayerDialog(RGB(0, 128, 255));
    platform::testing::PressLayerDialogButton(IDOK);
  };
  SetTimer(app.frame->HWindow, 1, 100, nullptr);
  COLORREF reds[16];
  std::fill(std::begin(reds), std::end(reds), RGB(200, 0, 0));
  CHOOSECOLOR cc{};
  cc.hwndOwner = app.frame->HWindow;
  cc.rgbResult = RGB(12, 34, 56);
  cc.lpCustColors = reds;
  cc.Flags = CC_RGBINIT;
  EXPECT_EQ(ChooseColor(&cc), 1);
  EXPECT_EQ(startedOn, RGB(12, 34, 56));
  EXPECT_EQ(cc.rgbResult, RGB(0, 128, 255));
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(app.frame->HWindow));
  for (COLORREF c : reds) EXPECT_EQ(c, RGB(200, 0, 0)) << "the custom colours the dialog offered come back";

  // A second call sees its own custom colours, and without CC_RGBINIT starts
  // on black.
  COLORREF blues[16];
  std::fill(std::begin(blues), std::end(blues), RGB(0, 0, 200));
  cc.lpCustColors = blues;
  cc.Flags = 0;
  EXPECT_EQ(ChooseColor(&cc), 1);
  // The same OnTick serves both calls; the timer is stopped only after the second.
  KillTimer(app.frame->HWindow, 1);
  // startedOn now holds what the second call's dialog started on.
  EXPECT_EQ(startedOn, RGB(0, 0, 0));
  for (COLORREF c : blues) EXPECT_EQ(c, RGB(0, 0, 200));
}

}  // namespace
