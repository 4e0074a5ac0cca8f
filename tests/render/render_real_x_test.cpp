// render on a real X display, driven with the mouse and the keyboard: its
// dialogs and boxes answer a click, Enter and Esc, the restart question
// starts a second sweep or keeps the picture, and the close question closes
// the window, saves the picture or keeps the window as it says.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/real_x.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

const std::string kRender = DAXEL_BIN_DIR "/render";
const std::string kSpace = DAXEL_SOURCE_ROOT "/resources/examples/space.3d";

class RenderOnX : public ProgramTest {
 protected:
  std::optional<Window> StartOnSpace() { return Start(kRender, {"space.3d"}, "trace :: editor file", {kSpace}); }

  // The depth the status line shows (the sweep's), or nothing while it
  // shows no number.
  static std::optional<int> Depth(const Window& main) {
    const std::optional<Control> status = main.FindControl(101);
    if (!status || status->text.empty() || !(std::isdigit(static_cast<unsigned char>(status->text[0])) ||
                                             status->text[0] == '-'))
      return std::nullopt;
    return std::atoi(status->text.c_str());
  }
  // Starts a sweep (or lets the running one go on) and stops it once it has
  // gone below depth `below`; gives the depth it stopped at.
  std::optional<int> SweepAndStop(const Window& main, int below, bool start = true) {
    if (start) {
      EXPECT_TRUE(ChooseMenu(main, {"Render", "Start"}));
    }
    EXPECT_TRUE(WaitUntil([&] { return Depth(main) && *Depth(main) < below; })) << "the sweep did not run";
    EXPECT_TRUE(ChooseMenu(main, {"Render", "Stop"}));
    std::optional<int> stopped;
    // Stopped: the depth stands still.
    EXPECT_TRUE(WaitUntil([&] {
      const std::optional<int> now = Depth(main);
      const bool still = now && stopped && *now == *stopped;
      stopped = now;
      if (!still) WaitUntil([] { return false; }, 100);
      return still;
    }));
    return stopped;
  }

};

TEST_F(RenderOnX, DrawingInfoAndAboutCloseByClickEnterAndEsc) {
  const auto main = StartOnSpace();
  ASSERT_TRUE(main) << program_->Describe();
  const struct {
    std::vector<std::string> menu;
    std::string title;
  } dialogs[] = {{{"Options", "Image statistics"}, "Drawing Info"}, {{"Help", "About..."}, "About renderer"}};
  for (const auto& d : dialogs) EXPECT_TRUE(OpenAndDismissEachWay(*main, d.menu, d.title));
}

TEST_F(RenderOnX, MaxDistanceTakesWhatOkAndEnterConfirmAndNotWhatEscCancels) {
  const auto main = StartOnSpace();
  ASSERT_TRUE(main) << program_->Describe();
  const struct {
    Way way;
    std::string typed, after;
  } cases[] = {{Way::Click, "500", "500"}, {Way::Enter, "700", "700"}, {Way::Escape, "999", "700"}};
  for (const auto& c : cases)
    EXPECT_TRUE(TypeAndDismiss(*main, {"Options", "Max distance"}, "MaxViewed", c.typed, c.way, c.after,
                               c.way == Way::Click ? "max-distance" : ""));
}

TEST_F(RenderOnX, WithoutADrawingStartAndStatisticsSayWhyAndAnswer) {
  const auto main = Start(kRender, {}, "Daxel render");
  ASSERT_TRUE(main) << program_->Describe();
  EXPECT_TRUE(OpenAndDismiss(*main, {"Render", "Start"}, "Error", Way::Click, "You have to load a file first", "Error"));
  EXPECT_TRUE(OpenAndDismiss(*main, {"Render", "Start"}, "Error", Way::Escape, "You have to load a file first"));
  EXPECT_TRUE(OpenAndDismiss(*main, {"Options", "Image statistics"}, "Warning", Way::Enter, "No file loaded"));
}

TEST_F(RenderOnX, TheRestartQuestionStartsASecondSweepOnOkAndKeepsThePictureOnCancel) {
  const auto main = StartOnSpace();
  ASSERT_TRUE(main) << program_->Describe();
  const std::optional<int> stopped = SweepAndStop(*main, 280);
  ASSERT_TRUE(stopped);

  // Cancel: the picture stays, and Continue goes on from where it stopped.
  ASSERT_TRUE(ChooseMenu(*main, {"Render", "Start"}));
  auto question = program_->WaitForWindow("Error");
  ASSERT_TRUE(question) << program_->Describe();
  EXPECT_TRUE(question->WaitForControl("STATIC", "This would delete the rendered picture !"));
  Picture("restart-question");
  EXPECT_TRUE(Dismiss(*question, Way::Click, *main, IDCANCEL));
  EXPECT_EQ(Depth(*main), stopped) << "Cancel keeps the picture and the depth";
  ASSERT_TRUE(ChooseMenu(*main, {"Render", "Continue"}));
  const std::optional<int> again = SweepAndStop(*main, *stopped - 5, false);
  ASSERT_TRUE(again);

  // OK: a second sweep from the start depth.
  ASSERT_TRUE(ChooseMenu(*main, {"Render", "Start"}));
  question = program_->WaitForWindow("Error");
  ASSERT_TRUE(question) << program_->Describe();
  EXPECT_TRUE(Dismiss(*question, Way::Enter, *main));
  EXPECT_TRUE(WaitUntil([&] { return Depth(*main) && *Depth(*main) > *again; })) << "no second sweep began";
  EXPECT_TRUE(WaitUntil([&] { return Depth(*main) && *Depth(*main) < 295; })) << "the second sweep does not run";
}

TEST_F(RenderOnX, AStoppedPictureAsksBeforeTheWindowClosesAndEachAnswerDoesWhatItSays) {
  for (int reply : {IDCANCEL, IDNO, IDYES}) {
    SCOPED_TRACE(reply == IDYES ? "Yes" : reply == IDNO ? "No" : "Cancel");
    const auto main = StartOnSpace();
    ASSERT_TRUE(main) << program_->Describe();
    ASSERT_TRUE(SweepAndStop(*main, 295));
    // Yes saves the picture.
    EXPECT_TRUE(AnswerCloseQuestion(*main, "space.3d : Drawing has changed", reply, "shot.bmp"));
    EXPECT_EQ(fs::exists(folder_ + "/shot.bmp"), reply == IDYES);
    if (reply == IDYES) {
      EXPECT_GT(fs::file_size(folder_ + "/shot.bmp"), 54u);
    }
  }
}

TEST_F(RenderOnX, ADamagedDrawingIsReportedAndTheWindowComesUpEmpty) {
  ASSERT_TRUE(CopyFile(kSpace, folder_ + "/cut.3d", fs::file_size(kSpace) / 2));
  program_ = std::make_unique<Program>(kRender, std::vector<std::string>{"cut.3d"}, folder_);
  const auto box = program_->WaitForWindow("Error");
  ASSERT_TRUE(box) << program_->Describe();
  EXPECT_TRUE(box->WaitForControl("STATIC", "\n\nFile is damaged or incomplete"));
  Picture("damaged");
  ASSERT_TRUE(PressKeysIn(*box, "Return"));
  const auto main = program_->WaitForWindow("trace");
  ASSERT_TRUE(main) << program_->Describe();
  EXPECT_FALSE(box->Shown());
  EXPECT_TRUE(OpenAndDismiss(*main, {"Options", "Image statistics"}, "Warning", Way::Click, "No file loaded"))
      << "nothing of the damaged drawing is held";
}

}  // namespace
