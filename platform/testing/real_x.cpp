// The real-X harness: Xlib for windows and pictures, XTest for input.
#include "testing/real_x.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "winapi/host.h"
#include "winapi/message_box.h"
#include "winapi/surface.h"
#include "winapi/window_core.h"

// Last: Xlib's macros (None, Status, Bool) must not meet the headers above.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// The process's environment, which Program copies for each child.
extern char** environ;

namespace platform::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Returning 0 makes Xlib carry on after an error. The call that failed reports failure instead,
// for example XGetWindowAttributes on a vanished window, which makes Viewable false.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The display of $DISPLAY, opened once.  Windows come and go while a test
// looks at them: errors about vanished windows are ignored.
Display* X() {
  // Opened on the first call only. A failed open stays null for the whole run, and every function
  // here checks X() before it uses the display.
  static Display* display = [] {
    Display* d = XOpenDisplay(nullptr);
    if (d) XSetErrorHandler(IgnoreErrors);
    return d;
  }();
  return display;
}

// Creates the atom on the server when it does not exist yet (only_if_exists is False).
Atom AtomOf(const char* name) { return X() ? XInternAtom(X(), name, False) : None; }

// A property's bytes (8-bit formats) or its first 32-bit value.
std::optional<std::string> Property(::Window w, Atom property) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  // Reads from offset 0 up to 1<<24 32-bit units without deleting the property. A missing property
  // comes back as Success with type None, and it also gives nullopt.
  if (XGetWindowProperty(X(), w, property, 0, 1 << 24, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success ||
      type == None) {
    if (data) XFree(data);
    return std::nullopt;
  }
  std::string out;
  // Format 8 gives the raw bytes. Format 32 gives its first item as decimal text, because Xlib
  // returns 32-bit items as longs. Format 16 or an empty 32-bit property gives an empty string,
  // not nullopt.
  if (format == 8) out.assign(reinterpret_cast<char*>(data), count);
  if (format == 32 && count > 0) out = std::to_string(reinterpret_cast<unsigned long*>(data)[0]);
  XFree(data);
  return out;
}

std::optional<std::string> TitleOf(::Window w) {
  // _NET_WM_NAME is preferred, and WM_NAME is the fallback for windows that only set the older
  // property.
  if (auto name = Property(w, AtomOf("_NET_WM_NAME"))) return name;
  return Property(w, XA_WM_NAME);
}

bool Viewable(::Window w) {
  XWindowAttributes a;
  return XGetWindowAttributes(X(), w, &a) && a.map_state == IsViewable;
}

Rect ScreenRect(::Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(X(), w, &a)) return {};
  int x = 0, y = 0;
  ::Window child;
  // Translating the window's origin into root coordinates gives its place on the screen even when
  // it sits inside a frame. The size comes from its own attributes, and a window that has vanished
  // gives an all-zero Rect.
  XTranslateCoordinates(X(), w, DefaultRootWindow(X()), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

std::vector<::Window> ChildrenOf(::Window w) {
  ::Window root, parent, *children = nullptr;
  unsigned n = 0;
  std::vector<::Window> out;
  // XQueryTree lists the children bottom to top in stacking order, so the last match in a scan is
  // the topmost one.
  if (XQueryTree(X(), w, &root, &parent, &children, &n)) out.assign(children, children + n);
  if (children) XFree(children);
  return out;
}

::Window ParentOf(::Window w) {
  ::Window root, parent = None, *children = nullptr;
  unsigned n = 0;
  // None on failure, which ends the parent walk in HasFocus.
  if (!XQueryTree(X(), w, &root, &parent, &children, &n)) return None;
  if (children) XFree(children);
  return parent;
}

// The fields of a layout line.
std::vector<std::string> Fields(const std::string& line) {
  // Fields are separated by tabs. A backslash escapes the next character: n becomes a newline, t a
  // tab and anything else stands for itself. There is always at least one field: "a\tb\t" gives
  // "a", "b" and "".
  std::vector<std::string> out;
  std::string field;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      out.push_back(field);
      field.clear();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char e = line[++i];
      field += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    } else {
      field += c;
    }
  }
  out.push_back(field);
  return out;
}

std::vector<std::vector<std::string>> LayoutLines(unsigned long window) {
  std::vector<std::vector<std::string>> out;
  if (!X()) return out;
  // Each line of the _DAXEL_LAYOUT property is one record, split into its fields. A window without
  // the property has no records.
  const std::optional<std::string> text = Property(window, AtomOf("_DAXEL_LAYOUT"));
  if (!text) return out;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) out.push_back(Fields(line));
  return out;
}

// atoi gives 0 for a field that is not a number.
int Number(const std::string& s) { return std::atoi(s.c_str()); }

// Two clicks close together in time and place make a double-click; a test's
// clicks on one spot (the OK buttons of boxes that follow each other) wait
// until they cannot.
Clock::time_point g_lastClick;
// Far off the screen, so the first click never waits.
int g_lastX = -1000, g_lastY = -1000;

