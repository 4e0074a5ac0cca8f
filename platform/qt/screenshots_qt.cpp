// DAXEL_SCREENSHOTS for the windows the desktop draws (the file, input line,
// colour and printer dialogs, the plain message box, the help window): each
// gets its start picture when it first shows and its end picture when it
// closes, numbered with the layer's own top-level windows.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "qt/native_window_qt.h"
#include "winapi/message_loop.h"
#include "winapi/window_records.h"

namespace platform::qt {

namespace {

constexpr char kNumber[] = "daxelPictureNumber";

bool IsLayerWindow(const QWidget& w) {
  for (HWND h : winapi::TopLevelWindows())
    if (NativeWidgetOf(h) == &w) return true;
  return false;
}

// The windows a user reads as windows: no menus, tips or the layer's own
// (whose pictures the layer takes from what they show).
bool Pictured(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return w.isWindow() && (type == Qt::Window || type == Qt::Dialog) && !IsLayerWindow(w);
}

void Save(QWidget& w, const char* moment) {
  const QVariant number = w.property(kNumber);
  if (!number.isValid()) return;
  const QString kind = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
  const std::string path = winapi::ScreenshotPath(kind.toStdString(), number.toInt(), moment);
  if (path.empty()) return;
  // The widget draws itself into the picture, whether or not the screen
  // shows it still: a box that has just hidden keeps every control.
  w.grab().toImage().convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "PNG");
}

class DesktopWindowPictures : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !object->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(object);
    if (!Pictured(*w)) return false;
    if (type == QEvent::Show && !w->property(kNumber).isValid()) {
      w->setProperty(kNumber, winapi::NextTopLevelNumber());
      // Once the events of its showing are through: laid out and painted.
      QTimer::singleShot(0, w, [guard = QPointer<QWidget>(w)] {
        if (guard && guard->isVisible()) Save(*guard, "start");
      });
    } else if (type == QEvent::Hide && !event->spontaneous()) {
      Save(*w, "end");
    }
    return false;
  }
};

}  // namespace

void StartPicturingDesktopWindows() {
  static bool started = false;
  const char* folder = std::getenv("DAXEL_SCREENSHOTS");
  if (started || !folder || !*folder || !qApp) return;
  started = true;
  qApp->installEventFilter(new DesktopWindowPictures(qApp));
}

}  // namespace platform::qt
