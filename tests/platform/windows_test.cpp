// Windows: sizes by the fixed metrics, child windows' captions and
// gestures, mouse input without capture, the backing images.
#include <gtest/gtest.h>

#include "testing/desktop.h"
#include "window_test_support.h"
#include "winapi/controls.h"
#include "winapi/gdi.h"
#include "winapi/menus.h"
#include "winapi/mouse_capture.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"
#include "winapi/window_input.h"

namespace {

using namespace testsupport;
using platform::testing::Button;
using platform::testing::Mouse;
using platform::testing::MouseAt;
using platform::testing::ProcessMessages;

constexpr COLORREF kActive = RGB(0, 0, 128);
constexpr COLORREF kInactive = RGB(255, 255, 255);

RECT ClientOf(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return r;
}

TEST(Windows, ClientSizeFollowsOuterSizeByFixedMetrics) {
  HWND top = MakeTop();
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_STRING, 1, "&File");
  const struct {
    const char* what;
    DWORD style;
    DWORD exStyle;
    bool menu;
    int w, h;
    int clientW, clientH;
  } cases[] = {
      {"frame with a menu", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, true, 760, 550, 752, 504},
      {"view with caption and sizing border", 0x54C70000, WS_EX_NOPARENTNOTIFY, false, 550, 425, 542, 398},
      {"panel with caption only", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION, 0, false, 180, 320, 178, 299},
      {"status bar with a border", 0x54800000, 0, false, 700, 20, 698, 18},
      {"viewer with scroll bars", 0x54F70000, 0, false, 200, 150, 176, 107},
      {"modal-frame dialog", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, false, 100, 100, 92, 73},
      {"bare child", WS_CHILD, 0, false, 28, 24, 28, 24},
  };
  for (const auto& c : cases) {
    const bool child = c.style & WS_CHILD;
    HWND h = CreateWindowEx(c.exStyle, RecorderClass(), c.what, c.style, 1, 20, c.w, c.h, child ? top : nullptr,
                            c.menu ? bar : nullptr, nullptr, nullptr);
    ASSERT_TRUE(h) << c.what;
    const RECT r = ClientOf(h);
    EXPECT_EQ(r.right, c.clientW) << c.what;
    EXPECT_EQ(r.bottom, c.clientH) << c.what;
    RECT outer;
    GetWindowRect(h, &outer);
    EXPECT_EQ(outer.right - outer.left, c.w) << c.what;
    EXPECT_EQ(outer.bottom - outer.top, c.h) << c.what;
    // WM_SIZE tells the same client size.
    const auto sizes = Got(h, WM_SIZE);
    ASSERT_FALSE(sizes.empty()) << c.what;
    EXPECT_EQ(LOWORD(sizes.back().lParam), c.clientW) << c.what;
    EXPECT_EQ(HIWORD(sizes.back().lParam), c.clientH) << c.what;
  }
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  Log().clear();
}

// The caption emulation the editor's children share: the previous active
// child is told to look inactive, then the new one active, both posted.
HWND g_activeChild = nullptr;
LRESULT EmulatedCaption(HWND h, UINT m, WPARAM, LPARAM, bool& handled) {
  if (m != WM_CHILDACTIVATE) return 0;
  if (g_activeChild) PostMessage(g_activeChild, WM_NCACTIVATE, 0, 0);
  PostMessage(h, WM_NCACTIVATE, 1, 0);
  g_activeChild = h;
  handled = true;
  return 0;
}

COLORREF CaptionColour(HWND top, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  POINT p{r.left + 6, r.top + 8};  // inside the caption, left of the title
  ScreenToClient(top, &p);
  const platform::Surface picture = platform::ComposeWindow(top);
  return picture.Get(p.x, p.y);
}

