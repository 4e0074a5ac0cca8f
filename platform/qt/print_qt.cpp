// Print jobs on the desktop: printer selection, the abort dialog, the page
// pictures, and the two places a page goes: a printer of the system's print
// service (through Qt's printing support) or a PDF file written here, which
// keeps every pixel of the page exactly (the toolkit's PDF writer would store
// the picture as JPEG).
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "owl/printer.h"
#include "qt/commdlg_qt.h"
#include "qt/native_window_qt.h"
#include "winapi/dos_paths.h"
#include "winapi/gdi.h"
#include "winapi/message_box.h"
#include "winapi/modal.h"

namespace platform {

namespace {
// The one responder for the whole program, built on first use. TPrinter::Setup asks it before
// anything else, and an empty one lets the question go on to the modal interceptor or the dialog.
PrinterSetupResponder& Responder() {
  static PrinterSetupResponder responder;
  return responder;
}
}  // namespace

// Swaps in the new responder and hands back the one it replaces, so a caller can put the earlier
// one back when done.
PrinterSetupResponder SetPrinterSetupResponder(PrinterSetupResponder responder) {
  PrinterSetupResponder previous = std::move(Responder());
  Responder() = std::move(responder);
  return previous;
}

// Without an application object the list stays empty, so code running without a desktop sees no
// printers. Names come out as UTF-8 through toStdString.
std::vector<std::string> AvailablePrinters() {
  std::vector<std::string> names;
  if (!QApplication::instance()) return names;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
  return names;
}

}  // namespace platform

