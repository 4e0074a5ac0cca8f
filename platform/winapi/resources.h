// Resources of the program: icons, bitmaps, strings; the program instance.
//
// Implements: LoadIcon for the program's icons (ICON lines of its resource
//   script) and the system icons IDI_APPLICATION, IDI_HAND, IDI_QUESTION,
//   IDI_EXCLAMATION, IDI_ASTERISK; DestroyIcon; DrawIcon into a device
//   context; LoadBitmap for the script's BITMAP lines (a device bitmap made
//   from the BMP file); LoadString from the STRINGTABLE.  Menus and
//   accelerators load through winapi/menus.h, cursors through
//   winapi/cursors.h, dialog templates through rc/resource_script.h.
// Names: a text is matched without regard to case ("BKBrushBmp" finds
//   BKBRUSHBMP); MAKEINTRESOURCE(n), or a text "#n", finds the resource
//   numbered n.  Any non-zero instance means the program's own resources;
//   instance 0 means the system's (icons, cursors).  A resource that does not
//   exist gives 0.
// Leaves out: FindResource/LoadResource, icon groups with several sizes
//   (the first picture of an icon file is used).
#pragma once

#include "winapi/types.h"

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
// Draws the icon's 32 x 32 picture with its transparent parts left alone.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);

namespace platform {

// The instance handle of the running program (what WinMain receives).
HINSTANCE ProgramInstance();

}  // namespace platform
