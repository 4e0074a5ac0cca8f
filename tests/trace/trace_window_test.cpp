// The ray tracer's window under the virtual clock: a whole trace against
// the core's own picture, the TGA file of a finished and of a stopped
// trace, the statistics, the Viewer, loading while a trace runs, drawings
// that cannot be read, windows too small for a picture, closing while
// tracing, and the hand-off from the editor.
#include "trace/trace_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "owl/controls.h"
#include "renderlib/ray_math.h"
#include "renderlib/standard_random.h"
#include "renderlib/viewer_window.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "trace/drawing_trace.h"
#include "trace_test_support.h"
#include "winapi/dialogs.h"
#include "winapi/gdi.h"
#include "winapi/help.h"
#include "winapi/message_box.h"
#include "winapi/screenshot.h"
#include "winapi/surface.h"

namespace trace {
namespace {

namespace fs = std::filesystem;
using platform::testing::AdvanceTime;
using platform::testing::ModalResponder;
using platform::testing::ProcessMessages;

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An example drawing copied into the test's scratch folder.
std::string CopyExample(const std::string& name, const std::string& as = "") {
  const std::string to = as.empty() ? name : as;
  fs::copy_file(fs::path(DAXEL_SOURCE_ROOT) / "resources/examples" / name, to, fs::copy_options::overwrite_existing);
  return to;
}

// The four texts of "Trace data" as the dialog showed them.
struct TraceData {
  std::string reflected, refracted, diffuse, total;
};

// The picture the core traces of a drawing file, as a fresh trace program
// would: width x height pixels row by row about the centre (cx, cy).
platform::Surface CorePicture(const std::string& file, int width, int height, int cx, int cy, TTracer& tracer,
                              std::unique_ptr<TDrawing>& drawing) {
  platform::Surface picture(width, height);
  drawing = LoadToTrace(file);
  EXPECT_NE(drawing, nullptr) << file;
  if (!drawing) return picture;
  RestartTrace();
  tracer.SetDrawing(drawing.get());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.Set(x, y, tracer.TracePixel(std::int16_t(x), std::int16_t(y), std::int16_t(cx), std::int16_t(cy), 150).Ref());
  return picture;
}

class TraceWindowTest : public ::testing::Test {
 protected:
  // Each test in a folder of its own, for the files it writes.
  void SetUp() override {
    home = fs::current_path();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    const bool x11 = platformName && std::string(platformName) == "xcb";
    const fs::path folder = home / (std::string(test->name()) + (x11 ? "-xvfb" : ""));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
  }
  // Starts the program's window as WinMain does, up to its message loop.
  void Open(const std::string& commandLine) {
    renderlib::RestartStandardRandom();
    app = std::make_unique<TTraceApp>("daxel trace", reinterpret_cast<HINSTANCE>(1), nullptr, commandLine.c_str(),
                                      SW_SHOWNORMAL);
    app->InitInstance();
    window = static_cast<TTraceWindow*>(app->MainWindow);
    ASSERT_NE(window, nullptr);
    hwnd = window->HWindow;
    ProcessMessages();
  }
  void TearDown() override {
    app.reset();
    fs::current_path(home);
  }

