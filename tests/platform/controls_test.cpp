// The system's controls under sequences of messages and input, as dialogs
// and panels drive them: typed text, the selection and the text limit of
// edits, the prefix search and selection of list boxes, the choice of combo
// boxes, and the codes a scroll bar sends for paging, holding, dragging and
// the end of an action.  Each table row plays its steps on a fresh control
// in a window that records what reaches it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "testing/desktop.h"
#include "window_test_support.h"
#include "winapi/controls.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"

namespace {

using namespace testsupport;
using platform::testing::Mouse;

// One thing done to the control under test: a message sent to it, text
// typed or a key pressed while it has the focus (KeyDown: held, without its
// release), the mouse at a point of its client area (or of its part with
// that child id), or time passing.
struct Step {
  // Each kind is played differently by Play: Send is a SendMessage to the control; Chars and Key
  // go in as keyboard input at the top window; KeyDown is Key without the release; the four mouse
  // kinds are mouse input at a point; Wait only moves the test clock.
  enum Kind { Send, Chars, Key, KeyDown, Press, Move, Release, DoubleClick, Wait } kind = Send;
  UINT message = 0;
  WPARAM w = 0;
  LPARAM l = 0;
  std::string text;  // Send: the string lParam points at (when set); Chars: what is typed
  int vk = 0;
  bool shift = false, alt = false;
  // x and y are client coordinates of the control, or, when part is nonzero, of its child with
  // that id; Play maps them into the top window's client area.
  int x = 0, y = 0, part = 0;
  // How far a Wait step moves the test clock, in milliseconds.
  DWORD ms = 0;
};

// A Send step: its lParam is l only while text stays empty, which is why the text-carrying variant
// is a separate helper.
Step Msg(UINT m, WPARAM w = 0, LPARAM l = 0) {
  Step s;
  s.message = m;
  s.w = w;
  s.l = l;
  return s;
}
// The text's characters become the lParam when the step is played; the pointer stays valid because
// the step vector lives until Play returns.
Step MsgText(UINT m, WPARAM w, std::string text) {
  Step s = Msg(m, w);
  s.text = std::move(text);
  return s;
}
Step Chars(std::string text) {
  Step s;
  s.kind = Step::Chars;
  s.text = std::move(text);
  return s;
}
// The kind parameter lets HeldKey reuse this builder for a press that is never released.
Step Key(int vk, bool shift = false, bool alt = false, Step::Kind kind = Step::Key) {
  Step s;
  s.kind = kind;
  s.vk = vk;
  s.shift = shift;
  s.alt = alt;
  return s;
}
// Shift is set only in the step; Play passes it through to KeyAt with the key.
Step ShiftKey(int vk) { return Key(vk, true); }
Step AltKey(int vk) { return Key(vk, false, true); }
Step HeldKey(int vk) { return Key(vk, false, false, Step::KeyDown); }
Step MouseStep(Step::Kind kind, int x, int y, int part) {
  Step s;
  s.kind = kind;
  s.x = x;
  s.y = y;
  s.part = part;
  return s;
}
// part 0 means the control itself; a nonzero part aims at its child with that id, such as a simple
// combo box's list.
Step Press(int x, int y, int part = 0) { return MouseStep(Step::Press, x, y, part); }
Step MoveTo(int x, int y) { return MouseStep(Step::Move, x, y, 0); }
Step Release(int x, int y, int part = 0) { return MouseStep(Step::Release, x, y, part); }
Step DoubleClick(int x, int y, int part = 0) { return MouseStep(Step::DoubleClick, x, y, part); }
Step Wait(DWORD ms) {
  Step s;
  s.kind = Step::Wait;
  s.ms = ms;
  return s;
}

// Each test gets a new 500 by 400 top window from MakeTop, and the log is emptied before and
// after, so one test never sees another's messages.
class ControlSequences : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    top = MakeTop(500, 400);
  }
  void TearDown() override { Log().clear(); }

  // The child sits at (10, 10) in the top window with the id kId, which is what Notifications
  // filters on; on failure EXPECT_TRUE records it but the null handle is still returned.
  HWND Make(const char* cls, DWORD style, int w, int h) {
    HWND c = CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, top,
                          reinterpret_cast<HMENU>(std::uintptr_t(kId)), nullptr, nullptr);
    EXPECT_TRUE(c);
    return c;
  }

  // Gives the control the focus, forgets what came before and plays the
  // steps; the answer to the last message sent.
  LRESULT Play(HWND control, const std::vector<Step>& steps) {
    // Keys are handed to the top window, so the control must hold the focus first; the log is
    // cleared after the focus settles so notifications caused by the focus change are not counted
    // in a row's expected codes.
    SetFocus(control);
    platform::testing::ProcessMessages();
    Log().clear();
    LRESULT last = 0;
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::Send:
          // Each Send overwrites last, so only the final Send's answer is returned; steps of other
          // kinds leave it alone.
          last = SendMessage(control, s.message, s.w, s.text.empty() ? s.l : reinterpret_cast<LPARAM>(s.text.c_str()));
          break;
        case Step::Chars:
          // Each byte becomes one keystroke: a letter's key code is its upper-case form, with
          // shift only for an upper-case letter, so 'b' is key 'B' unshifted and 'B' is key 'B'
          // shifted; '\b' goes in as key 8, which is VK_BACK, and bytes of a UTF-8 character go in
          // one by one under their own values.
          for (char c : s.text) {
            const unsigned char u = static_cast<unsigned char>(c);
            const int vk = std::isalpha(u) ? std::toupper(u) : u;
            platform::testing::KeyAt(top, vk, std::isupper(u) != 0, false, false, std::string(1, c));
          }
          break;
        case Step::Key:
        case Step::KeyDown:
          // The last argument is true only for Key, so a KeyDown step leaves the key held and a
          // following step repeats it.
          platform::testing::KeyAt(top, s.vk, s.shift, false, s.alt, "", s.kind == Step::Key);
          break;
        case Step::Press:
        case Step::Move:
        case Step::Release:
        case Step::DoubleClick: {
          // The point is taken from the target's client area through screen coordinates into the
          // top window's, because MouseAt is given the top window; a part id resolves through
          // GetDlgItem on the control.
          HWND target = s.part ? GetDlgItem(control, s.part) : control;
          POINT p{s.x, s.y};
          ClientToScreen(target, &p);
          ScreenToClient(top, &p);
          const Mouse kind = s.kind == Step::Press   ? Mouse::Down
                             : s.kind == Step::Move  ? Mouse::Move
                             : s.kind == Step::Release ? Mouse::Up
                                                     : Mouse::DoubleClick;
          platform::testing::MouseAt(top, p.x, p.y, kind);
          break;
        }
        // Only the test clock moves here; timers that fall due, such as a scroll bar's repeat, run
        // in the ProcessMessages that follows.
        case Step::Wait: platform::testing::AdvanceTime(s.ms); break;
      }
      // Messages are drained after every step, so posted messages and notifications land before
      // the next step is played.
      platform::testing::ProcessMessages();
    }
    return last;
  }

  // The notification codes of the control under test, in order.
  std::vector<int> Notifications() const {
    // Only WM_COMMAND from id kId counts: the low word of wParam is the sender's id and the high
    // word its notification code, so commands from other windows are dropped.
    std::vector<int> codes;
    for (const Logged& l : Got(top, WM_COMMAND))
      if (LOWORD(l.wParam) == kId) codes.push_back(HIWORD(l.wParam));
    return codes;
  }

  // One extra character is allocated for the terminator GetWindowText writes; the string is then
  // cut to the count it reports as copied.
  static std::string TextOf(HWND h) {
    std::string text(std::size_t(GetWindowTextLength(h)) + 1, '\0');
    text.resize(std::size_t(GetWindowText(h, text.data(), int(text.size()))));
    return text;
  }

  // The child id every control under test gets; any value distinct from the top window's other
  // children would serve.
  static constexpr int kId = 42;
  HWND top = nullptr;
};

