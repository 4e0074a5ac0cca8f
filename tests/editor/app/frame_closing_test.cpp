// The save question, over the three ways out (File > Exit, command 122 and
// the system menu's Close) and every answer: a drawing that had not
// changed, Yes with a name, Yes without one (the name dialog's OK and
// Cancel), No and Cancel; and the frame after command 122 has closed the
// children.
#include <gtest/gtest.h>

#include "tests/editor/app/frame_test_support.h"

namespace editor::testing {
namespace {

enum class Route { Exit, CloseDrawing, SystemMenu };
enum class Answer { Unchanged, YesNamed, YesNameOk, YesNameCancel, No, Cancel };

const char* RouteName(Route r) {
  return r == Route::Exit ? "File > Exit" : r == Route::CloseDrawing ? "command 122" : "the system menu";
}

class Closing : public EditorTest {
 protected:
  bool QuitPosted() {
    MSG quit;
    return PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
  }
  void Take(Route route) {
    switch (route) {
      case Route::Exit: ASSERT_TRUE(Choose(CM_EXIT)); break;
      case Route::CloseDrawing: SendMessage(frame()->HWindow, WM_COMMAND, CM_CLOSEDRAWING, 0); break;
      case Route::SystemMenu: SendMessage(frame()->HWindow, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    }
    ProcessMessages();
  }
};

TEST_F(Closing, AsksAndDoesWhatTheAnswerSays) {
  struct Expect {
    bool saved;     // the drawing written under its (new) name
    bool children;  // the children are still there
    bool quit;      // the loop ends
    bool frame;     // the frame is still there
  };
  auto expected = [](Route route, Answer answer) -> Expect {
    const bool goes = answer != Answer::Cancel && answer != Answer::YesNameCancel;
    const bool saved = answer == Answer::YesNamed || answer == Answer::YesNameOk;
    if (route == Route::SystemMenu) return {saved, goes ? false : true, goes, !goes};
    // Exit and 122 keep the children of a drawing that had not changed;
    // only Exit quits.
    const bool shut = goes && answer != Answer::Unchanged;
    return {saved, !shut, route == Route::Exit && goes, true};
  };
  auto& responder = ModalResponder::Get();
  for (Route route : {Route::Exit, Route::CloseDrawing, Route::SystemMenu}) {
    for (Answer answer : {Answer::Unchanged, Answer::YesNamed, Answer::YesNameOk, Answer::YesNameCancel, Answer::No,
                          Answer::Cancel}) {
      SCOPED_TRACE(std::string(RouteName(route)) + ", answer " + std::to_string(int(answer)));
      app.reset();
      Start();
      TEditorFrame& f = *frame();
      const std::string named = Scratch("named.3d"), chosen = Scratch("chosen.3d");
      fs::remove(named);
      fs::remove(chosen);
      if (answer != Answer::Unchanged) drawing().AddPoint(1, 2, 3, {}, RGB(1, 2, 3));
      if (answer == Answer::YesNamed) {
        std::strcpy(f.Options.DrawingName, named.c_str());
        f.Untitled = 0;
      }
      const std::string caption = std::string(f.Options.DrawingName) + " : Drawing has changed";
      if (answer != Answer::Unchanged)
        responder.AnswerMessageBox(answer == Answer::No ? IDNO : answer == Answer::Cancel ? IDCANCEL : IDYES);
      if (answer == Answer::YesNameOk) responder.AnswerFileDialog(true, chosen);
      if (answer == Answer::YesNameCancel) responder.AnswerFileDialog(false);

      Take(route);

      const auto boxes = responder.TakeMessageBoxes();
      if (answer == Answer::Unchanged) {
        EXPECT_TRUE(boxes.empty());
      } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, platform::MessageBoxKind::Bwcc);
        EXPECT_EQ(boxes[0].text, "Do you wish to save?");
        EXPECT_EQ(boxes[0].caption, caption);
        EXPECT_EQ(boxes[0].style, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
      }
      const auto dialogs = responder.TakeFileDialogs();
      if (answer == Answer::YesNameOk || answer == Answer::YesNameCancel) {
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_TRUE(dialogs[0].request.save);
        EXPECT_EQ(dialogs[0].request.filePattern, "*.3d");
        EXPECT_EQ(dialogs[0].request.defaultExtension, "*.3d");
      } else {
        EXPECT_TRUE(dialogs.empty());
      }

      const Expect e = expected(route, answer);
      const std::string file = answer == Answer::YesNameOk ? chosen : named;
      EXPECT_EQ(fs::exists(file), e.saved);
      EXPECT_EQ(QuitPosted(), e.quit);
      ASSERT_EQ(frame() != nullptr, e.frame);
      if (!e.frame) continue;
      EXPECT_EQ(f.PerspectiveView != nullptr, e.children);
      EXPECT_EQ(f.StatusBar != nullptr, e.children);
      EXPECT_EQ(f.ChildList().size(), e.children ? 7u : 0u);
      EXPECT_EQ(f.Ticking, e.children ? 1 : 0);
      if (answer == Answer::YesNameCancel) {
        // Cancelling the name keeps the editor and the unsaved drawing.
        EXPECT_EQ(f.Untitled, 1);
        EXPECT_EQ(drawing().Modified, 1);
      }
      if (e.saved) {
        EXPECT_STREQ(f.Options.DrawingName, file.c_str());
        EXPECT_EQ(f.Untitled, 0);
        EXPECT_EQ(drawing().Modified, 0);
      }
    }
  }
}

TEST_F(Closing, YesRetitlesTheViewOnExitAndTheFrameOnClose) {
  const std::string chosen = Scratch("retitled.3d");
  auto& responder = ModalResponder::Get();
  // Exit retitles the view before it shuts the children down; the view's
  // title is seen through a drawing that cannot be written, which keeps
  // the children.
  fs::create_directories(chosen);
  drawing().AddPoint(1, 2, 3, {}, 0);
  responder.AnswerMessageBox(IDYES);
  responder.AnswerFileDialog(true, chosen);
  Take(Route::Exit);
  EXPECT_FALSE(QuitPosted());
  ASSERT_NE(frame()->PerspectiveView, nullptr);
  EXPECT_EQ(Text(view().HWindow), "Modeler :: " + chosen);
  EXPECT_EQ(Text(frame()->HWindow), "VR daxel for windows");
  responder.TakeMessageBoxes();  // the drawing's own report of the failed save
  responder.TakeFileDialogs();
  // The system menu's Close retitles the frame.
  frame()->Untitled = 1;
  std::strcpy(frame()->Options.DrawingName, "noname.3d");
  responder.AnswerMessageBox(IDYES);
  responder.AnswerFileDialog(true, chosen);
  EXPECT_FALSE(frame()->CanClose());
  EXPECT_EQ(Text(frame()->HWindow), "Modeler :: " + chosen);
  responder.TakeMessageBoxes();
  responder.TakeFileDialogs();
  fs::remove(chosen);
}

TEST_F(Closing, AFrameWithoutItsChildrenGoesOnSafely) {
  // Command 122, No: the children are gone.  Nothing the frame does later
  // may reach them (the sanitizers watch the freed objects).
  drawing().AddBar(0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, {}, RGB(200, 0, 0));
  ModalResponder::Get().AnswerMessageBox(IDNO);
  SendMessage(frame()->HWindow, WM_COMMAND, CM_CLOSEDRAWING, 0);
  ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(frame()->ChildList().size(), 0u);
  TEditorFrame& f = *frame();
  f.Options.XYTurning = 1;
  f.Options.AutosaveCounter = f.Options.AutosaveInterval - 2;
  AdvanceTime(500);
  MoveWindow(f.HWindow, 10, 10, 500, 400, TRUE);
  InvalidateRect(f.HWindow, nullptr, TRUE);
  UpdateWindow(f.HWindow);
  for (UINT id : {CM_ROUNDOFF, CM_SPLITBARS, CM_SELECTALL, CM_FLUSHTEXTURES, CM_REMOVEDUPLICATES, CM_TILE})
    SendMessage(f.HWindow, WM_COMMAND, id, 0);
  SendMessage(f.HWindow, WM_ACTIVATE, WA_ACTIVE, 0);
  platform::testing::MouseAt(f.HWindow, 100, 100, platform::testing::Mouse::Move, platform::testing::Button::None);
  ProcessMessages();
  f.RedrawAllViews();
  f.Bend();
  EXPECT_EQ(f.Ticking, 0);
  EXPECT_EQ(drawing().BarCount, 4);  // the commands still act on the drawing
  f.Options.XYTurning = 0;
  // Exit asks again, and No now quits.
  ModalResponder::Get().AnswerMessageBox(IDNO);
  Take(Route::Exit);
  EXPECT_EQ(ModalResponder::Get().TakeMessageBoxes().size(), 1u);
  EXPECT_TRUE(QuitPosted());
}

}  // namespace
}  // namespace editor::testing
