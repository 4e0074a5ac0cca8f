// The file dialog: the folder and filter an initial file pattern opens, what
// a typed name does (as typed when it exists, else the default extension's
// "." part; wildcards as a filter; folders), the DOS form of the paths given back, and the real
// dialog on the offscreen desktop with the program's timer running.
#include <gtest/gtest.h>

#include <filesystem>

#include "commdlg_test_support.h"
#include "owl/file_dialog.h"
#include "paths_test_support.h"
#include "winapi/commdlg.h"
#include "winapi/dos_paths.h"

namespace {

using paths_test::EnvSetting;
using paths_test::ScratchTree;
using platform::FileDialogState;
using Outcome = platform::FileDialogState::Outcome;
namespace fs = std::filesystem;

// Drive d: with a small tree, every other drive under a data home of the
// test's own, and a current directory outside every drive.
class FileDialogs : public ::testing::Test {
 protected:
  // The body runs after every member below is built, so the directory guard is constructed before
  // the switch into work and holds the directory from before it.
  FileDialogs() {
    // The names are chosen for the expectations below: space.3d and Scene.3D differ only in case,
    // .hidden.3d starts with a dot, readme has no extension, and work/local.3d lies outside every
    // drive.
    for (const char* f :
         {"d/windaxel/space.3d", "d/windaxel/Scene.3D", "d/windaxel/notes.txt", "d/windaxel/.hidden.3d",
          "d/windaxel/readme", "d/windaxel/pics/pic1.bmp", "d/windaxel/pics/picture.bmp", "d/windaxel/pics/other.gif",
          "work/local.3d"})
      paths_test::WriteText(tree_.Path(f), "x");
    // An empty folder, so the folder list shows [sub] although no file is written under it.
    fs::create_directories(tree_.Path("d/windaxel/sub"));
    // Patterns and names with no drive resolve against this folder, which is why the "*.3d" cases
    // expect Host("work").
    fs::current_path(tree_.Path("work"));
  }
  // fs::canonical resolves the scratch tree's links and throws on a path that does not exist, so
  // this is only called on folders that are there.
  std::string Host(const std::string& relative) const { return fs::canonical(tree_.Path(relative)).string(); }

