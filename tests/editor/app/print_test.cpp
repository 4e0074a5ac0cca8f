// File > Print to a PDF file, read back with poppler's tools: one page named
// "Editor output", the objects dark on white at the page's centre and the
// right way up, hidden kinds, walls and texture bitmaps left out, the drawing
// unchanged; Cancel in the abort dialog, commands while the job runs; and
// Printer setup.
#include <gtest/gtest.h>

#include "editor/views/perspective_view.h"
#include "tests/editor/app/command_test_support.h"
#include "winapi/commdlg.h"
#include "winapi/keys.h"
#include "winapi/timers.h"

namespace editor::testing {
namespace {

// The page as a grey picture of 300 dots per inch, the printer's own
// resolution, so that every line drawn is a whole dot.
struct Page {
  int width = 0, height = 0;
  std::vector<unsigned char> grey;
  int At(int x, int y) const { return grey[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  // The darkest grey of a square of 2r + 1 dots about (x, y).
  int Darkest(int x, int y, int r) const {
    int d = 255;
    for (int j = y - r; j <= y + r; ++j)
      for (int i = x - r; i <= x + r; ++i)
        if (i >= 0 && j >= 0 && i < width && j < height) d = std::min(d, At(i, j));
    return d;
  }
};
std::optional<Page> ReadPage(const std::string& pdf) {
  const std::string out = pdf + ".pgm";
  if (!RunTool({"pdftoppm", "-r", "300", "-gray", "-singlefile", pdf}, out)) return std::nullopt;
  const std::vector<unsigned char> bytes = Bytes(out);
  Page p;
  int maxValue = 0, header = 0;
  const std::string text(bytes.begin(), bytes.begin() + std::ptrdiff_t(std::min<std::size_t>(bytes.size(), 64)));
  if (std::sscanf(text.c_str(), "P5 %d %d %d%n", &p.width, &p.height, &maxValue, &header) != 3) return std::nullopt;
  p.grey.assign(bytes.begin() + header + 1, bytes.end());
  if (p.grey.size() < std::size_t(p.width) * std::size_t(p.height)) return std::nullopt;
  return p;
}

class PrintTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    pdf = Scratch("page.pdf");
    fs::remove(pdf);
    platform::SetPrintFile(pdf);
  }
  void TearDown() override {
    platform::SetPrintFile("");
    CommandTest::TearDown();
  }
  // A white bar about the origin, a red one above it and a line off to the
  // right; the walls on, and a texture bitmap.
  void Fill() {
    TAttributes a{};
    drawing().AddBar(-40, -20, 0, 40, -20, 0, 40, 20, 0, -40, 20, 0, a, RGB(255, 255, 255));
    drawing().AddBar(-20, -160, 0, 20, -160, 0, 20, -130, 0, -20, -130, 0, a, RGB(255, 0, 0));
    drawing().AddLines(150, -20, 0, 150, 20, 0, a, RGB(0, 255, 0));
    drawing().AddTextureBitmap(4, 4, "texture.bmp");
    drawing().Walls.UseFloor = drawing().Walls.UseBack = drawing().Walls.UseLeft = 1;
  }
  std::string pdf;
};

// Dots of the page where the view's projection puts (x, y) at depth 0: one
// hundredth of an inch per unit (scale 1000 over eye distance 1000) about
// the page's centre.
int Across(const Page& p, double x) { return p.width / 2 + int(x * 3); }
int Down(const Page& p, double y) { return p.height / 2 + int(y * 3); }

// The value of one "Name: value" line of pdfinfo.
std::string InfoField(const std::string& info, const std::string& name) {
  const std::size_t at = info.find(name + ":");
  if (at == std::string::npos) return {};
  const std::size_t from = info.find_first_not_of(' ', at + name.size() + 1);
  return info.substr(from, info.find('\n', from) - from);
}

TEST_F(PrintTest, PrintsOnePageOfTheShownObjectsDarkOnWhiteTheRightWayUp) {
  Fill();
  view().ShowLines = 0;
  drawing().Modified = 0;
  const auto before = SavedBytes(drawing());
  ASSERT_TRUE(Choose(CM_PRINT));
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
  const std::string info = Scratch("pdfinfo.txt");
  ASSERT_TRUE(RunTool({"pdfinfo", pdf}, info)) << "pdfinfo (poppler-utils) reads the file";
  std::ifstream in(info);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(InfoField(text, "Pages"), "1");
  EXPECT_EQ(InfoField(text, "Title"), "Editor output");

  const std::optional<Page> page = ReadPage(pdf);
  ASSERT_TRUE(page);
  // The white bar's outline, near black, about the page's centre; the red
  // one above it, as on the screen; nothing where the hidden line would be,
  // nor where the floor's dots and the back wall would be.
  // (The page picture is resampled into the PDF: a line one dot wide may
  // come back as two grey ones; where the diagonals cross it stays black.)
  EXPECT_LT(page->Darkest(page->width / 2, page->height / 2, 3), 10);
  EXPECT_LT(page->Darkest(Across(*page, -40), Down(*page, 0), 3), 160);
  EXPECT_LT(page->Darkest(Across(*page, 40), Down(*page, 0), 3), 160);
  EXPECT_LT(page->Darkest(Across(*page, 0), Down(*page, -145), 3), 200);
  EXPECT_GT(page->Darkest(Across(*page, 0), Down(*page, 145), 12), 250);
  EXPECT_GT(page->Darkest(Across(*page, 150), Down(*page, 0), 12), 250);
  EXPECT_GT(page->Darkest(Across(*page, 0), Down(*page, 100), 12), 250);
  EXPECT_GT(page->Darkest(page->width / 2, page->height / 10, 30), 250);
  // The drawing is as it was, colours and all.
  EXPECT_EQ(SavedBytes(drawing()), before);
  EXPECT_EQ(drawing().Modified, 0);
  // A picture of the page, for people.
  RunTool({"pdftoppm", "-r", "50", "-png", "-singlefile", pdf}, Scratch("printed-page.png"));
}

TEST_F(PrintTest, CancelInTheAbortDialogIsReportedAndChangesNothing) {
  Fill();
  std::ofstream(pdf) << "the last job";
  const auto before = SavedBytes(drawing());
  static bool cancelled;
  cancelled = false;
  SetTimer(frame()->HWindow, 77, 1, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    cancelled = platform::testing::PressLayerDialogButton(IDCANCEL);
  });
  ASSERT_TRUE(Choose(CM_PRINT));
  EXPECT_TRUE(cancelled);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Print Error");
  EXPECT_EQ(boxes[0].owner, frame()->HWindow);
  EXPECT_NE(boxes[0].text.find("\"Editor output\""), std::string::npos) << boxes[0].text;
  EXPECT_EQ(Bytes(pdf), std::vector<unsigned char>({'t', 'h', 'e', ' ', 'l', 'a', 's', 't', ' ', 'j', 'o', 'b'}));
  EXPECT_EQ(SavedBytes(drawing()), before);
  EXPECT_TRUE(IsWindowEnabled(frame()->HWindow));
}

TEST_F(PrintTest, CommandsWhileTheJobRunsNeitherNestNorCloseTheView) {
  Fill();
  struct During {
    bool frameEnabled = true;
    std::size_t pointsAfterNew = 0;
    bool viewStayed = false;
    std::string dialog;
  };
  static During during;
  static TEditorFrame* f;
  during = {};
  f = frame();
  SetTimer(f->HWindow, 78, 1, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    during.frameEnabled = IsWindowEnabled(hwnd);
    // The keys reach a disabled frame no more than the mouse does.
    platform::testing::KeyAt(hwnd, 'N', false, true);
    // Print and command 122, sent as any window might: no second job, and
    // the view keeps its printer while the job uses it.
    SendMessage(hwnd, WM_COMMAND, CM_PRINT, 0);
    SendMessage(hwnd, WM_COMMAND, CM_CLOSEDRAWING, 0);
    during.viewStayed = f->PerspectiveView != nullptr;
    during.pointsAfterNew = std::size_t(f->Drawing->BarCount);
    if (auto shown = platform::testing::LayerDialogOnScreen()) during.dialog = shown->caption;
  });
  drawing().Modified = 1;
  ASSERT_TRUE(Choose(CM_PRINT));
  EXPECT_FALSE(during.frameEnabled);
  EXPECT_TRUE(during.viewStayed);
  EXPECT_EQ(during.pointsAfterNew, 2u);
  EXPECT_EQ(during.dialog, "Print");
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty()) << "no question, no second job";
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_TRUE(IsWindowEnabled(frame()->HWindow));
  EXPECT_FALSE(frame()->Printing);
  // Afterwards the commands work again.
  ModalResponder::Get().AnswerMessageBox(IDNO);
  SendMessage(frame()->HWindow, WM_COMMAND, CM_CLOSEDRAWING, 0);
  EXPECT_EQ(ModalResponder::Get().TakeMessageBoxes().size(), 1u);
  EXPECT_EQ(frame()->PerspectiveView, nullptr);
  // Without the view, Print and Printer setup reach nothing.
  SendMessage(frame()->HWindow, WM_COMMAND, CM_PRINT, 0);
  SendMessage(frame()->HWindow, WM_COMMAND, CM_PRINTERSETUP, 0);
  EXPECT_TRUE(ModalResponder::Get().TakePrinterSetups().empty());
}

