/*
 * Runs the include reader on one path and mirrors its progress in the dialog's static texts. On a
 * click, Start hands the dialog to ReadIncludes, which builds a DialogListener over it. The reader
 * calls the listener back as each file opens, each include is found, each line is read and each
 * file fails. The listener writes the file name, the status and a throttled line count into the
 * dialog. After the reading, the final count is drawn and the unreadable files are reported in one
 * box.
 */
#include "editor/dialogs/import_dialog.h"

#include <string>
#include <vector>

#include "bwcc/bwcc.h"
#include "editor/dialogs/pov_includes.h"
#include "editor/ids/dialog_ids.h"
#include "winapi/controls.h"
#include "winapi/timers.h"

namespace {

constexpr int kTextSize = 40;
// At most this many unreadable files are named in the report; the rest are only counted.
constexpr std::size_t kNamesShown = 5;
// The count is kept for every line but drawn at most this often (and at the
// end): drawing it for each line would take most of the reading's time.
constexpr DWORD kCountEveryMs = 25;

// The dialog's texts as the reading goes.
class DialogListener : public editor::dialogs::TIncludeListener {
 public:
  explicit DialogListener(TImportDialog& dialog) : dialog_(dialog), shownAt_(GetTickCount()) {}
  void FileOpened(const std::string& path) override { dialog_.FileText->SetText(path.c_str()); }
  void IncludeFound(const std::string&) override { dialog_.StatusText->SetText("include-ing file"); }
  void LineRead() override {
    ++dialog_.LineCount;
    // Subtracting unsigned tick counts stays right across the counter's wrap-around.
    if (GetTickCount() - shownAt_ >= kCountEveryMs) ShowCount();
  }
  void ShowCount() {
    dialog_.LinesText->SetText(std::to_string(dialog_.LineCount).c_str());
    shownAt_ = GetTickCount();
  }
  void FileUnreadable(const std::string& name, editor::dialogs::Unreadable why) override {
    if (unreadable_.size() < kNamesShown) unreadable_.push_back(name + " (" + editor::dialogs::Describe(why) + ")");
    ++unreadableCount_;
  }
  // One box for all that could not be read.
  void Report() const {
    if (unreadableCount_ == 0) return;
    std::string text = unreadableCount_ == 1 ? "Could not read this file:" : "Could not read these files:";
    for (const std::string& line : unreadable_) text += "\n" + line;
    // With 7 unreadable files and 5 names kept, the box ends with "and 2 more".
    if (unreadableCount_ > unreadable_.size())
      text += "\nand " + std::to_string(unreadableCount_ - unreadable_.size()) + " more";
    BWCCMessageBox(dialog_.HWindow, text.c_str(), "Warning", MB_OK | MB_ICONEXCLAMATION);
  }

 private:
  TImportDialog& dialog_;
  std::vector<std::string> unreadable_;
  std::size_t unreadableCount_ = 0;
  DWORD shownAt_;
};

}  // namespace

TImportDialog::TImportDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing, const std::string& path)
    : TDialog(parent, name), MainPath(path), Drawing(drawing) {
  StatusText = new TStatic(this, IDC_IMPORT_STATUS, kTextSize);
  LinesText = new TStatic(this, IDC_IMPORT_LINES, kTextSize);
  FileText = new TStatic(this, IDC_IMPORT_FILE, kTextSize);
  StepText = new TStatic(this, IDC_IMPORT_STEP, kTextSize);
}

TImportDialog::~TImportDialog() = default;

void TImportDialog::SetupWindow() {
  TDialog::SetupWindow();
  StatusText->SetText("");
  FileText->SetText("");
  StepText->SetText("");
  LinesText->SetText("0");
}

// Only a click starts a reading; LineCount is not reset, so a second press keeps counting on from
// the first.
void TImportDialog::Start(TMessage& msg) {
  if (HIWORD(msg.WParam) != BN_CLICKED) return;
  StepText->SetText("Reading Files");
  ReadIncludes(this, MainPath);
  StepText->SetText("Parsing");
  // The scene itself is not taken apart: nothing reaches the drawing.
}

void ReadIncludes(TImportDialog* dialog, const std::string& path) {
  DialogListener listener(*dialog);
  editor::dialogs::ReadSceneFiles(path, listener);
  // Draws the final count, which the 25 ms throttle may have skipped for the last lines.
  listener.ShowCount();
  listener.Report();
}

DEFINE_RESPONSE_TABLE(TImportDialog, TDialog)
  EV_CHILD(IDC_IMPORT_START, Start)
END_RESPONSE_TABLE;
