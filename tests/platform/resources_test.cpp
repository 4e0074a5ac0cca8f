// The resource-script reader, and menus, accelerators, icons, cursors and
// bitmaps loaded from the test program's own script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "owl/application.h"
#include "rc/resource_script.h"
#include "script_test_support.h"
#include "testing/desktop.h"
#include "winapi/cursors.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"
#include "winapi/resources.h"

namespace {

using platform::rc::ProgramResources;

// The dialog is looked up in lowercase because lookups ignore case. Every parsed field is checked
// as written: the style must carry DS_SETFONT beside the frame bits, and the position and size
// stay in dialog units rather than pixels.
TEST(ResourceScript, DialogTemplatesKeepControlsStylesClassesAndDialogUnits) {
  const platform::rc::DialogTemplate* d = ProgramResources().FindDialog("dialog_3");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | 0x40u /* DS_SETFONT */);
  EXPECT_EQ(d->className, "BorDlg");
  EXPECT_EQ(d->caption, "About Editor");
  EXPECT_EQ(d->fontSize, 8);
  EXPECT_EQ(d->fontFace, "Helv");
  EXPECT_EQ((std::vector<int>{d->x, d->y, d->cx, d->cy}), (std::vector<int>{18, 18, 152, 177}));
  // Controls keep script order, so expected[i] pairs with controls[i]. Asserting the count of five
  // stops the test before the loop could index past the end.
  ASSERT_EQ(d->controls.size(), 5u);
  // There is one row per control, in script order. The STATIC has id -1, and the EDIT row has no
  // WS_TABSTOP, so a tab stop added by the reader on its own would fail here.
  const struct {
    const char* className;
    const char* text;
    int id;
    DWORD style;
    int x, y, cx, cy;
  } expected[] = {
      {"BorBtn", "", 150, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 132, 100},
      {"STATIC", "Editor 1.1", -1, WS_CHILD | WS_VISIBLE | WS_GROUP | 0x1 /* SS_CENTER */, 10, 120, 132, 10},
      {"BUTTON", "OK", 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x1 /* BS_DEFPUSHBUTTON */, 56, 150, 40, 14},
      {"EDIT", "", 101, WS_CHILD | WS_VISIBLE | WS_BORDER | 0x8 /* ES_UPPERCASE, no tab stop */, 10, 134, 60, 12},
      {"SCROLLBAR", "", 160, WS_CHILD | WS_VISIBLE, 1, 2, 100, 9},
  };
  // Each mismatch is tagged with its row index through << i, so a failure names the control.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& c = d->controls[i];
    const auto& e = expected[i];
    EXPECT_EQ(c.className, e.className) << i;
    EXPECT_EQ(c.text, e.text) << i;
    EXPECT_EQ(c.id, e.id) << i;
    EXPECT_EQ(c.style, e.style) << i;
    EXPECT_EQ((std::vector<int>{c.x, c.y, c.cx, c.cy}), (std::vector<int>{e.x, e.y, e.cx, e.cy})) << i;
  }
}

// Lookups ignore case, and a numbered resource is found both by MAKEINTRESOURCE(1150) and by the
// string "#1150". Number 3150 and the name DIALOG_1 are absent. A name found under one kind is not
// found under another.
TEST(ResourceScript, NamesAreFoundWhateverTheCaseOrByNumber) {
  const auto& rc = ProgramResources();
  EXPECT_TRUE(rc.FindMenu("MENU_1"));
  EXPECT_TRUE(rc.FindMenu("Menu_1"));
  EXPECT_TRUE(rc.FindAccelerators("FileCommands"));
  EXPECT_TRUE(rc.FindArt(platform::rc::ArtKind::Bitmap, "BKBrushBmp"));
  EXPECT_TRUE(rc.FindArt(platform::rc::ArtKind::Bitmap, MAKEINTRESOURCE(1150)));
  EXPECT_TRUE(rc.FindArt(platform::rc::ArtKind::Bitmap, "#1150"));
  EXPECT_FALSE(rc.FindArt(platform::rc::ArtKind::Bitmap, MAKEINTRESOURCE(3150)));
  EXPECT_FALSE(rc.FindArt(platform::rc::ArtKind::Icon, "BKBrushBmp")) << "kinds are apart";
  EXPECT_FALSE(rc.FindDialog("DIALOG_1"));
  char text[20];
  // LoadString returns the copied length without the terminator: "Printing" is 8 characters, which
  // fits the 20-byte buffer.
  EXPECT_EQ(LoadString(platform::ProgramInstance(), 32512, text, sizeof text), 8);
  EXPECT_STREQ(text, "Printing");
}

