// The scene texts of the four languages: the fixture drawing against its
// expected files, the rules on small drawings, and the test-only probe.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "editor/export/pov05_export.h"
#include "editor/export/pov1_export.h"
#include "editor/export/pov2_export.h"
#include "editor/export/qrt_export.h"
#include "export_fixture.h"
#include "export_test_support.h"
#include "scene/drawing_file.h"
#include "testing/modal_responder.h"

namespace editor::exports {
namespace {

using namespace testing;

enum class Language { Pov05, Pov1, Pov2, Qrt };

const struct {
  Language language;
  const char* probeName;
  const char* expected;  // the fixture's expected file
} kLanguages[] = {
    {Language::Pov05, "pov05", "fixture.dat"},
    {Language::Pov1, "pov1", "fixture_pov1.pov"},
    {Language::Pov2, "pov2", "fixture_pov2.pov"},
    {Language::Qrt, "qrt", "fixture.qrt"},
};

// Gives the probe name of a language for failure messages; "?" would appear only for a Language
// missing from kLanguages.
const char* Name(Language l) {
  for (const auto& k : kLanguages)
    if (k.language == l) return k.probeName;
  return "?";
}

// The text of one export; POV-Ray 2 names the pictures as an export into
// an empty folder would.
std::string Text(Language language, const TDrawing& d) {
  // The exporters write into this in-memory sink, so these tests compare texts without touching
  // the disk.
  TextSink out;
  switch (language) {
    case Language::Pov05: ExportPov05(d, out); break;
    case Language::Pov1: ExportPov1(d, out); break;
    // POV-Ray 2 alone also takes the picture names that Pov2PictureNames derives from the drawing,
    // so its text names each bitmap as the picture file written beside the scene.
    case Language::Pov2: ExportPov2(d, Pov2PictureNames(d), out); break;
    case Language::Qrt: ExportQrt(d, out); break;
  }
  return out.Text();
}

std::string Expected(const char* name) { return ReadFile(std::string(DAXEL_FIXTURES) + "/" + name); }

// Equal texts, or a failure naming the first line that differs, with the
// whole text left beside the test as <name>.out.
::testing::AssertionResult SameText(const std::string& name, const std::string& expected, const std::string& actual) {
  // On equality nothing is written; otherwise the actual text goes to <name>.out in the test's
  // working directory before the first differing line is sought.
  if (expected == actual) return ::testing::AssertionSuccess();
  WriteFile(name + ".out", actual);
  std::size_t at = 0, line = 1;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) line += expected[at++] == '\n';
  // Cuts out the line that holds offset at in either text, from just after the previous line feed
  // to the next one; with at = 2 above, rfind from 1 finds the feed at 1, so the lines shown are
  // "b" and "c".
  auto lineAt = [at](const std::string& s) {
    // At offset 0 there is no earlier byte to search from, so the line starts at 0.
    const std::size_t feed = at ? s.rfind('\n', at - 1) : std::string::npos;
    const std::size_t begin = feed == std::string::npos ? 0 : feed + 1;
    return s.substr(begin, s.find('\n', begin) - begin);
  };
  return ::testing::AssertionFailure() << name << " differs at line " << line << ":\n  expected: " << lineAt(expected)
                                       << "\n  written:  " << lineAt(actual) << "\n(whole text in " << name << ".out)";
}

// Every language is exported from the same in-memory fixture and compared byte for byte, and no
// carriage return may appear anywhere.
TEST(ExportText, TheFixtureInEveryLanguageMatchesItsExpectedFile) {
  const auto d = Fixture();
  for (const auto& k : kLanguages) {
    const std::string text = Text(k.language, *d);
    EXPECT_TRUE(SameText(k.expected, Expected(k.expected), text));
    EXPECT_EQ(text.find('\r'), std::string::npos) << k.expected << ": lines end in a line feed alone";
  }
}

// Saves the fixture as a .3d file and runs the probe on it, so loading is part of the path and the
// result must still match the in-memory expected files.
TEST(ExportText, TheProbeWritesWhatTheExportersWriteForALoadedDrawing) {
  // Through the .3d file, as the commands see a drawing.
  const std::string dir = Scratch("probe");
  ASSERT_EQ(Fixture()->Save((dir + "fixture.3d").c_str(), 1), 1);
  for (const auto& k : kLanguages) {
    const std::string out = dir + k.expected;
    // EXPORT_PROBE is the probe program's path, and exit status 0 means the scene was written.
    ASSERT_EQ(RunProgram({EXPORT_PROBE, k.probeName, dir + "fixture.3d", out}), 0) << k.probeName;
    EXPECT_TRUE(SameText(k.expected, Expected(k.expected), ReadFile(out)));
  }
  // A drawing that does not load gives status 1 and an unknown language gives 3, and neither run
  // may leave an output file behind.
  EXPECT_EQ(RunProgram({EXPORT_PROBE, "pov2", dir + "missing.3d", dir + "x.pov"}), 1);
  EXPECT_EQ(RunProgram({EXPORT_PROBE, "pov3", dir + "fixture.3d", dir + "x.pov"}), 3);
  EXPECT_FALSE(fs::exists(dir + "x.pov"));
}

// The header each language writes before any object (POV-Ray 2 without
// walls).
std::string HeaderOf(Language l) { return Text(l, *Empty()); }

// One case of the rules: a drawing, the language, and what its text must be
// (whole: the header and then body) or hold (part).
struct RuleCase {
  // Shown in every failure message, since one test runs all cases.
  const char* name;
  Language language;
  std::function<void(TDrawing&)> build;
  // Also compared as a whole when part and absent are both empty, so a case with all three empty
  // requires nothing at all after the header.
  std::string body;     // expected text after the header, when not empty
  std::string part;     // expected to occur in the text, when not empty
  std::string absent;   // expected nowhere in the text, when not empty
};

// Keeps the diffusity at 0.5 and puts the texture last, so most cases need only refraction and
// reflection or nothing.
TAttributes M(float refraction = 0, float reflection = 0, std::int16_t texture = 0) {
  return Material(texture, 0.5f, refraction, reflection);
}

// What POV-Ray 0.5 writes for RedTriangle with refraction 0; as in every case here, z 0 comes out
// as 500, so a lamp at z 3 shows 503 and a point at z 30 shows 530.
const std::string kPov05Triangle =
    "object\n"
    "   triangle < 0.00000 0.00000 500.00000 >\n"
    "\t         <10.00000 0.00000 500.00000 >\n"
    "\t         < 0.00000 10.00000 500.00000 >\n"
    " end_triangle\n"
    "   texture\n"
    "      colour red 1.00000 green 0.00000 blue 0.00000\n"
    "\t   IOR 1.5\n"
    "      REFRACTION  0.00000\n"
    "      REFLECTION  0.90000\n"
    "      SPECULAR 0.9\n"
    "   end_texture\n"
    "   colour red 1.00000 green 0.00000 blue 0.00000 \nend_object\n\n";

// Derives the POV-Ray 1 form from the 0.5 text: the 7 characters of "object\n" become "object
// {\n", "<10." gains a space after "<", and the closing " \nend_object\n\n" becomes " \n}\n\n".
std::string Pov1Triangle() {
  std::string t = kPov05Triangle;
  t.replace(0, 7, "object {\n");
  t.replace(t.find("<10."), 1, "< ");
  t.replace(t.find(" \nend_object\n\n"), std::string::npos, " \n}\n\n");
  return t;
}

// Reflection is fixed at 0.9 so that refraction alone decides whether the alpha and IOR lines of
// the refracting case appear.
void RedTriangle(TDrawing& d, float refraction) {
  d.AddTriangle(0, 0, 0, 10, 0, 0, 0, 10, 0, M(refraction, 0.9f), RGB(255, 0, 0));
}

// The lamp of radius 20 at z 3; the POV-Ray 1 case expects this same 0.5 text.
const std::string kPov05Lamp =
    "// a lamp \n"
    "object\n"
    "   sphere <0.0 0.0 0.0> 20.00000 end_sphere\n"
    "   translate < 1.00000 2.00000 503.00000 >\n"
    "   texture\n"
    "      colour red 1.00000 green 1.00000 blue 1.00000\n"
    "\t   ambient 1.0\n"
    "\t   diffuse 0.0\n"
    "   end_texture\n"
    "   colour red 1.00000 green 1.00000 blue 1.00000\n"
    "   light_source\n"
    "end_object\n\n";

// A point at (10, 20, 30) becomes a 3 by 3 parallelogram at z 530, with its green colour in both
// amb and diff.
const std::string kQrtGreenPoint =
    "// a point \n"
    "PARALLELOGRAM (loc = (10.00000,20.00000,530.00000)\n"
    "       v1 = (0.00000,3.00000,0.00000)\n"
    "       v2 = (3.00000,0.00000,0.00000)\n"
    "   amb = (0.00000,1.00000,0.00000)\n"
    "   diff = (0.00000,1.00000,0.00000)\n"
    "   index=1.00000\n"
    "   mirror = (0.00000,0.00000,0.00000)\n"
    ")\n";

// The floor plane sits at y -250, and its grey of 128 is written as 128/255 = 0.50196.
std::string Pov2FloorOnly() {
  return "// the floor \n"
         "plane { y, -250\n"
         "\n      pigment { color red 0.50196 green 0.50196 blue 0.50196 \n"
         "\n      }\n"
         "        finish {\n"
         "\t\tspecular 1\n"
         "           ambient 0.00000\n"
         "           reflection 0.00000\n"
         "           diffuse 0.50000\n      } }\n\n";
}

// Built once on first use; each case's build adds its objects to a fresh empty drawing.
const std::vector<RuleCase>& RuleCases() {
  static const std::vector<RuleCase> cases = {
      {"0.5 triangle, reflecting", Language::Pov05, [](TDrawing& d) { RedTriangle(d, 0); },
       "// a bar \n" + kPov05Triangle, "", ""},
      {"0.5 triangle, refracting", Language::Pov05, [](TDrawing& d) { RedTriangle(d, 0.5f); }, "",
       "blue 0.00000\n      alpha 0.5\t   IOR 1.5\n      REFRACTION  0.50000\n", ""},
      {"1 triangle", Language::Pov1, [](TDrawing& d) { RedTriangle(d, 0); }, "// a bar \n" + Pov1Triangle(), "", ""},
      {"0.5 bar: second triangle C0 C3 C2", Language::Pov05,
       [](TDrawing& d) { d.AddBar(1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, M(), 0); }, "",
       "object\n   triangle < 1.00000 0.00000 500.00000 >\n\t         <4.00000 0.00000 500.00000 >\n\t         < "
       "3.00000 0.00000 500.00000 >\n",
       ""},
      {"1 bar: second triangle C2 C3 C0", Language::Pov1,
       [](TDrawing& d) { d.AddBar(1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, M(), 0); }, "",
       "object {\n   triangle < 3.00000 0.00000 500.00000 >\n\t         < 4.00000 0.00000 500.00000 >\n\t         < "
       "1.00000 0.00000 500.00000 >\n",
       ""},
      {"0.5 lamp", Language::Pov05, [](TDrawing& d) { d.AddLight(1, 2, 3, 20, RGB(255, 255, 255)); }, kPov05Lamp, "",
       ""},
      {"1 lamp as in 0.5", Language::Pov1, [](TDrawing& d) { d.AddLight(1, 2, 3, 20, RGB(255, 255, 255)); },
       kPov05Lamp, "", ""},
      {"POV point strip at the origin", Language::Pov2, [](TDrawing& d) { d.AddPoint(0, 0, 0, M(), 0); }, "",
       "triangle { < 0.00000 ,0.00000 ,500.00000 >\n\t    < 3.00000 ,0.00000 ,500.00000 >\n\t    < 3.00000 ,3.00000 "
       ",500.00000 >\n",
       ""},
      {"2 floor alone", Language::Pov2,
       [](TDrawing& d) {
         d.Walls.UseFloor = 1;
         d.Walls.FloorColor = RGB(128, 128, 128);
         d.Walls.FloorAttributes = M();
       },
       Pov2FloorOnly(), "", ""},
      {"2 bol centre with commas", Language::Pov2,
       [](TDrawing& d) { d.AddBol(1, -2, 3, 10, M(), 0, BOL_WHOLE); }, "",
       "// a bol \nsphere { < 1.00000 ,-2.00000 ,503.00000 > , 10.00000\n\n      pigment {", ""},
      {"2 texture 7 maps wood.tga", Language::Pov2,
       [](TDrawing& d) {
         // With one texture bitmap, texture 7 must map the picture under its .tga name, and the
         // plain colour must be absent.
         d.AddTextureBitmap(1, 1, "wood.gif");
         d.AddTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0, M(0, 0, 7), RGB(1, 2, 3));
       },
       "", "\n\n      pigment { \n\t         image_map {\n\t               tga \"wood.tga\"\n", "color red"},
      {"2 texture 8 beyond the one bitmap", Language::Pov2,
       [](TDrawing& d) {
         // Texture 8 has no second bitmap to refer to here, so the object's own red colour is
         // expected and no image_map.
         d.AddTextureBitmap(1, 1, "wood.gif");
         d.AddTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0, M(0, 0, 8), RGB(255, 0, 0));
       },
       "", "pigment { color red 1.00000 green 0.00000 blue 0.00000 \n", "image_map"},
      {"2 texture of a bitmap without pixels", Language::Pov2,
       [](TDrawing& d) {
         // A texture bitmap of 0 by 0 pixels with an empty name is not mapped; the colour is
         // written instead.
         d.AddTextureBitmap(0, 0, "");
         d.AddTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0, M(0, 0, 7), RGB(255, 0, 0));
       },
       "", "pigment { color red 1.00000", "image_map"},
      {"QRT green point", Language::Qrt, [](TDrawing& d) { d.AddPoint(10, 20, 30, M(), RGB(0, 255, 0)); },
       kQrtGreenPoint, "", ""},
      {"QRT line strip", Language::Qrt, [](TDrawing& d) { d.AddLines(0, 0, 0, 100, 0, 0, M(), RGB(0, 0, 255)); },
       "",
       "       v1 = (3.00000,3.00000,0.00000)\n       v2 = (100.00000,0.00000,0.00000)\n"
       "   amb = (0.00000,0.00000,1.00000)\n",
       ""},
      {"QRT lamp", Language::Qrt, [](TDrawing& d) { d.AddLight(0, 0, 0, 10, 0); },
       "\nLAMP (     loc    = (0.00000,0.00000,500.00000 ),\n\t  dist   = 15.00000\n"
       "     radius = 10.00000\n    )\n",
       "",
       ""},
      {"QRT bol without refraction", Language::Qrt,
       [](TDrawing& d) { d.AddBol(0, 0, 0, 1, M(0, 0.5f), RGB(255, 255, 255), BOL_WHOLE); }, "",
       "   amb = (0.00000,0.00000,0.00000)\n   diff = (0.00000,0.00000,0.00000)\n   index=1.00000\n   mirror = "
       "(0.50000,0.50000,0.50000)\n)\n",
       ""},
      {"QRT ignores triangles, tags, discs and bitmaps", Language::Qrt,
       [](TDrawing& d) {
         // None of these five objects may yield any QRT text, so the body after the header must be
         // empty.
         RedTriangle(d, 0);
         d.AddTag(0, 0, 0, "t");
         d.AddDisc(0, 0, 0, 1, M(), 0, 0, 0, 1);
         d.AddTextureBitmap(1, 1, "a.gif");
         d.AddBitmap(1, 1, M(), 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "a.gif");
       },
       "", "", ""},
      {"a coordinate of 1e300 in full", Language::Pov05,
       [](TDrawing& d) { d.AddBol(1e300, 0, 0, 1, M(), 0, BOL_WHOLE); }, "",
       // The exact value of the double nearest 1e300: 301 digits.
       "   sphere < 10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713750804"
       "478640437044438328838781769425232353604305756447921847867069828483872009265758037378302337947880900593689"
       "53234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160"
       ".00000 0.00000 "
       "500.00000 > 1.00000 end_sphere\n",
       ""},
      {"not a number and infinity as 0", Language::Qrt,
       [](TDrawing& d) {
         // Not-a-number and infinite coordinates, an infinite negative radius and a not-a-number
         // refraction must all come out as 0, with "nan" nowhere in the text.
         d.AddBol(std::nan(""), std::numeric_limits<double>::infinity(), 0, -std::numeric_limits<double>::infinity(),
                  M(std::nanf("")), RGB(255, 0, 0), BOL_WHOLE);
       },
       "", "SPHERE (loc = (0.00000,0.00000,500.00000 )\n           radius = 0.00000\n   amb = (0.00000,", "nan"},
  };
  return cases;
}

