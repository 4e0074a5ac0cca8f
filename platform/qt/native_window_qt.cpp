// The desktop side of top-level windows: a QWidget per window showing the
// composed client image under a native menu bar, the translation of the
// desktop's input into the layer's, and the wait for events.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <map>

#include "qt/native_window_qt.h"
#include "qt/text_qt.h"
#include "winapi/census.h"
#include "winapi/keys.h"

namespace platform::qt {

namespace {

WPARAM KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM f = 0;
  if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
  if (buttons & Qt::RightButton) f |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) f |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

winapi::MouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return winapi::MouseButton::Left;
    case Qt::RightButton: return winapi::MouseButton::Right;
    case Qt::MiddleButton: return winapi::MouseButton::Middle;
    default: return winapi::MouseButton::None;
  }
}

int VirtualKeyOf(const QKeyEvent* e) {
  const int k = e->key();
  if (e->modifiers() & Qt::KeypadModifier) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return VK_NUMPAD0 + (k - Qt::Key_0);
    switch (k) {
      case Qt::Key_Asterisk: return VK_MULTIPLY;
      case Qt::Key_Plus: return VK_ADD;
      case Qt::Key_Minus: return VK_SUBTRACT;
      case Qt::Key_Period: return VK_DECIMAL;
      case Qt::Key_Slash: return VK_DIVIDE;
      default: break;
    }
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;  // keypad 5 with Num Lock off
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // The punctuation keys of a US keyboard, shifted or not.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal: case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
  }
}

// What the desktop is delivering to a native window or its client view at
// the moment; the layer may destroy the window from inside such a delivery
// (a WM_SIZE or WM_ACTIVATE handler runs in it), and the widget must then
// outlive the handler that is still running on it.
class Delivery {
 public:
  explicit Delivery(int& depth) : depth_(depth) { ++depth_; }
  ~Delivery() { --depth_; }
  Delivery(const Delivery&) = delete;
  Delivery& operator=(const Delivery&) = delete;

 private:
  int& depth_;
};

class ClientView : public QWidget {
 public:
  ClientView(HWND hwnd, int& deliveries) : hwnd_(hwnd), deliveries_(deliveries) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  bool event(QEvent* e) override {
    Delivery d(deliveries_);
    return QWidget::event(e);
  }

  void paintEvent(QPaintEvent* e) override {
    const winapi::WindowRecord* w = winapi::Find(hwnd_);
    QPainter p(this);
    if (!w) return;
    PaintTopLevel(p, *w, e->rect());
  }

  void resizeEvent(QResizeEvent*) override { winapi::OnNativeResized(hwnd_, width(), height()); }

  void Mouse(QMouseEvent* e, winapi::MouseKind kind) {
    const QPoint at = e->position().toPoint();
    winapi::OnMouse(hwnd_, at.x(), at.y(), kind, ButtonOf(e->button()), KeyFlags(e->buttons(), e->modifiers()));
    if (kind == winapi::MouseKind::Move) {
      HCURSOR c = winapi::Find(hwnd_) ? winapi::CursorAt(hwnd_, at.x(), at.y()) : nullptr;
      if (c != shownCursor_) {
        shownCursor_ = c;
        if (c) setCursor(CursorOf(c));
        else unsetCursor();
      }
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, winapi::MouseKind::Move); }
  void mousePressEvent(QMouseEvent* e) override { Mouse(e, winapi::MouseKind::Down); }
  void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, winapi::MouseKind::Up); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Mouse(e, winapi::MouseKind::DoubleClick); }

  void Key(QKeyEvent* e, bool down) {
    // A character beyond ASCII reaches the program as its UTF-8 bytes, one
    // WM_CHAR each, as the system encodes names.
    std::string text = ToProgram(e->text());
    // Delete gives no character on the system the programs were made for.
    if (text == "\x7f") text.clear();
    const Qt::KeyboardModifiers m = e->modifiers();
    winapi::OnKey(hwnd_, VirtualKeyOf(e), down, m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier,
                  e->isAutoRepeat(), text);
  }
  void keyPressEvent(QKeyEvent* e) override { Key(e, true); }
  void keyReleaseEvent(QKeyEvent* e) override { Key(e, false); }
  // Tab reaches the program like any other key.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  HWND hwnd_;
  int& deliveries_;
  HCURSOR shownCursor_ = nullptr;
};

