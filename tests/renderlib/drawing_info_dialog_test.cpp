// The "Drawing Info" dialog on its template (trace's resources carry the
// template every program shares): each count beside its own label.
#include "renderlib/drawing_info_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owl/application.h"
#include "testing/modal_responder.h"
#include "winapi/controls.h"
#include "winapi/dialogs.h"

namespace {

using platform::testing::ModalResponder;

// The value texts in the order of the constructor's counts: bols,
// rectangles, bars, points, lines, bitmap points, bitmaps, boxes, lamps,
// solid boxes, triangles, discs.
constexpr int kIds[12] = {109, 103, 104, 105, 110, 107, 106, 108, 112, 114, 115, 116};

std::vector<std::string> Shown(const std::int32_t (&c)[12]) {
  TApplication app{"info", reinterpret_cast<HINSTANCE>(1), nullptr, "", SW_SHOW};
  TWindow* frame = new TWindow(nullptr, "frame");
  app.MainWindow = app.MakeWindow(frame);
  std::vector<std::string> texts;
  ModalResponder::Get().DriveNextDialog([&](HWND dialog) {
    for (int id : kIds) {
      char text[48];
      GetDlgItemText(dialog, id, text, sizeof text);
      texts.push_back(text);
    }
    SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  app.ExecDialog(new TDrawingInfoDialog(frame, "INFODIALOG", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8],
                                        c[9], c[10], c[11]));
  const auto dialogs = ModalResponder::Get().TakeDialogs();
  EXPECT_EQ(dialogs.size(), 1u);
  if (!dialogs.empty()) {
    EXPECT_EQ(dialogs[0].request.caption, "Drawing Info");
  }
  return texts;
}

TEST(DrawingInfoDialog, EachCountBesideItsLabel) {
  const std::int32_t counts[12] = {1, 2, 3, 4, 5, 4999, 7, 8, 9, 10, 11, -12};
  EXPECT_EQ(Shown(counts), (std::vector<std::string>{"1", "2", "3", "4", "5", "4999", "7", "8", "9", "10", "11",
                                                     "-12"}));
  const std::int32_t none[12] = {};
  EXPECT_EQ(Shown(none), std::vector<std::string>(12, "0"));
}

}  // namespace
