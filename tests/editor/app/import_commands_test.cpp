// File > Import 2D file through the frame's menu, with the editor around it:
// each command's dialog, status text and caption, every committed picture
// shown as ImageMagick decodes it, the small pictures whose every pixel is
// known, and bad files that leave the viewer and the unsaved drawing alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/editor/app/import_test_support.h"

namespace editor::testing {
namespace {

using pictures::LowerPath;
using pictures::testing::Bytes;
using pictures::testing::Image;

// The GIF import keeps the caption; the others name the file.
struct Command {
  // The menu command that Import sends, either through the frame's menu or, for CM_IMPORTPCX, as a
  // direct WM_COMMAND.
  UINT id;
  // Expected both as the dialog's file pattern and as its default extension; pattern + 1 drops the
  // '*', so "*.gif" gives the ".gif" used in the cut files' names.
  const char* pattern;
  // Status field 1 as captured at the moment the file dialog shows, before it returns to "Ready".
  const char* status;
  // When set, the expected caption is this prefix followed by the lowered full path.
  const char* captionPrefix;  // 0: the caption stays
};
constexpr Command kGif{CM_IMPORTGIF, "*.gif", "load Gif", nullptr};
// BMP's prefix is "Viewer: ", while TGA and RAW use "View: ".
constexpr Command kBmp{CM_IMPORTBMP, "*.bmp", "Load .Bmp", "Viewer: "};
constexpr Command kTga{CM_IMPORTTGA, "*.tga", "Load .tga", "View: "};
constexpr Command kRaw{CM_IMPORTRAW, "*.raw", "Load raw", "View: "};

class Imports : public ImportTest {
 protected:
  // A fixture copied under a name of mixed case.
  std::string Place(const std::string& fixture, const std::string& name) {
    // Overwriting lets a loop place the same name again without failing on the earlier copy.
    const std::string path = Scratch(name);
    std::filesystem::copy_file(Fixture(fixture), path, std::filesystem::copy_options::overwrite_existing);
    return path;
  }
  // What the viewer's client area shows of the picture's top left.
  Image OnScreen(int width, int height) const {
    RECT c;
    GetClientRect(viewer().HWindow, &c);
    const platform::Surface shown = ClientPicture(viewer().HWindow);
    // Pixels are pushed row by row, the same order TopLeft uses, so the two images compare cell
    // for cell.
    Image image{std::min<int>(width, c.right), std::min<int>(height, c.bottom), {}};
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) image.pixels.push_back(shown.Get(x, y));
    return image;
  }
  // Precondition: width and height are no larger than the whole picture's.
  static Image TopLeft(const Image& whole, int width, int height) {
    Image part{width, height, {}};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) part.pixels.push_back(whole.At(x, y));
    return part;
  }
};

TEST_F(Imports, EachCommandOpensItsDialogFromTheViewerAndCancelChangesNothing) {
  // Kept local because it is the one command with no menu item, and Import sends it straight to
  // the frame.
  const Command pcx{CM_IMPORTPCX, "*.pcx", "load Pcx", nullptr};
  for (const Command& c : {kGif, kBmp, kTga, kRaw, pcx}) {
    // An empty path makes Import answer the dialog with Cancel.
    const auto dialog = Import(c.id, "");
    EXPECT_FALSE(dialog.request.save) << c.pattern;
    EXPECT_EQ(dialog.request.owner, viewer().HWindow) << c.pattern;
    EXPECT_EQ(dialog.request.filePattern, c.pattern);
    EXPECT_EQ(dialog.request.defaultExtension, c.pattern);
    // The status shows the command's text only while the dialog is up; field 1 is "Ready" again
    // afterwards.
    EXPECT_EQ(statusDuringDialog, c.status);
    EXPECT_EQ(Field(1), "Ready") << c.pattern;
    EXPECT_EQ(image().Picture, nullptr) << c.pattern;
    EXPECT_EQ(image().FileName, "") << c.pattern;
    EXPECT_EQ(Caption(), "Viewer") << c.pattern;
  }
  // A file chosen for command 135 changes nothing either: there is no PCX
  // reader.
  Import(CM_IMPORTPCX, Place("gif87a_2colours.gif", "Old.PCX"));
  // Real GIF bytes under a .PCX name still leave the viewer empty.
  EXPECT_EQ(image().Picture, nullptr);
  EXPECT_EQ(image().FileName, "");
}