// The menu is a tree: root.items are the bar's three entries, and an entry with items of its own
// is a popup.
TEST(ResourceScript, MenusAndAcceleratorsKeepTheirStructureAndFlags) {
  const platform::rc::MenuTemplate* m = ProgramResources().FindMenu("MENU_1");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->root.items.size(), 3u);
  const auto& file = m->root.items[0];
  EXPECT_EQ(file.text, "&File");
  ASSERT_EQ(file.items.size(), 3u);
  // "Open File" has a child list, so it is a nested popup whose single item carries command 102.
  EXPECT_EQ(file.items[0].text, "&Open File \tCtrl+O");
  ASSERT_EQ(file.items[0].items.size(), 1u);
  EXPECT_EQ(file.items[0].items[0].id, 102u);
  // Each flags value here holds exactly one bit, so it compares equal to MF_SEPARATOR, MF_GRAYED
  // or MF_CHECKED. The help entry is tested only for its MF_HELP bit.
  EXPECT_EQ(file.items[1].flags, MF_SEPARATOR);
  EXPECT_EQ(m->root.items[1].items[0].flags, MF_GRAYED);
  EXPECT_EQ(m->root.items[1].items[2].flags, MF_CHECKED);
  EXPECT_TRUE(m->root.items[2].flags & MF_HELP);
  // Accelerator names ignore case too. Entries keep script order, so index 0 is the Shift+Del
  // binding for 24320.
  const platform::rc::AcceleratorTable* a = ProgramResources().FindAccelerators("FILECOMMANDS");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->entries.size(), 5u);
  EXPECT_EQ(a->entries[0].fVirt, FVIRTKEY | FSHIFT);
  EXPECT_EQ(a->entries[0].key, VK_DELETE);
  EXPECT_EQ(a->entries[0].cmd, 24320);
  EXPECT_EQ(a->entries[1].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(a->entries[2].fVirt, FVIRTKEY | FALT);
  EXPECT_EQ(a->entries[3].key, VK_F3);
  // Entry 4 is a character accelerator with no FVIRTKEY. Its key 3 is the control code of Ctrl+C:
  // 'C' is 0x43, minus 0x40.
  EXPECT_EQ(a->entries[4].fVirt, 0);
  EXPECT_EQ(a->entries[4].key, 3) << "^C is Ctrl+C's character";
}

TEST(ResourceScript, ScriptsOutsideTheSubsetAreRefusedWithTheirLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"M MENU\nBEGIN\n  MENUITEM \"a\" 5\nEND\n", "line 3: expected a comma"},
      {"D DIALOG 1, 2, 3\nBEGIN\nEND\n", "line 2: expected a comma, found \"BEGIN\""},
      {"X RCDATA\nBEGIN\nEND\n", "line 1: expected a known resource type, found \"RCDATA\""},
      {"D DIALOG 0,0,10,10\nSTYLE WS_BOGUS\nBEGIN\nEND\n", "line 2: expected a style"},
      {"M MENU\nBEGIN\n  POPUP \"a\"\n  BEGIN\n", "line 5: expected POPUP, MENUITEM or END"},
      {"A ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n", "line 3: expected one character"},
      {"1150 BITMAP a.bmp\n3150 BITMAP b.bmp\n1150 BITMAP c.bmp\n",
       "line 3: BITMAP 1150 is defined twice (first on line 1)"},
      {"About DIALOG 0,0,1,1\nBEGIN\nEND\nABOUT DIALOG 0,0,1,1\nBEGIN\nEND\n",
       "line 4: DIALOG ABOUT is defined twice (first on line 1)"},
      {"STRINGTABLE\nBEGIN\n  7, \"a\"\n  7, \"b\"\nEND\n", "line 4: STRING 7 is defined twice (first on line 3)"},
  };
  for (const auto& c : cases) {
    platform::rc::ResourceScript s;
    std::string error;
    EXPECT_FALSE(platform::rc::ParseResourceScript(c.script, s, error)) << c.script;
    // rfind(message, 0) == 0 is a prefix test, so the reader may add detail after the expected
    // text.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
  platform::rc::ResourceScript s;
  std::string error;
  // This accepted script uses the extras. A #define's value may be an expression, so ID_X is 0x10
  // | 2 = 0x12. It also has block and line comments, braces in place of BEGIN and END, two flags
  // on one item, and the name B used for both a BITMAP and an ICON.
  EXPECT_TRUE(platform::rc::ParseResourceScript(
      "#define ID_X (0x10 | 2)\n/* a comment */ B BITMAP pic.bmp // trailing\nB ICON pic.ico\nM MENU { MENUITEM \"x\", ID_X, "
      "GRAYED CHECKED }\n",
      s, error))
      << error;
  ASSERT_EQ(s.menus.size(), 1u);
  EXPECT_EQ(s.menus[0].root.items[0].id, 0x12u);
  EXPECT_EQ(s.menus[0].root.items[0].flags, MF_GRAYED | MF_CHECKED);
  // art holds both kinds in script order, so index 0 is the bitmap and index 1 the icon.
  EXPECT_EQ(s.art[0].file, "pic.bmp");
  EXPECT_EQ(s.art[1].file, "pic.ico") << "one name may serve two types";
}