// ---- Edits -------------------------------------------------------------------

constexpr int U = EN_UPDATE, C = EN_CHANGE, MAX = EN_MAXTEXT;

// Each row: the style added to WS_BORDER, the starting text, the steps, then the expected text,
// selection ends, notification codes and modify flag.
TEST_F(ControlSequences, EditsTypeSelectAndKeepTheirLimit) {
  // Exactly 30000 characters, the default limit, so the row that restores it can fill the edit to
  // the last place and show that one more typed character only gives EN_MAXTEXT.
  const std::string full(30000, 'a');
  const struct Case {
    const char* what;
    DWORD style;
    const char* initial;
    std::vector<Step> steps;
    std::string text;
    int selStart, selEnd;
    std::vector<int> notes;
    bool modified;
  } cases[] = {
      {"typing inserts at the caret", 0, "", {Chars("abc")}, "abc", 3, 3, {U, C, U, C, U, C}, true},
      {"typing replaces the selection", 0, "hello", {Msg(EM_SETSEL, 1, 4), Chars("E")}, "hEo", 2, 2, {U, C}, true},
      {"backspace takes the character before the caret, then the selection",
       0, "abcd", {Key(VK_END), Chars("\b"), ShiftKey(VK_HOME), Chars("\b")}, "", 0, 0, {U, C, U, C}, true},
      {"delete takes the character after the caret, nothing at the end",
       0, "abc", {Key(VK_HOME), Key(VK_DELETE), Key(VK_END), Key(VK_DELETE)}, "bc", 2, 2, {U, C}, true},
      {"shift and an arrow extend the selection from the caret",
       0, "abcd", {Key(VK_END), ShiftKey(VK_LEFT), ShiftKey(VK_LEFT)}, "abcd", 2, 4, {}, false},
      {"a plain left arrow collapses the selection to its start",
       0, "abcd", {Key(VK_END), ShiftKey(VK_LEFT), ShiftKey(VK_LEFT), Key(VK_LEFT)}, "abcd", 2, 2, {}, false},
      {"a plain right arrow collapses the selection to its end",
       0, "abcd", {ShiftKey(VK_RIGHT), ShiftKey(VK_RIGHT), Key(VK_RIGHT)}, "abcd", 2, 2, {}, false},
      {"EM_SETSEL clamps to the text", 0, "abcdef", {Msg(EM_SETSEL, 2, 99)}, "abcdef", 2, 6, {}, false},
      {"EM_SETSEL to -1 ends at the text's end", 0, "abcdef", {Msg(EM_SETSEL, 0, LPARAM(-1))}, "abcdef", 0, 6, {},
       false},
      {"EM_SETSEL from -1 drops the selection at the caret",
       0, "abcdef", {Msg(EM_SETSEL, 0, LPARAM(-1)), Msg(EM_SETSEL, WPARAM(-1), 0)}, "abcdef", 6, 6, {}, false},
      {"EM_GETSEL gives the ends in order", 0, "abcdef", {Msg(EM_SETSEL, 4, 1)}, "abcdef", 1, 4, {}, false},
      {"the limit stops typing and says so", 0, "", {Msg(EM_LIMITTEXT, 3), Chars("abcde")}, "abc", 3, 3,
       {U, C, U, C, U, C, MAX, MAX}, true},
      {"a replaced selection makes room under the limit",
       0, "abc", {Msg(EM_LIMITTEXT, 3), Msg(EM_SETSEL, 0, 2), Chars("xy")}, "xyc", 2, 2, {U, C, U, C}, true},
      {"the program's own text passes the limit, typing does not",
       0, "", {Msg(EM_LIMITTEXT, 3), MsgText(WM_SETTEXT, 0, "abcdef"), Key(VK_END), Chars("g")}, "abcdef", 6, 6,
       {U, C, MAX}, false},
      {"EM_REPLACESEL past the limit changes nothing",
       0, "ab", {Msg(EM_LIMITTEXT, 4), Key(VK_END), MsgText(EM_REPLACESEL, 0, "xyz")}, "ab", 2, 2, {MAX}, false},
      {"EM_REPLACESEL within the limit replaces the selection",
       0, "abcd", {Msg(EM_SETSEL, 1, 3), MsgText(EM_REPLACESEL, 0, "XYZ")}, "aXYZd", 4, 4, {U, C}, true},
      {"limit 0 is the default of 30000",
       0, "", {Msg(EM_LIMITTEXT, 5), Msg(EM_LIMITTEXT, 0), MsgText(EM_REPLACESEL, 0, full), Chars("b")}, full, 30000,
       30000, {U, C, MAX}, true},
      {"an upper-case edit turns typed text up", ES_UPPERCASE, "c:\\", {Key(VK_END), Chars("ab1")}, "C:\\AB1", 6, 6,
       {U, C, U, C, U, C}, true},
      {"a lower-case edit turns the program's text down", ES_LOWERCASE, "", {MsgText(WM_SETTEXT, 0, "MiXeD")},
       "mixed", 0, 0, {U, C}, false},
      {"a read-only edit keeps its text", ES_READONLY, "abc", {Chars("x\b"), Key(VK_DELETE)}, "abc", 0, 0, {}, false},
      {"EM_SETREADONLY off lets typing in", ES_READONLY, "abc", {Msg(EM_SETREADONLY, 0), Key(VK_END), Chars("d")},
       "abcd", 4, 4, {U, C}, true},
      {"control characters are not text", 0, "abc", {Chars("\t\x1b")}, "abc", 0, 0, {}, false},
      {"a new text from the program is not a user's change", 0, "", {Chars("ab"), MsgText(WM_SETTEXT, 0, "xy")},
       "xy", 0, 0, {U, C, U, C, U, C}, false},
      {"a double click selects the whole text", 0, "abc def", {DoubleClick(3, 5)}, "abc def", 0, 7, {},
       false},
      // A UTF-8 character (a host name's "é", "€") is one character.
      {"the arrows cross a UTF-8 character whole", 0, "a\xC3\xA9z",
       {Key(VK_HOME), Key(VK_RIGHT), ShiftKey(VK_RIGHT)}, "a\xC3\xA9z", 1, 3, {}, false},
      {"the left arrow steps back over a UTF-8 character whole", 0, "\xE2\x82\xAC",
       {Key(VK_END), Key(VK_LEFT)}, "\xE2\x82\xAC", 0, 0, {}, false},
      {"backspace takes a UTF-8 character whole", 0, "a\xC3\xA9", {Key(VK_END), Chars("\b")}, "a", 1, 1, {U, C},
       true},
      {"delete takes a UTF-8 character whole", 0, "\xE2\x82\xAC" "b", {Key(VK_HOME), Key(VK_DELETE)}, "b", 0, 0,
       {U, C}, true},
      {"typed UTF-8 keeps its bytes in an upper-case edit", ES_UPPERCASE, "", {Chars("\xC3\xA9" "a")},
       "\xC3\xA9" "A", 3, 3, {U, C, U, C, U, C}, true},
  };
  // For the limit row, limit 3 and typing "abcde": a, b and c each give EN_UPDATE and EN_CHANGE,
  // then d and e each give only EN_MAXTEXT, which is the expected U, C, U, C, U, C, MAX, MAX.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND edit = Make("EDIT", WS_BORDER | c.style, 200, 24);
    // The starting text is set before Play, which clears the log after taking the focus, so this
    // text's own notifications never enter the expected codes.
    SetWindowText(edit, c.initial);
    Play(edit, c.steps);
    EXPECT_EQ(TextOf(edit), c.text);
    // EM_GETSEL packs the selection's start in the low word and its end in the high word; the rows
    // expect them in order even after EM_SETSEL 4, 1.
    const LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(sel), c.selStart);
    EXPECT_EQ(HIWORD(sel), c.selEnd);
    EXPECT_EQ(Notifications(), c.notes);
    // The flag is expected set only after typing or EM_REPLACESEL changes the text; rows where the
    // last change is WM_SETTEXT expect it clear.
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0) != 0, c.modified);
    DestroyWindow(edit);
  }
}

