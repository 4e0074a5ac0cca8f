// Printing: a page drawn in MM_LOENGLISH on the printer context reaches a
// PDF file of one page that shows it; the abort dialog, the disabled parent
// and the messages dispatched while the job runs; cancelling, failures and
// their "Print Error" boxes; printer selection remembered by the printer.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "commdlg_test_support.h"
#include "owl/printer.h"
#include "paths_test_support.h"
#include "testing/modal_responder.h"
#include "winapi/commdlg.h"
#include "winapi/gdi.h"
#include "winapi/message_box.h"

// POSIX declares environ without a header; it is passed to posix_spawnp so the tool runs with the
// test's environment.
extern char** environ;

namespace {

using commdlg_test::App;
using paths_test::ScratchTree;
using platform::testing::LayerDialogOnScreen;
using platform::testing::ModalResponder;
namespace fs = std::filesystem;

// Runs a program with its arguments (no shell) and gives what it wrote to
// its standard output, or nothing when it could not run or failed.
std::optional<std::string> RunTool(std::vector<std::string> argv) {
  // The child's standard output is duplicated onto the pipe's write end, and its copy of the read
  // end is closed.
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid;
  // posix_spawnp searches PATH for args[0], so "pdfinfo" needs no full path.
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end right away; otherwise read would never see end of file and
  // would block after the child exits.
  close(out[1]);
  std::string text;
  char chunk[4096];
  // All output is read before waitpid, so a child that writes more than the pipe holds is not left
  // blocked.
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, std::size_t(n));
  close(out[0]);
  // A failed spawn is checked only after both pipe ends are closed, so no descriptor is left open.
  if (spawned != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal or a nonzero exit code both count as failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

// The value of one "Name: value" line of pdfinfo.
std::string Field(const std::string& info, const std::string& name) {
  // The first "Name:" anywhere in the text is used; for "Pages:          1\n" the leading spaces
  // are skipped and "1" is returned, and with no newline the rest of the text is taken.
  const std::size_t at = info.find(name + ":");
  if (at == std::string::npos) return {};
  const std::size_t start = info.find_first_not_of(' ', at + name.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

// A binary PGM picture: width, height and grey bytes.
struct Grey {
  int width = 0, height = 0;
  std::string pixels;
  // Pixels are row-major, one byte each; the cast makes values above 127 read as 128 to 255
  // instead of negative.
  int At(int x, int y) const { return static_cast<unsigned char>(pixels[std::size_t(y) * width + x]); }
};
std::optional<Grey> ReadPgm(const std::string& bytes) {
  Grey g;
  int maxValue = 0, consumed = 0;
  // %n records the offset just after the maximum value; exactly one whitespace byte follows in a
  // PGM header, hence the +1 below.
  if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &g.width, &g.height, &maxValue, &consumed) != 3) return std::nullopt;
  g.pixels = bytes.substr(std::size_t(consumed) + 1);
  // Data shorter than width times height is rejected so that At() cannot read past the end.
  if (g.pixels.size() < std::size_t(g.width) * g.height) return std::nullopt;
  return g;
}

// What the page holds, in 0.01 inch with y upwards from the top-left of
// the printable area: a black bar from 1 to 3 inches across, 1 to 1.5
// inches down, a line and a text.
class TBarPrintout : public TPrintout {
 public:
  // The title appears in the abort dialog's prompt, in the PDF's Title field and in the "Print
  // Error" texts.
  TBarPrintout() : TPrintout("Editor output") {}
  // during runs after RestoreDC, so it sees the device's own mapping in pixels, not MM_LOENGLISH.
  std::function<void(HDC, WORD, POINT, RECT)> during;
  int pagesDrawn = 0;
  int morePages = 0;
  // In MM_LOENGLISH one unit is 0.01 inch and y grows upwards, so negative y goes down the page:
  // the rectangle 100,-100 to 300,-150 is 1 to 3 inches across and 1 to 1.5 inches down.
  void PrintPage(HDC dc, WORD page, POINT size, LPRECT rect, WORD flags) override {
    ++pagesDrawn;
    EXPECT_EQ(flags, 0);
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_LOENGLISH);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 100, -100, 300, -150);
    MoveTo(dc, 100, -300);
    LineTo(dc, 500, -300);
    TextOut(dc, 100, -400, "Editor output", 13);
    RestoreDC(dc, saved);
    if (during) during(dc, page, size, *rect);
  }
  // The decrement comes after the test: with morePages 1 the first call gives true and the second
  // false, which makes two pages.
  BOOL HasNextPage() override { return morePages-- > 0; }
};

