// Internal to the layer: what the system's control classes share.  Each
// class has its own file (controls_static.cpp, controls_button.cpp,
// controls_edit.cpp, controls_list_box.cpp, controls_combo_box.cpp,
// controls_scroll_bar.cpp); this is the state every control keeps, its
// notifications, painting at once, the items that list and combo boxes
// hold, and what a combo box and the list and edit it owns ask of each
// other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "winapi/controls.h"
#include "winapi/window_input.h"
#include "winapi/window_records.h"

namespace platform::winapi {

// What every control keeps: its font and whom it notifies (its parent,
// unless a combo box owns it).
struct Base : winapi::WindowExtra {
  HFONT font = nullptr;
  HWND notify = nullptr;
};

Base* BaseOf(HWND h);
DWORD StyleOf(HWND h);
// The window's text as its record holds it (an empty one for no window).
std::string& TextOf(HWND h);
RECT ClientOf(HWND h);

// A WM_COMMAND with the code to whom the control notifies.
void Notify(HWND h, WORD code);

inline bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
inline int MouseX(LPARAM l) { return short(LOWORD(std::uintptr_t(l))); }
inline int MouseY(LPARAM l) { return short(HIWORD(std::uintptr_t(l))); }
bool ShiftDown();

// A window context with the control's font and the parent's colours; the
// brush the parent gave is in `brush`.
struct ControlDC {
  explicit ControlDC(HWND h, bool askParent = true);
  ~ControlDC();
  ControlDC(const ControlDC&) = delete;
  ControlDC& operator=(const ControlDC&) = delete;
  HWND hwnd;
  HDC dc;
  HBRUSH brush = nullptr;
};

// The messages every control answers alike (its font, erasing); handled
// tells whether m was one of them.
LRESULT CommonMessage(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled);

// The client area is drawn again at once (statics change in the middle of
// long handlers, buttons as they are pressed).
template <class PaintFn>
void PaintNow(HWND h, PaintFn paint) {
  ControlDC c(h);
  paint(h, c);
  ValidateRect(h, nullptr);
}

// WM_PAINT: validates, then paints the whole control with paint(h).
template <class PaintFn>
void PaintMessage(HWND h, PaintFn paint) {
  PAINTSTRUCT ps;
  BeginPaint(h, &ps);
  EndPaint(h, &ps);
  paint(h);
}

// The height of one line in the control's font (a list's item height).
int ItemHeight(HWND h);
// The whole lines of the control's font its client area shows (at least 1).
int VisibleRows(HWND h);

// ---- The items of list and combo boxes -----------------------------------

bool LessNoCase(const std::string& a, const std::string& b);
// The index after `start` (wrapping) whose text begins with, or is, text;
// -1 when none.
int FindItem(const std::vector<std::string>& items, int start, const std::string& text, bool exact);
// LB_GETTEXT / CB_GETLBTEXT (into out, when given) and their ...LEN
// messages: the length of item w, or error for an item the list does not
// hold.
LRESULT ItemText(const std::vector<std::string>* items, WPARAM w, char* out, LRESULT error);

// ---- Between a combo box and its parts -----------------------------------

// A list box becomes part of a combo box: it never takes the focus, tells
// notify (nullptr: its parent) of the user's choices and draws in font.
void JoinCombo(HWND list, HWND notify, HFONT font);
void ScrollListTo(HWND list, int top);
// Scrolls the list just enough to show item i.
void ShowItem(HWND list, int i);

// Whether the edit belongs to a combo box, and whether a combo's list is down.
bool ComboParent(HWND edit);
bool ComboDropped(HWND combo);

// ---- The classes ---------------------------------------------------------

LRESULT CALLBACK StaticProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK ButtonProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK EditProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK ListProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK ComboProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK ScrollProc(HWND h, UINT m, WPARAM w, LPARAM l);

// Registers a layer class with CS_PARENTDC and the system cursor named.
void Register(LPCSTR name, WNDPROC proc, LPCSTR cursor, UINT style = 0);

}  // namespace platform::winapi
