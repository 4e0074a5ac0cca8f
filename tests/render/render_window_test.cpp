// render's main window under the virtual clock: start-up from the command
// line, a whole sweep to "Finished render" against the sweep computed
// alone, the commands and their messages, sizing and minimising, opening
// during a sweep, closing with and without a picture, and the hand-off of
// a drawing in a file by another program.
#include "render/render_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "owl/controls.h"
#include "renderlib/slice_loader.h"
#include "renderlib/viewer_window.h"
#include "testing/desktop.h"
#include "testing/main_window.h"
#include "testing/modal_responder.h"
#include "tests/scene/file_bytes.h"
#include "winapi/dialogs.h"
#include "winapi/gdi.h"
#include "winapi/help.h"
#include "winapi/message_box.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"
#include "winapi/surface.h"

namespace render {
namespace {

namespace fs = std::filesystem;
using platform::testing::AdvanceTime;
using platform::testing::ModalResponder;

using platform::testing::Choose;
using platform::testing::Differences;
using platform::testing::Ppm;
using platform::testing::WindowText;

std::string Scratch(const std::string& name) { return platform::testing::ScratchPath("render_window_test", name); }

TAttributes Opaque() { return TAttributes{}; }

// A lit bar and a bol and a box, as the editor would save them; with or
// without the lamp.
std::string SaveScene(const std::string& name, bool lamp = true) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  d->AddBar(-150, 90, -200, 150, 90, -200, 150, 90, 200, -150, 90, 200, Opaque(), RGB(200, 160, 120));
  d->AddBol(-50, 0, 20, 70, Opaque(), RGB(60, 140, 255), BOL_WHOLE);
  const double box[24] = {50,  -90, -60, 130, -90, -60, 130, 0, -60, 50, 0, -60,
                          50,  -90, 60,  130, -90, 60,  130, 0, 60,  50, 0, 60};
  d->AddSolidBox(box, Opaque(), RGB(255, 255, 0));
  if (lamp) d->AddLight(0, -200, -150, 5, RGB(255, 255, 255));
  const std::string path = Scratch(name);
  EXPECT_EQ(d->Save(path.c_str(), 1), 1);
  return path;
}

class RenderWindow : public platform::testing::TMainWindowTest<TRenderApp, TRenderWindow> {
 protected:
  // The window as render's application makes and shows it, on this command
  // line.
  TRenderWindow* Open(const std::string& commandLine) { return Start("daxel render", commandLine); }
  std::string Status() { return WindowText(window->StatusLine->HWindow); }
  // Runs the sweep to its end.
  void SweepToTheEnd() {
    for (int i = 0; i < 4000 && window->Running; ++i) AdvanceTime(10);
  }
  // The sweep of the same file computed without a window, for a picture of
  // the window's size.
  platform::Surface Expected(const std::string& path) {
    ModalResponder& r = ModalResponder::Get();
    std::unique_ptr<TDrawing> d = renderlib::LoadDrawing(path.c_str(), nullptr);
    r.TakeMessageBoxes();
    PrepareScene(*d);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, window->ImageWidth, window->ImageHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TSweep sweep;
    sweep.Drawing = d.get();
    sweep.CenterX = window->ImageWidth / 2;
    sweep.CenterY = window->ImageHeight / 2;
    sweep.Start();
    while (!sweep.Tick(dc).finished) {
    }
    platform::Surface picture = *platform::SurfaceOfDC(dc);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return picture;
  }
  // The window's picture area as it shows on screen.
  platform::Surface Shown() {
    return platform::testing::ShownPicture(window->HWindow, renderlib::kPictureTop, window->ImageWidth,
                                           window->ImageHeight);
  }
};

int LitPixels(const platform::Surface& s) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.Get(x, y) != 0;
  return n;
}

