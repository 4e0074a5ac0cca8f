// Printing the perspective view: the printout of File > Print, one page of
// the drawing as the view shows it in wireframe, dark on white.
#pragma once

#include "editor/views/frame_state.h"
#include "owl/printer.h"

class TEditorPrintout : public TPrintout {
 public:
  // frame: whose perspective view is printed, looked up at each page, so
  // that a view closed while the job runs is never reached.
  TEditorPrintout(LPCSTR title, TEditorFrameState* frame) : TPrintout(title), Frame(frame) {}

  // The view's DrawForPrint on the page (or band); nothing without a view.
  void PrintPage(HDC dc, WORD page, POINT size, LPRECT rect, WORD flags) override;

  TEditorFrameState* Frame;
};
