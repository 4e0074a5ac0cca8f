// Dialog objects: the template's window, modal and modeless runs, closing,
// and the binding of the template's controls to their objects.
#include "owl/dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "owl/application.h"
#include "rc/resource_script.h"
#include "winapi/resources.h"

namespace {

LPSTR NameCopy(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) return const_cast<LPSTR>(name);
  const std::size_t n = std::strlen(name);
  LPSTR copy = new char[n + 1];
  std::memcpy(copy, name, n + 1);
  return copy;
}

}  // namespace

// The name is copied, so the caller's string need not outlive the dialog; EnableKBHandler sets the
// WB_KBHANDLER flag that Create checks before making this the application's keyboard handler.
TDialog::TDialog(TWindowsObject* parent, LPCSTR name) : TWindowsObject(parent, nullptr) {
  Attr.Name = NameCopy(name);
  EnableKBHandler();
}

TDialog::TDialog(TWindowsObject* parent, int resourceId)
    : TDialog(parent, MAKEINTRESOURCE(unsigned(resourceId))) {}

// Only a string name was allocated by NameCopy; a null or numeric name was stored as given and is
// not freed.
TDialog::~TDialog() {
  if (Attr.Name && !IS_INTRESOURCE(Attr.Name)) delete[] Attr.Name;
}

std::string TDialog::NameAsked() const {
  if (!Attr.Name) return std::string();
  // A numeric name is shown in "#n" form, so MAKEINTRESOURCE(5) gives "#5".
  if (IS_INTRESOURCE(Attr.Name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(Attr.Name));
  return Attr.Name;
}

HWND TDialog::MakeDialogWindow() {
  // A second call while the window exists returns it unchanged.
  if (HWindow) return HWindow;
  const platform::rc::DialogTemplate* found = platform::rc::ProgramResources().FindDialog(Attr.Name);
  if (!found) {
    std::fprintf(stderr, "dialog template \"%s\" not found in the program's resources\n", NameAsked().c_str());
    Status = EM_INVALIDWINDOW;
    return nullptr;
  }
  // The template's class gives the look; without one, this object's class.
  platform::rc::DialogTemplate t = *found;
  WNDCLASS wc;
  if (t.className.empty() || !GetClassInfo(platform::ProgramInstance(), t.className.c_str(), &wc)) {
    if (!t.className.empty())
      std::fprintf(stderr, "dialog template \"%s\": class \"%s\" is not registered\n", NameAsked().c_str(),
                   t.className.c_str());
    // With no usable template class, this object's own class is registered and used instead.
    Register();
    t.className = GetClassName();
    if (!GetClassInfo(platform::ProgramInstance(), t.className.c_str(), &wc)) {
      Status = EM_INVALIDWINDOW;
      return nullptr;
    }
  }
  // DefaultProc stays null when the class procedure is StdWndProc itself, so default handling does
  // not re-enter StdWndProc.
  DefaultProc = wc.lpfnWndProc == &TWindowsObject::StdWndProc ? nullptr : wc.lpfnWndProc;
  HWND owner = Parent ? Parent->HWindow : nullptr;
  creating_ = true;
  HWND h = platform::CreateDialogFromTemplate(t, owner, &TWindowsObject::StdWndProc, this);
  creating_ = false;
  // A shutdown asked for while the window was being made counts as a failure, and the window, if
  // still there, is destroyed.
  if (!h || shutDownPending_) {
    if (h && IsWindow(h)) DestroyWindow(h);
    HWindow = nullptr;
    Status = EM_INVALIDWINDOW;
    return nullptr;
  }
  return h;
}

BOOL TDialog::Create() {
  IsModal = FALSE;
  HWND h = MakeDialogWindow();
  if (!h) return FALSE;
  if (IsFlagSet(WB_KBHANDLER))
    if (TApplication* app = GetApplication()) app->SetKBHandler(this);
  return TRUE;
}

int TDialog::Execute() {
  IsModal = TRUE;
  HWND h = MakeDialogWindow();
  // A nonzero Status set by MakeDialogWindow is returned; otherwise -1.
  if (!h) return Status ? Status : -1;
  return platform::RunModalDialog(h, NameAsked());
}

void TDialog::SetupWindow() {
  // Every control object: those of the template are bound to their windows,
  // the others made.  A missing control is reported and the rest go on.
  const std::vector<TWindowsObject*> list = ChildList();
  for (TWindowsObject* c : list) {
    const auto& now = ChildList();
    if (std::find(now.begin(), now.end(), c) == now.end()) continue;
    if (c->HWindow || !c->IsFlagSet(WB_AUTOCREATE)) continue;
    if (!c->Create()) {
      const auto* w = dynamic_cast<const TWindow*>(c);
      std::fprintf(stderr, "dialog \"%s\": no control %d for its object\n", NameAsked().c_str(), w ? w->Attr.Id : 0);
    }
  }
}

void TDialog::CloseWindow() { CloseWindow(IDCANCEL); }

void TDialog::CloseWindow(int result) {
  if (CanClose()) ShutDownWindow(result);
}

void TDialog::ShutDownWindow() { ShutDownWindow(IDCANCEL); }

void TDialog::ShutDownWindow(int result) {
  // A modal dialog ends its run through EndDialog; a modeless one is shut down as an ordinary
  // window.
  if (IsModal) Destroy(result);
  else TWindowsObject::ShutDownWindow();
}

void TDialog::Destroy() { Destroy(IDCANCEL); }

void TDialog::Destroy(int result) {
  if (IsModal) {
    if (HWindow) EndDialog(HWindow, result);
  } else {
    TWindowsObject::Destroy();
  }
}

void TDialog::Ok(TMessage&) { CloseWindow(IDOK); }
// Unlike Ok, Cancel does not ask CanClose.
void TDialog::Cancel(TMessage&) { ShutDownWindow(IDCANCEL); }

void TDialog::WMInitDialog(TMessage& msg) {
  SetupWindow();
  // Returning TRUE lets the system give the focus to the first control.
  msg.Result = TRUE;
}

void TDialog::WMCreate(TMessage& msg) { DefWndProc(msg); }

void TDialog::WMCommand(TMessage& msg) {
  // Enter and Esc in a dialog without that button still mean OK and Cancel.
  const int id = LOWORD(msg.WParam);
  // A zero LParam means the command came from no control window, such as Enter or Esc, so it is
  // routed to the IDOK or IDCANCEL child entries directly.
  if (!msg.LParam && (id == IDOK || id == IDCANCEL)) {
    ChildNotification(msg, id);
    return;
  }
  TWindowsObject::WMCommand(msg);
}

// IsDialogMessage handles Tab, Enter and Esc; TRUE tells the loop the message was consumed.
BOOL TDialog::PreProcessMsg(MSG& msg) { return HWindow && IsDialogMessage(HWindow, &msg); }

LPSTR TDialog::GetClassName() { return const_cast<LPSTR>("#32770"); }

void TDialog::GetWindowClass(WNDCLASS& wc) {
  TWindowsObject::GetWindowClass(wc);
  // A class registered for a dialog uses DefDlgProc, which gives it the dialog manager's
  // behaviour.
  wc.lpfnWndProc = DefDlgProc;
}

DEFINE_RESPONSE_TABLE(TDialog, TWindowsObject)
  EV_MESSAGE(WM_INITDIALOG, WMInitDialog)
  EV_CHILD(IDOK, Ok)
  EV_CHILD(IDCANCEL, Cancel)
END_RESPONSE_TABLE;
