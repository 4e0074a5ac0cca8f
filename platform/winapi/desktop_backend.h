// Internal to the layer: what the layer asks of the desktop, implemented in
// qt/.
#pragma once

#include "winapi/surface.h"
#include "winapi/window_input.h"
#include "winapi/window_records.h"

namespace platform::backend {

void CreateNative(winapi::WindowRecord& w);
void DestroyNative(winapi::WindowRecord& w);
void ShowNative(winapi::WindowRecord& w, bool show, winapi::ShowState state);
// The client size changed (the layer's metrics decide it), or the position.
void SetNativeGeometry(winapi::WindowRecord& w);
void SetNativeTitle(winapi::WindowRecord& w);
void SetNativeIcon(winapi::WindowRecord& w);
void SetNativeEnabled(winapi::WindowRecord& w);
// False when the window is not on the desktop to be activated.
bool ActivateNative(winapi::WindowRecord& w);
// Rebuilds the menu bar from w.menu; UpdateNativeMenuItem refreshes one
// item's check mark and state.
void SetNativeMenu(winapi::WindowRecord& w);
void UpdateNativeMenuItem(HMENU menu, UINT index);
// A part of a top-level window's client area changed (its client
// coordinates).
void InvalidateNative(winapi::WindowRecord& top, const RECT& rect);
// Shows on the desktop at once what InvalidateNative marked.
void FlushNative(winapi::WindowRecord& top);
// Handles the desktop's events; waits up to timeoutMs (-1: until one comes)
// when wait is set.
void ProcessEvents(bool wait, int timeoutMs);
// The real screen's size.
SIZE ScreenSize();
// The picture a window shows (see winapi/screenshot.h).
Surface Compose(HWND hwnd);
// For the test support: mouse input through the toolkit's own events, and
// choosing a menu item through the native bar (false when there is none).
void SendNativeMouse(HWND top, int x, int y, winapi::MouseKind kind, winapi::MouseButton button);
bool TriggerNativeMenuItem(HWND top, UINT id);
// Presses the button with this id of the real message box that is up.
bool PressOpenMessageBoxButton(int id);

}  // namespace platform::backend
