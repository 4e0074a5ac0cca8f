// The BWCC classes and message box: faces that ignore the template's text,
// picture buttons, shades, and the grey box on screen with its keys.
#include <string>

#include "bwcc/bwcc.h"
#include "dialogs_test_support.h"
#include "winapi/keys.h"

namespace {

using namespace dialogtest;
using platform::testing::KeyAt;
using platform::testing::ProcessMessages;

// A button's picture as a string of pixels, to compare two buttons.
std::string Picture(HWND button) {
  RECT r;
  GetClientRect(button, &r);
  std::string out;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) out += std::to_string(PixelOf(button, x, y)) + ",";
  return out;
}

TEST_F(DialogTest, BwccButtonsShowTheirOwnFacesAndThePicturesOfTheProgram) {
  ModalResponder::Get().DriveNextDialog([](HWND dialog) {
    // Button 1 says "Button" in the template and shows BWCC's OK face: the
    // same picture as an OK button made with the text "OK".
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND other = CreateWindow("BorBtn", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 300, 200, 64, 40, dialog,
                              reinterpret_cast<HMENU>(std::uintptr_t(IDOK)), nullptr, nullptr);
    SetFocus(GetDlgItem(dialog, 104));
    ProcessMessages();
    EXPECT_EQ(Picture(ok), Picture(other));
    EXPECT_NE(Picture(ok), Picture(GetDlgItem(dialog, IDCANCEL)));
    DestroyWindow(other);
    // The picture button 150: face 1150 (red) up, 3150 (blue) pressed.
    HWND picture = GetDlgItem(dialog, 150);
    EXPECT_EQ(PixelOf(picture, 32, 20), RGB(255, 0, 0));
    SendMessage(picture, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(PixelOf(picture, 32, 20), RGB(0, 0, 255));
    SendMessage(picture, BM_SETSTATE, FALSE, 0);
    // A BorBtn without faces is a text button on the grey.
    EXPECT_EQ(PixelOf(GetDlgItem(dialog, 121), 2, 5), RGB(255, 255, 255));
    // Shades: a recessed group, a dip line (dark over white).
    HWND group = GetDlgItem(dialog, 112);
    EXPECT_EQ(PixelOf(group, 0, 5), RGB(128, 128, 128));
    RECT gr;
    GetClientRect(group, &gr);
    EXPECT_EQ(PixelOf(group, gr.right - 1, 5), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(GetDlgItem(dialog, 119), 10, 1), RGB(128, 128, 128));
    EXPECT_EQ(PixelOf(GetDlgItem(dialog, 119), 10, 2), RGB(255, 255, 255));
    // Controls framed by a group lie above it and take the mouse.
    ClickAt(dialog, 109, 5, 5);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 109), 1u);
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(app.ExecDialog(new TRecordingDialog(frame, "ALLCONTROLS")), IDOK);
  ModalResponder::Get().TakeDialogs();
}

TEST(BwccMessageBox, GoesThroughTheModalDoor) {
  auto& responder = ModalResponder::Get();
  responder.AnswerMessageBox(IDYES);
  EXPECT_EQ(BWCCMessageBox(nullptr, "  Connect line intersections with bars", "Rotator", 0x34), IDYES);
  const auto boxes = responder.TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, platform::MessageBoxKind::Bwcc);
  EXPECT_EQ(boxes[0].style, 0x34u);
}

// What the box on screen is asked to do once it is up: a key with the
// character it types, then a button (0: none), after a screenshot when one
// is named.
struct OnScreen {
  int key = 0;
  int button = 0;
  std::string shot;
  std::string text;
};
OnScreen g_onScreen;
UINT_PTR g_rescue = 0;

// Closes a box that a key should have closed and did not, so no test hangs.
void CALLBACK Rescue(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  for (int b : {IDCANCEL, IDNO, IDOK})
    if (platform::testing::PressMessageBoxButton(b)) return;
}

void CALLBACK Act(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND box = GetFocus() ? GetParent(GetFocus()) : nullptr;
  ASSERT_TRUE(box);
  if (!g_onScreen.shot.empty()) platform::testing::SaveScreenshot(box, g_onScreen.shot);
  // The box's own loop takes the key once this returns.
  if (g_onScreen.key) KeyAt(box, g_onScreen.key, false, false, false, g_onScreen.text);
  if (g_onScreen.button) {
    EXPECT_TRUE(platform::testing::PressMessageBoxButton(g_onScreen.button));
  }
  g_rescue = SetTimer(nullptr, 0, 1000, Rescue);
}

TEST_F(DialogTest, TheBoxOnScreenAnswersEnterEscItsLettersAndItsButtons) {
  platform::ModalInterceptor* door = platform::SetModalInterceptor(nullptr);
  struct Case {
    UINT style;
    int key;
    const char* text;
    int button;
    int answer;
  } cases[] = {
      {MB_YESNOCANCEL | MB_ICONQUESTION, VK_RETURN, "", 0, IDYES},
      {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, VK_RETURN, "", 0, IDNO},
      {MB_YESNOCANCEL, VK_ESCAPE, "", 0, IDCANCEL},
      {MB_OK, VK_ESCAPE, "", 0, IDOK},
      {MB_YESNO, VK_ESCAPE, "", 0, IDNO},  // no Cancel: Esc does nothing, the rescue says No
      {MB_RETRYCANCEL | MB_ICONHAND, 0, "", IDRETRY, IDRETRY},
      // The letters of the labels, whichever button has the focus.
      {MB_YESNO | MB_DEFBUTTON2, 'Y', "y", 0, IDYES},
      {MB_YESNOCANCEL, 'N', "N", 0, IDNO},
      {MB_ABORTRETRYIGNORE, 'A', "a", 0, IDABORT},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, 'R', "r", 0, IDRETRY},
      {MB_ABORTRETRYIGNORE, 'I', "i", 0, IDIGNORE},
  };
  for (const Case& c : cases) {
    g_onScreen = {c.key, c.button, "", c.text};
    SetTimer(nullptr, 0, 10, Act);
    EXPECT_EQ(BWCCMessageBox(frame->HWindow, "Do you wish to save?", "noname.3d : Drawing has changed", c.style),
              c.answer)
        << c.style;
    KillTimer(nullptr, g_rescue);
    EXPECT_TRUE(IsWindowEnabled(frame->HWindow));
  }
  // The grey box with its icon, text lines and buttons, for people to look at.
  g_onScreen = {0, IDCANCEL, "dialogs_bwcc_message_box", ""};
  SetTimer(nullptr, 0, 10, Act);
  EXPECT_EQ(BWCCMessageBox(nullptr, "\n\nFile is not a 3-D daxel file\nsecond line", "Error",
                           MB_OKCANCEL | MB_ICONEXCLAMATION),
            IDCANCEL);
  KillTimer(nullptr, g_rescue);
  EXPECT_TRUE(IsWindowEnabled(frame->HWindow)) << "every window is enabled again after a box without owner";
  platform::SetModalInterceptor(door);
}

}  // namespace
