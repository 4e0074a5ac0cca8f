// What the frame's child windows share.
#include "editor/views/drawing_view.h"

namespace views {

void FillFrame(TWindow& child, const TEditorFrameState& frame) {
  MoveWindow(child.HWindow, 0, 0, frame.Attr.W - 10, frame.Attr.H - 50, TRUE);
}

}  // namespace views