TEST_F(Imports, EveryCommittedPictureShowsAsImageMagickDecodesIt) {
  struct Case {
    Command command;
    const char* fixture;
    // The RAW fixture is compared against this PNG, because ImageMagick does not decode the RAW
    // file itself.
    const char* reference = nullptr;  // the picture ImageMagick decodes instead
  };
  const Case cases[] = {
      {kGif, "gif87a_2colours.gif"},
      {kGif, "gif89a_16colours_extensions.gif"},
      {kGif, "gif89a_256colours_noise.gif"},
      {kGif, "gif_interlaced.gif"},
      {kGif, "gif_local_table_only.gif"},
      {kGif, "gif_two_images.gif"},
      {kBmp, "bmp1_header40.bmp"},
      {kBmp, "bmp4_header40.bmp"},
      {kBmp, "bmp1_header124.bmp"},
      {kBmp, "bmp4_header124.bmp"},
      {kBmp, "bmp4_top_down.bmp"},
      {kBmp, "bmp8_header40.bmp"},
      {kBmp, "bmp8_header124.bmp"},
      {kBmp, "bmp8_short_table.bmp"},
      {kTga, "tga24_bottom_left.tga"},
      {kTga, "tga24_top_left_with_id.tga"},
      {kRaw, "raw_37x23.raw", "source.png"},
  };
  for (const Case& c : cases) {
    // Uses the reference picture when there is one, otherwise the fixture itself.
    const auto expected = pictures::testing::DecodeWithImageMagick(Fixture(c.reference ? c.reference : c.fixture));
    ASSERT_TRUE(expected) << "ImageMagick's convert decodes " << c.fixture;
    // Taken before each import, because the GIF import leaves whatever caption the previous case
    // set.
    const std::string captionBefore = Caption();
    // Upper case in the name: the file opens as chosen, the viewer keeps
    // and shows it in lower case.
    std::string name = c.fixture;
    // Only the first character is raised, for example "bmp4_top_down.bmp" becomes
    // "Bmp4_top_down.bmp".
    name[0] = char(std::toupper(name[0]));
    const std::string path = Place(c.fixture, name);
    Import(c.command.id, path);
    EXPECT_EQ(statusDuringDialog, c.command.status);
    EXPECT_EQ(Field(1), "Ready");
    EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty()) << c.fixture;
    ASSERT_NE(image().Picture, nullptr) << c.fixture;
    // The whole path is lowered, the scratch folder included.
    EXPECT_EQ(image().FileName, LowerPath(path));
    EXPECT_EQ(Caption(), c.command.captionPrefix ? c.command.captionPrefix + LowerPath(path) : captionBefore);
    EXPECT_TRUE(pictures::testing::SamePicture(Held(), *expected, c.fixture));
    // The window shows it from its top left.
    const Image shown = OnScreen(expected->width, expected->height);
    EXPECT_TRUE(pictures::testing::SamePicture(shown, TopLeft(*expected, shown.width, shown.height),
                                               std::string(c.fixture) + ".shown"));
  }
}

