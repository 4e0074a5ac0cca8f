// Every dialog template of every program's resource script and every message
// box of the tracers: each control's text fits it in the layer's fonts.  The
// pictures of all of them are left in the test's folder of the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bwcc/bwcc.h"
#include "rc/resource_script.h"
#include "script_test_support.h"
#include "testing/text_fit.h"
#include "winapi/message_box.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TextOverflow;

// Pictures go to the process's current directory, so they end up wherever the test binary is run
// from, which the build puts in the test's folder.
std::string Folder() { return fs::current_path().string(); }

// Joins each overflow's description on its own indented line, giving an empty string when nothing
// was found, so comparing the report with "" passes only when there are no overflows and otherwise
// prints every one of them.
std::string Report(const std::vector<TextOverflow>& found) {
  std::string out;
  for (const TextOverflow& o : found) out += "\n  " + o.Describe();
  return out;
}

// A failed parse is a non-fatal expectation: the test goes on with whatever the parser left in the
// script and shows the parser's error text.
platform::rc::ResourceScript Parse(const std::string& text) {
  platform::rc::ResourceScript script;
  std::string error;
  EXPECT_TRUE(scripttest::ParseSourceScript(text, script, error)) << error;
  return script;
}

TEST(DialogTexts, EveryTemplateOfEveryProgramFitsItsTexts) {
  int programs = 0;
  // Each entry under resources is taken as a program whose script carries the entry's own name,
  // e.g. resources/trace/trace.rc; entries without such a script are skipped and not counted.
  for (const auto& entry : fs::directory_iterator(DAXEL_SOURCE_ROOT "/resources")) {
    const std::string program = entry.path().filename().string();
    const fs::path rc = entry.path() / (program + ".rc");
    if (!fs::exists(rc)) continue;
    SCOPED_TRACE(rc.string());
    std::ifstream in(rc);
    std::stringstream text;
    text << in.rdbuf();
    const platform::rc::ResourceScript script = Parse(text.str());
    // The program name plus "-" prefixes every picture, so the trace program's INFODIALOG template
    // is saved as trace-INFODIALOG.png, the file checked below.
    EXPECT_EQ(Report(platform::testing::CheckEveryDialogTemplate(script, Folder(), program + "-")), "");
    ++programs;
  }
  // Stops the test from passing with nothing checked when the folder walk finds no scripts.
  EXPECT_GE(programs, 3) << "trace, render and glimpse at least";
  EXPECT_TRUE(fs::exists(Folder() + "/trace-INFODIALOG.png"));
}

TEST(DialogTexts, EveryMessageBoxOfTheTracersFitsItsTexts) {
  const struct {
    const char* name;
    const char* text;
    const char* caption;
    UINT style;
  } boxes[] = {
      {"no-file", "You have to load a file first", "Error", 0},
      {"no-file-loaded", "No file loaded", "Warning", MB_ICONEXCLAMATION},
      {"restart", "This would delete the rendered picture !", "Error", MB_OKCANCEL},
      {"close", "Do you wish to save?", "d:\\windaxel\\space.3d : Drawing has changed", MB_YESNOCANCEL | MB_ICONQUESTION},
      {"damaged", "\n\nFile is damaged or incomplete", "Error", MB_ICONEXCLAMATION},
      {"not-a-drawing", "\n\nFile is not a 3-D daxel file", "Error", MB_ICONEXCLAMATION},
      {"no-memory", "\n\nNot enough memory to read the whole file", "Error", MB_ICONEXCLAMATION},
      {"cannot-open", "\n\nCould not open file", "Error", 0},
      {"no-lamps", "No lamps defined, you may not see anything.", "Warning", MB_ICONEXCLAMATION},
      {"no-tga", "\n\nCould not create space.TGA\nThe picture is traced on the screen only.", "Warning",
       MB_ICONEXCLAMATION},
      {"not-saved", "\n\nCould not save file", "Error", MB_ICONEXCLAMATION},
      {"too-small", "The window is too small for a picture", "Error", MB_OK},
      {"no-context", "Could not create Compatible display context", "error", 0},
      {"no-bitmap", "Could not create Compatible memory bitmap", "error", 0},
      {"no-record", "\n\nCould not allocate a new triangle", "Warning", 0},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.text);
    // The box's name is also its picture's file name, which is why the next line looks for name
    // plus ".png".
    EXPECT_EQ(Report(platform::testing::CheckBwccMessageBox(b.text, b.caption, b.style, Folder(), b.name)), "");
    EXPECT_TRUE(fs::exists(Folder() + "/" + b.name + ".png"));
  }
}

// The check itself: texts that are too long for their controls are found,
// whatever kind of control holds them.
TEST(DialogTexts, TextsTooLongForTheirControlsAreFound) {
  // Each control's box is sized so that its text either fits or does not, across static, check
  // box, radio and push button kinds.
  const platform::rc::ResourceScript script = Parse(R"(
NARROW DIALOG 0, 0, 200, 120
STYLE WS_POPUP | WS_CAPTION
CLASS "BorDlg"
CAPTION "Narrow"
BEGIN
  LTEXT "Rays reflected", 10, 4, 4, 30, 8
  LTEXT "One\nTwo", 11, 4, 16, 100, 8
  CTEXT "Fits well", 12, 4, 28, 100, 8
  CONTROL "A check box text", 13, "BorCheck", BS_AUTOCHECKBOX, 4, 40, 50, 10
  CONTROL "A radio text", 14, "BorRadio", BS_AUTORADIOBUTTON, 4, 52, 40, 10
  PUSHBUTTON "A long button text", 15, 4, 64, 40, 14
  CONTROL "Short", 16, "BorCheck", BS_AUTOCHECKBOX, 4, 80, 80, 10
  DEFPUSHBUTTON "OK", IDOK, 100, 90, 32, 20
END
)");
  // The test expects 10 (30 units wide for "Rays reflected"), 11 (two lines in an 8-unit height)
  // and 13, 14, 15 (too narrow) to overflow, while 12, 16 and IDOK fit.
  const std::vector<TextOverflow> found = platform::testing::CheckEveryDialogTemplate(script, Folder(), "narrow-");
  std::vector<int> ids;
  for (const TextOverflow& o : found) ids.push_back(o.id);
  // The ids are compared as an ordered vector, so they must come out in the template's order of
  // controls.
  EXPECT_EQ(ids, (std::vector<int>{10, 11, 13, 14, 15})) << Report(found);
}

}  // namespace
