// Internal to the layer: where windows lie by the fixed metrics (client
// areas, captions, icons, scroll bars), and the changes of place, size,
// show state and style with the messages they send.
#pragma once

#include "winapi/window_records.h"

namespace platform::winapi {

// The fixed metrics.
constexpr int kFrame = 4;
constexpr int kBorder = 1;
constexpr int kCaptionRows = 19;  // SM_CYCAPTION - SM_CYBORDER
constexpr int kMenuRows = 19;     // SM_CYMENU + the line below the bar
constexpr int kScrollBar = 16;    // SM_CXVSCROLL - SM_CXBORDER
constexpr int kIcon = 32;
constexpr int kCaptionBox = 18;  // SM_CXSIZE
constexpr int kMinTrackWidth = 100;
constexpr int kMinTrackHeight = 27;
constexpr int kIconCellWidth = 76;
constexpr int kIconCellHeight = 64;

inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }
inline RECT Offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
inline bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
RECT Intersect(const RECT& a, const RECT& b);
RECT Union(const RECT& a, const RECT& b);

bool HasMenuBar(const WindowRecord& w);
// The client rectangle within the outer rectangle, in outer coordinates
// (the outer top-left is 0, 0).
RECT ClientArea(const WindowRecord& w);
// The client area's origin in the client coordinates of the window's
// top-level window.
POINT ClientOriginInTop(const WindowRecord& w);
// The outer rectangle of a child in its top-level window's client
// coordinates, and what of that client area it covers on screen (a
// minimised child's icon title included).
RECT OuterInTop(const WindowRecord& w);
RECT CoverageInTop(const WindowRecord& w);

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

// The scroll bars' rectangles in outer coordinates (empty when absent).
RECT ScrollBarRect(const WindowRecord& w, int bar);

// Applies a new outer rectangle: backing image, repaint needs, WM_MOVE and
// WM_SIZE (only for what really changed); fromDesktop when the native
// window has it already.
void ApplyRect(WindowRecord& w, const RECT& r, bool fromDesktop);
// Minimises, maximises or restores; sends what the change causes.
void SetShowState(WindowRecord& w, ShowState state);
// A child goes to the top of its siblings.
void BringToTop(WindowRecord& w);
// A style change that moves the client edges keeps the outer rectangle.
void Restyle(WindowRecord& w, DWORD style, DWORD exStyle);

// The screen GetSystemMetrics reports: fixed 1024 x 768, or the real one.
void SetFixedScreen(bool on);

}  // namespace platform::winapi
