// The system's control classes: buttons, statics, edits, list boxes, combo
// boxes and scroll bars, with their styles, messages and notifications.
//
// Implements, drawn by the layer into each control's own window image:
//   - "BUTTON": push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON), check boxes
//     (BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE), radio
//     buttons (BS_RADIOBUTTON, BS_AUTORADIOBUTTON; an auto radio unchecks the
//     other radios of its group, from a WS_GROUP control to the next), group
//     boxes (BS_GROUPBOX), BS_LEFTTEXT; BM_GETCHECK, BM_SETCHECK (never
//     touches another button, so a program may uncheck a whole group),
//     BM_GETSTATE, BM_SETSTATE, BM_SETSTYLE, BM_CLICK; BN_CLICKED, and
//     BN_DOUBLECLICKED for radios;
//   - "STATIC": SS_LEFT, SS_CENTER, SS_RIGHT (words wrap, "\n" breaks a
//     line, tabs expand to eight average characters, "&" underlines the next
//     character unless SS_NOPREFIX), SS_SIMPLE and SS_LEFTNOWORDWRAP (one
//     line each), SS_BLACKRECT, SS_GRAYRECT, SS_WHITERECT, SS_BLACKFRAME,
//     SS_GRAYFRAME, SS_WHITEFRAME, SS_ICON; a new text is drawn at once,
//     also in the middle of a long handler;
//   - "EDIT", one line: ES_LEFT, ES_CENTER, ES_RIGHT, ES_UPPERCASE and
//     ES_LOWERCASE (also for text the program sets), ES_READONLY; typing,
//     the caret and selection keys, the mouse; EM_GETSEL, EM_SETSEL,
//     EM_REPLACESEL, EM_LIMITTEXT (what the user may type; the program's
//     own WM_SETTEXT is not cut), EM_GETMODIFY, EM_SETMODIFY,
//     EM_SETREADONLY; EN_SETFOCUS, EN_KILLFOCUS, EN_UPDATE and EN_CHANGE (on
//     every change of the text, also through WM_SETTEXT), EN_MAXTEXT;
//   - "LISTBOX", single selection: LBS_NOTIFY, LBS_SORT, WS_VSCROLL (the
//     window's own scroll bar); LB_ADDSTRING, LB_INSERTSTRING,
//     LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT, LB_GETCURSEL,
//     LB_SETCURSEL (which notifies nobody), LB_GETTEXT, LB_GETTEXTLEN,
//     LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_GETTOPINDEX,
//     LB_SETTOPINDEX, LB_GETITEMHEIGHT; LBN_SELCHANGE and LBN_DBLCLK (with
//     LBS_NOTIFY, on the user's choice only), LBN_SETFOCUS, LBN_KILLFOCUS;
//   - "COMBOBOX": CBS_SIMPLE (an edit over a list that is always shown),
//     CBS_DROPDOWN (an edit and a list dropped below on demand) and
//     CBS_DROPDOWNLIST (the chosen entry in a field, the list on demand);
//     the window's height in the template is the height with the list
//     dropped.  CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING,
//     CB_RESETCONTENT, CB_GETCOUNT, CB_GETCURSEL, CB_SETCURSEL (no
//     notification), CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_FINDSTRING,
//     CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_LIMITTEXT, CB_SHOWDROPDOWN,
//     CB_GETDROPPEDSTATE; WM_GETTEXT gives the edit's text or the chosen
//     entry; CBN_SELCHANGE, CBN_DBLCLK, CBN_SETFOCUS, CBN_KILLFOCUS,
//     CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_DROPDOWN, CBN_CLOSEUP;
//   - "SCROLLBAR" controls (SBS_HORZ, SBS_VERT): range 0 to 100 at start,
//     any range with min <= max (negative ones too), the position always
//     clamped into it (SBM_SETPOS, SBM_GETPOS, SBM_SETRANGE,
//     SBM_SETRANGEREDRAW, SBM_GETRANGE, and SetScrollPos/SetScrollRange with
//     SB_CTL).  The parent gets WM_HSCROLL or WM_VSCROLL with the SB_* code
//     in LOWORD(wParam), the thumb position in HIWORD(wParam) for
//     SB_THUMBTRACK and SB_THUMBPOSITION, and the bar in lParam: a press on
//     an arrow or the track gives a line or page code at once and again
//     while the button is held (after 400 ms, every 50 ms), dragging the
//     thumb gives SB_THUMBTRACK per move and SB_THUMBPOSITION where it is
//     dropped, and the release of the mouse button or of the key (arrows,
//     Page Up/Down, Home, End) gives SB_ENDSCROLL.  As in the system, the bar
//     does not move itself: its owner sets the new position.  HIWORD holds
//     only 16 bits of the thumb's position; SBM_GETSCROLLINFO with
//     SIF_TRACKPOS gives all 32 (the position being dragged, or the bar's
//     own while no drag is on);
// Colours: before drawing, a static, check box, radio button, group box,
// edit or list box sends its parent WM_CTLCOLOR with its device context in
// wParam and itself in lParam; the parent sets text and background colours
// on that context and returns the brush for the background.
// Notifications reach the parent as WM_COMMAND with the control's id in
// LOWORD(wParam), the code in HIWORD(wParam) and the control in lParam.
// Keyboard use inside dialogs (Tab, arrows, Enter, Esc, mnemonics) is in
// winapi/dialogs.h.  Message numbers are those of the 32-bit system.
// Layer addition: platform::RegisterButtonClass, for custom-control
//   libraries whose buttons behave as the system's and look their own.
// Leaves out: multi-line edits, multiple-selection and owner-drawn list
//   boxes, owner-drawn buttons, the clipboard in edits, scroll-bar
//   arrow disabling, LB_DIR and CB_DIR.
#pragma once