// The header is the text of an empty drawing in the same language and must begin every case's
// text, so only what follows it is checked.
TEST(ExportText, TheRulesOnSmallDrawings) {
  for (const RuleCase& c : RuleCases()) {
    auto d = Empty();
    c.build(*d);
    const std::string text = Text(c.language, *d);
    const std::string header = HeaderOf(c.language);
    // ASSERT inside the loop ends the whole test at the first case whose header differs, leaving
    // the later cases unchecked.
    ASSERT_EQ(text.compare(0, header.size(), header), 0) << c.name << ": the header first";
    const std::string body = text.substr(header.size());
    if (!c.body.empty() || (c.part.empty() && c.absent.empty())) {
      EXPECT_EQ(body, c.body) << c.name;
    }
    if (!c.part.empty()) {
      EXPECT_NE(body.find(c.part), std::string::npos) << c.name << ":\n" << body;
    }
    if (!c.absent.empty()) {
      EXPECT_EQ(body.find(c.absent), std::string::npos) << c.name << ":\n" << body;
    }
  }
}

// Enables all five walls and expects their planes in a fixed order at fixed positions; the left
// wall at x -250 keeps its own colour.
TEST(ExportText, TheWallsComeInTheirOrderAtFixedPlanes) {
  auto d = Empty();
  TWalls& w = d->Walls;
  w.UseFloor = w.UseBack = w.UseSky = w.UseLeft = w.UseRight = 1;
  // Shows that any nonzero value, not just 1, enables a wall.
  w.UseSky = 2;  // any value but 0 enables a wall
  w.LeftColor = RGB(255, 0, 0);
  const std::string text = Text(Language::Pov2, *d);
  std::string planes;
  for (std::size_t at = text.find("plane {"); at != std::string::npos; at = text.find("plane {", at + 1))
    planes += text.substr(at, text.find('\n', at) - at) + ";";
  EXPECT_EQ(planes, "plane { z, 1500;plane { x, 250;plane { x, -250;plane { y, 250;plane { y, -250;");
  EXPECT_NE(text.find("// the leftwall \nplane { x, -250\n\n      pigment { color red 1.00000 green 0.00000"),
            std::string::npos);
  // Turning one wall off must drop its whole text, comment included.
  w.UseRight = 0;
  EXPECT_EQ(Text(Language::Pov2, *d).find("rightwall"), std::string::npos);
}

