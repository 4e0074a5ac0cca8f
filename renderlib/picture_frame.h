// The main window that trace, render and glimpse build on: a window of the
// class "OWLMDIFrame" that carries the members of an MDI frame without ever
// making an MDI client, a one-line status window at its top, and below it,
// from client row 20 down, a picture kept off screen in a memory bitmap and
// copied to the window whenever it changes or needs painting.
//
// The frame also holds what the programs keep of a drawing: its name, its
// records, the walls block, and the commands that show them (statistics,
// the Viewer), and it knows how to save the picture and how to ask before a
// picture is lost.  Of the menu it handles the commands that the programs
// share (File > Open, Save screen as and Exit, Options > Image Statistics
// and View Frame, Help), with what differs from program to program given
// by TFrameStyle and the virtual members; each program adds the commands of
// its work (Start, Stop, ...).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "owl/window.h"
#include "scene/drawing.h"
#include "winapi/types.h"

class TMDIClient;
class TStatic;
namespace platform {
class Surface;
}

namespace renderlib {

// Where the picture starts in the client area, below the status line.
constexpr int kPictureTop = 20;
constexpr int kStatusHeight = 18;

// The menu commands of the programs' "MENU_1"s, the same in each.
enum TFrameCommand : UINT {
  CM_FILEOPEN = 102,
  CM_SAVESCREENAS = 104,
  CM_EXIT = 108,
  CM_STOP = 111,
  CM_START = 112,
  CM_CONTINUE = 113,
  CM_VIEWFRAME = 115,
  CM_IMAGESTATISTICS = 116,
  CM_HELPINDEX = 901,
  CM_ABOUT = 999,
};

// What tells one program's frame from another's: its place and size
// (Attr, outer pixels) and its texts.
struct TFrameStyle {
  int x, y, width, height;
  int statusWidth;        // pixels
  LPCSTR firstStatus;     // what the status line shows until the window is set up
  LPCSTR drawingCaption;  // the caption while a drawing is read, and before " :: <name>" once it is
  LPCSTR helpFile;        // Help > Index
  LPCSTR openExtension;   // File > Open's default extension ("" for none)
};

class TPictureFrame : public TWindow {
 public:
  // A top-level window (no parent) titled title, placed as style says, with
  // the menu "MENU_1" and the status line of style.  commandLine: the
  // drawing to load at start (may be empty).
  TPictureFrame(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine, const TFrameStyle& style);
  ~TPictureFrame() override;

  // ---- the MDI frame members (nothing on screen comes of them) -----------------
  // Makes MdiClient, a client object that never gets a window.
  virtual void InitClientWindow();
  virtual TWindowsObject* InitChild();
  virtual TWindowsObject* CreateChild();
  virtual void TileChildren();
  virtual void CascadeChildren();
  virtual void ArrangeIcons();
  TMDIClient* GetClient() override;
  // Default processing as a frame window's.
  void DefWndProc(TMessage& msg) override;
  LPSTR GetClassName() override;
  // The icon "ICON_1" and a background pattern of the bitmap "BKBrushBmp"
  // (a plain warning when it is missing).
  void GetWindowClass(WNDCLASS& wc) override;

  // The MDI client object made and taken out of the child list at once, so
  // that it never becomes a window; the picture's size from the client
  // area, each side up to largestSide; the memory context and a black
  // picture.  False when the window had to shut down (after the message).
  bool SetUpFrame(int largestSide = 32767);

  // ---- the picture ----------------------------------------------------------
  // The client area's size as the picture takes it: its width, its height
  // less the status rows, never below 0.
  void ReadClientSize(int& width, int& height);
  // The memory context compatible with the window; false after the message
  // "Could not create Compatible display context".
  bool MakeMemoryDC();
  // A new black picture of width x height (the old one goes); false after
  // the message "Could not create Compatible memory bitmap", with no
  // picture left.
  bool MakePicture(int width, int height);
  platform::Surface* Picture() const;
  // Fills the picture black and shows it.
  void ClearPicture();
  // Copies part of the picture (picture coordinates) to the window.
  void ShowPicture(const RECT& part);
  void ShowWholePicture();
  // The base painting, then the picture.
  void WMPaint(TMessage& msg) override;
  // A new black picture of the client area's size raised to even numbers
  // (the centre stays where the odd size puts it, sides up to 32766), shown
  // with its size in the status line; nothing when the picture has that
  // size and centre already.
  void ResizeToClient();

