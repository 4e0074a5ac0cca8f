// The class library's windows: creation and set-up order, response tables,
// notifications, class registration, closing and shutting down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owl/application.h"
#include "owl/mdi.h"
#include "testing/desktop.h"
#include "winapi/gdi.h"
#include "winapi/resources.h"

namespace {

// A function-local static collects the handlers' traces for all the tests; each test that checks
// it clears it first.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// WMTimer is virtual, so a derived override is reached through the base table's WM_TIMER entry,
// while CMOne and CMTwo are plain members bound to this class's table.
class TBase : public TWindow {
 public:
  using TWindow::TWindow;
  virtual void WMTimer(TMessage&) { Events().push_back("base timer"); }
  void CMOne(TMessage&) { Events().push_back("base 1"); }
  void CMTwo(TMessage&) { Events().push_back("base 2"); }
  DECLARE_RESPONSE_TABLE(TBase);
};
DEFINE_RESPONSE_TABLE(TBase, TWindow)
  EV_MESSAGE(WM_TIMER, WMTimer)
  EV_COMMAND(1, CMOne)
  EV_COMMAND(2, CMTwo)
END_RESPONSE_TABLE;

// A child with its own window class name that handles notification code 5 itself.
class TControlLike : public TWindow {
 public:
  TControlLike(TWindowsObject* parent, int id) : TWindow(parent, "control") {
    Attr.Id = id;
    Attr.W = 20;
    Attr.H = 20;
  }
  LPSTR GetClassName() override { return const_cast<LPSTR>("TestControl"); }
  void NotifyFive(TMessage&) { Events().push_back("control's own code 5"); }
  DECLARE_RESPONSE_TABLE(TControlLike);
};
// EV_NOTIFY(5) lets the control answer code 5 when its parent receives a WM_COMMAND from it; the
// test expects any other code to reach the parent's EV_CHILD entry instead.
DEFINE_RESPONSE_TABLE(TControlLike, TWindow)
  EV_NOTIFY(5, NotifyFive)
END_RESPONSE_TABLE;

class TDerived : public TBase {
 public:
  TDerived() : TBase(nullptr, "derived") {
    Attr.X = 1;
    Attr.Y = 1;
    Attr.W = 300;
    Attr.H = 200;
    // Only the child object is made here; its window comes later, during the parent's set-up.
    control = new TControlLike(this, 103);
  }
  TControlLike* control;
  // The two entries record whether the control has a window before and after TBase::SetupWindow,
  // which shows that the base set-up creates the children.
  void SetupWindow() override {
    Events().push_back("setup with control window " + std::to_string(control->HWindow != nullptr));
    TBase::SetupWindow();
    Events().push_back("setup after base, control window " + std::to_string(control->HWindow != nullptr));
  }
  void WMSize(TMessage& msg) override {
    TBase::WMSize(msg);
    Events().push_back("size");
  }
  // Because WMTimer is virtual, the WM_TIMER entry in TBase's table calls this override.
  void WMTimer(TMessage&) override { Events().push_back("derived timer"); }
  // CMTwo is not virtual; the entry for command 2 in this class's table is what takes precedence
  // over TBase's entry.
  void CMTwo(TMessage&) { Events().push_back("derived 2"); }
  // HIWORD of wParam is the notification code, so MAKEWPARAM(103, 6) logs code 6.
  void ChildNotice(TMessage& msg) { Events().push_back("child 103 code " + std::to_string(HIWORD(msg.WParam))); }
  DECLARE_RESPONSE_TABLE(TDerived);
};
DEFINE_RESPONSE_TABLE(TDerived, TBase)
  EV_COMMAND(2, CMTwo)
  EV_CHILD(103, ChildNotice)
END_RESPONSE_TABLE;

// The main window is made through a function pointer, so each test chooses its window class.
class TestApp : public TApplication {
 public:
  explicit TestApp(TWindowsObject* (*make)()) : TApplication("test", platform::ProgramInstance(), nullptr, "", 1), make_(make) {}
  void InitMainWindow() override { MainWindow = make_(); }
  TWindowsObject* (*make_)();
};

TEST(OwlWindows, SetupRunsInsideCreationAndHandlersComeFromTheTables) {
  Events().clear();
  TestApp app([]() -> TWindowsObject* { return new TDerived; });
  app.InitInstance();
  ASSERT_EQ(app.Status, 0);
  auto* w = static_cast<TDerived*>(app.MainWindow);
  EXPECT_EQ(Events(), (std::vector<std::string>{"setup with control window 0", "setup after base, control window 1",
                                                "size"}))
      << "the base set-up creates the children; WM_SIZE comes after the set-up";
  Events().clear();
  HWND h = w->HWindow;
  SendMessage(h, WM_COMMAND, 1, 0);
  SendMessage(h, WM_COMMAND, 2, 0);
  SendMessage(h, WM_TIMER, 0, 0);
  // No table has command 99, so it goes to default processing and adds no event.
  SendMessage(h, WM_COMMAND, 99, 0);  // no handler: default processing
  SendMessage(h, WM_COMMAND, MAKEWPARAM(103, 5), reinterpret_cast<LPARAM>(w->control->HWindow));
  SendMessage(h, WM_COMMAND, MAKEWPARAM(103, 6), reinterpret_cast<LPARAM>(w->control->HWindow));
  EXPECT_EQ(Events(), (std::vector<std::string>{"base 1", "derived 2", "derived timer", "control's own code 5",
                                                "child 103 code 6"}));
}

// A child's Attr position and size follow moves only while the window is neither maximised nor
// minimised.
TEST(OwlWindows, OuterSizeIsRecordedOnlyWhileRestored) {
  TestApp app([]() -> TWindowsObject* { return new TDerived; });
  app.InitInstance();
  auto* w = static_cast<TDerived*>(app.MainWindow);
  auto* child = new TWindow(w, "view");
  child->Attr.Style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX;
  child->Attr.X = 5;
  child->Attr.Y = 6;
  child->Attr.W = 100;
  child->Attr.H = 80;
  ASSERT_TRUE(app.MakeWindow(child));
  // Moving the restored window writes the new position and size back into Attr.
  MoveWindow(child->HWindow, 7, 8, 120, 90, TRUE);
  EXPECT_EQ(child->Attr.W, 120);
  EXPECT_EQ(child->Attr.H, 90);
  EXPECT_EQ(child->Attr.X, 7);
  EXPECT_EQ(child->Attr.Y, 8);
  // Maximising enlarges the client area beyond 120, yet Attr.W keeps the restored width.
  ShowWindow(child->HWindow, SW_SHOWMAXIMIZED);
  RECT r;
  GetClientRect(child->HWindow, &r);
  EXPECT_GT(r.right, 120);
  EXPECT_EQ(child->Attr.W, 120) << "maximising leaves the recorded size";
  ShowWindow(child->HWindow, SW_MINIMIZE);
  EXPECT_EQ(child->Attr.W, 120);
  ShowWindow(child->HWindow, SW_RESTORE);
  GetClientRect(child->HWindow, &r);
  // The restored window is 120 wide on the outside, and 112 of that is client area, the other 8
  // pixels being frame.
  EXPECT_EQ(r.right, 112);
}

// A view that, maximised, places itself at the frame's recorded size less
// 10 x 50, as the editor's views do.
class TSelfPlacing : public TWindow {
 public:
  explicit TSelfPlacing(TWindowsObject* frame) : TWindow(frame, "view") {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    Attr.X = 1;
    Attr.Y = 20;
    Attr.W = 200;
    Attr.H = 150;
  }
  int sizes = 0;
  // On a maximise, the view moves itself to the frame's recorded size less 10 x 50, for example
  // 300 x 200 giving 290 x 150; the test expects two WM_SIZE in all, so a later MoveWindow to the
  // size the window already has must send no further WM_SIZE.
  void WMSize(TMessage& msg) override {
    TWindow::WMSize(msg);
    ++sizes;
    if (msg.WParam == SIZE_MAXIMIZED) {
      auto* frame = static_cast<TWindow*>(Parent);
      MoveWindow(HWindow, 0, 0, frame->Attr.W - 10, frame->Attr.H - 50, TRUE);
    }
  }
};

TEST(OwlWindows, AMaximisedViewPlacesItselfOnceAndKeepsItsRestoredSize) {
  TestApp app([]() -> TWindowsObject* { return new TDerived; });
  app.InitInstance();
  auto* view = new TSelfPlacing(app.MainWindow);
  ASSERT_TRUE(app.MakeWindow(view));
  // The counter is reset after creation so that it counts only the sizes caused by the maximise.
  view->sizes = 0;
  ShowWindow(view->HWindow, SW_SHOWMAXIMIZED);
  RECT r;
  GetWindowRect(view->HWindow, &r);
  EXPECT_EQ(r.right - r.left, 300 - 10);
  EXPECT_EQ(r.bottom - r.top, 200 - 50);
  EXPECT_EQ(view->sizes, 2) << "the maximising and the placing; placing again changes nothing";
  // Attr.W stays at 200 while the view is maximised, which is why restoring returns it to 200.
  EXPECT_EQ(view->Attr.W, 200);
  EXPECT_TRUE(IsZoomed(view->HWindow));
  ShowWindow(view->HWindow, SW_RESTORE);
  GetWindowRect(view->HWindow, &r);
  EXPECT_EQ(r.right - r.left, 200);
}

// Both instances ask for the same class name but give different background brushes.
class TFirstClass : public TWindow {
 public:
  TFirstClass(TWindowsObject* parent, int brush) : TWindow(parent, "w"), brush_(brush) {
    Attr.W = 10;
    Attr.H = 10;
  }
  LPSTR GetClassName() override { return const_cast<LPSTR>("SharedTestClass"); }
  void GetWindowClass(WNDCLASS& wc) override {
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = GetStockObject(brush_);
  }
  int brush_;
};

TEST(OwlWindows, TheFirstRegistrationOfAClassNameWins) {
  TestApp app([]() -> TWindowsObject* { return new TDerived; });
  app.InitInstance();
  auto* first = new TFirstClass(app.MainWindow, BLACK_BRUSH);
  auto* second = new TFirstClass(app.MainWindow, WHITE_BRUSH);
  ASSERT_TRUE(app.MakeWindow(first));
  ASSERT_TRUE(app.MakeWindow(second));
  platform::testing::ProcessMessages();
  for (TFirstClass* w : {first, second}) {
    HDC dc = GetDC(w->HWindow);
    // Both windows erase in black because the second registration, with the white brush, does not
    // replace the first.
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0)) << "both windows erase with the first class's brush";
    ReleaseDC(w->HWindow, dc);
  }
}

