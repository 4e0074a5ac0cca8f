// The image viewer's window with pictures imported through the menu: the
// nothing it shows before the first one, scrolling to a picture's far edges
// with the mouse on its scroll bars, the whole picture shrunk into its icon,
// maximised, and the menu's File > Print while the viewer has the focus.
#include <gtest/gtest.h>

#include "tests/editor/app/import_test_support.h"

namespace editor::testing {
namespace {

using platform::testing::Mouse;

class Viewer : public ImportTest {
 protected:
  RECT Client() const {
    RECT r;
    GetClientRect(viewer().HWindow, &r);
    return r;
  }
  COLORREF Shown(int x, int y) const { return ClientPicture(viewer().HWindow).Get(x, y); }
  // The viewer's icon as the frame shows it, at (x, y) of the icon.
  COLORREF InIcon(int x, int y) const {
    RECT r;
    GetWindowRect(viewer().HWindow, &r);
    POINT p{r.left + x, r.top + y};
    ScreenToClient(frame()->HWindow, &p);
    return platform::ComposeWindow(frame()->HWindow).Get(p.x, p.y);
  }
  // Presses the mouse on a scroll bar's track just before its far arrow
  // until the view moves no more; the position reached.
  long ScrollToTheEnd(bool vertical) {
    const RECT c = Client();
    const int x = vertical ? c.right + 8 : c.right - 19, y = vertical ? c.bottom - 19 : c.bottom + 8;
    TScroller& s = *viewer().Scroller;
    long last = -1;
    for (int i = 0; i < 100 && (vertical ? s.YPos : s.XPos) != last; ++i) {
      last = vertical ? s.YPos : s.XPos;
      MouseIn(viewer().HWindow, x, y, Mouse::Down);
      MouseIn(viewer().HWindow, x, y, Mouse::Up);
    }
    return vertical ? s.YPos : s.XPos;
  }
  void ImportTga(const std::string& name, int width, int height, const std::function<COLORREF(int, int)>& colour) {
    Import(CM_IMPORTTGA, Write(name, TgaFile(width, height, colour)));
    ASSERT_EQ(image().Width, width) << name;
    ASSERT_EQ(image().Height, height) << name;
  }
};

// Red, green / blue, white.
COLORREF Quarters(int x, int y, int width, int height) {
  const bool right = x >= width / 2, bottom = y >= height / 2;
  return bottom ? (right ? RGB(255, 255, 255) : RGB(0, 0, 255)) : (right ? RGB(0, 255, 0) : RGB(255, 0, 0));
}

TEST_F(Viewer, BeforeAnyImportItShowsNothingAndItsIconIsTheClassIcon) {
  const TViewer& v = viewer();
  EXPECT_EQ(v.Image.Picture, nullptr);
  EXPECT_EQ(v.Image.Width, 0);
  EXPECT_EQ(v.Image.Height, 0);
  EXPECT_EQ(v.Image.FileName, "");
  EXPECT_EQ(v.RasterOp, DWORD(SRCCOPY));
  EXPECT_EQ(Caption(), "Viewer");
  const platform::Surface empty = ClientPicture(v.HWindow);
  InvalidateRect(v.HWindow, nullptr, TRUE);
  UpdateWindow(v.HWindow);
  EXPECT_EQ(Differences(ClientPicture(v.HWindow), empty), 0);

  SendMessage(v.HWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ProcessMessages();
  ASSERT_TRUE(IsIconic(v.HWindow));
  // The icon drawn over black and over white: where both agree it is
  // opaque, and the frame must show exactly that.
  HICON icon = LoadIcon(platform::ProgramInstance(), "ICON_3");
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP drawn = CreateCompatibleBitmap(screen, 64, 32);
  HGDIOBJ old = SelectObject(mem, drawn);
  PatBlt(mem, 0, 0, 32, 32, BLACKNESS);
  PatBlt(mem, 32, 0, 32, 32, WHITENESS);
  DrawIcon(mem, 0, 0, icon);
  DrawIcon(mem, 32, 0, icon);
  RECT r;
  GetWindowRect(v.HWindow, &r);
  POINT at{r.left, r.top};
  ScreenToClient(frame()->HWindow, &at);
  const platform::Surface shown = platform::ComposeWindow(frame()->HWindow);
  int opaque = 0, differences = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const COLORREF pixel = GetPixel(mem, x, y);
      if (pixel != GetPixel(mem, 32 + x, y)) continue;
      ++opaque;
      differences += shown.Get(at.x + x, at.y + y) != pixel;
    }
  SelectObject(mem, old);
  DeleteObject(drawn);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  EXPECT_GT(opaque, 300);
  EXPECT_EQ(differences, 0);
}

TEST_F(Viewer, APictureScrollsWithTheMouseToItsFarEdgesAndEachImportStartsAtItsTopLeft) {
  // Smaller than the client area, as large as it is while both bars show,
  // one pixel larger, and much larger.
  struct Size {
    int width, height;
  };
  for (const Size& size : {Size{40, 30}, Size{176, 107}, Size{177, 108}, Size{600, 450}, Size{30, 400}}) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height) + ".tga";
    ImportTga(name, size.width, size.height, Distinct);
    const TScroller& s = *viewer().Scroller;
    const RECT c = Client();
    EXPECT_EQ(s.XPos, 0) << name;
    EXPECT_EQ(s.YPos, 0) << name;
    EXPECT_EQ(s.XRange, std::max(0L, long(size.width - c.right))) << name;
    EXPECT_EQ(s.YRange, std::max(0L, long(size.height - c.bottom))) << name;
    EXPECT_EQ(Shown(0, 0), Distinct(0, 0)) << name;
    if (size.width < c.right) {
      EXPECT_EQ(Shown(size.width, 0), GetSysColor(COLOR_WINDOW)) << name;
    }
    if (size.height < c.bottom) {
      EXPECT_EQ(Shown(0, size.height), GetSysColor(COLOR_WINDOW)) << name;
    }
    if (s.XRange > 0) {
      EXPECT_EQ(ScrollToTheEnd(false), s.XRange) << name;
    }
    if (s.YRange > 0) {
      EXPECT_EQ(ScrollToTheEnd(true), s.YRange) << name;
    }
    const RECT after = Client();
    const int lastX = std::min<int>(size.width, after.right) - 1, lastY = std::min<int>(size.height, after.bottom) - 1;
    EXPECT_EQ(Shown(lastX, lastY), Distinct(size.width - 1, size.height - 1))
        << name << ": the far corner shows";
  }
}

