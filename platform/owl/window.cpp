// Window objects: creation through the class's registration, the child
// list, dispatch through the response tables, the default handlers.
#include "owl/window.h"

#include <algorithm>
#include <cstring>

#include "owl/application.h"
#include "owl/scroller.h"
#include "winapi/cursors.h"
#include "winapi/message_loop.h"
#include "winapi/resources.h"
#include "winapi/window_records.h"

namespace {

// Null stays null; any other text gets a new[] copy that the owner frees with delete[].
LPSTR CopyText(LPCSTR text) {
  if (!text) return nullptr;
  const std::size_t n = std::strlen(text);
  LPSTR copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}

}  // namespace

// ---------------------------------------------------------------- TWindowsObject

TWindowsObject::TWindowsObject(TWindowsObject* parent, LPCSTR title) : Parent(parent), Title(CopyText(title)) {
  // The parent keeps the child in its list and deletes it in its own destructor.
  if (Parent) Parent->AddChild(this);
}

TWindowsObject::~TWindowsObject() {
  // From here on the window's messages get default processing: the derived
  // parts of this object are gone already.
  if (HWindow) {
    SetWindowLong(HWindow, GWL_USERDATA, 0);
    // A window taken over from a layer class goes back to its class.
    if (DefaultProc) SetWindowLong(HWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(DefaultProc));
  }
  // A top-level window is pictured (DAXEL_SCREENSHOTS) before its
  // controls go.
  if (platform::winapi::WindowRecord* w = HWindow ? platform::winapi::Find(HWindow) : nullptr)
    platform::winapi::SaveEndScreenshot(*w);
  // Children first, newest first, each removing itself from the list.
  while (!children_.empty()) {
    // Children are taken from the back, newest first; Parent is cleared before the delete, so the
    // child's destructor skips RemoveChild on this list.
    TWindowsObject* child = children_.back();
    children_.pop_back();
    child->Parent = nullptr;
    delete child;
  }
  if (HWindow) {
    // HWindow is cleared before DestroyWindow, so nothing that runs during the destruction finds a
    // handle on this object.
    HWND h = HWindow;
    HWindow = nullptr;
    DestroyWindow(h);
  }
  // A child deleted by its parent has Parent null by now and leaves the parent's list alone.
  if (Parent) Parent->RemoveChild(this);
  // The application is told of every window object that is deleted.
  if (TApplication* app = GetApplication()) app->ObjectDeleted(this);
  delete[] Title;
}

void TWindowsObject::AddChild(TWindowsObject* child) {
  // A null child or one already listed is ignored, so each child appears once.
  if (child && std::find(children_.begin(), children_.end(), child) == children_.end())
    children_.push_back(child);
}

