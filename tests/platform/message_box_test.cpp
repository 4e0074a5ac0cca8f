// Message boxes reach the responder with everything a test checks, and
// unanswered boxes give the answer Enter would.
#include <gtest/gtest.h>

#include "bwcc/bwcc.h"
#include "testing/modal_responder.h"

namespace {

using platform::testing::ModalResponder;

// The responder keeps each box's kind, owner, text, caption, style and answer until
// TakeMessageBoxes hands them over.
TEST(MessageBoxes, ReachTheResponderWithTextCaptionStyleAndOwner) {
  auto& responder = ModalResponder::Get();
  // The queued IDNO answers the first box; the plain box after it has no queued answer and gets
  // its default button, IDOK.
  responder.AnswerMessageBox(IDNO);
  HWND owner = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(BWCCMessageBox(owner, "Do you wish to save?", "x : Drawing has changed",
                           MB_YESNOCANCEL | MB_ICONQUESTION),
            IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Could not find background brush", "warning", MB_OK), IDOK);
  auto boxes = responder.TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].kind, platform::MessageBoxKind::Bwcc);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].text, "Do you wish to save?");
  EXPECT_EQ(boxes[0].caption, "x : Drawing has changed");
  // The style is kept as passed: 0x23 is MB_YESNOCANCEL (0x3) combined with MB_ICONQUESTION
  // (0x20).
  EXPECT_EQ(boxes[0].style, 0x23u);
  EXPECT_EQ(boxes[1].kind, platform::MessageBoxKind::Plain);
  EXPECT_EQ(boxes[1].answer, IDOK);
}

TEST(MessageBoxes, UnansweredBoxesGiveTheirDefaultButton) {
  const struct {
    UINT style;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},          {MB_OKCANCEL, IDOK},        {MB_YESNOCANCEL, IDYES},
      {MB_YESNO, IDYES},      {MB_RETRYCANCEL, IDRETRY},  {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_YESNO | MB_DEFBUTTON2, IDNO}, {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_OK | MB_DEFBUTTON3, IDOK},
  };
  // The style is streamed on failure so that the failing case can be found; MB_DEFBUTTON3 on a box
  // with one button still gives that button, IDOK.
  for (const auto& c : cases) EXPECT_EQ(BWCCMessageBox(nullptr, "t", "c", c.style), c.answer) << c.style;
  // One record per call shows that every unanswered box was still recorded.
  EXPECT_EQ(ModalResponder::Get().TakeMessageBoxes().size(), std::size(cases));
}

// Leftovers reports boxes nobody took, with their newlines written out as \n, and answers queued
// but never used; Reset clears both, leaving an empty string.
TEST(MessageBoxes, TheResponderListsWhatATestLeftUnchecked) {
  auto& responder = ModalResponder::Get();
  BWCCMessageBox(nullptr, "\n\nCould not open file", "Error", 0);
  responder.AnswerMessageBox(IDCANCEL);
  const std::string left = responder.Leftovers();
  EXPECT_NE(left.find("\\n\\nCould not open file"), std::string::npos);
  EXPECT_NE(left.find("answer queued"), std::string::npos);
  responder.Reset();
  EXPECT_EQ(responder.Leftovers(), "");
}

}  // namespace
