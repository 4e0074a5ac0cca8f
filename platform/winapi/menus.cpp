// Menus, menu bars and accelerator tables.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "rc/resource_script.h"
#include "winapi/desktop_backend.h"
#include "winapi/keys.h"
#include "winapi/menu_records.h"
#include "winapi/messages.h"
#include "winapi/window_geometry.h"
#include "winapi/window_painting.h"
#include "winapi/window_records.h"

namespace platform::winapi {

namespace {

// The resource reader keeps the flags by number.
static_assert(rc::kMenuGrayed == MF_GRAYED && rc::kMenuDisabled == MF_DISABLED && rc::kMenuChecked == MF_CHECKED &&
              rc::kMenuPopup == MF_POPUP && rc::kMenuBarBreak == MF_MENUBARBREAK && rc::kMenuBreak == MF_MENUBREAK &&
              rc::kMenuSeparator == MF_SEPARATOR && rc::kMenuHelp == MF_HELP);
// The accelerator flags read from resources are copied unchanged into ACCEL.fVirt by
// LoadAccelerators, so the numbers must agree.
static_assert(rc::kAccelVirtKey == FVIRTKEY && rc::kAccelNoInvert == FNOINVERT && rc::kAccelShift == FSHIFT &&
              rc::kAccelControl == FCONTROL && rc::kAccelAlt == FALT);

// Menu handles are keys of this map, counted up from 0x30000 and never reused; the map owns each
// record.
std::map<std::uintptr_t, std::unique_ptr<MenuRecord>> g_menus;
std::uintptr_t g_nextMenu = 0x30000;
// Accelerator tables use their own counter from 0x40000, so a menu handle passed as a table is not
// found here.
std::map<std::uintptr_t, std::vector<ACCEL>> g_tables;
std::uintptr_t g_nextTable = 0x40000;

HMENU NewMenu(bool popup) {
  HMENU h = reinterpret_cast<HMENU>(g_nextMenu++);
  auto m = std::make_unique<MenuRecord>();
  m->popup = popup;
  g_menus[reinterpret_cast<std::uintptr_t>(h)] = std::move(m);
  return h;
}

// The item by command (searching popups) or by position; its menu and
// index come back for the desktop's update.
MenuItem* Locate(HMENU menu, UINT item, UINT flags, HMENU* owner, UINT* index) {
  MenuRecord* m = FindMenu(menu);
  if (!m) return nullptr;
  // By position, only this menu's own items count and popups are not searched; an index past the
  // end gives null.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    *owner = menu;
    *index = item;
    return &m->items[item];
  }
  // By command, the search is depth first: a popup is searched where it stands, before later
  // items, so with duplicate ids the first item found wins. Popup items themselves never match an
  // id, and separators are skipped.
  for (UINT i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (it.popup) {
      // owner and index then name the nested menu that holds the item, which is the one the
      // desktop must update.
      if (MenuItem* found = Locate(it.popup, item, flags, owner, index)) return found;
    } else if (!(it.flags & MF_SEPARATOR) && it.id == item) {
      *owner = menu;
      *index = i;
      return &it;
    }
  }
  return nullptr;
}

HMENU BuildMenu(const rc::MenuItemTemplate& popupTemplate, bool popup) {
  HMENU h = NewMenu(popup);
  for (const rc::MenuItemTemplate& t : popupTemplate.items) {
    // An item with children, or one marked MF_POPUP even with no children, becomes a popup, so an
    // empty popup still gets its own empty menu.
    if (!t.items.empty() || (t.flags & MF_POPUP)) {
      HMENU sub = BuildMenu(t, true);
      // MF_POPUP is set even when only the children made this a popup, so AppendMenu takes the
      // value as a menu handle and not as an id.
      AppendMenu(h, (t.flags & ~MF_POPUP) | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), t.text.c_str());
    } else {
      AppendMenu(h, t.flags, t.id, t.text.c_str());
    }
  }
  return h;
}

}  // namespace

MenuRecord* FindMenu(HMENU menu) {
  auto it = g_menus.find(reinterpret_cast<std::uintptr_t>(menu));
  return it == g_menus.end() ? nullptr : it->second.get();
}

