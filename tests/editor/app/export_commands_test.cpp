// The export commands without the frame: a window owns the dialog and the
// box, a list takes the status texts, and the modal responder answers the
// save dialog with a path or with Cancel.
#include "editor/app/export_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/export/pov2_export.h"
#include "editor/ids/command_ids.h"
#include "owl/application.h"
#include "testing/modal_responder.h"
#include "tests/editor/export/export_test_support.h"
#include "winapi/cursors.h"

namespace editor::app {
namespace {

using exports::testing::ReadFile;
using exports::testing::Scratch;
using platform::testing::ModalResponder;
namespace fs = std::filesystem;

// Builds a drawing of `points` red points at x = 0, 1, … with texture 7, plus one texture bitmap
// named wood.gif; Drawing(1000) gives the full-disk test a scene too large for its 64 KiB limit.
std::unique_ptr<TDrawing> Drawing(int points = 1) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  a.Texture = 7;
  for (int i = 0; i < points; ++i) d->AddPoint(i, 2, 3, a, RGB(255, 0, 0));
  d->AddTextureBitmap(1, 1, "wood.gif");
  return d;
}

// The application the dialogs run in, with a window standing in for the
// frame, and the status texts shown.
struct Frame {
  // The application is built before the window so the window can become MainWindow; Create gives
  // it the HWindow that every dialog and box is expected to name as owner.
  TApplication app{"daxel", nullptr, nullptr, "", 1};
  TWindow* window = new TWindow(nullptr, "frame");
  std::vector<std::string> statuses;
  // Each status text is appended in order, so a test compares the whole sequence, e.g. {"export
  // pov-dat", "Ready"}.
  StatusText status = [this](const char* text) { statuses.push_back(text); };
  Frame() {
    app.MainWindow = window;
    window->Create();
  }
};

using Command = void (*)(TWindowsObject*, const TDrawing&, const StatusText&);
// One row per export command: the function run directly, its TExportCommand table with the id the
// frame binds, the first status text, and the pattern and default extension the save dialog must
// receive.
const struct {
  Command run;
  const TExportCommand& table;
  int id;
  const char* status;
  const char* pattern;
  const char* extension;
} kCommands[] = {
    {CMExportPov05, kExportPov05, CM_EXPORTPOV05, "export pov-dat", "*.dat", ".dat"},
    {CMExportPov1, kExportPov1, CM_EXPORTPOV1, "export pov-dat", "*.pov", ".pov"},
    {CMExportPov2, kExportPov2, CM_EXPORTPOV2, "export pov-dat", "*.pov", ".pov"},
    {CMExportQrt, kExportQrt, CM_EXPORTQRT, "export Qrt", "*.qrt", ".qrt"},
};

// An older, longer file is written first at each path, so finding no "older" in the result shows
// the export replaced the file rather than writing over its start.
TEST(ExportCommands, OkWritesTheChosenFileOverAnOldOneAndEndsWithReady) {
  const std::string dir = Scratch("ok");
  const auto d = Drawing();
  auto& responder = ModalResponder::Get();
  for (const auto& c : kCommands) {
    Frame frame;
    const std::string path = dir + "scene" + std::to_string(c.id) + c.extension;
    std::ofstream(path) << "an older, longer file that must go completely";
    responder.AnswerFileDialog(true, path);
    c.run(frame.window, *d, frame.status);

    EXPECT_EQ(frame.statuses, (std::vector<std::string>{c.status, "Ready"})) << c.id;
    const auto dialogs = responder.TakeFileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].request.save);
    EXPECT_EQ(dialogs[0].request.owner, frame.window->HWindow);
    EXPECT_EQ(dialogs[0].request.filePattern, c.pattern);
    EXPECT_EQ(dialogs[0].request.defaultExtension, c.extension);
    EXPECT_TRUE(responder.TakeMessageBoxes().empty()) << "no question and no box";

    EXPECT_EQ(c.table.id, c.id) << "the id the frame binds";
    const std::string written = ReadFile(path);
    EXPECT_TRUE(written.starts_with("// Daxel 3d\n") || written.starts_with("\nFILE_NAME")) << c.id;
    EXPECT_EQ(written.find("older"), std::string::npos);
  }
  // Checked once after the loop, since only the POV-Ray 2 row writes a picture.
  EXPECT_TRUE(fs::exists(dir + "wood.tga")) << "POV-Ray 2 writes its picture beside the scene";
}

