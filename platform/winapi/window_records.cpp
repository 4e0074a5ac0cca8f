// Windows: their records and classes, creation and destruction, and the
// state, relations and texts of a window.
#include "winapi/window_records.h"

#include <algorithm>
#include <map>

#include "winapi/census.h"
#include "winapi/desktop_backend.h"
#include "winapi/menu_records.h"
#include "winapi/message_loop.h"
#include "winapi/text_case.h"
#include "winapi/window_geometry.h"
#include "winapi/window_input.h"
#include "winapi/window_painting.h"

namespace platform::winapi {

namespace {

// RegisterClass returns a class's position in this list plus one as its atom.
std::vector<std::unique_ptr<ClassRecord>> g_classes;
// Keyed by handle value, the map owns every record. Erasing an entry frees its record.
std::map<std::uintptr_t, std::unique_ptr<WindowRecord>> g_windows;
std::vector<HWND> g_topLevels;  // creation order
// The counter only grows, so a handle is never reused after its window goes.
std::uintptr_t g_nextHandle = 0x20000;
int g_topLevelCount = 0;

using platform::SameNoCase;

// The layer's classes come before any of the program's, so that a program
// class of the same name cannot take their place.
void EnsureLayerClasses() {
  // The flag is set before the registrations run. Calls that come back through FindClass or
  // RegisterClass meanwhile return at once instead of registering the classes again.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterControlClasses();
  RegisterDialogClasses();
  RegisterBwccClasses();
}

const ClassRecord* FindClass(const char* name) {
  EnsureLayerClasses();
  if (!name) return nullptr;
  // The name is compared without regard to case, and the first match wins. A null name finds
  // nothing.
  for (const auto& c : g_classes)
    if (SameNoCase(c->name, name)) return c.get();
  return nullptr;
}

}  // namespace

bool Shown(const WindowRecord& w) {
  // The walk climbs only through WS_CHILD links, so an owner's visibility does not count for its
  // popups. A parent without a record ends the walk as shown.
  for (const WindowRecord* p = &w; p; p = (p->style & WS_CHILD) ? Find(p->parent) : nullptr)
    if (!p->visible) return false;
  return true;
}

bool EnabledChain(const WindowRecord& w) {
  // As in Shown, the walk follows only WS_CHILD parents and stops at a top-level window.
  for (const WindowRecord* p = &w; p; p = (p->style & WS_CHILD) ? Find(p->parent) : nullptr)
    if (!p->enabled) return false;
  return true;
}

WindowRecord* Find(HWND hwnd) {
  auto it = g_windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
  return it == g_windows.end() ? nullptr : it->second.get();
}

// A copy is returned, so callers may destroy windows while iterating, as DestroyWindow does.
std::vector<HWND> TopLevelWindows() { return g_topLevels; }

int NextTopLevelNumber() { return ++g_topLevelCount; }

HWND TopLevelOf(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  while (w && !IsTopLevel(*w)) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

const std::string& ClassNameOf(HWND hwnd) {
  // The static empty string gives the returned reference something to point at for an unknown
  // window.
  static const std::string none;
  const WindowRecord* w = Find(hwnd);
  return w && w->cls ? w->cls->name : none;
}

}  // namespace platform::winapi

std::size_t platform::winapi::WindowRecords() { return platform::winapi::g_windows.size(); }

using namespace platform::winapi;

// ---------------------------------------------------------------- classes

ATOM RegisterClass(const WNDCLASS* wc) {
  EnsureLayerClasses();
  // Registration fails for null input, a missing name, or a name already registered in any case,
  // the layer's own classes included.
  if (!wc || !wc->lpszClassName || FindClass(wc->lpszClassName)) return 0;
  auto c = std::make_unique<ClassRecord>();
  c->wc = *wc;
  c->name = wc->lpszClassName;
  c->wc.lpszClassName = nullptr;  // the caller's text need not live on
  // The menu name is dropped as well, so GetClassInfo always reports a null menu name.
  c->wc.lpszMenuName = nullptr;
  g_classes.push_back(std::move(c));
  return ATOM(g_classes.size());
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
  const ClassRecord* c = FindClass(className);
  if (!c || !wc) return FALSE;
  *wc = c->wc;
  // The name points into the class record and lives as long as the class does. The instance
  // argument is ignored.
  wc->lpszClassName = c->name.c_str();
  return TRUE;
}

// ---------------------------------------------------------------- creation

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w,
                    int h, HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParam) {
  return platform::winapi::CreateWindowWithProc(exStyle, className, title, style, x, y, w, h, parent, menu, instance,
                                                createParam, nullptr);
}

