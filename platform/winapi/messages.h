// Window messages and the program's message queue.
//
// Implements: the WM_* numbers the programs and the layer use, MSG, the one
//   queue of the program with PostMessage, SendMessage (a direct, synchronous
//   call of the window procedure), PeekMessage (PM_REMOVE, PM_NOREMOVE, with
//   window and message-range filters), GetMessage, TranslateMessage (WM_CHAR
//   and WM_SYSCHAR from key downs), DispatchMessage, PostQuitMessage,
//   GetMessageTime, HWND_BROADCAST for SendMessage and PostMessage.
// Order of retrieval, as in Windows: posted and input messages in the order
//   they came, then WM_QUIT once PostQuitMessage was called and nothing else
//   is posted, then WM_PAINT for windows with something to repaint (parents
//   before children), then WM_TIMER for due timers (winapi/timers.h).
//   Consecutive WM_MOUSEMOVE messages to one window are merged into the
//   latest.  The first time GetMessage has to wait, the layer tells the
//   program's starter that the program is ready (winapi/ready_signal.h).
// Packing of parameters (the 32-bit form, since handles no longer fit in 16
//   bits): WM_COMMAND has the id in LOWORD(wParam), the notification code in
//   HIWORD(wParam) (1 for an accelerator) and the control's window in lParam
//   (0 for menus and accelerators).  Mouse messages have the client position
//   in LOWORD/HIWORD(lParam) and the MK_* flags in wParam.  WM_SIZE has the
//   SIZE_* kind in wParam and the client size in lParam.  WM_ACTIVATE has the
//   WA_* state in wParam and the minimised flag in HIWORD(lParam).
// Layer addition: platform::RunModalLoop, the nested loop of everything
//   modal.
// Leaves out: inter-task messages (the suite's programs share none), hooks,
//   WM_QUEUESYNC and the journal messages.
#pragma once

#include "winapi/types.h"

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSELAST = 0x0209;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_DDE_FIRST = 0x03E0;
constexpr UINT WM_DDE_INITIATE = 0x03E0;
constexpr UINT WM_DDE_TERMINATE = 0x03E1;
constexpr UINT WM_DDE_ADVISE = 0x03E2;
constexpr UINT WM_DDE_UNADVISE = 0x03E3;
constexpr UINT WM_DDE_ACK = 0x03E4;
constexpr UINT WM_DDE_DATA = 0x03E5;
constexpr UINT WM_DDE_REQUEST = 0x03E6;
constexpr UINT WM_DDE_POKE = 0x03E7;
constexpr UINT WM_DDE_EXECUTE = 0x03E8;
constexpr UINT WM_DDE_LAST = 0x03E8;
constexpr UINT WM_USER = 0x0400;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE states.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND commands.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// Mouse-message key flags.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// PeekMessage options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Every top-level window at once (SendMessage, PostMessage).
#define HWND_BROADCAST (reinterpret_cast<HWND>(std::uintptr_t(0xFFFF)))

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;  // GetTickCount when the message was queued
  POINT pt;    // the mouse position in screen pixels then
};
using LPMSG = MSG*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A zero filter range takes every message; hwnd 0 takes every window's.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Waits for a message; FALSE for WM_QUIT.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
LONG GetMessageTime();

constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return WPARAM(DWORD(lo) | (DWORD(hi) << 16)); }

namespace platform {

// Runs a nested message loop (for a modal box or dialog) until done() says
// so: posted messages, input, paints and timers go on as in the main loop,
// and WM_QUIT stays queued for the main loop.  preprocess, when given, sees
// each message first and returns true when it has handled it (a dialog's
// keyboard interface).
template <typename Done>
void RunModalLoop(Done done);
void RunModalLoopImpl(bool (*done)(void*), void* doneContext, bool (*preprocess)(MSG&, void*),
                      void* preprocessContext);

template <typename Done>
void RunModalLoop(Done done) {
  RunModalLoopImpl([](void* c) { return (*static_cast<Done*>(c))(); }, &done, nullptr, nullptr);
}

template <typename Done, typename Preprocess>
void RunModalLoop(Done done, Preprocess preprocess) {
  RunModalLoopImpl([](void* c) { return (*static_cast<Done*>(c))(); }, &done,
                   [](MSG& m, void* c) { return (*static_cast<Preprocess*>(c))(m); }, &preprocess);
}

}  // namespace platform
