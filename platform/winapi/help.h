// Help files, shown in the program's own help window.
//
// WinHelp takes a help file name as the programs give it ("daxel.hlp",
// "c:\daxel\trace.hlp") and shows the page embedded in the program under
// help/<name>.html, <name> being the file's name in lower case without its
// folder and extension.  Links between pages and pictures in them are found
// among the embedded files under help/ as well; http and https links open in
// the desktop's browser.  There is one help window per program, a window of
// its own that the next WinHelp call reuses.  A help file that the program
// does not hold is reported in that window, naming the file.  "winhelp.hlp",
// the help on help, comes with the layer when the program holds no page of
// that name.
//
// Implements: WinHelp with HELP_INDEX (and HELP_CONTENTS, its other name),
//   HELP_HELPONHELP and HELP_QUIT (which does nothing: the window stays
//   until the user closes it); platform::testing::ReadHelpWindow.
// Leaves out: HELP_CONTEXT, HELP_KEY and the other commands (WinHelp returns
//   FALSE for them), keyword search, annotations, printing of help pages.
#pragma once

#include <string>

#include "winapi/types.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;

// window: the program's window asking for help (the help window is a window
// of its own and does not depend on it).  TRUE when the help window shows
// the file's page or the report that it is missing; FALSE for an unknown
// command or before the program has started its desktop connection.
BOOL WinHelp(HWND window, LPCSTR help_file, UINT command, DWORD data);

namespace platform::testing {

// What the help window shows, for tests that have no screen.
struct HelpWindowContents {
  bool shown = false;        // the window exists and is visible
  const void* window = nullptr;  // identity of the window, the same while it is reused
  std::string title;
  std::string text;          // the page as plain text
};
HelpWindowContents ReadHelpWindow();
// Follows a link of the page shown, as a click on it would.
void FollowHelpLink(const std::string& href);
// Closes the help window, as the user would.
void CloseHelpWindow();

}  // namespace platform::testing
