// What the editor's dialogs share: the end of a scroll action, scroll
// positions made from stored values, numbers read from edits, the colour
// dialog, and the way to the editor frame from any dialog above it.
#pragma once

#include <cstdint>

#include "owl/controls.h"
#include "owl/window.h"

class TEditorFrameState;

namespace editor::dialogs {

// Whether a scroll bar's notification is the end of a scroll action (the
// mouse button or key released), the moment the dialogs store what the bar
// shows.  A bar moves itself meanwhile.
bool ScrollActionEnded(const TMessage& msg);

// value truncated toward zero, as a scroll position: NaN gives 0 and
// values beyond the int range stop at its ends, so a damaged block from a
// file opens at an end of the bar.
int ScrollPositionOf(double value);

// The edit's whole text read as a decimal number: its leading part that
// forms one, anything else 0.
double ReadNumber(TStatic* edit);

// The system colour dialog over owner, starting at color (CC_RGBINIT, a
// custom-colour array of this call only); true and color set on OK.
bool ChooseColorFor(HWND owner, COLORREF& color);

// The editor frame among window and its parents, or nullptr.
TEditorFrameState* FrameOf(TWindowsObject* window);

}  // namespace editor::dialogs
