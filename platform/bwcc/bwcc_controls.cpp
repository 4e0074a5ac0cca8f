// The BWCC classes: the grey dialog class, the buttons with their faces,
// check boxes, radio diamonds and shades, drawn with the GDI.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "bwcc/bwcc.h"
#include "bwcc/bwcc_drawing.h"
#include "winapi/controls.h"
#include "winapi/controls_drawing.h"
#include "winapi/cursors.h"
#include "winapi/dialogs.h"
#include "winapi/gdi.h"
#include "winapi/resources.h"
#include "winapi/window.h"
#include "winapi/window_records.h"

namespace platform::bwcc {

namespace {

// ---------------------------------------------------------------- dialog

LRESULT CALLBACK BorDlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // For WM_CTLCOLOR, wParam is the control's DC and lParam its window. Every class except EDIT,
  // LISTBOX and COMBOBOX gets grey background, black text and the stock light-grey brush. Those
  // three fall through to DefDlgProc and keep its colours.
  if (m == WM_CTLCOLOR) {
    const std::string& name = winapi::ClassNameOf(reinterpret_cast<HWND>(l));
    if (name != "EDIT" && name != "LISTBOX" && name != "COMBOBOX") {
      HDC dc = reinterpret_cast<HDC>(w);
      SetBkColor(dc, kGrey);
      SetTextColor(dc, kBlack);
      return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
    }
  }
  return DefDlgProc(h, m, w, l);
}

// ---------------------------------------------------------------- buttons

// The program's face bitmaps by resource number, loaded once (0: none).
HBITMAP Face(int number) {
  // Lookups that fail are cached as null too, so a missing face bitmap is searched for only once
  // per number. The bitmaps live for the rest of the program.
  static std::map<int, HBITMAP> faces;
  auto it = faces.find(number);
  if (it == faces.end())
    it = faces.emplace(number, LoadBitmap(ProgramInstance(), MAKEINTRESOURCE(unsigned(number)))).first;
  return it->second;
}

// The whole bitmap is copied through a memory DC. The previous selection is restored before
// DeleteDC, so the bitmap is not left selected into a deleted DC.
void Blit(HDC dc, HBITMAP bitmap, int x, int y) {
  BITMAP b{};
  GetObject(bitmap, sizeof b, &b);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(dc, x, y, b.bmWidth, b.bmHeight, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP b{};
  GetObject(bitmap, sizeof b, &b);
  return {b.bmWidth, b.bmHeight};
}

void BwccCheck(const ButtonFace& f) {
  HDC dc = f.dc;
  const RECT r = f.client;
  FillRect(dc, &r, f.background);
  const int box = 12;
  // The 12-pixel box is centred vertically. With a client height of 20, by is 4 and the box covers
  // rows 4 to 16. The label starts at x 16.
  const int by = (r.bottom - box) / 2;
  const RECT b{0, by, box, by + box};
  winapi::Fill(dc, b, f.pushed ? kDarkGrey : kGrey);
  winapi::Edges(dc, b, kDarkGrey, kWhite);
  // The outer edges (dark grey top-left, white bottom-right) and the inner edges (black, grey)
  // give the recessed look. A pressed box is filled dark grey.
  winapi::Edges(dc, {1, by + 1, box - 1, by + box - 1}, kBlack, kGrey);
  if (f.check == BST_CHECKED) CheckMark(dc, {2, by + 2, box - 2, by + box - 2}, kBlack);
  else if (f.check == BST_INDETERMINATE) winapi::Fill(dc, {3, by + 3, box - 3, by + box - 3}, kDarkGrey);
  Label(f, box + 4);
}

void BwccRadio(const ButtonFace& f) {
  HDC dc = f.dc;
  const RECT r = f.client;
  FillRect(dc, &r, f.background);
  const int half = 6;
  // The diamond has a half-width of 6 and is centred at x 6, so the label starts at 17. Any
  // nonzero check state draws the solid inner diamond of half-width 3.
  const POINT c{half, r.bottom / 2};
  Diamond(dc, c, half, f.pushed ? kDarkGrey : kGrey, kDarkGrey, kWhite);
  if (f.check) Diamond(dc, c, 3, kBlack, kBlack, kBlack);
  Label(f, 2 * half + 5);
}

void BwccButton(const ButtonFace& f) {
  // The three button classes share this one painter, which picks the look from the BUTTON style
  // type. Group boxes keep the system drawing.
  const DWORD type = f.style & BS_TYPEMASK;
  if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
    BwccCheck(f);
    return;
  }
  if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
    BwccRadio(f);
    return;
  }
  if (type == BS_GROUPBOX) {
    winapi::SystemButton(f);
    return;
  }
  HDC dc = f.dc;
  const RECT r = f.client;
  FillRect(dc, &r, f.background);
  const StandardFace standard = StandardFaceOf(f.id);
  // Only ids without a standard face look for a picture. Without an up bitmap at id + 1000,
  // ButtonBody draws a text button.
  HBITMAP up = standard == StandardFace::None ? Face(f.id + 1000) : nullptr;
  if (up) {
    // A picture button: the program's faces, centred.
    HBITMAP down = Face(f.id + 3000);
    HBITMAP focusFace = Face(f.id + 5000);
    // If the button is 80x30 and the bitmap 64x22, the bitmap goes at (8, 4). Pressed with no down
    // face, the up face moves to (9, 5) instead.
    HBITMAP shown = f.pushed ? (down ? down : up) : (f.focused && focusFace ? focusFace : up);
    const SIZE s = BitmapSize(shown);
    int x = (r.right - s.cx) / 2, y = (r.bottom - s.cy) / 2;
    if (f.pushed && !down) ++x, ++y;
    Blit(dc, shown, x, y);
    // The focus outline, inset 2 pixels, stands in for a missing focus face. It is not drawn while
    // the button is pressed.
    if (f.focused && !focusFace && !f.pushed) winapi::FocusRect(dc, {2, 2, r.right - 2, r.bottom - 2});
    return;
  }
  ButtonBody(f, standard);
}