TEST_F(RenderWindow, StartsEmptyWithoutACommandLine) {
  Open("");
  EXPECT_EQ(WindowText(window->HWindow), "Daxel render");
  EXPECT_EQ(Status(), "Ready");
  EXPECT_EQ(window->DrawingLoaded, 0);
  // The picture fills the client area below the status line.
  RECT client;
  GetClientRect(window->HWindow, &client);
  EXPECT_EQ(window->ImageWidth, client.right);
  EXPECT_EQ(window->ImageHeight, client.bottom - 20);
  EXPECT_EQ(window->CenterX, window->ImageWidth / 2);
  ASSERT_TRUE(Choose(window->HWindow, CM_START));
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "You have to load a file first");
  EXPECT_EQ(boxes[0].caption, "Error");
  ASSERT_TRUE(Choose(window->HWindow, CM_IMAGESTATISTICS));
  boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No file loaded");
  EXPECT_EQ(boxes[0].style, MB_ICONEXCLAMATION);
}

TEST_F(RenderWindow, SweepsADrawingFromItsCommandLineToTheEnd) {
  const std::string path = SaveScene("scene.3d");
  Open(path);
  EXPECT_EQ(WindowText(window->HWindow), "trace :: editor file");
  EXPECT_EQ(window->DrawingName, path);
  ASSERT_EQ(window->DrawingLoaded, 1);
  // Loading turned the solid box into six bars.
  EXPECT_EQ(window->Drawing->BarCount, 7);
  EXPECT_EQ(window->Drawing->SolidBoxCount, 0);

  ASSERT_TRUE(Choose(window->HWindow, CM_START));
  EXPECT_EQ(window->Running, 1);
  AdvanceTime(10);
  EXPECT_EQ(Status(), "299");  // 299.8
  AdvanceTime(15000);  // the plane near depth 0, halfway through the bol
  EXPECT_FALSE(platform::testing::SaveScreenshot(window->HWindow, "render_midrun").empty());
  SweepToTheEnd();
  EXPECT_EQ(Status(), "Finished render");
  EXPECT_EQ(window->Running, 0);
  EXPECT_EQ(window->PictureExists, 1);
  EXPECT_FALSE(platform::testing::SaveScreenshot(window->HWindow, "render_finished").empty());

  // The picture is the sweep computed alone, and the window shows it.
  const platform::Surface expected = Expected(path);
  EXPECT_GT(LitPixels(expected), 1000);
  EXPECT_EQ(Differences(*window->Picture(), expected), 0);
  EXPECT_EQ(Differences(Shown(), expected), 0);
}

// The reference picture of the example drawing "primit.3d" in a window of 340 x 300:
// the whole chain of file, loader, preparation, sweep and window.
TEST_F(RenderWindow, AnExampleDrawingGivesItsReferencePicture) {
  Open(std::string(DAXEL_SOURCE_ROOT) + "/resources/examples/primit.3d");
  ASSERT_EQ(window->DrawingLoaded, 1);
  MoveWindow(window->HWindow, 5, 10, 340, 300, TRUE);
  Choose(window->HWindow, CM_START);
  SweepToTheEnd();
  const std::vector<std::uint8_t> got = Ppm(*window->Picture());
  const std::vector<std::uint8_t> want = ReadAll(std::string(DAXEL_FIXTURES) + "/primit-reference.ppm");
  if (got != want) {
    window->Picture()->SavePng("primit-reference.out.png");
    ADD_FAILURE() << "the picture differs from the reference; see primit-reference.out.png in "
                  << fs::current_path();
  }
}

