// Control objects: their styles and classes, the members that drive the
// layer's controls, and the notifications they take on themselves.
#include "owl/controls.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "winapi/window.h"

namespace {

// The default style of a control built from coordinates; most subclass constructors replace it
// with their own.
constexpr DWORD kControlStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;

}  // namespace

// ---------------------------------------------------------------- TControl

TControl::TControl(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h)
    : TWindow(parent, title) {
  Attr.Id = id;
  Attr.Style = kControlStyle;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
}

TControl::TControl(TWindowsObject* parent, int resourceId) : TWindow(parent, nullptr) {
  Attr.Id = resourceId;
  // A control taken from a dialog resource: only the id is set here, and the two flags mark it.
  // Attr otherwise keeps its defaults.
  SetFlags(WB_FROMRESOURCE | WB_AUTOCREATE, TRUE);
}

void TControl::DefNotificationProc(TMessage& msg) {
  // The parent hears of the notification with the live control's id, or with Attr.Id before the
  // window exists.
  if (Parent) Parent->ChildNotification(msg, HWindow ? GetDlgCtrlID(HWindow) : Attr.Id);
}

// Painting is left to the window class's own procedure.
void TControl::WMPaint(TMessage& msg) { DefWndProc(msg); }

// ---------------------------------------------------------------- TStatic

TStatic::TStatic(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h, WORD textLen)
    : TControl(parent, id, title, x, y, w, h), TextLen(textLen) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
}

TStatic::TStatic(TWindowsObject* parent, int resourceId, WORD textLen)
    : TControl(parent, resourceId), TextLen(textLen) {}

LPSTR TStatic::GetClassName() { return const_cast<LPSTR>("STATIC"); }

void TStatic::SetText(LPCSTR text) {
  // Does nothing before the window exists; null text clears the control.
  if (HWindow) SetWindowText(HWindow, text ? text : "");
}

int TStatic::GetText(LPSTR buffer, int maxChars) {
  // A null buffer or a non-positive size gives 0 and nothing is written. With no window, the
  // buffer gets an empty string.
  if (!buffer || maxChars <= 0) return 0;
  if (!HWindow) {
    buffer[0] = '\0';
    return 0;
  }
  return GetWindowText(HWindow, buffer, maxChars);
}

int TStatic::GetTextLen() { return HWindow ? GetWindowTextLength(HWindow) : 0; }

void TStatic::Clear() { SetText(""); }

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen, BOOL multiline)
    : TStatic(parent, id, text, x, y, w, h, textLen) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
  if (multiline) Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
}

TEdit::TEdit(TWindowsObject* parent, int resourceId, WORD textLen) : TStatic(parent, resourceId, textLen) {}

LPSTR TEdit::GetClassName() { return const_cast<LPSTR>("EDIT"); }

void TEdit::SetupWindow() {
  TStatic::SetupWindow();
  // TextLen counts the terminating null, so 81 allows 80 characters. A TextLen of 0 leaves the
  // edit's limit as it is.
  if (TextLen && HWindow) SendMessage(HWindow, EM_LIMITTEXT, WPARAM(TextLen - 1), 0);
}