  std::string Title() const {
    char text[512];
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }
  std::string Status() const {
    char text[64];
    GetWindowText(window->StatusLine->HWindow, text, sizeof text);
    return text;
  }
  // A command as the user chooses it from the menu.
  void Choose(UINT id) {
    ASSERT_TRUE(platform::testing::ChooseMenuItem(hwnd, id)) << id;
    ProcessMessages();
  }
  // The window's outer size for a client area of w x h.
  void SetClientSize(int w, int h) {
    const RECT in = platform::NonClientInsets(window->Attr.Style, window->Attr.ExStyle, true);
    MoveWindow(hwnd, 1, 20, w + in.left + in.right, h + in.top + in.bottom, TRUE);
    ProcessMessages();
  }
  // Answers the next "Trace data" with OK, keeping what it showed.
  void ExpectTraceData() {
    ModalResponder::Get().DriveNextDialog([this](HWND dialog) {
      char text[4][32];
      for (int i = 0; i < 4; ++i) GetDlgItemText(dialog, 150 + i, text[i], sizeof text[i]);
      shown = {text[0], text[1], text[2], text[3]};
      SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  }
  void TakeTraceData() {
    const auto dialogs = ModalResponder::Get().TakeDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.templateName, "DIALOG_4");
    EXPECT_EQ(dialogs[0].request.caption, "Trace data");
  }
  // Ticks until the trace has reached row y, or ended.  Nine pixels a tick
  // where they are cheap; a costly one takes ticks of its own.
  void RunToRow(int y) {
    for (int guard = 0; window->Tracing == 1 && window->TraceY < y && guard < 1000000; ++guard)
      AdvanceTime(kTracePeriodMs);
  }
  // Ticks until the whole picture is traced.
  void RunToEnd() {
    for (int guard = 0; window->Tracing == 1 && guard < 100; ++guard) {
      const DWORD ticks = DWORD(window->ImageWidth) * window->ImageHeight / kPixelsPerTick + 2;
      AdvanceTime(ticks * kTracePeriodMs);
    }
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : ModalResponder::Get().TakeMessageBoxes()) texts.push_back(box.caption + ": " + box.text);
    return texts;
  }
  int Viewers() const {
    int n = 0;
    for (TWindowsObject* child : window->ChildList()) n += dynamic_cast<TViewerWindow*>(child) != nullptr;
    return n;
  }

  std::unique_ptr<TTraceApp> app;
  TTraceWindow* window = nullptr;
  HWND hwnd = nullptr;
  TraceData shown;
  fs::path home;
};

TEST_F(TraceWindowTest, StartsWithTheCommandLineDrawingReadAndReady) {
  const std::string file = CopyExample("primit.3d", "temp.$$$");
  const auto before = ReadBytes(file);
  Open(file);
  // The whole drawing is in memory before the message loop ever runs, so
  // the editor may take its file away at once.
  fs::remove(file);
  EXPECT_EQ(window->DrawingLoaded, 1);
  EXPECT_EQ(Title(), "trace :: editor file");
  EXPECT_EQ(Status(), "Ready");
  EXPECT_EQ(window->DrawingName, "temp.$$$");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(before.data()), std::streamsize(before.size()));
  std::unique_ptr<TDrawing> reference(NewDrawing());
  ASSERT_EQ(reference->Load(file.c_str()), 1);
  EXPECT_EQ(window->Drawing->BolCount, reference->BolCount);
  EXPECT_EQ(window->Drawing->BitmapCount, reference->BitmapCount);
  EXPECT_EQ(window->Drawing->TextureBitmapCount, reference->TextureBitmapCount);
  // Prepared and moved 1000 away.
  EXPECT_EQ(window->Drawing->BolList[1]->Center.z, reference->BolList[1]->Center.z + 1000);

