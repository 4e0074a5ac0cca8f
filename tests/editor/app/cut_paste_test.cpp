// Edit > Cut, Copy, Paste and Delete, from the menu and their keys: the
// buffer "temp.cut" against a drawing of the selected objects built by
// hand, what leaves the drawing, what a Paste brings (twice, and with no
// buffer), a buffer that cannot be written, and another editor's buffer.
#include <gtest/gtest.h>

#include "tests/editor/app/command_test_support.h"
#include "winapi/file_claims.h"
#include "winapi/keys.h"

namespace editor::testing {
namespace {

constexpr const char* kBuffer = "temp.cut";

class CutPaste : public CommandTest {
 protected:
  void SetUp() override {
    fs::remove_all(kBuffer);
    fs::remove_all("temp1.cut");
    CommandTest::SetUp();
  }
  void TearDown() override {
    CommandTest::TearDown();
    fs::remove_all(kBuffer);
    fs::remove_all("temp1.cut");
  }
  // The menu's editing items as Correct mode leaves them.
  void EnableEditing() {
    for (UINT id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_EDITDELETE})
      EnableMenuItem(GetMenu(frame()->HWindow), id, MF_BYCOMMAND | MF_ENABLED);
  }
  // A drawing of two samples, the second one selected.
  void Fill(TDrawing& d) {
    AddSample(d, 1);
    AddSample(d, 2, 1);
  }
};

TEST_F(CutPaste, CopyWritesTheSelectedObjectsAndEveryTextureAndChangesNothing) {
  Fill(drawing());
  drawing().Modified = 0;
  const auto before = SavedBytes(drawing());
  ASSERT_TRUE(Choose(CM_EDITCOPY)) << "grayed items are chosen only when enabled";
  EXPECT_FALSE(fs::exists(kBuffer)) << "a grayed Copy does nothing";
  EnableEditing();
  ASSERT_TRUE(Choose(CM_EDITCOPY));
  // Sample 2's objects selected, with the textures of both samples, their
  // ids as they stand in the drawing.
  const auto expected = Sample([&](TDrawing& d) {
    d.Walls = drawing().Walls;
    AddSampleTextures(d, 1);
    AddSampleTextures(d, 2);
    AddSampleObjects(d, 2, 9, 1);
  });
  EXPECT_EQ(Bytes(kBuffer), SavedBytes(*expected));
  EXPECT_EQ(SavedBytes(drawing()), before);
  EXPECT_EQ(drawing().Modified, 0);
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
}

TEST_F(CutPaste, CutAndDeleteTakeEverySelectedKindPointsAndLampsIncluded) {
  // Sample 3 selected, sample 2 marked 2: Delete takes both, Cut only what
  // the buffer took.
  for (UINT id : {CM_EDITDELETE, CM_EDITCUT}) {
    SCOPED_TRACE(id == CM_EDITCUT ? "Cut" : "Delete");
    app.reset();
    Start();
    WatchStatus();
    EnableEditing();
    fs::remove_all(kBuffer);
    AddSample(drawing(), 1);
    AddSample(drawing(), 3, 1);
    AddSample(drawing(), 2, 2);
    drawing().Modified = 0;
    ASSERT_TRUE(Choose(id));
    const auto expected = Sample([&](TDrawing& d) {
      d.Walls = drawing().Walls;
      AddSampleTextures(d, 1);
      AddSampleTextures(d, 3);
      AddSampleTextures(d, 2);
      AddSampleObjects(d, 1, 7);
      if (id == CM_EDITCUT) AddSampleObjects(d, 2, 11, 2);
    });
    EXPECT_EQ(SavedBytes(drawing()), SavedBytes(*expected));
    EXPECT_EQ(drawing().Modified, 1);
    EXPECT_EQ(fs::exists(kBuffer), id == CM_EDITCUT);
    EXPECT_TRUE(TakeStatus().empty());
  }
}

TEST_F(CutPaste, PasteAddsTheBufferSelectedAndKeepsTheWallsAndTextures) {
  Fill(drawing());
  EnableEditing();
  ASSERT_TRUE(Choose(CM_EDITCOPY));
  // Later changes of the walls are not undone by a paste.
  PaintWalls(drawing(), RGB(9, 8, 7));
  SelectEvery(drawing(), 0);
  drawing().Modified = 0;
  for (int paste = 1; paste <= 2; ++paste) {
    SCOPED_TRACE("paste " + std::to_string(paste));
    ASSERT_TRUE(Choose(CM_EDITPASTE));
    // Another copy of sample 2 per paste, selected, on the drawing's own
    // texture bitmaps: none is added again.
    const auto expected = Sample([&](TDrawing& d) {
      d.Walls = drawing().Walls;
      AddSample(d, 1);
      AddSample(d, 2);
      for (int p = 1; p <= paste; ++p) AddSampleObjects(d, 2, 9, 1);
    });
    EXPECT_EQ(SavedBytes(drawing()), SavedBytes(*expected));
    EXPECT_EQ(drawing().TextureBitmapCount, 4);
    EXPECT_EQ(drawing().Walls.FloorColor, RGB(9, 8, 7));
    EXPECT_EQ(drawing().Modified, 1);
  }
  // What the editor shows after the pastes, for people.
  EXPECT_FALSE(platform::testing::SaveScreenshot(frame()->HWindow, "after-paste").empty());
}

TEST_F(CutPaste, PasteWithoutABufferSaysSoAndChangesNothing) {
  Fill(drawing());
  EnableEditing();
  const auto before = SavedBytes(drawing());
  // From the key, which works while the item is enabled.
  platform::testing::KeyAt(frame()->HWindow, VK_INSERT, true);
  ProcessMessages();
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Buffer is empty\n You Should  first copy or cut something before it can be pasted");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].style, 0u);
  EXPECT_EQ(boxes[0].owner, frame()->HWindow);
  EXPECT_EQ(SavedBytes(drawing()), before);
}

TEST_F(CutPaste, TheKeysActOnlyWhileTheItemsAreEnabled) {
  struct Key {
    int vk;
    bool shift, control;
    const char* what;
  };
  const Key keys[] = {{VK_DELETE, true, false, "Shift+Del cuts"},
                      {VK_INSERT, false, true, "Ctrl+Ins copies"},
                      {VK_DELETE, false, true, "Ctrl+Del deletes"}};
  for (bool enabled : {false, true}) {
    for (const Key& k : keys) {
      SCOPED_TRACE(std::string(k.what) + (enabled ? ", enabled" : ", grayed"));
      app.reset();
      Start();
      fs::remove_all(kBuffer);
      if (enabled) EnableEditing();
      Fill(drawing());
      const auto before = SavedBytes(drawing());
      platform::testing::KeyAt(frame()->HWindow, k.vk, k.shift, k.control);
      ProcessMessages();
      const bool copies = k.vk == VK_INSERT || k.shift;
      const bool deletes = k.vk == VK_DELETE;
      EXPECT_EQ(fs::exists(kBuffer), enabled && copies);
      EXPECT_EQ(SavedBytes(drawing()) != before, enabled && deletes);
    }
  }
}

TEST_F(CutPaste, ABufferThatCannotBeWrittenLeavesTheDrawingWhole) {
  fs::create_directory(kBuffer);
  Fill(drawing());
  EnableEditing();
  const auto before = SavedBytes(drawing());
  ASSERT_TRUE(Choose(CM_EDITCUT));
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not save file\ntemp.cut: Is a directory");
  EXPECT_EQ(SavedBytes(drawing()), before);
}

TEST_F(CutPaste, AnotherEditorsBufferIsNeitherWrittenNorDeleted) {
  // Another editor in this directory holds "temp.cut".
  std::optional<platform::FileClaim> theirs = platform::FileClaim::Take(kBuffer);
  ASSERT_TRUE(theirs);
  std::ofstream(kBuffer, std::ios::binary) << "their buffer";
  Fill(drawing());
  EnableEditing();
  ASSERT_TRUE(Choose(CM_EDITPASTE));  // ours is empty yet
  EXPECT_EQ(ModalResponder::Get().TakeMessageBoxes().size(), 1u);
  ASSERT_TRUE(Choose(CM_EDITCOPY));
  ASSERT_TRUE(fs::exists("temp1.cut"));
  ASSERT_TRUE(Choose(CM_EDITPASTE));
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
  EXPECT_EQ(drawing().BarCount, 3);
  // Ending this editor deletes its own buffer only.
  frame()->Drawing->Modified = 0;
  app.reset();
  EXPECT_FALSE(fs::exists("temp1.cut"));
  std::ifstream in(kBuffer);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "their buffer");
  // Once the other editor has ended, the next one takes the name again.
  theirs.reset();
  Start();
  Fill(drawing());
  EnableEditing();
  ASSERT_TRUE(Choose(CM_EDITCOPY));
  EXPECT_NE(Bytes(kBuffer), std::vector<unsigned char>({'t', 'h', 'e', 'i', 'r'}));
  EXPECT_FALSE(fs::exists("temp1.cut"));
  app.reset();
  EXPECT_FALSE(fs::exists(kBuffer));
}

}  // namespace
}  // namespace editor::testing