void TEdit::Insert(LPCSTR text) {
  if (HWindow) SendMessage(HWindow, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

void TEdit::GetSelection(int& start, int& end) {
  // EM_GETSEL packs the start into the low word and the end into the high word. Without a window,
  // both read 0.
  const LRESULT r = HWindow ? SendMessage(HWindow, EM_GETSEL, 0, 0) : 0;
  start = LOWORD(std::uintptr_t(r));
  end = HIWORD(std::uintptr_t(r));
}

void TEdit::SetSelection(int start, int end) {
  if (HWindow) SendMessage(HWindow, EM_SETSEL, WPARAM(start), LPARAM(end));
}

// Replacing the selection with empty text deletes it.
void TEdit::DeleteSelection() { Insert(""); }

BOOL TEdit::IsModified() { return HWindow && SendMessage(HWindow, EM_GETMODIFY, 0, 0); }

void TEdit::ClearModify() {
  if (HWindow) SendMessage(HWindow, EM_SETMODIFY, FALSE, 0);
}

// ---------------------------------------------------------------- buttons

TButton::TButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, BOOL isDefault)
    : TControl(parent, id, text, x, y, w, h) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

TButton::TButton(TWindowsObject* parent, int resourceId) : TControl(parent, resourceId) {}

LPSTR TButton::GetClassName() { return const_cast<LPSTR>("BUTTON"); }

TCheckBox::TCheckBox(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h, TGroupBox* group)
    : TButton(parent, id, title, x, y, w, h, FALSE), Group(group) {
  // BS_AUTOCHECKBOX lets the control flip its own check on a click.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
}

TCheckBox::TCheckBox(TWindowsObject* parent, int resourceId, TGroupBox* group)
    : TButton(parent, resourceId), Group(group) {}

void TCheckBox::Toggle() {
  // Three-state boxes cycle 0, 1, 2, 0; others cycle 0, 1, 0. For example, a BS_3STATE box at 2
  // goes to (2 + 1) % 3 = 0. Without a window the type reads 0, two states are assumed and
  // SetCheck does nothing.
  const DWORD type = HWindow ? DWORD(GetWindowLong(HWindow, GWL_STYLE)) & BS_TYPEMASK : 0;
  const WORD states = (type == BS_3STATE || type == BS_AUTO3STATE) ? 3 : 2;
  SetCheck(WORD((GetCheck() + 1) % states));
}

WORD TCheckBox::GetCheck() { return HWindow ? WORD(SendMessage(HWindow, BM_GETCHECK, 0, 0)) : 0; }

void TCheckBox::SetCheck(WORD state) {
  if (HWindow) SendMessage(HWindow, BM_SETCHECK, state, 0);
}

void TCheckBox::BNClicked(TMessage& msg) {
  // The group hears of the click first, then the parent through the usual notification path.
  if (Group) Group->SelectionChanged(HWindow ? GetDlgCtrlID(HWindow) : Attr.Id);
  DefNotificationProc(msg);
}

DEFINE_RESPONSE_TABLE(TCheckBox, TButton)
  EV_NOTIFY(BN_CLICKED, BNClicked)
END_RESPONSE_TABLE;

LPSTR TBCheckBox::GetClassName() { return const_cast<LPSTR>("BorCheck"); }

TRadioButton::TRadioButton(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h,
                           TGroupBox* group)
    : TCheckBox(parent, id, title, x, y, w, h, group) {
  // Radio buttons drop WS_TABSTOP from the check box's style.
  Attr.Style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindowsObject* parent, int resourceId, TGroupBox* group)
    : TCheckBox(parent, resourceId, group) {}

TGroupBox::TGroupBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h)
    : TControl(parent, id, text, x, y, w, h) {
  Attr.Style = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
}

TGroupBox::TGroupBox(TWindowsObject* parent, int resourceId) : TControl(parent, resourceId) {}

LPSTR TGroupBox::GetClassName() { return const_cast<LPSTR>("BUTTON"); }

void TGroupBox::SelectionChanged(int) {
  // This runs only with NotifyParent set and both windows made. The parent then gets a WM_COMMAND
  // with BN_CLICKED naming the group box itself, not the button that changed.
  if (NotifyParent && Parent && Parent->HWindow && HWindow)
    SendMessage(Parent->HWindow, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(HWindow)), BN_CLICKED),
                reinterpret_cast<LPARAM>(HWindow));
}

// ---------------------------------------------------------------- lists

TListBox::TListBox(TWindowsObject* parent, int id, int x, int y, int w, int h)
    : TControl(parent, id, nullptr, x, y, w, h) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_STANDARD;
}

TListBox::TListBox(TWindowsObject* parent, int resourceId) : TControl(parent, resourceId) {}