// On Cancel every command still shows exactly one dialog and ends with "Ready"; the folder keeps
// kept.pov as its only entry.
TEST(ExportCommands, CancelTouchesNoFile) {
  const std::string dir = Scratch("cancel");
  std::ofstream(dir + "kept.pov") << "kept";
  const auto d = Drawing();
  for (const auto& c : kCommands) {
    Frame frame;
    ModalResponder::Get().AnswerFileDialog(false);
    c.run(frame.window, *d, frame.status);
    EXPECT_EQ(frame.statuses, (std::vector<std::string>{c.status, "Ready"})) << c.id;
    EXPECT_EQ(ModalResponder::Get().TakeFileDialogs().size(), 1u);
  }
  EXPECT_EQ(ReadFile(dir + "kept.pov"), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// An exporter that notes the cursor it runs under.
HCURSOR cursorDuringExport = nullptr;
// Records the cursor while it runs, then writes a real POV-Ray 2 scene so the command finishes
// normally.
bool NotingExporter(const char* path, const TDrawing& d) {
  cursorDuringExport = GetCursor();
  return editor::exports::ExportPov2(path, d);
}

// RunExportCommand is given a table whose exporter is NotingExporter; the cursor must be the wait
// cursor inside the exporter and back to the earlier one afterwards.
TEST(ExportCommands, TheHourglassShowsWhileTheExporterRuns) {
  const std::string dir = Scratch("hourglass");
  Frame frame;
  const HCURSOR before = GetCursor();
  const TExportCommand noting = {CM_EXPORTPOV2, "export pov-dat", "*.pov", ".pov", NotingExporter};
  ModalResponder::Get().AnswerFileDialog(true, dir + "scene.pov");
  RunExportCommand(noting, frame.window, *Drawing(), frame.status);
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(cursorDuringExport, LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(GetCursor(), before);
}

// Each command is pointed at a file inside a folder "gone" that does not exist: one Error box
// owned by the window, then "Ready", and nothing at all created in the scratch folder.
TEST(ExportCommands, AMissingFolderShowsOneBoxAndEndsWithReady) {
  const std::string dir = Scratch("missing");
  const auto d = Drawing();
  for (const auto& c : kCommands) {
    Frame frame;
    ModalResponder::Get().AnswerFileDialog(true, dir + "gone/scene" + c.extension);
    c.run(frame.window, *d, frame.status);
    ModalResponder::Get().TakeFileDialogs();
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.id;
    const std::string path = dir + "gone/scene" + c.extension;
    EXPECT_EQ(boxes[0].text, "\n\nCould not export file\n" + path + ": No such file or directory")
        << "the file and the reason on a line of their own";
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].owner, frame.window->HWindow);
    EXPECT_EQ(frame.statuses, (std::vector<std::string>{c.status, "Ready"}));
  }
  EXPECT_TRUE(fs::is_empty(dir));
}

// A first export off the limited disk makes the file to protect; the second, of 1000 points, runs
// under OnAFullDisk, whose lambda returns true only for a single "File too large" box followed by
// the two status texts.
TEST(ExportCommands, AFullDiskKeepsTheOldFileByteForByte) {
  const std::string dir = Scratch("full");
  const std::string path = dir + "scene.pov";
  {
    Frame frame;
    ModalResponder::Get().AnswerFileDialog(true, path);
    CMExportPov2(frame.window, *Drawing(), frame.status);
    ModalResponder::Get().TakeFileDialogs();
  }
  const std::string before = ReadFile(path);
  ASSERT_FALSE(before.empty());

  EXPECT_TRUE(exports::testing::OnAFullDisk(64 * 1024, [&] {
    Frame frame;
    auto& responder = ModalResponder::Get();
    responder.AnswerFileDialog(true, path);
    CMExportPov2(frame.window, *Drawing(1000), frame.status);
    const auto boxes = responder.TakeMessageBoxes();
    responder.TakeFileDialogs();
    return boxes.size() == 1 && boxes[0].text == "\n\nCould not export file\n" + path + ": File too large" &&
           frame.statuses == std::vector<std::string>{"export pov-dat", "Ready"};
  })) << "one box, then Ready";
  EXPECT_EQ(ReadFile(path), before);
  // Exactly two entries remain, so the failed export left no extra file behind in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "the scene and wood.tga";
}

}  // namespace
}  // namespace editor::app
