/*
 * Builds the style dialog's colour, font and preview boxes and keeps the preview in step with
 * them. The background colour is held in FBgColor, not in a widget. SetBgColor stores it, paints
 * the small swatch and redraws the preview, and both colour buttons go through it. Font name and
 * size edits call RefreshPreview, which reads them back through FontName and FontSize.
 */
#include "StyleConfigDialog.h"

#include "DialogFields.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// The program's colour value (0x00BBGGRR) of a colour Qt gives.
TColor ColorValueOf(const QColor &color) {
  // Red goes in the low byte, green in the next and blue in the third, and alpha is dropped; red
  // 255, green 128, blue 0 gives 0x0080FF.
  return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

void FillWith(QLabel &panel, TColor color) {
  // The colour shows only because both labels are created with autoFillBackground.
  QPalette palette = panel.palette();
  palette.setColor(QPalette::Window, ColorToQColor(color));
  panel.setPalette(palette);
}
}  // namespace

QStringList ScalableFontFamilies() {
  QStringList families;
  for (const QString &family : QFontDatabase::families())
    if (!family.startsWith(u'@') && QFontDatabase::isScalable(family)) families << family;
  // Sorting ignores letter case, so names differing only in case sit together, but
  // removeDuplicates drops only exact repeats.
  families.sort(Qt::CaseInsensitive);
  families.removeDuplicates();
  return families;
}

TfrmStyleConfig::TfrmStyleConfig(QWidget *parent) : QDialog(parent) {
  setObjectName(u"frmStyleConfig"_s);
  setWindowTitle(u"Style Configurator"_s);
  // The default opens the standard colour dialog over this one; an invalid colour means it was
  // cancelled and is reported as no value.
  AskColor = [this](const QColor &current) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(current, this);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };

  auto *colorGroup = new QGroupBox(u"Color Style"_s, this);
  pnlBgPreview = new QLabel(colorGroup);
  pnlBgPreview->setAutoFillBackground(true);
  pnlBgPreview->setFrameShape(QFrame::Box);
  pnlBgPreview->setMinimumSize(48, 20);
  btnPickBg = new QPushButton(u"Change..."_s, colorGroup);
  btnResetBg = new QPushButton(u"Reset"_s, colorGroup);
  chkZebra = new QCheckBox(u"Use zebra-like style for lines (alternate line background)"_s, colorGroup);
  auto *colorRow = new QHBoxLayout;
  colorRow->addWidget(pnlBgPreview);
  colorRow->addWidget(btnPickBg);
  colorRow->addWidget(btnResetBg);
  colorRow->addStretch();
  auto *colorLayout = new QFormLayout(colorGroup);
  colorLayout->addRow(u"Background color:"_s, colorRow);
  colorLayout->addRow(chkZebra);

  auto *fontGroup = new QGroupBox(u"Font Style"_s, this);
  cbFontName = new QComboBox(fontGroup);
  // Editable so a family that is not in the list can still be typed; NoInsert keeps typed text out
  // of the list.
  cbFontName->setEditable(true);
  cbFontName->setInsertPolicy(QComboBox::NoInsert);
  cbFontName->addItems(ScalableFontFamilies());
  edFontSize = new QSpinBox(fontGroup);
  edFontSize->setRange(6, 72);
  auto *fontLayout = new QFormLayout(fontGroup);
  fontLayout->addRow(u"Font name:"_s, cbFontName);
  fontLayout->addRow(u"Font size:"_s, edFontSize);

  auto *previewGroup = new QGroupBox(u"Preview"_s, this);
  pnlPreview = new QLabel(u"AaBbCc 123 { } ;"_s, previewGroup);
  pnlPreview->setAutoFillBackground(true);
  pnlPreview->setAlignment(Qt::AlignCenter);
  pnlPreview->setMinimumHeight(60);
  auto *previewLayout = new QVBoxLayout(previewGroup);
  previewLayout->addWidget(pnlPreview);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(colorGroup);
  layout->addWidget(fontGroup);
  layout->addWidget(previewGroup);
  layout->addWidget(buttons);

  connect(btnPickBg, &QPushButton::clicked, this, [this] {
    // The stored colour is the dialog's starting choice; a cancel leaves FBgColor unchanged.
    if (const std::optional<QColor> chosen = AskColor(ColorToQColor(FBgColor))) SetBgColor(ColorValueOf(*chosen));
  });
  connect(btnResetBg, &QPushButton::clicked, this, [this] { SetBgColor(clWindow); });
  // The preview follows every keystroke in either box, using the text as it stands.
  connect(cbFontName, &QComboBox::editTextChanged, this, &TfrmStyleConfig::RefreshPreview);
  connect(edFontSize, &QSpinBox::textChanged, this, &TfrmStyleConfig::RefreshPreview);
}

void TfrmStyleConfig::SetValues(TColor background, const QString &fontName, bool zebra, int fontSize) {
  // MatchFixedString ignores letter case, so "courier new" selects a listed "Courier New".
  const int item = cbFontName->findText(fontName, Qt::MatchFixedString);
  // A result of -1 leaves no item selected, and the line after it then types the name into the
  // edit text.
  cbFontName->setCurrentIndex(item);
  if (item < 0) cbFontName->setEditText(fontName);
  edFontSize->setValue(fontSize);
  chkZebra->setChecked(zebra);
  // This comes last so the final refresh uses the new colour; the font edits above have already
  // refreshed the preview with the old one.
  SetBgColor(background);
}

QString TfrmStyleConfig::FontName() const { return cbFontName->currentText(); }

int TfrmStyleConfig::FontSize() const { return ReadFontSize(edFontSize->cleanText()); }

bool TfrmStyleConfig::Zebra() const { return chkZebra->isChecked(); }

void TfrmStyleConfig::SetBgColor(TColor color) {
  FBgColor = color;
  FillWith(*pnlBgPreview, color);
  RefreshPreview();
}

void TfrmStyleConfig::RefreshPreview() {
  QFont font(FontName());
  font.setPointSize(FontSize());
  pnlPreview->setFont(font);
  FillWith(*pnlPreview, FBgColor);
  QPalette palette = pnlPreview->palette();
  // On a dark background the text turns light grey so it stays readable; otherwise it takes the
  // palette's normal text colour.
  palette.setColor(QPalette::WindowText, IsDarkColor(FBgColor) ? QColor(220, 220, 220) : palette.color(QPalette::Text));
  pnlPreview->setPalette(palette);
}
