// Control objects of the class library.
//
// Implements: TControl, the base of every control and of program-defined
//   controls with a class name and painting of their own; each control is
//   made either with a place (parent, id, ..., x, y, w, h: a window of its
//   own, made by the parent's SetupWindow) or with a resource id (bound to
//   the control of that id in the parent dialog's template).  Concrete
//   controls on the layer's classes (winapi/controls.h):
//   - TStatic (SetText, GetText, GetTextLen, Clear; TextLen is the buffer
//     size transfers use; a new text shows at once);
//   - TEdit (a TStatic; TextLen - 1 characters may be typed; Insert,
//     GetSelection, SetSelection, DeleteSelection, IsModified, ClearModify);
//   - TButton, TCheckBox (Check, Uncheck, Toggle, GetCheck, SetCheck; a
//     click also tells its TGroupBox), TBCheckBox ("BorCheck"), TRadioButton;
//   - TGroupBox (SelectionChanged: with NotifyParent, the parent hears
//     BN_CLICKED from the group box's id);
//   - TListBox (AddString, InsertString, DeleteString, ClearList, GetCount,
//     FindString, GetString, GetStringLen, GetSelIndex, SetSelIndex (no
//     notification), GetSelString, SetSelString) and TComboBox (the same on
//     its list, GetText/SetText/GetTextLen/Clear on its edit or choice,
//     ShowList, HideList);
//   - TScrollBar: moves itself (LineMagnitude 1, PageMagnitude 10, the
//     thumb as it is dragged and where it is dropped, top and bottom),
//     range 0 to 100 after its SetupWindow, SetRange (negative ranges too),
//     SetPosition (clamped into the range), GetPosition, GetRange, DeltaPos;
//     a dragged thumb's place is taken whole, beyond 32767 too.
// Notifications: a control's own EV_NOTIFY entries run first (the check
// box's and scroll bar's above, which then pass the notification on with
// DefNotificationProc); then the parent's EV_CHILD entry for the control's
// id runs, for every notification code (WM_HSCROLL/WM_VSCROLL codes of scroll
// bars too, after the bar has moved; SB_ENDSCROLL comes when the mouse
// button or key is released).
// Leaves out: transfer buffers and TransferData, TMDIClient's controls,
//   multi-line edit members (GetLine, GetNumLines ...).
#pragma once

#include "owl/window.h"
#include "winapi/controls.h"

class TControl : public TWindow {
 public:
  // A control with a window of its own: WS_CHILD | WS_VISIBLE | WS_GROUP |
  // WS_TABSTOP at (x, y) of the parent's client area, w x h outer pixels.
  TControl(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h);
  // The control with this id of the parent dialog's template.
  TControl(TWindowsObject* parent, int resourceId);

  // Hands a notification the control's own table took on to its parent.
  void DefNotificationProc(TMessage& msg);
  // The class's painting (a layer control's own, or just validating).
  void WMPaint(TMessage& msg) override;
};

class TStatic : public TControl {
 public:
  TStatic(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h, WORD textLen);
  TStatic(TWindowsObject* parent, int resourceId, WORD textLen);
  LPSTR GetClassName() override;

  WORD TextLen;
  void SetText(LPCSTR text);
  // At most maxChars - 1 characters and the end; the length copied.
  int GetText(LPSTR buffer, int maxChars);
  int GetTextLen();
  void Clear();
};

class TEdit : public TStatic {
 public:
  TEdit(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
        BOOL multiline = FALSE);
  TEdit(TWindowsObject* parent, int resourceId, WORD textLen);
  LPSTR GetClassName() override;
  void SetupWindow() override;

  void Insert(LPCSTR text);
  void GetSelection(int& start, int& end);
  void SetSelection(int start, int end);
  void DeleteSelection();
  BOOL IsModified();
  void ClearModify();
};

class TButton : public TControl {
 public:
  TButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, BOOL isDefault);
  TButton(TWindowsObject* parent, int resourceId);
  LPSTR GetClassName() override;
};

class TGroupBox;

class TCheckBox : public TButton {
 public:
  TCheckBox(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h, TGroupBox* group);
  TCheckBox(TWindowsObject* parent, int resourceId, TGroupBox* group);

  TGroupBox* Group;  // not owned
  void Check() { SetCheck(BST_CHECKED); }
  void Uncheck() { SetCheck(BST_UNCHECKED); }
  void Toggle();
  WORD GetCheck();
  void SetCheck(WORD state);

