// The test desktop: virtual clock, simulated input, screenshots, clean-up.
#include "testing/desktop.h"

#include "winapi/desktop_backend.h"
#include "winapi/message_loop.h"
#include "winapi/screenshot.h"
#include "winapi/window_geometry.h"
#include "winapi/window_input.h"
#include "winapi/window_records.h"

namespace platform::testing {

namespace {
// Maps the test's mouse kinds one to one onto the layer's; a value outside the enum falls back to
// a move.
winapi::MouseKind KindOf(Mouse m) {
  switch (m) {
    case Mouse::Move: return winapi::MouseKind::Move;
    case Mouse::Down: return winapi::MouseKind::Down;
    case Mouse::Up: return winapi::MouseKind::Up;
    case Mouse::DoubleClick: return winapi::MouseKind::DoubleClick;
  }
  return winapi::MouseKind::Move;
}
// The same one-to-one mapping for buttons, falling back to no button.
winapi::MouseButton ButtonOf(Button b) {
  switch (b) {
    case Button::None: return winapi::MouseButton::None;
    case Button::Left: return winapi::MouseButton::Left;
    case Button::Right: return winapi::MouseButton::Right;
    case Button::Middle: return winapi::MouseButton::Middle;
  }
  return winapi::MouseButton::None;
}
}  // namespace

void AdvanceTime(DWORD ms) { winapi::AdvanceVirtualTime(ms); }
void ProcessMessages() { winapi::ProcessPending(); }
DWORD Now() { return winapi::Now(); }

void MouseAt(HWND top, int x, int y, Mouse kind, Button button, WPARAM keyFlags) {
  winapi::OnMouse(top, x, y, KindOf(kind), ButtonOf(button), keyFlags);
}

void SendDesktopMouse(HWND top, int x, int y, Mouse kind, Button button) {
  backend::SendNativeMouse(top, x, y, KindOf(kind), ButtonOf(button));
}

// The key-down carries the character text; the key-up that follows carries none, so text is
// entered only once per press.
void KeyAt(HWND top, int vk, bool shift, bool control, bool alt, const std::string& text, bool up) {
  winapi::OnKey(top, vk, true, shift, control, alt, false, text);
  if (up) winapi::OnKey(top, vk, false, shift, control, alt, false, "");
}

bool ChooseMenuItem(HWND top, UINT id) { return backend::TriggerNativeMenuItem(top, id); }

void FailNextSetTimers(int count) { winapi::FailNextSetTimers(count); }

bool PressMessageBoxButton(int buttonId) { return backend::PressOpenMessageBoxButton(buttonId); }

// The name gets ".png" appended, and the path is returned only when the save succeeded; on failure
// the result is an empty string.
std::string SaveScreenshot(HWND hwnd, const std::string& name) {
  const std::string path = name + ".png";
  return SaveWindowPng(hwnd, path) ? path : std::string();
}

// Turns on both the virtual clock and the fixed screen size that the test desktop relies on.
void UseTestDesktop() {
  winapi::SetVirtualClock(true);
  winapi::SetFixedScreen(true);
}

// Destroys each top-level window left open, empties the queue, and sets the forced SetTimer
// failure count back to zero so it cannot carry into the next test.
void CleanUpAfterTest() {
  for (HWND h : winapi::TopLevelWindows()) DestroyWindow(h);
  winapi::ResetQueue();
  winapi::FailNextSetTimers(0);
}

}  // namespace platform::testing