  // A trace of it leaves the drawing as it was and writes temp.TGA beside it.
  SetClientSize(12, 26);
  Choose(CM_START);
  ExpectTraceData();
  RunToEnd();
  TakeTraceData();
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_TRUE(fs::exists("temp.TGA"));
}

TEST_F(TraceWindowTest, WithoutAFileTheWindowWaitsEmpty) {
  Open("");
  EXPECT_EQ(Title(), "Daxel trace");
  EXPECT_EQ(Status(), "Ready");
  EXPECT_EQ(window->DrawingLoaded, 0);
  // The default window: a 318 x 254 client area below a 20-row status band.
  EXPECT_EQ(window->ImageWidth, 318);
  EXPECT_EQ(window->ImageHeight, 234);
  Choose(CM_START);
  Choose(CM_IMAGESTATISTICS);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: You have to load a file first", "Warning: No file loaded"}));
  AdvanceTime(500);
  EXPECT_EQ(window->Tracing, 0);
  // Continue and the help items without pages do nothing.
  for (UINT id : {UINT(CM_CONTINUE), 902u, 903u, 904u, 905u}) Choose(id);
}

TEST_F(TraceWindowTest, AWholeTraceIsThePictureTheCoreTraces) {
  const std::string file = CopyExample("space.3d");
  Open(file);
  // An odd client size: the centre comes from the odd sizes, the picture
  // is one larger each way.
  SetClientSize(161, 141);
  EXPECT_EQ(Status(), "(162 x 122)");
  EXPECT_EQ(window->CenterX, 80);
  EXPECT_EQ(window->CenterY, 60);

  // A first start, then Start again midway: the trace begins anew.
  Choose(CM_START);
  EXPECT_EQ(Status(), "Started trace - line 0");
  AdvanceTime(20 * kTracePeriodMs);
  EXPECT_EQ(window->TraceY, 1);
  EXPECT_EQ(Status(), "Line 1");
  renderlib::RandomIndex = 0;  // as the core's fresh start has it
  Choose(CM_START);
  EXPECT_EQ(window->TraceX, 0);
  EXPECT_EQ(window->TraceY, 0);
  ExpectTraceData();
  RunToEnd();
  TakeTraceData();
  EXPECT_EQ(Status(), "Finished trace");
  EXPECT_EQ(window->Tracing, 0);
  EXPECT_EQ(window->PictureDone, 1);

  TTracer core;
  std::unique_ptr<TDrawing> drawing;
  const platform::Surface expected = CorePicture(file, 162, 122, 80, 60, core, drawing);
  EXPECT_EQ(shown.reflected, std::to_string(core.RaysReflected));
  EXPECT_EQ(shown.refracted, std::to_string(core.RaysRefracted));
  EXPECT_EQ(shown.diffuse, std::to_string(core.RaysDiffuse));
  EXPECT_EQ(shown.total, std::to_string(core.RaysReflected + core.RaysRefracted + core.RaysDiffuse));
  EXPECT_GT(core.RaysRefracted, 0);

  // The file: the header, then the lines top down, blue, green, red.
  const auto tga = ReadBytes("space.TGA");
  ASSERT_EQ(tga.size(), 18u + 162 * 122 * 3);
  EXPECT_EQ(std::vector<std::uint8_t>(tga.begin(), tga.begin() + 18),
            (std::vector<std::uint8_t>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 162, 0, 122, 0, 24, 0x20}));
  int differ = 0, lit = 0;
  HDC dc = GetDC(hwnd);
  for (int y = 0; y < 122; ++y)
    for (int x = 0; x < 162; ++x) {
      const COLORREF c = expected.Get(x, y);
      const std::size_t at = 18 + (std::size_t(y) * 162 + x) * 3;
      differ += RGB(tga[at + 2], tga[at + 1], tga[at]) != c;
      differ += window->Picture()->Get(x, y) != c;
      // The window shows what of the picture its client area holds.
      if (x < 161 && y < 121) differ += GetPixel(dc, x, y + kPictureTop) != c;
      lit += c != 0;
    }
  ReleaseDC(hwnd, dc);
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 162 * 122 / 2);

  // Resizing a finished picture's window clears it and sets the next size.
  SetClientSize(100, 80);
  EXPECT_EQ(window->ImageWidth, 100);
  EXPECT_EQ(window->ImageHeight, 60);
  EXPECT_EQ(window->Picture()->Get(50, 30), 0u);
}

// The height a reader takes from a TGA file, or -1.
int IdentifiedHeight(const std::string& file) {
  const char* identify = "/usr/bin/identify";
  if (!fs::exists(identify)) return -2;
  const std::string command = std::string(identify) + " -format '%w %h' '" + file + "' 2>/dev/null";
  std::FILE* p = popen(command.c_str(), "r");
  int w = -1, h = -1;
  if (p) {
    if (std::fscanf(p, "%d %d", &w, &h) != 2) h = -1;
    pclose(p);
  }
  return w == 40 ? h : -1;
}

