// Dialog objects of the class library, made from the DIALOG templates of
// the program's resource script.
//
// Implements: TDialog with its template found by name whatever the case
//   ("Material" finds MATERIAL) or by number (MAKEINTRESOURCE, "#n");
//   modal runs through TApplication::ExecDialog (Execute: a nested message
//   loop in which timers and every window's messages go on; the owner is
//   disabled meanwhile; the result is what the dialog closed with) and
//   modeless dialogs through MakeWindow (Create), whose keyboard interface
//   runs in the application's message pre-processing (WB_KBHANDLER,
//   PreProcessMsg); SetupWindow, which binds the template's controls to
//   their control objects (owl/controls.h, made with a resource id) before
//   anything else, so a derived SetupWindow finds them working; CanClose;
//   Ok (IDOK: asks CanClose, then closes with IDOK), Cancel (IDCANCEL:
//   closes with IDCANCEL without asking); CloseWindow(result) (asks
//   CanClose, then closes with result), CloseWindow() = CloseWindow(IDCANCEL),
//   which the system menu's Close, Alt+F4 and WM_CLOSE reach;
//   ShutDownWindow(result) and Destroy(result) (close without asking);
//   EndDialog through the layer for modal runs.  Esc sends IDCANCEL and
//   Enter the default or focused button, also in dialogs without such a
//   button (winapi/dialogs.h); Help (IDHELP, 998) has no handler.  The
//   dialog's control objects are its children: it deletes them with
//   itself.  The dialog window is of the template's class ("BorDlg" for
//   the BWCC look, in any case); GetClassName only names the class a
//   template without one gets.
// Leaves out: transfer buffers, TDialog::Attr.Param, dialogs from memory
//   templates.
//
// For example:
//
//   class TAxisDialog : public TDialog {
//    public:
//     TAxisDialog(TWindowsObject* parent, LPCSTR name, double* x)
//         : TDialog(parent, name), X(x) { Edit = new TEdit(this, 101, 40); }
//     void SetupWindow() override { TDialog::SetupWindow(); Edit->SetText("0.00000"); }
//     void XChanged(TMessage&);  // every notification of edit 101
//     DECLARE_RESPONSE_TABLE(TAxisDialog);
//     TEdit* Edit;
//     double* X;
//   };
//   DEFINE_RESPONSE_TABLE(TAxisDialog, TDialog)
//     EV_CHILD(101, XChanged)
//   END_RESPONSE_TABLE;
//
//   GetApplicationObject()->ExecDialog(new TAxisDialog(frame, "SD_Axis", &x));
#pragma once

#include <string>

#include "owl/window.h"
#include "winapi/dialogs.h"
#include "winapi/message_box.h"

struct TDialogAttr {
  LPSTR Name;  // the template's name as asked (owned), or a number
};

class TDialog : public TWindowsObject {
 public:
  TDialog(TWindowsObject* parent, LPCSTR name);
  TDialog(TWindowsObject* parent, int resourceId);
  ~TDialog() override;

  TDialogAttr Attr{};
  BOOL IsModal = FALSE;

  // Modeless: makes the dialog window (shown when the template says
  // WS_VISIBLE, else by Show).  FALSE, with Status set, when the template
  // is missing or the window cannot be made.
  BOOL Create() override;
  // Modal: runs the dialog and gives its result, or Status / -1 when it
  // could not be shown.
  int Execute() override;

  void SetupWindow() override;
  void CloseWindow() override;
  virtual void CloseWindow(int result);
  void ShutDownWindow() override;
  virtual void ShutDownWindow(int result);
  void Destroy() override;
  virtual void Destroy(int result);

  virtual void Ok(TMessage& msg);
  virtual void Cancel(TMessage& msg);
  virtual void WMInitDialog(TMessage& msg);
  void WMCreate(TMessage& msg) override;
  void WMCommand(TMessage& msg) override;

  BOOL PreProcessMsg(MSG& msg) override;
  LPSTR GetClassName() override;
  void GetWindowClass(WNDCLASS& wc) override;

  HWND GetItemHandle(int id) { return GetDlgItem(HWindow, id); }
  LRESULT SendDlgItemMsg(int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessage(HWindow, id, message, wParam, lParam);
  }

  DECLARE_RESPONSE_TABLE(TDialog);

 private:
  // Makes the window from the template; nullptr when it cannot.
  HWND MakeDialogWindow();
  std::string NameAsked() const;
};

using PTDialog = TDialog*;
