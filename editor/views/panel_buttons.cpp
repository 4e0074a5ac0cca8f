// The panel's bitmap buttons and colour swatches.
#include "editor/views/panel_buttons.h"

#include <algorithm>
#include <iterator>

#include "bwcc/bwcc.h"
#include "editor/ids/panel_ids.h"
#include "editor/ops/materials.h"
#include "editor/views/control_panel.h"
#include "editor/views/perspective_view.h"
#include "winapi/commdlg.h"
#include "winapi/resources.h"

namespace {

// A face's resource number is the id passed to LoadFaces plus this offset; ChooseBolType passes a
// bol type as that id, so each bol type has its own pair of faces.
constexpr int kUpFace = 1000;
constexpr int kDownFace = 3000;
// The 16-bit structure's size, which the old code gave.
constexpr DWORD kChooseColorSize = 32;

// Returns null when the resource is missing, after the box; DrawFace then paints grey for that
// state.
HBITMAP LoadFace(int number, HWND owner) {
  HBITMAP face = LoadBitmap(platform::ProgramInstance(), MAKEINTRESOURCE(number));
  if (!face) BWCCMessageBox(owner, "could not find button bmp", "error", 0);
  return face;
}

}  // namespace

// ---- ControlButtons ------------------------------------------------------------------

ControlButtons::ControlButtons(TControlPanel* panel, std::int16_t id, LPCSTR title, std::int16_t x, std::int16_t y,
                               std::int16_t width, std::int16_t height, std::int16_t rightClickFlag)
    : TControl(panel, id, title, x, y, width, height), ButtonId(id), Panel(panel), RightClickFlag(rightClickFlag) {
  // There is no owner yet, so a box for a missing face has no parent window.
  LoadFaces(id, nullptr);
}

ControlButtons::~ControlButtons() {
  if (DownFace) DeleteObject(DownFace);
  if (UpFace) DeleteObject(UpFace);
}

LPSTR ControlButtons::GetClassName() { return const_cast<LPSTR>("ControlButtons"); }

// The old bitmaps are deleted before the new ones load, so a repeated call leaks none; nothing is
// repainted, so the new faces appear at the next DrawFace.
void ControlButtons::LoadFaces(std::int16_t faceId, HWND owner) {
  if (DownFace) DeleteObject(DownFace);
  if (UpFace) DeleteObject(UpFace);
  DownFace = LoadFace(faceId + kDownFace, owner);
  UpFace = LoadFace(faceId + kUpFace, owner);
}

void ControlButtons::DrawFace(HBITMAP face) {
  if (!HWindow) return;
  HDC dc = GetDC(HWindow);
  RECT client;
  GetClientRect(HWindow, &client);
  if (face) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, face);
    BitBlt(dc, 1, 1, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  } else {
    // No picture for this state: a plain grey face, so that the other
    // state's picture does not stay.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  }
  ReleaseDC(HWindow, dc);
}

// Because of the guard, a button that is already down is not redrawn; ChooseBolType clears Pressed
// first to force the new face on.
void ControlButtons::PressButton() {
  if (Pressed != 0) return;
  Pressed = 1;
  DrawFace(DownFace);
}

void ControlButtons::ReleaseButton() {
  if (Pressed != 1) return;
  Pressed = 0;
  DrawFace(UpFace);
}

void ControlButtons::Toggle() {
  if (Pressed == 1) {
    Pressed = 0;
    DrawFace(UpFace);
  } else {
    Pressed = 1;
    DrawFace(DownFace);
  }
}

void ControlButtons::WMPaint(TMessage& msg) {
  TControl::WMPaint(msg);
  DrawFace(Pressed == 1 ? DownFace : UpFace);
}

// Toggle runs before the report, so the panel's handler reads the new state, as the PANEL_DRAW_POS
// case does.
void ControlButtons::WMLButtonDown(TMessage&) {
  Toggle();
  Panel->DispatchButton(ButtonId);
}

// The face flips whatever the flag; with the flag at 1 the panel gets the id plus
// PANEL_RIGHT_CLICK.
void ControlButtons::WMRButtonDown(TMessage&) {
  Toggle();
  if (RightClickFlag == 1) Panel->DispatchButton(std::int16_t(ButtonId + PANEL_RIGHT_CLICK));
}

DEFINE_RESPONSE_TABLE(ControlButtons, TControl)
  EV_MESSAGE(WM_PAINT, WMPaint)
  EV_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
  EV_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown)
END_RESPONSE_TABLE;

// ---- TColorButton ----------------------------------------------------------------------

TColorButton::TColorButton(TControlPanel* panel, std::int16_t id, LPCSTR title, std::int16_t x, std::int16_t y,
                           std::int16_t width, std::int16_t height, COLORREF color)
    : TControl(panel, id, title, x, y, width, height), Panel(panel), Color(color) {}

LPSTR TColorButton::GetClassName() { return const_cast<LPSTR>("TColorButton"); }

void TColorButton::PaintSwatch() {
  if (!HWindow) return;
  HDC dc = GetDC(HWindow);
  RECT client;
  GetClientRect(HWindow, &client);
  // A brush is made and deleted on each paint; Rectangle fills with it inside the DC's current
  // pen.
  HBRUSH brush = CreateSolidBrush(Color);
  HGDIOBJ old = SelectObject(dc, brush);
  Rectangle(dc, client.left, client.top, client.right, client.bottom);
  SelectObject(dc, old);
  DeleteObject(brush);
  ReleaseDC(HWindow, dc);
}

void TColorButton::WMPaint(TMessage& msg) {
  TControl::WMPaint(msg);
  PaintSwatch();
}

// In Edit mode the clicked colour becomes CurrentColor and is copied to the current-colour swatch,
// unless that swatch is the one clicked; otherwise the selected objects are recoloured in one
// ChangeDrawing and CurrentColor stays as it was.
void TColorButton::WMLButtonDown(TMessage&) {
  TEditorFrameState& frame = *Panel->Frame;
  if (frame.EditMode == kEditMode) {
    if (Attr.Id != PANEL_CURRENT_COLOR) {
      if (TColorButton* current = Panel->Swatch(PANEL_CURRENT_COLOR)) {
        current->Color = Color;
        current->PaintSwatch();
      }
    }
    frame.CurrentColor = Color;
    return;
  }
  frame.ChangeDrawing([&] { SetColorOfSelected(Color, frame.Drawing); });
  if (frame.PerspectiveView) frame.PerspectiveView->RedrawView();
}

void TColorButton::WMRButtonDown(TMessage&) {
  // The custom colours live for this call only.
  COLORREF custom[16];
  // All sixteen custom slots start white.
  std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
  CHOOSECOLOR cc{};
  cc.lStructSize = kChooseColorSize;
  cc.hwndOwner = HWindow;
  cc.rgbResult = Color;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  // Cancel leaves the swatch as it was; after OK only the swatch changes, and CurrentColor follows
  // only on a later left click.
  if (!ChooseColor(&cc)) return;
  Color = cc.rgbResult;
  PaintSwatch();
}

DEFINE_RESPONSE_TABLE(TColorButton, TControl)
  EV_MESSAGE(WM_PAINT, WMPaint)
  EV_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
  EV_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown)
END_RESPONSE_TABLE;