TEST_F(TraceWindowTest, StopMidPictureLeavesAWholePictureOfTheLinesDone) {
  Open(CopyExample("b_on_bol.3d"));
  SetClientSize(40, 50);
  Choose(CM_START);
  // Ten lines of 40 pixels and a part of the eleventh.
  AdvanceTime((10 * 40 / 9 + 2) * kTracePeriodMs);
  EXPECT_EQ(window->TraceY, 10);
  EXPECT_GT(window->TraceX, 0);
  ExpectTraceData();
  Choose(CM_STOP);
  TakeTraceData();
  EXPECT_EQ(Status(), "Finished trace");
  EXPECT_EQ(window->PictureDone, 0);
  const auto tga = ReadBytes("b_on_bol.TGA");
  ASSERT_EQ(tga.size(), 18u + 40 * 10 * 3);
  EXPECT_EQ(tga[14] | tga[15] << 8, 10);
  const int height = IdentifiedHeight("b_on_bol.TGA");
  if (height == -2) GTEST_SKIP() << "ImageMagick's identify is not installed";
  EXPECT_EQ(height, 10);
  // Stopped, the timer is gone.
  AdvanceTime(1000);
  EXPECT_EQ(window->TraceY, 0);
  EXPECT_EQ(window->TraceX, 0);
}

TEST_F(TraceWindowTest, OpeningWhileTracingNeverTracesAHalfLoadedDrawing) {
  const std::string good = CopyExample("car.3d");
  { std::ofstream("broken.3d") << "not a drawing at all"; }
  Open(good);
  SetClientSize(60, 60);
  Choose(CM_VIEWFRAME);
  EXPECT_EQ(Viewers(), 1);
  Choose(CM_START);
  AdvanceTime(3 * kTracePeriodMs);
  const int before = window->TraceY * 60 + window->TraceX;

  // The load's error box stays up for half a second of ticks.
  ModalResponder::Get().AnswerFileDialog(true, (fs::current_path() / "broken.3d").string());
  ModalResponder::Get().AnswerMessageBox(IDOK, 500);
  Choose(CM_FILEOPEN);
  EXPECT_EQ(window->TraceY * 60 + window->TraceX, before);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: \n\nFile is not a 3-D daxel file"}));
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(Status(), "Load error");
  EXPECT_EQ(Title(), "trace");
  EXPECT_EQ(window->DrawingLoaded, 0);
  EXPECT_EQ(Viewers(), 0);  // it showed the lists now gone

  // The trace goes on, and on with the next drawing loaded.
  AdvanceTime(2 * kTracePeriodMs);
  EXPECT_EQ(window->TraceY * 60 + window->TraceX, before + 2 * kPixelsPerTick);
  const std::string path = (fs::current_path() / good).string();
  ModalResponder::Get().AnswerFileDialog(true, path);
  Choose(CM_FILEOPEN);
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(window->DrawingLoaded, 1);
  EXPECT_EQ(Title(), "trace :: " + path);
  EXPECT_EQ(Status(), "Ready");
  ExpectTraceData();
  RunToEnd();
  TakeTraceData();
  EXPECT_EQ(window->PictureDone, 1);
}

TEST_F(TraceWindowTest, ADrawingThatCannotBeReadLeavesTheWindowEmpty) {
  Open("no such drawing.3d");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: \n\nCould not open file"}));
  EXPECT_EQ(Title(), "trace");
  EXPECT_EQ(window->DrawingLoaded, 0);
  Choose(CM_START);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: You have to load a file first"}));
  // The Viewer opens on the empty lists all the same.
  Choose(CM_VIEWFRAME);
  EXPECT_EQ(Viewers(), 1);
}

