// The file dialog on the desktop: the class library's open and save-as
// templates (file name edit, directory text, file list, directory list, OK
// and Cancel) over platform::FileDialogState, and TFileDialog::Execute.
#include <QApplication>
#include <QFile>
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

// Host names are bytes in the file system's encoding.
QString FromHost(const std::string& s) { return QFile::decodeName(QByteArray(s.data(), qsizetype(s.size()))); }
std::string ToHost(const QString& s) { return QFile::encodeName(s).toStdString(); }

class FileDialogWidget : public QDialog {
 public:
  FileDialogWidget(const platform::FileDialogRequest& request, std::size_t maxPath)
      : state_(request.filePattern, request.defaultExtension, maxPath) {
    setWindowTitle(platform::qt::FromProgram(request.caption));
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

    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { name_->setText(item->text()); });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      name_->setText(item->text());
      accept();
    });
    connect(folders_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OpenFolderEntry(item->text()); });
    Refresh();
  }

  // OK: what the typed text asks for; the dialog closes only on a choice.
  void accept() override {
    if (Show(state_.Submit(ToHost(name_->text()))) == platform::FileDialogState::Outcome::Chosen) QDialog::accept();
  }

  void OpenFolderEntry(const QString& entry) { Show(state_.OpenFolderEntry(ToHost(entry))); }

  const platform::FileDialogState& State() const { return state_; }
  QLineEdit& Name() { return *name_; }
  QListWidget& Files() { return *files_; }
  QListWidget& Folders() { return *folders_; }
  QString Problem() const { return problem_->text(); }

 private:
  platform::FileDialogState::Outcome Show(platform::FileDialogState::Outcome outcome) {
    switch (outcome) {
      case platform::FileDialogState::Outcome::Chosen:
        break;
      case platform::FileDialogState::Outcome::Moved:
        Refresh();
        break;
      case platform::FileDialogState::Outcome::Refused:
        problem_->setText(FromHost(state_.Problem()));
        name_->setFocus();
        name_->selectAll();
        break;
    }
    return outcome;
  }

  void Refresh() {
    name_->setText(FromHost(state_.NameText()));
    name_->selectAll();
    folder_->setText(FromHost(state_.FolderText()));
    folder_->setToolTip(folder_->text());
    files_->clear();
    for (const std::string& f : state_.Files()) files_->addItem(FromHost(f));
    folders_->clear();
    for (const std::string& f : state_.Folders()) folders_->addItem(FromHost(f));
    problem_->clear();
  }

  platform::FileDialogState state_;
  QLineEdit* name_;
  QLabel* folder_;
  QListWidget* files_;
  QListWidget* folders_;
  QLabel* problem_;
};

QStringList Texts(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

class FileOnScreen : public platform::qt::LayerDialog {
 public:
  explicit FileOnScreen(FileDialogWidget& d) : LayerDialog(d), dialog_(d) {}
  void Describe(platform::testing::ShownLayerDialog& out) const override {
    out.text = ToHost(dialog_.Name().text());
    out.prompt = ToHost(dialog_.Problem());
    out.folder = dialog_.State().FolderText();
    for (const QString& s : Texts(dialog_.Files())) out.list.push_back(ToHost(s));
    for (const QString& s : Texts(dialog_.Folders())) out.folders.push_back(ToHost(s));
    if (QListWidgetItem* item = dialog_.Files().currentItem()) out.selected = ToHost(item->text());
  }
  bool Type(const QString& text) override {
    dialog_.Name().setText(text);
    return true;
  }
  bool Select(const QString& entry) override {
    const QList<QListWidgetItem*> found = dialog_.Files().findItems(entry, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    dialog_.Files().setCurrentItem(found.front());
    emit dialog_.Files().itemClicked(found.front());
    return true;
  }
  bool OpenFolderEntry(const QString& entry) override {
    if (dialog_.Folders().findItems(entry, Qt::MatchExactly).isEmpty()) return false;
    dialog_.OpenFolderEntry(entry);
    return true;
  }

 private:
  FileDialogWidget& dialog_;
};

platform::FileDialogAnswer ShowFileOnScreen(const platform::FileDialogRequest& request, std::size_t maxPath) {
  if (!QApplication::instance()) return {false, {}};
  FileDialogWidget dialog(request, maxPath);
  int result;
  {
    FileOnScreen onScreen(dialog);
    result = platform::qt::RunModal(dialog, request.owner);
  }
  if (result != QDialog::Accepted) return {false, {}};
  return {true, dialog.State().Chosen()};
}

}  // namespace

int TFileDialog::Execute() {
  if (!FilePath || FilePathSize == 0) return IDCANCEL;
  const platform::FileDialogRequest request{Parent ? Parent->HWindow : nullptr, ResourceId == SD_FILESAVE,
                                            Title ? Title : "", std::string(FilePath, strnlen(FilePath, FilePathSize)),
                                            Extension};
  std::optional<platform::FileDialogAnswer> answer;
  if (platform::ModalInterceptor* interceptor = platform::CurrentModalInterceptor())
    answer = interceptor->ShowFileDialog(request);
  if (!answer) answer = ShowFileOnScreen(request, FilePathSize);
  if (!answer->ok || answer->path.size() + 1 > FilePathSize) return IDCANCEL;
  std::memcpy(FilePath, answer->path.data(), answer->path.size());
  FilePath[answer->path.size()] = '\0';
  return IDOK;
}
