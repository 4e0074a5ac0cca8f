// The installer through its real dialog under the virtual clock: choices
// clicked, the path typed, Install clicked, on a medium the compressor made;
// what lands in the target directory and what Program Manager is sent.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "installer_test_support.h"
#include "testing/desktop.h"
#include "winapi/atoms.h"
#include "winapi/global_memory.h"
#include "winapi/keys.h"
#include "winapi/program_manager.h"
#include "winapi/resources.h"
#include "winapi/timers.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The box each successful Install ends with, and the one that follows any failure; tests compare
// Install()'s whole list of box texts, so this box is always the last entry.
const std::string kInstalled = BwccBox("Install", "Daxel is now Installed on your system");
const std::string kNotInstalled = BwccBox("Install", "Daxel has not been properly Installed");

// The box of a copy whose source could not be read.
std::string Damaged(const std::string& target, const std::string& source) {
  // For example, Damaged("render.exe", "render.ex_") expects "Could not install render.exe", a
  // blank line, then "The file render.ex_ on the install disk is missing, unreadable or damaged."
  return BwccBox("Install Error", "Could not install " + target + "\n\nThe file " + source +
                                      " on the install disk is missing, unreadable or damaged.");
}

// With "C:\\WinDaxel" and the daxel.exe entry titled "Daxel v1.1" this gives
// "[AddItem(C:\WinDaxel\daxel.exe,Daxel v1.1)]"; a comma, bracket, parenthesis or quote in the
// path would change the command's shape.
std::string ItemCommand(const std::string& path, const MediumFile& file) {
  return "[AddItem(" + path + "\\" + file.target + "," + file.title + ")]";
}

// Adds choice-to-file selection and target checking to InstallerTest's scratch tree, medium and
// dialog driving.
class InstallerDialog : public InstallerTest {
 protected:
  // Every file of the list that the choices select.
  std::vector<MediumFile> Selected(bool raytracer, bool renderer, bool examples) {
    // The letter 'a' always goes, 't' follows the ray tracer box, 'r' the renderer and 'e' the
    // examples; no letter follows the Dos raytracer box, so it selects nothing.
    std::vector<MediumFile> files;
    // List order is kept, which is also the order the AddItem commands are expected in.
    for (const MediumFile& f : TheFileList())
      if (f.when == 'a' || (f.when == 't' && raytracer) || (f.when == 'r' && renderer) || (f.when == 'e' && examples))
        files.push_back(f);
    return files;
  }
  // The target directory holds exactly these files, byte for byte as they
  // were before compression, programs executable.
  void ExpectInstalled(const std::string& folder, const std::vector<MediumFile>& files) {
    // FilesIn gives sorted relative names, so any extra or leftover file makes the comparison
    // fail.
    std::vector<std::string> names;
    for (const MediumFile& f : files) names.push_back(f.target);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FilesIn(folder), names);
    for (const MediumFile& f : files) {
      const std::string path = tree.Path("c/" + folder + "/" + f.target);
      // The == inside EXPECT_TRUE keeps a mismatch from printing whole 60000-byte programs; only
      // the target name is shown.
      EXPECT_TRUE(ReadText(path) == Original(f)) << f.target;
      // Programs must carry the owner's execute bit and every other file must lack it.
      const bool executable = (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
      EXPECT_EQ(executable, f.program) << f.target;
    }
  }
};

