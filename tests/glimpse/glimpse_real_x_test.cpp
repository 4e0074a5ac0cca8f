// glimpse on a real X display, driven with the mouse and the keyboard: its
// dialogs and boxes answer a click, Enter and Esc, and the close question of
// a finished picture closes the window, saves the picture or keeps the
// window as it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "testing/real_x.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::realx;
namespace fs = std::filesystem;

const std::string kGlimpse = DAXEL_BIN_DIR "/glimpse";
const std::string kPrimit = DAXEL_SOURCE_ROOT "/resources/examples/primit.3d";

class GlimpseOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display";
    folder_ = ScratchFolder(TestName());
  }

  std::optional<Window> Start(const std::vector<std::string>& args = {"primit.3d"},
                              const std::string& title = "Quick Trace :: editor file") {
    CopyFile(kPrimit, folder_ + "/primit.3d");
    glimpse_ = std::make_unique<Program>(kGlimpse, args, folder_);
    return glimpse_->WaitForWindow(title);
  }

  std::string Picture(const std::string& what) { return SaveScreenPng(folder_ + "/" + what); }

  std::string folder_;
  std::unique_ptr<Program> glimpse_;
};

TEST_F(GlimpseOnX, DrawingInfoAboutAndRayMaxAgeCloseByClickEnterAndEsc) {
  const auto main = Start();
  ASSERT_TRUE(main) << glimpse_->Describe();
  const struct {
    std::vector<std::string> menu;
    std::string title;
  } dialogs[] = {{{"Options", "Image statistics"}, "Drawing Info"},
                 {{"Help", "About..."}, "About renderer"},
                 {{"Options", "Ray Max Age..."}, "Max. Ray Age"}};
  for (const auto& d : dialogs) {
    for (Way way : {Way::Click, Way::Enter, Way::Escape}) {
      SCOPED_TRACE(d.title + " closed by " + NameOf(way));
      ASSERT_TRUE(ChooseMenu(*main, d.menu));
      const auto dialog = glimpse_->WaitForWindow(d.title);
      ASSERT_TRUE(dialog) << glimpse_->Describe();
      if (way == Way::Click) Picture(d.title);
      EXPECT_TRUE(Dismiss(*dialog, way, *main));
    }
  }
  EXPECT_TRUE(glimpse_->Running());
}

TEST_F(GlimpseOnX, WithoutADrawingStartAndStatisticsSayWhyAndAnswer) {
  const auto main = Start({}, "Glimpse");
  ASSERT_TRUE(main) << glimpse_->Describe();
  for (Way way : {Way::Click, Way::Enter}) {
    ASSERT_TRUE(ChooseMenu(*main, {"Trace", "Start"}));
    const auto box = glimpse_->WaitForWindow("Error");
    ASSERT_TRUE(box) << glimpse_->Describe();
    EXPECT_TRUE(box->WaitForControl("STATIC", "You have to load a file first"));
    EXPECT_TRUE(Dismiss(*box, way, *main));
  }
  ASSERT_TRUE(ChooseMenu(*main, {"Options", "Image statistics"}));
  const auto warning = glimpse_->WaitForWindow("Warning");
  ASSERT_TRUE(warning) << glimpse_->Describe();
  Picture("no-file-loaded");
  EXPECT_TRUE(Dismiss(*warning, Way::Escape, *main));
}

TEST_F(GlimpseOnX, AFinishedPictureAsksBeforeTheWindowClosesAndEachAnswerDoesWhatItSays) {
  for (int reply : {IDCANCEL, IDNO, IDYES}) {
    SCOPED_TRACE(reply == IDYES ? "Yes" : reply == IDNO ? "No" : "Cancel");
    const auto main = Start();
    ASSERT_TRUE(main) << glimpse_->Describe();
    // A picture of two rows: the quick trace ends in moments.
    MoveResize(*main, {40, 40, 200, 41});
    ASSERT_TRUE(WaitUntil([&] {
      const std::optional<Control> status = main->FindControl(101);
      return status && status->text == "(200 x 2)";
    }));
    ASSERT_TRUE(ChooseMenu(*main, {"Trace", "Start"}));
    ASSERT_TRUE(WaitUntil([&] {
      const std::optional<Control> status = main->FindControl(101);
      return status && status->text == "finished Quick Trace";
    })) << "the picture was not finished";

    RequestClose(*main);
    const auto question = glimpse_->WaitForWindow("primit.3d : Drawing has changed");
    ASSERT_TRUE(question) << glimpse_->Describe();
    if (reply == IDYES) Picture("close-question");
    ASSERT_TRUE(ClickControl(*question, reply));
    if (reply == IDCANCEL) {
      EXPECT_TRUE(WaitUntil([&] { return !question->Shown(); }));
      EXPECT_TRUE(WaitUntil([&] { return main->HasFocus(); }));
      EXPECT_TRUE(glimpse_->Running());
      continue;
    }
    if (reply == IDYES) {
      const auto saveAs = glimpse_->WaitForWindow("File Save As");
      ASSERT_TRUE(saveAs) << glimpse_->Describe();
      ASSERT_TRUE(TypeTextIn(*saveAs, "shot.bmp"));
      ASSERT_TRUE(PressKeysIn(*saveAs, "Return"));
    }
    const std::optional<int> status = glimpse_->WaitForExit();
    ASSERT_TRUE(status) << "the window stayed: " << glimpse_->Describe();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(fs::exists(folder_ + "/shot.bmp"), reply == IDYES);
  }
}

TEST_F(GlimpseOnX, ADamagedDrawingIsReportedAndTheWindowComesUpEmpty) {
  ASSERT_TRUE(CopyFile(kPrimit, folder_ + "/cut.3d", fs::file_size(kPrimit) / 2));
  glimpse_ = std::make_unique<Program>(kGlimpse, std::vector<std::string>{"cut.3d"}, folder_);
  const auto box = glimpse_->WaitForWindow("Error");
  ASSERT_TRUE(box) << glimpse_->Describe();
  EXPECT_TRUE(box->WaitForControl("STATIC", "\n\nFile is damaged or incomplete"));
  Picture("damaged");
  ASSERT_TRUE(ClickControl(*box, IDOK));
  const auto main = glimpse_->WaitForWindow("Quick Trace");
  ASSERT_TRUE(main) << glimpse_->Describe();
  ASSERT_TRUE(ChooseMenu(*main, {"Trace", "Start"}));
  const auto error = glimpse_->WaitForWindow("Error");
  ASSERT_TRUE(error) << "nothing of the damaged drawing is held";
  EXPECT_TRUE(Dismiss(*error, Way::Enter, *main));
}

}  // namespace