// A text far wider than the edit, with the caret at its end: the end is
// what shows, however long the text (its blank tail leaves no ink beside
// the caret).
TEST_F(ControlSequences, ALongEditTextShowsTheEndWhereTheCaretIs) {
  HWND edit = Make("EDIT", WS_BORDER, 200, 24);
  // 29940 letters and 60 blanks make exactly 30000 characters, the default limit, so the whole
  // text fits in one EM_REPLACESEL.
  const std::string text = std::string(29940, 'a') + std::string(60, ' ');
  // A limit of 0 restores the default of 30000, as the edit table's limit row also checks.
  SendMessage(edit, EM_LIMITTEXT, 0, 0);
  // The replacement leaves the caret after the last blank, so the visible part should be the blank
  // tail.
  Play(edit, {MsgText(EM_REPLACESEL, 0, text)});
  ASSERT_EQ(GetWindowTextLength(edit), 30000);
  HDC dc = GetDC(edit);
  int ink = 0;
  // Pure black pixels are counted over the left part of the client area; any letter of the text
  // showing there would add to the count.
  for (int x = 2; x < 150; ++x)
    for (int y = 0; y < 20; ++y) ink += GetPixel(dc, x, y) == RGB(0, 0, 0);
  ReleaseDC(edit, dc);
  EXPECT_EQ(ink, 0);
}