namespace {

using platform::qt::FromProgram;

// The largest page picture: beyond it the resolution goes down.
constexpr double kMaxPagePixels = 40e6;
// Caps the resolution even when the page is small enough for more pixels. For example, an 8.5 by
// 11 inch area gives floor(sqrt(40e6 / 93.5)) = 654, which this cap brings down to 300.
constexpr int kMaxDotsPerInch = 300;

// ------------------------------------------------------------ printer selection

constexpr const char* kDefaultEntry = "Default printer";
// The two fixed entries are told apart from printer names only by their text. The start selection,
// PdfChosen and Answer all compare against these strings.
constexpr const char* kPdfEntry = "PDF file";

// The printer selection dialog. Its list holds the default entry, every available printer and then
// the PDF entry. The file name field can be edited only while the PDF entry is current.
class PrinterSetupWidget : public QDialog {
 public:
  explicit PrinterSetupWidget(const platform::PrinterSetupRequest& request) {
    setObjectName("PrinterSetup");
    setWindowTitle(FromProgram(request.caption));
    list_ = new QListWidget(this);
    file_ = new QLineEdit(this);
    problem_ = new QLabel(this);
    auto* listLabel = new QLabel("&Printer:", this);
    listLabel->setBuddy(list_);
    auto* fileLabel = new QLabel("&File name:", this);
    fileLabel->setBuddy(file_);
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    auto* defaultLabel = new QLabel(
        defaultName.isEmpty() ? QString("No default printer is set up.") : "Default printer: " + defaultName, this);

    list_->addItem(kDefaultEntry);
    for (const std::string& name : platform::AvailablePrinters()) list_->addItem(QString::fromStdString(name));
    list_->addItem(kPdfEntry);
    // A stored output file wins over a stored printer name. A printer that is no longer in the
    // list falls back to the first item, the default entry.
    QString start = kDefaultEntry;
    if (!request.outputFile.empty())
      start = kPdfEntry;
    else if (!request.printer.empty())
      start = QString::fromStdString(request.printer);
    const QList<QListWidgetItem*> found = list_->findItems(start, Qt::MatchExactly);
    list_->setCurrentItem(found.isEmpty() ? list_->item(0) : found.front());
    // The field is filled even when a printer is chosen, so switching to the PDF entry shows the
    // earlier file name. The name is decoded with the local file name encoding, as Answer encodes
    // it.
    file_->setText(QFile::decodeName(request.outputFile.c_str()));

    auto* grid = new QGridLayout;
    grid->addWidget(listLabel, 0, 0, 1, 2);
    grid->addWidget(list_, 1, 0, 1, 2);
    grid->addWidget(defaultLabel, 2, 0, 1, 2);
    grid->addWidget(fileLabel, 3, 0);
    grid->addWidget(file_, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(problem_);
    layout->addWidget(platform::qt::OkCancelButtons(*this));
    // UpdateFile runs once after the connection so the field's enabled state matches the starting
    // selection.
    connect(list_, &QListWidget::currentItemChanged, this, [this] { UpdateFile(); });
    UpdateFile();
  }

  // Keeps the dialog open when the PDF entry is chosen with a blank name. A name made only of
  // spaces counts as blank because of the trim. The problem label explains the refusal.
  void accept() override {
    if (PdfChosen() && file_->text().trimmed().isEmpty()) {
      problem_->setText("Type the name of the PDF file.");
      file_->setFocus();
      return;
    }
    QDialog::accept();
  }

  // Only one of printer and outputFile is ever set. The default entry leaves both empty, and so
  // does having no current item, which is also read as the default.
  platform::PrinterSetupAnswer Answer() const {
    platform::PrinterSetupAnswer answer{true, {}, {}};
    const QString entry = list_->currentItem() ? list_->currentItem()->text() : QString(kDefaultEntry);
    if (entry == kPdfEntry)
      answer.outputFile = QFile::encodeName(file_->text().trimmed()).toStdString();
    else if (entry != kDefaultEntry)
      answer.printer = entry.toStdString();
    return answer;
  }

  QListWidget& List() { return *list_; }
  QLineEdit& File() { return *file_; }

 private:
  bool PdfChosen() const { return list_->currentItem() && list_->currentItem()->text() == kPdfEntry; }
  void UpdateFile() { file_->setEnabled(PdfChosen()); }

  QListWidget* list_;
  QLineEdit* file_;
  QLabel* problem_;
};

// Exposes the setup dialog's field text, entries and selection through Describe, and lets Type and
// Select change them. It holds a reference, so it must be gone before the dialog is.
class SetupOnScreen : public platform::qt::LayerDialog {
 public:
  explicit SetupOnScreen(PrinterSetupWidget& d) : LayerDialog(d), dialog_(d) {}
  void Describe(platform::testing::ShownLayerDialog& out) const override {
    out.text = QFile::encodeName(dialog_.File().text()).toStdString();
    for (int i = 0; i < dialog_.List().count(); ++i) out.list.push_back(dialog_.List().item(i)->text().toStdString());
    if (QListWidgetItem* item = dialog_.List().currentItem()) out.selected = item->text().toStdString();
  }
  // Refuses while a printer entry is selected, because the field is disabled then.
  bool Type(const QString& text) override {
    if (!dialog_.File().isEnabled()) return false;
    dialog_.File().setText(text);
    return true;
  }
  // Needs an exact, case-sensitive match of the entry text, and returns false when nothing
  // matches.
  bool Select(const QString& entry) override {
    const QList<QListWidgetItem*> found = dialog_.List().findItems(entry, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    dialog_.List().setCurrentItem(found.front());
    return true;
  }

 private:
  PrinterSetupWidget& dialog_;
};

// ------------------------------------------------------------ abort dialog

// Modeless: the job goes on while it is up, and Cancel only marks the job
// for stopping at its next look.
class AbortWidget : public QDialog {
 public:
  // The Cancel button and QDialog's Escape handling both reach reject. Reject is overridden, so
  // neither closes the dialog; Print hides it when the job ends.
  AbortWidget(const std::string& title, const std::string& destination) {
    setObjectName("PrintAbort");
    setWindowTitle("Print");
    message_ = new QLabel("Printing \"" + FromProgram(title) + "\"\n" + FromProgram(destination), this);
    message_->setAlignment(Qt::AlignCenter);
    setMinimumWidth(260);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setProperty("daxelId", IDCANCEL);
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(cancel, 0, Qt::AlignCenter);
  }
  // Only sets the flag. The job loop reads it through Cancelled between dispatches.
  void reject() override { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }
  QString Message() const { return message_->text(); }

 private:
  QLabel* message_;
  bool cancelled_ = false;
};

// Reports the dialog's message as the prompt, and nothing else.
class AbortOnScreen : public platform::qt::LayerDialog {
 public:
  explicit AbortOnScreen(AbortWidget& d) : LayerDialog(d), dialog_(d) {}
  void Describe(platform::testing::ShownLayerDialog& out) const override {
    out.prompt = platform::qt::ToProgram(dialog_.Message());
  }