  // Members are built in declaration order, so the tree exists before the settings below take
  // paths from it.
  ScratchTree tree_;
  EnvSetting dataHome_{"XDG_DATA_HOME", tree_.Path("data")};
  // Every expected "d:\\..." path depends on drive d: being the tree's d folder.
  EnvSetting driveD_{"DAXEL_DRIVE_D", tree_.Path("d")};
  paths_test::CurrentDirectoryGuard cwd_;
};

// DosPathOf gives the drive whose folder holds the host path: a trailing slash is dropped, a
// drive's root keeps its backslash, and a path containing a backslash in a host name comes back as
// the host path.
TEST_F(FileDialogs, HostPathsComeBackInTheirDriveForm) {
  // link points at the d folder, so a path through it must still come back on d:.
  fs::create_directory_symlink(tree_.Path("d"), tree_.Path("link"));
  // e: is a folder inside d:, so pics/pic1.bmp lies under both; its expected "e:\\pic1.bmp" shows
  // the deeper one is taken.
  const EnvSetting nested("DAXEL_DRIVE_E", tree_.Path("d/windaxel/pics"));
  const struct {
    std::string host;
    std::string expected;
  } cases[] = {
      {tree_.Path("d/windaxel/space.3d"), "d:\\windaxel\\space.3d"},
      {tree_.Path("d/windaxel/"), "d:\\windaxel"},
      {tree_.Path("d"), "d:\\"},
      {tree_.Path("d/windaxel/new name.3d"), "d:\\windaxel\\new name.3d"},          // need not exist
      {tree_.Path("link/windaxel/space.3d"), "d:\\windaxel\\space.3d"},             // a linked folder
      {tree_.Path("d/windaxel/pics/pic1.bmp"), "e:\\pic1.bmp"},                     // the deepest drive wins
      {tree_.Path("d/windaxel/back\\slash"), Host("d/windaxel") + "/back\\slash"},  // no DOS form
      {tree_.Path("work/local.3d"), Host("work") + "/local.3d"},
  };
  // The host path is streamed on failure to tell which case went wrong.
  for (const auto& c : cases) EXPECT_EQ(platform::DosPathOf(c.host), c.expected) << c.host;
}

// The folder comes back lowercased ("D:\\WINDAXEL\\PICS" gives "d:\\windaxel\\pics") while the
// filter keeps the typed case ("*.BMP"); a plain file name becomes the name text with the default
// extension as filter; a missing folder falls back to its drive's root, and an unknown drive to
// the current directory.
TEST_F(FileDialogs, TheInitialPatternOpensItsFolderAndFilter) {
  const struct {
    std::string pattern;
    std::string folder, filter, name;
    std::vector<std::string> files;
  } cases[] = {
      {"d:\\windaxel\\*.3d", "d:\\windaxel", "*.3d", "*.3d", {"Scene.3D", "space.3d"}},
      {"D:\\WINDAXEL\\PICS\\*.BMP", "d:\\windaxel\\pics", "*.BMP", "*.BMP", {"pic1.bmp", "picture.bmp"}},
      {"*.3d", Host("work"), "*.3d", "*.3d", {"local.3d"}},
      {tree_.Path("d/windaxel/*.txt"), "d:\\windaxel", "*.txt", "*.txt", {"notes.txt"}},
      {"d:\\windaxel\\space.3d", "d:\\windaxel", "*.3d", "space.3d", {"Scene.3D", "space.3d"}},
      {"d:\\missing\\*.3d", "d:\\", "*.3d", "*.3d", {}},                  // the drive's root
      {"q:\\missing\\*.3d", Host("work"), "*.3d", "*.3d", {"local.3d"}},  // no such drive folder
  };
  // The file lists expected are in byte order and case-insensitive in their match: "*.3d" finds
  // Scene.3D, 'S' sorts before 's', and .hidden.3d is never listed.
  for (const auto& c : cases) {
    // MAXPATH as the buffer size, so no case here is limited by length.
    const FileDialogState state(c.pattern, "*.3d", MAXPATH);
    EXPECT_EQ(state.FolderText(), c.folder) << c.pattern;
    EXPECT_EQ(state.Filter(), c.filter) << c.pattern;
    EXPECT_EQ(state.NameText(), c.name) << c.pattern;
    EXPECT_EQ(state.Files(), c.files) << c.pattern;
  }
}

// The list holds "[..]" first, then the subfolders in brackets, then the drives as "[-d-]"; at a
// drive's root "[..]" is missing and opening it is refused.
TEST_F(FileDialogs, TheDirectoryListClimbsWithinTheDriveAndOffersTheDrives) {
  FileDialogState state("d:\\windaxel\\*.3d", "", MAXPATH);
  EXPECT_EQ(state.Folders(), (std::vector<std::string>{"[..]", "[pics]", "[sub]", "[-d-]"}));
  EXPECT_EQ(state.OpenFolderEntry("[pics]"), Outcome::Moved);
  EXPECT_EQ(state.FolderText(), "d:\\windaxel\\pics");
  EXPECT_EQ(state.Filter(), "*.3d") << "the filter stays";
  // Two climbs from pics go through windaxel to the root of d:.
  EXPECT_EQ(state.OpenFolderEntry("[..]"), Outcome::Moved);
  EXPECT_EQ(state.OpenFolderEntry("[..]"), Outcome::Moved);
  EXPECT_EQ(state.FolderText(), "d:\\");
  EXPECT_EQ(state.Folders(), (std::vector<std::string>{"[windaxel]", "[-d-]"})) << "no way above a drive's root";
  EXPECT_EQ(state.OpenFolderEntry("[..]"), Outcome::Refused);
  // This state starts in work, outside every drive, yet the drive entry still moves it to d:\.
  FileDialogState elsewhere("*.3d", "", MAXPATH);
  EXPECT_EQ(elsewhere.OpenFolderEntry("[-d-]"), Outcome::Moved);
  EXPECT_EQ(elsewhere.FolderText(), "d:\\");
}

// With the folder filtered on *.gif and default extension "*.bmp", "pic" becomes pic.bmp: the
// added part comes from the default extension, not the filter; ".3d" and "*.3d" add the same,
// while "" and "*.*" add nothing.
TEST_F(FileDialogs, ATypedNameIsChosenFilteredOrOpened) {
  const struct {
    std::string start, extension, typed;
    Outcome outcome;
    std::string chosenOrFolder;  // the path chosen, or the folder shown after
    std::string filter;          // the filter after a move
  } cases[] = {
      // A name that exists is taken as typed; one without an extension gets
      // the default extension's "." part, whether that file exists or not.
      {"d:\\windaxel\\*.3d", "*.3d", "readme", Outcome::Chosen, "d:\\windaxel\\readme", ""},
      {"d:\\windaxel\\*.3d", "*.3d", "space", Outcome::Chosen, "d:\\windaxel\\space.3d", ""},
      {"d:\\windaxel\\pics\\*.gif", "*.bmp", "pic", Outcome::Chosen, "d:\\windaxel\\pics\\pic.bmp", ""},
      {"d:\\windaxel\\*.3d", ".3d", "scene", Outcome::Chosen, "d:\\windaxel\\scene.3d", ""},
      {"d:\\windaxel\\*.3d", "", "scene", Outcome::Chosen, "d:\\windaxel\\scene", ""},
      {"d:\\windaxel\\*.3d", "*.*", "scene", Outcome::Chosen, "d:\\windaxel\\scene", ""},
      {"d:\\windaxel\\*.3d", "*.3d", "new.pov", Outcome::Chosen, "d:\\windaxel\\new.pov", ""},
      {"d:\\windaxel\\*.3d", "*.3d", "  space.3d  ", Outcome::Chosen, "d:\\windaxel\\space.3d", ""},
      {"d:\\windaxel\\*.3d", "*.3d", "SPACE.3D", Outcome::Chosen, "d:\\windaxel\\SPACE.3D", ""},
      {"d:\\windaxel\\*.3d", "*.3d", "pics\\pic1.bmp", Outcome::Chosen, "d:\\windaxel\\pics\\pic1.bmp", ""},
      {"*.3d", "*.3d", "d:\\WINDAXEL\\new.3d", Outcome::Chosen, "d:\\windaxel\\new.3d", ""},
      {"d:\\windaxel\\*.3d", "*.3d", tree_.Path("work/local.3d"), Outcome::Chosen, Host("work") + "/local.3d", ""},
      {"*.3d", "*.3d", "other.3d", Outcome::Chosen, Host("work") + "/other.3d", ""},
      // Wildcards, folders and drives move the dialog.
      {"d:\\windaxel\\pics\\*.gif", "*.bmp", "pic*", Outcome::Moved, "d:\\windaxel\\pics", "pic*"},
      {"d:\\windaxel\\*.3d", "*.3d", "*.txt", Outcome::Moved, "d:\\windaxel", "*.txt"},
      {"d:\\windaxel\\*.3d", "*.3d", "pics\\*.*", Outcome::Moved, "d:\\windaxel\\pics", "*.*"},
      {"d:\\windaxel\\*.3d", "*.3d", "sub", Outcome::Moved, "d:\\windaxel\\sub", "*.3d"},
      {"d:\\windaxel\\*.3d", "*.3d", "Pics\\", Outcome::Moved, "d:\\windaxel\\pics", "*.3d"},
      {"d:\\windaxel\\*.3d", "*.3d", "..", Outcome::Moved, "d:\\", "*.3d"},
      {"*.3d", "*.3d", "d:", Outcome::Moved, "d:\\", "*.3d"},
      {"*.3d", "*.3d", "d:*.txt", Outcome::Moved, "d:\\", "*.txt"},
      // What cannot be chosen.
      {"d:\\windaxel\\*.3d", "*.3d", "missing\\x.3d", Outcome::Refused, "d:\\windaxel", "*.3d"},
      {"d:\\windaxel\\*.3d", "*.3d", "   ", Outcome::Refused, "d:\\windaxel", "*.3d"},
  };
  // A 1024-byte buffer, so no case is refused for length.
  for (const auto& c : cases) {
    FileDialogState state(c.start, c.extension, 1024);
    const Outcome outcome = state.Submit(c.typed);
    EXPECT_EQ(outcome, c.outcome) << c.typed;
    // Chosen is only read after a choice; after a move or a refusal the folder and filter tell
    // where the dialog stands, and the refused cases expect both unchanged.
    if (outcome == Outcome::Chosen) {
      EXPECT_EQ(state.Chosen(), c.chosenOrFolder) << c.typed;
    } else {
      EXPECT_EQ(state.FolderText(), c.chosenOrFolder) << c.typed;
      EXPECT_EQ(state.Filter(), c.filter) << c.typed;
    }
  }
  // A wildcard with its own extension becomes the name text and the filter as typed, and the file
  // list follows it: picture.bmp matches pic*.bmp, other.gif does not.
  FileDialogState pics("d:\\windaxel\\pics\\*.gif", "*.bmp", MAXPATH);
  pics.Submit("pic*.bmp");
  EXPECT_EQ(pics.NameText(), "pic*.bmp");
  EXPECT_EQ(pics.Files(), (std::vector<std::string>{"pic1.bmp", "picture.bmp"}));
  FileDialogState missing("d:\\windaxel\\*.3d", "*.3d", MAXPATH);
  missing.Submit("missing\\x.3d");
  // The reason given for a refusal names the folder that is missing.
  EXPECT_NE(missing.Problem().find("missing"), std::string::npos) << missing.Problem();
}

// Chosen keeps the typed case, "d:\\windaxel\\SPACE.3D", while only space.3d exists; fs::canonical
// throws on a missing path, so this passes only if HostPath finds the file whatever the case.
TEST_F(FileDialogs, AChosenPathMatchesTheFileWhateverTheCaseTyped) {
  FileDialogState state("d:\\windaxel\\*.3d", "*.3d", MAXPATH);
  ASSERT_EQ(state.Submit("SPACE.3D"), Outcome::Chosen);
  EXPECT_EQ(fs::canonical(platform::HostPath(state.Chosen())), fs::canonical(tree_.Path("d/windaxel/space.3d")));
}

// In a folder outside every drive a typed name is matched against the listed names without regard
// to case; when two names match (Twin.gif and TWIN.GIF for "twin") none is preferred and the name
// stays as typed.
TEST_F(FileDialogs, ANameInAHostFolderMatchesWithoutRegardToCaseAsTheListDoes) {
  for (const char* f : {"work/Quad.GIF", "work/README", "work/Twin.gif", "work/TWIN.GIF", "work/Pair.gif"})
    paths_test::WriteText(tree_.Path(f), "x");
  // A folder with a name of the filter's form, so "folder" cannot be matched to it and yields
  // folder.gif.
  fs::create_directories(tree_.Path("work/Folder.gif"));
  // work has no DOS form, so chosen paths come back as host paths with "/".
  const std::string work = Host("work") + "/";
  const struct {
    std::string typed;
    std::string chosen;
  } cases[] = {
      {"Quad", work + "Quad.GIF"},      // the default extension, then the listed name
      {"quad.gif", work + "Quad.GIF"},  // the one file that differs only in case
      {work + "QUAD.gif", work + "Quad.GIF"},
      {"readme", work + "README"},          // an existing name takes no extension
      {"Twin.gif", work + "Twin.gif"},      // the exact name first
      {"twin", work + "twin.gif"},          // two files differ only in case: as typed
      {"pair", work + "Pair.gif"},          // the case of the name, not of its extension
      {"folder", work + "folder.gif"},      // folders are not in the file list
      {"new", work + "new.gif"},
  };
  for (const auto& c : cases) {
    FileDialogState state("*.gif", "*.gif", 1024);
    ASSERT_EQ(state.Submit(c.typed), Outcome::Chosen) << c.typed;
    EXPECT_EQ(state.Chosen(), c.chosen) << c.typed;
    // The name text shows the chosen file's name, so it too carries the case that was resolved.
    EXPECT_EQ(state.NameText(), fs::path(c.chosen).filename().string()) << c.typed;
  }
  // Byte order puts upper case first: "TWIN.GIF" sorts before "Twin.gif"; README fails the filter
  // and the folder Folder.gif is not a file.
  EXPECT_EQ(FileDialogState("*.gif", "", 1024).Files(),
            (std::vector<std::string>{"Pair.gif", "Quad.GIF", "TWIN.GIF", "Twin.gif"}));
}

TEST_F(FileDialogs, APathLongerThanTheCallersBufferIsNeverChosen) {
  // "d:\windaxel\" is 12 characters; with a 20-byte buffer a name of 7 fits.
  FileDialogState state("d:\\windaxel\\*.3d", "", 20);
  // The empty default extension adds nothing, and 12 + 7 = 19 characters plus the terminating zero
  // fill the 20 bytes exactly.
  EXPECT_EQ(state.Submit("abcdefg"), Outcome::Chosen);
  // 12 + 8 = 20 characters would need 21 bytes.
  EXPECT_EQ(state.Submit("abcdefgh"), Outcome::Refused);
  // The reason given names 19, the longest path the buffer holds.
  EXPECT_NE(state.Problem().find("19"), std::string::npos) << state.Problem();
}

// ------------------------------------------------------------ the real dialog

using commdlg_test::App;
using commdlg_test::RealDialogs;
using platform::testing::LayerDialogOnScreen;

// ExecDialog returns only once the dialog closes, so the frame's timer drives it: tick 2 types a
// wildcard path and presses OK, which moves and filters without closing; tick 3 selects a file and
// presses OK to close.
TEST_F(FileDialogs, TheRealOpenDialogFiltersAndChoosesWhileTheTimerRuns) {
  App app;
  const RealDialogs real;
  // Starts true and is ANDed at each tick, so it stays true only if the frame was enabled at every
  // tick.
  bool ownerEnabledMeanwhile = true;
  std::optional<platform::testing::ShownLayerDialog> first, filtered;
  app.frame->OnTick = [&](int tick) {
    ownerEnabledMeanwhile = ownerEnabledMeanwhile && IsWindowEnabled(app.frame->HWindow);
    if (tick == 2) {
      first = LayerDialogOnScreen();
      EXPECT_TRUE(platform::testing::TypeIntoLayerDialog("pics\\pic*.bmp"));
      EXPECT_TRUE(platform::testing::PressLayerDialogButton(IDOK));
      filtered = LayerDialogOnScreen();
    } else if (tick == 3) {
      EXPECT_TRUE(platform::testing::SelectInLayerDialog("picture.bmp"));
      EXPECT_TRUE(platform::testing::PressLayerDialogButton(IDOK));
    }
  };
  // Armed before ExecDialog since nothing after it runs until the dialog closes.
  SetTimer(app.frame->HWindow, 1, 100, nullptr);
  // The buffer holds the initial pattern going in and receives the chosen path.
  char path[MAXPATH] = "d:\\windaxel\\*.gif";
  auto* dialog = new TFileDialog(app.frame, SD_FILEOPEN, path);
  // The default extension differs from the pattern's *.gif; the dialog still opens showing
  // "*.gif".
  dialog->Extension = "*.bmp";
  EXPECT_EQ(app.app.ExecDialog(dialog), IDOK);
  // Stopped before the checks, so the tick count reflects only the dialog's lifetime.
  KillTimer(app.frame->HWindow, 1);

  EXPECT_STREQ(path, "d:\\windaxel\\pics\\picture.bmp");
  EXPECT_EQ(app.frame->ticks, 3) << "the timer fired while the dialog was up, until OK closed it";
  EXPECT_FALSE(ownerEnabledMeanwhile) << "the frame takes no input under its dialog";
  // Disabled while the dialog was up, the frame is enabled again once it closes.
  EXPECT_TRUE(IsWindowEnabled(app.frame->HWindow));
  EXPECT_FALSE(LayerDialogOnScreen());
  ASSERT_TRUE(first && filtered);
  EXPECT_EQ(first->caption, "File Open");
  EXPECT_EQ(first->folder, "d:\\windaxel");
  EXPECT_EQ(first->text, "*.gif");
  // The real dialog lists the same folders as the dialog's state does for this pattern.
  EXPECT_EQ(first->folders, (std::vector<std::string>{"[..]", "[pics]", "[sub]", "[-d-]"}));
  EXPECT_EQ(filtered->folder, "d:\\windaxel\\pics");
  EXPECT_EQ(filtered->text, "pic*.bmp");
  EXPECT_EQ(filtered->list, (std::vector<std::string>{"pic1.bmp", "picture.bmp"}));
}

TEST_F(FileDialogs, TheRealDialogListsHostNamesAsTheyReadAndChoosesTheirOwnBytes) {
  // A name in UTF-8, as the host encodes names, and one with a Latin-1 byte
  // that is no UTF-8: both listed, and each chosen as the bytes it has.
  paths_test::WriteText(tree_.Path("d/names/dessin-\xC3\xA9.3d"), "x");
  paths_test::WriteText(tree_.Path("d/names/caf\xE9.3d"), "x");
  App app;
  const RealDialogs real;
  // One App serves both rounds; each opens a fresh dialog with its own OnTick that selects and
  // confirms on the first tick.
  for (const std::string name : {"caf\xE9.3d", "dessin-\xC3\xA9.3d"}) {
    SCOPED_TRACE(name);
    std::optional<platform::testing::ShownLayerDialog> shown;
    app.frame->OnTick = [&](int) {
      shown = LayerDialogOnScreen();
      EXPECT_TRUE(platform::testing::SelectInLayerDialog(name));
      EXPECT_TRUE(platform::testing::PressLayerDialogButton(IDOK));
    };
    SetTimer(app.frame->HWindow, 1, 100, nullptr);
    // Reset each round because the previous choice overwrote the buffer.
    char path[MAXPATH] = "d:\\names\\*.3d";
    EXPECT_EQ(app.app.ExecDialog(new TFileDialog(app.frame, SD_FILEOPEN, path)), IDOK);
    KillTimer(app.frame->HWindow, 1);
    ASSERT_TRUE(shown);
    // Both names are listed, the one with a byte that is no UTF-8 included; they differ in their
    // first byte, 'c' before 'd'.
    EXPECT_EQ(shown->list, (std::vector<std::string>{"caf\xE9.3d", "dessin-\xC3\xA9.3d"}));
    // The path carries the name's bytes unchanged.
    EXPECT_EQ(std::string(path), "d:\\names\\" + name);
  }
}

TEST_F(FileDialogs, TheRealSaveDialogTakesAnExistingFileWithoutAQuestion) {
  App app;
  const RealDialogs real;
  std::string caption;
  app.frame->OnTick = [&](int) {
    // A save dialog with the name of an existing file closes on OK with no box asking about it;
    // ticks == 1 below shows it closed on its first tick.
    caption = LayerDialogOnScreen() ? LayerDialogOnScreen()->caption : "";
    platform::testing::TypeIntoLayerDialog("space.3d");
    platform::testing::PressLayerDialogButton(IDOK);
  };
  SetTimer(app.frame->HWindow, 1, 100, nullptr);
  char path[MAXPATH] = "d:\\windaxel\\*.3d";
  EXPECT_EQ(app.app.ExecDialog(new TFileDialog(app.frame, SD_FILESAVE, path)), IDOK);
  KillTimer(app.frame->HWindow, 1);
  EXPECT_EQ(caption, "File Save As");
  EXPECT_EQ(app.frame->ticks, 1);
  EXPECT_STREQ(path, "d:\\windaxel\\space.3d");
  EXPECT_FALSE(platform::testing::PressMessageBoxButton(IDYES)) << "no box is up";
}

TEST_F(FileDialogs, TheRealSaveDialogAddsTheDefaultExtensionToANewNameWithoutOne) {
  App app;
  const RealDialogs real;
  const struct {
    const char* typed;
    const char* chosen;
  } cases[] = {
      {"fresh", "d:\\windaxel\\fresh.3d"},     // new: the extension's "." part goes on
      {"space", "d:\\windaxel\\space.3d"},     // "space" itself does not exist
      {"readme", "d:\\windaxel\\readme"},      // exists as typed
      {"pic.x", "d:\\windaxel\\pic.x"},        // has an extension of its own
  };
  // OnTick captures the case by reference, valid while that case's dialog runs.
  for (const auto& c : cases) {
    app.frame->OnTick = [&](int) {
      platform::testing::TypeIntoLayerDialog(c.typed);
      platform::testing::PressLayerDialogButton(IDOK);
    };
    SetTimer(app.frame->HWindow, 1, 100, nullptr);
    // Each case starts from the same pattern, as the previous case's choice overwrote the buffer.
    char path[MAXPATH] = "d:\\windaxel\\*.3d";
    auto* dialog = new TFileDialog(app.frame, SD_FILESAVE, path);
    dialog->Extension = "*.3d";
    EXPECT_EQ(app.app.ExecDialog(dialog), IDOK) << c.typed;
    KillTimer(app.frame->HWindow, 1);
    EXPECT_STREQ(path, c.chosen) << c.typed;
  }
}

TEST_F(FileDialogs, CancellingTheRealDialogLeavesTheBufferAsItWas) {
  App app;
  const RealDialogs real;
  // Nothing is typed; Cancel goes at the first tick.
  app.frame->OnTick = [](int) { platform::testing::PressLayerDialogButton(IDCANCEL); };
  SetTimer(app.frame->HWindow, 1, 100, nullptr);
  char path[MAXPATH] = "d:\\windaxel\\*.3d";
  EXPECT_EQ(app.app.ExecDialog(new TFileDialog(app.frame, SD_FILEOPEN, path)), IDCANCEL);
  KillTimer(app.frame->HWindow, 1);
  // The initial pattern remains, untouched by the dialog.
  EXPECT_STREQ(path, "d:\\windaxel\\*.3d");
}

}  // namespace
