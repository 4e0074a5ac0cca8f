// File > Print and Printer setup: the perspective view on paper, through
// the view's printer.
#include <memory>

#include "editor/app/editor_frame.h"
#include "editor/views/editor_printout.h"
#include "editor/views/perspective_view.h"

void TEditorFrame::CMPrint(TMessage&) {
  // A job dispatches the messages of every window while it runs; a second
  // Print among them would start a job inside the job.
  if (Printing || !PerspectiveView || !PerspectiveView->Printer) return;
  auto printout = std::make_unique<TEditorPrintout>("Editor output", this);
  printout->Banding = TRUE;
  Printing = true;
  // The frame is the job's parent: the printing support disables it, and
  // with it the menus, the keys and every child, until the job is done.
  PerspectiveView->Printer->Print(this, printout.get());
  Printing = false;
}

void TEditorFrame::CMPrinterSetup(TMessage&) {
  SetStatusText(1, "Printer Setup");
  if (PerspectiveView) PerspectiveView->PrinterSetup();
  SetStatusText(1, "Ready");
}
