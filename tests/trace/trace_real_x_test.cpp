// trace on a real X display, driven with the mouse and the keyboard: every
// dialog and box it shows answers a click, Enter and Esc, and each answer
// does what it says (the window list, the program's exit, the files left).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "testing/real_x.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::realx;
namespace fs = std::filesystem;

const std::string kTrace = DAXEL_BIN_DIR "/trace";
const std::string kSpace = DAXEL_SOURCE_ROOT "/resources/examples/space.3d";

class TraceOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display";
    folder_ = ScratchFolder(TestName());
  }

  // trace in the test's folder on a copy of space.3d (or on nothing).
  std::optional<Window> Start(bool withDrawing = true, const std::string& title = "trace :: editor file") {
    std::vector<std::string> args;
    if (withDrawing) {
      CopyFile(kSpace, folder_ + "/space.3d");
      args.push_back("space.3d");
    }
    trace_ = std::make_unique<Program>(kTrace, args, folder_);
    return trace_->WaitForWindow(title);
  }

  std::string Picture(const std::string& what) { return SaveScreenPng(folder_ + "/" + what); }

  // Ends a dialog as a user would; trace goes on with its main window.
  void Answer(const Window& dialog, Way way, const Window& main) {
    EXPECT_TRUE(Dismiss(dialog, way, main));
    EXPECT_TRUE(trace_->Running());
  }

  std::string folder_;
  std::unique_ptr<Program> trace_;
};

TEST_F(TraceOnX, DrawingInfoAboutAndTraceDataCloseByClickEnterAndEsc) {
  const auto main = Start();
  ASSERT_TRUE(main) << trace_->Describe();
  // A picture of two rows, so that a trace ends in moments.
  MoveResize(*main, {40, 40, 200, 41});
  ASSERT_TRUE(main->WaitForControl(101));
  const struct {
    std::vector<std::string> menu;
    std::string title;
  } dialogs[] = {
      {{"Options", "Image statistics"}, "Drawing Info"},
      {{"Help", "About..."}, "About renderer"},
      {{"Trace", "Start"}, "Trace data"},
  };
  for (const auto& d : dialogs) {
    for (Way way : {Way::Click, Way::Enter, Way::Escape}) {
      SCOPED_TRACE(d.title + " closed by " + NameOf(way));
      ASSERT_TRUE(ChooseMenu(*main, d.menu));
      const auto dialog = trace_->WaitForWindow(d.title);
      ASSERT_TRUE(dialog) << trace_->Describe();
      const Rect screen{0, 0, 1024, 768};
    EXPECT_TRUE(screen.Contains(dialog->rect)) << "the dialog lies off the screen";
      if (way == Way::Click) Picture(d.title);
      Answer(*dialog, way, *main);
    }
  }
  EXPECT_TRUE(fs::exists(folder_ + "/space.TGA")) << "the traces wrote their picture";
}

