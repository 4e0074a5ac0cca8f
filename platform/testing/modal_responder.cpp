#include "testing/modal_responder.h"

#include <cstdio>

#include "testing/desktop.h"
#include "winapi/message_box.h"

namespace platform::testing {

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
  int answer = ButtonsOfStyle(request.style).defaultId;
  DWORD afterMs = 0;
  if (!answers_.empty()) {
    answer = answers_.front().id;
    afterMs = answers_.front().afterMs;
    answers_.pop_front();
  }
  boxes_.push_back({request.kind, request.owner, request.text, request.caption, request.style, answer});
  if (afterMs) {
    ++showing_;
    AdvanceTime(afterMs);
    --showing_;
  }
  return answer;
}

std::string ModalResponder::Leftovers() const {
  std::string out;
  for (const ShownMessageBox& box : boxes_) out += "  message box not checked: " + Describe(box) + "\n";
  for (const Answer& a : answers_) out += "  answer queued but no box asked for it: " + std::to_string(a.id) + "\n";
  return out;
}

void ModalResponder::Reset() {
  answers_.clear();
  boxes_.clear();
}

std::string Describe(const ShownMessageBox& box) {
  std::string text;
  for (char c : box.text) text += c == '\n' ? std::string("\\n") : std::string(1, c);
  char style[16];
  std::snprintf(style, sizeof style, "0x%X", box.style);
  return std::string(box.kind == MessageBoxKind::Bwcc ? "BWCC" : "plain") + " box \"" + text +
         "\" caption \"" + box.caption + "\" style " + style;
}

}  // namespace platform::testing