  // ---- the drawing ------------------------------------------------------------
  // Loads DrawingName with the shared loader; false after its message.  A
  // drawing already held is freed first (callers free it before).
  virtual BOOL LoadDrawing();
  // Frees the drawing; every count reads 0 afterwards.  Viewers, which read
  // the drawing's lists, close first.
  virtual void FreeDrawing();
  // Closes every Viewer of this window.
  void ClosePreviews();
  // Replaces the drawing by the one at path, ready for the program's work:
  // the old one freed, the caption the style's drawingCaption, DrawingName
  // path, then LoadDrawing and PrepareDrawing; DrawingLoaded once both
  // succeed.  False when the new one could not be had (after the message).
  virtual bool ReplaceDrawing(const std::string& path);
  // What the program makes of a drawing just loaded; false when it could
  // not (after the message, the drawing freed).
  virtual bool PrepareDrawing() { return true; }
  // The drawing of the command line, if there is one, with the caption
  // "<drawingCaption> :: editor file".  Read while the window is made: a
  // program that handed it over in a file may delete the file as soon as
  // this one is running.
  void OpenCommandLineDrawing();

  // ---- the commands the programs share ------------------------------------------
  // File > Open: the drawing chosen in the file dialog on "*.3d"
  // (StopForOpen first), with the status line "reading file..", then
  // "Ready" and the caption "<drawingCaption> :: <name>", or "Load error".
  void CMFileOpen(TMessage& msg);
  // What a program stops before File > Open reads a new drawing.
  virtual void StopForOpen(TMessage&) {}
  void CMSaveScreenAs(TMessage& msg);
  virtual void CMExit(TMessage& msg);
  void CMImageStatistics(TMessage& msg);
  // Options > View Frame: the program's Viewer (OpenViewer).
  virtual void CMViewFrame(TMessage& msg) = 0;
  void CMHelpIndex(TMessage& msg);
  void CMAbout(TMessage& msg);

  void ShowStatus(const std::string& text);
  // "Drawing Info" with the drawing's counts, or "No file loaded".
  void ShowStatistics();
  // A Viewer over the drawing (none: empty lists) and the walls.
  // viewFrame in the programs' order: z near, x min, y min, z far, x max,
  // y max.
  void OpenViewer(const std::int16_t (&viewFrame)[6], std::int16_t viewerMode, double lampRange, double scale,
                  double eyeDistance, const TWalls& walls);
  // File > Save screen as: the picture in a BMP file of the screen's size.
  // True when a file was written.
  bool SaveScreenAs();
  // The question before a picture is lost: "Do you wish to save?".  Yes
  // saves the picture (Save screen as) and may close once it is written,
  // No may close, Cancel keeps the window.
  BOOL AskToKeepPicture();

  // ---- fields, in the programs' own terms ---------------------------------------
  TStatic* StatusLine = nullptr;  // owned through the child list
  std::int16_t DrawingLoaded = 0;
  HBITMAP MemoryBitmap = nullptr;
  HBITMAP OldBitmap = nullptr;  // what MemoryBitmap replaced in MemoryDC
  HDC MemoryDC = nullptr;
  RECT ClientRect{};
  std::string DrawingName = "noname.3d";
  std::string CommandLineFile;
  std::unique_ptr<TDrawing> Drawing;  // the thirteen lists and counts; null when none is held
  TWalls Walls;                       // the drawing's, or the editor's defaults
  std::int16_t ImageWidth = 0;
  std::int16_t ImageHeight = 0;
  double CenterX = 0;
  double CenterY = 0;
  HBITMAP BackgroundBitmap = nullptr;
  HBRUSH BackgroundBrush = nullptr;
  TMDIClient* MdiClient = nullptr;  // owned; never a window

  DECLARE_RESPONSE_TABLE(TPictureFrame);

 protected:
  // Takes the picture's size and centre from the client area: ImageWidth,
  // ImageHeight (each up to largestSide), CenterX and CenterY as half of
  // them (whole numbers).
  void TakeClientSize(int largestSide = 32767);

 private:
  TFrameStyle style_;
};

// The walls block of a window that holds no drawing: the editor's colours,
// no wall in use.
TWalls DefaultWalls();

}  // namespace renderlib
