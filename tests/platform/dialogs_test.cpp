// Dialogs from templates: sizes from dialog units, notifications by id,
// closing by keyboard, buttons and the system menu, modal loops with
// timers, modeless dialogs, ownership of control objects.
#include <algorithm>
#include <string>

#include "dialogs_test_support.h"

namespace {

using namespace dialogtest;
using platform::testing::AdvanceTime;
using platform::testing::KeyAt;
using platform::testing::ProcessMessages;

// Controls are placed at twice their dialog units in pixels, and a dialog with its own font scales
// by that font's base units instead.
TEST_F(DialogTest, TemplateOpensAtThePixelSizesOfItsDialogUnits) {
  // Every control kind, at 2 pixels per unit for the BorDlg default font.
  struct Case {
    // The control id that GetDlgItem and PlaceOf look up.
    int id;
    // Left, top, right and bottom in dialog units, each expected to be doubled in pixels.
    RECT units;
  } cases[] = {
      {101, {8, 4, 48, 12}},      {102, {50, 4, 110, 12}},    {103, {120, 4, 136, 12}},
      {104, {8, 14, 88, 26}},     {105, {96, 14, 156, 26}},   {106, {8, 30, 88, 70}},
      {108, {164, 14, 216, 70}},  {112, {4, 72, 152, 90}},    {109, {8, 76, 58, 86}},
      {110, {64, 76, 100, 86}},   {113, {164, 74, 208, 88}},  {114, {8, 94, 68, 104}},
      {116, {140, 90, 216, 110}}, {117, {8, 110, 148, 119}},  {118, {224, 4, 233, 104}},
      {119, {4, 124, 236, 126}},  {1, {8, 128, 40, 148}},     {998, {88, 128, 120, 148}},
  };
  // Opened by the mixed-case name, while other tests use "ALLCONTROLS" for the same template; the
  // recorded request keeps the name as given.
  auto* d = new TRecordingDialog(frame, "AllControls");
  ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
    ProcessMessages();
    RECT client;
    GetClientRect(dialog, &client);
    // 480 x 304 pixels is the template's 240 x 152 units at two pixels per unit.
    EXPECT_EQ(client.right, 480);
    EXPECT_EQ(client.bottom, 304);
    for (const Case& c : cases) {
      const RECT r = PlaceOf(dialog, c.id);
      // Every edge is doubled: control 101 at left 8 units must sit at 16 pixels.
      EXPECT_EQ(r.left, 2 * c.units.left) << c.id;
      EXPECT_EQ(r.top, 2 * c.units.top) << c.id;
      EXPECT_EQ(r.right, 2 * c.units.right) << c.id;
      EXPECT_EQ(r.bottom, 2 * c.units.bottom) << c.id;
    }
    // The drop-down list's window is its field; the template's height is
    // the height with the list dropped.
    const RECT combo = PlaceOf(dialog, 107);
    // 192 pixels is the 96-unit left edge of the combo.
    EXPECT_EQ(combo.left, 192);
    EXPECT_LT(combo.bottom - combo.top, 100);
    // "bordlg" is BWCC's grey dialog, placed at (10, 10) units of the frame's
    // client area.
    EXPECT_EQ(PixelOf(dialog, 470, 300), RGB(192, 192, 192));
    // On it statics are grey, edits and lists stay white.
    EXPECT_EQ(PixelOf(GetDlgItem(dialog, 102), 1, 1), RGB(192, 192, 192));
    // Sample points inside the edit and the list, away from their borders.
    EXPECT_EQ(PixelOf(GetDlgItem(dialog, 105), 100, 4), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(GetDlgItem(dialog, 106), 100, 40), RGB(255, 255, 255));
    POINT frameOrigin{0, 0};
    ClientToScreen(frame->HWindow, &frameOrigin);
    // A 20-pixel offset from the frame's client origin is the 10 units of the dialog's place at
    // two pixels each.
    EXPECT_EQ(d->placed.x - frameOrigin.x, 20);
    EXPECT_EQ(d->placed.y - frameOrigin.y, 20);
    platform::testing::SaveScreenshot(dialog, "dialogs_every_control");
    // Clicking OK ends the modal loop with IDOK, the result ExecDialog returns.
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(app.ExecDialog(d), IDOK);

  // An 8-point DS_SETFONT face: 6 x 13 base units.
  ModalResponder::Get().DriveNextDialog([](HWND dialog) {
    // With 6 x 13 base units a unit becomes 6/4 pixels across and 13/8 down, so 10 units give 15
    // and 16 pixels.
    EXPECT_EQ(PlaceOf(dialog, 101).left, 15);
    EXPECT_EQ(PlaceOf(dialog, 101).top, 16);
    const RECT ok = PlaceOf(dialog, IDOK);
    EXPECT_EQ(ok.right - ok.left, 57);
    EXPECT_EQ(ok.bottom - ok.top, 42);
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(app.ExecDialog(new TRecordingDialog(frame, "helvdlg")), IDOK);

  // Both dialogs opened in this test are recorded in order, with the request that opened each.
  const auto shown = ModalResponder::Get().TakeDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].request.templateName, "AllControls");
  EXPECT_EQ(shown[0].request.caption, "Every control");
  EXPECT_EQ(shown[0].request.owner, frame->HWindow);
  // Marked as driven because a DriveNextDialog callback acted on it; an undriven dialog reports
  // false.
  EXPECT_TRUE(shown[0].driven);
}

TEST_F(DialogTest, AMissingTemplateOpensNothingAndSaysSo) {
  // A template that cannot be found gives a negative result and no dialog is recorded.
  EXPECT_LT(app.ExecDialog(new TRecordingDialog(frame, "NoSuchDialog")), 0);
  EXPECT_TRUE(ModalResponder::Get().TakeDialogs().empty());
}

TEST_F(DialogTest, EveryControlsNotificationsReachTheDialogByItsId) {
  TRecordingDialog d(frame, "ALLCONTROLS");
  ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
    SetFocus(GetDlgItem(dialog, 104));
    // Two typed characters are two changes, hence the count of two EN_CHANGE below.
    Type(dialog, "ab");
    // The template's list starts empty, so an item is added for the click to select.
    SendDlgItemMessage(dialog, 106, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
    ClickAt(dialog, 106, 10, 3);
    ClickAt(dialog, 109, 5, 5);
    ClickAt(dialog, 110, 5, 5);
    ClickAt(dialog, 113, 10, 5);
    // x = 3 lies in the scroll bar's left arrow, giving SB_LINEUP followed by SB_ENDSCROLL.
    ClickAt(dialog, 117, 3, 5);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 109), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 110), 1u);
    SendMessage(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(d.Execute(), IDCANCEL);
  EXPECT_TRUE(d.Saw(104, EN_SETFOCUS));
  EXPECT_TRUE(d.Saw(104, EN_UPDATE));
  EXPECT_TRUE(d.Saw(104, EN_CHANGE));
  EXPECT_TRUE(d.Saw(106, LBN_SELCHANGE));
  EXPECT_TRUE(d.Saw(109, BN_CLICKED));
  EXPECT_TRUE(d.Saw(110, BN_CLICKED));
  EXPECT_TRUE(d.Saw(113, BN_CLICKED));
  // Scroll bar codes are recorded under the bar's id like any notification code.
  EXPECT_TRUE(d.Saw(117, int(SB_LINEUP)));
  EXPECT_TRUE(d.Saw(117, int(SB_ENDSCROLL)));
  // The pair count checks that each typed character sent EN_CHANGE exactly once.
  EXPECT_EQ(std::count(d.seen.begin(), d.seen.end(), std::make_pair(104, int(EN_CHANGE))), 2);
  // Cancel closes without asking.
  EXPECT_EQ(d.canCloseAsked, 0);
  ModalResponder::Get().TakeDialogs();
}

