// Message boxes: through the installed interceptor, else a real box, modal
// to its owner's window, run by the layer's nested message loop so that
// timers and posted messages go on while it is open.  The plain box is the
// desktop's own; the BWCC box is the layer's (bwcc/).
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWindow>

#include "bwcc/bwcc.h"
#include "qt/native_window_qt.h"
#include "qt/text_qt.h"
#include "winapi/message_box.h"
#include "winapi/modal.h"
#include "winapi/ready_signal.h"

namespace {

QMessageBox::StandardButton StandardButtonFor(int id) {
  switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

QMessageBox::Icon IconFor(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int ShowOnScreen(const platform::MessageBoxRequest& request) {
  const platform::MessageBoxButtons buttons = platform::ButtonsOfStyle(request.style);
  if (!QApplication::instance()) return buttons.defaultId;  // nowhere to show it
  QMessageBox box(IconFor(request.style), platform::qt::FromProgram(request.caption),
                  platform::qt::FromProgram(request.text));
  // The text as written: a name holding "<" must not turn it into markup.
  box.setTextFormat(Qt::PlainText);
  // The box belongs to its owner's window on the desktop, but is no child
  // widget of it: disabling the owner must not disable the box.
  if (QWidget* ownerWidget = platform::qt::NativeWidgetOf(request.owner)) {
    box.winId();
    if (box.windowHandle() && ownerWidget->windowHandle())
      box.windowHandle()->setTransientParent(ownerWidget->windowHandle());
  }
  for (int i = 0; i < buttons.count; ++i) {
    QPushButton* b = box.addButton(StandardButtonFor(buttons.ids[i]));
    // The layer's labels: the box presses a button for its letter.
    b->setText(QString::fromLatin1(platform::ButtonLabel(buttons.ids[i])));
    b->setProperty("daxelId", buttons.ids[i]);
    if (buttons.ids[i] == buttons.defaultId) box.setDefaultButton(b);
    if (buttons.ids[i] == buttons.closeId) box.setEscapeButton(b);
  }
  // The owner takes no input while the box is up, as the system does it.
  HWND ownerTop = request.owner ? platform::winapi::TopLevelOf(request.owner) : nullptr;
  const bool reenable = ownerTop && IsWindowEnabled(ownerTop);
  if (reenable) EnableWindow(ownerTop, FALSE);
  bool finished = false;
  QObject::connect(&box, &QMessageBox::finished, [&finished] { finished = true; });
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  platform::RunModalLoop([&finished] { return finished; });
  box.hide();
  if (reenable && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
  if (ownerTop && IsWindow(ownerTop) && IsWindowVisible(ownerTop)) SetActiveWindow(ownerTop);
  QAbstractButton* clicked = box.clickedButton();
  if (!clicked) return buttons.closeId ? buttons.closeId : buttons.defaultId;
  return clicked->property("daxelId").toInt();
}

int Show(platform::MessageBoxKind kind, HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  platform::MessageBoxRequest request{kind, owner, text ? text : "", caption ? caption : "", style};
  // A box shown while the program loads lets its starter go on.
  platform::SignalReadyToStarter();
  if (platform::ModalInterceptor* interceptor = platform::CurrentModalInterceptor())
    return interceptor->ShowMessageBox(request);
  if (kind == platform::MessageBoxKind::Bwcc && QApplication::instance())
    return platform::RunBwccMessageBox(owner, text, caption, style);
  return ShowOnScreen(request);
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return Show(platform::MessageBoxKind::Plain, owner, text, caption, style);
}

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return Show(platform::MessageBoxKind::Bwcc, owner, text, caption, style);
}

namespace platform::backend {

bool PressOpenMessageBoxButton(int id) {
  if (platform::PressBwccMessageBoxButton(id)) return true;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box || !box->isVisible()) continue;
    for (QAbstractButton* b : box->buttons())
      if (b->property("daxelId").toInt() == id) {
        b->click();
        return true;
      }
  }
  return false;
}

}  // namespace platform::backend