TEST_F(TraceOnX, RayMaxAgeTakesWhatOkAndEnterConfirmAndNotWhatEscCancels) {
  const auto main = Start();
  ASSERT_TRUE(main) << trace_->Describe();
  const struct {
    Way way;
    std::string typed, after;
  } cases[] = {{Way::Click, "250", "250"}, {Way::Enter, "300", "300"}, {Way::Escape, "999", "300"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Ray Max Age closed by ") + NameOf(c.way));
    ASSERT_TRUE(ChooseMenu(*main, {"Options", "Ray Max Age..."}));
    auto dialog = trace_->WaitForWindow("Max. Ray Age");
    ASSERT_TRUE(dialog) << trace_->Describe();
    // The edit holds the whole text selected: typing replaces it.
    ASSERT_TRUE(TypeTextIn(*dialog, c.typed));
    ASSERT_TRUE(WaitUntil([&] { return dialog->FindControl("QLineEdit", c.typed).has_value(); }));
    if (c.way == Way::Click) Picture("ray-max-age");
    Answer(*dialog, c.way, *main);
    // What the dialog shows next time is the age now in force.
    ASSERT_TRUE(ChooseMenu(*main, {"Options", "Ray Max Age..."}));
    dialog = trace_->WaitForWindow("Max. Ray Age");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(WaitUntil([&] { return dialog->FindControl("QLineEdit", c.after).has_value(); }))
        << "expected " << c.after;
    Answer(*dialog, Way::Escape, *main);
  }
}

TEST_F(TraceOnX, WithoutADrawingStartAndStatisticsSayWhyAndAnswerOk) {
  const auto main = Start(false, "Daxel trace");
  ASSERT_TRUE(main) << trace_->Describe();
  const struct {
    std::vector<std::string> menu;
    std::string caption, text;
    Way way;
  } cases[] = {
      {{"Trace", "Start"}, "Error", "You have to load a file first", Way::Click},
      {{"Trace", "Start"}, "Error", "You have to load a file first", Way::Enter},
      {{"Options", "Image statistics"}, "Warning", "No file loaded", Way::Click},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(ChooseMenu(*main, c.menu));
    const auto box = trace_->WaitForWindow(c.caption);
    ASSERT_TRUE(box) << trace_->Describe();
    EXPECT_TRUE(box->WaitForControl("STATIC", c.text));
    if (c.way == Way::Click) Picture(c.caption);
    Answer(*box, c.way, *main);
  }
}

TEST_F(TraceOnX, AFinishedPictureAsksBeforeTheWindowClosesAndEachAnswerDoesWhatItSays) {
  enum class Reply { Yes, No, Cancel };
  for (Reply reply : {Reply::Cancel, Reply::No, Reply::Yes}) {
    const char* name = reply == Reply::Yes ? "Yes" : reply == Reply::No ? "No" : "Cancel";
    SCOPED_TRACE(name);
    const auto main = Start();
    ASSERT_TRUE(main) << trace_->Describe();
    MoveResize(*main, {40, 40, 200, 41});
    ASSERT_TRUE(main->WaitForControl(101));
    ASSERT_TRUE(ChooseMenu(*main, {"Trace", "Start"}));
    const auto data = trace_->WaitForWindow("Trace data");
    ASSERT_TRUE(data) << "the trace did not finish";
    Answer(*data, Way::Enter, *main);

    RequestClose(*main);
    const auto question = trace_->WaitForWindow("space.3d : Drawing has changed");
    ASSERT_TRUE(question) << trace_->Describe();
    EXPECT_TRUE(question->WaitForControl("STATIC", "Do you wish to save?"));
    if (reply == Reply::Yes) Picture("close-question");
    ASSERT_TRUE(ClickControl(*question, reply == Reply::Yes ? IDYES : reply == Reply::No ? IDNO : IDCANCEL));
    if (reply == Reply::Yes) {
      // The save-as dialog only renames the drawing: nothing is written.
      const auto saveAs = trace_->WaitForWindow("File Save As");
      ASSERT_TRUE(saveAs) << trace_->Describe();
      ASSERT_TRUE(TypeTextIn(*saveAs, "renamed"));
      ASSERT_TRUE(PressKeysIn(*saveAs, "Return"));
    }
    if (reply == Reply::Cancel) {
      EXPECT_TRUE(WaitUntil([&] { return !question->Shown(); }));
      EXPECT_TRUE(WaitUntil([&] { return main->HasFocus(); }));
      EXPECT_TRUE(main->Shown());
      EXPECT_TRUE(trace_->Running());
      continue;
    }
    const std::optional<int> status = trace_->WaitForExit();
    ASSERT_TRUE(status) << "the window stayed: " << trace_->Describe();
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(fs::exists(folder_ + "/renamed.3d"));
    EXPECT_FALSE(fs::exists(folder_ + "/renamed"));
  }
}

TEST_F(TraceOnX, ADamagedDrawingIsReportedAndTheWindowComesUpEmpty) {
  ASSERT_TRUE(CopyFile(kSpace, folder_ + "/cut.3d", fs::file_size(kSpace) / 2));
  trace_ = std::make_unique<Program>(kTrace, std::vector<std::string>{"cut.3d"}, folder_);
  const auto box = trace_->WaitForWindow("Error");
  ASSERT_TRUE(box) << trace_->Describe();
  EXPECT_TRUE(box->WaitForControl("STATIC", "\n\nFile is damaged or incomplete"));
  Picture("damaged");
  ASSERT_TRUE(ClickControl(*box, IDOK));
  const auto main = trace_->WaitForWindow("trace");
  ASSERT_TRUE(main) << trace_->Describe();
  EXPECT_TRUE(WaitUntil([&] { return !box->Shown(); }));
  ASSERT_TRUE(ChooseMenu(*main, {"Options", "Image statistics"}));
  const auto warning = trace_->WaitForWindow("Warning");
  ASSERT_TRUE(warning) << "nothing of the damaged drawing is held";
  Answer(*warning, Way::Escape, *main);
}

}  // namespace
