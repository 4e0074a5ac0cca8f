// Options > Save Options and Load Options through the menu: the 116 bytes of
// the defaults packed by hand, a round trip of every value, and files that
// are missing, short, damaged or hostile.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "editor/app/options_file.h"
#include "tests/editor/app/frame_test_support.h"

namespace editor::testing {
namespace {

// Little-endian values packed one by one, independently of the streams.
class Packing {
 public:
  // Values go through unsigned types, so negative numbers are written as two's complement bytes.
  Packing& I16(std::int16_t v) { return Put(std::uint16_t(v), 2); }
  Packing& I32(std::int32_t v) { return Put(std::uint32_t(v), 4); }
  // The double's IEEE bit pattern is written as eight bytes, low byte first.
  Packing& F64(double v) { return Put(std::bit_cast<std::uint64_t>(v), 8); }
  std::vector<unsigned char> bytes;

 private:
  Packing& Put(std::uint64_t v, int size) {
    // Low byte first; e.g. I16(3) appends 03 00 and I32(-1) appends FF FF FF FF.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
};

// The 26 values in the file's order, each as the test names it.
Packing Pack(std::int16_t drawType, std::int16_t zx, std::int16_t zy, std::int16_t xy, std::int16_t word1,
             double real, std::int16_t word2, std::int32_t counter, std::int32_t interval, double tolerance,
             const double (&reals)[6], const std::int32_t (&caps)[4], const std::int16_t (&words)[4],
             std::int32_t light, std::int32_t triangle) {
  Packing p;
  // Byte offsets: draw type 0, the three switches 2, 4 and 6, word 8, real 10, word 18, counter
  // 20, interval 24, tolerance 28, the six reals 36, the four capacities 84.
  p.I16(drawType).I16(zx).I16(zy).I16(xy).I16(word1).F64(real).I16(word2).I32(counter).I32(interval).F64(tolerance);
  for (double r : reals) p.F64(r);
  for (std::int32_t c : caps) p.I32(c);
  // The reserved words go out as 0, 1, 3, 2, at bytes 100 to 107; the light and triangle
  // capacities follow at 108 and 112, 116 bytes in all.
  p.I16(words[0]).I16(words[1]).I16(words[3]).I16(words[2]);
  p.I32(light).I32(triangle);
  return p;
}

class Options : public EditorTest {
 protected:
  void SetUp() override {
    // The options file is removed before and after every test, so no test loads a file that
    // another one saved.
    fs::remove_all(app::kOptionsFileName);
    EditorTest::SetUp();
  }
  void TearDown() override {
    EditorTest::TearDown();
    fs::remove_all(app::kOptionsFileName);
  }
  // Writes the given bytes unchanged to the options file's path.
  static void Write(const std::vector<unsigned char>& bytes) {
    std::ofstream(app::kOptionsFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
};

// Members compared by value: padding bytes play no part.
bool Same(const TOptions& a, const TOptions& b) {
  // Doubles are compared bit for bit, so a NaN equals the same NaN, and 0 and -0 differ.
  const auto eq = [](double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
  bool same = a.DrawType == b.DrawType && a.ZXTurning == b.ZXTurning && a.ZYTurning == b.ZYTurning &&
              a.XYTurning == b.XYTurning && a.ReservedWord1 == b.ReservedWord1 && eq(a.ReservedReal, b.ReservedReal) &&
              a.ReservedWord2 == b.ReservedWord2 && a.AutosaveCounter == b.AutosaveCounter &&
              a.AutosaveInterval == b.AutosaveInterval && eq(a.PickTolerance, b.PickTolerance) &&
              std::strcmp(a.DrawingName, b.DrawingName) == 0 &&
              std::strcmp(a.ProgramsDirectory, b.ProgramsDirectory) == 0 &&
              std::strcmp(a.DrawingsDirectory, b.DrawingsDirectory) == 0 &&
              std::strcmp(a.PovDirectory, b.PovDirectory) == 0 && a.PointCapacity == b.PointCapacity &&
              a.BarCapacity == b.BarCapacity && a.LinesCapacity == b.LinesCapacity && a.RectCapacity == b.RectCapacity &&
              a.BitmapCapacity == b.BitmapCapacity && a.BoxCapacity == b.BoxCapacity &&
              a.SolidBoxCapacity == b.SolidBoxCapacity && a.BolCapacity == b.BolCapacity &&
              a.TagCapacity == b.TagCapacity && a.LightCapacity == b.LightCapacity &&
              a.TriangleCapacity == b.TriangleCapacity && a.DiscCapacity == b.DiscCapacity &&
              a.TextureBitmapCapacity == b.TextureBitmapCapacity;
  for (int i = 0; i < 6; ++i) same = same && eq(a.ReservedReals[i], b.ReservedReals[i]);
  for (int i = 0; i < 4; ++i) same = same && a.ReservedWords[i] == b.ReservedWords[i];
  return same;
}

// The six reserved reals as saved after start.
const double kDefaultReals[6] = {200.0, -500.0, 100.0, -100.0, 100.0, -100.0};

TEST_F(Options, SaveAfterStartWritesTheDefaultsIn116Bytes) {
  ASSERT_TRUE(Choose(CM_SAVEOPTIONS));
  const Packing expected =
      Pack(3, 0, 0, 0, 1, 10.0, 0, 0, 100000, 10.0, kDefaultReals, {5325, 6500, 3325, 3325}, {0, 0, 0, 0}, 3325, 6000);
  ASSERT_EQ(expected.bytes.size(), 116u);
  EXPECT_EQ(Bytes(app::kOptionsFileName), expected.bytes);
  EXPECT_EQ(Field(1), "Ready 1");  // no status text
  // The third group of words goes out in its odd order.
  frame()->Options.ReservedWords[0] = 1;
  frame()->Options.ReservedWords[1] = 2;
  frame()->Options.ReservedWords[2] = 3;
  frame()->Options.ReservedWords[3] = 4;
  ASSERT_TRUE(Choose(CM_SAVEOPTIONS));
  const auto bytes = Bytes(app::kOptionsFileName);
  // Words 1, 2, 3, 4 come out as 1, 2, 4, 3, the last two swapped.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 100, bytes.begin() + 108),
            (std::vector<unsigned char>{1, 0, 2, 0, 4, 0, 3, 0}));
}

TEST_F(Options, LoadGivesBackWhatSaveWroteAndNothingElse) {
  TOptions& o = frame()->Options;
  // Every value the file holds is set to something other than its default.
  o.DrawType = DRAW_DISC;
  o.ZXTurning = 1;
  o.XYTurning = 1;
  o.ReservedWord1 = -7;
  o.ReservedReal = -0.125;
  o.ReservedWord2 = 32767;
  o.AutosaveCounter = 1234;
  o.AutosaveInterval = 5000;
  o.PickTolerance = 2.5;
  for (int i = 0; i < 6; ++i) o.ReservedReals[i] = i * 1.5 - 3;
  o.PointCapacity = 11, o.BarCapacity = 12, o.LinesCapacity = 13, o.RectCapacity = 14;
  o.LightCapacity = 15, o.TriangleCapacity = 16;
  for (int i = 0; i < 4; ++i) o.ReservedWords[i] = std::int16_t(-100 - i);
  ASSERT_TRUE(Choose(CM_SAVEOPTIONS));
  const TOptions saved = o;

  // Back to the defaults, with the values the file does not hold changed.
  app.reset();
  Start();
  TOptions changed = frame()->Options;
  // Values outside the file are changed after the restart, to show that the load leaves them
  // alone.
  std::strcpy(changed.DrawingName, "other.3d");
  std::strcpy(changed.PovDirectory, "e:\\pov");
  changed.BitmapCapacity = 77;
  changed.DiscCapacity = 78;
  frame()->Options = changed;
  TOptions& fresh = frame()->Options;
  // The expected record: the saved values for all the file holds, the changed record's values for
  // all it does not.
  TOptions expected = saved;
  std::strcpy(expected.DrawingName, "other.3d");
  std::strcpy(expected.ProgramsDirectory, changed.ProgramsDirectory);
  std::strcpy(expected.DrawingsDirectory, changed.DrawingsDirectory);
  std::strcpy(expected.PovDirectory, "e:\\pov");
  expected.BitmapCapacity = 77;
  expected.DiscCapacity = 78;
  expected.BoxCapacity = changed.BoxCapacity;
  expected.SolidBoxCapacity = changed.SolidBoxCapacity;
  expected.BolCapacity = changed.BolCapacity;
  expected.TagCapacity = changed.TagCapacity;
  expected.TextureBitmapCapacity = changed.TextureBitmapCapacity;
  // The load redraws the perspective view: a bar appears.
  drawing().AddBar(-40, -40, 0, 40, -40, 0, 40, 40, 0, -40, 40, 0, {}, RGB(255, 255, 255));
  const platform::Surface before = ClientPicture(view().HWindow);
  ASSERT_TRUE(Choose(CM_LOADOPTIONS));
  EXPECT_TRUE(Same(fresh, expected));
  EXPECT_GT(Differences(ClientPicture(view().HWindow), before), 0);
  // The counter goes on from the saved value.
  fresh.XYTurning = fresh.ZXTurning = 0;
  AdvanceTime(100);
  // After 100 of test time the counter reads 1235, one past the saved 1234: the load took the
  // counter over rather than restarting it.
  EXPECT_EQ(fresh.AutosaveCounter, 1235);
}

TEST_F(Options, MissingShortAndHostileFilesKeepWhatTheyCannotGive) {
  const double reals[6] = {1, 2, 3, 4, 5, 6};
  const std::int32_t caps[4] = {21, 22, 23, 24};
  const std::int16_t words[4] = {31, 32, 33, 34};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The good file: every one of its values differs from the defaults.
  const auto good = [&] { return Pack(DRAW_TAG, 1, 1, 1, 9, 8.5, 7, 40, 50, 6.5, reals, caps, words, 25, 26); };
  // What each case changes of the good file, and what the record then holds
  // against the defaults.
  struct Case {
    const char* name;
    std::function<std::vector<unsigned char>()> file;  // empty: no file at all
    std::function<void(TOptions&)> expect;
  };
  const auto all = [&](TOptions& o) {
    o.DrawType = DRAW_TAG, o.ZXTurning = o.ZYTurning = o.XYTurning = 1, o.ReservedWord1 = 9, o.ReservedReal = 8.5;
    o.ReservedWord2 = 7, o.AutosaveCounter = 40, o.AutosaveInterval = 50, o.PickTolerance = 6.5;
    std::copy(std::begin(reals), std::end(reals), o.ReservedReals);
    o.PointCapacity = 21, o.BarCapacity = 22, o.LinesCapacity = 23, o.RectCapacity = 24;
    std::copy(std::begin(words), std::end(words), o.ReservedWords);
    o.LightCapacity = 25, o.TriangleCapacity = 26;
  };
  // The good file cut to the given number of bytes.
  const auto cut = [&](std::size_t size) {
    return [=] {
      auto bytes = good().bytes;
      bytes.resize(size);
      return bytes;
    };
  };
  // The good file with the packed value copied over it at the given byte offset.
  const auto with = [&](std::size_t at, Packing value) {
    return [=] {
      auto bytes = good().bytes;
      std::copy(value.bytes.begin(), value.bytes.end(), bytes.begin() + std::ptrdiff_t(at));
      return bytes;
    };
  };
  // The whole file but one value, which keeps its default.
  const auto except = [&](std::function<void(TOptions&)> keep) {
    return [=](TOptions& o) {
      all(o);
      keep(o);
    };
  };
  const std::vector<Case> cases = {
      {"no file", nullptr, [](TOptions&) {}},
      {"empty", cut(0), [](TOptions&) {}},
      {"whole", [&] { return good().bytes; }, all},
      {"one byte", cut(1), [](TOptions&) {}},
      {"the draw type and half a switch", cut(3), [](TOptions& o) { o.DrawType = DRAW_TAG; }},
      {"up to the middle of the reserved real", cut(14),
       [](TOptions& o) { o.DrawType = DRAW_TAG, o.ZXTurning = o.ZYTurning = o.XYTurning = 1, o.ReservedWord1 = 9; }},
      {"all but the last byte", cut(115),
       [&](TOptions& o) {
         // The file lacks only the last byte of the triangle capacity, so that capacity alone
         // keeps its default and all others are read.
         const std::int32_t triangle = o.TriangleCapacity;
         all(o);
         o.TriangleCapacity = triangle;
       }},
      {"draw type 99", with(0, Packing().I16(99)), except([](TOptions& o) { o.DrawType = 3; })},
      {"draw type 5", with(0, Packing().I16(5)), except([](TOptions& o) { o.DrawType = 3; })},
      {"a switch of 2", with(4, Packing().I16(2)), except([](TOptions& o) { o.ZYTurning = 0; })},
      {"interval 0", with(24, Packing().I32(0)),
       // 40 counts towards no interval of 40 or less: it starts again.
       except([](TOptions& o) { o.AutosaveInterval = 100000; })},
      {"a counter the interval never meets", with(20, Packing().I32(50)),
       except([](TOptions& o) { o.AutosaveCounter = 0; })},
      {"a negative counter", with(20, Packing().I32(-1)), except([](TOptions& o) { o.AutosaveCounter = 0; })},
      {"a NaN tolerance", with(28, Packing().F64(nan)), except([](TOptions& o) { o.PickTolerance = 10.0; })},
      {"an infinite tolerance", with(28, Packing().F64(inf)), except([](TOptions& o) { o.PickTolerance = 10.0; })},
      {"a tolerance of 40000", with(28, Packing().F64(40000)), except([](TOptions& o) { o.PickTolerance = 10.0; })},
      {"a tolerance of 0", with(28, Packing().F64(0)), except([](TOptions& o) { o.PickTolerance = 10.0; })},
      {"a negative capacity", with(88, Packing().I32(-5)), except([](TOptions& o) { o.BarCapacity = 6500; })},
      {"a NaN reserved real is only kept for the file", with(10, Packing().F64(nan)),
       [&](TOptions& o) {
         // The NaN is taken as it is; Same compares its bits.
         all(o);
         o.ReservedReal = nan;
       }},
      {"trailing bytes", [&] {
         auto bytes = good().bytes;
         // Bytes past the 116 of the record are ignored.
         bytes.resize(200, 0xFF);
         return bytes;
       },
       all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh application, so its expected record is the defaults plus the
    // case's changes.
    app.reset();
    Start();
    // Removed again after the start, so the "no file" case really has none.
    fs::remove_all(app::kOptionsFileName);
    if (c.file) Write(c.file());
    TOptions expected = frame()->Options;
    c.expect(expected);
    ASSERT_TRUE(Choose(CM_LOADOPTIONS));
    EXPECT_TRUE(Same(frame()->Options, expected));
  }
  // A directory in the file's place reads as no file.
  fs::remove_all(app::kOptionsFileName);
  // A directory stands in the options file's place.
  fs::create_directory(app::kOptionsFileName);
  const TOptions before = frame()->Options;
  ASSERT_TRUE(Choose(CM_LOADOPTIONS));
  EXPECT_TRUE(Same(frame()->Options, before));
}

TEST_F(Options, AFileThatCannotBeWrittenIsReportedAndLeftAlone) {
  // A directory at the file's path makes the save fail.
  fs::create_directory(app::kOptionsFileName);
  ASSERT_TRUE(Choose(CM_SAVEOPTIONS));
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\n\nCould not save options\ndaxel.ini: Is a directory");
  EXPECT_EQ(boxes[0].caption, "Error");
  // After the failed save the directory is still there, not replaced by a file.
  EXPECT_TRUE(fs::is_directory(app::kOptionsFileName));
}

}  // namespace
}  // namespace editor::testing
