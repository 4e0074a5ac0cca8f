// What the frame's child windows share.
#include "editor/views/drawing_view.h"

#include <algorithm>

namespace editor::views {

void FillFrame(TWindow& child, const TEditorFrameState& frame) {
  MoveWindow(child.HWindow, 0, 0, frame.Attr.W - 10, frame.Attr.H - 50, TRUE);
}

MousePosition ClientMouse(HWND view, LPARAM lParam) {
  // The message carries signed client coordinates.
  const int x = std::int16_t(LOWORD(lParam)), y = std::int16_t(HIWORD(lParam));
  RECT client;
  GetClientRect(view, &client);
  auto inside = [](int v, LONG size) { return std::uint16_t(std::clamp<int>(v, 0, std::max<int>(int(size) - 1, 0))); };
  return {inside(x, client.right), inside(y, client.bottom)};
}

}  // namespace editor::views