class TClosing : public TWindow {
 public:
  TClosing() : TWindow(nullptr, "closing") {}
  BOOL CanClose() override {
    Events().push_back("asked");
    return allow;
  }
  // The static flag is shared by every TClosing, so the test can change the answer between two
  // closes.
  static inline bool allow = false;
};

TEST(OwlWindows, ClosingTheMainWindowAsksCanCloseAndEndsTheLoop) {
  Events().clear();
  TClosing::allow = false;
  TestApp app([]() -> TWindowsObject* { return new TClosing; });
  app.InitInstance();
  HWND h = app.MainWindow->HWindow;
  PostMessage(h, WM_CLOSE, 0, 0);
  platform::testing::ProcessMessages();
  EXPECT_TRUE(IsWindow(h)) << "CanClose said no";
  TClosing::allow = true;
  // The system menu's Close goes through CanClose as well, which gives the second "asked" in the
  // trace.
  PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);  // the system menu's Close
  app.MessageLoop();
  EXPECT_FALSE(IsWindow(h));
  // Destroying the main window also deletes its object, and the application clears MainWindow.
  EXPECT_EQ(app.MainWindow, nullptr) << "the window object went with its window";
  EXPECT_EQ(app.Status, 0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"asked", "asked"}));
}

class TFailingSetup : public TWindow {
 public:
  TFailingSetup() : TWindow(nullptr, "failing") {}
  void SetupWindow() override {
    TWindow::SetupWindow();
    // ShutDownWindow returns into this method, so the entry after it is still logged; the test
    // expects no window to remain afterwards.
    ShutDownWindow();
    Events().push_back("after shut down");
  }
};