void TWindowsObject::RemoveChild(TWindowsObject* child) {
  // Removes every occurrence; a child that is not listed leaves the list unchanged.
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

TWindowsObject* TWindowsObject::ChildWithId(int id) const {
  for (TWindowsObject* c : children_)
    if (c->HWindow && GetDlgCtrlID(c->HWindow) == id) return c;
  return nullptr;
}

void TWindowsObject::SetFlags(WORD mask, BOOL on) {
  if (on) flags_ |= mask;
  else flags_ &= WORD(~mask);
}

// A plain window object cannot run modally, so it always answers with this error code.
int TWindowsObject::Execute() { return EM_INVALIDWINDOW; }

void TWindowsObject::SetupWindow() { CreateChildren(); }

BOOL TWindowsObject::CreateChildren() {
  // Runs over a copy, since creating a child can add children to the list or remove them; each
  // entry is checked against the live list before use.
  const std::vector<TWindowsObject*> list = children_;
  for (TWindowsObject* c : list) {
    if (std::find(children_.begin(), children_.end(), c) == children_.end()) continue;
    // Stops at the first auto-create child that fails; children created before it keep their
    // windows.
    if (!c->HWindow && c->IsFlagSet(WB_AUTOCREATE) && !c->Create()) return FALSE;
  }
  return TRUE;
}

BOOL TWindowsObject::CanClose() {
  // Children without a window are not asked; any child that refuses stops the close.
  for (TWindowsObject* c : children_)
    if (c->HWindow && !c->CanClose()) return FALSE;
  return TRUE;
}

void TWindowsObject::CloseWindow() {
  TApplication* app = GetApplication();
  // For the main window the application's CanClose decides instead of the window's own.
  const BOOL may = (app && app->MainWindow == this) ? app->CanClose() : CanClose();
  if (may) ShutDownWindow();
}

void TWindowsObject::ShutDownWindow() {
  // During Create the object must not be deleted under CreateWindow: the mark makes WMCreate
  // answer -1, and Create destroys the window and fails.
  if (creating_) {
    shutDownPending_ = true;
    return;
  }
  // The object is deleted here, so the caller must not use it after this returns.
  Destroy();
  delete this;
}

void TWindowsObject::Destroy() {
  if (HWindow) DestroyWindow(HWindow);
}

void TWindowsObject::Show(int showCommand) {
  if (HWindow) ShowWindow(HWindow, showCommand);
}

void TWindowsObject::SetCaption(LPCSTR title) {
  // Passing the current Title is allowed: it is copied before the old text is freed.
  if (title != Title) {
    LPSTR copy = CopyText(title);
    delete[] Title;
    Title = copy;
  }
  // A null title is shown as empty text.
  if (HWindow) SetWindowText(HWindow, Title ? Title : "");
}

void TWindowsObject::DefWndProc(TMessage& msg) {
  // A control taken over from a layer class falls through to its own procedure; other windows get
  // default processing.
  msg.Result = DefaultProc ? CallWindowProc(DefaultProc, msg.Receiver, msg.Message, msg.WParam, msg.LParam)
                           : DefWindowProc(msg.Receiver, msg.Message, msg.WParam, msg.LParam);
}

void TWindowsObject::ChildNotification(TMessage& msg, int childId) {
  // Looks up a Child entry keyed by the control's id, else hands the message to DefChildProc.
  if (!DispatchEntry(TResponseKind::Child, UINT(childId), msg)) DefChildProc(msg);
}

void TWindowsObject::DefCommandProc(TMessage& msg) { DefWndProc(msg); }
void TWindowsObject::DefChildProc(TMessage& msg) { DefWndProc(msg); }
BOOL TWindowsObject::PreProcessMsg(MSG&) { return FALSE; }

void TWindowsObject::ActivationResponse(WORD activated, BOOL) {
  if (activated != WA_INACTIVE && IsFlagSet(WB_KBHANDLER))
    if (TApplication* app = GetApplication()) app->SetKBHandler(this);
}

TMDIClient* TWindowsObject::GetClient() { return nullptr; }

void TWindowsObject::GetWindowClass(WNDCLASS& wc) {
  wc = WNDCLASS{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &TWindowsObject::StdWndProc;
  wc.hInstance = platform::ProgramInstance();
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_WINDOW + 1));
}

BOOL TWindowsObject::Register() {
  LPSTR name = GetClassName();
  WNDCLASS existing;
  // A class already registered, for example by an earlier window of the same class, counts as
  // success and is left unchanged.
  if (GetClassInfo(platform::ProgramInstance(), name, &existing)) return TRUE;
  WNDCLASS wc;
  GetWindowClass(wc);
  wc.lpszClassName = name;
  // A derived GetWindowClass that leaves the procedure empty still gets StdWndProc.
  if (!wc.lpfnWndProc) wc.lpfnWndProc = &TWindowsObject::StdWndProc;
  return RegisterClass(&wc) != 0;
}

TApplication* TWindowsObject::GetApplication() const { return ::GetApplicationObject(); }

BOOL TWindowsObject::DispatchEntry(TResponseKind kind, UINT id, TMessage& msg) {
  // The most derived table is searched first, then each base in turn; the first match wins, so a
  // derived entry overrides a base entry for the same key.
  for (const TResponseTable* t = &GetResponseTable(); t; t = t->base ? &t->base() : nullptr) {
    // Every table ends with an End entry, which stops the scan.
    for (const TResponseEntry* e = t->entries; e->kind != TResponseKind::End; ++e) {
      if (e->kind == kind && e->id == id) {
        (this->*(e->handler))(msg);
        return TRUE;
      }
    }
  }
  return FALSE;
}

void TWindowsObject::HandleMessage(TMessage& msg) {
  if (!DispatchEntry(TResponseKind::Message, msg.Message, msg)) DefWndProc(msg);
}

TWindowsObject* TWindowsObject::ObjectOf(HWND hwnd) {
  return reinterpret_cast<TWindowsObject*>(GetWindowLong(hwnd, GWL_USERDATA));
}

