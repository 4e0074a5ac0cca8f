// Menus and accelerator tables.
//
// Implements: menus built in code (CreateMenu, CreatePopupMenu, AppendMenu
//   with MF_STRING, MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_DISABLED,
//   MF_CHECKED, MF_HELP, MF_MENUBARBREAK), DestroyMenu; LoadMenu from the
//   program's resource script (rc/resource_script.h); SetMenu/GetMenu, the
//   native menu bar of a top-level window (a MF_HELP popup, or one whose text
//   starts with "\a", sits at the right of the bar); CheckMenuItem,
//   EnableMenuItem and GetMenuState by command (searching nested popups) or
//   by position; GetSubMenu, GetMenuItemCount, GetMenuItemID, GetMenuString,
//   DrawMenuBar.  Choosing an item posts WM_COMMAND with its id to the window
//   that owns the bar; grayed and disabled items cannot be chosen.  The text
//   after "\t" is shown as a key hint and binds nothing.
//   Accelerators: LoadAccelerators from the script, CreateAcceleratorTable,
//   DestroyAcceleratorTable, TranslateAccelerator for virtual keys with
//   Shift, Ctrl and Alt, and for characters: a matching key down sends
//   WM_COMMAND (HIWORD(wParam) 1) to the window, unless the command is an
//   item of that window's menu that is grayed or disabled, in which case the
//   key is taken and nothing is sent.
// Leaves out: TrackPopupMenu, owner-drawn and bitmap items, the system menu,
//   WM_INITMENU and WM_MENUSELECT.
#pragma once

#include "winapi/types.h"

struct MSG;

constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HELP = 0x4000;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// For MF_POPUP, idOrPopup is the popup's HMENU, which the menu then owns.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL DestroyMenu(HMENU menu);
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
// The window owns its menu from then on and destroys it with itself; the
// menu it had is handed back to the caller's care.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
void DrawMenuBar(HWND hwnd);
// Both return the item's previous state (MF_CHECKED or MF_UNCHECKED;
// MF_ENABLED, MF_GRAYED or MF_DISABLED), or -1 (as DWORD) when there is no
// such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags (MF_CHECKED, MF_GRAYED, MF_SEPARATOR, MF_POPUP ...), or
// -1 (as UINT).
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // -1 for a popup
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);

// Accelerators.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;  // FVIRTKEY and the modifier flags
  WORD key;    // a VK code with FVIRTKEY, else a character
  WORD cmd;
};

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);
