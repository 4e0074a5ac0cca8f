// The left mouse button held down or let go on the X display, for drags:
// apart from the test so that X's names stay out of it.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

void HoldLeftButton(bool down) {
  static Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  XTestFakeButtonEvent(display, 1, down ? True : False, 0);
  // Until the server has taken it: the moves that follow come on the
  // harness's own connection, which the server may serve first otherwise.
  XSync(display, False);
}
