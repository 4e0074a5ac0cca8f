// File > Open File > Pov v2 file: the POV-Ray import dialog on a scene
// file.  The drawing takes the scene's name but stays untitled, so that no
// save writes it over the .pov file.
#include <cstring>
#include <string>
#include <vector>

#include "editor/app/editor_frame.h"
#include "editor/dialogs/import_dialog.h"
#include "editor/views/perspective_view.h"
#include "owl/file_dialog.h"

void TEditorFrame::CMOpenPov(TMessage&) {
  std::vector<char> path(kDrawingNameSize, '\0');
  std::strcpy(path.data(), "*.pov");
  auto* files = new TFileDialog(this, SD_FILEOPEN, path.data(), path.size());
  files->Extension = "*.3d";
  if (RunModal(files) == IDOK) {
    std::strncpy(Options.DrawingName, path.data(), sizeof Options.DrawingName - 1);
    Options.DrawingName[sizeof Options.DrawingName - 1] = '\0';
    if (PerspectiveView) PerspectiveView->SetCaption((std::string("Modeler ::") + path.data()).c_str());
    SetStatusText(1, "Reading file");
    RunModal(new TImportDialog(this, "DIALOG_1", Drawing, path.data()));
    SetStatusText(1, "Ready");
    Options.ZXTurning = Options.ZYTurning = Options.XYTurning = 0;
    RedrawPerspective();
    Untitled = 1;
  }
  MSG pending;
  PeekMessage(&pending, HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
}
