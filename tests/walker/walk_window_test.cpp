// walker's main window under the virtual clock, driven through its menu,
// the file dialog and the keyboard: start-up, the picture of an example
// drawing against the rendering library's drawers, a crowd of every kind
// against its records drawn in order, a small scene against pixels worked
// out by hand, every key with and without a drawing, the failures of
// opening, sizing, and the memory that opening again and again holds.
#include "walker/walk_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/ops/number_helpers.h"
#include "editor/views/wire_drawers.h"
#include "renderlib/preview.h"
#include "renderlib/slice_loader.h"
#include "scene/allocation.h"
#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "tests/walker/walker_test_support.h"
#include "walker/walking.h"
#include "winapi/cursors.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/message_box.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"
#include "winapi/show_commands.h"

namespace walker {
namespace {

namespace fs = std::filesystem;
using platform::testing::ModalResponder;

// Every scratch file goes in a walk_window_test folder under the current directory, made on first
// use; create_directories does nothing when the folder already exists, so later calls reuse it.
std::string Scratch(const std::string& name) {
  const fs::path dir = fs::current_path() / "walk_window_test";
  fs::create_directories(dir);
  return (dir / name).string();
}

// Examples are read from the source tree whose root the build passes in as DAXEL_SOURCE_ROOT, so
// these tests need that tree present.
std::string Example(const std::string& name) { return std::string(DAXEL_SOURCE_ROOT) + "/resources/examples/" + name; }

// GetWindowText fills at most 511 characters plus the terminator, so a longer caption comes back
// cut; the 130-character path test stays well inside that.
std::string Text(HWND hwnd) {
  char text[512] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// Saves with the second argument 1 and expects 1 back; the path is returned either way, so a
// failed save still reaches the caller's Open and fails there.
std::string Save(TDrawing& d, const std::string& name) {
  const std::string path = Scratch(name);
  EXPECT_EQ(d.Save(path.c_str(), 1), 1);
  return path;
}

// Records the cursor in use whenever a message box comes up, and leaves the
// answer to the test's responder.
class CursorWitness : public platform::ModalInterceptor {
 public:
  // Installs itself as the modal interceptor and keeps the one it replaced; both overrides call
  // through that one, so another interceptor must already be installed when a witness is made.
  CursorWitness() : previous_(platform::SetModalInterceptor(this)) {}
  // Puts the replaced interceptor back when the witness goes; the failed-open test makes a fresh
  // witness inside each round for this reason.
  ~CursorWitness() override { platform::SetModalInterceptor(previous_); }
  // The cursor is sampled as the box comes up, before the answer is given, which is how the test
  // tells the wait cursor from the arrow.
  int ShowMessageBox(const platform::MessageBoxRequest& request) override {
    cursors.push_back(GetCursor());
    return previous_->ShowMessageBox(request);
  }
  // File dialogs pass straight through, so Open's log check still sees exactly one dialog.
  std::optional<platform::FileDialogAnswer> ShowFileDialog(const platform::FileDialogRequest& r) override {
    return previous_->ShowFileDialog(r);
  }
  // One entry per message box, in the order they were shown.
  std::vector<HCURSOR> cursors;

 private:
  platform::ModalInterceptor* previous_;
};

// Each test gets its own application and main window, created fresh in SetUp.
class WalkWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last-but-one argument stands where a command line goes; the start-up test still expects
    // FileName to be noname.3d.
    app = std::make_unique<TWalkApp>("walker", platform::ProgramInstance(), nullptr, "ignored.3d", SW_SHOWNORMAL);
    app->InitInstance();
    // dynamic_cast, so a main window of any other class fails the assertion instead of being used.
    window = dynamic_cast<TWalkWindow*>(app->MainWindow);
    ASSERT_TRUE(window);
    hwnd = window->HWindow;
    // Pumps whatever start-up queued, first paint included, so each test begins from a settled
    // window.
    platform::testing::ProcessMessages();
  }

  // ChooseMenuItem reports whether the id was found; the messages that follow are processed so the
  // command's work, dialogs included, is done on return.
  void Choose(UINT id) {
    ASSERT_TRUE(platform::testing::ChooseMenuItem(hwnd, id));
    platform::testing::ProcessMessages();
  }
  // File > Open answered with this path; the log of the dialog is checked.
  void Open(const std::string& path) {
    // The answer must be queued before the menu choice, since the dialog comes up while the
    // command is being handled.
    ModalResponder::Get().AnswerFileDialog(true, path);
    Choose(CM_FILEOPEN);
    // Taking the log empties it, so the size check of 1 counts only this Open's dialog.
    const auto dialogs = ModalResponder::Get().TakeFileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.owner, hwnd);
    EXPECT_FALSE(dialogs[0].request.save);
    EXPECT_EQ(dialogs[0].request.filePattern, "*.3d");
    EXPECT_EQ(dialogs[0].request.defaultExtension, "*.3d");
  }
  // A key as the desktop hands it over: the capital letters with Shift.
  void Press(int virtualKey, const std::string& text = "") {
    // Shift goes with a one-character uppercase text only: PressLetter('K') sends key 'K' with
    // Shift and text "K", while PressLetter('k') sends the same key without Shift, and "" or " "
    // never take Shift.
    const bool shift = text.size() == 1 && std::isupper(static_cast<unsigned char>(text[0]));
    platform::testing::KeyAt(hwnd, virtualKey, shift, false, false, text);
    platform::testing::ProcessMessages();
  }
  // The virtual key is always the uppercase letter, as the keyboard gives it; only the text
  // carries the case.
  void PressLetter(char c) { Press(std::toupper(static_cast<unsigned char>(c)), std::string(1, c)); }

  // Composes the window's current client pixels into a surface that the comparisons read.
  platform::Surface Shown() { return platform::ComposeWindow(hwnd); }

  std::unique_ptr<TWalkApp> app;
  TWalkWindow* window = nullptr;
  HWND hwnd = nullptr;
};

// A black picture of the window's client size, to draw what it should show.
class Expected : public testing::MemoryPicture {
 public:
  // Width and height are the client rectangle's right and bottom, since its left and top are zero.
  explicit Expected(HWND hwnd) : MemoryPicture(Client(hwnd).right, Client(hwnd).bottom) {}

