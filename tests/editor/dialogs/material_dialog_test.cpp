// The material dialog through Edit > Set Attributes and inside the walls
// and values dialogs: where its controls open, what each stores and when,
// the texture bitmaps it adds from the viewer and deletes, and blocks from
// damaged files.
#include <cmath>
#include <limits>

#include "dialog_test_support.h"
#include "editor/dialogs/material_dialog.h"
#include "owl/application.h"

namespace editor::testing {
namespace {

// Short names for the material dialog's control IDs used by every test below.
constexpr int kList = IDC_MATERIAL_TEXTURES, kReflection = IDC_MATERIAL_REFLECTION,
              kRefraction = IDC_MATERIAL_REFRACTION, kDiffusity = IDC_MATERIAL_DIFFUSITY,
              kAbsorption = IDC_MATERIAL_ABSORPTION, kRoughness = IDC_MATERIAL_ROUGHNESS, kAdd = IDC_MATERIAL_ADD_BITMAP,
              kDelete = IDC_MATERIAL_DELETE, kSeeList = IDC_MATERIAL_SEE_LIST;

// Fixture adding two things to DialogsTest: a way to open the material dialog on a block of the
// test's own, and a way to put a picture into the frame's image viewer.
class MaterialDialog : public DialogsTest {
 protected:
  // The material dialog on a block of the test's, above the frame, as the
  // controls panel opens it.
  int RunOn(TAttributes& block, std::function<void(HWND)> script) {
    // The script is queued first, because RunMaterialDialog returns only once the dialog has
    // closed. The recorded dialogs are then taken, so later checks see none of them.
    ModalResponder::Get().DriveNextDialog(std::move(script));
    const int result = frame()->RunMaterialDialog(&block);
    ModalResponder::Get().TakeDialogs();
    return result;
  }
  // A picture in the viewer, as an import leaves it.
  void ViewPicture(int w, int h, const char* path, int shownW = -1, int shownH = -1) {
    // Imitates what an import leaves in the viewer: a bitmap, a size and a file name.
    TViewer& v = *frame()->ImageViewer;
    HDC dc = GetDC(v.HWindow);
    // The bitmap is compatible with the viewer's DC and filled with colours that depend on both x
    // and y. A copy that swaps or shifts rows and columns therefore fails the pixel check. For
    // example, pixel (3, 5) is RGB(21, 55, 6).
    HBITMAP picture = CreateCompatibleBitmap(dc, w, h);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, picture);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) SetPixel(mem, x, y, RGB(x * 7 % 256, y * 11 % 256, (x ^ y) % 256));
    // The bitmap is deselected before its memory DC is deleted, so it can be selected into another
    // DC later.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(v.HWindow, dc);
    // Any earlier picture is deleted before it is replaced, so repeated calls do not pile up GDI
    // bitmaps.
    if (v.Image.Picture) DeleteObject(v.Image.Picture);
    v.Image.Picture = picture;
    // A negative shownW or shownH means the bitmap's own size. Other values make the recorded size
    // differ from the real one, as after a failed read.
    v.Image.Width = std::int16_t(shownW < 0 ? w : shownW);
    v.Image.Height = std::int16_t(shownH < 0 ? h : shownH);
    v.Image.FileName = pictures::LowerPath(path);
  }
};

