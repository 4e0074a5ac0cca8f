// The frame's other children: the status bar's background and texts, the
// controls panel's window and scroll bars, and the active caption they pass
// between them (the image viewer has viewer_test.cpp).
#include <gtest/gtest.h>

#include "tests/editor/app/frame_test_support.h"
#include "winapi/controls.h"
#include "winapi/screenshot.h"

namespace editor::testing {
namespace {

class Children : public EditorTest {
 protected:
  // A bitmap of the program's resources as a picture.
  static platform::Surface Resource(const char* name) {
    HBITMAP b = LoadBitmap(platform::ProgramInstance(), name);
    const platform::Surface copy = *platform::SurfaceOfBitmap(b);
    DeleteObject(b);
    return copy;
  }
  // The client picture of the status bar (its client area lies inside a
  // one-pixel border).
  platform::Surface Bar() { return ClientPicture(frame()->StatusBar->HWindow); }
  void ExpectBackground(int width) {
    const platform::Surface ends = Resource("BITMAP_1"), separator = Resource("BITMAP_2");
    const platform::Surface bar = Bar();
    ASSERT_EQ(bar.width(), width - 2);
    for (int y = 0; y < bar.height(); ++y) {
      for (int x = 0; x < 10; ++x) {
        ASSERT_EQ(bar.Get(x, y), ends.Get(x, y)) << "left end " << x << ", " << y;
        ASSERT_EQ(bar.Get(140 + x, y), separator.Get(x, y)) << "separator " << x << ", " << y;
        ASSERT_EQ(bar.Get(340 + x, y), separator.Get(x, y)) << "separator " << x << ", " << y;
        // The right end sits at the bar's last ten pixels (of its outer
        // width), so eight of them show in the client area.
        if (width - 10 + x < bar.width()) {
          ASSERT_EQ(bar.Get(width - 10 + x, y), ends.Get(54 + x, y)) << "right end " << x << ", " << y;
        }
      }
      // The middle: columns 10 to 49 stretched (every column of the art's
      // middle is alike).
      for (int x : {10, 100, 200, width - 21}) ASSERT_EQ(bar.Get(x, y), ends.Get(20, y)) << "middle " << x << ", " << y;
    }
  }
  void Scroll(TScrollBar* bar, int position) {
    SendMessage(frame()->ControlPanel->HWindow, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position),
                reinterpret_cast<LPARAM>(bar->HWindow));
    ProcessMessages();
  }
};

TEST_F(Children, TheStatusBarShowsItsEndsAndSeparatorsAtAnyWidth) {
  ProcessMessages();
  ExpectBackground(752);
  // A narrower frame makes a narrower bar: the separators stay at 140 and
  // 340, the right end moves.
  MoveWindow(frame()->HWindow, 1, 1, 600, 450, TRUE);
  ProcessMessages();
  EXPECT_EQ(frame()->StatusBar->Attr.W, 592);
  ExpectBackground(592);
}

TEST_F(Children, TheStatusBarStartsAgainAfterAResizeButKeepsTheEditMode) {
  for (const char* mode : {"Edit", "Correct"}) {
    frame()->SetStatusText(1, "Saving");
    frame()->SetStatusText(3, mode);
    MoveWindow(frame()->HWindow, 1, 1, 700, 500, TRUE);
    ProcessMessages();
    EXPECT_EQ(Field(1), "Ready 1");
    EXPECT_EQ(Field(2), "");
    EXPECT_EQ(Field(3), mode);
    MoveWindow(frame()->HWindow, 1, 1, 760, 550, TRUE);
    ProcessMessages();
  }
  // Painting keeps the texts.
  frame()->SetStatusText(1, "x:1 y:2 z:3");
  InvalidateRect(frame()->StatusBar->HWindow, nullptr, TRUE);
  UpdateWindow(frame()->StatusBar->HWindow);
  EXPECT_EQ(Field(1), "x:1 y:2 z:3");
  EXPECT_EQ(Field(3), "Correct");
}

TEST_F(Children, ThePanelsBarsSetTheDepthAndTheZoom) {
  TControlPanel& panel = *frame()->ControlPanel;
  Scroll(panel.ZposBar, 30);
  EXPECT_EQ(view().ZPos, 120);
  EXPECT_EQ(frame()->CursorPoint.z, 120);
  EXPECT_EQ(Text(panel.ZposLabel->HWindow), "    -       120           +");
  Scroll(panel.ZposBar, 0);
  EXPECT_EQ(view().ZPos, 1);
  EXPECT_EQ(frame()->CursorPoint.z, 1);
  Scroll(panel.ZoomBar, 50);
  EXPECT_EQ(view().Scale, 1000);
  EXPECT_EQ(Text(panel.ZoomLabel->HWindow), "   -           1000\t    +");
  // The zoom redraws the view.
  drawing().AddBar(-100, -100, 0, 100, -100, 0, 100, 100, 0, -100, 100, 0, {}, RGB(200, 0, 0));
  Scroll(panel.ZoomBar, 0);
  EXPECT_EQ(view().Scale, 1);
  const platform::Surface small = ClientPicture(view().HWindow);
  Scroll(panel.ZoomBar, 100);
  EXPECT_EQ(view().Scale, 2000);
  EXPECT_GT(Differences(ClientPicture(view().HWindow), small), 100);
}

TEST_F(Children, ThePanelHasItsPatternAndGreyControls) {
  TControlPanel& panel = *frame()->ControlPanel;
  const platform::Surface pattern = Resource("BKBRUSHBMP");
  const platform::Surface client = ClientPicture(panel.HWindow);
  for (int y = 0; y < 200; y += 7)
    for (int x = 0; x < 170; x += 5)
      ASSERT_EQ(client.Get(x, y), pattern.Get(x % pattern.width(), y % pattern.height())) << x << ", " << y;
  HDC dc = GetDC(panel.ZposLabel->HWindow);
  const LRESULT brush =
      SendMessage(panel.HWindow, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(panel.ZposLabel->HWindow));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(LTGRAY_BRUSH));
  EXPECT_EQ(GetBkColor(dc), RGB(192, 192, 192));
  ReleaseDC(panel.ZposLabel->HWindow, dc);
  EXPECT_STREQ(panel.GetClassName(), "vr_daxel->Controls");
}

