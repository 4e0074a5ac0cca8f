// The one-line "EDIT" class: the text, its case and limit, the caret and
// the selection by keyboard and mouse, and its notifications.
#include "winapi/controls_base.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "winapi/controls_drawing.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/text_encoding.h"
#include "winapi/window.h"

namespace platform::winapi {

namespace {

// Per-window state, attached as the window's extra on WM_NCCREATE; until then EditOf gives null,
// which is why each handler tests s. anchor, caret and first are byte offsets into the text, so a
// selection runs from min(anchor, caret) to max(anchor, caret) whichever way it was made.
struct EditState : Base {
  int anchor = 0;  // where the selection started
  int caret = 0;   // the other end of the selection, where the caret is
  int first = 0;   // the first character shown
  // A byte count, checked only by ReplaceSelection; WM_SETTEXT stores any length, and lowering the
  // limit leaves a longer text as it is.
  int limit = 30000;
  // Set by every successful ReplaceSelection, cleared by WM_SETTEXT, and set either way by
  // EM_SETMODIFY.
  bool modified = false;
  bool focused = false;
  // True from a left press until the button goes up or the focus leaves; while true, mouse moves
  // drag the caret end of the selection.
  bool tracking = false;
  // Blocks typing, Backspace and Delete, and hides the caret bar; selecting and copying positions
  // still work.
  bool readOnly = false;
};

EditState* EditOf(HWND h) { return winapi::ExtraOf<EditState>(h); }

// The case styles change ASCII letters only: the bytes of a UTF-8
// character stay as they are, whatever the user's locale.
std::string Cased(HWND h, std::string t) {
  // Uppercase wins when both case styles are set. For example, "aé" under ES_UPPERCASE becomes "A"
  // followed by the two bytes of é unchanged.
  const DWORD style = StyleOf(h);
  for (char& c : t) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) continue;
    if (style & ES_UPPERCASE) c = char(std::toupper(b));
    else if (style & ES_LOWERCASE) c = char(std::tolower(b));
  }
  return t;
}

// The caret moves, and Backspace and Delete take, whole characters: a UTF-8
// sequence is one (winapi/text_encoding.h).
int NextChar(const std::string& t, int at) {
  // At or past the end the answer stays at the text's size, so repeated Right presses stop there.
  // Example: at 0 in "éa", where é is two bytes, gives 2.
  return at >= int(t.size()) ? int(t.size()) : at + int(Utf8SequenceLength(t, std::size_t(at)));
}
// UTF-8 cannot be walked backwards here, so the starts are found going forward from 0 and the last
// one before at wins. Example: "aé" with at 3 visits 0 and 1 and returns 1; at 0 returns 0.
int PreviousChar(const std::string& t, int at) {
  int start = 0;
  for (int p = 0; p < at; p = NextChar(t, p)) start = p;
  return start;
}

// Pixel width of bytes [from, to); zero for an empty or reversed range. Only the low 16 bits of
// the extent are used.
int TextWidth(HDC dc, const std::string& t, int from, int to) {
  if (to <= from) return 0;
  return LOWORD(GetTextExtent(dc, t.data() + from, to - from));
}

// Where the shown text starts (x of character `first`).
int EditOrigin(HWND h, HDC dc, const EditState& s) {
  const std::string& t = TextOf(h);
  const RECT r = ClientOf(h);
  const int width = r.right - 4;
  const int whole = TextWidth(dc, t, 0, int(t.size()));
  const DWORD align = StyleOf(h) & 0x3;
  if (s.first == 0 && whole <= width) {
    if (align == ES_CENTER) return 2 + (width - whole) / 2;
    if (align == ES_RIGHT) return 2 + width - whole;
  }
  return 2;
}

