// A small program on the platform layer alone: a frame with a menu and an
// accelerator, a child window with a caption that shows a turning wireframe
// cube, composed off screen on every tick of a 50 ms timer, and a rubber
// band drawn with XOR while the left button is dragged in it.
//
//   platform_demo                    runs until File > Exit
//   platform_demo selftest out.png   drags a band by itself, saves the
//                                    frame's picture after 12 ticks and
//                                    ends; exit status 0 when it all worked
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bwcc/bwcc.h"
#include "owl/application.h"
#include "winapi/cursors.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"
#include "winapi/timers.h"
#include "winapi/winmain.h"

namespace {

// Command ids of the menu items and accelerators loaded from resources; the response table ties
// three of them to handlers.
constexpr UINT CM_EXIT = 108;
constexpr UINT CM_PAUSE = 110;
constexpr UINT CM_SPIN = 111;
constexpr UINT CM_ABOUT = 999;

class TWireView : public TWindow {
 public:
  explicit TWireView(TWindowsObject* parent) : TWindow(parent, "Wireframe") {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX |
                 WS_MAXIMIZEBOX;
    Attr.X = 10;
    Attr.Y = 30;
    Attr.W = 320;
    Attr.H = 240;
  }

  // The cube's turn in radians, advanced by the frame's timer; anchor and end are the band's ends
  // in client coordinates while dragging is set.
  double angle = 0.4;
  bool dragging = false;
  POINT anchor{}, end{};

  // A black background and a crosshair cursor, registered under this window's own class name.
  void GetWindowClass(WNDCLASS& wc) override {
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = GetStockObject(BLACK_BRUSH);
    wc.hCursor = LoadCursor(nullptr, IDC_CROSS);
  }
  LPSTR GetClassName() override { return const_cast<LPSTR>("DemoWireView"); }

  // The cube, composed in a memory bitmap and shown with one copy.
  void Redraw() {
    // A minimized view is skipped, since it has no client area to draw on.
    if (IsIconic(HWindow)) return;
    RECT r;
    GetClientRect(HWindow, &r);
    HDC dc = GetDC(HWindow);
    HDC mem = CreateCompatibleDC(dc);
    // The bitmap matches the client area; the cube is drawn into it off screen and shown with one
    // copy, so the view never shows a half-drawn frame.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, r.right, r.bottom);
    HGDIOBJ old = SelectObject(mem, bitmap);
    PatBlt(mem, 0, 0, r.right, r.bottom, BLACKNESS);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 128));
    HGDIOBJ oldPen = SelectObject(mem, pen);
    static const int corners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    POINT p[8];
    for (int i = 0; i < 8; ++i) {
      // Each corner turns about the vertical axis by angle and is pushed 4 units back, so z stays
      // positive; the tilt uses half the angle and projection scales by 160 / z around the client
      // centre; at angle 0 the corner (1, 1, -1) has z 3 and lands 53 pixels right and down from
      // the centre.
      const double x = corners[i][0] * std::cos(angle) - corners[i][2] * std::sin(angle);
      const double z = corners[i][0] * std::sin(angle) + corners[i][2] * std::cos(angle) + 4;
      const double y = corners[i][1] * std::cos(angle / 2) - z * std::sin(angle / 2) * 0.2;
      p[i] = {r.right / 2 + int(x * 160 / z), r.bottom / 2 + int(y * 160 / z)};
    }
    for (const auto& e : edges) {
      MoveTo(mem, p[e[0]].x, p[e[0]].y);
      LineTo(mem, p[e[1]].x, p[e[1]].y);
    }
    // The pen and bitmap are put back into their old slots before being deleted, because a GDI
    // object selected into a DC is not deleted.
    SelectObject(mem, oldPen);
    DeleteObject(pen);
    BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(HWindow, dc);
    // The copy painted over the band, so it is drawn again to keep the XOR pairs of the mouse
    // handlers in step.
    if (dragging) Band(anchor, end);
  }

  // Inverts the pixels of the band; a second drawing restores them.
  void Band(POINT a, POINT b) {
    HDC dc = GetDC(HWindow);
    // With XOR drawing, the same line drawn twice restores the pixels underneath, which is how a
    // move erases the old band.
    const int oldMode = SetROP2(dc, R2_XORPEN);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, a.x, a.y);
    LineTo(dc, b.x, b.y);
    SelectObject(dc, oldPen);
    SetROP2(dc, oldMode);
    ReleaseDC(HWindow, dc);
  }

  void WMPaint(TMessage& msg) override {
    TWindow::WMPaint(msg);
    Redraw();
  }
  void WMLButtonDown(TMessage& msg) {
    dragging = true;
    // Low and high words of lParam are the client x and y; end starts equal to anchor, so the
    // first move's erase draws a zero-length line.
    anchor = end = {LOWORD(msg.LParam), HIWORD(msg.LParam)};
  }
  void WMMouseMove(TMessage& msg) {
    if (!dragging) return;
    // The old band is erased before end moves, then the new one is drawn.
    Band(anchor, end);
    end = {LOWORD(msg.LParam), HIWORD(msg.LParam)};
    Band(anchor, end);
  }
  void WMLButtonUp(TMessage&) {
    // The last band is erased before dragging ends; if the button was never pressed here, nothing
    // is drawn.
    if (dragging) Band(anchor, end);
    dragging = false;
  }
  // The caption shows active when the user picks the window.
  void WMChildActivate(TMessage&) {
    PostMessage(HWindow, WM_NCACTIVATE, 1, 0);
  }
  DECLARE_RESPONSE_TABLE(TWireView);
};