TEST_F(Children, TheActiveCaptionGoesToTheChildLastPressed) {
  TEditorFrame& f = *frame();
  const HWND top = f.HWindow;
  auto caption = [&](TWindowsObject* child) {
    RECT r;
    GetWindowRect(child->HWindow, &r);
    POINT p{r.left + 8, r.top + 10};
    ScreenToClient(top, &p);
    return platform::ComposeWindow(top).Get(p.x, p.y);
  };
  auto press = [&](TWindowsObject* child) {
    RECT r;
    GetWindowRect(child->HWindow, &r);
    POINT p{r.left + 8, r.top + 10};
    ScreenToClient(top, &p);
    platform::testing::MouseAt(top, p.x, p.y, platform::testing::Mouse::Down);
    platform::testing::MouseAt(top, p.x, p.y, platform::testing::Mouse::Up);
    ProcessMessages();
  };
  const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
  press(f.ImageViewer);
  EXPECT_EQ(f.ActiveChild, f.ImageViewer);
  EXPECT_EQ(f.ImageViewer->CaptionActive, 1);
  EXPECT_EQ(caption(f.ImageViewer), active);
  EXPECT_EQ(caption(f.ControlPanel), inactive);
  press(f.PerspectiveView);
  EXPECT_EQ(f.ActiveChild, f.PerspectiveView);
  EXPECT_EQ(f.ImageViewer->CaptionActive, 0);
  EXPECT_EQ(caption(f.PerspectiveView), active);
  EXPECT_EQ(caption(f.ImageViewer), inactive);
  // The same child twice stays active.
  press(f.PerspectiveView);
  EXPECT_EQ(caption(f.PerspectiveView), active);
  press(f.ControlPanel);
  EXPECT_EQ(caption(f.ControlPanel), active);
  EXPECT_EQ(caption(f.PerspectiveView), inactive);
}

TEST_F(Children, APressOnAChildActivatesItAndGivesItTheFocusAndItsCommands) {
  TEditorFrame& f = *frame();
  const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION);
  auto caption = [&](TWindowsObject* child) {
    RECT r;
    GetWindowRect(child->HWindow, &r);
    POINT p{r.left + 8, r.top + 10};
    ScreenToClient(f.HWindow, &p);
    return platform::ComposeWindow(f.HWindow).Get(p.x, p.y);
  };
  // A press and release in one place of a child (y < 0: its caption).
  auto click = [&](TWindowsObject* child, int x, int y) {
    MouseIn(child->HWindow, x, y, platform::testing::Mouse::Down);
    MouseIn(child->HWindow, x, y, platform::testing::Mouse::Up);
  };
  // The viewer's caption, then its client area: it is the active child,
  // has the focus, and File > Print is its own.
  for (const bool onCaption : {true, false}) {
    SCOPED_TRACE(onCaption ? "caption" : "client");
    SetFocus(f.ControlPanel->HWindow);
    click(f.ImageViewer, onCaption ? 8 : 40, onCaption ? -8 : 40);
    EXPECT_EQ(f.ActiveChild, f.ImageViewer);
    EXPECT_EQ(caption(f.ImageViewer), active);
    EXPECT_EQ(GetFocus(), f.ImageViewer->HWindow);
    ASSERT_TRUE(Choose(CM_PRINT));
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not implemented yet");
    // Back to the panel.
    click(f.ControlPanel, 8, -8);
    EXPECT_EQ(f.ActiveChild, f.ControlPanel);
    EXPECT_EQ(GetFocus(), f.ControlPanel->HWindow);
  }
  // A press in the perspective view's picture makes it the active child
  // with the focus.
  click(f.PerspectiveView, 100, 100);
  EXPECT_EQ(f.ActiveChild, f.PerspectiveView);
  EXPECT_EQ(caption(f.PerspectiveView), active);
  EXPECT_EQ(GetFocus(), f.PerspectiveView->HWindow);
}

}  // namespace
}  // namespace editor::testing