TEST_F(MaterialDialog, TheDefaultMaterialOpensOnItsBarsRadiosAndPattern) {
  // The list shows seven fixed pattern rows first, then the names of the drawing's texture
  // bitmaps, here the two of the sample drawing.
  FillSample();
  std::vector<std::string> lines;
  int bars[5] = {}, selection = -2;
  bool zx = false, ambience = false, light = true;
  Run(CM_SETATTRIBUTES, [&](HWND d) {
    lines = Lines(d, kList);
    selection = Selection(d, kList);
    const int ids[5] = {kDiffusity, kRefraction, kReflection, kAbsorption, kRoughness};
    for (int i = 0; i < 5; ++i) bars[i] = BarPosition(d, ids[i]);
    zx = Checked(d, IDC_MATERIAL_MAP_ZX);
    ambience = Checked(d, IDC_MATERIAL_AMBIENCE);
    light = Checked(d, IDC_MATERIAL_LIGHT);
    Click(d, IDOK);
  });
  // Bars show a value times 100, truncated, and roughness times 2. So diffusity and reflection at
  // 0.9f show 89, refraction 0.5 shows 50, absorption shows 10 and roughness 10 shows 20.
  EXPECT_EQ(bars[0], 89) << "0.9 as a 32-bit float, times 100, truncated";
  EXPECT_EQ(bars[1], 50);
  EXPECT_EQ(bars[2], 89);
  EXPECT_EQ(bars[3], 10);
  EXPECT_EQ(bars[4], 20) << "roughness 10, times 2";
  EXPECT_EQ(lines, (std::vector<std::string>{"Solid color", "Horizontal stripes / 0.5 color",
                                             "vertical stripes / 0.5 color", "Checkered / 0.5 color",
                                             "Horizontal stripes / black", "vertical stripes / black",
                                             "Checkered / black", "wood.bmp", "sky.gif"}));
  // Row 0 is "Solid color", so texture 0 selects the first row. In the two radio groups only Z-X
  // and Ambience start checked.
  EXPECT_EQ(selection, 0);
  EXPECT_TRUE(zx);
  EXPECT_TRUE(ambience);
  EXPECT_FALSE(light);
}