// Unselecting the selected rect, making the half bol whole and selecting every line must leave
// each language's text unchanged, so neither selection nor the half bol type reaches the output.
TEST(ExportText, EveryObjectIsWrittenWhateverItsSelectionAndHalfBolsAreWhole) {
  for (const auto& k : kLanguages) {
    auto fixture = Fixture();
    const std::string as = Text(k.language, *fixture);
    fixture->RectList[1]->Selected = 0;
    fixture->BolList[1]->BolType = BOL_WHOLE;
    // The object lists are indexed from 1 up to their count, as the fixture's RectList[1] and
    // BolList[1] also show.
    for (std::int32_t i = 1; i <= fixture->LinesCount; ++i) fixture->LinesList[i]->Selected = 1;
    EXPECT_EQ(Text(k.language, *fixture), as) << Name(k.language);
  }
}

TEST(ExportText, NothingButTheHeaderForAnEmptyDrawingOrOneOfTagsAndDiscs) {
  for (const auto& k : kLanguages) {
    auto d = Empty();
    // Tags and discs are dropped by every language, so a drawing of only these gives just the
    // header.
    d->AddTag(1, 2, 3, "tag");
    d->AddDisc(1, 2, 3, 4, M(), 0, 0, 0, 1);
    EXPECT_EQ(Text(k.language, *d), HeaderOf(k.language)) << Name(k.language);
  }
  // The expected files begin with the header, up to their first object.
  const struct {
    Language language;
    const char* file;
    const char* first;
  } starts[] = {{Language::Pov05, "fixture.dat", "// a line"},
                {Language::Pov1, "fixture_pov1.pov", "// a line"},
                {Language::Pov2, "fixture_pov2.pov", "// the backwall"},
                {Language::Qrt, "fixture.qrt", "\nLAMP"}};
  // Each expected file must begin with its language's header up to its first object; the QRT
  // file's first text after the header is the lamp, although the fixture adds its lamp late.
  for (const auto& s : starts) {
    const std::string expected = Expected(s.file);
    EXPECT_EQ(HeaderOf(s.language), expected.substr(0, expected.find(s.first))) << s.file;
  }
}

}  // namespace
}  // namespace editor::exports
