// The frame's tick: the autosave after exactly its interval, its names and
// intervals, continuous turning in one to three planes against the
// operations in order, and ticks while a box stays up.
#include <gtest/gtest.h>

#include <climits>

#include "editor/ops/turning.h"
#include "tests/editor/app/frame_test_support.h"

namespace editor::testing {
namespace {

class Tick : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    fs::remove("noname.bak");
  }
  // A few objects of the kinds that turn, one selected, under the frame's
  // walls.
  void Fill(TDrawing& d) {
    d.Walls = drawing().Walls;
    TAttributes a{};
    d.AddBar(10, 20, 30, 40, 20, 30, 40, 50, 30, 10, 50, 30, a, RGB(200, 0, 0));
    d.AddTriangle(-10, 0, 5, 20, -30, 15, 0, 25, -5, a, RGB(0, 200, 0));
    d.AddBol(-40, 10, 60, 12, a, RGB(0, 0, 200), BOL_WHOLE);
    d.AddDisc(5, 5, 5, 20, a, RGB(90, 90, 0), 0, 1, 0);
    d.AddLines(1, 2, 3, 70, -20, 40, a, RGB(9, 9, 9));
    d.AddPoint(-3, 4, 100, a, RGB(1, 2, 3));
    d.TriangleList[1]->Selected = 1;
  }
};

TEST_F(Tick, AutosavesAfterExactly100000TicksWhatSaveWrites) {
  Fill(drawing());
  ASSERT_EQ(drawing().Modified, 1);
  AdvanceTime(99999 * 100);
  EXPECT_FALSE(fs::exists("noname.bak"));
  EXPECT_EQ(frame()->Options.AutosaveCounter, 99999);
  AdvanceTime(100);
  ASSERT_TRUE(fs::exists("noname.bak"));
  EXPECT_EQ(frame()->Options.AutosaveCounter, 0);
  EXPECT_EQ(Bytes("noname.bak"), Saved(drawing(), "expected.3d"));
  // The autosave is the editor's own copy: the drawing still counts as
  // changed, so that quitting still asks.
  EXPECT_EQ(drawing().Modified, 1);
}

TEST(AutosaveName, LosesTheLastTwoCharactersForBak) {
  const std::pair<const char*, const char*> names[] = {
      {"noname.3d", "noname.bak"}, {"SCENE.3D", "SCENE.bak"}, {"d:\\windaxel\\car.3d", "d:\\windaxel\\car.bak"},
      {"ab", "bak"},               {"a", "a.bak"},           {"", ".bak"},
  };
  for (const auto& [name, saved] : names) EXPECT_EQ(AutosaveName(name), saved) << name;
}

TEST_F(Tick, AutosavesWhenTheCounterReachesTheIntervalOnly) {
  struct Case {
    const char* name;
    std::int32_t counter, interval;
    int ticks;
    const char* file;  // written by then, or 0
    std::int32_t counterAfter;
  };
  const Case cases[] = {
      {"a name of its own", 9, 10, 1, "car.bak", 0},
      {"one character", 0, 2, 2, "x.bak", 0},
      {"an interval of 0", 0, 0, 50, nullptr, 50},
      {"an interval below the counter", 20, 10, 50, nullptr, 70},
      // The counter wraps without overflowing, and so reaches an interval
      // below it.
      {"the counter wraps", INT_MAX, INT_MIN, 1, "wrap.bak", 0},
      {"past the wrap", INT_MAX - 1, 5, 3, nullptr, INT_MIN + 1},
  };
  const char* names[] = {"car.3d", "x", "zero.3d", "below.3d", "wrap.3d", "past.3d"};
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFrame& f = *frame();
    std::strcpy(f.Options.DrawingName, names[k++]);
    f.Options.AutosaveCounter = c.counter;
    f.Options.AutosaveInterval = c.interval;
    AdvanceTime(100 * c.ticks);
    EXPECT_EQ(f.Options.AutosaveCounter, c.counterAfter);
    if (c.file) {
      EXPECT_TRUE(fs::exists(c.file));
      fs::remove(c.file);
    }
    for (const char* other : {"car.bak", "x.bak", "zero.bak", "below.bak", "wrap.bak", "past.bak", "noname.bak"})
      EXPECT_FALSE(fs::exists(other)) << other;
  }
}

TEST_F(Tick, TurnsInEachPlaneThatIsOnAsTheOperationsDoInOrder) {
  for (std::int16_t mode : {kEditMode, kCorrectMode}) {
    for (int planes = 0; planes < 8; ++planes) {
      SCOPED_TRACE("planes " + std::to_string(planes) + ", edit mode " + std::to_string(mode));
      TEditorFrame& f = *frame();
      drawing().Clear();
      Fill(drawing());
      std::unique_ptr<TDrawing> copy(NewDrawing());
      Fill(*copy);
      drawing().Modified = copy->Modified = 0;
      f.EditMode = mode;
      f.AxisPoint = {5, -7, 13};
      f.XYTurnAngle = 0.1, f.ZXTurnAngle = 0.2, f.ZYTurnAngle = 0.3;
      f.Options.XYTurning = planes & 1, f.Options.ZYTurning = (planes >> 1) & 1, f.Options.ZXTurning = (planes >> 2) & 1;
      if (planes & 1) ops::RotateObjectsXY(copy.get(), 5, -7, mode, 0.1);
      if (planes & 2) ops::RotateObjectsZY(copy.get(), 13, -7, mode, 0.3);
      if (planes & 4) ops::RotateObjectsZX(copy.get(), 13, 5, mode, 0.2);
      AdvanceTime(100);
      EXPECT_EQ(Saved(drawing(), "ticked.3d"), Saved(*copy, "turned.3d"));
      // Turning changes the drawing: it asks to be saved.
      EXPECT_EQ(drawing().Modified, planes ? 1 : 0);
    }
  }
  frame()->Options.XYTurning = frame()->Options.ZYTurning = frame()->Options.ZXTurning = 0;
}

TEST_F(Tick, RedrawsTheViewsOnlyWhenSomethingTurned) {
  Fill(drawing());
  drawing().Walls.UseBack = 1;
  frame()->RedrawAllViews();
  const platform::Surface before = ClientPicture(view().HWindow);
  AdvanceTime(300);
  EXPECT_EQ(Differences(ClientPicture(view().HWindow), before), 0);
  frame()->Options.XYTurning = 1;
  AdvanceTime(100);
  EXPECT_GT(Differences(ClientPicture(view().HWindow), before), 0);
  frame()->Options.XYTurning = 0;
}

TEST_F(Tick, KeepsTickingWhileABoxStaysUp) {
  // Boxes to points shows its "Not implemented yet" box; it stays up for a
  // second, in which ten ticks turn the drawing.
  Fill(drawing());
  std::unique_ptr<TDrawing> copy(NewDrawing());
  Fill(*copy);
  for (int k = 0; k < 10; ++k) ops::RotateObjectsXY(copy.get(), 0, 0, kEditMode, 0.05);
  frame()->Options.XYTurning = 1;
  const std::int32_t counter = frame()->Options.AutosaveCounter;
  ModalResponder::Get().AnswerMessageBox(IDOK, 1000);
  Choose(CM_BOXESTOPOINTS);
  frame()->Options.XYTurning = 0;
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Not implemented yet");
  EXPECT_EQ(frame()->Options.AutosaveCounter, counter + 10);
  EXPECT_EQ(Saved(drawing(), "ticked.3d"), Saved(*copy, "turned.3d"));
}

}  // namespace
}  // namespace editor::testing
