// The colour dialog on the desktop and ChooseColor.  The dialog is the
// layer's own: basic colours, the caller's sixteen custom colours, red,
// green and blue values and a preview.  It holds no state of its own between
// calls (the toolkit's colour dialog keeps its custom colours for the whole
// program and saves them in the user's settings).
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "qt/commdlg_qt.h"
#include "winapi/commdlg.h"
#include "winapi/modal.h"

namespace {

// The length of the caller's lpCustColors array, which is both read at the start and written back
// on OK.
constexpr int kCustomColors = 16;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQColor(const QColor& c) { return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue())); }

// A solid block of one colour, used for the swatch icons and the preview.
QPixmap Filled(COLORREF c, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(ToQColor(c));
  return pixmap;
}

// Eight hues in five strengths, and eight greys from black to white.
std::array<COLORREF, 48> BasicColors() {
  // Rows 0 to 2 raise saturation at full value and rows 3 and 4 darken full hues, stored at row *
  // 8 + column; the grey row fills 40 to 47, e.g. column 0 gives 0 (black), column 1 gives 255 / 7
  // = 36 and column 7 gives 255 (white).
  std::array<COLORREF, 48> colors{};
  const int hues[8] = {0, 30, 60, 120, 180, 210, 270, 300};
  const int saturation[5] = {64, 160, 255, 255, 255};
  const int value[5] = {255, 255, 255, 176, 96};
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 8; ++column)
      colors[std::size_t(row * 8 + column)] = FromQColor(QColor::fromHsv(hues[column], saturation[row], value[row]));
  for (int column = 0; column < 8; ++column) {
    const BYTE grey = BYTE(column * 255 / 7);
    colors[std::size_t(40 + column)] = RGB(grey, grey, grey);
  }
  return colors;
}

class ColorDialogWidget : public QDialog {
 public:
  ColorDialogWidget(COLORREF start, const COLORREF* custom) {
    setObjectName("ColorDialog");
    setWindowTitle("Color");
    // Without a caller array every custom slot starts white; with one, all sixteen entries are
    // read.
    for (int i = 0; i < kCustomColors; ++i) custom_[std::size_t(i)] = custom ? custom[i] : RGB(255, 255, 255);

    auto* basicGrid = new QGridLayout;
    const std::array<COLORREF, 48> basic = BasicColors();
    for (int i = 0; i < 48; ++i) {
      QToolButton* b = Swatch(basic[std::size_t(i)]);
      const COLORREF c = basic[std::size_t(i)];
      // The colour is captured by value, so each swatch keeps setting the colour it was built
      // with.
      connect(b, &QToolButton::clicked, this, [this, c] { SetColor(c); });
      basicGrid->addWidget(b, i / 8, i % 8);
    }
    auto* customGrid = new QGridLayout;
    for (int i = 0; i < kCustomColors; ++i) {
      QToolButton* b = Swatch(custom_[std::size_t(i)]);
      customButtons_[std::size_t(i)] = b;
      // Clicking a custom swatch also selects its slot, so the next Add replaces that swatch.
      connect(b, &QToolButton::clicked, this, [this, i] {
        slot_ = i;
        SetColor(custom_[std::size_t(i)]);
      });
      customGrid->addWidget(b, i / 8, i % 8);
    }
    auto* add = new QPushButton("&Add to Custom Colors", this);
    connect(add, &QPushButton::clicked, this, [this] { AddCustom(); });

    preview_ = new QLabel(this);
    auto* values = new QFormLayout;
    for (QSpinBox** box : {&red_, &green_, &blue_}) {
      *box = new QSpinBox(this);
      (*box)->setRange(0, 255);
      // Any change in a value box redraws the preview from the three boxes.
      connect(*box, &QSpinBox::valueChanged, this, [this] { ShowPreview(); });
    }
    values->addRow("&Red:", red_);
    values->addRow("&Green:", green_);
    values->addRow("&Blue:", blue_);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Basic colors:", this));
    left->addLayout(basicGrid);
    left->addWidget(new QLabel("Custom colors:", this));
    left->addLayout(customGrid);
    left->addWidget(add);
    auto* right = new QVBoxLayout;
    right->addWidget(preview_);
    right->addLayout(values);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(platform::qt::OkCancelButtons(*this));
    // Runs last, once the value boxes and preview exist, since SetColor writes to both.
    SetColor(start);
  }