// ---------------------------------------------------------------- shades

struct ShadeState : winapi::WindowExtra {
  HFONT font = nullptr;
};

void PaintShade(HWND h) {
  HDC dc = GetDC(h);
  // The font lives in per-window extra state that is created at WM_NCCREATE. Until WM_SETFONT
  // arrives, the system font is used.
  const ShadeState* s = winapi::ExtraOf<ShadeState>(h);
  SelectObject(dc, s && s->font ? s->font : GetStockObject(SYSTEM_FONT));
  HBRUSH brush = winapi::CtlColor(h, dc);
  RECT r;
  GetClientRect(h, &r);
  FillRect(dc, &r, brush);
  const DWORD style = DWORD(GetWindowLong(h, GWL_STYLE));
  const DWORD kind = style & BSS_KINDMASK;
  const int w = r.right, ht = r.bottom;
  switch (kind) {
    case BSS_HDIP:
    case BSS_HBUMP: {
      // A line is two pixels thick, centred. With a height of 10, y is 4, so rows 4 and 5 are
      // drawn. A dip puts dark grey above white, a bump the reverse. std::max keeps very short
      // windows at row 0.
      const int y = std::max(0, (ht - 2) / 2);
      winapi::Fill(dc, {0, y, w, y + 1}, kind == BSS_HDIP ? kDarkGrey : kWhite);
      winapi::Fill(dc, {0, y + 1, w, y + 2}, kind == BSS_HDIP ? kWhite : kDarkGrey);
      break;
    }
    case BSS_VDIP:
    case BSS_VBUMP: {
      const int x = std::max(0, (w - 2) / 2);
      winapi::Fill(dc, {x, 0, x + 1, ht}, kind == BSS_VDIP ? kDarkGrey : kWhite);
      winapi::Fill(dc, {x + 1, 0, x + 2, ht}, kind == BSS_VDIP ? kWhite : kDarkGrey);
      break;
    }
    // Every kind other than the four line kinds draws a frame, recessed unless the kind is
    // BSS_RGROUP.
    default: {
      char text[256];
      GetWindowText(h, text, sizeof text);
      const bool caption = (style & BSS_CAPTION) && text[0];
      TEXTMETRIC tm;
      GetTextMetrics(dc, &tm);
      // With a caption, the frame's top edge runs through the middle of the text height. The
      // label's own background, 2 pixels wider on each side, then cuts the frame behind the text.
      // BSS_CENTER wins over BSS_RIGHT.
      const int top = caption ? tm.tmHeight / 2 : 0;
      const RECT frame{0, top, w, ht};
      const bool raised = kind == BSS_RGROUP;
      winapi::Edges(dc, frame, raised ? kWhite : kDarkGrey, raised ? kDarkGrey : kWhite);
      winapi::Edges(dc, {1, top + 1, w - 1, ht - 1}, raised ? kDarkGrey : kWhite, raised ? kWhite : kDarkGrey);
      if (caption) {
        winapi::TextOptions o;
        o.singleLine = true;
        o.prefix = !(style & BSS_NOPREFIX);
        const SIZE ts = winapi::MeasureText(dc, text, w, o);
        int x = 8;
        if (style & BSS_CENTER) x = (w - ts.cx) / 2;
        else if (style & BSS_RIGHT) x = w - 8 - ts.cx;
        const RECT label{x - 2, 0, x + ts.cx + 2, tm.tmHeight};
        FillRect(dc, &label, brush);
        winapi::Text(dc, {x, 0, x + ts.cx, tm.tmHeight}, text, o);
      }
      break;
    }
  }
  ReleaseDC(h, dc);
  ValidateRect(h, nullptr);
}

