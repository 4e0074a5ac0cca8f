// The controls panel's window, its buttons, swatches and scroll bars.
#include "editor/views/control_panel.h"

#include <algorithm>
#include <cstdio>

#include "bwcc/bwcc.h"
#include "editor/views/perspective_view.h"
#include "editor/views/wire_drawers.h"
#include "owl/mdi.h"
#include "winapi/resources.h"

namespace {

constexpr WORD kLabelText = 40;
constexpr COLORREF kLightGrey = 0x00C0C0C0;

// The buttons' places and titles; the right-click flag of those whose
// right click does something of its own.
struct ButtonPlace {
  std::int16_t id;
  const char* title;
  std::int16_t x, y;
  std::int16_t rightClick;
};
constexpr ButtonPlace kButtons[44] = {
    {125, "Turn x-y1", 1, 1, 0},          {128, "Turn x-y2", 29, 1, 0},        {130, "Turn z-x1", 1, 25, 0},
    {127, "Turn z-x2", 29, 25, 0},        {129, "Turn z-y1", 1, 50, 0},        {126, "Turn z-y2", 29, 50, 0},
    {152, "get angle", 1, 75, 0},         {149, "drop", 1, 100, 1},            {150, "drop", 29, 100, 1},
    {148, "drop", 1, 125, 1},             {147, "drop", 29, 125, 1},           {145, "drop", 1, 150, 1},
    {146, "drop", 29, 150, 1},            {199, "Sort", 1, 175, 0},            {131, "edit selection", 58, 1, 1},
    {132, "edit selection", 58, 25, 0},   {137, "edit selection", 58, 50, 0},  {138, "edit selection", 58, 75, 0},
    {139, "edit selection", 58, 100, 0},  {141, "edit selection", 58, 125, 0}, {142, "edit selection", 58, 151, 0},
    {203, "edit selection", 58, 175, 0},  {170, "edit selection", 86, 1, 0},   {169, "edit selection", 86, 25, 0},
    {158, "edit selection", 86, 51, 0},   {157, "edit selection", 86, 75, 0},  {156, "edit selection", 86, 100, 0},
    {155, "edit selection", 86, 125, 0},  {143, "edit selection", 86, 151, 0}, {202, "edit selection", 86, 175, 0},
    {133, "editmode", 112, 51, 0},        {136, "Simlevel", 114, 25, 0},       {144, "attrsel", 114, 75, 0},
    {154, "rotate", 114, 100, 1},         {151, "rotate", 114, 125, 1},        {153, "rotate", 114, 150, 1},
    {200, "enlarge", 116, 1, 0},          {201, "smaller", 144, 1, 0},         {140, "drawpos", 145, 25, 0},
    {165, "rotate", 142, 50, 0},          {167, "rotate", 142, 75, 0},         {168, "rotate", 142, 100, 0},
    {164, "axis", 142, 125, 0},           {166, "attach", 142, 150, 0},
};
constexpr std::int16_t kButtonWidth = 28, kWideButtonWidth = 56, kButtonHeight = 24;
constexpr std::int16_t kWideButton = 152;

struct SwatchPlace {
  std::int16_t id;
  std::int16_t x, width;
  COLORREF color;
};
constexpr SwatchPlace kSwatches[8] = {
    {402, 1, 30, 0x00FFFFFF},  {403, 40, 20, 0x00FFFFFF},  {404, 60, 20, 0x000000FF},  {405, 80, 20, 0x0000FF00},
    {406, 100, 20, 0x00FF0000}, {407, 120, 20, 0x0000FFFF}, {408, 140, 20, 0x00FFFF00}, {409, 160, 20, 0x00FF00FF},
};
constexpr std::int16_t kSwatchY = 200, kSwatchHeight = 23;

// The scroll bars and their labels: one column under the swatches.
constexpr std::int16_t kBarX = 1, kBarWidth = 175;
constexpr std::int16_t kZposLabelY = 225, kZposBarY = 240, kZoomLabelY = 260, kZoomBarY = 280;
constexpr std::int16_t kZposLabelHeight = 15, kBarHeight = 20;

constexpr DWORD kPanelStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION;

// The outer size that shows every child whole: the children's extent in the
// client area, with the border and caption the style takes around it.
SIZE PanelSize() {
  int right = kBarX + kBarWidth, bottom = kZoomBarY + kBarHeight;
  for (const ButtonPlace& b : kButtons) {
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
  static ClassBackground background;
  return background;
}

}  // namespace

TControlPanel::TControlPanel(TEditorFrameState* frame, LPCSTR title) : TWindow(frame, title), Frame(frame) {
  Attr.Style = kPanelStyle;
  Attr.X = 550;
  Attr.Y = 20;
  const SIZE size = PanelSize();
  Attr.W = size.cx;
  Attr.H = size.cy;
  ZposLabel = new TStatic(this, 300, "   -           zpos            +", kBarX, kZposLabelY, kBarWidth, kZposLabelHeight,
                          kLabelText);
  ZposBar = new TScrollBar(this, 161, kBarX, kZposBarY, kBarWidth, kBarHeight, TRUE);
  ZoomLabel = new TStatic(this, 301, "   -           zoom            +", kBarX, kZoomLabelY, kBarWidth, kBarHeight,
                          kLabelText);
  ZoomBar = new TScrollBar(this, 160, kBarX, kZoomBarY, kBarWidth, kBarHeight, TRUE);
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    const ButtonPlace& b = kButtons[i];
    Buttons[i] = new ControlButtons(this, b.id, b.title, b.x, b.y, b.id == kWideButton ? kWideButtonWidth : kButtonWidth,
                                    kButtonHeight, b.rightClick);
  }
  for (std::size_t i = 0; i < Swatches.size(); ++i) {
    const SwatchPlace& w = kSwatches[i];
    Swatches[i] = new TColorButton(this, w.id, "ColorButton", w.x, kSwatchY, w.width, kSwatchHeight, w.color);
  }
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
  if (!b.bitmap) {
    b.bitmap = LoadBitmap(platform::ProgramInstance(), "BKBrushBmp");
    if (b.bitmap) b.brush = CreatePatternBrush(b.bitmap);
    else BWCCMessageBox(HWindow, "Could not find background brush", "warning", 0);
  }
  BackgroundBrush = b.brush;
  BackgroundBitmap = b.bitmap;
  wc.hbrBackground = b.brush;
  wc.hIcon = LoadIcon(platform::ProgramInstance(), "ICON_6");
  wc.style |= CS_NOCLOSE;
}