MenuItem* FindMenuItem(HMENU menu, UINT id) {
  HMENU owner;
  UINT index;
  return Locate(menu, id, MF_BYCOMMAND, &owner, &index);
}

void DestroyMenuTree(HMENU menu) {
  MenuRecord* m = FindMenu(menu);
  if (!m) return;
  // The items are copied first because erasing the record frees them; a popup already destroyed
  // through another path is simply not found and skipped.
  const std::vector<MenuItem> items = m->items;
  g_menus.erase(reinterpret_cast<std::uintptr_t>(menu));
  for (const MenuItem& it : items)
    if (it.popup) DestroyMenuTree(it.popup);
}

}  // namespace platform::winapi

using namespace platform::winapi;

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuRecord* m = FindMenu(menu);
  if (!m) return FALSE;
  MenuItem item;
  // MF_APPEND and MF_BYPOSITION describe the call, not the item, so they are not stored.
  item.flags = flags & ~(MF_APPEND | MF_BYPOSITION);
  if (flags & MF_POPUP) {
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
    // A popup that names no existing menu is refused, and nothing is appended.
    if (!FindMenu(item.popup)) return FALSE;
  } else {
    item.id = UINT(idOrPopup);
  }
  // Separators keep no text, even when one is given.
  if (text && !(flags & MF_SEPARATOR)) item.text = text;
  // A text that starts with "\a" goes to the right of the bar, like MF_HELP.
  if (!item.text.empty() && item.text[0] == '\a') {
    item.text.erase(0, 1);
    item.flags |= MF_HELP;
  }
  m->items.push_back(item);
  // Only a bar that belongs to a window is handed to the desktop again; popups and bars not yet
  // set on a window are not.
  if (!m->popup && m->owner) platform::backend::SetNativeMenu(*Find(m->owner));
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  if (!FindMenu(menu)) return FALSE;
  DestroyMenuTree(menu);
  return TRUE;
}

// The instance is ignored; the menu comes from the program's resources, and the top level is built
// as a bar.
HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  const platform::rc::MenuTemplate* t = platform::rc::ProgramResources().FindMenu(name);
  if (!t) return nullptr;
  return BuildMenu(t->root, false);
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  WindowRecord* w = Find(hwnd);
  if (!w || !IsTopLevel(*w)) return FALSE;
  if (menu && !FindMenu(menu)) return FALSE;
  // The old bar loses its owner, so later AppendMenu calls on it no longer touch this window; it
  // is not destroyed.
  if (MenuRecord* old = FindMenu(w->menu)) old->owner = nullptr;
  const bool hadBar = w->menu != nullptr;
  w->menu = menu;
  if (MenuRecord* m = FindMenu(menu)) m->owner = hwnd;
  platform::backend::SetNativeMenu(*w);
  // The client area changes size only when a bar appears or disappears; replacing one bar with
  // another leaves the sizes alone.
  if (hadBar != (menu != nullptr)) {
    // The bar takes or gives back client rows; the outer size stays.
    const RECT c = ClientArea(*w);
    w->client->Resize(Width(c), Height(c));
    AddUpdate(*w, {0, 0, Width(c), Height(c)}, true);
    platform::backend::SetNativeGeometry(*w);
    // The window learns its new client size, packed as two words, just as after a resize.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(Width(c)), WORD(Height(c))));
  }
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w ? w->menu : nullptr;
}

