// New, Open, Merge, Save and Save As chosen in the menu, as a table of
// scenarios (the command, the answers to its question and dialogs, whether
// the drawing had a name and had changed): the drawing afterwards, its name,
// the view's caption, the untitled flag, Modified, the files written (byte
// for byte what a Save of the expected drawing writes), the status texts in
// order, the boxes shown, and the click waiting in the queue.
#include <gtest/gtest.h>

#include "editor/export/pov05_export.h"
#include "editor/export/pov1_export.h"
#include "editor/export/pov2_export.h"
#include "editor/export/qrt_export.h"
#include "tests/editor/app/command_test_support.h"

namespace editor::testing {
namespace {

// What the drawing holds after the command.
enum class After { Kept, Cleared, Loaded, Merged, Emptied };
// The files a scenario names: the drawing's own name, a new name the dialog
// gives, another drawing, and a file that is not a drawing.
enum class File { None, Current, Fresh, Other, Junk, NoName };

struct Scenario {
  const char* name;
  UINT id;
  bool untitled, modified;  // before the command
  int question;             // the answer to "Do you wish to save?", 0: not asked
  int dialog;               // IDOK or IDCANCEL for the file dialog, 0: not shown
  File chosen;              // what the dialog gives on OK
  int overwrite;            // the answer to "File already exists", 0: not asked
  After after;
  File nameAfter;
  int untitledAfter, modifiedAfter;
  File written;  // the file that then holds the drawing as it was, or None
  std::vector<std::string> status;
  bool clickGone;
};

class FileCommands : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    current = Scratch("current.3d"), fresh = Scratch("fresh.3d"), other = Scratch("other.3d"),
    junk = Scratch("junk.3d");
  }
  std::string Path(File f) const {
    switch (f) {
      case File::Current: return current;
      case File::Fresh: return fresh;
      case File::Other: return other;
      case File::Junk: return junk;
      case File::NoName: return "noname.3d";
      case File::None: break;
    }
    return {};
  }
  // The drawing as it was, another drawing with its own walls, and what a
  // merge of the two gives.
  std::unique_ptr<TDrawing> First() {
    return Sample([&](TDrawing& d) {
      d.Walls = drawing().Walls;
      AddSample(d, 1);
    });
  }
  std::unique_ptr<TDrawing> Second() {
    return Sample([&](TDrawing& d) {
      d.Walls = drawing().Walls;
      PaintWalls(d, RGB(1, 200, 3));
      AddSample(d, 2);
    });
  }
  std::unique_ptr<TDrawing> Expected(After after) {
    switch (after) {
      case After::Kept: return First();
      case After::Loaded: return Second();
      case After::Merged:
        return Sample([&](TDrawing& d) {
          d.Walls = drawing().Walls;
          AddSample(d, 1);
          // The file's objects selected, their textures after the drawing's,
          // and its walls.
          AddSample(d, 2, 1);
          PaintWalls(d, RGB(1, 200, 3));
        });
      case After::Cleared:
      case After::Emptied: return Sample([&](TDrawing& d) { d.Walls = drawing().Walls; });
    }
    return nullptr;
  }

  std::string current, fresh, other, junk;
};