  virtual void BNClicked(TMessage& msg);
  DECLARE_RESPONSE_TABLE(TCheckBox);
};

// The BWCC check box.
class TBCheckBox : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
  LPSTR GetClassName() override;
};

class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h, TGroupBox* group);
  TRadioButton(TWindowsObject* parent, int resourceId, TGroupBox* group);
};

class TGroupBox : public TControl {
 public:
  TGroupBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h);
  TGroupBox(TWindowsObject* parent, int resourceId);
  LPSTR GetClassName() override;

  BOOL NotifyParent = TRUE;
  // A check box or radio button of the group was clicked.
  virtual void SelectionChanged(int controlId);
};

// The list operations, which a combo box sends under its own numbers.
enum class TListOp { Add, Insert, Delete, Reset, Count, Find, GetText, GetTextLen, GetSel, SetSel, SelectString };

class TListBox : public TControl {
 public:
  TListBox(TWindowsObject* parent, int id, int x, int y, int w, int h);
  TListBox(TWindowsObject* parent, int resourceId);
  LPSTR GetClassName() override;

  // The index the string went to, or a negative error.
  int AddString(LPCSTR text);
  int InsertString(LPCSTR text, int index);
  int DeleteString(int index);
  void ClearList();
  int GetCount();
  int FindString(LPCSTR text, int startIndex);
  // The length copied (the buffer must hold GetStringLen + 1), or -1.
  int GetString(LPSTR buffer, int index);
  int GetStringLen(int index);
  // -1 when nothing is selected.
  int GetSelIndex();
  // Selects without telling anybody; -1 deselects.
  int SetSelIndex(int index);
  // The selected string cut to maxChars - 1 characters; its length, or -1.
  int GetSelString(LPSTR buffer, int maxChars);
  int SetSelString(LPCSTR text, int startIndex);

 protected:
  virtual UINT GetMsgID(TListOp op);
};

class TComboBox : public TListBox {
 public:
  // style: CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST (and CBS_SORT ...).
  TComboBox(TWindowsObject* parent, int id, int x, int y, int w, int h, DWORD style, WORD textLen);
  TComboBox(TWindowsObject* parent, int resourceId, WORD textLen);
  LPSTR GetClassName() override;
  void SetupWindow() override;

  WORD TextLen;
  int GetText(LPSTR buffer, int maxChars);
  void SetText(LPCSTR text);
  int GetTextLen();
  void Clear();
  void ShowList();
  void HideList();

 protected:
  UINT GetMsgID(TListOp op) override;
};

class TScrollBar : public TControl {
 public:
  // h (or w for a vertical bar) 0 takes the system's scroll-bar size.
  TScrollBar(TWindowsObject* parent, int id, int x, int y, int w, int h, BOOL isHScrollBar);
  TScrollBar(TWindowsObject* parent, int resourceId);
  LPSTR GetClassName() override;
  void SetupWindow() override;

  int LineMagnitude = 1;
  int PageMagnitude = 10;

  void GetRange(int& low, int& high);
  int GetPosition();
  void SetRange(int low, int high);
  void SetPosition(int position);
  // Moves by delta (clamped); the change made.
  int DeltaPos(int delta);
  // The thumb's place that a SB_THUMBTRACK or SB_THUMBPOSITION names, all
  // 32 bits of it.
  int ThumbPosition(const TMessage& msg);

  virtual void SBLineUp(TMessage& msg);
  virtual void SBLineDown(TMessage& msg);
  virtual void SBPageUp(TMessage& msg);
  virtual void SBPageDown(TMessage& msg);
  virtual void SBThumbPosition(TMessage& msg);
  virtual void SBThumbTrack(TMessage& msg);
  virtual void SBTop(TMessage& msg);
  virtual void SBBottom(TMessage& msg);
  DECLARE_RESPONSE_TABLE(TScrollBar);
};

using PTControl = TControl*;
using PTStatic = TStatic*;
using PTEdit = TEdit*;
using PTButton = TButton*;
using PTCheckBox = TCheckBox*;
using PTRadioButton = TRadioButton*;
using PTGroupBox = TGroupBox*;
using PTListBox = TListBox*;
using PTComboBox = TComboBox*;
using PTScrollBar = TScrollBar*;