 private:
  static RECT Client(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
  }
};

// The one message box shown since the last look, and whose it was.
std::string OnlyBox(HWND window) {
  // Taking the log clears it; with none or several boxes the result is a count such as "0 boxes",
  // which never equals an expected description.
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  if (boxes.size() != 1) return std::to_string(boxes.size()) + " boxes";
  const HWND owner = boxes[0].owner;
  // Ownership is told three ways because the failed-open cases expect both boxes owned by the
  // window and one with no owner.
  return platform::testing::Describe(boxes[0]) +
         (owner == window ? " owned by the window" : owner ? " owned by another" : " without owner");
}

// Pixels that differ; a mismatch leaves both pictures beside the test.
int Differences(const platform::Surface& shown, const platform::Surface& expected, const std::string& name) {
  // A size mismatch returns -1, which fails any comparison with 0, and saves no pictures.
  if (shown.width() != expected.width() || shown.height() != expected.height()) return -1;
  int n = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) n += shown.Get(x, y) != expected.Get(x, y);
  // Only a mismatch writes files, named after the case, e.g. small.out.png and small.expected.png
  // in the scratch folder.
  if (n) {
    shown.SavePng(Scratch(name + ".out.png"));
    expected.SavePng(Scratch(name + ".expected.png"));
  }
  return n;
}

// A nonzero value in any channel counts as not black.
bool AllBlack(const platform::Surface& s) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.Get(x, y) != 0) return false;
  return true;
}

// ---- start-up -----------------------------------------------------------------------

TEST_F(WalkWindow, StartsEmptyAndBlackWithItsCaptionPlaceAndMenu) {
  EXPECT_EQ(Text(hwnd), "daxel walk");
  EXPECT_STREQ(window->GetClassName(), "Walker");
  WNDCLASS registered;
  EXPECT_TRUE(GetClassInfo(platform::ProgramInstance(), "Walker", &registered));
  RECT outer;
  GetWindowRect(hwnd, &outer);
  // The outer rectangle at (1, 20), 326 x 300, is what puts the centre at (163, 150), where the
  // other tests draw.
  EXPECT_EQ(outer.left, 1);
  EXPECT_EQ(outer.top, 20);
  EXPECT_EQ(outer.right - outer.left, 326);
  EXPECT_EQ(outer.bottom - outer.top, 300);
  EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & (WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN),
            LONG(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN));
  // The File menu is the first submenu; three items with Exit at index 2, the second item's id not
  // being checked.
  HMENU file = GetSubMenu(GetMenu(hwnd), 0);
  ASSERT_TRUE(file);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), UINT(CM_FILEOPEN));
  EXPECT_EQ(GetMenuItemID(file, 2), UINT(CM_EXIT));
  // Nothing is loaded at start, so the picture must be all black.
  EXPECT_EQ(window->Loaded, 0);
  EXPECT_EQ(window->Drawing, nullptr);
  EXPECT_STREQ(window->FileName, "noname.3d");
  EXPECT_TRUE(AllBlack(Shown()));
}

TEST_F(WalkWindow, ExitEndsTheLoopWithCodeZero) {
  // Exit is chosen without pumping; the loop below then runs until GetMessage sees the quit
  // message and returns zero.
  ASSERT_TRUE(platform::testing::ChooseMenuItem(hwnd, CM_EXIT));
  MSG m;
  while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
  // After WM_QUIT, wParam holds the exit code.
  EXPECT_EQ(m.wParam, 0u);
}

// ---- the picture ----------------------------------------------------------------------