// ---- List boxes --------------------------------------------------------------

constexpr int SEL = LBN_SELCHANGE, DBL = LBN_DBLCLK;
// Eight items with mixed case, where "Banana" and "blue" share the first letter, so case-blind
// prefix search and wrapping can be seen; with five rows showing, the last page starts at index 3.
const std::vector<std::string> kFruit = {"apple", "Banana", "blue", "cherry", "date", "elder", "fig", "grape"};

TEST_F(ControlSequences, ListBoxesFindByPrefixAndSelectAsTheUserAndTheProgramAsk) {
  // The list shows five whole rows of its eight items.
  HWND probe = Make("LISTBOX", 0, 100, 100);
  // A throwaway list box measures the row height so the real list can be sized to exactly five
  // whole rows.
  const int ih = int(SendMessage(probe, LB_GETITEMHEIGHT, 0, 0));
  DestroyWindow(probe);
  ASSERT_GT(ih, 0);
  // The y of the middle of visible row i; with a row height of 16, row(2) is 40.
  auto row = [ih](int i) { return i * ih + ih / 2; };
  const struct Case {
    const char* what;
    DWORD style;
    std::vector<Step> steps;
    // sel and top are the expected current selection (-1 for none) and top index; after is the
    // item list once the steps have run.
    LRESULT result;  // of the last message sent
    int sel, top;
    std::vector<int> notes;
    std::vector<std::string> after;
  } cases[] = {
      {"a character picks the first item it starts", LBS_NOTIFY, {Chars("b")}, 0, 1, 0, {SEL}, kFruit},
      {"the same character again moves on, whatever the case", LBS_NOTIFY, {Chars("bB")}, 0, 2, 0, {SEL, SEL},
       kFruit},
      {"and wraps round to the first again", LBS_NOTIFY, {Chars("bbb")}, 0, 1, 0, {SEL, SEL, SEL}, kFruit},
      {"a character that starts no item keeps the selection", LBS_NOTIFY, {Msg(LB_SETCURSEL, 3), Chars("z")}, 3, 3,
       0, {}, kFruit},
      {"a character far down scrolls the item into view", LBS_NOTIFY, {Chars("g")}, 0, 7, 3, {SEL}, kFruit},
      {"Down with nothing selected takes the first item", LBS_NOTIFY, {Key(VK_DOWN)}, 0, 0, 0, {SEL}, kFruit},
      {"End takes the last item and shows it at the bottom", LBS_NOTIFY, {Key(VK_END)}, 0, 7, 3, {SEL}, kFruit},
      {"Page Down moves a page less one, then stops at the end", LBS_NOTIFY,
       {Key(VK_DOWN), Key(VK_NEXT), Key(VK_NEXT)}, 0, 7, 3, {SEL, SEL, SEL}, kFruit},
      {"Page Up from the end moves a page less one", LBS_NOTIFY, {Key(VK_END), Key(VK_PRIOR)}, 0, 3, 3, {SEL, SEL},
       kFruit},
      {"a click selects the item under it", LBS_NOTIFY, {Press(20, row(2)), Release(20, row(2))}, 0, 2, 0, {SEL},
       kFruit},
      {"a double click tells the parent", LBS_NOTIFY,
       {Press(20, row(1)), Release(20, row(1)), DoubleClick(20, row(1)), Release(20, row(1))}, 0, 1, 0, {SEL, DBL},
       kFruit},
      {"without LBS_NOTIFY the user's choice tells nobody", 0, {Chars("c"), Key(VK_DOWN)}, 0, 4, 0, {}, kFruit},
      {"LB_SETCURSEL scrolls to the item and tells nobody", LBS_NOTIFY, {Msg(LB_SETCURSEL, 6)}, 6, 6, 2, {}, kFruit},
      {"LB_SETCURSEL -1 clears the selection", LBS_NOTIFY, {Msg(LB_SETCURSEL, 2), Msg(LB_SETCURSEL, WPARAM(-1))},
       LB_ERR, -1, 0, {}, kFruit},
      {"LB_FINDSTRING searches after its start", LBS_NOTIFY, {MsgText(LB_FINDSTRING, 1, "b")}, 2, -1, 0, {}, kFruit},
      {"LB_FINDSTRING wraps round past the end", LBS_NOTIFY, {MsgText(LB_FINDSTRING, 2, "B")}, 1, -1, 0, {}, kFruit},
      {"LB_FINDSTRING from the last item starts again at the first", LBS_NOTIFY,
       {MsgText(LB_FINDSTRING, 7, "APPLE")}, 0, -1, 0, {}, kFruit},
      {"LB_FINDSTRING of nothing there", LBS_NOTIFY, {MsgText(LB_FINDSTRING, WPARAM(-1), "kiwi")}, LB_ERR, -1, 0, {},
       kFruit},
      {"LB_FINDSTRINGEXACT wants the whole text", LBS_NOTIFY, {MsgText(LB_FINDSTRINGEXACT, WPARAM(-1), "bl")},
       LB_ERR, -1, 0, {}, kFruit},
      {"LB_FINDSTRINGEXACT ignores the case", LBS_NOTIFY, {MsgText(LB_FINDSTRINGEXACT, WPARAM(-1), "BLUE")}, 2, -1, 0,
       {}, kFruit},
      {"LB_SELECTSTRING selects by prefix and tells nobody", LBS_NOTIFY,
       {MsgText(LB_SELECTSTRING, WPARAM(-1), "ch")}, 3, 3, 0, {}, kFruit},
      {"LB_SELECTSTRING of nothing there keeps the selection", LBS_NOTIFY,
       {Msg(LB_SETCURSEL, 2), MsgText(LB_SELECTSTRING, WPARAM(-1), "x")}, LB_ERR, 2, 0, {}, kFruit},
      {"an item inserted before the selection moves it on", LBS_NOTIFY,
       {Msg(LB_SETCURSEL, 2), MsgText(LB_INSERTSTRING, 0, "aaa")}, 0, 3, 0, {},
       {"aaa", "apple", "Banana", "blue", "cherry", "date", "elder", "fig", "grape"}},
      {"LB_INSERTSTRING past the end fails, -1 appends", LBS_NOTIFY,
       {MsgText(LB_INSERTSTRING, 9, "x"), MsgText(LB_INSERTSTRING, WPARAM(-1), "kiwi")}, 8, -1, 0, {},
       {"apple", "Banana", "blue", "cherry", "date", "elder", "fig", "grape", "kiwi"}},
      {"deleting the selected item leaves nothing selected", LBS_NOTIFY,
       {Msg(LB_SETCURSEL, 2), Msg(LB_DELETESTRING, 2)}, 7, -1, 0, {},
       {"apple", "Banana", "cherry", "date", "elder", "fig", "grape"}},
      {"deleting an item before the selection keeps it on its item", LBS_NOTIFY,
       {Msg(LB_SETCURSEL, 5), Msg(LB_DELETESTRING, 0)}, 7, 4, 1, {},
       {"Banana", "blue", "cherry", "date", "elder", "fig", "grape"}},
      {"LB_SETTOPINDEX stops where the last page starts", LBS_NOTIFY, {Msg(LB_SETTOPINDEX, 99)}, 0, -1, 3, {},
       kFruit},
      {"its scroll bar pages the rows, not the selection", LBS_NOTIFY,
       {Msg(WM_VSCROLL, SB_PAGEDOWN), Msg(WM_VSCROLL, SB_LINEUP)}, 0, -1, 2, {}, kFruit},
      {"LB_RESETCONTENT empties it", LBS_NOTIFY, {Msg(LB_SETCURSEL, 7), Msg(LB_RESETCONTENT)}, 0, -1, 0, {}, {}},
      {"a sorted list sorts without regard to case", LBS_NOTIFY | LBS_SORT,
       {Msg(LB_RESETCONTENT), MsgText(LB_ADDSTRING, 0, "b"), MsgText(LB_ADDSTRING, 0, "A"),
        MsgText(LB_ADDSTRING, 0, "c"), MsgText(LB_ADDSTRING, 0, "a")},
       1, -1, 0, {}, {"A", "a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // WS_VSCROLL is added to every row's style so the scroll rows have a bar to drive.
    HWND list = Make("LISTBOX", WS_BORDER | WS_VSCROLL | c.style, 150, 100);
    RECT outer, client;
    GetWindowRect(list, &outer);
    GetClientRect(list, &client);
    // The height is the frame's share (window height less client height) plus five rows; a
    // 100-pixel window with a 96-pixel client and 16-pixel rows becomes 4 + 80 = 84.
    MoveWindow(list, 10, 10, 150, outer.bottom - outer.top - client.bottom + 5 * ih, TRUE);
    // Inserting at -1 appends, so the items keep kFruit's order, and no notification is logged
    // since Play clears the log afterwards.
    for (const std::string& item : kFruit) SendMessage(list, LB_INSERTSTRING, WPARAM(-1), LPARAM(item.c_str()));
    EXPECT_EQ(Play(list, c.steps), c.result);
    // A row's sel of -1 stands for LB_ERR, what LB_GETCURSEL answers when nothing is selected.
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), c.sel < 0 ? LB_ERR : c.sel);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), c.top);
    EXPECT_EQ(Notifications(), c.notes);
    std::vector<std::string> items;
    // The items are read back one by one with their lengths, so insertions, deletions and sorting
    // can be compared as a whole list.
    for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
      std::string item(std::size_t(SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0)), '\0');
      SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(item.data()));
      items.push_back(item);
    }
    EXPECT_EQ(items, c.after);
    DestroyWindow(list);
  }
}