TEST(ResourceScript, AnIncludedHeaderGivesItsDefinesAndNothingElse) {
  // A C header as the code includes it: only its #define lines count.
  const std::map<std::string, std::string> files = {
      {"ids/menu.h", "// ids\n#pragma once\n#define ID_A 5\n#define ID_B (ID_A + 1)  // after A\nenum { X = 3 };\n"},
      {"ids/nested.h", "#define ID_C 1\n#include \"ids/menu.h\"\n"},
  };
  std::vector<std::string> asked;
  // The reader records every path asked for and fails for any file not in the map, which lets the
  // test see which includes were followed.
  const platform::rc::IncludeReader reader = [&](const std::string& path, std::string& text) {
    asked.push_back(path);
    const auto it = files.find(path);
    if (it == files.end()) return false;
    text = it->second;
    return true;
  };
  platform::rc::ResourceScript s;
  std::string error;
  // The script defines ID_A again after the header; the same value 5 is accepted. ID_B comes from
  // the header as ID_A + 1 = 6, and the header's enum is ignored.
  ASSERT_TRUE(platform::rc::ParseResourceScript(
      "#include \"ids/menu.h\"\n#define ID_A 5\nM MENU\nBEGIN\n  MENUITEM \"a\", ID_A\n  MENUITEM \"b\", ID_B\nEND\n", s,
      error, reader))
      << error;
  // Only the one header is asked for, and only once.
  EXPECT_EQ(asked, std::vector<std::string>{"ids/menu.h"});
  ASSERT_EQ(s.menus.size(), 1u);
  EXPECT_EQ(s.menus[0].root.items[0].id, 5u) << "defined again with the same number";
  EXPECT_EQ(s.menus[0].root.items[1].id, 6u);
  // A system header there is none of: the reader knows its names already.
  EXPECT_TRUE(platform::rc::ParseResourceScript("#include <windows.h>\nM MENU { MENUITEM \"a\", IDOK }\n", s, error))
      << error;

  const struct {
    const char* script;
    bool withReader;
    const char* message;
  } refused[] = {
      {"// ids\n#include \"ids/none.h\"\n", true, "line 2: cannot include \"ids/none.h\""},
      {"#include \"ids/menu.h\"\n", false, "line 1: cannot include \"ids/menu.h\""},
      {"#include ids/menu.h\n", true, "line 1: expected a quoted file name after #include"},
      {"#include \"ids/nested.h\"\n", true, "line 2 of ids/nested.h: a header the script includes includes no other"},
      {"#include \"ids/menu.h\"\n#define ID_B 7\n", true, "line 2: ID_B is defined again, as 7 instead of 6"},
      {"#define ID_A 4\n#include <ids/menu.h>\n", true, "line 3 of ids/menu.h: ID_A is defined again, as 5 instead of 4"},
  };
  for (const auto& c : refused) {
    platform::rc::ResourceScript r;
    std::string message;
    EXPECT_FALSE(platform::rc::ParseResourceScript(c.script, r, message, c.withReader ? reader : nullptr)) << c.script;
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
  }
}