TEST_F(PrintTest, PrinterSetupKeepsTheChoiceForTheNextJobs) {
  auto& responder = ModalResponder::Get();
  const std::string other = Scratch("other.pdf");
  responder.AnswerPrinterSetup(true, "", other);
  ASSERT_TRUE(Choose(CM_PRINTERSETUP));
  EXPECT_EQ(TakeStatus(), (std::vector<std::string>{"Printer Setup", "Ready"}));
  auto setups = responder.TakePrinterSetups();
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].request.owner, view().HWindow);
  EXPECT_EQ(view().Printer->OutputFile, other);
  // Cancel keeps it.
  responder.AnswerPrinterSetup(false);
  ASSERT_TRUE(Choose(CM_PRINTERSETUP));
  EXPECT_EQ(responder.TakePrinterSetups().size(), 1u);
  EXPECT_EQ(view().Printer->OutputFile, other);
  // Without a printer object only the texts.
  delete view().Printer;
  view().Printer = nullptr;
  TakeStatus();
  ASSERT_TRUE(Choose(CM_PRINTERSETUP));
  EXPECT_EQ(TakeStatus(), (std::vector<std::string>{"Printer Setup", "Ready"}));
  EXPECT_TRUE(responder.TakePrinterSetups().empty());
  ASSERT_TRUE(Choose(CM_PRINT));
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
}  // namespace editor::testing