// Binds a TScrollBar object to the template's bar 117 and routes that bar's messages to Scrolled.
class TScrollDialog : public TRecordingDialog {
 public:
  TScrollDialog(TWindowsObject* parent) : TRecordingDialog(parent, "AllControls") {
    Bar = new TScrollBar(this, 117);
  }
  TScrollBar* Bar;
  int ended = 0, calls = 0, valueAtEnd = -1;
  // Counts every message from the bar and keeps the position seen at each SB_ENDSCROLL, the end of
  // one user action.
  void Scrolled(TMessage& msg) {
    ++calls;
    if (LOWORD(msg.WParam) == SB_ENDSCROLL) {
      ++ended;
      valueAtEnd = Bar->GetPosition();
    }
  }
  DECLARE_RESPONSE_TABLE(TScrollDialog);
};
DEFINE_RESPONSE_TABLE(TScrollDialog, TRecordingDialog)
  EV_CHILD(117, Scrolled)
END_RESPONSE_TABLE;

TEST_F(DialogTest, AScrollBarMovesItselfAndEndsItsActionOnRelease) {
  TScrollDialog d(frame);
  using platform::testing::Mouse;
  ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
    EXPECT_EQ(d.Bar->GetPosition(), 0);
    int lo, hi;
    d.Bar->GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    // The bar is 280 x 18: arrows of 18, the thumb 18 wide.
    const RECT r = PlaceOf(dialog, 117);
    // x = 270 falls in the last 18 pixels of the 280-pixel bar, its right arrow, so the position
    // steps by one.
    ClickAt(dialog, 117, 270, 9);
    EXPECT_EQ(d.Bar->GetPosition(), 1);
    // x = 200 lies in the track right of the thumb, a page step: the position goes from 1 to 11, a
    // page of 10.
    ClickAt(dialog, 117, 200, 9);
    EXPECT_EQ(d.Bar->GetPosition(), 11);
    // Each of the two clicks ended its action once.
    EXPECT_EQ(d.ended, 2);
    // A drag of the thumb: it follows the mouse, the handler's end comes once.
    const int thumb = r.left + 18 + 11 * (280 - 36 - 18) / 100 + 9;
    platform::testing::MouseAt(dialog, thumb, r.top + 9, Mouse::Down);
    ProcessMessages();
    for (int dx = 20; dx <= 60; dx += 20) {
      platform::testing::MouseAt(dialog, thumb + dx, r.top + 9, Mouse::Move);
      ProcessMessages();
      EXPECT_EQ(d.ended, 2) << "during the drag";
    }
    // The mouse is released away from the bar; the bar still hears it.
    platform::testing::MouseAt(dialog, thumb + 60, r.top + 80, Mouse::Up);
    ProcessMessages();
    EXPECT_EQ(d.ended, 3);
    // 60 pixels of drag are 60 * 100 / 226 = 26 positions in integer arithmetic, so the action
    // ends at 37.
    EXPECT_EQ(d.valueAtEnd, 11 + 60 * 100 / (280 - 36 - 18));
    // Keys step it while it has the focus; the key's release ends the action.
    SetFocus(d.Bar->HWindow);
    // Home jumps to the range's low end, 0, and counts as a fourth finished action.
    KeyAt(dialog, VK_HOME);
    ProcessMessages();
    EXPECT_EQ(d.Bar->GetPosition(), 0);
    EXPECT_EQ(d.ended, 4);
    // Negative ranges, and positions clamped into them.
    d.Bar->SetRange(-200, 200);
    d.Bar->SetPosition(-300);
    EXPECT_EQ(d.Bar->GetPosition(), -200);
    d.Bar->SetPosition(250);
    EXPECT_EQ(d.Bar->GetPosition(), 200);
    // Narrowing the range pulls the current position of 200 down to the new maximum of 100.
    d.Bar->SetRange(0, 100);
    EXPECT_EQ(d.Bar->GetPosition(), 100);
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(d.Execute(), IDOK);
  ModalResponder::Get().TakeDialogs();
}