// The same lists drawn by the rendering library's own drawers, plain.
void DrawWithTheLibrary(HDC dc, const TDrawing& d, std::int16_t cx, std::int16_t cy) {
  using namespace renderlib;
  // Scale 1000, eye 1000 and near z 0; as the small scene's expected pixels show, a point then
  // lands at centre + 1000 * x / (1000 + z), e.g. x 100 at z 1000 on column 163 + 50 = 213.
  const double s = 1000, e = 1000, n = 0;
  TBolObject** lamps = d.LightList;
  const std::int16_t lampCount = std::int16_t(d.LightCount);
  // Lists are 1-based, from index 1 up to the count inclusive; kinds are drawn in a fixed order,
  // so where shapes overlap the later kind shows, points over boxes over lines and so on.
  for (int i = 1; i <= d.TagCount; ++i) DrawTag3D(dc, *d.TagList[i], s, e, cx, cy, n);
  // The lamp list and its count go to every shaded kind, with 500 as the last argument throughout.
  for (int i = 1; i <= d.BolCount; ++i) DrawBol3D(dc, *d.BolList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
  for (int i = 1; i <= d.LightCount; ++i) DrawLamp3D(dc, *d.LightList[i], s, e, cx, cy, n);
  for (int i = 1; i <= d.BarCount; ++i) DrawBar3D(dc, *d.BarList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
  for (int i = 1; i <= d.BitmapCount; ++i)
    DrawPicture3D(dc, *d.BitmapList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
  for (int i = 1; i <= d.LinesCount; ++i) DrawLine3D(dc, *d.LinesList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
  for (int i = 1; i <= d.RectCount; ++i)
    DrawRectangle3D(dc, *d.RectList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
  for (int i = 1; i <= d.TriangleCount; ++i)
    DrawTriangle3D(dc, *d.TriangleList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
  for (int i = 1; i <= d.SolidBoxCount; ++i)
    DrawSolidBox3D(dc, *d.SolidBoxList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
  for (int i = 1; i <= d.BoxCount; ++i) DrawBox3D(dc, *d.BoxList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
  for (int i = 1; i <= d.PointCount; ++i) DrawPoint3D(dc, *d.PointList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
}

TEST_F(WalkWindow, ShowsAnExampleDrawingAsTheLibrarysDrawersDrawItTurnedOrNot) {
  // Both examples are opened in the same window, so the second Open replaces the first drawing.
  for (const char* example : {"primitiv.3d", "space.3d"}) {
    const std::string path = Example(example);
    Open(path);
    ASSERT_EQ(window->Loaded, 1) << example;
    EXPECT_EQ(Text(hwnd), "trace :: " + path);
    // Shown at once, with no paint or key after the dialog.
    std::unique_ptr<TDrawing> d = slice::LoadDrawing(path.c_str(), nullptr);
    ASSERT_TRUE(d);
    {
      Expected expected(hwnd);
      DrawWithTheLibrary(expected.dc, *d, 163, 150);
      EXPECT_EQ(Differences(Shown(), expected.Pixels(), example), 0) << example;
    }
    // Turned and walked into, it still matches the same lists moved alike.
    for (char key : {'K', 'H', 'L', 'L'}) PressLetter(key);
    // Swaps the moved records out of the window into d so the reference draws exactly what the
    // window holds; no message is pumped in between, so the window never paints the unmoved copy
    // it briefly holds.
    window->Drawing.swap(d);
    Expected turned(hwnd);
    DrawWithTheLibrary(turned.dc, *d, 163, 150);
    // Swapping back gives the window its own moved drawing again before Shown composes the screen.
    window->Drawing.swap(d);
    EXPECT_EQ(Differences(Shown(), turned.Pixels(), std::string(example) + "-turned"), 0) << example;
  }
}

// The lists drawn in order as the window drew them before it composed its
// picture beneath: the edges through walker's own line routine, pictures,
// points and tags through the editor's drawers at the shading mode.
void PictureOutlineInOrder(HDC dc, TRectObject rect, double scale, double eye, std::int16_t cx, std::int16_t cy,
                           double nearZ, std::int16_t, std::int16_t, TBolObject**, std::uint16_t) {
  // Draws the picture's outline as a rectangle with no lamps and its edges through walker's
  // DrawLine3D; the shading arguments this callback receives are ignored.
  renderlib::DrawRectangle3D(dc, rect, scale, eye, cx, cy, nearZ, 0, 0, nullptr, 0, DrawLine3D);
}
// Unlike DrawWithTheLibrary, tags, pictures and points go through the editor's drawers, pictures
// and points take the shading mode, and edges go through DrawLine3D.
void DrawInOrder(HDC dc, const TDrawing& d, std::int16_t cx, std::int16_t cy, std::int16_t mode) {
  using namespace renderlib;
  const double s = 1000, e = 1000, n = 0;
  TBolObject** lamps = d.LightList;
  const std::int16_t lampCount = std::int16_t(d.LightCount);
  for (int i = 1; i <= d.TagCount; ++i) views::DrawTag3D(dc, *d.TagList[i], s, e, cx, cy, n);
  for (int i = 1; i <= d.BolCount; ++i)
    DrawBol3D(dc, *d.BolList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500, DrawLine3D);
  for (int i = 1; i <= d.LightCount; ++i) DrawLamp3D(dc, *d.LightList[i], s, e, cx, cy, n, DrawLine3D);
  for (int i = 1; i <= d.BarCount; ++i)
    DrawBar3D(dc, *d.BarList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500, DrawLine3D);
  for (int i = 1; i <= d.BitmapCount; ++i)
    views::DrawPicture3D(dc, *d.BitmapList[i], s, e, cx, cy, n, mode, lampCount, lamps, 500, PictureOutlineInOrder);
  for (int i = 1; i <= d.LinesCount; ++i) DrawLine3D(dc, *d.LinesList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500);
  for (int i = 1; i <= d.RectCount; ++i)
    DrawRectangle3D(dc, *d.RectList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500, DrawLine3D);
  for (int i = 1; i <= d.TriangleCount; ++i)
    DrawTriangle3D(dc, *d.TriangleList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500, DrawLine3D);
  for (int i = 1; i <= d.SolidBoxCount; ++i)
    DrawSolidBox3D(dc, *d.SolidBoxList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500, DrawLine3D);
  for (int i = 1; i <= d.BoxCount; ++i)
    DrawBox3D(dc, *d.BoxList[i], s, e, cx, cy, n, 0, lampCount, lamps, 500, DrawLine3D);
  for (int i = 1; i <= d.PointCount; ++i)
    views::DrawPoint3D(dc, *d.PointList[i], s, e, cx, cy, n, mode, lampCount, lamps, 500);
}

// A seeded crowd of every drawn kind, one record in seven selected, most
// in front of the viewer and some across the near plane, with a few
// lamps: enough records for the window to compose its picture beneath,
// most of it painted over many times.
std::unique_ptr<TDrawing> Crowd() {
  // The fixed seed 77 makes every run build the same 6000 records, and so the same pictures.
  std::unique_ptr<TDrawing> d(NewDrawing());
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> x(-150, 150), y(-120, 120), z(60, 900), unit(-1, 1);
  const TAttributes a{};
  const auto colour = [&rng] { return RGB(rng() % 256, rng() % 256, rng() % 256); };
  for (int i = 0; i < 6000; ++i) {
    // Every fortieth record gets z within -30..30, across the near plane at 0; the rest lie at
    // 60..900. The size r runs 6..26, since unit is -1..1.
    const double cx = x(rng), cy = y(rng), cz = i % 40 == 0 ? 30 * unit(rng) : z(rng), r = 6 + 10 * (unit(rng) + 1);
    // Records 0, 7, 14 and so on are selected.
    const std::int16_t selected = i % 7 == 0 ? 1 : 0;
    double box[24];
    // Corner k takes bit 0 for x, bit 1 for y and bit 2 for z; e.g. k = 5 gives (cx + r, cy, cz +
    // r), so the eight corners make an axis-aligned cube of side r.
    for (int k = 0; k < 8; ++k) {
      box[3 * k] = cx + (k & 1 ? r : 0);
      box[3 * k + 1] = cy + (k & 2 ? r : 0);
      box[3 * k + 2] = cz + (k & 4 ? r : 0);
    }
    // Nine branches by i % 9; the default takes 8 only, and each of its sub-cases also leaves 8
    // over when divided by 9 (54, 27 and 1080 are multiples of 9), so each one is reached.
    switch (i % 9) {
      case 0:
        // In this branch every fourth ball is a lower half; the radius is r / 2.
        d->AddBol(cx, cy, cz, r / 2, a, colour(), i % 4 == 0 ? BOL_LOWER_HALF : BOL_WHOLE);
        // The new record is the last one, at the index equal to the count, because the lists are
        // 1-based.
        d->BolList[d->BolCount]->Selected = selected;
        break;
      case 1:
        d->AddLines(cx, cy, cz, cx + r * unit(rng), cy + r * unit(rng), cz + r * unit(rng), a, colour());
        d->LinesList[d->LinesCount]->Selected = selected;
        break;
      case 2:
        d->AddBar(cx, cy, cz, cx + r, cy, cz + r * unit(rng), cx + r, cy + r, cz, cx, cy + r, cz, a, colour());
        d->BarList[d->BarCount]->Selected = selected;
        break;
      case 3:
        d->AddRect(cx, cy, cz, cx + r, cy, cz, cx + r, cy + r, cz + r * unit(rng), cx, cy + r, cz, a, colour());
        d->RectList[d->RectCount]->Selected = selected;
        break;
      case 4:
        d->AddTriangle(cx, cy, cz, cx + r, cy, cz + r * unit(rng), cx, cy + r, cz, a, colour());
        d->TriangleList[d->TriangleCount]->Selected = selected;
        break;
      case 5:
        d->AddBox(box, a, colour());
        d->BoxList[d->BoxCount]->Selected = selected;
        break;
      case 6:
        d->AddSolidBox(box, a, colour());
        d->SolidBoxList[d->SolidBoxCount]->Selected = selected;
        break;
      case 7:
        d->AddPoint(cx, cy, cz, a, colour());
        d->PointList[d->PointCount]->Selected = selected;
        break;
      default:
        if (i % 54 == 8) {
          // A 2 x 2 picture with no colours given; its four cells are coloured straight after.
          d->AddBitmap(2, 2, a, cx, cy, cz, cx, cy + r, cz, cx + r, cy + r, cz, cx + r, cy, cz, "pic");
          for (int u = 0; u < 2; ++u)
            for (int v = 0; v < 2; ++v) d->BitmapList[d->BitmapCount]->Columns[u][v] = colour();
          d->BitmapList[d->BitmapCount]->Selected = selected;
        } else if (i % 27 == 17) {
          d->AddTag(cx, cy, cz, "tag");
        } else if (i % 1080 == 26) {
          // i % 1080 == 26 holds for 26, 1106, 2186, 3266, 4346 and 5426, so the crowd has six
          // lamps.
          d->AddLight(cx, cy, cz, r / 4, colour());
        } else {
          // The rest of the default branch are lines lying flat at the start's z.
          d->AddLines(cx, cy, cz, cx + r * unit(rng), cy + r * unit(rng), cz, a, colour());
        }
        break;
    }
  }
  return d;
}

TEST_F(WalkWindow, ACrowdOfEveryKindShowsWhatItsRecordsDrawnInOrderShow) {
  // Both shading modes are checked; each round builds a fresh crowd because the keys change the
  // records in place.
  for (const std::int16_t mode : {std::int16_t(0), std::int16_t(1)}) {
    window->Drawing = Crowd();
    window->Loaded = 1;
    window->ShadingMode = mode;
    // The key strings add up: the second round turns the unturned crowd, and the third walks four
    // steps from where that left it.
    for (const char* keys : {"", "KH", "LLLL"}) {
      for (const char* key = keys; *key; ++key) PressLetter(*key);
      // A forced redraw, so even the empty first key string is compared against a freshly drawn
      // picture of the crowd.
      window->RedrawView();
      // The reference in order, through the plain pixel paths.
      Expected expected(hwnd);
      // The reference goes through the plain pixel paths, switched off again at once so the
      // window's own drawing is not affected.
      platform::UsePlainPixelPaths(true);
      DrawInOrder(expected.dc, *window->Drawing, window->CenterX, window->CenterY, mode);
      platform::UsePlainPixelPaths(false);
      EXPECT_EQ(Differences(Shown(), expected.Pixels(), "crowd"), 0) << "mode " << mode << " keys " << keys;
    }
  }
  // Resets the shading mode before teardown.
  window->ShadingMode = 0;
}

// A red line crossing the near plane, a green selected line crossing it the
// other way, a tag that shows its own position and a 2 x 2 picture.
std::string SmallScene() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  const TAttributes a{};
  // A red line from z 10 to z -10; it crosses the near plane at x 50 and only the part in front is
  // drawn.
  d->AddLines(0, 0, 10, 100, 0, -10, a, RGB(255, 0, 0));
  // A green line from z 1000 to -1000 that crosses at (-75, 75, 0); it is selected, which marks
  // its visible end with a square.
  d->AddLines(-50, 50, 1000, -100, 100, -1000, a, RGB(0, 255, 0));
  d->LinesList[2]->Selected = 1;
  d->AddTag(-200, -200, 1000, "coordinates");
  d->AddBitmap(2, 2, a, 100, -150, 1000, 100, -50, 1000, 200, -50, 1000, 200, -150, 1000, "pic");
  // Indexed [column][row], matching how the expected picture below picks a colour by u, then v.
  const COLORREF quadrant[2][2] = {{RGB(10, 20, 30), RGB(40, 50, 60)}, {RGB(70, 80, 90), RGB(100, 110, 120)}};
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) d->BitmapList[1]->Columns[x][y] = quadrant[x][y];
  d->AddLight(0, 0, -5000, 1, RGB(255, 255, 255));  // far behind the viewer: nothing to see
  // The scene reaches the window only through a saved file, so loading is exercised too.
  return Save(*d, "small.3d");
}

TEST_F(WalkWindow, ShowsASmallSceneWherePerspectiveAndTheNearPlanePutIt) {
  // Opening alone shows it; no key is pressed.
  Open(SmallScene());
  Expected expected(hwnd);
  HDC dc = expected.dc;
  // A one-pixel solid pen, selected, used and freed, so the reference context ends with its first
  // pen again.
  auto line = [dc](COLORREF c, int x0, int y0, int x1, int y1) {
    HPEN pen = CreatePen(PS_SOLID, 1, c);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  // The tag at (-200, -200, 1000), halfway to the eye: 100 pixels up and
  // left of the centre (163, 150), in the context's black on white.
  const std::string position = "(-200.00000, -200.00000, 1000.00000)";
  // 163 - 100 = 63 and 150 - 100 = 50: a scale of 1000 over a depth of 2000 halves -200.
  TextOut(dc, 63, 50, position.c_str(), int(position.size()));
  // The picture: 50 x 50 samples a running sum of 0.02 apart across
  // x 100..200 and y -150..-50 at z 1000, then its outline.
  double u = 0;
  // u and v step by 0.02 fifty times, covering 0..0.98; e.g. i = 10 gives u = 0.2, x = 120 and
  // column 163 + 1000 * 120 / 2000 = 223.
  for (int i = 0; i < 50; ++i, u += 0.02) {
    double v = 0;
    for (int j = 0; j < 50; ++j, v += 0.02) {
      const COLORREF c = (u < 0.5 ? v < 0.5 ? RGB(10, 20, 30) : RGB(40, 50, 60)
                                  : v < 0.5 ? RGB(70, 80, 90) : RGB(100, 110, 120));
      SetPixel(dc, int(163 + 1000 * ((100 + u * 100) / 2000)), int(150 + 1000 * ((-150 + v * 100) / 2000)), c);
    }
  }
  // The corners (100, -150) and (200, -50) at depth 2000 project to columns 213..263 and rows
  // 75..125.
  const COLORREF outline = RGB(253, 253, 253);
  line(outline, 213, 75, 213, 125);
  line(outline, 213, 125, 263, 125);
  line(outline, 263, 125, 263, 75);
  line(outline, 263, 75, 213, 75);
  // The red line from (0, 0, 10) to where it crosses z = 0 at x = 50.  Its
  // y is the same at both ends, which the slope 1e7 stands for: the
  // crossing lies 1e-6 above y = 0 and so on row 149.
  line(RGB(255, 0, 0), 163, 150, 213, 149);
  // The green line from (-50, 50, 1000) to its crossing at (-75, 75, 0),
  // one square at its visible end.
  HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  HGDIOBJ old = SelectObject(dc, green);
  // (-50, 50) at depth 2000 lands at 163 - 25, 150 + 25; the square is ten pixels wide around it,
  // and the line then runs to the crossing (-75, 75, 0) at 163 - 75, 150 + 75.
  MoveTo(dc, 138, 175);
  // Rectangle fills with the context's current brush, which the check below expects to be white.
  Rectangle(dc, 133, 170, 143, 180);
  LineTo(dc, 88, 225);
  SelectObject(dc, old);
  DeleteObject(green);
  EXPECT_EQ(Differences(Shown(), expected.Pixels(), "small"), 0);
  // (140, 172) lies inside the square and clear of the green line, so it shows the brush.
  EXPECT_EQ(Shown().Get(140, 172), RGB(255, 255, 255)) << "the square's inside in the white brush";

  // A paint draws it all again.
  HDC window = GetDC(hwnd);
  // Whitening the screen first means that only a real repaint can bring the picture back.
  PatBlt(window, 0, 0, 400, 400, WHITENESS);
  ReleaseDC(hwnd, window);
  // Erase requested; processing the queued paint must give the same pixels again.
  InvalidateRect(hwnd, nullptr, TRUE);
  platform::testing::ProcessMessages();
  EXPECT_EQ(Differences(Shown(), expected.Pixels(), "small-painted"), 0);
}

// ---- keys ------------------------------------------------------------------------------

// One record of each drawn kind straight ahead at z = 500, a disc and a
// texture bitmap, selected and coloured, with a lamp.
std::string EveryKind() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  TAttributes a{};
  a.Diffusity = 0.5f;
  // Each record has its own colour, so a colour can be checked to be unchanged by a key.
  d->AddLines(-10, -10, 500, 10, 10, 520, a, RGB(1, 2, 3));
  d->AddRect(-20, -20, 500, 20, -20, 500, 20, 20, 500, -20, 20, 500, a, RGB(4, 5, 6));
  d->AddBar(-30, -30, 510, 30, -30, 510, 30, 30, 510, -30, 30, 510, a, RGB(7, 8, 9));
  d->AddPoint(0, 0, 500, a, RGB(10, 11, 12));
  d->AddBitmap(1, 1, a, -40, -40, 520, -40, 40, 520, 40, 40, 520, 40, -40, 520, "pic");
  d->AddBol(5, 5, 600, 25, a, RGB(13, 14, 15), BOL_LOWER_HALF);
  double box[24];
  for (int i = 0; i < 8; ++i) {
    // A cube from -30 to 30 in x and y and 540 to 560 in z, shared by the box and the solid box.
    box[3 * i] = i & 1 ? 30 : -30;
    box[3 * i + 1] = i & 2 ? 30 : -30;
    box[3 * i + 2] = i & 4 ? 560 : 540;
  }
  d->AddBox(box, a, RGB(16, 17, 18));
  d->AddSolidBox(box, a, RGB(19, 20, 21));
  d->AddTag(12, -12, 530, "tag");
  d->AddLight(-60, -60, 450, 4, RGB(255, 255, 200));
  d->AddTriangle(0, -50, 505, 50, 50, 505, -50, 50, 505, a, RGB(22, 23, 24));
  // The disc and the texture bitmap are compared byte for byte after every key, to show keys leave
  // them alone.
  d->AddDisc(0, 0, 700, 30, a, RGB(25, 26, 27), 0, 0, 1);
  d->AddTextureBitmap(2, 2, "tex");
  // The first bar's and the first ball's selection are checked again after each key.
  d->BarList[1]->Selected = 1;
  d->BolList[1]->Selected = 1;
  return Save(*d, "every_kind.3d");
}

// The records as plain bytes, to see that a key changed nothing.
template <typename R>
std::vector<std::uint8_t> Bytes(R** list, std::int32_t count) {
  // Joins the raw bytes of each record, sizeof(R) per record, from index 1 through the count, so
  // any changed byte shows as a difference.
  std::vector<std::uint8_t> bytes;
  for (std::int32_t i = 1; i <= count; ++i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(list[i]);
    bytes.insert(bytes.end(), p, p + sizeof(R));
  }
  return bytes;
}

// What a key is to do to a point.
enum class Effect { None, Up, Down, Left, Right, Forward };

TVector3D Moved(TVector3D p, Effect e) {
  // Each turn is 0.1 radian; the opposite pairs (Up and Down, Left and Right) differ only in the
  // sign of the sine, so one undoes the other.
  const double c = std::cos(0.1), s = std::sin(0.1);
  switch (e) {
    case Effect::None: return p;
    // Turns about the x axis: e.g. (0, 0, 100) goes to about (0, 9.98, 99.5).
    case Effect::Up: return {p.x, p.y * c + p.z * s, p.z * c - p.y * s};
    case Effect::Down: return {p.x, p.y * c - p.z * s, p.z * c + p.y * s};
    case Effect::Left: return {p.x * c + p.z * s, p.y, p.z * c - p.x * s};
    case Effect::Right: return {p.x * c - p.z * s, p.y, p.z * c + p.x * s};
    // A step moves every point 3 nearer along z, so 334 steps move it 1002.
    case Effect::Forward: return {p.x, p.y, p.z - 3};
  }
  return p;
}

struct KeyCase {
  const char* what;
  int virtualKey;
  std::string text;  // the character the keyboard gives
  Effect effect;
  // Keys marked false leave the screen alone, so the white laid over it stays.
  bool repaints = true;  // keys that are no character and stand for none do nothing at all
};

// Capital letters and arrows turn or step; lowercase letters, x and space only repaint; keypad 5
// steps with Num Lock on or off; Home and Shift alone do nothing.
const KeyCase kKeys[] = {
    {"H", 'H', "H", Effect::Up},
    {"P", 'P', "P", Effect::Down},
    {"K", 'K', "K", Effect::Left},
    {"M", 'M', "M", Effect::Right},
    {"L", 'L', "L", Effect::Forward},
    {"h", 'H', "h", Effect::None},
    {"p", 'P', "p", Effect::None},
    {"k", 'K', "k", Effect::None},
    {"m", 'M', "m", Effect::None},
    {"l", 'L', "l", Effect::None},
    {"x", 'X', "x", Effect::None},
    {"space", VK_SPACE, " ", Effect::None},
    {"Up", VK_UP, "", Effect::Up},
    {"Down", VK_DOWN, "", Effect::Down},
    {"Left", VK_LEFT, "", Effect::Left},
    {"Right", VK_RIGHT, "", Effect::Right},
    {"keypad 5", VK_CLEAR, "", Effect::Forward},
    {"keypad 5 with Num Lock", VK_NUMPAD5, "5", Effect::Forward},
    {"Home", VK_HOME, "", Effect::None, false},
    {"Shift alone", VK_SHIFT, "", Effect::None, false},
};

TEST_F(WalkWindow, EachKeyTurnsStepsOrOnlyRepaints) {
  // Saved once and opened again for each key, so every key starts from the file's records rather
  // than from the last key's result.
  const std::string path = EveryKind();
  for (const KeyCase& key : kKeys) {
    Open(path);
    ASSERT_EQ(window->Loaded, 1);
    TDrawing& d = *window->Drawing;
    // The points the keys move, each checked against Moved within 1e-9.
    const std::vector<TVector3D> before = testing::PlacingValues(d);
    const auto discs = Bytes(d.DiscList, d.DiscCount);
    const auto textures = Bytes(d.TextureBitmapList, d.TextureBitmapCount);
    const double radius = d.BolList[1]->Radius;
    // Something over the picture, which the key's redraw must cover.
    HDC dc = GetDC(hwnd);
    PatBlt(dc, 0, 0, 400, 400, WHITENESS);
    ReleaseDC(hwnd, dc);

    Press(key.virtualKey, key.text);

    const std::vector<TVector3D> after = testing::PlacingValues(d);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      const TVector3D want = Moved(before[i], key.effect);
      EXPECT_NEAR(after[i].x, want.x, 1e-9) << key.what << " point " << i;
      EXPECT_NEAR(after[i].y, want.y, 1e-9) << key.what << " point " << i;
      EXPECT_NEAR(after[i].z, want.z, 1e-9) << key.what << " point " << i;
    }
    EXPECT_EQ(Bytes(d.DiscList, d.DiscCount), discs) << key.what;
    EXPECT_EQ(Bytes(d.TextureBitmapList, d.TextureBitmapCount), textures) << key.what;
    EXPECT_EQ(d.BolList[1]->Radius, radius) << key.what;
    EXPECT_EQ(d.BolList[1]->Selected, 1) << key.what;
    EXPECT_EQ(d.BarList[1]->Color, RGB(7, 8, 9)) << key.what;
    EXPECT_EQ(d.BarList[1]->Normal.x, 0) << key.what << ": derived vectors stay";

    // For keys that draw nothing, (5, 5) still being white shows no paint happened.
    if (!key.repaints) {
      EXPECT_EQ(Shown().Get(5, 5), RGB(255, 255, 255)) << key.what << ": not repainted";
      continue;
    }
    Expected expected(hwnd);
    // The reference uses the window's own moved records, so it holds whatever the key did to them.
    DrawWithTheLibrary(expected.dc, d, 163, 150);
    EXPECT_EQ(Differences(Shown(), expected.Pixels(), std::string("key ") + key.what), 0) << key.what;
  }
}

// With nothing loaded no key may create a drawing, and repainting keys must leave the client
// black.
TEST_F(WalkWindow, KeysWithNothingLoadedOnlyRepaintBlack) {
  for (const KeyCase& key : kKeys) {
    HDC dc = GetDC(hwnd);
    PatBlt(dc, 0, 0, 400, 400, WHITENESS);
    ReleaseDC(hwnd, dc);
    Press(key.virtualKey, key.text);
    if (key.repaints) {
      EXPECT_TRUE(AllBlack(Shown())) << key.what;
    }
    EXPECT_EQ(window->Drawing, nullptr);
  }
}

TEST_F(WalkWindow, ATurnAndItsOppositeBringEveryPointBack) {
  Open(EveryKind());
  const std::vector<TVector3D> start = testing::PlacingValues(*window->Drawing);
  // The start is not taken again between sequences: each one nets to zero turn, so the points must
  // stay at the first start across all five, errors adding up.
  for (const char* keys : {"KM", "HP", "MK", "PH", "KKKMMM"}) {
    for (const char* k = keys; *k; ++k) PressLetter(*k);
    const std::vector<TVector3D> back = testing::PlacingValues(*window->Drawing);
    for (std::size_t i = 0; i < back.size(); ++i) {
      EXPECT_NEAR(back[i].x, start[i].x, 1e-9) << keys << " point " << i;
      EXPECT_NEAR(back[i].y, start[i].y, 1e-9) << keys << " point " << i;
      EXPECT_NEAR(back[i].z, start[i].z, 1e-9) << keys << " point " << i;
    }
  }
}

TEST_F(WalkWindow, WalkingPastAPointLeavesItBehindAndItsLinesCutOrGone) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  // After 334 steps its start is at z -2, behind the viewer, and its end at 998, so it is cut at
  // the near plane.
  d->AddLines(0, 0, 1000, 100, 0, 2000, {}, RGB(255, 0, 0));  // becomes cut
  // Both ends start at z 1000 and end at -2, entirely behind the viewer.
  d->AddLines(0, 50, 1000, 100, 50, 1000, {}, RGB(0, 255, 0));  // disappears
  d->AddLight(0, 0, 5000, 1, 0);
  Open(Save(*d, "corridor.3d"));
  for (int i = 0; i < 334; ++i) PressLetter('L');
  const TDrawing& walked = *window->Drawing;
  EXPECT_NEAR(walked.LinesList[1]->Start.z, -2, 1e-9) << "behind the viewer";
  EXPECT_NEAR(walked.LinesList[1]->End.z, 998, 1e-9);
  EXPECT_EQ(walked.LinesList[2]->Start.x, 0) << "only z changes";
  EXPECT_EQ(walked.LinesList[2]->End.y, 50);
  // The red line runs from its far end (100, 0, 998) to where it crosses
  // z = 0, at x = 0.2; the green one is not drawn at all.
  const platform::Surface shown = Shown();
  // Counts exact colour matches across the whole surface.
  int red = 0, green = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      red += shown.Get(x, y) == RGB(255, 0, 0);
      green += shown.Get(x, y) == RGB(0, 255, 0);
    }
  EXPECT_EQ(green, 0);
  EXPECT_EQ(red, 213 - 163) << "from x 213 (100 at z 998) to x 163 (0.2 at z 0), its end left out";
  // Column 164 on row 150 lies just right of the crossing at 163.
  EXPECT_EQ(shown.Get(164, 150), RGB(255, 0, 0));
}

// ---- opening --------------------------------------------------------------------------

std::string Bytes(const std::string& path) {
  // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Writes the bytes in binary mode; the temporary stream closes before the return, so the file is
// complete when it is opened.
std::string Write(const std::string& name, const std::string& bytes) {
  const std::string path = Scratch(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST_F(WalkWindow, AFailedOpenLeavesAnEmptyBlackWindowCaptionedTraceAndTheCursorAsItWas) {
  const std::string good = Bytes(Example("space.3d"));
  std::string wrongMagic = good;
  // Only the first byte changes.
  wrongMagic[0] = 'X';
  std::string damaged = good;
  const std::int32_t huge = 50000000;
  std::memcpy(&damaged[14 + 4], &huge, 4);  // fifty million rectangles
  // Cursors are compared by handle; with a null instance LoadCursor gives the system's cursors.
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW), wait = LoadCursor(nullptr, IDC_WAIT);
  struct Case {
    const char* what;
    std::string path;
    const char* box;
    HCURSOR cursorAtBox;
    // 0 means no allocation fails.
    long failingAllocation = 0;  // counted from the dialog's OK
  };
  const char* damagedBox =
      R"(BWCC box "\n\nFile is damaged or incomplete" caption "Error" style 0x30 owned by the window)";
  const Case cases[] = {
      {"missing", Scratch("missing.3d"),
       R"(BWCC box "\n\nCould not open file" caption "Error" style 0x0 owned by the window)", arrow},
      {"wrong magic", Write("magic.3d", wrongMagic),
       R"(BWCC box "\n\nFile is not a 3-D daxel file" caption "Error" style 0x30 without owner)", wait},
      {"counts beyond the file", Write("damaged.3d", damaged), damagedBox, wait},
      {"cut short", Write("short.3d", good.substr(0, good.size() / 2)), damagedBox, wait},
      {"no memory for the tenth block", Example("space.3d"),
       R"(BWCC box "\n\nNot enough memory to read the whole file" caption "Error" style 0x30 owned by the window)",
       wait, 10},
  };
  // Each case starts from a loaded example, so the test sees the old drawing dropped as well as
  // the new one refused.
  for (const Case& c : cases) {
    Open(Example("space.3d"));
    ASSERT_EQ(window->Loaded, 1);
    // The arrow is set first, so the cursor seen at the box shows whether the window switched to
    // the wait cursor.
    SetCursor(arrow);
    // A new witness each round, made after the Open above so that dialog is not recorded; it
    // restores the interceptor at the round's end.
    CursorWitness witness;
    // Set only around this Open and reset to 0 after it, so the next round's opening of the
    // example allocates normally.
    scene::FailNthAllocation(c.failingAllocation);
    Open(c.path);
    scene::FailNthAllocation(0);
    EXPECT_EQ(OnlyBox(hwnd), c.box) << c.what;
    // Exactly one box per failure, shown with the cursor given in the case table.
    ASSERT_EQ(witness.cursors.size(), 1u);
    EXPECT_EQ(witness.cursors[0], c.cursorAtBox) << c.what;
    EXPECT_EQ(GetCursor(), arrow) << c.what << ": the cursor comes back";
    EXPECT_EQ(Text(hwnd), "trace") << c.what;
    EXPECT_EQ(window->Loaded, 0) << c.what;
    EXPECT_EQ(window->Drawing, nullptr) << c.what;
    // FileName keeps the failed path even though nothing is loaded.
    EXPECT_STREQ(window->FileName, c.path.c_str()) << c.what;
    EXPECT_TRUE(AllBlack(Shown())) << c.what << ": the old drawing is gone at once";
  }
}

TEST_F(WalkWindow, ADrawingWithoutLampsWarnsOnceAndIsShown) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  // The same red line as the small scene, with no lamp added.
  d->AddLines(0, 0, 10, 100, 0, -10, {}, RGB(255, 0, 0));
  const std::string path = Save(*d, "dark.3d");
  Open(path);
  EXPECT_EQ(OnlyBox(hwnd), R"(BWCC box "No lamps defined, you may not see anything." caption "Warning")"
                           R"( style 0x30 owned by the window)");
  EXPECT_EQ(Text(hwnd), "trace :: " + path);
  // (180, 150) lies on the red line between columns 163 and 213 on the centre row, so the drawing
  // is shown after the warning.
  EXPECT_EQ(Shown().Get(180, 150), RGB(255, 0, 0));
}

TEST_F(WalkWindow, CancelLeavesTheDrawingAndItsCaption) {
  const std::string path = Example("space.3d");
  Open(path);
  ModalResponder::Get().AnswerFileDialog(false);
  Choose(CM_FILEOPEN);
  // Emptying the dialog log keeps it from confusing a later Open's check.
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(window->Loaded, 1);
  EXPECT_EQ(Text(hwnd), "trace :: " + path);
}

TEST_F(WalkWindow, KeepsAPathLongerThanTheLibrarysEightyCharacters) {
  // 130 characters in all, whatever folder the test runs in.
  const fs::path top = fs::current_path() / "p";
  // Skips when the folder leaves too little room to build a 130-character path.
  if (top.string().size() > 100) GTEST_SKIP() << "the test's folder alone is too long: " << top;
  // The run of d's is 120 minus the folder's length, so folder, separator, d's, separator and
  // "space.3d" make 130; e.g. a 40-character folder gets 80 d's.
  const fs::path folder = top / std::string(130 - top.string().size() - std::strlen("/space.3d") - 1, 'd');
  fs::create_directories(folder);
  const std::string path = (folder / "space.3d").string();
  ASSERT_EQ(path.size(), 130u) << path;
  fs::copy_file(Example("space.3d"), path, fs::copy_options::overwrite_existing);
  Open(path);
  EXPECT_EQ(window->Loaded, 1);
  EXPECT_STREQ(window->FileName, path.c_str());
  EXPECT_EQ(Text(hwnd), "trace :: " + path);

  // A path that would not fit is never chosen.
  ModalResponder::Get().AnswerFileDialog(true, top.string() + "/" + std::string(200, 'f') + ".3d");
  Choose(CM_FILEOPEN);
  ModalResponder::Get().TakeFileDialogs();
  // The refused path leaves the loaded drawing and its name as they were.
  EXPECT_EQ(window->Loaded, 1);
  EXPECT_STREQ(window->FileName, path.c_str());
}

TEST_F(WalkWindow, OpeningTwoHundredDrawingsHoldsNoMoreThanOne) {
  // The blocks live before any drawing, as a baseline.
  const long empty = scene::LiveBlocks();
  Open(Example("primitiv.3d"));
  const long one = scene::LiveBlocks();
  EXPECT_GT(one, empty);
  // 199 more opens, alternating two examples, for 200 in all; the last, at i = 198, is primitiv.3d
  // again, so the count must equal the one taken after the first.
  for (int i = 0; i < 199; ++i) Open(Example(i % 2 ? "space.3d" : "primitiv.3d"));
  EXPECT_EQ(scene::LiveBlocks(), one);
  // Destroying the application must free the drawing and bring the count back to the baseline.
  app.reset();
  EXPECT_EQ(scene::LiveBlocks(), empty) << "the window frees its drawing when it goes";
}

// ---- sizing ----------------------------------------------------------------------------

TEST_F(WalkWindow, TheCentreIsHalfTheOuterSizeWhichAMaximisedWindowKeeps) {
  std::unique_ptr<TDrawing> d(NewDrawing());
  // A yellow point straight ahead, drawn at the centre at any scale.
  d->AddPoint(0, 0, 100, {}, RGB(255, 255, 0));
  d->AddLight(0, 0, 5000, 1, 0);
  Open(Save(*d, "centre.3d"));
  // 326 / 2 and 300 / 2, the halves of the outer size set at start-up.
  EXPECT_EQ(window->CenterX, 163);
  EXPECT_EQ(window->CenterY, 150);
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_NE(client.right / 2, 163) << "not the client's centre";

  // Integer halves of the new outer size: 401 / 2 = 200 and 351 / 2 = 175.
  MoveWindow(hwnd, 1, 20, 401, 351, TRUE);
  platform::testing::ProcessMessages();
  EXPECT_EQ(window->CenterX, 200);
  EXPECT_EQ(window->CenterY, 175);
  EXPECT_EQ(Shown().Get(200, 175), RGB(255, 255, 0)) << "the point straight ahead";

  // Maximising enlarges the client, yet the centre stays where the last resize put it.
  ShowWindow(hwnd, SW_MAXIMIZE);
  platform::testing::ProcessMessages();
  GetClientRect(hwnd, &client);
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_GT(client.right, 401);
  EXPECT_EQ(window->CenterX, 200);
  EXPECT_EQ(window->CenterY, 175);
  EXPECT_EQ(Shown().Get(200, 175), RGB(255, 255, 0));
  // The composed surface covers the whole enlarged client.
  EXPECT_EQ(Shown().width(), client.right) << "the whole maximised client is drawn";

  ShowWindow(hwnd, SW_MINIMIZE);
  platform::testing::ProcessMessages();
  PressLetter('K');  // nothing to draw into, and nothing breaks
  ShowWindow(hwnd, SW_RESTORE);
  platform::testing::ProcessMessages();
  // Restoring leaves the centre at 200.
  EXPECT_EQ(window->CenterX, 200);
}

}  // namespace
}  // namespace walker
