// The files an export leaves: the scene replaced only whole, the POV-Ray 2
// pictures beside it with safe names and the texture's pixels, and nothing
// lost when the disk fills up or the folder is missing.
#include <gtest/gtest.h>

#include <regex>

#include "editor/export/pov05_export.h"
#include "editor/export/pov1_export.h"
#include "editor/export/pov2_export.h"
#include "editor/export/qrt_export.h"
#include "export_fixture.h"
#include "export_test_support.h"
#include "owl/file_replacement.h"
#include "winapi/dos_paths.h"

namespace editor::exports {
namespace {

using namespace testing;

// Fits the sink form of ExportPov2 to kExporters' text signature by computing the picture names
// with Pov2PictureNames first.
void Pov2Text(const TDrawing& d, TextSink& out) { ExportPov2(d, Pov2PictureNames(d), out); }

// Each exporter has a file writer that returns success, a text writer into a sink, and the file it
// writes, so a written file can be compared with the text.
const struct {
  const char* name;
  bool (*run)(const char*, const TDrawing&);
  void (*text)(const TDrawing&, TextSink&);
  const char* file;
} kExporters[] = {{"pov05", ExportPov05, ExportPov05, "scene.dat"},
                  {"pov1", ExportPov1, ExportPov1, "scene1.pov"},
                  {"pov2", ExportPov2, Pov2Text, "scene2.pov"},
                  {"qrt", ExportQrt, ExportQrt, "scene.qrt"}};

// Builds a byte string from ints. Values above 127 still fit one byte each through char(v).
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

// The names the image maps of a scene give, in order.
std::vector<std::string> MappedNames(const std::string& scene) {
  std::vector<std::string> names;
  // The pattern captures the quoted name after `tga "`. A name stops at a quote or a newline, and
  // matches are returned in the order they appear in the scene.
  static const std::regex map("tga \"([^\"\n]*)\"");
  for (auto it = std::sregex_iterator(scene.begin(), scene.end(), map); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

void Fill(TBitmapObject& b, COLORREF c) {
  // Pixels are indexed Columns[x][y], column first.
  for (int x = 0; x < b.Width; ++x)
    for (int y = 0; y < b.Height; ++y) b.Columns[x][y] = c;
}

TEST(TexturePictures, ATgaFileHoldsTheHeaderAndThePixelsTopRowFirstAsBlueGreenRed) {
  const std::string dir = Scratch("tga");
  const auto d = Fixture();
  ASSERT_TRUE(WriteTga(*d->TextureBitmapList[1], dir + "wood.tga"));
  // The expected bytes are the whole file, compared exactly.
  EXPECT_EQ(ReadFile(dir + "wood.tga"),
            Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0x20, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}));

  // Never over an existing file, even one of another picture; nothing for a
  // bitmap without pixels, and no file where a folder has the name.
  WriteFile(dir + "mine.tga", "a better picture");
  // An existing file is left as it is, yet the call still returns true. A 0 x 0 bitmap and a name
  // taken by a folder return false, and none.tga is never created.
  EXPECT_TRUE(WriteTga(*d->TextureBitmapList[1], dir + "mine.tga"));
  EXPECT_EQ(ReadFile(dir + "mine.tga"), "a better picture");
  auto empty = Empty();
  empty->AddTextureBitmap(0, 0, "");
  EXPECT_FALSE(WriteTga(*empty->TextureBitmapList[1], dir + "none.tga"));
  fs::create_directory(dir + "folder.tga");
  EXPECT_FALSE(WriteTga(*d->TextureBitmapList[1], dir + "folder.tga"));
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"folder.tga", "mine.tga", "wood.tga"}));
}