#include <string>

#include "winapi/messages.h"
#include "winapi/types.h"

// ---- Buttons -------------------------------------------------------------

constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_USERBUTTON = 0x08;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_OWNERDRAW = 0x0B;
constexpr DWORD BS_TYPEMASK = 0x0F;
constexpr DWORD BS_LEFTTEXT = 0x20;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;  // check state | 0x0004 pushed | 0x0008 focused
constexpr UINT BM_SETSTATE = 0x00F3;  // wParam TRUE shows the button pushed
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;     // as if the user clicked it

constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WPARAM BST_INDETERMINATE = 2;
constexpr LRESULT BST_PUSHED = 0x0004;
constexpr LRESULT BST_FOCUS = 0x0008;

constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_PAINT = 1;
constexpr WORD BN_HILITE = 2;
constexpr WORD BN_UNHILITE = 3;
constexpr WORD BN_DISABLE = 4;
constexpr WORD BN_DOUBLECLICKED = 5;

// ---- Statics -------------------------------------------------------------

constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_TYPEMASK = 0x0F;
constexpr DWORD SS_NOPREFIX = 0x80;

// ---- Edits ---------------------------------------------------------------

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_OEMCONVERT = 0x0400;
constexpr DWORD ES_READONLY = 0x0800;

// EM_GETSEL returns MAKELONG(start, end); EM_SETSEL takes start in wParam
// and end in lParam (end -1: the end of the text).
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;  // wParam 0: the default of 30000
constexpr UINT EM_SETREADONLY = 0x00CF;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD EN_HSCROLL = 0x0601;
constexpr WORD EN_VSCROLL = 0x0602;

// ---- List boxes ----------------------------------------------------------

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOREDRAW = 0x0004;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_USETABSTOPS = 0x0080;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
constexpr DWORD LBS_STANDARD = 0x00A00003;  // LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER

constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;

constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

constexpr WORD LBN_ERRSPACE = WORD(-2);
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

// ---- Combo boxes ---------------------------------------------------------

constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_TYPEMASK = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;

constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

constexpr WORD CBN_ERRSPACE = WORD(-1);
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;

// ---- Scroll bars ---------------------------------------------------------

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

constexpr UINT SBM_SETPOS = 0x00E0;          // wParam position, lParam redraw; the old position
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;        // wParam min, lParam max
constexpr UINT SBM_GETRANGE = 0x00E3;        // wParam int* min, lParam int* max
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;  // lParam SCROLLINFO*; TRUE when filled

// What SBM_GETSCROLLINFO fills, as fMask asks.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;  // always 0: the bars have no proportional thumb
  int nPos;
  int nTrackPos;
};

// ---- Dialog codes --------------------------------------------------------

// What a control answers to WM_GETDLGCODE: the keys it keeps for itself.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

namespace platform {

// What a button looks like at one moment, for a look of one's own.
struct ButtonFace {
  HWND hwnd;
  HDC dc;              // the button's own window context, its font selected
  RECT client;
  int id;
  DWORD style;         // the window style; BS_* type in its low bits
  std::string text;
  WPARAM check;        // BST_*
  bool pushed;         // held down by the mouse or the space bar
  bool focused;
  bool enabled;
  bool defaultLook;    // shown as the dialog's default button
  HBRUSH background;   // what the parent answered to WM_CTLCOLOR
};
using ButtonPainter = void (*)(const ButtonFace& face);

// Registers a window class that behaves as "BUTTON" (styles, messages,
// notifications, keyboard, mouse) and is drawn by painter.
bool RegisterButtonClass(LPCSTR className, ButtonPainter painter);

}  // namespace platform
