// render on a real X display, driven with the mouse and the keyboard: its
// dialogs and boxes answer a click, Enter and Esc, the restart question
// starts a second sweep or keeps the picture, and the close question closes
// the window, saves the picture or keeps the window as it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "testing/real_x.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::realx;
namespace fs = std::filesystem;

const std::string kRender = DAXEL_BIN_DIR "/render";
const std::string kSpace = DAXEL_SOURCE_ROOT "/resources/examples/space.3d";

class RenderOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display";
    folder_ = ScratchFolder(TestName());
  }

  std::optional<Window> Start(const std::string& drawing = "space.3d", const std::string& title = "trace :: editor file") {
    std::vector<std::string> args;
    if (!drawing.empty()) {
      CopyFile(kSpace, folder_ + "/space.3d");
      args.push_back(drawing);
    }
    render_ = std::make_unique<Program>(kRender, args, folder_);
    return render_->WaitForWindow(title);
  }

  std::string Picture(const std::string& what) { return SaveScreenPng(folder_ + "/" + what); }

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

  std::string folder_;
  std::unique_ptr<Program> render_;
};

TEST_F(RenderOnX, DrawingInfoAndAboutCloseByClickEnterAndEsc) {
  const auto main = Start();
  ASSERT_TRUE(main) << render_->Describe();
  const struct {
    std::vector<std::string> menu;
    std::string title;
  } dialogs[] = {{{"Options", "Image statistics"}, "Drawing Info"}, {{"Help", "About..."}, "About renderer"}};
  for (const auto& d : dialogs) {
    for (Way way : {Way::Click, Way::Enter, Way::Escape}) {
      SCOPED_TRACE(d.title + " closed by " + NameOf(way));
      ASSERT_TRUE(ChooseMenu(*main, d.menu));
      const auto dialog = render_->WaitForWindow(d.title);
      ASSERT_TRUE(dialog) << render_->Describe();
      if (way == Way::Click) Picture(d.title);
      EXPECT_TRUE(Dismiss(*dialog, way, *main));
    }
  }
  EXPECT_TRUE(render_->Running());
}