TEST_F(RenderWindow, StopContinueAndASecondPictureAfterAsking) {
  Open(SaveScene("scene.3d"));
  Choose(window->HWindow, CM_START);
  AdvanceTime(100);
  Choose(window->HWindow, CM_STOP);
  EXPECT_EQ(window->Running, 0);
  EXPECT_EQ(window->PictureExists, 1);
  const float stoppedAt = window->Sweep.Depth;
  AdvanceTime(100);
  EXPECT_EQ(window->Sweep.Depth, stoppedAt);
  Choose(window->HWindow, CM_CONTINUE);
  AdvanceTime(10);
  EXPECT_EQ(window->Sweep.Depth, float(stoppedAt - 0.2f));

  // Start over a picture asks first; Cancel keeps the sweep as it is.
  ModalResponder::Get().AnswerMessageBox(IDCANCEL);
  Choose(window->HWindow, CM_START);
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "This would delete the rendered picture !");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].style, UINT(MB_OKCANCEL));
  EXPECT_EQ(window->Sweep.Depth, float(stoppedAt - 0.2f));
  // OK begins a new picture from the far end.
  Choose(window->HWindow, CM_STOP);
  ModalResponder::Get().AnswerMessageBox(IDOK);
  Choose(window->HWindow, CM_START);
  ModalResponder::Get().TakeMessageBoxes();
  EXPECT_EQ(window->PictureExists, 0);
  EXPECT_EQ(window->Running, 1);
  EXPECT_EQ(window->Sweep.Depth, 300.0f);
}

TEST_F(RenderWindow, MaxDistanceReadsTheNumberAtTheStartOfTheText) {
  Open("");
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  for (const Case& c : std::vector<Case>{{"500", 500}, {"abc", 3000}, {"0", 3000}, {"-5", -5}, {"12x", 12}}) {
    SCOPED_TRACE(c.text);
    ModalResponder::Get().AnswerInputDialog(IDOK, c.text);
    Choose(window->HWindow, CM_MAXDISTANCE);
    const auto shown = ModalResponder::Get().TakeInputDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.caption, "MaxViewed");
    EXPECT_EQ(shown[0].request.prompt, "Max :");
    EXPECT_EQ(window->MaxViewed, c.expected);
  }
}

TEST_F(RenderWindow, MinimisingAndResizingKeepThePictureAndTheProgram) {
  Open(SaveScene("scene.3d"));
  const int width = window->ImageWidth;
  // Minimised and restored before any sweep: the program goes on.
  ShowWindow(window->HWindow, SW_MINIMIZE);
  ShowWindow(window->HWindow, SW_RESTORE);
  ASSERT_TRUE(IsWindow(window->HWindow));
  EXPECT_EQ(window->ImageWidth, width);
  Choose(window->HWindow, CM_START);
  AdvanceTime(2000);
  // During the sweep neither resizing nor minimising touches the picture.
  const platform::Surface before = *window->Picture();
  MoveWindow(window->HWindow, 5, 10, 300, 200, TRUE);
  ShowWindow(window->HWindow, SW_MINIMIZE);
  ShowWindow(window->HWindow, SW_RESTORE);
  EXPECT_EQ(window->ImageWidth, width);
  EXPECT_EQ(window->CenterX, width / 2);
  EXPECT_EQ(Differences(*window->Picture(), before), 0);
  SweepToTheEnd();
  const platform::Surface done = *window->Picture();
  ShowWindow(window->HWindow, SW_MINIMIZE);
  ShowWindow(window->HWindow, SW_RESTORE);
  MoveWindow(window->HWindow, 5, 10, 700, 550, TRUE);
  ASSERT_TRUE(IsWindow(window->HWindow));
  EXPECT_EQ(Differences(*window->Picture(), done), 0);
}

TEST_F(RenderWindow, AWindowTooSmallForAPictureSweepsNothingAndGrowsBack) {
  Open(SaveScene("scene.3d"));
  MoveWindow(window->HWindow, 5, 10, 200, 60, TRUE);  // a client area under 20 rows
  ASSERT_TRUE(IsWindow(window->HWindow));
  EXPECT_EQ(window->ImageHeight, 0);
  Choose(window->HWindow, CM_START);
  SweepToTheEnd();
  EXPECT_EQ(Status(), "Finished render");
  // Back to a size for a picture once it is asked for anew.
  ModalResponder::Get().AnswerMessageBox(IDOK);
  Choose(window->HWindow, CM_START);
  ModalResponder::Get().TakeMessageBoxes();
  Choose(window->HWindow, CM_STOP);
  window->PictureExists = 0;  // as a fresh window: the size follows the client area again
  MoveWindow(window->HWindow, 5, 10, 400, 300, TRUE);
  EXPECT_GT(window->ImageHeight, 200);
  EXPECT_EQ(window->Picture()->height(), window->ImageHeight);
}

