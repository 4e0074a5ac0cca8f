// The application object: start-up, the main loop and its pre-processing.
#include "owl/application.h"

#include <cstring>

#include "winapi/message_loop.h"

namespace {

// Set by each constructor; the destructor clears it only if it still points at that object.
TApplication* g_application = nullptr;

// Returns an owned copy that must be freed with delete[]. Null input gives an empty string.
LPSTR CopyText(LPCSTR text) {
  const std::size_t n = text ? std::strlen(text) : 0;
  LPSTR copy = new char[n + 1];
  if (n) std::memcpy(copy, text, n);
  copy[n] = '\0';
  return copy;
}

// Lets the winapi layer run ProcessAppMsg on the application passed in as its context.
bool Preprocess(MSG& msg, void* app) { return static_cast<TApplication*>(app)->ProcessAppMsg(&msg); }

}  // namespace

TApplication* GetApplicationObject() { return g_application; }

TApplication::TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE previousInstance, LPCSTR commandLine,
                           int showCommand)
    : Name(CopyText(name)),
      hInstance(instance),
      hPrevInstance(previousInstance),
      lpCmdLine(CopyText(commandLine)),
      nCmdShow(showCommand) {
  g_application = this;
  platform::winapi::SetMainPreprocessor(&Preprocess, this);
}

TApplication::~TApplication() {
  delete MainWindow;
  MainWindow = nullptr;
  if (HAccTable) DestroyAcceleratorTable(HAccTable);
  platform::winapi::SetMainPreprocessor(nullptr, nullptr);
  if (g_application == this) g_application = nullptr;
  delete[] Name;
  delete[] lpCmdLine;
}

void TApplication::Run() {
  // InitApplication runs only for the first instance. Each later step runs only while Status is
  // still 0.
  if (!hPrevInstance) InitApplication();
  if (Status == 0) InitInstance();
  if (Status == 0) MessageLoop();
}

void TApplication::InitApplication() {}

void TApplication::InitInstance() {
  InitMainWindow();
  // MakeWindow deletes a window whose Create fails and returns null, so MainWindow never holds
  // that object. The failure becomes EM_INVALIDMAINWINDOW.
  MainWindow = MakeWindow(MainWindow);
  if (MainWindow) MainWindow->Show(nCmdShow);
  else Status = EM_INVALIDMAINWINDOW;
}

namespace {
class TDefaultMainWindow : public TWindow {
 public:
  using TWindow::TWindow;
};
}  // namespace

void TApplication::InitMainWindow() { MainWindow = new TDefaultMainWindow(nullptr, Name); }

void TApplication::MessageLoop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if (!ProcessAppMsg(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // GetMessage returns 0 on WM_QUIT, and that message's wParam becomes Status.
  Status = int(msg.wParam);
}

// Accelerators are tried only when the keyboard handler did not take the message.
BOOL TApplication::ProcessAppMsg(MSG* msg) { return ProcessDlgMsg(msg) || ProcessAccels(msg); }

BOOL TApplication::ProcessDlgMsg(MSG* msg) {
  return KBHandlerWnd && KBHandlerWnd->HWindow && KBHandlerWnd->PreProcessMsg(*msg);
}

BOOL TApplication::ProcessAccels(MSG* msg) {
  return HAccTable && MainWindow && MainWindow->HWindow &&
         TranslateAccelerator(MainWindow->HWindow, HAccTable, msg);
}

BOOL TApplication::CanClose() { return MainWindow ? MainWindow->CanClose() : TRUE; }

TWindowsObject* TApplication::MakeWindow(TWindowsObject* object) {
  if (!object) return nullptr;
  if (object->Status == 0 && object->Create()) return object;
  delete object;
  return nullptr;
}

int TApplication::ExecDialog(TWindowsObject* dialog) {
  if (!dialog) return EM_INVALIDWINDOW;
  // The dialog is deleted on both paths. A dialog whose Status is already nonzero returns that
  // status without running.
  const int result = dialog->Status == 0 ? dialog->Execute() : dialog->Status;
  delete dialog;
  return result;
}

// Called on deletion so that MainWindow and KBHandlerWnd never point at a deleted object.
void TApplication::ObjectDeleted(TWindowsObject* object) {
  if (MainWindow == object) MainWindow = nullptr;
  if (KBHandlerWnd == object) KBHandlerWnd = nullptr;
}
