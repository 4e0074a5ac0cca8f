// The editor frame's state as its child windows see it: the options record,
// the room box, the cursor and axis points, the current colour, material and
// bol type, the turn angles, the edit mode, the active child and the seven
// children.  The frame (editor/app) derives from this window class and adds
// its commands; the views, the panel and the viewer reach the frame through
// it.
#pragma once

#include <cstdint>
#include <functional>

#include "owl/window.h"
#include "scene/drawing.h"
#include "winapi/gdi.h"

class StatBar;
class TControlPanel;
class TEditOrthoXY;
class TEditOrthoZX;
class TEditOrthoZY;
class TMDIClient;
class TPerspectiveView;
class TViewer;

// Room for any path this machine opens (PATH_MAX), so that no name the
// file dialogs give is ever cut.
constexpr int kDrawingNameSize = 4096;
constexpr int kDirectorySize = 80;

// The editor's settings, in this order (the options file holds 26 of them).
struct TOptions {
  std::int16_t DrawType;
  std::int16_t ZXTurning;
  std::int16_t ZYTurning;
  std::int16_t XYTurning;
  std::int16_t ReservedWord1;
  double ReservedReal;
  std::int16_t ReservedWord2;
  std::int32_t AutosaveCounter;   // ticks since the last autosave
  std::int32_t AutosaveInterval;  // ticks between autosaves
  double PickTolerance;
  double ReservedReals[6];
  char DrawingName[kDrawingNameSize];
  char ProgramsDirectory[kDirectorySize];
  char DrawingsDirectory[kDirectorySize];
  char PovDirectory[kDirectorySize];
  // Initial list capacities of the drawing.
  std::int32_t PointCapacity;
  std::int32_t BarCapacity;
  std::int32_t LinesCapacity;
  std::int32_t RectCapacity;
  std::int32_t BitmapCapacity;
  std::int32_t BoxCapacity;
  std::int32_t SolidBoxCapacity;
  std::int32_t BolCapacity;
  std::int32_t TagCapacity;
  std::int32_t LightCapacity;
  std::int32_t TriangleCapacity;
  std::int32_t DiscCapacity;
  std::int32_t TextureBitmapCapacity;
  std::int16_t ReservedWords[4];
};

// The room whose walls the perspective view dots and onto which objects
// drop.  Its front z is also the near plane of the perspective drawing.
struct TRoomBox {
  double FrontZ;
  double LeftX;
  double TopY;
  double BackZ;
  double RightX;
  double FloorY;
};

// The edit modes.
constexpr std::int16_t kCorrectMode = 0;  // clicks pick; commands act on the selection
constexpr std::int16_t kEditMode = 1;     // clicks create; commands act on every object

class TEditorFrameState : public TWindow {
 public:
  TEditorFrameState(TWindowsObject* parent, LPCSTR title) : TWindow(parent, title) {}

  // Redraws the perspective view, then the XY, ZY and ZX views.
  virtual void RedrawAllViews();
  // Redraws the perspective view only.
  virtual void RedrawPerspective();

  // Field 1 (progress and cursor texts) or 3 (the edit mode) of the status
  // bar; nothing while there is none.
  void SetStatusText(int field, LPCSTR text);
  // The caption a child of the frame shows, which the children switch
  // between themselves: the active child, if any, is told to show it
  // inactive, the child to show it active, and the child becomes the
  // active child.  The child takes the keyboard focus too, so that the
  // commands the focus window answers first (File > Print) are the ones of
  // the child that looks active.
  void ActivateChild(TWindowsObject* child);
  // A press on a child's client area (or on one of its controls): the child
  // is activated as a press on its caption does it.
  void ChildClicked(TWindowsObject* child);
  // Shuts a child down (its window destroyed, its object deleted) and
  // forgets it wherever the frame keeps it; nothing for 0.
  void ShutDownChild(TWindowsObject* child);

  // Runs a dialog modally through the application and deletes it; its
  // result.
  int RunModal(TWindowsObject* dialog);

  // Runs a change that the views or the panel make to the drawing; the
  // frame sets the drawing's Modified when its content changed, as it does
  // for its own commands.  Here the change only runs.
  virtual void ChangeDrawing(const std::function<void()>& change);

  // ---- the dialogs the controls panel opens ----------------------------------
  // The dialogs live above the views, so the frame supplies them: each runs
  // its dialog modally and gives the dialog's result.  Without the frame's
  // they open nothing and give IDCANCEL.
  // The material dialog on a block, with the frame as its parent.
  virtual int RunMaterialDialog(TAttributes* block);
  // The resize percentage dialog ("DIALOG_2").
  virtual int RunResizeDialog(TWindowsObject* parent, double* percentage);
  // The bol-type dialog ("BolTypeDialog"); it writes the chosen bol type
  // into bolType, and nothing when it is closed without a choice.
  virtual int RunBolTypeDialog(TWindowsObject* parent, std::int16_t* bolType);

  // ---- the editor frame state, in declared order ----------------------------
  TRoomBox RoomBox{};
  TVector3D CursorPoint{};  // the last 3D cursor position
  FARPROC XorLineInstance = nullptr;  // the rubber bands' line callback
  TDrawing* Drawing = nullptr;        // owned
  TOptions Options{};
  std::int16_t Untitled = 1;  // 1 while the drawing has no file name of its own
  COLORREF CurrentColor = 0;
  TAttributes CurrentAttributes{};
  std::int16_t BolType = 0;
  TVector3D AxisPoint{};
  double XYTurnAngle = 0;  // radians per tick of continuous turning
  double ZXTurnAngle = 0;
  double ZYTurnAngle = 0;
  std::int16_t EditMode = kEditMode;
  TMDIClient* ClientWindow = nullptr;  // owned; never gets a window
  std::int16_t ChildMenuPos = 0;
  TWindowsObject* ActiveChild = nullptr;
  std::int16_t ChangeSelectedOnly = 1;
  std::int16_t TimerInterval = 0;  // ms
  StatBar* StatusBar = nullptr;
  TViewer* ImageViewer = nullptr;
  TPerspectiveView* PerspectiveView = nullptr;
  TControlPanel* ControlPanel = nullptr;
  TEditOrthoXY* XYView = nullptr;
  TEditOrthoZY* ZYView = nullptr;
  TEditOrthoZX* ZXView = nullptr;
  std::int16_t Ticking = 0;  // 1 while the timer tick may reach the children
};