// Every folder under resources that holds a script named after the folder is parsed, with headers
// read from the source root. A duplicate or other refusal fails with the script's path, and the
// count of six catches a script gained or lost.
TEST(ResourceScript, EveryProgramsScriptIsReadWithoutADuplicate) {
  int programs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DAXEL_SOURCE_ROOT "/resources")) {
    const std::filesystem::path rc = entry.path() / (entry.path().filename().string() + ".rc");
    if (!std::filesystem::exists(rc)) continue;
    std::ifstream in(rc, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    platform::rc::ResourceScript script;
    std::string error;
    EXPECT_TRUE(scripttest::ParseSourceScript(text.str(), script, error)) << rc << ": " << error;
    ++programs;
  }
  EXPECT_EQ(programs, 6);
}

// A frame with the script's menu and accelerators, counting its commands.
class TCommandFrame : public TWindow {
 public:
  // The menu is assigned by lowercase name, which finds MENU_1 because lookups ignore case.
  TCommandFrame() : TWindow(nullptr, "frame") { AssignMenu("menu_1"); }
  std::vector<UINT> commands;
  // The command id is the low word of WParam, and each dispatched command is appended in arrival
  // order.
  void CMAny(TMessage& msg) { commands.push_back(LOWORD(msg.WParam)); }
  DECLARE_RESPONSE_TABLE(TCommandFrame);
};

// Only these ids reach CMAny, so a command outside the list is never recorded.
DEFINE_RESPONSE_TABLE(TCommandFrame, TWindow)
  EV_COMMAND(102, CMAny)
  EV_COMMAND(108, CMAny)
  EV_COMMAND(186, CMAny)
  EV_COMMAND(24320, CMAny)
  EV_COMMAND(24321, CMAny)
  EV_COMMAND(24325, CMAny)
  EV_COMMAND(500, CMAny)
  EV_COMMAND(901, CMAny)
END_RESPONSE_TABLE;

class TCommandApp : public TApplication {
 public:
  TCommandApp() : TApplication("test", platform::ProgramInstance(), nullptr, "", SW_SHOWNORMAL) {}
  void InitMainWindow() override { MainWindow = new TCommandFrame; }
  void InitInstance() override {
    TApplication::InitInstance();
    // HAccTable is set only after the base InitInstance has run.
    HAccTable = LoadAccelerators(hInstance, "FILECOMMANDS");
  }
};