  // The three value boxes are the dialog's only record of the current colour.
  COLORREF Color() const { return RGB(BYTE(red_->value()), BYTE(green_->value()), BYTE(blue_->value())); }
  void SetColor(COLORREF c) {
    red_->setValue(GetRValue(c));
    green_->setValue(GetGValue(c));
    blue_->setValue(GetBValue(c));
    ShowPreview();
  }
  const std::array<COLORREF, kCustomColors>& Custom() const { return custom_; }

 private:
  QToolButton* Swatch(COLORREF c) {
    auto* b = new QToolButton(this);
    b->setIconSize(QSize(18, 14));
    b->setIcon(Filled(c, b->iconSize()));
    b->setAutoRaise(true);
    return b;
  }
  void ShowPreview() { preview_->setPixmap(Filled(Color(), QSize(64, 48))); }
  // The current colour into the custom slot last clicked, or the next one.
  void AddCustom() {
    // The slot advances with wraparound, so after slot 15 the next Add goes to slot 0.
    custom_[std::size_t(slot_)] = Color();
    QToolButton* b = customButtons_[std::size_t(slot_)];
    b->setIcon(Filled(Color(), b->iconSize()));
    slot_ = (slot_ + 1) % kCustomColors;
  }

  std::array<COLORREF, kCustomColors> custom_{};
  std::array<QToolButton*, kCustomColors> customButtons_{};
  int slot_ = 0;
  QSpinBox* red_ = nullptr;
  QSpinBox* green_ = nullptr;
  QSpinBox* blue_ = nullptr;
  QLabel* preview_ = nullptr;
};

class ColorOnScreen : public platform::qt::LayerDialog {
 public:
  // Lets the layer's dialog hooks report the colour shown and set a new one while the dialog runs.
  explicit ColorOnScreen(ColorDialogWidget& d) : LayerDialog(d), dialog_(d) {}
  void Describe(platform::testing::ShownLayerDialog& out) const override { out.color = dialog_.Color(); }
  bool SetColor(COLORREF c) override {
    dialog_.SetColor(c);
    return true;
  }

 private:
  ColorDialogWidget& dialog_;
};

platform::ColorDialogAnswer ShowColorOnScreen(CHOOSECOLOR& cc) {
  // With no application object no dialog can be shown: the answer is "not OK" with the caller's
  // colour.
  if (!QApplication::instance()) return {false, cc.rgbResult};
  // The caller's colour is the start only when CC_RGBINIT is set; otherwise it is black.
  ColorDialogWidget dialog((cc.Flags & CC_RGBINIT) ? cc.rgbResult : RGB(0, 0, 0), cc.lpCustColors);
  int result;
  {
    // The hook object lives only while the dialog runs modally and ends before the results are
    // read.
    ColorOnScreen onScreen(dialog);
    result = platform::qt::RunModal(dialog, cc.hwndOwner);
  }
  const bool ok = result == QDialog::Accepted;
  // Custom colours are written back only when the dialog is accepted and the caller gave an array.
  if (ok && cc.lpCustColors)
    for (int i = 0; i < kCustomColors; ++i) cc.lpCustColors[i] = dialog.Custom()[std::size_t(i)];
  return {ok, dialog.Color()};
}

}  // namespace

// A null structure fails at once; an installed modal interceptor may answer first, and only when
// it gives no answer does the on-screen dialog run.
BOOL ChooseColor(LPCHOOSECOLOR cc) {
  if (!cc) return FALSE;
  const platform::ColorDialogRequest request{cc->hwndOwner, cc->rgbResult, cc->Flags};
  std::optional<platform::ColorDialogAnswer> answer;
  if (platform::ModalInterceptor* interceptor = platform::CurrentModalInterceptor())
    answer = interceptor->ShowColorDialog(request);
  if (!answer) answer = ShowColorOnScreen(*cc);
  if (!answer->ok) return FALSE;
  // Only the low three bytes of the answer are kept, so the top byte of rgbResult is always 0.
  cc->rgbResult = answer->color & 0x00FFFFFFu;
  return TRUE;
}
