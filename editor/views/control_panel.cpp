// The controls panel's window, its buttons, swatches and scroll bars.
#include "editor/views/control_panel.h"

#include <algorithm>
#include <cstdio>

#include "bwcc/bwcc.h"
#include "editor/ids/panel_ids.h"
#include "editor/views/perspective_view.h"
#include "editor/views/wire_drawers.h"
#include "owl/mdi.h"
#include "winapi/resources.h"

namespace {

// The text length given to each label. The scroll handlers' snprintf buffers are this size plus
// 24.
constexpr WORD kLabelText = 40;
// COLORREF order is 0x00BBGGRR, so this is red, green and blue at 192 each.
constexpr COLORREF kLightGrey = 0x00C0C0C0;

// The buttons' places and titles; the right-click flag of those whose
// right click does something of its own.
struct ButtonPlace {
  std::int16_t id;
  const char* title;
  std::int16_t x, y;
  // 1 lets a right click report the button's id + 1000.
  std::int16_t rightClick;
};
// There are 44 entries, the size of Buttons; the constructor pairs entry i with Buttons[i].
constexpr ButtonPlace kButtons[44] = {
    {PANEL_TURN_XY_PLUS, "Turn x-y1", 1, 1, 0},
    {PANEL_TURN_XY_MINUS, "Turn x-y2", 29, 1, 0},
    {PANEL_TURN_ZX_PLUS, "Turn z-x1", 1, 25, 0},
    {PANEL_TURN_ZX_MINUS, "Turn z-x2", 29, 25, 0},
    {PANEL_TURN_ZY_PLUS, "Turn z-y1", 1, 50, 0},
    {PANEL_TURN_ZY_MINUS, "Turn z-y2", 29, 50, 0},
    {PANEL_TURN_ANGLE, "get angle", 1, 75, 0},
    {PANEL_MOVE_Z_PLUS, "drop", 1, 100, 1},
    {PANEL_MOVE_Z_MINUS, "drop", 29, 100, 1},
    {PANEL_MOVE_X_PLUS, "drop", 1, 125, 1},
    {PANEL_MOVE_X_MINUS, "drop", 29, 125, 1},
    {PANEL_MOVE_Y_PLUS, "drop", 1, 150, 1},
    {PANEL_MOVE_Y_MINUS, "drop", 29, 150, 1},
    {PANEL_SORT, "Sort", 1, 175, 0},
    {PANEL_DRAW_BOL, "edit selection", 58, 1, 1},
    {PANEL_DRAW_BOX, "edit selection", 58, 25, 0},
    {PANEL_DRAW_LINES, "edit selection", 58, 50, 0},
    {PANEL_DRAW_POINT, "edit selection", 58, 75, 0},
    {PANEL_DRAW_RECT, "edit selection", 58, 100, 0},
    {PANEL_DRAW_BAR, "edit selection", 58, 125, 0},
    {PANEL_DRAW_TAG, "edit selection", 58, 151, 0},
    {PANEL_DRAW_DISC, "edit selection", 58, 175, 0},
    {PANEL_DRAW_BITMAP, "edit selection", 86, 1, 0},
    {PANEL_DRAW_TRIANGLE, "edit selection", 86, 25, 0},
    {PANEL_DRAW_FREEHAND, "edit selection", 86, 51, 0},
    {PANEL_DRAW_CIRCLE, "edit selection", 86, 75, 0},
    {PANEL_DRAW_SOLIDBOX, "edit selection", 86, 100, 0},
    {PANEL_DRAW_SPRAY, "edit selection", 86, 125, 0},
    {PANEL_DRAW_LIGHT, "edit selection", 86, 151, 0},
    {PANEL_DRAW_CONE, "edit selection", 86, 175, 0},
    {PANEL_EDIT_MODE, "editmode", 112, 51, 0},
    {PANEL_SHADING, "Simlevel", 114, 25, 0},
    {PANEL_MATERIAL, "attrsel", 114, 75, 0},
    {PANEL_REVOLVE_ZY, "rotate", 114, 100, 1},
    {PANEL_REVOLVE_ZX, "rotate", 114, 125, 1},
    {PANEL_REVOLVE_XY, "rotate", 114, 150, 1},
    {PANEL_ENLARGE, "enlarge", 116, 1, 0},
    {PANEL_SMALLER, "smaller", 144, 1, 0},
    {PANEL_DRAW_POS, "drawpos", 145, 25, 0},
    {PANEL_CUT, "rotate", 142, 50, 0},
    {PANEL_COPY, "rotate", 142, 75, 0},
    {PANEL_PASTE, "rotate", 142, 100, 0},
    {PANEL_AXIS, "axis", 142, 125, 0},
    {PANEL_ATTACH, "attach", 142, 150, 0},
};
// Every button is 28 x 24 except kWideButton, which is 56 wide.
constexpr std::int16_t kButtonWidth = 28, kWideButtonWidth = 56, kButtonHeight = 24;
// "get angle" sits at x = 1 and its 56 width ends at 57, just left of the column that starts at
// 58.
constexpr std::int16_t kWideButton = PANEL_TURN_ANGLE;

struct SwatchPlace {
  std::int16_t id;
  std::int16_t x, width;
  // The colour is a COLORREF (0x00BBGGRR), so 0x000000FF is red and 0x00FF0000 is blue.
  COLORREF color;
};
// The current-colour swatch is 30 wide; seven 20-wide swatches follow from x = 40 to x = 180.
constexpr SwatchPlace kSwatches[8] = {
    {PANEL_CURRENT_COLOR, 1, 30, 0x00FFFFFF},   {PANEL_SWATCH_WHITE, 40, 20, 0x00FFFFFF},
    {PANEL_SWATCH_RED, 60, 20, 0x000000FF},     {PANEL_SWATCH_GREEN, 80, 20, 0x0000FF00},
    {PANEL_SWATCH_BLUE, 100, 20, 0x00FF0000},   {PANEL_SWATCH_YELLOW, 120, 20, 0x0000FFFF},
    {PANEL_SWATCH_CYAN, 140, 20, 0x00FFFF00},   {PANEL_SWATCH_MAGENTA, 160, 20, 0x00FF00FF},
};
// The swatches start at y = 200, just below the lowest buttons, which end at 175 + 24 = 199.
constexpr std::int16_t kSwatchY = 200, kSwatchHeight = 23;

// The scroll bars and their labels: one column under the swatches.
constexpr std::int16_t kBarX = 1, kBarWidth = 175;
// The column stacks label 225–240, zpos bar 240–260, zoom label 260–280 and zoom bar 280–300.
constexpr std::int16_t kZposLabelY = 225, kZposBarY = 240, kZoomLabelY = 260, kZoomBarY = 280;
constexpr std::int16_t kZposLabelHeight = 15, kBarHeight = 20;

// PanelSize and the constructor both use this style, so the computed frame matches the window's
// real one.
constexpr DWORD kPanelStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION;

// The outer size that shows every child whole: the children's extent in the
// client area, with the border and caption the style takes around it.
SIZE PanelSize() {
  // The start is the scroll bars' corner (176, 300).
  int right = kBarX + kBarWidth, bottom = kZoomBarY + kBarHeight;
  for (const ButtonPlace& b : kButtons) {
    // The widest button ends at 145 + 28 = 173, and the last swatch at 180, so the client extent
    // comes to 180 x 300.
    right = std::max(right, b.x + (b.id == kWideButton ? kWideButtonWidth : kButtonWidth));
    bottom = std::max(bottom, b.y + kButtonHeight);
  }
  for (const SwatchPlace& w : kSwatches) right = std::max(right, w.x + w.width);
  bottom = std::max(bottom, kSwatchY + kSwatchHeight);
  const RECT in = platform::NonClientInsets(kPanelStyle, 0, false);
  return {right + in.left + in.right, bottom + in.top + in.bottom};
}

// The registered class's background, made once.
struct ClassBackground {
  HBITMAP bitmap = nullptr;
  HBRUSH brush = nullptr;
};
ClassBackground& Background() {
  // A function-local static, so every panel shares one brush and bitmap. They are created by
  // GetWindowClass, not here.
  static ClassBackground background;
  return background;
}

}  // namespace