// Binds two radio buttons to group box 112, an edit with a text limit of 10, and the list.
class TChoiceDialog : public TRecordingDialog {
 public:
  TChoiceDialog(TWindowsObject* parent) : TRecordingDialog(parent, "AllControls") {
    Group = new TGroupBox(this, 112);
    One = new TRadioButton(this, 110, Group);
    Two = new TRadioButton(this, 111, Group);
    Name = new TEdit(this, 104, 10);
    List = new TListBox(this, 106);
  }
  TGroupBox* Group;
  TRadioButton *One, *Two;
  TEdit* Name;
  TListBox* List;
};

TEST_F(DialogTest, RadiosCanAllBeUncheckedAndProgramChangesNotifyAsTheControlsDo) {
  TChoiceDialog d(frame);
  ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
    // The program checks One, then a click on Two must clear One.
    d.One->Check();
    ClickAt(dialog, 111, 5, 5);
    EXPECT_EQ(d.One->GetCheck(), 0);
    EXPECT_EQ(d.Two->GetCheck(), 1);
    // The program may leave the whole group unchecked.
    d.Two->Uncheck();
    EXPECT_EQ(d.One->GetCheck(), 0);
    EXPECT_EQ(d.Two->GetCheck(), 0);
    EXPECT_TRUE(d.Saw(112, BN_CLICKED)) << "the group box tells the parent";
    d.seen.clear();
    // Setting an edit's text notifies; setting a list's selection does not.
    d.Name->SetText("12.5");
    EXPECT_TRUE(d.Saw(104, EN_CHANGE));
    d.List->AddString("x0 1.00000");
    d.List->AddString("y0 2.00000");
    d.seen.clear();
    // SetSelIndex returns the index it selected.
    EXPECT_EQ(d.List->SetSelIndex(1), 1);
    EXPECT_TRUE(d.seen.empty());
    char text[8];
    // An 8-byte buffer holds 7 characters and the terminator; the returned length is that of the
    // copied, truncated text.
    EXPECT_EQ(d.List->GetSelString(text, sizeof text), 7);
    EXPECT_STREQ(text, "y0 2.00");
    // The edit's limit holds what the user types, not what the program sets.
    d.Name->SetText("123456789012");
    SetFocus(d.Name->HWindow);
    SendMessage(d.Name->HWindow, EM_SETSEL, 12, 12);
    Type(dialog, "x");
    char all[32];
    d.Name->GetText(all, sizeof all);
    EXPECT_STREQ(all, "123456789012");
    EXPECT_TRUE(d.Saw(104, EN_MAXTEXT));
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(d.Execute(), IDOK);
  // OK is the path that consults CanClose, once.
  EXPECT_EQ(d.canCloseAsked, 1) << "OK asks CanClose";
  ModalResponder::Get().TakeDialogs();
}

