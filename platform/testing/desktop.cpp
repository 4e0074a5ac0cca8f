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
core::MouseKind KindOf(Mouse m) {
  switch (m) {
    case Mouse::Move: return core::MouseKind::Move;
    case Mouse::Down: return core::MouseKind::Down;
    case Mouse::Up: return core::MouseKind::Up;
    case Mouse::DoubleClick: return core::MouseKind::DoubleClick;
  }
  return core::MouseKind::Move;
}
core::MouseButton ButtonOf(Button b) {
  switch (b) {
    case Button::None: return core::MouseButton::None;
    case Button::Left: return core::MouseButton::Left;
    case Button::Right: return core::MouseButton::Right;
    case Button::Middle: return core::MouseButton::Middle;
  }
  return core::MouseButton::None;
}
}  // namespace

void AdvanceTime(DWORD ms) { core::AdvanceVirtualTime(ms); }
void ProcessMessages() { core::ProcessPending(); }
DWORD Now() { return core::Now(); }

void MouseAt(HWND top, int x, int y, Mouse kind, Button button, WPARAM keyFlags) {
  core::OnMouse(top, x, y, KindOf(kind), ButtonOf(button), keyFlags);
}

void SendDesktopMouse(HWND top, int x, int y, Mouse kind, Button button) {
  backend::SendNativeMouse(top, x, y, KindOf(kind), ButtonOf(button));
}

void KeyAt(HWND top, int vk, bool shift, bool control, bool alt, const std::string& text, bool up) {
  core::OnKey(top, vk, true, shift, control, alt, false, text);
  if (up) core::OnKey(top, vk, false, shift, control, alt, false, "");
}

bool ChooseMenuItem(HWND top, UINT id) { return backend::TriggerNativeMenuItem(top, id); }

void FailNextSetTimers(int count) { core::FailNextSetTimers(count); }

bool PressMessageBoxButton(int buttonId) { return backend::PressOpenMessageBoxButton(buttonId); }

std::string SaveScreenshot(HWND hwnd, const std::string& name) {
  const std::string path = name + ".png";
  return SaveWindowPng(hwnd, path) ? path : std::string();
}

void UseTestDesktop() {
  core::SetVirtualClock(true);
  core::SetFixedScreen(true);
}

void CleanUpAfterTest() {
  for (HWND h : core::TopLevelWindows()) DestroyWindow(h);
  core::ResetQueue();
  core::FailNextSetTimers(0);
}

}  // namespace platform::testing