// A dialog just opened, before any click.
TEST_F(InstallerDialog, StartsWithEveryChoiceAndTheDefaultDirectory) {
  auto server = StartRecordingServer();
  Open();
  // The recording server acknowledges the initiate, so no error box about the DDE link is shown.
  EXPECT_TRUE(TakeBoxes().empty()) << "a server answered";
  for (int id : {kRaytracerBox, kRendererBox, kExamplesBox, kDosRaytracerBox})
    EXPECT_EQ(IsDlgButtonChecked(dialog->HWindow, id), BST_CHECKED) << id;
  // All four flags compared as one vector, so one failure shows every flag.
  EXPECT_EQ((std::vector<std::int16_t>{dialog->InstallRaytracer, dialog->InstallRenderer, dialog->InstallExamples,
                                       dialog->InstallDosRaytracer}),
            (std::vector<std::int16_t>{1, 1, 1, 1}));
  // The stored path keeps the default's mixed case while the edit shows it in capitals; only
  // typing replaces the stored value.
  EXPECT_STREQ(dialog->InstallPath, "C:\\WinDaxel");
  char shown[100] = {};
  GetDlgItemText(dialog->HWindow, installer::kPathEdit, shown, sizeof shown);
  EXPECT_STREQ(shown, "C:\\WINDAXEL") << "an upper-case edit";
  EXPECT_EQ(StatusLine(), "Ready");
  EXPECT_TRUE(IsWindowVisible(dialog->HWindow));
  char caption[32] = {};
  GetWindowText(dialog->HWindow, caption, sizeof caption);
  EXPECT_STREQ(caption, "Installer");
  // Focus going through the edit changes nothing of the path's letters.
  Click(installer::kPathEdit);
  Click(kRaytracerBox);
  Click(kRaytracerBox);
  EXPECT_STREQ(dialog->InstallPath, "C:\\WinDaxel");
  // The recording server adds PROGMAN atoms in its acknowledgement; zero means no atom of that
  // name remains.
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0) << "the conversation's atoms are gone";
}

// Each case starts a fresh dialog, applies its clicks, installs to C:\WinDaxel and checks the
// flags, the files and the exact command sequence.
TEST_F(InstallerDialog, TheChoicesGiveExactlyTheirFilesAndItems) {
  struct Case {
    const char* what;
    std::vector<int> clicks;
    bool raytracer, renderer, examples, dosRaytracer;
  } const cases[] = {
      {"everything", {}, true, true, true, true},
      {"nothing but what always goes", {kRaytracerBox, kRendererBox, kExamplesBox, kDosRaytracerBox}, false, false,
       false, false},
      {"the ray tracer alone", {kRendererBox, kExamplesBox}, true, false, false, true},
      {"renderer and examples", {kRaytracerBox}, false, true, true, true},
      {"a box clicked twice", {kExamplesBox, kExamplesBox}, true, true, true, true},
      {"the Dos raytracer, which installs nothing", {kDosRaytracerBox}, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drive C is emptied so FilesIn sees only what this case installed.
    fs::remove_all(tree.Path("c"));
    // A new server per case; the previous one is destroyed when its pointer leaves scope.
    auto server = StartRecordingServer();
    Open();
    // Each click toggles a box, so "a box clicked twice" ends with every choice set.
    for (int id : c.clicks) Click(id);
    EXPECT_EQ(dialog->InstallRaytracer, c.raytracer);
    EXPECT_EQ(dialog->InstallRenderer, c.renderer);
    EXPECT_EQ(dialog->InstallExamples, c.examples);
    EXPECT_EQ(dialog->InstallDosRaytracer, c.dosRaytracer);
    EXPECT_EQ(IsDlgButtonChecked(dialog->HWindow, kExamplesBox), c.examples ? BST_CHECKED : BST_UNCHECKED);

    // Install must show only the success box.
    EXPECT_EQ(Install(), std::vector<std::string>{kInstalled});
    const std::vector<MediumFile> files = Selected(c.raytracer, c.renderer, c.examples);
    ExpectInstalled("WinDaxel", files);
    // The initiate comes from Open; then the group, one AddItem per titled file in list order, and
    // the terminate, e.g. "the ray tracer alone" adds items for daxel.exe and trace.exe only.
    std::vector<std::string> expected = {"initiate", "[CreateGroup(Daxel V 1.1)]"};
    for (const MediumFile& f : files)
      if (!f.title.empty()) expected.push_back(ItemCommand("C:\\WinDaxel", f));
    expected.push_back("terminate");
    EXPECT_EQ(server->events, expected);
    // A size of zero for every recorded block means each command's memory was freed after its
    // acknowledgement.
    for (HGLOBAL block : server->blocks) EXPECT_EQ(GlobalSize(block), 0u) << "every command's block freed";
    // After installing the status reads "Ready...", not the "Ready" shown at start.
    EXPECT_EQ(StatusLine(), "Ready...");
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(dialog->MayClose, 1);
    // This case's installer is destroyed and the platform's test state cleared before the next
    // case opens another.
    app.reset();
    platform::testing::CleanUpAfterTest();
  }
}

// A lower-case path typed into the edit is stored in capitals and its drive letter picks the
// scratch folder d.
TEST_F(InstallerDialog, InstallsWhereTheTypedPathPoints) {
  auto server = StartRecordingServer();
  Open();
  TypePath("d:\\suite");
  EXPECT_STREQ(dialog->InstallPath, "D:\\SUITE");
  Click(kRaytracerBox);
  EXPECT_EQ(Install(), std::vector<std::string>{kInstalled});
  EXPECT_TRUE(fs::is_directory(tree.Path("d/SUITE")));
  // Nothing goes to the default directory.
  EXPECT_EQ(FilesIn("WinDaxel"), std::vector<std::string>{});
  // Entry 5 is render.exe, still installed with the ray tracer box cleared.
  EXPECT_TRUE(ReadText(tree.Path("d/SUITE/render.exe")) == Original(TheFileList()[5]));
  // Entry 2 is the first AddItem, after initiate and CreateGroup; it carries the typed path in
  // capitals.
  EXPECT_EQ(server->events[2], "[AddItem(D:\\SUITE\\daxel.exe,Daxel v1.1)]");
}

// An existing target directory is reused: listed files are overwritten and mine.3d, which no list
// entry names, is untouched.
TEST_F(InstallerDialog, AnExistingDirectoryIsUsedAndItsFilesReplaced) {
  WriteText(tree.Path("c/WinDaxel/daxel.exe"), "an older editor");
  WriteText(tree.Path("c/WinDaxel/example3.3d"), "an older drawing");
  WriteText(tree.Path("c/WinDaxel/mine.3d"), "the user's own drawing");
  auto server = StartRecordingServer();
  Open();
  EXPECT_EQ(Install(), std::vector<std::string>{kInstalled});
  // Entries 0 and 8 are daxel.exe and example3.3d.
  EXPECT_TRUE(ReadText(tree.Path("c/WinDaxel/daxel.exe")) == Original(TheFileList()[0]));
  EXPECT_TRUE(ReadText(tree.Path("c/WinDaxel/example3.3d")) == Original(TheFileList()[8]));
  EXPECT_EQ(ReadText(tree.Path("c/WinDaxel/mine.3d")), "the user's own drawing");
}

// Both paths make directory creation fail; the error box and the not-installed box follow, and no
// group is made.
TEST_F(InstallerDialog, ADirectoryThatCannotBeMadeStopsBeforeAnything) {
  struct Case {
    const char* what;
    std::string path;
  } const cases[] = {
      {"a missing parent", "C:\\NO\\SUCH"},
      {"a file of that name", "C:\\TAKEN"},
  };
  // Written once before the loop, so drive C exists for both cases.
  WriteText(tree.Path("c/TAKEN"), "a file");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto server = StartRecordingServer();
    Open();
    TypePath(c.path);
    EXPECT_EQ(Install(), (std::vector<std::string>{BwccBox("Install Error", "Could not create directory"), kNotInstalled}));
    EXPECT_EQ(server->events, (std::vector<std::string>{"initiate", "terminate"})) << "no group is made";
    // Only TAKEN is on drive C; no part of C:\NO\SUCH was created.
    EXPECT_EQ(FilesIn(""), std::vector<std::string>{"TAKEN"});
    EXPECT_TRUE(QuitPosted());
    app.reset();
    platform::testing::CleanUpAfterTest();
  }
}

