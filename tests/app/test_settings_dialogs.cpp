// Preferences, Style Configurator and About: how their boxes are read back, what OK takes over and
// applies to every editor, what Cancel leaves alone, the settings written at exit; and the
// toolbar's icon font, taken only with its expected digest.
#include "AppTestUtil.h"

#include "app/dialogs/AboutDialog.h"
#include "app/dialogs/DialogFields.h"
#include "app/dialogs/PreferencesDialog.h"
#include "app/dialogs/RadioGroup.h"
#include "app/dialogs/StyleConfigDialog.h"
#include "app/menus/HelpMenu.h"
#include "app/menus/MainToolbar.h"
#include "app/menus/SettingsMenu.h"
#include "platform/IconFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// Path of the icon font file the toolbar draws its glyphs with. The last test function fails
// outright when no file is there, so the machine running the suite needs this font installed.
const QString KIconFont = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
// Expected SHA-256 of the font file, written as lowercase hex. The last test function also passes
// it upper-cased, which shows that the digest comparison ignores case.
const QString KIconFontSha256 = "aa58f33f239a0fb02f5c7a6c45c043d7a9ac9a093335806694ecd6d4edc0d6a8";

// Types into a number box as the keyboard would leave it, bypassing its validator.
void TypeInto(QSpinBox *box, const QString &text) { box->findChild<QLineEdit *>()->setText(text); }

// Answers the next dialog of the Settings menu with fill, which returns the dialog's result.
template <class TDialog>
void ScriptDialog(TfrmMain &w, std::function<int(TDialog &)> fill) {
  // Swaps the menu's dialog runner so that no modal loop starts. The dialog is cast to TDialog,
  // and a reference cast throws std::bad_cast if the menu shows another kind. Whatever fill
  // returns stands in for exec()'s result, so Accepted or Rejected decides whether the menu takes
  // the values over. fill is captured by value, so it outlives the call to ScriptDialog.
  w.SettingsMenu().ExecDialog = [fill](QDialog &dialog) { return fill(dynamic_cast<TDialog &>(dialog)); };
}

}  // namespace

// QTest runs each private slot as a test function. A slot whose name ends in _data supplies the
// rows for the slot of the same name without that suffix.
class TestSettingsDialogs : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void numberBoxesFallBackAndClamp_data();
  void numberBoxesFallBackAndClamp();
  void preferencesShowsUnknownValuesAsDefaults();
  void preferencesOkAppliesEverywhereAndIsWritten();
  void preferencesCancelChangesNothing();
  void styleConfigFindsAndKeepsFontNames();
  void styleConfigOkDarkensEveryEditor();
  void styleConfigCancelLeavesEditors();
  void aboutIsMadeOnceAndCentred();
  void aboutLinks();
  void iconFontNeedsItsDigest();
};

// The rows give these ranges and fallbacks: indent 1 to 16, falling back to 4; highlight limit 1
// to 500, falling back to 25; font size 6 to 72, falling back to 10. Surrounding spaces are
// ignored (" 7 " reads as 7). A number too large for an int, such as 99999999999, still clamps to
// the maximum instead of falling back to the default.
void TestSettingsDialogs::numberBoxesFallBackAndClamp_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  QTest::newRow("indent_0_gives_1") << "indent" << "0" << 1;
  QTest::newRow("indent_99_gives_16") << "indent" << "99" << 16;
  QTest::newRow("indent_letters_give_4") << "indent" << "abc" << 4;
  QTest::newRow("indent_empty_gives_4") << "indent" << "" << 4;
  QTest::newRow("indent_spaced_number") << "indent" << " 7 " << 7;
  QTest::newRow("perf_1000_gives_500") << "perf" << "1000" << 500;
  QTest::newRow("perf_empty_gives_25") << "perf" << "" << 25;
  QTest::newRow("perf_0_gives_1") << "perf" << "0" << 1;
  QTest::newRow("perf_huge_number_clamped") << "perf" << "99999999999" << 500;
  QTest::newRow("font_5_gives_6") << "font" << "5" << 6;
  QTest::newRow("font_80_gives_72") << "font" << "80" << 72;
  QTest::newRow("font_letters_give_10") << "font" << "x" << 10;
  QTest::newRow("font_negative_gives_6") << "font" << "-3" << 6;
}