KeyCode CodeOf(KeySym sym, bool& shifted) {
  shifted = false;
  const KeyCode code = XKeysymToKeycode(X(), sym);
  if (!code) return 0;
  // Shifted is true when the keysym sits only in the keycode's second column (group 0, level 1),
  // so Shift must be held to get it.
  shifted = XkbKeycodeToKeysym(X(), code, 0, 0) != sym && XkbKeycodeToKeysym(X(), code, 0, 1) == sym;
  return code;
}

KeySym SymOf(const std::string& name) {
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    // A single printable ASCII character is its own keysym, so "a" and "+" need no lookup.
    if (c >= 0x20 && c < 0x7F) return KeySym(c);  // Latin-1 keysyms are their codes
  }
  // Short names tests may use, mapped to X keysym names. Any other name goes to XStringToKeysym as
  // it stands, for example "Return" or "F1".
  static const std::pair<const char*, const char*> kAliases[] = {
      {"alt", "Alt_L"}, {"ctrl", "Control_L"}, {"control", "Control_L"}, {"shift", "Shift_L"},
      {"enter", "Return"}, {"esc", "Escape"}, {"super", "Super_L"}};
  for (const auto& [alias, real] : kAliases)
    if (name == alias) return XStringToKeysym(real);
  return XStringToKeysym(name.c_str());
}

// Delay 0: the event happens as soon as the server handles the request.
void Key(KeyCode code, bool down) { XTestFakeKeyEvent(X(), code, down ? True : False, 0); }

}  // namespace

bool Rect::Contains(const Rect& in) const {
  // True when in lies wholly inside this rectangle, edges included: {0,0,1024,768} contains
  // {24,0,1000,768} but not {25,0,1000,768}.
  return in.x >= x && in.y >= y && in.x + in.width <= x + width && in.y + in.height <= y + height;
}

// ---------------------------------------------------------------- windows

bool DisplayAvailable() { return X() != nullptr; }

std::vector<Window> TopLevelWindows() {
  std::vector<Window> out;
  if (!X()) return out;
  // XSync makes the server handle everything sent so far before the tree is read.
  XSync(X(), False);
  const Atom pidAtom = AtomOf("_NET_WM_PID");
  const Atom layoutAtom = AtomOf("_DAXEL_LAYOUT");
  auto add = [&](::Window w) {
    if (!Viewable(w)) return false;
    std::optional<std::string> title = TitleOf(w);
    // A window that is not viewable, or has neither a title nor a layout record, is left out. A
    // viewable top-level window left out this way is searched one level down instead.
    if (!title && !Property(w, layoutAtom)) return false;  // menus have no title
    Window win;
    win.id = w;
    win.title = title.value_or("");
    win.rect = ScreenRect(w);
    // The owner's pid, when the window carries _NET_WM_PID.
    if (auto pid = Property(w, pidAtom)) win.pid = pid_t(std::atol(pid->c_str()));
    out.push_back(win);
    return true;
  };
  // Without a window manager the programs' windows are the root's children;
  // with one they sit inside its frames.
  for (::Window top : ChildrenOf(DefaultRootWindow(X())))
    if (!add(top) && Viewable(top))
      for (::Window inner : ChildrenOf(top)) add(inner);
  return out;
}

int XWindowCount(pid_t pid) {
  if (!X()) return 0;
  XSync(X(), False);
  const Atom pidAtom = AtomOf("_NET_WM_PID");
  int n = 0;
  for (::Window top : ChildrenOf(DefaultRootWindow(X()))) {
    const std::optional<std::string> owner = Property(top, pidAtom);
    // Only the root's direct children count, mapped or not, and windows inside frames are not
    // looked into.
    n += owner && pid_t(std::atol(owner->c_str())) == pid;
  }
  return n;
}

std::optional<Window> FindWindow(std::string_view title) {
  std::optional<Window> found;
  for (const Window& w : TopLevelWindows())
    if (w.title == title) found = w;  // the topmost of that name
  return found;
}

std::optional<Window> WaitForWindow(std::string_view title, int timeoutMs) {
  std::optional<Window> found;
  // Polls until a window of that title appears or the time runs out. The assignment inside the
  // condition keeps the last search's result.
  WaitUntil([&] { return (found = FindWindow(title)).has_value(); }, timeoutMs);
  return found;
}

std::string DescribeWindows() {
  std::string out = "windows on the screen:";
  for (const Window& w : TopLevelWindows())
    out += "\n  \"" + w.title + "\" at " + std::to_string(w.rect.x) + "," + std::to_string(w.rect.y) + " " +
           std::to_string(w.rect.width) + "x" + std::to_string(w.rect.height) + " (pid " + std::to_string(w.pid) +
           ")";
  return out;
}

