// The editor with pictures brought into its viewer through the frame's own
// File > Import 2D file commands, as the menu sends them: the file dialog
// answered with a path, the status text the command shows while the dialog
// is up, and picture files made to measure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/editor/app/frame_test_support.h"
#include "tests/editor/pictures/picture_test_support.h"

namespace editor::testing {

// Every box and dialog goes on to the test's responder; a file dialog also
// notes the status bar's first field at the moment it shows.
class StatusAtFileDialog : public platform::ModalInterceptor {
 public:
  explicit StatusAtFileDialog(std::function<std::string()> field) : field_(std::move(field)) {
    previous_ = platform::SetModalInterceptor(this);
  }
  ~StatusAtFileDialog() override { platform::SetModalInterceptor(previous_); }
  StatusAtFileDialog(const StatusAtFileDialog&) = delete;
  StatusAtFileDialog& operator=(const StatusAtFileDialog&) = delete;

  int ShowMessageBox(const platform::MessageBoxRequest& r) override { return previous_->ShowMessageBox(r); }
  std::optional<platform::FileDialogAnswer> ShowFileDialog(const platform::FileDialogRequest& r) override {
    shown.push_back(field_());
    return previous_->ShowFileDialog(r);
  }
  void DialogShown(const platform::DialogShownRequest& r) override { previous_->DialogShown(r); }

  std::vector<std::string> shown;  // field 1 at each file dialog

 private:
  std::function<std::string()> field_;
  platform::ModalInterceptor* previous_;
};

class ImportTest : public EditorTest {
 protected:
  TViewer& viewer() const { return *frame()->ImageViewer; }
  const pictures::TViewerPicture& image() const { return viewer().Image; }
  std::string Caption() const { return Text(viewer().HWindow); }

  // The menu command (command 135 as the program would send it), its file
  // dialog answered with path (Cancel for an empty one); the dialog shown.
  platform::testing::ShownFileDialog Import(UINT command, const std::string& path) {
    ModalResponder::Get().AnswerFileDialog(!path.empty(), path);
    StatusAtFileDialog status([this] { return Field(1); });
    if (command == CM_IMPORTPCX) {  // no menu item sends it
      SendMessage(frame()->HWindow, WM_COMMAND, command, 0);
      ProcessMessages();
    } else {
      EXPECT_TRUE(Choose(command)) << command;
    }
    auto dialogs = ModalResponder::Get().TakeFileDialogs();
    EXPECT_EQ(dialogs.size(), 1u) << command;
    statusDuringDialog = status.shown.empty() ? "" : status.shown.back();
    return dialogs.empty() ? platform::testing::ShownFileDialog{} : dialogs.back();
  }

  // A file of the test's own in its scratch folder.
  static std::string Write(const std::string& name, const pictures::testing::Bytes& bytes) {
    const std::string path = Scratch(name);
    pictures::testing::WriteBytes(path, bytes);
    return path;
  }
  static std::string Fixture(const std::string& name) {
    return std::string(DAXEL_SOURCE_ROOT) + "/tests/editor/pictures/fixtures/" + name;
  }

  // What the viewer holds, as a grid.
  pictures::testing::Image Held() const {
    return pictures::testing::ImageOfBitmap(image().Picture, image().Width, image().Height);
  }

  std::string statusDuringDialog;
};

// An uncompressed 24-bit TGA file whose first row is the top one.
inline pictures::testing::Bytes TgaFile(int width, int height, const std::function<COLORREF(int, int)>& colour) {
  pictures::testing::Bytes f(18, 0);
  f[2] = 2;
  f[12] = std::uint8_t(width), f[13] = std::uint8_t(width >> 8);
  f[14] = std::uint8_t(height), f[15] = std::uint8_t(height >> 8);
  f[16] = 24;
  f[17] = 0x20;  // top-left origin
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      f.insert(f.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
    }
  return f;
}

// A RAW line file: its size, then each line's number and its red, green and
// blue bytes.
inline pictures::testing::Bytes RawFile(int width, int height, const std::vector<int>& lineNumbers,
                                        const std::function<COLORREF(int, int)>& colour) {
  pictures::testing::Bytes f = {std::uint8_t(width), std::uint8_t(width >> 8), std::uint8_t(height),
                                std::uint8_t(height >> 8)};
  for (std::size_t y = 0; y < lineNumbers.size(); ++y) {
    f.insert(f.end(), {std::uint8_t(lineNumbers[y]), std::uint8_t(lineNumbers[y] >> 8)});
    for (auto part : {GetRValue, GetGValue, GetBValue})
      for (int x = 0; x < width; ++x) f.push_back(part(colour(x, int(y))));
  }
  return f;
}

// Every pixel of a picture up to 1024 x 1024 its own colour.
inline COLORREF Distinct(int x, int y) { return RGB(x % 256, y % 256, 16 * (x / 256) + 4 * (y / 256) + 1); }

}  // namespace editor::testing