LRESULT TWindowsObject::StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TWindowsObject* object = ObjectOf(hwnd);
  // Messages that arrive before WM_NCCREATE find no object and go to DefWindowProc.
  if (!object && message == WM_NCCREATE) {
    // The object being created comes with the creation parameters.
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    object = static_cast<TWindowsObject*>(cs->lpCreateParams);
    if (object) {
      // Window and object are linked at the first message that carries the creation parameters, so
      // WM_CREATE reaches the object with HWindow already set.
      SetWindowLong(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(object));
      object->HWindow = hwnd;
    }
  }
  if (!object) return DefWindowProc(hwnd, message, wParam, lParam);
  TMessage msg{hwnd, message, wParam, lParam, 0};
  object->HandleMessage(msg);
  // The handler may have deleted the object (ShutDownWindow): only the
  // message is used from here on.
  return msg.Result;
}

void TWindowsObject::WMCreate(TMessage& msg) {
  if (DefaultProc) {
    // A layer control sets itself up before the object does.
    DefWndProc(msg);
    // The control refused its creation: SetupWindow is skipped and -1 makes the creation fail.
    if (msg.Result == -1) return;
    SetupWindow();
  } else {
    // The object's own windows create their children before default processing.
    SetupWindow();
    DefWndProc(msg);
  }
  // A ShutDownWindow during setup makes the creation fail; Create then destroys the window.
  if (shutDownPending_) msg.Result = -1;
}

void TWindowsObject::WMClose(TMessage&) { CloseWindow(); }

void TWindowsObject::WMDestroy(TMessage& msg) {
  TApplication* app = GetApplication();
  // Destroying the main window ends the message loop.
  if (app && app->MainWindow == this) PostQuitMessage(0);
  DefWndProc(msg);
}

void TWindowsObject::WMNCDestroy(TMessage& msg) {
  DefWndProc(msg);
  // After the last message to the window the link is removed, so the handle no longer leads to
  // this object.
  SetWindowLong(msg.Receiver, GWL_USERDATA, 0);
  HWindow = nullptr;
}

void TWindowsObject::WMActivate(TMessage& msg) {
  ActivationResponse(WORD(LOWORD(msg.WParam)), HIWORD(msg.LParam) != 0);
  DefWndProc(msg);
}

void TWindowsObject::RouteNotification(TMessage& msg, HWND control, UINT code) {
  HWND self = msg.Receiver;
  // A control with its own object gets the first chance through its Notify entries; a control that
  // is this window is skipped.
  if (TWindowsObject* child = ObjectOf(control); child && child != this) {
    if (child->DispatchEntry(TResponseKind::Notify, code, msg)) return;
  }
  // The child's handler may have closed this window.
  if (!IsWindow(self) || ObjectOf(self) != this) return;
  // Otherwise this window's Child entries are searched by the control's id.
  ChildNotification(msg, GetDlgCtrlID(control));
}

void TWindowsObject::WMCommand(TMessage& msg) {
  HWND control = reinterpret_cast<HWND>(msg.LParam);
  // lParam 0 marks a command from a menu or an accelerator rather than from a control.
  if (!control) {
    const UINT id = LOWORD(msg.WParam);
    // The window with the focus answers first, then each window above it up
    // to this one; a focus outside this window leaves the command here.
    HWND self = msg.Receiver;
    HWND focus = GetFocus();
    // With the focus in an edit control inside a child of this window, the edit's object is asked
    // first, then the child's, then this window.
    if (focus && IsChild(self, focus))
      for (HWND h = focus; h && h != self; h = GetParent(h))
        if (TWindowsObject* object = ObjectOf(h); object && object->DispatchEntry(TResponseKind::Command, id, msg))
          return;
    if (!DispatchEntry(TResponseKind::Command, id, msg)) DefCommandProc(msg);
    return;
  }
  // For a control, the high word of wParam is the notification code.
  RouteNotification(msg, control, HIWORD(msg.WParam));
}

void TWindowsObject::WMHScroll(TMessage& msg) {
  // A scroll bar control is routed as a notification keyed by its SB_* code; the window's own bars
  // get default processing.
  if (msg.LParam) RouteNotification(msg, reinterpret_cast<HWND>(msg.LParam), LOWORD(msg.WParam));
  else DefWndProc(msg);
}

