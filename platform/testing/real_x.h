// Tests on a real X display, driven by real input: the harness.
//
// A real-X test runs on a virtual display of its own (Xvfb, 1024 x 768,
// no window manager), starts a program of the suite (or shows windows of
// its own process), finds its windows by their titles and their controls by
// the layout each window publishes, presses keys and clicks the mouse
// through the XTest extension exactly as a user's keyboard and mouse would,
// waits for what must follow, and saves pictures of the whole screen.
//
// Writing one (CMake: daxel_add_real_x_test, testing/RealX.cmake):
//
//   daxel_add_real_x_test(trace_real_x_tests SOURCES trace_real_x_test.cpp
//                         PROGRAMS trace)
//
//   using namespace platform::testing;
//   class TraceOnX : public ProgramTest {};        // a folder per test, skipped without X
//   TEST_F(TraceOnX, AboutClosesOnEnter) {
//     auto main = Start(DAXEL_BIN_DIR "/trace", {"space.3d"}, "trace :: editor file",
//                       {DAXEL_SOURCE_ROOT "/resources/examples/space.3d"});
//     ASSERT_TRUE(main) << program_->Describe();
//     ASSERT_TRUE(ChooseMenu(*main, {"Help", "About..."}));   // clicks, as a user
//     auto about = program_->WaitForWindow("About renderer");
//     ASSERT_TRUE(about);
//     Picture("about");                                // about.png in the test's folder
//     ASSERT_TRUE(ClickControl(*about, IDOK));         // the layer's control 1
//     EXPECT_TRUE(WaitUntil([&] { return !about->Shown(); }));
//     EXPECT_TRUE(WaitUntil([&] { return main->HasFocus(); }));
//     // or all of that at once, for a click, Enter or Esc:
//     //   EXPECT_TRUE(OpenAndDismiss(*main, {"Help", "About..."}, "About renderer", Way::Enter));
//     // and the question before a window closes:
//     //   EXPECT_TRUE(AnswerCloseQuestion(*main, "space.3d : Drawing has changed", IDNO));
//   }
//
// Without the fixture: Program runs a program, TopLevelWindows and
// FindWindow see every window of the display, Click, PressKeys and
// TypeText send input anywhere, SaveScreenPng takes a picture.
//
// Everything that waits takes a timeout and polls (kTimeoutMs by default:
// long, for a loaded machine); nothing sleeps a fixed time.  Functions that
// look for something give std::nullopt when it did not come in time, so a
// test ASSERTs on them.
//
// Where things are: a window's rectangle is its X window's on the screen;
// its controls come from the property _DAXEL_LAYOUT that every window of a
// program started here carries (the layer keeps it up to date, see
// qt/published_layout_qt.cpp): the layer's child windows with their id,
// class, text and rectangle, the buttons, edits, lists and labels of the
// dialogs the desktop draws (file, input line, plain message box; a button's
// id is its command id, IDOK ...), and the items of the menu bar and of an
// open menu.  Program sets DAXEL_PUBLISH_LAYOUT for its program; a test
// that shows windows in its own process sets it before the first window.
// Titles and texts are UTF-8, as the user reads them: a program's UTF-8
// name as it is, a byte of it that is no UTF-8 as its Latin-1 character.
//
// Leaves out: window managers (none runs; RequestClose and MoveResize do
//   their part), double-clicks (clicks on one spot wait until they cannot
//   make one), key repeat, other screens than the first.  A drag is a
//   PressMouse, MoveMouse steps and a ReleaseMouse.
//
// Keys are X key names joined by "+": "Return", "Escape", "space", "Tab",
// "alt+o", "ctrl+shift+Tab", "F1", "a".  TypeText types characters, UTF-8
// ("café"; one the keyboard has no key for goes through a spare key).
//
// In-process windows: the waits run the layer's message loop (the test main's
// virtual clock does not move), so a test may show a dialog modelessly, or
// drive a modal one from the modal responder's DialogShown script, and wait
// for its input to arrive (tests/platform/owned_windows_real_x_test.cpp).
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

constexpr int kTimeoutMs = 30000;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
  bool Contains(const Rect& inner) const;
};

