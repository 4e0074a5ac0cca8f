// The reader of the programs' resource scripts.
//
// A program keeps its resources in resources/<program>/: one script named
// <program>.rc at the top of that folder (the only *.rc file there) and the
// art files it names, relative to the folder.  daxel_add_program (RESOURCES)
// or daxel_add_resources embeds the folder in the program, and with it each
// header the script includes, by its path from the source root (as the
// code includes it); ProgramResources() reads the script once, on first use.  A script that cannot be read is
// reported on the standard error stream with its line, and the program goes
// on without resources.
//
// Implements the readable subset of the resource-script language:
//   - comments (// and /* */), "#define NAME value" (ids and styles; a name
//     defined again with another value is refused), #include "header" (or
//     <header>) of a C header whose #define lines count and nothing else,
//     as the resource compiler reads one, found by the path written through
//     the caller's IncludeReader (a header includes no further file; a
//     <header> not found is the system's, whose names are known already),
//     other preprocessor lines ignored; BEGIN/END or braces; the load and memory
//     options (PRELOAD, LOADONCALL, FIXED, MOVEABLE, DISCARDABLE, PURE,
//     IMPURE) accepted and ignored;
//   - numbers (decimal, 0x hex, a trailing L or U), the WS_, DS_, ES_, BS_,
//     SS_, LBS_, CBS_, SBS_, BSS_ (BWCC shades), VK_ names, IDOK/IDCANCEL/...
//     and IDHELP (998, BWCC's), and expressions with
//     |, +, -, ~, NOT and parentheses (NOT removes bits from a style);
//   - strings with \t, \n, \a, \\, \" and "" escapes;
//   - name DIALOG x, y, cx, cy with STYLE, EXSTYLE, CAPTION, CLASS, FONT
//     size, "face", MENU; controls CONTROL, LTEXT, RTEXT, CTEXT, PUSHBUTTON,
//     DEFPUSHBUTTON, CHECKBOX, AUTOCHECKBOX, RADIOBUTTON, AUTORADIOBUTTON,
//     GROUPBOX, EDITTEXT, LISTBOX, COMBOBOX, SCROLLBAR, ICON, each with the
//     class and default style the language gives it, WS_CHILD | WS_VISIBLE
//     always added, a given style ORed in.  Sizes stay in dialog units.  A
//     dialog without STYLE is WS_POPUP | WS_BORDER | WS_SYSMENU; CAPTION adds
//     WS_CAPTION, FONT adds DS_SETFONT;
//   - name MENU: POPUP "text" [, options] and MENUITEM "text", id [, options]
//     or MENUITEM SEPARATOR, nested to any depth; options CHECKED, GRAYED,
//     INACTIVE, MENUBARBREAK, MENUBREAK, HELP;
//   - name ACCELERATORS: key, id [, VIRTKEY | ASCII] [, SHIFT] [, CONTROL]
//     [, ALT] [, NOINVERT]; a key is a VK_ name or number (VIRTKEY), a
//     character "a", or "^C" for Ctrl+C;
//   - name BITMAP / ICON / CURSOR file (quoted or not);
//   - STRINGTABLE: id, "text".
// Names are identifiers (matched without regard to case), numbers, or
// quoted texts.  Two resources of one type under one name (or two strings of
// one id) are refused, with the line of the second.
// Leaves out: RCDATA, VERSIONINFO, DIALOGEX, MENUEX, FONT resources, user
//   resource types, resources in an included file, #if.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rc/embedded.h"
#include "winapi/types.h"

