// Internal to the layer: the window records, the message queue's internals
// and the interface of the desktop backend (qt/).  Programs never include
// this file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "winapi/menus.h"
#include "winapi/messages.h"
#include "winapi/surface.h"
#include "winapi/window.h"

namespace platform::core {

struct ClassRecord {
  WNDCLASS wc{};
  std::string name;
};

struct ScrollBarState {
  int min = 0;
  int max = 100;
  int pos = 0;
};

enum class ShowState { Normal, Minimized, Maximized };

// What a control or dialog of the layer keeps with its window; freed with
// the window's record.
struct WindowExtra {
  virtual ~WindowExtra() = default;
};

struct WindowRecord {
  HWND handle = nullptr;
  const ClassRecord* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  std::string text;
  HWND parent = nullptr;  // the parent of a child, the owner of a popup
  // Children from the bottom of the z-order to the top.
  std::vector<HWND> children;
  // Outer rectangle: in the parent's client area for a child, on the
  // screen for a top-level window.
  RECT rect{};
  RECT normalRect{};  // the restored rectangle while minimised or maximised
  ShowState state = ShowState::Normal;
  int iconSlot = -1;  // place among the parent's icons while minimised
  bool visible = false;
  bool enabled = true;
  bool ncActive = false;  // caption shown active
  bool destroying = false;
  HMENU menu = nullptr;  // a top-level window's menu bar
  LONG_PTR userData = 0;
  std::unique_ptr<Surface> client;
  // The part of the client area waiting for WM_PAINT (empty: none).
  RECT update{};
  bool eraseNeeded = false;
  ScrollBarState hscroll, vscroll;
  // The number of this program's top-level windows, from 1 (screenshots).
  int topLevelNumber = 0;
  bool screenshotTaken = false;
  void* native = nullptr;  // the backend's object of a top-level window
  std::unique_ptr<WindowExtra> extra;  // a layer control's or dialog's state
};

inline bool IsTopLevel(const WindowRecord& w) { return !(w.style & WS_CHILD); }
inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }
RECT Intersect(const RECT& a, const RECT& b);
RECT Union(const RECT& a, const RECT& b);

WindowRecord* Find(HWND hwnd);
// The extra state of a window if it is of type T.
template <class T>
T* ExtraOf(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  return w ? dynamic_cast<T*>(w->extra.get()) : nullptr;
}

// CreateWindowEx with a window procedure other than the class's from the
// first message on (the class library subclasses the layer's controls and
// dialogs this way; proc 0 keeps the class's).
HWND CreateWindowWithProc(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w,
                          int h, HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParam, WNDPROC proc);
// The class name of a window ("" for none).
const std::string& ClassNameOf(HWND hwnd);

// The layer's own mouse capture, for its controls only (a button pressed
// and released elsewhere, a scroll bar's drag, a dropped list): while set,
// every mouse message of the capture window's native window goes to it, in
// its client coordinates.  The programs' windows never capture the mouse.
void SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// The classes the layer registers before any of the program's: the system
// controls and dialog class (winapi/controls.cpp, winapi/dialogs.cpp) and
// the BWCC classes (bwcc/).
void RegisterControlClasses();
void RegisterDialogClasses();
void RegisterBwccClasses();
// Every live window, top-level windows in creation order.
std::vector<HWND> TopLevelWindows();

bool HasMenuBar(const WindowRecord& w);
// The client rectangle within the outer rectangle, in outer coordinates
// (the outer top-left is 0, 0).
RECT ClientArea(const WindowRecord& w);
// The client area's origin in the client coordinates of the window's
// top-level window.
POINT ClientOriginInTop(const WindowRecord& w);
HWND TopLevelOf(HWND hwnd);

// Non-client layout of a child, in its outer coordinates.
struct Caption {
  RECT bar{};        // the title band (its last row is the line under it)
  RECT minBox{};     // empty when the style has none
  RECT maxBox{};
};
Caption CaptionLayout(const WindowRecord& w);
// A minimised child's icon cell in the parent's client area: the icon
// square and the title below it.
RECT IconSquare(const WindowRecord& w);
RECT IconTitle(const WindowRecord& w);
constexpr int kIconCellWidth = 76;
constexpr int kIconCellHeight = 64;

// The scroll bars' rectangles in outer coordinates (empty when absent).
RECT ScrollBarRect(const WindowRecord& w, int bar);

// Adds a rectangle of the client area to what waits for WM_PAINT.
void AddUpdate(WindowRecord& w, const RECT& clientRect, bool erase);
// The outline the user drags while moving or sizing a child, in the
// top-level window's client coordinates; empty when there is none.
RECT DragOutline(HWND top);