// One control of a window's published layout, on the screen.
struct Control {
  int id = -1;
  std::string className;
  std::string text;
  Rect rect;
  bool visible = false;
  bool enabled = false;
  bool focused = false;
};

// One item of a menu bar or an open menu.
struct MenuItem {
  int index = 0;
  std::string text;  // with its "&"
  Rect rect;
};

// A top-level window that is on the screen.
struct Window {
  unsigned long id = 0;  // the X window
  std::string title;
  Rect rect;  // on the screen
  pid_t pid = 0;  // the program that shows it (0: unknown)

  // The layout it publishes now (empty when it publishes none).
  std::string LayerClass() const;
  // False while the layer has a paint of it waiting.
  bool Painted() const;
  std::vector<Control> Controls() const;
  std::vector<MenuItem> MenuItems() const;
  std::optional<Control> FindControl(int id) const;
  std::optional<Control> FindControl(std::string_view className, std::string_view text) const;
  // Waits until the window publishes a visible control with this id.
  std::optional<Control> WaitForControl(int id, int timeoutMs = kTimeoutMs) const;
  std::optional<Control> WaitForControl(std::string_view className, std::string_view text,
                                        int timeoutMs = kTimeoutMs) const;
  // Whether it still exists and is shown.
  bool Shown() const;
  // Whether it has the keyboard focus of the display.
  bool HasFocus() const;
};

// Whether $DISPLAY can be opened.
bool DisplayAvailable();
// The top-level windows shown, bottom to top.
std::vector<Window> TopLevelWindows();
std::optional<Window> FindWindow(std::string_view title);
std::optional<Window> WaitForWindow(std::string_view title, int timeoutMs = kTimeoutMs);
// Titles of the windows shown, for failure messages.
std::string DescribeWindows();
// How many top-level X windows the program of this pid has on the display,
// shown or hidden: a window it closed must not stay behind unmapped.
int XWindowCount(pid_t pid);
// An open menu (the popup of a menu bar item), the newest first.
std::optional<Window> WaitForOpenMenu(int timeoutMs = kTimeoutMs);
// Chooses a menu item with the mouse as a user would: clicks the bar item
// of window, then in each popup that opens the item of the next text.
// Texts are matched without "&" and without what follows a tab ("Options",
// "Image statistics").  False when an item did not show in time.
bool ChooseMenu(const Window& window, const std::vector<std::string>& path, int timeoutMs = kTimeoutMs);
// What a window manager does for the user: asks the window to close (its
// close box), and moves and sizes it.
void RequestClose(const Window& window);
void MoveResize(const Window& window, const Rect& rect);

// Polls condition (every 10 ms, running the layer's loop when this process
// has windows) until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = kTimeoutMs);

// ---- input, through XTest ----------------------------------------------------------
void MoveMouse(int x, int y);
// Presses and releases a mouse button (1 left, 2 middle, 3 right) at a point.
void Click(int x, int y, int button = 1);
void Click(const Rect& r, int button = 1);
// A button held down at a point, and let go at another (for drags).
void PressMouse(int x, int y, int button = 1);
void ReleaseMouse(int x, int y, int button = 1);
void Click(const Control& c, int button = 1);
void Click(const MenuItem& m, int button = 1);
// "alt+o": the modifiers go down in order, the key goes down and up, the
// modifiers come up.  False when a name is no key.
bool PressKeys(std::string_view keys);
bool TypeText(std::string_view text);
// The same once window has the keyboard focus (false when it does not get
// it in time): keys meant for a dialog never reach the window behind it.
bool PressKeysIn(const Window& window, std::string_view keys, int timeoutMs = kTimeoutMs);
bool TypeTextIn(const Window& window, std::string_view text, int timeoutMs = kTimeoutMs);
// Waits for a shown control with this id and clicks its middle.
bool ClickControl(const Window& window, int id, int timeoutMs = kTimeoutMs);

// The ways a user ends a dialog or a box.
enum class Way { Click, Enter, Escape };
const char* NameOf(Way way);  // "a click", "Enter", "Esc"
// Ends dialog that way (Click: on its control buttonId) and checks that it
// goes and that owner has the keyboard focus again:
//   EXPECT_TRUE(Dismiss(*about, Way::Enter, *main));
::testing::AssertionResult Dismiss(const Window& dialog, Way way, const Window& owner, int buttonId = 1);

