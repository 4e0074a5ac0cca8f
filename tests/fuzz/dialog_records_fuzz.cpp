// Fuzz target for the editor's dialogs on what a .3d file holds: any bytes
// that load as a drawing (NaN, infinities, 1e300, texture ids out of range,
// texture bitmaps 0 wide or very tall) are put into the editor, and each
// dialog that shows records is worked over them: the values dialog opened
// on a draw type and on one it does not know, then every kind worked, its
// bar to both ends, each line picked, a value typed into the first and the
// last, the object's material; the material dialog on the current
// attributes (every bar stepped, every radio, the last texture picked, the
// bitmap browser stepped through all textures, that texture deleted, one
// added from the viewer) and on each kind's first object; the walls and
// their materials, the intersection, the memory figures and the
// statistics.  Nothing may crash or read outside what the drawing holds.
//
// The editor runs headless (Qt offscreen) and starts once for the run.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor/app/editor_app.h"
#include "editor/app/editor_frame.h"
#include "editor/dialogs/material_dialog.h"
#include "editor/ids/command_ids.h"
#include "fuzz_support.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "winapi/controls.h"
#include "winapi/host.h"
#include "winapi/resources.h"

namespace {

using platform::testing::ModalResponder;
using platform::testing::ProcessMessages;

struct Editor {
  Editor() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "dialog_records_fuzz";
    static char* argv[] = {name, nullptr};
    platform::InitHost(argc, argv);
    platform::SetModalInterceptor(&ModalResponder::Get());
    platform::testing::UseTestDesktop();
    app = new TEditorApp(kEditorAppName, platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
    app->InitInstance();
    ProcessMessages();
    frame = dynamic_cast<TEditorFrame*>(app->MainWindow);
  }
  TEditorApp* app;  // lives as long as the run
  TEditorFrame* frame;
};

void Command(HWND dialog, int id, WORD code = BN_CLICKED) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(GetDlgItem(dialog, id)));
}
void Scroll(HWND dialog, int bar, int code, int pos = 0) {
  SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(code, pos), LPARAM(GetDlgItem(dialog, bar)));
  SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), LPARAM(GetDlgItem(dialog, bar)));
}
void Type(HWND dialog, int edit, const char* text) {
  SetDlgItemText(dialog, edit, text);
  Command(dialog, edit, EN_CHANGE);
}
// Runs a frame command whose dialog script works, then ends with OK.
void Run(HWND frame, UINT command, const std::function<void(HWND)>& script) {
  ModalResponder::Get().DriveNextDialog([&](HWND d) {
    script(d);
    PostMessage(d, WM_COMMAND, IDOK, LPARAM(GetDlgItem(d, IDOK)));
  });
  SendMessage(frame, WM_COMMAND, command, 0);
  ProcessMessages();
  // A script whose dialog did not come up must not drive a later one.
  ModalResponder::Get().Reset();
}

void WorkMaterial(HWND d, int textures);
// The material dialog that a button of dialog d opens, worked and closed.
void MaterialFrom(HWND d, int button, int textures) {
  ModalResponder::Get().DriveNextDialog([&](HWND m) {
    WorkMaterial(m, textures);
    PostMessage(m, WM_COMMAND, IDOK, LPARAM(GetDlgItem(m, IDOK)));
  });
  Command(d, button);
  ProcessMessages();
  ModalResponder::Get().Reset();
}

constexpr int kKinds[] = {128, 127, 129, 140, 132, 130, 131, 141, 133, 135, 134, 142};

void WorkValues(HWND d) {
  for (int kind : kKinds) {
    Command(d, kind);
    for (int code : {SB_BOTTOM, SB_LINEUP, SB_TOP}) Scroll(d, 139, code);
    Scroll(d, 139, SB_THUMBPOSITION, 1);
    const int lines = int(SendDlgItemMessage(d, 999, LB_GETCOUNT, 0, 0));
    for (int line = 0; line < lines; ++line) {
      SendDlgItemMessage(d, 999, LB_SETCURSEL, line, 0);
      Command(d, 999, LBN_SELCHANGE);
      if (line == 0 || line == lines - 1) Type(d, 136, line ? "1e300" : "-nan");
    }
    Command(d, 126);  // Object Selected
    Command(d, 300);  // the colour box, cancelled
  }
  MaterialFrom(d, 301, -1);
}