// ---- Combo boxes -------------------------------------------------------------

TEST_F(ControlSequences, ComboBoxesChooseByKeyboardMouseAndProgram) {
  // Row height for the simple combo box's list, so a click can aim at the middle of its second
  // entry at ih + ih / 2.
  HWND probe = Make("LISTBOX", 0, 100, 100);
  const int ih = int(SendMessage(probe, LB_GETITEMHEIGHT, 0, 0));
  DestroyWindow(probe);
  constexpr int kList = 1000;  // the list box of a simple combo box
  const struct Case {
    const char* what;
    DWORD kind;
    std::vector<Step> steps;
    // sel is the expected current entry (-1 for none); text is the combo box's window text;
    // dropped is whether its list is open at the end.
    LRESULT result;  // of the last message sent
    int sel;
    std::string text;
    bool dropped;
    std::vector<int> notes;
  } cases[] = {
      {"a character picks the first entry it starts", CBS_DROPDOWNLIST, {Chars("b")}, 0, 1, "beta", false,
       {CBN_SELCHANGE}},
      {"the same character again moves on, whatever the case", CBS_DROPDOWNLIST, {Chars("bB")}, 0, 2, "bravo", false,
       {CBN_SELCHANGE, CBN_SELCHANGE}},
      {"a character that starts no entry keeps the choice", CBS_DROPDOWNLIST, {Chars("bz")}, 0, 1, "beta", false,
       {CBN_SELCHANGE}},
      {"Down and Up step through the entries", CBS_DROPDOWNLIST,
       {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_UP)}, 0, 1, "beta", false,
       {CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}},
      {"F4 drops the list, Down moves in it, Enter chooses and closes", CBS_DROPDOWNLIST,
       {Key(VK_F4), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)}, 0, 1, "beta", false,
       {CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}},
      {"Escape closes the list without a choice", CBS_DROPDOWNLIST,
       {Msg(CB_SETCURSEL, 0), Key(VK_F4), Key(VK_DOWN), Key(VK_ESCAPE)}, 0, 0, "alpha", false,
       {CBN_DROPDOWN, CBN_CLOSEUP}},
      {"Alt+Down drops the list", CBS_DROPDOWNLIST, {AltKey(VK_DOWN)}, 0, -1, "", true, {CBN_DROPDOWN}},
      {"F4 again closes it", CBS_DROPDOWNLIST, {Key(VK_F4), Key(VK_F4)}, 0, -1, "", false,
       {CBN_DROPDOWN, CBN_CLOSEUP}},
      {"CB_SHOWDROPDOWN drops it as the user would", CBS_DROPDOWNLIST, {Msg(CB_SHOWDROPDOWN, TRUE)}, TRUE, -1, "",
       true, {CBN_DROPDOWN}},
      {"CB_SETCURSEL shows the entry and tells nobody", CBS_DROPDOWNLIST, {Msg(CB_SETCURSEL, 3)}, 3, 3, "gamma", false,
       {}},
      {"CB_SETCURSEL past the end clears the choice", CBS_DROPDOWNLIST, {Msg(CB_SETCURSEL, 1), Msg(CB_SETCURSEL, 9)},
       CB_ERR, -1, "", false, {}},
      {"CB_SELECTSTRING chooses by prefix, whatever the case", CBS_DROPDOWNLIST,
       {MsgText(CB_SELECTSTRING, WPARAM(-1), "BR")}, 2, 2, "bravo", false, {}},
      {"CB_FINDSTRINGEXACT wants the whole text", CBS_DROPDOWNLIST, {MsgText(CB_FINDSTRINGEXACT, WPARAM(-1), "bet")},
       CB_ERR, -1, "", false, {}},
      {"WM_SETTEXT chooses the entry of exactly that text", CBS_DROPDOWNLIST, {MsgText(WM_SETTEXT, 0, "BETA")}, TRUE,
       1, "beta", false, {}},
      {"WM_SETTEXT of no entry's text fails", CBS_DROPDOWNLIST, {MsgText(WM_SETTEXT, 0, "bet")}, CB_ERR, -1, "",
       false, {}},
      {"an entry inserted before the choice moves it on", CBS_DROPDOWNLIST,
       {Msg(CB_SETCURSEL, 1), MsgText(CB_INSERTSTRING, 0, "aa")}, 0, 2, "beta", false, {}},
      {"deleting the chosen entry leaves none chosen", CBS_DROPDOWNLIST,
       {Msg(CB_SETCURSEL, 1), Msg(CB_DELETESTRING, 1)}, 3, -1, "", false, {}},
      {"typing into a drop-down's edit tells of every change", CBS_DROPDOWN, {Chars("ga")}, 0, -1, "ga", false,
       {CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}},
      {"CB_LIMITTEXT limits what the user types", CBS_DROPDOWN, {Msg(CB_LIMITTEXT, 2), Chars("abc")}, TRUE, -1, "ab",
       false, {CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}},
      {"a chosen entry fills the edit without an edit change", CBS_DROPDOWN, {Msg(CB_SETCURSEL, 2)}, 2, 2, "bravo",
       false, {}},
      {"F4 in the edit drops the list and Enter chooses", CBS_DROPDOWN,
       {Key(VK_F4), Key(VK_DOWN), Key(VK_RETURN)}, 0, 0, "alpha", false,
       {CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}},
      {"a click on a simple combo's list fills its edit", CBS_SIMPLE,
       {Press(10, ih + ih / 2, kList), Release(10, ih + ih / 2, kList)}, 0, 1, "beta", false, {CBN_SELCHANGE}},
      {"a simple combo's edit keeps what is typed", CBS_SIMPLE, {Msg(CB_SETCURSEL, 1), Key(VK_END), Chars("x")}, 1, 1,
       "betax", false, {CBN_EDITUPDATE, CBN_EDITCHANGE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND combo = Make("COMBOBOX", WS_VSCROLL | c.kind, 150, 120);
    // No CBS_SORT is given, so the entries keep indexes 0 to 3 in this order; "beta" and "bravo"
    // share a first letter for the prefix rows.
    for (const char* entry : {"alpha", "beta", "bravo", "gamma"})
      SendMessage(combo, CB_ADDSTRING, 0, LPARAM(entry));
    EXPECT_EQ(Play(combo, c.steps), c.result);
    // A row's sel of -1 stands for CB_ERR.
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), c.sel < 0 ? CB_ERR : c.sel);
    EXPECT_EQ(TextOf(combo), c.text);
    // CB_GETDROPPEDSTATE is nonzero while the drop-down list is open; only the rows that open the
    // list without closing it expect true.
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0, c.dropped);
    EXPECT_EQ(Notifications(), c.notes);
    DestroyWindow(combo);
  }
}

