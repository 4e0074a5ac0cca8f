// Internal to the layer: the menu files of the built-in Program Manager
// (winapi/program_manager.h says where they go and what they hold).
#pragma once

#include <string>
#include <vector>

namespace platform::winapi {

// An entry to write: texts as the programs give them (Latin-1), paths as
// host paths.
struct Item {
  std::string group;
  std::string title;
  std::string program;             // absolute host path
  std::vector<std::string> arguments;
  std::string folder;              // absolute host path of the working directory
};

// The .directory and .menu files of a group, keeping the entries the menu
// already lists; false when a file cannot be written or is not the
// server's own.
bool WriteGroup(const std::string& group);
// The item's .desktop file, and its line in the group's menu.
bool WriteItem(const Item& item);

// The Exec value for a program and its arguments: each in double quotes,
// escaped for the quotes and then for the file's string values.  Empty when
// a text cannot stand in an entry (not UTF-8, or a line break).
std::string ExecValue(const std::string& program, const std::vector<std::string>& arguments);
// The lower-case name part of the files ("Daxel V 1.1" gives "daxel-v-1-1").
std::string FileNamePart(const std::string& text);

}  // namespace platform::winapi
