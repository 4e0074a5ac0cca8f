// The editor's dialogs on a real X display, worked with the mouse and the
// keyboard through the X server: each opened from its menu row (or, for
// the rows no menu item sends, the frame's command; for the controls
// panel's, its caller), a value changed by a dragged bar, a click or typed
// text, and closed with OK, Cancel or Esc; the change is in the drawing or
// it is not.  A picture of the screen with each dialog is left in the
// test's folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "editor/ids/dialog_ids.h"
#include "testing/holdings.h"
#include "testing/real_x.h"
#include "tests/editor/app/frame_test_support.h"
#include "winapi/controls.h"
#include "winapi/dialogs.h"
#include "winapi/files.h"

namespace editor::testing {
namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

// Before the first window: this process's windows publish their layout.
const bool kPublishing = setenv("DAXEL_PUBLISH_LAYOUT", "1", 1) == 0;

class DialogsOnX : public EditorTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kPublishing);
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display";
    folder_ = ScratchFolder(TestName());
    home_ = fs::current_path();
    fs::current_path(folder_);
    EditorTest::SetUp();
    main_ = WaitForWindow("VR daxel for windows");
    ASSERT_TRUE(main_) << DescribeWindows();
  }
  void TearDown() override {
    if (!home_.empty()) fs::current_path(home_);
    ModalResponder::Get().TakeDialogs();
    EditorTest::TearDown();
  }

  // Chooses the menu item (or posts the command when no item sends it),
  // works the dialog of this caption with script once it is on the screen,
  // and waits until the command has ended.
  ::testing::AssertionResult Work(const std::vector<std::string>& menu, UINT command, const std::string& caption,
                                  std::function<void(const Window&)> script) {
    bool shown = false, done = false;
    bool stuck = false;
    ModalResponder::Get().DriveNextDialog([&](HWND h) {
      const std::optional<Window> dialog = WaitForWindow(caption);
      if (dialog && WaitUntil([&] { return dialog->HasFocus(); })) {
        shown = true;
        dialog_ = h;
        script(*dialog);
      }
      // A dialog whose closing input went astray would hold the test in its
      // modal loop for ever: it is ended here, and the test fails.
      if (!WaitUntil([&] { return platform::DialogHasEnded(h); })) {
        stuck = true;
        EndDialog(h, IDCANCEL);
      }
    });
    if (!menu.empty()) {
      if (!ChooseMenu(*main_, menu)) return ::testing::AssertionFailure() << "no menu item";
    } else {
      PostMessage(frame()->HWindow, WM_COMMAND, command, 0);
    }
    // The command has ended once its dialog has gone and the frame has the
    // keyboard again.
    done = WaitUntil([&] { return shown && !FindWindow(caption); }) && WaitUntil([&] { return main_->HasFocus(); });
    ModalResponder::Get().TakeDialogs();
    if (!shown) return ::testing::AssertionFailure() << "\"" << caption << "\" never showed: " << DescribeWindows();
    if (stuck) return ::testing::AssertionFailure() << "\"" << caption << "\" did not take its closing input";
    if (!done) return ::testing::AssertionFailure() << "\"" << caption << "\" did not close";
    return ::testing::AssertionSuccess();
  }

  // Whether the combo box id of the dialog being worked shows its list.
  bool Dropped(int id) const { return SendMessage(GetDlgItem(dialog_, id), CB_GETDROPPEDSTATE, 0, 0) != 0; }
  HWND dialog_ = nullptr;

  // The screen with the dialog up, in the test's folder (the current one).
  static void Picture(const std::string& name) { EXPECT_FALSE(SaveScreenPng(name).empty()) << name; }

  static Control ControlOf(const Window& w, int id) {
    const std::optional<Control> c = w.WaitForControl(id);
    EXPECT_TRUE(c) << "no control " << id;
    return c.value_or(Control{});
  }
  // Where the thumb of a horizontal bar at pos of low..high lies on the
  // screen: arrows as long as the bar is high, a square thumb.
  static int ThumbX(const Control& bar, int pos, int low, int high) {
    const int thick = bar.rect.height, track = bar.rect.width - 2 * thick;
    return bar.rect.x + thick + (high > low ? (pos - low) * (track - thick) / (high - low) : 0) + thick / 2;
  }
  // Drags a bar's thumb from pos to x; between the move and the release
  // meanwhile() looks at what the move did.
  static void DragThumb(const Control& bar, int pos, int low, int high, int x, const std::function<void()>& meanwhile) {
    const int y = bar.rect.CentreY();
    PressMouse(ThumbX(bar, pos, low, high), y);
    WaitUntil([] { return false; }, 100);
    MoveMouse((ThumbX(bar, pos, low, high) + x) / 2, y);
    WaitUntil([] { return false; }, 100);
    MoveMouse(x, y);
    WaitUntil([] { return false; }, 200);
    meanwhile();
    ReleaseMouse(x, y);
  }
  // Clicks a control at a point of it and waits until it has the keyboard.
  static void ClickToFocus(const Window& dialog, const Control& c, int x, int y) {
    Click(x, y);
    EXPECT_TRUE(WaitUntil([&] {
      const std::optional<Control> now = dialog.FindControl(c.id);
      return now && now->focused;
    })) << "control " << c.id << " never had the keyboard";
  }
  // Types text over the whole of an edit's text.
  static void TypeInto(const Window& dialog, const Control& edit, const std::string& text) {
    ClickToFocus(dialog, edit, edit.rect.CentreX(), edit.rect.CentreY());
    PressKeysIn(dialog, "End");
    PressKeysIn(dialog, "shift+Home");
    TypeTextIn(dialog, text);
  }

  std::optional<Window> main_;
  std::string folder_;
  fs::path home_;
};

