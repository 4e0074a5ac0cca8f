// The editor's application object.
#include "editor/app/editor_app.h"

#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"
#include "winapi/menus.h"

// The base start runs first; the accelerator table is then loaded from the program's instance.
void TEditorApp::InitInstance() {
  TApplication::InitInstance();
  HAccTable = LoadAccelerators(hInstance, "FILECOMMANDS");
  BWCCGetVersion();
}

// Only constructs the frame object; its window comes with the base start.
void TEditorApp::InitMainWindow() { MainWindow = new TEditorFrame("VR daxel for windows", "MENU_1"); }
