// What each top-level window shows, as a property of its X window, for tests
// that drive the programs from outside with real input: they find a window
// by its title, read this property, and click where a control lies.
//
// With DAXEL_PUBLISH_LAYOUT set, the property _DAXEL_LAYOUT (type
// UTF8_STRING) of every visible top-level window is kept up to date, 20 times a
// second, when it changed.  One line per item, fields separated by tabs,
// positions in pixels from the X window's top-left corner:
//   window   <class>   <title>   painted | pending   (whether a paint waits)
//   control  <id>  <class>  <x>  <y>  <width>  <height>  <flags>  <text>
//   menu     <index>  <text>  <x>  <y>  <width>  <height>
// A control is a child window of the layer (class as registered: "BorBtn",
// "STATIC" ...) or a button, edit, list or label of a dialog the desktop
// draws (its Qt class; id the command id of a button, else -1).  Flags: v
// shown (with every window around it), e enabled, f holding the keyboard
// focus.  Menu lines are the items of a menu bar or of an open menu.  In
// texts "\" is written "\\", a line break "\n" and a tab "\t"; the
// programs' texts are written as the user reads them (winapi/text_encoding.h).
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "qt/native_window_qt.h"
#include "qt/text_qt.h"
#include "winapi/window.h"

namespace platform::qt {

namespace {

struct Publisher {
  xcb_connection_t* connection = nullptr;
  xcb_atom_t property = XCB_ATOM_NONE;
  xcb_atom_t utf8 = XCB_ATOM_NONE;
  std::map<WId, std::string> published;  // what each window carries now
};
Publisher* g_publisher = nullptr;

void Escaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': break;
      default: out += c; break;
    }
  }
}

std::string Utf8(const QString& s) { return ToProgram(s); }

void AddRect(std::string& out, const QRect& r) {
  for (int v : {r.x(), r.y(), r.width(), r.height()}) {
    out += '\t';
    out += std::to_string(v);
  }
}

void AddControl(std::string& out, int id, const std::string& cls, const QRect& r, bool visible, bool enabled,
                bool focused, const std::string& text) {
  out += "control\t" + std::to_string(id) + '\t' + cls;
  AddRect(out, r);
  out += '\t';
  out += std::string(visible ? "v" : "") + (enabled ? "e" : "") + (focused ? "f" : "");
  out += '\t';
  Escaped(out, text);
  out += '\n';
}

// The layer's children of h, depth first, placed from the client area's
// offset in the X window.
void AddLayerChildren(std::string& out, const winapi::WindowRecord& parent, QPoint view, bool shown) {
  const POINT origin = winapi::ClientOriginInTop(parent);
  for (HWND c : parent.children) {
    const winapi::WindowRecord* w = winapi::Find(c);
    if (!w) continue;
    const QRect r(view.x() + origin.x + w->rect.left, view.y() + origin.y + w->rect.top, winapi::Width(w->rect),
                  winapi::Height(w->rect));
    const bool visible = shown && w->visible;
    AddControl(out, w->id, winapi::ClassNameOf(c), r, visible, w->enabled && IsWindowEnabled(parent.handle),
               GetFocus() == c, DisplayUtf8(w->text));
    AddLayerChildren(out, *w, view, visible);
  }
}

void AddMenuItems(std::string& out, QWidget& top, QWidget& menu) {
  int index = 0;
  for (QAction* a : menu.actions()) {
    if (a->isSeparator()) {
      ++index;
      continue;
    }
    QRect g;
    if (auto* bar = qobject_cast<QMenuBar*>(&menu)) g = bar->actionGeometry(a);
    if (auto* popup = qobject_cast<QMenu*>(&menu)) g = popup->actionGeometry(a);
    if (g.isEmpty()) {
      ++index;
      continue;
    }
    out += "menu\t" + std::to_string(index++) + '\t';
    Escaped(out, Utf8(a->text()));
    AddRect(out, QRect(menu.mapTo(&top, g.topLeft()), g.size()));
    out += '\n';
  }
}

