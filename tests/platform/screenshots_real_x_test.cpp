// DAXEL_SCREENSHOTS on a real X display: every top-level window of this
// process, the layer's and the desktop's alike, gets a start picture once
// it shows and is painted (also long after the program's first wait) and an
// end picture when it closes, showing what it showed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bwcc/bwcc.h"
#include "owl/file_dialog.h"
#include "testing/desktop.h"
#include "testing/real_x.h"
#include "window_test_support.h"
#include "winapi/controls.h"
#include "winapi/message_box.h"
#include "winapi/modal.h"
#include "winapi/surface.h"
#include "winapi/timers.h"
#include "winapi/window.h"

namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

// Before the toolkit starts: the variable is looked at then, and the folder
// each time a picture is saved.
const bool kAsked = setenv("DAXEL_PUBLISH_LAYOUT", "1", 1) == 0 && setenv("DAXEL_SCREENSHOTS", "shots", 1) == 0;

// The pictures in the folder, by name.
std::set<std::string> PicturesIn(const std::string& folder) {
  std::set<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
  return out;
}

// How many colours a picture has (a closed window's remains have one or two).
std::size_t Colours(const platform::Surface& s) {
  std::set<COLORREF> seen;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) seen.insert(s.Get(x, y));
  return seen.size();
}

// Ends whatever box or dialog is up with Esc, as a user does, once it shows.
std::string g_title;
bool g_shown = false;
void CALLBACK PressEscape(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  const std::optional<Window> box = WaitForWindow(g_title);
  g_shown = box && WaitUntilPainted() && PressKeysIn(*box, "Escape");
}

class ScreenshotsOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kAsked);
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display";
    folder_ = ScratchFolder("shots-" + TestName());
    setenv("DAXEL_SCREENSHOTS", folder_.c_str(), 1);
    door_ = platform::SetModalInterceptor(nullptr);
  }
  void TearDown() override {
    if (DisplayAvailable()) platform::SetModalInterceptor(door_);
  }

  // Shows a window by show (it returns once the window is gone), ended by
  // Esc; then its two pictures must be in a folder of its own, named after
  // kind, and the end one must show the window's controls as the start one
  // did.
  void ShowAndEnd(const std::string& kind, const std::string& title, const std::function<void()>& show) {
    SCOPED_TRACE(kind);
    const std::string folder = folder_ + "/" + kind;
    fs::create_directories(folder);
    setenv("DAXEL_SCREENSHOTS", folder.c_str(), 1);
    g_title = title;
    g_shown = false;
    SetTimer(nullptr, 0, 10, PressEscape);
    show();
    ASSERT_TRUE(g_shown) << "\"" << title << "\" did not show: " << DescribeWindows();
    const std::set<std::string> pictures = PicturesIn(folder);
    std::string start, end;
    for (const std::string& p : pictures) {
      if (p.rfind(kind + "-", 0) != 0) continue;
      if (p.size() > 10 && p.compare(p.size() - 10, 10, "-start.png") == 0) start = p;
      if (p.size() > 8 && p.compare(p.size() - 8, 8, "-end.png") == 0) end = p;
    }
    std::string all;
    for (const std::string& p : pictures) all += " " + p;
    ASSERT_FALSE(start.empty()) << "no start picture; the folder has" << all;
    ASSERT_FALSE(end.empty()) << "no end picture; the folder has" << all;
    EXPECT_EQ(start.substr(0, start.size() - 10), end.substr(0, end.size() - 8)) << "two windows' pictures";
    const platform::Surface first = platform::Surface::LoadPng(folder + "/" + start);
    const platform::Surface last = platform::Surface::LoadPng(folder + "/" + end);
    ASSERT_GT(first.width(), 50);
    ASSERT_EQ(last.width(), first.width());
    ASSERT_EQ(last.height(), first.height());
    EXPECT_GT(Colours(first), 4u) << start << " shows no controls";
    EXPECT_GT(Colours(last), 4u) << end << " shows no controls";
  }

  std::string folder_;
  platform::ModalInterceptor* door_ = nullptr;
};

TEST_F(ScreenshotsOnX, EveryBoxAndDialogGetsAStartAndAnEndPicture) {
  ShowAndEnd("QMessageBox", "Print Error", [] {
    EXPECT_EQ(MessageBox(nullptr, "The printer is not ready.", "Print Error", MB_OKCANCEL | MB_ICONHAND), IDCANCEL);
  });
  ShowAndEnd("BorDlg", "Abort Install", [] {
    EXPECT_EQ(BWCCMessageBox(nullptr, "Are you sure ?", "Abort Install", MB_YESNOCANCEL), IDCANCEL);
  });
  ShowAndEnd("FileDialog", "File Open", [] {
    char path[MAXPATH] = "*.3d";
    TFileDialog dialog(nullptr, SD_FILEOPEN, path);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
  });
}

TEST_F(ScreenshotsOnX, AWindowShownLongAfterTheFirstWaitIsPicturedOnceItIsPainted) {
  // The first wait of the program is long past (the waits above, or this
  // one): a window shown now still gets both pictures.
  HWND early = testsupport::MakeTop(200, 100);
  ASSERT_TRUE(WaitForWindow("top"));
  ASSERT_TRUE(WaitUntilPainted());
  DestroyWindow(early);
  fs::remove_all(folder_);
  fs::create_directories(folder_);

  HWND top = testsupport::MakeTop(300, 160);
  SetWindowText(top, "Later");
  ASSERT_TRUE(CreateWindow("BUTTON", "&Press me", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 120, 30, top,
                           reinterpret_cast<HMENU>(std::uintptr_t(IDOK)), nullptr, nullptr));
  const std::optional<Window> shown = WaitForWindow("Later");
  ASSERT_TRUE(shown) << DescribeWindows();
  ASSERT_TRUE(WaitUntil([&] { return PicturesIn(folder_).size() == 1; })) << "no start picture";
  const std::string start = *PicturesIn(folder_).begin();
  EXPECT_EQ(start.rfind("Recorder-", 0), 0u) << start;
  const platform::Surface first = platform::Surface::LoadPng(folder_ + "/" + start);
  EXPECT_GT(Colours(first), 2u) << "the start picture was taken before the button was painted";
  DestroyWindow(top);
  const std::set<std::string> pictures = PicturesIn(folder_);
  ASSERT_EQ(pictures.size(), 2u);
  const std::string end = *pictures.begin() == start ? *pictures.rbegin() : *pictures.begin();
  EXPECT_EQ(end, start.substr(0, start.size() - 10) + "-end.png");
}

}  // namespace