TEST_F(DialogTest, KeyboardAndSystemMenuCloseWithTheRightResult) {
  struct Case {
    const char* name;
    const char* templ;
    // Run as the dialog's driver once it is up.
    void (*act)(HWND);
    int result;
    // How many times CanClose must have been asked before the dialog closed.
    int canCloseAsked;
  } cases[] = {
      {"Enter in an edit presses the default button", "ALLCONTROLS",
       [](HWND d) {
         SetFocus(GetDlgItem(d, 104));
         KeyAt(d, VK_RETURN);
       },
       IDOK, 1},
      {"Enter on a push button presses that one", "ALLCONTROLS",
       [](HWND d) {
         SetFocus(GetDlgItem(d, IDCANCEL));
         KeyAt(d, VK_RETURN);
       },
       IDCANCEL, 0},
      {"Esc gives IDCANCEL", "ALLCONTROLS", [](HWND d) { KeyAt(d, VK_ESCAPE); }, IDCANCEL, 0},
      {"Esc without a Cancel button", "NOBUTTONS", [](HWND d) { KeyAt(d, VK_ESCAPE); }, IDCANCEL, 0},
      {"Alt+F4 closes through CloseWindow", "ALLCONTROLS",
       [](HWND d) { KeyAt(d, VK_F4, false, false, true); }, IDCANCEL, 1},
      {"the system menu's Close", "ALLCONTROLS", [](HWND d) { PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); },
       IDCANCEL, 1},
  };
  // A fresh dialog per case, so each case's CanClose count starts from zero.
  for (const Case& c : cases) {
    TRecordingDialog d(frame, c.templ);
    ModalResponder::Get().DriveNextDialog(c.act);
    EXPECT_EQ(d.Execute(), c.result) << c.name;
    EXPECT_EQ(d.canCloseAsked, c.canCloseAsked) << c.name;
  }
  // A CanClose that refuses keeps the dialog open.
  TRecordingDialog stubborn(frame, "ALLCONTROLS");
  // With CanClose refusing, Alt+F4 must leave the dialog up; only the Cancel button then closes
  // it.
  stubborn.canClose = FALSE;
  ModalResponder::Get().DriveNextDialog([&](HWND d) {
    KeyAt(d, VK_F4, false, false, true);
    ProcessMessages();
    EXPECT_TRUE(IsWindowVisible(d));
    SendMessage(GetDlgItem(d, IDCANCEL), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(stubborn.Execute(), IDCANCEL);
  // Every Execute is recorded, the refused close included: six cases plus one.
  EXPECT_EQ(ModalResponder::Get().TakeDialogs().size(), std::size(cases) + 1);
}

// Counts its timer ticks and on the fifth posts IDCANCEL to the window OpenDialog() returns, if
// that is a live window.
class TTimerFrame : public TWindow {
 public:
  using TWindow::TWindow;
  int ticks = 0;
  void WMTimer(TMessage&) {
    // The command is posted rather than sent, so the dialog's own modal loop handles it.
    if (++ticks == 5 && IsWindow(OpenDialog())) PostMessage(OpenDialog(), WM_COMMAND, IDCANCEL, 0);
  }
  DECLARE_RESPONSE_TABLE(TTimerFrame);
};
DEFINE_RESPONSE_TABLE(TTimerFrame, TWindow)
  EV_MESSAGE(WM_TIMER, WMTimer)
END_RESPONSE_TABLE;

TEST_F(DialogTest, TimersKeepFiringWhileAModalDialogIsOpen) {
  auto* owner = new TTimerFrame(nullptr, "timed");
  ASSERT_TRUE(app.MakeWindow(owner));
  // A timer with no callback delivers WM_TIMER to the owner every 100 ms.
  SetTimer(owner->HWindow, 0, 100, nullptr);
  const DWORD start = platform::testing::Now();
  // Nobody drives the dialog: its own loop runs until the fifth tick closes it.
  EXPECT_EQ(app.ExecDialog(new TRecordingDialog(owner, "ALLCONTROLS")), IDCANCEL);
  EXPECT_EQ(owner->ticks, 5);
  // Five ticks at 100 ms must have taken at least 500 ms of the test clock.
  EXPECT_GE(platform::testing::Now() - start, 500u);
  EXPECT_TRUE(IsWindowEnabled(owner->HWindow)) << "the owner is enabled again";
  const auto shown = ModalResponder::Get().TakeDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].driven);
  // The owner was made with MakeWindow outside the fixture's frame, so the test deletes it.
  delete owner;
}