void TWindowsObject::WMVScroll(TMessage& msg) {
  if (msg.LParam) RouteNotification(msg, reinterpret_cast<HWND>(msg.LParam), LOWORD(msg.WParam));
  else DefWndProc(msg);
}

void TWindowsObject::WMQueryEndSession(TMessage& msg) {
  TApplication* app = GetApplication();
  // A nonzero result lets the session end.
  msg.Result = (app && app->MainWindow == this) ? app->CanClose() : CanClose();
}

const TResponseTable& TWindowsObject::ResponseTableOf() {
  using TThis = TWindowsObject;
  // Entries keyed by message number for the base class; the End entry stops the scan in
  // DispatchEntry.
  static const TResponseEntry entries[] = {
      EV_MESSAGE(WM_CREATE, WMCreate)
      EV_MESSAGE(WM_CLOSE, WMClose)
      EV_MESSAGE(WM_DESTROY, WMDestroy)
      EV_MESSAGE(WM_NCDESTROY, WMNCDestroy)
      EV_MESSAGE(WM_ACTIVATE, WMActivate)
      EV_MESSAGE(WM_COMMAND, WMCommand)
      EV_MESSAGE(WM_HSCROLL, WMHScroll)
      EV_MESSAGE(WM_VSCROLL, WMVScroll)
      EV_MESSAGE(WM_QUERYENDSESSION, WMQueryEndSession)
      {TResponseKind::End, 0, nullptr}};
  // No base table, so the search in DispatchEntry ends with this table.
  static const TResponseTable table{entries, nullptr};
  return table;
}

// ---------------------------------------------------------------- TWindow

TWindow::TWindow(TWindowsObject* parent, LPCSTR title) : TWindowsObject(parent, title) {
  // A child is a visible child window created with its parent through CreateChildren; a top-level
  // window gets the system's default position and size.
  if (parent) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
    EnableAutoCreate();
  } else {
    Attr.Style = WS_OVERLAPPEDWINDOW;
    Attr.X = CW_USEDEFAULT;
    Attr.W = CW_USEDEFAULT;
  }
}

TWindow::~TWindow() {
  // A menu that never reached a window is still ours.
  if (Attr.Menu && !HWindow) DestroyMenu(Attr.Menu);
  // The window owns its scroller and deletes it.
  delete Scroller;
  Scroller = nullptr;
}

BOOL TWindow::Create() {
  // A window that already exists is left as it is and counts as success.
  if (HWindow) return TRUE;
  // A child's window can only be made inside its parent's window.
  if (Parent && !Parent->HWindow) {
    Status = EM_INVALIDCHILD;
    return FALSE;
  }
  if (IsFlagSet(WB_FROMRESOURCE)) {
    // A control of the parent's dialog template: the window exists.
    HWND h = Parent ? GetDlgItem(Parent->HWindow, Attr.Id) : nullptr;
    if (!h) {
      Status = EM_INVALIDCHILD;
      return FALSE;
    }
    HWindow = h;
    // The control's current procedure is kept so that unhandled messages reach it; when it already
    // is StdWndProc, DefaultProc stays null so that the procedure never calls itself.
    DefaultProc = reinterpret_cast<WNDPROC>(GetWindowLong(h, GWL_WNDPROC));
    if (DefaultProc == &TWindowsObject::StdWndProc) DefaultProc = nullptr;
    SetWindowLong(h, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TWindowsObject::StdWndProc));
    // The style is read back from the existing control.
    Attr.Style = DWORD(GetWindowLong(h, GWL_STYLE));
    // An existing control gets no WM_CREATE, so SetupWindow is called here directly.
    SetupWindow();
    return TRUE;
  }
  if (!Register()) {
    Status = EM_INVALIDWINDOW;
    return FALSE;
  }
  // A layer class (a control) keeps its own procedure behind the object's.
  WNDCLASS wc;
  if (GetClassInfo(platform::ProgramInstance(), GetClassName(), &wc) && wc.lpfnWndProc != &TWindowsObject::StdWndProc)
    DefaultProc = wc.lpfnWndProc;
  const bool child = (Attr.Style & WS_CHILD) != 0;
  // For a child window the menu parameter carries the control id instead.
  HMENU menuOrId = child ? reinterpret_cast<HMENU>(std::uintptr_t(Attr.Id)) : Attr.Menu;
  // While set, a ShutDownWindow from a handler only marks itself pending.
  creating_ = true;
  HWND h = platform::winapi::CreateWindowWithProc(Attr.ExStyle, GetClassName(), Title ? Title : "", Attr.Style, Attr.X,
                                                  Attr.Y, Attr.W, Attr.H, Parent ? Parent->HWindow : nullptr, menuOrId,
                                                  platform::ProgramInstance(), this, &TWindowsObject::StdWndProc);
  creating_ = false;
  if (h && !child) Attr.Menu = nullptr;  // the window owns its menu now
  if (!h || shutDownPending_) {
    // The window may already have been destroyed while its creation failed.
    if (h && IsWindow(h)) DestroyWindow(h);
    HWindow = nullptr;
    Status = EM_INVALIDWINDOW;
    return FALSE;
  }
  return TRUE;
}