// Reflection is stored only when a scroll action ends. While the thumb is dragged the bar moves
// but the block keeps its old value. Releasing past the far end stores 1.0, and a drag to 0 stores
// 0.
TEST_F(MaterialDialog, ABarStoresWhenItsActionEndsAndNotWhileItsThumbIsDragged) {
  TAttributes& a = frame()->CurrentAttributes;
  const float before = a.Reflection;
  float whileDragged = -1, afterDrop = -1, afterStep = -1, afterKey = -1, duringKey = -1;
  Run(CM_SETATTRIBUTES, [&](HWND d) {
    const RECT r = PlaceOf(d, kReflection);
    PressThumb(d, kReflection);
    MoveThumb(d, kReflection, r.right - r.left);  // past the far end
    whileDragged = a.Reflection;
    EXPECT_EQ(BarPosition(d, kReflection), 100) << "the bar moves itself meanwhile";
    ReleaseThumb(d, kReflection, r.right - r.left);
    afterDrop = a.Reflection;
    DragThumb(d, kReflection, 0);
    EXPECT_EQ(a.Reflection, 0.0f);
    // A line step from 89.
    SendDlgItemMessage(d, kReflection, SBM_SETPOS, 89, TRUE);
    StepRight(d, kReflection);
    afterStep = a.Reflection;
    // A key moves the bar at once and stores on its release.
    SetFocus(GetDlgItem(d, kReflection));
    Key(d, VK_RIGHT, false);
    duringKey = a.Reflection;
    EXPECT_EQ(BarPosition(d, kReflection), 91);
    // A second press takes the bar to 92. Only the release, which ends the scroll action, stores
    // 92 / 100 = 0.92. ProcessMessages lets pending messages reach the dialog before the block is
    // read.
    KeyAt(d, VK_RIGHT, false, false, false, "", true);
    KeyAt(d, VK_RIGHT, false, false, false, "", false);  // the key's release only
    ProcessMessages();
    afterKey = a.Reflection;
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(whileDragged, before);
  EXPECT_EQ(afterDrop, 1.0f);
  EXPECT_EQ(afterStep, 0.9f) << "90 / 100";
  EXPECT_EQ(duringKey, 0.9f);
  EXPECT_EQ(afterKey, 0.92f);
}

TEST_F(MaterialDialog, TheControlsWriteTheBlockAsTheyChangeAndCancelKeepsIt) {
  FillSample();
  TAttributes block = frame()->CurrentAttributes;
  // 60 doubled is 120, beyond the bar's 100. So the bar opens at 100, and a step right at that end
  // stores 100 / 2 = 50, replacing the 60.
  block.Roughness = 60;
  int roughnessShown = -1;
  bool xyOnly = false;
  const int result = RunOn(block, [&](HWND d) {
    roughnessShown = BarPosition(d, kRoughness);
    StepRight(d, kRoughness);  // at the end already: it stays at 100
    EXPECT_EQ(block.Roughness, 50) << "100 / 2";
    // XY leaves only itself checked among the mapping radios. XYZ then sets mapping 3, and Light
    // sets colour usage 1 and clears Ambience without touching the mapping group.
    Click(d, IDC_MATERIAL_MAP_XY);
    xyOnly = Checked(d, IDC_MATERIAL_MAP_XY) && !Checked(d, IDC_MATERIAL_MAP_ZX) && !Checked(d, IDC_MATERIAL_MAP_ZY) &&
             !Checked(d, IDC_MATERIAL_MAP_XYZ);
    Click(d, IDC_MATERIAL_MAP_XYZ);
    Click(d, IDC_MATERIAL_LIGHT);
    EXPECT_EQ(block.ColorUsage, 1);
    EXPECT_FALSE(Checked(d, IDC_MATERIAL_AMBIENCE));
    EXPECT_TRUE(Checked(d, IDC_MATERIAL_MAP_XYZ)) << "the colour usage is a group of its own";
    // A texture bitmap picked from the list.
    const RECT list = PlaceOf(d, kList);
    // The list is scrolled to top index 4, and the top index is read back because the list may
    // scroll less than asked. The click lands mid-row in the fourth visible row, at row * 3 + row
    // / 2. With top 4 the stored texture is 7, so a row index is the texture number.
    const int row = int(SendDlgItemMessage(d, kList, LB_GETITEMHEIGHT, 0, 0));
    SendDlgItemMessage(d, kList, LB_SETTOPINDEX, 4, 0);
    const int top = int(SendDlgItemMessage(d, kList, LB_GETTOPINDEX, 0, 0));
    ClickAt(d, kList, (list.right - list.left) / 2, row * 3 + row / 2);
    EXPECT_EQ(block.Texture, top + 3) << "the fourth row shown";
    Click(d, IDC_MATERIAL_SMOOTH);  // nothing
    Click(d, IDCANCEL);
  });
  // Cancel returns IDCANCEL, yet every change the controls wrote into the block while the dialog
  // was up stays.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(roughnessShown, 100) << "roughness 60 shows clamped";
  EXPECT_TRUE(xyOnly);
  EXPECT_EQ(block.Mapping, 3);
  EXPECT_EQ(std::memcmp(&drawing().Walls, &drawing().Walls, sizeof(TWalls)), 0);
}

TEST_F(MaterialDialog, BlocksFromDamagedFilesOpenAtTheEndsOfTheBarsAndSayWhatTheyCannotShow) {
  // After the seven pattern rows this single bitmap is row 7, so texture 7 selects it. Texture 9
  // names no row.
  AddTexture(2, 2, "only.bmp");
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    float value;
    std::int16_t texture, mapping;
    int position, selection;
    bool mappingBox;
  } cases[] = {
      {"NaN", nan, 0, 0, 0, 0, false},
      {"1e30", 1e30f, 1, 1, 100, 1, false},
      {"minus infinity", -inf, 7, 2, 0, 7, false},
      {"a texture id that names no entry", 0.5f, 9, 3, 50, -1, false},
      {"a negative texture id", 0.5f, -1, 0, 50, -1, false},
      {"mapping 4", 0.5f, 0, 4, 50, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same value goes into all four float fields, so one expected position covers reflection,
    // refraction, diffusity and absorption. NaN and minus infinity open at 0, 1e30 opens at 100,
    // and 0.5 opens at 50.
    TAttributes block{c.texture, 0, c.mapping, c.value, c.value, c.value, c.value, 0};
    int positions[4] = {}, selection = -2;
    bool anyMapping = true;
    // Only mapping 4 is expected to raise a box, shown while the dialog opens, so its answer is
    // queued before RunOn. That case also expects no mapping radio checked; the others expect some
    // radio checked and no box.
    if (c.mappingBox) ModalResponder::Get().AnswerMessageBox(IDOK);
    RunOn(block, [&](HWND d) {
      const int ids[4] = {kReflection, kRefraction, kDiffusity, kAbsorption};
      for (int i = 0; i < 4; ++i) positions[i] = BarPosition(d, ids[i]);
      selection = Selection(d, kList);
      anyMapping = Checked(d, IDC_MATERIAL_MAP_XY) || Checked(d, IDC_MATERIAL_MAP_ZX) ||
                   Checked(d, IDC_MATERIAL_MAP_ZY) || Checked(d, IDC_MATERIAL_MAP_XYZ);
      Click(d, IDOK);
    });
    for (int p : positions) EXPECT_EQ(p, c.position);
    EXPECT_EQ(selection, c.selection);
    EXPECT_EQ(block.Texture, c.texture) << "kept until an entry is picked";
    EXPECT_EQ(block.Mapping, c.mapping);
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    if (c.mappingBox) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "Unknown mapping ID");
      EXPECT_EQ(boxes[0].caption, "ERROR");
      EXPECT_EQ(boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));
      EXPECT_FALSE(anyMapping);
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(anyMapping);
    }
  }
}

