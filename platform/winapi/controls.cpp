// The system's control classes: their state, behaviour and drawing (with
// the GDI, into each control's window image).
#include "winapi/controls.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "winapi/controls_drawing.h"
#include "winapi/cursors.h"
#include "winapi/dialogs.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/resources.h"
#include "winapi/text_case.h"
#include "winapi/timers.h"
#include "winapi/window.h"
#include "winapi/window_core.h"

namespace platform::controls {

namespace draw = platform::draw;

namespace {

using core::ExtraOf;

// What every control keeps: its font and whom it notifies (its parent,
// unless a combo box owns it).
struct Base : core::WindowExtra {
  // The font WM_SETFONT gave. While it is null, ControlDC selects the stock system font.
  HFONT font = nullptr;
  // Where Notify sends its WM_COMMAND; null means the parent. Drop points a dropped list's notify
  // at its combo box.
  HWND notify = nullptr;
};

Base* BaseOf(HWND h) { return ExtraOf<Base>(h); }

DWORD StyleOf(HWND h) { return DWORD(GetWindowLong(h, GWL_STYLE)); }

// A reference to the window record's text. For a window that is no longer found, it is a shared
// empty string instead.
std::string& TextOf(HWND h) {
  static std::string none;
  core::WindowRecord* w = core::Find(h);
  return w ? w->text : none;
}

// WM_COMMAND carries the control's ID in the low word, the code in the high word and the control
// in lParam. It is sent, so the receiver runs before Notify returns and may destroy h. This is why
// callers look their state up again after a notification.
void Notify(HWND h, WORD code) {
  const Base* b = BaseOf(h);
  HWND target = b && b->notify ? b->notify : GetParent(h);
  SendMessage(target, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(h)), code), reinterpret_cast<LPARAM>(h));
}

RECT ClientOf(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The coordinates are signed 16-bit values, so a captured mouse left of or above the control gives
// negative numbers, which ListProc's mouse move relies on.
int MouseX(LPARAM l) { return short(LOWORD(std::uintptr_t(l))); }
int MouseY(LPARAM l) { return short(HIWORD(std::uintptr_t(l))); }

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// A window context with the control's font and the parent's colours; the
// brush the parent gave is in `brush`.
struct ControlDC {
  // With askParent false the parent is not asked for colours and brush stays null. The measuring
  // helpers (ItemHeight, EditCharAt) use this so that measuring sends the parent nothing.
  ControlDC(HWND h, bool askParent = true) : hwnd(h), dc(GetDC(h)) {
    const Base* b = BaseOf(h);
    SelectObject(dc, b && b->font ? b->font : GetStockObject(SYSTEM_FONT));
    if (askParent) brush = draw::CtlColor(h, dc);
  }
  // The context is released once, when the object leaves scope; copying is deleted so that no
  // second release can happen.
  ~ControlDC() { ReleaseDC(hwnd, dc); }
  ControlDC(const ControlDC&) = delete;
  ControlDC& operator=(const ControlDC&) = delete;
  HWND hwnd;
  HDC dc;
  HBRUSH brush = nullptr;
};

// Messages every control handles alike. When handled comes back false, the control's own procedure
// carries on with the message.
LRESULT CommonMessage(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) {
  handled = true;
  switch (m) {
    case WM_SETFONT:
      if (Base* b = BaseOf(h)) b->font = reinterpret_cast<HFONT>(w);
      // A nonzero lParam asks for a redraw in the new font.
      if (l) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: {
      const Base* b = BaseOf(h);
      return reinterpret_cast<LRESULT>(b ? b->font : nullptr);
    }
    case WM_ERASEBKGND: return 1;  // every control paints its whole client area
    default: handled = false; return 0;
  }
}

// The client area is drawn again at once (statics change in the middle of
// long handlers, buttons as they are pressed).
template <class PaintFn>
void PaintNow(HWND h, PaintFn paint) {
  // Draws outside WM_PAINT through a window context, then validates the client area so that a
  // pending WM_PAINT does not draw it a second time.
  ControlDC c(h);
  paint(h, c);
  ValidateRect(h, nullptr);
}

template <class PaintFn>
void PaintMessage(HWND h, PaintFn paint) {
  // BeginPaint and EndPaint only take the update region away. The drawing is done afterwards
  // through paint's own context, over the whole client area.
  PAINTSTRUCT ps;
  BeginPaint(h, &ps);
  EndPaint(h, &ps);
  paint(h);
}

// ====================================================================== static

struct StaticState : Base {};

// Rectangle kinds fill with a system colour and frame kinds draw a frame over the parent's brush.
// SS_ICON draws the icon that the window text names, taken from the program's instance. Every
// other kind draws its text.
void PaintStatic(HWND h, ControlDC& c) {
  const DWORD style = StyleOf(h);
  const RECT r = ClientOf(h);
  HDC dc = c.dc;
  switch (style & SS_TYPEMASK) {
    case SS_BLACKRECT: draw::Fill(dc, r, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: draw::Fill(dc, r, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: draw::Fill(dc, r, GetSysColor(COLOR_WINDOW)); return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      FillRect(dc, &r, c.brush);
      const int kind = int(style & SS_TYPEMASK);
      // The frame takes the same system colour as the filled rectangle of its shade.
      const COLORREF col = kind == int(SS_BLACKFRAME) ? GetSysColor(COLOR_WINDOWFRAME)
                           : kind == int(SS_GRAYFRAME) ? GetSysColor(COLOR_BTNSHADOW)
                                                       : GetSysColor(COLOR_WINDOW);
      draw::Frame(dc, r, col);
      return;
    }
    case SS_ICON: {
      FillRect(dc, &r, c.brush);
      if (HICON icon = LoadIcon(ProgramInstance(), TextOf(h).c_str())) DrawIcon(dc, 0, 0, icon);
      return;
    }
    default: break;
  }
  FillRect(dc, &r, c.brush);
  draw::TextOptions o;
  const DWORD kind = style & SS_TYPEMASK;
  // The three aligned kinds wrap their lines and SS_SIMPLE is held to one line. Any other text
  // kind does neither.
  o.align = kind == SS_CENTER ? draw::Align::Center : kind == SS_RIGHT ? draw::Align::Right : draw::Align::Left;
  o.wrap = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
  o.singleLine = kind == SS_SIMPLE;
  o.prefix = !(style & SS_NOPREFIX);
  // A disabled static draws its text in the gray text colour. WM_ENABLE below repaints it.
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  draw::Text(dc, r, TextOf(h), o);
}

LRESULT CALLBACK StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  switch (m) {
    case WM_NCCREATE:
      // The state is made at WM_NCCREATE, before the other messages of creation, so that they find
      // it.
      core::Find(h)->extra = std::make_unique<StaticState>();
      return DefWindowProc(h, m, w, l);
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { PaintNow(x, PaintStatic); });
      return 0;
    case WM_SETTEXT:
      // DefWindowProc stores the new text first, so that PaintStatic draws it.
      DefWindowProc(h, m, w, l);
      PaintNow(h, PaintStatic);
      // Shown at once, also in the middle of a long handler.
      if (core::WindowRecord* top = core::Find(core::TopLevelOf(h))) backend::FlushNative(*top);
      return TRUE;
    case WM_ENABLE: PaintNow(h, PaintStatic); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(h, m, w, l);
  }
}

// ====================================================================== buttons

struct ButtonState : Base {
  // A class registered with RegisterButtonClass draws with its own painter. While this is null,
  // draw::SystemButton draws the button.
  ButtonPainter painter = nullptr;
  // BST_UNCHECKED, BST_CHECKED or 2, the third state of the 3-state kinds.
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;    // shown pushed
  bool tracking = false;  // the mouse went down on it and is held
  // Set by a Space press on this button, so that only the release of that same press clicks it.
  bool spaceDown = false;
  bool focused = false;
};

// Class names mapped to painters. RegisterButtonClass fills it and WM_NCCREATE reads it, so only
// windows created after registration get the painter.
std::map<std::string, ButtonPainter>& Painters() {
  static std::map<std::string, ButtonPainter> painters;
  return painters;
}

ButtonState* ButtonOf(HWND h) { return ExtraOf<ButtonState>(h); }

