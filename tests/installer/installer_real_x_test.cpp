// The installer started from the install medium on a real X display and
// worked by the mouse and the keyboard as a user would: the choices clicked,
// the path typed, Cancel's question answered No, Install clicked and every
// box answered; then what it copied, the menu entry it made and its exit.
// The pictures of the dialog at start, with its choices cleared, and of the
// final box go to the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../platform/paths_test_support.h"
#include "testing/real_x.h"
#include "winapi/message_box.h"
#include "winapi/surface.h"

namespace {

using namespace platform::testing;
using paths_test::EnvSetting;
namespace fs = std::filesystem;

std::string Whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class InstallerOnX : public ProgramTest {};

TEST_F(InstallerOnX, WorkedByHandFromItsMedium) {
  // The desktop's folders and drive C: in the test's folder; drive a: is
  // the medium, the folder the installer runs from.
  EnvSetting home("HOME", folder_ + "/home"), data("XDG_DATA_HOME", folder_ + "/data"),
      config("XDG_CONFIG_HOME", folder_ + "/config"), driveC("DAXEL_DRIVE_C", folder_ + "/c"),
      driveA("DAXEL_DRIVE_A", std::nullopt), switchedOn("DAXEL_PROGRAM_MANAGER", std::nullopt);
  program_ = std::make_unique<Program>(DAXEL_MEDIUM_DIR "/installer", std::vector<std::string>{}, folder_);
  const auto dialog = program_->WaitForWindow("Installer");
  ASSERT_TRUE(dialog) << program_->Describe();
  Picture("installer-start");

  // Every choice cleared, then the renderer chosen again; each click is
  // drawn before the next.
  const auto click = [&](int id) { return ClickControl(*dialog, id) && WaitUntilPainted(); };
  for (int box : {107, 108, 102, 105}) ASSERT_TRUE(click(box)) << box;
  Picture("installer-choices-cleared");
  ASSERT_TRUE(click(105));

  // A path typed over the default, which the edit shows in capitals.
  ASSERT_TRUE(click(109));
  ASSERT_TRUE(WaitUntil([&] {
    const std::optional<Control> edit = dialog->FindControl(109);
    return edit && edit->focused;
  }));
  ASSERT_TRUE(PressKeysIn(*dialog, "End"));
  ASSERT_TRUE(PressKeysIn(*dialog, "shift+Home"));
  ASSERT_TRUE(TypeTextIn(*dialog, "c:\\real"));
  EXPECT_TRUE(WaitUntil([&] {
    const std::optional<Control> edit = dialog->FindControl(109);
    return edit && edit->text == "C:\\REAL";
  }));

  // Esc is Cancel: its question, answered No with the mouse, keeps the
  // installer.
  ASSERT_TRUE(PressKeysIn(*dialog, "Escape"));
  const auto question = program_->WaitForWindow("Abort Install");
  ASSERT_TRUE(question) << program_->Describe();
  EXPECT_TRUE(Dismiss(*question, Way::Click, *dialog, IDNO));
  EXPECT_TRUE(program_->Running());

  // Install; a box for each file the medium lacks (the editor's, until it
  // is built), each answered by Enter, and the final one by a click.
  ASSERT_TRUE(ClickControl(*dialog, 150));
  int failures = 0;
  for (;;) {
    std::optional<Window> box;
    ASSERT_TRUE(WaitUntil([&] {
      return (box = program_->FindWindow("Install Error")) || (box = program_->FindWindow("Install"));
    })) << program_->Describe();
    if (box->title == "Install") {
      Picture("installer-final-box");
      ASSERT_TRUE(ClickControl(*box, IDOK));
      break;
    }
    ASSERT_TRUE(PressKeysIn(*box, "Return"));
    ASSERT_TRUE(WaitUntil([&] { return !box->Shown(); }));
    ++failures;
  }
  EXPECT_EQ(program_->WaitForExit().value_or(-1), 0) << "the installer ends after Install";

  // The files that always go and the renderer, nothing else.
  const std::string target = folder_ + "/c/REAL/";
  EXPECT_TRUE(Whole(target + "render.exe") == Whole(DAXEL_BIN_DIR "/render")) << "render.exe as built";
  EXPECT_NE(fs::status(target + "render.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_TRUE(Whole(target + "readme.wri") == Whole(DAXEL_SOURCE_ROOT "/tools/medium/readme.wri")) << "readme.wri";
  EXPECT_TRUE(fs::exists(target + "bwcc.dll"));
  for (const char* left : {"trace.exe", "bitmap.3d", "example2.3d", "example7.3d"})
    EXPECT_FALSE(fs::exists(target + left)) << left;
  // Each of the editor's two files that the medium lacks is reported once.
  int missing = 0;
  if (fs::exists(DAXEL_MEDIUM_DIR "/daxel.ex_")) {
    EXPECT_TRUE(Whole(target + "daxel.exe") == Whole(DAXEL_BIN_DIR "/daxel")) << "daxel.exe as built";
  } else {
    EXPECT_FALSE(fs::exists(target + "daxel.exe"));
    ++missing;
  }
  if (!fs::exists(DAXEL_MEDIUM_DIR "/daxel.hl_")) ++missing;
  EXPECT_EQ(failures, missing) << "one box for each file the medium lacks";
  EXPECT_TRUE(fs::exists(folder_ + "/data/applications/daxel-daxel-v-1-1-render.desktop"));
}

// A start picture (DAXEL_SCREENSHOTS) in folder other than known, "" for
// none; the end picture of the same window.
std::string StartPictureBesides(const std::string& folder, const std::string& known = {}) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string path = e.path().string();
    if (path != known && path.size() > 10 && path.compare(path.size() - 10, 10, "-start.png") == 0) return path;
  }
  return {};
}
std::string EndPictureOf(const std::string& start) { return start.substr(0, start.size() - 10) + "-end.png"; }

TEST_F(InstallerOnX, PicturesEachWindowAtStartAndEndAndLeavesByTheAbortQuestionsLetter) {
  const std::string shots = folder_ + "/shots";
  fs::create_directories(shots);
  EnvSetting home("HOME", folder_ + "/home"), data("XDG_DATA_HOME", folder_ + "/data"),
      config("XDG_CONFIG_HOME", folder_ + "/config"), driveC("DAXEL_DRIVE_C", folder_ + "/c"),
      driveA("DAXEL_DRIVE_A", std::nullopt), pictures("DAXEL_SCREENSHOTS", shots);
  program_ = std::make_unique<Program>(DAXEL_MEDIUM_DIR "/installer", std::vector<std::string>{}, folder_);
  const auto dialog = program_->WaitForWindow("Installer");
  ASSERT_TRUE(dialog) << program_->Describe();
  std::string dialogStart, questionStart;
  ASSERT_TRUE(WaitUntil([&] { return !(dialogStart = StartPictureBesides(shots)).empty(); })) << "no start picture";
  // The layout is published once the controls are made, which on a busy
  // machine may come after the first picture.
  std::vector<Control> controls;
  WaitUntil([&] { return (controls = dialog->Controls()).size() > 5u; });
  ASSERT_GT(controls.size(), 5u);

  // The question comes long after the installer's first wait, and gets its
  // start picture too; Y answers it.
  ASSERT_TRUE(PressKeysIn(*dialog, "Escape"));
  const auto question = program_->WaitForWindow("Abort Install");
  ASSERT_TRUE(question) << program_->Describe();
  EXPECT_TRUE(WaitUntil([&] { return !(questionStart = StartPictureBesides(shots, dialogStart)).empty(); }))
      << "no picture of the box";
  ASSERT_TRUE(PressKeysIn(*question, "y"));
  EXPECT_EQ(program_->WaitForExit().value_or(-1), 0) << "Yes to the question ends the installer";
  if (!questionStart.empty()) {
    EXPECT_TRUE(fs::exists(EndPictureOf(questionStart))) << "no end picture of the box";
  }

  // The dialog's end picture shows its controls as its start picture did.
  const platform::Surface start = platform::Surface::LoadPng(dialogStart);
  const platform::Surface end = platform::Surface::LoadPng(EndPictureOf(dialogStart));
  ASSERT_EQ(start.width(), dialog->rect.width);
  ASSERT_EQ(start.height(), dialog->rect.height);
  ASSERT_EQ(end.width(), start.width()) << "no end picture of the dialog";
  ASSERT_EQ(end.height(), start.height());
  long same = 0, all = 0;
  for (const Control& c : controls) {
    if (!c.visible) continue;
    for (int y = c.rect.y - dialog->rect.y; y < c.rect.y - dialog->rect.y + c.rect.height; ++y)
      for (int x = c.rect.x - dialog->rect.x; x < c.rect.x - dialog->rect.x + c.rect.width; ++x) {
        if (!start.Contains(x, y)) continue;
        ++all;
        same += start.Get(x, y) == end.Get(x, y);
      }
  }
  ASSERT_GT(all, 1000);
  EXPECT_GT(double(same) / double(all), 0.95) << "the end picture lacks the controls";
}

}  // namespace
