// Window objects of the class library and their response tables.
//
// Implements: TMessage; response tables binding a message id (EV_MESSAGE),
//   a menu or accelerator command id (EV_COMMAND), a child control's id
//   (EV_CHILD: the parent's handler for every notification of that child)
//   or a control's own notification code (EV_NOTIFY) to a member function
//   taking the message; TWindowsObject, the base of windows and dialogs
//   (parent and child list, auto-created children, SetupWindow, CanClose,
//   CloseWindow, ShutDownWindow, Destroy, DefWndProc, Create and Execute,
//   which TApplication's MakeWindow and ExecDialog call); TWindow with Attr
//   (style, extended style, outer X, Y, W, H, menu, id), GetClassName,
//   GetWindowClass (the first registration of a class name wins), Paint,
//   AssignMenu, SetCaption, and the default WM_CREATE, WM_PAINT, WM_SIZE,
//   WM_MOVE, WM_CLOSE, WM_DESTROY, WM_ACTIVATE and WM_COMMAND handling.
// A window object may take over a window of a layer class (a control, a
// dialog): its DefaultProc is then that class's procedure, which DefWndProc
// calls, so the window keeps behaving as its class does.  Controls of a
// dialog template are taken over this way (WB_FROMRESOURCE: Create finds
// the window by its id in the parent instead of making one).  TWindow hands
// its window scroll bars, size and paint context to its TScroller
// (owl/scroller.h), which it owns.
// Streaming (owl/object_streams.h): a window object writes its part (flags,
// title and, for a TWindow, Attr) and reads it back in the same order;
// PutChildren and GetChildren stream the child list.  TWindow and
// TMDIClient are registered for reading by name.
// Leaves out: transfer buffers; streaming the window itself (a read object
// has no window until it is created).
//
// A class lists its handlers in a table; a message that finds no entry in
// the class or its bases goes to DefWndProc.  For example:
//
//   class TDemoFrame : public TWindow {
//    public:
//     TDemoFrame(LPCSTR title) : TWindow(nullptr, title) { AssignMenu("MENU_1"); }
//     void WMTimer(TMessage& msg);
//     void CMExit(TMessage& msg);
//     DECLARE_RESPONSE_TABLE(TDemoFrame);
//   };
//
//   DEFINE_RESPONSE_TABLE(TDemoFrame, TWindow)
//     EV_MESSAGE(WM_TIMER, WMTimer)
//     EV_COMMAND(108, CMExit)
//   END_RESPONSE_TABLE;
//
// The base's handlers for WM_PAINT, WM_SIZE, WM_MOVE, WM_CREATE, WM_CLOSE,
// WM_DESTROY, WM_ACTIVATE and WM_COMMAND are virtual: a derived class may
// override them or bind the message to a handler of its own, which calls
// the base's (TWindow::WMSize(msg)) for "the library's handling".
//
// Commands (WM_COMMAND with lParam 0) go to the EV_COMMAND entry of the
// window with the focus when it lies inside the receiving window, else of
// the nearest window above it that has one, up to the receiving window
// itself: a frame's menu reaches the child the user works in first.  A control's notification goes first to the control
// object's EV_NOTIFY entry for the code, then to its parent's EV_CHILD entry
// for the control's id, then to the parent's DefChildProc; WM_HSCROLL and
// WM_VSCROLL from a scroll-bar control go the same way with the scroll code
// as the notification.  Handlers leave their result in msg.Result.
#pragma once

#include <cstddef>
#include <vector>

#include "owl/object_streams.h"
#include "winapi/menus.h"
#include "winapi/messages.h"
#include "winapi/window.h"

class TApplication;
class TMDIClient;
class TScroller;
class TWindowsObject;

struct TMessage {
  HWND Receiver;
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};
using RTMessage = TMessage&;

using TResponseHandler = void (TWindowsObject::*)(TMessage&);
enum class TResponseKind : unsigned char { End, Message, Command, Child, Notify };
struct TResponseEntry {
  TResponseKind kind;
  UINT id;
  TResponseHandler handler;
};
struct TResponseTable {
  const TResponseEntry* entries;  // ends with a TResponseKind::End entry
  const TResponseTable& (*base)();  // 0 for the root
};

#define DECLARE_RESPONSE_TABLE(cls)                        \
 public:                                                   \
  static const ::TResponseTable& ResponseTableOf();        \
  const ::TResponseTable& GetResponseTable() const override { return cls::ResponseTableOf(); }

