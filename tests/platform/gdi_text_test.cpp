// Contract of TextOut: glyphs in exactly the text colour, the background box
// in the background colour only in OPAQUE mode, the box where the alignment
// puts it, and the extent that GetTextExtent reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gdi_test_support.h"

namespace {

using gdi_test::Canvas;

constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int count = 0;
  void Add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y);
    right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    ++count;
  }
};

// Where each colour lies, and whether any other colour than the three shows.
struct Census {
  explicit Census(const platform::Surface& s) {
    for (int y = 0; y < s.height(); ++y) {
      for (int x = 0; x < s.width(); ++x) {
        const COLORREF c = s.Get(x, y);
        if (c == kRed) red.Add(x, y);
        else if (c == kBlue) blue.Add(x, y);
        else if (c != kGreen) ++others;
      }
    }
  }
  Box red, blue;
  int others = 0;
};

void Prepare(HDC dc, int mode) {
  SetTextColor(dc, kRed);
  SetBkColor(dc, kBlue);
  SetBkMode(dc, mode);
}

TEST(TextOut, OpaqueModeFillsTheExtentBoxAndGlyphsHaveTheTextColour) {
  Canvas canvas(200, 60, kGreen);
  Prepare(canvas.dc, OPAQUE);
  const char text[] = "Modeler :: noname.3d";
  ASSERT_TRUE(TextOut(canvas.dc, 10, 20, text, int(sizeof text - 1)));
  const DWORD extent = GetTextExtent(canvas.dc, text, int(sizeof text - 1));
  const Census census(canvas.surface);
  EXPECT_EQ(census.others, 0) << "no antialiasing: only the two colours";
  ASSERT_GT(census.red.count, 20);
  ASSERT_GT(census.blue.count, 20);
  // Red and blue together fill exactly the extent box at (10, 20).
  EXPECT_EQ(census.red.count + census.blue.count, int(LOWORD(extent)) * int(HIWORD(extent)));
  EXPECT_EQ(std::min(census.red.left, census.blue.left), 10);
  EXPECT_EQ(std::min(census.red.top, census.blue.top), 20);
  EXPECT_EQ(std::max(census.red.right, census.blue.right), 10 + LOWORD(extent));
  EXPECT_EQ(std::max(census.red.bottom, census.blue.bottom), 20 + HIWORD(extent));
}

TEST(TextOut, TransparentModeLeavesTheBackground) {
  Canvas canvas(200, 60, kGreen);
  Prepare(canvas.dc, TRANSPARENT);
  ASSERT_TRUE(TextOut(canvas.dc, 10, 20, "x:12 y:-3 z:10", 14));
  const Census census(canvas.surface);
  EXPECT_EQ(census.others, 0);
  EXPECT_EQ(census.blue.count, 0);
  EXPECT_GT(census.red.count, 20);
}

TEST(TextOut, AlignmentPlacesTheBoxAndUpdateCpAdvancesThePosition) {
  const DWORD extent = [] {
    Canvas probe;
    return GetTextExtent(probe.dc, "Ready", 5);
  }();
  const int w = LOWORD(extent), h = HIWORD(extent);
  ASSERT_GT(w, 10);
  ASSERT_GT(h, 8);
  struct Case {
    UINT align;
    int left, top;
  };
  const Case cases[] = {{TA_LEFT | TA_TOP, 100, 30},
                        {TA_RIGHT | TA_TOP, 100 - w, 30},
                        {TA_CENTER | TA_BOTTOM, 100 - w / 2, 30 - h}};
  for (const Case& c : cases) {
    Canvas canvas(200, 60, kGreen);
    Prepare(canvas.dc, OPAQUE);
    SetTextAlign(canvas.dc, c.align);
    TextOut(canvas.dc, 100, 30, "Ready", 5);
    const Census census(canvas.surface);
    EXPECT_EQ(std::min(census.red.left, census.blue.left), c.left) << c.align;
    EXPECT_EQ(std::min(census.red.top, census.blue.top), c.top) << c.align;
  }

  Canvas canvas(200, 60, kGreen);
  SetTextAlign(canvas.dc, TA_UPDATECP);
  MoveTo(canvas.dc, 7, 3);
  TextOut(canvas.dc, 0, 0, "Ready", 5);
  EXPECT_EQ(GetCurrentPosition(canvas.dc), DWORD(MAKELONG(WORD(7 + w), 3)));
}

TEST(TextOut, StaysUprightUnderLoEnglish) {
  // The box of a top-aligned text runs down the page from the point, as on
  // the screen, although logical y grows upwards.
  Canvas page(300, 300, kGreen);
  platform::SetDCResolution(page.dc, 96, 96, true);
  SetMapMode(page.dc, MM_LOENGLISH);
  Prepare(page.dc, OPAQUE);
  TextOut(page.dc, 100, -100, "tag", 3);
  const Census census(page.surface);
  EXPECT_EQ(std::min(census.red.left, census.blue.left), 96);
  EXPECT_EQ(std::min(census.red.top, census.blue.top), 96);
  TEXTMETRIC metrics{};
  ASSERT_TRUE(GetTextMetrics(page.dc, &metrics));
  EXPECT_GT(metrics.tmHeight, 0);
  EXPECT_GT(metrics.tmAveCharWidth, 0);
}

TEST(TextOut, ReadsUtf8NamesAndStrayBytesAsTheirCharacters) {
  // A host name in UTF-8 ("dessin-é"), the same name in Latin-1, and that
  // name's UTF-8 bytes read one by one as Latin-1 ("dessin-Ã©") must not
  // draw alike: the first two are the same text.
  auto draw = [](const std::string& text) {
    auto canvas = std::make_unique<Canvas>(160, 30, kGreen);
    Prepare(canvas->dc, OPAQUE);
    TextOut(canvas->dc, 4, 4, text.data(), int(text.size()));
    return canvas;
  };
  const std::string utf8 = "dessin-\xC3\xA9", latin1 = "dessin-\xE9", misread = "dessin-\xC3\x83\xC2\xA9";
  const auto shownUtf8 = draw(utf8), shownLatin1 = draw(latin1), shownMisread = draw(misread);
  EXPECT_TRUE(shownUtf8->SameAs(shownLatin1->surface));
  EXPECT_FALSE(shownUtf8->SameAs(shownMisread->surface));
  Canvas probe;
  EXPECT_EQ(GetTextExtent(probe.dc, utf8.data(), int(utf8.size())),
            GetTextExtent(probe.dc, latin1.data(), int(latin1.size())));
}

}  // namespace
