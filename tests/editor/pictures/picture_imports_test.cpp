// The viewer's imports, headless: the open dialogs they show, what a new
// picture changes, what a refused file leaves alone, the BMP import's RAW
// question, and the copy of the picture into a bitmap object.
#include "editor/pictures/picture_imports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "editor/pictures/picture_bitmap.h"
#include "owl/application.h"
#include "picture_test_support.h"
#include "scene/drawing.h"
#include "testing/modal_responder.h"
#include "winapi/message_box.h"

namespace editor::pictures {
namespace {

using namespace testing;
using platform::testing::ModalResponder;
namespace fs = std::filesystem;

using Import = std::function<bool(TWindowsObject&, TViewerPicture&)>;

// The buffer leaves room for captions holding the long paths of the naming test.
std::string CaptionOf(HWND window) {
  char text[4200] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

// The fixture sets up one application whose main window is a 200 x 150 viewer. Every import writes
// into held.
class PictureImports : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer = new TWindow(nullptr, "Viewer");
    viewer->Attr.W = 200;
    viewer->Attr.H = 150;
    app.MainWindow = app.MakeWindow(viewer);
    ASSERT_TRUE(app.MainWindow);
  }

  // Copies a fixture under a name of mixed case, in a folder of its own.
  std::string Place(const std::string& fixture, const std::string& name) {
    // Fixtures are copied into the same Pictures folder, and the absolute path is returned, so the
    // name's mixed case reaches the import unchanged.
    fs::create_directories("Pictures");
    const std::string path = fs::absolute("Pictures/" + name).string();
    fs::copy_file(Fixture(fixture), path, fs::copy_options::overwrite_existing);
    return path;
  }

  // Runs an import whose dialog answers with path.
  bool Run(const Import& import, const std::string& path) {
    // The next file dialog returns path. Taking the recorded dialogs afterwards clears them, so
    // the next check starts from none.
    ModalResponder::Get().AnswerFileDialog(true, path);
    const bool changed = import(*viewer, held);
    ModalResponder::Get().TakeFileDialogs();
    return changed;
  }

  // A first picture, so that what a failure keeps can be seen.
  void HoldFirstPicture() {
    // The first picture is a 37 x 23 TGA. Its handle, name and caption are saved for the checks of
    // what is kept.
    ASSERT_TRUE(Run(ImportTga, Place("tga24_bottom_left.tga", "first.tga")));
    first = held.Picture;
    firstName = held.FileName;
    firstCaption = CaptionOf(viewer->HWindow);
  }

  void ExpectFirstPictureKept(const std::string& what) {
    EXPECT_EQ(held.Picture, first) << what;
    EXPECT_EQ(held.FileName, firstName) << what;
    EXPECT_EQ(held.Width, 37) << what;
    EXPECT_EQ(held.Height, 23) << what;
    EXPECT_EQ(CaptionOf(viewer->HWindow), firstCaption) << what;
  }

