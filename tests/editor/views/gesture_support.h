// Gestures in the perspective view of a running editor: presses, moves and
// releases in the view's client coordinates, and where a press or a
// release lands in the drawing for each cursor rule.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/editor/app/frame_test_support.h"

namespace editor::testing {

using platform::testing::Mouse;

class GestureTest : public EditorTest {
 protected:
  HWND View() const { return view().HWindow; }
  // The left button, held while the mouse moves.
  void Down(int x, int y) { MouseIn(View(), x, y, Mouse::Down); }
  void Drag(int x, int y) { MouseIn(View(), x, y, Mouse::Move); }
  void Up(int x, int y) { MouseIn(View(), x, y, Mouse::Up); }
  // A whole gesture: the cursor to the start, press, two moves, release.
  void Gesture(int x0, int y0, int x1, int y1) {
    MoveIn(View(), x0, y0);
    Down(x0, y0);
    Drag((x0 + x1) / 2, (y0 + y1) / 2);
    Drag(x1, y1);
    Up(x1, y1);
  }
  void Use(std::int16_t drawType, std::int16_t drawPos = 0, std::int16_t editMode = kEditMode) {
    frame()->Options.DrawType = drawType;
    view().DrawPos = drawPos;
    frame()->EditMode = editMode;
  }
  // A press or release at (x, y) of the new view (centre 275, 212; outer
  // height 425; the cursor's depth 10).
  static TVector3D At(int x, int y, std::int16_t drawPos, double depth = 10) {
    if (drawPos == 1) return {x - 275.0, 100.0, 425.0 - y};
    return {x - 275.0, y - 212.0, depth};
  }
  static double Distance(const TVector3D& a, const TVector3D& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  }
  // Where a point at the cursor's depth shows (the view's anchor rule).
  static POINT Screen(const TVector3D& p, double depth = 10) {
    return {int(float(275 + float(1000 * float(p.x) / (1000 + depth)))),
            int(float(212 + float(1000 * float(p.y) / (1000 + depth))))};
  }

 public:
  static std::int32_t Objects(const TDrawing& d) {
    return d.RectCount + d.BarCount + d.LightCount + d.BoxCount + d.BolCount + d.LinesCount + d.PointCount +
           d.BitmapCount + d.TagCount + d.SolidBoxCount + d.TriangleCount + d.TextureBitmapCount + d.DiscCount;
  }
};

inline void ExpectAt(const TVector3D& got, const TVector3D& want, const char* what) {
  EXPECT_DOUBLE_EQ(got.x, want.x) << what;
  EXPECT_DOUBLE_EQ(got.y, want.y) << what;
  EXPECT_DOUBLE_EQ(got.z, want.z) << what;
}

}  // namespace editor::testing
