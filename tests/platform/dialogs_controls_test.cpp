// The controls outside dialog templates: statics with tabs and black
// rectangles, the colours a parent gives through WM_CTLCOLOR, upper-case
// edits, lists, combo boxes, and the scroller of a window.
#include <string>

#include "dialogs_test_support.h"
#include "owl/scroller.h"

namespace {

using namespace dialogtest;
using platform::testing::KeyAt;
using platform::testing::ProcessMessages;

constexpr COLORREF kLightGrey = RGB(192, 192, 192);

// A panel that colours its controls as the editor's controls panel does.
class TPanel : public TWindow {
 public:
  TPanel(TWindowsObject* parent) : TWindow(parent, "panel") {
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 300;
    Attr.H = 200;
    Label = new TStatic(this, 300, "   -\tzoom", 1, 1, 175, 16, 40);
    Black = new TStatic(this, 301, "", 1, 20, 30, 10, 0);
    Bar = new TScrollBar(this, 160, 1, 40, 175, 20, TRUE);
    Path = new TEdit(this, 109, "", 1, 70, 150, 20, 80);
    Lines = new TListBox(this, 999, 1, 100, 150, 60);
  }
  TStatic *Label, *Black;
  TScrollBar* Bar;
  TEdit* Path;
  TListBox* Lines;
  int scrolls = 0;
  void SetupWindow() override {
    Black->Attr.Style |= SS_BLACKRECT;
    Path->Attr.Style |= ES_UPPERCASE;
    TWindow::SetupWindow();
  }
  void WMCtlColor(TMessage& msg) {
    SetBkColor(reinterpret_cast<HDC>(msg.WParam), 0x00C0C0C0);
    msg.Result = reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
  }
  void Zoom(TMessage&) { ++scrolls; }
  DECLARE_RESPONSE_TABLE(TPanel);
};
DEFINE_RESPONSE_TABLE(TPanel, TWindow)
  EV_MESSAGE(WM_CTLCOLOR, WMCtlColor)
  EV_CHILD(160, Zoom)
END_RESPONSE_TABLE;

TEST_F(DialogTest, ControlsMadeByCodeDrawWithTheirParentsColours) {
  auto* panel = new TPanel(frame);
  ASSERT_TRUE(panel->Create());
  ProcessMessages();
  HWND label = panel->Label->HWindow;
  // The panel's light grey behind the text; tabs expand to 8 average widths.
  EXPECT_EQ(PixelOf(label, 170, 2), kLightGrey);
  HDC dc = GetDC(label);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ReleaseDC(label, dc);
  int firstInkAfterTab = -1;
  for (int x = 8 * tm.tmAveCharWidth - 2; x < 175 && firstInkAfterTab < 0; ++x)
    for (int y = 0; y < 16; ++y)
      if (PixelOf(label, x, y) == RGB(0, 0, 0)) {
        firstInkAfterTab = x;
        break;
      }
  EXPECT_GE(firstInkAfterTab, 8 * tm.tmAveCharWidth);
  EXPECT_LT(firstInkAfterTab, 8 * tm.tmAveCharWidth + 4);
  // A black rectangle is black all over.
  EXPECT_EQ(PixelOf(panel->Black->HWindow, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(panel->Black->HWindow, 29, 9), RGB(0, 0, 0));
  // An edit's text comes out in upper case, typed or set.
  panel->Path->SetText("c:\\windaxel");
  SetFocus(panel->Path->HWindow);
  SendMessage(panel->Path->HWindow, EM_SETSEL, 11, 11);
  Type(frame->HWindow, "\\x");
  char text[32];
  panel->Path->GetText(text, sizeof text);
  EXPECT_STREQ(text, "C:\\WINDAXEL\\X");
  // Lists (sorted, as the class library makes them): added, cleared, and
  // the selection by program.
  EXPECT_EQ(panel->Lines->AddString("b"), 0);
  EXPECT_EQ(panel->Lines->AddString("a"), 0);
  EXPECT_EQ(panel->Lines->GetCount(), 2);
  EXPECT_EQ(panel->Lines->GetSelIndex(), -1);
  panel->Lines->SetSelIndex(1);
  char item[4];
  EXPECT_EQ(panel->Lines->GetSelString(item, sizeof item), 1);
  EXPECT_STREQ(item, "b");
  panel->Lines->ClearList();
  EXPECT_EQ(panel->Lines->GetCount(), 0);
  EXPECT_EQ(panel->Lines->GetSelIndex(), -1);
  // A bar outside a dialog runs its parent's handler after every action.
  ClickAt(panel->HWindow, 160, 170, 10);
  EXPECT_EQ(panel->Bar->GetPosition(), 1);
  EXPECT_EQ(panel->scrolls, 2) << "the line step and the end of the action";
}

TEST_F(DialogTest, AThumbDraggedPast32767TakesItsWholePosition) {
  auto* panel = new TPanel(frame);
  ASSERT_TRUE(panel->Create());
  ProcessMessages();
  panel->Bar->SetRange(1, 100000);
  panel->Bar->SetPosition(1);
  HWND bar = panel->Bar->HWindow;
  RECT r;
  GetWindowRect(bar, &r);
  const int width = r.right - r.left, middle = (r.bottom - r.top) / 2;
  // The 20-pixel thumb at the left end, dragged to the right one.
  POINT p{r.left + 30, r.top + middle}, end{r.right - 5, r.top + middle};
  ScreenToClient(frame->HWindow, &p);
  ScreenToClient(frame->HWindow, &end);
  using platform::testing::Mouse;
  platform::testing::MouseAt(frame->HWindow, p.x, p.y, Mouse::Down);
  platform::testing::MouseAt(frame->HWindow, end.x, end.y, Mouse::Move, platform::testing::Button::Left, MK_LBUTTON);
  ProcessMessages();
  SCROLLINFO info{sizeof info, SIF_TRACKPOS | SIF_POS | SIF_RANGE, 0, 0, 0, 0, 0};
  ASSERT_TRUE(SendMessage(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(info.nTrackPos, 100000) << "dragged " << width << " pixels";
  EXPECT_EQ(info.nMin, 1);
  EXPECT_EQ(info.nMax, 100000);
  EXPECT_EQ(panel->Bar->GetPosition(), 100000) << "the class library's bar follows the whole position";
  platform::testing::MouseAt(frame->HWindow, end.x, end.y, Mouse::Up);
  ProcessMessages();
  EXPECT_EQ(panel->Bar->GetPosition(), 100000);
  // A scroll message that did not come from the bar keeps its 16 bits.
  SendMessage(panel->HWindow, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40000), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(panel->Bar->GetPosition(), 1) << "40000 as 16 bits is negative, clamped to the range";
}

class TCombos : public TRecordingDialog {
 public:
  TCombos(TWindowsObject* parent) : TRecordingDialog(parent, "ALLCONTROLS") {
    Dirs = new TComboBox(this, 107, 80);
    Library = new TComboBox(this, 108, 13);
  }
  TComboBox *Dirs, *Library;
  void SetupWindow() override {
    TRecordingDialog::SetupWindow();
    for (const char* d : {"\\daxel", "c:\\windows", "\\windaxel"}) Dirs->AddString(d);
    Dirs->SetSelIndex(0);
    for (const char* f : {"a.3dl", "b.3dl"}) Library->AddString(f);
  }
};

TEST_F(DialogTest, ComboBoxesDropTheirListsAndShowTheChoice) {
  TCombos d(frame);
  ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
    char text[81];
    d.Dirs->GetText(text, sizeof text);
    EXPECT_STREQ(text, "\\daxel") << "the drop-down list shows its choice";
    for (const auto& [id, code] : d.seen)
      EXPECT_TRUE(id != 107 && id != 108) << "choices made by the program notify nobody: " << code;
    // Open the list with a click on the field, then pick the second entry.
    ClickAt(dialog, 107, 10, 5);
    EXPECT_TRUE(SendMessage(d.Dirs->HWindow, CB_GETDROPPEDSTATE, 0, 0));
    const RECT field = PlaceOf(dialog, 107);
    const int itemHeight = int(SendMessage(GetDlgItem(dialog, 106), LB_GETITEMHEIGHT, 0, 0));
    using platform::testing::Mouse;
    platform::testing::MouseAt(dialog, field.left + 10, field.bottom + itemHeight + itemHeight / 2, Mouse::Down);
    platform::testing::MouseAt(dialog, field.left + 10, field.bottom + itemHeight + itemHeight / 2, Mouse::Up);
    ProcessMessages();
    EXPECT_FALSE(SendMessage(d.Dirs->HWindow, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(d.Dirs->GetSelIndex(), 1);
    d.Dirs->GetText(text, sizeof text);
    EXPECT_STREQ(text, "c:\\windows");
    EXPECT_TRUE(d.Saw(107, CBN_SELCHANGE));
    // The simple combo: its list is always there, its edit takes 12 characters.
    ClickAt(dialog, 108, 10, 30);
    EXPECT_TRUE(d.Saw(108, CBN_SELCHANGE));
    EXPECT_EQ(d.Library->GetSelIndex(), 0);
    d.Library->GetText(text, sizeof text);
    EXPECT_STREQ(text, "a.3dl");
    d.Library->SetSelIndex(1);
    d.Library->GetText(text, sizeof text);
    EXPECT_STREQ(text, "b.3dl");
    SetFocus(d.Library->HWindow);
    Type(dialog, "abcdefghijklmnop");
    EXPECT_EQ(d.Library->GetTextLen(), 12);
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(d.Execute(), IDOK);
  ModalResponder::Get().TakeDialogs();
}

// A control of the program's own, with its class name and painting.
class TSwatch : public TControl {
 public:
  TSwatch(TWindowsObject* parent) : TControl(parent, 402, "ColorButton", 1, 150, 30, 23) {}
  LPSTR GetClassName() override { return const_cast<LPSTR>("TColorButton"); }
  int presses = 0;
  void WMPaint(TMessage& msg) override {
    TControl::WMPaint(msg);
    HDC dc = GetDC(HWindow);
    RECT r;
    GetClientRect(HWindow, &r);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    Rectangle(dc, 0, 0, r.right, r.bottom);
    SelectObject(dc, old);
    DeleteObject(red);
    ReleaseDC(HWindow, dc);
  }
  void WMLButtonDown(TMessage&) { ++presses; }
  DECLARE_RESPONSE_TABLE(TSwatch);
};
DEFINE_RESPONSE_TABLE(TSwatch, TControl)
  EV_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
END_RESPONSE_TABLE;

// A picture control that takes over a template's black rectangle.
class TPicture : public TControl {
 public:
  TPicture(TWindowsObject* parent) : TControl(parent, 103) {}
  LPSTR GetClassName() override { return const_cast<LPSTR>("Bitmap Control"); }
  void WMPaint(TMessage& msg) override {
    TControl::WMPaint(msg);  // the static's own black
    HDC dc = GetDC(HWindow);
    SetPixel(dc, 1, 1, RGB(255, 0, 0));
    ReleaseDC(HWindow, dc);
  }
};

TEST_F(DialogTest, ProgramControlsPaintAfterTheirClassesOwnPainting) {
  auto* panel = new TPanel(frame);
  auto* swatch = new TSwatch(panel);
  ASSERT_TRUE(panel->Create());
  ProcessMessages();
  WNDCLASS wc;
  EXPECT_TRUE(GetClassInfo(nullptr, "TColorButton", &wc));
  EXPECT_EQ(PixelOf(swatch->HWindow, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(swatch->HWindow, 10, 10), RGB(255, 0, 0));
  ClickAt(panel->HWindow, 402, 5, 5);
  EXPECT_EQ(swatch->presses, 1);

  TRecordingDialog d(frame, "ALLCONTROLS");
  new TPicture(&d);
  ModalResponder::Get().DriveNextDialog([](HWND dialog) {
    ProcessMessages();
    HWND picture = GetDlgItem(dialog, 103);
    EXPECT_EQ(PixelOf(picture, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(picture, 1, 1), RGB(255, 0, 0));
    KeyAt(dialog, VK_ESCAPE);
  });
  EXPECT_EQ(d.Execute(), IDCANCEL);
  ModalResponder::Get().TakeDialogs();
}

class TPictureView : public TWindow {
 public:
  TPictureView(TWindowsObject* parent) : TWindow(parent, "Viewer") {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_HSCROLL | WS_VSCROLL | WS_THICKFRAME;
    Attr.X = 10;
    Attr.Y = 10;
    Attr.W = 200;
    Attr.H = 150;
    Scroller = new TScroller(this, 1, 1, 200, 200);
  }
  void Paint(HDC dc, PAINTSTRUCT&) override {
    // A 400 x 300 picture: a red pixel at (150, 100).
    SetPixel(dc, 150, 100, RGB(255, 0, 0));
  }
};

TEST_F(DialogTest, AScrollerShiftsThePaintContextAndDrivesTheScrollBars) {
  auto* view = new TPictureView(frame);
  ASSERT_TRUE(view->Create());
  RECT client;
  GetClientRect(view->HWindow, &client);
  view->Scroller->SetRange(400 - client.right, 300 - client.bottom);
  view->Scroller->ScrollTo(0, 0);
  ProcessMessages();
  EXPECT_EQ(PixelOf(view->HWindow, 150, 100), RGB(255, 0, 0));
  view->Scroller->ScrollTo(100, 50);
  EXPECT_EQ(GetScrollPos(view->HWindow, SB_HORZ), 100);
  EXPECT_EQ(GetScrollPos(view->HWindow, SB_VERT), 50);
  EXPECT_EQ(PixelOf(view->HWindow, 50, 50), RGB(255, 0, 0));
  // Clamped into the range; the bars' own messages scroll too.
  view->Scroller->ScrollTo(5000, -5);
  EXPECT_EQ(view->Scroller->XPos, 400 - client.right);
  EXPECT_EQ(view->Scroller->YPos, 0);
  SendMessage(view->HWindow, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(view->Scroller->YPos, 1);
  // A picture smaller than the window leaves nothing to scroll.
  view->Scroller->SetRange(-20, -20);
  EXPECT_EQ(view->Scroller->XPos, 0);
  EXPECT_EQ(view->Scroller->YPos, 0);
}

}  // namespace
