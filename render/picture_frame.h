// The main window that render and glimpse build on: a window of the class
// "OWLMDIFrame" that carries the members of an MDI frame without ever
// making an MDI client, a one-line status window at its top, and below it,
// from client row 20 down, a picture kept off screen in a memory bitmap and
// copied to the window whenever it changes or needs painting.
//
// The frame also holds what both programs keep of a drawing: its name, the
// records as the shared loader reads them, the walls block, and the
// commands that show them (statistics, the Viewer), and it knows how to save
// the picture and how to ask before a picture is lost.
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

namespace slice {

// Where the picture starts in the client area, below the status line.
constexpr int kPictureTop = 20;
constexpr int kStatusHeight = 18;

class TPictureFrame : public TWindow {
 public:
  // A top-level window (no parent) titled title, with the menu "MENU_1" and
  // a status line statusWidth pixels wide showing firstStatus.
  // commandLine: the drawing to load at start (may be empty).
  TPictureFrame(TWindowsObject* parent, LPCSTR title, LPCSTR commandLine, int statusWidth, LPCSTR firstStatus);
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
  // area; the memory context and a black picture.  False when the window
  // had to shut down (after the message).
  bool SetUpFrame();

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

  // ---- the drawing ------------------------------------------------------------
  // Loads DrawingName with the shared loader; false after its message.  A
  // drawing already held is freed first (callers free it before).
  virtual BOOL LoadDrawing();
  // Frees the drawing; every count reads 0 afterwards.  Viewers, which read
  // the drawing's lists, close first.
  virtual void FreeDrawing();
  // Closes every Viewer of this window.
  void ClosePreviews();

  // ---- commands both programs have --------------------------------------------
  void ShowStatus(const std::string& text);
  // "Drawing Info" with the drawing's counts, or "No file loaded".
  void ShowStatistics();
  // A Viewer over the drawing: frame in the order z near, z far, x min,
  // x max, y min, y max.
  void OpenViewer(std::int16_t viewerMode, const double (&frame)[6], double lampRange, double scale,
                  double eyeDistance);
  // File > Save screen as: the picture in a BMP file of the screen's size.
  // True when a file was written.
  bool SaveScreenAs();
  // Help > Index on the program's help file.
  void ShowHelp(LPCSTR helpFile);
  void ShowAbout();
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

 protected:
  // Takes the picture's size and centre from the client area: ImageWidth,
  // ImageHeight, CenterX and CenterY as half of them (whole numbers).
  void TakeClientSize();
};

// The walls block of a window that holds no drawing: the editor's colours,
// no wall in use.
TWalls DefaultWalls();

}  // namespace slice
