// The values dialog through Edit > Edit values..: the kind it opens on, its
// lines for every kind, the object bar, the value field as it is typed, the
// colour, material and selection of the object shown, and kinds it does not
// know.
#include "dialog_test_support.h"
#include "winapi/commdlg.h"

namespace editor::testing {
namespace {

// Short names for the dialog's controls: the object number, its scroll bar, the value field, the
// line list, and the colour, material and selected buttons.
constexpr int kNumber = IDC_VALUES_NUMBER, kBar = IDC_VALUES_OBJECT_BAR, kField = IDC_VALUES_FIELD,
              kList = IDC_VALUES_LINE_LIST, kColour = IDC_VALUES_COLOR, kMaterial = IDC_VALUES_ATTRIBUTES,
              kSelected = IDC_VALUES_SELECTED;
// One radio button per kind of record. CheckedRadios scans them in this order.
constexpr int kRadios[] = {IDC_VALUES_BOXES,      IDC_VALUES_SOLIDBOXES, IDC_VALUES_BARS,    IDC_VALUES_BOLS,
                           IDC_VALUES_RECTANGLES, IDC_VALUES_LINES,      IDC_VALUES_POINTS,  IDC_VALUES_LAMPS,
                           IDC_VALUES_BITMAPS,    IDC_VALUES_TRIANGLES,  IDC_VALUES_TAGS,    IDC_VALUES_DISCS};

class ValuesDialog : public DialogsTest {
 protected:
  // The dialog opened with this draw type.
  void Open(std::int16_t drawType, std::function<void(HWND)> script) {
    frame()->Options.DrawType = drawType;
    EXPECT_EQ(Run(CM_EDITVALUES, std::move(script)), "values_dlg");
  }
  // Returns the ids of the checked radios in kRadios order. The list is empty when none is
  // checked.
  static std::vector<int> CheckedRadios(HWND d) {
    std::vector<int> on;
    for (int id : kRadios)
      if (Checked(d, id)) on.push_back(id);
    return on;
  }
  // Picks a line as the mouse does.
  static void PickLine(HWND d, int line) {
    const RECT r = PlaceOf(d, kList);
    const int row = int(SendDlgItemMessage(d, kList, LB_GETITEMHEIGHT, 0, 0));
    const int top = int(SendDlgItemMessage(d, kList, LB_GETTOPINDEX, 0, 0));
    if (line < top || (line - top + 1) * row > r.bottom - r.top - 4) SendDlgItemMessage(d, kList, LB_SETTOPINDEX, line, 0);
    const int shown = line - int(SendDlgItemMessage(d, kList, LB_GETTOPINDEX, 0, 0));
    ClickAt(d, kList, 20, 2 + shown * row + row / 2);
  }
  // Bar i starts at corner (i, 2i, 3i) and has colour RGB(i, 0, 0), so each bar and its lines
  // differ from the others. Modified is reset afterwards, so a test can tell whether the dialog
  // set it.
  void AddBars(int n) {
    for (int i = 1; i <= n; ++i)
      drawing().AddBar(i, 2 * i, 3 * i, 10, 0, 0, 10, 10, 0, 0, 10, 200, frame()->CurrentAttributes, RGB(i, 0, 0));
    drawing().Modified = 0;
  }
};

TEST_F(ValuesDialog, ItOpensOnTheLastObjectOfTheDrawTypesKind) {
  AddBars(5);
  std::vector<int> radios;
  std::string number, field;
  int position = 0, low = 0, high = 0, highlighted = -1;
  std::vector<std::string> lines;
  Open(DRAW_BAR, [&](HWND d) {
    radios = CheckedRadios(d);
    number = TextOf(d, kNumber);
    position = BarPosition(d, kBar);
    // SBM_GETRANGE writes the bar's minimum and maximum through the two pointers.
    SendDlgItemMessage(d, kBar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    lines = Lines(d, kList);
    highlighted = Selection(d, kList);
    field = TextOf(d, kField);
    Click(d, IDOK);
  });
  // With DRAW_BAR the dialog opens on the last bar, number 5, with a range of 1 to 5. Its first
  // line is highlighted, the value field is empty, and opening alone leaves Modified at 0.
  EXPECT_EQ(radios, std::vector<int>{IDC_VALUES_BARS});
  EXPECT_EQ(number, "5");
  EXPECT_EQ(position, 5);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 5);
  EXPECT_EQ(lines, (std::vector<std::string>{"x0 5.00000", "y0 10.00000", "z0 15.00000", "x1 10.00000", "y1 0.00000",
                                             "z1 0.00000", "x2 10.00000", "y2 10.00000", "z2 0.00000", "x3 0.00000",
                                             "y3 10.00000", "z3 200.00000"}));
  EXPECT_EQ(highlighted, 0);
  EXPECT_EQ(field, "");
  EXPECT_EQ(Field(1), "Ready");
  EXPECT_EQ(drawing().Modified, 0);
}

// Opened on bars when no bar exists, the dialog shows object 0 with no lines. Each radio then
// moves to its kind's only object, number 1. Kinds with corners list x, y and z for each corner,
// so rectangles give 12 lines and boxes 24. Lamps, bols and tags have single-letter labels padded
// to two characters, and discs end on "dz".
TEST_F(ValuesDialog, EveryKindListsItsLinesWithItsLabels) {
  TDrawing& d = drawing();
  const TAttributes a = frame()->CurrentAttributes;
  d.AddLines(1, 2, 3, 4, 5, 6, a, 0);
  d.AddPoint(7, 8, 9, a, 0);
  d.AddRect(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0.5, a, 0);
  d.AddLight(1, 2, 3, 4.5, 0);
  // The last of the 24 values, -1.25, is the eighth corner's z, shown as the last line "z7".
  const double box[24] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, -1.25};
  d.AddBox(box, a, 0);
  d.AddSolidBox(box, a, 0);
  d.AddBol(-1, -2, -3, 12, a, 0, BOL_WHOLE);
  d.AddBitmap(2, 2, a, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0.125, "b.bmp");
  d.AddTag(1, 2, 3, "a tag text");
  d.AddTriangle(0, 0, 0, 1, 0, 0, 1, 1, 123.456, a, 0);
  d.AddDisc(5, 6, 7, 8, a, 0, 0, 1, 0);
  const struct {
    int radio;
    std::size_t count;
    std::string first, last;
  } kinds[] = {
      {IDC_VALUES_LINES, 6, "x0 1.00000", "z1 6.00000"},
      {IDC_VALUES_POINTS, 3, "x 7.00000", "z 9.00000"},
      {IDC_VALUES_RECTANGLES, 12, "x0 0.00000", "z3 0.50000"},
      {IDC_VALUES_LAMPS, 4, "x  1.00000", "r  4.50000"},
      {IDC_VALUES_BOXES, 24, "x0 0.00000", "z7 -1.25000"},
      {IDC_VALUES_SOLIDBOXES, 24, "x0 0.00000", "z7 -1.25000"},
      {IDC_VALUES_BOLS, 4, "x  -1.00000", "r  12.00000"},
      {IDC_VALUES_BITMAPS, 12, "x0 0.00000", "z3 0.12500"},
      {IDC_VALUES_TAGS, 4, "x  1.00000", "t  a tag text"},
      {IDC_VALUES_TRIANGLES, 9, "x0 0.00000", "z2 123.45600"},
      {IDC_VALUES_DISCS, 7, "x  5.00000", "dz 0.00000"},
  };
  Open(DRAW_BAR, [&](HWND dlg) {
    EXPECT_TRUE(Lines(dlg, kList).empty()) << "no bars: object 0";
    EXPECT_EQ(TextOf(dlg, kNumber), "0");
    for (const auto& k : kinds) {
      SCOPED_TRACE(k.radio);
      Click(dlg, k.radio);
      EXPECT_EQ(CheckedRadios(dlg), std::vector<int>{k.radio});
      const std::vector<std::string> lines = Lines(dlg, kList);
      ASSERT_EQ(lines.size(), k.count);
      EXPECT_EQ(lines.front(), k.first);
      EXPECT_EQ(lines.back(), k.last);
      EXPECT_EQ(TextOf(dlg, kNumber), "1");
    }
    Click(dlg, IDOK);
  });
}

TEST_F(ValuesDialog, AKindItDoesNotKnowIsSaidOnceWithoutAnOwnerAndShowsNothing) {
  AddBars(2);
  // A draw type the dialog has no case for: the message box answer is queued before each opening
  // so the box does not wait.
  for (std::int16_t drawType : {10, 11, 13, 15}) {
    SCOPED_TRACE(drawType);
    ModalResponder::Get().AnswerMessageBox(IDOK);
    std::vector<int> radios{0};
    std::size_t lines = 9;
    Open(drawType, [&](HWND d) {
      radios = CheckedRadios(d);
      lines = Lines(d, kList).size();
      EXPECT_EQ(TextOf(d, kNumber), "0");
      // On object 0 the colour, material and selected buttons change nothing, and the selected box
      // is unchecked again after its click.
      Click(d, kColour);  // object 0: nothing
      Click(d, kMaterial);
      Click(d, kSelected);
      EXPECT_FALSE(Checked(d, kSelected)) << "forced unchecked";
      Click(d, IDOK);
    });
    EXPECT_TRUE(radios.empty());
    EXPECT_EQ(lines, 0u);
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unknown tool id");
    EXPECT_EQ(boxes[0].caption, "ERROR");
    // The error box has no owner window, unlike the owned warnings of the buttons test below.
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].style, UINT(MB_OK));
  }
}

