/*
 * Holds the Preferences dialog's widgets across four pages. The caller loads current values with
 * the Set methods, runs the dialog, and reads them back with the getters. Reads go through
 * DialogFields, so numbers are clamped and out-of-range encodings and unknown language tags fall
 * back the same way they do when loaded.
 */
#include "PreferencesDialog.h"

#include "DialogFields.h"
#include "RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// The spin box enforces the same range that the matching Read function applies when reading back.
QSpinBox *NumberBox(int min, int max, QWidget *parent) {
  auto *box = new QSpinBox(parent);
  box->setRange(min, max);
  return box;
}
}  // namespace

// Ok and Cancel only close the dialog with accept or reject; the caller decides whether to read
// the values.
TfrmPreferences::TfrmPreferences(QWidget *parent) : QDialog(parent) {
  setObjectName(u"frmPreferences"_s);
  setWindowTitle(u"Preferences"_s);
  pcPages = new QTabWidget(this);
  pcPages->addTab(NewDocPage(), u"New Document"_s);
  pcPages->addTab(IndentPage(), u"Indentation"_s);
  pcPages->addTab(PerfPage(), u"Performance"_s);
  pcPages->addTab(GenericPage(), u"Generic"_s);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pcPages);
  layout->addWidget(buttons);
}

QWidget *TfrmPreferences::NewDocPage() {
  auto *page = new QWidget;
  // Item order matters: EOL items follow EolIndexOf (0 CR LF, 1 LF, 2 CR), and encoding items
  // follow the index EncodingIndexOf returns.
  gbEOL = new TRadioGroup(u"Format (line ending)"_s, {u"Windows (CR LF)"_s, u"Unix (LF)"_s, u"Macintosh (CR)"_s}, page);
  gbEnc = new TRadioGroup(u"Select the encoding"_s,
                          {u"ANSI"_s, u"UTF-8"_s, u"UTF-8-BOM"_s, u"UTF-16 BE BOM"_s, u"UTF-16 LE BOM"_s}, page);
  cbDefaultLang = new QComboBox(page);
  // Each item stores its tag as data, so LangTag reads the tag rather than the list position.
  for (const TLanguageChoice &choice : DefaultLanguageChoices()) cbDefaultLang->addItem(choice.Caption, choice.Tag);
  auto *language = new QFormLayout;
  language->addRow(u"Default language:"_s, cbDefaultLang);
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(gbEOL);
  layout->addWidget(gbEnc);
  layout->addLayout(language);
  layout->addStretch();
  return page;
}

QWidget *TfrmPreferences::IndentPage() {
  auto *page = new QWidget;
  chkUseLangDefault = new QCheckBox(u"Use default based on programming language"_s, page);
  gbCustomIndent = new QGroupBox(u"Custom indentation"_s, page);
  edIndentSize = NumberBox(1, 16, gbCustomIndent);
  // Item 0 means tabs; UseTabs and SetIndent both rely on that order.
  gbIndentUsing = new TRadioGroup(u"Indent using:"_s, {u"Tab character"_s, u"Space character"_s}, gbCustomIndent);
  chkAutoIndent = new QCheckBox(u"Auto-indent (keep indentation on new line)"_s, gbCustomIndent);
  auto *custom = new QFormLayout(gbCustomIndent);
  custom->addRow(u"Indent size:"_s, edIndentSize);
  custom->addRow(gbIndentUsing);
  custom->addRow(chkAutoIndent);
  // Checking the language-default box greys out the custom indentation group.
  connect(chkUseLangDefault, &QCheckBox::toggled, gbCustomIndent, &QWidget::setDisabled);
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(chkUseLangDefault);
  layout->addWidget(gbCustomIndent);
  layout->addStretch();
  return page;
}

QWidget *TfrmPreferences::PerfPage() {
  auto *page = new QWidget;
  // 1...500 MB, the same range ReadHighlightLimit clamps to.
  edPerf = NumberBox(1, 500, page);
  auto *layout = new QFormLayout(page);
  layout->addRow(u"Disable syntax highlighting for files larger than (MB):"_s, edPerf);
  return page;
}