// Opening during a sweep: the sweep stops with its picture, the lamp
// warning of the new drawing is up for a while (ticks would run in it), and
// the new drawing can then be rendered.
TEST_F(RenderWindow, OpenDuringASweepLoadsTheNewDrawingSafely) {
  Open(SaveScene("scene.3d"));
  Choose(window->HWindow, CM_START);
  AdvanceTime(500);
  const std::string dark = SaveScene("dark.3d", false);
  ModalResponder::Get().AnswerFileDialog(true, dark);
  ModalResponder::Get().AnswerMessageBox(IDOK, 300);
  Choose(window->HWindow, CM_FILEOPEN);
  ModalResponder::Get().TakeFileDialogs();
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No lamps defined, you may not see anything.");
  EXPECT_EQ(boxes[0].owner, window->HWindow);
  EXPECT_EQ(WindowText(window->HWindow), "trace :: " + dark);
  EXPECT_EQ(Status(), "Ready");
  EXPECT_EQ(window->Running, 0);
  EXPECT_EQ(window->PictureExists, 1);
  EXPECT_EQ(window->Drawing->LightCount, 0);
  ModalResponder::Get().AnswerMessageBox(IDOK);
  Choose(window->HWindow, CM_START);
  ModalResponder::Get().TakeMessageBoxes();
  SweepToTheEnd();
  // Without lamps everything is drawn black.
  EXPECT_EQ(LitPixels(*window->Picture()), 0);
}

TEST_F(RenderWindow, AFailedOpenLeavesTheWindowEmpty) {
  Open(SaveScene("scene.3d"));
  ModalResponder::Get().AnswerFileDialog(true, Scratch("missing.3d"));
  Choose(window->HWindow, CM_FILEOPEN);
  ModalResponder::Get().TakeFileDialogs();
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not open file");
  EXPECT_EQ(Status(), "Load error");
  EXPECT_EQ(window->DrawingLoaded, 0);
  EXPECT_EQ(WindowText(window->HWindow), "trace");
}

TEST_F(RenderWindow, ClosingAsksOnlyOnceThereIsAPicture) {
  Open(SaveScene("scene.3d"));
  EXPECT_TRUE(window->CanClose());
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
  Choose(window->HWindow, CM_START);
  AdvanceTime(300);
  EXPECT_TRUE(window->CanClose());  // a sweep without a picture yet
  Choose(window->HWindow, CM_STOP);

  ModalResponder::Get().AnswerMessageBox(IDCANCEL);
  EXPECT_FALSE(window->CanClose());
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Do you wish to save?");
  EXPECT_EQ(boxes[0].caption, window->DrawingName + " : Drawing has changed");
  EXPECT_EQ(boxes[0].style, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));

  // Yes saves the picture; cancelling that keeps the window.
  ModalResponder::Get().AnswerMessageBox(IDYES);
  ModalResponder::Get().AnswerFileDialog(false);
  EXPECT_FALSE(window->CanClose());
  ModalResponder::Get().TakeMessageBoxes();
  ModalResponder::Get().TakeFileDialogs();
  const std::string bmp = Scratch("picture.bmp");
  ModalResponder::Get().AnswerMessageBox(IDYES);
  ModalResponder::Get().AnswerFileDialog(true, bmp);
  EXPECT_TRUE(window->CanClose());
  ModalResponder::Get().TakeMessageBoxes();
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(fs::file_size(bmp), 54u + 768u * 1024u * 3u);
  EXPECT_EQ(Status(), "File saved");
  ModalResponder::Get().AnswerMessageBox(IDNO);
  EXPECT_TRUE(window->CanClose());
  ModalResponder::Get().TakeMessageBoxes();
}

