// Message boxes of this process on a real X display, answered with real
// keys: the letter of a button (its "&" in the label) presses it, Esc gives
// Cancel where the box has one; names in the system's encoding (UTF-8) read
// back right from the box's and a window's title on the desktop, and what
// the keyboard types comes in that encoding.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bwcc/bwcc.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "testing/real_x.h"
#include "window_test_support.h"
#include "winapi/message_box.h"
#include "winapi/modal.h"
#include "winapi/timers.h"
#include "winapi/window.h"

namespace {

using namespace platform::testing;

// Before the first window: this process's windows publish their layout.
const bool kPublishing = setenv("DAXEL_PUBLISH_LAYOUT", "1", 1) == 0;

// What the box on the screen gets once it is up: keys from the keyboard.
struct Script {
  std::string caption;
  std::string keys;
  std::string shot;  // a picture of the screen first, when named
  bool shown = false;
  bool focused = false;
  bool rescued = false;
};
Script g_script;
UINT_PTR g_rescue = 0;
std::chrono::steady_clock::time_point g_rescueAt;

// Closes a box that the keys should have closed and did not, so no case
// hangs.  The test's clock stands still: the rescue looks at the real one.
void CALLBACK Rescue(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (std::chrono::steady_clock::now() < g_rescueAt) {
    g_rescue = SetTimer(nullptr, 0, 20, Rescue);
    return;
  }
  g_script.rescued = true;
  for (int b : {IDOK, IDCANCEL, IDNO, IDIGNORE})
    if (platform::testing::PressMessageBoxButton(b)) return;
}

void CALLBACK Act(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  const std::optional<Window> box = WaitForWindow(g_script.caption);
  g_rescueAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  g_rescue = SetTimer(nullptr, 0, 20, Rescue);
  if (!box) return;
  g_script.shown = true;
  if (!g_script.shot.empty()) SaveScreenPng(g_script.shot);
  // The box's own loop takes the keys once this returns.
  g_script.focused = PressKeysIn(*box, g_script.keys);
}

class MessageBoxesOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kPublishing);
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display";
    // The boxes on the screen, not the test's answers.
    door_ = platform::SetModalInterceptor(nullptr);
  }
  void TearDown() override {
    if (DisplayAvailable()) platform::SetModalInterceptor(door_);
  }

  int Show(platform::MessageBoxKind kind, const std::string& caption, UINT style, const std::string& keys,
           const std::string& shot = {}) {
    g_script = Script{caption, keys, shot};
    SetTimer(nullptr, 0, 10, Act);
    const int answer = kind == platform::MessageBoxKind::Bwcc
                           ? BWCCMessageBox(nullptr, "Do you wish to save?", caption.c_str(), style)
                           : MessageBox(nullptr, "Do you wish to save?", caption.c_str(), style);
    KillTimer(nullptr, g_rescue);
    return answer;
  }

  platform::ModalInterceptor* door_ = nullptr;
};

const char* NameOf(platform::MessageBoxKind kind) {
  return kind == platform::MessageBoxKind::Bwcc ? "the BWCC box" : "the plain box";
}

TEST_F(MessageBoxesOnX, TheLettersOfTheButtonsAndEscAnswer) {
  const struct {
    UINT style;
    const char* keys;
    int answer;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION, "y", IDYES},
      {MB_YESNO, "n", IDNO},
      {MB_YESNO, "shift+y", IDYES},
      {MB_YESNOCANCEL | MB_ICONQUESTION, "n", IDNO},
      {MB_YESNOCANCEL, "Escape", IDCANCEL},
      {MB_YESNOCANCEL, "c", IDCANCEL},
      {MB_OKCANCEL, "Escape", IDCANCEL},
      {MB_RETRYCANCEL, "r", IDRETRY},
      {MB_ABORTRETRYIGNORE, "a", IDABORT},
      {MB_ABORTRETRYIGNORE, "i", IDIGNORE},
  };
  for (platform::MessageBoxKind kind : {platform::MessageBoxKind::Plain, platform::MessageBoxKind::Bwcc}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(NameOf(kind)) + ", style " + std::to_string(c.style) + ", keys " + c.keys);
      const bool pictured = c.style == (MB_YESNOCANCEL | MB_ICONQUESTION);
      const std::string shot = pictured ? std::string(kind == platform::MessageBoxKind::Bwcc ? "bwcc" : "plain") + "-box" : "";
      EXPECT_EQ(Show(kind, "noname.3d : Drawing has changed", c.style, c.keys, shot), c.answer);
      EXPECT_TRUE(g_script.shown) << DescribeWindows();
      EXPECT_TRUE(g_script.focused) << "the box never had the keyboard";
      EXPECT_FALSE(g_script.rescued) << "the keys did not end the box";
    }
  }
}

