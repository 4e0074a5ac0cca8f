// The frame's commands chosen in its real menu against their operations on
// a copy of the drawing, in both edit modes: what they change, when they set
// Modified, their status texts and redraws; the formula entry; the items
// and keys that do nothing; and the client's arrangements.
#include <gtest/gtest.h>

#include <functional>

#include "editor/app/drawing_fingerprint.h"
#include "editor/ids/dialog_ids.h"
#include "editor/ops/operations.h"
#include "tests/editor/app/frame_test_support.h"
#include "winapi/dialogs.h"
#include "winapi/keys.h"

namespace editor::testing {
namespace {

// Fill builds one drawing twice, once on the frame's drawing and once on a fresh copy, so that a
// command chosen in the menu and its operation run straight on the copy can be compared through
// their saved bytes.
class Commands : public EditorTest {
 protected:
  // Objects of every kind, some selected, some duplicated, with fractions,
  // near neighbours and texture bitmaps to flush.
  void Fill(TDrawing& d) {
    // The walls are taken from the frame's drawing so that the copy starts out equal to it, and
    // any later difference comes from the command alone.
    d.Walls = drawing().Walls;
    TAttributes a{};
    TAttributes textured = a;
    textured.Texture = 9;  // the third texture bitmap
    d.AddTextureBitmap(2, 2, "one");
    d.AddTextureBitmap(2, 2, "two");
    d.AddTextureBitmap(2, 2, "three");
    // The two bars are identical, which gives Remove Duplicates something to remove. Their
    // fractional corners, such as 10.5 and 20.25, give Round Off something to change.
    d.AddBar(10.5, 20.25, 30, 40, 20, 30, 40, 50, 30, 10, 50, 30, textured, RGB(200, 0, 0));
    d.AddBar(10.5, 20.25, 30, 40, 20, 30, 40, 50, 30, 10, 50, 30, textured, RGB(200, 0, 0));
    d.AddBar(-60, -60, 5, -40, -60, 5, -40, -40, 5, -60, -40, 5, a, RGB(0, 0, 200));
    d.AddTriangle(-10, 0, 5, 20, -30, 15, 0, 25, -5, a, RGB(0, 200, 0));
    d.AddTriangle(40.5, 20.2, 30, 70, 0, 0, 60, 40, 10, a, RGB(0, 200, 200));
    d.AddRect(-5, -5, 0, 5, -5, 0, 5, 5, 0, -5, 5, 0, a, RGB(90, 0, 90));
    const double box[24] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 0, 0, 10, 10, 0, 10, 10, 10, 10, 0, 10, 10};
    d.AddBox(box, a, RGB(9, 90, 9));
    d.AddSolidBox(box, a, RGB(9, 9, 90));
    d.AddBol(-40.7, 10, 60, 12, a, RGB(0, 0, 200), BOL_WHOLE);
    d.AddLight(0, -80, 0, 5, RGB(255, 255, 255));
    d.AddDisc(5, 5, 5, 20, a, RGB(90, 90, 0), 0, 1, 0);
    // These two line records are also identical, so duplicates exist in more than one kind of
    // object.
    d.AddLines(1, 2, 3, 70, -20, 40, a, RGB(9, 9, 9));
    d.AddLines(1, 2, 3, 70, -20, 40, a, RGB(9, 9, 9));
    d.AddPoint(-3.5, 4, 100, a, RGB(1, 2, 3));
    d.AddTag(0, 0, 0, "tag");
    // Lists are indexed from 1, so BarList[1] is the first bar and TriangleList[2] the second
    // triangle. Only one of each duplicate pair is selected.
    d.BarList[1]->Selected = 1;
    d.TriangleList[2]->Selected = 1;
    d.LinesList[1]->Selected = 1;
    d.BolList[1]->Selected = 1;
    d.BoxList[1]->Selected = 1;
    d.RectList[1]->Selected = 1;
    d.PointList[1]->Selected = 1;
    // Building the drawing marks it modified, so the flag is cleared here; the test can then tell
    // whether the command itself sets it.
    d.Modified = 0;
  }
};

// One menu command: its id, a name for the trace, the operation applied to the copy, the status
// text expected while it runs, and whether the view is repainted.
struct CommandCase {
  UINT id;
  const char* name;
  std::function<void(TDrawing*, std::int16_t mode, TAttributes* current)> operation;
  const char* progress;  // the status text while it runs, or 0
  bool redraws;
};

TEST_F(Commands, EqualTheirOperationsOnACopy) {
  using Op = std::function<void(TDrawing*, std::int16_t, TAttributes*)>;
  // converting passes the edit mode to operations that take one. whole drops both the mode and the
  // attributes.
  auto converting = [](void (*op)(TDrawing*, std::int16_t)) -> Op {
    return [op](TDrawing* d, std::int16_t mode, TAttributes*) { op(d, mode); };
  };
  auto whole = [](void (*op)(TDrawing*)) -> Op { return [op](TDrawing* d, std::int16_t, TAttributes*) { op(d); }; };
  const std::vector<CommandCase> cases = {
      {CM_BARSTOTRIANGLES, "bars to triangles", converting(ConvertBarsToTriangles), nullptr, true},
      {CM_SPLITTRIANGLES, "split triangles", converting(SplitTriangles), nullptr, true},
      {CM_SPLITBARS, "split bars", converting(SplitBars), nullptr, true},
      {CM_BOXESTOLINES, "boxes to lines", converting(ConvertBoxesToLines), nullptr, true},
      {CM_BARSTOLINES, "bars to lines", converting(ConvertBarsToLines), nullptr, true},
      {CM_BOLSTOLINES, "bols to lines", converting(ConvertBolsToLines), nullptr, true},
      {CM_RECTANGLESTOLINES, "rectangles to lines", converting(ConvertRectanglesToLines), nullptr, true},
      {CM_RECTANGLESTOPOINTS, "rectangles to points", converting(ConvertRectanglesToPoints), nullptr, true},
      {CM_LINESTOPOINTS, "lines to points", converting(ConvertLinesToPoints), nullptr, true},
      {CM_BOLSTOPOINTS, "bols to points", converting(ConvertBolsToPoints), nullptr, true},
      {CM_BARSTOPOINTS, "bars to points", converting(ConvertBarsToPoints), nullptr, true},
      {CM_ATTACHTOCLOSEST, "attach", whole(AttachToClosest), nullptr, true},
      {CM_ROUNDOFF, "round off", converting(RoundOffValues), "Rounding off values", false},
      {CM_REMOVEDUPLICATES, "duplicates", whole(RemoveDuplicates), "Removing Duplicates", true},
      {CM_TOGGLESELECTIONS, "toggle", whole(ToggleSelections), nullptr, true},
      {CM_DESELECTALL, "deselect", whole(DeselectAll), nullptr, true},
      {CM_SELECTALL, "select", whole(SelectAll), nullptr, true},
      {CM_FLUSHTEXTURES, "flush",
       [](TDrawing* d, std::int16_t, TAttributes* current) { FlushUnusedTextures(d, {current}); }, "Flushing...",
       false},
  };
  // Every case runs in both edit modes, and the frame's mode is the one handed to the operation on
  // the copy.
  for (std::int16_t mode : {kEditMode, kCorrectMode}) {
    for (const CommandCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", edit mode " + std::to_string(mode));
      TEditorFrame& f = *frame();
      // The texture bitmaps are deleted one at a time, always at index 1, until none are left.
      // Each round therefore starts with none before Fill adds its three.
      drawing().Clear();
      while (drawing().TextureBitmapCount > 0) drawing().DeleteTextureBitmap(1);
      Fill(drawing());
      std::unique_ptr<TDrawing> copy(NewDrawing());
      Fill(*copy);
      f.EditMode = mode;
      f.CurrentAttributes.Texture = 9;
      TAttributes current = f.CurrentAttributes;
      c.operation(copy.get(), mode, &current);
      // The bytes from before the command decide what Modified must be: 1 exactly when the saved
      // drawing differs afterwards.
      const std::vector<unsigned char> before = Saved(drawing(), "before.3d");
      // The picture the view shows before the command, but for a mark.
      view().RedrawView();
      HDC dc = GetDC(view().HWindow);
      // This mark at pixel (0, 0) is gone after the command only if the view was repainted. That
      // is the redraws flag checked at the end.
      SetPixel(dc, 0, 0, RGB(1, 2, 3));
      ReleaseDC(view().HWindow, dc);
      // Commands with a progress text leave "Ready" in field 1 when they finish. The others leave
      // this "before" untouched.
      f.SetStatusText(1, "before");

      ASSERT_TRUE(Choose(c.id));

      const std::vector<unsigned char> after = Saved(drawing(), "after.3d");
      EXPECT_EQ(after, Saved(*copy, "copy.3d"));
      EXPECT_EQ(drawing().Modified, after != before ? 1 : 0);
      EXPECT_EQ(f.CurrentAttributes.Texture, current.Texture);
      EXPECT_EQ(Field(1), c.progress ? "Ready" : "before");
      EXPECT_EQ(ClientPicture(view().HWindow).Get(0, 0) == RGB(1, 2, 3), !c.redraws);
    }
  }
}