TEST(Windows, ChildCaptionsTurnActiveAndInactiveThroughChildActivate) {
  ExtraHandler() = EmulatedCaption;
  g_activeChild = nullptr;
  HWND top = MakeTop(700, 500);
  const DWORD style = WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  HWND a = MakeChild(top, 10, 10, 300, 200, style, "A");
  HWND b = MakeChild(top, 350, 10, 300, 200, style, "B");
  ProcessMessages();
  EXPECT_EQ(CaptionColour(top, a), kInactive);
  EXPECT_EQ(CaptionColour(top, b), kInactive);

  MouseAt(top, 10 + 100, 10 + 10, Mouse::Down);  // A's caption
  MouseAt(top, 10 + 100, 10 + 10, Mouse::Up);
  ProcessMessages();
  EXPECT_EQ(CaptionColour(top, a), kActive);
  EXPECT_EQ(CaptionColour(top, b), kInactive);

  MouseAt(top, 350 + 100, 10 + 10, Mouse::Down);  // B's caption
  MouseAt(top, 350 + 100, 10 + 10, Mouse::Up);
  ProcessMessages();
  EXPECT_EQ(CaptionColour(top, a), kInactive);
  EXPECT_EQ(CaptionColour(top, b), kActive);

  // Activating the same child twice leaves it active: its own inactive
  // message comes before its active one.
  MouseAt(top, 350 + 100, 10 + 10, Mouse::Down);
  MouseAt(top, 350 + 100, 10 + 10, Mouse::Up);
  ProcessMessages();
  EXPECT_EQ(CaptionColour(top, b), kActive);
  const auto nc = Got(b, WM_NCACTIVATE);
  ASSERT_GE(nc.size(), 3u);
  EXPECT_EQ(nc[nc.size() - 2].wParam, 0u);
  EXPECT_EQ(nc.back().wParam, 1u);
  ExtraHandler() = nullptr;
  Log().clear();
}

TEST(Windows, ChildIsMovedResizedMinimisedAndRestoredByItsNonClientArea) {
  HWND top = MakeTop(700, 500);
  const DWORD style = WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  HWND v = MakeChild(top, 20, 20, 200, 150, style, "view");
  ProcessMessages();
  Log().clear();

  // Dragging the caption moves the window when the button comes up.
  MouseAt(top, 60, 30, Mouse::Down);
  MouseAt(top, 90, 70, Mouse::Move);
  RECT r;
  GetWindowRect(v, &r);
  POINT p{r.left, r.top};
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 20) << "the window stays until the release; an outline follows the mouse";
  MouseAt(top, 90, 70, Mouse::Up);
  GetWindowRect(v, &r);
  p = {r.left, r.top};
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 60);
  EXPECT_EQ(Got(v, WM_CHILDACTIVATE).size(), 1u);
  EXPECT_FALSE(Got(v, WM_MOVE).empty());

  // Dragging the bottom-right corner sizes it.
  MouseAt(top, 50 + 199, 60 + 149, Mouse::Down);
  MouseAt(top, 50 + 199 + 40, 60 + 149 + 30, Mouse::Up);
  GetWindowRect(v, &r);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 180);
  EXPECT_EQ(ClientOf(v).right, 232);
  EXPECT_EQ(ClientOf(v).bottom, 153);
  EXPECT_EQ(LOWORD(Got(v, WM_SIZE).back().lParam), 232);

  // The minimise box makes it an icon at the bottom of the parent.
  const int right = 50 + 240 - 4;  // inside the frame, at the caption's end
  MouseAt(top, right - 18 - 5, 60 + 10, Mouse::Down);
  MouseAt(top, right - 18 - 5, 60 + 10, Mouse::Up);
  ASSERT_TRUE(IsIconic(v));
  EXPECT_EQ(Got(v, WM_SIZE).back().wParam, SIZE_MINIMIZED);
  GetWindowRect(v, &r);
  p = {r.left, r.top};
  ScreenToClient(top, &p);
  EXPECT_EQ(r.right - r.left, 32);
  EXPECT_GT(p.y, ClientOf(top).bottom - 70);

  // A double click on the icon restores the window where it was.
  MouseAt(top, p.x + 16, p.y + 16, Mouse::Down);
  MouseAt(top, p.x + 16, p.y + 16, Mouse::Up);
  MouseAt(top, p.x + 16, p.y + 16, Mouse::DoubleClick);
  MouseAt(top, p.x + 16, p.y + 16, Mouse::Up);
  EXPECT_FALSE(IsIconic(v));
  GetWindowRect(v, &r);
  p = {r.left, r.top};
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(Got(v, WM_SIZE).back().wParam, SIZE_RESTORED);

  // The maximise box fills the parent's client area, the frame just outside.
  MouseAt(top, right - 5, 60 + 10, Mouse::Down);
  MouseAt(top, right - 5, 60 + 10, Mouse::Up);
  EXPECT_TRUE(IsZoomed(v));
  EXPECT_EQ(ClientOf(v).right, ClientOf(top).right);
  Log().clear();
}

