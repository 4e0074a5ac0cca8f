// The editor as its application starts it, for the frame's tests: the
// frame and its children, drawings put into it as File > Open will, mouse
// input in a child's client coordinates, and the pictures its windows
// show.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/editor_app.h"
#include "editor/app/editor_frame.h"
#include "editor/ids/command_ids.h"
#include "editor/views/control_panel.h"
#include "editor/views/ortho_views.h"
#include "editor/views/perspective_view.h"
#include "editor/views/status_bar.h"
#include "editor/views/viewer.h"
#include "owl/mdi.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "winapi/gdi.h"
#include "winapi/message_box.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"
#include "winapi/surface.h"

namespace editor::testing {

namespace fs = std::filesystem;
using platform::testing::AdvanceTime;
using platform::testing::ModalResponder;
using platform::testing::ProcessMessages;

inline std::string Text(HWND hwnd) {
  char text[512] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

inline std::vector<unsigned char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a window's client area holds.
inline platform::Surface ClientPicture(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  platform::Surface copy = *platform::SurfaceOfDC(dc);
  ReleaseDC(hwnd, dc);
  return copy;
}

inline int Differences(const platform::Surface& a, const platform::Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.Get(x, y) != b.Get(x, y);
  return n;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override {
    // A frame that answers the save question keeps the test's boxes out.
    if (frame() && frame()->Drawing) frame()->Drawing->Modified = 0;
    app.reset();
  }

  // The editor as WinMain starts it, up to its message loop.
  void Start(const char* commandLine = "") {
    // An editor closed before leaves its quit message behind.
    MSG quit;
    while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    app = std::make_unique<TEditorApp>(kEditorAppName, platform::ProgramInstance(), nullptr, commandLine,
                                       SW_SHOWNORMAL);
    app->InitInstance();
    ProcessMessages();
  }
  TEditorFrame* frame() const { return app ? dynamic_cast<TEditorFrame*>(app->MainWindow) : nullptr; }
  TDrawing& drawing() const { return *frame()->Drawing; }
  TPerspectiveView& view() const { return *frame()->PerspectiveView; }
  std::string Field(int n) const {
    StatBar* bar = frame()->StatusBar;
    return Text((n == 1 ? bar->Field1 : n == 2 ? bar->Field2 : bar->Field3)->HWindow);
  }

  // A drawing put into the frame as File > Open puts one: loaded, named,
  // the view retitled, continuous turning off, redrawn.
  void Open(const std::string& path) {
    TEditorFrame& f = *frame();
    ASSERT_EQ(f.Drawing->Load(path.c_str()), 1) << path;
    std::strncpy(f.Options.DrawingName, path.c_str(), sizeof f.Options.DrawingName - 1);
    f.Untitled = 0;
    f.Options.XYTurning = f.Options.ZYTurning = f.Options.ZXTurning = 0;
    if (f.PerspectiveView) f.PerspectiveView->SetCaption(("Modeler ::" + path).c_str());
    f.RedrawAllViews();
  }

  // Mouse input at (x, y) of a child window's client area, given to the
  // frame as the desktop would.
  void MouseIn(HWND child, int x, int y, platform::testing::Mouse kind,
               platform::testing::Button button = platform::testing::Button::Left) {
    POINT p{x, y};
    MapWindowPoints(child, frame()->HWindow, &p, 1);
    const bool held = button == platform::testing::Button::Left &&
                      (kind == platform::testing::Mouse::Down || kind == platform::testing::Mouse::Move);
    platform::testing::MouseAt(frame()->HWindow, p.x, p.y, kind, button, held ? MK_LBUTTON : 0);
    ProcessMessages();
  }
  void MoveIn(HWND child, int x, int y) { MouseIn(child, x, y, platform::testing::Mouse::Move, platform::testing::Button::None); }

  bool Choose(UINT id) {
    const bool chosen = platform::testing::ChooseMenuItem(frame()->HWindow, id);
    ProcessMessages();
    return chosen;
  }

  // The bytes of a drawing as Save writes them, its Modified kept.
  static std::vector<unsigned char> Saved(TDrawing& d, const std::string& name) {
    const std::string path = Scratch(name);
    const std::int16_t modified = d.Modified;
    EXPECT_EQ(d.Save(path.c_str(), 1), 1);
    d.Modified = modified;
    return Bytes(path);
  }

  // A file in the test's scratch folder.
  static std::string Scratch(const std::string& name) {
    const fs::path dir = fs::current_path() / "editor";
    fs::create_directories(dir);
    return (dir / name).string();
  }

  std::unique_ptr<TEditorApp> app;
};

}  // namespace editor::testing
