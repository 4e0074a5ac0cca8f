// Windows: classes, creation, geometry, painting, focus and system metrics.
//
// Implements: WNDCLASS with RegisterClass (the first registration of a class
//   name wins; later ones fail and change nothing), GetClassInfo; the WS_*,
//   WS_EX_* and CS_* styles; CreateWindow(Ex), DestroyWindow (children first
//   lose their windows, WM_DESTROY goes to the parent before its children),
//   DefWindowProc; GetClientRect, GetWindowRect, MoveWindow, SetWindowPos
//   (move, size, z-order), ShowWindow (SW_* of winapi/show_commands.h,
//   minimise, maximise, restore), IsIconic, IsZoomed, IsWindow,
//   IsWindowVisible, IsWindowEnabled, EnableWindow, GetParent, GetWindow
//   (GW_CHILD, GW_HWNDNEXT), ChildWindowFromPoint, BringWindowToTop,
//   GetWindowLong/SetWindowLong (GWL_STYLE, GWL_EXSTYLE, GWL_ID,
//   GWL_USERDATA), GetDlgCtrlID, GetDlgItem, SetWindowText, GetWindowText,
//   GetWindowTextLength, GetFocus, SetFocus, GetActiveWindow, SetActiveWindow,
//   ClientToScreen, ScreenToClient; painting with InvalidateRect,
//   ValidateRect, UpdateWindow, GetUpdateRect, BeginPaint/EndPaint
//   (WM_ERASEBKGND with the class background first when asked), GetDC and
//   ReleaseDC; window scroll bars (SetScrollRange, SetScrollPos, GetScrollPos,
//   GetScrollRange; clicks send WM_HSCROLL/WM_VSCROLL with SB_* codes; SB_CTL
//   reaches a scroll-bar control, winapi/controls.h); GetSystemMetrics,
//   GetSysColor.  DefWindowProc answers WM_CTLCOLOR with the window colours
//   and turns Alt+F4 (WM_SYSKEYDOWN) into the top-level window's SC_CLOSE.
//
// Every window keeps a persistent client backing image (winapi/surface.h).
// GetDC and BeginPaint give device contexts that draw into it; whatever is
// drawn shows at once and stays until drawn over.  Top-level windows
// (WS_POPUP or no parent) are native windows of the desktop that show their
// image (and their menu bar).  Child windows are drawn by the layer inside
// their parent, with the non-client area their style asks for: a border, a
// sizing border, a caption in the active or inactive colours (WM_NCACTIVATE's
// default processing sets which), minimise and maximise boxes, scroll bars.
// A minimised child shows as its class icon (or, without one or while the
// window asks for it, its 32 x 32 client image) with its title below, at the
// bottom of the parent's client area; a double click restores it, and a
// child restored from its icon takes the focus.  Pressing a child's caption,
// border or icon brings it to the top of its siblings and sends it
// WM_CHILDACTIVATE; dragging moves or sizes it (an outline follows the
// mouse, the window changes at the release).  Children are always clipped by
// their parent and drawn above it; a new window goes to the top of its
// siblings, so younger siblings cover older ones.
//
// Mouse input follows Windows: each mouse message goes to the window under
// the cursor, unless a window has captured the mouse (winapi/mouse_capture.h),
// which then gets every mouse message until it lets go.  Keys go to the focus
// window (GetFocus), or to the active top-level window when the focus is
// elsewhere.
//
// Fixed metrics, the same on every desktop and in tests, make a window's
// client size follow from its outer size (Attr.W/H of the class library):
//   frame on each side: 4 for WS_THICKFRAME, 4 for a dialog frame
//     (WS_DLGFRAME without WS_BORDER, DS_MODALFRAME on a top-level window,
//     WS_EX_DLGMODALFRAME),
//     1 for WS_BORDER (and so for WS_CAPTION), else 0;
//   caption: SM_CYCAPTION - 1 = 19 rows below the top frame (its last row is
//     the line under the title);
//   menu bar of a top-level window with a menu: SM_CYMENU + 1 = 19 rows;
//   scroll bars: SM_CXVSCROLL - 1 = 16 columns, SM_CYHSCROLL - 1 = 16 rows.
//   So a 760 x 550 WS_OVERLAPPEDWINDOW with a menu has a 752 x 504 client
//   area, and a 550 x 425 child with caption and sizing border 542 x 398.
// A native window's content is its menu bar and its client area; the
// desktop's own decoration is outside these sizes.
//
// Layer additions: platform::NonClientInsets, the fixed metrics of a style;
// platform::ShowClientWhileIconic, a window's own choice of its icon.
// Leaves out: window properties, regions, owner-drawn non-client areas,
// WM_NCHITTEST and the other non-client messages (the layer handles
// non-client input itself), MDI client windows (owl/mdi.h has the objects).
#pragma once

