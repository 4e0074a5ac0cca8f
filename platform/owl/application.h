// The application object of the class library.
//
// Implements: TApplication with its name, the start-up values WinMain
//   received, MainWindow (owned: deleted when the application ends, or
//   forgotten when something else deletes it), HAccTable, Status and the
//   keyboard handler of modeless dialogs; Run (InitApplication for the first
//   instance, InitInstance, then the message loop until WM_QUIT, whose code
//   becomes Status); InitInstance (InitMainWindow, then the main window
//   made through MakeWindow and shown with the show command; its
//   SetupWindow runs inside); the message pre-processing before each
//   dispatch (the keyboard handler's PreProcessMsg, then the accelerator
//   table translated for the main window; no idle processing); MakeWindow
//   (Create, or delete the object and give 0) and ExecDialog (Execute, then
//   delete the object; the result or an EM_* error), which the dialog layer
//   fills through TWindowsObject::Execute and Create.
// Leaves out: TModule's resource helpers beyond hInstance, IdleAction,
//   the MDI accelerators, the error box of a failed start.
#pragma once

#include "owl/window.h"
#include "winapi/menus.h"
#include "winapi/messages.h"

class TApplication {
 public:
  TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE previousInstance, LPCSTR commandLine,
               int showCommand);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  LPSTR Name;  // owned copy
  HINSTANCE hInstance;
  HINSTANCE hPrevInstance;
  LPSTR lpCmdLine;  // owned copy
  int nCmdShow;
  TWindowsObject* MainWindow = nullptr;
  HACCEL HAccTable = nullptr;
  int Status = 0;
  TWindowsObject* KBHandlerWnd = nullptr;

  virtual void Run();
  virtual void InitApplication();
  virtual void InitInstance();
  virtual void InitMainWindow();
  virtual void MessageLoop();
  virtual BOOL ProcessAppMsg(MSG* msg);
  virtual BOOL ProcessDlgMsg(MSG* msg);
  virtual BOOL ProcessAccels(MSG* msg);
  virtual BOOL CanClose();

  TWindowsObject* MakeWindow(TWindowsObject* object);
  int ExecDialog(TWindowsObject* dialog);
  void SetKBHandler(TWindowsObject* object) { KBHandlerWnd = object; }

  // A window object was deleted: forget it wherever the application keeps it.
  void ObjectDeleted(TWindowsObject* object);
};

// The running application (0 before one is made).
TApplication* GetApplicationObject();