DWORD ButtonType(HWND h) { return StyleOf(h) & BS_TYPEMASK; }
bool IsCheckType(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool IsPushType(DWORD t) { return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON || t == BS_OWNERDRAW; }

// Gathers what the painter needs into one ButtonFace and hands it to the class's painter or to the
// system one.
void PaintButton(HWND h, ControlDC& c) {
  ButtonState* s = ButtonOf(h);
  if (!s) return;
  ButtonFace face{h,
                  c.dc,
                  ClientOf(h),
                  GetDlgCtrlID(h),
                  StyleOf(h),
                  TextOf(h),
                  s->check,
                  s->pushed,
                  s->focused,
                  IsWindowEnabled(h) != 0,
                  ButtonType(h) == BS_DEFPUSHBUTTON,
                  c.brush};
  (s->painter ? s->painter : draw::SystemButton)(face);
}

void RepaintButton(HWND h) { PaintNow(h, PaintButton); }

// The other radio buttons of h's group lose their marks.
void UncheckGroup(HWND h) {
  // The group runs from the nearest control at or before h with WS_GROUP up to the next control
  // with WS_GROUP, or to the end. For the order A(WS_GROUP) B h D(WS_GROUP), A and B are unchecked
  // and D is not.
  const std::vector<HWND> order = ControlsInOrder(GetParent(h));
  auto it = std::find(order.begin(), order.end(), h);
  if (it == order.end()) return;
  auto first = it;
  while (first != order.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  for (auto i = first; i != order.end(); ++i) {
    if (i != first && (StyleOf(*i) & WS_GROUP)) break;
    if (*i == h) continue;
    // Only radio buttons with button state are touched. BM_SETCHECK repaints each one whose mark
    // changes.
    if (ButtonOf(*i) && IsRadioType(ButtonType(*i))) SendMessage(*i, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// The auto kinds change their own mark, and BS_AUTO3STATE cycles 0, 1, 2, 0. Every other kind
// keeps its mark for the owner to set. The repaint comes before BN_CLICKED, so the new state is
// already shown while the parent handles the click.
void Click(HWND h) {
  ButtonState* s = ButtonOf(h);
  if (!s) return;
  const DWORD t = ButtonType(h);
  if (t == BS_AUTOCHECKBOX) s->check = s->check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
  else if (t == BS_AUTO3STATE) s->check = (s->check + 1) % 3;
  else if (t == BS_AUTORADIOBUTTON) {
    s->check = BST_CHECKED;
    UncheckGroup(h);
  }
  RepaintButton(h);
  Notify(h, BN_CLICKED);
}

LRESULT CALLBACK ButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  ButtonState* s = ButtonOf(h);
  switch (m) {
    case WM_NCCREATE: {
      auto state = std::make_unique<ButtonState>();
      auto found = Painters().find(core::ClassNameOf(h));
      if (found != Painters().end()) state->painter = found->second;
      core::Find(h)->extra = std::move(state);
      return DefWindowProc(h, m, w, l);
    }
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintButton(x); });
      return 0;
    case WM_GETDLGCODE: {
      const DWORD t = ButtonType(h);
      if (t == BS_GROUPBOX) return DLGC_STATIC;
      if (IsRadioType(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (IsPushType(t)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    }
    case BM_GETCHECK: return s ? LRESULT(s->check) : 0;
    case BM_SETCHECK:
      if (s && (IsCheckType(ButtonType(h)) || IsRadioType(ButtonType(h)))) {
        // For a radio button any nonzero value checks it. For a check box, values above 2 become
        // 2. Other kinds ignore the message.
        const WPARAM v = IsRadioType(ButtonType(h)) ? (w ? BST_CHECKED : BST_UNCHECKED) : std::min<WPARAM>(w, 2);
        if (v != s->check) {
          s->check = v;
          RepaintButton(h);
        }
      }
      return 0;
    case BM_GETSTATE:
      // The check value, with the pushed and focus bits added.
      return s ? LRESULT(s->check) | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0) : 0;
    case BM_SETSTATE:
      if (s && s->pushed != (w != 0)) {
        s->pushed = w != 0;
        RepaintButton(h);
      }
      return 0;
    case BM_SETSTYLE:
      // Only the type bits are replaced; the window style bits and the others stay. A nonzero
      // lParam redraws the button.
      SetWindowLong(h, GWL_STYLE, LONG_PTR((StyleOf(h) & ~BS_TYPEMASK) | (DWORD(w) & BS_TYPEMASK)));
      if (l) RepaintButton(h);
      return 0;
    case BM_CLICK: Click(h); return 0;
    // A double-click on a radio button only notifies. On any other button it counts as a press,
    // since the class has CS_DBLCLKS.
    case WM_LBUTTONDBLCLK:
      if (IsRadioType(ButtonType(h))) {
        Notify(h, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (!s || ButtonType(h) == BS_GROUPBOX) return 0;
      if (GetFocus() != h) SetFocus(h);
      // SetFocus sends focus messages that may destroy this button, so the state is looked up
      // again.
      if (!(s = ButtonOf(h))) return 0;
      s->tracking = true;
      s->pushed = true;
      // The capture brings the moves and the release to this button even when the mouse leaves it.
      core::SetCapture(h);
      RepaintButton(h);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->tracking) {
        // While the mouse is held, the button shows pushed only while the mouse is inside it.
        const bool in = Inside(ClientOf(h), MouseX(l), MouseY(l));
        if (in != s->pushed) {
          s->pushed = in;
          RepaintButton(h);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && s->tracking) {
        s->tracking = false;
        core::ReleaseCapture();
        // The click happens only when the mouse is released inside the button.
        const bool clicked = s->pushed;
        s->pushed = false;
        RepaintButton(h);
        if (clicked) Click(h);
      }
      return 0;
    case WM_KEYDOWN:
      // Space pushes the button and its release clicks it. Group boxes take no part in this.
      if (s && w == WPARAM(VK_SPACE) && ButtonType(h) != BS_GROUPBOX) {
        s->spaceDown = true;
        s->pushed = true;
        RepaintButton(h);
        return 0;
      }
      return DefWindowProc(h, m, w, l);
    case WM_KEYUP:
      if (s && w == WPARAM(VK_SPACE) && s->spaceDown) {
        s->spaceDown = false;
        s->pushed = false;
        RepaintButton(h);
        Click(h);
        return 0;
      }
      return DefWindowProc(h, m, w, l);
    // Characters are swallowed; Space acts through the key press and release alone.
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
      if (s) {
        s->focused = true;
        RepaintButton(h);
      }
      return 0;
    case WM_KILLFOCUS:
      if (s) {
        s->focused = false;
        // Losing the focus cancels a press in progress: the capture is released, the pushed look
        // goes, and no click follows.
        if (s->tracking) core::ReleaseCapture();
        s->tracking = s->spaceDown = s->pushed = false;
        RepaintButton(h);
      }
      return 0;
    case WM_SETTEXT:
      DefWindowProc(h, m, w, l);
      RepaintButton(h);
      return TRUE;
    case WM_ENABLE: RepaintButton(h); return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

// ====================================================================== edit

struct EditState : Base {
  // The selection is the characters from the lesser to the greater of anchor and caret. An empty
  // selection has them equal.
  int anchor = 0;  // where the selection started
  int caret = 0;   // the other end of the selection, where the caret is
  // Characters before first are scrolled out of view to the left.
  int first = 0;   // the first character shown
  // The most characters the text may hold. EM_LIMITTEXT 0 brings back this default.
  int limit = 30000;
  bool modified = false;
  bool focused = false;
  bool tracking = false;
  bool readOnly = false;
};

EditState* EditOf(HWND h) { return ExtraOf<EditState>(h); }

// Applied to every text that comes in: the text at creation, WM_SETTEXT, and anything typed or
// replaced.
std::string Cased(HWND h, std::string t) {
  const DWORD style = StyleOf(h);
  if (style & ES_UPPERCASE)
    for (char& c : t) c = char(std::toupper(static_cast<unsigned char>(c)));
  else if (style & ES_LOWERCASE)
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

// The width of the characters from `from` up to but not including `to`, read from GetTextExtent's
// low word; 0 for an empty range.
int TextWidth(HDC dc, const std::string& t, int from, int to) {
  if (to <= from) return 0;
  return LOWORD(GetTextExtent(dc, t.data() + from, to - from));
}

// Where the shown text starts (x of character `first`).
int EditOrigin(HWND h, HDC dc, const EditState& s) {
  const std::string& t = TextOf(h);
  const RECT r = ClientOf(h);
  // Two pixels of margin on each side. Alignment counts only while the whole text fits and nothing
  // is scrolled. With a client width of 104 the room is 100; a text 60 wide then starts at 22 when
  // centred and at 42 when right-aligned.
  const int width = r.right - 4;
  const int whole = TextWidth(dc, t, 0, int(t.size()));
  // The low two bits of the style hold the alignment.
  const DWORD align = StyleOf(h) & 0x3;
  if (s.first == 0 && whole <= width) {
    if (align == ES_CENTER) return 2 + (width - whole) / 2;
    if (align == ES_RIGHT) return 2 + width - whole;
  }
  return 2;
}

// Scrolls left at once to a caret that lies before first. Otherwise it drops one character at a
// time from the left until the text from first to the caret fits. A caret 130 pixels in, with room
// for 100, moves first on until at most 100 pixels remain.
void EnsureCaretVisible(HWND h, HDC dc, EditState& s) {
  const std::string& t = TextOf(h);
  const int width = std::max(ClientOf(h).right - 5, 1);
  s.first = std::clamp(s.first, 0, int(t.size()));
  if (s.caret < s.first) s.first = s.caret;
  while (s.first < s.caret && TextWidth(dc, t, s.first, s.caret) > width) ++s.first;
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
  // The single line is centred in the height, and starts at the top when the font is taller than
  // the control.
  const int y = std::max(0, (r.bottom - tm.tmHeight) / 2);
  const int x0 = EditOrigin(h, dc, *s);
  const int lo = std::min(s->anchor, s->caret), hi = std::max(s->anchor, s->caret);
  // The selection is shown only when it is not empty and the control has the focus or
  // ES_NOHIDESEL.
  const bool showSel = (s->focused || (StyleOf(h) & ES_NOHIDESEL)) && lo < hi;
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  const int n = int(t.size());
  int x = x0;
  // Draws the characters from `from` up to `to` at x and moves x past them, so the three runs
  // below follow each other without gaps.
  auto run = [&](int from, int to, bool selected) {
    if (to <= from) return;
    const int wdt = TextWidth(dc, t, from, to);
    if (selected) {
      draw::Fill(dc, {x, y, x + wdt, y + tm.tmHeight}, GetSysColor(COLOR_HIGHLIGHT));
      const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOut(dc, x, y, t.data() + from, to - from);
      SetTextColor(dc, old);
    } else {
      TextOut(dc, x, y, t.data() + from, to - from);
    }
    x += wdt;
  };
  const int from = std::min(s->first, n);
  if (showSel) {
    // With first 0, anchor 2 and caret 5, the runs are the first two characters plain, characters
    // 2 to 4 highlighted, and the rest plain.
    run(from, std::max(from, lo), false);
    run(std::max(from, lo), hi, true);
    run(std::max(from, hi), n, false);
  } else {
    run(from, n, false);
  }
  // The caret is a one-pixel bar, drawn only when the control has the focus and is not read-only.
  if (s->focused && !s->readOnly) {
    const int cx = x0 + TextWidth(dc, t, from, std::max(s->caret, from));
    draw::Fill(dc, {cx, y, cx + 1, y + tm.tmHeight}, GetSysColor(COLOR_WINDOWTEXT));
  }
}

void RepaintEdit(HWND h) {
  // Each repaint first scrolls the caret into view, so any change of caret or text keeps it shown.
  PaintNow(h, [](HWND x, ControlDC& c) {
    if (EditState* s = EditOf(x)) EnsureCaretVisible(x, c.dc, *s);
    PaintEdit(x, c);
  });
}

// After a change of the text: the notifications around the new picture.
void EditChanged(HWND h) {
  // EN_UPDATE goes out before the new picture and EN_CHANGE after it. The parent may destroy the
  // edit while it handles EN_UPDATE, and then nothing more is done.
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
  // The length after the change is what is checked. At the default limit of 30000, a full text
  // with no selection refuses a typed character with EN_MAXTEXT and stays as it was; with 3
  // characters selected the same character goes in.
  if (int(t.size()) - (hi - lo) + int(add.size()) > s.limit) {
    Notify(h, EN_MAXTEXT);
    return false;
  }
  t.replace(std::size_t(lo), std::size_t(hi - lo), add);
  // After the change the selection is empty, with the caret just behind the inserted text.
  s.anchor = s.caret = lo + int(add.size());
  s.modified = true;
  return true;
}

int EditCharAt(HWND h, EditState& s, int x) {
  // EditCharAt gives the caret position, from first to the end, nearest to x, counting the left
  // edge of each character; a tie goes to the earlier position. The context here is only for
  // measuring, so the parent is not asked for colours.
  ControlDC c(h, false);
  const std::string& t = TextOf(h);
  const int x0 = EditOrigin(h, c.dc, s);
  int best = s.first, bestDist = 1 << 30;
  for (int i = s.first; i <= int(t.size()); ++i) {
    const int d = std::abs(x0 + TextWidth(c.dc, t, s.first, i) - x);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

// Defined with the combo box below; an edit inside a combo asks them how to treat its keys.
bool ComboParent(HWND h);
bool ComboDropped(HWND combo);

LRESULT CALLBACK EditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  EditState* s = EditOf(h);
  switch (m) {
    case WM_NCCREATE: {
      auto state = std::make_unique<EditState>();
      state->readOnly = (StyleOf(h) & ES_READONLY) != 0;
      core::Find(h)->extra = std::move(state);
      // The text given at creation is cased too.
      TextOf(h) = Cased(h, TextOf(h));
      return DefWindowProc(h, m, w, l);
    }
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintEdit(x); });
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // While its combo's list is dropped, the edit asks for every key, so that the dialog does
      // not act on Enter or Esc itself. WM_KEYDOWN below passes those keys on to the combo.
      if (ComboParent(h) && ComboDropped(GetParent(h))) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETTEXT:
      if (!s) return DefWindowProc(h, m, w, l);
      // Setting the text clears the selection, the scrolling and the modified flag, and still
      // sends EN_UPDATE and EN_CHANGE.
      TextOf(h) = Cased(h, l ? reinterpret_cast<LPCSTR>(l) : "");
      s->anchor = s->caret = s->first = 0;
      s->modified = false;
      EditChanged(h);
      return TRUE;
    case EM_GETSEL:
      if (!s) return 0;
      // The start of the selection in the low word and its end in the high word, whichever end the
      // caret is at.
      return MAKELONG(WORD(std::min(s->anchor, s->caret)), WORD(std::max(s->anchor, s->caret)));
    case EM_SETSEL:
      if (s) {
        const int n = int(TextOf(h).size());
        const int start = int(w), end = int(l);
        // A negative start collapses the selection to the caret. A negative end means the end of
        // the text, so (0, -1) selects everything, as ComboProc does when the focus comes.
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
      // Larger values are capped at 0x7FFFFFFE.
      if (s) s->limit = w ? int(std::min<WPARAM>(w, 0x7FFFFFFE)) : 30000;
      return 0;
    case EM_GETMODIFY: return s && s->modified;
    case EM_SETMODIFY:
      if (s) s->modified = w != 0;
      return 0;
    case EM_SETREADONLY:
      if (s) s->readOnly = w != 0;
      return TRUE;
    // The edit holds one line only, so its line length is the whole text's length.
    case EM_GETLINECOUNT: return 1;
    case EM_LINELENGTH: return LRESULT(TextOf(h).size());
    case WM_CHAR: {
      if (!s || s->readOnly) return 0;
      const unsigned char ch = static_cast<unsigned char>(w);
      // Backspace with no selection selects the character before the caret and deletes it. At the
      // start of the text it does nothing.
      if (ch == 8) {
        if (s->anchor == s->caret && s->caret > 0) --s->anchor;
        if (s->anchor != s->caret && ReplaceSelection(h, *s, "")) EditChanged(h);
      } else if (ch >= 32) {
        if (ReplaceSelection(h, *s, std::string(1, char(ch)))) EditChanged(h);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      if (!s) return 0;
      // Inside a combo box these keys go to the combo, which drops, moves or closes its list.
      if (ComboParent(h) && (w == WPARAM(VK_UP) || w == WPARAM(VK_DOWN) || w == WPARAM(VK_RETURN) ||
                             w == WPARAM(VK_ESCAPE) || w == WPARAM(VK_F4)))
        return SendMessage(GetParent(h), m, w, l);
      const int n = int(TextOf(h).size());
      const bool shift = ShiftDown();
      int to = s->caret;
      switch (w) {
        case VK_LEFT:
          // Without Shift, Left or Right on a selection moves to that end of it. Otherwise they
          // move one character, held at the ends. With Shift the anchor stays and the selection
          // grows.
          to = (!shift && s->anchor != s->caret) ? std::min(s->anchor, s->caret) : std::max(0, s->caret - 1);
          break;
        case VK_RIGHT:
          to = (!shift && s->anchor != s->caret) ? std::max(s->anchor, s->caret) : std::min(n, s->caret + 1);
          break;
        case VK_HOME: to = 0; break;
        case VK_END: to = n; break;
        case VK_DELETE:
          if (s->readOnly) return 0;
          // Delete with an empty selection removes the character after the caret, and at the end
          // of the text does nothing.
          if (s->anchor == s->caret && s->caret < n) ++s->caret;
          if (s->anchor != s->caret && ReplaceSelection(h, *s, "")) EditChanged(h);
          return 0;
        default: return DefWindowProc(h, m, w, l);
      }
      s->caret = to;
      if (!shift) s->anchor = to;
      RepaintEdit(h);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (!s) return 0;
      // Taking the focus may destroy this edit, so its state is looked up again.
      if (GetFocus() != h) SetFocus(h);
      if (!(s = EditOf(h))) return 0;
      s->caret = EditCharAt(h, *s, MouseX(l));
      // A Shift-click keeps the old anchor and selects up to the clicked position.
      if (!ShiftDown()) s->anchor = s->caret;
      s->tracking = true;
      core::SetCapture(h);
      RepaintEdit(h);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (s) {
        // A double-click selects the whole text.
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
        core::ReleaseCapture();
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
        if (s->tracking) core::ReleaseCapture();
        s->tracking = false;
        RepaintEdit(h);
        Notify(h, EN_KILLFOCUS);
      }
      return 0;
    case WM_ENABLE: RepaintEdit(h); return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

// ====================================================================== list box

struct ListState : Base {
  std::vector<std::string> items;
  // -1 while nothing is selected; top is the index of the first row shown.
  int sel = -1;
  int top = 0;
  bool focused = false;
  bool tracking = false;
  bool wantsBar = false;  // WS_VSCROLL at creation
  // Such a list never takes the focus on a click; the combo keeps it.
  bool inCombo = false;   // part of a combo box: never takes the focus
};

ListState* ListOf(HWND h) { return ExtraOf<ListState>(h); }

// The font's height, and never less than 1, so the divisions by it never divide by zero.
int ItemHeight(HWND h) {
  ControlDC c(h, false);
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  return std::max(tm.tmHeight, 1);
}

// Only full rows count, with at least one: 50 pixels of rows 16 high make 3.
int VisibleRows(HWND h) { return std::max(1, ClientOf(h).bottom / ItemHeight(h)); }

// Sorted lists order their entries without regard to ASCII case.
bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

bool StartsNoCase(const std::string& s, const std::string& prefix) {
  return prefix.size() <= s.size() && SameNoCase(std::string_view(s).substr(0, prefix.size()), prefix);
}

// The index after `start` (wrapping) whose text begins with, or is, text.
int FindItem(const std::vector<std::string>& items, int start, const std::string& text, bool exact) {
  // The search starts after start and wraps round to start itself, so with 4 items and start 2 it
  // tries 3, 0, 1, 2. A start of -1, or one out of range, tries from item 0. Exact also needs the
  // lengths to be equal.
  const int n = int(items.size());
  if (n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k) % n;
    if (StartsNoCase(items[std::size_t(i)], text) && (!exact || items[std::size_t(i)].size() == text.size()))
      return i;
  }
  return -1;
}

// LB_GETTEXT / CB_GETLBTEXT (into out, when given) and their ...LEN
// messages: the length of item w, or error for an item the list does not
// hold.
LRESULT ItemText(const std::vector<std::string>* items, WPARAM w, char* out, LRESULT error) {
  // The index is read as an int, so -1 and anything past the last item give the error value.
  if (!items || int(w) < 0 || int(w) >= int(items->size())) return error;
  const std::string& text = (*items)[w];
  // The item is copied whole with its end into the caller's buffer.
  if (out) std::strcpy(out, text.c_str());
  return LRESULT(text.size());
}

void UpdateListBar(HWND h) {
  ListState* s = ListOf(h);
  // Only lists created with WS_VSCROLL keep a scroll range.
  if (!s || !s->wantsBar) return;
  const int rows = VisibleRows(h);
  // The last top that still fills the rows: 10 items in 4 rows give 6.
  const int maxTop = std::max(0, int(s->items.size()) - rows);
  s->top = std::clamp(s->top, 0, maxTop);
  SetScrollRange(h, SB_VERT, 0, maxTop, TRUE);
  // Setting the range may send messages, so the state is looked up again before the position is
  // set.
  if ((s = ListOf(h)) != nullptr) SetScrollPos(h, SB_VERT, s->top, TRUE);
}

void PaintList(HWND h, ControlDC& c) {
  ListState* s = ListOf(h);
  if (!s) return;
  HDC dc = c.dc;
  const RECT r = ClientOf(h);
  FillRect(dc, &r, c.brush);
  const int ih = ItemHeight(h);
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  // Rows are drawn from top until the items run out or the next row would start below the client
  // area.
  for (int i = s->top, y = 0; i < int(s->items.size()) && y < r.bottom; ++i, y += ih) {
    const std::string& t = s->items[std::size_t(i)];
    if (i == s->sel) {
      draw::Fill(dc, {0, y, r.right, y + ih}, GetSysColor(COLOR_HIGHLIGHT));
      const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      draw::TabbedLine(dc, 2, y, t);
      SetTextColor(dc, old);
      // The focus rectangle goes round the selected row, and only while the list has the focus.
      if (s->focused) draw::FocusRect(dc, {0, y, r.right, y + ih});
    } else {
      draw::TabbedLine(dc, 2, y, t);
    }
  }
}

void RepaintList(HWND h) { PaintNow(h, PaintList); }

// Top is clamped to the range from 0 to the last full top. SB_BOTTOM passes the item count and so
// lands on that last top.
void ScrollListTo(HWND h, int top) {
  ListState* s = ListOf(h);
  if (!s) return;
  const int maxTop = std::max(0, int(s->items.size()) - VisibleRows(h));
  s->top = std::clamp(top, 0, maxTop);
  if (s->wantsBar) SetScrollPos(h, SB_VERT, s->top, TRUE);
  RepaintList(h);
}

// Scrolls as little as it can: an item above the view becomes the top row, and one below becomes
// the bottom row. With top 0, 4 rows and item 6, top becomes 3.
void ShowItem(HWND h, int i) {
  ListState* s = ListOf(h);
  if (!s || i < 0) return;
  const int rows = VisibleRows(h);
  if (i < s->top) ScrollListTo(h, i);
  else if (i >= s->top + rows) ScrollListTo(h, i - rows + 1);
}

// The user chose item i (clamped): select, show, notify.
void UserSelect(HWND h, int i) {
  ListState* s = ListOf(h);
  if (!s || s->items.empty()) return;
  // Clamping keeps steps past either end on the first or the last item.
  s->sel = std::clamp(i, 0, int(s->items.size()) - 1);
  ShowItem(h, s->sel);
  RepaintList(h);
  // LBN_SELCHANGE goes out only with LBS_NOTIFY. The simple combo creates its list with that
  // style.
  if (StyleOf(h) & LBS_NOTIFY) Notify(h, LBN_SELCHANGE);
}

int InsertItem(HWND h, ListState& s, int at, const std::string& text, bool sorted) {
  if (sorted) {
    // A sorted insert goes after any equal entries, so equal texts keep the order they came in;
    // `at` is then ignored.
    at = int(std::upper_bound(s.items.begin(), s.items.end(), text, LessNoCase) - s.items.begin());
  } else if (at < 0 || at > int(s.items.size())) {
    // -1 appends; any other index out of range fails with LB_ERR.
    if (at != -1) return LB_ERR;
    at = int(s.items.size());
  }
  s.items.insert(s.items.begin() + at, text);
  // The selection stays on the same item when an item is inserted at or before it.
  if (s.sel >= at) ++s.sel;
  UpdateListBar(h);
  RepaintList(h);
  return at;
}

LRESULT CALLBACK ListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  ListState* s = ListOf(h);
  auto text = [l] { return std::string(l ? reinterpret_cast<LPCSTR>(l) : ""); };
  switch (m) {
    case WM_NCCREATE: {
      auto state = std::make_unique<ListState>();
      state->wantsBar = (StyleOf(h) & WS_VSCROLL) != 0;
      core::Find(h)->extra = std::move(state);
      return DefWindowProc(h, m, w, l);
    }
    case WM_CREATE: UpdateListBar(h); return 0;
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintList(x); });
      return 0;
    case WM_SIZE: UpdateListBar(h); return DefWindowProc(h, m, w, l);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
      // LB_ADDSTRING keeps LBS_SORT order; LB_INSERTSTRING never sorts.
      return s ? InsertItem(h, *s, -1, text(), (StyleOf(h) & LBS_SORT) != 0) : LB_ERR;
    case LB_INSERTSTRING: return s ? InsertItem(h, *s, int(w), text(), false) : LB_ERR;
    case LB_DELETESTRING: {
      if (!s || int(w) < 0 || int(w) >= int(s->items.size())) return LB_ERR;
      s->items.erase(s->items.begin() + int(w));
      // Deleting the selected item leaves nothing selected.
      if (s->sel == int(w)) s->sel = -1;
      else if (s->sel > int(w)) --s->sel;
      UpdateListBar(h);
      RepaintList(h);
      // The number of items left. The state is looked up again, since the redraw runs in between.
      return LRESULT(ListOf(h) ? ListOf(h)->items.size() : 0);
    }
    case LB_RESETCONTENT:
      if (s) {
        s->items.clear();
        s->sel = -1;
        s->top = 0;
        UpdateListBar(h);
        RepaintList(h);
      }
      return 0;
    case LB_GETCOUNT: return s ? LRESULT(s->items.size()) : 0;
    case LB_GETCURSEL: return s && s->sel >= 0 ? s->sel : LB_ERR;
    case LB_SETCURSEL: {
      if (!s) return LB_ERR;
      const int i = int(w);
      const bool valid = i >= 0 && i < int(s->items.size());
      s->sel = valid ? i : -1;
      if (valid) ShowItem(h, i);
      RepaintList(h);
      // An invalid index, -1 among them, clears the selection and gives LB_ERR. No notification is
      // sent.
      return valid ? i : LB_ERR;
    }
    case LB_GETTEXT:
      return ItemText(s ? &s->items : nullptr, w, reinterpret_cast<char*>(l), LB_ERR);
    case LB_GETTEXTLEN:
      return ItemText(s ? &s->items : nullptr, w, nullptr, LB_ERR);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      const int i = s ? FindItem(s->items, int(w), text(), m == LB_FINDSTRINGEXACT) : -1;
      return i < 0 ? LB_ERR : i;
    }
    case LB_SELECTSTRING: {
      const int i = s ? FindItem(s->items, int(w), text(), false) : -1;
      if (i < 0) return LB_ERR;
      // Selecting by text goes through LB_SETCURSEL, so it sends no LBN_SELCHANGE either.
      return ListProc(h, LB_SETCURSEL, WPARAM(i), 0);
    }
    case LB_GETTOPINDEX: return s ? s->top : 0;
    case LB_SETTOPINDEX: ScrollListTo(h, int(w)); return 0;
    case LB_GETITEMHEIGHT: return ItemHeight(h);
    case WM_VSCROLL: {
      // Only the list's own bar, which comes with lParam 0, scrolls it. A message from a scroll
      // bar control is ignored.
      if (!s || l) return 0;
      const int rows = VisibleRows(h);
      switch (LOWORD(w)) {
        case SB_LINEUP: ScrollListTo(h, s->top - 1); break;
        case SB_LINEDOWN: ScrollListTo(h, s->top + 1); break;
        case SB_PAGEUP: ScrollListTo(h, s->top - rows); break;
        case SB_PAGEDOWN: ScrollListTo(h, s->top + rows); break;
        case SB_THUMBTRACK:
        // The thumb position is the signed high word.
        case SB_THUMBPOSITION: ScrollListTo(h, short(HIWORD(w))); break;
        case SB_TOP: ScrollListTo(h, 0); break;
        case SB_BOTTOM: ScrollListTo(h, int(s->items.size())); break;
        default: break;
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!s) return 0;
      if (!s->inCombo && GetFocus() != h) SetFocus(h);
      if (!(s = ListOf(h))) return 0;
      // A click below the last item selects nothing, but still starts tracking.
      const int i = s->top + MouseY(l) / ItemHeight(h);
      if (m == WM_LBUTTONDBLCLK) {
        // A double-click only notifies; the first click of the pair made the selection.
        if (i < int(s->items.size()) && (StyleOf(h) & LBS_NOTIFY)) Notify(h, LBN_DBLCLK);
        return 0;
      }
      if (i < int(s->items.size())) UserSelect(h, i);
      if ((s = ListOf(h)) != nullptr) {
        s->tracking = true;
        core::SetCapture(h);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s && s->tracking) {
        const int y = MouseY(l);
        // Dragging above the list aims at the row before top, and the index is clamped to the
        // items. Since UserSelect shows its item, every such move scrolls one row up.
        int i = s->top + (y < 0 ? -1 : y / ItemHeight(h));
        i = std::clamp(i, 0, std::max(0, int(s->items.size()) - 1));
        if (i != s->sel && !s->items.empty()) UserSelect(h, i);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && s->tracking) {
        s->tracking = false;
        core::ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN: {
      if (!s || s->items.empty()) return DefWindowProc(h, m, w, l);
      const int rows = VisibleRows(h);
      // With nothing selected, Up and Down both select the first item.
      const int at = s->sel < 0 ? 0 : s->sel;
      switch (w) {
        case VK_UP: UserSelect(h, s->sel < 0 ? 0 : at - 1); return 0;
        case VK_DOWN: UserSelect(h, s->sel < 0 ? 0 : at + 1); return 0;
        // A page moves one row less than the rows shown, so the old edge row stays in view.
        case VK_PRIOR: UserSelect(h, at - rows + 1); return 0;
        case VK_NEXT: UserSelect(h, at + rows - 1); return 0;
        case VK_HOME: UserSelect(h, 0); return 0;
        case VK_END: UserSelect(h, int(s->items.size()) - 1); return 0;
        default: return DefWindowProc(h, m, w, l);
      }
    }
    case WM_CHAR: {
      if (!s) return 0;
      const char c = char(w);
      if (static_cast<unsigned char>(c) < 32) return 0;
      // A typed character selects the next item after the current one that starts with it,
      // wrapping round. Pressing the same key again cycles through the items that share that first
      // letter.
      const int i = FindItem(s->items, s->sel, std::string(1, c), false);
      if (i >= 0) UserSelect(h, i);
      return 0;
    }
    case WM_SETFOCUS:
      if (s) {
        s->focused = true;
        RepaintList(h);
        Notify(h, LBN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS:
      if (s) {
        s->focused = false;
        RepaintList(h);
        Notify(h, LBN_KILLFOCUS);
      }
      return 0;
    case WM_ENABLE: RepaintList(h); return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

// ====================================================================== combo box

constexpr int kComboEditId = 1001;
constexpr int kComboListId = 1000;

// The combo keeps its own items and choice. The list box only shows a copy that FillList makes.
struct ComboState : Base {
  std::vector<std::string> items;
  int sel = -1;
  DWORD kind = CBS_SIMPLE;
  HWND edit = nullptr;
  HWND list = nullptr;  // the simple combo's list, or the dropped one
  // The height of the closed field. droppedHeight is the extra height the template gave for the
  // dropped list.
  int fieldHeight = 0;
  int droppedHeight = 0;
  bool dropped = false;
  bool focused = false;
  // Keeps CBN_EDITCHANGE and CBN_EDITUPDATE from going out while the combo writes its own edit
  // text.
  bool quiet = false;        // the combo itself is setting its edit's text
  // Set by the press that dropped the list, so that the release of that press does not close it.
  bool openingPress = false;  // the press that dropped the list is still held
  int limit = 0;
};

ComboState* ComboOf(HWND h) { return ExtraOf<ComboState>(h); }

// An edit or list asks this to learn whether its parent is a combo box.
bool ComboParent(HWND h) { return ComboOf(GetParent(h)) != nullptr; }
bool ComboDropped(HWND combo) {
  const ComboState* s = ComboOf(combo);
  return s && s->dropped;
}

int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// Copies the items and the choice into the list box. Both kinds of list are created without
// LBS_SORT, so the order matches the combo's.
void FillList(HWND list, const ComboState& s) {
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& item : s.items) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessage(list, LB_SETCURSEL, WPARAM(s.sel), 0);
}

void SetEditQuietly(HWND combo, const std::string& text) {
  ComboState* s = ComboOf(combo);
  if (!s || !s->edit) return;
  s->quiet = true;
  SetWindowText(s->edit, text.c_str());
  // SetWindowText sends the edit's notifications, so the combo's state is looked up again before
  // quiet is cleared.
  if ((s = ComboOf(combo)) != nullptr) s->quiet = false;
}

void PaintCombo(HWND h, ControlDC& c) {
  ComboState* s = ComboOf(h);
  if (!s) return;
  HDC dc = c.dc;
  const RECT r = ClientOf(h);
  // A simple combo's edit and list cover it, so only its background is drawn.
  if (s->kind == CBS_SIMPLE) {
    FillRect(dc, &r, c.brush);
    return;
  }
  const RECT field{0, 0, r.right, s->fieldHeight};
  draw::Fill(dc, field, GetSysColor(COLOR_WINDOW));
  draw::Frame(dc, field, GetSysColor(COLOR_WINDOWFRAME));
  // The arrow button is on the right, as wide as a vertical scroll bar.
  const RECT button{r.right - ButtonWidth(), 0, r.right, s->fieldHeight};
  draw::ArrowButton(dc, button, s->dropped);
  // A drop-down list has no edit, so the combo draws the chosen text itself, highlighted while it
  // has the focus and is closed.
  if (s->kind == CBS_DROPDOWNLIST) {
    RECT text{2, 2, button.left - 1, s->fieldHeight - 2};
    SetBkMode(dc, TRANSPARENT);
    if (s->focused && !s->dropped) {
      draw::Fill(dc, text, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      SetTextColor(dc, GetSysColor(IsWindowEnabled(h) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    if (s->sel >= 0) {
      TEXTMETRIC tm;
      GetTextMetrics(dc, &tm);
      draw::TabbedLine(dc, 4, (s->fieldHeight - tm.tmHeight) / 2, s->items[std::size_t(s->sel)]);
    }
    if (s->focused && !s->dropped) draw::FocusRect(dc, text);
  }
}

void RepaintCombo(HWND h) { PaintNow(h, PaintCombo); }

void Drop(HWND h, bool open);

// Shows entry i as the choice (no notification).
void ComboShow(HWND h, int i) {
  ComboState* s = ComboOf(h);
  if (!s) return;
  // Any index out of range clears the choice and empties the edit.
  s->sel = i >= 0 && i < int(s->items.size()) ? i : -1;
  if (s->list) SendMessage(s->list, LB_SETCURSEL, WPARAM(s->sel), 0);
  if (s->edit) SetEditQuietly(h, s->sel >= 0 ? s->items[std::size_t(s->sel)] : std::string());
  RepaintCombo(h);
}

// The user chose entry i.
void ComboChoose(HWND h, int i) {
  ComboShow(h, i);
  Notify(h, CBN_SELCHANGE);
}

// Only the simple combo's list is refilled after its items change. A dropped list keeps what it
// showed when it opened.
void SyncSimpleList(HWND h) {
  ComboState* s = ComboOf(h);
  if (s && s->list && s->kind == CBS_SIMPLE) FillList(s->list, *s);
}

void Drop(HWND h, bool open) {
  ComboState* s = ComboOf(h);
  // A simple combo never drops. Opening an open list or closing a closed one does nothing.
  if (!s || s->kind == CBS_SIMPLE || s->dropped == open) return;
  if (open) {
    // CBN_DROPDOWN goes out before the list is made, so the parent can still change the items. Its
    // handler may destroy the combo.
    Notify(h, CBN_DROPDOWN);
    if ((s = ComboOf(h)) == nullptr) return;
    HWND parent = GetParent(h);
    RECT wr;
    GetWindowRect(h, &wr);
    // The list goes just below the combo, in the parent's coordinates and as wide as the combo, as
    // a child of the combo's parent.
    POINT at{wr.left, wr.bottom};
    ScreenToClient(parent, &at);
    const int itemH = ItemHeight(h);
    // The list is at least as tall as the template asked. Otherwise it has rows for up to 5 items
    // (at least 1) and 2 pixels of border: 3 items 16 high make 50.
    const int rows = std::max(std::min(int(s->items.size()), 5), 1);
    const int height = std::max(s->droppedHeight, rows * itemH + 2);
    s->list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, at.x, at.y,
                           wr.right - wr.left, height, parent, nullptr, nullptr, nullptr);
    if ((s = ComboOf(h)) == nullptr || !s->list) return;
    // The list notifies the combo and uses its font, and the inCombo flag keeps the focus on the
    // combo.
    if (ListState* ls = ListOf(s->list)) {
      ls->inCombo = true;
      ls->notify = h;
      ls->font = s->font;
    }
    FillList(s->list, *s);
    ShowItem(s->list, s->sel);
    s->dropped = true;
    // The capture brings every click, in the list or outside it, to ComboProc, which hit-tests it
    // with InDroppedList.
    core::SetCapture(h);
  } else {
    // The state is cleared and the capture released before the list is destroyed; CBN_CLOSEUP
    // comes last.
    HWND list = s->list;
    s->list = nullptr;
    s->dropped = false;
    s->openingPress = false;
    if (core::GetCapture() == h) core::ReleaseCapture();
    if (list) DestroyWindow(list);
    if ((s = ComboOf(h)) == nullptr) return;
    Notify(h, CBN_CLOSEUP);
  }
  RepaintCombo(h);
}

// Where a point of the combo's client area lies in its dropped list
// (false when outside).
bool InDroppedList(HWND h, const ComboState& s, int x, int y, POINT& inList) {
  // The hit test is in screen coordinates against the list's window rectangle, border and scroll
  // bar included. inList gets the point in the list's client coordinates, which may be negative on
  // the border or beyond the client width on the bar.
  if (!s.list) return false;
  POINT p{x, y};
  MapWindowPoints(h, s.list, &p, 1);
  RECT wr, lr;
  GetWindowRect(s.list, &wr);
  GetClientRect(s.list, &lr);
  POINT q{x, y};
  ClientToScreen(h, &q);
  inList = p;
  return q.x >= wr.left && q.x < wr.right && q.y >= wr.top && q.y < wr.bottom;
}

LRESULT CALLBACK ComboProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  // The font goes to the edit and the list before CommonMessage stores it for the combo.
  if (m == WM_SETFONT) {
    if (ComboState* s = ComboOf(h)) {
      if (s->edit) SendMessage(s->edit, WM_SETFONT, w, l);
      if (s->list) SendMessage(s->list, WM_SETFONT, w, l);
    }
  }
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  ComboState* s = ComboOf(h);
  auto text = [l] { return std::string(l ? reinterpret_cast<LPCSTR>(l) : ""); };
  switch (m) {
    case WM_NCCREATE: {
      auto state = std::make_unique<ComboState>();
      state->kind = StyleOf(h) & CBS_TYPEMASK;
      if (state->kind == 0) state->kind = CBS_SIMPLE;
      core::Find(h)->extra = std::move(state);
      return DefWindowProc(h, m, w, l);
    }
    case WM_CREATE: {
      if (!s) return 0;
      const RECT rc = ClientOf(h);
      // The closed field is 8 pixels taller than one line of the font.
      s->fieldHeight = ItemHeight(h) + 8;
      const int width = rc.right;
      if (s->kind != CBS_DROPDOWNLIST) {
        // A simple combo's edit spans the full width with a border. A drop-down's edit leaves room
        // for the button.
        const int editWidth = s->kind == CBS_SIMPLE ? width : width - ButtonWidth();
        const DWORD border = s->kind == CBS_SIMPLE ? WS_BORDER : 0;
        HWND e = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | border, 0, 0,
                              s->kind == CBS_SIMPLE ? editWidth : editWidth - 1, s->fieldHeight, h,
                              reinterpret_cast<HMENU>(std::uintptr_t(kComboEditId)), nullptr, nullptr);
        if ((s = ComboOf(h)) == nullptr) return -1;
        s->edit = e;
        // The drop-down's edit is moved 2 pixels inside the frame that PaintCombo draws. With a
        // width of 100 and a button 16 wide, the edit is 81 wide at x = 2.
        if (s->kind == CBS_DROPDOWN) MoveWindow(e, 2, 2, editWidth - 3, s->fieldHeight - 4, TRUE);
      }
      if (s->kind == CBS_SIMPLE) {
        // The simple list sits under the field, overlapping it by one pixel, and fills the rest of
        // the height.
        HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0,
                                 s->fieldHeight - 1, width, std::max(rc.bottom - s->fieldHeight + 1, 1), h,
                                 reinterpret_cast<HMENU>(std::uintptr_t(kComboListId)), nullptr, nullptr);
        if ((s = ComboOf(h)) == nullptr) return -1;
        s->list = list;
        if (ListState* ls = ListOf(list)) ls->inCombo = true;
      } else {
        // The template's height is the height with the list dropped.
        s->droppedHeight = std::max(rc.bottom - s->fieldHeight, 0);
        RECT wr;
        GetWindowRect(h, &wr);
        // The window shrinks to the closed field; the rest of the template's height waits for the
        // dropped list.
        SetWindowPos(h, nullptr, 0, 0, wr.right - wr.left, s->fieldHeight, SWP_NOMOVE | SWP_NOZORDER);
      }
      return 0;
    }
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintCombo(x); });
      return 0;
    // The parent is asked for the colours, so the combo's children take the colours it gives the
    // combo.
    case WM_CTLCOLOR: return SendMessage(GetParent(h), m, w, l);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s && s->dropped ? DLGC_WANTMESSAGE : 0);
    case WM_COMMAND: {
      if (!s) return 0;
      HWND from = reinterpret_cast<HWND>(l);
      const WORD code = HIWORD(w);
      // The edit's notifications become the combo's own. Edit changes made while quiet is set stay
      // silent.
      if (from == s->edit && from) {
        if (code == EN_CHANGE && !s->quiet) Notify(h, CBN_EDITCHANGE);
        else if (code == EN_UPDATE && !s->quiet) Notify(h, CBN_EDITUPDATE);
        else if (code == EN_SETFOCUS) Notify(h, CBN_SETFOCUS);
        else if (code == EN_KILLFOCUS) {
          Drop(h, false);
          Notify(h, CBN_KILLFOCUS);
        }
      } else if (from == s->list && from && s->kind == CBS_SIMPLE) {
        if (code == LBN_SELCHANGE) {
          const int i = int(SendMessage(from, LB_GETCURSEL, 0, 0));
          // A choice in the simple list moves the focus to the edit, which then shows the chosen
          // text.
          if (s->edit) SetFocus(s->edit);
          ComboChoose(h, i);
        } else if (code == LBN_DBLCLK) {
          Notify(h, CBN_DBLCLK);
        }
      }
      return 0;
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      if (!s) return CB_ERR;
      int at = m == CB_INSERTSTRING ? int(w) : int(s->items.size());
      // CBS_SORT orders only CB_ADDSTRING; CB_INSERTSTRING at -1 appends.
      if (m == CB_ADDSTRING && (StyleOf(h) & CBS_SORT))
        at = int(std::upper_bound(s->items.begin(), s->items.end(), text(), LessNoCase) - s->items.begin());
      if (at == -1) at = int(s->items.size());
      if (at < 0 || at > int(s->items.size())) return CB_ERR;
      s->items.insert(s->items.begin() + at, text());
      if (s->sel >= at) ++s->sel;
      SyncSimpleList(h);
      return at;
    }
    case CB_DELETESTRING:
      if (!s || int(w) < 0 || int(w) >= int(s->items.size())) return CB_ERR;
      s->items.erase(s->items.begin() + int(w));
      if (s->sel == int(w)) s->sel = -1;
      else if (s->sel > int(w)) --s->sel;
      SyncSimpleList(h);
      RepaintCombo(h);
      // The number of items left; a list that is dropped keeps showing the old ones.
      return LRESULT(s->items.size());
    case CB_RESETCONTENT:
      if (!s) return 0;
      s->items.clear();
      s->sel = -1;
      SyncSimpleList(h);
      SetEditQuietly(h, "");
      RepaintCombo(h);
      return CB_OKAY;
    case CB_GETCOUNT: return s ? LRESULT(s->items.size()) : 0;
    case CB_GETCURSEL: return s && s->sel >= 0 ? s->sel : CB_ERR;
    case CB_SETCURSEL: {
      if (!s) return CB_ERR;
      const bool valid = int(w) >= 0 && int(w) < int(s->items.size());
      // An invalid index clears the choice, empties the edit and gives CB_ERR. No notification
      // goes out.
      ComboShow(h, valid ? int(w) : -1);
      return valid ? LRESULT(w) : CB_ERR;
    }
    case CB_GETLBTEXT:
      return ItemText(s ? &s->items : nullptr, w, reinterpret_cast<char*>(l), CB_ERR);
    case CB_GETLBTEXTLEN:
      return ItemText(s ? &s->items : nullptr, w, nullptr, CB_ERR);
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
      const int i = s ? FindItem(s->items, int(w), text(), m == CB_FINDSTRINGEXACT) : -1;
      return i < 0 ? CB_ERR : i;
    }
    case CB_SELECTSTRING: {
      const int i = s ? FindItem(s->items, int(w), text(), false) : -1;
      if (i < 0) return CB_ERR;
      ComboShow(h, i);
      return i;
    }
    case CB_LIMITTEXT:
      if (s && s->edit) SendMessage(s->edit, EM_LIMITTEXT, w, 0);
      return TRUE;
    case CB_SHOWDROPDOWN: Drop(h, w != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return s && s->dropped;
    case WM_SETTEXT:
      if (!s) return DefWindowProc(h, m, w, l);
      // With an edit, the text goes into it and the choice stays as it was. A drop-down list must
      // find an item equal to the text, apart from case, or it gives CB_ERR.
      if (s->edit) {
        SetEditQuietly(h, text());
      } else {
        const int i = FindItem(s->items, -1, text(), true);
        if (i < 0) return CB_ERR;
        ComboShow(h, i);
      }
      return TRUE;
    case WM_GETTEXT:
      if (s && s->edit) return SendMessage(s->edit, m, w, l);
      if (s && w > 0 && l) {
        const std::string t = s->sel >= 0 ? s->items[std::size_t(s->sel)] : std::string();
        // At most w - 1 characters and the end: "Paris" into 4 bytes gives "Par" and returns 3.
        const std::size_t n = std::min<std::size_t>(t.size(), w - 1);
        std::memcpy(reinterpret_cast<char*>(l), t.data(), n);
        reinterpret_cast<char*>(l)[n] = '\0';
        return LRESULT(n);
      }
      return 0;
    case WM_GETTEXTLENGTH:
      if (s && s->edit) return SendMessage(s->edit, m, w, l);
      return s && s->sel >= 0 ? LRESULT(s->items[std::size_t(s->sel)].size()) : 0;
    case WM_SETFOCUS:
      if (!s) return 0;
      if (s->edit) {
        // A combo with an edit passes the focus on and selects all of the edit's text. The edit's
        // EN_SETFOCUS then becomes CBN_SETFOCUS.
        SetFocus(s->edit);
        SendMessage(s->edit, EM_SETSEL, 0, -1);
        return 0;
      }
      s->focused = true;
      RepaintCombo(h);
      Notify(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // With an edit the focus was on the edit, whose EN_KILLFOCUS closes the list and notifies.
      if (!s || s->edit) return 0;
      Drop(h, false);
      if ((s = ComboOf(h)) == nullptr) return 0;
      s->focused = false;
      RepaintCombo(h);
      Notify(h, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!s || s->kind == CBS_SIMPLE) return 0;
      const int x = MouseX(l), y = MouseY(l);
      if (s->dropped) {
        POINT p;
        if (InDroppedList(h, *s, x, y, p)) {
          RECT lc;
          GetClientRect(s->list, &lc);
          // Beyond the client width lies the list's scroll bar. Its end arrows step one line; the
          // rest pages toward the half that was clicked.
          if (p.x >= lc.right) {
            // The dropped list's own scroll bar.
            const int rows = VisibleRows(s->list);
            const int top = int(SendMessage(s->list, LB_GETTOPINDEX, 0, 0));
            const int arrow = GetSystemMetrics(SM_CYVSCROLL);
            if (p.y < arrow) ScrollListTo(s->list, top - 1);
            else if (p.y >= lc.bottom - arrow) ScrollListTo(s->list, top + 1);
            else ScrollListTo(s->list, p.y < lc.bottom / 2 ? top - rows : top + rows);
          }
          return 0;
        }
        // A click outside the dropped list closes it without a choice.
        Drop(h, false);
        return 0;
      }
      // In a drop-down combo only the arrow button drops the list.
      if (s->kind == CBS_DROPDOWN && x < ClientOf(h).right - ButtonWidth()) return 0;
      if (!s->edit && GetFocus() != h) SetFocus(h);
      if ((s = ComboOf(h)) == nullptr) return 0;
      Drop(h, true);
      // Set after Drop, so that the release of this same press leaves the list open.
      if ((s = ComboOf(h)) != nullptr) s->openingPress = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s && s->dropped) {
        POINT p;
        RECT lc;
        if (InDroppedList(h, *s, MouseX(l), MouseY(l), p) && GetClientRect(s->list, &lc) && p.x < lc.right &&
            p.y >= 0) {
          // Hovering moves the list's highlight to the row under the mouse; the choice itself
          // waits for the release.
          const int i = int(SendMessage(s->list, LB_GETTOPINDEX, 0, 0)) + p.y / ItemHeight(s->list);
          if (i < int(s->items.size())) SendMessage(s->list, LB_SETCURSEL, WPARAM(i), 0);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && s->dropped) {
        POINT p;
        RECT lc;
        const bool opening = s->openingPress;
        s->openingPress = false;
        // A release over an item closes the list, then chooses, so CBN_CLOSEUP comes before
        // CBN_SELCHANGE.
        if (InDroppedList(h, *s, MouseX(l), MouseY(l), p) && GetClientRect(s->list, &lc) && p.x < lc.right) {
          const int i = int(SendMessage(s->list, LB_GETTOPINDEX, 0, 0)) + p.y / ItemHeight(s->list);
          if (i < int(s->items.size())) {
            Drop(h, false);
            ComboChoose(h, i);
            return 0;
          }
        }
        // A release anywhere else closes the list, unless it ends the press that opened it.
        if (!opening) Drop(h, false);
      }
      return 0;
    case WM_KEYDOWN: {
      if (!s || s->kind == CBS_SIMPLE) return DefWindowProc(h, m, w, l);
      // Bit 29 of lParam is the Alt flag of a key message.
      const bool alt = (l & (LPARAM(1) << 29)) != 0;
      if (w == WPARAM(VK_F4) || (alt && (w == WPARAM(VK_DOWN) || w == WPARAM(VK_UP)))) {
        Drop(h, !s->dropped);
        return 0;
      }
      if (s->dropped) {
        // While dropped, the arrows move only the list's highlight, Enter chooses the highlighted
        // item, Esc closes without a choice, and every other key is swallowed.
        const int at = int(SendMessage(s->list, LB_GETCURSEL, 0, 0));
        switch (w) {
          case VK_UP: SendMessage(s->list, LB_SETCURSEL, WPARAM(std::max(at - 1, 0)), 0); return 0;
          case VK_DOWN:
            SendMessage(s->list, LB_SETCURSEL, WPARAM(std::min(at + 1, int(s->items.size()) - 1)), 0);
            return 0;
          case VK_RETURN:
            Drop(h, false);
            if (at >= 0) ComboChoose(h, at);
            return 0;
          case VK_ESCAPE: Drop(h, false); return 0;
          default: return 0;
        }
      }
      if (s->items.empty()) return 0;
      // While closed, the arrows step the choice and notify. From no choice, Up gives the first
      // item.
      if (w == WPARAM(VK_UP)) ComboChoose(h, std::max(s->sel - 1, 0));
      else if (w == WPARAM(VK_DOWN)) ComboChoose(h, std::min(s->sel + 1, int(s->items.size()) - 1));
      return 0;
    }
    case WM_SYSKEYDOWN:
      // Alt with an arrow arrives as a system key and is handled as WM_KEYDOWN. Its lParam keeps
      // the Alt bit, so the key drops or closes the list.
      if (w == WPARAM(VK_DOWN) || w == WPARAM(VK_UP)) return ComboProc(h, WM_KEYDOWN, w, l);
      return DefWindowProc(h, m, w, l);
    case WM_CHAR: {
      if (!s || s->edit) return 0;
      const char c = char(w);
      if (static_cast<unsigned char>(c) < 32) return 0;
      // A drop-down list chooses by first letter as a list box does; a combo with an edit leaves
      // typing to the edit.
      const int i = FindItem(s->items, s->sel, std::string(1, c), false);
      if (i >= 0) ComboChoose(h, i);
      return 0;
    }
    case WM_ENABLE:
      if (s && s->edit) EnableWindow(s->edit, BOOL(w));
      RepaintCombo(h);
      return 0;
    case WM_DESTROY:
      // The dropped list is a child of the combo's parent, not of the combo, so the combo closes
      // it on the way out.
      if (s && s->dropped) Drop(h, false);
      return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

// ====================================================================== scroll bar

constexpr UINT_PTR kRepeatTimer = 0x5B01;

// pressed is the part the held mouse went down on. While the thumb is dragged, trackPos is where
// the thumb is shown, and mouse is the mouse's latest point.
struct ScrollState : Base {
  int min = 0, max = 100, pos = 0;
  enum Part { None, LineUp, LineDown, PageUp, PageDown, Thumb } pressed = None;
  int trackPos = 0;
  int grab = 0;  // where in the thumb it was taken
  POINT mouse{};
  // Set when a key scrolled, so that the key's release sends SB_ENDSCROLL once.
  bool keyScroll = false;
  bool focused = false;
};

ScrollState* ScrollOf(HWND h) { return ExtraOf<ScrollState>(h); }
bool Vertical(HWND h) { return (StyleOf(h) & SBS_VERT) != 0; }

struct ScrollGeometry {
  int length, arrow, track, thumb, thumbAt;  // along the bar
};

// The arrows are square to the bar's thickness but no longer than half its length, and the thumb
// is square too but no longer than the track. For a bar 16 wide and 100 long with range 0 to 10 at
// position 5: arrow 16, track 68, thumb 16, thumbAt 16 + 5 * 52 / 10 = 42.
ScrollGeometry Geometry(HWND h, const ScrollState& s, int pos) {
  const RECT r = ClientOf(h);
  const bool v = Vertical(h);
  ScrollGeometry g{};
  g.length = v ? r.bottom : r.right;
  const int thick = v ? r.right : r.bottom;
  g.arrow = std::min(thick, g.length / 2);
  g.track = g.length - 2 * g.arrow;
  g.thumb = std::min(thick, g.track);
  const int span = s.max - s.min;
  g.thumbAt = g.arrow + (span > 0 ? int(std::int64_t(pos - s.min) * (g.track - g.thumb) / span) : 0);
  return g;
}

ScrollState::Part PartAt(HWND h, const ScrollState& s, int along) {
  const ScrollGeometry g = Geometry(h, s, s.pos);
  if (along < g.arrow) return ScrollState::LineUp;
  if (along >= g.length - g.arrow) return ScrollState::LineDown;
  // With an empty range, or no room for the thumb, the middle simply splits into two page halves.
  if (s.max <= s.min || g.track < g.thumb) return along < g.length / 2 ? ScrollState::PageUp : ScrollState::PageDown;
  if (along < g.thumbAt) return ScrollState::PageUp;
  if (along >= g.thumbAt + g.thumb) return ScrollState::PageDown;
  return ScrollState::Thumb;
}

void SendScroll(HWND h, WPARAM code, int pos = 0) {
  SendMessage(GetParent(h), Vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(WORD(code), WORD(pos)),
              reinterpret_cast<LPARAM>(h));
}

void PaintScroll(HWND h, ControlDC& c) {
  ScrollState* s = ScrollOf(h);
  if (!s) return;
  const bool v = Vertical(h);
  const RECT r = ClientOf(h);
  // While the thumb is dragged it is drawn at trackPos. The position itself changes only when the
  // parent sets it.
  const int pos = s->pressed == ScrollState::Thumb ? s->trackPos : s->pos;
  const ScrollGeometry g = Geometry(h, *s, pos);
  auto along = [&](int a0, int a1) {
    return v ? RECT{0, a0, r.right, a1} : RECT{a0, 0, a1, r.bottom};
  };
  draw::Fill(c.dc, r, GetSysColor(COLOR_SCROLLBAR));
  if (s->pressed == ScrollState::PageUp) draw::Fill(c.dc, along(g.arrow, g.thumbAt), GetSysColor(COLOR_BTNSHADOW));
  if (s->pressed == ScrollState::PageDown)
    draw::Fill(c.dc, along(g.thumbAt + g.thumb, g.length - g.arrow), GetSysColor(COLOR_BTNSHADOW));
  draw::Frame(c.dc, r, GetSysColor(COLOR_WINDOWFRAME));
  const RECT first = along(0, g.arrow), last = along(g.length - g.arrow, g.length);
  draw::ScrollArrow(c.dc, first, v ? 0 : 2, s->pressed == ScrollState::LineUp);
  draw::ScrollArrow(c.dc, last, v ? 1 : 3, s->pressed == ScrollState::LineDown);
  // The thumb is drawn only with a range, room for it, and more than 2 pixels of size.
  if (s->max > s->min && g.track >= g.thumb && g.thumb > 2) {
    const RECT thumb = along(g.thumbAt, g.thumbAt + g.thumb);
    draw::RaisedBox(c.dc, thumb, false);
    if (s->focused) draw::FocusRect(c.dc, {thumb.left + 3, thumb.top + 3, thumb.right - 3, thumb.bottom - 3});
  }
}

void RepaintScroll(HWND h) { PaintNow(h, PaintScroll); }

// Repeats a held line or page step while the mouse stays on its part.
void RepeatScroll(HWND h) {
  ScrollState* s = ScrollOf(h);
  if (!s) return;
  const int along = Vertical(h) ? s->mouse.y : s->mouse.x;
  // Nothing held, or the thumb held, stops the timer. A mouse off the held part only pauses the
  // repeat until it comes back.
  if (s->pressed == ScrollState::None || s->pressed == ScrollState::Thumb) {
    KillTimer(h, kRepeatTimer);
    return;
  }
  if (PartAt(h, *s, along) != s->pressed) return;
  // Indexed in the order of Part, None first.
  static const WPARAM codes[] = {0, SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN};
  SendScroll(h, codes[s->pressed]);
}

LRESULT CALLBACK ScrollProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  ScrollState* s = ScrollOf(h);
  switch (m) {
    case WM_NCCREATE:
      core::Find(h)->extra = std::make_unique<ScrollState>();
      return DefWindowProc(h, m, w, l);
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { RepaintScroll(x); });
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case SBM_SETPOS: {
      if (!s) return 0;
      const int old = s->pos;
      s->pos = std::clamp(int(w), s->min, s->max);
      if (s->pos != old) RepaintScroll(h);
      // The old position, whether or not the clamped new one differs.
      return old;
    }
    case SBM_GETPOS: return s ? s->pos : 0;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
      if (s) {
        s->min = int(w);
        // A max below min is raised to min, and the position is clamped into the new range.
        s->max = std::max(int(l), s->min);
        s->pos = std::clamp(s->pos, s->min, s->max);
        RepaintScroll(h);
      }
      return 0;
    case SBM_GETRANGE:
      if (s && w) *reinterpret_cast<int*>(w) = s->min;
      if (s && l) *reinterpret_cast<int*>(l) = s->max;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!s) return 0;
      // The bar takes the focus on a click only with WS_TABSTOP.
      if ((StyleOf(h) & WS_TABSTOP) && GetFocus() != h) SetFocus(h);
      if (!(s = ScrollOf(h))) return 0;
      s->mouse = {MouseX(l), MouseY(l)};
      const int along = Vertical(h) ? s->mouse.y : s->mouse.x;
      s->pressed = PartAt(h, *s, along);
      core::SetCapture(h);
      if (s->pressed == ScrollState::Thumb) {
        s->trackPos = s->pos;
        // grab keeps the point where the thumb was taken under the mouse, so the thumb does not
        // jump.
        s->grab = along - Geometry(h, *s, s->pos).thumbAt;
        RepaintScroll(h);
        return 0;
      }
      RepaintScroll(h);
      // The first step comes at once, the next after 400 ms, then one every 50 ms as WM_TIMER sets
      // the timer again.
      RepeatScroll(h);
      if (IsWindow(h)) SetTimer(h, kRepeatTimer, 400, nullptr);
      return 0;
    }
    case WM_TIMER:
      if (w == kRepeatTimer) {
        SetTimer(h, kRepeatTimer, 50, nullptr);
        RepeatScroll(h);
        return 0;
      }
      return DefWindowProc(h, m, w, l);
    case WM_MOUSEMOVE:
      if (!s || s->pressed == ScrollState::None) return 0;
      s->mouse = {MouseX(l), MouseY(l)};
      if (s->pressed == ScrollState::Thumb) {
        const ScrollGeometry g = Geometry(h, *s, s->pos);
        const int along = (Vertical(h) ? s->mouse.y : s->mouse.x) - s->grab - g.arrow;
        const int room = g.track - g.thumb;
        // The reverse of Geometry. For the bar above, a mouse at 60 with grab 10 gives 60 - 10 -
        // 16 = 34 along a room of 52, so position 34 * 10 / 52 = 6.
        const int pos = room > 0 ? s->min + int(std::int64_t(along) * (s->max - s->min) / room) : s->min;
        const int clamped = std::clamp(pos, s->min, s->max);
        if (clamped != s->trackPos) {
          s->trackPos = clamped;
          RepaintScroll(h);
          SendScroll(h, SB_THUMBTRACK, clamped);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!s || s->pressed == ScrollState::None) return 0;
      const ScrollState::Part part = s->pressed;
      s->pressed = ScrollState::None;
      KillTimer(h, kRepeatTimer);
      core::ReleaseCapture();
      RepaintScroll(h);
      // Releasing the thumb reports its final position, then SB_ENDSCROLL, unless the parent
      // destroyed the bar in between.
      if (part == ScrollState::Thumb) SendScroll(h, SB_THUMBPOSITION, s->trackPos);
      if (IsWindow(h)) SendScroll(h, SB_ENDSCROLL);
      return 0;
    }
    case WM_KEYDOWN: {
      if (!s) return 0;
      WPARAM code;
      switch (w) {
        case VK_LEFT:
        case VK_UP: code = SB_LINEUP; break;
        case VK_RIGHT:
        case VK_DOWN: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return DefWindowProc(h, m, w, l);
      }
      s->keyScroll = true;
      // The keys only tell the parent; the parent moves the position with SBM_SETPOS.
      SendScroll(h, code);
      return 0;
    }
    case WM_KEYUP:
      if (s && s->keyScroll) {
        switch (w) {
          case VK_LEFT:
          case VK_UP:
          case VK_RIGHT:
          case VK_DOWN:
          case VK_PRIOR:
          case VK_NEXT:
          case VK_HOME:
          case VK_END:
            s->keyScroll = false;
            SendScroll(h, SB_ENDSCROLL);
            return 0;
          default: break;
        }
      }
      return DefWindowProc(h, m, w, l);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (s) {
        s->focused = m == WM_SETFOCUS;
        RepaintScroll(h);
      }
      return 0;
    case WM_ENABLE: RepaintScroll(h); return 0;
    default: return DefWindowProc(h, m, w, l);
  }
}

void Register(LPCSTR name, WNDPROC proc, LPCSTR cursor, UINT style = 0) {
  WNDCLASS wc{};
  // Every control class gets CS_PARENTDC, whatever else it is given.
  wc.style = style | CS_PARENTDC;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, cursor);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

}  // namespace

}  // namespace platform::controls

namespace platform {

bool RegisterButtonClass(LPCSTR className, ButtonPainter painter) {
  WNDCLASS existing;
  // Refuses a null name or a class that already exists. The painter is recorded before the class
  // is registered, so windows of the class find it at creation.
  if (!className || GetClassInfo(nullptr, className, &existing)) return false;
  controls::Painters()[className] = painter;
  controls::Register(className, controls::ButtonProc, IDC_ARROW, CS_DBLCLKS);
  return true;
}

namespace core {

// Registers the six system control classes. The edit has the I-beam cursor, and every class but
// STATIC gets double-clicks.
void RegisterControlClasses() {
  using namespace controls;
  Register("BUTTON", ButtonProc, IDC_ARROW, CS_DBLCLKS);
  Register("STATIC", StaticProc, IDC_ARROW);
  Register("EDIT", EditProc, IDC_IBEAM, CS_DBLCLKS);
  Register("LISTBOX", ListProc, IDC_ARROW, CS_DBLCLKS);
  Register("COMBOBOX", ComboProc, IDC_ARROW, CS_DBLCLKS);
  Register("SCROLLBAR", ScrollProc, IDC_ARROW, CS_DBLCLKS);
}

}  // namespace core

}  // namespace platform
