// The directories dialog (CM_DIRECTORIES) and the object library
// (CM_LIBRARY): what their lists hold, and what reaches the options record or the
// caller's buffer on OK, on the system menu's Close and on Cancel.
#include <filesystem>
#include <fstream>

#include "dialog_test_support.h"
#include "bwcc/bwcc.h"
#include "editor/dialogs/library_dialog.h"
#include "winapi/files.h"

namespace editor::testing {
namespace {

namespace fs = std::filesystem;

// Reads every item of a combo box's list with CB_GETCOUNT and CB_GETLBTEXT, each into a
// 128-character buffer; a box with no items gives an empty vector.
std::vector<std::string> ComboLines(HWND d, int id) {
  std::vector<std::string> lines;
  const int n = int(SendDlgItemMessage(d, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    SendDlgItemMessage(d, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    lines.push_back(text);
  }
  return lines;
}

// The directory the expected lists and the OK cases are compared with, as GetWindowsDirectory
// writes it into 80 characters.
std::string WindowsDirectory() {
  char w[80];
  GetWindowsDirectory(w, sizeof w);
  return w;
}

class Directories : public DialogsTest {};

// The three combo boxes in the order the tests index them: lists[0] and shown[0] are the programs
// box, [1] the drawings box, [2] the POV-Ray box.
constexpr int kLists[3] = {IDC_DIRECTORIES_PROGRAMS, IDC_DIRECTORIES_DRAWINGS, IDC_DIRECTORIES_POVRAY};

TEST_F(Directories, TheListsHoldTheCurrentDirectoriesAndTheUsualOnes) {
  std::vector<std::string> lists[3];
  std::string shown[3], status;
  Run(CM_DIRECTORIES, [&](HWND d) {
    // The status field is read while the dialog is up; after it closes the test expects "Ready"
    // again.
    status = Field(1);
    for (int n = 0; n < 3; ++n) {
      lists[n] = ComboLines(d, kLists[n]);
      shown[n] = TextOf(d, kLists[n]);
    }
    Click(d, IDCANCEL);
  });
  const std::string w = WindowsDirectory();
  EXPECT_EQ(lists[0], (std::vector<std::string>{"\\daxel", w, "\\windaxel"}));
  EXPECT_EQ(lists[1], (std::vector<std::string>{"d:\\windaxel", w, "\\windaxel"}));
  // The POV-Ray list is expected to hold its current directory twice, first and last, so it has
  // four lines where the others have three.
  EXPECT_EQ(lists[2], (std::vector<std::string>{"d:\\graphics\\pov2", w, "\\windaxel", "d:\\graphics\\pov2"}));
  EXPECT_EQ(shown[0], "\\daxel");
  EXPECT_EQ(shown[1], "d:\\windaxel");
  EXPECT_EQ(shown[2], "d:\\graphics\\pov2");
  EXPECT_EQ(status, "directories");
  EXPECT_EQ(Field(1), "Ready");
}

TEST_F(Directories, OkAndTheSystemMenusCloseCopyTheChoicesAndCancelDoesNot) {
  const std::string w = WindowsDirectory();
  // Each case closes the same choices a different way: Cancel and Esc leave the options as they
  // were, while OK and the system menu's Close both copy the two choices.
  const struct {
    const char* how;
    std::function<void(HWND)> close;
    std::string programs, pov;
  } cases[] = {
      {"Cancel", [](HWND d) { Click(d, IDCANCEL); }, "\\daxel", "d:\\graphics\\pov2"},
      {"Esc", [](HWND d) { EndWithKey(d, VK_ESCAPE); }, "\\daxel", "d:\\graphics\\pov2"},
      {"OK", [](HWND d) { Click(d, IDOK); }, w, "\\windaxel"},
      {"the system menu's Close", [](HWND d) { SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, w, "\\windaxel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Start();
    Run(CM_DIRECTORIES, [&](HWND d) {
      SetFocus(GetDlgItem(d, IDC_DIRECTORIES_PROGRAMS));
      Key(d, VK_DOWN);  // the Windows directory
      SetFocus(GetDlgItem(d, IDC_DIRECTORIES_POVRAY));
      Key(d, VK_DOWN);
      Key(d, VK_DOWN);  // "\windaxel"
      Click(d, IDHELP);  // nothing
      c.close(d);
    });
    EXPECT_EQ(std::string(frame()->Options.ProgramsDirectory), c.programs);
    // No case touches the drawings box, so its directory is the same after every kind of close.
    EXPECT_EQ(std::string(frame()->Options.DrawingsDirectory), "d:\\windaxel");
    EXPECT_EQ(std::string(frame()->Options.PovDirectory), c.pov);
  }
}

class Library : public DialogsTest {
 protected:
  // Each test gets an emptied "library" folder, with leftovers from an earlier run removed, and
  // runs with it as the current folder, so the dialog lists only the files the test makes there;
  // TearDown goes back to the starting folder.
  void SetUp() override {
    DialogsTest::SetUp();
    folder = fs::current_path() / "library";
    fs::remove_all(folder);
    fs::create_directories(folder);
    home = fs::current_path();
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(home);
    DialogsTest::TearDown();
  }
  // The dialog with a buffer, as the frame runs it.
  std::string Choose(std::function<void(HWND)> script, std::vector<std::string>* listed = nullptr) {
    // The buffer starts as "untouched" so a test can tell whether the dialog wrote a name into it
    // at all.
    char buffer[100] = "untouched";
    ModalResponder::Get().DriveNextDialog([&](HWND d) {
      // The list is taken before the script runs, so it shows the dialog as it opened.
      if (listed) *listed = ComboLines(d, IDC_LIBRARY_NAMES);
      script(d);
    });
    // The dialog is built and run directly rather than through CM_LIBRARY, so that Result can
    // point at this local buffer, which is read only after ExecDialog has returned.
    auto* dialog = new TLibraryDialog(frame(), "Library");
    dialog->Result = buffer;
    app->ExecDialog(dialog);
    ModalResponder::Get().TakeDialogs();
    return buffer;
  }
  fs::path folder, home;
};

TEST_F(Library, TheNamesOfTheFoldersLibraryFilesAndTheChosenOneOnOk) {
  // Only the two .3dl files are expected in the list: "c.3d", "notes.txt" and the folder named
  // "d.3dl" are left out.
  for (const char* name : {"a.3dl", "b.3dl", "c.3d", "notes.txt"}) std::ofstream(folder / name) << "x";
  fs::create_directory(folder / "d.3dl");
  std::vector<std::string> listed;
  const std::string chosen = Choose(
      [](HWND d) {
        SendDlgItemMessage(d, IDC_LIBRARY_NAMES, CB_SETCURSEL, 1, 0);
        Click(d, IDOK);
      },
      &listed);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"a.3dl", "b.3dl"}));
  EXPECT_TRUE(chosen == "a.3dl" || chosen == "b.3dl") << chosen;
  EXPECT_EQ(Choose([](HWND d) {
              SendDlgItemMessage(d, IDC_LIBRARY_NAMES, CB_SETCURSEL, 0, 0);
              Click(d, IDCANCEL);
            }),
            "untouched");
  EXPECT_NE(Choose([](HWND d) {
              SendDlgItemMessage(d, IDC_LIBRARY_NAMES, CB_SETCURSEL, 0, 0);
              SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0);
            }),
            "untouched")
      << "closing from the system menu copies like OK";
}

TEST_F(Library, AnEmptyFolderListsNothingAndALongNameIsCutTo49Characters) {
  // With nothing listed, OK leaves the buffer as it was.
  EXPECT_EQ(Choose([](HWND d) { Click(d, IDOK); }), "untouched");
  // 60 letters and ".3dl" make 64 characters; the test expects only the first 49 of them back.
  const std::string longName = std::string(60, 'n') + ".3dl";
  std::ofstream(folder / longName) << "x";
  EXPECT_EQ(Choose([](HWND d) {
              SendDlgItemMessage(d, IDC_LIBRARY_NAMES, CB_SETCURSEL, 0, 0);
              Click(d, IDOK);
            }),
            longName.substr(0, 49));
}

TEST_F(Library, TheFrameShowsItsStatusAroundTheDialogAndRedraws) {
  std::string status;
  // Run returns the dialog's template name, "Library", and the status field is expected to read
  // "Library Objects" while the dialog is up.
  EXPECT_EQ(Run(CM_LIBRARY, [&](HWND d) {
              status = Field(1);
              Click(d, IDOK);
            }),
            "Library");
  EXPECT_EQ(status, "Library Objects");
  EXPECT_EQ(Field(1), "Ready");
  EXPECT_EQ(drawing().Modified, 0);
}

}  // namespace
}  // namespace editor::testing
