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

class ModalResponder : public ModalInterceptor {
 public:
  static ModalResponder& Get();

  // Queues the button that the next unanswered message box gives back.
  void AnswerMessageBox(int buttonId, DWORD afterMs = 0);
  // Whether a box is up at this moment (inside a delayed answer).
  bool Showing() const { return showing_ > 0; }

  // The boxes shown since the last Take, oldest first; the log is emptied.
  std::vector<ShownMessageBox> TakeMessageBoxes();
  // The log without emptying it.
  const std::vector<ShownMessageBox>& MessageBoxes() const { return boxes_; }

  // What the test left behind: boxes not taken and answers not used, as a
  // readable list (empty when the test looked at everything).
  std::string Leftovers() const;
  void Reset();

  int ShowMessageBox(const MessageBoxRequest& request) override;

 private:
  struct Answer {
    int id;
    DWORD afterMs;
  };
  std::deque<Answer> answers_;
  int showing_ = 0;
  std::vector<ShownMessageBox> boxes_;
};

// A short readable form of a box for failure messages.
std::string Describe(const ShownMessageBox& box);

}  // namespace platform::testing