TEST_F(Viewer, MinimisedItShowsTheWholePictureShrunkIntoItsIcon) {
  ImportTga("quarters.tga", 200, 100, [](int x, int y) { return Quarters(x, y, 200, 100); });
  SendMessage(viewer().HWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ProcessMessages();
  ASSERT_TRUE(IsIconic(viewer().HWindow));
  for (auto [x, y] : {std::pair{2, 2}, {29, 2}, {2, 29}, {29, 29}, {15, 15}, {16, 16}})
    EXPECT_EQ(InIcon(x, y), Quarters(x, y, 32, 32)) << x << ", " << y;
  // A new picture shows in the icon at once.
  ImportTga("green.tga", 50, 50, [](int, int) { return RGB(0, 128, 0); });
  EXPECT_EQ(InIcon(16, 16), RGB(0, 128, 0));

  // Restored from its icon, it shows the picture from its top left.
  SendMessage(viewer().HWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
  ProcessMessages();
  EXPECT_FALSE(IsIconic(viewer().HWindow));
  EXPECT_EQ(viewer().Scroller->XPos, 0);
  EXPECT_EQ(Shown(49, 49), RGB(0, 128, 0));
}

TEST_F(Viewer, MaximisedItFillsTheFrameAndScrollsOverTheLargerClientArea) {
  ImportTga("large.tga", 900, 700, Distinct);
  SendMessage(viewer().HWindow, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  ProcessMessages();
  RECT r;
  GetWindowRect(viewer().HWindow, &r);
  EXPECT_EQ(r.right - r.left, 750);
  EXPECT_EQ(r.bottom - r.top, 500);
  const RECT c = Client();
  EXPECT_EQ(viewer().Scroller->XRange, 900 - c.right);
  EXPECT_EQ(viewer().Scroller->YRange, 700 - c.bottom);
  EXPECT_EQ(ScrollToTheEnd(true), 700 - c.bottom);
  EXPECT_EQ(Shown(c.right - 1, c.bottom - 1), Distinct(c.right - 1, 699));
}

TEST_F(Viewer, TheMenuReachesTheViewerWhileItHasTheFocus) {
  // At start the panel has the focus: File > Import reaches the frame, whose
  // command opens the viewer's dialog.
  ASSERT_EQ(GetFocus(), frame()->ControlPanel->HWindow);
  EXPECT_EQ(Import(CM_IMPORTTGA, "").request.owner, viewer().HWindow);
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());

  // Restored from its icon the viewer takes the focus: File > Print is its
  // own, and commands it lacks go on to the frame.
  SendMessage(viewer().HWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  SendMessage(viewer().HWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
  ProcessMessages();
  ASSERT_EQ(GetFocus(), viewer().HWindow);
  ASSERT_TRUE(Choose(CM_PRINT));
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, platform::MessageBoxKind::Plain);
  EXPECT_EQ(boxes[0].text, "Not implemented yet");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].style, UINT(MB_OK));
  EXPECT_EQ(boxes[0].owner, viewer().HWindow);
  EXPECT_EQ(Import(CM_IMPORTGIF, "").request.filePattern, "*.gif");
  EXPECT_EQ(Field(1), "Ready");
}

}  // namespace
}  // namespace editor::testing