namespace {
// A menu text as the user reads it: without "&" and the shortcut after a tab.
std::string PlainMenuText(std::string_view text) {
  // "&Open\tCtrl+O" reads as "Open", so a path can be given with or without mnemonics and
  // shortcuts.
  std::string out;
  for (char c : text.substr(0, text.find('\t')))
    if (c != '&') out += c;
  return out;
}
}  // namespace

std::optional<Window> WaitForOpenMenu(int timeoutMs) {
  std::optional<Window> found;
  WaitUntil(
      [&] {
        for (const Window& w : TopLevelWindows())
          if (w.LayerClass() == "QMenu" && !w.MenuItems().empty()) found = w;
        return found.has_value();
      },
      timeoutMs);
  return found;
}

// Each level of the path waits up to timeoutMs on its own, so a path of three items can take
// several times that before it fails.
bool ChooseMenu(const Window& window, const std::vector<std::string>& path, int timeoutMs) {
  std::optional<Window> in = window;
  for (std::size_t level = 0; level < path.size(); ++level) {
    std::optional<MenuItem> item;
    WaitUntil(
        [&] {
          for (const MenuItem& m : in->MenuItems())
            if (PlainMenuText(m.text) == PlainMenuText(path[level])) item = m;
          return item.has_value();
        },
        timeoutMs);
    if (!item) return false;
    // At level 0 nothing is skipped (id 0). Deeper down, the popup the item was chosen in is
    // skipped when the next popup is looked for.
    const unsigned long before = level == 0 ? 0 : in->id;
    Click(*item);
    // After the last item there is no further popup to find, only the wait for the open ones to
    // close.
    if (level + 1 == path.size()) break;
    // The popup of this item, not the one it was chosen in, nor one that an
    // earlier choice left on its way out: the one that holds the next item.
    in.reset();
    WaitUntil(
        [&] {
          for (const Window& w : TopLevelWindows()) {
            if (w.id == before || w.LayerClass() != "QMenu") continue;
            for (const MenuItem& m : w.MenuItems())
              if (PlainMenuText(m.text) == PlainMenuText(path[level + 1])) in = w;
          }
          return in.has_value();
        },
        timeoutMs);
    if (!in) return false;
  }
  // The popups close before anything else is done: a press on the menu bar
  // while the last one is on its way out is taken as the press that closes
  // it.
  return WaitUntil(
      [] {
        for (const Window& w : TopLevelWindows())
          if (w.LayerClass() == "QMenu") return false;
        return true;
      },
      timeoutMs);
}