// A pixel that takes several ticks' work goes on across ticks, no tick
// doing more than a tick's work: the menu, repaints, the close question,
// File > Open, Continue and Stop are each handled while it is under way,
// and the finished file is the picture traced pixel by pixel.
TEST_F(TraceWindowTest, ACostlyPixelNeverHoldsTheWindow) {
  // The bol shows in the centre pixel (8, 6) of a 16 x 12 picture only:
  // its ray passes z = 1000 at (1, 1), its neighbours' 1.94 off the middle.
  testing::SaveCostlyDrawing("lamps.3d", 1.6);
  Open("lamps.3d");
  SetClientSize(16, 32);
  ASSERT_EQ(window->ImageWidth, 16);
  ASSERT_EQ(window->ImageHeight, 12);
  const std::int64_t overshoot = testing::PartOvershoot(*window->Drawing);
  auto tick = [&] {
    const std::int64_t before = window->Tracer.Work();
    AdvanceTime(kTracePeriodMs);
    EXPECT_LE(window->Tracer.Work() - before, kTickWork + overshoot);
  };
  auto atCostlyPixel = [&] { return window->Tracer.PixelUnderWay() && window->TraceY == 6 && window->TraceX == 8; };

  // A whole trace: nine pixels a tick, the costly one over ticks of its own.
  Choose(CM_START);
  ExpectTraceData();
  int ticks = 0, costly = 0;
  while (window->Tracing == 1 && ticks < 200) {
    tick();
    ++ticks;
    costly += atCostlyPixel();
  }
  TakeTraceData();
  EXPECT_EQ(window->PictureDone, 1);
  EXPECT_GE(costly, 3);
  TTracer core;
  std::unique_ptr<TDrawing> drawing;
  const platform::Surface expected = CorePicture("lamps.3d", 16, 12, 8, 6, core, drawing);
  EXPECT_EQ(shown.diffuse, std::to_string(core.RaysDiffuse));
  const auto tga = ReadBytes("lamps.TGA");
  ASSERT_EQ(tga.size(), 18u + 16 * 12 * 3);
  int differ = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::size_t at = 18 + (std::size_t(y) * 16 + x) * 3;
      differ += RGB(tga[at + 2], tga[at + 1], tga[at]) != expected.Get(x, y);
    }
  EXPECT_EQ(differ, 0);
  EXPECT_NE(expected.Get(8, 6), 0u);

  // Again, up to the costly pixel.
  Choose(CM_START);
  while (!atCostlyPixel() && window->TraceY < 7) tick();
  ASSERT_TRUE(atCostlyPixel());

  // A menu command.
  ModalResponder::Get().DriveNextDialog([](HWND dialog) { SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); });
  Choose(CM_IMAGESTATISTICS);
  EXPECT_EQ(ModalResponder::Get().TakeDialogs().size(), 1u);
  tick();
  EXPECT_TRUE(atCostlyPixel());

  // A repaint brings back the picture so far over what covered it.
  HDC dc = GetDC(hwnd);
  PatBlt(dc, 0, kPictureTop, 16, 12, WHITENESS);
  InvalidateRect(hwnd, nullptr, TRUE);
  ProcessMessages();
  EXPECT_EQ(GetPixel(dc, 3, kPictureTop + 2), window->Picture()->Get(3, 2));
  EXPECT_EQ(GetPixel(dc, 3, kPictureTop + 2), expected.Get(3, 2));
  ReleaseDC(hwnd, dc);
  tick();
  EXPECT_TRUE(atCostlyPixel());

  // The close question, answered Cancel: the window stays, the trace on.
  ModalResponder::Get().AnswerMessageBox(IDCANCEL);
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"lamps.3d : Drawing has changed: Do you wish to save?"}));
  EXPECT_TRUE(IsWindow(hwnd));
  Choose(CM_CONTINUE);
  tick();
  EXPECT_TRUE(atCostlyPixel());

  // File > Open: the pixel begins again on the drawing loaded.
  ModalResponder::Get().AnswerFileDialog(true, (fs::current_path() / "lamps.3d").string());
  Choose(CM_FILEOPEN);
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(Status(), "Ready");
  EXPECT_FALSE(window->Tracer.PixelUnderWay());
  tick();
  EXPECT_TRUE(atCostlyPixel());

  // Stop: the file holds the six lines done.
  ExpectTraceData();
  Choose(CM_STOP);
  TakeTraceData();
  EXPECT_EQ(window->Tracing, 0);
  EXPECT_FALSE(window->Tracer.PixelUnderWay());
  EXPECT_EQ(window->Tracer.RayPool.Count, 0);
  EXPECT_EQ(ReadBytes("lamps.TGA").size(), 18u + 16 * 6 * 3);
}