  TApplication app{"pictures", reinterpret_cast<HINSTANCE>(1), nullptr, "", SW_SHOW};
  TWindow* viewer = nullptr;
  TViewerPicture held;
  HBITMAP first = nullptr;
  std::string firstName, firstCaption;
};

TEST_F(PictureImports, EachImportOpensItsOwnKindOfFileAndCancelChangesNothing) {
  HoldFirstPicture();
  struct Case {
    Import import;
    const char* pattern;
  };
  const Case cases[] = {{ImportGif, "*.gif"}, {ImportBmp, "*.bmp"}, {ImportTga, "*.tga"}, {ImportRaw, "*.raw"},
                        {[](TWindowsObject& v, TViewerPicture&) {
                           ImportPcx(v);
                           return false;
                         },
                         "*.pcx"}};
  for (const Case& c : cases) {
    // Each import is cancelled. It must show exactly one open dialog, owned by the viewer, with
    // its pattern as both the filter and the default extension.
    ModalResponder::Get().AnswerFileDialog(false);
    EXPECT_FALSE(c.import(*viewer, held)) << c.pattern;
    const auto dialogs = ModalResponder::Get().TakeFileDialogs();
    ASSERT_EQ(dialogs.size(), 1u) << c.pattern;
    EXPECT_FALSE(dialogs[0].request.save);
    EXPECT_EQ(dialogs[0].request.owner, viewer->HWindow);
    EXPECT_EQ(dialogs[0].request.filePattern, c.pattern);
    EXPECT_EQ(dialogs[0].request.defaultExtension, c.pattern);
    ExpectFirstPictureKept(c.pattern);
  }
  // A PCX file chosen changes nothing either: there is no reader.
  ModalResponder::Get().AnswerFileDialog(true, Place("gif87a_2colours.gif", "a.pcx"));
  ImportPcx(*viewer);
  ModalResponder::Get().TakeFileDialogs();
  ExpectFirstPictureKept("pcx");
}

TEST_F(PictureImports, ANewPictureReplacesTheOldOneWithItsNameInLowerCase) {
  // A folder name long enough that the paths pass 80 characters.
  const std::string folder = std::string(70, 'D') + "/";
  struct Case {
    Import import;
    const char* fixture;
    std::string name;
    const char* captionPrefix;  // 0: the caption stays
    int bitmapWidth, bitmapHeight;
  };
  // The GIF import leaves the caption alone. The BMP import writes "Viewer: " and the TGA and RAW
  // imports write "View: ", each followed by the lowercased path. Only the GIF bitmap carries the
  // extra column and row.
  const Case cases[] = {
      {ImportGif, "gif_interlaced.gif", "Interlaced.GIF", nullptr, 38, 24},
      {ImportBmp, "bmp8_header124.bmp", "Version5.BMP", "Viewer: ", 37, 23},
      {ImportTga, "tga24_top_left_with_id.tga", folder + "Trace.TGA", "View: ", 37, 23},
      {ImportRaw, "raw_37x23.raw", "Qrt.Raw", "View: ", 37, 23},
  };
  for (const Case& c : cases) {
    fs::create_directories("Pictures/" + folder);
    const std::string path = Place(c.fixture, c.name);
    const std::string before = CaptionOf(viewer->HWindow);
    HBITMAP old = held.Picture;
    ASSERT_TRUE(Run(c.import, path)) << c.fixture;
    EXPECT_NE(held.Picture, old);
    EXPECT_EQ(held.Width, 37);
    EXPECT_EQ(held.Height, 23);
    // FileName is the whole path in lower case, and Name() is only the lowercased file name.
    EXPECT_EQ(held.FileName, LowerPath(path));
    EXPECT_EQ(held.Name(), LowerPath(fs::path(c.name).filename().string()));
    EXPECT_EQ(CaptionOf(viewer->HWindow), c.captionPrefix ? c.captionPrefix + LowerPath(path) : before);
    BITMAP info{};
    GetObject(held.Picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, c.bitmapWidth) << c.fixture;
    EXPECT_EQ(info.bmHeight, c.bitmapHeight) << c.fixture;
  }
}

TEST_F(PictureImports, AFileWithoutAPictureGetsOneBoxAndKeepsEverything) {
  HoldFirstPicture();
  WriteBytes("Pictures/empty", {});
  WriteBytes("Pictures/huge.gif", GifFile(65535, 65535, 4, 0, ImageData({}, 2)));
  // A 1 x 1 header with no global table, followed at once by the trailer byte, with no image
  // descriptor.
  WriteBytes("Pictures/noimage.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B});
  // Width 0, height 5.
  WriteBytes("Pictures/zero.raw", {0, 0, 5, 0});
  const std::string missing = fs::absolute("Pictures/missing").string();
  const std::string empty = fs::absolute("Pictures/empty").string();
  struct Case {
    Import import;
    std::string path;
    std::string text;
  };
  // GIF, TGA and RAW texts repeat the path as it was given, whether relative or absolute. The BMP
  // texts do not include it.
  const Case cases[] = {
      {ImportGif, missing, "Cannot open GIF file " + missing},
      {ImportGif, empty, "Invalid GIF file format: " + empty},
      {ImportGif, "Pictures/huge.gif", "Picture too large: 65535 x 65535 pixels"},
      {ImportGif, "Pictures/noimage.gif", "No image in GIF file Pictures/noimage.gif"},
      {ImportBmp, missing, "Cannot open bitmap file"},
      {ImportBmp, Place("bmp24.bmp", "snapshot.bmp"), "Unable to create Windows 3.0 bitmap from file"},
      {ImportBmp, Place("bmp8_rle.bmp", "packed.bmp"), "Unable to create Windows 3.0 bitmap from file"},
      {ImportTga, missing, "Cannot open TGA file " + missing},
      {ImportTga, Place("tga24_rle.tga", "packed.tga"),
       "Not an uncompressed 24 bit TGA file: " + fs::absolute("Pictures/packed.tga").string()},
      {ImportRaw, missing, "Cannot open RAW file " + missing},
      {ImportRaw, "Pictures/zero.raw", "No picture in Pictures/zero.raw"},
  };
  for (const Case& c : cases) {
    // Each failure shows exactly one message box, of kind Bwcc, with the caption "Daxel->viewer",
    // owned by the viewer, and keeps every part of the first picture.
    EXPECT_FALSE(Run(c.import, c.path)) << c.path;
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.path;
    EXPECT_EQ(boxes[0].kind, platform::MessageBoxKind::Bwcc);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, "Daxel->viewer");
    EXPECT_EQ(boxes[0].owner, viewer->HWindow);
    ExpectFirstPictureKept(c.path);
  }
}

TEST_F(PictureImports, AGifCutShortStillBecomesThePictureAndSaysWhy) {
  HoldFirstPicture();
  const Bytes whole = ReadBytes(Fixture("gif89a_256colours_noise.gif"));
  // Half the 256-colour fixture is written out.
  WriteBytes("cut.gif", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2)));
  // The cut GIF still counts as a change and replaces the picture, but one box reports the early
  // end. As with any GIF import, the caption stays.
  EXPECT_TRUE(Run(ImportGif, "cut.gif"));
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Premature End Of File reading GIF image");
  EXPECT_NE(held.Picture, first);
  EXPECT_EQ(held.Width, 128);
  EXPECT_EQ(held.FileName, "cut.gif");
  EXPECT_EQ(CaptionOf(viewer->HWindow), firstCaption);
}

