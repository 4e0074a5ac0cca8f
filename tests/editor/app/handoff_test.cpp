// File > Run Ray-tracer and Run Renderer: the command lines, the hand-off
// file against a Save of the drawing, a file that a started program may
// still read never written again nor deleted, two editors in one folder, a
// program that does not start; and the built trace and render themselves.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "editor/export/pov2_export.h"
#include "tests/editor/app/command_test_support.h"
#include "winapi/file_claims.h"
#include "winapi/processes.h"

namespace editor::testing {
namespace {

using Clock = std::chrono::steady_clock;

// What a stand-in found when it started (or once more, when it was let go).
struct Seen {
  std::string program;
  std::vector<std::string> args;
  std::string cwd;
  std::vector<unsigned char> file;
};

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class HandOffTest : public CommandTest {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A folder of this run's own: a program of an earlier run may still
    // hold its names.
    folder = fs::current_path() / "handoff" / (std::string(info->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "programs");
    fs::create_directories(folder / "log");
    fs::create_directories(folder / "c");
    fs::create_symlink(DAXEL_HANDOFF_STANDIN, folder / "programs/trace");
    fs::create_symlink(DAXEL_HANDOFF_STANDIN, folder / "programs/render");
    home = fs::current_path();
    fs::current_path(folder);
    setenv("DAXEL_PROGRAM_DIR", (folder / "programs").c_str(), 1);
    setenv("DAXEL_STANDIN_LOG", (folder / "log").c_str(), 1);
    setenv("DAXEL_DRIVE_C", (folder / "c").c_str(), 1);
    CommandTest::SetUp();
  }
  void TearDown() override {
    CommandTest::TearDown();
    EndPrograms();
    for (const char* name :
         {"DAXEL_PROGRAM_DIR", "DAXEL_STANDIN_LOG", "DAXEL_DRIVE_C", "DAXEL_STANDIN_HOLD", "DAXEL_STANDIN_EXIT"})
      unsetenv(name);
    fs::current_path(home);
  }

  // Ends every program still running in the test's folder.
  void EndPrograms() {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::error_code error;
      const std::string cwd = fs::read_symlink(entry.path() / "cwd", error).string();
      if (error || cwd.rfind(folder.string(), 0) != 0) continue;
      const std::string pid = entry.path().filename();
      if (pid.find_first_not_of("0123456789") == std::string::npos && std::stol(pid) != getpid())
        kill(pid_t(std::stol(pid)), SIGKILL);
    }
  }

  // The stand-in's record for a program started on a file.
  std::optional<Seen> Record(const std::string& program, const std::string& file, const char* which = "first") {
    const fs::path path = folder / "log" / (program + "-" + file + "." + which);
    if (!WaitFor([&] { return fs::exists(path); })) return std::nullopt;
    Seen seen;
    const std::vector<unsigned char> bytes = Bytes(path.string());
    std::size_t at = 0;
    while (at < bytes.size()) {
      const std::size_t end = std::size_t(std::find(bytes.begin() + std::ptrdiff_t(at), bytes.end(), '\n') -
                                          bytes.begin());
      const std::string line(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(end));
      at = end + 1;
      if (line.rfind("program=", 0) == 0) seen.program = line.substr(8);
      else if (line.rfind("arg=", 0) == 0) seen.args.push_back(line.substr(4));
      else if (line.rfind("cwd=", 0) == 0) {
        seen.cwd = line.substr(4);
        break;
      }
    }
    seen.file.assign(bytes.begin() + std::ptrdiff_t(std::min(at, bytes.size())), bytes.end());
    return seen;
  }

  // A sample handed to a stand-in that then waits for "go"; the bytes it
  // was handed.
  std::vector<unsigned char> StartHeld(UINT id, const char* program) {
    setenv("DAXEL_STANDIN_HOLD", (folder / "go").c_str(), 1);
    AddSample(drawing(), 1);
    const auto bytes = SavedBytes(drawing());
    EXPECT_TRUE(Choose(id));
    EXPECT_TRUE(Record(program, "temp.$$$"));
    return bytes;
  }
  // Whether a program the editor started on the file still runs.
  bool Reading(const char* file) const { return frame()->OwnFiles.InUse(file); }
  bool AllEnded(std::initializer_list<const char*> files) {
    return WaitFor([&] {
      for (const char* f : files)
        if (Reading(f)) return false;
      return true;
    });
  }