TEST_F(TraceWindowTest, AWindowTooSmallForAPictureTracesNothing) {
  Open(CopyExample("car.3d"));
  SetClientSize(100, 15);
  EXPECT_EQ(window->ImageHeight, 0);
  Choose(CM_START);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: The window is too small for a picture"}));
  AdvanceTime(500);
  EXPECT_EQ(window->Tracing, 0);
  EXPECT_FALSE(fs::exists("car.TGA"));

  // While tracing, sizes change nothing.
  SetClientSize(30, 40);
  Choose(CM_START);
  SetClientSize(300, 300);
  EXPECT_EQ(window->ImageWidth, 30);
  EXPECT_EQ(window->ImageHeight, 20);
  ExpectTraceData();
  RunToEnd();
  TakeTraceData();
  EXPECT_EQ(ReadBytes("car.TGA").size(), 18u + 30 * 20 * 3);
}


// A picture file that cannot be made is said at Start and the trace goes on
// on the screen; one that cannot be written whole is said at Stop.
TEST_F(TraceWindowTest, APictureFileThatCannotBeMadeOrWrittenIsReported) {
  Open(CopyExample("car.3d"));
  SetClientSize(30, 40);

  fs::create_directory("car.TGA");
  Choose(CM_START);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "Warning: \n\nCould not create car.TGA\nThe picture is traced on the screen only."}));
  ExpectTraceData();
  RunToEnd();
  TakeTraceData();
  EXPECT_EQ(Status(), "Finished trace");
  EXPECT_EQ(window->PictureDone, 1);
  EXPECT_TRUE(Boxes().empty());
  fs::remove("car.TGA");

  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
  // The message names the file the trace wrote, though another drawing was
  // loaded while it ran.
  fs::create_symlink("/dev/full", "car.TGA");
  Choose(CM_START);
  ModalResponder::Get().AnswerFileDialog(true, (fs::current_path() / CopyExample("space.3d")).string());
  Choose(CM_FILEOPEN);
  ModalResponder::Get().TakeFileDialogs();
  ExpectTraceData();
  RunToEnd();
  TakeTraceData();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: \n\nCould not write car.TGA"}));
}
TEST_F(TraceWindowTest, ClosingWhileTracingStopsWithTheFileWhole) {
  Open(CopyExample("turnded.3d"));
  SetClientSize(30, 40);
  Choose(CM_START);
  AdvanceTime(8 * kTracePeriodMs);
  ExpectTraceData();
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  TakeTraceData();
  EXPECT_FALSE(IsWindow(hwnd));
  AdvanceTime(1000);  // no tick finds the window gone
  const auto tga = ReadBytes("turnded.TGA");
  ASSERT_EQ(tga.size(), 18u + 30 * 2 * 3);
  EXPECT_EQ(tga[14], 2);
}

TEST_F(TraceWindowTest, ExitWhileTracingStopsFirst) {
  Open(CopyExample("turnded.3d"));
  SetClientSize(30, 40);
  Choose(CM_START);
  AdvanceTime(4 * kTracePeriodMs);
  ExpectTraceData();
  Choose(CM_EXIT);
  TakeTraceData();
  EXPECT_EQ(window->Tracing, 0);
  EXPECT_EQ(ReadBytes("turnded.TGA").size(), 18u + 30 * 1 * 3);
  // Deleting the window stops nothing twice and asks nothing.
  app.reset();
}