TEST_F(MessageBoxesOnX, CaptionsShowUtf8NamesAndStrayBytesAsLatin1) {
  // A name as the host encodes it, and one with a byte that is no UTF-8:
  // the desktop's title (UTF-8) shows the characters the user would read.
  const struct {
    const char* caption;
    const char* title;
  } cases[] = {
      {"dessin-\xC3\xA9.3d : Drawing has changed", "dessin-\xC3\xA9.3d : Drawing has changed"},
      {"caf\xE9.3d : Drawing has changed", "caf\xC3\xA9.3d : Drawing has changed"},
  };
  for (platform::MessageBoxKind kind : {platform::MessageBoxKind::Plain, platform::MessageBoxKind::Bwcc}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(NameOf(kind)) + ": " + c.title);
      g_script = Script{c.title, "Escape", ""};
      SetTimer(nullptr, 0, 10, Act);
      if (kind == platform::MessageBoxKind::Bwcc) BWCCMessageBox(nullptr, c.caption, c.caption, MB_OKCANCEL);
      else MessageBox(nullptr, c.caption, c.caption, MB_OKCANCEL);
      KillTimer(nullptr, g_rescue);
      EXPECT_TRUE(g_script.shown) << "no window titled \"" << c.title << "\": " << DescribeWindows();
    }
  }
  // A top-level window's caption, and the text of a layer's control on it
  // as its layout publishes it.
  HWND top = testsupport::MakeTop(300, 120);
  SetWindowText(top, "Modeler ::c:\\dessin-\xC3\xA9.3d");
  HWND label = CreateWindow("STATIC", "caf\xE9", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(label);
  const std::optional<Window> shown = WaitForWindow("Modeler ::c:\\dessin-\xC3\xA9.3d");
  ASSERT_TRUE(shown) << DescribeWindows();
  EXPECT_TRUE(shown->WaitForControl("STATIC", "caf\xC3\xA9")) << "the control's text is not shown as \"café\"";
  SaveScreenPng("utf8-caption");
  DestroyWindow(top);
}

TEST_F(MessageBoxesOnX, TypedCharactersReachTheProgramAsUtf8) {
  // What the keyboard types comes as the system encodes names: "é" and "€"
  // as their UTF-8 bytes, which an edit keeps as one character each.
  HWND top = testsupport::MakeTop(300, 120);
  SetWindowText(top, "Typing");
  HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, top,
                           reinterpret_cast<HMENU>(std::uintptr_t(100)), nullptr, nullptr);
  ASSERT_TRUE(edit);
  const std::optional<Window> shown = WaitForWindow("Typing");
  ASSERT_TRUE(shown) << DescribeWindows();
  ASSERT_TRUE(ClickControl(*shown, 100));
  ASSERT_TRUE(WaitUntil([&] { return GetFocus() == edit; }));
  ASSERT_TRUE(TypeTextIn(*shown, "d\xC3\xA9" "x\xE2\x82\xAC"));
  auto text = [&] {
    char bytes[64] = {};
    GetWindowText(edit, bytes, sizeof bytes);
    return std::string(bytes);
  };
  EXPECT_TRUE(WaitUntil([&] { return text() == "d\xC3\xA9x\xE2\x82\xAC"; })) << "the edit holds \"" << text() << "\"";
  // Backspace takes the euro sign whole, then the x; the edit shows "dé".
  ASSERT_TRUE(PressKeysIn(*shown, "BackSpace"));
  ASSERT_TRUE(PressKeysIn(*shown, "BackSpace"));
  EXPECT_TRUE(WaitUntil([&] { return text() == "d\xC3\xA9"; })) << "the edit holds \"" << text() << "\"";
  SaveScreenPng("typed-utf8");
  DestroyWindow(top);
}

}  // namespace