// Input from the desktop, in a top-level window's client coordinates.
enum class MouseKind { Move, Down, Up, DoubleClick };
enum class MouseButton { None, Left, Right, Middle };
void OnMouse(HWND top, int x, int y, MouseKind kind, MouseButton button, WPARAM keyFlags);
void OnKey(HWND top, int virtualKey, bool down, bool shift, bool control, bool alt, bool autoRepeat,
           const std::string& text);
// The cursor left the window (the layer ends any drag it tracked).
void OnMouseLeave(HWND top);
// The desktop resized or moved a native window's client area.
void OnNativeResized(HWND top, int clientWidth, int clientHeight);
void OnNativeMoved(HWND top, int x, int y);
void OnNativeActivated(HWND top, bool active);
// The desktop minimised, maximised or restored a native window.
void OnNativeStateChanged(HWND top, ShowState state);
void OnNativeCloseRequested(HWND top);
void OnMenuCommand(HWND top, UINT id);
// The class cursor of what lies under a point of a top-level window.
HCURSOR CursorAt(HWND top, int x, int y);

// The screen GetSystemMetrics reports: fixed 1024 x 768, or the real one.
void SetFixedScreen(bool on);
// How many times BeginPaint ran (a WM_PAINT that nobody painted validates).
int PaintCount();

// Modifier state of the last input message taken from the queue.
void SetKeyStateFromMessage(const MSG& msg);

// The queue and the clock.
DWORD Now();
void SetVirtualClock(bool on);
bool VirtualClock();
// Runs the loop until the clock reaches now + ms (virtual clock only).
void AdvanceVirtualTime(DWORD ms);
// What the main loop runs before dispatching (the application's message
// pre-processing); the test support's loops run it too while no nested
// modal loop is running.
void SetMainPreprocessor(bool (*fn)(MSG&, void*), void* context);
// Dispatches everything queued (posted, input, paints) without waiting or
// firing timers that are not due.
void ProcessPending();
// Empties the queue and forgets a pending WM_QUIT (test clean-up).
void ResetQueue();
// Removes what belongs to a window that is being destroyed.
void ForgetWindowMessages(HWND hwnd);
void ForgetWindowTimers(HWND hwnd);
void PostInput(const MSG& msg);
// The character text of a key message, for TranslateMessage.
std::string TakeKeyText(const MSG& msg);
// The first time the program waits for messages.
void OnFirstWait();
// Takes the screenshots that DAXEL_SCREENSHOTS asks for.
void SaveStartScreenshots();
void SaveEndScreenshot(WindowRecord& w);

// Menus.
struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  std::string text;
  HMENU popup = nullptr;
};
struct MenuRecord {
  std::vector<MenuItem> items;
  bool popup = false;
  HWND owner = nullptr;  // the window whose bar this is (top menu only)
};
MenuRecord* FindMenu(HMENU menu);
// The item with this command in the menu or its popups.
MenuItem* FindMenuItem(HMENU menu, UINT id);
void DestroyMenuTree(HMENU menu);

}  // namespace platform::core

// What the layer asks of the desktop (implemented in qt/).
namespace platform::backend {

void CreateNative(core::WindowRecord& w);
void DestroyNative(core::WindowRecord& w);
void ShowNative(core::WindowRecord& w, bool show, core::ShowState state);
// The client size changed (the layer's metrics decide it), or the position.
void SetNativeGeometry(core::WindowRecord& w);
void SetNativeTitle(core::WindowRecord& w);
void SetNativeIcon(core::WindowRecord& w);
void SetNativeEnabled(core::WindowRecord& w);
void ActivateNative(core::WindowRecord& w);
// Rebuilds the menu bar from w.menu; UpdateNativeMenuItem refreshes one
// item's check mark and state.
void SetNativeMenu(core::WindowRecord& w);
void UpdateNativeMenuItem(HMENU menu, UINT index);
// A part of a top-level window's client area changed (its client
// coordinates).
void InvalidateNative(core::WindowRecord& top, const RECT& rect);
// Shows on the desktop at once what InvalidateNative marked.
void FlushNative(core::WindowRecord& top);
// Handles the desktop's events; waits up to timeoutMs (-1: until one comes)
// when wait is set.
void ProcessEvents(bool wait, int timeoutMs);
// The real screen's size.
SIZE ScreenSize();
// The picture a window shows (see winapi/screenshot.h).
Surface Compose(HWND hwnd);
// For the test support: mouse input through the toolkit's own events, and
// choosing a menu item through the native bar (false when there is none).
void SendNativeMouse(HWND top, int x, int y, core::MouseKind kind, core::MouseButton button);
bool TriggerNativeMenuItem(HWND top, UINT id);
// Presses the button with this id of the real message box that is up.
bool PressOpenMessageBoxButton(int id);

}  // namespace platform::backend