// Each row is checked twice: once through the free reading function and once through a fresh
// dialog whose box was typed into. That way the dialog's getter and the reader agree on every
// text. Indent and highlight limit belong to Preferences, font size to the Style Configurator.
void TestSettingsDialogs::numberBoxesFallBackAndClamp() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(int, value);
  if (field == "indent") {
    QCOMPARE(ReadIndentSize(text), value);
    TfrmPreferences dialog;
    TypeInto(dialog.edIndentSize, text);
    QCOMPARE(dialog.IndentSize(), value);
  } else if (field == "perf") {
    QCOMPARE(ReadHighlightLimit(text), value);
    TfrmPreferences dialog;
    TypeInto(dialog.edPerf, text);
    QCOMPARE(dialog.PerfLimit(), value);
  } else {
    QCOMPARE(ReadFontSize(text), value);
    TfrmStyleConfig dialog;
    TypeInto(dialog.edFontSize, text);
    QCOMPARE(dialog.FontSize(), value);
  }
}

// An encoding kind or language tag no item stands for shows, and saves, the default item.
void TestSettingsDialogs::preferencesShowsUnknownValuesAsDefaults() {
  QTemporaryDir dir;
  auto w = MakeWindow(dir);
  // -1 matches no encoding item, and 99 matches no language item.
  w->Settings().FNewDocEnc = -1;
  w->Settings().FNewDocLangTag = 99;
  w->Settings().FNewDocEOL = "\r";
  bool shown = false;
  // The check has to run while the dialog is shown, because afterwards only the settings remain.
  // It also requires that the dialog opens on its first page.
  ScriptDialog<TfrmPreferences>(*w, [&shown](TfrmPreferences &d) {
    shown = d.gbEnc->ItemIndex() == 1 && d.cbDefaultLang->currentText() == "None (Normal Text)" &&
            d.gbEOL->ItemIndex() == 2 && d.pcPages->currentIndex() == 0;
    return int(QDialog::Accepted);
  });
  RunCommand(*w, "miPreferences");
  QVERIFY(shown);
  // Accepting without touching anything writes the shown items back. So -1 becomes encoding item 1
  // and 99 becomes tag 0, while the "\r" line ending is kept as it was.
  QCOMPARE(w->Settings().FNewDocEnc, 1);
  QCOMPARE(w->Settings().FNewDocLangTag, 0);
  QCOMPARE(w->Settings().FNewDocEOL, "\r");
}