TEST(Menus, ItemsAndAcceleratorsFromTheScriptDispatchTheirCommands) {
  TCommandApp app;
  // InitInstance is called directly, and Status must be 0 before the main window is used.
  app.InitInstance();
  ASSERT_EQ(app.Status, 0);
  auto* frame = static_cast<TCommandFrame*>(app.MainWindow);
  HWND h = frame->HWindow;
  HMENU menu = GetMenu(h);
  ASSERT_TRUE(menu);
  using platform::testing::ChooseMenuItem;
  using platform::testing::KeyAt;
  EXPECT_TRUE(ChooseMenuItem(h, 102)) << "an item of a nested popup";
  EXPECT_TRUE(ChooseMenuItem(h, 901)) << "the help menu at the right";
  // ChooseMenuItem returns true for the grayed 24320 because the item exists, yet no command is
  // recorded for it.
  EXPECT_TRUE(ChooseMenuItem(h, 24320)) << "the grayed item is there";
  KeyAt(h, VK_DELETE, true);                       // Shift+Del: grayed Cut
  KeyAt(h, VK_INSERT, false, true);                // Ctrl+Ins: grayed Copy
  KeyAt(h, VK_BACK, false, false, true, "\b");     // Alt+Backspace: no menu item
  KeyAt(h, 'C', false, true, false, "\x03");       // Ctrl+C as a character
  KeyAt(h, VK_DELETE);                             // Del alone binds nothing
  platform::testing::ProcessMessages();
  // Eight inputs give four commands: 102 and 901 from the menu, 24325 from Alt+Backspace and 500
  // from the Ctrl+C character. The choice of grayed 24320 and the Shift+Del and Ctrl+Ins keys
  // bound to grayed 24320 and 24321 send nothing, and Del alone matches no entry.
  EXPECT_EQ(frame->commands, (std::vector<UINT>{102, 901, 24325, 500}));

  frame->commands.clear();
  // EnableMenuItem returns the previous state, so enabling 24320 reports MF_GRAYED. Once 24320 and
  // 24321 are enabled, the same two keys and the menu choice all dispatch.
  EXPECT_EQ(EnableMenuItem(menu, 24320, MF_ENABLED), BOOL(MF_GRAYED));
  EnableMenuItem(menu, 24321, MF_ENABLED);
  KeyAt(h, VK_DELETE, true);
  KeyAt(h, VK_INSERT, false, true);
  ChooseMenuItem(h, 24320);
  platform::testing::ProcessMessages();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{24320, 24321, 24320}));

  // Check marks toggle by command, wherever the item sits.
  EXPECT_EQ(CheckMenuItem(menu, 186, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
  // Item 186 starts checked, as the first CheckMenuItem's return shows; each call returns the
  // state before it.
  EXPECT_EQ(GetMenuState(menu, 186, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(CheckMenuItem(menu, 186, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(menu, 186, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
  ChooseMenuItem(h, 186);
  platform::testing::ProcessMessages();
  EXPECT_EQ(GetMenuState(menu, 186, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED))
      << "choosing an item leaves its check mark to the program";
  // An id absent from the menu gives -1. MF_BYCOMMAND is zero, so leaving it out still looks up by
  // command.
  EXPECT_EQ(CheckMenuItem(menu, 4711, MF_CHECKED), DWORD(-1));
  // The bar takes 19 rows of the frame's outer height.
  RECT r;
  GetClientRect(h, &r);
  // For example, with an outer height of 300, the client bottom is 300 - 4 - 19 - 19 - 4 = 254.
  EXPECT_EQ(r.bottom, frame->Attr.H - 4 - 19 - 19 - 4);
}

TEST(Resources, IconsCursorsAndBitmapsComeFromTheArtFiles) {
  HINSTANCE me = platform::ProgramInstance();
  // Icon names ignore case, and a second load returns the same handle. A null instance with
  // IDI_APPLICATION still gives an icon.
  HICON icon = LoadIcon(me, "icon_1");
  ASSERT_TRUE(icon);
  EXPECT_EQ(LoadIcon(me, "ICON_1"), icon) << "loaded once";
  EXPECT_FALSE(LoadIcon(me, "ICON_6"));
  EXPECT_TRUE(LoadIcon(nullptr, IDI_APPLICATION));
  HBITMAP bitmap = CreateBitmap(40, 40, 1, 24, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The 40 by 40 target is blacked first so a transparent icon pixel reads as black. The icon is
  // drawn at (4, 4), hence the 4 + offsets in each probe.
  PatBlt(dc, 0, 0, 40, 40, BLACKNESS);
  DrawIcon(dc, 4, 4, icon);
  EXPECT_EQ(GetPixel(dc, 4 + 0, 4 + 0), RGB(0, 0, 0)) << "transparent corner";
  EXPECT_EQ(GetPixel(dc, 4 + 10, 4 + 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 4 + 10, 4 + 10), RGB(0, 0, 255));
  SelectObject(dc, old);
  DeleteObject(bitmap);

  EXPECT_TRUE(LoadCursor(me, "Cursor_1"));
  EXPECT_FALSE(LoadCursor(me, "CURSOR_2"));

  // The bitmap comes from its art file with its own size, 8 by 4, and its pixels can be read once
  // it is selected into the memory context.
  HBITMAP ramp = LoadBitmap(me, "BKBrushBmp");
  ASSERT_TRUE(ramp);
  BITMAP info;
  GetObject(ramp, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 8);
  EXPECT_EQ(info.bmHeight, 4);
  SelectObject(dc, ramp);
  EXPECT_EQ(GetPixel(dc, 3, 2), RGB(90, 120, 0));
  SelectObject(dc, old);
  DeleteObject(ramp);
  // By number, 1150 loads, while 3150 has no entry and gives null.
  HBITMAP numbered = LoadBitmap(me, MAKEINTRESOURCE(1150));
  EXPECT_TRUE(numbered);
  DeleteObject(numbered);
  EXPECT_FALSE(LoadBitmap(me, MAKEINTRESOURCE(3150)));
  DeleteDC(dc);
}

}  // namespace
