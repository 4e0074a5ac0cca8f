// WinHelp: the program's pages in its one help window, and missing files
// reported there.
#include <gtest/gtest.h>

#include "winapi/help.h"

namespace {

using platform::testing::ReadHelpWindow;

TEST(WinHelp, ShowsTheEmbeddedPageWhateverTheFileIsCalled) {
  const void* window = nullptr;
  for (const char* file : {"daxel.hlp", "DAXEL.HLP", "c:\\daxel\\daxel.hlp", "/usr/share/doc/Daxel.hlp"}) {
    ASSERT_TRUE(WinHelp(nullptr, file, HELP_INDEX, 0)) << file;
    const auto shown = ReadHelpWindow();
    EXPECT_TRUE(shown.shown) << file;
    EXPECT_EQ(shown.title, "Daxel Help") << file;
    EXPECT_NE(shown.text.find("Welcome to the Daxel help"), std::string::npos) << file;
    if (window) {
      EXPECT_EQ(shown.window, window) << "one help window, reused";
    }
    window = shown.window;
  }

  // Links lead to the other embedded pages, and a missing one says so.
  platform::testing::FollowHelpLink("drawing.html");
  EXPECT_EQ(ReadHelpWindow().title, "Drawing objects");
  EXPECT_NE(ReadHelpWindow().text.find("Click in the perspective view"), std::string::npos);
  platform::testing::FollowHelpLink("missing.html");
  EXPECT_NE(ReadHelpWindow().text.find("Cannot find the help page"), std::string::npos);

  // Closed by the user, the window comes back on the next call.
  platform::testing::CloseHelpWindow();
  EXPECT_FALSE(ReadHelpWindow().shown);
  ASSERT_TRUE(WinHelp(nullptr, "daxel.hlp", HELP_INDEX, 0));
  EXPECT_TRUE(ReadHelpWindow().shown);
  EXPECT_EQ(ReadHelpWindow().window, window);
}

TEST(WinHelp, ReportsAMissingHelpFileInTheHelpWindow) {
  // No message box: the test main fails any box this test does not take.
  ASSERT_TRUE(WinHelp(nullptr, "trace.hlp", HELP_INDEX, 0));
  const auto shown = ReadHelpWindow();
  EXPECT_TRUE(shown.shown);
  EXPECT_NE(shown.text.find("Cannot find the help file trace.hlp"), std::string::npos) << shown.text;
  EXPECT_NE(shown.title.find("trace.hlp"), std::string::npos) << shown.title;
}

TEST(WinHelp, HelpOnHelpQuitAndUnknownCommands) {
  ASSERT_TRUE(WinHelp(nullptr, "winhelp.hlp", HELP_HELPONHELP, 0));
  EXPECT_EQ(ReadHelpWindow().title, "How to Use Help");
  EXPECT_NE(ReadHelpWindow().text.find("Contents"), std::string::npos);

  const auto before = ReadHelpWindow();
  EXPECT_TRUE(WinHelp(nullptr, "daxel.hlp", HELP_QUIT, 0));
  EXPECT_FALSE(WinHelp(nullptr, "daxel.hlp", HELP_CONTEXT, 42));
  const auto after = ReadHelpWindow();
  EXPECT_EQ(after.title, before.title);
  EXPECT_EQ(after.shown, before.shown);
}

}  // namespace
