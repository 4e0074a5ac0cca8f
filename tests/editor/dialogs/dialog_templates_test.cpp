// The dialogs' templates as the layer lays them out: each dialog's client
// size and the places of its controls in pixels from its dialog units, two
// pixels per unit for the system font and 6 x 13 base units for the
// directories dialog's 8-point face; and the styles and classes that make
// them what they are.
#include "dialog_test_support.h"
#include "bwcc/bwcc.h"
#include "rc/resource_script.h"

namespace editor::testing {
namespace {

// A control's id and the rectangle it should have in the dialog's client pixels.
struct Place {
  int id;
  RECT pixels;
};
// A template's name, its client size in pixels, and a few of its controls; these are not all of
// the controls.
struct Layout {
  const char* name;
  SIZE client;
  std::vector<Place> controls;
};

// Dialog units to pixels: x * baseX / 4 and y * baseY / 8, rounded.
RECT Units(int x, int y, int w, int h, int baseX = 8, int baseY = 16) {
  // Each helper rounds half up: with baseX 8 a unit becomes 2 pixels; with baseX 6, x = 80 gives
  // (960 + 4) / 8 = 120 and w = 95 gives 1144 / 8 = 143; with baseY 13, y = 9 gives (234 + 8) / 16
  // = 15.
  auto px = [baseX](int u) { return (u * baseX * 2 + 4) / 8; };
  auto py = [baseY](int u) { return (u * baseY * 2 + 8) / 16; };
  // Right and bottom add the converted size to the converted origin instead of converting x + w,
  // so origin and size are each rounded on their own.
  return {px(x), py(y), px(x) + px(w), py(y) + py(h)};
}

// Every dialog but DLG_DIR uses the default bases of 8 and 16, which give exactly two pixels per
// unit; DLG_DIR's entries pass its 6 x 13 bases.
const Layout kLayouts[] = {
    {"MATERIAL",
     {548, 376},
     {{IDC_MATERIAL_TEXTURES, Units(10, 12, 145, 55)},
      {IDC_MATERIAL_ROUGHNESS, Units(171, 22, 89, 9)},
      {IDCANCEL, Units(228, 162, 32, 20)}}},
    {"WALLS",
     {374, 304},
     {{IDC_WALLS_USE_SKY, Units(18, 12, 47, 10)},
      {IDC_WALLS_BACK_ATTRIBUTES, Units(130, 94, 50, 14)},
      {IDCANCEL, Units(148, 127, 32, 20)}}},
    {"VALUES_DLG",
     {506, 348},
     {{IDC_VALUES_OBJECT_BAR, Units(8, 66, 167, 9)},
      {IDC_VALUES_FIELD, Units(9, 85, 89, 12)},
      {IDC_VALUES_COLOR, Units(116, 97, 32, 26)},
      {IDHELP, Units(210, 137, 32, 20)}}},
    {"SD_AXIS",
     {284, 264},
     {{IDC_AXIS_X, Units(7, 18, 125, 12)},
      {IDC_AXIS_Z, Units(7, 74, 125, 12)},
      {IDCANCEL, Units(96, 105, 32, 20)}}},
    {"TURNDIALOG",
     {290, 244},
     {{IDC_TURN_XY, Units(7, 12, 125, 12)},
      {IDC_TURN_ZX, Units(7, 41, 124, 12)},
      {IDOK, Units(13, 99, 32, 20)}}},
    {"INTERSECT", {470, 106}, {{IDC_INTERSECT_DEPTH, Units(9, 12, 220, 9)}, {IDCANCEL, Units(54, 29, 32, 20)}}},
    {"DIALOG_2", {374, 106}, {{IDC_RESIZE_PERCENTAGE, Units(9, 12, 167, 9)}, {IDOK, Units(47, 29, 32, 20)}}},
    {"BOLTYPEDIALOG",
     {238, 100},
     {{IDC_BOLTYPE_WHOLE, Units(12, 19, 15, 13)},
      {IDC_BOLTYPE_UPPER_HALF, Units(91, 19, 17, 13)}}},
    {"SD_MIRRORDLG",
     {218, 188},
     {{IDC_MIRROR_X, Units(28, 20, 52, 10)},
      {IDC_MIRROR_Z, Units(28, 46, 47, 10)},
      {IDCANCEL, Units(59, 67, 32, 20)}}},
    {"SD_MEMORY",
     {424, 254},
     {{IDC_MEMORY_FREE, Units(22, 27, 60, 8)},
      {IDC_MEMORY_COMPACT, Units(45, 69, 105, 17)},
      {IDC_MEMORY_USED, Units(99, 46, 101, 8)}}},
    {"INFODIALOG",
     {284, 354},
     {{109, Units(70, 19, 53, 8)},
      {116, Units(69, 118, 16, 8)},
      {IDOK, Units(50, 150, 32, 20)}}},
    {"DLG_DIR",
     {285, 169},
     {{IDC_DIRECTORIES_PROGRAMS, Units(80, 9, 95, 32, 6, 13)},
      {IDC_DIRECTORIES_POVRAY, Units(80, 46, 95, 32, 6, 13)},
      {IDHELP, Units(131, 74, 38, 26, 6, 13)}}},
    {"BITMAPSHOWER",
     {284, 266},
     {{IDC_BITMAPSHOWER_PICTURE, Units(8, 5, 127, 69)},
      {IDC_BITMAPSHOWER_NEXT, Units(43, 106, 25, 20)},
      {IDC_BITMAPSHOWER_LAST, Units(73, 106, 26, 20)}}},
    {"LIBRARY", {334, 214}, {{IDC_LIBRARY_NAMES, Units(9, 18, 149, 61)}, {IDHELP, Units(128, 85, 32, 20)}}},
    {"DIALOG_1",
     {354, 216},
     {{IDC_IMPORT_FILE, Units(48, 10, 120, 8)},
      {IDC_IMPORT_LINES, Units(54, 53, 74, 8)},
      {IDC_IMPORT_START, Units(31, 81, 103, 14)}}},
};

class DialogTemplates : public DialogsTest {};

TEST_F(DialogTemplates, EachTemplateLaysOutItsDialogUnitsInPixels) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    const platform::rc::DialogTemplate* t = platform::rc::ProgramResources().FindDialog(l.name);
    ASSERT_NE(t, nullptr);
    // The window is built straight from the parsed template, with the frame as owner, so only the
    // layer's layout is measured.
    HWND d = platform::CreateDialogFromTemplate(*t, frame()->HWindow, nullptr, nullptr);
    ASSERT_NE(d, nullptr);
    RECT client;
    GetClientRect(d, &client);
    EXPECT_EQ(client.right, l.client.cx);
    EXPECT_EQ(client.bottom, l.client.cy);
    for (const Place& p : l.controls) {
      SCOPED_TRACE(p.id);
      const RECT r = PlaceOf(d, p.id);
      EXPECT_EQ(r.left, p.pixels.left);
      EXPECT_EQ(r.top, p.pixels.top);
      EXPECT_EQ(r.right, p.pixels.right);
      // A drop-down combo box's template height holds its dropped list.
      EXPECT_TRUE(std::string(l.name) == "DLG_DIR" || r.bottom == p.pixels.bottom) << r.bottom;
    }
    // Each window is destroyed before the next template is built.
    DestroyWindow(d);
  }
}