// first only moves left when the caret is before it, and only moves right as far as the caret
// needs. Must run before painting, since PaintEdit trusts first.
void EnsureCaretVisible(HWND h, HDC dc, EditState& s) {
  const std::string& t = TextOf(h);
  const int width = std::max(ClientOf(h).right - 5, 1);
  s.first = std::clamp(s.first, 0, int(t.size()));
  if (s.caret < s.first) s.first = s.caret;
  // The earliest start that still shows the caret, found walking back from
  // the caret: a long text costs no more than the part that is shown (and
  // never meets a width too large for the extent's 16 bits).
  int from = s.caret;
  while (from > s.first && TextWidth(dc, t, PreviousChar(t, from), s.caret) <= width) from = PreviousChar(t, from);
  s.first = from;
}

void PaintEdit(HWND h, ControlDC& c) {
  EditState* s = EditOf(h);
  if (!s) return;
  HDC dc = c.dc;
  const RECT r = ClientOf(h);
  FillRect(dc, &r, c.brush);
  const std::string& t = TextOf(h);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // Centres one line of the font in the box; a font taller than the box starts at the top rather
  // than above it.
  const int y = std::max(0, (r.bottom - tm.tmHeight) / 2);
  const int x0 = EditOrigin(h, dc, *s);
  const int lo = std::min(s->anchor, s->caret), hi = std::max(s->anchor, s->caret);
  const bool showSel = (s->focused || (StyleOf(h) & ES_NOHIDESEL)) && lo < hi;
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  const int n = int(t.size());
  int x = x0;
  auto run = [&](int from, int to, bool selected) {
    if (to <= from) return;
    const int wdt = TextWidth(dc, t, from, to);
    if (selected) {
      winapi::Fill(dc, {x, y, x + wdt, y + tm.tmHeight}, GetSysColor(COLOR_HIGHLIGHT));
      const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOut(dc, x, y, t.data() + from, to - from);
      SetTextColor(dc, old);
    } else {
      TextOut(dc, x, y, t.data() + from, to - from);
    }
    x += wdt;
  };
  // Clamped so a first past the end of the text draws nothing instead of reading beyond the
  // string.
  const int from = std::min(s->first, n);
  if (showSel) {
    // The three runs are cut at first, so the part of a selection scrolled off the left is
    // skipped. Example: first 5, selection 2..8 in 10 bytes draws nothing, then 5..8 highlighted,
    // then 8..10; x moves on by each run's width, so the runs abut.
    run(from, std::max(from, lo), false);
    run(std::max(from, lo), hi, true);
    run(std::max(from, hi), n, false);
  } else {
    run(from, n, false);
  }
  if (s->focused && !s->readOnly) {
    // The caret is a 1-pixel bar at the width of the text from first to the caret; a caret before
    // first would sit at the origin.
    const int cx = x0 + TextWidth(dc, t, from, std::max(s->caret, from));
    winapi::Fill(dc, {cx, y, cx + 1, y + tm.tmHeight}, GetSysColor(COLOR_WINDOWTEXT));
  }
}

// Every repaint first brings the caret into view, so any handler that moves the caret only has to
// call this.
void RepaintEdit(HWND h) {
  PaintNow(h, [](HWND x, ControlDC& c) {
    if (EditState* s = EditOf(x)) EnsureCaretVisible(x, c.dc, *s);
    PaintEdit(x, c);
  });
}

// After a change of the text: the notifications around the new picture.
void EditChanged(HWND h) {
  // EN_UPDATE comes before the new picture and EN_CHANGE after it. The parent may destroy the
  // control while handling EN_UPDATE, hence the IsWindow test.
  Notify(h, EN_UPDATE);
  if (!IsWindow(h)) return;
  RepaintEdit(h);
  Notify(h, EN_CHANGE);
}