TEST(OwlWindows, ShuttingDownInsideTheSetUpMakesNoWindowAndEndsTheStart) {
  Events().clear();
  TestApp app([]() -> TWindowsObject* { return new TFailingSetup; });
  app.Run();
  // Run reports EM_INVALIDMAINWINDOW when the main window shuts down during its own set-up.
  EXPECT_EQ(app.Status, EM_INVALIDMAINWINDOW);
  EXPECT_EQ(app.MainWindow, nullptr);
  EXPECT_EQ(Events(), (std::vector<std::string>{"after shut down"}));
}

TEST(OwlWindows, TheMdiClientNeverGetsAWindow) {
  TestApp app([]() -> TWindowsObject* { return new TDerived; });
  app.InitInstance();
  auto* client = new TMDIClient(app.MainWindow);
  // Once removed from the frame, the client is no longer the frame's child, so the test deletes it
  // itself at the end.
  app.MainWindow->RemoveChild(client);
  EXPECT_FALSE(client->Create());
  // With no window, tiling, cascading and arranging icons still return, and HWindow stays null.
  client->TileChildren();
  client->CascadeChildren();
  client->ArrangeIcons();
  EXPECT_EQ(client->HWindow, nullptr);
  delete client;
}

// A child that answers command 2 itself, inside one that answers none.
class TCommandChild : public TWindow {
 public:
  TCommandChild(TWindowsObject* parent, const char* name, int x) : TWindow(parent, name) {
    Attr.X = x;
    Attr.W = Attr.H = 50;
  }
  void CMTwo(TMessage&) { Events().push_back(std::string(Title) + " 2"); }
  DECLARE_RESPONSE_TABLE(TCommandChild);
};
DEFINE_RESPONSE_TABLE(TCommandChild, TWindow)
  EV_COMMAND(2, CMTwo)