TEST_F(RenderOnX, MaxDistanceTakesWhatOkAndEnterConfirmAndNotWhatEscCancels) {
  const auto main = Start();
  ASSERT_TRUE(main) << render_->Describe();
  const struct {
    Way way;
    std::string typed, after;
  } cases[] = {{Way::Click, "500", "500"}, {Way::Enter, "700", "700"}, {Way::Escape, "999", "700"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Max distance closed by ") + NameOf(c.way));
    ASSERT_TRUE(ChooseMenu(*main, {"Options", "Max distance"}));
    auto dialog = render_->WaitForWindow("MaxViewed");
    ASSERT_TRUE(dialog) << render_->Describe();
    ASSERT_TRUE(TypeTextIn(*dialog, c.typed));
    ASSERT_TRUE(WaitUntil([&] { return dialog->FindControl("QLineEdit", c.typed).has_value(); }));
    if (c.way == Way::Click) Picture("max-distance");
    EXPECT_TRUE(Dismiss(*dialog, c.way, *main));
    ASSERT_TRUE(ChooseMenu(*main, {"Options", "Max distance"}));
    dialog = render_->WaitForWindow("MaxViewed");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(WaitUntil([&] { return dialog->FindControl("QLineEdit", c.after).has_value(); }))
        << "expected " << c.after;
    EXPECT_TRUE(Dismiss(*dialog, Way::Escape, *main));
  }
}

TEST_F(RenderOnX, WithoutADrawingStartAndStatisticsSayWhyAndAnswer) {
  const auto main = Start("", "Daxel render");
  ASSERT_TRUE(main) << render_->Describe();
  const struct {
    std::vector<std::string> menu;
    std::string caption, text;
    Way way;
  } cases[] = {
      {{"Render", "Start"}, "Error", "You have to load a file first", Way::Click},
      {{"Render", "Start"}, "Error", "You have to load a file first", Way::Escape},
      {{"Options", "Image statistics"}, "Warning", "No file loaded", Way::Enter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(ChooseMenu(*main, c.menu));
    const auto box = render_->WaitForWindow(c.caption);
    ASSERT_TRUE(box) << render_->Describe();
    EXPECT_TRUE(box->WaitForControl("STATIC", c.text));
    if (c.way == Way::Click) Picture(c.caption);
    EXPECT_TRUE(Dismiss(*box, c.way, *main));
  }
  EXPECT_TRUE(render_->Running());
}

TEST_F(RenderOnX, TheRestartQuestionStartsASecondSweepOnOkAndKeepsThePictureOnCancel) {
  const auto main = Start();
  ASSERT_TRUE(main) << render_->Describe();
  const std::optional<int> stopped = SweepAndStop(*main, 280);
  ASSERT_TRUE(stopped);

  // Cancel: the picture stays, and Continue goes on from where it stopped.
  ASSERT_TRUE(ChooseMenu(*main, {"Render", "Start"}));
  auto question = render_->WaitForWindow("Error");
  ASSERT_TRUE(question) << render_->Describe();
  EXPECT_TRUE(question->WaitForControl("STATIC", "This would delete the rendered picture !"));
  Picture("restart-question");
  EXPECT_TRUE(Dismiss(*question, Way::Click, *main, IDCANCEL));
  EXPECT_EQ(Depth(*main), stopped) << "Cancel keeps the picture and the depth";
  ASSERT_TRUE(ChooseMenu(*main, {"Render", "Continue"}));
  const std::optional<int> again = SweepAndStop(*main, *stopped - 5, false);
  ASSERT_TRUE(again);

  // OK: a second sweep from the start depth.
  ASSERT_TRUE(ChooseMenu(*main, {"Render", "Start"}));
  question = render_->WaitForWindow("Error");
  ASSERT_TRUE(question) << render_->Describe();
  EXPECT_TRUE(Dismiss(*question, Way::Enter, *main));
  EXPECT_TRUE(WaitUntil([&] { return Depth(*main) && *Depth(*main) > *again; })) << "no second sweep began";
  EXPECT_TRUE(WaitUntil([&] { return Depth(*main) && *Depth(*main) < 295; })) << "the second sweep does not run";
}

TEST_F(RenderOnX, AStoppedPictureAsksBeforeTheWindowClosesAndEachAnswerDoesWhatItSays) {
  for (int reply : {IDCANCEL, IDNO, IDYES}) {
    SCOPED_TRACE(reply == IDYES ? "Yes" : reply == IDNO ? "No" : "Cancel");
    const auto main = Start();
    ASSERT_TRUE(main) << render_->Describe();
    ASSERT_TRUE(SweepAndStop(*main, 295));
    RequestClose(*main);
    const auto question = render_->WaitForWindow("space.3d : Drawing has changed");
    ASSERT_TRUE(question) << render_->Describe();
    EXPECT_TRUE(question->WaitForControl("STATIC", "Do you wish to save?"));
    if (reply == IDYES) Picture("close-question");
    ASSERT_TRUE(ClickControl(*question, reply));
    if (reply == IDCANCEL) {
      EXPECT_TRUE(WaitUntil([&] { return !question->Shown(); }));
      EXPECT_TRUE(WaitUntil([&] { return main->HasFocus(); }));
      EXPECT_TRUE(render_->Running());
      continue;
    }
    if (reply == IDYES) {
      // Yes saves the picture.
      const auto saveAs = render_->WaitForWindow("File Save As");
      ASSERT_TRUE(saveAs) << render_->Describe();
      ASSERT_TRUE(TypeTextIn(*saveAs, "shot.bmp"));
      ASSERT_TRUE(PressKeysIn(*saveAs, "Return"));
    }
    const std::optional<int> status = render_->WaitForExit();
    ASSERT_TRUE(status) << "the window stayed: " << render_->Describe();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(fs::exists(folder_ + "/shot.bmp"), reply == IDYES);
    if (reply == IDYES) {
      EXPECT_GT(fs::file_size(folder_ + "/shot.bmp"), 54u);
    }
  }
}

TEST_F(RenderOnX, ADamagedDrawingIsReportedAndTheWindowComesUpEmpty) {
  ASSERT_TRUE(CopyFile(kSpace, folder_ + "/cut.3d", fs::file_size(kSpace) / 2));
  render_ = std::make_unique<Program>(kRender, std::vector<std::string>{"cut.3d"}, folder_);
  const auto box = render_->WaitForWindow("Error");
  ASSERT_TRUE(box) << render_->Describe();
  EXPECT_TRUE(box->WaitForControl("STATIC", "\n\nFile is damaged or incomplete"));
  Picture("damaged");
  ASSERT_TRUE(PressKeysIn(*box, "Return"));
  const auto main = render_->WaitForWindow("trace");
  ASSERT_TRUE(main) << render_->Describe();
  EXPECT_FALSE(box->Shown());
  ASSERT_TRUE(ChooseMenu(*main, {"Options", "Image statistics"}));
  const auto warning = render_->WaitForWindow("Warning");
  ASSERT_TRUE(warning) << "nothing of the damaged drawing is held";
  EXPECT_TRUE(Dismiss(*warning, Way::Click, *main));
}

}  // namespace