TEST_F(FileCommands, DoWhatTheirAnswersSay) {
  using S = std::vector<std::string>;
  const S reading = {"Reading file", "Ready"}, saving = {"Saving", "Ready"}, merging = {"Merging file", "Ready"};
  const std::vector<Scenario> scenarios = {
      // New: the question only for a changed drawing; a name asked for when
      // it has none; the new drawing is untitled.
      {"New, unchanged", CM_FILENEW, false, false, 0, 0, File::None, 0, After::Cleared, File::NoName, 1, 0,
       File::None, {}, false},
      {"New, No", CM_FILENEW, false, true, IDNO, 0, File::None, 0, After::Cleared, File::NoName, 1, 0, File::None,
       {}, false},
      {"New, Cancel", CM_FILENEW, false, true, IDCANCEL, 0, File::None, 0, After::Kept, File::Current, 0, 1,
       File::None, {}, false},
      {"New, Yes, named", CM_FILENEW, false, true, IDYES, 0, File::None, 0, After::Cleared, File::NoName, 1, 0,
       File::Current, {}, false},
      {"New, Yes, a name", CM_FILENEW, true, true, IDYES, IDOK, File::Fresh, 0, After::Cleared, File::NoName, 1, 0,
       File::Fresh, {}, false},
      {"New, Yes, the name cancelled", CM_FILENEW, true, true, IDYES, IDCANCEL, File::None, 0, After::Kept,
       File::NoName, 1, 1, File::None, {}, false},
      {"New, Yes, an existing name not replaced", CM_FILENEW, true, true, IDYES, IDOK, File::Other, IDNO,
       After::Kept, File::NoName, 1, 1, File::None, {}, false},
      // Open: the question first for a changed drawing; the untitled flag
      // only from a drawing that loaded.
      {"Open", CM_FILEOPEN, true, false, 0, IDOK, File::Other, 0, After::Loaded, File::Other, 0, 0, File::None,
       reading, true},
      {"Open, cancelled", CM_FILEOPEN, true, false, 0, IDCANCEL, File::None, 0, After::Kept, File::NoName, 1, 0,
       File::None, {}, true},
      {"Open, changed, Cancel", CM_FILEOPEN, false, true, IDCANCEL, 0, File::None, 0, After::Kept, File::Current, 0,
       1, File::None, {}, true},
      {"Open, changed, No", CM_FILEOPEN, false, true, IDNO, IDOK, File::Other, 0, After::Loaded, File::Other, 0, 0,
       File::None, reading, true},
      {"Open, changed, Yes", CM_FILEOPEN, false, true, IDYES, IDOK, File::Other, 0, After::Loaded, File::Other, 0, 0,
       File::Current, reading, true},
      {"Open of a file that is not a drawing", CM_FILEOPEN, false, false, 0, IDOK, File::Junk, 0, After::Emptied,
       File::Junk, 1, 0, File::None, reading, true},
      // Merge: the objects added, the name and the untitled flag kept.
      {"Merge", CM_MERGE, true, false, 0, IDOK, File::Other, 0, After::Merged, File::NoName, 1, 1, File::None,
       merging, true},
      {"Merge, named", CM_MERGE, false, false, 0, IDOK, File::Other, 0, After::Merged, File::Current, 0, 1,
       File::None, merging, true},
      {"Merge, cancelled", CM_MERGE, true, true, 0, IDCANCEL, File::None, 0, After::Kept, File::NoName, 1, 1,
       File::None, {}, true},
      // Save: a name asked for while untitled, never a file replaced unasked.
      {"Save, named", CM_FILESAVE, false, true, 0, 0, File::None, 0, After::Kept, File::Current, 0, 0, File::Current,
       saving, true},
      {"Save, a name", CM_FILESAVE, true, true, 0, IDOK, File::Fresh, 0, After::Kept, File::Fresh, 0, 0, File::Fresh,
       saving, true},
      {"Save, cancelled", CM_FILESAVE, true, true, 0, IDCANCEL, File::None, 0, After::Kept, File::NoName, 1, 1,
       File::None, {}, true},
      {"Save, an existing name not replaced", CM_FILESAVE, true, true, 0, IDOK, File::Other, IDNO, After::Kept,
       File::NoName, 1, 1, File::None, {}, true},
      {"Save, an existing name replaced", CM_FILESAVE, true, true, 0, IDOK, File::Other, IDYES, After::Kept,
       File::Other, 0, 0, File::Other, saving, true},
      // Save As: always a name; the untitled flag as it was.
      {"Save As", CM_FILESAVEAS, true, true, 0, IDOK, File::Fresh, 0, After::Kept, File::Fresh, 1, 0, File::Fresh,
       saving, true},
      {"Save As, named", CM_FILESAVEAS, false, false, 0, IDOK, File::Fresh, 0, After::Kept, File::Fresh, 0, 0,
       File::Fresh, saving, true},
      {"Save As, cancelled", CM_FILESAVEAS, false, true, 0, IDCANCEL, File::None, 0, After::Kept, File::Current, 0, 1,
       File::None, {}, true},
      {"Save As, an existing name not replaced", CM_FILESAVEAS, false, true, 0, IDOK, File::Other, IDNO,
       After::Kept, File::Current, 0, 1, File::None, {}, true},
      {"Save As, an existing name replaced", CM_FILESAVEAS, false, true, 0, IDOK, File::Other, IDYES, After::Kept,
       File::Other, 0, 0, File::Other, saving, true},
  };
  auto& responder = ModalResponder::Get();
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // The files as each scenario finds them.
    fs::remove(current);
    fs::remove(fresh);
    ASSERT_EQ(Second()->Save(other.c_str(), 1), 1);
    std::ofstream(junk, std::ios::binary) << "not a drawing at all";
    const std::vector<unsigned char> otherBytes = Bytes(other);

    TEditorFrame& f = *frame();
    drawing().Clear();
    while (drawing().TextureBitmapCount > 0) drawing().DeleteTextureBitmap(1);
    AddSample(drawing(), 1);
    drawing().Modified = s.modified ? 1 : 0;
    f.Untitled = s.untitled ? 1 : 0;
    f.SetDrawingName(s.untitled ? "noname.3d" : current);
    f.RetitleView("Modeler ::");
    f.Options.XYTurning = 1;
    const std::vector<unsigned char> before = SavedBytes(drawing());
    if (s.question) responder.AnswerMessageBox(s.question);
    if (s.dialog) responder.AnswerFileDialog(s.dialog == IDOK, Path(s.chosen));
    if (s.overwrite) responder.AnswerMessageBox(s.overwrite);
    TakeStatus();

    // The menu posts the command; a click comes after it.
    ASSERT_TRUE(platform::testing::ChooseMenuItem(f.HWindow, s.id));
    PostClick();
    const bool clickCame = ClickCameThrough();

    // The boxes, in order.
    std::vector<std::string> expectedBoxes;
    if (s.question) expectedBoxes.push_back("Do you wish to save?");
    if (s.overwrite) expectedBoxes.push_back("File already exists , overwrite ?");
    if (s.chosen == File::Junk) expectedBoxes.push_back("\n\nFile is not a 3-D daxel file");
    std::vector<std::string> shown;
    for (const auto& box : responder.TakeMessageBoxes()) {
      shown.push_back(box.text);
      if (box.text == "Do you wish to save?") {
        EXPECT_EQ(box.caption, (s.untitled ? std::string("noname.3d") : current) + " : Drawing has changed");
      }
      if (box.text == "File already exists , overwrite ?") {
        EXPECT_EQ(box.caption, "Warning");
        EXPECT_EQ(box.style, UINT(MB_YESNO | MB_ICONEXCLAMATION));
      }
    }
    EXPECT_EQ(shown, expectedBoxes);
    const auto dialogs = responder.TakeFileDialogs();
    ASSERT_EQ(dialogs.size(), s.dialog ? 1u : 0u);
    if (s.dialog) {
      const bool saves = s.id == CM_FILESAVE || s.id == CM_FILESAVEAS || s.id == CM_FILENEW;
      EXPECT_EQ(dialogs[0].request.save, saves);
      EXPECT_EQ(dialogs[0].request.filePattern, "*.3d");
      EXPECT_EQ(dialogs[0].request.defaultExtension, "*.3d");
      EXPECT_EQ(dialogs[0].request.owner, f.HWindow);
    }

    // The drawing, its name, caption and flags.
    EXPECT_EQ(SavedBytes(drawing()), SavedBytes(*Expected(s.after)));
    const std::string name = Path(s.nameAfter);
    EXPECT_EQ(f.Options.DrawingName, name);
    EXPECT_EQ(Text(view().HWindow), "Modeler ::" + name);
    EXPECT_EQ(f.Untitled, s.untitledAfter);
    EXPECT_EQ(drawing().Modified, s.modifiedAfter);
    // Turning stops whenever the drawing was replaced or added to.
    const bool stops = s.after != After::Kept;
    EXPECT_EQ(f.Options.XYTurning, stops ? 0 : 1);
    f.Options.XYTurning = 0;

    // The files: the one written holds the drawing as it was; no other
    // changed.
    for (File file : {File::Current, File::Fresh, File::Other}) {
      const std::string path = Path(file);
      if (file == s.written) {
        EXPECT_EQ(Bytes(path), before) << path;
      } else if (file == File::Other) {
        EXPECT_EQ(Bytes(path), otherBytes);
      } else {
        EXPECT_FALSE(fs::exists(path)) << path;
      }
    }
    EXPECT_EQ(TakeStatus(), s.status);
    EXPECT_EQ(!clickCame, s.clickGone);
  }
}

