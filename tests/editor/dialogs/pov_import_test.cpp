// File > Open File > Pov v2 file: the import dialog over a scene and its
// includes, and the reading beneath it on its own: which lines count,
// which directives include, and the files that cannot be read, included
// themselves or come too deep or too many.
#include <filesystem>
#include <fstream>

#include "dialog_test_support.h"
#include "editor/dialogs/pov_includes.h"
#include "editor/views/perspective_view.h"

namespace editor::testing {
namespace {

namespace fs = std::filesystem;
using editor::dialogs::Unreadable;

// Files of one test in a folder of their own, the current directory while
// it runs, as the import reads includes from there.
class InFolder {
 public:
  // Any folder left from an earlier run is removed first, so old files cannot change results.
  // Relative include names then resolve inside the fresh folder.
  explicit InFolder(const std::string& name) : home_(fs::current_path()), folder_(home_ / name) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  // The earlier directory is restored even when an ASSERT ends the test early, since the
  // destructor still runs.
  ~InFolder() { fs::current_path(home_); }
  void Write(const std::string& name, const std::string& bytes) const {
    // Binary mode writes CR-LF and NUL bytes exactly as given.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  fs::path home_, folder_;
};

// Records every callback in order, so tests can compare counts, opened paths, include names and
// "name: reason" reports.
struct Heard : editor::dialogs::TIncludeListener {
  int lines = 0;
  std::vector<std::string> opened, included, unreadable;
  void FileOpened(const std::string& path) override { opened.push_back(path); }
  void IncludeFound(const std::string& name) override { included.push_back(name); }
  void LineRead() override { ++lines; }
  void FileUnreadable(const std::string& name, Unreadable why) override {
    unreadable.push_back(name + ": " + editor::dialogs::Describe(why));
  }
};

// A name counts whether it is quoted, in angle brackets or bare. Leading blanks, trailing text, a
// missing space or a closing quote lost to CR are all accepted. There is no name for a bare
// keyword, an empty name, "#includes", a comment, other text or an empty line.
TEST(PovIncludes, WhichLinesAreIncludeDirectives) {
  const struct {
    std::string line;
    std::optional<std::string> name;
  } cases[] = {
      {"#include \"colors.inc\"", "colors.inc"},
      {"  \t#include \"shapes.inc\"  // and a comment", "shapes.inc"},
      {"#include <textures.inc>", "textures.inc"},
      {"#include woods.inc", "woods.inc"},
      {"#include\"tight.inc\"", "tight.inc"},
      {"#include \"open.inc\r", "open.inc"},
      {"#include \"d:\\pov\\stones.inc\"", "d:\\pov\\stones.inc"},
      {"#include \"../up.inc\"", "../up.inc"},
      {"#include", std::nullopt},
      {"#include \"\"", std::nullopt},
      {"#includes \"x\"", std::nullopt},
      {"// #include \"x\"", std::nullopt},
      {"sphere { <0, 0, 0>, 1 }", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(editor::dialogs::IncludeName(c.line), c.name);
  }
}

TEST(PovIncludes, LinesCountOverEveryFileAndWhatCannotBeReadIsPassedOver) {
  InFolder folder("pov-includes");
  folder.Write("a.inc", "one\ntwo\n");
  folder.Write("crlf.inc", "one\r\ntwo\r\nthree");  // no final line feed
  folder.Write("self.inc", "before\n#include \"self.inc\"\nafter\n");
  folder.Write("ping.inc", "ping\n#include \"pong.inc\"\n");
  folder.Write("pong.inc", "pong\n#include \"ping.inc\"\n");
  // The explicit length keeps the NUL and the bytes after it, where a plain C string would stop.
  folder.Write("nul.inc", std::string("a\0b\n\n", 5));  // two lines, one empty
  fs::create_directory("folder.inc");
  // Include lines are not counted, so "x, include a.inc, y" gives x, y, one, two = 4. The same
  // file included twice gives 2 + 2 = 4. The self and cycle cases count once per file and report
  // the repeated name. The explicit lengths keep the NUL in a name.
  const struct {
    const char* what;
    std::string main;
    int lines;
    std::vector<std::string> unreadable;
  } cases[] = {
      {"an include between lines", "x\n#include \"a.inc\"\ny\n", 4, {}},
      {"CR-LF and no final line feed", "#include \"crlf.inc\"", 3, {}},
      {"the same include twice", "#include \"a.inc\"\n#include \"a.inc\"\n", 4, {}},
      {"a file that includes itself", "#include \"self.inc\"\n", 2, {"self.inc: includes itself"}},
      {"a cycle of two", "#include \"ping.inc\"\n", 2, {"ping.inc: includes itself"}},
      {"NUL bytes and an empty line", "#include \"nul.inc\"\n", 2, {}},
      {"a missing file, a folder, a device and a NUL in a name",
       std::string("#include \"gone.inc\"\n#include \"folder.inc\"\n#include \"/dev/zero\"\n#include \"a\0.inc\"\nz\n",
                   82),
       1,
       {"gone.inc: not a readable file", "folder.inc: not a readable file", "/dev/zero: not a readable file",
        std::string("a\0.inc: not a readable file", 27)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("main.pov", c.main);
    Heard heard;
    editor::dialogs::ReadSceneFiles("main.pov", heard);
    EXPECT_EQ(heard.lines, c.lines);
    EXPECT_EQ(heard.unreadable, c.unreadable);
    // The first file opened is the path given, as typed.
    EXPECT_EQ(heard.opened.front(), "main.pov");
  }
  Heard missing;
  // A scene file that cannot be read is reported just as an include would be.
  editor::dialogs::ReadSceneFiles("nothing.pov", missing);
  EXPECT_EQ(missing.unreadable, std::vector<std::string>{"nothing.pov: not a readable file"});
}

TEST(PovIncludes, DeepChainsAndEndlessGraphsStopAtTheLimits) {
  InFolder folder("pov-limits");
  for (int i = 0; i < 100; ++i)
    folder.Write("c" + std::to_string(i) + ".inc", "line\n#include \"c" + std::to_string(i + 1) + ".inc\"\n");
  Heard deep;
  editor::dialogs::ReadSceneFiles("c0.inc", deep, {.depth = 64, .files = 10000});
  EXPECT_EQ(deep.lines, 64);
  EXPECT_EQ(deep.unreadable, std::vector<std::string>{"c64.inc: nested too deeply"});
  // Each file includes the next one twice: 2^30 readings unless stopped.
  for (int i = 0; i < 30; ++i) {
    const std::string next = "#include \"d" + std::to_string(i + 1) + ".inc\"\n";
    folder.Write("d" + std::to_string(i) + ".inc", "x\n" + next + next);
  }
  Heard wide;
  // d30.inc is never written. The file limit stops the reading after exactly 500 opened files,
  // with a "too many files" report last.
  editor::dialogs::ReadSceneFiles("d0.inc", wide, {.depth = 64, .files = 500});
  EXPECT_EQ(int(wide.opened.size()), 500);
  EXPECT_FALSE(wide.unreadable.empty());
  EXPECT_NE(wide.unreadable.back().find("too many files"), std::string::npos);
}

class PovImport : public DialogsTest {};

TEST_F(PovImport, OpenPovReadsTheSceneAndItsIncludesAndLeavesTheDrawingUntitled) {
  InFolder folder("pov-import");
  folder.Write("colors.inc", "#declare Red = rgb <1, 0, 0>\n#declare Blue = rgb <0, 0, 1>\n");
  folder.Write("scene.pov", "#include \"colors.inc\"\ncamera { location <0, 2, -3> }\nsphere { 0, 1 }\n");
  TEditorFrame& f = *frame();
  f.Untitled = 0;
  f.Options.ZXTurning = 1;
  ModalResponder::Get().AnswerFileDialog(true, folder.Path("scene.pov"));
  std::string status, initial[4], first[4], second;
  // The fields start at "0" and blank. After Start: "Parsing", "include-ing file", colors.inc
  // last, and 4 lines, two from each file. A second Start counts on to 8. Afterwards the drawing
  // is untitled and named by the scene's path, the title follows it, Z-X turning is off and
  // nothing is marked modified.
  const std::string name = Run(CM_OPENPOV, [&](HWND d) {
    status = Field(1);
    const int texts[4] = {IDC_IMPORT_LINES, IDC_IMPORT_STEP, IDC_IMPORT_STATUS, IDC_IMPORT_FILE};
    for (int n = 0; n < 4; ++n) initial[n] = TextOf(d, texts[n]);
    Click(d, IDC_IMPORT_START);
    for (int n = 0; n < 4; ++n) first[n] = TextOf(d, texts[n]);
    Click(d, IDC_IMPORT_START);
    second = TextOf(d, IDC_IMPORT_LINES);
    EndWithKey(d, VK_ESCAPE);
  });
  EXPECT_EQ(name, "DIALOG_1");
  const auto files = ModalResponder::Get().TakeFileDialogs();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_FALSE(files[0].request.save);
  EXPECT_EQ(files[0].request.filePattern, "*.pov");
  EXPECT_EQ(files[0].request.defaultExtension, "*.3d");
  EXPECT_EQ(status, "Reading file");
  EXPECT_EQ(initial[0], "0");  // lines read
  EXPECT_EQ(initial[1], "");   // the step
  EXPECT_EQ(initial[2], "");   // the status
  EXPECT_EQ(initial[3], "");   // the file
  EXPECT_EQ(first[0], "4");
  EXPECT_EQ(first[1], "Parsing");
  EXPECT_EQ(first[2], "include-ing file");
  EXPECT_EQ(first[3], "colors.inc") << "the file read last";
  EXPECT_EQ(second, "8") << "the count runs on over a second press";
  EXPECT_EQ(Field(1), "Ready");
  EXPECT_EQ(f.Untitled, 1);
  EXPECT_EQ(std::string(f.Options.DrawingName), folder.Path("scene.pov"));
  EXPECT_EQ(Text(f.PerspectiveView->HWindow), "Modeler ::" + folder.Path("scene.pov"));
  EXPECT_EQ(f.Options.ZXTurning, 0);
  EXPECT_EQ(drawing().Modified, 0) << "nothing was parsed into the drawing";
}

TEST_F(PovImport, ACancelledFileDialogChangesNothingAndUnreadableIncludesAreSaidOnce) {
  TEditorFrame& f = *frame();
  f.Untitled = 0;
  ModalResponder::Get().AnswerFileDialog(false);
  // The command is sent straight to the frame. With the file dialog answered as cancelled, no
  // import dialog is expected and the name stays "noname.3d".
  SendMessage(f.HWindow, WM_COMMAND, CM_OPENPOV, 0);
  ProcessMessages();
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_TRUE(ModalResponder::Get().TakeDialogs().empty());
  EXPECT_EQ(f.Untitled, 0);
  EXPECT_EQ(std::string(f.Options.DrawingName), "noname.3d");

  InFolder folder("pov-unreadable");
  std::string scene;
  for (int i = 0; i < 7; ++i) scene += "#include \"missing" + std::to_string(i) + ".inc\"\n";
  folder.Write("broken.pov", scene + "#include \"broken.pov\"\n");
  ModalResponder::Get().AnswerFileDialog(true, "broken.pov");
  ModalResponder::Get().AnswerMessageBox(IDOK);
  // Seven missing includes plus broken.pov including itself make eight reports. One warning lists
  // the first five and sums up the other three as "and 3 more".
  Run(CM_OPENPOV, [](HWND d) {
    Click(d, IDC_IMPORT_START);
    EndWithKey(d, VK_ESCAPE);
  });
  ModalResponder::Get().TakeFileDialogs();
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Could not read these files:\nmissing0.inc (not a readable file)\nmissing1.inc (not a readable file)\n"
            "missing2.inc (not a readable file)\nmissing3.inc (not a readable file)\n"
            "missing4.inc (not a readable file)\nand 3 more");
  EXPECT_EQ(boxes[0].caption, "Warning");
}

}  // namespace
}  // namespace editor::testing