TEST_F(TraceWindowTest, AfterAFinishedPictureClosingAsks) {
  Open(CopyExample("space.3d"));
  SetClientSize(10, 24);
  Choose(CM_START);
  ExpectTraceData();
  RunToEnd();
  TakeTraceData();
  auto& responder = ModalResponder::Get();
  responder.AnswerMessageBox(IDCANCEL);
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  const auto asked = responder.TakeMessageBoxes();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Do you wish to save?");
  EXPECT_EQ(asked[0].caption, "space.3d : Drawing has changed");
  EXPECT_EQ(asked[0].style, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
  EXPECT_TRUE(IsWindow(hwnd));

  // Yes, then Cancel in the save dialog: the window closes, nothing written.
  const auto files = std::distance(fs::directory_iterator("."), fs::directory_iterator());
  responder.AnswerMessageBox(IDYES);
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  responder.TakeMessageBoxes();
  const auto dialogs = responder.TakeFileDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].request.save);
  EXPECT_EQ(dialogs[0].request.filePattern, "*.3d");
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), files);
}

TEST_F(TraceWindowTest, MinimisingAndRestoringKeepsAFinishedPicture) {
  Open(CopyExample("space.3d"));
  SetClientSize(40, 50);
  Choose(CM_START);
  ExpectTraceData();
  RunToEnd();
  TakeTraceData();
  const platform::Surface before = *window->Picture();
  ShowWindow(hwnd, SW_MINIMIZE);
  ProcessMessages();
  ShowWindow(hwnd, SW_RESTORE);
  ProcessMessages();
  ASSERT_EQ(window->ImageWidth, 40);
  ASSERT_EQ(window->ImageHeight, 30);
  int differ = 0, lit = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      differ += window->Picture()->Get(x, y) != before.Get(x, y);
      lit += before.Get(x, y) != 0;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 0);
}

TEST_F(TraceWindowTest, ImageStatisticsCountTheDrawing) {
  Open(CopyExample("primit.3d"));
  std::vector<std::string> texts;
  ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
    for (int id : {109, 103, 104, 105, 110, 107, 106, 108, 112, 114, 115, 116}) {
      char text[16];
      GetDlgItemText(dialog, id, text, sizeof text);
      texts.push_back(text);
    }
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  Choose(CM_IMAGESTATISTICS);
  const auto dialogs = ModalResponder::Get().TakeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].request.caption, "Drawing Info");
  const TDrawing& d = *window->Drawing;
  std::int32_t points = 0;
  for (std::int32_t i = 1; i <= d.BitmapCount; ++i) points += d.BitmapList[i]->BitmapPoints;
  const std::int32_t expected[] = {d.BolCount,   d.RectCount, d.BarCount,   d.PointCount,    d.LinesCount,    points,
                                   d.BitmapCount, d.BoxCount, d.LightCount, d.SolidBoxCount, d.TriangleCount, d.DiscCount};
  ASSERT_EQ(texts.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(texts[i], std::to_string(expected[i])) << i;
    EXPECT_GT(expected[i], 0) << "the example holds every kind: " << i;
  }
}

TEST_F(TraceWindowTest, RayMaxAgeTakesTheLeadingNumber) {
  Open("");
  struct Case {
    int button;
    const char* typed;
    long double age;
  };
  const Case cases[] = {{IDOK, "250", 250}, {IDOK, "-5", -5},         {IDOK, "abc", 100000},
                        {IDOK, "0", 100000}, {IDOK, "12x", 12},       {IDCANCEL, "999", 12},
                        {IDOK, "99999999999999", 2147483647}};
  for (const Case& c : cases) {
    ModalResponder::Get().AnswerInputDialog(c.button, c.typed);
    Choose(CM_RAYMAXAGE);
    const auto asked = ModalResponder::Get().TakeInputDialogs();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].request.caption, "Max. Ray Age");
    EXPECT_EQ(asked[0].request.prompt, "Max :");
    EXPECT_EQ(window->Tracer.MaxRayAge, c.age) << c.typed;
  }
}