void TestSettingsDialogs::preferencesOkAppliesEverywhereAndIsWritten() {
  QTemporaryDir dir;
  auto w = MakeWindow(dir);
  // A second editor, so that applying to every editor covers more than one.
  w->NewDoc();
  // One recent file, so that unticking the save-recent box visibly empties the list.
  w->Settings().FRecentFiles = {dir.filePath("a.txt")};
  bool lockedByLanguageDefault = false, unlocked = false;
  ScriptDialog<TfrmPreferences>(*w, [&](TfrmPreferences &d) {
    // While the language default is ticked, the custom indent group is disabled. Unticking it must
    // enable the group, which the next check records.
    lockedByLanguageDefault = d.chkUseLangDefault->isChecked() && !d.gbCustomIndent->isEnabled();
    d.chkUseLangDefault->setChecked(false);
    unlocked = d.gbCustomIndent->isEnabled();
    // Clamps to 16, as in the number-box rows.
    TypeInto(d.edIndentSize, "99");
    // Item 0 of this group means indenting with tabs, as FIndentUseTabs and the missing
    // eoTabsToSpaces flag show below.
    d.gbIndentUsing->SetItemIndex(0);
    TypeInto(d.edPerf, "1000");
    d.gbEOL->SetItemIndex(1);
    // Item 4 is stored as NewDocEnc 4 and gives new documents ekUtf16LeBom.
    d.gbEnc->SetItemIndex(4);
    // Choosing this language name stores tag 16, both in the settings and in the next new
    // document.
    d.cbDefaultLang->setCurrentText("Python");
    d.chkShowToolbar->setChecked(false);
    d.chkShowStatusBar->setChecked(false);
    d.chkSaveRecent->setChecked(false);
    d.chkScrollPastEol->setChecked(true);
    return int(QDialog::Accepted);
  });
  RunCommand(*w, "miPreferences");
  QVERIFY(lockedByLanguageDefault && unlocked);
  const TMainSettings &s = w->Settings();
  QCOMPARE(s.FIndentSize, 16);
  QVERIFY(s.FIndentUseTabs && !s.FIndentUseLangDefault);
  QCOMPARE(s.FHighlightLimitMB, 500);
  QVERIFY(s.FRecentFiles.isEmpty());
  QVERIFY(w->Toolbar()->isHidden());
  QVERIFY(w->statusBar()->isHidden());
  // Indentation reaches every editor at once, the view each one as it is shown.
  for (const TEditorDoc *doc : w->OpenDocs()) {
    QCOMPARE(doc->Editor->TabWidth(), 16);
    QVERIFY(!doc->Editor->Options().testFlag(eoTabsToSpaces));
  }
  // Only the active editor is checked for scrolling past the line end, since the view reaches each
  // editor only when it is shown.
  QVERIFY(w->ActiveEditor()->ScrollOptions().testFlag(eoScrollPastEol));
  // A document made after OK takes the new defaults: EOL item 1 gives "\n", encoding item 4 gives
  // ekUtf16LeBom, and the language gives tag 16.
  w->NewDoc();
  QCOMPARE(w->ActiveDoc()->EOL, "\n");
  QCOMPARE(w->ActiveDoc()->EncKind, ekUtf16LeBom);
  QCOMPARE(w->ActiveDoc()->LangTag, 16);
  // Closing the window writes settings.ini into the temporary folder, which is then read back as
  // INI.
  w->close();
  QSettings written(dir.filePath("settings.ini"), QSettings::IniFormat);
  QCOMPARE(written.value("IndentSize").toInt(), 16);
  QCOMPARE(written.value("HighlightLimitMB").toInt(), 500);
  QCOMPARE(written.value("NewDocEnc").toInt(), 4);
  QCOMPARE(written.value("NewDocLangTag").toInt(), 16);
  // Booleans are stored as integers, so the hidden toolbar reads back as 0.
  QCOMPARE(written.value("ShowToolbar").toInt(), 0);
}

void TestSettingsDialogs::preferencesCancelChangesNothing() {
  QTemporaryDir dir;
  auto w = MakeWindow(dir);
  // The tab width is taken before the dialog runs, so the final check proves Cancel did not reach
  // the editor.
  const int tabWidth = w->ActiveEditor()->TabWidth();
  ScriptDialog<TfrmPreferences>(*w, [](TfrmPreferences &d) {
    d.chkUseLangDefault->setChecked(false);
    TypeInto(d.edIndentSize, "9");
    d.chkShowToolbar->setChecked(false);
    // Item 0 differs from the default item 1, so a leak would show in FNewDocEnc.
    d.gbEnc->SetItemIndex(0);
    return int(QDialog::Rejected);
  });
  RunCommand(*w, "miPreferences");
  QVERIFY(w->Settings().FIndentUseLangDefault);
  QCOMPARE(w->Settings().FNewDocEnc, 1);
  QVERIFY(w->Settings().FShowToolbar);
  QVERIFY(!w->Toolbar()->isHidden());
  QCOMPARE(w->ActiveEditor()->TabWidth(), tabWidth);
}

void TestSettingsDialogs::styleConfigFindsAndKeepsFontNames() {
  // The list must contain the monospace family that is checked for below, must have no names
  // starting with '@', and must be sorted case-insensitively with no repeats. Comparing it against
  // a copy sorted and deduplicated the same way proves all three.
  const QStringList families = ScalableFontFamilies();
  QVERIFY(families.contains("DejaVu Sans Mono"));
  for (const QString &family : families) QVERIFY2(!family.startsWith('@'), qPrintable(family));
  QStringList sorted = families;
  sorted.sort(Qt::CaseInsensitive);
  sorted.removeDuplicates();
  QCOMPARE(families, sorted);
  TfrmStyleConfig dialog;
  // SetValues takes the colour, font name, zebra flag and size. A name that differs from a listed
  // family only in case selects that family, and FontName then returns the list's spelling.
  dialog.SetValues(0xFFFFFF, "dejavu sans mono", false, 12);
  QCOMPARE(dialog.cbFontName->currentIndex(), dialog.cbFontName->findText("DejaVu Sans Mono"));
  QCOMPARE(dialog.FontName(), "DejaVu Sans Mono");
  QCOMPARE(dialog.FontSize(), 12);
  // A name that is not in the list is kept as given rather than replaced by a listed family.
  dialog.SetValues(0xFFFFFF, "No Such Font Family", true, 12);
  QCOMPARE(dialog.FontName(), "No Such Font Family");
  QVERIFY(dialog.Zebra());
  // The preview follows what is typed.
  TypeInto(dialog.edFontSize, "20");
  QCOMPARE(dialog.pnlPreview->font().pointSize(), 20);
}

