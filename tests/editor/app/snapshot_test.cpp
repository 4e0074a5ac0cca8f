// File > Save as > Windows bitmap on the test screen of 1024 x 768: the
// file's size and header fields, the view's pixels bottom-up and black
// beyond them; Cancel, and a file that cannot be written.
#include <gtest/gtest.h>

#include "editor/views/perspective_view.h"
#include "tests/editor/app/command_test_support.h"

namespace editor::testing {
namespace {

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}

class Snapshot : public CommandTest {};

TEST_F(Snapshot, WritesTheViewAsAScreenSizedBitmap) {
  AddSample(drawing(), 1);
  drawing().Walls.UseFloor = 1;
  const std::string path = Scratch("snapshot.bmp");
  fs::remove(path);
  ModalResponder::Get().AnswerFileDialog(true, path);
  ASSERT_TRUE(Choose(CM_SAVEBMP));
  const auto dialogs = ModalResponder::Get().TakeFileDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].request.save);
  EXPECT_EQ(dialogs[0].request.filePattern, "*.BMP");
  EXPECT_EQ(dialogs[0].request.defaultExtension, "*.BMP");
  EXPECT_EQ(TakeStatus(), (std::vector<std::string>{"Saving " + path, "File saved"}));

  const std::vector<unsigned char> b = Bytes(path);
  ASSERT_EQ(b.size(), 2359350u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  const std::pair<std::size_t, std::uint32_t> fields[] = {{2, 2359350}, {6, 0}, {10, 54}, {14, 40}, {18, 1024},
                                                          {22, 768},    {30, 0}, {34, 0},  {38, 3657}, {42, 2742},
                                                          {46, 0},      {50, 0}};
  for (const auto& [at, value] : fields) EXPECT_EQ(U32(b, at), value) << "offset " << at;
  EXPECT_EQ(U16(b, 26), 1);
  EXPECT_EQ(U16(b, 28), 24);

  // Row r of the file is row 767 - r of the screen; the view's pixels where
  // it has them, above its last 20 rows, black elsewhere.
  const platform::Surface view = ClientPicture(this->view().HWindow);
  const int w = view.width(), h = view.height() - 20;
  int differences = 0, coloured = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const std::size_t at = 54 + std::size_t(767 - y) * 3072 + std::size_t(x) * 3;
      const COLORREF got = RGB(b[at + 2], b[at + 1], b[at]);
      const COLORREF expected = x < w && y < h ? view.Get(x, y) & 0xFFFFFF : 0;
      differences += got != expected;
      coloured += got != 0;
    }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(coloured, 1000) << "the view showed the drawing";
  // A picture of it, for people.
  RunTool({"convert", path, Scratch("snapshot.png")}, Scratch("convert.txt"));
}

TEST_F(Snapshot, CancelWritesNothingAndAFailedWriteIsReported) {
  ModalResponder::Get().AnswerFileDialog(false);
  ASSERT_TRUE(Choose(CM_SAVEBMP));
  ModalResponder::Get().TakeFileDialogs();
  EXPECT_TRUE(TakeStatus().empty());
  // A folder that is not there.
  const std::string path = Scratch("missing") + "/snapshot.bmp";
  fs::remove_all(Scratch("missing"));
  ModalResponder::Get().AnswerFileDialog(true, path);
  ASSERT_TRUE(Choose(CM_SAVEBMP));
  ModalResponder::Get().TakeFileDialogs();
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not save " + path + "\n" + path + ": No such file or directory");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(TakeStatus(), (std::vector<std::string>{"Saving " + path, "Ready"}));
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace editor::testing