void RequestClose(const Window& window) {
  if (!X()) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window.id;
  e.xclient.message_type = AtomOf("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(AtomOf("WM_DELETE_WINDOW"));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(X(), window.id, False, NoEventMask, &e);
  XFlush(X());
}

void MoveResize(const Window& window, const Rect& r) {
  if (!X()) return;
  XMoveResizeWindow(X(), window.id, r.x, r.y, unsigned(r.width), unsigned(r.height));
  XFlush(X());
}

// The condition is checked at least once, even with a timeout of 0. Between checks the loop sleeps
// 10 ms. When the in-process layer's host has started, its pending work is processed on each pass,
// so a program running in this process keeps going while the test waits. WaitUntil with a
// condition that is always false is used elsewhere as such a sleep.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (HostStarted()) winapi::ProcessPending();
    if (condition()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string Window::LayerClass() const {
  // Field 1 of the first window record; a window without a layout has no class.
  for (const auto& f : LayoutLines(id))
    if (f.size() >= 2 && f[0] == "window") return f[1];
  return {};
}

bool Window::Painted() const {
  for (const auto& f : LayoutLines(id))
    if (f.size() >= 4 && f[0] == "window") return f[3] != "pending";
  // Field 3 of the window record is "pending" until the window has painted. A window with no
  // record counts as painted, so it never holds up WaitUntilPainted.
  return true;
}

std::vector<Control> Window::Controls() const {
  std::vector<Control> out;
  const Rect here = ScreenRect(id);
  for (const auto& f : LayoutLines(id)) {
    if (f.size() < 9 || f[0] != "control") continue;
    Control c;
    c.id = Number(f[1]);
    c.className = f[2];
    // Layout coordinates are relative to the window, so its screen origin is added to them.
    c.rect = {here.x + Number(f[3]), here.y + Number(f[4]), Number(f[5]), Number(f[6])};
    // Field 7 holds flag letters in any order: "ve" is visible and enabled but not focused.
    c.visible = f[7].find('v') != std::string::npos;
    c.enabled = f[7].find('e') != std::string::npos;
    c.focused = f[7].find('f') != std::string::npos;
    c.text = f[8];
    out.push_back(c);
  }
  return out;
}

std::vector<MenuItem> Window::MenuItems() const {
  std::vector<MenuItem> out;
  const Rect here = ScreenRect(id);
  for (const auto& f : LayoutLines(id)) {
    if (f.size() < 7 || f[0] != "menu") continue;
    // The fields of a menu record: id, text, then x, y, width and height relative to the window.
    out.push_back({Number(f[1]), f[2], {here.x + Number(f[3]), here.y + Number(f[4]), Number(f[5]), Number(f[6])}});
  }
  return out;
}

std::optional<Control> Window::FindControl(int wanted) const {
  // Hidden controls are never found, so a test cannot click one.
  for (const Control& c : Controls())
    if (c.id == wanted && c.visible) return c;
  return std::nullopt;
}

std::optional<Control> Window::FindControl(std::string_view className, std::string_view text) const {
  for (const Control& c : Controls())
    if (c.className == className && c.text == text && c.visible) return c;
  return std::nullopt;
}

std::optional<Control> Window::WaitForControl(int wanted, int timeoutMs) const {
  std::optional<Control> found;
  // Polls the layout until the control shows, or gives nullopt at the timeout.
  WaitUntil([&] { return (found = FindControl(wanted)).has_value(); }, timeoutMs);
  return found;
}

std::optional<Control> Window::WaitForControl(std::string_view className, std::string_view text,
                                              int timeoutMs) const {
  std::optional<Control> found;
  WaitUntil([&] { return (found = FindControl(className, text)).has_value(); }, timeoutMs);
  return found;
}

bool Window::Shown() const { return X() && Viewable(id); }

bool Window::HasFocus() const {
  if (!X()) return false;
  ::Window focus;
  int revert;
  XGetInputFocus(X(), &focus, &revert);
  const ::Window root = DefaultRootWindow(X());
  // Walks up from the focus window through its parents, so focus on any of this window's controls
  // counts as the window having it. The walk stops at None, PointerRoot or the root.
  for (::Window w = focus; w != None && w != PointerRoot && w != root; w = ParentOf(w))
    if (w == id) return true;
  return false;
}

// ---------------------------------------------------------------- input

void MoveMouse(int x, int y) {
  if (!X()) return;
  XTestFakeMotionEvent(X(), -1, x, y, 0);
  XFlush(X());
}

void Click(int x, int y, int button) {
  if (!X()) return;
  // A click within 8 pixels on both axes of the last one waits until 700 ms have passed since it,
  // while still processing in 20 ms slices. For example, (105,103) 200 ms after (100,100) waits
  // about 500 ms more, but (120,100) is clicked at once.
  if (std::abs(x - g_lastX) < 8 && std::abs(y - g_lastY) < 8)
    while (Clock::now() - g_lastClick < std::chrono::milliseconds(700))
      WaitUntil([] { return false; }, 20);
  MoveMouse(x, y);
  XTestFakeButtonEvent(X(), unsigned(button), True, 0);
  XTestFakeButtonEvent(X(), unsigned(button), False, 0);
  XFlush(X());
  g_lastClick = Clock::now();
  g_lastX = x;
  g_lastY = y;
}

void PressMouse(int x, int y, int button) {
  if (!X()) return;
  MoveMouse(x, y);
  XTestFakeButtonEvent(X(), unsigned(button), True, 0);
  XFlush(X());
}

void ReleaseMouse(int x, int y, int button) {
  if (!X()) return;
  MoveMouse(x, y);
  XTestFakeButtonEvent(X(), unsigned(button), False, 0);
  XFlush(X());
  // A click right after on the same spot must not make a double-click.
  g_lastClick = Clock::now();
  g_lastX = x;
  g_lastY = y;
}

// Clicks at the rectangle's centre.
void Click(const Rect& r, int button) { Click(r.CentreX(), r.CentreY(), button); }
void Click(const Control& c, int button) { Click(c.rect, button); }
void Click(const MenuItem& m, int button) { Click(m.rect, button); }

bool PressKeys(std::string_view keys) {
  if (!X()) return false;
  std::vector<std::string> names;
  std::string name;
  for (char c : keys) {
    // "+" splits the names only after a non-empty name, so "ctrl++" gives "ctrl" and "+", and "+"
    // alone is the plus key.
    if (c == '+' && !name.empty()) {
      names.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  names.push_back(name);
  std::vector<KeyCode> codes;
  bool needShift = false;
  for (const std::string& n : names) {
    bool shifted = false;
    const KeyCode code = CodeOf(SymOf(n), shifted);
    // Every name is resolved before any key goes down, so one unknown name presses nothing.
    if (!code) return false;
    needShift = needShift || shifted;
    codes.push_back(code);
  }
  bool shifted = false;
  const KeyCode shift = CodeOf(XStringToKeysym("Shift_L"), shifted);
  // Shift is put first when any key needs it, so it goes down first and comes up last.
  if (needShift) codes.insert(codes.begin(), shift);
  // Keys go down in order and come up in reverse: "ctrl+s" presses Control, then s, then releases
  // s, then Control.
  for (KeyCode c : codes) Key(c, true);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) Key(*it, false);
  XFlush(X());
  return true;
}

namespace {

// The keycode of a keysym; one the keyboard lacks (é on a US keymap) is
// bound to a spare keycode for the rest of the run, as xdotool does it.
// The display tells the program of the new binding before the key comes.
KeyCode BoundCodeOf(KeySym sym, bool& shifted) {
  // A keysym the keymap already has uses its own keycode and shift state.
  if (KeyCode code = CodeOf(sym, shifted)) return code;
  shifted = false;
  int min = 0, max = 0, perCode = 0;
  XDisplayKeycodes(X(), &min, &max);
  KeySym* map = XGetKeyboardMapping(X(), KeyCode(min), max - min + 1, &perCode);
  if (!map) return 0;
  KeyCode spare = 0;
  // The highest keycode that has no keysym in any column becomes the spare. When there is none,
  // the character cannot be typed and 0 is returned.
  for (int k = max; k >= min && !spare; --k) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i) empty = empty && map[(k - min) * perCode + i] == NoSymbol;
    if (empty) spare = KeyCode(k);
  }
  XFree(map);
  if (!spare) return 0;
  KeySym both[2] = {sym, sym};
  // The keysym goes in both columns of the spare (two per keycode, one keycode), so the key gives
  // it with or without Shift.
  XChangeKeyboardMapping(X(), spare, 2, both, 1);
  // XSync waits until the server has applied the new mapping before any key event is sent.
  XSync(X(), False);
  return spare;
}

// The Unicode character of the UTF-8 sequence at text[i] (i moves past it).
unsigned CodePointAt(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return unsigned(static_cast<unsigned char>(text[k])); };
  const unsigned lead = byte(i++);
  // The lead byte says how many continuation bytes follow. For é (C3 A9): the lead 0xC3 means one
  // more byte, 0xC3 & 0x1F is 0x03, and (0x03 << 6) | (0xA9 & 0x3F) is 0xE9.
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  unsigned cp = more ? lead & (0x3F >> more) : lead;
  // A sequence cut short by the end of the text stops with the bits read so far.
  for (int k = 0; k < more && i < text.size(); ++k) cp = (cp << 6) | (byte(i++) & 0x3F);
  return cp;
}

}  // namespace