DEFINE_RESPONSE_TABLE(TWireView, TWindow)
  EV_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
  EV_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
  EV_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
  EV_MESSAGE(WM_CHILDACTIVATE, WMChildActivate)
END_RESPONSE_TABLE;

class TDemoFrame : public TWindow {
 public:
  TDemoFrame(bool selfTest, std::string picture)
      : TWindow(nullptr, "Platform demo"), selfTest_(selfTest), picture_(std::move(picture)) {
    Attr.X = 40;
    Attr.Y = 40;
    Attr.W = 500;
    Attr.H = 360;
    AssignMenu("MENU_1");
    // The view is created as the frame's child, so its position from the constructor is in the
    // frame's client coordinates.
    view_ = new TWireView(this);
  }

  int ticks = 0;
  bool spinning = true;
  bool savedPicture = false;

  void GetWindowClass(WNDCLASS& wc) override {
    TWindow::GetWindowClass(wc);
    wc.hIcon = LoadIcon(platform::ProgramInstance(), "ICON_1");
    // A system colour index plus one serves as the class brush, so the background follows the
    // workspace colour.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_APPWORKSPACE + 1));
  }
  LPSTR GetClassName() override { return const_cast<LPSTR>("DemoFrame"); }

  void SetupWindow() override {
    TWindow::SetupWindow();
    // Timer 1 fires every 50 ms and is killed in WMDestroy; the view's caption is made active at
    // the start.
    SetTimer(HWindow, 1, 50, nullptr);
    SendMessage(view_->HWindow, WM_NCACTIVATE, 1, 0);
  }

  void Status() {
    char text[64];
    std::snprintf(text, sizeof text, "tick %d  %s", ticks, spinning ? "spinning" : "still");
    HDC dc = GetDC(HWindow);
    // The text's background is the workspace colour so its box matches the frame's background.
    SetBkColor(dc, GetSysColor(COLOR_APPWORKSPACE));
    TextOut(dc, 10, 6, text, int(std::strlen(text)));
    ReleaseDC(HWindow, dc);
  }

  void WMTimer(TMessage&) {
    ++ticks;
    // 0.08 radians a tick, only while spinning is on.
    if (spinning) view_->angle += 0.08;
    view_->Redraw();
    Status();
    if (!selfTest_) return;
    // The self-test drags a band across the view as a user would.
    HWND v = view_->HWindow;
    // Pressed at (30, 30) on tick 4, then moved on ticks 5 to 8 to (30 + 25t, 20 + 15t), from
    // (155, 95) to (230, 140); no release is ever sent, so dragging is still set at tick 12.
    if (ticks == 4) PostMessage(v, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    if (ticks >= 5 && ticks <= 8) PostMessage(v, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(30 + ticks * 25), WORD(20 + ticks * 15)));
    if (ticks == 12) {
      // The quit code is 0 only if the picture was saved and the drag is still in progress.
      savedPicture = platform::SaveWindowPng(HWindow, picture_);
      PostQuitMessage(savedPicture && view_->dragging ? 0 : 1);
    }
  }
  void WMDestroy(TMessage& msg) override {
    KillTimer(HWindow, 1);
    TWindow::WMDestroy(msg);
  }
  void CMExit(TMessage&) { PostQuitMessage(0); }
  void CMSpin(TMessage&) {
    spinning = !spinning;
    // The menu's check mark follows the spinning flag after each toggle.
    CheckMenuItem(GetMenu(HWindow), CM_SPIN, MF_BYCOMMAND | (spinning ? MF_CHECKED : MF_UNCHECKED));
  }
  void CMAbout(TMessage&) {
    BWCCMessageBox(HWindow, "A frame, a captioned child, a timer and a rubber band,\non the platform layer alone.",
                   "About the demo", MB_OK | MB_ICONINFORMATION);
  }
  DECLARE_RESPONSE_TABLE(TDemoFrame);

 private:
  bool selfTest_;
  std::string picture_;
  TWireView* view_;
};

DEFINE_RESPONSE_TABLE(TDemoFrame, TWindow)
  EV_MESSAGE(WM_TIMER, WMTimer)
  EV_COMMAND(CM_EXIT, CMExit)
  EV_COMMAND(CM_SPIN, CMSpin)
  EV_COMMAND(CM_ABOUT, CMAbout)
END_RESPONSE_TABLE;

class TDemoApp : public TApplication {
 public:
  using TApplication::TApplication;
  void InitMainWindow() override {
    const std::string line = lpCmdLine;
    // Self-test runs when the command line starts with "selftest"; substr(9) skips that word and
    // one blank to take the picture's file name, otherwise the default name is used.
    const bool selfTest = line.rfind("selftest", 0) == 0;
    MainWindow = new TDemoFrame(selfTest, selfTest && line.size() > 9 ? line.substr(9) : "platform_demo.png");
  }
  void InitInstance() override {
    TApplication::InitInstance();
    // The accelerator table is loaded after the base initialization has run.
    HAccTable = LoadAccelerators(hInstance, "DEMOKEYS");
  }
};

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  TDemoApp app("platform demo", instance, previous, commandLine, show);
  // Run returns when the quit message arrives; Status becomes the exit status.
  app.Run();
  return app.Status;
}