#include "winapi/messages.h"
#include "winapi/show_commands.h"
#include "winapi/types.h"

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_ICONIC = WS_MINIMIZE;
constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
constexpr DWORD WS_CHILDWINDOW = WS_CHILD;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr DWORD DS_MODALFRAME = 0x00000080;  // the dialog-frame bit as dialogs use it

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// hbrBackground may be a brush or a system colour index + 1.
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

ATOM RegisterClass(const WNDCLASS* wc);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);

#define CW_USEDEFAULT (int(0x8000))

// What WM_NCCREATE and WM_CREATE receive in lParam.
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// X, Y are in the parent's client area for children and on the screen for
// top-level windows; W, H are outer sizes.  createParam reaches WM_CREATE's
// lParam.  For a child, menu is its id.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w,
                    int h, HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParam);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w, int h,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParam);
BOOL DestroyWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // the previous state: TRUE when it was disabled
BOOL ShowWindow(HWND hwnd, int showCommand);  // TRUE when it was visible
HWND GetParent(HWND hwnd);

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
// Siblings run from the top of the z-order down, as in Windows.
HWND GetWindow(HWND hwnd, UINT relation);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
BOOL BringWindowToTop(HWND hwnd);

BOOL GetClientRect(HWND hwnd, LPRECT rect);
// Outer rectangle on the screen.
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL repaint);

#define HWND_TOP (reinterpret_cast<HWND>(std::uintptr_t(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(std::uintptr_t(1)))
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int w, int h, UINT flags);

void ClientToScreen(HWND hwnd, LPPOINT point);
void ScreenToClient(HWND hwnd, LPPOINT point);
// Converts points from the client coordinates of `from` to those of `to`
// (0 on either side: the screen).
void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_HWNDPARENT = -8;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;
constexpr int GWL_ID = -12;
// GWL_STYLE and GWL_EXSTYLE changes change the non-client area at once.
LONG_PTR GetWindowLong(HWND hwnd, int index);
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);

BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);

HWND GetFocus();
HWND SetFocus(HWND hwnd);  // the window that had the focus
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);

// Painting.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// rect 0: the whole client area.
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, LPCRECT rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Sends WM_PAINT at once when something waits to be repainted.
void UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// Window scroll bars.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;
// The position is clamped into the range; returns the previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);

// System metrics.  The screen is the real one, or 1024 x 768 under the
// test main; the rest are the fixed metrics above.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXICONSPACING = 38;
constexpr int SM_CYICONSPACING = 39;
int GetSystemMetrics(int index);

// System colours (the classic scheme, fixed).
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
COLORREF GetSysColor(int index);

namespace platform {

// The non-client thickness a style gives, in pixels: left, top, right,
// bottom.  Client size = outer size - these.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasMenu);

// While on, the minimised child shows its client image (what its Paint drew
// into the 32 x 32 client area) in place of its class icon, and is painted
// as a window without an icon is.  Off for every new window.
void ShowClientWhileIconic(HWND hwnd, bool on);

}  // namespace platform