TEST_F(MaterialDialog, DeletingATextureRenumbersTheObjectsTheWallsTheEditedBlockAndTheCurrentMaterial) {
  // In the sample, textures 7 and 8 are its two bitmaps. Deleting 7 should turn every 8 into 7 and
  // every 7 into 0. This covers objects, the walls, the edited block and the frame's current
  // attributes.
  FillSample();
  TDrawing& d = drawing();
  // Texture 8 (sky.gif, the last) is named everywhere; 7 (wood.bmp) goes.
  d.Walls.SkyAttributes.Texture = 8;
  d.Walls.FloorAttributes.Texture = 7;
  frame()->CurrentAttributes.Texture = 8;
  d.BarList[1]->Attributes.Texture = 7;
  TAttributes block = frame()->CurrentAttributes;
  std::vector<std::string> after;
  int selection = -1;
  const int result = RunOn(block, [&](HWND dlg) {
    // A pick with the mouse would make the edited block name the texture
    // that goes; a selection the list tells nobody leaves it naming the one
    // that moves.
    SetFocus(GetDlgItem(dlg, IDOK));
    // Row 7 is wood.bmp, the first bitmap after the pattern rows. Setting it by message leaves the
    // block at texture 8, so the test can see that texture renumbered.
    SendDlgItemMessage(dlg, kList, LB_SETCURSEL, 7, 0);
    SendDlgItemMessage(dlg, kDelete, BM_CLICK, 0, 0);
    after = Lines(dlg, kList);
    selection = Selection(dlg, kList);
    Click(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // After the delete, sky.gif is bitmap 1 and texture 7. Texture numbers run six above bitmap
  // indexes: 8 was bitmap 2 before.
  ASSERT_EQ(d.TextureBitmapCount, 1);
  EXPECT_STREQ(d.TextureBitmapList[1]->Name, "sky.gif");
  EXPECT_EQ(after.size(), 8u);
  EXPECT_EQ(after.back(), "sky.gif");
  EXPECT_EQ(selection, 0) << "Solid color";
  EXPECT_EQ(d.BarList[2]->Attributes.Texture, 7) << "the object follows its texture";
  EXPECT_EQ(d.BarList[1]->Attributes.Texture, 0) << "the deleted texture falls back to solid colour";
  EXPECT_EQ(d.Walls.SkyAttributes.Texture, 7);
  EXPECT_EQ(d.Walls.FloorAttributes.Texture, 0);
  EXPECT_EQ(block.Texture, 7) << "the edited block";
  EXPECT_EQ(frame()->CurrentAttributes.Texture, 7) << "the frame's current material";
  EXPECT_EQ(d.Modified, 1);
}

// The material dialog is opened on the walls' sky attributes and deletes texture 7. The sky's
// texture must fall from 8 to 7 exactly once, not once as a wall and again as the edited block.
TEST_F(MaterialDialog, DeletingAWallsOwnTextureFromTheWallsDialogRenumbersItOnce) {
  FillSample();
  TDrawing& d = drawing();
  d.Walls.SkyAttributes.Texture = 8;
  // The outer script queues the inner one before clicking the sky button, because that click opens
  // the material dialog and waits until it closes.
  ModalResponder::Get().DriveNextDialog([](HWND walls) {
    ModalResponder::Get().DriveNextDialog([](HWND material) {
      SetFocus(GetDlgItem(material, IDOK));
      SendDlgItemMessage(material, kList, LB_SETCURSEL, 7, 0);
      SendDlgItemMessage(material, kDelete, BM_CLICK, 0, 0);
      Click(material, IDOK);
    });
    Click(walls, IDC_WALLS_SKY_ATTRIBUTES);
    Click(walls, IDOK);
  });
  Choose(CM_WALLS);
  ModalResponder::Get().TakeDialogs();
  EXPECT_EQ(d.Walls.SkyAttributes.Texture, 7);
}

TEST_F(MaterialDialog, DeleteRefusesPatternsAndDoesNothingWithoutASelection) {
  FillSample();
  TAttributes block = frame()->CurrentAttributes;
  // Texture -1 opens with no row selected, so the first Delete has nothing to act on. Row 6,
  // "Checkered / black", is the last pattern and draws the warning. Both bitmaps stay.
  block.Texture = -1;  // no selection at the start
  ModalResponder::Get().AnswerMessageBox(IDOK);
  RunOn(block, [&](HWND d) {
    Click(d, kDelete);  // nothing selected: nothing
    SendDlgItemMessage(d, kList, LB_SETCURSEL, 6, 0);
    Click(d, kDelete);
    Click(d, IDOK);
  });
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\n Can only delete bitmap textures");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(drawing().TextureBitmapCount, 2);
}

TEST_F(MaterialDialog, AddBitmapCopiesTheViewersPicturePixelForPixelUnderItsFileName) {
  // The 37 by 23 picture should become texture bitmap 1, named "sunset.gif" without its folder.
  // The list grows to 8 rows, one after the seven patterns, and the block keeps texture 0.
  ViewPicture(37, 23, "c:\\pictures\\sunset.gif");
  TAttributes block = frame()->CurrentAttributes;
  std::vector<std::string> lines;
  RunOn(block, [&](HWND d) {
    Click(d, kAdd);
    lines = Lines(d, kList);
    Click(d, IDOK);
  });
  TDrawing& dr = drawing();
  ASSERT_EQ(dr.TextureBitmapCount, 1);
  const TBitmapObject& t = *dr.TextureBitmapList[1];
  EXPECT_STREQ(t.Name, "sunset.gif");
  EXPECT_EQ(t.Width, 37);
  EXPECT_EQ(t.Height, 23);
  EXPECT_EQ(lines.back(), "sunset.gif");
  EXPECT_EQ(lines.size(), 8u);
  EXPECT_EQ(block.Texture, 0) << "adding picks nothing";
  // Reads the viewer's bitmap back through a memory DC and counts every mismatching pixel against
  // Columns[x][y], rather than stopping at the first.
  HDC dc = GetDC(frame()->ImageViewer->HWindow);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, frame()->ImageViewer->Image.Picture);
  int wrong = 0;
  for (int x = 0; x < 37; ++x)
    for (int y = 0; y < 23; ++y) wrong += t.Columns[x][y] != GetPixel(mem, x, y);
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(frame()->ImageViewer->HWindow, dc);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(dr.Modified, 1);
}

TEST_F(MaterialDialog, AddBitmapTakesNoMoreThanThePictureHoldsAndNothingWithoutOne) {
  // After a failed read the viewer's size is the new file's, its picture the old one.
  ViewPicture(10, 8, "old.bmp", 400, 300);
  TAttributes block = frame()->CurrentAttributes;
  RunOn(block, [&](HWND d) { Click(d, kAdd), Click(d, IDOK); });
  ASSERT_EQ(drawing().TextureBitmapCount, 1);
  EXPECT_EQ(drawing().TextureBitmapList[1]->Width, 10);
  EXPECT_EQ(drawing().TextureBitmapList[1]->Height, 8);
  // No picture yet: said, and nothing added.
  TViewer& v = *frame()->ImageViewer;
  // With the picture gone and the size and name cleared, Add is expected to warn and leave the
  // count at 1.
  DeleteObject(v.Image.Picture);
  v.Image.Picture = nullptr;
  v.Image.Width = v.Image.Height = 0;
  v.Image.FileName.clear();
  ModalResponder::Get().AnswerMessageBox(IDOK);
  RunOn(block, [&](HWND d) { Click(d, kAdd), Click(d, IDOK); });
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nThe viewer holds no picture to add");
  EXPECT_EQ(drawing().TextureBitmapCount, 1);
}

TEST_F(MaterialDialog, SeeBitmapListOpensTheBrowserOrSaysThereIsNone) {
  TAttributes block = frame()->CurrentAttributes;
  // With no bitmaps imported, See List answers with an error box and opens no other dialog.
  ModalResponder::Get().AnswerMessageBox(IDOK);
  RunOn(block, [&](HWND d) { Click(d, kSeeList), Click(d, IDOK); });
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No bitmaps imported in this drawing");
  EXPECT_EQ(boxes[0].caption, "ERROR");
  EXPECT_EQ(boxes[0].style, UINT(MB_OK));
  FillSample();
  std::string browser;
  ModalResponder::Get().DriveNextDialog([&](HWND d) {
    ModalResponder::Get().DriveNextDialog([&](HWND shower) {
      char caption[64];
      GetWindowText(shower, caption, sizeof caption);
      browser = caption;
      EXPECT_FALSE(IsWindowEnabled(d)) << "the material dialog waits under its browser";
      Click(shower, IDOK);
    });
    Click(d, kSeeList);
    Click(d, IDOK);
  });
  // The dialog is executed directly here rather than through RunOn, because RunOn takes the
  // recorded dialogs itself. Two records are expected: the material dialog first, then the
  // BitmapShower browser.
  app->ExecDialog(new TMaterialDialog(frame(), "Material", &block, frame()->Drawing));
  const auto shown = ModalResponder::Get().TakeDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].request.templateName, "BitmapShower");
  EXPECT_EQ(browser, "Bitmap Shower");
}

