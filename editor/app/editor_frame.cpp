// The frame: its defaults and drawing, the set-up of its children and
// timer, its window class and messages, the MDI members that change
// nothing on screen, the desktop file and streaming.
#include "editor/app/editor_frame.h"

#include <cmath>
#include <cstring>

#include "bwcc/bwcc.h"
#include "editor/views/control_panel.h"
#include "editor/views/ortho_views.h"
#include "editor/views/perspective_view.h"
#include "editor/views/status_bar.h"
#include "editor/views/viewer.h"
#include "editor/views/wire_drawers.h"
#include "owl/application.h"
#include "owl/mdi.h"
#include "scene/drawing_file.h"
#include "winapi/dos_paths.h"
#include "winapi/resources.h"
#include "winapi/timers.h"

namespace {

// SetTimer in SetupWindow and KillTimer in WMDestroy must name the same id.
constexpr UINT_PTR kTimerId = 0;
// Copied into TimerInterval and handed to SetTimer as milliseconds, so the frame ticks about ten
// times a second.
constexpr std::int16_t kTimerInterval = 100;
constexpr COLORREF kWallColor = 0x00C8B4C8;  // red 200, green 180, blue 200
constexpr COLORREF kSkyColor = 0x00FFD2D2;   // red 210, green 210, blue 255
// A relative name, so the desktop file lands in the current directory; SaveDesktop removes it
// again when writing fails.
constexpr const char* kDesktopFile = "daxel.dsk";

// Copies at most size - 1 characters and always ends the text, so a longer text is cut short: with
// a size of 10, "noname.3d" (9 characters) just fits. The size must be at least 1.
void Copy(char* to, std::size_t size, const char* text) {
  std::strncpy(to, text, size - 1);
  to[size - 1] = '\0';
}

// Nothing is put between the two, so ("Modeler ::", "noname.3d") gives "Modeler ::noname.3d".
std::string Titled(const char* prefix, const char* name) { return std::string(prefix) + name; }

}  // namespace

// The base gets no parent; the frame opens at (1, 1), 760 by 550 pixels, and clips its children
// when it paints.
TEditorFrame::TEditorFrame(LPCSTR caption, LPCSTR menuName) : TEditorFrameState(nullptr, caption) {
  AssignMenu(menuName);
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  Attr.X = 1;
  Attr.Y = 1;
  Attr.W = 760;
  Attr.H = 550;

  RoomBox = {-300, -150, -200, 300, 150, 100};
  CursorPoint = {0, 0, 0};
  TOptions& o = Options;
  o.DrawType = DRAW_BAR;
  o.ZXTurning = o.ZYTurning = o.XYTurning = 0;
  o.ReservedWord1 = 1;
  o.ReservedReal = 10.0;
  o.ReservedWord2 = 0;
  o.AutosaveCounter = 0;
  o.AutosaveInterval = 100000;
  o.PickTolerance = 10.0;
  // The memcpy copies six doubles, so ReservedReals must hold at least six.
  const double reals[6] = {200.0, -500.0, 100.0, -100.0, 100.0, -100.0};
  std::memcpy(o.ReservedReals, reals, sizeof reals);
  Copy(o.DrawingName, sizeof o.DrawingName, "noname.3d");
  Copy(o.ProgramsDirectory, sizeof o.ProgramsDirectory, "\\daxel");
  Copy(o.DrawingsDirectory, sizeof o.DrawingsDirectory, "d:\\windaxel");
  Copy(o.PovDirectory, sizeof o.PovDirectory, "d:\\graphics\\pov2");
  // These capacities reach the drawing's constructor below in that constructor's own order, which
  // differs from the order set here.
  o.PointCapacity = 5325;
  o.BarCapacity = 6500;
  o.LinesCapacity = 3325;
  o.RectCapacity = 3325;
  o.BitmapCapacity = 3250;
  o.BoxCapacity = 3325;
  o.SolidBoxCapacity = 3325;
  o.BolCapacity = 3325;
  o.TagCapacity = 3325;
  o.LightCapacity = 3325;
  o.TriangleCapacity = 6000;
  o.DiscCapacity = 2300;
  o.TextureBitmapCapacity = 1250;
  std::memset(o.ReservedWords, 0, sizeof o.ReservedWords);

  Untitled = 1;
  CurrentColor = 0x00FFFFFF;
  CurrentAttributes = {0, 10, 0, 0.9f, 0.5f, 0.9f, 0.1f, 0};
  BolType = BOL_WHOLE;
  AxisPoint = {0, 0, 10.01};
  // Radians: 0.05 is about 2.9 degrees a turn step.
  XYTurnAngle = ZXTurnAngle = ZYTurnAngle = 0.05;
  EditMode = kEditMode;
  ChangeSelectedOnly = 1;
  Ticking = 0;

  // The frame owns the drawing and deletes it in its destructor. The views and the controls panel
  // are later handed this same pointer.
  Drawing = new TDrawing(o.RectCapacity, o.BarCapacity, o.LightCapacity, o.BoxCapacity, o.BolCapacity,
                         o.LinesCapacity, o.PointCapacity, o.BitmapCapacity, o.TagCapacity, o.SolidBoxCapacity,
                         o.TriangleCapacity, o.TextureBitmapCapacity, o.DiscCapacity);
  // Every wall starts switched off but gets its colour and material now, so switching one on shows
  // these defaults. Only the mapping differs: 0 for floor and sky, 1 for the back, 2 for the
  // sides.
  TWalls& w = Drawing->Walls;
  w.UseFloor = w.UseBack = w.UseSky = w.UseLeft = w.UseRight = 0;
  w.FloorAttributes = w.SkyAttributes = w.BackAttributes = w.LeftAttributes = w.RightAttributes = CurrentAttributes;
  w.FloorAttributes.Mapping = 0;
  w.SkyAttributes.Mapping = 0;
  w.BackAttributes.Mapping = 1;
  w.LeftAttributes.Mapping = 2;
  w.RightAttributes.Mapping = 2;
  w.FloorColor = w.BackColor = w.LeftColor = w.RightColor = kWallColor;
  w.SkyColor = kSkyColor;

  // The layer's MakeProcInstance cannot fail, so this box never shows.
  XorLineInstance = MakeProcInstance(reinterpret_cast<FARPROC>(&editor::views::XORLINE), platform::ProgramInstance());
  if (!XorLineInstance) BWCCMessageBox(nullptr, "NO succes initialising !!", "ERROR", MB_ICONEXCLAMATION);
}