// The editor writes the drawing to a file, starts render on it and deletes
// the file once render is running or shows a box.  render reads the whole
// file while its window is made, shows the lamp warning between the counts
// and the records, and never writes or deletes the file.
TEST_F(RenderWindow, TheEditorsHandOffFileIsReadWholeAtStartAndLeftAlone) {
  const std::string path = SaveScene("temp.$$$", false);
  const std::vector<std::uint8_t> bytes = ReadAll(path);
  struct stat before {};
  stat(path.c_str(), &before);
  Open(path);
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Warning");
  ASSERT_EQ(window->DrawingLoaded, 1);
  EXPECT_EQ(window->Drawing->BolCount, 1);
  EXPECT_EQ(window->Drawing->BarCount, 7);
  // Gone or not, the file is no longer needed.
  fs::remove(Scratch("copy.$$$"));
  fs::copy_file(path, Scratch("copy.$$$"));
  Choose(window->HWindow, CM_START);
  SweepToTheEnd();
  ModalResponder::Get().AnswerMessageBox(IDNO);
  EXPECT_TRUE(window->CanClose());
  ModalResponder::Get().TakeMessageBoxes();
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(ReadAll(path), bytes);
  EXPECT_EQ(after.st_mtime, before.st_mtime);
}

TEST_F(RenderWindow, StatisticsAndViewersShowTheDrawingAndViewersCloseWhenItGoes) {
  Open(SaveScene("scene.3d"));
  // Solid boxes count as the six bars each became.
  std::string bars, solidBoxes, lamps;
  ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
    char text[40];
    GetDlgItemText(dialog, 104, text, sizeof text);
    bars = text;
    GetDlgItemText(dialog, 114, text, sizeof text);
    solidBoxes = text;
    GetDlgItemText(dialog, 112, text, sizeof text);
    lamps = text;
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  });
  Choose(window->HWindow, CM_IMAGESTATISTICS);
  ASSERT_EQ(ModalResponder::Get().TakeDialogs().size(), 1u);
  EXPECT_EQ(bars, "7");
  EXPECT_EQ(solidBoxes, "0");
  EXPECT_EQ(lamps, "1");

  auto viewers = [this] {
    int n = 0;
    for (TWindowsObject* child : window->ChildList()) n += dynamic_cast<TViewerWindow*>(child) != nullptr;
    return n;
  };
  Choose(window->HWindow, CM_VIEWFRAME);
  Choose(window->HWindow, CM_VIEWFRAME);
  EXPECT_EQ(viewers(), 2);
  Choose(window->HWindow, CM_START);
  AdvanceTime(200);  // the viewers paint over the lists meanwhile
  ModalResponder::Get().AnswerFileDialog(true, SaveScene("other.3d"));
  Choose(window->HWindow, CM_FILEOPEN);
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(viewers(), 0);
  EXPECT_EQ(window->DrawingLoaded, 1);
  Choose(window->HWindow, CM_VIEWFRAME);
  AdvanceTime(50);
  EXPECT_EQ(viewers(), 1);
}

TEST_F(RenderWindow, HelpShowsRendersOwnPageAndAboutItsDialog) {
  Open("");
  Choose(window->HWindow, CM_HELPINDEX);
  const auto help = platform::testing::ReadHelpWindow();
  EXPECT_TRUE(help.shown);
  EXPECT_NE(help.text.find("slice renderer"), std::string::npos);
  platform::testing::CloseHelpWindow();
  ModalResponder::Get().DriveNextDialog([](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
  Choose(window->HWindow, CM_ABOUT);
  const auto dialogs = ModalResponder::Get().TakeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].request.caption, "About renderer");
}

}  // namespace
}  // namespace render
