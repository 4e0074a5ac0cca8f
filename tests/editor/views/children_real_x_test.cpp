// The editor's children on a real X display, worked with the mouse and the
// keyboard: a drag after a tag makes its object from its own press, a drag
// released outside the frame still ends in the view, Edit > Select Color
// shows in the panel's swatch, all eight swatches show whole, an ortho view
// restored from its icon leaves no title behind, a click on the viewer gives
// it File > Print, the About box shows its picture, and a POV-Ray that fails
// is reported.  Pictures of the screen stay in each test's folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "editor/ids/dialog_ids.h"
#include "editor/ids/panel_ids.h"
#include "scene/drawing.h"
#include "testing/real_x.h"
#include "tests/editor/views/real_x_drag.h"
#include "winapi/message_box.h"

namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

const std::string kDaxel = DAXEL_BIN_DIR "/daxel";
constexpr const char* kFrame = "VR daxel for windows";
constexpr const char* kChanged = "noname.3d : Drawing has changed";

class ChildrenOnX : public ProgramTest {
 protected:
  std::optional<Window> StartEditor() {
    auto main = Start(kDaxel, {}, kFrame, {});
    if (main && !main->WaitForControl(PANEL_DRAW_BAR)) return std::nullopt;  // the panel is up
    return main;
  }
  void Drag(int ax, int ay, int bx, int by, bool release = true) { DragLeftButton(ax, ay, bx, by, release); }
  void Press(const Window& main, int id) {
    const auto control = main.WaitForControl(id);
    ASSERT_TRUE(control) << "control " << id;
    Click(*control);
    ASSERT_TRUE(WaitUntilPainted());
  }
  // The drawing, saved through the close question under a typed name.
  std::unique_ptr<TDrawing> CloseAndLoad(const Window& main) {
    auto saved = std::make_unique<TDrawing>(10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10);
    EXPECT_TRUE(AnswerCloseQuestion(main, kChanged, IDYES, "drawn.3d"));
    EXPECT_EQ(saved->Load((folder_ + "/drawn.3d").c_str()), 1);
    return saved;
  }
  static std::optional<Control> View(const Window& main) {
    return main.WaitForControl("OWLWindow31", "Modeler ::noname.3d");
  }
  // A box's colours on the screen.
  static std::set<unsigned> Colours(const Rect& r) {
    std::set<unsigned> seen;
    for (int y = r.y; y < r.y + r.height; y += 2)
      for (int x = r.x; x < r.x + r.width; x += 2) seen.insert(ScreenPixel(x, y));
    return seen;
  }
};

TEST_F(ChildrenOnX, EveryDragMakesItsObjectFromItsOwnPressAfterATagAndAfterAReleaseOutside) {
  const auto main = StartEditor();
  ASSERT_TRUE(main) << program_->Describe();
  const auto view = View(*main);
  ASSERT_TRUE(view);
  const int left = view->rect.x + 20, top = view->rect.y + 40;

  // A tag: the press opens the text dialog, which takes the release.
  Press(*main, PANEL_DRAW_TAG);
  MoveMouse(left + 100, top + 100);
  ASSERT_TRUE(WaitUntilPainted());
  Click(left + 100, top + 100);
  const auto text = program_->WaitForWindow("Text");
  ASSERT_TRUE(text) << program_->Describe();
  ASSERT_TRUE(TypeTextIn(*text, "here"));
  ASSERT_TRUE(PressKeysIn(*text, "Return"));
  ASSERT_TRUE(WaitUntil([&] { return !text->Shown(); }));
  ASSERT_TRUE(WaitUntilPainted());

  // The next drag makes a bol from its own press: radius 40, not the
  // distance from the tag.
  Press(*main, PANEL_DRAW_BOL);
  Drag(left + 200, top + 200, left + 240, top + 200);
  Picture("bol-after-tag");

  // A line dragged out of the frame and let go there: the release still
  // reaches the view, which makes the line (its end at the view's edge) and
  // wipes the band.
  Press(*main, PANEL_DRAW_LINES);
  Drag(left + 60, top + 300, 1015, 760);
  Picture("released-outside");
  // A click of its own makes a line of no length where it is.
  MoveMouse(left + 300, top + 60);
  ASSERT_TRUE(WaitUntilPainted());
  Click(left + 300, top + 60);
  ASSERT_TRUE(WaitUntilPainted());

  const auto saved = CloseAndLoad(*main);
  ASSERT_EQ(saved->TagCount, 1);
  ASSERT_EQ(saved->BolCount, 1);
  EXPECT_NEAR(saved->BolList[1]->Radius, 40, 1.5) << "the bol's own drag";
  ASSERT_EQ(saved->LinesCount, 2);
  const TLineObject& out = *saved->LinesList[1];
  const TLineObject& click = *saved->LinesList[2];
  EXPECT_GT(out.End.x - out.Start.x, 250) << "to the view's right edge";
  EXPECT_GT(out.End.y - out.Start.y, 50) << "to its bottom edge";
  EXPECT_EQ(click.Start.x, click.End.x);
  EXPECT_EQ(click.Start.y, click.End.y);
  EXPECT_NEAR(click.Start.x - out.Start.x, 240, 1) << "the click's own place";
}