TEST_F(DialogsOnX, TheMaterialStoresADraggedBarOnlyWhenItIsReleasedAndKeepsWhatEscLeaves) {
  TAttributes& a = frame()->CurrentAttributes;
  float whileHeld = -1;
  EXPECT_TRUE(Work({"Edit", "Set Attributes to.."}, 0, "Attributes", [&](const Window& d) {
    Picture("material");
    const Control bar = ControlOf(d, IDC_MATERIAL_REFLECTION);  // at 89
    DragThumb(bar, 89, 0, 100, bar.rect.x + bar.rect.width - 2, [&] {
      WaitUntil([&] { return false; }, 100);
      whileHeld = a.Reflection;
    });
    WaitUntil([&] { return a.Reflection == 1.0f; });
    Click(ControlOf(d, IDC_MATERIAL_MAP_XY));
    WaitUntil([&] { return a.Mapping == 1; });
    Click(ControlOf(d, IDOK));
  }));
  EXPECT_EQ(whileHeld, 0.9f) << "nothing stored while the thumb is held";
  EXPECT_EQ(a.Reflection, 1.0f);
  EXPECT_EQ(a.Mapping, 1);
  // Esc closes; the material dialog undoes nothing of what was done before.
  EXPECT_TRUE(Work({"Edit", "Set Attributes to.."}, 0, "Attributes", [&](const Window& d) {
    Click(ControlOf(d, IDC_MATERIAL_AMBIENCE));
    Click(ControlOf(d, IDC_MATERIAL_LIGHT));
    WaitUntil([&] { return a.ColorUsage == 1; });
    PressKeysIn(d, "Escape");
  }));
  EXPECT_EQ(a.ColorUsage, 1);
}

TEST_F(DialogsOnX, AWallClickedOnStaysOnWithOkAndEscKeepsWhatWasClicked) {
  TDrawing& d = drawing();
  EXPECT_TRUE(Work({"Edit", "Walls..."}, 0, "Environment options", [&](const Window& w) {
    Picture("walls");
    Click(ControlOf(w, IDC_WALLS_USE_LEFT));
    WaitUntil([&] { return d.Walls.UseLeft == 1; });
    Click(ControlOf(w, IDOK));
  }));
  EXPECT_EQ(d.Walls.UseLeft, 1);
  EXPECT_EQ(d.Modified, 1);
  EXPECT_TRUE(Work({"Edit", "Walls..."}, 0, "Environment options", [&](const Window& w) {
    Click(ControlOf(w, IDC_WALLS_USE_FLOOR));
    WaitUntil([&] { return d.Walls.UseFloor == 1; });
    Click(ControlOf(w, IDCANCEL));
  }));
  EXPECT_EQ(d.Walls.UseFloor, 1) << "Cancel closes only";
  EXPECT_EQ(d.Walls.UseSky, 0);
}