// Paths holding any of , ) ] " are refused before any copy or command, and the same dialog can
// then install to a good path.
TEST_F(InstallerDialog, APathThatWouldBreakTheItemCommandsIsRefusedFirst) {
  auto server = StartRecordingServer();
  Open();
  // Each path is typed over the last one in one open dialog.
  for (const char* path : {"C:\\A,B", "C:\\A)B", "C:\\A]B", "C:\\A\"B"}) {
    SCOPED_TRACE(path);
    TypePath(path);
    EXPECT_EQ(Install(), std::vector<std::string>{BwccBox("Install Error",
                                                          "The directory's name may not hold any of ) ] , \"")});
    EXPECT_FALSE(QuitPosted()) << "the dialog stays for another path";
  }
  EXPECT_EQ(FilesIn(""), std::vector<std::string>{});
  // No command was sent; only the initiate from Open.
  EXPECT_EQ(server->events, std::vector<std::string>{"initiate"});
  TypePath("C:\\WinDaxel");
  EXPECT_EQ(Install(), std::vector<std::string>{kInstalled});
}

// Three kinds of damage: a source removed, a header byte altered and a compressed file cut in
// half.
TEST_F(InstallerDialog, EachFailedCopyIsReportedByNameAndTheRestGoOn) {
  const std::string medium = tree.Path("a/");
  fs::remove(medium + "render.ex_");
  std::string help = ReadText(medium + "daxel.hl_");
  help[8] = 'Q';  // an unknown kind of compression
  WriteText(medium + "daxel.hl_", help);
  const std::string car = ReadText(medium + "car.3d_");
  WriteText(medium + "car.3d_", car.substr(0, car.size() / 2));
  // An old example3.3d must survive its failed replacement.
  WriteText(tree.Path("c/WinDaxel/example3.3d"), "the old example");
  auto server = StartRecordingServer();
  Open();
  // Failures are reported in list order: entries 1, 5 and 8.
  EXPECT_EQ(Install(), (std::vector<std::string>{Damaged("daxel.hlp", "daxel.hl_"), Damaged("render.exe", "render.ex_"),
                                                 Damaged("example3.3d", "car.3d_"), kNotInstalled}));
  EXPECT_EQ(ReadText(tree.Path("c/WinDaxel/example3.3d")), "the old example");
  // Expected: every listed file but the three that failed, plus the old example3.3d, whose name
  // alone matters here.
  std::vector<MediumFile> copied;
  for (const MediumFile& f : TheFileList())
    if (f.target != "daxel.hlp" && f.target != "render.exe" && f.target != "example3.3d") copied.push_back(f);
  copied.push_back(TheFileList()[8]);  // the old one, as it was
  std::vector<std::string> names;
  for (const MediumFile& f : copied) names.push_back(f.target);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(FilesIn("WinDaxel"), names) << "no temporary file is left";
  // Items only for daxel.exe and trace.exe; render.exe has a title but was not copied.
  EXPECT_EQ(server->events, (std::vector<std::string>{"initiate", "[CreateGroup(Daxel V 1.1)]",
                                                      ItemCommand("C:\\WinDaxel", TheFileList()[0]),
                                                      ItemCommand("C:\\WinDaxel", TheFileList()[4]), "terminate"}))
      << "no item for a program that was not copied";
  EXPECT_TRUE(QuitPosted());
}

