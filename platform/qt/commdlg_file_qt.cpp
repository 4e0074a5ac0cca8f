// The file dialog on the desktop: the class library's open and save-as
// templates (file name edit, directory text, file list, directory list, OK
// and Cancel) over platform::FileDialogState, and TFileDialog::Execute.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <optional>

#include "owl/file_dialog.h"
#include "qt/commdlg_qt.h"
#include "winapi/message_box.h"
#include "winapi/modal.h"

namespace {

// Host names are bytes in the system's encoding, UTF-8, shown as the
// layer shows every program text.  A listed name keeps its bytes beside
// its text: one with a byte that is no UTF-8 is still found when chosen.
using platform::qt::FromProgram;
using platform::qt::ToProgram;

// The item shows the name converted with FromProgram and keeps the name's own bytes under
// Qt::UserRole, so NameOf can give back exactly what the program listed even when the shown text
// could not hold every byte.
QListWidgetItem* Entry(const std::string& name) {
  auto* item = new QListWidgetItem(FromProgram(name));
  item->setData(Qt::UserRole, QByteArray(name.data(), qsizetype(name.size())));
  return item;
}

// Gives back the bytes Entry stored under Qt::UserRole; an item made without that data yields an
// empty string.
std::string NameOf(const QListWidgetItem& item) {
  const QByteArray bytes = item.data(Qt::UserRole).toByteArray();
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

class FileDialogWidget : public QDialog {
 public:
  // state_ is built from the request's file pattern, default extension and maxPath before any
  // widget exists. Every child widget has the dialog as its parent, so Qt deletes them with it.
  // The closing Refresh fills the name edit, the folder text and both lists from state_.
  FileDialogWidget(const platform::FileDialogRequest& request, std::size_t maxPath)
      : state_(request.filePattern, request.defaultExtension, maxPath) {
    setObjectName("FileDialog");
    setWindowTitle(FromProgram(request.caption));
    auto* grid = new QGridLayout;
    name_ = new QLineEdit(this);
    folder_ = new QLabel(this);
    files_ = new QListWidget(this);
    folders_ = new QListWidget(this);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    // A long folder never widens the dialog; its whole text is the tip.
    folder_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* nameLabel = new QLabel("File &Name:", this);
    nameLabel->setBuddy(name_);
    auto* filesLabel = new QLabel("&Files:", this);
    filesLabel->setBuddy(files_);
    auto* foldersLabel = new QLabel("&Directories:", this);
    foldersLabel->setBuddy(folders_);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name_, 1, 0);
    grid->addWidget(new QLabel("Directory:", this), 0, 1);
    grid->addWidget(folder_, 1, 1);
    grid->addWidget(filesLabel, 2, 0);
    grid->addWidget(foldersLabel, 2, 1);
    grid->addWidget(files_, 3, 0);
    grid->addWidget(folders_, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(problem_);
    layout->addWidget(platform::qt::OkCancelButtons(*this));
    resize(460, 320);

    // A single click only copies the shown text into the name edit; Typed later maps that text
    // back to the item's bytes. A double click also runs accept, which still goes through Submit
    // and can refuse.
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { name_->setText(item->text()); });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      name_->setText(item->text());
      accept();
    });
    // Folders open only on a double click, by their shown text; OpenFolderEntry maps that text
    // back to the stored bytes.
    connect(folders_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OpenFolderEntry(item->text()); });
    Refresh();
  }

  // OK: what the typed text asks for; the dialog closes only on a choice.
  void accept() override {
    // Show passes Submit's outcome through unchanged. Chosen closes the dialog, Moved reloads the
    // lists and keeps it open, and Refused shows the problem and keeps it open, so only Chosen
    // reaches QDialog::accept.
    if (Show(state_.Submit(Typed())) == platform::FileDialogState::Outcome::Chosen) QDialog::accept();
  }

  void OpenFolderEntry(const QString& entry) {
    // The shown text is looked up among the folder items so their stored bytes are used, and the
    // first item wins when two show the same text. Text matching no item exactly is converted with
    // ToProgram instead.
    const QList<QListWidgetItem*> found = folders_->findItems(entry, Qt::MatchExactly);
    Show(state_.OpenFolderEntry(found.isEmpty() ? ToProgram(entry) : NameOf(*found.front())));
  }

  // The name edit's text as the program gets it: a listed file's own bytes
  // when it shows that file's name.
  std::string Typed() const {
    // When the edit's text equals a listed file's shown text exactly, that file's stored bytes are
    // returned, otherwise the edit's text is converted; with duplicates the first match wins.
    const QList<QListWidgetItem*> found = files_->findItems(name_->text(), Qt::MatchExactly);
    return found.isEmpty() ? ToProgram(name_->text()) : NameOf(*found.front());
  }

  const platform::FileDialogState& State() const { return state_; }
  QLineEdit& Name() { return *name_; }
  QListWidget& Files() { return *files_; }
  QListWidget& Folders() { return *folders_; }
  QString Problem() const { return problem_->text(); }

 private:
  // Chosen leaves the widgets untouched. Moved rebuilds them from state_. Refused puts
  // state_.Problem() under the lists and selects the whole name, so the next keystroke replaces
  // it.
  platform::FileDialogState::Outcome Show(platform::FileDialogState::Outcome outcome) {
    switch (outcome) {
      case platform::FileDialogState::Outcome::Chosen:
        break;
      case platform::FileDialogState::Outcome::Moved:
        Refresh();
        break;
      case platform::FileDialogState::Outcome::Refused:
        problem_->setText(FromProgram(state_.Problem()));
        name_->setFocus();
        name_->selectAll();
        break;
    }
    return outcome;
  }

  // Clearing the problem label here means that a message left by an earlier refusal goes away once
  // the folder changes.
  void Refresh() {
    name_->setText(FromProgram(state_.NameText()));
    name_->selectAll();
    folder_->setText(FromProgram(state_.FolderText()));
    folder_->setToolTip(folder_->text());
    files_->clear();
    for (const std::string& f : state_.Files()) files_->addItem(Entry(f));
    folders_->clear();
    for (const std::string& f : state_.Folders()) folders_->addItem(Entry(f));
    problem_->clear();
  }

  // Declared before the widget pointers and built in the initializer list; the pointers are set in
  // the constructor body and owned by the dialog as their Qt parent.
  platform::FileDialogState state_;
  QLineEdit* name_;
  QLabel* folder_;
  QListWidget* files_;
  QListWidget* folders_;
  QLabel* problem_;
};

