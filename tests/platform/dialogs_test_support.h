// What the dialog tests share: an application with a frame that owns the
// dialogs, a dialog base that records what reaches it, and input helpers in
// a dialog's client coordinates.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "owl/application.h"
#include "owl/controls.h"
#include "owl/dialog.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/timers.h"

namespace dialogtest {

using platform::testing::ModalResponder;

// The dialog that is open, for the safety timer and the tests' timers.
inline HWND& OpenDialog() {
  static HWND h = nullptr;
  return h;
}

// Ends a modal dialog that a faulty test left waiting, so that no test hangs.
inline void CALLBACK Rescue(HWND, UINT, UINT_PTR, DWORD) {
  if (IsWindow(OpenDialog())) EndDialog(OpenDialog(), -2);
}

// Records every notification of its controls as (id, code).
class TRecordingDialog : public TDialog {
 public:
  TRecordingDialog(TWindowsObject* parent, LPCSTR name) : TDialog(parent, name) {}
  std::vector<std::pair<int, int>> seen;
  int canCloseAsked = 0;
  BOOL canClose = TRUE;
  POINT placed{};  // the client area's top-left on the screen at set-up
  void SetupWindow() override {
    TDialog::SetupWindow();
    OpenDialog() = HWindow;
    ClientToScreen(HWindow, &placed);
  }
  BOOL CanClose() override {
    ++canCloseAsked;
    return canClose;
  }
  void DefChildProc(TMessage& msg) override {
    const int id = msg.Message == WM_COMMAND ? LOWORD(msg.WParam) : GetDlgCtrlID(reinterpret_cast<HWND>(msg.LParam));
    const int code = msg.Message == WM_COMMAND ? HIWORD(msg.WParam) : LOWORD(msg.WParam);
    seen.push_back({id, code});
    TDialog::DefChildProc(msg);
  }
  bool Saw(int id, int code) const {
    for (const auto& s : seen)
      if (s.first == id && s.second == code) return true;
    return false;
  }
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new TWindow(nullptr, "frame");
    frame->Attr.X = 20;
    frame->Attr.Y = 20;
    frame->Attr.W = 700;
    frame->Attr.H = 500;
    app.MainWindow = app.MakeWindow(frame);
    ASSERT_TRUE(app.MainWindow);
    app.MainWindow->Show(SW_SHOW);
    rescue = SetTimer(nullptr, 0, 60000, Rescue);
  }
  void TearDown() override {
    KillTimer(nullptr, rescue);
    OpenDialog() = nullptr;
  }
  TApplication app{"dialogs", reinterpret_cast<HINSTANCE>(1), nullptr, "", SW_SHOW};
  TWindow* frame = nullptr;
  UINT_PTR rescue = 0;
};

// A control's outer rectangle in its dialog's client coordinates.
inline RECT PlaceOf(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(dialog, &a);
  ScreenToClient(dialog, &b);
  return {a.x, a.y, b.x, b.y};
}

// A press and release at a point of a control of parent (the control's
// outer coordinates), dispatched at once.
inline void ClickAt(HWND parent, int id, int x, int y) {
  HWND top = parent;
  while (GetWindowLong(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
  RECT r{};
  GetWindowRect(GetDlgItem(parent, id), &r);
  POINT p{r.left + x, r.top + y};
  ScreenToClient(top, &p);
  using platform::testing::Mouse;
  platform::testing::MouseAt(top, p.x, p.y, Mouse::Down);
  platform::testing::MouseAt(top, p.x, p.y, Mouse::Up);
  platform::testing::ProcessMessages();
}

// A character typed into the window with the focus.
inline void Type(HWND dialog, const std::string& text) {
  for (char c : text) {
    const int vk = std::isalpha(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) : c;
    platform::testing::KeyAt(dialog, vk, false, false, false, std::string(1, c));
  }
  platform::testing::ProcessMessages();
}

inline COLORREF PixelOf(HWND h, int x, int y) {
  HDC dc = GetDC(h);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(h, dc);
  return c;
}

}  // namespace dialogtest
