// glimpse's main window under the virtual clock: start-up, a whole picture
// to "finished Quick Trace" against the tracer computed alone and against a
// reference picture, the status line row by row, sizing, minimising,
// opening during a trace and the close question.
#include "glimpse/glimpse_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "owl/controls.h"
#include "renderlib/slice_loader.h"
#include "testing/desktop.h"
#include "testing/main_window.h"
#include "testing/modal_responder.h"
#include "winapi/gdi.h"
#include "winapi/help.h"
#include "winapi/message_box.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"
#include "winapi/surface.h"

namespace glimpse {
namespace {

namespace fs = std::filesystem;
using platform::testing::AdvanceTime;
using platform::testing::ModalResponder;

using platform::testing::Choose;
using platform::testing::Differences;
using platform::testing::Ppm;
using platform::testing::WindowText;

std::string Scratch(const std::string& name) { return platform::testing::ScratchPath("glimpse_window_test", name); }

// A bar, a triangle, a bol and a lamp before the floor and the back wall.
std::string SaveScene(const std::string& name, bool lamp = true) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  d->AddBar(-120, -60, 0, -30, -60, 0, -30, 30, 0, -120, 30, 0, a, RGB(200, 100, 50));
  d->AddTriangle(20, -80, -40, 110, -80, 40, 20, 10, -40, a, RGB(50, 200, 100));
  d->AddBol(0, 60, 0, 40, a, RGB(30, 60, 240), BOL_WHOLE);
  if (lamp) d->AddLight(90, 60, -20, 15, RGB(255, 255, 0));
  d->Walls.UseFloor = 1;
  d->Walls.FloorColor = RGB(120, 130, 140);
  d->Walls.UseBack = 1;
  d->Walls.BackColor = RGB(20, 20, 60);
  d->Walls.BackAttributes.Texture = 6;
  const std::string path = Scratch(name);
  EXPECT_EQ(d->Save(path.c_str(), 1), 1);
  return path;
}

class GlimpseWindow : public platform::testing::TMainWindowTest<TGlimpseApp, TGlimpseWindow> {
 protected:
  // The window as glimpse's application makes and shows it, on this
  // command line.
  TGlimpseWindow* Open(const std::string& commandLine) { return Start("daxel trace", commandLine); }
  std::string Status() { return WindowText(window->StatusLine->HWindow); }
  void TraceToTheEnd() {
    for (int i = 0; i < 10000 && window->Tracing; ++i) AdvanceTime(10);
  }
  // The picture of the same file traced without a window.
  platform::Surface Expected(const std::string& path) {
    std::unique_ptr<TDrawing> d = renderlib::LoadDrawing(path.c_str(), nullptr);
    ModalResponder::Get().TakeMessageBoxes();
    PrepareAndShift(*d);
    TQuickTracer tracer;
    tracer.SetDrawing(d.get());
    TQuickTrace run;
    run.Start(window->ImageWidth, window->ImageHeight, window->CenterX, window->CenterY);
    platform::Surface picture(window->ImageWidth, window->ImageHeight);
    while (!run.Tick(tracer, picture).finished) {
    }
    return picture;
  }
  platform::Surface Shown() {
    return platform::testing::ShownPicture(window->HWindow, renderlib::kPictureTop, window->ImageWidth,
                                           window->ImageHeight);
  }
};

TEST_F(GlimpseWindow, StartsEmptyWithoutACommandLine) {
  Open("");
  EXPECT_EQ(WindowText(window->HWindow), "Glimpse");
  EXPECT_EQ(Status(), "Ready");
  Choose(window->HWindow, CM_START);
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "You have to load a file first");
  // Continue and the Help items without handlers do nothing.
  Choose(window->HWindow, CM_CONTINUE);
  Choose(window->HWindow, 902);
  EXPECT_EQ(window->Tracing, 0);
}