// Black through the colour dialog: every tab turns dark, at once when shown.
void TestSettingsDialogs::styleConfigOkDarkensEveryEditor() {
  QTemporaryDir dir;
  auto w = MakeWindow(dir);
  w->NewDoc();
  ScriptDialog<TfrmStyleConfig>(*w, [](TfrmStyleConfig &d) {
    // Replaces the colour dialog, so clicking the pick button takes black without any window
    // opening.
    d.AskColor = [](const QColor &) { return std::optional<QColor>(Qt::black); };
    d.btnPickBg->click();
    d.chkZebra->setChecked(true);
    // Clamps to 72.
    TypeInto(d.edFontSize, "90");
    return int(QDialog::Accepted);
  });
  RunCommand(*w, "miStyleConfig");
  // Black is stored as 0.
  QCOMPARE(w->Settings().FBgColor, 0);
  QVERIFY(w->Settings().FZebraStripes);
  QCOMPARE(w->Settings().FFontSize, 72);
  for (TEditorDoc *doc : w->OpenDocs()) {
    // Each document is activated before its checks, because the style reaches an editor at once
    // only when that editor is shown.
    w->ActivateDoc(doc->Id);
    TMEEdit *e = doc->Editor;
    QCOMPARE(e->Color(), TColor(0));
    // On a black background, the foreground, selection and gutter also take the fixed colours
    // compared here.
    QCOMPARE(e->FontColor(), TColor(0xDCDCDC));
    QCOMPARE(e->SelectedColor().Background(), TColor(0x785532));
    QCOMPARE(e->Gutter().Color(), TColor(0x2D2D2D));
    QCOMPARE(e->font().pointSize(), 72);
  }
  // Reset stores the system colour as the store keeps it: a negative number.
  ScriptDialog<TfrmStyleConfig>(*w, [](TfrmStyleConfig &d) {
    // Reset sets the background to the system window colour. In the settings this is
    // KSystemWindowColor, and in the editor it is clWindow.
    d.btnResetBg->click();
    return int(QDialog::Accepted);
  });
  RunCommand(*w, "miStyleConfig");
  QCOMPARE(w->Settings().FBgColor, KSystemWindowColor);
  QCOMPARE(w->ActiveEditor()->Color(), clWindow);
}

void TestSettingsDialogs::styleConfigCancelLeavesEditors() {
  QTemporaryDir dir;
  auto w = MakeWindow(dir);
  ScriptDialog<TfrmStyleConfig>(*w, [](TfrmStyleConfig &d) {
    // Black is picked, but the dialog is then rejected. Both the stored value and the editor must
    // stay at the system window colour.
    d.AskColor = [](const QColor &) { return std::optional<QColor>(Qt::black); };
    d.btnPickBg->click();
    return int(QDialog::Rejected);
  });
  RunCommand(*w, "miStyleConfig");
  QCOMPARE(w->Settings().FBgColor, KSystemWindowColor);
  QCOMPARE(w->ActiveEditor()->Color(), clWindow);
}

