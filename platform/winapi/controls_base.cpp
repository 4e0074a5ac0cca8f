// What the system's control classes share, and their registration.
#include "winapi/controls_base.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "winapi/controls_drawing.h"
#include "winapi/cursors.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/text_case.h"
#include "winapi/window.h"

namespace platform::winapi {

// The result is null for a window that has no control state, and every caller here checks it
// before use.
Base* BaseOf(HWND h) { return winapi::ExtraOf<Base>(h); }

DWORD StyleOf(HWND h) { return DWORD(GetWindowLong(h, GWL_STYLE)); }

// For a window with no record, a single static string is returned, so every such call shares that
// one object.
std::string& TextOf(HWND h) {
  static std::string none;
  winapi::WindowRecord* w = winapi::Find(h);
  return w ? w->text : none;
}

// The code goes to b->notify when set (a list owned by a combo box), else to the parent. The
// message is sent, not posted, so the receiver's handler runs before Notify returns.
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

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// The control's font is selected, or the stock system font when it has none. WM_CTLCOLOR is sent
// only when askParent is set; otherwise brush stays null.
ControlDC::ControlDC(HWND h, bool askParent) : hwnd(h), dc(GetDC(h)) {
  const Base* b = BaseOf(h);
  SelectObject(dc, b && b->font ? b->font : GetStockObject(SYSTEM_FONT));
  if (askParent) brush = winapi::CtlColor(h, dc);
}

ControlDC::~ControlDC() { ReleaseDC(hwnd, dc); }

// WM_SETFONT repaints only when lParam is nonzero. WM_ERASEBKGND answers 1 so nothing is erased
// before the paint that covers the whole area.
LRESULT CommonMessage(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) {
  handled = true;
  switch (m) {
    case WM_SETFONT:
      if (Base* b = BaseOf(h)) b->font = reinterpret_cast<HFONT>(w);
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

// No parent is asked here, so measuring sends no WM_CTLCOLOR. The floor of 1 keeps VisibleRows
// from dividing by zero.
int ItemHeight(HWND h) {
  ControlDC c(h, false);
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  return std::max(tm.tmHeight, 1);
}

// A client bottom of 50 with an item height of 16 gives 3 rows; a bottom of 10 gives 0, raised to
// 1.
int VisibleRows(HWND h) { return std::max(1, ClientOf(h).bottom / ItemHeight(h)); }

// The comparison is char by char on lowered letters, so a prefix sorts first: "ab" comes before
// "Abc".
bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

namespace {

// An empty prefix matches any string.
bool StartsNoCase(const std::string& s, const std::string& prefix) {
  return prefix.size() <= s.size() && SameNoCase(std::string_view(s).substr(0, prefix.size()), prefix);
}

}  // namespace

// The search begins after start and wraps, so start itself is tried last; -1 or any index outside
// 0..n-1 searches from item 0. With n=4 and start=2, i runs 3, 0, 1, 2. Exact also needs equal
// length.
int FindItem(const std::vector<std::string>& items, int start, const std::string& text, bool exact) {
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

LRESULT ItemText(const std::vector<std::string>* items, WPARAM w, char* out, LRESULT error) {
  // out needs room for the text and its terminator; the length returned excludes the terminator.
  if (!items || int(w) < 0 || int(w) >= int(items->size())) return error;
  const std::string& text = (*items)[w];
  if (out) std::strcpy(out, text.c_str());
  return LRESULT(text.size());
}

void Register(LPCSTR name, WNDPROC proc, LPCSTR cursor, UINT style) {
  WNDCLASS wc{};
  // Every class gets CS_PARENTDC on top of the style asked for.
  wc.style = style | CS_PARENTDC;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, cursor);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

void RegisterControlClasses() {
  // STATIC alone lacks CS_DBLCLKS, so it never receives double-click messages.
  Register("BUTTON", ButtonProc, IDC_ARROW, CS_DBLCLKS);
  Register("STATIC", StaticProc, IDC_ARROW);
  Register("EDIT", EditProc, IDC_IBEAM, CS_DBLCLKS);
  Register("LISTBOX", ListProc, IDC_ARROW, CS_DBLCLKS);
  Register("COMBOBOX", ComboProc, IDC_ARROW, CS_DBLCLKS);
  Register("SCROLLBAR", ScrollProc, IDC_ARROW, CS_DBLCLKS);
}

}  // namespace platform::winapi
