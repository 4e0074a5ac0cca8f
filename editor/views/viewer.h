// The image viewer: a child window of the frame that holds one picture, the
// editor's source of images for picture and texture bitmaps.  It shows the
// picture scrolled in its client area, or shrunk into the window while
// minimised.  The picture arrives through the import commands; until then
// it shows nothing.
#pragma once

#include <cstdint>

#include "editor/views/frame_state.h"
#include "owl/scroller.h"

class TViewer : public TWindow {
 public:
  // The frame passes itself and "Viewer".
  TViewer(TEditorFrameState* frame, LPCSTR title);
  ~TViewer() override;

  // Icon ICON_3, no Close command.
  void GetWindowClass(WNDCLASS& wc) override;
  LPSTR GetClassName() override;
  // The picture, copied to the scrolled client area or stretched over it
  // while minimised, with RasterOp.
  void Paint(HDC dc, PAINTSTRUCT& ps) override;
  // Shows "Not implemented yet"; nothing in the editor calls it.
  virtual void NotImplemented();

  // The scroller's range becomes the picture less the client area; the view
  // starts at (0, 0) and repaints.
  void UpdateScroller();

  void WMSize(TMessage& msg) override;
  void WMChildActivate(TMessage& msg);
  void WMNCActivate(TMessage& msg);
  // File > Print while the viewer has the command.
  void CMPrint(TMessage& msg);

  // ---- fields, in declared order ------------------------------------------------
  std::int16_t CaptionActive = 1;
  std::int16_t Width = 0;   // the picture's size as its reader found it
  std::int16_t Height = 0;
  DWORD RasterOp = SRCCOPY;  // NOTSRCCOPY on a display of fewer than three colours
  std::int16_t ReadWidth = 0, ReadHeight = 0;
  std::int16_t LineNumber = 0;
  char FileName[80] = {};
  HBITMAP Picture = nullptr;  // owned
  std::int16_t PictureHeight = 0, PictureWidth = 0;  // the size shown and scrolled
  void* DibInfo = nullptr;
  HDC WindowDC = nullptr;
  TEditorFrameState* Frame;

  DECLARE_RESPONSE_TABLE(TViewer);
};
