// Basic types, handles and colour macros of the Windows API.
//
// Implements: the integer and pointer types the programs use (BOOL, BYTE,
//   WORD, DWORD, UINT, LONG, WPARAM, LPARAM, LRESULT, LONG_PTR, UINT_PTR,
//   LPSTR, LPCSTR), opaque
//   handles (HWND, HDC, HINSTANCE, HCURSOR, HICON, HMENU, HACCEL, HBITMAP,
//   HPEN, HBRUSH, HGDIOBJ, HFONT, HGLOBAL, HTASK), COLORREF with RGB,
//   GetRValue, GetGValue, GetBValue, MAKEINTRESOURCE, LOWORD, HIWORD,
//   MAKELONG, MAKELPARAM, POINT, SIZE and RECT (right and bottom exclusive),
//   and the calling-convention words as no-ops.
// Leaves out: everything else of the 16-bit API's headers.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LRESULT = std::intptr_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using ATOM = WORD;

// 0x00BBGGRR; the high byte is ignored wherever a colour is drawn.
using COLORREF = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// The 16-bit calling conventions mean nothing here.
#define PASCAL
#define FAR
#define NEAR
#define WINAPI
#define CALLBACK
#define _export

#define DAXEL_DECLARE_HANDLE(name) \
  struct name##__;                 \
  using name = name##__*
DAXEL_DECLARE_HANDLE(HWND);
DAXEL_DECLARE_HANDLE(HDC);
DAXEL_DECLARE_HANDLE(HINSTANCE);
DAXEL_DECLARE_HANDLE(HCURSOR);
DAXEL_DECLARE_HANDLE(HICON);
DAXEL_DECLARE_HANDLE(HMENU);
DAXEL_DECLARE_HANDLE(HACCEL);
DAXEL_DECLARE_HANDLE(HGDIOBJ);
DAXEL_DECLARE_HANDLE(HGLOBAL);
DAXEL_DECLARE_HANDLE(HTASK);
#undef DAXEL_DECLARE_HANDLE

// GDI objects share one handle space so that SelectObject and DeleteObject
// take any of them.
using HBITMAP = HGDIOBJ;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HRGN = HGDIOBJ;

using HMODULE = HINSTANCE;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

constexpr WORD LOWORD(std::uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr LONG MAKELONG(WORD lo, WORD hi) { return LONG(DWORD(lo) | (DWORD(hi) << 16)); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return LPARAM(MAKELONG(lo, hi)); }

// Geometry shared by windows and device contexts, in pixels (or logical
// units of a context); a rectangle's right and bottom edges lie outside it.
struct POINT {
  int x;
  int y;
};
struct SIZE {
  int cx;
  int cy;
};
struct RECT {
  int left;
  int top;
  int right;
  int bottom;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// A resource number in place of a resource name, as the 16-bit API encodes it:
// a pointer value below 0x10000.
inline LPCSTR MAKEINTRESOURCE(unsigned id) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id & 0xFFFF));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
  return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
