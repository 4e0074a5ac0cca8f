// trace on a real X display, driven with the mouse and the keyboard: every
// dialog and box it shows answers a click, Enter and Esc, and each answer
// does what it says (the window list, the program's exit, the files left).
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/real_x.h"
#include "trace_test_support.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

// Both paths are built from macros set by the build.
const std::string kTrace = DAXEL_BIN_DIR "/trace";
const std::string kSpace = DAXEL_SOURCE_ROOT "/resources/examples/space.3d";

// ProgramTest provides the launching and driving helpers used here, program_ and folder_.
class TraceOnX : public ProgramTest {
 protected:
  // Returns the main window once one titled "trace :: editor file" shows, or nothing when it does
  // not.
  std::optional<Window> StartOnSpace() { return Start(kTrace, {"space.3d"}, "trace :: editor file", {kSpace}); }
  // A picture of two rows, so that a trace ends in moments.
  static bool MakeSmall(const Window& main) {
    // At 200 x 41 the status control (id 101) reports a picture of 200 by 2. Waiting for that text
    // makes sure later traces cover only two rows. The result is false if the text never comes.
    MoveResize(main, {40, 40, 200, 41});
    return WaitUntil([&] {
      const std::optional<Control> status = main.FindControl(101);
      return status && status->text == "(200 x 2)";
    });
  }
};

// Each menu item's dialog is opened and dismissed by a click, then Enter, then Esc. The last
// dialog only appears after a trace has finished, so the picture file must exist afterwards.
TEST_F(TraceOnX, DrawingInfoAboutAndTraceDataCloseByClickEnterAndEsc) {
  const auto main = StartOnSpace();
  ASSERT_TRUE(main) << program_->Describe();
  ASSERT_TRUE(MakeSmall(*main));
  const struct {
    std::vector<std::string> menu;
    std::string title;
  } dialogs[] = {
      {{"Options", "Image statistics"}, "Drawing Info"},
      {{"Help", "About..."}, "About renderer"},
      {{"Trace", "Start"}, "Trace data"},  // when the trace has ended
  };
  for (const auto& d : dialogs) EXPECT_TRUE(OpenAndDismissEachWay(*main, d.menu, d.title));
  EXPECT_TRUE(fs::exists(folder_ + "/space.TGA")) << "the traces wrote their picture";
}

// The cases share one program and run in order. The Escape case types 999 and expects the 300 that
// Enter kept in the case before. Only the click case passes a name as the last argument.
TEST_F(TraceOnX, RayMaxAgeTakesWhatOkAndEnterConfirmAndNotWhatEscCancels) {
  const auto main = StartOnSpace();
  ASSERT_TRUE(main) << program_->Describe();
  const struct {
    Way way;
    std::string typed, after;
  } cases[] = {{Way::Click, "250", "250"}, {Way::Enter, "300", "300"}, {Way::Escape, "999", "300"}};
  for (const auto& c : cases)
    EXPECT_TRUE(TypeAndDismiss(*main, {"Options", "Ray Max Age..."}, "Max. Ray Age", c.typed, c.way, c.after,
                               c.way == Way::Click ? "ray-max-age" : ""));
}

// With no file given the window carries a different title, and both menu items answer with a box
// stating the reason.
TEST_F(TraceOnX, WithoutADrawingStartAndStatisticsSayWhyAndAnswer) {
  const auto main = Start(kTrace, {}, "Daxel trace");
  ASSERT_TRUE(main) << program_->Describe();
  EXPECT_TRUE(OpenAndDismiss(*main, {"Trace", "Start"}, "Error", Way::Click, "You have to load a file first", "Error"));
  EXPECT_TRUE(OpenAndDismiss(*main, {"Trace", "Start"}, "Error", Way::Enter, "You have to load a file first"));
  EXPECT_TRUE(OpenAndDismiss(*main, {"Options", "Image statistics"}, "Warning", Way::Escape, "No file loaded"));
}