HWND platform::winapi::CreateWindowWithProc(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                                            int w, int h, HWND parent, HMENU menu, HINSTANCE instance,
                                            LPVOID createParam, WNDPROC proc) {
  const ClassRecord* cls = FindClass(className);
  if (!cls || !cls->wc.lpfnWndProc) return nullptr;
  // A child needs an existing parent. For a top-level window, any owner given must also exist.
  if ((style & WS_CHILD) && !Find(parent)) return nullptr;
  if (parent && !Find(parent)) return nullptr;
  auto rec = std::make_unique<WindowRecord>();
  WindowRecord& r = *rec;
  r.handle = reinterpret_cast<HWND>(g_nextHandle++);
  r.cls = cls;
  // A non-null proc replaces the class procedure for this window alone.
  r.proc = proc ? proc : cls->wc.lpfnWndProc;
  // The showing and state bits stay out of the stored style. They are applied only after
  // creation's messages, and GetWindowLong adds them back from the record's fields.
  r.style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  r.exStyle = exStyle;
  r.text = title ? title : "";
  r.parent = parent;
  r.enabled = !(style & WS_DISABLED);
  // For a child, the menu argument carries its control id.
  if (style & WS_CHILD) r.id = int(reinterpret_cast<std::uintptr_t>(menu));
  else r.menu = menu;
  // CW_USEDEFAULT in x also replaces y, and in w it also replaces h.
  if (x == CW_USEDEFAULT) x = 40, y = 40;
  if (w == CW_USEDEFAULT) w = 640, h = 480;
  r.rect = {x, y, x + w, y + h};
  r.normalRect = r.rect;
  const RECT c = ClientArea(r);
  r.client = std::make_unique<platform::Surface>(Width(c), Height(c));
  HWND handle = r.handle;
  // The record is stored before any message, so Find works inside WM_NCCREATE. From here on, `r`
  // and `rec` must not be used once a message may have destroyed the window.
  g_windows[reinterpret_cast<std::uintptr_t>(handle)] = std::move(rec);
  if (style & WS_CHILD) {
    Find(parent)->children.push_back(handle);
  } else {
    g_topLevels.push_back(handle);
    r.topLevelNumber = NextTopLevelNumber();
  }
  ListenToSurface(r);
  if (MenuRecord* m = FindMenu(r.menu)) m->owner = handle;
  if (IsTopLevel(r)) platform::backend::CreateNative(r);

  // The style handed over is the caller's full style, with WS_VISIBLE and the state bits still in
  // it.
  CREATESTRUCT cs{createParam, instance, menu, parent, h, w, y, x, LONG(style), title, className, exStyle};
  // A procedure that refuses WM_NCCREATE refuses the window.
  if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(handle);
    return nullptr;
  }
  // Each message can run the procedure's own code, so the record is looked up again after every
  // send.
  if (!Find(handle)) return nullptr;
  if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  WindowRecord* again = Find(handle);
  // A window whose destruction is under way but not yet finished counts as failed too.
  if (!again || again->destroying) return nullptr;
  {
    const RECT cl = ClientArea(*again);
    // The client size is truncated to 16 bits for each half of the parameter.
    SendMessage(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(Width(cl)), WORD(Height(cl))));
  }
  if ((again = Find(handle)) == nullptr) return nullptr;
  {
    const RECT cl = ClientArea(*again);
    SendMessage(handle, WM_MOVE, 0,
                MAKELPARAM(WORD(again->rect.left + cl.left), WORD(again->rect.top + cl.top)));
  }
  if ((again = Find(handle)) == nullptr) return nullptr;
  if (style & WS_MINIMIZE) SetShowState(*again, ShowState::Minimized);
  else if (style & WS_MAXIMIZE) SetShowState(*again, ShowState::Maximized);
  if ((again = Find(handle)) == nullptr) return nullptr;
  if (style & WS_VISIBLE) {
    const bool topLevel = IsTopLevel(*again);
    again->visible = true;
    const RECT cl = ClientArea(*again);
    // The whole client area waits for WM_PAINT, with erasing. A top-level window is then shown
    // natively and activated, while a child is only shown again in its top-level window.
    AddUpdate(*again, {0, 0, Width(cl), Height(cl)}, true);
    if (topLevel) {
      platform::backend::ShowNative(*again, true, again->state);
      ActivateTopLevel(*again);
    } else {
      RefreshOnScreen(*again);
    }
  }
  return Find(handle) ? handle : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int w, int h, HWND parent,
                  HMENU menu, HINSTANCE instance, LPVOID createParam) {
  return CreateWindowEx(0, className, title, style, x, y, w, h, parent, menu, instance, createParam);
}

