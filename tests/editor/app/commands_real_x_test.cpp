// The editor on a real X display, driven with the mouse and the keyboard:
// Open, Save As with a typed name and Run Ray-tracer through the menus, the
// save question of File > Exit answered by the mouse and by keys, About and
// the help pages; with pictures of the screen in the test's folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "testing/real_x.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

const std::string kDaxel = DAXEL_BIN_DIR "/daxel";
const std::string kPrimit = DAXEL_SOURCE_ROOT "/resources/examples/primit.3d";
constexpr const char* kFrame = "VR daxel for windows";

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EditorOnX : public ProgramTest {
 protected:
  std::optional<Window> StartEditor() { return Start(kDaxel, {}, kFrame, {kPrimit}); }
  // The perspective view's caption, as the frame publishes its children.
  std::string ViewCaption(const Window& main) {
    for (const Control& c : main.Controls())
      if (c.text.rfind("Modeler ::", 0) == 0) return c.text;
    return {};
  }
  // A command that opens nothing, done once the screen shows it.
  static bool Do(const Window& main, const std::vector<std::string>& menu) {
    return ChooseMenu(main, menu) && WaitUntilPainted();
  }
  // A file dialog of this title gets a name typed and Enter.
  ::testing::AssertionResult Answer(const std::string& title, const std::string& name) {
    const std::optional<Window> dialog = program_->WaitForWindow(title);
    if (!dialog) return ::testing::AssertionFailure() << "no \"" << title << "\": " << program_->Describe();
    if (!TypeTextIn(*dialog, name) || !PressKeysIn(*dialog, "Return"))
      return ::testing::AssertionFailure() << "\"" << title << "\" never had the focus";
    if (!WaitUntil([&] { return !dialog->Shown(); })) return ::testing::AssertionFailure() << title << " stayed";
    return ::testing::AssertionSuccess();
  }
  // The drawing opened through the menu.
  ::testing::AssertionResult OpenPrimit(const Window& main) {
    if (!ChooseMenu(main, {"File", "Open File ", "Daxel 3d file"})) return ::testing::AssertionFailure() << "menu";
    if (auto r = Answer("File Open", "primit.3d"); !r) return r;
    const std::string want = "Modeler ::" + folder_ + "/primit.3d";
    if (!WaitUntil([&] { return ViewCaption(main) == want; }))
      return ::testing::AssertionFailure() << "the view shows \"" << ViewCaption(main) << "\"";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(EditorOnX, OpenSaveAsATypedNameAndRunTheRayTracer) {
  const auto main = StartEditor();
  ASSERT_TRUE(main) << program_->Describe();
  ASSERT_TRUE(OpenPrimit(*main));
  EXPECT_FALSE(Picture("after-open").empty());

  // Save As, a name typed without its extension.
  ASSERT_TRUE(ChooseMenu(*main, {"File", "Save as", "daxel (.3d)"}));
  ASSERT_TRUE(Answer("File Save As", "copy"));
  const std::string saved = folder_ + "/copy.3d";
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved); }));
  EXPECT_TRUE(WaitUntil([&] { return Contents(saved) == Contents(folder_ + "/primit.3d"); }));
  EXPECT_TRUE(WaitUntil([&] { return ViewCaption(*main) == "Modeler ::" + saved; })) << ViewCaption(*main);

  // The ray tracer starts on the hand-off file, with the drawing whole.
  ASSERT_TRUE(ChooseMenu(*main, {"File", "Run Ray-tracer..."}));
  const std::optional<Window> trace = WaitForWindow("trace :: editor file");
  ASSERT_TRUE(trace) << DescribeWindows();
  EXPECT_EQ(Contents(folder_ + "/temp.$$$"), Contents(saved));
  EXPECT_FALSE(Picture("run-ray-tracer").empty());
  RequestClose(*trace);
  // Ended and reaped by the editor, which started it.
  EXPECT_TRUE(WaitUntil([&] { return !fs::exists("/proc/" + std::to_string(trace->pid)); }));
  // The hand-off saved nothing: the drawing had not changed, and Exit ends
  // the editor without a question, taking its hand-off file with it.
  ASSERT_TRUE(ChooseMenu(*main, {"File", "Exit"}));
  EXPECT_EQ(program_->WaitForExit(), 0);
  EXPECT_FALSE(fs::exists(folder_ + "/temp.$$$"));
}