class NativeWindow : public QWidget {
 public:
  explicit NativeWindow(HWND hwnd) : hwnd_(hwnd) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_ = new ClientView(hwnd, deliveries_);
    layout->addWidget(view_);
    setFocusProxy(view_);
  }

  ClientView* view() const { return view_; }
  HWND hwnd() const { return hwnd_; }
  QMenuBar* bar() const { return bar_; }

  // Whether an event of the desktop is being handled on the window now.
  bool Busy() const { return deliveries_ > 0; }

  // The old bar goes at once: menu input reaches the layer only as posted
  // messages, so no handler of the bar is running when the layer changes
  // the menu.
  void SetBar(QMenuBar* bar) {
    if (bar_) {
      layout()->setMenuBar(nullptr);
      delete bar_;
    }
    bar_ = bar;
    if (bar_) layout()->setMenuBar(bar_);
  }

  // The actions of menu items, to refresh one item's state.
  std::map<std::pair<std::uintptr_t, UINT>, QPointer<QAction>> actions;

  // Drawing marks what changed pixel by pixel; the desktop gets one
  // repaint of the bounding rectangle per turn of the event loop, which is
  // far cheaper than a region of thousands of single pixels.
  void MarkDirty(const QRect& r) {
    const bool first = dirty_.isEmpty();
    dirty_ = dirty_.united(r);
    if (!first) return;
    QMetaObject::invokeMethod(
        view_,
        [this] {
          view_->update(dirty_);
          dirty_ = QRect();
        },
        Qt::QueuedConnection);
  }
  // Shows what changed now, without waiting for the event loop (a text set
  // in the middle of a long handler).
  void FlushDirty() {
    if (dirty_.isEmpty() || !isVisible()) return;
    view_->repaint(dirty_);
    dirty_ = QRect();
  }

 protected:
  bool event(QEvent* e) override {
    Delivery d(deliveries_);
    return QWidget::event(e);
  }
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    winapi::OnNativeCloseRequested(hwnd_);
  }
  void moveEvent(QMoveEvent*) override { winapi::OnNativeMoved(hwnd_, x(), y()); }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange) winapi::OnNativeActivated(hwnd_, isActiveWindow());
    if (e->type() == QEvent::WindowStateChange) {
      const Qt::WindowStates s = windowState();
      winapi::OnNativeStateChanged(hwnd_, (s & Qt::WindowMinimized)   ? winapi::ShowState::Minimized
                                          : (s & Qt::WindowMaximized) ? winapi::ShowState::Maximized
                                                                      : winapi::ShowState::Normal);
    }
    QWidget::changeEvent(e);
  }

 private:
  HWND hwnd_;
  int deliveries_ = 0;
  ClientView* view_;
  QMenuBar* bar_ = nullptr;
  QRect dirty_;
};

NativeWindow* Native(const winapi::WindowRecord& w) { return static_cast<NativeWindow*>(w.native); }

QString MenuText(const std::string& text) { return FromProgram(text); }

void ApplyItemState(QAction* a, const winapi::MenuItem& item) {
  a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
  const bool checked = (item.flags & MF_CHECKED) != 0;
  a->setCheckable(checked);
  a->setChecked(checked);
}