// Two records alike, moved by the same step, change only the high bits of
// their coordinates; the fingerprint must see it whatever else the drawing
// holds (here their colour), or the drawing is not marked changed.
TEST(DrawingFingerprint, TheSameStepOfTwoRecordsAlikeAlwaysChangesIt) {
  TDrawing d(10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10);
  int unchanged = 0;
  for (COLORREF color = 0; color < 20000; ++color) {
    d.Clear();
    d.AddPoint(1, 2, 3, {}, color);
    d.AddPoint(1, 2, 3, {}, color);
    const std::uint64_t before = editor::app::DrawingFingerprint(d);
    // Indices 1 and 2 are the two identical points, and both are moved to the same new position.
    // Any colour for which the fingerprint comes out unchanged is counted.
    for (int i : {1, 2}) d.PointList[i]->Position = {6, -3, -2};
    if (editor::app::DrawingFingerprint(d) == before) ++unchanged;
  }
  EXPECT_EQ(unchanged, 0);
}

TEST_F(Commands, SetModifiedOnlyWhenTheDrawingChanges) {
  // On a drawing of no objects nothing changes; deselecting what is not
  // selected changes nothing either.
  for (UINT id : {CM_SPLITBARS, CM_ROUNDOFF, CM_REMOVEDUPLICATES, CM_ATTACHTOCLOSEST, CM_FLUSHTEXTURES, CM_SELECTALL}) {
    Choose(id);
    EXPECT_EQ(drawing().Modified, 0) << id;
  }
  // The point's x of 1.5 is a fraction that Round Off could change if it touched points. Here it
  // is also the only object, so Deselect All finds nothing selected.
  drawing().AddPoint(1.5, 2, 3, {}, 0);
  drawing().Modified = 0;
  Choose(CM_DESELECTALL);
  EXPECT_EQ(drawing().Modified, 0);
  Choose(CM_SELECTALL);
  EXPECT_EQ(drawing().Modified, 1);
  // Points are not rounded off; bars are.
  drawing().Modified = 0;
  Choose(CM_ROUNDOFF);
  EXPECT_EQ(drawing().Modified, 0);
  // A bar with a corner at 0.5 gives Round Off a value it does change, so Modified becomes 1.
  drawing().AddBar(0.5, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, {}, 0);
  drawing().Modified = 0;
  Choose(CM_ROUNDOFF);
  EXPECT_EQ(drawing().Modified, 1);
}

