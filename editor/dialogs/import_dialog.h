// The POV-Ray import dialog (template "DIALOG_1"): its button reads the
// scene file and every file it includes, showing the file being read and
// the lines read so far (the count drawn every 25 ms of the reading and
// at its end).  The lines are counted over every file of a
// reading and over every press of the button; the scene is not parsed and
// nothing is added to the drawing.  The dialog has no OK or Cancel: it
// closes from its system menu or with Esc.
//
//   TImportDialog(frame, "DIALOG_1", drawing, path of the .pov file)
#pragma once

#include <cstdint>
#include <string>

#include "owl/controls.h"
#include "owl/dialog.h"
#include "scene/drawing.h"

class TImportDialog : public TDialog {
 public:
  TImportDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing, const std::string& path);
  ~TImportDialog() override;

  void SetupWindow() override;
  void Start(TMessage& msg);

  // ---- members, in declared order ------------------------------------------------
  std::int64_t LineCount = 0;
  std::string MainPath;
  TStatic* StatusText;
  TStatic* LinesText;
  TStatic* FileText;
  TStatic* StepText;
  TDrawing* Drawing;  // not owned

  DECLARE_RESPONSE_TABLE(TImportDialog);
};

// Reads path and the files it includes into the dialog's texts and line
// count; says which files could not be read.
void ReadIncludes(TImportDialog* dialog, const std::string& path);