// Damage to a source must not replace the program already installed.
TEST_F(InstallerDialog, ACompressedFileCutShortKeepsTheInstalledProgram) {
  // An empty trace.ex_ and a render.ex_ cut inside its magic, over good
  // programs installed before.
  const std::string medium = tree.Path("a/");
  WriteText(medium + "trace.ex_", "");
  WriteText(medium + "render.ex_", ReadText(medium + "render.ex_").substr(0, 6));
  const std::string trace = Original(TheFileList()[4]), render = Original(TheFileList()[5]);
  WriteText(tree.Path("c/WinDaxel/trace.exe"), trace);
  WriteText(tree.Path("c/WinDaxel/render.exe"), render);
  auto server = StartRecordingServer();
  Open();
  EXPECT_EQ(Install(), (std::vector<std::string>{Damaged("trace.exe", "trace.ex_"), Damaged("render.exe", "render.ex_"),
                                                 kNotInstalled}));
  EXPECT_TRUE(ReadText(tree.Path("c/WinDaxel/trace.exe")) == trace) << "the old program, byte for byte";
  EXPECT_TRUE(ReadText(tree.Path("c/WinDaxel/render.exe")) == render);
  // Thirteen names: eleven fresh copies plus the two old programs, with no leftover file.
  EXPECT_EQ(FilesIn("WinDaxel").size(), TheFileList().size()) << "every other file copied, nothing left over";
  EXPECT_TRUE(QuitPosted());
}

