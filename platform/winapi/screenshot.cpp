// Window pictures as PNG files, on request and as DAXEL_SCREENSHOTS asks.
#include "winapi/screenshot.h"

#include <cstdlib>
#include <string>

#include "winapi/desktop_backend.h"
#include "winapi/message_loop.h"

namespace platform {

Surface ComposeWindow(HWND hwnd) { return backend::Compose(hwnd); }

bool SaveWindowPng(HWND hwnd, const std::string& path) {
  const Surface picture = ComposeWindow(hwnd);
  return picture.SavePng(path);
}

}  // namespace platform

namespace platform::core {

namespace {

const char* ScreenshotFolder() {
  const char* folder = std::getenv("DAXEL_SCREENSHOTS");
  return folder && *folder ? folder : nullptr;
}

std::string ScreenshotPath(const WindowRecord& w, const char* moment) {
  std::string name = w.cls ? w.cls->name : "window";
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ' ' || c == '>' || c == '<') c = '_';
  return std::string(ScreenshotFolder()) + "/" + name + "-" + std::to_string(w.topLevelNumber) + "-" + moment +
         ".png";
}

}  // namespace

void SaveStartScreenshots() {
  if (!ScreenshotFolder()) return;
  for (HWND h : TopLevelWindows()) {
    WindowRecord* w = Find(h);
    if (!w || !w->visible || w->screenshotTaken) continue;
    // What waits to be painted is painted first, so the picture is complete.
    ProcessPending();
    if ((w = Find(h)) == nullptr) continue;
    w->screenshotTaken = true;
    SaveWindowPng(h, ScreenshotPath(*w, "start"));
  }
}

void SaveEndScreenshot(WindowRecord& w) {
  if (!ScreenshotFolder() || !w.visible) return;
  SaveWindowPng(w.handle, ScreenshotPath(w, "end"));
}

}  // namespace platform::core