// ---- Scroll bars -------------------------------------------------------------

using Scroll = std::pair<int, int>;  // the code and the thumb position the parent hears
// Short names for the scroll codes so the expected pairs in the table fit on their lines.
constexpr int LU = SB_LINEUP, LD = SB_LINEDOWN, PU = SB_PAGEUP, PD = SB_PAGEDOWN, TT = SB_THUMBTRACK,
              TP = SB_THUMBPOSITION, END = SB_ENDSCROLL;

// The drag row traced: 164 - 18 = 146 pixels of travel cover 100 units, so a move of 20 pixels is
// 13.7 units, giving 63, and a move of 30 pixels is 20.5 units, giving 70; the move off the bar at
// y 30 gives no new position, so nothing is heard for it.
TEST_F(ControlSequences, ScrollBarsPageRepeatDragAndEndEveryAction) {
  // A 200 x 18 bar at 50 of 0 to 100: arrows of 18, an 18-pixel thumb at
  // 18 + 50 * (164 - 18) / 100 = 91.
  const struct Case {
    const char* what;
    bool vertical;
    std::vector<Step> steps;
    LRESULT result;  // of the last message sent
    // The expected position at the end, which stays 50 in every mouse and key row.
    int pos;
    std::vector<Scroll> heard;
  } cases[] = {
      {"the far arrow steps a line, the release ends the action", false, {Press(195, 9), Release(195, 9)}, 0, 50,
       {{LD, 0}, {END, 0}}},
      {"the near arrow steps back", false, {Press(5, 9), Release(5, 9)}, 0, 50, {{LU, 0}, {END, 0}}},
      {"the track before the thumb pages back", false, {Press(40, 9), Release(40, 9)}, 0, 50, {{PU, 0}, {END, 0}}},
      {"the track after the thumb pages on", false, {Press(150, 9), Release(150, 9)}, 0, 50, {{PD, 0}, {END, 0}}},
      {"a held arrow waits 400 ms before it repeats", false, {Press(195, 9), Wait(399), Release(195, 9)}, 0, 50,
       {{LD, 0}, {END, 0}}},
      {"then repeats every 50 ms", false, {Press(195, 9), Wait(400), Wait(100), Release(195, 9)}, 0, 50,
       {{LD, 0}, {LD, 0}, {LD, 0}, {LD, 0}, {END, 0}}},
      {"a held page repeats only while the mouse stays on it", false,
       {Press(150, 9), MoveTo(40, 9), Wait(450), MoveTo(150, 9), Wait(50), Release(150, 9)}, 0, 50,
       {{PD, 0}, {PD, 0}, {END, 0}}},
      {"a thumb drag tracks every new position and drops where released", false,
       {Press(100, 9), MoveTo(120, 9), MoveTo(120, 30), MoveTo(130, 9), Release(130, 60)}, 0, 50,
       {{TT, 63}, {TT, 70}, {TP, 70}, {END, 0}}},
      {"a thumb dragged past either end stops at the range", false,
       {Press(100, 9), MoveTo(400, 9), MoveTo(-100, 9), Release(-100, 9)}, 0, 50,
       {{TT, 100}, {TT, 0}, {TP, 0}, {END, 0}}},
      {"a thumb pressed and released in place drops where it was", false, {Press(100, 9), Release(100, 9)}, 0, 50,
       {{TP, 50}, {END, 0}}},
      {"every key gives its code and its release ends the action", false,
       {Key(VK_NEXT), Key(VK_PRIOR), Key(VK_HOME), Key(VK_END), Key(VK_LEFT), Key(VK_DOWN)}, 0, 50,
       {{PD, 0}, {END, 0}, {PU, 0}, {END, 0}, {SB_TOP, 0}, {END, 0}, {SB_BOTTOM, 0}, {END, 0}, {LU, 0}, {END, 0},
        {LD, 0}, {END, 0}}},
      {"a held key repeats its code and ends once", false, {HeldKey(VK_NEXT), HeldKey(VK_NEXT), Key(VK_NEXT)}, 0, 50,
       {{PD, 0}, {PD, 0}, {PD, 0}, {END, 0}}},
      {"a key the bar has no use for ends nothing", false, {Key('A'), Key(VK_RETURN)}, 0, 50, {}},
      {"a vertical bar steps down from its lower arrow", true, {Press(9, 195), Release(9, 195)}, 0, 50,
       {{LD, 0}, {END, 0}}},
      {"and pages up above its thumb", true, {Press(9, 40), Release(9, 40)}, 0, 50, {{PU, 0}, {END, 0}}},
      {"an empty range pages by the halves of the track", false,
       {Msg(SBM_SETRANGE, 0, 0), Press(60, 9), Release(60, 9), Press(140, 9), Release(140, 9)}, 0, 0,
       {{PU, 0}, {END, 0}, {PD, 0}, {END, 0}}},
      {"SBM_SETPOS answers the old position", false, {Msg(SBM_SETPOS, 70)}, 50, 70, {}},
      {"a new range clamps the position into it", false, {Msg(SBM_SETRANGE, 10, 20), Msg(SBM_SETPOS, 99)}, 20, 20,
       {}},
      {"a range whose end is below its start is empty", false, {Msg(SBM_SETRANGE, 30, 10), Msg(SBM_GETPOS)}, 30, 30,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both orientations are 200 by 18 pixels, so the vertical rows mirror the horizontal
    // coordinates.
    HWND bar = c.vertical ? Make("SCROLLBAR", SBS_VERT, 18, 200) : Make("SCROLLBAR", SBS_HORZ, 200, 18);
    // Every row starts with the thumb at 50 of the default 0 to 100 range.
    SendMessage(bar, SBM_SETPOS, 50, TRUE);
    EXPECT_EQ(Play(bar, c.steps), c.result);
    // The bar only reports codes to its parent; moving the thumb is left to the parent, so the
    // position after the steps is 50 unless a message set it.
    EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), c.pos) << "the bar never moves itself";
    std::vector<Scroll> heard;
    for (const Logged& l : Got(top, c.vertical ? WM_VSCROLL : WM_HSCROLL))
      if (reinterpret_cast<HWND>(l.lParam) == bar) heard.push_back({LOWORD(l.wParam), short(HIWORD(l.wParam))});
    EXPECT_EQ(heard, c.heard);
    // A bar of one orientation must send nothing as the other.
    EXPECT_TRUE(Got(top, c.vertical ? WM_HSCROLL : WM_VSCROLL).empty());
    DestroyWindow(bar);
  }
}

}  // namespace
