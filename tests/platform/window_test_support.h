// A window class that logs every message it gets, for the layer's tests.
#pragma once

#include <string>
#include <vector>

#include "winapi/window.h"

namespace testsupport {

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

// What a handler does besides logging (0: default processing).
using Extra = LRESULT (*)(HWND, UINT, WPARAM, LPARAM, bool& handled);
inline Extra& ExtraHandler() {
  static Extra e = nullptr;
  return e;
}

inline LRESULT RecorderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().push_back({h, m, w, l});
  if (Extra e = ExtraHandler()) {
    bool handled = false;
    const LRESULT r = e(h, m, w, l, handled);
    if (handled) return r;
  }
  return DefWindowProc(h, m, w, l);
}

// Registers (once) "Recorder" with a black background.
inline const char* RecorderClass() {
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_WINDOWFRAME + 1));
    wc.lpszClassName = "Recorder";
    wc.style = CS_DBLCLKS;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return "Recorder";
}

inline HWND MakeTop(int w = 400, int h = 300, DWORD style = WS_OVERLAPPEDWINDOW) {
  return CreateWindow(RecorderClass(), "top", style | WS_VISIBLE, 10, 10, w, h, nullptr, nullptr, nullptr, nullptr);
}

inline HWND MakeChild(HWND parent, int x, int y, int w, int h, DWORD style, const char* title = "child") {
  return CreateWindow(RecorderClass(), title, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr,
                      nullptr);
}

// The messages of one kind a window got, in order.
inline std::vector<Logged> Got(HWND h, UINT message) {
  std::vector<Logged> out;
  for (const Logged& l : Log())
    if (l.hwnd == h && l.message == message) out.push_back(l);
  return out;
}

}  // namespace testsupport
