// The editor's dialogs as a user works them, headless: each dialog comes up
// through its menu row or its caller inside the editor as the application
// starts it, and a script given to the modal responder clicks, drags and
// types into it with the layer's mouse and key input before it closes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/ids/dialog_ids.h"
#include "tests/editor/app/frame_test_support.h"
#include "tests/platform/dialogs_test_support.h"
#include "winapi/controls.h"
#include "winapi/dialogs.h"
#include "winapi/keys.h"

namespace editor::testing {

using platform::testing::Button;
using platform::testing::KeyAt;
using platform::testing::Mouse;
using platform::testing::MouseAt;

// A control's rectangle in its dialog's client coordinates.
using dialogtest::PlaceOf;

// A press and release at (x, y) of a control, or at its middle.
inline void ClickAt(HWND dialog, int id, int x, int y) {
  const RECT r = PlaceOf(dialog, id);
  MouseAt(dialog, r.left + x, r.top + y, Mouse::Down);
  MouseAt(dialog, r.left + x, r.top + y, Mouse::Up);
  ProcessMessages();
}
inline void Click(HWND dialog, int id) {
  const RECT r = PlaceOf(dialog, id);
  ClickAt(dialog, id, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
}

// Characters typed into the control with the focus.
inline void Type(HWND dialog, const std::string& text) {
  for (char c : text) KeyAt(dialog, std::toupper(static_cast<unsigned char>(c)), false, false, false, std::string(1, c));
  ProcessMessages();
}
inline void Key(HWND dialog, int vk, bool up = true) {
  KeyAt(dialog, vk, false, false, false, "", up);
  ProcessMessages();
}
// A key for the dialog manager (Esc, Enter, Tab): left in the queue for the
// dialog's own loop, which runs once the script returns.
inline void EndWithKey(HWND dialog, int vk) { KeyAt(dialog, vk); }
// Focus on an edit with its whole text selected, as Tab leaves it.
inline void FocusAll(HWND dialog, int id) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  ProcessMessages();
}

inline std::string TextOf(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}
inline bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
inline int BarPosition(HWND dialog, int id) { return int(SendDlgItemMessage(dialog, id, SBM_GETPOS, 0, 0)); }
inline std::vector<std::string> Lines(HWND dialog, int id) {
  std::vector<std::string> lines;
  const int n = int(SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[512] = {};
    SendDlgItemMessage(dialog, id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    lines.push_back(text);
  }
  return lines;
}
inline int Selection(HWND dialog, int id) { return int(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0)); }

// The middle of a horizontal bar's thumb at position pos, in the bar's
// own coordinates: arrows as long as the bar is high, a square thumb.
inline int ThumbX(HWND dialog, int id, int pos) {
  const RECT r = PlaceOf(dialog, id);
  const int length = r.right - r.left, thick = r.bottom - r.top;
  int low = 0, high = 0;
  SendDlgItemMessage(dialog, id, SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  const int track = length - 2 * thick;
  return thick + (high > low ? int(std::int64_t(pos - low) * (track - thick) / (high - low)) : 0) + thick / 2;
}

// Drags a bar's thumb from where it is to x of the bar; the release is a
// separate step so that a test can look in between.
inline void PressThumb(HWND dialog, int id) {
  const RECT r = PlaceOf(dialog, id);
  MouseAt(dialog, r.left + ThumbX(dialog, id, BarPosition(dialog, id)), (r.top + r.bottom) / 2, Mouse::Down);
  ProcessMessages();
}
inline void MoveThumb(HWND dialog, int id, int x) {
  const RECT r = PlaceOf(dialog, id);
  MouseAt(dialog, r.left + x, (r.top + r.bottom) / 2, Mouse::Move, Button::Left, MK_LBUTTON);
  ProcessMessages();
}
inline void ReleaseThumb(HWND dialog, int id, int x) {
  const RECT r = PlaceOf(dialog, id);
  MouseAt(dialog, r.left + x, (r.top + r.bottom) / 2, Mouse::Up);
  ProcessMessages();
}
inline void DragThumb(HWND dialog, int id, int x) {
  PressThumb(dialog, id);
  MoveThumb(dialog, id, x);
  ReleaseThumb(dialog, id, x);
}
// The bar's far arrow, pressed and released.
inline void StepRight(HWND dialog, int id) {
  const RECT r = PlaceOf(dialog, id);
  ClickAt(dialog, id, r.right - r.left - 2, (r.bottom - r.top) / 2);
}

// The editor with a drawing of textures, bars and walls, and its dialogs
// opened through their rows.
class DialogsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ModalResponder::Get().TakeDialogs();
  }

  // Two texture bitmaps (a 4 x 3 gradient "wood.bmp" and a 20 x 20 one
  // "sky.gif" of (x, y) colours), three bars, one of them textured and
  // selected, and the sky and floor in use.
  void FillSample() {
    TDrawing& d = drawing();
    AddTexture(4, 3, "wood.bmp");
    AddTexture(20, 20, "sky.gif");
    TAttributes plain = frame()->CurrentAttributes;
    TAttributes textured = plain;
    textured.Texture = 8;
    d.AddBar(-100, 50, 0, 100, 50, 0, 100, 50, 200, -100, 50, 200, plain, RGB(200, 200, 0));
    d.AddBar(-40, -40, 20, 40, -40, 20, 40, 40, 20, -40, 40, 20, textured, RGB(0, 0, 200));
    d.AddBar(10, 20, 30, 40, 20, 30, 40, 50, 30, 10, 50, 30, plain, RGB(200, 0, 0));
    d.BarList[2]->Selected = 1;
    d.Walls.UseSky = 1;
    d.Walls.UseFloor = 1;
    d.Modified = 0;
    frame()->RedrawAllViews();
  }
  void AddTexture(int w, int h, const char* name) {
    TDrawing& d = drawing();
    d.AddTextureBitmap(w, h, name);
    TBitmapObject& t = *d.TextureBitmapList[d.TextureBitmapCount];
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) t.Columns[x][y] = RGB(10 * x + 5, 10 * y + 5, 128);
  }

  // Chooses the menu row (or sends the command) with script working the
  // dialog; the dialog's template name as the editor asked for it.
  std::string Run(UINT command, std::function<void(HWND)> script) {
    ModalResponder::Get().DriveNextDialog(std::move(script));
    if (!Choose(command)) SendMessage(frame()->HWindow, WM_COMMAND, command, 0);
    ProcessMessages();
    const auto shown = ModalResponder::Get().TakeDialogs();
    return shown.empty() ? std::string() : shown.front().request.templateName;
  }
};

}  // namespace editor::testing
