// The editor's own saves (the cut buffer, the hand-off file, the autosave)
// and merges never count as saving the drawing: after each, File > Exit
// still asks.  And after command 122 has closed the children, no command of
// the File, Edit, Options, Objects and Help menus reaches one.
#include <gtest/gtest.h>

#include "editor/app/options_file.h"
#include "tests/editor/app/command_test_support.h"
#include "winapi/help.h"

namespace editor::testing {
namespace {

class OwnSaves : public CommandTest {
 protected:
  void TearDown() override {
    CommandTest::TearDown();
    for (const char* f : {"temp.cut", "temp.$$$", "noname.bak", app::kOptionsFileName}) fs::remove_all(f);
  }
  // Exit, answered with Cancel: whether the question came.
  bool ExitAsks() {
    ModalResponder::Get().AnswerMessageBox(IDCANCEL);
    EXPECT_TRUE(Choose(CM_EXIT));
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    return !boxes.empty() && boxes.back().text == "Do you wish to save?";
  }
};

TEST_F(OwnSaves, AfterEachExitStillAsks) {
  const std::string other = Scratch("other.3d");
  {
    const auto d = Sample([](TDrawing& s) { AddSample(s, 2); });
    ASSERT_EQ(d->Save(other.c_str(), 1), 1);
  }
  // An autosave every five ticks, as a daxel.ini may ask.
  {
    TOptions o = frame()->Options;
    o.AutosaveInterval = 5;
    ofpstream os(app::kOptionsFileName);
    app::WriteOptions(os, o);
    ASSERT_TRUE(os.close());
  }
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Step> steps = {
      {"Copy", [&] { ASSERT_TRUE(Choose(CM_EDITCOPY)); }},
      {"Cut", [&] { ASSERT_TRUE(Choose(CM_EDITCUT)); }},
      {"Paste", [&] { ASSERT_TRUE(Choose(CM_EDITPASTE)); }},
      {"Merge",
       [&] {
         ModalResponder::Get().AnswerFileDialog(true, other);
         ASSERT_TRUE(Choose(CM_MERGE));
         ModalResponder::Get().TakeFileDialogs();
       }},
      {"Run Ray-tracer",
       [&] {
         ASSERT_TRUE(Choose(CM_RUNTRACER));
         ModalResponder::Get().TakeMessageBoxes();  // no trace beside this test
       }},
      {"an autosave",
       [&] {
         ASSERT_TRUE(Choose(CM_LOADOPTIONS));
         AdvanceTime(500);
         ASSERT_TRUE(fs::exists("noname.bak"));
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    app.reset();
    Start();
    for (UINT id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_EDITDELETE})
      EnableMenuItem(GetMenu(frame()->HWindow), id, MF_BYCOMMAND | MF_ENABLED);
    AddSample(drawing(), 1, 1);
    ASSERT_EQ(drawing().Modified, 1);
    if (std::string(step.name) == "Paste") {
      ASSERT_TRUE(Choose(CM_EDITCOPY));
    }
    step.run();
    EXPECT_EQ(drawing().Modified, 1);
    EXPECT_TRUE(ExitAsks());
  }
}

TEST_F(OwnSaves, AMergeOrPasteThatBringsNothingLeavesAnUnchangedDrawingUnchanged) {
  const std::string empty = Scratch("empty.3d");
  {
    const auto d = Sample([&](TDrawing& s) { s.Walls = drawing().Walls; });
    ASSERT_EQ(d->Save(empty.c_str(), 1), 1);
  }
  AddSample(drawing(), 1);
  for (UINT id : {CM_EDITCOPY, CM_EDITPASTE})
    EnableMenuItem(GetMenu(frame()->HWindow), id, MF_BYCOMMAND | MF_ENABLED);
  // A buffer of nothing selected holds only the drawing's own textures.
  ASSERT_TRUE(Choose(CM_EDITCOPY));
  drawing().Modified = 0;
  ModalResponder::Get().AnswerFileDialog(true, empty);
  ASSERT_TRUE(Choose(CM_MERGE));
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(drawing().Modified, 0);
  ASSERT_TRUE(Choose(CM_EDITPASTE));
  EXPECT_EQ(drawing().Modified, 0);
  EXPECT_EQ(drawing().TextureBitmapCount, 2);
  ASSERT_TRUE(Choose(CM_EXIT));
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
}

TEST_F(OwnSaves, NoCommandReachesAChildAfterCommand122) {
  AddSample(drawing(), 1, 1);
  ModalResponder::Get().AnswerMessageBox(IDNO);
  SendMessage(frame()->HWindow, WM_COMMAND, CM_CLOSEDRAWING, 0);
  ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(frame()->PerspectiveView, nullptr);
  ASSERT_EQ(frame()->StatusBar, nullptr);
  for (UINT id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_EDITDELETE})
    EnableMenuItem(GetMenu(frame()->HWindow), id, MF_BYCOMMAND | MF_ENABLED);
  // Every command of these menus, with every question left at its default
  // and every dialog cancelled; the sanitizers watch the freed children.
  const UINT ids[] = {CM_FILENEW,     CM_FILEOPEN,     CM_MERGE,         CM_FILESAVE,      CM_FILESAVEAS,
                      CM_RUNRENDERER, CM_RUNTRACER,    CM_PRINT,         CM_PRINTERSETUP,  CM_SELECTCOLOR,
                      CM_EDITCOPY,    CM_EDITCUT,      CM_EDITPASTE,     CM_EDITDELETE,    CM_SAVEOPTIONS,
                      CM_LOADOPTIONS, CM_REMOVEBARS,   CM_REMOVETAGS2,   CM_SHOWBARS,      CM_SHOWDISCS,
                      CM_SHOWSELECTED, CM_CHANGESELECTEDONLY, CM_HELPINDEX, CM_HELPUSINGHELP, CM_NOTIMPLEMENTED,
                      CM_ABOUT,       CM_SAVEBMP,      CM_RUNPOVRAY,     CM_EXPORTPOV2};
  // No POV-Ray to start, and its scene in the test's folder.
  std::strcpy(frame()->Options.PovDirectory, Scratch("nopov").c_str());
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nowhere", 1);
  for (UINT id : ids) {
    if (id == CM_ABOUT)
      ModalResponder::Get().DriveNextDialog([](HWND d) { SendMessage(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); });
    SendMessage(frame()->HWindow, WM_COMMAND, id, 0);
    ProcessMessages();
  }
  platform::testing::CloseHelpWindow();
  auto& responder = ModalResponder::Get();
  responder.TakeMessageBoxes();
  responder.TakeFileDialogs();
  responder.TakeColorDialogs();
  responder.TakeDialogs();
  EXPECT_EQ(frame()->ChildList().size(), 0u);
  setenv("PATH", path.c_str(), 1);
  fs::remove_all(app::kOptionsFileName);
}

}  // namespace
}  // namespace editor::testing
