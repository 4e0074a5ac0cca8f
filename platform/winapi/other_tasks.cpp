// The windows of other programs that the layer plays itself.
#include "winapi/other_tasks.h"

#include <algorithm>
#include <vector>

namespace platform::winapi {

namespace {

std::vector<HWND>& Windows() {
  static std::vector<HWND> windows;
  return windows;
}

}  // namespace

void SetOtherTaskWindow(HWND hwnd, bool other) {
  std::vector<HWND>& windows = Windows();
  std::erase(windows, hwnd);
  if (other && hwnd) windows.push_back(hwnd);
}

bool IsOtherTaskWindow(HWND hwnd) {
  const std::vector<HWND>& windows = Windows();
  return hwnd && std::find(windows.begin(), windows.end(), hwnd) != windows.end();
}

bool AnyOtherTaskWindow() { return !Windows().empty(); }

}  // namespace platform::winapi
