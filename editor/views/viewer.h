// The image viewer: a child window of the frame that holds one picture, the
// editor's source of images for picture and texture bitmaps.  It shows the
// picture scrolled in its client area, or the whole picture shrunk into its
// icon while minimised.  The picture arrives through the import commands
// (the file dialog and the readers of editor/pictures); until then it shows
// nothing.
//
// What the rest of the editor takes: Image (the picture's bitmap, none
// before the first import; its size; the file it came from) and the window.
// A bitmap object is made from it as
//
//   const editor::pictures::TViewerPicture& image = viewer.Image;
//   if (image.Picture) {
//     ... add a bitmap of image.Width x image.Height named image.Name() ...
//     editor::pictures::CopyPictureToColumns(image.Picture, record);
//   }
#pragma once

#include <cstdint>

#include "editor/pictures/viewer_picture.h"
#include "editor/views/frame_state.h"
#include "owl/scroller.h"

class TViewer : public TWindow {
 public:
  // The frame passes itself and "Viewer".
  TViewer(TEditorFrameState* frame, LPCSTR title);

  // Icon ICON_3, no Close command.
  void GetWindowClass(WNDCLASS& wc) override;
  LPSTR GetClassName() override;
  // The picture, copied to the scrolled client area or stretched over it
  // while minimised, with RasterOp.
  void Paint(HDC dc, PAINTSTRUCT& ps) override;
  // Shows "Not implemented yet"; nothing in the editor calls it.
  virtual void NotImplemented();
  // Reads a RAW line file into the picture (also the BMP import's answer Yes
  // for a file that is no bitmap).
  virtual void ReadRaw(const char* path);

  // The import commands: the file dialog of each kind, then its reader.  A
  // new picture starts at (0, 0); a refused file leaves picture, FileName
  // and caption as they were.
  void ImportGif();
  void ImportBmp();
  void ImportTga();
  void ImportRaw();
  // The dialog only: there is no PCX reader.
  void ImportPcx();

  // The scroller's range becomes the picture less the client area; the view
  // starts at (0, 0) and repaints.
  void UpdateScroller();

  void WMSize(TMessage& msg) override;
  void WMChildActivate(TMessage& msg);
  // A press on the picture activates the viewer, as one on its caption does.
  void WMButtonDown(TMessage& msg);
  void WMNCActivate(TMessage& msg);
  // File > Print while the viewer has the command.
  void CMPrint(TMessage& msg);

  // ---- fields, in declared order ------------------------------------------------
  std::int16_t CaptionActive = 1;
  DWORD RasterOp = SRCCOPY;  // NOTSRCCOPY on a display of fewer than three colours
  // The picture (owned) with its size, which is also the size shown and
  // scrolled, and its file's path in lower case.
  editor::pictures::TViewerPicture Image;
  TEditorFrameState* Frame;  // not owned

  DECLARE_RESPONSE_TABLE(TViewer);

 private:
  // After an import that brought a picture: the icon shows it from now on,
  // and the view starts at (0, 0).
  void ShowNewPicture();
};