TEST_F(ValuesDialog, ACoordinateFollowsTheValueFieldKeyByKeyAndAPickedLineStoresNothing) {
  TDrawing& d = drawing();
  d.AddRect(0, 0, 0, 1, 0, 0, 1, 1, 200.000001, 0, 1, 0, frame()->CurrentAttributes, 0);
  std::vector<double> seen;
  std::string picked;
  Open(DRAW_RECT, [&](HWND dlg) {
    PickLine(dlg, 8);  // z2
    picked = TextOf(dlg, kField);
    EXPECT_EQ(d.RectList[1]->Corner[2].z, 200.000001) << "only shown";
    FocusAll(dlg, kField);
    // Each key stores at once whatever the field text parses to so far. "-" gives 0, "-1" gives
    // -1, "-12" and "-12." give -12, and "-12.5" gives -12.5.
    for (const char* key : {"-", "1", "2", ".", "5"}) {
      Type(dlg, key);
      seen.push_back(d.RectList[1]->Corner[2].z);
    }
    EXPECT_EQ(Lines(dlg, kList)[8], "z2 -12.50000") << "the list follows";
    // Typing rewrites the list's line but removes the list's highlight.
    EXPECT_EQ(Selection(dlg, kList), -1) << "its highlight gone";
    // A second line, its whole value typed anew.
    PickLine(dlg, 4);  // y1
    FocusAll(dlg, kField);
    Type(dlg, "7");
    Click(dlg, IDOK);
  });
  EXPECT_EQ(picked, "200.00000");
  EXPECT_EQ(seen, (std::vector<double>{0, -1, -12, -12, -12.5}));
  EXPECT_EQ(d.RectList[1]->Corner[1].y, 7);
  EXPECT_EQ(d.RectList[1]->Corner[2].z, -12.5);
  EXPECT_EQ(d.Modified, 1);
}