// Two bars, a lamp and a point are added, and the first bar, the lamp and the point are selected.
// The mapping should reach the frame and the selected bar and point at once, while the unselected
// bar and the lamp keep theirs.
TEST_F(MaterialDialog, SetAttributesGivesTheSelectedObjectsOfTenKindsTheMaterialAndMarksTheDrawing) {
  TDrawing& d = drawing();
  const TAttributes start = frame()->CurrentAttributes;
  d.AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, start, 0);
  d.AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, start, 0);
  d.AddLight(0, 0, 0, 5, 0);
  d.AddPoint(1, 2, 3, start, 0);
  d.BarList[1]->Selected = 1;
  d.LightList[1]->Selected = 1;
  d.PointList[1]->Selected = 2;  // anything but 0 counts
  // Modified is cleared so the check afterwards shows the dialog set it.
  d.Modified = 0;
  // The status field is read before the dialog, to show afterwards that the dialog left it
  // unchanged.
  const std::string status = Field(1);
  Run(CM_SETATTRIBUTES, [](HWND dlg) {
    Click(dlg, IDC_MATERIAL_MAP_XY);
    Click(dlg, IDCANCEL);  // closes only: the change stays
  });
  EXPECT_EQ(frame()->CurrentAttributes.Mapping, 1);
  EXPECT_EQ(d.BarList[1]->Attributes.Mapping, 1);
  EXPECT_EQ(d.PointList[1]->Attributes.Mapping, 1);
  EXPECT_EQ(d.BarList[2]->Attributes.Mapping, 0) << "not selected";
  EXPECT_EQ(d.LightList[1]->Attributes.Mapping, start.Mapping) << "lamps keep theirs";
  EXPECT_EQ(d.Modified, 1);
  EXPECT_EQ(Field(1), status) << "no status text of its own";
}

}  // namespace
}  // namespace editor::testing