 private:
  AbortWidget& dialog_;
};

// Between pages every window's messages are dispatched, as a job's abort
// procedure does; a WM_QUIT stays for the main loop.
void DispatchPending() {
  // Drains the queue for every window, not only the abort dialog, so the parent and other windows
  // keep repainting while pages are made.
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // The quit message is posted again so the main loop still receives it. Dispatching stops
      // here, leaving any later messages queued.
      PostQuitMessage(int(m.wParam));
      break;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// ------------------------------------------------------------ where pages go

class PageSink {
 public:
  virtual ~PageSink() = default;
  // The printable area, in inches.
  virtual QSizeF PrintableInches() const = 0;
  // Opens the job with the first page, adds the later ones; false on failure.
  virtual bool AddPage(const platform::Surface& page, int dotsPerInch) = 0;
  // Ends the job; false when it did not go out.
  virtual bool Finish() = 0;
  // Stops the job; nothing goes out.
  virtual void Abandon() = 0;
  int error = SP_ERROR;  // the SP_* of a failure
  std::string detail;    // and its words
};

// Wraps the surface's pixels without copying. It reads rows width * 4 bytes apart starting at
// Row(0). Format_RGB32 ignores the top byte, and red sits in bits 16 to 23, as PdfSink also reads
// it.
QImage ImageOfPage(const platform::Surface& page) {
  return QImage(reinterpret_cast<const uchar*>(page.Row(0)), page.width(), page.height(), qsizetype(page.width()) * 4,
                QImage::Format_RGB32);
}

class PrinterSink : public PageSink {
 public:
  // setFullPage(false) puts the painter's origin at the printable area. That matches
  // PrintableInches, which uses the layout's paint rectangle.
  PrinterSink(const QPrinterInfo& info, const std::string& title) : printer_(info, QPrinter::HighResolution) {
    printer_.setDocName(FromProgram(title));
    printer_.setFullPage(false);
    name_ = info.printerName().toStdString();
  }
  QSizeF PrintableInches() const override { return printer_.pageLayout().paintRect(QPageLayout::Inch).size(); }
  // The painter begins on the first page, and later pages call newPage. The picture is stretched
  // over the printer's device size, so the dots per inch argument is not needed here. Smoothing is
  // off, so pixels are scaled without blending.
  bool AddPage(const platform::Surface& page, int) override {
    if (!begun_) {
      if (!painter_.begin(&printer_)) return Fail("the printer " + name_ + " does not take jobs");
      begun_ = true;
    } else if (!printer_.newPage()) {
      return Fail("the printer " + name_ + " stopped taking the job");
    }
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.drawImage(QRect(0, 0, printer_.width(), printer_.height()), ImageOfPage(page));
    return true;
  }
  // Ending the painter sends the job. A state of Aborted maps to SP_APPABORT, and Error maps to
  // SP_ERROR with a detail.
  bool Finish() override {
    if (begun_) painter_.end();
    begun_ = false;
    if (printer_.printerState() == QPrinter::Aborted) {
      error = SP_APPABORT;
      return false;
    }
    if (printer_.printerState() == QPrinter::Error) return Fail("the printer " + name_ + " reported an error");
    return true;
  }
  // Aborts before ending the painter, so the end does not send the pages already drawn.
  void Abandon() override {
    if (!begun_) return;
    printer_.abort();
    painter_.end();
    begun_ = false;
  }

 private:
  bool Fail(std::string why) {
    error = SP_ERROR;
    detail = std::move(why);
    return false;
  }
  QPrinter printer_;
  QPainter painter_;
  std::string name_;
  bool begun_ = false;
};

// A PDF file of page pictures: each page one RGB image, deflated, filling
// the page.  Written beside its place and moved there when complete.
class PdfSink : public PageSink {
 public:
  // The host path is the one opened for writing. The shown path appears only in messages.
  PdfSink(const std::string& hostPath, const std::string& shownPath, const std::string& title)
      : file_(QFile::decodeName(hostPath.c_str())), shown_(shownPath), title_(title) {
    // The page size follows the system locale: Letter for US measurement, A4 otherwise. The whole
    // page is the printable area, e.g. A4 is 210 by 297 mm, which is 8.268 by 11.693 inches.
    const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    // Millimetres are exact for both sizes; inches come rounded.
    pageInches_ = QPageSize(us ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Millimeter) / 25.4;
  }
  QSizeF PrintableInches() const override { return pageInches_; }

  bool AddPage(const platform::Surface& page, int) override {
    if (!opened_) {
      if (!file_.open(QIODevice::WriteOnly)) return Fail(SP_ERROR, "the file " + shown_ + " cannot be written");
      opened_ = true;
      // The header is written once, when the first page opens the file.
      Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    }
    // Step 1: the picture as RGB bytes, deflated (qCompress puts a 4-byte
    // length before the zlib stream).
    QByteArray rgb;
    // The size is widened to qsizetype before multiplying. Each pixel becomes three bytes in red,
    // green, blue order.
    rgb.resize(qsizetype(page.width()) * page.height() * 3);
    char* out = rgb.data();
    for (int y = 0; y < page.height(); ++y) {
      const std::uint32_t* row = page.Row(y);
      for (int x = 0; x < page.width(); ++x) {
        *out++ = char((row[x] >> 16) & 0xFF);
        *out++ = char((row[x] >> 8) & 0xFF);
        *out++ = char(row[x] & 0xFF);
      }
    }
    // Level 1 favours speed over size. The RGB copy is freed at once, so the raw picture and the
    // compressed one are not both kept longer than needed.
    QByteArray deflated = qCompress(rgb, 1);
    rgb.clear();
    // A result shorter than the 4-byte length prefix is treated as an allocation failure. Removing
    // the prefix leaves the bare zlib stream that FlateDecode expects.
    if (deflated.size() < 4) return Fail(SP_OUTOFMEMORY, "");
    deflated.remove(0, 4);

    // Step 2: the page, its content and its picture.
    const int first = 4 + 3 * int(pageObjects_.size());
    pageObjects_.push_back(first);
    const QByteArray w = Points(pageInches_.width());
    const QByteArray h = Points(pageInches_.height());
    Object(first, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h + "] /Resources << /XObject << /Im0 " +
                      QByteArray::number(first + 2) + " 0 R >> >> /Contents " + QByteArray::number(first + 1) +
                      " 0 R >>");
    // The cm matrix scales the image's unit square to the full media box, so the picture fills the
    // page whatever its pixel size.
    const QByteArray content = "q\n" + w + " 0 0 " + h + " 0 0 cm\n/Im0 Do\nQ\n";
    Object(first + 1, "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
    // Length counts only the compressed bytes. The newline before endstream falls outside it.
    Object(first + 2, "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(page.width()) + " /Height " +
                          QByteArray::number(page.height()) +
                          " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                          QByteArray::number(deflated.size()) + " >>\nstream\n" + deflated + "\nendstream");
    // Reports any short write from this page or an earlier one as SP_OUTOFDISK.
    return Check();
  }

  // The catalog, page tree and info are written last, after the pages, so their offsets are
  // recorded then. Each xref entry is exactly 20 bytes. With one page, count is 7 and the table
  // lists objects 1 to 6 after the free entry 0.
  bool Finish() override {
    if (!opened_) return Fail(SP_ERROR, "the job has no page");
    QByteArray kids;
    for (int p : pageObjects_) kids += QByteArray::number(p) + " 0 R ";
    Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    Object(2,
           "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qsizetype(pageObjects_.size())) + " >>");
    Object(3, "<< /Title " + PdfText(title_) + " /Producer (Daxel) >>");
    // startxref points at the table's first byte, which is the running byte count before the table
    // is written.
    const qint64 xref = written_;
    const int count = 4 + 3 * int(pageObjects_.size());
    QByteArray table = "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
    for (int n = 1; n < count; ++n) table += QByteArray::number(offsets_[n]).rightJustified(10, '0') + " 00000 n \n";
    Write(table + "trailer\n<< /Size " + QByteArray::number(count) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
          QByteArray::number(xref) + "\n%%EOF\n");
    // On failure here opened_ stays true, so a later Abandon discards the temporary file.
    // QSaveFile replaces the target only on commit.
    if (!Check()) return false;
    if (!file_.commit()) return Fail(SP_OUTOFDISK, "the file " + shown_ + " could not be completed");
    opened_ = false;
    return true;
  }

  // Discards the temporary file; any earlier file at the target stays as it was.
  void Abandon() override {
    if (opened_) file_.cancelWriting();
    opened_ = false;
  }

 private:
  // Converts inches to points at 72 per inch with three decimals, e.g. 8.268 inches becomes
  // 595.276.
  static QByteArray Points(double inches) { return QByteArray::number(inches * 72.0, 'f', 3); }
  // A PDF text string of Latin-1 bytes.
  static QByteArray PdfText(const std::string& s) {
    // Parentheses and backslashes get a backslash. Other bytes outside printable ASCII become
    // three-digit octal escapes, e.g. 0xE9 becomes \351 and a newline becomes \012.
    QByteArray out = "(";
    for (unsigned char c : s) {
      if (c == '(' || c == ')' || c == '\\') {
        out += '\\';
        out += char(c);
      } else if (c < 0x20 || c >= 0x7F) {
        out += '\\' + QByteArray::number(c, 8).rightJustified(3, '0');
      } else {
        out += char(c);
      }
    }
    return out + ")";
  }
  // The counter advances by the intended size even after a short write. The failed flag is sticky
  // and is reported only through Check.
  void Write(const QByteArray& bytes) {
    if (file_.write(bytes) != bytes.size()) failed_ = true;
    written_ += bytes.size();
  }
  // Records the object's byte offset before writing it, and grows the table as needed. Entries
  // never set stay 0.
  void Object(int n, const QByteArray& body) {
    if (offsets_.size() <= std::size_t(n)) offsets_.resize(std::size_t(n) + 1, 0);
    offsets_[std::size_t(n)] = written_;
    Write(QByteArray::number(n) + " 0 obj\n" + body + "\nendobj\n");
  }
  bool Check() { return !failed_ || Fail(SP_OUTOFDISK, "the file " + shown_ + " could not be written"); }
  bool Fail(int code, std::string why) {
    error = code;
    detail = std::move(why);
    return false;
  }

  QSaveFile file_;
  std::string shown_;
  std::string title_;
  QSizeF pageInches_;
  bool opened_ = false;
  bool failed_ = false;
  qint64 written_ = 0;
  std::vector<qint64> offsets_;
  std::vector<int> pageObjects_;
};

// The page picture's resolution for a printable area.
int DotsPerInchFor(QSizeF inches) {
  // The area has a floor of 1e-6 so an empty page cannot divide by zero. For A4, 96.68 square
  // inches gives sqrt(413,736) = 643, which is capped to 300. A 36 by 36 inch area gives 175. The
  // result is at least 1.
  const double area = std::max(inches.width() * inches.height(), 1e-6);
  const double fitting = std::sqrt(kMaxPagePixels / area);
  return std::max(1, int(std::min<double>(kMaxDotsPerInch, std::floor(fitting))));
}

}  // namespace

// ------------------------------------------------------------ TPrinter

void TPrinter::Setup(TWindowsObject* parent) {
  const platform::PrinterSetupRequest request{parent ? parent->HWindow : nullptr, "Select Printer", PrinterName,
                                              OutputFile};
  std::optional<platform::PrinterSetupAnswer> answer;
  // Answers are tried in order: the responder, then the modal interceptor, then the dialog on
  // screen.
  if (platform::Responder()) answer = platform::Responder()(request);
  if (!answer && platform::CurrentModalInterceptor())
    answer = platform::CurrentModalInterceptor()->ShowPrinterSetup(request);
  // Nothing modal shows while the modal door is answered for the user.
  if (!answer && platform::CurrentModalInterceptor()) return;
  if (!answer) {
    // Without an application object, setup returns silently and the settings stay as they were.
    if (!QApplication::instance()) return;
    PrinterSetupWidget dialog(request);
    int result;
    {
      // The adapter lives in its own scope so it ends before the dialog is read and destroyed.
      SetupOnScreen onScreen(dialog);
      result = platform::qt::RunModal(dialog, request.owner);
    }
    if (result != QDialog::Accepted) return;
    answer = dialog.Answer();
  }
  // An answer with ok false leaves both settings untouched.
  if (!answer->ok) return;
  // Both fields are assigned together. Choosing a printer clears the file, choosing the PDF entry
  // clears the printer, and the default entry clears both.
  PrinterName = answer->printer;
  OutputFile = answer->outputFile;
}

// The error fields are reset at the start. A null printout returns FALSE without a report. Every
// later failure goes through ReportError once.
BOOL TPrinter::Print(TWindowsObject* parent, TPrintout* printout) {
  Error = 0;
  ErrorDetail.clear();
  if (!printout) return FALSE;
  parentWindow_ = parent ? parent->HWindow : nullptr;
  const std::string title = printout->Title ? printout->Title : "";
  auto fail = [&](int error, std::string detail) {
    Error = error;
    ErrorDetail = std::move(detail);
    ReportError(printout);
    return FALSE;
  };
  if (!QApplication::instance()) return fail(SP_ERROR, "there is no desktop to print from");

  // Step 1: where the job goes.
  std::unique_ptr<PageSink> sink;
  std::string destination;
  // A print file set for the platform overrides the printer's own output file.
  const std::string pdf = !platform::PrintFile().empty() ? platform::PrintFile() : OutputFile;
  if (!pdf.empty()) {
    // The program's path is turned into a host path for writing. The program's form is kept for
    // messages and the abort dialog.
    sink = std::make_unique<PdfSink>(platform::HostPath(pdf, true), pdf, title);
    destination = "to " + pdf;
  } else {
    QPrinterInfo info = PrinterName.empty() ? QPrinterInfo::defaultPrinter()
                                            : QPrinterInfo::printerInfo(QString::fromStdString(PrinterName));
    // Only when no printer was named does a missing default fall back to the first available
    // printer. A named printer that is missing is an error.
    if (info.isNull() && PrinterName.empty() && !QPrinterInfo::availablePrinters().isEmpty())
      info = QPrinterInfo::availablePrinters().front();
    if (info.isNull())
      return fail(SP_ERROR, PrinterName.empty() ? "no printer is set up (Printer setup can choose a PDF file instead)"
                                                : "the printer " + PrinterName + " is not available");
    destination = "on " + info.printerName().toStdString();
    sink = std::make_unique<PrinterSink>(info, title);
  }

  // Step 2: the page picture at the printer's resolution.
  const QSizeF inches = sink->PrintableInches();
  const int dpi = DotsPerInchFor(inches);
  // For A4 to PDF at 300 dots per inch, 8.268 * 300 rounds to 2480 and 11.693 * 300 rounds to
  // 3508, giving about 8.7 million pixels.
  const int width = std::max(1, int(std::lround(inches.width() * dpi)));
  const int height = std::max(1, int(std::lround(inches.height() * dpi)));
  std::unique_ptr<platform::Surface> page;
  try {
    // The surface starts white. A failed allocation is reported as SP_OUTOFMEMORY.
    page = std::make_unique<platform::Surface>(width, height, RGB(255, 255, 255));
  } catch (const std::bad_alloc&) {
    return fail(SP_OUTOFMEMORY, "");
  }

  // Step 3: the abort dialog up, the parent disabled.
  {
    AbortWidget abort(title, destination);
    AbortOnScreen abortOnScreen(abort);
    platform::qt::BelongToOwner(abort, parentWindow_);
    abort.show();
    // The parent is re-enabled only if it was enabled before, so a parent that was already
    // disabled stays disabled.
    const bool reenable = parentWindow_ && IsWindowEnabled(parentWindow_);
    if (reenable) EnableWindow(parentWindow_, FALSE);

    // Step 4: page by page, one band each, the messages dispatched around it.
    for (WORD number = 1;; ++number) {
      DispatchPending();
      if (abort.Cancelled()) {
        Error = SP_USERABORT;
        break;
      }
      // The first page is already white from construction. Later pages are cleared here because
      // the surface is reused.
      if (number > 1)
        for (int y = 0; y < height; ++y) std::fill_n(page->Row(y), width, platform::Surface::FromColorRef(0xFFFFFF));
      HDC dc = platform::CreateSurfaceDC(page.get());
      // A new DC is made for each page and given the picture's resolution, so the printout
      // measures in the page's real dots.
      platform::SetDCResolution(dc, dpi, dpi, true);
      RECT band{0, 0, width, height};
      // The band covers the whole page, so each page is drawn in a single call.
      printout->PrintPage(dc, number, POINT{width, height}, &band, 0);
      // The DC is released before the sink reads the surface.
      platform::DeleteSurfaceDC(dc);
      DispatchPending();
      if (abort.Cancelled()) {
        Error = SP_USERABORT;
        break;
      }
      if (!sink->AddPage(*page, dpi)) {
        Error = sink->error;
        ErrorDetail = sink->detail;
        break;
      }
      if (!printout->HasNextPage()) break;
    }

    // Step 5: the job out, or nothing at all.
    if (Error == 0 && !sink->Finish()) {
      Error = sink->error;
      ErrorDetail = sink->detail;
    }
    if (Error != 0) sink->Abandon();
    abort.hide();
    // The parent may have been destroyed by a message dispatched during the job, hence the
    // IsWindow check.
    if (reenable && IsWindow(parentWindow_)) EnableWindow(parentWindow_, TRUE);
  }
  if (Error != 0) {
    ReportError(printout);
    return FALSE;
  }
  return TRUE;
}