TEST_F(EditorOnX, TheSaveQuestionOfExitAnswersTheMouseAndTheKeys) {
  const std::string caption = folder_ + "/primit.3d : Drawing has changed";
  const auto main = StartEditor();
  ASSERT_TRUE(main) << program_->Describe();
  ASSERT_TRUE(OpenPrimit(*main));
  const std::string before = Contents(folder_ + "/primit.3d");
  // A change: every bar removed (Edit mode).
  ASSERT_TRUE(Do(*main, {"Objects", "Remove", "Bars"}));
  const auto question = [&] {
    EXPECT_TRUE(ChooseMenu(*main, {"File", "Exit"}));
    return WaitForWindow(caption);
  };
  // Esc is Cancel: the editor stays, with the focus back.
  auto box = question();
  ASSERT_TRUE(box) << DescribeWindows();
  EXPECT_FALSE(Picture("exit-question").empty());
  EXPECT_TRUE(Dismiss(*box, Way::Escape, *main));
  EXPECT_TRUE(program_->Running());
  // A click on Cancel does the same.
  box = question();
  ASSERT_TRUE(box);
  EXPECT_TRUE(Dismiss(*box, Way::Click, *main, IDCANCEL));
  EXPECT_TRUE(program_->Running());
  EXPECT_EQ(Contents(folder_ + "/primit.3d"), before);
  // Enter is Yes: the drawing is saved under its name and the editor ends.
  box = question();
  ASSERT_TRUE(box);
  ASSERT_TRUE(PressKeysIn(*box, "Return"));
  EXPECT_EQ(program_->WaitForExit(), 0);
  EXPECT_NE(Contents(folder_ + "/primit.3d"), before);

  // Once more, and a click on No: the editor ends and saves nothing.
  const auto again = StartEditor();
  ASSERT_TRUE(again) << program_->Describe();
  ASSERT_TRUE(OpenPrimit(*again));
  const std::string kept = Contents(folder_ + "/primit.3d");
  ASSERT_TRUE(Do(*again, {"Objects", "Remove", "Points"}));
  ASSERT_TRUE(ChooseMenu(*again, {"File", "Exit"}));
  box = WaitForWindow(caption);
  ASSERT_TRUE(box) << DescribeWindows();
  ASSERT_TRUE(ClickControl(*box, IDNO));
  EXPECT_EQ(program_->WaitForExit(), 0);
  EXPECT_EQ(Contents(folder_ + "/primit.3d"), kept);
}

TEST_F(EditorOnX, SavingOverAReadOnlyDrawingAsksFirstAndNoKeepsIt) {
  const std::string path = folder_ + "/primit.3d";
  const auto main = StartEditor();
  ASSERT_TRUE(main) << program_->Describe();
  ASSERT_TRUE(OpenPrimit(*main));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  const std::string before = Contents(path);
  ASSERT_TRUE(Do(*main, {"Objects", "Remove", "Bars"}));

  // No, with the mouse: the drawing stays as it was, and the save says why.
  ASSERT_TRUE(ChooseMenu(*main, {"File", "Save"}));
  auto question = WaitForWindow("Read-only file");
  ASSERT_TRUE(question) << DescribeWindows();
  EXPECT_TRUE(question->WaitForControl("STATIC", "\n\n" + path + " is read-only.\nReplace it?")) << "the file is named";
  EXPECT_FALSE(Picture("read-only-question").empty());
  ASSERT_TRUE(ClickControl(*question, IDNO));
  const auto error = WaitForWindow("Error");
  ASSERT_TRUE(error) << DescribeWindows();
  EXPECT_FALSE(Picture("not-saved").empty());
  EXPECT_TRUE(Dismiss(*error, Way::Enter, *main));
  EXPECT_EQ(Contents(path), before);

  // Yes, with the mouse: saved, and still read-only.
  ASSERT_TRUE(ChooseMenu(*main, {"File", "Save"}));
  question = WaitForWindow("Read-only file");
  ASSERT_TRUE(question) << DescribeWindows();
  ASSERT_TRUE(ClickControl(*question, IDYES));
  EXPECT_TRUE(WaitUntil([&] { return Contents(path) != before; }));
  EXPECT_TRUE(WaitUntil([&] { return main->HasFocus(); }));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  // Saved: Exit asks nothing.
  ASSERT_TRUE(ChooseMenu(*main, {"File", "Exit"}));
  EXPECT_EQ(program_->WaitForExit(), 0);
}

TEST_F(EditorOnX, AboutClosesEachWayAndHelpShowsTheEditorsPages) {
  const auto main = StartEditor();
  ASSERT_TRUE(main) << program_->Describe();
  EXPECT_TRUE(OpenAndDismissEachWay(*main, {"Help", "About..."}, "About Editor"));
  // F1: the help index, in a window of its own.
  ASSERT_TRUE(PressKeysIn(*main, "F1"));
  const std::optional<Window> help = WaitForWindow("Daxel editor help");
  ASSERT_TRUE(help) << DescribeWindows();
  EXPECT_FALSE(Picture("help").empty());
  RequestClose(*help);
  EXPECT_TRUE(WaitUntil([&] { return !help->Shown(); }));
  ASSERT_TRUE(ChooseMenu(*main, {"File", "Exit"}));
  EXPECT_EQ(program_->WaitForExit(), 0);
}

}  // namespace