TEditorFrame::~TEditorFrame() {
  // The windows go first, while the whole frame still answers their
  // messages; the child objects follow with the base.
  Ticking = 0;
  Destroy();
  // The procedure instance is freed only if one was made, and the pointer is cleared after.
  if (XorLineInstance) FreeProcInstance(XorLineInstance);
  XorLineInstance = nullptr;
  // SetupWindow takes the client out of the child list, so the frame deletes it itself.
  delete ClientWindow;
  ClientWindow = nullptr;
  // The drawing goes only after Destroy, because the children were given this pointer and may
  // still use it while their windows close.
  delete Drawing;
  Drawing = nullptr;
  // Only the buffer and hand-off files this editor wrote, and of those only
  // the ones no program it started may still read.
  OwnFiles.RemoveFinished();
}

// Null before SetupWindow, and after a read that streamed no MDI client.
TMDIClient* TEditorFrame::GetClient() { return ClientWindow; }

// No client window handle is passed, so DefFrameProc hands nothing on to an MDI client window.
void TEditorFrame::DefWndProc(TMessage& msg) {
  msg.Result = DefFrameProc(msg.Receiver, nullptr, msg.Message, msg.WParam, msg.LParam);
}

void TEditorFrame::DefChildProc(TMessage& msg) { DefWndProc(msg); }

// The style is replaced, not added to, so the whole window repaints when its width or height
// changes. A system colour brush is named by its index plus 1.
void TEditorFrame::GetWindowClass(WNDCLASS& wc) {
  TEditorFrameState::GetWindowClass(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.hIcon = LoadIcon(platform::ProgramInstance(), "ICON_1");
  wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_APPWORKSPACE + 1));
}

// The window class is registered under this fixed name, with the settings from GetWindowClass.
LPSTR TEditorFrame::GetClassName() { return const_cast<LPSTR>("OWLMDIFrame"); }

// Goes through the application's MakeWindow when there is an application. Otherwise the frame
// creates the window itself and deletes the object when that fails. Either way callers can get
// null and must check for it.
TWindowsObject* TEditorFrame::MakeChild(TWindowsObject* child) {
  if (TApplication* app = GetApplication()) return app->MakeWindow(child);
  if (child->Create()) return child;
  delete child;
  return nullptr;
}

