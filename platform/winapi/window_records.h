// Internal to the layer: the record of every window and class, finding them,
// and making windows with a procedure of one's own.  Programs never include
// this file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "winapi/surface.h"
#include "winapi/window.h"

namespace platform::winapi {

struct ClassRecord {
  WNDCLASS wc{};
  std::string name;
};

struct ScrollBarState {
  int min = 0;
  int max = 100;
  int pos = 0;
};

enum class ShowState { Normal, Minimized, Maximized };

// What a control or dialog of the layer keeps with its window; freed with
// the window's record.
struct WindowExtra {
  virtual ~WindowExtra() = default;
};

struct WindowRecord {
  HWND handle = nullptr;
  const ClassRecord* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  std::string text;
  HWND parent = nullptr;  // the parent of a child, the owner of a popup
  // Children from the bottom of the z-order to the top.
  std::vector<HWND> children;
  // Outer rectangle: in the parent's client area for a child, on the
  // screen for a top-level window.
  RECT rect{};
  RECT normalRect{};  // the restored rectangle while minimised or maximised
  ShowState state = ShowState::Normal;
  int iconSlot = -1;  // place among the parent's icons while minimised
  bool clientAsIcon = false;  // shows its client image, not its class icon, while minimised
  bool visible = false;
  bool enabled = true;
  bool ncActive = false;  // caption shown active
  bool destroying = false;
  HMENU menu = nullptr;  // a top-level window's menu bar
  LONG_PTR userData = 0;
  std::unique_ptr<Surface> client;
  // The part of the client area waiting for WM_PAINT (empty: none).
  RECT update{};
  bool eraseNeeded = false;
  ScrollBarState hscroll, vscroll;
  // The number of this program's top-level windows, from 1 (screenshots).
  int topLevelNumber = 0;
  bool screenshotTaken = false;     // its start picture
  bool endScreenshotTaken = false;  // its end picture
  void* native = nullptr;  // the backend's object of a top-level window
  std::unique_ptr<WindowExtra> extra;  // a layer control's or dialog's state
};

inline bool IsTopLevel(const WindowRecord& w) { return !(w.style & WS_CHILD); }
// The class icon a minimised child shows, or 0 when it shows its client
// image.
inline HICON IconShown(const WindowRecord& w) {
  return w.cls && !w.clientAsIcon ? w.cls->wc.hIcon : nullptr;
}

WindowRecord* Find(HWND hwnd);
// The extra state of a window if it is of type T.
template <class T>
T* ExtraOf(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  return w ? dynamic_cast<T*>(w->extra.get()) : nullptr;
}
// Every live window, top-level windows in creation order.
std::vector<HWND> TopLevelWindows();
// Numbers this program's top-level windows from 1, the layer's and the
// desktop's dialogs alike (screenshot names).
int NextTopLevelNumber();
HWND TopLevelOf(HWND hwnd);
// Whether the window and all its ancestors are visible, or enabled.
bool Shown(const WindowRecord& w);
bool EnabledChain(const WindowRecord& w);

// CreateWindowEx with a window procedure other than the class's from the
// first message on (the class library subclasses the layer's controls and
// dialogs this way; proc 0 keeps the class's).
HWND CreateWindowWithProc(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w,
                          int h, HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParam, WNDPROC proc);
// The class name of a window ("" for none).
const std::string& ClassNameOf(HWND hwnd);

// The classes the layer registers before any of the program's: the system
// controls and dialog class (winapi/controls_base.cpp, winapi/dialogs.cpp)
// and the BWCC classes (bwcc/).
void RegisterControlClasses();
void RegisterDialogClasses();
void RegisterBwccClasses();

}  // namespace platform::winapi