TEST_F(GlimpseWindow, TracesADrawingFromItsCommandLineRowByRowToTheEnd) {
  const std::string path = SaveScene("scene.3d");
  Open(path);
  EXPECT_EQ(WindowText(window->HWindow), "Quick Trace :: editor file");
  ASSERT_EQ(window->DrawingLoaded, 1);
  // Prepared and moved in front of the camera.
  EXPECT_EQ(window->Drawing->BolList[1]->Center.z, 1000);
  EXPECT_EQ(window->Drawing->BarList[1]->Normal.z, 1);

  Choose(window->HWindow, CM_START);
  EXPECT_EQ(Status(), "Cast 0");
  AdvanceTime(10);
  EXPECT_EQ(window->Trace.TraceX, 39);
  // A row takes ImageWidth / 39 ticks; the status names the row begun.
  const int ticksPerRow = (window->ImageWidth + 38) / 39;
  AdvanceTime(10 * ticksPerRow * 3);
  EXPECT_EQ(Status(), "Line :3");
  AdvanceTime(10 * ticksPerRow * window->ImageHeight / 2);
  EXPECT_FALSE(platform::testing::SaveScreenshot(window->HWindow, "glimpse_midrun").empty());
  TraceToTheEnd();
  EXPECT_EQ(Status(), "finished Quick Trace");
  EXPECT_EQ(window->PictureDone, 1);
  EXPECT_FALSE(platform::testing::SaveScreenshot(window->HWindow, "glimpse_finished").empty());

  const platform::Surface expected = Expected(path);
  EXPECT_EQ(Differences(*window->Picture(), expected), 0);
  EXPECT_EQ(Differences(Shown(), expected), 0);
}

// The reference picture of the example drawing "primit.3d" at the window's first size:
// the whole chain of file, loader, preparation, tracer and window.
TEST_F(GlimpseWindow, AnExampleDrawingGivesItsReferencePicture) {
  Open(std::string(DAXEL_SOURCE_ROOT) + "/resources/examples/primit.3d");
  ASSERT_EQ(window->DrawingLoaded, 1);
  Choose(window->HWindow, CM_START);
  TraceToTheEnd();
  const std::vector<std::uint8_t> got = Ppm(*window->Picture());
  std::ifstream in(std::string(DAXEL_FIXTURES) + "/primit-reference.ppm", std::ios::binary);
  const std::vector<std::uint8_t> want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (got != want) {
    window->Picture()->SavePng("primit-reference.out.png");
    ADD_FAILURE() << "the picture differs from the reference; see primit-reference.out.png in "
                  << fs::current_path();
  }
}

TEST_F(GlimpseWindow, APictureTakesTheClientAreaRaisedToEvenSizes) {
  Open("");
  // A client area of 327 x 283: a picture of 328 x 264 about (163, 131).
  RECT outer, client;
  GetWindowRect(window->HWindow, &outer);
  GetClientRect(window->HWindow, &client);
  MoveWindow(window->HWindow, outer.left, outer.top, 327 + (outer.right - outer.left) - client.right,
             283 + (outer.bottom - outer.top) - client.bottom, TRUE);
  EXPECT_EQ(window->ImageWidth, 328);
  EXPECT_EQ(window->ImageHeight, 264);
  EXPECT_EQ(window->CenterX, 163);
  EXPECT_EQ(window->CenterY, 131);
  EXPECT_EQ(Status(), "(328 x 264)");
  // One pixel more each way: the same even sizes, but the centre moves.
  window->ShowStatus("");
  MoveWindow(window->HWindow, outer.left, outer.top, 328 + (outer.right - outer.left) - client.right,
             284 + (outer.bottom - outer.top) - client.bottom, TRUE);
  EXPECT_EQ(window->ImageWidth, 328);
  EXPECT_EQ(window->ImageHeight, 264);
  EXPECT_EQ(window->CenterX, 164);
  EXPECT_EQ(window->CenterY, 132);
  EXPECT_EQ(Status(), "(328 x 264)");
}

