// Members of the frame that no command reaches: Bend, the desktop file,
// and the frame through a persistent stream.
#include <gtest/gtest.h>

#include <cmath>

#include "owl/mdi.h"
#include "tests/editor/app/frame_test_support.h"

namespace editor::testing {
namespace {

class Members : public EditorTest {};

// Each coordinate of a point or bol centre is scaled by (500 − d) / 500, where d is its distance
// from the cursor. The point at 110 lies 100 away, so 110 × 0.8 = 88. The bol centre lies 250
// away, so its z becomes 125. Lines and the bol's radius are left alone.
TEST_F(Members, BendPullsPointsAndBolsTowardTheCursorTheNearerTheMore) {
  // With 1, only the selected points 1 and 2 and the bol move, and the unselected third point
  // keeps y = 300. With 0, that point moves as well.
  for (std::int16_t selectedOnly : {1, 0}) {
    SCOPED_TRACE(selectedOnly);
    drawing().Clear();
    TAttributes a{};
    drawing().AddPoint(10, 0, 0, a, 0);    // at the cursor: stays
    drawing().AddPoint(110, 0, 0, a, 0);   // 100 away: 0.8 of itself
    drawing().AddPoint(0, 300, 0, a, 0);   // unselected
    drawing().AddBol(10, 0, 250, 7, a, 0, BOL_WHOLE);
    drawing().AddLines(110, 0, 0, 0, 0, 0, a, 0);
    drawing().PointList[1]->Selected = drawing().PointList[2]->Selected = drawing().BolList[1]->Selected = 1;
    drawing().Modified = 0;
    frame()->ChangeSelectedOnly = selectedOnly;
    frame()->CursorPoint = {10, 0, 0};
    frame()->Bend();
    EXPECT_EQ(drawing().PointList[1]->Position.x, 10);
    EXPECT_DOUBLE_EQ(drawing().PointList[2]->Position.x, 88);
    const TVector3D third = drawing().PointList[3]->Position;
    if (selectedOnly) EXPECT_EQ(third.y, 300);
    else EXPECT_NEAR(third.y, 300 * (500 - std::sqrt(100.0 + 90000)) / 500, 1e-9);
    EXPECT_DOUBLE_EQ(drawing().BolList[1]->Center.z, 250 * 0.5);
    EXPECT_EQ(drawing().BolList[1]->Radius, 7);
    EXPECT_EQ(drawing().LinesList[1]->Start.x, 110);
    EXPECT_EQ(drawing().Modified, 1);
  }
}

TEST_F(Members, SaveDesktopWritesTheChildrenAndSaysWhenItCannot) {
  // With no desktop file present, the first restore reports one disk error.
  fs::remove_all("daxel.dsk");
  frame()->RestoreDesktop();
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Unable to open desktop file.");
  EXPECT_EQ(boxes[0].caption, "Disk error");
  EXPECT_EQ(boxes[0].style, UINT(MB_ICONEXCLAMATION));

  frame()->SaveDesktop();
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
  {
    // The seven children come back from the saved file in order, by title.
    ifpstream is("daxel.dsk");
    TWindow read(nullptr, "desktop");
    ASSERT_TRUE(read.GetChildren(is));
    std::vector<std::string> titles;
    for (TWindowsObject* child : read.ChildList()) titles.push_back(child->Title ? child->Title : "");
    EXPECT_EQ(titles, (std::vector<std::string>{"Modeler ::noname.3d", "EditOrthoXY ::noname.3d",
                                                "EditOrthoZY ::noname.3d", "EditOrthoZX ::noname.3d", "Viewer",
                                                "Controls", "status"}));
  }
  frame()->RestoreDesktop();
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());

  // A file that cannot be written leaves none behind.
  fs::remove("daxel.dsk");
  // A directory standing where the file should go makes the write fail. The check at 531 shows
  // that no regular file was left in its place.
  fs::create_directories("daxel.dsk/inside");
  frame()->SaveDesktop();
  boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Unable to write desktop file.");
  EXPECT_EQ(boxes[0].caption, "Disk error");
  EXPECT_FALSE(fs::is_regular_file("daxel.dsk"));
  fs::remove_all("daxel.dsk");
}

TEST_F(Members, WriteAndReadCarryTheWindowTheClientAndTheChildMenuPosition) {
  const std::string path = Scratch("frame.bin");
  frame()->ChildMenuPos = 3;
  {
    ofpstream os(path.c_str());
    frame()->write(os);
    ASSERT_TRUE(os.close());
  }
  // The frame read back takes the written frame's title rather than "other", and it gets its own
  // client rather than the original's.
  TEditorFrame read("other", "MENU_1");
  ifpstream is(path.c_str());
  read.read(is);
  EXPECT_TRUE(is.good());
  EXPECT_STREQ(read.Title, "VR daxel for windows");
  EXPECT_EQ(read.Attr.Style, frame()->Attr.Style);
  EXPECT_EQ(read.Attr.W, frame()->Attr.W);
  EXPECT_EQ(read.Attr.H, frame()->Attr.H);
  EXPECT_EQ(read.ChildMenuPos, 3);
  ASSERT_NE(read.GetClient(), nullptr);
  EXPECT_NE(read.GetClient(), frame()->GetClient());
  EXPECT_STREQ(read.streamableName(), "TMDIFrame");
}

}  // namespace
}  // namespace editor::testing

namespace editor::testing {
namespace {

TEST_F(Members, TheFrameDeletesOnlyTheBuffersItWrote) {
  // Another editor's buffer and hand-off file stay.
  for (const char* name : {"temp.cut", "temp.$$$"}) std::ofstream(name) << "another editor's";
  app.reset();
  EXPECT_TRUE(fs::exists("temp.cut"));
  EXPECT_TRUE(fs::exists("temp.$$$"));
  // Its own go, and writing them left the drawing's Modified as it was.
  Start();
  drawing().AddPoint(1, 2, 3, {}, 0);
  // SaveOwnFile returns the name it wrote under, and it does not change the drawing's Modified
  // flag.
  EXPECT_EQ(frame()->SaveOwnFile("temp.cut", TEditorFrame::OwnFile::CutBuffer, 1), "temp.cut");
  EXPECT_EQ(frame()->SaveOwnFile("temp.$$$", TEditorFrame::OwnFile::HandOff), "temp.$$$");
  EXPECT_EQ(drawing().Modified, 1);
  // With Modified cleared, the shutdown meets an unchanged drawing, which brings up no save
  // question.
  drawing().Modified = 0;
  app.reset();
  EXPECT_FALSE(fs::exists("temp.cut"));
  EXPECT_FALSE(fs::exists("temp.$$$"));
}

}  // namespace
}  // namespace editor::testing
