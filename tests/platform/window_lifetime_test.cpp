// Closed windows are given back: every kind of window the layer makes,
// opened and closed a hundred times, leaves the window records, the
// toolkit's widgets, the timers, the device contexts, the GDI objects and
// the heap as they were, and the class library's objects of a dialog are
// deleted with it.
#include <string>

#include "dialogs_test_support.h"
#include "bwcc/bwcc.h"
#include "testing/holdings.h"
#include "winapi/cursors.h"
#include "winapi/menus.h"
#include "winapi/message_box.h"
#include "winapi/modal.h"

namespace {

using namespace dialogtest;
using platform::testing::GivesEverythingBack;
using platform::testing::ProcessMessages;

// A dialog that counts its objects alive.
class TCountedDialog : public TRecordingDialog {
 public:
  TCountedDialog(TWindowsObject* parent, LPCSTR name) : TRecordingDialog(parent, name) { ++alive; }
  ~TCountedDialog() override { --alive; }
  static int alive;
};
int TCountedDialog::alive = 0;

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// A child whose activation by a press on its caption destroys the whole
// window: the layer then destroys a window while the desktop is still
// delivering the press to it.
LRESULT CALLBACK ClosesItsTopProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CHILDACTIVATE) DestroyWindow(GetParent(h));
  return DefWindowProc(h, m, w, l);
}

void RegisterTestClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_WINDOW + 1));
  wc.lpszClassName = "LifetimePlain";
  RegisterClass(&wc);
  wc.lpfnWndProc = ClosesItsTopProc;
  wc.lpszClassName = "LifetimeClosesItsTop";
  RegisterClass(&wc);
}

void CALLBACK PressOk(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EXPECT_TRUE(platform::testing::PressMessageBoxButton(IDOK));
}

// A message box on the screen, answered by a press on its OK button.
void BoxOnScreen(int (*show)(HWND, LPCSTR, LPCSTR, UINT), HWND owner) {
  platform::ModalInterceptor* door = platform::SetModalInterceptor(nullptr);
  SetTimer(nullptr, 0, 10, PressOk);
  EXPECT_EQ(show(owner, "The drawing has been saved.", "Note", MB_OK | MB_ICONASTERISK), IDOK);
  platform::SetModalInterceptor(door);
}

HMENU SmallMenuBar() {
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 101, "&Open");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING, 108, "E&xit");
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  AppendMenu(bar, MF_STRING, 999, "\a&Help");
  return bar;
}

class WindowLifetime : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterTestClasses();
  }
  // Every round opens and closes one window; the dialog objects must be
  // gone after it too.
  void ExpectGivenBack(const char* kind, const std::function<void()>& round) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(GivesEverythingBack([&] {
      round();
      ProcessMessages();
    }));
    EXPECT_EQ(TCountedDialog::alive, 0);
  }
};

TEST_F(WindowLifetime, EveryKindOfWindowIsGivenBackWhenItCloses) {
  ExpectGivenBack("a modal dialog", [&] {
    ModalResponder::Get().DriveNextDialog([](HWND d) { PostMessage(d, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(app.ExecDialog(new TCountedDialog(frame, "ALLCONTROLS")), IDOK);
    ModalResponder::Get().TakeDialogs();
  });
  ExpectGivenBack("a modeless dialog", [&] {
    auto* d = new TCountedDialog(frame, "HelvDlg");
    ASSERT_TRUE(app.MakeWindow(d));
    d->Show(SW_SHOW);
    ProcessMessages();
    d->CloseWindow();
  });
  ExpectGivenBack("a BWCC message box", [&] { BoxOnScreen(BWCCMessageBox, frame->HWindow); });
  ExpectGivenBack("a plain message box", [&] { BoxOnScreen(MessageBox, frame->HWindow); });
  ExpectGivenBack("an owned popup", [&] {
    HWND popup = CreateWindow("LifetimePlain", "popup", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 60, 60, 200,
                              120, frame->HWindow, nullptr, nullptr, nullptr);
    ASSERT_TRUE(popup);
    ProcessMessages();
    EXPECT_TRUE(DestroyWindow(popup));
  });
  ExpectGivenBack("a window with a menu bar", [&] {
    HWND window = CreateWindow("LifetimePlain", "window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 300, 200,
                               nullptr, SmallMenuBar(), nullptr, nullptr);
    ASSERT_TRUE(window);
    ProcessMessages();
    // The bar built anew goes on the same window.
    DrawMenuBar(window);
    ProcessMessages();
    EXPECT_TRUE(DestroyWindow(window));
  });
  ExpectGivenBack("a child window", [&] {
    HWND child = CreateWindow("LifetimePlain", "child", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_HSCROLL, 10, 10, 150,
                              100, frame->HWindow, nullptr, nullptr, nullptr);
    ASSERT_TRUE(child);
    HDC dc = GetDC(child);
    Rectangle(dc, 2, 2, 40, 30);
    ReleaseDC(child, dc);
    SetTimer(child, 1, 1000, nullptr);
    ProcessMessages();
    EXPECT_TRUE(DestroyWindow(child));
  });
}

TEST_F(WindowLifetime, AWindowDestroyedWhileTheDesktopDeliversToItGoesOnceTheDeliveryEnds) {
  int rounds = 0, destroyed = 0;
  EXPECT_TRUE(GivesEverythingBack([&] {
    ++rounds;
    HWND top = CreateWindow("LifetimePlain", "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 240, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    HWND child = CreateWindow("LifetimeClosesItsTop", "child", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_BORDER, 20,
                              20, 160, 100, top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(child);
    ProcessMessages();
    // A press on the child's caption, through the toolkit's own event.
    platform::testing::SendDesktopMouse(top, 60, 26, platform::testing::Mouse::Down);
    destroyed += !IsWindow(top);
    if (IsWindow(top)) DestroyWindow(top);
    ProcessMessages();
  }));
  EXPECT_EQ(destroyed, rounds) << "the press on the caption closes the window";
}

}  // namespace
