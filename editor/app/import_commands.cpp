// The commands of File > Import 2D file, and command 135: each brings a
// picture file into the image viewer between its status text and "Ready".
#include "editor/app/editor_frame.h"
#include "editor/views/viewer.h"

void TEditorFrame::ImportPicture(const char* progress, void (*import)(TViewer&)) {
  // The viewer goes only when the frame closes its children.
  if (!ImageViewer) return;
  SetStatusText(1, progress);
  import(*ImageViewer);
  SetStatusText(1, "Ready");
}

void TEditorFrame::CMImportTga(TMessage&) { ImportPicture("Load .tga", [](TViewer& v) { v.ImportTga(); }); }
void TEditorFrame::CMImportBmp(TMessage&) { ImportPicture("Load .Bmp", [](TViewer& v) { v.ImportBmp(); }); }
void TEditorFrame::CMImportRaw(TMessage&) { ImportPicture("Load raw", [](TViewer& v) { v.ImportRaw(); }); }
void TEditorFrame::CMImportPcx(TMessage&) { ImportPicture("load Pcx", [](TViewer& v) { v.ImportPcx(); }); }
void TEditorFrame::CMImportGif(TMessage&) { ImportPicture("load Gif", [](TViewer& v) { v.ImportGif(); }); }