LPSTR TControlPanel::GetClassName() { return const_cast<LPSTR>("vr_daxel->Controls"); }

ControlButtons* TControlPanel::Button(int id) const {
  for (ControlButtons* b : Buttons)
    if (b && b->ButtonId == id) return b;
  return nullptr;
}

TColorButton* TControlPanel::Swatch(int id) const {
  for (TColorButton* w : Swatches)
    if (w && w->Attr.Id == id) return w;
  return nullptr;
}

void TControlPanel::WMCtlColor(TMessage& msg) {
  SetBkColor(reinterpret_cast<HDC>(msg.WParam), kLightGrey);
  msg.Result = reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
}

void TControlPanel::WMChildActivate(TMessage&) { Frame->ActivateChild(this); }

void TControlPanel::WMNCActivate(TMessage& msg) { DefWndProc(msg); }

void TControlPanel::ZposScroll(TMessage&) {
  TPerspectiveView* view = Frame->PerspectiveView;
  double z = ZposBar->GetPosition() * 4;
  Frame->CursorPoint.z = z;
  if (Frame->CursorPoint.z <= 0) z = Frame->CursorPoint.z = 1;
  if (view) view->ZPos = z;
  char text[kLabelText + 24];
  std::snprintf(text, sizeof text, "    -       %d           +", views::DeviceCoordinate(z));
  ZposLabel->SetText(text);
}

void TControlPanel::ZoomScroll(TMessage&) {
  TPerspectiveView* view = Frame->PerspectiveView;
  double scale = ZoomBar->GetPosition() * 20;
  if (scale <= 0) scale = 1;
  if (view) {
    view->Scale = scale;
    view->RedrawView();
  }
  char text[kLabelText + 24];
  std::snprintf(text, sizeof text, "   -           %d\t    +", views::DeviceCoordinate(scale));
  ZoomLabel->SetText(text);
}

DEFINE_RESPONSE_TABLE(TControlPanel, TWindow)
  EV_MESSAGE(WM_CTLCOLOR, WMCtlColor)
  EV_MESSAGE(WM_CHILDACTIVATE, WMChildActivate)
  EV_MESSAGE(WM_NCACTIVATE, WMNCActivate)
  EV_CHILD(161, ZposScroll)
  EV_CHILD(160, ZoomScroll)
END_RESPONSE_TABLE;
