// The editor's start-up under the virtual clock: the frame and its seven
// children in their order, places, titles and states, the panel active with
// the focus, the scroll bars, the status texts once the loop waits, the
// accelerators, an ignored command line, and the timer's Retry/Cancel box.
#include <gtest/gtest.h>

#include "bwcc/bwcc.h"
#include "tests/editor/app/frame_test_support.h"
#include "winapi/timers.h"

namespace editor::testing {
namespace {

class Startup : public EditorTest {};

RECT Outer(HWND child, HWND parent) {
  RECT r;
  GetWindowRect(child, &r);
  POINT p{r.left, r.top};
  ScreenToClient(parent, &p);
  return {p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
}

TEST_F(Startup, MakesTheFrameAndItsChildrenInTheirOrderPlacesAndStates) {
  TEditorFrame& f = *frame();
  EXPECT_EQ(Text(f.HWindow), "VR daxel for windows");
  EXPECT_STREQ(app->Name, "VR Daxel");
  RECT client;
  GetClientRect(f.HWindow, &client);
  EXPECT_EQ(client.right, 752);
  EXPECT_EQ(client.bottom, 504);
  EXPECT_NE(GetMenu(f.HWindow), nullptr);
  EXPECT_NE(app->HAccTable, nullptr);

  struct Child {
    TWindowsObject* object;
    const char* title;
    RECT outer;
    bool iconic;
  };
  // In the order they were made; the status bar comes last, made anew by
  // the resize that creation sends after the set-up.
  const std::vector<Child> children = {
      {f.PerspectiveView, "Modeler ::noname.3d", {1, 20, 551, 445}, false},
      {f.XYView, "EditOrthoXY ::noname.3d", {}, true},
      {f.ZYView, "EditOrthoZY ::noname.3d", {}, true},
      {f.ZXView, "EditOrthoZX ::noname.3d", {}, true},
      {f.ImageViewer, "Viewer", {550, 350, 750, 500}, false},
      {f.ControlPanel, "Controls", {550, 20, 732, 341}, false},
      {f.StatusBar, "status", {0, 0, 752, 20}, false},
  };
  // The client object is not in the frame's child list.
  ASSERT_EQ(f.ChildList().size(), children.size());
  for (std::size_t k = 0; k < children.size(); ++k) {
    const Child& c = children[k];
    SCOPED_TRACE(c.title);
    EXPECT_EQ(f.ChildList()[k], c.object);
    ASSERT_NE(c.object->HWindow, nullptr);
    EXPECT_EQ(Text(c.object->HWindow), c.title);
    EXPECT_EQ(IsIconic(c.object->HWindow) != 0, c.iconic);
    if (!c.iconic) {
      const RECT r = Outer(c.object->HWindow, f.HWindow);
      EXPECT_EQ(r.left, c.outer.left);
      EXPECT_EQ(r.top, c.outer.top);
      EXPECT_EQ(r.right, c.outer.right);
      EXPECT_EQ(r.bottom, c.outer.bottom);
    }
  }
  // The views keep their restored size for when they are opened.
  EXPECT_EQ(f.XYView->Attr.W, 350);
  EXPECT_EQ(f.XYView->Attr.H, 210);
  EXPECT_EQ(f.XYView->Iconic, 1);
  ASSERT_NE(f.GetClient(), nullptr);
  EXPECT_EQ(f.GetClient()->HWindow, nullptr);
}

TEST_F(Startup, LeavesThePanelActiveWithTheFocusAndTheStatusTextsSet) {
  TEditorFrame& f = *frame();
  EXPECT_EQ(f.ActiveChild, f.ControlPanel);
  EXPECT_EQ(GetFocus(), f.ControlPanel->HWindow);
  EXPECT_EQ(f.ControlPanel->Drawing, f.Drawing);
  EXPECT_EQ(f.ControlPanel->Menu, GetMenu(f.HWindow));
  EXPECT_EQ(f.ControlPanel->ZoomBar->GetPosition(), 50);
  EXPECT_EQ(f.ControlPanel->ZposBar->GetPosition(), 5);
  EXPECT_EQ(f.Ticking, 1);
  EXPECT_EQ(f.TimerInterval, 100);
  // Once the loop waits: the edit mode survives the resize that creation
  // sends after the set-up.
  AdvanceTime(1);
  EXPECT_EQ(Field(1), "Ready 1");
  EXPECT_EQ(Field(2), "");
  EXPECT_EQ(Field(3), "Edit");
  // The panel's caption shows active, the perspective view's inactive.
  const platform::Surface shown = platform::ComposeWindow(f.HWindow);
  EXPECT_EQ(shown.Get(600, 25), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(shown.Get(30, 25), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(Startup, SetsTheDefaultsOfTheFrameAndTheDrawing) {
  const TEditorFrame& f = *frame();
  EXPECT_STREQ(f.Options.DrawingName, "noname.3d");
  EXPECT_EQ(f.Options.DrawType, 3);
  EXPECT_EQ(f.Options.AutosaveInterval, 100000);
  EXPECT_STREQ(f.Options.ProgramsDirectory, "\\daxel");
  EXPECT_EQ(f.Untitled, 1);
  EXPECT_EQ(f.EditMode, 1);
  EXPECT_EQ(f.BolType, 131);
  EXPECT_EQ(f.AxisPoint.z, 10.01);
  EXPECT_EQ(f.CurrentColor, 0x00FFFFFFu);
  EXPECT_EQ(f.CurrentAttributes.Roughness, 10);
  EXPECT_FLOAT_EQ(f.CurrentAttributes.Diffusity, 0.9f);
  // The capacities reach the drawing in its constructor's order.
  EXPECT_EQ(f.Drawing->PointCapacity, 5325);
  EXPECT_EQ(f.Drawing->BarCapacity, 6500);
  EXPECT_EQ(f.Drawing->BitmapCapacity, 3250);
  EXPECT_EQ(f.Drawing->TriangleCapacity, 6000);
  EXPECT_EQ(f.Drawing->DiscCapacity, 2300);
  EXPECT_EQ(f.Drawing->TextureBitmapCapacity, 1250);
  const TWalls& w = f.Drawing->Walls;
  EXPECT_EQ(w.UseFloor + w.UseSky + w.UseBack + w.UseLeft + w.UseRight, 0);
  EXPECT_EQ(w.FloorColor, 0x00C8B4C8u);
  EXPECT_EQ(w.SkyColor, 0x00FFD2D2u);
  EXPECT_EQ(w.BackAttributes.Mapping, 1);
  EXPECT_EQ(w.RightAttributes.Mapping, 2);
  EXPECT_EQ(w.SkyAttributes.Roughness, 10);
  EXPECT_EQ(f.Drawing->Modified, 0);
}

TEST_F(Startup, IgnoresACommandLine) {
  const std::string path = Scratch("given.3d");
  {
    std::unique_ptr<TDrawing> d(NewDrawing());
    d->AddPoint(1, 2, 3, {}, 0);
    ASSERT_EQ(d->Save(path.c_str(), 1), 1);
  }
  app.reset();
  Start(path.c_str());
  EXPECT_STREQ(frame()->Options.DrawingName, "noname.3d");
  EXPECT_EQ(drawing().PointCount, 0);
  EXPECT_EQ(Text(view().HWindow), "Modeler ::noname.3d");
}

TEST(StartupTimer, RetriesUntilTheTimerIsMadeAndQuitsOnCancel) {
  auto& responder = ModalResponder::Get();
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancel" : "retry");
    platform::testing::FailNextSetTimers(3);
    responder.AnswerMessageBox(IDRETRY);
    responder.AnswerMessageBox(IDRETRY);
    responder.AnswerMessageBox(cancel ? IDCANCEL : IDRETRY);
    TEditorApp app(kEditorAppName, platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
    app.InitInstance();
    const auto boxes = responder.TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& box : boxes) {
      EXPECT_EQ(box.kind, platform::MessageBoxKind::Bwcc);
      EXPECT_EQ(box.text, "Could not Create Timer");
      EXPECT_EQ(box.caption, "VA rozi");
      EXPECT_EQ(box.style, UINT(MB_RETRYCANCEL));
    }
    auto* f = dynamic_cast<TEditorFrame*>(app.MainWindow);
    ASSERT_NE(f, nullptr);
    // The set-up goes on either way; after Cancel the loop ends at once.
    EXPECT_EQ(f->Ticking, 1);
    MSG quit;
    EXPECT_EQ(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0, cancel);
    // The timer ticks after the fourth try only.
    f->Options.AutosaveCounter = 0;
    AdvanceTime(300);
    EXPECT_EQ(f->Options.AutosaveCounter, cancel ? 0 : 3);
  }
}

}  // namespace
}  // namespace editor::testing
