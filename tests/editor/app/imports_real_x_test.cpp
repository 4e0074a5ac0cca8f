// The editor on a real X display, worked with the mouse and the keyboard as
// a user would: a TGA picture chosen through File > Import 2D file and its
// file dialog, the viewer scrolled to the picture's bottom right by presses
// on its scroll bars, then maximised and minimised by its caption's boxes;
// and a name typed in the dialog in another case than the listed file's.
// The pictures of the screen stay in each test's folder (dialog.png, imported.png,
// scrolled-bottom-right.png, maximised.png, minimised.png; typed.png, opened.png).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "testing/real_x.h"

namespace {

using namespace platform::testing;

const std::string kDaxel = DAXEL_BIN_DIR "/daxel";
constexpr int kWidth = 640, kHeight = 480;

// Red, green / blue, white, with a black square in the far corner, the
// last row yellow and the last column magenta: each edge shows only once
// the view has reached it.
constexpr unsigned kLastRow = 0xFFFF00, kLastColumn = 0xFF00FF;
unsigned Colour(int x, int y) {
  if (x >= kWidth - 10 && y >= kHeight - 10) return 0x000000;
  if (y == kHeight - 1) return kLastRow;
  if (x == kWidth - 1) return kLastColumn;
  const bool right = x >= kWidth / 2, bottom = y >= kHeight / 2;
  return bottom ? (right ? 0xFFFFFF : 0x0000FF) : (right ? 0x00FF00 : 0xFF0000);
}

void WriteTga(const std::string& path) {
  std::vector<std::uint8_t> f = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::uint8_t(kWidth), std::uint8_t(kWidth >> 8),
                                 std::uint8_t(kHeight), std::uint8_t(kHeight >> 8), 24, 0x20};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const unsigned c = Colour(x, y);
      f.insert(f.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class ImportsOnX : public ProgramTest {
 protected:
  std::optional<Control> Viewer(const Window& main) const { return main.FindControl("Daxe->Viewer", caption_); }
  // The viewer's outer rectangle on the screen, once it shows the picture.
  Rect ViewerRect(const Window& main) const {
    const auto v = Viewer(main);
    return v ? v->rect : Rect{};
  }
  // Presses the mouse on a point until the screen there shows the colour.
  bool PressUntil(int x, int y, int px, int py, unsigned colour) {
    for (int i = 0; i < 12; ++i) {
      if (WaitUntilPainted() && ScreenPixel(px, py) == colour) return true;
      Click(x, y);
    }
    return WaitUntilPainted() && ScreenPixel(px, py) == colour;
  }
  std::string caption_;
};

// The viewer's non-client metrics: a sizing border of 4, a caption of 19,
// scroll bars of 16; the caption's boxes of 18 at its right end.
constexpr int kFrame = 4, kCaption = 19, kBar = 16, kBox = 18;

TEST_F(ImportsOnX, ATgaChosenInTheDialogScrollsToItsCornerAndShowsMaximisedAndAsAnIcon) {
  WriteTga(folder_ + "/Corner.TGA");
  const auto main = Start(kDaxel, {}, "VR daxel for windows");
  ASSERT_TRUE(main) << program_->Describe();

  ASSERT_TRUE(ChooseMenu(*main, {"File", "Import 2D file", "24 bit targa file (.tga)"}));
  const auto dialog = program_->WaitForWindow("File Open");
  ASSERT_TRUE(dialog) << program_->Describe();
  ASSERT_TRUE(TypeTextIn(*dialog, "Corner.TGA"));
  Picture("dialog");
  ASSERT_TRUE(PressKeysIn(*dialog, "Return"));
  caption_ = "View: " + Lower(folder_ + "/Corner.TGA");
  ASSERT_TRUE(main->WaitForControl("Daxe->Viewer", caption_)) << DescribeWindows();
  ASSERT_TRUE(WaitUntil([&] { return main->HasFocus(); }));

  // The picture's top left shows; the status bar says "Ready".
  Rect v = ViewerRect(*main);
  const int clientX = v.x + kFrame, clientY = v.y + kFrame + kCaption;
  const int clientRight = v.x + v.width - kFrame - kBar, clientBottom = v.y + v.height - kFrame - kBar;
  ASSERT_TRUE(WaitUntilPainted());
  EXPECT_EQ(ScreenPixel(clientX + 2, clientY + 2), Colour(0, 0));
  EXPECT_EQ(ScreenPixel(clientRight - 1, clientBottom - 1), Colour(0, 0));
  EXPECT_TRUE(main->FindControl("STATIC", "Ready")) << DescribeWindows();
  Picture("imported");

  // Presses on the far end of each bar's track scroll to the last row and
  // column, and so to the black corner.
  EXPECT_TRUE(PressUntil(clientRight + kBar / 2, clientBottom - kBar - 3, clientX + 2, clientBottom - 1, kLastRow))
      << "scrolled to the bottom";
  EXPECT_TRUE(PressUntil(clientRight - kBar - 3, clientBottom + kBar / 2, clientRight - 1, clientY + 2, kLastColumn))
      << "scrolled to the right";
  EXPECT_EQ(ScreenPixel(clientRight - 1, clientBottom - 1), 0x000000u);
  EXPECT_EQ(ScreenPixel(clientRight - 11, clientBottom - 11), Colour(kWidth - 11, kHeight - 11));
  Picture("scrolled-bottom-right");

  // The maximise box: the viewer fills the frame, the picture from its top
  // left again.
  Click(v.x + v.width - kFrame - kBox / 2, v.y + kFrame + kCaption / 2);
  ASSERT_TRUE(WaitUntil([&] { return ViewerRect(*main).width == 750; })) << DescribeWindows();
  v = ViewerRect(*main);
  ASSERT_TRUE(WaitUntilPainted());
  EXPECT_EQ(ScreenPixel(v.x + kFrame + 2, v.y + kFrame + kCaption + 2), Colour(0, 0));
  EXPECT_EQ(ScreenPixel(v.x + kFrame + 400, v.y + kFrame + kCaption + 300), Colour(400, 300));
  Picture("maximised");

  // Restored by the same box, then minimised by the other: the icon shows
  // the whole picture shrunk.
  Click(v.x + v.width - kFrame - kBox / 2, v.y + kFrame + kCaption / 2);
  ASSERT_TRUE(WaitUntil([&] { return ViewerRect(*main).width == 200; })) << DescribeWindows();
  v = ViewerRect(*main);
  Click(v.x + v.width - kFrame - kBox - kBox / 2, v.y + kFrame + kCaption / 2);
  ASSERT_TRUE(WaitUntil([&] { return ViewerRect(*main).width == 32; })) << DescribeWindows();
  v = ViewerRect(*main);
  ASSERT_TRUE(WaitUntilPainted());
  EXPECT_EQ(ScreenPixel(v.x + 4, v.y + 4), Colour(0, 0));
  EXPECT_EQ(ScreenPixel(v.x + 27, v.y + 4), Colour(kWidth - 20, 0));
  EXPECT_EQ(ScreenPixel(v.x + 4, v.y + 27), Colour(0, kHeight - 20));
  EXPECT_EQ(ScreenPixel(v.x + 20, v.y + 20), Colour(kWidth - 20, kHeight - 20));
  Picture("minimised");
}

// In a folder of the host, outside every drive, the dialog lists Quad.TGA
// among "*.tga" (typed.png shows it); "quad" typed there opens that file, not
// a "quad.tga" that is not there.
TEST_F(ImportsOnX, ANameTypedInAnotherCaseOpensTheFileTheListShows) {
  WriteTga(folder_ + "/Quad.TGA");
  const auto main = Start(kDaxel, {}, "VR daxel for windows");
  ASSERT_TRUE(main) << program_->Describe();

  ASSERT_TRUE(ChooseMenu(*main, {"File", "Import 2D file", "24 bit targa file (.tga)"}));
  const auto dialog = program_->WaitForWindow("File Open");
  ASSERT_TRUE(dialog) << program_->Describe();
  ASSERT_TRUE(TypeTextIn(*dialog, "quad"));
  Picture("typed");
  ASSERT_TRUE(PressKeysIn(*dialog, "Return"));
  caption_ = "View: " + Lower(folder_ + "/Quad.TGA");
  ASSERT_TRUE(WaitUntil([&] { return Viewer(*main) || program_->FindWindow("Daxel->viewer"); }))
      << DescribeWindows();
  Picture("opened");
  EXPECT_FALSE(program_->FindWindow("Daxel->viewer")) << "a box says the file cannot be opened";
  ASSERT_TRUE(Viewer(*main)) << DescribeWindows();
  ASSERT_TRUE(WaitUntilPainted());
  const Rect v = ViewerRect(*main);
  EXPECT_EQ(ScreenPixel(v.x + kFrame + 2, v.y + kFrame + kCaption + 2), Colour(0, 0));
}

}  // namespace
