// The editor's application object: it creates the frame and, once the
// frame is up, loads the accelerators and binds the BWCC library.
#pragma once

#include "owl/application.h"

class TEditorApp : public TApplication {
 public:
  using TApplication::TApplication;
  // The library's start (which makes and shows the frame), then the
  // accelerator table "FILECOMMANDS" and the BWCC call.
  void InitInstance() override;
  // The frame, captioned "VR daxel for windows", with the menu "MENU_1".
  void InitMainWindow() override;
};

// The application's name.
constexpr const char* kEditorAppName = "VR Daxel";