// The responder's answer is set before the click that raises the question.
TEST_F(InstallerDialog, CancelAsksAndOnlyYesEndsTheProgram) {
  auto server = StartRecordingServer();
  Open();
  platform::testing::ModalResponder::Get().AnswerMessageBox(IDNO);
  Click(IDCANCEL);
  const std::string question = BwccBox("Abort Install", "Are you sure ?", MB_YESNO);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{question});
  EXPECT_FALSE(QuitPosted());
  // After No the dialog is neither allowed to close nor destroyed.
  EXPECT_EQ(dialog->MayClose, 0);
  EXPECT_TRUE(IsWindow(dialog->HWindow));
  platform::testing::ModalResponder::Get().AnswerMessageBox(IDYES);
  platform::testing::KeyAt(dialog->HWindow, VK_ESCAPE);  // Esc is Cancel too
  platform::testing::ProcessMessages();
  // Esc raises the same question, and Yes posts the quit.
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{question});
  EXPECT_TRUE(QuitPosted());
  // Leaving ends the conversation: initiate, then terminate.
  EXPECT_EQ(server->events, (std::vector<std::string>{"initiate", "terminate"}));
  EXPECT_FALSE(fs::exists(tree.Path("c"))) << "nothing copied";
}

// Both the system menu's Close and Alt+F4 are refused, and the conversation stays open for the
// install.
TEST_F(InstallerDialog, AClosedSystemMenuIsRefusedAndTheConversationKept) {
  auto server = StartRecordingServer();
  Open();
  PostMessage(dialog->HWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
  platform::testing::ProcessMessages();
  platform::testing::KeyAt(dialog->HWindow, VK_F4, false, false, true);  // Alt+F4
  platform::testing::ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(dialog->HWindow));
  EXPECT_FALSE(QuitPosted());
  EXPECT_EQ(server->events, std::vector<std::string>{"initiate"});
  EXPECT_EQ(Install(), std::vector<std::string>{kInstalled}) << "the group and items still reach the server";
  // Six events: initiate, CreateGroup, three AddItems for the titled files, terminate.
  EXPECT_EQ(server->events.size(), 6u);
}

// No server is started and the fixture turned the built-in one off, so Open reports the failed
// link.
TEST_F(InstallerDialog, WithoutProgramManagerEveryFileIsStillCopied) {
  Open();
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"plain \"Error\": Cannot establish DDE link to DDE Server. [0x30]"});
  const std::string noServer = BwccBox("error", "server/pending msg");
  const DWORD start = platform::testing::Now();
  // One box each for the group and for the three titled files, then the success box.
  EXPECT_EQ(Install(), (std::vector<std::string>{noServer, noServer, noServer, noServer, kInstalled}))
      << "the group and the three items";
  ExpectInstalled("WinDaxel", TheFileList());
  EXPECT_TRUE(QuitPosted());
  // The wait at the end runs its full length on the virtual clock even with no conversation.
  EXPECT_GE(platform::testing::Now() - start, installer::kTerminateWaitMs) << "the end waited for as ever";
}

// Both servers answer the initiate; the one started first stays the dialog's Server and the other
// is terminated during Open.
TEST_F(InstallerDialog, TheFirstOfTwoServersStaysAndTheSecondIsToldToGo) {
  auto first = StartRecordingServer();
  auto second = StartRecordingServer();
  Open();
  EXPECT_EQ(second->events, (std::vector<std::string>{"initiate", "terminate"})) << "terminated at once";
  EXPECT_EQ(first->events, std::vector<std::string>{"initiate"});
  EXPECT_EQ(dialog->Server, first->hwnd);
  EXPECT_EQ(Install(), std::vector<std::string>{kInstalled});
  EXPECT_EQ(first->events.size(), 6u);
  EXPECT_EQ(second->events.size(), 2u);
}

// The server records the terminate but never answers it, so Install waits at least
// kTerminateWaitMs and less than 100 ms more.
TEST_F(InstallerDialog, AServerThatNeverAnswersTheEndIsWaitedFor3000Ms) {
  auto server = StartRecordingServer(false);
  Open();
  const DWORD start = platform::testing::Now();
  EXPECT_EQ(Install(), std::vector<std::string>{kInstalled});
  EXPECT_GE(platform::testing::Now() - start, installer::kTerminateWaitMs);
  EXPECT_LT(platform::testing::Now() - start, installer::kTerminateWaitMs + 100);
  EXPECT_TRUE(QuitPosted());
}