TEST_F(Commands, BoxesToPointsSaysItIsNotImplemented) {
  const double box[24] = {};
  drawing().AddBox(box, {}, 0);
  drawing().Modified = 0;
  Choose(CM_BOXESTOPOINTS);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Not implemented yet");
  EXPECT_EQ(boxes[0].caption, "Warning");
  // The warning has no style flags and no owner window. The box and the Modified flag stay as they
  // were.
  EXPECT_EQ(boxes[0].style, 0u);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(drawing().BoxCount, 1);
  EXPECT_EQ(drawing().Modified, 0);
}

TEST_F(Commands, TheFormulaEntryAddsPointsInTheCurrentColour) {
  frame()->CurrentColor = RGB(10, 20, 30);
  // The dialog is filled in as x = t, y = 2*t, z = 0, with t from 0 to 3, and then confirmed with
  // OK.
  ModalResponder::Get().DriveNextDialog([](HWND dialog) {
    SetDlgItemText(dialog, IDC_FORM_FX, "t");
    SetDlgItemText(dialog, IDC_FORM_FY, "2*t");
    SetDlgItemText(dialog, IDC_FORM_FZ, "0");
    SetDlgItemText(dialog, IDC_FORM_FROM, "0");
    SetDlgItemText(dialog, IDC_FORM_TO, "3");
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  SendMessage(frame()->HWindow, WM_COMMAND, CM_FORMULA, 0);
  ProcessMessages();
  const auto dialogs = ModalResponder::Get().TakeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].request.templateName, "form");
  ASSERT_GT(drawing().PointCount, 0);
  // With 1-based lists, PointList[PointCount] is the last point added.
  EXPECT_EQ(drawing().PointList[drawing().PointCount]->Color, RGB(10, 20, 30));
  EXPECT_EQ(drawing().Modified, 1);
  EXPECT_EQ(Field(1), "Ready");
}

