// The common base of the perspective and orthographic views, and the
// window-class parts they share.
#pragma once

#include <cstdint>

#include "editor/views/frame_state.h"

class TDrawingView : public TWindow {
 public:
  TDrawingView(TEditorFrameState* frame, LPCSTR title) : TWindow(frame, title), Frame(frame) {}

  TEditorFrameState* Frame;  // the parent frame; not owned
};

namespace editor::views {

// Moves a child window of the frame to (0, 0) of the frame's client area
// at the frame's recorded outer size less 10 x 50, as the frame's children
// do when they are maximised.
void FillFrame(TWindow& child, const TEditorFrameState& frame);

// A mouse message's point in the view's client area.  While a gesture holds
// the mouse, moves and the release arrive from anywhere on the screen, and
// a point outside the view is taken at the view's nearest edge.
struct MousePosition {
  std::uint16_t x, y;
};
MousePosition ClientMouse(HWND view, LPARAM lParam);

}  // namespace editor::views
