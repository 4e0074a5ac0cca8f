// The image viewer's window: its class, picture, scroller and caption.
#include "editor/views/viewer.h"

#include "editor/ids/command_ids.h"
#include "editor/pictures/picture_imports.h"
#include "editor/views/drawing_view.h"
#include "winapi/gdi.h"
#include "winapi/message_box.h"
#include "winapi/resources.h"

TViewer::TViewer(TEditorFrameState* frame, LPCSTR title) : TWindow(frame, title), Frame(frame) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_VSCROLL | WS_HSCROLL | WS_THICKFRAME |
               WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 550;
  Attr.Y = 350;
  Attr.W = 200;
  Attr.H = 150;
  // Scroll units of one pixel; the 200 by 200 range holds only until UpdateScroller sets the
  // picture's own.
  Scroller = new TScroller(this, 1, 1, 200, 200);
  HDC display = CreateDC("Display", nullptr, nullptr, nullptr);
  // The display context serves only this colour count query and is deleted at once.
  RasterOp = GetDeviceCaps(display, NUMCOLORS) >= 3 ? SRCCOPY : NOTSRCCOPY;
  DeleteDC(display);
}

void TViewer::GetWindowClass(WNDCLASS& wc) {
  TWindow::GetWindowClass(wc);
  wc.hIcon = LoadIcon(platform::ProgramInstance(), "ICON_3");
  wc.style |= CS_NOCLOSE;
}

LPSTR TViewer::GetClassName() { return const_cast<LPSTR>("Daxe->Viewer"); }

void TViewer::Paint(HDC dc, PAINTSTRUCT&) {
  if (!Image.Picture) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, Image.Picture);
  // In a copy from a monochrome bitmap, 1 bits take the background colour and 0 bits the text
  // colour.
  if (RasterOp == SRCCOPY) {
    // The colours a monochrome picture shows in.
    SetBkColor(dc, GetNearestColor(dc, 0x800000));
    SetTextColor(dc, 0xFFFFFF);
  }
  // While minimised the whole picture is stretched into the icon's client area; otherwise it is
  // copied at full size from the picture's origin.
  if (IsIconic(HWindow)) {
    RECT client;
    GetClientRect(HWindow, &client);
    StretchBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, Image.Width, Image.Height, RasterOp);
  } else {
    BitBlt(dc, 0, 0, Image.Width, Image.Height, mem, 0, 0, RasterOp);
  }
  SelectObject(mem, old);
  DeleteDC(mem);
}

void TViewer::NotImplemented() { MessageBox(HWindow, "Not implemented yet", "Warning", MB_OK); }

void TViewer::ReadRaw(const char* path) {
  // Only a read that succeeds replaces what is shown; a failed one leaves scroller and icon as
  // they were.
  if (editor::pictures::ReadRaw(*this, Image, path)) ShowNewPicture();
}

void TViewer::ImportGif() {
  if (editor::pictures::ImportGif(*this, Image)) ShowNewPicture();
}

void TViewer::ImportBmp() {
  if (editor::pictures::ImportBmp(*this, Image)) ShowNewPicture();
}

void TViewer::ImportTga() {
  if (editor::pictures::ImportTga(*this, Image)) ShowNewPicture();
}

void TViewer::ImportRaw() {
  if (editor::pictures::ImportRaw(*this, Image)) ShowNewPicture();
}

void TViewer::ImportPcx() { editor::pictures::ImportPcx(*this); }

void TViewer::ShowNewPicture() {
  // The class icon says nothing of the picture; the icon shows the picture
  // shrunk instead.
  platform::ShowClientWhileIconic(HWindow, true);
  UpdateScroller();
}

void TViewer::UpdateScroller() {
  if (!HWindow) return;
  RECT client;
  GetClientRect(HWindow, &client);
  // For a 640 by 480 picture in a 200 by 150 client, the range is 440 by 330 pixels.
  Scroller->SetRange(Image.Width - client.right, Image.Height - client.bottom);
  Scroller->ScrollTo(0, 0);
  InvalidateRect(HWindow, nullptr, TRUE);
}

void TViewer::WMSize(TMessage& msg) {
  TWindow::WMSize(msg);
  // While minimised the client is the icon, so the range stays as it was for the last normal size.
  if (!HWindow || IsIconic(HWindow)) return;
  UpdateScroller();
  if (IsZoomed(HWindow)) editor::views::FillFrame(*this, *Frame);
}

void TViewer::WMChildActivate(TMessage&) {
  Frame->ActivateChild(this);
  // The frame learns of the activation, and the caption counts as active until a WM_NCACTIVATE
  // says otherwise.
  CaptionActive = 1;
}

void TViewer::WMButtonDown(TMessage& msg) {
  Frame->ChildClicked(this);
  // The frame hears of the press first; the default handling still runs after it.
  DefWndProc(msg);
}

void TViewer::WMNCActivate(TMessage& msg) {
  DefWndProc(msg);
  // WParam is nonzero when the caption is to be drawn active.
  CaptionActive = std::int16_t(msg.WParam);
}

void TViewer::CMPrint(TMessage&) { NotImplemented(); }

DEFINE_RESPONSE_TABLE(TViewer, TWindow)
  EV_MESSAGE(WM_SIZE, WMSize)
  EV_MESSAGE(WM_CHILDACTIVATE, WMChildActivate)
  EV_MESSAGE(WM_NCACTIVATE, WMNCActivate)
  EV_MESSAGE(WM_LBUTTONDOWN, WMButtonDown)
  EV_MESSAGE(WM_RBUTTONDOWN, WMButtonDown)
  EV_COMMAND(CM_PRINT, CMPrint)
END_RESPONSE_TABLE;
