// Printing through the class library: a printer object and a printout.
//
// A job draws each page with the program's PrintPage into a page picture at
// the printer's resolution (at most 300 dots per inch, less for pages so
// large that the picture would pass 40 million pixels), then sends it to
// the system's print service, or to a PDF file.  The device context PrintPage
// gets is a printer's: GetDeviceCaps gives the page's size in pixels and its
// resolution, TECHNOLOGY answers DT_RASPRINTER, MM_LOENGLISH maps 0.01 inch
// to the page's pixels; it starts in MM_TEXT on a white page, origin at the
// top-left of the printable area.  The page is one band: PrintPage runs once
// per page with the rectangle (0, 0, horizontal resolution, vertical
// resolution), whatever the printout's banding switch says.
//
// While a job runs, a modeless abort dialog "Print" names the printout and
// where it goes, the parent window is disabled, and the messages of every
// window are dispatched before and after each page (timers fire, menus
// work); Cancel in the abort dialog stops the job.  A job that fails or is
// cancelled sends nothing (a PDF file is written beside its place and moved
// there only when complete), and a plain message box captioned "Print
// Error", owned by the parent, names the printout's title and says why.
//
// Where jobs go: the printer chosen in Setup ("Select Printer": a printer of
// the print service, the default one, or a PDF file), else the system's
// default printer.  platform::SetPrintFile (or DAXEL_PRINT_FILE in the
// environment) sends every job of the program to one PDF file instead, each
// job replacing the file: the way tests and scripted runs catch print jobs.
// platform::SetPrinterSetupResponder answers Setup without showing it;
// while a modal interceptor is installed (winapi/modal.h) and no responder
// answers, Setup shows nothing and keeps the choice.
//
// Implements: TPrintout (title, banding switch, PrintPage, HasNextPage),
//   TPrinter (default printer, Setup, Print, ReportError, the SP_* errors),
//   platform::SetPrintFile, platform::SetPrinterSetupResponder,
//   platform::AvailablePrinters.
// Leaves out: real bands, page ranges and copies (the print service's own
//   settings apply), the printer driver's own setup dialog, printing text
//   as text (pages are pictures).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "owl/window.h"
#include "winapi/modal.h"

// Why a job stopped (TPrinter::Error).
constexpr int SP_ERROR = -1;        // the printer or the file could not take the job
constexpr int SP_APPABORT = -2;     // the print service stopped it
constexpr int SP_USERABORT = -3;    // Cancel in the abort dialog
constexpr int SP_OUTOFDISK = -4;    // the file could not be completed
constexpr int SP_OUTOFMEMORY = -5;  // no memory for the page picture

class TPrintout {
 public:
  explicit TPrintout(LPCSTR title);
  virtual ~TPrintout();
  TPrintout(const TPrintout&) = delete;
  TPrintout& operator=(const TPrintout&) = delete;

  // Draws page number page (from 1) into dc, a printer context over the
  // page picture; size and rect are in device pixels: the page, and the
  // part of it to draw (the whole page).  flags is 0.  Draws nothing here.
  virtual void PrintPage(HDC dc, WORD page, POINT size, LPRECT rect, WORD flags);
  // Whether another page follows the last one printed: no.
  virtual BOOL HasNextPage();

  LPSTR Title;           // owned copy; the abort dialog's text and the job's name
  BOOL Banding = FALSE;  // asked for bands; every page is one band here
};

class TPrinter {
 public:
  // Starts with the system's default printer, looked up when first needed.
  TPrinter();
  virtual ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // "Select Printer", owned by parent's window; OK keeps the choice for
  // every later job of this object.
  virtual void Setup(TWindowsObject* parent);
  // Prints every page of printout; TRUE when the job went out.  Failures
  // are reported (ReportError) before it returns.
  virtual BOOL Print(TWindowsObject* parent, TPrintout* printout);
  // The "Print Error" box for the last job's Error.
  virtual void ReportError(TPrintout* printout);

  int Error = 0;            // SP_* of the last job, 0 when it went out
  std::string PrinterName;  // the print service's printer; empty: its default
  std::string OutputFile;   // a PDF file (DOS or host path) in place of a printer
  std::string ErrorDetail;  // what went wrong, in words, for ReportError

 private:
  HWND parentWindow_ = nullptr;
};

namespace platform {

// Every job of the program goes to this PDF file (a DOS or host path),
// replacing it, whatever printer is chosen; empty: the printers again.
// Until it is called, DAXEL_PRINT_FILE from the environment holds.
void SetPrintFile(std::string_view path);
std::string PrintFile();

// The printers of the system's print service.
std::vector<std::string> AvailablePrinters();

// Printer selection answered instead of shown: PrinterSetupRequest and
// PrinterSetupAnswer are in winapi/modal.h, beside the other common dialogs.
using PrinterSetupResponder = std::function<std::optional<PrinterSetupAnswer>(const PrinterSetupRequest&)>;
// Installs a responder (empty: none) and gives back the one it replaces.  A
// responder that gives nothing lets the dialog show.
PrinterSetupResponder SetPrinterSetupResponder(PrinterSetupResponder responder);

}  // namespace platform
