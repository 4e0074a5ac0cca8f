// The help window: a browser over the help pages embedded in the program.
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "rc/embedded.h"
#include "winapi/dos_paths.h"
#include "winapi/help.h"
#include "winapi/host.h"

namespace {

// Pages live under help:/ so that links between them resolve among the
// embedded files.
constexpr const char* kScheme = "help";

// The page shown for help on help when the program embeds no winhelp page of its own.
const char* const kHelpOnHelp = R"(<html><head><title>How to Use Help</title></head><body>
<h2>How to Use Help</h2>
<p>The help window shows the pages of a program's help.  Words that are
underlined lead to another page: click one to go there.</p>
<p><b>Contents</b> goes back to the first page of the help.
<b>Back</b> returns to the page you saw before.</p>
<p>The window stays open beside the program while you work; close it when you
no longer need it.  Asking the program for help again brings it back.</p>
</body></html>)";

// The text is read as UTF-8 and escaped, so a name holding "<" or "&" shows as written.
QString Escaped(const std::string& text) { return QString::fromUtf8(text.c_str()).toHtmlEscaped(); }

// Only the name is escaped; the kind of thing missing goes in as given, and the callers pass fixed
// words.
QString MissingPage(const std::string& what, const std::string& name) {
  return QStringLiteral("<html><body><h2>Help is not available</h2><p>Cannot find the %1 %2.</p>"
                        "<p>This program has no help pages under that name.</p></body></html>")
      .arg(QString::fromUtf8(what.c_str()), Escaped(name));
}

// Strips every leading slash and looks the rest up under help/, so help:/prog.html finds
// "help/prog.html"; an empty path finds nothing.
const platform::EmbeddedFile* PageFile(const QUrl& url) {
  QString path = url.path();
  while (path.startsWith('/')) path.remove(0, 1);
  if (path.isEmpty()) return nullptr;
  return platform::FindEmbeddedFile(std::string("help/") + path.toStdString());
}

class HelpBrowser : public QTextBrowser {
 public:
  explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Qt opens no link itself: every click goes through Follow.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { Follow(url); });
  }

  void Follow(const QUrl& link) {
    // A relative link resolves against the page shown, so "b.html" clicked on help:/a.html becomes
    // help:/b.html; links of any scheme other than help, web or mail are ignored.
    const QUrl url = source().resolved(link);
    if (url.scheme() == kScheme) {
      setSource(url);
    } else if (url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto") {
      QDesktopServices::openUrl(url);
    }
  }

  // Serves only help: URLs; an HTML page comes back as decoded text, any other resource as raw
  // bytes, and a missing HTML page becomes the report while a missing resource of another kind
  // gives nothing.
  QVariant loadResource(int type, const QUrl& url) override {
    if (url.scheme() != kScheme) return {};
    if (const platform::EmbeddedFile* file = PageFile(url)) {
      const QByteArray bytes(reinterpret_cast<const char*>(file->data), qsizetype(file->size));
      if (type == QTextDocument::HtmlResource) return QString::fromUtf8(bytes);
      return bytes;
    }
    if (type == QTextDocument::HtmlResource) return MissingPage("help page", url.path().toStdString());
    return {};
  }
};

class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    setObjectName("Help");
    setAttribute(Qt::WA_QuitOnClose, false);  // the program ends with its own windows
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    contents_ = new QPushButton(QStringLiteral("&Contents"), this);
    back_ = new QPushButton(QStringLiteral("&Back"), this);
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addStretch();
    browser_ = new HelpBrowser(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(600, 480);
    connect(contents_, &QPushButton::clicked, this, [this] {
      // Contents does nothing when the shown file has no first page.
      if (index_.isValid()) browser_->setSource(index_);
    });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    // Back is enabled exactly while the browser has a page to go back to.
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });
  }

  // The first page of a help file, or the report that it is missing.
  void ShowFile(const std::string& file, bool help_on_help) {
    // The page looked up is the lowercased name given by SplitPath plus ".html" under help:/; help
    // on help always looks for winhelp.
    const std::string stem = help_on_help ? "winhelp" : platform::SplitPath(platform::PlainName(file)).name;
    QString lower = QString::fromUtf8(stem.c_str()).toLower();
    file_name_ = help_on_help ? std::string("winhelp.hlp") : file;
    // History is cleared first, so Back cannot lead into the pages of the file shown before.
    browser_->clearHistory();
    const QUrl page(QStringLiteral("%1:/%2.html").arg(kScheme, lower));
    // An empty name would give the URL help:/.html, so it is reported as missing.
    if (!lower.isEmpty() && PageFile(page)) {
      index_ = page;
      browser_->setSource(page);
    } else if (help_on_help) {
      // No index, so Contents is disabled for the built-in page and for the report.
      index_ = QUrl();
      browser_->setHtml(QString::fromUtf8(kHelpOnHelp));
    } else {
      index_ = QUrl();
      browser_->setHtml(MissingPage("help file", file_name_));
    }
    contents_->setEnabled(index_.isValid());
    back_->setEnabled(false);
    UpdateTitle();
    // Showing, raising and activating also bring back a window that was closed or hidden behind
    // the program.
    show();
    raise();
    activateWindow();
  }

  void UpdateTitle() {
    const QString title = browser_->documentTitle();
    // A page without a title gives "Help - " followed by the file name.
    setWindowTitle(!title.isEmpty() ? title : QStringLiteral("Help - ") + QString::fromUtf8(file_name_.c_str()));
  }

  HelpBrowser* browser() const { return browser_; }

 private:
  HelpBrowser* browser_ = nullptr;
  QPushButton* contents_ = nullptr;
  QPushButton* back_ = nullptr;
  QUrl index_;
  std::string file_name_;
};

// The program's one help window, made on first use.
QPointer<HelpWindow>& Window() {
  // The pointer becomes null if the window is ever deleted; closing only hides it, so later calls
  // reuse the same window.
  static QPointer<HelpWindow> window;
  return window;
}

}  // namespace

BOOL WinHelp(HWND /*window*/, LPCSTR help_file, UINT command, DWORD /*data*/) {
  // HELP_QUIT succeeds without closing the window; only the index and help on help show anything,
  // and only once the toolkit has started.
  if (command == HELP_QUIT) return TRUE;
  if (command != HELP_INDEX && command != HELP_HELPONHELP) return FALSE;
  if (!platform::HostStarted()) return FALSE;
  // Only help on help may come without a file name.
  if (!help_file && command != HELP_HELPONHELP) return FALSE;
  if (!Window()) Window() = new HelpWindow;
  Window()->ShowFile(help_file ? help_file : "", command == HELP_HELPONHELP);
  return TRUE;
}

namespace platform::testing {

// All fields stay at their defaults when no help window has been made.
HelpWindowContents ReadHelpWindow() {
  HelpWindowContents contents;
  HelpWindow* window = Window();
  if (!window) return contents;
  contents.shown = window->isVisible();
  contents.window = window;
  contents.title = window->windowTitle().toStdString();
  contents.text = window->browser()->toPlainText().toStdString();
  return contents;
}

void FollowHelpLink(const std::string& href) {
  // Goes through the same path as a clicked link.
  if (HelpWindow* window = Window()) window->browser()->Follow(QUrl(QString::fromUtf8(href.c_str())));
}

void CloseHelpWindow() {
  if (HelpWindow* window = Window()) window->close();
}

}  // namespace platform::testing
