// The layer's own dialogs on the desktop: how they run modally in the
// layer's loop, the user's side that tests work, and the input dialog.
#include "qt/commdlg_qt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "owl/input_dialog.h"
#include "qt/native_window_qt.h"
#include "winapi/message_box.h"
#include "winapi/messages.h"
#include "winapi/modal.h"
#include "winapi/window_core.h"

namespace platform::qt {

namespace {
// The layer's dialogs on screen, oldest first.
std::vector<LayerDialog*>& OnScreen() {
  // A function-local static exists from its first use, so registering works no matter which
  // LayerDialog is built first.
  static std::vector<LayerDialog*> dialogs;
  return dialogs;
}
}  // namespace

// Each new dialog goes to the back, and the testing functions always work the newest one.
LayerDialog::LayerDialog(QDialog& dialog) : dialog_(dialog) { OnScreen().push_back(this); }

LayerDialog::~LayerDialog() {
  auto& list = OnScreen();
  // The dialog is removed wherever it stands, so dialogs may close in any order.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The first visible child push button whose daxelId equals id is clicked, and a disabled one makes
// Press fail without clicking. When no button matches, IDOK accepts and IDCANCEL rejects directly,
// and any other id returns false.
bool LayerDialog::Press(int id) {
  for (QPushButton* b : dialog_.findChildren<QPushButton*>())
    if (b->property("daxelId").toInt() == id && b->isVisible()) {
      if (!b->isEnabled()) return false;
      b->click();
      return true;
    }
  if (id == IDOK)
    dialog_.accept();
  else if (id == IDCANCEL)
    dialog_.reject();
  else
    return false;
  return true;
}

void BelongToOwner(QDialog& dialog, HWND owner) {
  // A null owner, or one whose top-level window has no native widget, leaves the dialog as it is.
  HWND top = owner ? winapi::TopLevelOf(owner) : nullptr;
  if (QWidget* ownerWidget = NativeWidgetOf(top)) {
    // A window of its own on the desktop, no child widget of the owner:
    // disabling the owner must not disable the dialog.
    dialog.winId();
    // winId above creates the dialog's native window, so windowHandle is not null when the
    // transient parent is set.
    if (dialog.windowHandle() && ownerWidget->windowHandle())
      dialog.windowHandle()->setTransientParent(ownerWidget->windowHandle());
  }
}

int RunModal(QDialog& dialog, HWND owner) {
  if (!QApplication::instance()) return QDialog::Rejected;
  BelongToOwner(dialog, owner);
  // The owner takes no input while the dialog is up, as the system does it.
  HWND top = owner ? winapi::TopLevelOf(owner) : nullptr;
  // Only an owner that was enabled is disabled, and only that one is re-enabled afterwards, so a
  // window the program had already disabled stays disabled.
  const bool reenable = top && IsWindowEnabled(top);
  if (reenable) EnableWindow(top, FALSE);
  bool finished = false;
  // accept, reject and done all emit finished, which sets the flag the loop polls. The connection
  // is cut right after the loop, while the captured local still exists.
  const QMetaObject::Connection done = QObject::connect(&dialog, &QDialog::finished, [&finished] { finished = true; });
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  // The layer's own nested loop runs here in place of QDialog::exec and returns once finished is
  // true.
  RunModalLoop([&finished] { return finished; });
  QObject::disconnect(done);
  dialog.hide();
  // The owner may have been destroyed while the dialog was up, hence the IsWindow checks before
  // touching it.
  if (reenable && IsWindow(top)) EnableWindow(top, TRUE);
  // The keyboard goes back to the owner.
  if (top && IsWindow(top) && IsWindowVisible(top)) SetActiveWindow(top);
  // Accepted or Rejected, as the closing call set it.
  return dialog.result();
}

// The daxelId properties let Press find these buttons by IDOK and IDCANCEL. OK is the default
// button, so Enter in an edit accepts the dialog.
QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  box->button(QDialogButtonBox::Ok)->setProperty("daxelId", IDOK);
  box->button(QDialogButtonBox::Cancel)->setProperty("daxelId", IDCANCEL);
  box->button(QDialogButtonBox::Ok)->setDefault(true);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return box;
}

}  // namespace platform::qt

// ------------------------------------------------------------ the user's side