BOOL DestroyWindow(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  // A call made while the window is already being destroyed returns at once.
  if (w->destroying) return TRUE;
  w->destroying = true;
  if (IsTopLevel(*w)) SaveEndScreenshot(*w);
  // Owned popups go first, as the system does it.
  for (HWND other : TopLevelWindows())
    if (WindowRecord* o = Find(other); o && o->parent == hwnd) DestroyWindow(other);
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  const RECT cover = CoverageInTop(*w);
  const bool wasShown = w->visible;
  w->visible = false;
  // What a child covered in its top-level window is shown again without it. The coverage is
  // measured before the flag clears.
  if (wasShown && !IsTopLevel(*w)) InvalidateComposition(*w, cover);
  if (FocusWithin(hwnd)) {
    HWND parent = (w->style & WS_CHILD) ? w->parent : nullptr;
    WindowRecord* p = Find(parent);
    // Focus moves to the parent of a child, unless that parent is itself being destroyed.
    // Otherwise it moves to no window.
    SetFocus(p && !p->destroying ? parent : nullptr);
  }
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  // The list is copied because each child removes itself from it as it is destroyed.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) DestroyWindow(c);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  ForgetWindowTimers(hwnd);
  ForgetWindowMessages(hwnd);
  ForgetFocusOf(hwnd);
  if (WindowRecord* p = Find(w->parent); p && (w->style & WS_CHILD)) {
    auto& list = p->children;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  }
  g_topLevels.erase(std::remove(g_topLevels.begin(), g_topLevels.end(), hwnd), g_topLevels.end());
  if (w->menu) DestroyMenuTree(w->menu);
  w->menu = nullptr;
  if (IsTopLevel(*w)) platform::backend::DestroyNative(*w);
  w->client->SetChangeListener(nullptr);
  // Erasing the entry frees the record, and Find fails for the handle from now on.
  g_windows.erase(reinterpret_cast<std::uintptr_t>(hwnd));
  return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure yields 0.
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// ---------------------------------------------------------------- state

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

BOOL IsWindowVisible(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  // A hidden ancestor makes a child report not visible. IsWindowEnabled, by contrast, reads only
  // the window's own flag.
  return w && Shown(*w);
}

BOOL IsWindowEnabled(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w && w->enabled;
}

BOOL IsIconic(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w && w->state == ShowState::Minimized;
}

BOOL IsZoomed(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w && w->state == ShowState::Maximized;
}

void platform::ShowClientWhileIconic(HWND hwnd, bool on) {
  WindowRecord* w = Find(hwnd);
  // Nothing happens when the setting is unchanged. For a top-level window, or a child that is not
  // minimised, only the flag is recorded.
  if (!w || w->clientAsIcon == on) return;
  w->clientAsIcon = on;
  if (IsTopLevel(*w) || w->state != ShowState::Minimized) return;
  // The icon's look changes at once; its new content is what Paint draws.
  const RECT c = ClientArea(*w);
  AddUpdate(*w, {0, 0, Width(c), Height(c)}, true);
  InvalidateComposition(*w, CoverageInTop(*w));
}

BOOL IsChild(HWND parent, HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  // Only WS_CHILD links are followed. An owned popup is not its owner's child, and no window is
  // its own child.
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = !w->enabled;
  // The previous disabled state is returned. No message is sent when the state does not change.
  if (w->enabled == bool(enable)) return wasDisabled;
  w->enabled = enable;
  if (IsTopLevel(*w)) platform::backend::SetNativeEnabled(*w);
  if (!enable && FocusWithin(hwnd)) SetFocus(nullptr);
  // A disabled window takes no input, so it gives up the mouse too (a
  // modal dialog disables its owner while a gesture there may hold it).
  if (HWND cap = platform::winapi::GetCapture(); !enable && cap && (cap == hwnd || IsChild(hwnd, cap)))
    platform::winapi::ReleaseCapture();
  // WM_ENABLE comes last, after the focus and the capture have been given up.
  SendMessage(hwnd, WM_ENABLE, enable, 0);
  return wasDisabled;
}

BOOL ShowWindow(HWND hwnd, int command) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  // The return value is the window's own previous visibility flag.
  const BOOL wasVisible = w->visible;
  if (command == SW_HIDE) {
    if (!w->visible) return wasVisible;
    const RECT cover = CoverageInTop(*w);
    w->visible = false;
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if ((w = Find(hwnd)) == nullptr) return wasVisible;
    if (IsTopLevel(*w)) platform::backend::ShowNative(*w, false, w->state);
    else InvalidateComposition(*w, cover);
    // Focus moves to the parent of a child. A top-level window gives the focus to no window.
    if (FocusWithin(hwnd)) SetFocus((w->style & WS_CHILD) ? w->parent : nullptr);
    return wasVisible;
  }
  if (!w->visible) {
    w->visible = true;
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if ((w = Find(hwnd)) == nullptr) return wasVisible;
    const RECT c = ClientArea(*w);
    AddUpdate(*w, {0, 0, Width(c), Height(c)}, true);
    if (IsTopLevel(*w)) platform::backend::ShowNative(*w, true, w->state);
    else RefreshOnScreen(*w);
  }
  // Whether the window was minimised is read before the command changes the state, for the focus
  // rule below.
  const bool wasIconic = w->state == ShowState::Minimized;
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: SetShowState(*w, ShowState::Minimized); break;
    case SW_SHOWMAXIMIZED: SetShowState(*w, ShowState::Maximized); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: SetShowState(*w, ShowState::Normal); break;
    default: break;
  }
  if ((w = Find(hwnd)) == nullptr) return wasVisible;
  // SW_MINIMIZE does not activate, but SW_SHOWMINIMIZED does. For example, SW_SHOWNORMAL on a
  // minimised child restores it, and the rule below then gives it the focus.
  const bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                         command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
  if (IsTopLevel(*w) && activates) ActivateTopLevel(*w);
  // A child brought back from its icon takes the keyboard, so that keys
  // and menu commands reach the window the user just opened.
  if (!IsTopLevel(*w) && wasIconic && w->state != ShowState::Minimized && activates) SetFocus(hwnd);
  return wasVisible;
}

