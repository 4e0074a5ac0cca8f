// The printout, the printer's error reports and where the program's jobs
// go.  The job itself, printer selection and the printing dialogs live in
// qt/print_qt.cpp.
#include "owl/printer.h"

#include <cstdlib>
#include <cstring>

#include "winapi/message_box.h"

TPrintout::TPrintout(LPCSTR title) {
  const char* t = title ? title : "";
  // A null title is stored as an empty string, so Title is never null.
  const std::size_t n = std::strlen(t);
  Title = new char[n + 1];
  std::memcpy(Title, t, n + 1);
}

TPrintout::~TPrintout() { delete[] Title; }

void TPrintout::PrintPage(HDC, WORD, POINT, LPRECT, WORD) {}

BOOL TPrintout::HasNextPage() { return FALSE; }

TPrinter::TPrinter() = default;
TPrinter::~TPrinter() = default;

void TPrinter::ReportError(TPrintout* printout) {
  // Error 0 means the last job went out, so no box is shown.
  if (Error == 0) return;
  const std::string title = printout && printout->Title ? printout->Title : "";
  std::string reason;
  switch (Error) {
    case SP_USERABORT:
      reason = "printing was cancelled";
      break;
    case SP_APPABORT:
      reason = "the print service stopped the job";
      break;
    case SP_OUTOFDISK:
      reason = "there is not enough disk space";
      break;
    case SP_OUTOFMEMORY:
      reason = "there is not enough memory";
      break;
    // SP_ERROR and any code not listed get this reason.
    default:
      reason = "the printer could not take the job";
      break;
  }
  // A recorded detail replaces the generic reason, giving for example "\"Report\" was not
  // printed:" followed by the detail and a full stop.
  if (!ErrorDetail.empty()) reason = ErrorDetail;
  const std::string text = "\"" + title + "\" was not printed:\n" + reason + ".";
  // The parent owns the box only while its window still exists; otherwise the box has no owner.
  MessageBox(parentWindow_ && IsWindow(parentWindow_) ? parentWindow_ : nullptr, text.c_str(), "Print Error",
             MB_OK | MB_ICONSTOP);
}

namespace platform {

namespace {
struct PrintFileSetting {
  bool set = false;
  std::string path;
};
PrintFileSetting& Setting() {
  static PrintFileSetting setting;
  return setting;
}
}  // namespace

void SetPrintFile(std::string_view path) {
  // The flag separates a call with an empty path, which sends jobs to the printers again and
  // ignores the environment, from no call at all.
  Setting().set = true;
  Setting().path = std::string(path);
}

std::string PrintFile() {
  if (Setting().set) return Setting().path;
  // The environment is read each time a job asks, until SetPrintFile has been called.
  const char* fromEnvironment = std::getenv("DAXEL_PRINT_FILE");
  return fromEnvironment ? fromEnvironment : "";
}

}  // namespace platform