// Bumps a counter shared with the test when destroyed, so the test can count deleted control
// objects.
class TCounted : public TStatic {
 public:
  TCounted(TWindowsObject* parent, int id, int* deleted) : TStatic(parent, id, 20), deleted_(deleted) {}
  ~TCounted() override { ++*deleted_; }

 private:
  int* deleted_;
};

TEST_F(DialogTest, ADialogOwnsItsControlObjectsAndBindsThemBeforeItsOwnSetUp) {
  int deleted = 0;
  class TSetUp : public TRecordingDialog {
   public:
    TSetUp(TWindowsObject* parent, int* deleted) : TRecordingDialog(parent, "ALLCONTROLS") {
      Label = new TCounted(this, 102, deleted);
      // Kept only by the dialog, so its deletion shows the dialog deletes objects it alone holds.
      new TCounted(this, 101, deleted);
    }
    TCounted* Label;
    void SetupWindow() override {
      // The base SetupWindow runs first, after which Label is bound to control 102 and SetText
      // reaches the window.
      TRecordingDialog::SetupWindow();
      Label->SetText("set up");
    }
  };
  ModalResponder::Get().DriveNextDialog([](HWND d) {
    char text[16];
    GetDlgItemText(d, 102, text, sizeof text);
    EXPECT_STREQ(text, "set up");
    KeyAt(d, VK_ESCAPE);
  });
  EXPECT_EQ(app.ExecDialog(new TSetUp(frame, &deleted)), IDCANCEL);
  // Closing the dialog deleted both control objects.
  EXPECT_EQ(deleted, 2);
  ModalResponder::Get().TakeDialogs();
}

class TModeless : public TDialog {
 public:
  // A dialog with no parent, opened from template number 7.
  TModeless() : TDialog(nullptr, MAKEINTRESOURCE(7)) {
    Path = new TEdit(this, 109, 80);
  }
  TEdit* Path;
  int installs = 0, cancels = 0;
  void SetupWindow() override {
    TDialog::SetupWindow();
    Path->SetText("c:\\windaxel");
  }
  void Install(TMessage&) { ++installs; }
  // Counts without closing, so the dialog stays open after Esc for the Tab check.
  void Cancel(TMessage&) override { ++cancels; }
  DECLARE_RESPONSE_TABLE(TModeless);
};
DEFINE_RESPONSE_TABLE(TModeless, TDialog)
  EV_CHILD(150, Install)
