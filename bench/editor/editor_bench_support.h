// The editor as it starts, for the benchmarks that work inside it (on the
// test main's offscreen desktop and clock).
#pragma once

#include "editor/app/editor_app.h"
#include "editor/app/editor_frame.h"
#include "testing/desktop.h"
#include "winapi/resources.h"

struct StartedEditor {
  StartedEditor() : app(kEditorAppName, platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL) {
    app.InitInstance();
    platform::testing::ProcessMessages();
    frame = dynamic_cast<TEditorFrame*>(app.MainWindow);
  }
  // Nothing asks to be saved when the benchmark ends.
  ~StartedEditor() { frame->Drawing->Modified = 0; }
  TEditorApp app;
  TEditorFrame* frame;
};