TEST_F(Imports, SmallPicturesWhoseEveryPixelIsKnown) {
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), black = 0;
  // A GIF of 10 x 5 in its own colour table's entries.
  Bytes indices(50);
  // Pixel i sits at x = i % 10, y = i / 10 and has index (x + y) % 4; for i = 23 that gives x 3, y
  // 2 and index 1, the same value the table lambda computes.
  for (int i = 0; i < 50; ++i) indices[std::size_t(i)] = std::uint8_t((i % 10 + i / 10) % 4);
  auto table = [&](int x, int y) { return pictures::testing::TableColor((x + y) % 4); };
  // Turns a row-major vector into a pixel function; for the 2 x 1 TGA, (1, 0) reads element 1,
  // which is blue.
  auto rows = [](std::vector<COLORREF> pixels, int width) {
    return [pixels, width](int x, int y) { return pixels[std::size_t(y * width + x)]; };
  };
  // The header uses the same offsets TgaFile writes, but its descriptor byte is 0 instead of 0x20;
  // each pixel is stored blue, green, red, so the pixels are red then blue.
  const Bytes tga2x1 = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  // For example, line(2, 1) is RGB(21, 101, 198), so each cell of a RAW picture can be told apart.
  const auto line = [](int x, int y) { return RGB(BYTE(10 * x + y), BYTE(100 + y), BYTE(200 - x)); };
  struct Case {
    const char* what;
    Command command;
    std::string name;
    Bytes file;
    int width, height;
    // The size of the GDI bitmap itself, which may be larger than the picture: the 10 x 5 GIF is
    // held in an 11 x 6 bitmap.
    int bitmapWidth, bitmapHeight;
    std::function<COLORREF(int, int)> pixel;
  };
  const Case cases[] = {
      {"10 x 5 GIF", kGif, "ten.gif", pictures::testing::GifFile(10, 5, 4, 0, pictures::testing::ImageData(indices, 2)),
       10, 5, 11, 6, table},
      {"2 x 1 TGA of the bottom-left origin", kTga, "two.tga", tga2x1, 2, 1, 2, 1, rows({red, blue}, 2)},
      {"RAW whose lines say 7 and 3", kRaw, "numbered.raw", RawFile(3, 2, {7, 3}, line), 3, 2, 3, 2, line},
      {"RAW ending after its first line", kRaw, "short.raw", RawFile(3, 2, {0}, line), 3, 2, 3, 2,
       [&](int x, int y) { return y == 0 ? line(x, y) : black; }},
  };
  for (const Case& c : cases) {
    const std::string captionBefore = Caption();
    const std::string path = Write(c.name, c.file);
    Import(c.command.id, path);
    EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty()) << c.what;
    // These are asserts because the pixel loops below index the picture by these sizes.
    ASSERT_EQ(image().Width, c.width) << c.what;
    ASSERT_EQ(image().Height, c.height) << c.what;
    BITMAP info{};
    GetObject(image().Picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, c.bitmapWidth) << c.what;
    EXPECT_EQ(info.bmHeight, c.bitmapHeight) << c.what;
    EXPECT_EQ(Caption(), c.command.captionPrefix ? c.command.captionPrefix + LowerPath(path) : captionBefore)
        << c.what;
    const Image shown = OnScreen(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // The held bitmap and the client area must both match at every pixel.
        EXPECT_EQ(Held().At(x, y), c.pixel(x, y)) << c.what << " at " << x << ", " << y;
        EXPECT_EQ(shown.At(x, y), c.pixel(x, y)) << c.what << " shown at " << x << ", " << y;
      }
  }
}

TEST_F(Imports, AFileThatIsNoBitmapIsReadAsRawAfterYes) {
  // A RAW file under a .TXT name, opened through the BMP command, so the BMP reader refuses it
  // first.
  const std::string path = Write("Lines.TXT", RawFile(3, 2, {0, 1}, Distinct));
  // Queued before the import, so the RAW question is answered Yes when it comes.
  ModalResponder::Get().AnswerMessageBox(IDYES);
  Import(CM_IMPORTBMP, path);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Try To load as RAW raytraced (qrt /vivid)");
  EXPECT_EQ(boxes[0].owner, viewer().HWindow);
  ASSERT_NE(image().Picture, nullptr);
  EXPECT_EQ(image().Width, 3);
  EXPECT_EQ(Held().At(2, 1), Distinct(2, 1));
  EXPECT_EQ(OnScreen(3, 2).At(2, 1), Distinct(2, 1));
  // The caption takes the BMP command's prefix even though the file was read as RAW.
  EXPECT_EQ(Caption(), "Viewer: " + LowerPath(path));
  EXPECT_EQ(Field(1), "Ready");
}