HWND GetParent(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  // For a top-level window, this is its owner.
  return w ? w->parent : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  const WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  // The last entry of a sibling list stands first in the window order. Take siblings [A,B,C] with
  // hwnd B: FIRST is C, LAST is A, NEXT is A and PREV is C.
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.back();
  if (relation == GW_OWNER) return IsTopLevel(*w) ? w->parent : nullptr;
  const std::vector<HWND>& siblings =
      (w->style & WS_CHILD) ? Find(w->parent)->children : g_topLevels;
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDNEXT: return it == siblings.begin() ? nullptr : *(it - 1);
    case GW_HWNDPREV: return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : *(it + 1);
    default: return nullptr;
  }
}

HWND ChildWindowFromPoint(HWND parent, POINT p) {
  const WindowRecord* w = Find(parent);
  if (!w) return nullptr;
  // Children are tried from the last entry, the topmost, by their own visibility flag only.
  // Disabled children still count.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    const WindowRecord* c = Find(*it);
    if (c && c->visible && Contains(c->rect, p.x, p.y)) return *it;
  }
  const RECT c = ClientArea(*w);
  // A point outside the parent's client area finds nothing. A point inside that no child covers
  // gives the parent itself.
  return (p.x >= 0 && p.y >= 0 && p.x < Width(c) && p.y < Height(c)) ? parent : nullptr;
}

BOOL BringWindowToTop(HWND hwnd) {
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  // A top-level window is activated, while a child is only raised among its siblings.
  if (IsTopLevel(*w)) ActivateTopLevel(*w);
  else BringToTop(*w);
  return TRUE;
}

LONG_PTR GetWindowLong(HWND hwnd, int index) {
  const WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: {
      // The style is rebuilt from the stored bits and the record's visibility, enabled and state
      // fields.
      DWORD s = w->style;
      if (w->visible) s |= WS_VISIBLE;
      if (!w->enabled) s |= WS_DISABLED;
      if (w->state == ShowState::Minimized) s |= WS_MINIMIZE;
      if (w->state == ShowState::Maximized) s |= WS_MAXIMIZE;
      return LONG_PTR(s);
    }
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWL_ID: return w->id;
    case GWL_USERDATA: return w->userData;
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent);
    default: return 0;
  }
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  // The old value is read through GetWindowLong, so a style comes back with the state bits
  // composed in.
  const LONG_PTR old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_STYLE:
      // The showing, enabling and state bits in the new style are dropped, so they cannot be
      // changed this way. The parent index is not settable and leaves the parent as it is.
      Restyle(*w, DWORD(value) & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE), w->exStyle);
      break;
    case GWL_EXSTYLE: Restyle(*w, w->style, DWORD(value)); break;
    case GWL_ID: w->id = int(value); break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    default: break;
  }
  return old;
}

int GetDlgCtrlID(HWND hwnd) {
  const WindowRecord* w = Find(hwnd);
  return w ? w->id : 0;
}

HWND GetDlgItem(HWND parent, int id) {
  const WindowRecord* w = Find(parent);
  if (!w) return nullptr;
  // Only direct children are searched, and the first one in list order with the id wins.
  for (HWND c : w->children)
    if (const WindowRecord* r = Find(c); r && r->id == id) return c;
  return nullptr;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  // The text goes through WM_SETTEXT, so the window procedure sees it. A null text becomes an
  // empty one.
  return BOOL(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  // A null buffer or a size of zero or less returns 0 without sending a message.
  if (!buffer || size <= 0) return 0;
  return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

// The length comes from the procedure through WM_GETTEXTLENGTH, not from the record's stored text.
int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
