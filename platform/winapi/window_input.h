// Internal to the layer: the input the desktop hands over (mouse routing
// without capture, the non-client gestures of child windows, keys, the
// native window's own changes), the layer's mouse capture, and the focus.
#pragma once

#include <string>

#include "winapi/window_records.h"

namespace platform::winapi {

// The mouse capture, of the layer's controls (a button pressed and released
// elsewhere, a scroll bar's drag, a dropped list) and of the programs'
// windows (SetCapture of winapi/window.h): while set, every mouse message
// of the capture window's native window goes to it, in its client
// coordinates.
void SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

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
// Makes a top-level window the active one at once and asks the desktop to
// follow (showing, SetActiveWindow, BringWindowToTop).
void ActivateTopLevel(WindowRecord& w);
// The desktop minimised, maximised or restored a native window.
void OnNativeStateChanged(HWND top, ShowState state);
void OnNativeCloseRequested(HWND top);
void OnMenuCommand(HWND top, UINT id);
// The class cursor of what lies under a point of a top-level window.
HCURSOR CursorAt(HWND top, int x, int y);
// The outline the user drags while moving or sizing a child, in the
// top-level window's client coordinates; empty when there is none.
RECT DragOutline(HWND top);

// Whether the focus is on the window or one of its descendants.
bool FocusWithin(HWND hwnd);
// A window that goes no longer has the focus nor is the active window.
void ForgetFocusOf(HWND hwnd);

}  // namespace platform::winapi