TEST(Windows, MouseMessagesGoToTheWindowUnderTheCursorWithoutCapture) {
  HWND top = MakeTop(400, 300);
  HWND a = MakeChild(top, 0, 0, 100, 100, 0);
  HWND b = MakeChild(top, 150, 0, 100, 100, 0);
  ProcessMessages();
  Log().clear();
  MouseAt(top, 10, 20, Mouse::Down, Button::Left, MK_LBUTTON);
  MouseAt(top, 160, 30, Mouse::Move, Button::None, MK_LBUTTON);
  MouseAt(top, 170, 40, Mouse::Up);
  MouseAt(top, 20, 20, Mouse::Down, Button::Right, MK_RBUTTON);
  MouseAt(top, 500, 500, Mouse::Up, Button::Right);  // outside the program: never arrives
  ProcessMessages();
  ASSERT_EQ(Got(a, WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Got(a, WM_LBUTTONDOWN)[0].lParam, MAKELPARAM(10, 20));
  EXPECT_EQ(Got(a, WM_LBUTTONDOWN)[0].wParam, MK_LBUTTON);
  EXPECT_TRUE(Got(a, WM_LBUTTONUP).empty());
  ASSERT_EQ(Got(b, WM_LBUTTONUP).size(), 1u);
  EXPECT_EQ(Got(b, WM_LBUTTONUP)[0].lParam, MAKELPARAM(20, 40));
  EXPECT_EQ(Got(b, WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(Got(a, WM_RBUTTONDOWN).size(), 1u);
  EXPECT_TRUE(Got(a, WM_RBUTTONUP).empty());
  Log().clear();
}

TEST(Windows, ACapturingWindowGetsEveryMouseMessageUntilItLetsGo) {
  HWND top = MakeTop(400, 300);
  HWND a = MakeChild(top, 10, 10, 100, 100, 0);
  HWND b = MakeChild(top, 150, 0, 100, 100, 0);
  ProcessMessages();
  Log().clear();
  MouseAt(top, 20, 30, Mouse::Down, Button::Left, MK_LBUTTON);
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(GetCapture(), a);
  MouseAt(top, 160, 30, Mouse::Move, Button::None, MK_LBUTTON);
  MouseAt(top, 500, 400, Mouse::Up);  // outside the program's window, the desktop still sends it
  ProcessMessages();
  ASSERT_EQ(Got(a, WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(Got(a, WM_MOUSEMOVE)[0].lParam, MAKELPARAM(150, 20)) << "in a's client coordinates";
  ASSERT_EQ(Got(a, WM_LBUTTONUP).size(), 1u);
  EXPECT_EQ(Got(a, WM_LBUTTONUP)[0].lParam, MAKELPARAM(490, 390));
  EXPECT_TRUE(Got(b, WM_MOUSEMOVE).empty());
  // Let go, the mouse goes where it points again.
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  MouseAt(top, 160, 30, Mouse::Down);
  ProcessMessages();
  EXPECT_EQ(Got(b, WM_LBUTTONDOWN).size(), 1u);
  // A window that is disabled, or holds the capturing window, gives it up.
  SetCapture(a);
  EnableWindow(top, FALSE);
  EXPECT_EQ(GetCapture(), nullptr);
  EnableWindow(top, TRUE);
  SetCapture(b);
  DestroyWindow(b);
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(top);
  Log().clear();
}

TEST(Windows, DesktopMouseEventsArriveAsMouseMessages) {
  HWND top = MakeTop(300, 200);
  ProcessMessages();
  Log().clear();
  platform::testing::SendDesktopMouse(top, 30, 40, Mouse::Down);
  platform::testing::SendDesktopMouse(top, 31, 41, Mouse::Up);
  ProcessMessages();
  ASSERT_EQ(Got(top, WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Got(top, WM_LBUTTONDOWN)[0].lParam, MAKELPARAM(30, 40));
  EXPECT_EQ(Got(top, WM_LBUTTONUP).size(), 1u);
  Log().clear();
}

TEST(Windows, OnePendingMouseMessageOfAWindowIsRemovedByPeekMessage) {
  HWND top = MakeTop(300, 200);
  HWND child = MakeChild(top, 100, 100, 50, 50, 0);
  ProcessMessages();
  MouseAt(top, 110, 110, Mouse::Down);  // the child's
  MouseAt(top, 5, 5, Mouse::Down);      // the frame's
  MouseAt(top, 6, 6, Mouse::Up);
  PostMessage(top, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, top, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  EXPECT_EQ(m.message, UINT(WM_LBUTTONDOWN));
  ASSERT_TRUE(PeekMessage(&m, top, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  EXPECT_EQ(m.message, UINT(WM_LBUTTONDOWN));
  EXPECT_EQ(m.lParam, MAKELPARAM(5, 5));
  Log().clear();
  ProcessMessages();
  EXPECT_EQ(Got(child, WM_LBUTTONDOWN).size(), 1u);
  EXPECT_TRUE(Got(top, WM_LBUTTONDOWN).empty());
  EXPECT_EQ(Got(top, WM_LBUTTONUP).size(), 1u);
  EXPECT_EQ(Got(top, WM_USER).size(), 1u);
  EXPECT_FALSE(PeekMessage(&m, top, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  Log().clear();
}

TEST(Windows, ATopLevelWindowTakesItsNewSizeOnTheDesktopWithoutEcho) {
  HWND top = MakeTop(400, 300);
  ProcessMessages();
  Log().clear();
  MoveWindow(top, 30, 40, 500, 350, TRUE);
  ProcessMessages();
  ASSERT_EQ(Got(top, WM_SIZE).size(), 1u);
  EXPECT_EQ(Got(top, WM_SIZE)[0].lParam, MAKELPARAM(492, 323));
  EXPECT_EQ(ClientOf(top).right, 492);
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.right - r.left, 500);
  // The desktop's picture of the window is the client area.
  EXPECT_EQ(platform::ComposeWindow(top).width(), 492);
  Log().clear();
}

TEST(Windows, WindowScrollBarsSendScrollCodesAndAnEmptyRangeHidesThem) {
  HWND top = MakeTop(400, 300);
  HWND v = MakeChild(top, 0, 0, 200, 150, WS_BORDER | WS_VSCROLL);
  SetScrollRange(v, SB_VERT, 0, 100, TRUE);
  EXPECT_EQ(SetScrollPos(v, SB_VERT, 250, TRUE), 0);
  EXPECT_EQ(GetScrollPos(v, SB_VERT), 100) << "clamped into the range";
  SetScrollPos(v, SB_VERT, 0, TRUE);
  ProcessMessages();
  EXPECT_EQ(ClientOf(v).right, 200 - 2 - 16);
  Log().clear();
  const int x = 190;  // over the bar, right of the client area
  MouseAt(top, x, 5, Mouse::Down);  // the upper arrow
  MouseAt(top, x, 5, Mouse::Up);
  MouseAt(top, x, 145, Mouse::Down);  // the lower arrow
  MouseAt(top, x, 145, Mouse::Up);
  MouseAt(top, x, 80, Mouse::Down);  // below the thumb
  MouseAt(top, x, 80, Mouse::Up);
  MouseAt(top, x, 22, Mouse::Down);  // the thumb, dragged
  MouseAt(top, x, 80, Mouse::Move);
  MouseAt(top, x, 80, Mouse::Up);
  std::vector<WPARAM> codes;
  for (const Logged& l : Got(v, WM_VSCROLL)) codes.push_back(LOWORD(l.wParam));
  EXPECT_EQ(codes, (std::vector<WPARAM>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN,
                                        SB_ENDSCROLL, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  const auto scrolls = Got(v, WM_VSCROLL);
  const int dragged = HIWORD(scrolls[6].wParam);
  EXPECT_GT(dragged, 0);
  EXPECT_LT(dragged, 100);
  EXPECT_EQ(HIWORD(scrolls[7].wParam), dragged);
  EXPECT_EQ(scrolls[0].lParam, 0) << "a window's own bar, not a control";
  SetScrollRange(v, SB_VERT, 0, 0, TRUE);
  EXPECT_EQ(ClientOf(v).right, 198);
  EXPECT_EQ(LOWORD(Got(v, WM_SIZE).back().lParam), 198);
  Log().clear();
}

TEST(Windows, BackingImageKeepsWhatWasDrawnAndTheBackgroundIsErasedBeforePaint) {
  HWND top = MakeTop(300, 200);
  HWND child = MakeChild(top, 10, 10, 50, 40, WS_BORDER);
  HDC dc = GetDC(child);
  SetPixel(dc, 3, 4, RGB(10, 20, 30));
  ReleaseDC(child, dc);
  // The child is still waiting for its first WM_PAINT, whose erasing
  // paints the class background (black) over the pixel.
  ProcessMessages();
  dc = GetDC(child);
  EXPECT_EQ(GetPixel(dc, 3, 4), RGB(0, 0, 0));
  SetPixel(dc, 3, 4, RGB(10, 20, 30));
  ReleaseDC(child, dc);
  ProcessMessages();  // nothing to repaint: the pixel stays
  dc = GetDC(child);
  EXPECT_EQ(GetPixel(dc, 3, 4), RGB(10, 20, 30));
  ReleaseDC(child, dc);
  // The composed picture shows it at the child's client origin (border 1).
  const platform::Surface picture = platform::ComposeWindow(top);
  EXPECT_EQ(picture.Get(10 + 1 + 3, 10 + 1 + 4), RGB(10, 20, 30));
  // A child's own picture includes its border.
  const platform::Surface own = platform::ComposeWindow(child);
  EXPECT_EQ(own.width(), 50);
  EXPECT_EQ(own.Get(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(own.Get(1 + 3, 1 + 4), RGB(10, 20, 30));
  Log().clear();
}

HWND g_painted = nullptr;  // the window that paints itself green

TEST(Windows, AMinimisedChildShowsItsIconOrItsClientImageAsItAsks) {
  static const char* const kClass = "WithIcon";
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_WINDOWFRAME + 1));
    wc.lpszClassName = kClass;
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  HWND top = MakeTop(400, 300);
  HWND v = CreateWindow(kClass, "picture", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_MINIMIZEBOX, 20, 20, 150, 100, top,
                        nullptr, nullptr, nullptr);
  // Its paint fills the client area with one colour.
  g_painted = v;
  ExtraHandler() = [](HWND h, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
    if (m != WM_PAINT || h != g_painted) return 0;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    HBRUSH b = CreateSolidBrush(RGB(0, 200, 100));
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    handled = true;
    return 0;
  };
  SendMessage(v, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ProcessMessages();
  auto iconAt = [&](int x, int y) {
    RECT r;
    GetWindowRect(v, &r);
    POINT p{r.left + x, r.top + y};
    ScreenToClient(top, &p);
    return platform::ComposeWindow(top).Get(p.x, p.y);
  };
  const COLORREF classIcon = iconAt(16, 16);
  EXPECT_NE(classIcon, RGB(0, 200, 100));
  platform::ShowClientWhileIconic(v, true);
  ProcessMessages();
  for (auto [x, y] : {std::pair{0, 0}, {16, 16}, {31, 31}}) EXPECT_EQ(iconAt(x, y), RGB(0, 200, 100)) << x << ", " << y;
  platform::ShowClientWhileIconic(v, false);
  ProcessMessages();
  EXPECT_EQ(iconAt(16, 16), classIcon);
  ExtraHandler() = nullptr;
  DestroyWindow(top);
  Log().clear();
}

TEST(Windows, AChildRestoredFromItsIconTakesTheFocus) {
  HWND top = MakeTop(400, 300);
  HWND a = MakeChild(top, 0, 0, 150, 100, WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  HWND b = MakeChild(top, 200, 0, 150, 100, WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  SetFocus(b);
  ShowWindow(a, SW_MINIMIZE);
  EXPECT_EQ(GetFocus(), b) << "minimising leaves the focus";
  ShowWindow(a, SW_RESTORE);
  EXPECT_EQ(GetFocus(), a);
  // Restoring a window that was not minimised, or showing one minimised
  // without activating it, moves nothing.
  SetFocus(b);
  ShowWindow(a, SW_RESTORE);
  ShowWindow(a, SW_SHOWMAXIMIZED);
  EXPECT_EQ(GetFocus(), b);
  ShowWindow(a, SW_SHOWMINNOACTIVE);
  EXPECT_EQ(GetFocus(), b);
  ShowWindow(a, SW_SHOWMAXIMIZED);
  EXPECT_EQ(GetFocus(), a);
  DestroyWindow(top);
  Log().clear();
}

// The desktop reports activation late when it is busy: a report that the
// owner of a modal box became active, or one echoing an earlier change, must
// not take the activation (and with it the focus) from the box while the
// user is pressing one of its buttons.
TEST(Windows, ActivationIsTheLayersAtOnceAndLateDesktopReportsLeaveIt) {
  HWND owner = MakeTop(400, 300);
  HWND box = CreateWindow(RecorderClass(), "box", WS_POPUP | WS_CAPTION, 40, 40, 200, 120, owner, nullptr,
                          nullptr, nullptr);
  HWND button = CreateWindow("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, box,
                             reinterpret_cast<HMENU>(7), nullptr, nullptr);
  EnableWindow(owner, FALSE);
  Log().clear();
  ShowWindow(box, SW_SHOWNORMAL);
  EXPECT_EQ(GetActiveWindow(), box) << "active before ShowWindow returns";
  EXPECT_EQ(Got(box, WM_ACTIVATE).size(), 1u);

  MouseAt(box, 20, 20, Mouse::Down);
  ProcessMessages();
  EXPECT_EQ(GetFocus(), button);
  Log().clear();
  platform::winapi::OnNativeActivated(owner, true);  // a disabled owner's late report
  platform::winapi::OnNativeActivated(box, false);
  EXPECT_EQ(GetActiveWindow(), box);
  EXPECT_TRUE(Got(owner, WM_ACTIVATE).empty());
  EXPECT_EQ(GetFocus(), button);
  MouseAt(box, 20, 20, Mouse::Up);
  ProcessMessages();
  bool clicked = false;
  for (const Logged& l : Got(box, WM_COMMAND)) clicked |= LOWORD(l.wParam) == 7 && HIWORD(l.wParam) == BN_CLICKED;
  EXPECT_TRUE(clicked) << "the press and its release make a click";

  // Once the desktop has shown the box active, what it reports is news again:
  // another window the user activates takes over, but never the disabled owner.
  platform::winapi::OnNativeActivated(box, true);
  HWND other = MakeTop(200, 100);
  platform::winapi::OnNativeActivated(other, true);  // confirms the request of its showing
  SetActiveWindow(box);
  platform::winapi::OnNativeActivated(box, true);
  platform::winapi::OnNativeActivated(other, true);
  EXPECT_EQ(GetActiveWindow(), other);
  platform::winapi::OnNativeActivated(owner, true);
  EXPECT_EQ(GetActiveWindow(), box) << "the box comes forward for its disabled owner";
  DestroyWindow(other);
  DestroyWindow(box);
  DestroyWindow(owner);
  ProcessMessages();
  Log().clear();
}

}  // namespace