END_RESPONSE_TABLE;

TEST(OwlWindows, CommandsGoToTheFocusWindowFirstThenUpItsParents) {
  TestApp app([]() -> TWindowsObject* { return new TDerived; });
  app.InitInstance();
  TWindowsObject& frame = *app.MainWindow;
  auto* answering = new TCommandChild(&frame, "answering", 0);
  auto* plain = new TWindow(&frame, "plain");
  auto* inner = new TWindow(answering, "inner");
  // These children are added after the frame already has its window, so each one is created
  // explicitly.
  for (TWindowsObject* w : {static_cast<TWindowsObject*>(answering), static_cast<TWindowsObject*>(plain),
                            static_cast<TWindowsObject*>(inner)})
    ASSERT_TRUE(w->Create());
  // A window of another program part: a popup is no child of the frame.
  auto* popup = new TCommandChild(nullptr, "popup", 0);
  ASSERT_TRUE(popup->Create());
  struct Case {
    HWND focus;
    UINT id;
    const char* answer;
  };
  const Case cases[] = {
      {answering->HWindow, 2, "answering 2"},
      {inner->HWindow, 2, "answering 2"},  // up from a child without the command
      {answering->HWindow, 1, "base 1"},   // one it lacks goes on to the frame
      {plain->HWindow, 2, "derived 2"},
      {frame.HWindow, 2, "derived 2"},
      {popup->HWindow, 2, "derived 2"},  // a focus outside leaves it with the frame
      {nullptr, 2, "derived 2"},
  };
  for (const Case& c : cases) {
    SetFocus(c.focus);
    // Clearing after SetFocus keeps only what the WM_COMMAND handler logs.
    Events().clear();
    SendMessage(frame.HWindow, WM_COMMAND, c.id, 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{c.answer})) << c.answer << " for " << c.id;
  }
  // The popup has no parent to close it, so the test shuts it down itself.
  popup->ShutDownWindow();
}

}  // namespace