TEST_F(PictureImports, TheBmpImportOffersToReadOtherFilesAsRaw) {
  HoldFirstPicture();
  // Another window has the focus: the box after No belongs to it.
  auto* other = new TWindow(viewer, "other");
  other->Attr.Style = WS_CHILD | WS_VISIBLE;
  ASSERT_TRUE(other->Create());
  SetFocus(other->HWindow);
  const std::string raw = Place("raw_37x23.raw", "Lines.RAW");

  // Answering No gives two boxes: the Yes/No question owned by the viewer, then the BMP error
  // owned by the focused child. Nothing changes.
  ModalResponder::Get().AnswerMessageBox(IDNO);
  EXPECT_FALSE(Run(ImportBmp, raw));
  auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Try To load as RAW raytraced (qrt /vivid)");
  EXPECT_EQ(boxes[0].caption, "Not a BMP");
  EXPECT_EQ(boxes[0].style & MB_TYPEMASK, MB_YESNO);
  EXPECT_EQ(boxes[0].owner, viewer->HWindow);
  EXPECT_EQ(boxes[1].text, "Error loading BMP (Probably no BMP)");
  EXPECT_EQ(boxes[1].caption, "Not a BMP");
  EXPECT_EQ(boxes[1].owner, other->HWindow);
  ExpectFirstPictureKept("No");

  // Answering Yes reads the file as RAW. Only the question box appears, and the picture, name and
  // "Viewer: " caption all change.
  ModalResponder::Get().AnswerMessageBox(IDYES);
  EXPECT_TRUE(Run(ImportBmp, raw));
  EXPECT_EQ(ModalResponder::Get().TakeMessageBoxes().size(), 1u);
  EXPECT_NE(held.Picture, first);
  EXPECT_EQ(held.FileName, LowerPath(raw));
  EXPECT_EQ(CaptionOf(viewer->HWindow), "Viewer: " + LowerPath(raw));

  // A text file read as RAW claims 25928 x 27756 pixels.
  const HBITMAP kept = held.Picture;
  WriteBytes("notes.txt", {'H', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'});
  ModalResponder::Get().AnswerMessageBox(IDYES);
  // Yes on a text file asks the RAW reader for 25928 x 27756. The second box reports that size,
  // and the picture from before stays.
  EXPECT_FALSE(Run(ImportBmp, "notes.txt"));
  boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Picture too large: 25928 x 27756 pixels");
  EXPECT_EQ(held.Picture, kept);
}

TEST(ViewerPicture, TheNameABitmapTakesIsTheFileNameWithoutDriveAndDirectory) {
  TViewerPicture held;
  // Name() drops everything up to the last backslash, slash or drive colon, so "d:lines.raw"
  // becomes "lines.raw". An empty FileName gives an empty name.
  for (const auto& [file, name] : std::initializer_list<std::pair<const char*, const char*>>{
           {"c:\\pics\\wood.gif", "wood.gif"}, {"/home/me/sky.tga", "sky.tga"}, {"plain.bmp", "plain.bmp"},
           {"d:lines.raw", "lines.raw"}, {"", ""}}) {
    held.FileName = file;
    EXPECT_EQ(held.Name(), name) << file;
  }
}

TEST_F(PictureImports, ThePictureGoesIntoABitmapObjectsColumns) {
  ASSERT_TRUE(Run(ImportGif, Place("gif89a_16colours_extensions.gif", "Wood.gif")));
  std::unique_ptr<TDrawing> drawing(NewDrawing());
  drawing->AddTextureBitmap(held.Width, held.Height, held.Name().c_str());
  ASSERT_EQ(drawing->TextureBitmapCount, 1);
  // The texture list is indexed from 1: the first record added sits at index 1, matching a count
  // of 1.
  TBitmapObject& record = *drawing->TextureBitmapList[1];
  CopyPictureToColumns(held.Picture, record);
  EXPECT_STREQ(record.Name, "wood.gif");
  const Image picture = ImageOfBitmap(held.Picture, held.Width, held.Height);
  for (int x = 0; x < held.Width; ++x)
    for (int y = 0; y < held.Height; ++y) ASSERT_EQ(record.Columns[x][y], picture.At(x, y)) << x << ", " << y;
  // A record larger than the picture is filled only where the picture is.
  drawing->AddTextureBitmap(60, 30, "larger");
  TBitmapObject& larger = *drawing->TextureBitmapList[2];
  CopyPictureToColumns(held.Picture, larger);
  EXPECT_EQ(larger.Columns[10][10], picture.At(10, 10));
  EXPECT_EQ(larger.Columns[59][29], 0u);
}

}  // namespace
}  // namespace editor::pictures