LPSTR TWindow::GetClassName() { return const_cast<LPSTR>("OWLWindow31"); }

void TWindow::GetWindowClass(WNDCLASS& wc) { TWindowsObject::GetWindowClass(wc); }

BOOL TWindow::AssignMenu(LPCSTR menuName) {
  HMENU menu = LoadMenu(platform::ProgramInstance(), menuName);
  if (!menu) return FALSE;
  if (HWindow) {
    // The replaced menu is no longer attached to a window and is destroyed here.
    HMENU old = GetMenu(HWindow);
    SetMenu(HWindow, menu);
    if (old) DestroyMenu(old);
  } else {
    // Before the window exists, a menu assigned earlier is freed and replaced.
    if (Attr.Menu) DestroyMenu(Attr.Menu);
    Attr.Menu = menu;
  }
  return TRUE;
}

// MAKEINTRESOURCE turns the number into a resource name for LoadMenu.
BOOL TWindow::AssignMenu(int menuId) { return AssignMenu(MAKEINTRESOURCE(unsigned(menuId))); }

void TWindow::Paint(HDC, PAINTSTRUCT&) {}

void TWindow::WMPaint(TMessage&) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(HWindow, &ps);
  // BeginView shifts the origin before Paint, so Paint draws in picture coordinates.
  if (Scroller) Scroller->BeginView(dc, ps);
  Paint(dc, ps);
  if (Scroller) Scroller->EndView();
  EndPaint(HWindow, &ps);
}

void TWindow::WMHScroll(TMessage& msg) {
  // lParam 0 means the window's own bar; the thumb position is the high word of wParam, taken as a
  // signed short.
  if (!msg.LParam && Scroller) Scroller->HScroll(WORD(LOWORD(msg.WParam)), short(HIWORD(msg.WParam)));
  else TWindowsObject::WMHScroll(msg);
}

void TWindow::WMVScroll(TMessage& msg) {
  if (!msg.LParam && Scroller) Scroller->VScroll(WORD(LOWORD(msg.WParam)), short(HIWORD(msg.WParam)));
  else TWindowsObject::WMVScroll(msg);
}

void TWindow::WMSize(TMessage& msg) {
  // Only a restored window's size is kept, so Attr holds the restored size while the window is
  // minimized or maximized.
  if (HWindow && !IsIconic(HWindow) && !IsZoomed(HWindow)) {
    RECT r;
    GetWindowRect(HWindow, &r);
    Attr.W = r.right - r.left;
    Attr.H = r.bottom - r.top;
  }
  // The page is recomputed for every new size except minimized, maximized included.
  if (Scroller && HWindow && !IsIconic(HWindow)) Scroller->SetPageSize();
  DefWndProc(msg);
}

void TWindow::WMMove(TMessage& msg) {
  if (HWindow && !IsIconic(HWindow) && !IsZoomed(HWindow)) {
    RECT r;
    GetWindowRect(HWindow, &r);
    POINT p{r.left, r.top};
    // A child's position is kept in its parent's client coordinates, as CreateWindow takes it.
    if ((Attr.Style & WS_CHILD) && Parent && Parent->HWindow) ScreenToClient(Parent->HWindow, &p);
    Attr.X = p.x;
    Attr.Y = p.y;
  }
  DefWndProc(msg);
}

DEFINE_RESPONSE_TABLE(TWindow, TWindowsObject)
  EV_MESSAGE(WM_PAINT, WMPaint)
  EV_MESSAGE(WM_SIZE, WMSize)
  EV_MESSAGE(WM_MOVE, WMMove)
END_RESPONSE_TABLE;