TEST_F(ChildrenOnX, TheSwatchesShowWholeAndSelectColorShowsInTheCurrentOne) {
  const auto main = StartEditor();
  ASSERT_TRUE(main) << program_->Describe();
  // Each swatch: its black outline on all four sides, its colour inside.
  ASSERT_TRUE(main->WaitForControl(PANEL_SWATCH_MAGENTA));
  ASSERT_TRUE(WaitUntilPainted());
  for (int id = PANEL_CURRENT_COLOR; id <= PANEL_SWATCH_MAGENTA; ++id) {
    const auto s = main->WaitForControl(id);
    ASSERT_TRUE(s) << id;
    const Rect r = s->rect;
    const int cy = r.CentreY();
    EXPECT_EQ(ScreenPixel(r.x, cy), 0x000000u) << id << " left";
    EXPECT_EQ(ScreenPixel(r.x + r.width - 1, cy), 0x000000u) << id << " right";
    EXPECT_EQ(ScreenPixel(r.CentreX(), r.y + r.height - 1), 0x000000u) << id << " bottom";
    EXPECT_NE(ScreenPixel(r.x + r.width - 2, cy), 0x000000u) << id << " inside";
  }
  const auto magenta = main->WaitForControl(PANEL_SWATCH_MAGENTA);
  ASSERT_TRUE(magenta);
  EXPECT_EQ(ScreenPixel(magenta->rect.x + magenta->rect.width - 2, magenta->rect.CentreY()), 0xFF00FFu);
  Picture("panel");

  // Edit > Select Color.., the colour typed into its red, green and blue.
  ASSERT_TRUE(ChooseMenu(*main, {"Edit", "Select Color.."}));
  const auto dialog = program_->WaitForWindow("Color");
  ASSERT_TRUE(dialog) << program_->Describe();
  for (const auto& [key, value] : {std::pair{"alt+r", "200"}, {"alt+g", "100"}, {"alt+b", "50"}}) {
    ASSERT_TRUE(PressKeysIn(*dialog, key));
    ASSERT_TRUE(PressKeysIn(*dialog, "ctrl+a"));
    ASSERT_TRUE(TypeTextIn(*dialog, value));
  }
  Picture("select-color");
  ASSERT_TRUE(PressKeysIn(*dialog, "Return"));
  ASSERT_TRUE(WaitUntil([&] { return !dialog->Shown(); }));
  const auto current = main->WaitForControl(PANEL_CURRENT_COLOR);
  ASSERT_TRUE(current);
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(current->rect.CentreX(), current->rect.CentreY()) == 0xC86432u; }))
      << std::hex << ScreenPixel(current->rect.CentreX(), current->rect.CentreY());
  Picture("current-colour");
}

TEST_F(ChildrenOnX, AnOrthoViewRestoredFromItsIconLeavesNoTitleBehind) {
  const auto main = StartEditor();
  ASSERT_TRUE(main) << program_->Describe();
  std::optional<Control> icon;
  for (const Control& c : main->Controls())
    if (c.className == "OWLWindow31" && c.text.find("XY") != std::string::npos) icon = c;
  ASSERT_TRUE(icon) << "the XY view";
  ASSERT_LE(icon->rect.width, 40) << "an icon";
  // The title's band under the icon shows text.
  const Rect title{icon->rect.CentreX() - 30, icon->rect.y + icon->rect.height + 3, 60, 14};
  ASSERT_TRUE(WaitUntil([&] { return Colours(title).size() > 1u; })) << "a title under the icon";
  Picture("icons");
  // A double click restores it.
  MoveMouse(icon->rect.CentreX(), icon->rect.CentreY());
  ASSERT_TRUE(WaitUntilPainted());
  for (int i = 0; i < 2; ++i) {
    HoldLeftButton(true);
    HoldLeftButton(false);
  }
  ASSERT_TRUE(WaitUntil([&] {
    for (const Control& c : main->Controls())
      if (c.className == "OWLWindow31" && c.text == icon->text) return c.rect.width > 100;
    return false;
  })) << "the view restored";
  ASSERT_TRUE(WaitUntilPainted());
  Picture("restored");
  EXPECT_EQ(Colours(title).size(), 1u) << "the frame's background where the title was";
}

