// The "STATIC" class: texts, rectangles, frames and icons, drawn again at
// once when their text changes.
#include "winapi/controls_base.h"

#include <memory>

#include "winapi/controls_drawing.h"
#include "winapi/desktop_backend.h"
#include "winapi/gdi.h"
#include "winapi/resources.h"
#include "winapi/window.h"

namespace platform::winapi {

namespace {

// Static controls: StaticProc gives each window an empty StaticState on WM_NCCREATE and paints it
// through PaintStatic on WM_PAINT, after a text change and after an enable change. PaintStatic
// chooses by the style's type bits: a solid rectangle in a system colour, a frame over the control
// brush, an icon named by the window text, or else the text aligned by the type, grayed when the
// window is disabled. After WM_SETTEXT the top-level window is also flushed to the desktop, so the
// new text shows before control returns to the caller.
struct StaticState : Base {};

void PaintStatic(HWND h, ControlDC& c) {
  const DWORD style = StyleOf(h);
  const RECT r = ClientOf(h);
  HDC dc = c.dc;
  switch (style & SS_TYPEMASK) {
    case SS_BLACKRECT: winapi::Fill(dc, r, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: winapi::Fill(dc, r, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: winapi::Fill(dc, r, GetSysColor(COLOR_WINDOW)); return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      FillRect(dc, &r, c.brush);
      const int kind = int(style & SS_TYPEMASK);
      const COLORREF col = kind == int(SS_BLACKFRAME) ? GetSysColor(COLOR_WINDOWFRAME)
                           : kind == int(SS_GRAYFRAME) ? GetSysColor(COLOR_BTNSHADOW)
                                                       : GetSysColor(COLOR_WINDOW);
      winapi::Frame(dc, r, col);
      return;
    }
    case SS_ICON: {
      FillRect(dc, &r, c.brush);
      // The window text is the icon's resource name; when no icon loads, only the brush-filled
      // background remains.
      if (HICON icon = LoadIcon(ProgramInstance(), TextOf(h).c_str())) DrawIcon(dc, 0, 0, icon);
      return;
    }
    default: break;
  }
  FillRect(dc, &r, c.brush);
  winapi::TextOptions o;
  const DWORD kind = style & SS_TYPEMASK;
  o.align = kind == SS_CENTER ? winapi::Align::Center : kind == SS_RIGHT ? winapi::Align::Right : winapi::Align::Left;
  // Only SS_LEFT, SS_CENTER and SS_RIGHT wrap; SS_SIMPLE and any other type reaching here draw
  // unwrapped, left-aligned.
  o.wrap = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
  o.singleLine = kind == SS_SIMPLE;
  o.prefix = !(style & SS_NOPREFIX);
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  winapi::Text(dc, r, TextOf(h), o);
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bool handled;
  // CommonMessage gets the first look, and its result is returned as it is when it handled the
  // message.
  const LRESULT r = CommonMessage(h, m, w, l, handled);
  if (handled) return r;
  switch (m) {
    case WM_NCCREATE: winapi::Find(h)->extra = std::make_unique<StaticState>(); return DefWindowProc(h, m, w, l);
    case WM_PAINT:
      PaintMessage(h, [](HWND x) { PaintNow(x, PaintStatic); });
      return 0;
    case WM_SETTEXT:
      // The default handling stores the text first, so the repaint that follows reads the new
      // text.
      DefWindowProc(h, m, w, l);
      PaintNow(h, PaintStatic);
      // Shown at once, also in the middle of a long handler.
      if (winapi::WindowRecord* top = winapi::Find(winapi::TopLevelOf(h))) backend::FlushNative(*top);
      return TRUE;
    case WM_ENABLE: PaintNow(h, PaintStatic); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(h, m, w, l);
  }
}

}  // namespace platform::winapi
