// The MDI client object and the MDI default procedures, without MDI.
#include "owl/mdi.h"

// DisableAutoCreate keeps this object out of the creation of the frame's children, and Create
// returns FALSE in any case, so it never gets a window.
TMDIClient::TMDIClient(TWindowsObject* frame) : TWindow(frame, nullptr) {
  Attr.Style = WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;
  DisableAutoCreate();
}

BOOL TMDIClient::Create() { return FALSE; }
LPSTR TMDIClient::GetClassName() { return const_cast<LPSTR>("MDICLIENT"); }
// The arrange commands change nothing, and CloseChildren answers TRUE so that a frame closing its
// children goes on.
void TMDIClient::TileChildren() {}
void TMDIClient::CascadeChildren() {}
void TMDIClient::ArrangeIcons() {}
BOOL TMDIClient::CloseChildren() { return TRUE; }

// The client handle is ignored; every message goes to DefWindowProc, as for a plain window.
LRESULT DefFrameProc(HWND hwnd, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}
