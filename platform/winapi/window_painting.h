// Internal to the layer: what waits to be painted, and showing on screen
// what changed in a window's image.
#pragma once

#include "winapi/window_records.h"

namespace platform::winapi {

// Adds a rectangle of the client area to what waits for WM_PAINT.
void AddUpdate(WindowRecord& w, const RECT& clientRect, bool erase);
// How many times BeginPaint ran (a WM_PAINT that nobody painted validates).
int PaintCount();
// The rectangle BeginPaint has WM_ERASEBKGND erase (empty at other times).
RECT ErasingNow();

// Shows again a part of a top-level window's client area (its client
// coordinates) that a child of w covers.
void InvalidateComposition(const WindowRecord& w, const RECT& inTop);
// Shows again whatever the window covers (a child's non-client area too).
void RefreshOnScreen(const WindowRecord& w);
// What is drawn into the window's image shows on screen, clipped by its
// ancestors.
void ListenToSurface(WindowRecord& w);

}  // namespace platform::winapi
