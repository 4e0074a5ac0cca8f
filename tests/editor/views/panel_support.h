// The controls panel of a running editor whose frame answers the panel's
// three dialogs from a script, logs the commands that reach it, and may
// start with another draw type; clicks on the panel's buttons and swatches.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "editor/app/editor_app.h"
#include "tests/editor/app/frame_test_support.h"

namespace editor::testing {

class ScriptedFrame : public TEditorFrame {
 public:
  explicit ScriptedFrame(std::int16_t drawType) : TEditorFrame("VR daxel for windows", "MENU_1") {
    Options.DrawType = drawType;
  }
  // Each answers as a user who works the dialog would: it may change what
  // it was given, then it closes with a result.
  std::function<int(TAttributes*)> MaterialAnswer = [](TAttributes*) { return IDCANCEL; };
  std::function<int(double*)> ResizeAnswer = [](double*) { return IDCANCEL; };
  std::function<int(std::int16_t*)> BolTypeAnswer = [](std::int16_t*) { return IDCANCEL; };
  // What each dialog was opened on, and its parent.
  std::vector<HWND> Parents;

  int RunMaterialDialog(TAttributes* block) override {
    Parents.push_back(HWindow);
    return MaterialAnswer(block);
  }
  int RunResizeDialog(TWindowsObject* parent, double* percentage) override {
    Parents.push_back(parent->HWindow);
    return ResizeAnswer(percentage);
  }
  int RunBolTypeDialog(TWindowsObject* parent, std::int16_t* bolType) override {
    Parents.push_back(parent->HWindow);
    return BolTypeAnswer(bolType);
  }
};

class ScriptedApp : public TEditorApp {
 public:
  ScriptedApp(std::int16_t drawType)
      : TEditorApp(kEditorAppName, platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL), drawType_(drawType) {}
  void InitMainWindow() override { MainWindow = new ScriptedFrame(drawType_); }

 private:
  std::int16_t drawType_;
};

// The commands that reach the frame's window, whoever sends them.
inline std::vector<UINT>& Commands() {
  static std::vector<UINT> commands;
  return commands;
}
inline WNDPROC& FrameProc() {
  static WNDPROC proc = nullptr;
  return proc;
}
inline LRESULT LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && lParam == 0) Commands().push_back(LOWORD(wParam));
  return CallWindowProc(FrameProc(), hwnd, message, wParam, lParam);
}
inline void LogCommands(HWND frame) {
  FrameProc() = reinterpret_cast<WNDPROC>(SetWindowLong(frame, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&LoggingProc)));
}

class PanelTest : public EditorTest {
 protected:
  void SetUp() override { StartWith(DRAW_BAR); }
  void StartWith(std::int16_t drawType) {
    app.reset();
    MSG quit;
    while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    app = std::make_unique<ScriptedApp>(drawType);
    app->InitInstance();
    platform::testing::ProcessMessages();
    Commands().clear();
    LogCommands(frame()->HWindow);
  }
  ScriptedFrame& scripted() const { return *static_cast<ScriptedFrame*>(frame()); }
  TControlPanel& panel() const { return *frame()->ControlPanel; }
  ControlButtons& button(int id) const { return *panel().Button(id); }
  TColorButton& swatch(int id) const { return *panel().Swatch(id); }
  // A click on a button or swatch, as the mouse gives it.
  void Click(TWindow& control, platform::testing::Button b = platform::testing::Button::Left) {
    MouseIn(control.HWindow, 5, 5, platform::testing::Mouse::Down, b);
    MouseIn(control.HWindow, 5, 5, platform::testing::Mouse::Up, b);
  }
  void RightClick(TWindow& control) { Click(control, platform::testing::Button::Right); }
};

}  // namespace editor::testing