void TEditorFrame::SetupWindow() {
  // Steps 1-3: the library's set-up, the client object (kept out of the
  // child list, so that it never gets a window), the interval.
  TEditorFrameState::SetupWindow();
  InitClientWindow();
  RemoveChild(ClientWindow);
  TimerInterval = kTimerInterval;

  // Step 4: the seven children, each a window before the next is made.
  const char* name = Options.DrawingName;
  // A null result casts to a null member, which is why later steps check PerspectiveView,
  // ControlPanel and StatusBar.
  PerspectiveView = static_cast<TPerspectiveView*>(
      MakeChild(new TPerspectiveView(this, Titled("Modeler ::", name).c_str(), Drawing)));
  XYView = static_cast<TEditOrthoXY*>(MakeChild(new TEditOrthoXY(this, Titled("EditOrthoXY ::", name).c_str(), Drawing)));
  ZYView = static_cast<TEditOrthoZY*>(MakeChild(new TEditOrthoZY(this, Titled("EditOrthoZY ::", name).c_str(), Drawing)));
  ZXView = static_cast<TEditOrthoZX*>(MakeChild(new TEditOrthoZX(this, Titled("EditOrthoZX ::", name).c_str(), Drawing)));
  ImageViewer = static_cast<TViewer*>(MakeChild(new TViewer(this, "Viewer")));
  RECT client;
  GetClientRect(HWindow, &client);
  // The bar spans the client area's width across its top, 20 pixels high.
  StatusBar = static_cast<StatBar*>(MakeChild(new StatBar(this, 0, 0, client.right, 20)));
  ControlPanel = static_cast<TControlPanel*>(MakeChild(new TControlPanel(this, "Controls")));

  // Step 5: what the panel takes from the frame.
  if (ControlPanel) {
    ControlPanel->Drawing = Drawing;
    ControlPanel->Menu = GetMenu(HWindow);
    if (PerspectiveView) {
      // Scale and ZPos are divided by 20 and 2 for the bars: a Scale of 400, for instance, puts
      // the zoom bar at 20.
      ControlPanel->ZoomBar->SetPosition(editor::views::DeviceCoordinate(PerspectiveView->Scale / 20));
      ControlPanel->ZposBar->SetPosition(editor::views::DeviceCoordinate(PerspectiveView->ZPos / 2));
    }
  }

  // Step 6: the timer, asked for again while the user says Retry.
  while (!SetTimer(HWindow, kTimerId, UINT(TimerInterval), nullptr)) {
    // SetTimer returns 0 on failure. Retry loops to ask again; Cancel posts WM_QUIT and leaves the
    // loop with no timer.
    if (BWCCMessageBox(GetFocus(), "Could not Create Timer", "VA rozi", MB_RETRYCANCEL) == IDCANCEL) {
      PostQuitMessage(0);
      break;
    }
  }

  // Steps 7-10: the panel active with the focus, ticking on, a pending
  // mouse message dropped, the edit mode shown.
  if (ControlPanel) {
    ActiveChild = ControlPanel;
    SetFocus(ControlPanel->HWindow);
    // WM_NCACTIVATE with wParam 1 draws the panel's caption as active.
    PostMessage(ControlPanel->HWindow, WM_NCACTIVATE, 1, 0);
  }
  Ticking = 1;
  MSG pending;
  // PM_REMOVE takes at most one mouse message off the queue.
  PeekMessage(&pending, HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
  // Field 3 holds the edit mode, which WMSize carries over to a rebuilt bar.
  SetStatusText(3, "Edit");
}

// Only the object is made; no window is created for it.
void TEditorFrame::InitClientWindow() { ClientWindow = new TMDIClient(this); }

// A plain window with an empty title; CreateChild makes its window through MakeChild, so it can
// end up null.
TWindowsObject* TEditorFrame::InitChild() { return new TWindow(this, ""); }

TWindowsObject* TEditorFrame::CreateChild() { return MakeChild(InitChild()); }

// These arrangements do nothing when there is no client.
void TEditorFrame::TileChildren() {
  if (ClientWindow) ClientWindow->TileChildren();
}

void TEditorFrame::CascadeChildren() {
  if (ClientWindow) ClientWindow->CascadeChildren();
}

void TEditorFrame::ArrangeIcons() {
  if (ClientWindow) ClientWindow->ArrangeIcons();
}

void TEditorFrame::ShutDownChildren() {
  // The perspective view goes first and the status bar last.
  for (TWindowsObject* child : {static_cast<TWindowsObject*>(PerspectiveView), static_cast<TWindowsObject*>(ControlPanel),
                                static_cast<TWindowsObject*>(XYView), static_cast<TWindowsObject*>(ZYView),
                                static_cast<TWindowsObject*>(ZXView), static_cast<TWindowsObject*>(ImageViewer),
                                static_cast<TWindowsObject*>(StatusBar)})
    ShutDownChild(child);
}

// Each point is scaled about the origin, not about the cursor, by k = (range - distance to the
// cursor) / range. With a range of 100, a point 25 away gets k = 0.75 and all its coordinates
// multiplied by 0.75. At exactly the range it goes to the origin, and beyond it k turns negative.
// Only points and bol centres move. Modified is set only when at least one of them was bent.
void TEditorFrame::Bend() {
  if (!PerspectiveView) return;
  const double range = PerspectiveView->LampRange;
  const TVector3D c = CursorPoint;
  auto bend = [&](TVector3D& p) {
    const double dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
    const double k = (range - std::sqrt(dx * dx + dy * dy + dz * dz)) / range;
    p.x *= k;
    p.y *= k;
    p.z *= k;
    Drawing->Modified = 1;
  };
  for (std::int32_t i = 1; i <= Drawing->PointCount; ++i)
    if (ChangeSelectedOnly == 0 || Drawing->PointList[i]->Selected == 1) bend(Drawing->PointList[i]->Position);
  for (std::int32_t i = 1; i <= Drawing->BolCount; ++i)
    if (ChangeSelectedOnly == 0 || Drawing->BolList[i]->Selected == 1) bend(Drawing->BolList[i]->Center);
  RedrawPerspective();
}

// ---- messages ----------------------------------------------------------------------

void TEditorFrame::WMActivate(TMessage& msg) {
  TEditorFrameState::WMActivate(msg);
  // The active child hears the low word of wParam (the kind of activation) and whether its window
  // is minimized.
  if (ActiveChild && ActiveChild->HWindow)
    ActiveChild->ActivationResponse(WORD(LOWORD(msg.WParam)), IsIconic(ActiveChild->HWindow));
}

void TEditorFrame::WMDestroy(TMessage& msg) {
  // The timer is killed while HWindow is still valid, before the base destroys the window.
  KillTimer(HWindow, kTimerId);
  TEditorFrameState::WMDestroy(msg);
}

void TEditorFrame::WMPaint(TMessage& msg) {
  TEditorFrameState::WMPaint(msg);
  // The bar's background is painted again after the base has painted the frame.
  if (StatusBar) StatusBar->PaintBackground();
}

void TEditorFrame::WMSize(TMessage& msg) {
  TEditorFrameState::WMSize(msg);
  // The bar is made anew at the new width; the edit mode it showed stays,
  // the other fields start again.  Once the children are closed there is
  // none to make.
  if (!StatusBar) return;
  char mode[100];
  // The mode text is read before the bar is closed, keeping up to 99 characters.
  StatusBar->Field3->GetText(mode, sizeof mode);
  ShutDownChild(StatusBar);
  // For WM_SIZE, the low word of lParam is the new client width.
  StatusBar = static_cast<StatBar*>(MakeChild(new StatBar(this, 0, 0, LOWORD(msg.LParam), 20)));
  if (!StatusBar) return;
  StatusBar->PaintBackground();
  SetStatusText(3, mode);
}

// ---- the desktop file and streaming ------------------------------------------------

void TEditorFrame::SaveDesktop() {
  bool failed;
  {
    ofpstream os(kDesktopFile);
    PutChildren(os);
    failed = !os.good();
    // Both a bad stream after writing and a failed close count as failure. The stream goes out of
    // scope before the file is removed, so the file is no longer open then.
    failed = !os.close() || failed;
  }
  if (failed) {
    platform::RemoveFile(kDesktopFile);
    BWCCMessageBox(HWindow, "Unable to write desktop file.", "Disk error", MB_ICONEXCLAMATION);
  }
}

void TEditorFrame::RestoreDesktop() {
  ifpstream is(kDesktopFile);
  // The file is only opened, to report when that fails; nothing is read from it.
  if (!is.is_open()) BWCCMessageBox(HWindow, "Unable to open desktop file.", "Disk error", MB_ICONEXCLAMATION);
}

// read must take the parts back in this same order: base, client, ChildMenuPos.
void TEditorFrame::write(opstream& os) {
  TEditorFrameState::write(os);
  os << static_cast<TStreamable*>(ClientWindow);
  os << ChildMenuPos;
}

void* TEditorFrame::read(ipstream& is) {
  TEditorFrameState::read(is);
  TStreamable* client = nullptr;
  is >> client;
  delete ClientWindow;
  ClientWindow = dynamic_cast<TMDIClient*>(client);
  // A streamed object that is not an MDI client is deleted, leaving ClientWindow null.
  if (!ClientWindow) delete client;
  is >> ChildMenuPos;
  return this;
}

// ---- commands without a menu item: the client's arrangements ----------------------

void TEditorFrame::CMTile(TMessage&) { TileChildren(); }
void TEditorFrame::CMCascade(TMessage&) { CascadeChildren(); }
void TEditorFrame::CMCreateChild(TMessage&) { CreateChild(); }
void TEditorFrame::CMArrangeIcons(TMessage&) { ArrangeIcons(); }
// The base's CloseChildren, reached through a command.
void TEditorFrame::CMCloseChildren(TMessage&) { CloseChildren(); }