  fs::path folder, home;
};

TEST_F(HandOffTest, StartsTheProgramsOnAFileThatHoldsTheWholeDrawing) {
  struct Case {
    UINT id;
    const char* program;
    const char* directory;  // the programs directory, or 0 for the default
    fs::path runs;          // the program that runs
  };
  fs::create_directories(folder / "d" / "Suite");
  fs::create_symlink(DAXEL_HANDOFF_STANDIN, folder / "d" / "Suite" / "render.exe");
  setenv("DAXEL_DRIVE_D", (folder / "d").c_str(), 1);
  const std::vector<Case> cases = {
      // "\daxel\trace.exe" is not on drive C:, so the suite's own trace runs.
      {CM_RUNTRACER, "trace", nullptr, folder / "programs" / "trace"},
      {CM_RUNRENDERER, "render", nullptr, folder / "programs" / "render"},
      // A programs directory where render is: that one runs.
      {CM_RUNRENDERER, "render.exe", "d:\\suite", folder / "d" / "Suite" / "render.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    if (c.directory) std::strcpy(frame()->Options.ProgramsDirectory, c.directory);
    drawing().Clear();
    AddSample(drawing(), int(c.id));
    const auto expected = SavedBytes(drawing());
    ASSERT_TRUE(Choose(c.id));
    const std::optional<Seen> seen = Record(c.program, "temp.$$$");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->program, c.runs.string());
    EXPECT_EQ(seen->args, std::vector<std::string>{"temp.$$$"});
    EXPECT_EQ(seen->cwd, folder.string());
    EXPECT_EQ(seen->file, expected);
    EXPECT_EQ(Bytes("temp.$$$"), expected);
    // The hand-off is no save of the drawing: the editor still asks.
    EXPECT_EQ(drawing().Modified, 1);
    EXPECT_TRUE(TakeStatus().empty());
    EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
    ASSERT_TRUE(AllEnded({"temp.$$$"}));
    fs::remove(folder / "log" / (std::string(c.program) + "-temp.$$$.first"));
  }
  unsetenv("DAXEL_DRIVE_D");
}

TEST_F(HandOffTest, AFileAProgramMayStillReadIsNeitherWrittenAgainNorDeleted) {
  const auto first = StartHeld(CM_RUNRENDERER, "render");
  // While the first render waits, a changed drawing goes to another file.
  AddSample(drawing(), 2);
  const auto second = SavedBytes(drawing());
  ASSERT_TRUE(Choose(CM_RUNRENDERER));
  const auto later = Record("render", "temp1.$$$");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->args, std::vector<std::string>{"temp1.$$$"});
  EXPECT_EQ(later->file, second);
  EXPECT_EQ(Bytes("temp.$$$"), first);
  // Let go, the first render reads its file whole and as it was.
  std::ofstream(folder / "go") << "";
  const auto again = Record("render", "temp.$$$", "second");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->file, first);
  ASSERT_TRUE(AllEnded({"temp.$$$", "temp1.$$$"}));
  // Both ended: the next Run takes the first name again.
  fs::remove(folder / "go");
  fs::remove(folder / "log" / "trace-temp.$$$.first");
  unsetenv("DAXEL_STANDIN_HOLD");
  ASSERT_TRUE(Choose(CM_RUNTRACER));
  ASSERT_TRUE(Record("trace", "temp.$$$"));
  ASSERT_TRUE(AllEnded({"temp.$$$"}));
  // The editor ends: both files go, as no program reads them.
  drawing().Modified = 0;
  app.reset();
  EXPECT_FALSE(fs::exists("temp.$$$"));
  EXPECT_FALSE(fs::exists("temp1.$$$"));
}