LPSTR TListBox::GetClassName() { return const_cast<LPSTR>("LISTBOX"); }

// Maps each operation to its message. Every list method below sends through this virtual mapping,
// so TComboBox reuses them all by answering with CB_ messages.
UINT TListBox::GetMsgID(TListOp op) {
  switch (op) {
    case TListOp::Add: return LB_ADDSTRING;
    case TListOp::Insert: return LB_INSERTSTRING;
    case TListOp::Delete: return LB_DELETESTRING;
    case TListOp::Reset: return LB_RESETCONTENT;
    case TListOp::Count: return LB_GETCOUNT;
    case TListOp::Find: return LB_FINDSTRING;
    case TListOp::GetText: return LB_GETTEXT;
    case TListOp::GetTextLen: return LB_GETTEXTLEN;
    case TListOp::GetSel: return LB_GETCURSEL;
    case TListOp::SetSel: return LB_SETCURSEL;
    case TListOp::SelectString: return LB_SELECTSTRING;
  }
  return 0;
}

namespace {
// Without a window, each sender returns LB_ERR instead of sending.
LRESULT Send(HWND h, UINT m, WPARAM w, LPARAM l) { return h ? SendMessage(h, m, w, l) : LB_ERR; }
LPARAM Text(LPCSTR t) { return reinterpret_cast<LPARAM>(t ? t : ""); }
}  // namespace

int TListBox::AddString(LPCSTR text) { return int(Send(HWindow, GetMsgID(TListOp::Add), 0, Text(text))); }
int TListBox::InsertString(LPCSTR text, int index) {
  return int(Send(HWindow, GetMsgID(TListOp::Insert), WPARAM(index), Text(text)));
}
int TListBox::DeleteString(int index) { return int(Send(HWindow, GetMsgID(TListOp::Delete), WPARAM(index), 0)); }
void TListBox::ClearList() { Send(HWindow, GetMsgID(TListOp::Reset), 0, 0); }
// GetCount alone answers 0 rather than LB_ERR when there is no window.
int TListBox::GetCount() { return HWindow ? int(Send(HWindow, GetMsgID(TListOp::Count), 0, 0)) : 0; }
int TListBox::FindString(LPCSTR text, int startIndex) {
  return int(Send(HWindow, GetMsgID(TListOp::Find), WPARAM(startIndex), Text(text)));
}
int TListBox::GetString(LPSTR buffer, int index) {
  return int(Send(HWindow, GetMsgID(TListOp::GetText), WPARAM(index), reinterpret_cast<LPARAM>(buffer)));
}
int TListBox::GetStringLen(int index) { return int(Send(HWindow, GetMsgID(TListOp::GetTextLen), WPARAM(index), 0)); }
int TListBox::GetSelIndex() {
  const int i = int(Send(HWindow, GetMsgID(TListOp::GetSel), 0, 0));
  // Any negative answer, LB_ERR included, becomes -1.
  return i < 0 ? -1 : i;
}
int TListBox::SetSelIndex(int index) { return int(Send(HWindow, GetMsgID(TListOp::SetSel), WPARAM(index), 0)); }

// Reads the whole item into a temporary buffer of its length plus one, then copies at most
// maxChars - 1 characters and terminates. A 10-character item with maxChars 5 gives 4 characters
// and returns 4. No selection, a bad buffer or a failed length gives -1.
int TListBox::GetSelString(LPSTR buffer, int maxChars) {
  const int index = GetSelIndex();
  if (index < 0 || !buffer || maxChars <= 0) return -1;
  const int length = GetStringLen(index);
  if (length < 0) return -1;
  std::vector<char> whole(std::size_t(length) + 1, '\0');
  GetString(whole.data(), index);
  const int n = std::min(length, maxChars - 1);
  std::memcpy(buffer, whole.data(), std::size_t(n));
  buffer[n] = '\0';
  return n;
}