// ---- pictures -----------------------------------------------------------------------
// Waits until no window that publishes a layout waits for a paint and the
// screen looks the same twice in a row.
bool WaitUntilPainted(int timeoutMs = kTimeoutMs);
// The whole screen as <name>.png in the working directory (the test's folder
// in the build tree), once it is painted (WaitUntilPainted, at most 10 s);
// gives the path, empty when it could not be saved.
std::string SaveScreenPng(const std::string& name);
// The colour 0xRRGGBB of one pixel of the screen.
unsigned ScreenPixel(int x, int y);

// ---- files -----------------------------------------------------------------------------
// An empty folder of this name in the working directory (made anew), as an
// absolute path: a place for one test's drawings and the files its program
// writes.
std::string ScratchFolder(const std::string& name);
// Copies a file, or only its first bytes (a damaged copy); false on failure.
bool CopyFile(const std::string& from, const std::string& to, std::size_t bytes = std::size_t(-1));
// The name of the running test ("Suite.Name" as "Suite-Name"), for folders
// and pictures.
std::string TestName();

// ---- programs -----------------------------------------------------------------------
// A program of the suite started on this display with DAXEL_PUBLISH_LAYOUT
// set, in a working directory (default: the test's).  Ended (SIGTERM, then
// SIGKILL) when the object goes, if it still runs.
class Program {
 public:
  Program(std::string path, std::vector<std::string> args = {}, std::string workingDirectory = {},
          std::vector<std::string> environment = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  // The exit status once it ended (128 + n after signal n), or nothing while
  // it runs after timeoutMs.
  std::optional<int> WaitForExit(int timeoutMs = kTimeoutMs);
  // Its windows shown now, and one of them by title.
  std::vector<Window> Windows();
  std::optional<Window> FindWindow(std::string_view title);
  std::optional<Window> WaitForWindow(std::string_view title, int timeoutMs = kTimeoutMs);
  // What a failure message wants: the program, whether it runs, its windows.
  std::string Describe();

 private:
  std::string path_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// ---- a test of one program ------------------------------------------------------------
// A fixture: each test gets a folder of its own (ScratchFolder(TestName())),
// the program's working directory and the place of its pictures, and is
// skipped without a display.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Copies the files (host paths) into the folder, starts the program there
  // and waits for its window of this title.
  std::optional<Window> Start(const std::string& path, const std::vector<std::string>& args, const std::string& title,
                              const std::vector<std::string>& copies = {});
  // SaveScreenPng into the folder.
  std::string Picture(const std::string& name);
  // Chooses the menu item of main, waits for the program's window of this
  // title (on the screen, showing a STATIC of text when text is given),
  // saves a picture of it when picture names one, and ends it that way.
  ::testing::AssertionResult OpenAndDismiss(const Window& main, const std::vector<std::string>& menu,
                                            const std::string& title, Way way, const std::string& text = {},
                                            const std::string& picture = {});
  // OpenAndDismiss three times: ended by a click on OK (with a picture
  // named after the title), by Enter and by Esc.
  ::testing::AssertionResult OpenAndDismissEachWay(const Window& main, const std::vector<std::string>& menu,
                                                   const std::string& title);
  // An input-line dialog: chooses the menu item, types text over what the
  // edit holds, ends the dialog that way, opens it again and checks that
  // its edit now shows shownNextTime (and closes it with Esc).
  ::testing::AssertionResult TypeAndDismiss(const Window& main, const std::vector<std::string>& menu,
                                            const std::string& title, const std::string& text, Way way,
                                            const std::string& shownNextTime, const std::string& picture = {});
  // Asks main to close, as its close box does, and answers the question
  // box of this caption (its picture: close-question.png) with the button
  // reply, clicked, or by the keys given ("y", "Escape"); after IDYES a
  // "File Save As" dialog, when saveAsName is given, gets that name and
  // Enter.  IDCANCEL must keep the window (the focus back in it), any other
  // answer end the program with status 0.
  ::testing::AssertionResult AnswerCloseQuestion(const Window& main, const std::string& caption, int reply,
                                                 const std::string& saveAsName = {}, const std::string& keys = {});

  std::string folder_;
  std::unique_ptr<Program> program_;
};

}  // namespace platform::testing