namespace platform::testing {

namespace {
// The last registered dialog, or null when none is on screen.
qt::LayerDialog* Newest() { return qt::OnScreen().empty() ? nullptr : qt::OnScreen().back(); }
}  // namespace

// The caption comes from the window title and everything else from the dialog's own Describe; with
// no dialog on screen the result is empty.
std::optional<ShownLayerDialog> LayerDialogOnScreen() {
  qt::LayerDialog* d = Newest();
  if (!d) return std::nullopt;
  ShownLayerDialog shown;
  shown.caption = qt::ToProgram(d->Dialog().windowTitle());
  d->Describe(shown);
  return shown;
}

// This and the functions below return false when no layer dialog is on screen; otherwise the
// newest dialog's override decides, and the base versions return false.
bool TypeIntoLayerDialog(std::string_view text) {
  qt::LayerDialog* d = Newest();
  return d && d->Type(qt::FromProgram(text));
}

bool SelectInLayerDialog(std::string_view entry) {
  qt::LayerDialog* d = Newest();
  return d && d->Select(qt::FromProgram(entry));
}

bool OpenFolderEntryInLayerDialog(std::string_view entry) {
  qt::LayerDialog* d = Newest();
  return d && d->OpenFolderEntry(qt::FromProgram(entry));
}

bool SetColorInLayerDialog(COLORREF color) {
  qt::LayerDialog* d = Newest();
  return d && d->SetColor(color);
}

bool PressLayerDialogButton(int id) {
  qt::LayerDialog* d = Newest();
  return d && d->Press(id);
}

}  // namespace platform::testing

// ------------------------------------------------------------ input dialog

namespace {

// Only what a Latin-1 byte can hold.
class Latin1Validator : public QValidator {
 public:
  using QValidator::QValidator;
  // Text holding any character above 0xFF is Invalid as a whole: "é" (0xE9) is accepted and "€"
  // (0x20AC) is refused.
  State validate(QString& text, int&) const override {
    for (QChar c : text)
      if (c.unicode() > 0xFF) return Invalid;
    return Acceptable;
  }
};

class InputOnScreen : public platform::qt::LayerDialog {
 public:
  InputOnScreen(QDialog& d, QLabel& prompt, QLineEdit& edit) : LayerDialog(d), prompt_(prompt), edit_(edit) {}
  void Describe(platform::testing::ShownLayerDialog& out) const override {
    out.prompt = platform::qt::ToProgram(prompt_.text());
    out.text = platform::qt::ToProgram(edit_.text());
  }
  bool Type(const QString& text) override {
    // As typing would: what the line does not take is lost.
    edit_.clear();
    edit_.insert(text);
    return true;
  }

 private:
  QLabel& prompt_;
  QLineEdit& edit_;
};

platform::InputDialogAnswer ShowInputOnScreen(const platform::InputDialogRequest& request) {
  // Without a QApplication the answer is Cancel with the request's text unchanged.
  if (!QApplication::instance()) return {IDCANCEL, request.text};
  QDialog dialog;
  dialog.setObjectName("InputDialog");
  dialog.setWindowTitle(platform::qt::FromProgram(request.caption));
  auto* layout = new QVBoxLayout(&dialog);
  auto* prompt = new QLabel(platform::qt::FromProgram(request.prompt), &dialog);
  auto* edit = new QLineEdit(&dialog);
  edit->setValidator(new Latin1Validator(edit));
  // One byte of the buffer is kept for the terminating null, and the length is held to 0..32767: a
  // bufferSize of 100 allows 99 characters, and 1 or less allows none.
  edit->setMaxLength(std::clamp(request.bufferSize - 1, 0, 32767));
  edit->setText(platform::qt::FromProgram(request.text));
  edit->selectAll();
  edit->setMinimumWidth(240);
  prompt->setBuddy(edit);
  layout->addWidget(prompt);
  layout->addWidget(edit);
  layout->addWidget(platform::qt::OkCancelButtons(dialog));
  int result;
  {
    // Registered for the run only, so it is off the list before the dialog and its widgets are
    // destroyed.
    InputOnScreen onScreen(dialog, *prompt, *edit);
    result = platform::qt::RunModal(dialog, request.owner);
  }
  // The edit's text is returned even on Cancel; Execute ignores it then.
  return {result == QDialog::Accepted ? IDOK : IDCANCEL, platform::qt::ToProgram(edit->text())};
}

}  // namespace

int TInputDialog::Execute() {
  // A missing or empty buffer gives Cancel without showing anything.
  if (!Buffer || BufferSize <= 0) return IDCANCEL;
  const std::size_t size = std::size_t(BufferSize);
  // The initial text is the buffer up to its first null, or BufferSize bytes when it has none.
  const platform::InputDialogRequest request{Parent ? Parent->HWindow : nullptr, Title ? Title : "", Prompt,
                                             std::string(Buffer, strnlen(Buffer, size)), BufferSize};
  std::optional<platform::InputDialogAnswer> answer;
  if (platform::ModalInterceptor* interceptor = platform::CurrentModalInterceptor())
    answer = interceptor->ShowInputDialog(request);
  if (!answer) answer = ShowInputOnScreen(request);
  if (answer->result != IDOK) return IDCANCEL;
  // The copy is cut to fit with its null: with BufferSize 8 and an answer of "abcdefghij", the
  // buffer gets "abcdefg".
  const std::size_t n = std::min(answer->text.size(), size - 1);
  std::memcpy(Buffer, answer->text.data(), n);
  Buffer[n] = '\0';
  return IDOK;
}