TEST_F(HandOffTest, AnEditorThatEndsLeavesAFileItsProgramStillReads) {
  const auto bytes = StartHeld(CM_RUNTRACER, "trace");
  drawing().Modified = 0;
  app.reset();
  EXPECT_EQ(Bytes("temp.$$$"), bytes);
  // The program still holds the name: another editor started here now
  // hands off under another.
  Start();
  WatchStatus();
  unsetenv("DAXEL_STANDIN_HOLD");
  AddSample(drawing(), 2);
  ASSERT_TRUE(Choose(CM_RUNTRACER));
  ASSERT_TRUE(Record("trace", "temp1.$$$"));
  EXPECT_EQ(Bytes("temp.$$$"), bytes);
  std::ofstream(folder / "go") << "";
  ASSERT_TRUE(Record("trace", "temp.$$$", "second"));
  ASSERT_TRUE(AllEnded({"temp1.$$$"}));
  drawing().Modified = 0;
  app.reset();
  // This editor deletes its own file; the first one's stays, as nobody
  // knows any more whether it is wanted.
  EXPECT_FALSE(fs::exists("temp1.$$$"));
  EXPECT_EQ(Bytes("temp.$$$"), bytes);
}

TEST_F(HandOffTest, AnotherEditorsFileIsLeftAlone) {
  std::optional<platform::FileClaim> theirs = platform::FileClaim::Take("temp.$$$");
  ASSERT_TRUE(theirs);
  std::ofstream("temp.$$$") << "the other editor's drawing";
  AddSample(drawing(), 1);
  ASSERT_TRUE(Choose(CM_RUNRENDERER));
  const auto seen = Record("render", "temp1.$$$");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->file, SavedBytes(drawing()));
  ASSERT_TRUE(AllEnded({"temp1.$$$"}));
  drawing().Modified = 0;
  app.reset();
  EXPECT_FALSE(fs::exists("temp1.$$$"));
  std::ifstream in("temp.$$$");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the other editor's drawing");
}

TEST_F(HandOffTest, AProgramThatDoesNotStartIsReported) {
  setenv("DAXEL_PROGRAM_DIR", (folder / "log").c_str(), 1);  // no programs there
  AddSample(drawing(), 1);
  ASSERT_TRUE(Choose(CM_RUNTRACER));
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not start \\daxel\\trace.exe temp.$$$\n(the program was not found)");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].owner, frame()->HWindow);
  EXPECT_EQ(drawing().Modified, 1);
  // Nothing runs on the file, so the editor deletes it when it ends.
  ASSERT_TRUE(fs::exists("temp.$$$"));
  drawing().Modified = 0;
  app.reset();
  EXPECT_FALSE(fs::exists("temp.$$$"));
}

TEST_F(HandOffTest, AFileThatCannotBeWrittenStartsNothing) {
  fs::create_directory("temp.$$$");
  AddSample(drawing(), 1);
  ASSERT_TRUE(Choose(CM_RUNTRACER));
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not save file\ntemp.$$$: Is a directory");
  EXPECT_FALSE(fs::exists(folder / "log" / "trace-temp.$$$.first"));
  EXPECT_FALSE(Reading("temp.$$$"));
}

// A small scene for POV-Ray: a lamp over a ball and a bar.
void AddScene(TDrawing& d, double shift) {
  TAttributes a{};
  a.Diffusity = 0.8f;
  d.AddLight(0, -200, -100, 5, RGB(255, 255, 255));
  d.AddBol(shift, 0, 50, 40, a, RGB(200, 40, 40), BOL_WHOLE);
  d.AddBar(-100, 60, 0, 100, 60, 0, 100, 60, 200, -100, 60, 200, a, RGB(40, 200, 40));
}