// With textures < 0 the browser is left out.
void WorkMaterial(HWND d, int textures) {
  for (int bar : {106, 111, 112, 113, 125})
    for (int code : {SB_LINEDOWN, SB_PAGEUP, SB_BOTTOM}) Scroll(d, bar, code);
  for (int radio : {119, 120, 121, 122, 107, 108}) Command(d, radio);
  const int entries = int(SendDlgItemMessage(d, 110, LB_GETCOUNT, 0, 0));
  SendDlgItemMessage(d, 110, LB_SETCURSEL, entries - 1, 0);
  Command(d, 110, LBN_SELCHANGE);
  if (textures < 0) return;
  ModalResponder::Get().DriveNextDialog([&](HWND shower) {
    for (int n = 0; n <= textures; ++n) Command(shower, 191);  // Last
    for (int n = 0; n <= textures; ++n) Command(shower, 190);  // Next
    PostMessage(shower, WM_COMMAND, IDOK, LPARAM(GetDlgItem(shower, IDOK)));
  });
  Command(d, 115);
  ProcessMessages();
  Command(d, 118);  // Delete the texture picked
  Command(d, 117);  // Add bitmap from viewer
}

// The first object's attributes of every kind that has them.
std::vector<TAttributes*> FirstAttributes(TDrawing& d) {
  std::vector<TAttributes*> out;
  auto add = [&](std::int32_t count, auto** list) {
    if (count >= 1 && list && list[1]) out.push_back(&list[1]->Attributes);
  };
  add(d.RectCount, d.RectList);
  add(d.BarCount, d.BarList);
  add(d.BoxCount, d.BoxList);
  add(d.SolidBoxCount, d.SolidBoxList);
  add(d.BolCount, d.BolList);
  add(d.LinesCount, d.LinesList);
  add(d.PointCount, d.PointList);
  add(d.BitmapCount, d.BitmapList);
  add(d.TriangleCount, d.TriangleList);
  add(d.DiscCount, d.DiscList);
  return out;
}

}  // namespace

namespace {
Editor& TheEditor() {
  static Editor editor;
  return editor;
}
}  // namespace

// The fuzzer starts the editor before the first input, so that what the
// start-up keeps is not taken for a leak of that input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheEditor();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Editor& editor = TheEditor();
  const std::string path = fuzz::ScratchDir("daxel-dialogs-fuzz") + "/input.3d";
  fuzz::WriteFile(path, data, size);
  TEditorFrame& f = *editor.frame;
  TDrawing& d = *f.Drawing;
  if (d.Load(path.c_str()) == 1) {
    const std::vector<TAttributes*> blocks = FirstAttributes(d);
    if (!blocks.empty()) f.CurrentAttributes = *blocks.front();
    // Opened on a draw type of the input's and on one it does not know;
    // worked once.
    for (std::int16_t type : {std::int16_t(size % 13), std::int16_t(13)}) {
      f.Options.DrawType = type;
      Run(f.HWindow, CM_EDITVALUES, [](HWND) {});
    }
    f.Options.DrawType = DRAW_RECT;
    Run(f.HWindow, CM_EDITVALUES, WorkValues);
    Run(f.HWindow, CM_SETATTRIBUTES, [&](HWND m) { WorkMaterial(m, d.TextureBitmapCount); });
    for (TAttributes* block : blocks) {
      ModalResponder::Get().DriveNextDialog([&](HWND m) {
        WorkMaterial(m, -1);
        PostMessage(m, WM_COMMAND, IDOK, LPARAM(GetDlgItem(m, IDOK)));
      });
      editor.app->ExecDialog(new TMaterialDialog(&f, "Material", block, &d));
    }
    Run(f.HWindow, CM_WALLS, [&](HWND w) {
      for (int use : {103, 104, 105, 106, 111}) Command(w, use);
      for (int colour : {107, 108, 109, 110, 112}) Command(w, colour);
      for (int block : {114, 115, 116, 117, 118}) MaterialFrom(w, block, -1);
    });
    Run(f.HWindow, CM_INTERSECTION, [](HWND i) {
      for (int code : {SB_LINEDOWN, SB_BOTTOM, SB_TOP}) Scroll(i, 101, code);
    });
    Run(f.HWindow, CM_MEMORYINFO, [](HWND) {});
    Run(f.HWindow, CM_DRAWINGSTATISTICS, [](HWND) {});
  }
  d.Modified = 0;
  ModalResponder::Get().Reset();
  return 0;
}