// Whether a window or one of its children still waits for WM_PAINT.
bool PaintPending(const winapi::WindowRecord& w) {
  if (w.visible && !winapi::IsEmpty(w.update)) return true;
  for (HWND c : w.children)
    if (const winapi::WindowRecord* r = winapi::Find(c); r && PaintPending(*r)) return true;
  return false;
}

std::string LayoutOfLayerWindow(QWidget& top, HWND hwnd) {
  const winapi::WindowRecord* w = winapi::Find(hwnd);
  std::string out;
  if (!w) return out;
  out += "window\t" + winapi::ClassNameOf(hwnd) + '\t';
  Escaped(out, DisplayUtf8(w->text));
  out += PaintPending(*w) ? "\tpending\n" : "\tpainted\n";
  if (QMenuBar* bar = MenuBarOf(hwnd)) {
    AddMenuItems(out, top, *bar);
    if (auto* right = qobject_cast<QMenuBar*>(bar->cornerWidget(Qt::TopRightCorner))) AddMenuItems(out, top, *right);
  }
  QWidget* view = ClientWidgetOf(hwnd);
  AddLayerChildren(out, *w, view ? view->mapTo(&top, QPoint(0, 0)) : QPoint(0, 0), true);
  return out;
}

// A dialog the desktop draws (file, input line, message box) or an open menu.
std::string LayoutOfDesktopWindow(QWidget& top) {
  std::string out = "window\t" + std::string(top.metaObject()->className()) + '\t';
  Escaped(out, Utf8(top.windowTitle()));
  out += "\tpainted\n";
  if (qobject_cast<QMenu*>(&top)) AddMenuItems(out, top, top);
  for (QWidget* child : top.findChildren<QWidget*>()) {
    std::string text;
    int id = -1;
    if (auto* b = qobject_cast<QAbstractButton*>(child)) {
      text = Utf8(b->text());
      const QVariant v = b->property("daxelId");
      if (v.isValid()) id = v.toInt();
    } else if (auto* e = qobject_cast<QLineEdit*>(child)) {
      text = Utf8(e->text());
    } else if (auto* l = qobject_cast<QLabel*>(child)) {
      text = Utf8(l->text());
    } else if (!qobject_cast<QListWidget*>(child)) {
      continue;
    }
    const QRect r(child->mapTo(&top, QPoint(0, 0)), child->size());
    AddControl(out, id, child->metaObject()->className(), r, child->isVisibleTo(&top), child->isEnabled(),
               child->hasFocus(), text);
  }
  return out;
}

void Publish() {
  if (!g_publisher) return;
  std::map<QWidget*, HWND> layer;
  for (HWND h : winapi::TopLevelWindows())
    if (QWidget* w = NativeWidgetOf(h); w && winapi::TopLevelOf(h) == h) layer[w] = h;
  std::map<WId, std::string> now;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    const WId id = top->internalWinId();
    if (!id || !top->isVisible()) continue;
    auto it = layer.find(top);
    std::string text = it != layer.end() ? LayoutOfLayerWindow(*top, it->second) : LayoutOfDesktopWindow(*top);
    auto old = g_publisher->published.find(id);
    if (old == g_publisher->published.end() || old->second != text)
      xcb_change_property(g_publisher->connection, XCB_PROP_MODE_REPLACE, xcb_window_t(id), g_publisher->property,
                          g_publisher->utf8, 8, uint32_t(text.size()), text.data());
    now[id] = std::move(text);
  }
  g_publisher->published = std::move(now);
  xcb_flush(g_publisher->connection);
}

}  // namespace

void StartPublishingLayouts() {
  static bool asked = false;
  if (asked) return;
  asked = true;
  if (!std::getenv("DAXEL_PUBLISH_LAYOUT") || !qApp) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  auto atom = [c](std::string_view name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.data()), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
  };
  const xcb_atom_t property = atom("_DAXEL_LAYOUT"), utf8 = atom("UTF8_STRING");
  if (property == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return;
  g_publisher = new Publisher{c, property, utf8, {}};
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, &Publish);
  timer->start(50);
}

}  // namespace platform::qt