class Printing : public ::testing::Test {
 protected:
  // A 200 by 100 child of the frame serves as the printing parent, and the job's output goes to
  // the PDF in the scratch tree.
  Printing() {
    frame = app.frame;
    view = new TWindow(frame, "view");
    view->Attr.W = 200;
    view->Attr.H = 100;
    view->Create();
    platform::SetPrintFile(pdf);
  }
  // Clearing the print file keeps later code from writing into a tree that is about to be removed.
  ~Printing() override { platform::SetPrintFile(""); }

  ScratchTree tree;
  // pdf is declared after tree because its initializer calls tree.Path().
  const std::string pdf = tree.Path("page.pdf");
  App app;
  commdlg_test::TTickingFrame* frame;
  TWindow* view;
};

TEST_F(Printing, APageGoesToAOnePagePdfThatShowsIt) {
  TPrinter printer;
  TBarPrintout printout;
  printout.Banding = TRUE;
  std::optional<platform::testing::ShownLayerDialog> abortDialog;
  // The starting values are the opposite of what is expected, so a page callback that never runs
  // fails the checks.
  bool viewEnabled = true, frameEnabled = false;
  int ticksBeforeThePage = -1;
  printout.during = [&](HDC dc, WORD page, POINT size, RECT rect) {
    ticksBeforeThePage = frame->ticks;
    EXPECT_EQ(page, 1);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    // The printer context has 300 dots per inch, so the bar spans x 300 to 900 and y 300 to 450 in
    // pixels.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), size.x);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), size.y);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, size.x);
    EXPECT_EQ(rect.bottom, size.y);
    // 2 inches across, 1.25 inches down: inside the bar.
    EXPECT_EQ(GetPixel(dc, 600, 375), RGB(0, 0, 0));
    // (600, 600) is 2 inches down, below the bar, so it is still white paper.
    EXPECT_EQ(GetPixel(dc, 600, 600), RGB(255, 255, 255));
    // The abort dialog is captured while the page is drawn, since it is gone once Print returns.
    abortDialog = LayerDialogOnScreen();
    viewEnabled = IsWindowEnabled(view->HWindow);
    frameEnabled = IsWindowEnabled(frame->HWindow);
  };
  // The frame's timer is due once the job has begun: its tick comes while
  // the job dispatches messages around the page.
  SetTimer(frame->HWindow, 1, 1, nullptr);
  EXPECT_TRUE(printer.Print(view, &printout));
  KillTimer(frame->HWindow, 1);

  EXPECT_EQ(printer.Error, 0);
  EXPECT_EQ(printout.pagesDrawn, 1);
  // A tick count of 0 at the page shows that the tick seen afterwards came from dispatching during
  // the job, not before it.
  EXPECT_EQ(ticksBeforeThePage, 0);
  EXPECT_GE(frame->ticks, 1) << "messages are dispatched while the job runs";
  ASSERT_TRUE(abortDialog);
  EXPECT_EQ(abortDialog->caption, "Print");
  EXPECT_NE(abortDialog->prompt.find("\"Editor output\""), std::string::npos) << abortDialog->prompt;
  EXPECT_FALSE(viewEnabled) << "the parent is disabled while it prints";
  EXPECT_TRUE(frameEnabled) << "only the parent";
  EXPECT_TRUE(IsWindowEnabled(view->HWindow));
  EXPECT_FALSE(LayerDialogOnScreen()) << "the abort dialog is gone";
  // A single entry in the folder means the job leaves no temporary file beside the PDF.
  EXPECT_EQ(std::distance(fs::directory_iterator(tree.Path()), fs::directory_iterator()), 1) << "no file but the PDF";

  const std::optional<std::string> info = RunTool({"pdfinfo", pdf});
  ASSERT_TRUE(info) << "pdfinfo (poppler-utils) reads the file";
  EXPECT_EQ(Field(*info, "Pages"), "1");
  EXPECT_EQ(Field(*info, "Title"), "Editor output");

  // At 50 dots per inch the bar covers x 50 to 150, y 50 to 75.
  const std::optional<std::string> picture = RunTool({"pdftoppm", "-r", "50", "-gray", pdf});
  ASSERT_TRUE(picture);
  const std::optional<Grey> grey = ReadPgm(*picture);
  ASSERT_TRUE(grey);
  // At 50 dpi, (100, 62) lies in the bar's box of x 50 to 150 and y 50 to 75; (100, 100) is below
  // it and (20, 62) is left of it.
  EXPECT_LT(grey->At(100, 62), 40);
  EXPECT_GT(grey->At(100, 100), 240);
  EXPECT_GT(grey->At(20, 62), 240);
}