TEST_F(Imports, ABadFileKeepsThePictureItsNameAndCaptionAndTheUnsavedDrawingGoesOn) {
  // An unsaved drawing with objects of its own, and a first picture.
  drawing().AddPoint(10, 20, 30, TAttributes{}, 0x123456);
  drawing().AddLines(1, 2, 3, 40, 50, 60, TAttributes{}, 0xABCDEF);
  drawing().Modified = 1;
  // The drawing's saved bytes, compared at the end to show that no import touched it.
  const std::vector<unsigned char> before = Saved(drawing(), "before.3d");
  Import(kTga.id, Place("tga24_top_left_with_id.tga", "First.tga"));
  // The handle is kept so that each failed import can be shown to leave the very same bitmap in
  // place.
  const HBITMAP first = image().Picture;
  ASSERT_NE(first, nullptr);
  const std::string firstName = image().FileName, firstCaption = Caption();
  const Image firstPixels = Held();

  // Writes 0xFF into byte at and at + 1, so each little-endian 16-bit field there reads 65535;
  // offsets 12 and 14 are TgaFile's width and height, and 0 and 2 are RawFile's.
  auto header = [](Bytes f, std::initializer_list<int> at) {
    for (int i : at) f[std::size_t(i)] = f[std::size_t(i) + 1] = 0xFF;
    return f;
  };
  const Bytes gif = pictures::testing::GifFile(1, 1, 4, 0, pictures::testing::ImageData({1}, 2));
  const Bytes bmp = pictures::testing::ReadBytes(Fixture("bmp1_header40.bmp"));
  const Bytes tga = TgaFile(2, 2, Distinct), raw = RawFile(2, 2, {0, 1}, Distinct);
  // Removed so that the path is certain to be absent, whatever an earlier run left.
  const std::string missing = Scratch("missing.gif");
  std::filesystem::remove(missing);
  struct Case {
    const char* what;
    Command command;
    Bytes file;  // none: the path is missing
    bool exists = true;
  };
  const Case cases[] = {
      {"missing GIF", kGif, {}, false},
      {"missing BMP", kBmp, {}, false},
      {"missing TGA", kTga, {}, false},
      {"missing RAW", kRaw, {}, false},
      {"empty GIF", kGif, {}},
      {"empty TGA", kTga, {}},
      {"empty RAW", kRaw, {}},
      {"GIF of a PNG's signature", kGif, {'P', 'N', 'G', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0}},
      {"GIF without a colour table or image", kGif, {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"GIF of 65535 x 65535", kGif, header(gif, {6, 8, 13 + 12 + 5, 13 + 12 + 7})},
      {"BMP of 65535 x 65535", kBmp, header(bmp, {18, 22})},
      {"24-bit BMP", kBmp, pictures::testing::ReadBytes(Fixture("bmp24.bmp"))},
      {"compressed BMP", kBmp, pictures::testing::ReadBytes(Fixture("bmp8_rle.bmp"))},
      {"TGA of 65535 x 65535", kTga, header(tga, {12, 14})},
      {"compressed TGA", kTga, pictures::testing::ReadBytes(Fixture("tga24_rle.tga"))},
      {"colour-mapped TGA", kTga, pictures::testing::ReadBytes(Fixture("tga_colour_mapped.tga"))},
      {"RAW of 65535 x 65535", kRaw, header(raw, {0, 2})},
      {"RAW of no lines", kRaw, {0, 0, 5, 0}},
  };
  for (const Case& c : cases) {
    // Every bad case reuses the scratch name "bad", which has no extension.
    const std::string path = c.exists ? Write("bad", c.file) : missing;
    Import(c.command.id, path);
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    // Each bad file gives exactly one box: missing, empty, unsupported and oversized alike.
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].caption, "Daxel->viewer") << c.what;
    EXPECT_EQ(image().Picture, first) << c.what;
    EXPECT_EQ(image().FileName, firstName) << c.what;
    EXPECT_EQ(Caption(), firstCaption) << c.what;
    EXPECT_EQ(Field(1), "Ready") << c.what;
  }
  // The pixels are unchanged as well as the handle.
  EXPECT_TRUE(pictures::testing::SamePicture(Held(), firstPixels, "kept"));

  // A GIF damaged inside its pixels shows what was decoded before the damage,
  // with one box saying what it was; the rest of the picture is index 0.
  auto codes = [](std::vector<std::pair<int, int>> c) {
    // The first byte, 2, is the LZW minimum code size, so code 4 is clear, 5 is end and codes
    // start 3 bits wide.
    Bytes d = {2};
    const Bytes packed = pictures::testing::PackCodes(c);
    d.insert(d.end(), packed.begin(), packed.end());
    return d;
  };
  struct Damaged {
    const char* what;
    Bytes file;
    const char* text;
  };
  const Damaged damaged[] = {
      // Slot 6 is next: 7 names nothing, and no chain may run through it.
      {"a code beyond the next slot", pictures::testing::GifFile(4, 1, 4, 0, codes({{4, 3}, {1, 3}, {7, 3}, {5, 3}})),
       "Error - GIF Image Code out of range"},
      {"an index past the colour table",
       pictures::testing::GifFile(4, 1, 2, 0, codes({{4, 3}, {1, 3}, {2, 3}, {5, 3}})),
       "Error - GIF Image Map Colour out of range"},
  };
  for (const Damaged& d : damaged) {
    // Unlike the refused files, a damaged GIF replaces the picture, so each case compares against
    // the bitmap before it.
    const HBITMAP old = image().Picture;
    const std::string path = Write("Damaged.GIF", d.file);
    Import(kGif.id, path);
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << d.what;
    EXPECT_EQ(boxes[0].text, d.text) << d.what;
    ASSERT_NE(image().Picture, old) << d.what;
    EXPECT_EQ(image().FileName, LowerPath(path)) << d.what;
    // The caption stays firstCaption because the GIF import never changes it.
    EXPECT_EQ(Caption(), firstCaption) << d.what;
    ASSERT_EQ(image().Width, 4) << d.what;
    // Only code 1 was decoded before the damage, so pixel 0 has index 1 and the other three stay
    // at index 0.
    EXPECT_EQ(Held().At(0, 0), pictures::testing::TableColor(1)) << d.what;
    for (int x = 1; x < 4; ++x) EXPECT_EQ(Held().At(x, 0), pictures::testing::TableColor(0)) << d.what << " at " << x;
  }
  // The drawing is still marked unsaved, and its saved bytes match those taken before the imports.
  EXPECT_EQ(drawing().Modified, 1);
  EXPECT_EQ(Saved(drawing(), "after.3d"), before);
  // The editor goes on: the next good file is taken.
  Import(kRaw.id, Write("good.raw", raw));
  EXPECT_EQ(image().Width, 2);
  EXPECT_EQ(Held().At(1, 1), Distinct(1, 1));
}

