// What the layer holds for the windows of a program at this moment, counted
// for the tests that open and close windows many times and must find all of
// it given back.
//
// Implements: the counts of window records, desktop widgets, timers, device
//   contexts and GDI objects.
// Leaves out: memory as such, which the test support measures
//   (testing/holdings.h).
#pragma once

#include <cstddef>

namespace platform::winapi {

// Window records, top-level windows and children alike.
std::size_t WindowRecords();
// The toolkit's widgets: the desktop's side of every top-level window with
// its parts (client view, menu bar, menus), message boxes and common
// dialogs, those waiting to be deleted among them.
std::size_t DesktopWidgets();
// Timers set and not killed, of windows and callbacks.
std::size_t Timers();
// Device contexts not yet released or deleted.
std::size_t DeviceContexts();
// Pens, brushes, bitmaps and fonts not yet deleted, the stock objects
// among them.
std::size_t GdiObjects();

}  // namespace platform::winapi
