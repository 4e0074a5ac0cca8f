// Private to the Qt backend: the native widget of a top-level window, the
// composition of a window's picture, icons and cursors as Qt sees them.
#pragma once

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "winapi/window_core.h"

namespace platform::qt {

// The desktop window of a top-level window (0 when there is none).
QWidget* NativeWidgetOf(HWND hwnd);
// The widget inside it that shows the client area, and its menu bar (0 for
// none).
QWidget* ClientWidgetOf(HWND top);
class QMenuBar* MenuBarOf(HWND top);

// With DAXEL_PUBLISH_LAYOUT set, every top-level window on an X display
// carries what it shows as the property _DAXEL_LAYOUT, for the tests that
// drive the programs with real input (testing/real_x.h reads it).  Called
// when a native window is made; does nothing without the variable.
void StartPublishingLayouts();
// With DAXEL_SCREENSHOTS set, the windows the desktop draws get their start
// and end pictures as the layer's windows do (winapi/screenshot.h).  Called
// when the toolkit starts; does nothing without the variable.
void StartPicturingDesktopWindows();

// Draws what a top-level window's client area shows: its image, then its
// visible children over it, then the outline of a move or size gesture.
// The painter's origin is the client area's top-left.
void PaintTopLevel(QPainter& p, const winapi::WindowRecord& top, const QRect& area);
// Draws a child window with its non-client area and its children; origin is
// its parent's client origin in the painter's coordinates.
void PaintChild(QPainter& p, const winapi::WindowRecord& child, QPoint parentOrigin, const QRect& clip);

// A surface seen as an image, without copying (valid while the surface lives
// and keeps its size).
QImage ImageOf(const Surface& s);

// The 32 x 32 picture of an icon (with transparency); 0 for none.
const QImage* IconImage(HICON icon);
QCursor CursorOf(HCURSOR cursor);

}  // namespace platform::qt
