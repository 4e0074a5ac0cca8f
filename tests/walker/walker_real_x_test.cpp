// walker on a real X display, worked with the mouse and the keyboard as a
// user would: File > Open with the drawing's name typed into the dialog,
// the capital letters with Shift, the arrows and keypad 5 turning and
// walking the view, lower case changing nothing, the same file chosen again
// from the dialog's list, File > Exit.  The pictures of the screen after
// each step stay in the test's folder (opened.png, turned.png, walked.png).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "testing/real_x.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::testing;

const std::string kWalker = DAXEL_BIN_DIR "/walker";
const std::string kSpace = DAXEL_SOURCE_ROOT "/resources/examples/space.3d";

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class WalkerOnX : public ProgramTest {
 protected:
  // The screen once it has stopped changing: keys that are still on their
  // way change it between two pictures a moment apart.
  std::string Settled(const std::string& name) {
    std::string last = Contents(Picture(name));
    for (int i = 0; i < 50; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      std::string now = Contents(Picture(name));
      if (!now.empty() && now == last) return now;
      last = std::move(now);
    }
    ADD_FAILURE() << "the screen never settled for " << name;
    return last;
  }
  void Press(const Window& main, const std::string& keys, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(PressKeysIn(main, keys)) << keys;
  }
  // File > Open chosen with the mouse.
  std::optional<Window> OpenDialog(const Window& main) {
    if (!ChooseMenu(main, {"File", "Open..."})) return std::nullopt;
    return program_->WaitForWindow("File Open");
  }
  bool Titled(const std::string& title) {
    return WaitUntil([&] { return program_->FindWindow(title).has_value(); });
  }
};

TEST_F(WalkerOnX, OpensSpaceThroughTheDialogAndTurnsAndWalksWithRealKeys) {
  const auto main = Start(kWalker, {}, "daxel walk", {kSpace});
  ASSERT_TRUE(main) << program_->Describe();
  const std::string started = Settled("started");

  // The name typed over the dialog's "*.3d", then Enter.
  const auto dialog = OpenDialog(*main);
  ASSERT_TRUE(dialog) << program_->Describe();
  ASSERT_TRUE(TypeTextIn(*dialog, "space.3d"));
  Picture("dialog");
  ASSERT_TRUE(PressKeysIn(*dialog, "Return"));
  const std::string caption = "trace :: " + folder_ + "/space.3d";
  ASSERT_TRUE(Titled(caption)) << program_->Describe();
  ASSERT_TRUE(WaitUntil([&] { return main->HasFocus(); })) << "the window has the keyboard again";
  const std::string opened = Settled("opened");
  EXPECT_NE(opened, started) << "the drawing shows at once";

  // Turned round to the rocket and the planets behind the viewer: K thirty
  // times and P three times, with Shift.
  Press(*main, "shift+k", 30);
  Press(*main, "shift+p", 3);
  const std::string turned = Settled("turned");
  EXPECT_NE(turned, opened);
  for (const char* key : {"k", "h", "m", "p", "l", "x", "space"}) Press(*main, key);
  EXPECT_EQ(Settled("lower-case"), turned) << "lower case and other characters only redraw";
  // The arrows undo it, Up for P and Right for K, in the opposite order,
  // and Left and Down do it again.
  Press(*main, "Up", 3);
  Press(*main, "Right", 30);
  EXPECT_EQ(Settled("turned-back"), opened);
  Press(*main, "Left", 30);
  Press(*main, "Down", 3);
  EXPECT_EQ(Settled("turned-again"), turned);

  // Walked up to the rocket: L with Shift, then keypad 5 without Num Lock
  // and with Shift (which gives its digit).
  Press(*main, "shift+l", 100);
  const std::string walked = Settled("walked");
  EXPECT_NE(walked, turned);
  Press(*main, "KP_Begin", 10);
  const std::string keypad = Settled("walked-keypad");
  EXPECT_NE(keypad, walked);
  Press(*main, "KP_5", 10);
  EXPECT_NE(Settled("walked-keypad-digit"), keypad);

  // Chosen again from the dialog's file list: the drawing as stored.
  const auto again = OpenDialog(*main);
  ASSERT_TRUE(again) << program_->Describe();
  std::vector<Control> lists;
  ASSERT_TRUE(WaitUntil([&] {
    lists.clear();
    for (const Control& c : again->Controls())
      if (c.className == "QListWidget" && c.visible) lists.push_back(c);
    return lists.size() == 2;
  })) << "the file and folder lists";
  const Control& files = lists[0].rect.x < lists[1].rect.x ? lists[0] : lists[1];
  Click(files.rect.x + 30, files.rect.y + 10);
  ASSERT_TRUE(WaitUntil([&] {
    const auto name = again->FindControl("QLineEdit", "space.3d");
    return name.has_value();
  })) << "the entry's name in the edit";
  ASSERT_TRUE(ClickControl(*again, IDOK));
  ASSERT_TRUE(WaitUntil([&] { return !again->Shown(); }));
  ASSERT_TRUE(WaitUntil([&] { return main->HasFocus(); }));
  EXPECT_EQ(Settled("reopened"), opened);
  EXPECT_TRUE(program_->FindWindow(caption));

  ASSERT_TRUE(ChooseMenu(*main, {"File", "Exit"}));
  EXPECT_EQ(program_->WaitForExit(), 0);
}

TEST_F(WalkerOnX, AFileThatIsNoDrawingIsReportedAndLeavesTheWindowEmpty) {
  const auto main = Start(kWalker, {}, "daxel walk");
  ASSERT_TRUE(main) << program_->Describe();
  const std::string started = Settled("started");
  std::ofstream(folder_ + "/notes.3d") << "not a drawing";
  const auto dialog = OpenDialog(*main);
  ASSERT_TRUE(dialog) << program_->Describe();
  ASSERT_TRUE(TypeTextIn(*dialog, "notes.3d"));
  ASSERT_TRUE(PressKeysIn(*dialog, "Return"));
  const auto box = program_->WaitForWindow("Error");
  ASSERT_TRUE(box) << program_->Describe();
  EXPECT_TRUE(box->WaitForControl("STATIC", "\n\nFile is not a 3-D daxel file"));
  Picture("not-a-drawing");
  EXPECT_TRUE(Dismiss(*box, Way::Enter, *main));
  EXPECT_TRUE(Titled("trace"));
  EXPECT_EQ(Settled("empty"), started);
}

}  // namespace
