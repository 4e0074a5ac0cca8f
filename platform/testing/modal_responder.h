// Answers everything modal that a program under test shows, at once.
//
// A test queues the answers it wants (in the order the boxes will come) and
// afterwards takes the log of what was shown and checks it.  An answer may
// come after a while: the box then stays up for that much virtual time,
// during which the program's message loop runs on (its timers fire).  A box with no
// queued answer gets the answer Enter would give (its default button).
// The test main checks after every test that the test took every box from
// the log and used every answer it queued, so no box goes unnoticed.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "winapi/modal.h"

namespace platform::testing {

struct ShownMessageBox {
  MessageBoxKind kind;
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
  int answer;  // the button id the box gave back
};

struct ShownFileDialog {
  FileDialogRequest request;
  FileDialogAnswer answer;
};
struct ShownInputDialog {
  InputDialogRequest request;
  InputDialogAnswer answer;
};
struct ShownColorDialog {
  ColorDialogRequest request;
  ColorDialogAnswer answer;
};
struct ShownPrinterSetup {
  PrinterSetupRequest request;
  PrinterSetupAnswer answer;
};
struct ShownDialog {
  DialogShownRequest request;
  bool driven;  // whether a queued script worked it
};

// What a test does with a dialog template once it is up: set its controls
// and press a button, through the ordinary window functions on the dialog's
// window.
using DialogScript = std::function<void(HWND dialog)>;

class ModalResponder : public ModalInterceptor {
 public:
  static ModalResponder& Get();

  // Queues the button that the next unanswered message box gives back.
  void AnswerMessageBox(int buttonId, DWORD afterMs = 0);
  // Whether a box is up at this moment (inside a delayed answer).
  bool Showing() const { return showing_ > 0; }

  // Answers for the next common dialogs of each kind, in order.  Unanswered
  // ones are cancelled (file, colour, printer) or closed with IDCANCEL (input line).
  void AnswerFileDialog(bool ok, std::string path = {});
  void AnswerInputDialog(int result, std::string text = {});
  void AnswerColorDialog(bool ok, COLORREF color = 0);
  void AnswerPrinterSetup(bool ok, std::string printer = {}, std::string outputFile = {});
  // The script for the next dialog template that comes up.  A dialog with no
  // script is left to its own loop: the test must close it (e.g. a timer
  // handler of the program, or a later script), which Leftovers reports.
  void DriveNextDialog(DialogScript script);

  // The boxes shown since the last Take, oldest first; the log is emptied.
  std::vector<ShownMessageBox> TakeMessageBoxes();
  std::vector<ShownFileDialog> TakeFileDialogs();
  std::vector<ShownInputDialog> TakeInputDialogs();
  std::vector<ShownColorDialog> TakeColorDialogs();
  std::vector<ShownPrinterSetup> TakePrinterSetups();
  std::vector<ShownDialog> TakeDialogs();
  // The log without emptying it.
  const std::vector<ShownMessageBox>& MessageBoxes() const { return boxes_; }

  // What the test left behind: boxes not taken and answers not used, as a
  // readable list (empty when the test looked at everything).
  std::string Leftovers() const;
  void Reset();

  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<FileDialogAnswer> ShowFileDialog(const FileDialogRequest& request) override;
  std::optional<InputDialogAnswer> ShowInputDialog(const InputDialogRequest& request) override;
  std::optional<ColorDialogAnswer> ShowColorDialog(const ColorDialogRequest& request) override;
  std::optional<PrinterSetupAnswer> ShowPrinterSetup(const PrinterSetupRequest& request) override;
  void DialogShown(const DialogShownRequest& request) override;

 private:
  struct Answer {
    int id;
    DWORD afterMs;
  };
  std::deque<Answer> answers_;
  int showing_ = 0;
  std::vector<ShownMessageBox> boxes_;
  std::deque<FileDialogAnswer> fileAnswers_;
  std::deque<InputDialogAnswer> inputAnswers_;
  std::deque<ColorDialogAnswer> colorAnswers_;
  std::deque<PrinterSetupAnswer> printerAnswers_;
  std::deque<DialogScript> dialogScripts_;
  std::vector<ShownFileDialog> fileDialogs_;
  std::vector<ShownInputDialog> inputDialogs_;
  std::vector<ShownColorDialog> colorDialogs_;
  std::vector<ShownPrinterSetup> printerSetups_;
  std::vector<ShownDialog> dialogs_;
};

// A short readable form of a box for failure messages.
std::string Describe(const ShownMessageBox& box);

}  // namespace platform::testing