TEST(TexturePictures, ImageMagickReadsThePicturesBackWithTheirPixels) {
  // Without ImageMagick's convert there is nothing to read the pictures with, so the test is
  // skipped.
  if (!OnPath("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed: no independent reader";
  const std::string dir = Scratch("readback");
  const auto d = Fixture();
  ASSERT_TRUE(ExportPov2((dir + "scene.pov").c_str(), *d));
  const std::pair<const char*, const TBitmapObject*> pictures[] = {
      {"wood.tga", d->TextureBitmapList[1]}, {"stone.tga", d->TextureBitmapList[2]}, {"photo.tga", d->BitmapList[1]}};
  for (const auto& [name, bitmap] : pictures) {
    Picture p;
    ASSERT_TRUE(ReadWithConvert(dir + name, p)) << name;
    ASSERT_EQ(p.width, bitmap->Width) << name;
    ASSERT_EQ(p.height, bitmap->Height) << name;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const unsigned char* px = p.At(x, y);
        // The first three bytes of each pixel that is read back are compared, as red, green and
        // blue, with the drawing's pixel at the same x and y.
        EXPECT_EQ(RGB(px[0], px[1], px[2]), bitmap->Columns[x][y]) << name << " at " << x << ", " << y;
      }
  }
}

TEST(TexturePictures, NamesFromTheDrawingStayInTheScenesFolderAndApart) {
  // Each texture bitmap differs in its pixels but the last, a copy of the
  // first; the picture bitmaps share or get their own name likewise.
  const struct {
    const char* name;
    const char* picture;
  } textures[] = {
      {"wood.gif", "wood.tga"},       {"..\\..\\evil.gif", "evil.tga"}, {"/etc/x.gif", "x.tga"},
      {"c:autoexec.bmp", "autoexec.tga"}, {"say\"hi\".gif", "sayhi.tga"}, {"noext", "noext.tga"},
      {"", "picture.tga"},            {"wood.bmp", "wood2.tga"},       {"a\nb.gif", "a_b.tga"},
      {"..", "picture2.tga"},         {"Scene.gif", "Scene.tga"},     {"caf\xC3\xA9.bmp", "caf__.tga"},
      {"\x7F\xFF.gif", "__.tga"},     {"wood.gif", "wood.tga"},
  };
  auto d = Empty();
  int k = 0;
  for (const auto& t : textures) {
    d->AddTextureBitmap(2, 2, t.name);
    ++k;
    // Texture k gets pixels RGB(k, 0, 0), so every texture differs in its pixels until the last is
    // overwritten below.
    Fill(*d->TextureBitmapList[k], RGB(k, 0, 0));
    d->AddTriangle(0, 0, 10, 10, 0, 10, 0, 10, 10, Material(std::int16_t(6 + k), 0.5f, 0, 0), RGB(0, 0, 0));
  }
  // The last texture is given the first one's pixels, so it reuses wood.tga instead of getting a
  // name of its own.
  Fill(*d->TextureBitmapList[k], RGB(1, 0, 0));
  d->AddBitmap(2, 2, Material(0, 1, 0, 0), 0, 0, 9, 1, 0, 9, 1, 1, 9, 0, 1, 9, "wood.gif");
  Fill(*d->BitmapList[1], RGB(1, 0, 0));
  // WOOD.gif clashes with wood.tga without matching its pixels, and the number 2 is already taken,
  // so it becomes WOOD3.tga.
  d->AddBitmap(3, 1, Material(0, 1, 0, 0), 0, 0, 9, 1, 0, 9, 1, 1, 9, 0, 1, 9, "WOOD.gif");

  const TPov2Pictures names = Pov2PictureNames(*d, "scene.pov");
  for (std::size_t i = 0; i < std::size(textures); ++i)
    EXPECT_EQ(names.Texture[i], textures[i].picture) << "texture " << i + 1 << " named " << textures[i].name;
  EXPECT_EQ(names.Bitmap, (std::vector<std::string>{"wood.tga", "WOOD3.tga"}));
  // When the scene itself would be wood.tga under any case, the first texture moves on to
  // wood2.tga.
  EXPECT_EQ(Pov2PictureNames(*d, "Wood.TGA").Texture[0], "wood2.tga") << "never the scene's own name";

  const std::string top = Scratch("names");
  const std::string dir = top + "deep/";
  fs::create_directories(dir);
  ASSERT_TRUE(ExportPov2((dir + "scene.pov").c_str(), *d));
  // Nothing is written above the scene's folder, whatever path the names held.
  EXPECT_EQ(Listing(top), std::vector<std::string>{"deep"});
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"Scene.tga", "WOOD3.tga", "__.tga", "a_b.tga", "autoexec.tga",
                                                     "caf__.tga", "evil.tga", "noext.tga", "picture.tga",
                                                     "picture2.tga", "sayhi.tga", "scene.pov", "wood.tga", "wood2.tga",
                                                     "x.tga"}));
  const std::vector<std::string> mapped = MappedNames(ReadFile(dir + "scene.pov"));
  // Each texture is mapped once, and each of the two picture bitmaps twice.
  EXPECT_EQ(mapped.size(), std::size(textures) + 2 * 2);
  for (const std::string& name : mapped) EXPECT_TRUE(fs::is_regular_file(dir + name)) << name;

  if (!OnPath("povray")) GTEST_SKIP() << "povray is not installed: the scene is not parsed";
  // -D turns the display off, so povray only renders the 16 x 10 picture, and a parse error shows
  // up as a nonzero exit.
  EXPECT_EQ(RunProgram({"povray", "-D", "+W16", "+H10", "+Iscene.pov", "+Oscene.png"}, dir, dir + "povray.log"), 0)
      << ReadFile(dir + "povray.log");
}

TEST(TexturePictures, APictureThatCannotBeWrittenIsNotMapped) {
  const std::string dir = Scratch("unwritable");
  // A folder with the picture's name makes that picture impossible to write, yet the scene is
  // still exported.
  fs::create_directory(dir + "wood.tga");  // a folder where the picture would go
  const auto d = Fixture();
  ASSERT_TRUE(ExportPov2((dir + "scene.pov").c_str(), *d));
  const std::string scene = ReadFile(dir + "scene.pov");
  EXPECT_EQ(MappedNames(scene),
            (std::vector<std::string>{"stone.tga", "photo.tga", "photo.tga", "stone.tga", "stone.tga"}));
  // The box that would have been mapped carries its colour instead.
  EXPECT_NE(scene.find("// a box \ntriangle { < 0.00000 ,0.00000 ,500.00000 >"), std::string::npos);
  EXPECT_NE(scene.find("pigment { color red 0.00000 green 1.00000 blue 0.00000"), std::string::npos);
}