TControlPanel::TControlPanel(TEditorFrameState* frame, LPCSTR title) : TWindow(frame, title), Frame(frame) {
  Attr.Style = kPanelStyle;
  // A fixed place in the parent's client area.
  Attr.X = 550;
  Attr.Y = 20;
  const SIZE size = PanelSize();
  Attr.W = size.cx;
  Attr.H = size.cy;
  ZposLabel = new TStatic(this, PANEL_ZPOS_LABEL, "   -           zpos            +", kBarX, kZposLabelY, kBarWidth, kZposLabelHeight,
                          kLabelText);
  // TRUE makes the bar horizontal.
  ZposBar = new TScrollBar(this, PANEL_ZPOS_BAR, kBarX, kZposBarY, kBarWidth, kBarHeight, TRUE);
  ZoomLabel = new TStatic(this, PANEL_ZOOM_LABEL, "   -           zoom            +", kBarX, kZoomLabelY, kBarWidth, kBarHeight,
                          kLabelText);
  ZoomBar = new TScrollBar(this, PANEL_ZOOM_BAR, kBarX, kZoomBarY, kBarWidth, kBarHeight, TRUE);
  // Buttons.size() is 44, the same length as kButtons.
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    const ButtonPlace& b = kButtons[i];
    Buttons[i] = new ControlButtons(this, b.id, b.title, b.x, b.y, b.id == kWideButton ? kWideButtonWidth : kButtonWidth,
                                    kButtonHeight, b.rightClick);
  }
  for (std::size_t i = 0; i < Swatches.size(); ++i) {
    const SwatchPlace& w = kSwatches[i];
    Swatches[i] = new TColorButton(this, w.id, "ColorButton", w.x, kSwatchY, w.width, kSwatchHeight, w.color);
  }
  // These are null until the first GetWindowClass has loaded the shared background; GetWindowClass
  // sets them again when it runs.
  BackgroundBrush = Background().brush;
  BackgroundBitmap = Background().bitmap;
}