bool TypeText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      ++i;
      const std::string one(1, c);
      // ASCII goes through PressKeys one character at a time, with space and plus given by their
      // keysym names.
      if (!PressKeys(c == ' ' ? "space" : one == "+" ? "plus" : one)) return false;
      continue;
    }
    // Latin-1 keysyms are their code points, the others 0x1000000 over it.
    const unsigned cp = CodePointAt(text, i);
    bool shifted = false;
    // A character the keyboard lacks is bound to a spare key first. Text before a failing
    // character has already been typed when false is returned.
    const KeyCode code = BoundCodeOf(cp <= 0xFF ? KeySym(cp) : KeySym(0x1000000 | cp), shifted);
    if (!code) return false;
    bool unused = false;
    const KeyCode shift = CodeOf(XStringToKeysym("Shift_L"), unused);
    // Shift is held only around a key that needs it.
    if (shifted) Key(shift, true);
    Key(code, true);
    Key(code, false);
    if (shifted) Key(shift, false);
    XFlush(X());
  }
  return true;
}

bool PressKeysIn(const Window& window, std::string_view keys, int timeoutMs) {
  // Keys go to whichever window has the focus, so they are sent only once this window has it, and
  // nothing is sent when it never does.
  return WaitUntil([&] { return window.HasFocus(); }, timeoutMs) && PressKeys(keys);
}

bool TypeTextIn(const Window& window, std::string_view text, int timeoutMs) {
  return WaitUntil([&] { return window.HasFocus(); }, timeoutMs) && TypeText(text);
}

bool ClickControl(const Window& window, int id, int timeoutMs) {
  // Waits for the control to be visible before clicking its centre.
  const std::optional<Control> c = window.WaitForControl(id, timeoutMs);
  if (!c) return false;
  Click(*c);
  return true;
}

const char* NameOf(Way way) { return way == Way::Click ? "a click" : way == Way::Enter ? "Enter" : "Esc"; }

