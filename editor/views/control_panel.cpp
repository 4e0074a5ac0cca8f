// The controls panel's window and its scroll bars.
#include "editor/views/control_panel.h"

#include <cstdio>

#include "bwcc/bwcc.h"
#include "editor/views/perspective_view.h"
#include "editor/views/wire_drawers.h"
#include "owl/mdi.h"
#include "winapi/resources.h"

namespace {

constexpr WORD kLabelText = 40;
constexpr COLORREF kLightGrey = 0x00C0C0C0;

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
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION;
  Attr.X = 550;
  Attr.Y = 20;
  Attr.W = 180;
  Attr.H = 320;
  ZposLabel = new TStatic(this, 300, "   -           zpos            +", 1, 225, 175, 15, kLabelText);
  ZposBar = new TScrollBar(this, 161, 1, 240, 175, 20, TRUE);
  ZoomLabel = new TStatic(this, 301, "   -           zoom            +", 1, 260, 175, 20, kLabelText);
  ZoomBar = new TScrollBar(this, 160, 1, 280, 175, 20, TRUE);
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

void TControlPanel::SetupWindow() { TWindow::SetupWindow(); }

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