QWidget *TfrmPreferences::GenericPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  // The checkboxes stack top to bottom in the order they are created.
  const auto check = [page, layout](const QString &caption) {
    auto *box = new QCheckBox(caption, page);
    layout->addWidget(box);
    return box;
  };
  chkSaveRecent = check(u"Save recently opened files list"_s);
  chkWarnLargeFiles = check(u"Display a warning before opening files over 200 MB"_s);
  chkScrollPastEol = check(u"Allow the caret to move past the end of a line (virtual space)"_s);
  chkShowToolbar = check(u"Show toolbar"_s);
  chkAutoLoadSession = check(u"Auto-load previous session files on start"_s);
  chkShowStatusBar = check(u"Show status bar"_s);
  chkAutoCopySecTools = check(u"Auto-copy selected text before opening Security Tools"_s);
  chkPreserveAcls = check(u"Preserve file ACLs, etc. when saving large files"_s);
  layout->addStretch();
  return page;
}

void TfrmPreferences::SetNewDoc(int eolIndex, int encIndex, int langTag) {
  gbEOL->SetItemIndex(eolIndex);
  // The EOL index is used as given, an out-of-range encoding shows UTF-8, and an unknown language
  // tag selects "None (Normal Text)".
  gbEnc->SetItemIndex(EncodingIndexOf(encIndex));
  cbDefaultLang->setCurrentIndex(LanguageIndexOfTag(langTag));
}

void TfrmPreferences::SetIndent(bool useLangDefault, int size, bool autoIndent, bool useTabs) {
  chkUseLangDefault->setChecked(useLangDefault);
  // Set directly because setChecked emits toggled only when the state changes, so the group's
  // state might otherwise stay stale.
  gbCustomIndent->setDisabled(useLangDefault);
  edIndentSize->setValue(size);
  chkAutoIndent->setChecked(autoIndent);
  gbIndentUsing->SetItemIndex(useTabs ? 0 : 1);
}

// The spin box clamps the value into 1...500.
void TfrmPreferences::SetPerf(int limitMB) { edPerf->setValue(limitMB); }

void TfrmPreferences::SetGeneric(const TGenericSwitches &s) {
  chkSaveRecent->setChecked(s.SaveRecent);
  chkWarnLargeFiles->setChecked(s.WarnLargeFiles);
  chkScrollPastEol->setChecked(s.ScrollPastEol);
  chkShowToolbar->setChecked(s.ShowToolbar);
  chkAutoLoadSession->setChecked(s.AutoLoadSession);
  chkShowStatusBar->setChecked(s.ShowStatusBar);
  chkAutoCopySecTools->setChecked(s.AutoCopySecTools);
  chkPreserveAcls->setChecked(s.PreserveAcls);
}

// A negative index, meaning nothing is selected, reads as 0, Windows CR LF.
int TfrmPreferences::EolIndex() const { return qMax(0, gbEOL->ItemIndex()); }
int TfrmPreferences::EncIndex() const { return EncodingIndexOf(gbEnc->ItemIndex()); }
int TfrmPreferences::LangTag() const { return cbDefaultLang->currentData().toInt(); }
bool TfrmPreferences::UseLangDefault() const { return chkUseLangDefault->isChecked(); }
// The text is re-read through the shared parser, so it is clamped to 1...16 with 4 as the
// fall-back.
int TfrmPreferences::IndentSize() const { return ReadIndentSize(edIndentSize->cleanText()); }
int TfrmPreferences::PerfLimit() const { return ReadHighlightLimit(edPerf->cleanText()); }
// Any index other than 0, including no selection, means spaces.
bool TfrmPreferences::UseTabs() const { return gbIndentUsing->ItemIndex() == 0; }
bool TfrmPreferences::AutoIndent() const { return chkAutoIndent->isChecked(); }

TGenericSwitches TfrmPreferences::Generic() const {
  // The values are filled by position, so this order must match the field order of
  // TGenericSwitches, the same order SetGeneric reads by name.
  return {chkSaveRecent->isChecked(),     chkWarnLargeFiles->isChecked(),  chkScrollPastEol->isChecked(),
          chkShowToolbar->isChecked(),    chkAutoLoadSession->isChecked(), chkShowStatusBar->isChecked(),
          chkAutoCopySecTools->isChecked(), chkPreserveAcls->isChecked()};
}