// The field shows the full number with five decimals even when it is wider than the control.
// Picking never writes back, so x stays exactly 1e12.
TEST_F(ValuesDialog, AValueLongerThanTheFieldShowsWhole) {
  drawing().AddBar(1e12, -1e9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, frame()->CurrentAttributes, 0);
  std::vector<std::string> fields;
  Open(DRAW_BAR, [&](HWND d) {
    for (int line : {0, 1}) {
      PickLine(d, line);
      fields.push_back(TextOf(d, kField));
    }
    Click(d, IDOK);
  });
  EXPECT_EQ(fields, (std::vector<std::string>{"1000000000000.00000", "-1000000000.00000"}));
  EXPECT_EQ(drawing().BarList[1]->Corner[0].x, 1e12);
}

TEST_F(ValuesDialog, OnlyRectanglesBarsAndBitmapsTakeTypedValues) {
  TDrawing& d = drawing();
  const TAttributes a = frame()->CurrentAttributes;
  d.AddPoint(7, 8, 9, a, 0);
  d.AddTag(1, 2, 3, "tag");
  d.AddDisc(5, 6, 7, 8, a, 0, 0, 1, 0);
  d.AddBitmap(2, 2, a, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b.bmp");
  d.Modified = 0;
  std::string pointValue;
  Open(DRAW_POINT, [&](HWND dlg) {
    // Typing 55 over the point's x and 99 into tags and discs changes neither the records nor
    // their listed lines.
    PickLine(dlg, 0);
    pointValue = TextOf(dlg, kField);
    FocusAll(dlg, kField);
    Type(dlg, "55");
    for (int radio : {IDC_VALUES_TAGS, IDC_VALUES_DISCS}) {
      Click(dlg, radio);
      const std::vector<std::string> before = Lines(dlg, kList);
      FocusAll(dlg, kField);
      Type(dlg, "99");
      EXPECT_EQ(Lines(dlg, kList), before);
    }
    Click(dlg, IDC_VALUES_BITMAPS);
    PickLine(dlg, 2);
    FocusAll(dlg, kField);
    Type(dlg, "3");
    Click(dlg, IDOK);
  });
  EXPECT_EQ(pointValue, "7.00000");
  EXPECT_EQ(d.PointList[1]->Position.x, 7);
  EXPECT_EQ(d.TagList[1]->Position.x, 1);
  EXPECT_EQ(d.DiscList[1]->Center.x, 5);
  EXPECT_EQ(d.BitmapList[1]->Corner[0].z, 3);
}

TEST_F(ValuesDialog, TheObjectBarShowsAnObjectOnlyWhenItsActionEndsBeyond32767Too) {
  TDrawing& d = drawing();
  // 40000 points push the bar's range past 32767, the largest 16-bit signed position.
  for (int i = 1; i <= 40000; ++i) d.AddPoint(i, 0, 0, frame()->CurrentAttributes, 0);
  std::string whileDragged, dropped, stepped;
  int high = 0;
  Open(DRAW_POINT, [&](HWND dlg) {
    EXPECT_EQ(TextOf(dlg, kNumber), "40000");
    DragThumb(dlg, kBar, 0);
    EXPECT_EQ(TextOf(dlg, kNumber), "1");
    PressThumb(dlg, kBar);
    const RECT r = PlaceOf(dlg, kBar);
    // While the thumb moves, the number stays at the object where the drag began. Only the release
    // at the right end shows object 40000.
    MoveThumb(dlg, kBar, r.right - r.left);
    whileDragged = TextOf(dlg, kNumber);
    ReleaseThumb(dlg, kBar, r.right - r.left);
    dropped = TextOf(dlg, kNumber);
    // Setting the position to 39000 and stepping right shows 39001. The list follows with that
    // point's x and its first line highlighted.
    SendDlgItemMessage(dlg, kBar, SBM_SETPOS, 39000, TRUE);
    StepRight(dlg, kBar);
    stepped = TextOf(dlg, kNumber);
    int low = 0;
    SendDlgItemMessage(dlg, kBar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(Lines(dlg, kList).front(), "x 39001.00000");
    EXPECT_EQ(Selection(dlg, kList), 0);
    Click(dlg, IDOK);
  });
  EXPECT_EQ(whileDragged, "1");
  EXPECT_EQ(dropped, "40000");
  EXPECT_EQ(stepped, "39001");
  EXPECT_EQ(high, 40000) << "the range stays";
}

TEST_F(ValuesDialog, TheButtonsChangeTheObjectShownOrSayItHasNoSuchField) {
  TDrawing& d = drawing();
  const TAttributes a = frame()->CurrentAttributes;
  d.AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, a, RGB(1, 1, 1));
  d.AddTag(1, 2, 3, "tag");
  d.AddBitmap(2, 2, a, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b.bmp");
  d.TagList[1]->Selected = 1;
  d.Modified = 0;
  // One colour answer and three message box answers are queued before opening: the three boxes are
  // the warnings checked at the end.
  ModalResponder::Get().AnswerColorDialog(true, RGB(9, 8, 7));
  for (int k = 0; k < 3; ++k) ModalResponder::Get().AnswerMessageBox(IDOK);
  bool valuesDisabled = false, tagShownSelected = false;
  Open(DRAW_BAR, [&](HWND dlg) {
    Click(dlg, kColour);
    // The bar's selected flag goes to 1. The tag opens with its box checked from its own flag, and
    // the next click clears it.
    Click(dlg, kSelected);
    EXPECT_TRUE(Checked(dlg, kSelected));
    Click(dlg, IDC_VALUES_TAGS);
    tagShownSelected = Checked(dlg, kSelected);
    Click(dlg, kSelected);
    // The tag has neither colour nor material, and the bitmap has no colour, so each of these
    // clicks gives a warning box. None of them opens the colour dialog.
    Click(dlg, kColour);
    Click(dlg, kMaterial);
    Click(dlg, IDC_VALUES_BITMAPS);
    Click(dlg, kColour);
    // The script for the material dialog must be queued before the click that opens it. It checks
    // that the values dialog is disabled underneath and chooses XYZ mapping, which is stored as
    // Mapping 3.
    ModalResponder::Get().DriveNextDialog([&](HWND material) {
      valuesDisabled = !IsWindowEnabled(dlg);
      Click(material, IDC_MATERIAL_MAP_XYZ);
      Click(material, IDOK);
    });
    Click(dlg, kMaterial);
    // Cancel on the values dialog keeps every change made through its buttons, and Modified is
    // set.
    Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(d.BarList[1]->Color, RGB(9, 8, 7));
  EXPECT_EQ(d.BarList[1]->Selected, 1);
  EXPECT_TRUE(tagShownSelected);
  EXPECT_EQ(d.TagList[1]->Selected, 0);
  EXPECT_EQ(d.BitmapList[1]->Attributes.Mapping, 3);
  EXPECT_TRUE(valuesDisabled) << "the values dialog waits under the material dialog";
  EXPECT_EQ(d.Modified, 1);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "\n\nObject has no color");
  EXPECT_EQ(boxes[1].text, "\n\nObject has no attribute");
  EXPECT_EQ(boxes[2].text, "\n\nObject has no color");
  for (const auto& b : boxes) {
    EXPECT_EQ(b.caption, "Warning");
    EXPECT_EQ(b.style, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_NE(b.owner, nullptr);
  }
  const auto colours = ModalResponder::Get().TakeColorDialogs();
  ASSERT_EQ(colours.size(), 1u);
  // The colour dialog starts from the bar's own colour, with CC_RGBINIT so that colour is
  // preselected.
  EXPECT_EQ(colours[0].request.initial, RGB(1, 1, 1));
  EXPECT_EQ(colours[0].request.flags, DWORD(CC_RGBINIT));
}

}  // namespace
}  // namespace editor::testing