void TestSettingsDialogs::aboutIsMadeOnceAndCentred() {
  QTemporaryDir dir;
  auto w = MakeWindow(dir);
  // The owner gets a known frame, so the centring can be checked against it.
  w->setGeometry(100, 100, 801, 601);
  const QRect owner = w->frameGeometry();
  QRect shownAt;
  // A zero timer fires only once the About dialog's modal loop is running. It records where the
  // dialog appeared and closes it, so that RunCommand can return.
  QTimer::singleShot(0, [&shownAt] {
    if (QWidget *about = QApplication::activeModalWidget()) {
      shownAt = about->frameGeometry();
      about->close();
    }
  });
  RunCommand(*w, "mAbout");
  TfrmAbout *first = &w->HelpMenu().About();
  QVERIFY(!shownAt.isNull());
  // Centred over the owner's frame. For example, an owner frame at x 100 that is 801 wide, with a
  // dialog 401 wide, gives 100 + 400 / 2 = 300.
  QCOMPARE(shownAt.left(), owner.left() + (owner.width() - shownAt.width()) / 2);
  QCOMPARE(shownAt.top(), owner.top() + (owner.height() - shownAt.height()) / 2);
  QTimer::singleShot(0, [] {
    if (QWidget *about = QApplication::activeModalWidget()) about->close();
  });
  RunCommand(*w, "mAbout");
  // Showing the dialog a second time reuses the same object, and the window holds exactly one
  // TfrmAbout.
  QCOMPARE(&w->HelpMenu().About(), first);
  QCOMPARE(w->findChildren<TfrmAbout *>().size(), 1);
}

void TestSettingsDialogs::aboutLinks() {
  // TScriptedBoxes records message boxes instead of showing them.
  TScriptedBoxes boxes;
  QTemporaryDir dir;
  auto w = MakeWindow(dir);
  // Clears any requests made while the window was built, so the count starts at zero.
  TestDesktop().Requests.clear();
  // About() gives the dialog without showing it, and the clicks go straight to its labels.
  TfrmAbout &about = w->HelpMenu().About();
  QTest::mouseClick(about.lblProductLink, Qt::LeftButton);
  QCOMPARE(TestDesktop().Requests.size(), 1);
  QCOMPARE(TestDesktop().Requests[0].Kind, "url");
  // The EULA must be absent for the next click to take the not-found branch.
  QVERIFY(!QFileInfo::exists(TfrmAbout::EulaPath()));
  QTest::mouseClick(about.lblEulaLink, Qt::LeftButton);
  // The missing file is reported in a box, and no desktop request is added, so the count stays at
  // 1.
  QCOMPARE(boxes.Texts(), QStringList{"EULA.txt was not found next to the application."});
  QCOMPARE(TestDesktop().Requests.size(), 1);
}

void TestSettingsDialogs::iconFontNeedsItsDigest() {
  QVERIFY2(QFileInfo::exists(KIconFont), "fonts-font-awesome is not installed");
  // The family the application registered at start.
  QCOMPARE(IconFontFamily(), "FontAwesome");
  QTemporaryDir dir;
  QByteArray bytes = ReadBytes(KIconFont);
  // Flips the lowest bit of the middle byte. The copy keeps its size but no longer has the
  // expected digest.
  bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
  const QString tampered = MakeFile(dir, "fontawesome-webfont.ttf", bytes);
  // The only candidate fails the digest, so an empty family name comes back.
  QCOMPARE(AddVerifiedFont({tampered}, KIconFontSha256), QString());
  // Candidates are tried in order: the missing file and the altered copy are passed over, and the
  // genuine file is taken even though the digest is upper-cased.
  QCOMPARE(AddVerifiedFont({dir.filePath("missing.ttf"), tampered, KIconFont}, KIconFontSha256.toUpper()),
           "FontAwesome");
  // The buttons draw their glyphs: ink on a clear square, a different shape for each.
  auto w = MakeWindow(dir);
  // Renders a toolbar action's icon at 20 by 20 pixels, so its pixels can be inspected.
  const auto glyph = [&w](const char *button) {
    return w->Toolbar()->findChild<QAction *>(button)->icon().pixmap(QSize(20, 20)).toImage();
  };
  const QImage save = glyph("tbSave");
  // Counts pixels with alpha above 128. The count must lie between 40 and 360, so the glyph is
  // neither near-blank nor a near-solid block.
  int ink = 0;
  for (int y = 0; y < save.height(); ++y)
    for (int x = 0; x < save.width(); ++x) ink += qAlpha(save.pixel(x, y)) > 128;
  QVERIFY2(ink > 40 && ink < 20 * 20 - 40, qPrintable(QString::number(ink)));
  // The corner is fully transparent, so the glyph is not drawn on a filled background.
  QVERIFY(qAlpha(save.pixel(0, 0)) == 0);
  QVERIFY(glyph("tbSave") != glyph("tbOpen"));
}

// QTEST_MAIN makes a QApplication, which the dialogs and the window need.
QTEST_MAIN(TestSettingsDialogs)
#include "test_settings_dialogs.moc"