// Collects every item's stored bytes, in list order.
std::vector<std::string> Names(const QListWidget& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(NameOf(*list.item(i)));
  return out;
}

// The testing side's handle on a FileDialogWidget. The LayerDialog base registers it on
// construction and removes it on destruction. It holds only a reference, so it must not outlive
// the widget.
class FileOnScreen : public platform::qt::LayerDialog {
 public:
  explicit FileOnScreen(FileDialogWidget& d) : LayerDialog(d), dialog_(d) {}
  // text is what OK would submit, as Typed gives it. The lists and the selection are reported as
  // stored bytes, not as shown text.
  void Describe(platform::testing::ShownLayerDialog& out) const override {
    out.text = dialog_.Typed();
    out.prompt = ToProgram(dialog_.Problem());
    out.folder = dialog_.State().FolderText();
    out.list = Names(dialog_.Files());
    out.folders = Names(dialog_.Folders());
    if (QListWidgetItem* item = dialog_.Files().currentItem()) out.selected = NameOf(*item);
  }
  // Sets the edit's text without submitting it.
  bool Type(const QString& text) override {
    dialog_.Name().setText(text);
    return true;
  }
  // Makes the item current and emits itemClicked, so the same handler as a real click copies its
  // name into the edit. Returns false when no item's text matches exactly.
  bool Select(const QString& entry) override {
    const QList<QListWidgetItem*> found = dialog_.Files().findItems(entry, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    dialog_.Files().setCurrentItem(found.front());
    emit dialog_.Files().itemClicked(found.front());
    return true;
  }
  // A folder that is not listed returns false without touching state_.
  bool OpenFolderEntry(const QString& entry) override {
    if (dialog_.Folders().findItems(entry, Qt::MatchExactly).isEmpty()) return false;
    dialog_.OpenFolderEntry(entry);
    return true;
  }

 private:
  FileDialogWidget& dialog_;
};

platform::FileDialogAnswer ShowFileOnScreen(const platform::FileDialogRequest& request, std::size_t maxPath) {
  // Without a QApplication nothing can be shown, and the answer is a refusal with an empty path.
  if (!QApplication::instance()) return {false, {}};
  FileDialogWidget dialog(request, maxPath);
  int result;
  {
    // onScreen lives only in this block, so it leaves the on-screen list once the loop ends and
    // before the widget it refers to is destroyed.
    FileOnScreen onScreen(dialog);
    result = platform::qt::RunModal(dialog, request.owner);
  }
  if (result != QDialog::Accepted) return {false, {}};
  // Only an accepted dialog gets here, and accept closes it only on Chosen, so Chosen() holds the
  // choice.
  return {true, dialog.State().Chosen()};
}

}  // namespace

int TFileDialog::Execute() {
  // Without a buffer there is nowhere to put a path.
  if (!FilePath || FilePathSize == 0) return IDCANCEL;
  // The owner is the parent's window or null, and SD_FILESAVE selects save-as. A missing title
  // becomes an empty caption. The starting path is the buffer up to its first null, or all
  // FilePathSize bytes when it has none.
  const platform::FileDialogRequest request{Parent ? Parent->HWindow : nullptr, ResourceId == SD_FILESAVE,
                                            Title ? Title : "", std::string(FilePath, strnlen(FilePath, FilePathSize)),
                                            Extension};
  std::optional<platform::FileDialogAnswer> answer;
  // An installed interceptor answers first; only an empty optional from it falls through to the
  // dialog on screen.
  if (platform::ModalInterceptor* interceptor = platform::CurrentModalInterceptor())
    answer = interceptor->ShowFileDialog(request);
  if (!answer) answer = ShowFileOnScreen(request, FilePathSize);
  // The path needs room for its terminating null. With FilePathSize 260, a 259-byte path fits,
  // while a 260-byte one gives IDCANCEL and leaves the buffer as it was.
  if (!answer->ok || answer->path.size() + 1 > FilePathSize) return IDCANCEL;
  std::memcpy(FilePath, answer->path.data(), answer->path.size());
  FilePath[answer->path.size()] = '\0';
  return IDOK;
}