TEST_F(Commands, ItemsAndKeysWithoutHandlersDoNothing) {
  Fill(drawing());
  const std::vector<unsigned char> before = Saved(drawing(), "before.3d");
  for (UINT id : {CM_SOLIDBOXESTOLINES, CM_SOLIDBOXESTOPOINTS, CM_QUICKTRACE, CM_HELPKEYBOARD, CM_HELPCOMMANDS,
                  CM_HELPPROCEDURES})
    EXPECT_TRUE(Choose(id)) << id;
  // Backspace, sent with the flags shown, and F3 reach the frame; together with the menu items
  // above they must leave the saved bytes and Modified as they were.
  platform::testing::KeyAt(frame()->HWindow, VK_BACK, false, false, true);
  platform::testing::KeyAt(frame()->HWindow, VK_F3);
  ProcessMessages();
  EXPECT_EQ(Saved(drawing(), "after.3d"), before);
  EXPECT_EQ(drawing().Modified, 0);
  // The editing items start grayed, until Correct mode enables them.
  for (UINT id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_EDITDELETE})
    EXPECT_TRUE(GetMenuState(GetMenu(frame()->HWindow), id, MF_BYCOMMAND) & MF_GRAYED) << id;
  // The Show items and Change Selected Only start checked.
  for (UINT id : {CM_SHOWTAGS, CM_SHOWTRIANGLES, CM_SHOWSELECTED, CM_CHANGESELECTEDONLY})
    EXPECT_TRUE(GetMenuState(GetMenu(frame()->HWindow), id, MF_BYCOMMAND) & MF_CHECKED) << id;
}

TEST_F(Commands, TheClientsArrangementsChangeNothingOnScreen) {
  const platform::Surface before = platform::ComposeWindow(frame()->HWindow);
  // The casts give the initializer list a single element type for all five ids.
  for (UINT id : {UINT(CM_TILE), UINT(CM_CASCADE), CM_TILECHILDREN, CM_CASCADECHILDREN, CM_ARRANGEICONS})
    SendMessage(frame()->HWindow, WM_COMMAND, id, 0);
  ProcessMessages();
  EXPECT_EQ(Differences(platform::ComposeWindow(frame()->HWindow), before), 0);
  // The library's create-child makes a plain child without a title.
  SendMessage(frame()->HWindow, WM_COMMAND, CM_CREATECHILD, 0);
  // The frame's seven children plus the new one make eight.
  ASSERT_EQ(frame()->ChildList().size(), 8u);
  EXPECT_EQ(Text(frame()->ChildList().back()->HWindow), "");
}

}  // namespace
}  // namespace editor::testing

namespace editor::testing {
namespace {

TEST_F(Commands, SaveAsWritesEachSceneLanguage) {
  drawing().AddBol(0, 0, 50, 20, {}, RGB(200, 0, 0), BOL_WHOLE);
  // Each export command is paired with the file name the file dialog answers with.
  const std::pair<UINT, const char*> exports[] = {
      {CM_EXPORTQRT, "scene.qrt"}, {CM_EXPORTPOV05, "scene.dat"}, {CM_EXPORTPOV1, "scene1.pov"}, {CM_EXPORTPOV2, "scene2.pov"}};
  for (const auto& [id, name] : exports) {
    const std::string path = Scratch(name);
    fs::remove(path);
    ModalResponder::Get().AnswerFileDialog(true, path);
    ASSERT_TRUE(Choose(id));
    EXPECT_EQ(ModalResponder::Get().TakeFileDialogs().size(), 1u) << name;
    // A file of more than 20 bytes shows that the export wrote more than an empty file.
    EXPECT_GT(fs::file_size(path), 20u) << name;
    EXPECT_EQ(Field(1), "Ready");
  }
}

TEST_F(Commands, SaveAsCancelledWritesNothing) {
  drawing().AddBol(0, 0, 50, 20, {}, RGB(200, 0, 0), BOL_WHOLE);
  // Counts the entries in the scratch directory, so a cancelled export can be shown to add none.
  const auto files = [] {
    const fs::directory_iterator dir(Scratch(""));
    return std::distance(begin(dir), end(dir));
  };
  const auto before = files();
  for (UINT id : {CM_EXPORTQRT, CM_EXPORTPOV05, CM_EXPORTPOV1, CM_EXPORTPOV2}) {
    ModalResponder::Get().AnswerFileDialog(false);
    ASSERT_TRUE(Choose(id));
    EXPECT_EQ(ModalResponder::Get().TakeFileDialogs().size(), 1u) << id;
    EXPECT_EQ(files(), before) << id;
    EXPECT_EQ(Field(1), "Ready");
  }
}

}  // namespace
}  // namespace editor::testing
