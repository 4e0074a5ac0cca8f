// The image viewer's import commands, as functions of the viewer's window
// and the picture it holds, so that each command of the viewer is one call.
//
// Each import shows the open dialog (template 32512), owned by the viewer,
// with the format's own file pattern and default extension; Cancel changes
// nothing.  A file that gives no picture gets one box (caption
// "Daxel->viewer" unless said otherwise), and the old picture, FileName and
// the viewer's caption all stay as they were.  A new picture replaces the old
// one, FileName becomes its path in lower case and the caption changes as
// each import says; a GIF cut short still counts as a new picture, and its
// box follows.  The file is opened by its path as chosen, whatever case
// FileName keeps.
//
// Each returns true when held has a new picture: the viewer then fits its
// scroller to it.  The viewer keeps a TViewerPicture and forwards:
//
//   void TViewer::ImportGif() { if (editor::pictures::ImportGif(*this, Image)) UpdateScroller(); }
//   void TViewer::ReadRaw(const char* path) { if (editor::pictures::ReadRaw(*this, Image, path)) UpdateScroller(); }
#pragma once

#include <string_view>

#include "editor/pictures/viewer_picture.h"
#include "owl/window.h"

namespace editor::pictures {

// "*.gif"; the caption stays.
bool ImportGif(TWindowsObject& viewer, TViewerPicture& held);
// "*.bmp"; caption "Viewer: " and the path in lower case, also when the file
// was read as a RAW file after the question.
bool ImportBmp(TWindowsObject& viewer, TViewerPicture& held);
// "*.tga"; caption "View: " and the path in lower case.
bool ImportTga(TWindowsObject& viewer, TViewerPicture& held);
// "*.raw"; caption "View: " and the path in lower case.
bool ImportRaw(TWindowsObject& viewer, TViewerPicture& held);
// "*.pcx": the dialog only, as no PCX reader exists.
void ImportPcx(TWindowsObject& viewer);

// The readers behind the imports, for a path already chosen; none changes
// the caption.
bool ReadGifFile(TWindowsObject& viewer, TViewerPicture& held, std::string_view path);
// 1 when held has a new picture, else 0.  A file whose information header is
// under 40 bytes brings the question "Try To load as RAW raytraced (qrt
// /vivid)" / "Not a BMP" (Yes, No) owned by the viewer: Yes reads it as a
// RAW file, No gives "Error loading BMP (Probably no BMP)" / "Not a BMP"
// owned by the window with the focus.
int LoadBmp(TWindowsObject& viewer, TViewerPicture& held, std::string_view path);
bool ReadTga(TWindowsObject& viewer, TViewerPicture& held, std::string_view path);
bool ReadRaw(TWindowsObject& viewer, TViewerPicture& held, std::string_view path);

}  // namespace editor::pictures