namespace platform::rc {

// A resource's name: a number, or a text matched without regard to case.
struct ResourceName {
  bool isNumber = false;
  unsigned number = 0;
  std::string text;
  // Whether the name asked for by a program (a text, a text "#n", or
  // MAKEINTRESOURCE(n)) is this one.
  bool Matches(LPCSTR asked) const;
};

struct DialogControl {
  std::string className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR", or any
  std::string text;
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
  ResourceName name;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::string caption;
  std::string className;  // empty: the system's dialog class
  std::string menu;
  bool hasFont = false;
  int fontSize = 0;  // points
  std::string fontFace;
  std::vector<DialogControl> controls;
};

// The flags of menu items and accelerators as the templates carry them:
// the numbers of MF_* and of ACCEL's F* flags (winapi/menus.h, which checks
// that they agree), so that the reader needs no more of the system than its
// plain types.
constexpr UINT kMenuGrayed = 0x0001;        // MF_GRAYED
constexpr UINT kMenuDisabled = 0x0002;      // MF_DISABLED
constexpr UINT kMenuChecked = 0x0008;       // MF_CHECKED
constexpr UINT kMenuPopup = 0x0010;         // MF_POPUP
constexpr UINT kMenuBarBreak = 0x0020;      // MF_MENUBARBREAK
constexpr UINT kMenuBreak = 0x0040;         // MF_MENUBREAK
constexpr UINT kMenuSeparator = 0x0800;     // MF_SEPARATOR
constexpr UINT kMenuHelp = 0x4000;          // MF_HELP
constexpr BYTE kAccelVirtKey = 0x01;        // FVIRTKEY
constexpr BYTE kAccelNoInvert = 0x02;       // FNOINVERT
constexpr BYTE kAccelShift = 0x04;          // FSHIFT
constexpr BYTE kAccelControl = 0x08;        // FCONTROL
constexpr BYTE kAccelAlt = 0x10;            // FALT

struct MenuItemTemplate {
  std::string text;
  UINT id = 0;
  UINT flags = 0;  // kMenuPopup, kMenuSeparator, kMenuChecked, kMenuGrayed, kMenuDisabled, kMenuHelp ...
  std::vector<MenuItemTemplate> items;  // a popup's items
};

struct MenuTemplate {
  ResourceName name;
  MenuItemTemplate root;  // the bar's items
};

// One accelerator, with the fields of ACCEL.
struct AcceleratorEntry {
  BYTE fVirt = 0;  // kAccelVirtKey and the modifier flags
  WORD key = 0;    // a VK code with kAccelVirtKey, else a character
  WORD cmd = 0;
};

struct AcceleratorTable {
  ResourceName name;
  std::vector<AcceleratorEntry> entries;
};

enum class ArtKind { Bitmap, Icon, Cursor };

struct ArtResource {
  ResourceName name;
  ArtKind kind = ArtKind::Bitmap;
  std::string file;  // relative to the resource folder
};

struct StringResource {
  UINT id = 0;
  std::string text;
};

struct ResourceScript {
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuTemplate> menus;
  std::vector<AcceleratorTable> accelerators;
  std::vector<ArtResource> art;
  std::vector<StringResource> strings;

  const DialogTemplate* FindDialog(LPCSTR name) const;
  const MenuTemplate* FindMenu(LPCSTR name) const;
  const AcceleratorTable* FindAccelerators(LPCSTR name) const;
  const ArtResource* FindArt(ArtKind kind, LPCSTR name) const;
  const StringResource* FindString(UINT id) const;
};

// The text of a header a script includes, by the path its #include writes;
// false when there is none.
using IncludeReader = std::function<bool(const std::string& path, std::string& text)>;

// Reads a script; false with a message naming the line when it is not in
// the subset above, or when it includes a header that include cannot give
// (without one, none).
bool ParseResourceScript(std::string_view text, ResourceScript& script, std::string& error,
                         const IncludeReader& include = {});

// The program's own script (empty when it has none), with the headers it
// includes from the program's embedded files.
const ResourceScript& ProgramResources();
// The embedded art file a resource names, or nullptr.
const EmbeddedFile* ArtFile(const ArtResource& art);

// The value of a style, id or key name the scripts may use, e.g. "WS_CHILD";
// false when it is not known.
bool SymbolValue(std::string_view name, long& value);

}  // namespace platform::rc