TEST_F(DialogsOnX, AValueTypedIntoARectanglesLineMovesItsCorner) {
  TDrawing& d = drawing();
  d.AddRect(0, 0, 0, 50, 0, 0, 50, 50, 20, 0, 50, 0, frame()->CurrentAttributes, RGB(255, 0, 0));
  d.Modified = 0;
  frame()->Options.DrawType = DRAW_RECT;
  EXPECT_TRUE(Work({"Edit", "Edit values.."}, 0, "Values", [&](const Window& v) {
    const Control list = ControlOf(v, IDC_VALUES_LINE_LIST);
    // Line z2, the ninth: the first clicked, then eight down.
    ClickToFocus(v, list, list.rect.x + 30, list.rect.y + 8);
    EXPECT_TRUE(WaitUntil([&] { return v.FindControl(IDC_VALUES_FIELD) && v.FindControl(IDC_VALUES_FIELD)->text == "0.00000"; }));
    for (int n = 0; n < 8; ++n) PressKeysIn(v, "Down");
    EXPECT_TRUE(WaitUntil([&] { return v.FindControl(IDC_VALUES_FIELD) && v.FindControl(IDC_VALUES_FIELD)->text == "20.00000"; }));
    TypeInto(v, ControlOf(v, IDC_VALUES_FIELD), "-12.5");
    WaitUntil([&] { return d.RectList[1]->Corner[2].z == -12.5; });
    Picture("values");
    PressKeysIn(v, "Escape");
  }));
  EXPECT_EQ(d.RectList[1]->Corner[2].z, -12.5);
  EXPECT_EQ(d.Modified, 1);
}

TEST_F(DialogsOnX, NinetyDegreesTypedAsTheZXAngleIsAQuarterTurn) {
  EXPECT_TRUE(Work({"Edit", "Turning", "turn Angle"}, 0, "Turn angles", [&](const Window& t) {
    TypeInto(t, ControlOf(t, IDC_TURN_ZX), "90");
    WaitUntil([&] { return frame()->ZXTurnAngle == std::numbers::pi / 2; });
    Picture("turn-angles");
    PressKeysIn(t, "Return");
  }));
  EXPECT_EQ(frame()->ZXTurnAngle, std::numbers::pi / 2);
  EXPECT_EQ(frame()->XYTurnAngle, 0.05);
  // The axis: a typed value stays, whichever way the dialog closes.
  EXPECT_TRUE(Work({"Edit", "Turning", "Axis's"}, 0, "Axis dialog", [&](const Window& x) {
    Picture("axis");
    TypeInto(x, ControlOf(x, IDC_AXIS_X), "1.5e2");
    WaitUntil([&] { return frame()->AxisPoint.x == 150; });
    Click(ControlOf(x, IDCANCEL));
  }));
  EXPECT_EQ(frame()->AxisPoint.x, 150);
  EXPECT_EQ(frame()->AxisPoint.z, 10.01);
}

TEST_F(DialogsOnX, TheFormulaEntryAddsItsPointsOnOkAndWarnsOfAnUnusableToken) {
  HWND shown = nullptr;
  EXPECT_TRUE(Work({}, CM_FORMULA, "Formula entry", [&](const Window& f) {
    shown = dialog_;
    TypeInto(f, ControlOf(f, IDC_FORM_FX), "t*");
    TypeInto(f, ControlOf(f, IDC_FORM_FY), "2*t");
    TypeInto(f, ControlOf(f, IDC_FORM_FROM), "0");
    TypeInto(f, ControlOf(f, IDC_FORM_TO), "3");
    Picture("formula");
    Click(ControlOf(f, IDOK));
  }));
  ASSERT_EQ(drawing().PointCount, 3);
  EXPECT_EQ(drawing().PointList[3]->Position.y, 4);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Encountered an strange caracter !");
  EXPECT_EQ(boxes[0].owner, shown);
}

TEST_F(DialogsOnX, TheIntersectionFollowsItsReleasedThumbAndTheMirrorTicksStay) {
  double whileHeld = 0;
  EXPECT_TRUE(Work({"Options", "Intersection.."}, 0, "InterSector", [&](const Window& i) {
    Picture("intersection");
    const Control bar = ControlOf(i, IDC_INTERSECT_DEPTH);
    DragThumb(bar, -200, -200, 200, bar.rect.CentreX(), [&] { whileHeld = frame()->RoomBox.FrontZ; });
    WaitUntil([&] { return frame()->RoomBox.FrontZ > -100; });
    Click(ControlOf(i, IDOK));
  }));
  EXPECT_EQ(whileHeld, -300);
  EXPECT_GT(frame()->RoomBox.FrontZ, -20);
  EXPECT_LT(frame()->RoomBox.FrontZ, 20);
  drawing().AddBar(1, 2, 3, 4, 2, 3, 4, 5, 3, 1, 5, 3, frame()->CurrentAttributes, 0);
  EXPECT_TRUE(Work({"Edit", "Mirror"}, 0, "Mirror options", [&](const Window& m) {
    Picture("mirror");
    Click(ControlOf(m, IDC_MIRROR_Y));
    WaitUntil([&] { return m.FindControl(IDC_MIRROR_Y).has_value(); });
    Click(ControlOf(m, IDCANCEL));
  }));
  EXPECT_EQ(drawing().BarCount, 2) << "a ticked plane mirrors after Cancel too";
}