// With the built-in Program Manager the group and items become desktop entries named in lower case
// with dashes, each with a Path= line for the target folder on disk.
TEST_F(InstallerDialog, TheBuiltInProgramManagerMakesTheMenuEntries) {
  platform::EnableProgramManager(true);
  Open();
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Install(), std::vector<std::string>{kInstalled});
  for (const char* title : {"daxel-v1-1", "ray-tracer", "render"}) {
    const std::string entry = ReadText(tree.Path(std::string("data/applications/daxel-daxel-v-1-1-") + title + ".desktop"));
    EXPECT_NE(entry.find("Path=" + tree.Path("c/WinDaxel") + "\n"), std::string::npos) << entry;
  }
  EXPECT_TRUE(fs::exists(tree.Path("config/menus/applications-merged/daxel-daxel-v-1-1.menu")));
  EXPECT_TRUE(fs::exists(tree.Path("data/desktop-directories/daxel-daxel-v-1-1.directory")));
}

// ---- A full disk, in a child whose files may not grow past a limit ----------

constexpr rlim_t kDiskLimit = 40000;  // more than any example, less than a program
// Set by the parent test to the log path; the child test runs only when it is present.
constexpr const char* kChildVariable = "DAXEL_INSTALLER_FULL_DISK_CHILD";

// Runs inside the limited child: opens the installer without the fixture, presses Install by
// WM_COMMAND and writes each box shown, one per line, to the log.
TEST(InstallerFullDiskChild, InstallsUnderTheLimit) {
  const char* log = std::getenv(kChildVariable);
  if (!log) GTEST_SKIP() << "runs as the child of InstallerDialog.AFullDiskIsReportedByName";
  // Drives, medium and environment come from the parent's fixture, set before the fork and
  // inherited through exec.
  installer::TInstallApp app("Installer", platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
  app.InitInstance();
  // Drops the box Open shows for the missing server.
  platform::testing::ModalResponder::Get().TakeMessageBoxes();  // no server
  SendMessage(app.MainWindow->HWindow, WM_COMMAND, MAKEWPARAM(installer::kInstallButton, BN_CLICKED),
              LPARAM(GetDlgItem(app.MainWindow->HWindow, installer::kInstallButton)));
  std::ofstream out(log);
  for (const ShownMessageBox& box : platform::testing::ModalResponder::Get().TakeMessageBoxes())
    out << Shown(box) << "\n";
}

// Runs the install in a child process whose files may not grow past kDiskLimit bytes, then reads
// the child's boxes from the log.
TEST_F(InstallerDialog, AFullDiskIsReportedByNameAndLeavesTheOldTarget) {
  WriteText(tree.Path("c/WinDaxel/trace.exe"), "the old ray tracer");
  const std::string log = tree.Path("boxes.txt");
  // Set before fork, so the exec'd child sees it.
  EnvSetting childRun(kChildVariable, log);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only what is safe between fork and exec.
    const rlimit limit{kDiskLimit, kDiskLimit};
    // The limit is inherited through exec, so writes growing a file past 40000 bytes fail in the
    // rerun binary.
    setrlimit(RLIMIT_FSIZE, &limit);
    char filter[] = "--gtest_filter=InstallerFullDiskChild.*";
    char* argv[] = {const_cast<char*>("/proc/self/exe"), filter, nullptr};
    // Reruns this test binary with only the child test selected; _exit skips the forked copy's
    // exit handlers if exec fails.
    execv("/proc/self/exe", argv);
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child's test run must exit with status zero.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const auto full = [](const std::string& target) {
    return BwccBox("Install Error", "Could not install " + target + "\n\nThe disk is full.");
  };
  std::vector<std::string> expected;
  // Only the three programs, each at least 60000 bytes, exceed the limit; the count check also
  // shows every other original is smaller.
  for (const MediumFile& f : TheFileList())
    if (Original(f).size() > kDiskLimit) expected.push_back(full(f.target));
  ASSERT_EQ(expected.size(), 3u) << "the three programs pass the limit";
  expected.push_back(kNotInstalled);
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each expected box must appear as a whole line; order is not checked.
  for (const std::string& box : expected) EXPECT_NE(text.find(box + "\n"), std::string::npos) << box << "\nin\n" << text;
  EXPECT_EQ(ReadText(tree.Path("c/WinDaxel/trace.exe")), "the old ray tracer");
  // No name containing ".~" may remain.
  for (const std::string& name : FilesIn("WinDaxel")) EXPECT_EQ(name.find(".~"), std::string::npos) << name;
  // Thirteen entries less three programs leave ten, plus the old trace.exe.
  EXPECT_EQ(FilesIn("WinDaxel").size(), 10u + 1u) << "the ten small files and the old program";
}

}  // namespace
}  // namespace installer
