// File > Save as > Windows bitmap: the perspective view as a 24-bit BMP of
// the screen's size, black beyond the view.
#include <string>

#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"
#include "editor/views/perspective_view.h"
#include "owl/file_replacement.h"
#include "renderlib/screen_bmp.h"
#include "winapi/surface.h"

void TEditorFrame::CMSaveBmp(TMessage&) {
  std::string path;
  if (!PerspectiveView || !ChooseFile(true, "*.BMP", "*.BMP", path)) return;
  SetStatusText(1, ("Saving " + path).c_str());
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The view's picture as just redrawn, less its last 20 rows.
  PerspectiveView->RedrawView();
  RECT client;
  GetClientRect(PerspectiveView->HWindow, &client);
  HDC dc = GetDC(PerspectiveView->HWindow);
  const platform::Surface* picture = platform::SurfaceOfDC(dc);
  const bool written = picture && renderlib::SaveScreenBmp(path, *picture, client.right, client.bottom - 20,
                                                           screenWidth, screenHeight);
  ReleaseDC(PerspectiveView->HWindow, dc);
  if (written) {
    SetStatusText(1, "File saved");
  } else {
    SetStatusText(1, "Ready");
    BWCCMessageBox(HWindow, platform::WithLastFileFailure("\n\nCould not save " + path).c_str(), "Error",
                   MB_ICONEXCLAMATION);
  }
}