TControlPanel::~TControlPanel() = default;

void TControlPanel::DefWndProc(TMessage& msg) {
  msg.Result = DefMDIChildProc(msg.Receiver, msg.Message, msg.WParam, msg.LParam);
}

void TControlPanel::GetWindowClass(WNDCLASS& wc) {
  TWindow::GetWindowClass(wc);
  ClassBackground& b = Background();
  // The bitmap is loaded only once. If the load fails, bitmap stays null, so a later
  // GetWindowClass tries again and warns again.
  if (!b.bitmap) {
    b.bitmap = LoadBitmap(platform::ProgramInstance(), "BKBrushBmp");
    if (b.bitmap) b.brush = CreatePatternBrush(b.bitmap);
    else BWCCMessageBox(HWindow, "Could not find background brush", "warning", 0);
  }
  BackgroundBrush = b.brush;
  BackgroundBitmap = b.bitmap;
  // When the load failed this is null, and the class then has no background brush.
  wc.hbrBackground = b.brush;
  wc.hIcon = LoadIcon(platform::ProgramInstance(), "ICON_6");
  // CS_NOCLOSE takes Close off the window's system menu.
  wc.style |= CS_NOCLOSE;
}

LPSTR TControlPanel::GetClassName() { return const_cast<LPSTR>("vr_daxel->Controls"); }

ControlButtons* TControlPanel::Button(int id) const {
  // A linear search that skips null entries; the first button with the id wins.
  for (ControlButtons* b : Buttons)
    if (b && b->ButtonId == id) return b;
  return nullptr;
}

TColorButton* TControlPanel::Swatch(int id) const {
  // Swatches match on their window id (Attr.Id), while buttons match on ButtonId.
  for (TColorButton* w : Swatches)
    if (w && w->Attr.Id == id) return w;
  return nullptr;
}

void TControlPanel::WMCtlColor(TMessage& msg) {
  // WParam carries the control's DC. The returned brush is a stock object, so nothing has to
  // delete it.
  SetBkColor(reinterpret_cast<HDC>(msg.WParam), kLightGrey);
  msg.Result = reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
}

// Tells the frame that this panel is now the active child.
void TControlPanel::WMChildActivate(TMessage&) { Frame->ActivateChild(this); }

void TControlPanel::WMNCActivate(TMessage& msg) { DefWndProc(msg); }

void TControlPanel::ZposScroll(TMessage&) {
  TPerspectiveView* view = Frame->PerspectiveView;
  // Position 25 gives z = 100. A position of 0 or below sets both the cursor z and the view's
  // depth to 1.
  double z = ZposBar->GetPosition() * 4;
  Frame->CursorPoint.z = z;
  if (Frame->CursorPoint.z <= 0) z = Frame->CursorPoint.z = 1;
  // The view may be null, and the label is updated all the same.
  if (view) view->ZPos = z;
  char text[kLabelText + 24];
  std::snprintf(text, sizeof text, "    -       %d           +", editor::views::DeviceCoordinate(z));
  ZposLabel->SetText(text);
}

void TControlPanel::ZoomScroll(TMessage&) {
  TPerspectiveView* view = Frame->PerspectiveView;
  // Position 5 gives scale 100; a position of 0 or below gives 1.
  double scale = ZoomBar->GetPosition() * 20;
  if (scale <= 0) scale = 1;
  if (view) {
    view->Scale = scale;
    // Only a zoom change redraws the view here; a zpos change stores the depth without redrawing.
    view->RedrawView();
  }
  char text[kLabelText + 24];
  std::snprintf(text, sizeof text, "   -           %d\t    +", editor::views::DeviceCoordinate(scale));
  ZoomLabel->SetText(text);
}

// EV_CHILD routes each bar's scroll notifications to its handler by the bar's id.
DEFINE_RESPONSE_TABLE(TControlPanel, TWindow)
  EV_MESSAGE(WM_CTLCOLOR, WMCtlColor)
  EV_MESSAGE(WM_CHILDACTIVATE, WMChildActivate)
  EV_MESSAGE(WM_NCACTIVATE, WMNCActivate)
  EV_CHILD(PANEL_ZPOS_BAR, ZposScroll)
  EV_CHILD(PANEL_ZOOM_BAR, ZoomScroll)
END_RESPONSE_TABLE;