LRESULT CALLBACK ShadeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_NCCREATE: winapi::Find(h)->extra = std::make_unique<ShadeState>(); return DefWindowProc(h, m, w, l);
    case WM_SETFONT:
      if (ShadeState* s = winapi::ExtraOf<ShadeState>(h)) s->font = reinterpret_cast<HFONT>(w);
      return 0;
    case WM_GETFONT: {
      const ShadeState* s = winapi::ExtraOf<ShadeState>(h);
      return reinterpret_cast<LRESULT>(s ? s->font : nullptr);
    }
    case WM_ERASEBKGND: return 1;
    // BeginPaint and EndPaint only validate the window. PaintShade then draws the whole window
    // through its own DC. WM_ERASEBKGND returns 1 because PaintShade fills the background itself.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      EndPaint(h, &ps);
      PaintShade(h);
      return 0;
    }
    // The caption comes from the window text, so a new text is drawn at once.
    case WM_SETTEXT:
      DefWindowProc(h, m, w, l);
      PaintShade(h);
      return TRUE;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(h, m, w, l);
  }
}

}  // namespace

}  // namespace platform::bwcc

namespace platform::winapi {

// The three button classes register the same painter. BorDlg gets the light-grey brush as its
// background, and BorShade uses CS_PARENTDC.
void RegisterBwccClasses() {
  WNDCLASS wc{};
  wc.lpfnWndProc = bwcc::BorDlgProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = "BorDlg";
  RegisterClass(&wc);
  RegisterButtonClass("BorBtn", bwcc::BwccButton);
  RegisterButtonClass("BorCheck", bwcc::BwccButton);
  RegisterButtonClass("BorRadio", bwcc::BwccButton);
  WNDCLASS shade{};
  shade.style = CS_PARENTDC;
  shade.lpfnWndProc = bwcc::ShadeProc;
  shade.hCursor = LoadCursor(nullptr, IDC_ARROW);
  shade.lpszClassName = "BorShade";
  RegisterClass(&shade);
  bwcc::RegisterMessageBoxClasses();
}

}  // namespace platform::winapi

WORD BWCCGetVersion() { return 0x0200; }