TEST_F(GlimpseWindow, ResizingWaitsForTheTraceAndMinimisingKeepsThePicture) {
  Open(SaveScene("scene.3d"));
  Choose(window->HWindow, CM_START);
  AdvanceTime(500);
  const int width = window->ImageWidth;
  MoveWindow(window->HWindow, 1, 20, 500, 400, TRUE);
  EXPECT_EQ(window->ImageWidth, width);
  TraceToTheEnd();
  const platform::Surface done = *window->Picture();
  ShowWindow(window->HWindow, SW_MINIMIZE);
  ShowWindow(window->HWindow, SW_RESTORE);
  EXPECT_EQ(Differences(*window->Picture(), done), 0);
  EXPECT_EQ(Differences(Shown(), done), 0);
  // A real change of size after the picture gives a new, black one.
  MoveWindow(window->HWindow, 1, 20, 300, 250, TRUE);
  EXPECT_NE(window->ImageWidth, width);
  for (int x = 0; x < window->ImageWidth; x += 7) EXPECT_EQ(window->Picture()->Get(x, 5), 0u);
  // Too small for any picture: a start ends at once.
  MoveWindow(window->HWindow, 1, 20, 200, 40, TRUE);
  EXPECT_EQ(window->ImageHeight, 0);
  Choose(window->HWindow, CM_START);
  AdvanceTime(20);
  EXPECT_EQ(window->Tracing, 0);
  EXPECT_EQ(Status(), "finished Quick Trace");
}

TEST_F(GlimpseWindow, OpenDuringATraceStopsItAndLoadsTheNewDrawing) {
  Open(SaveScene("scene.3d"));
  Choose(window->HWindow, CM_START);
  AdvanceTime(200);
  const std::string dark = SaveScene("dark.3d", false);
  ModalResponder::Get().AnswerFileDialog(true, dark);
  ModalResponder::Get().AnswerMessageBox(IDOK, 300);
  Choose(window->HWindow, CM_FILEOPEN);
  const auto dialogs = ModalResponder::Get().TakeFileDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No lamps defined, you may not see anything.");
  EXPECT_EQ(window->Tracing, 0);
  EXPECT_EQ(Status(), "Ready");
  EXPECT_EQ(WindowText(window->HWindow), "Quick Trace :: " + dark);
  // The drawing traced is the new one, prepared and shifted once.
  EXPECT_EQ(window->Drawing->LightCount, 0);
  EXPECT_EQ(window->Drawing->BolList[1]->Center.z, 1000);
  Choose(window->HWindow, CM_START);
  TraceToTheEnd();
  EXPECT_EQ(Differences(*window->Picture(), Expected(dark)), 0);
}

TEST_F(GlimpseWindow, RayMaxAgeKeepsItsNumberOrTheDefault) {
  Open("");
  struct Case {
    const char* text;
    long double expected;
  };
  for (const Case& c : std::vector<Case>{{"5000", 5000}, {"abc", 100000}, {"0", 100000}, {"-5", -5}}) {
    SCOPED_TRACE(c.text);
    ModalResponder::Get().AnswerInputDialog(IDOK, c.text);
    Choose(window->HWindow, CM_RAYMAXAGE);
    const auto shown = ModalResponder::Get().TakeInputDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.caption, "Max. Ray Age");
    EXPECT_EQ(MaxRayAge, c.expected);
  }
}

TEST_F(GlimpseWindow, ClosingAsksOnceAPictureIsFinished) {
  Open(SaveScene("scene.3d"));
  Choose(window->HWindow, CM_START);
  AdvanceTime(300);
  Choose(window->HWindow, CM_STOP);
  EXPECT_TRUE(window->CanClose());  // stopped before its end: no picture to keep
  Choose(window->HWindow, CM_START);
  TraceToTheEnd();
  ModalResponder::Get().AnswerMessageBox(IDCANCEL);
  EXPECT_FALSE(window->CanClose());
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Do you wish to save?");
  const std::string bmp = Scratch("picture.bmp");
  ModalResponder::Get().AnswerMessageBox(IDYES);
  ModalResponder::Get().AnswerFileDialog(true, bmp);
  EXPECT_TRUE(window->CanClose());
  ModalResponder::Get().TakeMessageBoxes();
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_TRUE(fs::exists(bmp));
}

TEST_F(GlimpseWindow, HelpShowsGlimpsesOwnPage) {
  Open("");
  Choose(window->HWindow, CM_HELPINDEX);
  const auto help = platform::testing::ReadHelpWindow();
  EXPECT_TRUE(help.shown);
  EXPECT_NE(help.text.find("quick ray tracer"), std::string::npos);
  platform::testing::CloseHelpWindow();
}

}  // namespace
}  // namespace glimpse
