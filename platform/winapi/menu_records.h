// Internal to the layer: the records of menus and menu bars.
#pragma once

#include <string>
#include <vector>

#include "winapi/menus.h"

namespace platform::winapi {

struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  std::string text;
  HMENU popup = nullptr;
};
struct MenuRecord {
  std::vector<MenuItem> items;
  bool popup = false;
  HWND owner = nullptr;  // the window whose bar this is (top menu only)
};
MenuRecord* FindMenu(HMENU menu);
// The item with this command in the menu or its popups.
MenuItem* FindMenuItem(HMENU menu, UINT id);
void DestroyMenuTree(HMENU menu);

}  // namespace platform::winapi