TEST_F(FileCommands, AfterAFailedOpenSaveAsksForANameInsteadOfWritingOverTheFile) {
  std::ofstream(junk, std::ios::binary) << "a file of some other program";
  ModalResponder::Get().AnswerFileDialog(true, junk);
  ASSERT_TRUE(Choose(CM_FILEOPEN));
  ModalResponder::Get().TakeMessageBoxes();
  ModalResponder::Get().TakeFileDialogs();
  drawing().AddPoint(1, 2, 3, {}, 0);
  ModalResponder::Get().AnswerFileDialog(false);
  ASSERT_TRUE(Choose(CM_FILESAVE));
  EXPECT_EQ(ModalResponder::Get().TakeFileDialogs().size(), 1u);
  std::ifstream in(junk);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file of some other program");
}

TEST_F(FileCommands, PathsOfAnyLengthAreKeptWhole) {
  // A folder path far longer than the drawing name's old 150 characters.
  std::string folder = Scratch("");
  while (folder.size() < 600) folder += "/a-rather-long-folder-name-" + std::to_string(folder.size());
  fs::create_directories(folder);
  const std::string path = folder + "/drawing.3d";
  fs::remove(path);
  AddSample(drawing(), 1);
  ModalResponder::Get().AnswerFileDialog(true, path);
  ASSERT_TRUE(Choose(CM_FILESAVEAS));
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(frame()->Options.DrawingName, path);
  EXPECT_EQ(WholeText(view().HWindow), "Modeler ::" + path);
  EXPECT_EQ(Bytes(path), SavedBytes(drawing()));
  // The save question names it whole too.
  drawing().AddPoint(1, 2, 3, {}, 0);
  ModalResponder::Get().AnswerMessageBox(IDCANCEL);
  ASSERT_TRUE(Choose(CM_FILENEW));
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, path + " : Drawing has changed");
}

}  // namespace
}  // namespace editor::testing