TEST_F(Printing, EveryPageStartsWhiteAndEachBecomesAPageOfTheFile) {
  TPrinter printer;
  TBarPrintout printout;
  printout.morePages = 1;
  std::vector<COLORREF> cornerBefore;
  printout.during = [&](HDC dc, WORD page, POINT, RECT) {
    cornerBefore.push_back(GetPixel(dc, 5, 5));
    // Marking page 1's corner red, and then reading white at the same corner on page 2, shows that
    // each page starts blank.
    if (page == 1) SetPixel(dc, 5, 5, RGB(255, 0, 0));
  };
  EXPECT_TRUE(printer.Print(view, &printout));
  EXPECT_EQ(printout.pagesDrawn, 2);
  EXPECT_EQ(cornerBefore, (std::vector<COLORREF>{RGB(255, 255, 255), RGB(255, 255, 255)}));
  const std::optional<std::string> info = RunTool({"pdfinfo", pdf});
  ASSERT_TRUE(info);
  EXPECT_EQ(Field(*info, "Pages"), "2");
}

TEST_F(Printing, CancelInTheAbortDialogStopsTheJobAndSendsNothing) {
  // The file already holds text, so a cancelled job can be seen to leave it unchanged.
  paths_test::WriteText(pdf, "the last job");
  TPrinter printer;
  TBarPrintout printout;
  // Cancel is pressed from inside the page, while the abort dialog is up.
  printout.during = [](HDC, WORD, POINT, RECT) { EXPECT_TRUE(platform::testing::PressLayerDialogButton(IDCANCEL)); };
  EXPECT_FALSE(printer.Print(view, &printout));
  EXPECT_EQ(printer.Error, SP_USERABORT);
  EXPECT_EQ(paths_test::ReadText(pdf), "the last job") << "a stopped job replaces nothing";
  EXPECT_EQ(std::distance(fs::directory_iterator(tree.Path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(IsWindowEnabled(view->HWindow));

  // The responder records the error box instead of showing it, and TakeMessageBoxes hands the
  // recorded boxes over.
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, platform::MessageBoxKind::Plain);
  EXPECT_EQ(boxes[0].caption, "Print Error");
  EXPECT_EQ(boxes[0].owner, view->HWindow);
  EXPECT_NE(boxes[0].text.find("\"Editor output\""), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("cancelled"), std::string::npos) << boxes[0].text;
}

TEST_F(Printing, AFileThatCannotBeWrittenIsReportedWithTheTitle) {
  // "plain" is a file, so no PDF can be created beneath it.
  paths_test::WriteText(tree.Path("plain"), "");
  platform::SetPrintFile(tree.Path("plain/page.pdf"));
  TPrinter printer;
  TBarPrintout printout;
  EXPECT_FALSE(printer.Print(view, &printout));
  EXPECT_EQ(printer.Error, SP_ERROR);
  const auto boxes = ModalResponder::Get().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Print Error");
  EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONSTOP);
  EXPECT_NE(boxes[0].text.find("\"Editor output\" was not printed"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("plain/page.pdf"), std::string::npos) << boxes[0].text;
  // A null printout fails at once and shows no box.
  EXPECT_FALSE(printer.Print(view, nullptr)) << "no printout, no job";
  EXPECT_TRUE(ModalResponder::Get().TakeMessageBoxes().empty());
}

// ------------------------------------------------------------ printer selection

TEST_F(Printing, TheChoiceOfSetupHoldsForTheLaterJobsOfThatPrinter) {
  // With no print file set, the printer's own setup choice decides where the output goes.
  platform::SetPrintFile("");
  std::vector<platform::PrinterSetupRequest> asked;
  // The first answer accepts and picks a file with no printer name; the second is a cancel, and
  // its "other" must not be taken.
  std::vector<platform::PrinterSetupAnswer> answers{{true, "", tree.Path("chosen.pdf")}, {false, "other", ""}};
  // SetPrinterSetupResponder returns the responder it replaces, which is put back after the two
  // setups.
  const auto previous = platform::SetPrinterSetupResponder([&](const platform::PrinterSetupRequest& r) {
    asked.push_back(r);
    // Each request takes the next answer off the front of the list.
    const platform::PrinterSetupAnswer a = answers.front();
    answers.erase(answers.begin());
    return std::optional(a);
  });
  TPrinter printer;
  printer.Setup(view);
  printer.Setup(view);  // cancelled: the choice stays
  platform::SetPrinterSetupResponder(previous);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].owner, view->HWindow);
  EXPECT_EQ(asked[0].caption, "Select Printer");
  EXPECT_EQ(asked[0].outputFile, "");
  // The second request carries the first choice, so the dialog opens on it.
  EXPECT_EQ(asked[1].outputFile, tree.Path("chosen.pdf")) << "the second setup starts from the choice";
  EXPECT_EQ(printer.OutputFile, tree.Path("chosen.pdf"));
  EXPECT_EQ(printer.PrinterName, "");

  TBarPrintout printout;
  EXPECT_TRUE(printer.Print(view, &printout));
  EXPECT_TRUE(fs::exists(tree.Path("chosen.pdf")));
  TPrinter another;
  EXPECT_EQ(another.OutputFile, "") << "each printer object keeps its own choice";
}