// Replaces the selection with text as the user would; false when it would
// pass the limit.
bool ReplaceSelection(HWND h, EditState& s, const std::string& text) {
  std::string& t = TextOf(h);
  const int lo = std::min(s.anchor, s.caret), hi = std::max(s.anchor, s.caret);
  const std::string add = Cased(h, text);
  if (int(t.size()) - (hi - lo) + int(add.size()) > s.limit) {
    Notify(h, EN_MAXTEXT);
    return false;
  }
  t.replace(std::size_t(lo), std::size_t(hi - lo), add);
  s.anchor = s.caret = lo + int(add.size());
  s.modified = true;
  return true;
}

// Returns the character boundary nearest to x, testing every boundary from first to the end of the
// text; on a tie the earlier one wins. A point left of the text gives first.
int EditCharAt(HWND h, EditState& s, int x) {
  ControlDC c(h, false);
  const std::string& t = TextOf(h);
  const int x0 = EditOrigin(h, c.dc, s);
  int best = s.first, bestDist = 1 << 30;
  for (int i = s.first;; i = NextChar(t, i)) {
    const int d = std::abs(x0 + TextWidth(c.dc, t, s.first, i) - x);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
    if (i >= int(t.size())) break;
  }
  return best;
}

}  // namespace

LRESULT CALLBACK EditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  EditState* s = EditOf(h);
  switch (m) {
    case WM_NCCREATE: {
      auto state = std::make_unique<EditState>();
      // The style only sets the initial value; EM_SETREADONLY changes it later.
      state->readOnly = (StyleOf(h) & ES_READONLY) != 0;
      winapi::Find(h)->extra = std::move(state);
      // Text given at creation gets the case style too.
      TextOf(h) = Cased(h, TextOf(h));
      return DefWindowProc(h, m, w, l);
    }
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintEdit(x); });
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // While the combo's list is dropped, the dialog leaves every key to this control, so Up,
      // Down, Enter, Escape and F4 reach WM_KEYDOWN and go on to the combo.
      if (ComboParent(h) && ComboDropped(GetParent(h))) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETTEXT:
      if (!s) return DefWindowProc(h, m, w, l);
      // A null string clears the text. Scroll and selection go back to the start, and the text
      // counts as unmodified.
      TextOf(h) = Cased(h, l ? reinterpret_cast<LPCSTR>(l) : "");
      s->anchor = s->caret = s->first = 0;
      s->modified = false;
      EditChanged(h);
      return TRUE;
    case EM_GETSEL:
      if (!s) return 0;
      // Start is in the low word and end in the high word, with start never greater than end.
      return MAKELONG(WORD(std::min(s->anchor, s->caret)), WORD(std::max(s->anchor, s->caret)));
    case EM_SETSEL:
      if (s) {
        const int n = int(TextOf(h).size());
        const int start = int(w), end = int(l);
        // A negative start collapses the selection onto the caret. A negative end means the end of
        // the text. Example: (2, -1) in 10 bytes selects 2..10 with the caret at 10. A start after
        // the end leaves the caret at the start of the text.
        if (start < 0) {
          s->anchor = s->caret;
        } else {
          s->anchor = std::clamp(start, 0, n);
          s->caret = end < 0 ? n : std::clamp(end, 0, n);
        }
        RepaintEdit(h);
      }
      return 0;
    case EM_REPLACESEL:
      if (s && ReplaceSelection(h, *s, l ? reinterpret_cast<LPCSTR>(l) : "")) EditChanged(h);
      return 0;
    case EM_LIMITTEXT:
      // Zero restores the default; larger values are capped so they fit an int.
      if (s) s->limit = w ? int(std::min<WPARAM>(w, 0x7FFFFFFE)) : 30000;
      return 0;
    case EM_GETMODIFY: return s && s->modified;
    case EM_SETMODIFY:
      if (s) s->modified = w != 0;
      return 0;
    case EM_SETREADONLY:
      if (s) s->readOnly = w != 0;
      return TRUE;
    // There is one line, so any line index is ignored and the length is the whole text's size in
    // bytes.
    case EM_GETLINECOUNT: return 1;
    case EM_LINELENGTH: return LRESULT(TextOf(h).size());
    case WM_CHAR: {
      if (!s || s->readOnly) return 0;
      const unsigned char ch = static_cast<unsigned char>(w);
      // Backspace with no selection first selects the character before the caret, then deletes it
      // like a selection. Other control bytes are ignored. Each WM_CHAR inserts one byte.
      if (ch == 8) {
        if (s->anchor == s->caret && s->caret > 0) s->anchor = PreviousChar(TextOf(h), s->caret);
        if (s->anchor != s->caret && ReplaceSelection(h, *s, "")) EditChanged(h);
      } else if (ch >= 32) {
        if (ReplaceSelection(h, *s, std::string(1, char(ch)))) EditChanged(h);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      if (!s) return 0;
      // Inside a combo box these keys belong to the combo and get its answer.
      if (ComboParent(h) && (w == WPARAM(VK_UP) || w == WPARAM(VK_DOWN) || w == WPARAM(VK_RETURN) ||
                             w == WPARAM(VK_ESCAPE) || w == WPARAM(VK_F4)))
        return SendMessage(GetParent(h), m, w, l);
      const int n = int(TextOf(h).size());
      const bool shift = ShiftDown();
      int to = s->caret;
      switch (w) {
        case VK_LEFT:
          // Without Shift, an existing selection collapses to its left end instead of moving
          // further; with Shift or no selection, the caret steps one character.
          to = (!shift && s->anchor != s->caret) ? std::min(s->anchor, s->caret) : PreviousChar(TextOf(h), s->caret);
          break;
        case VK_RIGHT:
          to = (!shift && s->anchor != s->caret) ? std::max(s->anchor, s->caret) : NextChar(TextOf(h), s->caret);
          break;
        case VK_HOME: to = 0; break;
        case VK_END: to = n; break;
        case VK_DELETE:
          // Delete arrives here and not as WM_CHAR, so read-only is tested again.
          if (s->readOnly) return 0;
          if (s->anchor == s->caret && s->caret < n) s->caret = NextChar(TextOf(h), s->caret);
          if (s->anchor != s->caret && ReplaceSelection(h, *s, "")) EditChanged(h);
          return 0;
        default: return DefWindowProc(h, m, w, l);
      }
      // Holding Shift keeps the anchor, which extends the selection to the new caret.
      s->caret = to;
      if (!shift) s->anchor = to;
      RepaintEdit(h);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (!s) return 0;
      // Taking the focus runs WM_SETFOCUS and notifies the parent, which may drop the state, so
      // the state is looked up again.
      if (GetFocus() != h) SetFocus(h);
      if (!(s = EditOf(h))) return 0;
      // A Shift-click extends the selection from the old anchor.
      s->caret = EditCharAt(h, *s, MouseX(l));
      if (!ShiftDown()) s->anchor = s->caret;
      s->tracking = true;
      // With the capture, moves outside the box still drag the selection.
      winapi::SetCapture(h);
      RepaintEdit(h);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (s) {
        // A double click selects the whole text, not a word.
        s->anchor = 0;
        s->caret = int(TextOf(h).size());
        RepaintEdit(h);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->tracking) {
        s->caret = EditCharAt(h, *s, MouseX(l));
        RepaintEdit(h);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && s->tracking) {
        s->tracking = false;
        winapi::ReleaseCapture();
      }
      return 0;
    case WM_SETFOCUS:
      if (s) {
        s->focused = true;
        RepaintEdit(h);
        Notify(h, EN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS:
      if (s) {
        s->focused = false;
        // Losing the focus mid-drag ends the drag and gives the capture back.
        if (s->tracking) winapi::ReleaseCapture();
        s->tracking = false;
        RepaintEdit(h);
        Notify(h, EN_KILLFOCUS);
      }
      return 0;
    // The text is grey while the control is disabled, so any change of state needs a new picture.
    case WM_ENABLE: RepaintEdit(h); return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

}  // namespace platform::winapi