// Each reply gets a fresh program, so one answer's effect on closing cannot carry over to the
// next. A trace finished on the small picture is what makes the drawing count as changed.
TEST_F(TraceOnX, AFinishedPictureAsksBeforeTheWindowClosesAndEachAnswerDoesWhatItSays) {
  for (int reply : {IDCANCEL, IDNO, IDYES}) {
    SCOPED_TRACE(reply == IDYES ? "Yes" : reply == IDNO ? "No" : "Cancel");
    const auto main = StartOnSpace();
    ASSERT_TRUE(main) << program_->Describe();
    ASSERT_TRUE(MakeSmall(*main));
    EXPECT_TRUE(OpenAndDismiss(*main, {"Trace", "Start"}, "Trace data", Way::Enter));
    // Yes only renames the drawing in the save-as dialog: nothing is written.
    EXPECT_TRUE(AnswerCloseQuestion(*main, "space.3d : Drawing has changed", reply, "renamed"));
    EXPECT_FALSE(fs::exists(folder_ + "/renamed.3d"));
    EXPECT_FALSE(fs::exists(folder_ + "/renamed"));
  }
}

// Every pixel costly, each a long run of searches: the menu, its dialogs
// and Stop answer while the first line is still being traced.
TEST_F(TraceOnX, WhileCostlyPixelsAreTracedTheMenuAndStopAnswer) {
  trace::testing::SaveCostlyDrawing((folder_ + "/lamps.3d").c_str(), 50);
  const auto main = Start(kTrace, {"lamps.3d"}, "trace :: editor file");
  ASSERT_TRUE(main) << program_->Describe();
  ASSERT_TRUE(MakeSmall(*main));
  ASSERT_TRUE(ChooseMenu(*main, {"Trace", "Start"}));
  auto status = [&] {
    const std::optional<Control> line = main->FindControl(101);
    return line ? line->text : std::string();
  };
  // Waits until the trace has begun its first line before trying the menu.
  ASSERT_TRUE(WaitUntil([&] { return status() == "Started trace - line 0"; })) << status();
  EXPECT_TRUE(OpenAndDismiss(*main, {"Options", "Image statistics"}, "Drawing Info", Way::Click, {},
                             "costly-pixels-statistics"));
  EXPECT_TRUE(OpenAndDismiss(*main, {"Help", "About..."}, "About renderer", Way::Escape));
  EXPECT_EQ(status(), "Started trace - line 0") << "the first line is still under way";
  EXPECT_TRUE(OpenAndDismiss(*main, {"Trace", "Stop"}, "Trace data", Way::Enter));
  EXPECT_TRUE(WaitUntil([&] { return status() == "Finished trace"; })) << status();
  // A TGA header is 18 bytes long, so a file of exactly that size holds no finished pixel row.
  EXPECT_EQ(fs::file_size(folder_ + "/lamps.TGA"), 18u) << "stopped within the first line";
}

TEST_F(TraceOnX, ADamagedDrawingIsReportedAndTheWindowComesUpEmpty) {
  // Only the first half of space.3d is copied, which leaves the drawing incomplete.
  ASSERT_TRUE(CopyFile(kSpace, folder_ + "/cut.3d", fs::file_size(kSpace) / 2));
  // Started by hand rather than with Start, because the Error box comes before the main window.
  program_ = std::make_unique<Program>(kTrace, std::vector<std::string>{"cut.3d"}, folder_);
  const auto box = program_->WaitForWindow("Error");
  ASSERT_TRUE(box) << program_->Describe();
  EXPECT_TRUE(box->WaitForControl("STATIC", "\n\nFile is damaged or incomplete"));
  Picture("damaged");
  ASSERT_TRUE(ClickControl(*box, IDOK));
  const auto main = program_->WaitForWindow("trace");
  ASSERT_TRUE(main) << program_->Describe();
  EXPECT_FALSE(box->Shown());
  // A warning about no loaded file shows that the cut drawing was not kept.
  EXPECT_TRUE(OpenAndDismiss(*main, {"Options", "Image statistics"}, "Warning", Way::Escape, "No file loaded"))
      << "nothing of the damaged drawing is held";
}

}  // namespace
