// glimpse on a real X display, driven with the mouse and the keyboard: its
// dialogs and boxes answer a click, Enter and Esc, and the close question of
// a finished picture closes the window, saves the picture or keeps the
// window as it says.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/real_x.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

const std::string kGlimpse = DAXEL_BIN_DIR "/glimpse";
const std::string kPrimit = DAXEL_SOURCE_ROOT "/resources/examples/primit.3d";

class GlimpseOnX : public ProgramTest {
 protected:
  std::optional<Window> StartOnPrimit() {
    return Start(kGlimpse, {"primit.3d"}, "Quick Trace :: editor file", {kPrimit});
  }
  static bool StatusSays(const Window& main, const std::string& text) {
    return WaitUntil([&] {
      const std::optional<Control> status = main.FindControl(101);
      return status && status->text == text;
    });
  }
};

TEST_F(GlimpseOnX, DrawingInfoAboutAndRayMaxAgeCloseByClickEnterAndEsc) {
  const auto main = StartOnPrimit();
  ASSERT_TRUE(main) << program_->Describe();
  const struct {
    std::vector<std::string> menu;
    std::string title;
  } dialogs[] = {{{"Options", "Image statistics"}, "Drawing Info"},
                 {{"Help", "About..."}, "About renderer"},
                 {{"Options", "Ray Max Age..."}, "Max. Ray Age"}};
  for (const auto& d : dialogs) EXPECT_TRUE(OpenAndDismissEachWay(*main, d.menu, d.title));
}

TEST_F(GlimpseOnX, WithoutADrawingStartAndStatisticsSayWhyAndAnswer) {
  const auto main = Start(kGlimpse, {}, "Glimpse");
  ASSERT_TRUE(main) << program_->Describe();
  EXPECT_TRUE(OpenAndDismiss(*main, {"Trace", "Start"}, "Error", Way::Click, "You have to load a file first"));
  EXPECT_TRUE(OpenAndDismiss(*main, {"Trace", "Start"}, "Error", Way::Enter, "You have to load a file first"));
  EXPECT_TRUE(OpenAndDismiss(*main, {"Options", "Image statistics"}, "Warning", Way::Escape, "No file loaded",
                             "no-file-loaded"));
}

TEST_F(GlimpseOnX, AFinishedPictureAsksBeforeTheWindowClosesAndEachAnswerDoesWhatItSays) {
  // Each answer clicked, and given by the keyboard: the button's letter, or
  // Esc for Cancel.
  const struct {
    int reply;
    const char* keys;
  } answers[] = {{IDCANCEL, ""}, {IDNO, ""}, {IDYES, ""}, {IDCANCEL, "Escape"}, {IDNO, "n"}, {IDYES, "y"}};
  for (const auto& [reply, keys] : answers) {
    SCOPED_TRACE(std::string(reply == IDYES ? "Yes" : reply == IDNO ? "No" : "Cancel") + (*keys ? " by keys " : "") +
                 keys);
    const auto main = StartOnPrimit();
    ASSERT_TRUE(main) << program_->Describe();
    // A picture of two rows: the quick trace ends in moments.
    MoveResize(*main, {40, 40, 200, 41});
    ASSERT_TRUE(StatusSays(*main, "(200 x 2)"));
    ASSERT_TRUE(ChooseMenu(*main, {"Trace", "Start"}));
    ASSERT_TRUE(StatusSays(*main, "finished Quick Trace")) << "the picture was not finished";
    // Yes saves the picture.
    fs::remove(folder_ + "/shot.bmp");
    EXPECT_TRUE(AnswerCloseQuestion(*main, "primit.3d : Drawing has changed", reply, "shot.bmp", keys));
    EXPECT_EQ(fs::exists(folder_ + "/shot.bmp"), reply == IDYES);
  }
}

TEST_F(GlimpseOnX, ADamagedDrawingIsReportedAndTheWindowComesUpEmpty) {
  ASSERT_TRUE(CopyFile(kPrimit, folder_ + "/cut.3d", fs::file_size(kPrimit) / 2));
  program_ = std::make_unique<Program>(kGlimpse, std::vector<std::string>{"cut.3d"}, folder_);
  const auto box = program_->WaitForWindow("Error");
  ASSERT_TRUE(box) << program_->Describe();
  EXPECT_TRUE(box->WaitForControl("STATIC", "\n\nFile is damaged or incomplete"));
  Picture("damaged");
  ASSERT_TRUE(ClickControl(*box, IDOK));
  const auto main = program_->WaitForWindow("Quick Trace");
  ASSERT_TRUE(main) << program_->Describe();
  EXPECT_TRUE(OpenAndDismiss(*main, {"Trace", "Start"}, "Error", Way::Enter, "You have to load a file first"))
      << "nothing of the damaged drawing is held";
}

}  // namespace