::testing::AssertionResult Dismiss(const Window& dialog, Way way, const Window& owner, int buttonId) {
  const std::string what = "\"" + dialog.title + "\" by " + NameOf(way);
  // A click presses the button with buttonId. Enter and Escape are pressed as Return and Escape
  // once the dialog has the focus.
  const bool done = way == Way::Click   ? ClickControl(dialog, buttonId)
                    : way == Way::Enter ? PressKeysIn(dialog, "Return")
                                        : PressKeysIn(dialog, "Escape");
  if (!done)
    return ::testing::AssertionFailure() << what << ": " << (way == Way::Click ? "no such button" : "never had the focus");
  // A dismissal counts only when the dialog has gone and the focus is back on its owner, and the
  // failure says which step failed.
  if (!WaitUntil([&] { return !dialog.Shown(); })) return ::testing::AssertionFailure() << what << ": it stayed";
  if (!WaitUntil([&] { return owner.HasFocus(); }))
    return ::testing::AssertionFailure() << what << ": \"" << owner.title << "\" did not get the focus back";
  return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------- pictures

namespace {
XImage* GrabScreen(int& width, int& height) {
  XSync(X(), False);
  const ::Window root = DefaultRootWindow(X());
  XWindowAttributes a;
  XGetWindowAttributes(X(), root, &a);
  width = a.width;
  height = a.height;
  // The whole root window, so windows of any program and their frames are in the picture. The size
  // is returned through width and height.
  return XGetImage(X(), root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
}

std::string Bytes(XImage* image) {
  // Every row including its padding, for comparison only; a failed grab gives an empty string.
  return image ? std::string(image->data, std::size_t(image->bytes_per_line) * std::size_t(image->height))
               : std::string();
}
}  // namespace

bool WaitUntilPainted(int timeoutMs) {
  if (!X()) return false;
  std::string last;
  return WaitUntil(
      [&] {
        // The screen counts as settled only when no window reports a pending paint and two grabs
        // in a row are identical, byte for byte.
        for (const Window& w : TopLevelWindows())
          if (!w.Painted()) return false;
        int width, height;
        XImage* image = GrabScreen(width, height);
        std::string now = Bytes(image);
        if (image) XDestroyImage(image);
        // An empty grab never matches, so a failing grab never counts as settled.
        const bool same = !now.empty() && now == last;
        last = std::move(now);
        // Waits 50 ms, still processing, before the next grab, on top of WaitUntil's 10 ms.
        if (!same) WaitUntil([] { return false; }, 50);
        return same;
      },
      timeoutMs);
}

std::string SaveScreenPng(const std::string& name) {
  if (!X()) return {};
  // Waits up to 10 s for the screen to settle, but saves what is shown even when it never does.
  WaitUntilPainted(10000);
  int width = 0, height = 0;
  XImage* image = GrabScreen(width, height);
  if (!image) return {};
  Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = picture.Row(y);
    for (int x = 0; x < width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // With masks 0xFF0000, 0xFF00 and 0xFF the shifts leave each channel in place, and alpha is
      // set: pixel 0x123456 becomes 0xFF123456.
      row[x] = 0xFF000000u | std::uint32_t(((p & image->red_mask) >> 16) << 16) |
               std::uint32_t(((p & image->green_mask) >> 8) << 8) | std::uint32_t(p & image->blue_mask);
    }
  }
  XDestroyImage(image);
  const std::string path = name + ".png";
  // The path of the saved file, or empty when the grab or the save failed.
  return picture.SavePng(path) ? path : std::string();
}

unsigned ScreenPixel(int x, int y) {
  if (!X()) return 0;
  XSync(X(), False);
  XImage* image = XGetImage(X(), DefaultRootWindow(X()), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long p = XGetPixel(image, 0, 0);
  // 0xRRGGBB without alpha. A failed read also gives 0, the same as black.
  const unsigned rgb = unsigned(((p & image->red_mask) >> 16) << 16 | ((p & image->green_mask) >> 8) << 8 |
                                (p & image->blue_mask));
  XDestroyImage(image);
  return rgb;
}

// ---------------------------------------------------------------- files

std::string ScratchFolder(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(name, ec);
  // Removed and made again, so each test starts with an empty folder. Errors land in ec and are
  // not reported.
  std::filesystem::remove_all(p, ec);
  std::filesystem::create_directories(p, ec);
  return p.string();
}

bool CopyFile(const std::string& from, const std::string& to, std::size_t bytes) {
  std::ifstream in(from, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An open that failed sets failbit without eof, so a missing source returns false before the
  // destination is made.
  if (!in.eof() && in.fail()) return false;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  // At most bytes are written, so a smaller count makes a cut-off copy.
  out.write(data.data(), std::streamsize(std::min(bytes, data.size())));
  return bool(out);
}

std::string TestName() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!t) return "test";
  std::string name = std::string(t->test_suite_name()) + "-" + t->name();
  // Suite "Dialogs/Open" and test "Works/0" give "Dialogs-Open-Works-0", usable as one folder
  // name. Outside a test the name is "test".
  for (char& c : name)
    if (c == '/' || c == '.') c = '-';
  return name;
}

// ---------------------------------------------------------------- programs

Program::Program(std::string path, std::vector<std::string> args, std::string workingDirectory,
                 std::vector<std::string> environment)
    : path_(std::move(path)) {
  // Everything the child needs is made before it is forked.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    // Any inherited QT_QPA_PLATFORM or DAXEL_PUBLISH_LAYOUT is dropped, so only the values set
    // below reach the child.
    if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("DAXEL_PUBLISH_LAYOUT=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back("DAXEL_PUBLISH_LAYOUT=1");
  // The caller's entries come last.
  for (std::string& e : environment) env.push_back(std::move(e));
  std::vector<char*> envp, argv;
  // The pointers point into env, args and path_, which outlive the fork, so the child needs no
  // allocation before execve.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  argv.push_back(path_.data());
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const char* dir = workingDirectory.empty() ? nullptr : workingDirectory.c_str();
  pid_ = fork();
  if (pid_ == 0) {
    // The child exits with 126 when it cannot enter the folder and with 127 when execve fails, and
    // Running reports these as its status.
    if (dir && chdir(dir) != 0) _exit(126);
    execve(path_.c_str(), argv.data(), envp.data());
    _exit(127);
  }
}

Program::~Program() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  // SIGTERM first, with 5 s to end. SIGKILL follows only if it is still running, with another 5 s
  // to be reaped.
  if (!WaitForExit(5000)) {
    kill(pid_, SIGKILL);
    WaitForExit(5000);
  }
}

bool Program::Running() {
  // A failed fork leaves pid_ at -1. Once status_ is set the child has been reaped, and waitpid is
  // not called again.
  if (pid_ <= 0 || status_) return false;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  // The exit code, or 128 plus the signal number (SIGTERM gives 143), or -1 when waitpid failed.
  status_ = r == pid_ ? (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) : -1;
  return false;
}

std::optional<int> Program::WaitForExit(int timeoutMs) {
  if (pid_ <= 0) return -1;
  WaitUntil([this] { return !Running(); }, timeoutMs);
  // nullopt means it still runs at the timeout. With no child, -1 is returned at once.
  return Running() ? std::nullopt : status_;
}

std::vector<Window> Program::Windows() {
  std::vector<Window> out;
  for (const Window& w : TopLevelWindows())
    if (w.pid == pid_) out.push_back(w);
  return out;
}

std::optional<Window> Program::FindWindow(std::string_view title) {
  std::optional<Window> found;
  for (const Window& w : Windows())
    if (w.title == title) found = w;
  return found;
}

std::optional<Window> Program::WaitForWindow(std::string_view title, int timeoutMs) {
  std::optional<Window> found;
  // Also stops when the program has ended, so a crash fails the wait at once instead of at the
  // timeout.
  WaitUntil([&] { return (found = FindWindow(title)).has_value() || !Running(); }, timeoutMs);
  return found;
}

std::string Program::Describe() {
  std::string out = path_ + (Running() ? " runs" : " has ended");
  // status_ is set only once the program has ended and been reaped.
  if (status_) out += " with status " + std::to_string(*status_);
  out += "; its windows:";
  for (const Window& w : Windows()) out += " \"" + w.title + "\"";
  return out + "\n" + DescribeWindows();
}

}  // namespace platform::testing