void FillMenu(NativeWindow* nw, QMenu* menu, HMENU handle) {
  winapi::MenuRecord* m = winapi::FindMenu(handle);
  if (!m) return;
  for (UINT i = 0; i < m->items.size(); ++i) {
    const winapi::MenuItem& item = m->items[i];
    if (item.flags & MF_SEPARATOR) {
      menu->addSeparator();
      continue;
    }
    QAction* a;
    if (item.popup) {
      QMenu* sub = menu->addMenu(MenuText(item.text));
      FillMenu(nw, sub, item.popup);
      a = sub->menuAction();
      a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    } else {
      a = menu->addAction(MenuText(item.text));
      ApplyItemState(a, item);
      const HWND hwnd = nw->hwnd();
      const UINT id = item.id;
      QObject::connect(a, &QAction::triggered, a, [hwnd, id, handle, i, a] {
        // The menu keeps the check marks; the action shows them.
        if (winapi::MenuRecord* rec = winapi::FindMenu(handle); rec && i < rec->items.size())
          ApplyItemState(a, rec->items[i]);
        winapi::OnMenuCommand(hwnd, id);
      });
    }
    nw->actions[{reinterpret_cast<std::uintptr_t>(handle), i}] = a;
  }
}

std::vector<NativeWindow*> g_natives;
// Windows the layer destroyed while the desktop was delivering an event to
// them: deleted once that delivery is over.
std::vector<NativeWindow*> g_retired;
QTimer* g_wake = nullptr;

// The widget, its backing image and its desktop window go with the layer's
// window.  (Qt's deleteLater would wait for an event loop of Qt's own, and
// the layer runs none: it only asks Qt to process events.)
void Delete(NativeWindow* nw) {
  if (nw->Busy()) g_retired.push_back(nw);
  else delete nw;
}

void DeleteRetired() {
  std::vector<NativeWindow*> waiting;
  waiting.swap(g_retired);
  for (NativeWindow* nw : waiting) Delete(nw);
}

}  // namespace

QWidget* NativeWidgetOf(HWND hwnd) {
  const winapi::WindowRecord* w = winapi::Find(winapi::TopLevelOf(hwnd));
  return w ? Native(*w) : nullptr;
}

QWidget* ClientWidgetOf(HWND top) {
  const winapi::WindowRecord* w = winapi::Find(top);
  return w && Native(*w) ? Native(*w)->view() : nullptr;
}

QMenuBar* MenuBarOf(HWND top) {
  const winapi::WindowRecord* w = winapi::Find(top);
  return w && Native(*w) ? Native(*w)->bar() : nullptr;
}

}  // namespace platform::qt