TEST(TexturePictures, AFailedSceneTakesAwayThePicturesItsExportMade) {
  const std::string dir = Scratch("failed_scene");
  WriteFile(dir + "stone.tga", "the user's own stone");
  // With the scene's path taken by a folder, the export fails. The pictures it made are removed,
  // and the user's own stone.tga is kept.
  fs::create_directory(dir + "scene.pov");  // no scene can be written there
  EXPECT_FALSE(ExportPov2((dir + "scene.pov").c_str(), *Fixture()));
  EXPECT_EQ(platform::LastFileFailure(), dir + "scene.pov: Is a directory");
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"scene.pov", "stone.tga"})) << "nothing new stays";
  EXPECT_EQ(ReadFile(dir + "stone.tga"), "the user's own stone");
}

TEST(ExportFiles, ASecondExportReplacesTheSceneWholeAndKeepsTheFirstPictures) {
  const std::string dir = Scratch("twice");
  auto d = Fixture();
  // All four exporters write into one folder, so their pictures are shared.
  for (const auto& e : kExporters) ASSERT_TRUE(e.run((dir + e.file).c_str(), *d)) << e.name;
  const std::string wood = ReadFile(dir + "wood.tga");

  // A smaller drawing, and the texture's pixels changed since.
  d->Clear();
  d->AddTextureBitmap(2, 1, "wood.gif");
  Fill(*d->TextureBitmapList[1], RGB(9, 9, 9));
  d->AddPoint(1, 2, 3, Material(7, 0.5f, 0, 0), RGB(1, 2, 3));
  for (const auto& e : kExporters) {
    ASSERT_TRUE(e.run((dir + e.file).c_str(), *d)) << e.name;
    TextSink expected;
    e.text(*d, expected);
    EXPECT_EQ(ReadFile(dir + e.file), expected.Text()) << e.name;
  }
  EXPECT_EQ(ReadFile(dir + "wood.tga"), wood);
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"photo.tga", "scene.dat", "scene.qrt", "scene1.pov",
                                                     "scene2.pov", "stone.tga", "wood.tga"}));
}

TEST(ExportFiles, APathOnADriveAsTheDialogGivesItPutsThePicturesBesideTheScene) {
  const std::string drive = Scratch("drive_q");
  fs::create_directories(drive + "Scenes");
  // Drive q is mapped to the scratch folder, and the mapping is cleared before ASSERT, so a failed
  // write cannot leave it set. The path's lower-case "scenes" still finds the folder "Scenes".
  platform::SetDefaultDriveFolder('q', drive);
  const bool written = ExportPov2("q:\\scenes\\room.pov", *Fixture());
  platform::SetDefaultDriveFolder('q', "");
  ASSERT_TRUE(written);
  EXPECT_EQ(Listing(drive), std::vector<std::string>{"Scenes"});
  EXPECT_EQ(Listing(drive + "Scenes"),
            (std::vector<std::string>{"photo.tga", "room.pov", "stone.tga", "wood.tga"}));
}

TEST(ExportFiles, AMissingFolderFailsAndCreatesNothing) {
  const std::string dir = Scratch("nowhere");
  const auto d = Fixture();
  // Each export into a folder that does not exist fails and leaves the scratch folder empty.
  for (const auto& e : kExporters) EXPECT_FALSE(e.run((dir + "missing/" + e.file).c_str(), *d)) << e.name;
  EXPECT_TRUE(Listing(dir).empty());
}

TEST(ExportFiles, AFullDiskKeepsThePreviousFilesAsTheyWere) {
  const std::string dir = Scratch("full");
  const auto small = Fixture();
  for (const auto& e : kExporters) ASSERT_TRUE(e.run((dir + e.file).c_str(), *small)) << e.name;
  std::vector<std::string> before;
  for (const auto& e : kExporters) before.push_back(ReadFile(dir + e.file));

  // Every scene of the big drawing is larger than the disk's 64 KB left,
  // and so is its new picture.
  EXPECT_TRUE(OnAFullDisk(64 * 1024, [&] {
    auto big = Fixture();
    for (int i = 0; i < 2000; ++i) big->AddPoint(i, i, i, Material(0, 0.5f, 0, 0), RGB(1, 2, 3));
    big->AddTextureBitmap(200, 200, "big.gif");
    int failed = 0;
    for (const auto& e : kExporters) failed += !e.run((dir + e.file).c_str(), *big);
    return failed == 4;
  })) << "every export onto the full disk must report its failure";
  // Afterwards every scene is byte for byte what the small drawing wrote, and no big.tga is left.
  for (std::size_t i = 0; i < std::size(kExporters); ++i)
    EXPECT_EQ(ReadFile(dir + kExporters[i].file), before[i]) << kExporters[i].name;
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"photo.tga", "scene.dat", "scene.qrt", "scene1.pov",
                                                     "scene2.pov", "stone.tga", "wood.tga"}))
      << "no partial picture and no half-written scene is left behind";
}

}  // namespace
}  // namespace editor::exports