int TListBox::SetSelString(LPCSTR text, int startIndex) {
  return int(Send(HWindow, GetMsgID(TListOp::SelectString), WPARAM(startIndex), Text(text)));
}

TComboBox::TComboBox(TWindowsObject* parent, int id, int x, int y, int w, int h, DWORD style, WORD textLen)
    : TListBox(parent, id, x, y, w, h), TextLen(textLen) {
  // The caller's style bits are added to the fixed ones.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | CBS_AUTOHSCROLL | WS_VSCROLL | style;
}

TComboBox::TComboBox(TWindowsObject* parent, int resourceId, WORD textLen)
    : TListBox(parent, resourceId), TextLen(textLen) {}

LPSTR TComboBox::GetClassName() { return const_cast<LPSTR>("COMBOBOX"); }

void TComboBox::SetupWindow() {
  TListBox::SetupWindow();
  // Same rule as TEdit: the limit leaves room for the terminator.
  if (TextLen && HWindow) SendMessage(HWindow, CB_LIMITTEXT, WPARAM(TextLen - 1), 0);
}

UINT TComboBox::GetMsgID(TListOp op) {
  switch (op) {
    case TListOp::Add: return CB_ADDSTRING;
    case TListOp::Insert: return CB_INSERTSTRING;
    case TListOp::Delete: return CB_DELETESTRING;
    case TListOp::Reset: return CB_RESETCONTENT;
    case TListOp::Count: return CB_GETCOUNT;
    case TListOp::Find: return CB_FINDSTRING;
    case TListOp::GetText: return CB_GETLBTEXT;
    case TListOp::GetTextLen: return CB_GETLBTEXTLEN;
    case TListOp::GetSel: return CB_GETCURSEL;
    case TListOp::SetSel: return CB_SETCURSEL;
    case TListOp::SelectString: return CB_SELECTSTRING;
  }
  return 0;
}

int TComboBox::GetText(LPSTR buffer, int maxChars) {
  if (!buffer || maxChars <= 0) return 0;
  if (!HWindow) {
    buffer[0] = '\0';
    return 0;
  }
  return GetWindowText(HWindow, buffer, maxChars);
}

void TComboBox::SetText(LPCSTR text) {
  if (HWindow) SetWindowText(HWindow, text ? text : "");
}

int TComboBox::GetTextLen() { return HWindow ? GetWindowTextLength(HWindow) : 0; }
void TComboBox::Clear() { SetText(""); }
// Opens or closes the drop-down list; without a window nothing is sent.
void TComboBox::ShowList() { Send(HWindow, CB_SHOWDROPDOWN, TRUE, 0); }
void TComboBox::HideList() { Send(HWindow, CB_SHOWDROPDOWN, FALSE, 0); }

// ---------------------------------------------------------------- TScrollBar

TScrollBar::TScrollBar(TWindowsObject* parent, int id, int x, int y, int w, int h, BOOL isHScrollBar)
    : TControl(parent, id, nullptr, x, y, w, h) {
  Attr.Style = WS_CHILD | WS_VISIBLE | (isHScrollBar ? SBS_HORZ : SBS_VERT);
  // A thickness of 0 takes the system's scroll bar size, so a caller can give only the length.
  if (isHScrollBar && h == 0) Attr.H = GetSystemMetrics(SM_CYHSCROLL);
  if (!isHScrollBar && w == 0) Attr.W = GetSystemMetrics(SM_CXVSCROLL);
}

TScrollBar::TScrollBar(TWindowsObject* parent, int resourceId) : TControl(parent, resourceId) {}

LPSTR TScrollBar::GetClassName() { return const_cast<LPSTR>("SCROLLBAR"); }

void TScrollBar::SetupWindow() {
  TControl::SetupWindow();
  // Each bar gets a 0 to 100 range once its window exists.
  SetRange(0, 100);
}

void TScrollBar::GetRange(int& low, int& high) {
  // Both ends read 0 before the window exists.
  low = high = 0;
  if (HWindow) GetScrollRange(HWindow, SB_CTL, &low, &high);
}