TEST_F(Imports, EveryCutOfAFileGivesAWholeNewPictureOrKeepsTheOldOne) {
  Import(kTga.id, Place("tga24_top_left_with_id.tga", "first.tga"));
  const Bytes gif = pictures::testing::ReadBytes(Fixture("gif87a_2colours.gif"));
  const Bytes bmp = pictures::testing::ReadBytes(Fixture("bmp1_header40.bmp"));
  struct Case {
    Command command;
    Bytes whole;
  };
  for (const Case& c : {Case{kGif, gif}, Case{kBmp, bmp}, Case{kTga, TgaFile(5, 3, Distinct)},
                        Case{kRaw, RawFile(5, 3, {0, 1, 2}, Distinct)}}) {
    int taken = 0, kept = 0;
    // Lengths run from 0 to one byte short of the whole file, so no cut is ever complete.
    for (std::size_t n = 0; n < c.whole.size(); ++n) {
      const HBITMAP old = image().Picture;
      const std::string oldName = image().FileName, oldCaption = Caption();
      // The same path each time: a new picture shows by its bitmap.
      const std::string path =
          Write(std::string("cut") + (c.command.pattern + 1), Bytes(c.whole.begin(), c.whole.begin() + std::ptrdiff_t(n)));
      ModalResponder::Get().AnswerMessageBox(IDNO);  // the BMP import's RAW question, if it comes
      Import(c.command.id, path);
      const auto boxes = ModalResponder::Get().TakeMessageBoxes();
      // Reset follows each import, since the IDNO queued above is left over whenever no RAW
      // question came.
      ModalResponder::Get().Reset();
      const std::string what = std::string(c.command.pattern) + " cut at " + std::to_string(n);
      if (image().Picture != old) {
        ++taken;
        EXPECT_EQ(image().FileName, LowerPath(path)) << what;
        BITMAP info{};
        // GetObject returns 0 for a handle that is not a valid bitmap.
        ASSERT_NE(GetObject(image().Picture, sizeof info, &info), 0) << what;
        // The bitmap may be larger than the picture but never smaller.
        EXPECT_GE(info.bmWidth, image().Width) << what;
        EXPECT_GE(info.bmHeight, image().Height) << what;
        EXPECT_GT(image().Width, 0) << what;
      } else {
        ++kept;
        EXPECT_FALSE(boxes.empty()) << what << ": a refused file says why";
        EXPECT_EQ(image().FileName, oldName) << what;
        EXPECT_EQ(Caption(), oldCaption) << what;
      }
    }
    // Short cuts are refused, long ones give pictures.
    EXPECT_GT(taken, 0) << c.command.pattern;
    EXPECT_GT(kept, 0) << c.command.pattern;
  }
}

}  // namespace
}  // namespace editor::testing