#define DEFINE_RESPONSE_TABLE(cls, baseClass)        \
  const ::TResponseTable& cls::ResponseTableOf() {   \
    using TThis = cls;                               \
    using TBase = baseClass;                         \
    static const ::TResponseEntry entries[] = {
#define EV_MESSAGE(message, fn) \
  {::TResponseKind::Message, UINT(message), static_cast<::TResponseHandler>(&TThis::fn)},
#define EV_COMMAND(id, fn) {::TResponseKind::Command, UINT(id), static_cast<::TResponseHandler>(&TThis::fn)},
#define EV_CHILD(id, fn) {::TResponseKind::Child, UINT(id), static_cast<::TResponseHandler>(&TThis::fn)},
#define EV_NOTIFY(code, fn) {::TResponseKind::Notify, UINT(code), static_cast<::TResponseHandler>(&TThis::fn)},
#define END_RESPONSE_TABLE                                      \
  {::TResponseKind::End, 0, nullptr}};                          \
  static const ::TResponseTable table{entries, &TBase::ResponseTableOf}; \
  return table;                                                 \
  }                                                             \
  static_assert(true)

// Errors of window creation (TWindowsObject::Status, TApplication::Status).
constexpr int EM_INVALIDCHILD = -1;
constexpr int EM_INVALIDCLIENT = -2;
constexpr int EM_INVALIDMAINWINDOW = -3;
constexpr int EM_INVALIDMODULE = -4;
constexpr int EM_INVALIDWINDOW = -5;
constexpr int EM_OUTOFMEMORY = -6;

// Flags of TWindowsObject.
constexpr WORD WB_AUTOCREATE = 0x0001;  // created by the parent's SetupWindow
constexpr WORD WB_KBHANDLER = 0x0002;   // gets the application's keyboard pre-processing
constexpr WORD WB_MDICHILD = 0x0004;
constexpr WORD WB_FROMRESOURCE = 0x0008;  // a dialog template's control, found by its id

class TWindowsObject : public TStreamable {
 public:
  // The object joins its parent's child list; title is copied.
  TWindowsObject(TWindowsObject* parent, LPCSTR title = nullptr);
  // Deletes the child objects, then destroys the window if it still exists.
  virtual ~TWindowsObject();
  TWindowsObject(const TWindowsObject&) = delete;
  TWindowsObject& operator=(const TWindowsObject&) = delete;

  HWND HWindow = nullptr;
  TWindowsObject* Parent;
  LPSTR Title = nullptr;  // owned
  int Status = 0;
  // The window's own procedure before the object took the window over (a
  // layer control's or dialog class's); 0: DefWindowProc.
  WNDPROC DefaultProc = nullptr;

  // Children in the order they were added; RemoveChild takes one out (it
  // is then neither auto-created nor deleted with the parent).
  const std::vector<TWindowsObject*>& ChildList() const { return children_; }
  void AddChild(TWindowsObject* child);
  void RemoveChild(TWindowsObject* child);
  TWindowsObject* ChildWithId(int id) const;

  void SetFlags(WORD mask, BOOL on);
  BOOL IsFlagSet(WORD mask) const { return (flags_ & mask) == mask; }
  void EnableAutoCreate() { SetFlags(WB_AUTOCREATE, TRUE); }
  void DisableAutoCreate() { SetFlags(WB_AUTOCREATE, FALSE); }
  void EnableKBHandler() { SetFlags(WB_KBHANDLER, TRUE); }

  // Makes the window (and so runs SetupWindow); FALSE on failure.
  virtual BOOL Create() = 0;
  // Runs the object modally and gives its result (dialogs); windows are not
  // modal and give EM_INVALIDWINDOW.
  virtual int Execute();
  // Creates the auto-create children that have no window yet.
  virtual void SetupWindow();
  BOOL CreateChildren();
  // TRUE when every child can close.
  virtual BOOL CanClose();
  // Asks CanClose (the application's for the main window), then shuts down.
  virtual void CloseWindow();
  // Destroys the window and deletes the object.  Inside the window's own
  // creation (its SetupWindow) the window is not made, and whoever created
  // it (MakeWindow, InitInstance) deletes the object.
  virtual void ShutDownWindow();
  virtual void Destroy();
  void Show(int showCommand);
  void SetCaption(LPCSTR title);

