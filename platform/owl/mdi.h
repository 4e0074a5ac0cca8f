// The MDI members of the class library, which the suite's frames carry but
// never show.
//
// Implements: TMDIClient, a client-window object that never gets a window
//   (Create fails, so a frame may keep it in or out of its child list):
//   TileChildren, CascadeChildren, ArrangeIcons and CloseChildren change
//   nothing on screen; the standard MDI command ids; DefFrameProc and
//   DefMDIChildProc, which act as the default window procedure (the
//   frames' children are plain child windows).
// Leaves out: real MDI (WM_MDI* messages, the window menu).
#pragma once

#include "owl/window.h"

constexpr UINT CM_ARRANGEICONS = 24335;
constexpr UINT CM_TILECHILDREN = 24336;
constexpr UINT CM_CASCADECHILDREN = 24337;
constexpr UINT CM_CREATECHILD = 24338;
constexpr UINT CM_CLOSECHILDREN = 24339;

class TMDIClient : public TWindow {
 public:
  explicit TMDIClient(TWindowsObject* frame);
  BOOL Create() override;
  LPSTR GetClassName() override;
  virtual void TileChildren();
  virtual void CascadeChildren();
  virtual void ArrangeIcons();
  virtual BOOL CloseChildren();
  const char* streamableName() const override { return "TMDIClient"; }
};

LRESULT DefFrameProc(HWND hwnd, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
