// The default window procedure.
#include <algorithm>
#include <cstring>

#include "winapi/desktop_backend.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/window_geometry.h"
#include "winapi/window_input.h"
#include "winapi/window_painting.h"

using namespace platform::winapi;

// Messages for a handle the layer no longer knows get 0, whatever the message.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NCACTIVATE:
      // Only a real change of the flag redraws. The native window draws a top-level frame, so only
      // a child repaints its own look here.
      if (w->ncActive != (wParam != 0)) {
        w->ncActive = wParam != 0;
        if (!IsTopLevel(*w)) RefreshOnScreen(*w);
      }
      return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : nullptr;
      if (!brush) return 0;
      // ErasingNow gives the area being erased by the current paint. When it is empty, the whole
      // client area is filled instead.
      RECT r = ErasingNow();
      if (IsEmpty(r)) GetClientRect(hwnd, &r);
      HDC dc = reinterpret_cast<HDC>(wParam);
      const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(brush);
      // A brush value no larger than COLOR_BTNHIGHLIGHT + 1 is taken as a system colour index plus
      // one, as window classes allow. A solid brush of that colour is made for this one fill and
      // then deleted.
      if (value <= COLOR_BTNHIGHLIGHT + 1) {
        HBRUSH solid = CreateSolidBrush(GetSysColor(int(value) - 1));
        FillRect(dc, &r, solid);
        DeleteObject(solid);
      } else {
        FillRect(dc, &r, brush);
      }
      return 1;
    }
    case WM_SYSCOMMAND:
      // The low four bits of a system command are masked off before matching.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case SC_CLOSE:
          if (!(w->cls && (w->cls->wc.style & CS_NOCLOSE))) SendMessage(hwnd, WM_CLOSE, 0, 0);
          break;
        default: break;
      }
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      if (IsTopLevel(*w)) platform::backend::SetNativeTitle(*w);
      else RefreshOnScreen(*w);
      return TRUE;
    case WM_GETTEXT: {
      if (wParam == 0 || !lParam) return 0;
      // wParam counts the terminating zero. A 5-byte buffer and a 10-character title therefore get
      // 4 characters and a zero, and 4 is returned.
      const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
      std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_ACTIVATE:
      // Focus goes to the window itself only when it is not already inside it, so a child that
      // holds the focus keeps it.
      if (LOWORD(wParam) != WA_INACTIVE && !FocusWithin(hwnd)) SetFocus(hwnd);
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window through its system menu.
      if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29)))
        SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_CTLCOLOR: {
      // Controls draw in the window colours unless their parent says otherwise.
      static HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(window);
    }
    default: return 0;
  }
}
