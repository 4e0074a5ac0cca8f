// Window pictures as PNG files, on request and as DAXEL_SCREENSHOTS asks.
#include "winapi/screenshot.h"

#include <cstdlib>
#include <string>

#include "winapi/desktop_backend.h"
#include "winapi/message_loop.h"
#include "winapi/window_geometry.h"
#include "winapi/window_records.h"

namespace platform {

Surface ComposeWindow(HWND hwnd) { return backend::Compose(hwnd); }

// Returns false when SavePng cannot write the file; the picture is composed afresh on each call.
bool SaveWindowPng(HWND hwnd, const std::string& path) {
  const Surface picture = ComposeWindow(hwnd);
  return picture.SavePng(path);
}

}  // namespace platform

namespace platform::winapi {

namespace {

// Whether the window or one of its children still waits for WM_PAINT.
bool PaintPending(const WindowRecord& w) {
  // A hidden window's own update region does not count, but its children are still checked, and
  // child handles that Find cannot resolve are skipped.
  if (w.visible && !IsEmpty(w.update)) return true;
  for (HWND c : w.children)
    if (const WindowRecord* r = Find(c); r && PaintPending(*r)) return true;
  return false;
}

std::string PathOf(const WindowRecord& w, const char* moment) {
  // A window without a class record is named "window"; the result is empty when no folder is set.
  return ScreenshotPath(w.cls ? w.cls->name : "window", w.topLevelNumber, moment);
}

const char* Folder() {
  const char* folder = std::getenv("DAXEL_SCREENSHOTS");
  // An empty DAXEL_SCREENSHOTS counts as unset.
  return folder && *folder ? folder : nullptr;
}

}  // namespace

std::string ScreenshotPath(std::string name, int number, const char* moment) {
  const char* folder = Folder();
  if (!folder) return {};
  // For example, the class "My App/Main", number 2 and moment "start" in the folder "/tmp/s" give
  // "/tmp/s/My_App_Main-2-start.png".
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ' ' || c == '>' || c == '<') c = '_';
  return std::string(folder) + "/" + name + "-" + std::to_string(number) + "-" + moment + ".png";
}

// Skipped windows, those still painting, are tried again on a later call; the flag is set before
// saving, so a failed save is not retried.
void SaveStartScreenshots() {
  if (!Folder()) return;
  for (HWND h : TopLevelWindows()) {
    WindowRecord* w = Find(h);
    // A window is pictured once it has painted what it shows.
    if (!w || !w->visible || w->screenshotTaken || w->destroying || PaintPending(*w)) continue;
    w->screenshotTaken = true;
    SaveWindowPng(h, PathOf(*w, "start"));
  }
}

void SaveEndScreenshot(WindowRecord& w) {
  if (!w.visible || w.endScreenshotTaken || !IsTopLevel(w)) return;
  const std::string path = PathOf(w, "end");
  // The flag stays clear without a folder, so a folder set later still gets the end picture.
  if (path.empty()) return;
  w.endScreenshotTaken = true;
  SaveWindowPng(w.handle, path);
}

void SaveEndScreenshots() {
  for (HWND h : TopLevelWindows())
    if (WindowRecord* w = Find(h)) SaveEndScreenshot(*w);
}

}  // namespace platform::winapi