TEST_F(Printing, SetupIsAnsweredThroughTheModalDoor) {
  auto& responder = platform::testing::ModalResponder::Get();
  TPrinter printer;
  printer.OutputFile = "kept.pdf";
  // With no answer queued, the responder treats the setup as cancelled.
  printer.Setup(view);  // unanswered: cancelled, the choice stays
  EXPECT_EQ(printer.OutputFile, "kept.pdf");
  EXPECT_FALSE(LayerDialogOnScreen());
  responder.AnswerPrinterSetup(true, "", "chosen.pdf");
  printer.Setup(view);
  EXPECT_EQ(printer.OutputFile, "chosen.pdf");
  // Both setups are recorded, the unanswered one as well.
  const auto shown = responder.TakePrinterSetups();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].request.caption, "Select Printer");
  EXPECT_EQ(shown[0].request.outputFile, "kept.pdf");
  EXPECT_EQ(shown[1].request.owner, view->HWindow);
}

TEST_F(Printing, TheRealSetupDialogChoosesAPdfFile) {
  const commdlg_test::RealDialogs real;
  std::optional<platform::testing::ShownLayerDialog> shown;
  // The frame's tick handler drives the dialog, because Setup's modal loop keeps dispatching timer
  // messages while the dialog is up.
  frame->OnTick = [&](int) {
    shown = LayerDialogOnScreen();
    // Typing a file name is refused while "Default printer" is selected.
    EXPECT_FALSE(platform::testing::TypeIntoLayerDialog("early.pdf")) << "no file name for a printer";
    EXPECT_TRUE(platform::testing::SelectInLayerDialog("PDF file"));
    EXPECT_TRUE(platform::testing::TypeIntoLayerDialog("d:\\prints\\view.pdf"));
    EXPECT_TRUE(platform::testing::PressLayerDialogButton(IDOK));
  };
  SetTimer(frame->HWindow, 1, 100, nullptr);
  TPrinter printer;
  printer.Setup(view);
  KillTimer(frame->HWindow, 1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->caption, "Select Printer");
  EXPECT_EQ(shown->selected, "Default printer");
  EXPECT_EQ(shown->list.front(), "Default printer");
  EXPECT_EQ(shown->list.back(), "PDF file");
  EXPECT_EQ(printer.PrinterName, "");
  // The chosen file is kept as the DOS path that was typed, not as a host path.
  EXPECT_EQ(printer.OutputFile, "d:\\prints\\view.pdf");
}

}  // namespace