TEST_F(HandOffTest, RunPovRayStartsPovRayOnTheSceneItWrote) {
  fs::create_directories(folder / "bin");
  fs::create_directories(folder / "d");
  fs::create_symlink(DAXEL_HANDOFF_STANDIN, folder / "bin" / "povray");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  setenv("PATH", ((folder / "bin").string() + ":" + path).c_str(), 1);
  setenv("DAXEL_DRIVE_D", (folder / "d").c_str(), 1);
  setenv("DAXEL_STANDIN_HOLD", (folder / "go").c_str(), 1);
  AddScene(drawing(), 0);
  drawing().Modified = 0;
  const std::string expected = (folder / "expected.pov").string();
  ASSERT_TRUE(editor::exports::ExportPov2(expected.c_str(), drawing()));
  ASSERT_TRUE(Choose(CM_RUNPOVRAY));
  // The default POV-Ray directory d:\graphics\pov2 and the name run
  // together: the scene is d:\graphics\pov2TmpDaxel.pov.
  const fs::path scene = folder / "d" / "graphics" / "pov2TmpDaxel.pov";
  const auto seen = Record("povray", "pov2TmpDaxel.pov");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->program, (folder / "bin" / "povray").string());
  EXPECT_EQ(seen->args, (std::vector<std::string>{"+i" + scene.string(), "+q9", "+w320", "+h200", "+v"}));
  EXPECT_EQ(seen->cwd, (folder / "d" / "graphics").string()) << "the scene's folder, where its pictures are";
  EXPECT_EQ(seen->file, Bytes(expected));
  EXPECT_EQ(drawing().Modified, 0);
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
  // While it reads, another run writes another scene.
  AddScene(drawing(), 30);
  ASSERT_TRUE(Choose(CM_RUNPOVRAY));
  const auto later = Record("povray", "pov2TmpDaxel1.pov");
  ASSERT_TRUE(later);
  EXPECT_EQ(seen->file, Bytes(scene.string()));
  std::ofstream(folder / "go") << "";
  ASSERT_TRUE(AllEnded({scene.string().c_str()}));
  // The scenes stay when the editor ends.
  drawing().Modified = 0;
  app.reset();
  EXPECT_TRUE(fs::exists(scene));
  setenv("PATH", path.c_str(), 1);
  unsetenv("DAXEL_DRIVE_D");
}

TEST_F(HandOffTest, APovRayThatFailsIsReportedWhenItEnds) {
  fs::create_directories(folder / "d" / "graphics" / "pov2");
  fs::create_symlink(DAXEL_HANDOFF_STANDIN, folder / "d" / "graphics" / "pov2" / "povray.exe");
  setenv("DAXEL_DRIVE_D", (folder / "d").c_str(), 1);
  setenv("DAXEL_STANDIN_HOLD", (folder / "go").c_str(), 1);
  AddScene(drawing(), 0);
  const char* scene = "d:\\graphics\\pov2TmpDaxel.pov";
  const struct {
    const char* exit;
    bool reported;
  } cases[] = {{"0", false}, {"3", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exit);
    setenv("DAXEL_STANDIN_EXIT", c.exit, 1);
    ASSERT_TRUE(Choose(CM_RUNPOVRAY));
    ASSERT_TRUE(Record("povray.exe", "pov2TmpDaxel.pov"));
    // Nothing is said while it runs: the editor goes on with its work.
    AdvanceTime(300);
    EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
    std::ofstream(folder / "go") << "";
    ASSERT_TRUE(AllEnded({scene}));
    AdvanceTime(100);
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    if (c.reported) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text,
                "\n\nThe program ended with a failure:\n"
                "d:\\graphics\\pov2\\povray.exe +id:\\graphics\\pov2TmpDaxel.pov +q9 +w320 +h200 +v\n(exit status 3)");
      EXPECT_EQ(boxes[0].caption, "Error");
      EXPECT_EQ(boxes[0].owner, frame()->HWindow);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    // Said once.
    AdvanceTime(300);
    EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
    fs::remove(folder / "go");
    fs::remove(folder / "log" / "povray.exe-pov2TmpDaxel.pov.first");
  }
  unsetenv("DAXEL_DRIVE_D");
}

