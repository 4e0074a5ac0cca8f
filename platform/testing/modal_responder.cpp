/*
 * The responder stands in for every modal window a program shows. Each Show call takes the next
 * queued answer of its kind, or falls back to the answer that cancelling or Enter would give. It
 * logs the request together with that answer and returns at once. Tests queue answers before they
 * act and take the logs afterwards. Leftovers lists every log or queue that is still non-empty,
 * and Reset empties them all. A message box may be held open for virtual time, and Showing() is
 * true for as long as that lasts.
 */
#include "testing/modal_responder.h"

#include <cstdio>

#include "testing/desktop.h"
#include "winapi/message_box.h"

namespace platform::testing {

// A function-local static: one responder for the whole process, made on the first call.
ModalResponder& ModalResponder::Get() {
  static ModalResponder responder;
  return responder;
}

void ModalResponder::AnswerMessageBox(int buttonId, DWORD afterMs) { answers_.push_back({buttonId, afterMs}); }

std::vector<ShownMessageBox> ModalResponder::TakeMessageBoxes() {
  std::vector<ShownMessageBox> taken;
  taken.swap(boxes_);
  return taken;
}

int ModalResponder::ShowMessageBox(const MessageBoxRequest& request) {
  // With no queued answer the box returns its style's default button, as Enter would, and its
  // delay stays 0, so it returns at once.
  int answer = ButtonsOfStyle(request.style).defaultId;
  DWORD afterMs = 0;
  if (!answers_.empty()) {
    answer = answers_.front().id;
    afterMs = answers_.front().afterMs;
    answers_.pop_front();
  }
  // The box is logged before any delay, so code run while time advances already finds it in
  // MessageBoxes().
  boxes_.push_back({request.kind, request.owner, request.text, request.caption, request.style, answer});
  // A counter rather than a flag: if code run during AdvanceTime shows another delayed box,
  // showing_ reaches 2 and Showing() stays true until both have returned.
  if (afterMs) {
    ++showing_;
    AdvanceTime(afterMs);
    --showing_;
  }
  return answer;
}

void ModalResponder::AnswerFileDialog(bool ok, std::string path) { fileAnswers_.push_back({ok, std::move(path)}); }
void ModalResponder::AnswerInputDialog(int result, std::string text) {
  inputAnswers_.push_back({result, std::move(text)});
}
void ModalResponder::AnswerColorDialog(bool ok, COLORREF color) { colorAnswers_.push_back({ok, color}); }
void ModalResponder::AnswerPrinterSetup(bool ok, std::string printer, std::string outputFile) {
  printerAnswers_.push_back({ok, std::move(printer), std::move(outputFile)});
}
void ModalResponder::DriveNextDialog(DialogScript script) { dialogScripts_.push_back(std::move(script)); }

namespace {
template <typename T>
std::vector<T> Take(std::vector<T>& log) {
  std::vector<T> taken;
  taken.swap(log);
  return taken;
}
template <typename T>
std::optional<T> Next(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}
}  // namespace

std::vector<ShownFileDialog> ModalResponder::TakeFileDialogs() { return Take(fileDialogs_); }
std::vector<ShownInputDialog> ModalResponder::TakeInputDialogs() { return Take(inputDialogs_); }
std::vector<ShownColorDialog> ModalResponder::TakeColorDialogs() { return Take(colorDialogs_); }
std::vector<ShownPrinterSetup> ModalResponder::TakePrinterSetups() { return Take(printerSetups_); }
std::vector<ShownDialog> ModalResponder::TakeDialogs() { return Take(dialogs_); }

std::optional<FileDialogAnswer> ModalResponder::ShowFileDialog(const FileDialogRequest& request) {
  // An unanswered file dialog is cancelled with an empty path.
  const FileDialogAnswer answer = Next(fileAnswers_).value_or(FileDialogAnswer{false, {}});
  fileDialogs_.push_back({request, answer});
  return answer;
}

std::optional<InputDialogAnswer> ModalResponder::ShowInputDialog(const InputDialogRequest& request) {
  // An unanswered input line closes with IDCANCEL and keeps the request's own text, so the caller
  // reads back what it passed in.
  const InputDialogAnswer answer = Next(inputAnswers_).value_or(InputDialogAnswer{IDCANCEL, request.text});
  inputDialogs_.push_back({request, answer});
  return answer;
}

std::optional<ColorDialogAnswer> ModalResponder::ShowColorDialog(const ColorDialogRequest& request) {
  // An unanswered colour dialog is cancelled and gives back the colour it started with.
  const ColorDialogAnswer answer = Next(colorAnswers_).value_or(ColorDialogAnswer{false, request.initial});
  colorDialogs_.push_back({request, answer});
  return answer;
}

std::optional<PrinterSetupAnswer> ModalResponder::ShowPrinterSetup(const PrinterSetupRequest& request) {
  // An unanswered printer setup is cancelled and keeps the request's printer and output file.
  const PrinterSetupAnswer answer =
      Next(printerAnswers_).value_or(PrinterSetupAnswer{false, request.printer, request.outputFile});
  printerSetups_.push_back({request, answer});
  return answer;
}

void ModalResponder::DialogShown(const DialogShownRequest& request) {
  // The dialog is logged before its script runs, so dialogs that the script opens in turn are
  // logged after it.
  std::optional<DialogScript> script = Next(dialogScripts_);
  dialogs_.push_back({request, script.has_value()});
  // Without a script nothing is done here: the dialog stays in its own modal loop until something
  // closes it.
  if (script) (*script)(request.dialog);
}

std::string ModalResponder::Leftovers() const {
  std::string out;
  // Each non-empty log or queue adds lines, so an empty string means the test took every log and
  // used every answer. Message boxes are listed one by one with Describe, and leftover answers by
  // button id.
  for (const ShownMessageBox& box : boxes_) out += "  message box not checked: " + Describe(box) + "\n";
  for (const Answer& a : answers_) out += "  answer queued but no box asked for it: " + std::to_string(a.id) + "\n";
  for (const auto& d : fileDialogs_)
    out += "  file dialog not checked: \"" + d.request.filePattern + "\"" + (d.request.save ? " (save)" : "") + "\n";
  for (const auto& d : inputDialogs_) out += "  input dialog not checked: \"" + d.request.caption + "\"\n";
  // Colour dialogs and printer setups are reported by count only; file, input and template dialogs
  // get one line each.
  if (!colorDialogs_.empty()) out += "  colour dialogs not checked: " + std::to_string(colorDialogs_.size()) + "\n";
  for (const auto& d : dialogs_) out += "  dialog not checked: \"" + d.request.templateName + "\"\n";
  if (!fileAnswers_.empty()) out += "  file dialog answers queued but not used\n";
  if (!inputAnswers_.empty()) out += "  input dialog answers queued but not used\n";
  if (!colorAnswers_.empty()) out += "  colour dialog answers queued but not used\n";
  if (!printerSetups_.empty()) out += "  printer setups not checked: " + std::to_string(printerSetups_.size()) + "\n";
  if (!printerAnswers_.empty()) out += "  printer setup answers queued but not used\n";
  if (!dialogScripts_.empty()) out += "  dialog scripts queued but not used\n";
  return out;
}

// Empties every answer queue and every log, so the next test starts with none of this test's
// answers or boxes.
void ModalResponder::Reset() {
  answers_.clear();
  boxes_.clear();
  fileAnswers_.clear();
  inputAnswers_.clear();
  colorAnswers_.clear();
  printerAnswers_.clear();
  printerSetups_.clear();
  dialogScripts_.clear();
  fileDialogs_.clear();
  inputDialogs_.clear();
  colorDialogs_.clear();
  dialogs_.clear();
}

std::string Describe(const ShownMessageBox& box) {
  std::string text;
  // Newlines are written as a backslash and n, so a description stays on one line of a failure
  // message: "Save?\nNow" prints as Save?\nNow with the two characters.
  for (char c : box.text) text += c == '\n' ? std::string("\\n") : std::string(1, c);
  char style[16];
  // Style 36 prints as 0x24; the 16 bytes hold "0x", the at most 8 hex digits of a 32-bit UINT and
  // the terminator.
  std::snprintf(style, sizeof style, "0x%X", box.style);
  return std::string(box.kind == MessageBoxKind::Bwcc ? "BWCC" : "plain") + " box \"" + text +
         "\" caption \"" + box.caption + "\" style " + style;
}

}  // namespace platform::testing