END_RESPONSE_TABLE;

TEST_F(DialogTest, AModelessMainDialogGetsItsKeyboardFromTheApplication) {
  auto* d = new TModeless;
  ASSERT_TRUE(app.MakeWindow(d));
  d->Show(SW_SHOW);
  // Upper case also for the text the program sets.
  char text[32];
  d->Path->GetText(text, sizeof text);
  EXPECT_STREQ(text, "C:\\WINDAXEL");
  // Enter and Esc go through the application's pre-processing.
  SetFocus(d->Path->HWindow);
  // Enter presses button 150, which reaches Install through the response table.
  KeyAt(d->HWindow, VK_RETURN);
  AdvanceTime(10);
  EXPECT_EQ(d->installs, 1);
  KeyAt(d->HWindow, VK_ESCAPE);
  AdvanceTime(10);
  EXPECT_EQ(d->cancels, 1);
  // Tab moves the focus to the next tab stop.
  SetFocus(d->Path->HWindow);
  KeyAt(d->HWindow, VK_TAB);
  AdvanceTime(10);
  // The next tab stop after the path edit is button 150.
  EXPECT_EQ(GetFocus(), GetDlgItem(d->HWindow, 150));
  // Closing a modeless dialog destroys it and deletes the object.
  d->CloseWindow(IDCANCEL);
  // Once the modeless dialog is closed the application no longer routes keys to it.
  EXPECT_EQ(app.KBHandlerWnd, nullptr);
}

// Uses its own application and a dialog made as a main window, without the fixture's frame.
TEST(DialogItems, NumbersTextsAndChecks) {
  TApplication app("items", reinterpret_cast<HINSTANCE>(1), nullptr, "", SW_SHOW);
  auto* d = new TRecordingDialog(nullptr, "ALLCONTROLS");
  ASSERT_TRUE(app.MakeWindow(d));
  HWND h = d->HWindow;
  struct Case {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL ok;
  } cases[] = {
      {"42", FALSE, 42, TRUE},  {"  -7", TRUE, UINT(-7), TRUE}, {"-7", FALSE, 0, FALSE},
      {"12x", TRUE, 0, FALSE},  {"", TRUE, 0, FALSE},           {"4294967295", FALSE, 4294967295u, TRUE},
      {"4294967296", FALSE, 0, FALSE},
  };
  for (const Case& c : cases) {
    SetDlgItemText(h, 104, c.text);
    // Starting at 2, neither TRUE nor FALSE, shows that GetDlgItemInt wrote the flag in every
    // case.
    BOOL ok = 2;
    EXPECT_EQ(GetDlgItemInt(h, 104, &ok, c.isSigned), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  // UINT(-300) is formatted as signed, giving "-300".
  SetDlgItemInt(h, 104, UINT(-300), TRUE);
  char text[16];
  GetDlgItemText(h, 104, text, sizeof text);
  EXPECT_STREQ(text, "-300");
  // Checking 111 within 110 to 111 clears 110.
  CheckRadioButton(h, 110, 111, 111);
  EXPECT_EQ(IsDlgButtonChecked(h, 110), 0u);
  EXPECT_EQ(IsDlgButtonChecked(h, 111), 1u);
  CheckDlgButton(h, 111, 0);
  EXPECT_EQ(IsDlgButtonChecked(h, 111), 0u);
  EXPECT_EQ(SendDlgItemMessage(h, 106, LB_GETCOUNT, 0, 0), 0);
  // An id with no control answers 0.
  EXPECT_EQ(SendDlgItemMessage(h, 4242, LB_GETCOUNT, 0, 0), 0) << "no such item";
  // A mnemonic in a static moves the focus to the control after it.
  d->Show(SW_SHOW);
  // Focus starts on 109 so that a move to 104 is visible.
  SetFocus(GetDlgItem(h, 109));
  KeyAt(h, 'N', false, false, true, "n");
  AdvanceTime(10);
  EXPECT_EQ(GetFocus(), GetDlgItem(h, 104));
  delete d;
}

}  // namespace