  virtual void DefWndProc(TMessage& msg);
  virtual void DefCommandProc(TMessage& msg);
  virtual void DefChildProc(TMessage& msg);
  // A child's notification that reached this window: the EV_CHILD entry for
  // the child's id, else DefChildProc.
  void ChildNotification(TMessage& msg, int childId);
  virtual BOOL PreProcessMsg(MSG& msg);
  virtual void ActivationResponse(WORD activated, BOOL iconic);
  virtual TMDIClient* GetClient();
  virtual LPSTR GetClassName() = 0;
  virtual void GetWindowClass(WNDCLASS& wc);
  // Registers the class unless a class of that name exists.
  BOOL Register();
  TApplication* GetApplication() const;

  // Dispatch: finds the handler for a kind and id in this class's table and
  // its bases'; TRUE when one ran.
  BOOL DispatchEntry(TResponseKind kind, UINT id, TMessage& msg);
  void HandleMessage(TMessage& msg);
  static TWindowsObject* ObjectOf(HWND hwnd);
  // The window procedure of every class-library window.
  static LRESULT StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  static const TResponseTable& ResponseTableOf();
  virtual const TResponseTable& GetResponseTable() const { return ResponseTableOf(); }

  // The object's flags and title.
  const char* streamableName() const override { return "TWindowsObject"; }
  void write(opstream& os) override;
  void* read(ipstream& is) override;
  // The child list: its length, then each child as an object pointer.
  // GetChildren makes the children it reads children of this object and
  // fails (FALSE) when the stream does.
  void PutChildren(opstream& os);
  BOOL GetChildren(ipstream& is);

  virtual void WMCreate(TMessage& msg);
  virtual void WMClose(TMessage& msg);
  virtual void WMDestroy(TMessage& msg);
  virtual void WMNCDestroy(TMessage& msg);
  virtual void WMActivate(TMessage& msg);
  virtual void WMCommand(TMessage& msg);
  virtual void WMHScroll(TMessage& msg);
  virtual void WMVScroll(TMessage& msg);
  virtual void WMQueryEndSession(TMessage& msg);

 protected:
  // Set while Create runs, so that ShutDownWindow only marks the object.
  bool creating_ = false;
  bool shutDownPending_ = false;
  void RouteNotification(TMessage& msg, HWND control, UINT code);

 private:
  std::vector<TWindowsObject*> children_;
  WORD flags_ = 0;
};

struct TWindowAttr {
  DWORD Style;
  DWORD ExStyle;
  int X, Y, W, H;  // outer position and size
  HMENU Menu;      // a top-level window's menu bar
  int Id;          // a child's id
  LPSTR Param;     // WM_CREATE's creation parameter
};

class TWindow : public TWindowsObject {
 public:
  // A top-level window (no parent) is WS_OVERLAPPEDWINDOW at a default
  // place; a child is WS_CHILD | WS_VISIBLE at (0, 0) with no size.
  TWindow(TWindowsObject* parent, LPCSTR title);
  ~TWindow() override;

  TWindowAttr Attr{};
  TScroller* Scroller = nullptr;

  BOOL Create() override;
  // "OWLWindow31", the class of plain windows.
  LPSTR GetClassName() override;
  // Class styles CS_HREDRAW | CS_VREDRAW, the arrow cursor, the
  // application icon, the window colour as background.
  void GetWindowClass(WNDCLASS& wc) override;
  // Loads the menu from the program's resources (for a window that exists,
  // it becomes its menu bar at once).
  BOOL AssignMenu(LPCSTR menuName);
  BOOL AssignMenu(int menuId);

  // Draws nothing; WMPaint calls it between BeginPaint and EndPaint, with
  // the context shifted by the scroller when there is one.
  virtual void Paint(HDC dc, PAINTSTRUCT& ps);
  virtual void WMPaint(TMessage& msg);
  // Records the outer size in Attr.W, Attr.H while the window is restored.
  virtual void WMSize(TMessage& msg);
  // Records the outer position in Attr.X, Attr.Y while restored.
  virtual void WMMove(TMessage& msg);
  // The window's own scroll bars move the scroller.
  void WMHScroll(TMessage& msg) override;
  void WMVScroll(TMessage& msg) override;

  // The object's part, then Attr (style, extended style, outer place and
  // size, id).
  const char* streamableName() const override { return "TWindow"; }
  void write(opstream& os) override;
  void* read(ipstream& is) override;

  DECLARE_RESPONSE_TABLE(TWindow);
};

using PTWindowsObject = TWindowsObject*;
using PTWindow = TWindow*;