namespace editor::testing {
namespace {

TEST_F(FileCommands, TheExportsWriteWhatTheirExporterWritesAndCancelWritesNothing) {
  struct Row {
    UINT id;
    const char* status;
    bool (*exporter)(const char*, const TDrawing&);
  };
  const Row rows[] = {{CM_EXPORTQRT, "export Qrt", editor::exports::ExportQrt},
                      {CM_EXPORTPOV05, "export pov-dat", editor::exports::ExportPov05},
                      {CM_EXPORTPOV1, "export pov-dat", editor::exports::ExportPov1},
                      {CM_EXPORTPOV2, "export pov-dat", editor::exports::ExportPov2}};
  AddSample(drawing(), 1);
  drawing().Modified = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const std::string chosen = Scratch("chosen.scene"), expected = Scratch("expected.scene");
    fs::remove(chosen);
    ModalResponder::Get().AnswerFileDialog(false);
    ASSERT_TRUE(Choose(row.id));
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_EQ(TakeStatus(), (std::vector<std::string>{row.status, "Ready"}));
    ModalResponder::Get().AnswerFileDialog(true, chosen);
    ASSERT_TRUE(Choose(row.id));
    ASSERT_TRUE(row.exporter(expected.c_str(), drawing()));
    EXPECT_EQ(Bytes(chosen), Bytes(expected));
    EXPECT_EQ(TakeStatus(), (std::vector<std::string>{row.status, "Ready"}));
    const auto dialogs = ModalResponder::Get().TakeFileDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[1].request.save);
    EXPECT_EQ(drawing().Modified, 0);
  }
}

}  // namespace
}  // namespace editor::testing

namespace editor::testing {
namespace {

TEST_F(FileCommands, MergedObjectsAndWallsNameTheirOwnPicturesAfterTheDrawings) {
  // The file's objects and floor use its first texture bitmap, id 7; in the
  // drawing, which holds two of its own, that picture is the third, id 9.
  const auto file = Sample([](TDrawing& d) {
    AddSample(d, 2);
    d.Walls.UseFloor = 1;
    d.Walls.FloorAttributes.Texture = 7;
  });
  ASSERT_EQ(file->Save(other.c_str(), 1), 1);
  AddSample(drawing(), 1);
  ModalResponder::Get().AnswerFileDialog(true, other);
  ASSERT_TRUE(Choose(CM_MERGE));
  ModalResponder::Get().TakeFileDialogs();
  ASSERT_EQ(drawing().TextureBitmapCount, 4);
  EXPECT_STREQ(drawing().TextureBitmapList[3]->Name, "tex20");
  EXPECT_EQ(drawing().BarList[1]->Attributes.Texture, 7);
  EXPECT_EQ(drawing().BarList[2]->Attributes.Texture, 9);
  EXPECT_EQ(drawing().LinesList[2]->Attributes.Texture, 9);
  EXPECT_EQ(drawing().Walls.FloorAttributes.Texture, 9);
}

}  // namespace
}  // namespace editor::testing