namespace platform::testing {

// ---------------------------------------------------------------- a test of one program

void ProgramTest::SetUp() {
  // Without a display the test is skipped, not failed. Each test then gets its own emptied folder
  // named after it.
  if (!DisplayAvailable()) GTEST_SKIP() << "no X display";
  folder_ = ScratchFolder(TestName());
}

std::optional<Window> ProgramTest::Start(const std::string& path, const std::vector<std::string>& args,
                                         const std::string& title, const std::vector<std::string>& copies) {
  // Files are copied under their own names, and a failed copy is not reported. The program then
  // runs with the folder as its working directory.
  for (const std::string& file : copies)
    CopyFile(file, folder_ + "/" + std::filesystem::path(file).filename().string());
  program_ = std::make_unique<Program>(path, args, folder_);
  return program_->WaitForWindow(title);
}

std::string ProgramTest::Picture(const std::string& name) { return SaveScreenPng(folder_ + "/" + name); }

::testing::AssertionResult ProgramTest::OpenAndDismiss(const Window& main, const std::vector<std::string>& menu,
                                                       const std::string& title, Way way, const std::string& text,
                                                       const std::string& picture) {
  if (!ChooseMenu(main, menu)) return ::testing::AssertionFailure() << "the menu item did not show";
  const std::optional<Window> dialog = program_->WaitForWindow(title);
  if (!dialog) return ::testing::AssertionFailure() << "no \"" << title << "\": " << program_->Describe();
  // The dialog must lie wholly inside a fixed 1024x768 screen.
  const Rect screen{0, 0, 1024, 768};
  if (!screen.Contains(dialog->rect)) return ::testing::AssertionFailure() << "\"" << title << "\" lies off the screen";
  // The text must appear on a visible STATIC control of the dialog.
  if (!text.empty() && !dialog->WaitForControl("STATIC", text))
    return ::testing::AssertionFailure() << "\"" << title << "\" does not say \"" << text << "\"";
  // The picture is taken before the dismissal, while the dialog is still up.
  if (!picture.empty()) Picture(picture);
  ::testing::AssertionResult ended = Dismiss(*dialog, way, main);
  // A dismissal that went well but ended the program is still a failure.
  if (ended && !program_->Running()) return ::testing::AssertionFailure() << "the program ended";
  return ended;
}

::testing::AssertionResult ProgramTest::OpenAndDismissEachWay(const Window& main, const std::vector<std::string>& menu,
                                                              const std::string& title) {
  // Click, Enter and Escape in turn. Only the click round takes a picture, named after the
  // dialog's title.
  for (Way way : {Way::Click, Way::Enter, Way::Escape})
    if (::testing::AssertionResult r = OpenAndDismiss(main, menu, title, way, "", way == Way::Click ? title : ""); !r)
      return r << " (ended by " << NameOf(way) << ")";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramTest::TypeAndDismiss(const Window& main, const std::vector<std::string>& menu,
                                                       const std::string& title, const std::string& text, Way way,
                                                       const std::string& shownNextTime, const std::string& picture) {
  auto open = [&]() -> std::optional<Window> { return ChooseMenu(main, menu) ? program_->WaitForWindow(title) : std::nullopt; };
  // The typed text must show in an edit control of either the QLineEdit or the EDIT class.
  auto shows = [](const Window& w, const std::string& t) {
    return WaitUntil([&] { return w.FindControl("QLineEdit", t).has_value() || w.FindControl("EDIT", t).has_value(); });
  };
  std::optional<Window> dialog = open();
  if (!dialog) return ::testing::AssertionFailure() << "no \"" << title << "\": " << program_->Describe();
  // The edit holds its whole text selected: typing replaces it.
  if (!TypeTextIn(*dialog, text) || !shows(*dialog, text))
    return ::testing::AssertionFailure() << "\"" << text << "\" could not be typed into \"" << title << "\"";
  if (!picture.empty()) Picture(picture);
  if (::testing::AssertionResult ended = Dismiss(*dialog, way, main); !ended) return ended;
  // Opened a second time, the dialog must show shownNextTime, which the caller sets to what the
  // dialog keeps after that way of closing. It is then closed with Escape.
  dialog = open();
  if (!dialog) return ::testing::AssertionFailure() << "\"" << title << "\" did not open again";
  if (!shows(*dialog, shownNextTime))
    return ::testing::AssertionFailure() << "\"" << title << "\" shows no \"" << shownNextTime << "\" after "
                                         << NameOf(way);
  return Dismiss(*dialog, Way::Escape, main);
}

::testing::AssertionResult ProgramTest::AnswerCloseQuestion(const Window& main, const std::string& caption, int reply,
                                                            const std::string& saveAsName, const std::string& keys) {
  // Asks the window to close as the window manager's close does, and the program then puts up its
  // question.
  RequestClose(main);
  const std::optional<Window> question = program_->WaitForWindow(caption);
  if (!question) return ::testing::AssertionFailure() << "no question \"" << caption << "\": " << program_->Describe();
  Picture("close-question");
  // Keys, when given, answer the question instead of a click. reply still decides what is checked
  // next.
  if (!keys.empty()) {
    if (!PressKeysIn(*question, keys)) return ::testing::AssertionFailure() << "the question never had the focus";
  } else if (!ClickControl(*question, reply)) {
    return ::testing::AssertionFailure() << "the question has no button " << reply;
  }
  // Cancel must close only the question: the window keeps running, is still shown and gets the
  // focus back.
  if (reply == IDCANCEL) {
    if (!WaitUntil([&] { return !question->Shown(); })) return ::testing::AssertionFailure() << "the question stayed";
    if (!WaitUntil([&] { return main.HasFocus(); }))
      return ::testing::AssertionFailure() << "the window did not get the focus back";
    if (!program_->Running() || !main.Shown()) return ::testing::AssertionFailure() << "Cancel closed the window";
    return ::testing::AssertionSuccess();
  }
  // Yes with a name expects a "File Save As" window, types the name into it and presses Return.
  if (reply == IDYES && !saveAsName.empty()) {
    const std::optional<Window> saveAs = program_->WaitForWindow("File Save As");
    if (!saveAs) return ::testing::AssertionFailure() << "no \"File Save As\": " << program_->Describe();
    if (!TypeTextIn(*saveAs, saveAsName) || !PressKeysIn(*saveAs, "Return"))
      return ::testing::AssertionFailure() << "\"File Save As\" never had the focus";
  }
  // Every other path must end the program with status 0 within WaitForExit's timeout.
  const std::optional<int> status = program_->WaitForExit();
  if (!status) return ::testing::AssertionFailure() << "the window stayed: " << program_->Describe();
  if (*status != 0) return ::testing::AssertionFailure() << "the program ended with status " << *status;
  return ::testing::AssertionSuccess();
}

}  // namespace platform::testing