void DrawMenuBar(HWND hwnd) {
  if (WindowRecord* w = Find(hwnd)) platform::backend::SetNativeMenu(*w);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  HMENU owner;
  UINT index;
  MenuItem* it = Locate(menu, item, flags, &owner, &index);
  if (!it) return DWORD(-1);
  const DWORD old = it->flags & MF_CHECKED;
  // Only the MF_CHECKED bit of flags counts, so flags without it clear the mark; the old bit is
  // returned, or -1 when no item is found.
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  platform::backend::UpdateNativeMenuItem(owner, index);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  HMENU owner;
  UINT index;
  MenuItem* it = Locate(menu, item, flags, &owner, &index);
  if (!it) return BOOL(-1);
  const BOOL old = BOOL(it->flags & (MF_GRAYED | MF_DISABLED));
  // Returns the item's old grayed and disabled bits as they were stored, or -1 when no item is
  // found.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  platform::backend::UpdateNativeMenuItem(owner, index);
  return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  HMENU owner;
  UINT index;
  MenuItem* it = Locate(menu, item, flags, &owner, &index);
  // The item's full stored flags, or -1 when no item is found.
  return it ? it->flags : UINT(-1);
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuRecord* m = FindMenu(menu);
  if (!m || position < 0 || position >= int(m->items.size())) return nullptr;
  // A command item has no popup, so this gives null for it.
  return m->items[position].popup;
}

int GetMenuItemCount(HMENU menu) {
  MenuRecord* m = FindMenu(menu);
  return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  MenuRecord* m = FindMenu(menu);
  // Popup items have no id, so they give -1, as a position out of range does.
  if (!m || position < 0 || position >= int(m->items.size()) || m->items[position].popup) return UINT(-1);
  return m->items[position].id;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  HMENU owner;
  UINT index;
  MenuItem* it = Locate(menu, item, flags, &owner, &index);
  if (!it || !buffer || size <= 0) return 0;
  // Copies at most size-1 characters and always ends with a zero: "Open" with size 3 gives "Op"
  // and returns 2.
  const int n = std::min<int>(int(it->text.size()), size - 1);
  std::memcpy(buffer, it->text.data(), n);
  buffer[n] = '\0';
  return n;
}

// ---------------------------------------------------------------- accelerators

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  HACCEL h = reinterpret_cast<HACCEL>(g_nextTable++);
  // The entries are copied, so the caller may free its array; a negative count gives an empty
  // table.
  g_tables[reinterpret_cast<std::uintptr_t>(h)] = std::vector<ACCEL>(entries, entries + std::max(count, 0));
  return h;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  return g_tables.erase(reinterpret_cast<std::uintptr_t>(table)) ? TRUE : FALSE;
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  const platform::rc::AcceleratorTable* t = platform::rc::ProgramResources().FindAccelerators(name);
  if (!t) return nullptr;
  std::vector<ACCEL> entries;
  for (const platform::rc::AcceleratorEntry& e : t->entries) entries.push_back({e.fVirt, e.key, e.cmd});
  return CreateAcceleratorTable(entries.data(), int(entries.size()));
}

int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
  auto found = g_tables.find(reinterpret_cast<std::uintptr_t>(table));
  if (found == g_tables.end() || !msg || !IsWindow(hwnd)) return 0;
  const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  const bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!keyDown && !character) return 0;
  // Shift and Ctrl come from the key state as of the last message taken from the queue, Alt from
  // bit 29 of lParam.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool alt = (msg->lParam & (LPARAM(1) << 29)) != 0;
  for (const ACCEL& a : found->second) {
    bool match;
    // A virtual-key entry matches only key-down messages, and with exactly its modifiers:
    // {FVIRTKEY|FCONTROL, 'S'} matches Ctrl+S, not Ctrl+Shift+S. A character entry matches WM_CHAR
    // or WM_SYSCHAR and checks only Alt.
    if (a.fVirt & FVIRTKEY) {
      match = keyDown && msg->wParam == a.key && shift == bool(a.fVirt & FSHIFT) &&
              control == bool(a.fVirt & FCONTROL) && alt == bool(a.fVirt & FALT);
    } else {
      match = character && msg->wParam == a.key && alt == bool(a.fVirt & FALT);
    }
    if (!match) continue;
    // A grayed or disabled item of the window's menu takes the key and
    // sends nothing.
    if (MenuItem* item = FindMenuItem(GetMenu(hwnd), a.cmd); item && (item->flags & (MF_GRAYED | MF_DISABLED)))
      return 1;
    // A high word of 1 marks the command as coming from an accelerator. Commands with no item in
    // the window's menu are sent too.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  // 0 tells the message loop to translate and dispatch the message as usual.
  return 0;
}
