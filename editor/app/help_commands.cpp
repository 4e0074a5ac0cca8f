// Help > Index and Using help, Help > About, and command 134, which says
// that what asked for it is not there yet.
#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"
#include "owl/dialog.h"
#include "winapi/help.h"

void TEditorFrame::CMHelpIndex(TMessage&) { WinHelp(HWindow, "daxel.hlp", HELP_INDEX, 0); }

void TEditorFrame::CMHelpUsingHelp(TMessage&) { WinHelp(HWindow, "winhelp.hlp", HELP_HELPONHELP, 0); }

void TEditorFrame::CMAbout(TMessage&) { RunModal(new TDialog(this, "DIALOG_3")); }

void TEditorFrame::CMNotImplemented(TMessage&) { BWCCMessageBox(HWindow, "Not yet implemented", "Warning", 0); }