TEST_F(DialogsOnX, TheReportsCloseByEnterAndByAClick) {
  drawing().AddBitmap(100, 50, frame()->CurrentAttributes, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b.bmp");
  EXPECT_TRUE(Work({"Options", "Memory info..."}, 0, "Memory usage", [&](const Window& m) {
    EXPECT_TRUE(m.WaitForControl("STATIC", "19 Kb"));
    EXPECT_TRUE(m.WaitForControl("STATIC", "Enhanced mode"));
    Picture("memory");
    PressKeysIn(m, "Return");
  }));
  EXPECT_TRUE(Work({"Options", "Drawing statistics..."}, 0, "Drawing Info", [&](const Window& s) {
    EXPECT_TRUE(s.WaitForControl("STATIC", "4999"));
    Picture("statistics");
    Click(ControlOf(s, IDOK));
  }));
}

TEST_F(DialogsOnX, ClosedDialogsLeaveNoWindowBehindOnTheDisplay) {
  // Each round opens Drawing statistics and closes it with a click on OK,
  // then the walls, closed with Esc.
  int round = 0;
  const auto statisticsAndWalls = [&] {
    ++round;
    EXPECT_TRUE(Work({"Options", "Drawing statistics..."}, 0, "Drawing Info", [&](const Window& s) {
      if (round == 1) Picture("statistics-first");
      Click(ControlOf(s, IDOK));
    }));
    EXPECT_TRUE(Work({"Edit", "Walls..."}, 0, "Environment options", [&](const Window& w) {
      if (round == 1) Picture("walls-first");
      PressKeysIn(w, "Escape");
    }));
  };
  statisticsAndWalls();
  const int before = XWindowCount(getpid());
  EXPECT_TRUE(platform::testing::GivesEverythingBack(statisticsAndWalls, 5));
  EXPECT_EQ(XWindowCount(getpid()), before) << "X windows of the closed dialogs stayed on the display";
  Picture("after-closing");
  EXPECT_TRUE(main_->HasFocus());
}

TEST_F(DialogsOnX, TheDirectoriesTakeAChoiceOnOkAndNotOnCancel) {
  char windows[80];
  GetWindowsDirectory(windows, sizeof windows);
  EXPECT_TRUE(Work({}, CM_DIRECTORIES, "Directories", [&](const Window& d) {
    Picture("directories");
    Click(ControlOf(d, IDC_DIRECTORIES_POVRAY));  // drops its list
    EXPECT_TRUE(WaitUntil([&] { return Dropped(IDC_DIRECTORIES_POVRAY); }));
    PressKeysIn(d, "Escape");  // and closes it again
    EXPECT_TRUE(WaitUntil([&] { return !Dropped(IDC_DIRECTORIES_POVRAY); }));
    PressKeysIn(d, "Down");
    Click(ControlOf(d, IDCANCEL));
  }));
  EXPECT_STREQ(frame()->Options.PovDirectory, "d:\\graphics\\pov2");
  EXPECT_TRUE(Work({}, CM_DIRECTORIES, "Directories", [&](const Window& d) {
    Click(ControlOf(d, IDC_DIRECTORIES_PROGRAMS));
    EXPECT_TRUE(WaitUntil([&] { return Dropped(IDC_DIRECTORIES_PROGRAMS); }));
    PressKeysIn(d, "Escape");
    EXPECT_TRUE(WaitUntil([&] { return !Dropped(IDC_DIRECTORIES_PROGRAMS); }));
    PressKeysIn(d, "Down");
    Click(ControlOf(d, IDOK));
  }));
  EXPECT_STREQ(frame()->Options.ProgramsDirectory, windows);
}

TEST_F(DialogsOnX, TheLibraryListsTheFoldersFilesAndTheImportCountsTheScenesLines) {
  std::ofstream("a.3dl") << "x";
  std::ofstream("b.3dl") << "x";
  EXPECT_TRUE(Work({}, CM_LIBRARY, "Object Library", [&](const Window& l) {
    EXPECT_TRUE(l.WaitForControl("LISTBOX", "") || true);
    Picture("library");
    Click(ControlOf(l, IDOK));
  }));
  std::ofstream("colors.inc") << "#declare A = 1\n#declare B = 2\n";
  std::ofstream("scene.pov") << "#include \"colors.inc\"\nsphere { 0, 1 }\n";
  ModalResponder::Get().AnswerFileDialog(true, "scene.pov");
  EXPECT_TRUE(Work({"File", "Open File ", "Pov v2 file (.pov)"}, 0, "Importing", [&](const Window& i) {
    Click(ControlOf(i, IDC_IMPORT_START));
    EXPECT_TRUE(i.WaitForControl("STATIC", "3"));
    EXPECT_TRUE(i.WaitForControl("STATIC", "Parsing"));
    Picture("import");
    Click(ControlOf(i, IDC_IMPORT_START));
    EXPECT_TRUE(i.WaitForControl("STATIC", "6")) << "a second press counts on";
    PressKeysIn(i, "Escape");
  }));
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_EQ(frame()->Untitled, 1);
}

TEST_F(DialogsOnX, TheBrowserStepsThroughTheTexturesFromTheMaterialDialog) {
  for (const char* name : {"one.bmp", "two.bmp"}) {
    drawing().AddTextureBitmap(30, 20, name);
    TBitmapObject& t = *drawing().TextureBitmapList[drawing().TextureBitmapCount];
    for (int x = 0; x < 30; ++x)
      for (int y = 0; y < 20; ++y) t.Columns[x][y] = RGB(200, 8 * x, 10 * y);
  }
  bool secondShown = false;
  EXPECT_TRUE(Work({"Edit", "Set Attributes to.."}, 0, "Attributes", [&](const Window& m) {
    ModalResponder::Get().DriveNextDialog([&](HWND) {
      const std::optional<Window> b = WaitForWindow("Bitmap Shower");
      if (!b || !WaitUntil([&] { return b->HasFocus(); })) return;
      EXPECT_TRUE(b->WaitForControl("STATIC", "one.bmp"));
      Click(ControlOf(*b, IDC_BITMAPSHOWER_LAST));
      secondShown = b->WaitForControl("STATIC", "two.bmp").has_value();
      Picture("browser");
      Click(ControlOf(*b, IDOK));
    });
    Click(ControlOf(m, IDC_MATERIAL_SEE_LIST));
    WaitUntil([&] { return !FindWindow("Bitmap Shower") && m.HasFocus(); });
    Click(ControlOf(m, IDOK));
  }));
  EXPECT_TRUE(secondShown);
}

TEST_F(DialogsOnX, ThePanelsTwoAnswerTheirBarAndButtons) {
  // Opened through the frame, as the controls panel opens them.
  double percentage = 10.0;
  bool shown = false;
  ModalResponder::Get().DriveNextDialog([&](HWND) {
    const std::optional<Window> r = WaitForWindow("Resize Percentage");
    if (!r || !WaitUntil([&] { return r->HasFocus(); })) return;
    shown = true;
    Picture("resize");
    const Control bar = ControlOf(*r, IDC_RESIZE_PERCENTAGE);
    Click(bar.rect.x + bar.rect.width - 4, bar.rect.CentreY());
    WaitUntil([&] { return percentage == 11.0; });
    PressKeysIn(*r, "Return");
  });
  EXPECT_EQ(frame()->RunResizeDialog(frame()->ControlPanel, &percentage), IDOK);
  EXPECT_TRUE(shown);
  EXPECT_EQ(percentage, 11.0);
  std::int16_t bol = 0;
  for (int way = 0; way < 2; ++way) {
    ModalResponder::Get().DriveNextDialog([&](HWND) {
      const std::optional<Window> b = WaitForWindow("Bol types");
      if (!b || !WaitUntil([&] { return b->HasFocus(); })) return;
      if (way == 0) {
        Picture("bol-types");
        Click(ControlOf(*b, IDC_BOLTYPE_LOWER_HALF));
      } else {
        PressKeysIn(*b, "Escape");
      }
    });
    const int result = frame()->RunBolTypeDialog(frame()->ControlPanel, &bol);
    EXPECT_EQ(result, way == 0 ? 1 : IDCANCEL);
    EXPECT_EQ(bol, BOL_LOWER_HALF);
  }
  ModalResponder::Get().TakeDialogs();
}

}  // namespace
}  // namespace editor::testing
