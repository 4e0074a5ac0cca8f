// The built-in Program Manager: the DDE server "PROGMAN" that turns group
// and item commands into entries of the desktop's application menu.
//
// The server is a hidden top-level window of the layer's own, made the first
// time a program broadcasts WM_DDE_INITIATE, and it plays another program:
// what is posted to it is handled whenever the program peeks at its queue
// (winapi/other_tasks.h).  The protocol (winapi/dde.h):
//   - WM_DDE_INITIATE for the application "PROGMAN" and the topic "PROGMAN"
//     (or either left 0) is answered at once with a sent WM_DDE_ACK carrying
//     atoms of the server's own, which the client deletes;
//   - WM_DDE_EXECUTE is carried out inside the SendMessage that brings it,
//     and answered by a posted WM_DDE_ACK with DDE_FACK when every command
//     ran, or without it (a negative acknowledgement) when the text cannot
//     be read or a command fails; the commands before a failing one stay
//     done;
//   - WM_DDE_TERMINATE ends the client's conversation and is answered with a
//     posted WM_DDE_TERMINATE.
// The commands are bracketed, one after the other: "[CreateGroup(Daxel V
// 1.1)][AddItem(C:\WinDaxel\daxel.exe,Daxel v1.1)]".  An argument may be
// written in double quotes, to hold commas and parentheses; blanks around
// an unquoted one are dropped; names of commands are matched without regard
// to case.  Two commands are known, every other one fails:
//   - CreateGroup(name[, file]) makes the group the conversation's current
//     group: a menu folder of that name;
//   - AddItem(command line[, title[, icon, index[, x, y[, directory ...]]]])
//     adds an entry for the program to the current group (it fails when
//     there is none).  The command line is a program's path in the
//     programs' own form (winapi/dos_paths.h), or one followed by arguments
//     after blanks; the title is the program's name without its extension
//     when left out; the working directory is the program's folder unless
//     one is given.
//
// Where the entries go, in UTF-8 (the programs' texts are Latin-1), each
// named "daxel-" and then the group's name (and the item's title) in lower
// case with every run of other characters than letters and digits made a
// "-":
//   $XDG_DATA_HOME/applications/daxel-<group>-<title>.desktop: an
//     application with Name the title, Exec the program's host path in
//     double quotes (and its arguments), Path its folder, Categories
//     "Graphics;3DGraphics;";
//   $XDG_DATA_HOME/desktop-directories/daxel-<group>.directory: the folder's
//     name;
//   $XDG_CONFIG_HOME/menus/applications-merged/daxel-<group>.menu: the
//     folder in the desktop's application menu, listing its entries.
// ($XDG_DATA_HOME is ~/.local/share and $XDG_CONFIG_HOME ~/.config when they
// are not set.)  Every file is written whole beside the old one and renamed
// into place.  Each carries a mark, and a file of that name without it is
// never replaced: the command fails.  A program path that is not valid UTF-8
// or holds a line break fails too.
//
// The switch: DAXEL_PROGRAM_MANAGER=off (or 0, no, false) in the environment
// keeps the server from starting, so that nothing answers "PROGMAN";
// platform::EnableProgramManager overrides the environment (tests).
//
// Layer addition: the whole of this file.
// Leaves out: every other command of the old Program Manager (ShowGroup,
//   DeleteGroup, ReplaceItem, DeleteItem, ExitProgman ...), icons of
//   entries, requests for the group list.
#pragma once

#include <optional>
#include <string>

namespace platform {

// on, off, or nullopt to follow the environment again.  Takes effect at the
// next WM_DDE_INITIATE broadcast: a server that runs while switched off is
// closed then.
void EnableProgramManager(std::optional<bool> on);
bool ProgramManagerEnabled();

// The folders the entries go to (see above), as they are now.
struct ProgramManagerFolders {
  std::string applications;  // .desktop files
  std::string directories;   // .directory files
  std::string menus;         // .menu files
};
ProgramManagerFolders CurrentProgramManagerFolders();

// The line that marks a .desktop or .directory file as the server's own.
inline constexpr const char* kProgramManagerMark = "X-Daxel-Program-Manager=true";

}  // namespace platform
