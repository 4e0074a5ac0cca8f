// The directories dialog (template "DLG_DIR"): the programs, drawings and
// POV-Ray directories of the options record, each chosen from a list of
// the current one, the Windows directory and "\windaxel" (and
// "d:\graphics\pov2" for POV-Ray).  OK, and closing from the system menu,
// copy the three choices into the record; Cancel does not.
//
//   TDirectoriesDialog(frame, "dlg_dir", &options)
#pragma once

#include "editor/views/frame_state.h"
#include "owl/controls.h"
#include "owl/dialog.h"

class TDirectoriesDialog : public TDialog {
 public:
  TDirectoriesDialog(TWindowsObject* parent, LPCSTR name, TOptions* options);
  ~TDirectoriesDialog() override;

  // Copies the three choices; always true.
  BOOL CanClose() override;
  void SetupWindow() override;

  TComboBox* ProgramsList;
  TComboBox* DrawingsList;
  TComboBox* PovList;
  TOptions* Options;  // not owned
};
