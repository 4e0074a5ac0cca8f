// The pictures of the views' and the commands' benchmarks, drawn here as the
// benchmarks draw them (and the smaller ones again through the layer's
// plain pixel-by-pixel paths) and held to the hashes they gave when they
// were first measured: a faster redraw must not change a pixel of them.  A
// mismatch writes the picture beside the test as an .out.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/editor/app/commands_bench_drawing.h"
#include "bench/editor/views/views_bench_drawing.h"
#include "bench/editor/window_picture_hash.h"
#include "editor/ids/command_ids.h"
#include "editor/app/editor_app.h"
#include "editor/app/editor_frame.h"
#include "editor/views/perspective_view.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "winapi/gdi.h"
#include "winapi/menus.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"

namespace {

using platform::testing::ModalResponder;

// The editor as it starts, as the benchmarks start it.
struct Editor {
  Editor() : app(kEditorAppName, platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL) {
    app.InitInstance();
    platform::testing::ProcessMessages();
    frame = dynamic_cast<TEditorFrame*>(app.MainWindow);
  }
  // Nothing asks to be saved as the editor closes.
  ~Editor() { frame->Drawing->Modified = 0; }
  void Choose(UINT id) {
    SendMessage(frame->HWindow, WM_COMMAND, id, 0);
    ModalResponder::Get().Reset();
  }
  HWND View() const { return frame->PerspectiveView->HWindow; }
  TEditorApp app;
  TEditorFrame* frame;
};

void ExpectPicture(HWND view, std::uint32_t expected, const std::string& name) {
  const std::uint32_t hash = bench::PictureHash(view);
  EXPECT_EQ(hash, expected) << name;
  if (hash != expected) platform::SaveWindowPng(view, name + ".out.png");
}

TEST(BenchPictures, TheViewsBenchmarkRedrawsGiveTheirPictures) {
  struct Case {
    const char* name;
    int times;
    std::int16_t level, depthSorted;
    std::uint32_t hash;
  };
  const Case cases[] = {
      {"plain-10000", 1, 0, 0, 2531124640u},        {"lit-10000", 1, 1, 0, 2663714743u},
      {"depth-sorted-10000", 1, 0, 1, 3484580137u}, {"plain-100000", 10, 0, 0, 3714585548u},
      {"lit-100000", 10, 1, 0, 1082448504u},        {"depth-sorted-100000", 10, 0, 1, 2359547551u},
  };
  Editor e;
  int held = 0;
  for (const Case& c : cases) {
    if (held != c.times) {
      e.frame->Drawing->Clear();
      views_bench::Seed(*e.frame->Drawing, c.times);
      held = c.times;
    }
    TPerspectiveView& view = *e.frame->PerspectiveView;
    view.SimLevel = c.level;
    view.DepthSorted = c.depthSorted;
    view.RedrawView();
    ExpectPicture(e.View(), c.hash, c.name);
    // The smaller drawing once more through the layer's plain paths.
    if (c.times != 1) continue;
    platform::UsePlainPixelPaths(true);
    view.RedrawView();
    platform::UsePlainPixelPaths(false);
    ExpectPicture(e.View(), c.hash, std::string(c.name) + "-plain");
  }
}

TEST(BenchPictures, AllFourViewsGiveTheirPictures) {
  Editor e;
  views_bench::Seed(*e.frame->Drawing, 1);
  views_bench::ShowOrthoViews(*e.frame, true);
  e.frame->RedrawAllViews();
  EXPECT_EQ(views_bench::AllViewsHash(*e.frame), 2434065805u);
}

TEST(BenchPictures, ThePasteOfHundredThousandSelectedObjectsGivesItsPicture) {
  Editor e;
  for (UINT id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_EDITDELETE})
    EnableMenuItem(GetMenu(e.frame->HWindow), id, MF_BYCOMMAND | MF_ENABLED);
  e.frame->EditMode = kCorrectMode;
  commands_bench::Seed(*e.frame->Drawing, 100000, 1);
  // The redraw alone, then the paste of a copy into an empty drawing.
  constexpr std::uint32_t kSelected = 1255848165u;
  e.frame->RedrawPerspective();
  ExpectPicture(e.View(), kSelected, "selected-100000");
  e.Choose(CM_EDITCOPY);
  e.frame->Drawing->Clear();
  e.Choose(CM_EDITPASTE);
  ExpectPicture(e.View(), kSelected, "pasted-100000");
  std::filesystem::remove("temp.cut");
}

}  // namespace