TEST_F(TraceWindowTest, ViewFrameOpensOneMoreViewerEachTime) {
  Open(CopyExample("primit.3d"));
  Choose(CM_VIEWFRAME);
  Choose(CM_VIEWFRAME);
  ASSERT_EQ(Viewers(), 2);
  TViewerWindow* viewer = nullptr;
  for (TWindowsObject* child : window->ChildList())
    if ((viewer = dynamic_cast<TViewerWindow*>(child))) break;
  EXPECT_EQ(viewer->ViewFrame[0], -900);
  EXPECT_EQ(viewer->ViewFrame[1], 100);
  EXPECT_EQ(viewer->ViewFrame[2], -100);
  EXPECT_EQ(viewer->ViewFrame[3], 100);
  EXPECT_EQ(viewer->ViewFrame[4], -100);
  EXPECT_EQ(viewer->ViewFrame[5], 100);
  EXPECT_EQ(viewer->LampRange, 500);
  EXPECT_EQ(viewer->BolCount, window->Drawing->BolCount);
  // The shifted scene, drawn: something other than black in the middle.
  const platform::Surface picture = platform::ComposeWindow(viewer->HWindow);
  int lit = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) lit += picture.Get(x, y) != 0;
  EXPECT_GT(lit, 500);
  // Closing the trace window takes its Viewers with it.
  app.reset();
}

TEST_F(TraceWindowTest, SaveScreenAsWritesTheScreenOrSaysItCouldNot) {
  Open(CopyExample("space.3d"));
  auto& responder = ModalResponder::Get();
  responder.AnswerFileDialog(true, (fs::current_path() / "shot.bmp").string());
  Choose(CM_SAVESCREENAS);
  EXPECT_EQ(responder.TakeFileDialogs()[0].request.filePattern, "*.BMP");
  EXPECT_EQ(Status(), "File saved");
  // The test desktop's screen: 1024 x 768.
  EXPECT_EQ(fs::file_size("shot.bmp"), 54u + 768u * 1024 * 3);

  const std::string missing = (fs::current_path() / "no such folder" / "shot.bmp").string();
  responder.AnswerFileDialog(true, missing);
  Choose(CM_SAVESCREENAS);
  responder.TakeFileDialogs();
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{"Error: \n\nCould not save file\n" + missing + ": No such file or directory"}));
  EXPECT_EQ(Status(), "Not saved");
}

TEST_F(TraceWindowTest, HelpAndAbout) {
  Open("");
  Choose(CM_HELPINDEX);
  const auto help = platform::testing::ReadHelpWindow();
  EXPECT_TRUE(help.shown);
  EXPECT_NE(help.text.find("Trace, the ray tracer"), std::string::npos);
  platform::testing::CloseHelpWindow();

  ModalResponder::Get().DriveNextDialog(
      [](HWND dialog) { SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); });
  Choose(CM_ABOUT);
  const auto dialogs = ModalResponder::Get().TakeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].request.caption, "About renderer");
}

}  // namespace
}  // namespace trace

namespace trace {
namespace {

// Pictures for people: trace halfway through space.3d and finished, and a
// Viewer on it, saved as PNG files in the test's folder of the build tree
// (under Xvfb too, where the windows are real ones on the X display).
class TraceScreenshots : public TraceWindowTest {};

TEST_F(TraceScreenshots, MidTraceFinishedAndViewer) {
  Open(CopyExample("space.3d"));
  Choose(CM_START);
  RunToRow(window->ImageHeight / 2);
  EXPECT_EQ(window->TraceY, window->ImageHeight / 2);
  const std::string mid = platform::testing::SaveScreenshot(hwnd, "trace-mid-trace");
  ExpectTraceData();
  RunToEnd();
  TakeTraceData();
  const std::string finished = platform::testing::SaveScreenshot(hwnd, "trace-finished");
  Choose(CM_VIEWFRAME);
  HWND viewer = nullptr;
  for (TWindowsObject* child : window->ChildList())
    if (dynamic_cast<TViewerWindow*>(child)) viewer = child->HWindow;
  ASSERT_NE(viewer, nullptr);
  const std::string preview = platform::testing::SaveScreenshot(viewer, "trace-viewer");
  for (const std::string& png : {mid, finished, preview}) {
    EXPECT_TRUE(fs::exists(png)) << png;
    std::printf("screenshot: %s\n", fs::absolute(png).c_str());
  }
}

}  // namespace
}  // namespace trace