int TScrollBar::GetPosition() { return HWindow ? GetScrollPos(HWindow, SB_CTL) : 0; }

void TScrollBar::SetRange(int low, int high) {
  if (HWindow) SetScrollRange(HWindow, SB_CTL, low, high, TRUE);
}

void TScrollBar::SetPosition(int position) {
  int low, high;
  GetRange(low, high);
  // Clamped into the range; an inverted range, with high below low, pins the position at low.
  // SetScrollPos is called only when the position changes.
  position = std::clamp(position, low, std::max(low, high));
  if (HWindow && position != GetPosition()) SetScrollPos(HWindow, SB_CTL, position, TRUE);
}

int TScrollBar::DeltaPos(int delta) {
  const int before = GetPosition();
  SetPosition(before + delta);
  // Returns how far the thumb really moved: at 95 in a 0 to 100 range, a delta of 10 moves it 5
  // and returns 5.
  return GetPosition() - before;
}

void TScrollBar::SBLineUp(TMessage& msg) {
  // Line and page steps move by LineMagnitude and PageMagnitude, clamped by SetPosition, before
  // the parent hears.
  DeltaPos(-LineMagnitude);
  DefNotificationProc(msg);
}
void TScrollBar::SBLineDown(TMessage& msg) {
  DeltaPos(LineMagnitude);
  DefNotificationProc(msg);
}
void TScrollBar::SBPageUp(TMessage& msg) {
  DeltaPos(-PageMagnitude);
  DefNotificationProc(msg);
}
void TScrollBar::SBPageDown(TMessage& msg) {
  DeltaPos(PageMagnitude);
  DefNotificationProc(msg);
}
int TScrollBar::ThumbPosition(const TMessage& msg) {
  // HIWORD holds the low 16 bits of the thumb's place; the bar itself
  // knows all of it, unless the message did not come from the bar.
  SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
  // For example, a track position of 70000 shows 4464 in HIWORD; the low bits match, so 70000 is
  // returned. Otherwise HIWORD is read as signed, so 0xFFFF gives -1.
  if (HWindow && SendMessage(HWindow, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)) &&
      WORD(info.nTrackPos) == HIWORD(msg.WParam))
    return info.nTrackPos;
  return short(HIWORD(msg.WParam));
}
void TScrollBar::SBThumbPosition(TMessage& msg) {
  SetPosition(ThumbPosition(msg));
  DefNotificationProc(msg);
}
void TScrollBar::SBThumbTrack(TMessage& msg) {
  SetPosition(ThumbPosition(msg));
  DefNotificationProc(msg);
}
void TScrollBar::SBTop(TMessage& msg) {
  int low, high;
  GetRange(low, high);
  // Top and bottom jump to the range ends, and SetPosition clamps high back to low for an inverted
  // range.
  SetPosition(low);
  DefNotificationProc(msg);
}
void TScrollBar::SBBottom(TMessage& msg) {
  int low, high;
  GetRange(low, high);
  SetPosition(high);
  DefNotificationProc(msg);
}

// Routes each scroll code to its handler; each handler moves the thumb, then passes the message on
// to the parent.
DEFINE_RESPONSE_TABLE(TScrollBar, TControl)
  EV_NOTIFY(SB_LINEUP, SBLineUp)
  EV_NOTIFY(SB_LINEDOWN, SBLineDown)
  EV_NOTIFY(SB_PAGEUP, SBPageUp)
  EV_NOTIFY(SB_PAGEDOWN, SBPageDown)
  EV_NOTIFY(SB_THUMBPOSITION, SBThumbPosition)
  EV_NOTIFY(SB_THUMBTRACK, SBThumbTrack)
  EV_NOTIFY(SB_TOP, SBTop)
  EV_NOTIFY(SB_BOTTOM, SBBottom)
END_RESPONSE_TABLE;
