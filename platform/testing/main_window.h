// What the tests of a program's main window share: a scratch folder for the
// files a test writes, a fixture that starts the program as its main()
// does, menu commands given as the user gives them, and the pictures the
// window shows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testing/desktop.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"
#include "winapi/surface.h"
#include "winapi/window.h"

namespace platform::testing {

// The path of name in the folder <working directory>/<folder>, which is
// made when missing.
inline std::string ScratchPath(const std::string& folder, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::current_path() / folder;
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// A test of a program's main window, which the test holds with its
// application.
template <typename App, typename Window>
class TMainWindowTest : public ::testing::Test {
 protected:
  // The program's application made on the command line and started up to
  // its message loop, as the program's main() does; its main window.
  Window* Start(const char* name, const std::string& commandLine) {
    app = std::make_unique<App>(name, ProgramInstance(), nullptr, commandLine.c_str(), SW_SHOWNORMAL);
    app->InitInstance();
    window = dynamic_cast<Window*>(app->MainWindow);
    EXPECT_TRUE(window);
    ProcessMessages();
    return window;
  }

  std::unique_ptr<App> app;
  Window* window = nullptr;
};

// A menu command as the user gives it, handled at once; false when the
// menu bar has no such item.
inline bool Choose(HWND window, UINT id) {
  const bool chosen = ChooseMenuItem(window, id);
  ProcessMessages();
  return chosen;
}

// A window's text: a caption, a status line.
inline std::string WindowText(HWND hwnd) {
  char text[512] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// What the window shows of a picture of width x height drawn from row top
// of its client area down.
inline Surface ShownPicture(HWND window, int top, int width, int height) {
  const Surface whole = ComposeWindow(window);
  Surface part(width, height);
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x) part.Set(x, y, whole.Get(x, y + top));
  return part;
}

// How many pixels two pictures differ in; -1 when their sizes differ.
inline int Differences(const Surface& a, const Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.Get(x, y) != b.Get(x, y);
  return n;
}

// A binary PPM (P6) of the picture, as reference pictures are kept.
inline std::vector<std::uint8_t> Ppm(const Surface& s) {
  const std::string header = "P6\n" + std::to_string(s.width()) + " " + std::to_string(s.height()) + "\n255\n";
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const COLORREF c = s.Get(x, y);
      bytes.insert(bytes.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
    }
  return bytes;
}

}  // namespace platform::testing