TEST_F(ChildrenOnX, AClickOnTheViewerGivesItTheFocusAndFilePrint) {
  const std::string printed = folder_ + "/printed.pdf";
  setenv("DAXEL_PRINT_FILE", printed.c_str(), 1);
  const auto main = StartEditor();
  unsetenv("DAXEL_PRINT_FILE");
  ASSERT_TRUE(main) << program_->Describe();
  const auto viewer = main->WaitForControl("Daxe->Viewer", "Viewer");
  ASSERT_TRUE(viewer);
  // Its client area, below the caption: the viewer becomes active and
  // answers the command itself.
  Click(viewer->rect.CentreX(), viewer->rect.CentreY());
  ASSERT_TRUE(WaitUntilPainted());
  Picture("viewer-active");
  ASSERT_TRUE(ChooseMenu(*main, {"File", "Print..."}));
  const auto box = program_->WaitForWindow("Warning");
  ASSERT_TRUE(box) << program_->Describe();
  EXPECT_TRUE(WaitUntil([&] {
    for (const Control& c : box->Controls())
      if (c.text == "Not implemented yet") return true;
    return false;
  })) << program_->Describe();
  Picture("viewer-print");
  EXPECT_TRUE(Dismiss(*box, Way::Enter, *main));
  // A click on the perspective view gives the command back to it.
  const auto view = View(*main);
  ASSERT_TRUE(view);
  Click(view->rect.x + 200, view->rect.y + 200);
  ASSERT_TRUE(WaitUntilPainted());
  ASSERT_TRUE(ChooseMenu(*main, {"File", "Print..."}));
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(printed) && fs::file_size(printed) > 0; })) << program_->Describe();
  EXPECT_FALSE(program_->FindWindow("Warning"));
}

TEST_F(ChildrenOnX, AboutShowsItsPictureAndAFailingPovRayIsReported) {
  // A POV-Ray that cannot render: it ends with status 1.
  const std::string drive = folder_ + "/drive-d", pov = drive + "/graphics/pov2";
  fs::create_directories(pov);
  std::ofstream(pov + "/povray.exe") << "#!/bin/sh\necho 'Render failed' >&2\nexit 1\n";
  fs::permissions(pov + "/povray.exe", fs::perms::owner_all);
  setenv("DAXEL_DRIVE_D", drive.c_str(), 1);
  const auto main = StartEditor();
  unsetenv("DAXEL_DRIVE_D");
  ASSERT_TRUE(main) << program_->Describe();

  ASSERT_TRUE(ChooseMenu(*main, {"Help", "About..."}));
  const auto about = program_->WaitForWindow("About Editor");
  ASSERT_TRUE(about) << program_->Describe();
  const auto picture = about->WaitForControl(IDC_ABOUT_PICTURE);
  ASSERT_TRUE(picture);
  ASSERT_TRUE(WaitUntilPainted());
  // The picture fills the button: many colours across it, not a small
  // arrow in its corner on a plain face.
  const Rect middle{picture->rect.x + picture->rect.width / 4, picture->rect.y + picture->rect.height / 4,
                    picture->rect.width / 2, picture->rect.height / 2};
  EXPECT_GT(Colours(middle).size(), 8u);
  Picture("about");
  EXPECT_TRUE(Dismiss(*about, Way::Enter, *main));

  ASSERT_TRUE(ChooseMenu(*main, {"File", "Run PovRay.."}));
  const auto error = program_->WaitForWindow("Error");
  ASSERT_TRUE(error) << program_->Describe();
  bool told = false;
  ASSERT_TRUE(WaitUntil([&] {
    for (const Control& c : error->Controls())
      if (c.text.find("ended with a failure") != std::string::npos && c.text.find("exit status 1") != std::string::npos)
        told = true;
    return told;
  })) << program_->Describe();
  Picture("povray-failed");
  EXPECT_TRUE(Dismiss(*error, Way::Enter, *main));
  EXPECT_TRUE(fs::exists(drive + "/graphics/pov2TmpDaxel.pov"));
}

TEST_F(ChildrenOnX, ALongPovRayRenderLeavesTheEditorToTheUser) {
  // A POV-Ray that renders until the test lets it go.
  const std::string drive = folder_ + "/drive-d", pov = drive + "/graphics/pov2", stop = folder_ + "/stop";
  fs::create_directories(pov);
  std::ofstream(pov + "/povray.exe") << "#!/bin/sh\nwhile [ ! -e '" << stop << "' ]; do sleep 0.05; done\n";
  fs::permissions(pov + "/povray.exe", fs::perms::owner_all);
  setenv("DAXEL_DRIVE_D", drive.c_str(), 1);
  const auto main = StartEditor();
  unsetenv("DAXEL_DRIVE_D");
  ASSERT_TRUE(main) << program_->Describe();
  struct LetGo {
    std::string stop;
    ~LetGo() { std::ofstream(stop) << ""; }
  } letGo{stop};

  ASSERT_TRUE(ChooseMenu(*main, {"File", "Run PovRay.."}));
  // While it renders, the editor answers: About opens and closes.
  ASSERT_TRUE(ChooseMenu(*main, {"Help", "About..."})) << "the editor waits for POV-Ray";
  const auto about = program_->WaitForWindow("About Editor");
  ASSERT_TRUE(about) << program_->Describe();
  EXPECT_TRUE(Dismiss(*about, Way::Enter, *main));
}

}  // namespace
