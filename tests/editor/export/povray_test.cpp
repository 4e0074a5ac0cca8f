// The POV-Ray 2 export against the real POV-Ray: every example drawing and
// the fixture render, and a lit bol above the centre shows in the upper
// half of the picture, as in trace's.  The scenes and pictures stay in the
// test's folder of the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "editor/export/pov2_export.h"
#include "export_fixture.h"
#include "export_test_support.h"

namespace editor::exports {
namespace {

using namespace testing;

#define REQUIRE_POVRAY() \
  if (!OnPath("povray")) GTEST_SKIP() << "povray is not installed: the exports are not rendered"

// Renders folder/name.pov at 160 x 100 in its folder into name.png; the
// picture as convert reads it.  Fails with POV-Ray's messages.
::testing::AssertionResult Render(const std::string& folder, const std::string& name, Picture& picture) {
  const std::string log = folder + name + ".log";
  const int status =
      RunProgram({"povray", "-D", "+W160", "+H100", "+I" + name + ".pov", "+O" + name + ".png"}, folder, log);
  if (status != 0) return ::testing::AssertionFailure() << name << ": povray exit " << status << "\n" << ReadFile(log);
  if (!ReadWithConvert(folder + name + ".png", picture))
    return ::testing::AssertionFailure() << name << ": no picture in " << folder;
  return ::testing::AssertionSuccess();
}

std::size_t Colours(const Picture& p) {
  std::set<COLORREF> seen;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) seen.insert(RGB(p.At(x, y)[0], p.At(x, y)[1], p.At(x, y)[2]));
  return seen.size();
}

TEST(PovRay, RendersTheExportOfEveryExampleDrawingAndOfTheFixture) {
  REQUIRE_POVRAY();
  std::vector<std::string> drawings;
  for (const auto& e : fs::directory_iterator(std::string(DAXEL_SOURCE_ROOT) + "/resources/examples"))
    if (e.path().extension() == ".3d") drawings.push_back(e.path().string());
  std::sort(drawings.begin(), drawings.end());
  ASSERT_FALSE(drawings.empty());
  const std::string top = Scratch("rendered");
  ASSERT_EQ(Fixture()->Save((top + "fixture.3d").c_str(), 1), 1);
  drawings.push_back(top + "fixture.3d");

  for (const std::string& drawing : drawings) {
    const std::string name = fs::path(drawing).stem().string();
    const std::string folder = top + name + "/";
    fs::create_directories(folder);
    ASSERT_EQ(RunProgram({EXPORT_PROBE, "pov2", drawing, folder + name + ".pov"}), 0) << drawing;
    Picture picture;
    ASSERT_TRUE(Render(folder, name, picture));
    EXPECT_EQ(picture.width, 160);
    EXPECT_EQ(picture.height, 100);
    EXPECT_GT(Colours(picture), 1u) << name << ": a picture of one colour";
  }
}

TEST(PovRay, PicturesNamedOutsideAsciiAreFound) {
  REQUIRE_POVRAY();
  // A picture imported from café.bmp, and a texture from naïve.gif on a
  // bar in front of it.
  auto d = Empty();
  d->AddBitmap(2, 2, Material(0, 1, 0, 0), -50, -50, 100, 50, -50, 100, 50, 50, 100, -50, 50, 100, "caf\xC3\xA9.bmp");
  d->AddTextureBitmap(2, 2, "na\xC3\xAFve.gif");
  for (TBitmapObject* b : {d->BitmapList[1], d->TextureBitmapList[1]})
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y) b->Columns[x][y] = RGB(255, 128 * x, 128 * y);
  d->AddBar(-20, -20, 50, 20, -20, 50, 20, 20, 50, -20, 20, 50, Material(7, 1, 0, 0), RGB(0, 0, 255));
  d->AddLight(0, 0, -400, 10, RGB(255, 255, 255));
  const std::string folder = Scratch("ascii_names");
  ASSERT_TRUE(editor::exports::ExportPov2((folder + "names.pov").c_str(), *d));
  EXPECT_TRUE(fs::is_regular_file(folder + "caf__.tga"));
  EXPECT_TRUE(fs::is_regular_file(folder + "na__ve.tga"));
  const std::string scene = ReadFile(folder + "names.pov");
  EXPECT_TRUE(std::all_of(scene.begin(), scene.end(), [](char c) { return (unsigned char)c < 0x80; }))
      << "the scene's text is ASCII";
  Picture picture;
  ASSERT_TRUE(Render(folder, "names", picture));
  EXPECT_GT(Colours(picture), 2u);
}

TEST(PovRay, ALitBolAboveTheCentreShowsInTheUpperHalf) {
  REQUIRE_POVRAY();
  auto d = Empty();
  d->AddBol(0, -100, 0, 30, Material(0, 1, 0, 0), RGB(255, 255, 255), BOL_WHOLE);
  d->AddLight(0, -100, -400, 10, RGB(255, 255, 255));
  const std::string folder = Scratch("lit_bol");
  ASSERT_TRUE(editor::exports::ExportPov2((folder + "bol.pov").c_str(), *d));
  Picture picture;
  ASSERT_TRUE(Render(folder, "bol", picture));
  long upper = 0, lower = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (p[0] + p[1] + p[2] > 3 * 64) (y < picture.height / 2 ? upper : lower) += 1;
    }
  EXPECT_GT(upper, 10) << "the bol's lit pixels";
  EXPECT_EQ(lower, 0);
}

}  // namespace
}  // namespace editor::exports