// Debian's povray on every example drawing through Run PovRay, as a user
// would: the scene and its texture pictures in d:\graphics, POV-Ray working
// there, its picture beside the scene.
TEST_F(HandOffTest, PovRayRendersEveryExampleDrawing) {
  if (!fs::exists("/usr/bin/povray")) GTEST_SKIP() << "POV-Ray is not installed: Run PovRay is not tried";
  setenv("DAXEL_DRIVE_D", (folder / "d").c_str(), 1);
  // No preview window; the display comes back for the tests after this one.
  struct NoDisplay {
    const char* was = std::getenv("DISPLAY");
    std::string saved = was ? was : "";
    NoDisplay() { unsetenv("DISPLAY"); }
    ~NoDisplay() {
      if (was) setenv("DISPLAY", saved.c_str(), 1);
    }
  } noDisplay;
  std::vector<fs::path> drawings;
  for (const auto& e : fs::directory_iterator(fs::path(DAXEL_SOURCE_ROOT) / "resources/examples"))
    if (e.path().extension() == ".3d") drawings.push_back(e.path());
  std::sort(drawings.begin(), drawings.end());
  ASSERT_EQ(drawings.size(), 7u);
  const fs::path graphics = folder / "d" / "graphics";
  const char* scene = "d:\\graphics\\pov2TmpDaxel.pov";
  for (const fs::path& drawing3d : drawings) {
    SCOPED_TRACE(drawing3d.filename().string());
    ASSERT_EQ(drawing().Load(drawing3d.c_str()), 1);
    fs::remove(graphics / "pov2TmpDaxel.png");
    ASSERT_TRUE(Choose(CM_RUNPOVRAY));
    ASSERT_TRUE(WaitFor([&] { return !Reading(scene); }, std::chrono::seconds(300)));
    AdvanceTime(100);
    EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty()) << "POV-Ray ended with a failure";
    // Its picture beside the scene: 320 x 200.
    const std::vector<unsigned char> png = Bytes((graphics / "pov2TmpDaxel.png").string());
    ASSERT_GT(png.size(), 24u) << "POV-Ray made no picture";
    const auto be32 = [&](std::size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    EXPECT_EQ(be32(16), 320);
    EXPECT_EQ(be32(20), 200);
    fs::copy_file(graphics / "pov2TmpDaxel.png", folder / (drawing3d.stem().string() + ".png"));
  }
  unsetenv("DAXEL_DRIVE_D");
}

// The suite's own programs, built beside this test.
TEST_F(HandOffTest, TheBuiltTraceAndRenderReadTheirFiles) {
  setenv("DAXEL_PROGRAM_DIR", DAXEL_BUILD_ROOT "/bin", 1);
  AddSample(drawing(), 1);
  const auto traced = SavedBytes(drawing());
  ASSERT_TRUE(Choose(CM_RUNTRACER));
  // A drawing without lamps: render's warning stays up, as nobody answers
  // it here, and render waits behind it.
  drawing().Clear();
  AddSampleObjects(drawing(), 3, 0);
  drawing().DeleteLight(1, 1);
  const auto rendered = SavedBytes(drawing());
  ASSERT_TRUE(Choose(CM_RUNRENDERER));
  EXPECT_EQ(Bytes("temp.$$$"), traced);
  EXPECT_EQ(Bytes("temp1.$$$"), rendered);
  // Run Renderer again while the warning is up: the file render still has
  // to read stays as it is.
  AddSampleObjects(drawing(), 4, 0);
  ASSERT_TRUE(Choose(CM_RUNRENDERER));
  EXPECT_EQ(Bytes("temp1.$$$"), rendered);
  EXPECT_EQ(Bytes("temp2.$$$"), SavedBytes(drawing()));
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
  // Both still run, and hold their files: even an editor that ended
  // leaves them.
  EXPECT_TRUE(Reading("temp.$$$"));
  EXPECT_TRUE(Reading("temp1.$$$"));
  drawing().Modified = 0;
  app.reset();
  EXPECT_EQ(Bytes("temp.$$$"), traced);
  EXPECT_EQ(Bytes("temp1.$$$"), rendered);
  EXPECT_TRUE(fs::exists("temp2.$$$"));
  EXPECT_FALSE(platform::FileClaim::Take("temp.$$$"));
  EXPECT_FALSE(platform::FileClaim::Take("temp1.$$$"));
}

}  // namespace
}  // namespace editor::testing