namespace platform::backend {

using qt::NativeWindow;

void CreateNative(winapi::WindowRecord& w) {
  if (!QApplication::instance()) return;
  QWidget* owner = qt::NativeWidgetOf(w.parent);
  auto* nw = new NativeWindow(w.handle);
  // A dialog frame is a dialog of the desktop: fixed in size, with a close
  // box only when it has a system menu.
  const bool dialogFrame = !(w.style & WS_THICKFRAME) && ((w.style & DS_MODALFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME));
  Qt::WindowFlags flags = dialogFrame ? Qt::WindowFlags(Qt::Dialog) : Qt::WindowFlags(Qt::Window);
  if (dialogFrame) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (w.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  nw->setWindowFlags(flags);
  if (owner) {
    // An owned popup stays above its owner as the desktop's transient window,
    // never as a child widget of it: a child widget is disabled with its
    // owner, and the modal rules disable the owner while a dialog is up.
    nw->winId();
    owner->winId();
    if (nw->windowHandle() && owner->windowHandle()) nw->windowHandle()->setTransientParent(owner->windowHandle());
  }
  nw->setAttribute(Qt::WA_DeleteOnClose, false);
  w.native = nw;
  qt::g_natives.push_back(nw);
  qt::StartPublishingLayouts();
  SetNativeTitle(w);
  SetNativeIcon(w);
  if (w.menu) SetNativeMenu(w);
  SetNativeGeometry(w);
}

void DestroyNative(winapi::WindowRecord& w) {
  NativeWindow* nw = qt::Native(w);
  if (!nw) return;
  w.native = nullptr;
  qt::g_natives.erase(std::remove(qt::g_natives.begin(), qt::g_natives.end(), nw), qt::g_natives.end());
  nw->hide();
  qt::Delete(nw);
}

void ShowNative(winapi::WindowRecord& w, bool show, winapi::ShowState state) {
  NativeWindow* nw = qt::Native(w);
  if (!nw) return;
  if (!show) {
    nw->hide();
    return;
  }
  switch (state) {
    case winapi::ShowState::Minimized: nw->showMinimized(); break;
    case winapi::ShowState::Maximized: nw->showMaximized(); break;
    case winapi::ShowState::Normal:
      if (nw->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) nw->showNormal();
      else nw->show();
      break;
  }
}

void SetNativeGeometry(winapi::WindowRecord& w) {
  NativeWindow* nw = qt::Native(w);
  if (!nw) return;
  const RECT c = winapi::ClientArea(w);
  const int barHeight = nw->bar() ? nw->bar()->sizeHint().height() : 0;
  nw->view()->setMinimumSize(0, 0);
  if (nw->windowFlags() & Qt::CustomizeWindowHint) nw->setFixedSize(c.right - c.left, (c.bottom - c.top) + barHeight);
  else nw->resize(c.right - c.left, (c.bottom - c.top) + barHeight);
  if (w.state == winapi::ShowState::Normal && (nw->x() != w.rect.left || nw->y() != w.rect.top))
    nw->move(w.rect.left, w.rect.top);
}

void SetNativeTitle(winapi::WindowRecord& w) {
  if (NativeWindow* nw = qt::Native(w)) nw->setWindowTitle(qt::FromProgram(w.text));
}

void SetNativeIcon(winapi::WindowRecord& w) {
  NativeWindow* nw = qt::Native(w);
  if (!nw || !w.cls) return;
  if (const QImage* icon = qt::IconImage(w.cls->wc.hIcon)) nw->setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
}

void SetNativeEnabled(winapi::WindowRecord& w) {
  if (NativeWindow* nw = qt::Native(w)) nw->setEnabled(w.enabled);
}

bool ActivateNative(winapi::WindowRecord& w) {
  NativeWindow* nw = qt::Native(w);
  if (!nw || !nw->isVisible()) return false;
  nw->raise();
  nw->activateWindow();
  return true;
}

void SetNativeMenu(winapi::WindowRecord& w) {
  NativeWindow* nw = qt::Native(w);
  if (!nw) return;
  nw->actions.clear();
  winapi::MenuRecord* m = winapi::FindMenu(w.menu);
  if (!m) {
    nw->SetBar(nullptr);
    SetNativeGeometry(w);
    return;
  }
  auto* bar = new QMenuBar;
  bar->setNativeMenuBar(false);
  QMenuBar* right = nullptr;
  for (UINT i = 0; i < m->items.size(); ++i) {
    const winapi::MenuItem& item = m->items[i];
    QMenuBar* target = bar;
    if (item.flags & MF_HELP) {
      // The help menu sits at the right end of the bar.
      if (!right) {
        right = new QMenuBar(bar);
        right->setNativeMenuBar(false);
        bar->setCornerWidget(right, Qt::TopRightCorner);
      }
      target = right;
    }
    if (item.flags & MF_SEPARATOR) continue;
    QAction* a;
    if (item.popup) {
      QMenu* sub = target->addMenu(qt::MenuText(item.text));
      qt::FillMenu(nw, sub, item.popup);
      a = sub->menuAction();
      a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    } else {
      a = target->addAction(qt::MenuText(item.text));
      a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
      const HWND hwnd = w.handle;
      const UINT id = item.id;
      QObject::connect(a, &QAction::triggered, a, [hwnd, id] { winapi::OnMenuCommand(hwnd, id); });
    }
    nw->actions[{reinterpret_cast<std::uintptr_t>(w.menu), i}] = a;
  }
  nw->SetBar(bar);
  SetNativeGeometry(w);
}

void UpdateNativeMenuItem(HMENU menu, UINT index) {
  winapi::MenuRecord* m = winapi::FindMenu(menu);
  if (!m || index >= m->items.size()) return;
  for (qt::NativeWindow* nw : qt::g_natives) {
    auto it = nw->actions.find({reinterpret_cast<std::uintptr_t>(menu), index});
    if (it == nw->actions.end() || !it->second) continue;
    const winapi::MenuItem& item = m->items[index];
    if (item.popup) it->second->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    else qt::ApplyItemState(it->second, item);
  }
}

void FlushNative(winapi::WindowRecord& top) {
  if (NativeWindow* nw = qt::Native(top)) nw->FlushDirty();
}

void InvalidateNative(winapi::WindowRecord& top, const RECT& r) {
  if (NativeWindow* nw = qt::Native(top)) nw->MarkDirty(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void ProcessEvents(bool wait, int timeoutMs) {
  if (!QCoreApplication::instance()) return;
  if (!wait) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qt::DeleteRetired();
    return;
  }
  if (timeoutMs >= 0) {
    if (!qt::g_wake) {
      qt::g_wake = new QTimer(QCoreApplication::instance());
      qt::g_wake->setSingleShot(true);
      qt::g_wake->setTimerType(Qt::PreciseTimer);
    }
    qt::g_wake->start(timeoutMs);
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  if (timeoutMs >= 0 && qt::g_wake) qt::g_wake->stop();
  qt::DeleteRetired();
}

SIZE ScreenSize() {
  if (!QGuiApplication::instance()) return {1024, 768};
  const QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return {1024, 768};
  return {s->size().width(), s->size().height()};
}

}  // namespace platform::backend

std::size_t platform::winapi::DesktopWidgets() {
  return QApplication::instance() ? std::size_t(QApplication::allWidgets().size()) : 0;
}

namespace platform::backend {

void SendNativeMouse(HWND top, int x, int y, winapi::MouseKind kind, winapi::MouseButton button) {
  const winapi::WindowRecord* w = winapi::Find(top);
  qt::NativeWindow* nw = w ? qt::Native(*w) : nullptr;
  if (!nw) return;
  const Qt::MouseButton b = button == winapi::MouseButton::Left     ? Qt::LeftButton
                            : button == winapi::MouseButton::Right  ? Qt::RightButton
                            : button == winapi::MouseButton::Middle ? Qt::MiddleButton
                                                                    : Qt::NoButton;
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButtons held = Qt::NoButton;
  switch (kind) {
    case winapi::MouseKind::Move: type = QEvent::MouseMove; break;
    case winapi::MouseKind::Down:
      type = QEvent::MouseButtonPress;
      held = b;
      break;
    case winapi::MouseKind::Up: type = QEvent::MouseButtonRelease; break;
    case winapi::MouseKind::DoubleClick:
      type = QEvent::MouseButtonDblClick;
      held = b;
      break;
  }
  const QPointF local(x, y);
  QMouseEvent e(type, local, nw->view()->mapToGlobal(local), kind == winapi::MouseKind::Move ? Qt::NoButton : b, held,
                Qt::NoModifier);
  QCoreApplication::sendEvent(nw->view(), &e);
}

bool TriggerNativeMenuItem(HWND top, UINT id) {
  const winapi::WindowRecord* w = winapi::Find(top);
  qt::NativeWindow* nw = w ? qt::Native(*w) : nullptr;
  if (!nw) return false;
  for (auto& [key, action] : nw->actions) {
    winapi::MenuRecord* m = winapi::FindMenu(reinterpret_cast<HMENU>(key.first));
    if (!m || key.second >= m->items.size() || !action) continue;
    const winapi::MenuItem& item = m->items[key.second];
    if (item.popup || (item.flags & MF_SEPARATOR) || item.id != id) continue;
    action->trigger();
    return true;
  }
  return false;
}

}  // namespace platform::backend
