// Options > Memory info... and Options > Drawing statistics...: the figures
// they show for drawings of known sizes, large sums included.
#include "dialog_test_support.h"
#include "editor/dialogs/memory_dialog.h"
#include "winapi/memory.h"

namespace editor::testing {
namespace {

class Reports : public DialogsTest {
 protected:
  // Opens Memory info, reads the used figure and closes with OK. The value Run returns must equal
  // "SD_Memory", so if another dialog opens the calling test fails here too.
  std::string UsedShown() {
    std::string used;
    EXPECT_EQ(Run(CM_MEMORYINFO, [&](HWND d) {
                used = TextOf(d, IDC_MEMORY_USED);
                Click(d, IDOK);
              }),
              "SD_Memory");
    return used;
  }
};

TEST_F(Reports, TheMemoryDialogShowsTheFreeMemoryTheModeAndWhatTheDrawingTakes) {
  // Every field is read inside the script, while the dialog is still open. After Compact the free
  // figure can change, so only its " Kb" ending is checked.
  std::string free, mode, used, afterCompacting;
  Run(CM_MEMORYINFO, [&](HWND d) {
    free = TextOf(d, IDC_MEMORY_FREE);
    mode = TextOf(d, IDC_MEMORY_MODE);
    used = TextOf(d, IDC_MEMORY_USED);
    Click(d, IDC_MEMORY_COMPACT);
    afterCompacting = TextOf(d, IDC_MEMORY_FREE);
    Click(d, IDCANCEL);
  });
  // Free memory is GetFreeSpace(0) in whole kilobytes, cut off by integer division rather than
  // rounded.
  EXPECT_EQ(free, std::to_string(GetFreeSpace(0) / 1024) + " Kb");
  EXPECT_EQ(afterCompacting.substr(afterCompacting.size() - 3), " Kb");
  EXPECT_EQ(mode, "Enhanced mode");
  // The fixture's drawing holds no records yet, so the used figure is 0 Kb.
  EXPECT_EQ(used, "0 Kb");
}

// The shown figure is the byte count divided by 1024 and cut off. For example 20282 / 1024 shows
// "19 Kb", and 286 shows "0 Kb".
TEST_F(Reports, MemoryUsedCountsRecordsAndPixelStores) {
  TDrawing& d = drawing();
  const TAttributes a = frame()->CurrentAttributes;
  const struct {
    const char* what;
    std::function<void()> add;
    std::int64_t bytes;
  } cases[] = {
      {"a bitmap of 100 x 50", [&] { d.AddBitmap(100, 50, a, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b"); }, 20282},
      {"a texture bitmap of 100 x 50", [&] { d.AddTextureBitmap(100, 50, "t"); }, 19996},
      {"a bitmap of no pixels", [&] { d.AddBitmap(0, 0, a, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b"); }, 286},
      {"one record of each kind",
       [&] {
         d.AddRect(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, a, 0);
         d.AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, a, 0);
         d.AddLight(0, 0, 0, 1, 0);
         const double box[24] = {};
         d.AddBox(box, a, 0);
         d.AddSolidBox(box, a, 0);
         d.AddBol(0, 0, 0, 1, a, 0, BOL_WHOLE);
         d.AddLines(0, 0, 0, 1, 1, 1, a, 0);
         d.AddPoint(0, 0, 0, a, 0);
         d.AddTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0, a, 0);
         d.AddTag(0, 0, 0, "t");
         d.AddDisc(0, 0, 0, 1, a, 0, 0, 1, 0);
       },
       126 + 198 + 64 + 366 + 366 + 64 + 102 + 54 + 222 + 126 + 278},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing between cases makes each expected sum count only that case's records.
    d.Clear();
    c.add();
    EXPECT_EQ(DrawingMemoryUsed(d), c.bytes);
    EXPECT_EQ(UsedShown(), std::to_string(c.bytes / 1024) + " Kb");
  }
}

TEST_F(Reports, SumsBeyond32BitsShowWhole) {
  TDrawing& d = drawing();
  const TAttributes a = frame()->CurrentAttributes;
  for (int i = 0; i < 3; ++i) {
    d.AddBitmap(1, 1, a, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b");
    // The bitmaps are the first three in the list, which starts at index 1. Each claims
    // 2,000,000,000 points, so their sum of 6,000,000,000 needs more than 32 bits.
    d.BitmapList[i + 1]->BitmapPoints = 2000000000;  // as a file may claim
  }
  EXPECT_EQ(PicturePoints(d), 6000000000);
  // Used bytes are three records of 286 plus 4 bytes for each of the 6e9 points. That is
  // 24,000,000,858 bytes, which the dialog shows as "23437500 Kb" with nothing lost to overflow.
  EXPECT_EQ(UsedShown(), std::to_string((3 * 286 + 24000000000LL) / 1024) + " Kb");
  std::string points;
  EXPECT_EQ(Run(CM_DRAWINGSTATISTICS, [&](HWND dlg) {
              points = TextOf(dlg, 107);
              Click(dlg, IDOK);
            }),
            "INFODIALOG");
  // Field 107 caps the point count at the largest 32-bit signed value instead of wrapping it.
  EXPECT_EQ(points, "2147483647") << "the largest count the dialog shows";
}

TEST_F(Reports, DrawingStatisticsShowEachKindsCountBesideItsLabel) {
  TDrawing& d = drawing();
  const TAttributes a = frame()->CurrentAttributes;
  // n objects of the n-th kind, so that every count is its own.
  auto times = [](int n, const std::function<void()>& add) {
    for (int i = 0; i < n; ++i) add();
  };
  const double box[24] = {};
  times(1, [&] { d.AddBol(0, 0, 0, 1, a, 0, BOL_WHOLE); });
  times(2, [&] { d.AddLines(0, 0, 0, 1, 1, 1, a, 0); });
  times(3, [&] { d.AddRect(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, a, 0); });
  times(4, [&] { d.AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, a, 0); });
  times(5, [&] { d.AddPoint(0, 0, 0, a, 0); });
  times(6, [&] { d.AddBitmap(100, 50, a, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, "b"); });
  times(7, [&] { d.AddBox(box, a, 0); });
  times(8, [&] { d.AddLight(0, 0, 0, 1, 0); });
  times(9, [&] { d.AddSolidBox(box, a, 0); });
  times(10, [&] { d.AddTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0, a, 0); });
  times(11, [&] { d.AddDisc(0, 0, 0, 1, a, 0, 0, 1, 0); });
  // A texture bitmap is added to check that none of the shown counts includes it.
  d.AddTextureBitmap(30, 30, "not counted");
  std::map<int, std::string> shown;
  Run(CM_DRAWINGSTATISTICS, [&](HWND dlg) {
    // The ids are read in the same order as the kinds added above, with 107 placed after the
    // bitmaps' own count.
    for (int id : {109, 110, 103, 104, 105, 106, 107, 108, 112, 114, 115, 116}) shown[id] = TextOf(dlg, id);
    Click(dlg, IDOK);
  });
  // 107 holds the figure shown for the six 100 x 50 bitmaps, 29994, and not a count of objects.
  const std::map<int, std::string> expected = {{109, "1"},     {110, "2"}, {103, "3"}, {104, "4"},
                                                {105, "5"},     {106, "6"}, {107, "29994"}, {108, "7"},
                                                {112, "8"},     {114, "9"}, {115, "10"},    {116, "11"}};
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace editor::testing