TEST_F(DialogTemplates, ClassesStylesAndFontsAsTheDialogsNeedThem) {
  const platform::rc::ResourceScript& rc = platform::rc::ProgramResources();
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    const platform::rc::DialogTemplate& t = *rc.FindDialog(l.name);
    // The compare is exact, so the test pins the differing case of SD_AXIS's class name against
    // all the others.
    EXPECT_EQ(t.className, std::string(l.name) == "SD_AXIS" ? "Bordlg" : "BorDlg");
    const DWORD frameStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    EXPECT_EQ(t.style & frameStyle, frameStyle);
    // Every listed template has a system menu except BOLTYPEDIALOG.
    EXPECT_EQ((t.style & WS_SYSMENU) != 0, std::string(l.name) != "BOLTYPEDIALOG");
    // Only DLG_DIR names a font of its own, which is why it alone is laid out on other base units
    // above.
    EXPECT_EQ(t.hasFont, std::string(l.name) == "DLG_DIR");
  }
  EXPECT_EQ(rc.FindDialog("DLG_DIR")->fontSize, 8);
  EXPECT_EQ(rc.FindDialog("DLG_DIR")->fontFace, "Helv");
  // The picture buttons' faces are there, in their sizes.
  const struct {
    int id, w, h;
  } faces[] = {{1300, 64, 48}, {3300, 64, 48}, {1301, 64, 48}, {3301, 64, 48}, {1131, 28, 24}, {3131, 28, 24},
               {1160, 28, 24}, {3160, 28, 24}, {1161, 28, 24}, {3161, 28, 24}, {1162, 28, 24}, {3162, 28, 24},
               {1163, 28, 24}, {3163, 28, 24}};
  // Each picture-button face is loaded from the program's resources, measured and deleted again.
  for (const auto& f : faces) {
    SCOPED_TRACE(f.id);
    HBITMAP b = LoadBitmap(platform::ProgramInstance(), MAKEINTRESOURCE(f.id));
    ASSERT_NE(b, nullptr);
    BITMAP info{};
    GetObject(b, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, f.w);
    EXPECT_EQ(info.bmHeight, f.h);
    DeleteObject(b);
  }
}

}  // namespace
}  // namespace editor::testing
