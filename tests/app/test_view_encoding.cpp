// The View switches, zoom, ruler, always on top and View Current File in; the Encoding menu's
// re-interpretation and conversion.
#include "AppTestUtil.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// Drives a main window through its View and Encoding commands and checks settings, editor state,
// menu check marks, message boxes, launch requests and the bytes on disk. Each test builds a
// window over a fresh temporary folder made in init and runs commands by name with RunCommand.
// Before reading a check or enabled state it opens the menu with OpenMenu, because those states
// are set only when the menu is about to show. TScriptedBoxes records every message box and
// answers from its queued Answers. TestDesktop records launch requests and the installed programs
// a row sets. Encoding tests copy fixture files into the temporary folder and compare what a save
// writes against them.
QByteArray Fixture(const QString &name) { return ReadBytes(QUENNET_FIXTURES "/encodings/" + name); }

// Opens menu as its title would, so its items show their state.
void OpenMenu(TfrmMain &w, const QString &name) { Q_EMIT w.findChild<QMenu *>(name)->aboutToShow(); }

// What a view switch changes on an editor, as text.
QString ViewOf(TMEEdit &e, const QString &command) {
  // Each view command maps to one editor property, shown as a word or a number, so a data row can
  // state before and after as plain strings. Any command not listed here, such as the zoom ones,
  // falls through to the font point size.
  if (command == "miWordWrap") return e.WordWrap() ? "wrap" : "nowrap";
  if (command == "miLineNumbers") return e.Gutter().ShowLineNumbers() ? "numbers" : "nonumbers";
  if (command == "miShowWhitespace") return e.VisibleSpecialChars() ? "marks" : "nomarks";
  if (command == "miShowIndentGuide") return e.IndentGuides().Visible() ? "guides" : "noguides";
  if (command == "miRuler80") return QString::number(e.RightEdge());
  return QString::number(e.font().pointSize());
}

}  // namespace

class TestViewEncoding : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init();
  void zoomStaysWithinItsLimits_data();
  void zoomStaysWithinItsLimits();
  void switchReachesEveryEditorWhenShown_data();
  void switchReachesEveryEditorWhenShown();
  void rulerChecksOnlyItsColumn();
  void alwaysOnTopKeepsTheWindowShown();
  void viewInBrowser_data();
  void viewInBrowser();
  void viewInBrowserWithAFailedSaveStartsNothing();
  void reinterpretFailureKeepsTheEncoding();
  void reinterpretDetectsTheLineBreakAgain();
  void reinterpretAsksBeforeDroppingChanges();
  void untitledHasNothingToReinterpret();
  void convertChangesOnlyTheSavedBytes();
  void convertToAnsiWarnsOfLostCharacters_data();
  void convertToAnsiWarnsOfLostCharacters();

 private:
  // Writes bytes under name inside the current test's temporary folder and returns the path. It
  // needs init to have run so that FDir is set.
  QString Make(const QString &name, const QByteArray &bytes) { return MakeFile(*FDir, name, bytes); }
  std::unique_ptr<QTemporaryDir> FDir;
};

void TestViewEncoding::init() {
  // init runs before each test, so every test gets a new folder and empty desktop records. Request
  // counts and installed programs then come only from the test that sets them.
  FDir = std::make_unique<QTemporaryDir>();
  TestDesktop().Requests.clear();
  TestDesktop().Installed.clear();
}

void TestViewEncoding::zoomStaysWithinItsLimits_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("to");
  // From 10, a zoom in adds one point. The next two rows pin the bounds at 6 and 72, where a
  // further step leaves the size as it is. Reset returns to 10 from any size.
  QTest::newRow("zoom_in") << 10 << "miZoomIn" << 11;
  QTest::newRow("zoom_out_at_6_stays") << 6 << "miZoomOut" << 6;
  QTest::newRow("zoom_in_at_72_stays") << 72 << "miZoomIn" << 72;
  QTest::newRow("reset_sets_10") << 30 << "miResetZoom" << 10;
}

void TestViewEncoding::zoomStaysWithinItsLimits() {
  QFETCH(int, from);
  QFETCH(QString, command);
  QFETCH(int, to);
  auto w = MakeWindow(*FDir);
  // The size is put into settings before the command runs, and both the setting and the active
  // editor's font must end at the expected size.
  w->Settings().FFontSize = from;
  RunCommand(*w, command);
  QCOMPARE(w->Settings().FFontSize, to);
  QCOMPARE(w->ActiveEditor()->font().pointSize(), to);
}

void TestViewEncoding::switchReachesEveryEditorWhenShown_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::newRow("word_wrap") << "miWordWrap" << "nowrap" << "wrap";
  QTest::newRow("line_numbers") << "miLineNumbers" << "numbers" << "nonumbers";
  QTest::newRow("whitespace") << "miShowWhitespace" << "nomarks" << "marks";
  QTest::newRow("indent_guides") << "miShowIndentGuide" << "guides" << "noguides";
  // The before values are the state of a fresh editor: no wrap, line numbers on, no whitespace
  // marks, guides on, ruler column 0 and font size 10.
  QTest::newRow("ruler") << "miRuler80" << "0" << "80";
  QTest::newRow("zoom") << "miZoomIn" << "10" << "11";
}

// The active editor at once; the others when their tabs are shown, not before.
void TestViewEncoding::switchReachesEveryEditorWhenShown() {
  QFETCH(QString, command);
  QFETCH(QString, before);
  QFETCH(QString, after);
  auto w = MakeWindow(*FDir);
  // After the two NewDoc calls, docs[2] is the active tab, as the next check confirms.
  w->NewDoc();
  w->NewDoc();
  const std::vector<TEditorDoc *> docs = w->OpenDocs();
  QCOMPARE(w->ActiveDoc(), docs[2]);
  RunCommand(*w, command);
  QCOMPARE(ViewOf(*docs[2]->Editor, command), after);
  // The inactive tab must still show the old state, because the command touches another editor
  // only once that editor is activated.
  QCOMPARE(ViewOf(*docs[0]->Editor, command), before);
  w->ActivateDoc(docs[0]->Id);
  QCOMPARE(ViewOf(*docs[0]->Editor, command), after);
  w->ActivateDoc(docs[1]->Id);
  QCOMPARE(ViewOf(*docs[1]->Editor, command), after);
  // A tab made later shows the settings as they are.
  w->NewDoc();
  QCOMPARE(ViewOf(*w->ActiveEditor(), command), after);
}

void TestViewEncoding::rulerChecksOnlyItsColumn() {
  auto w = MakeWindow(*FDir);
  const QStringList rulers = {"miRulerNone", "miRuler70", "miRuler72", "miRuler78", "miRuler80", "miRuler100",
                              "miRuler120"};
  // Reopens the Ruler menu on each call so the check marks are refreshed, then lists every ruler
  // action that is checked. Exactly one name is expected each time.
  const auto checked = [&] {
    OpenMenu(*w, "miRuler");
    QStringList on;
    for (const QString &name : rulers)
      if (w->Commands().Action(name)->isChecked()) on << name;
    return on;
  };
  QCOMPARE(checked(), QStringList{"miRulerNone"});
  RunCommand(*w, "miRuler80");
  QCOMPARE(checked(), QStringList{"miRuler80"});
  QCOMPARE(w->ActiveEditor()->RightEdge(), 80);
  RunCommand(*w, "miRulerNone");
  QCOMPARE(checked(), QStringList{"miRulerNone"});
  // Choosing no ruler stores column 0 in settings and clears the editor's right edge to 0.
  QCOMPARE(w->Settings().FRightEdgeCol, 0);
  QCOMPARE(w->ActiveEditor()->RightEdge(), 0);
}

// Changing the flag hides a window; it is shown again.
void TestViewEncoding::alwaysOnTopKeepsTheWindowShown() {
  auto w = MakeWindow(*FDir);
  w->show();
  // Waits until the window is really mapped, so the visibility checks after the flag change test a
  // window that was shown.
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  RunCommand(*w, "miAlwaysOnTop");
  QVERIFY(w->Settings().FAlwaysOnTop);
  QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QVERIFY(w->isVisible());
  // The check mark is read after opening the View menu, which is when it is set from the setting.
  OpenMenu(*w, "mView");
  QVERIFY(w->Commands().Action("miAlwaysOnTop")->isChecked());
  RunCommand(*w, "miAlwaysOnTop");
  QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QVERIFY(w->isVisible());
}

void TestViewEncoding::viewInBrowser_data() {
  QTest::addColumn<QString>("file");  // empty: the untitled tab
  QTest::addColumn<QStringList>("installed");
  QTest::addColumn<QString>("started");  // empty: nothing
  QTest::addColumn<QString>("message");
  QTest::newRow("untitled_asks_to_save_first")
      << "" << QStringList{"firefox"} << "" << "Please save the file first, then view it in a browser.";
  // Both programs are installed and firefox is chosen. Target is the program under /usr/bin, and
  // the only argument is the file path.
  QTest::newRow("firefox_gets_the_path") << "page.txt" << QStringList{"firefox", "x-www-browser"} << "firefox" << "";
  // Without firefox, an .html file still goes to the general browser.
  QTest::newRow("web_page_falls_back_to_a_browser") << "page.html" << QStringList{"x-www-browser"} << "x-www-browser"
                                                   << "";
  // Handing any other file to the desktop's choice could run it.
  QTest::newRow("other_file_never_falls_back") << "run.sh" << QStringList{"x-www-browser"} << ""
                                               << "Could not open the file in Firefox.";
}

void TestViewEncoding::viewInBrowser() {
  QFETCH(QString, file);
  QFETCH(QStringList, installed);
  QFETCH(QString, started);
  QFETCH(QString, message);
  TScriptedBoxes boxes;
  TestDesktop().Installed = installed;
  auto w = MakeWindow(*FDir);
  // Every file row gets the same content, so only the file name's extension decides whether the
  // general browser may be used.
  const QString path = file.isEmpty() ? QString() : Make(file, "echo hi\n");
  if (!path.isEmpty()) w->OpenFile(path);
  RunCommand(*w, "miViewFirefox");
  // Exactly one box with the row's message appears, or none when the message is empty.
  QCOMPARE(boxes.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
  if (started.isEmpty()) {
    QVERIFY(TestDesktop().Requests.isEmpty());
  } else {
    QCOMPARE(TestDesktop().Requests.size(), 1);
    QCOMPARE(TestDesktop().Requests[0].Target, "/usr/bin/" + started);
    QCOMPARE(TestDesktop().Requests[0].Arguments, QStringList{path});
  }
}

void TestViewEncoding::viewInBrowserWithAFailedSaveStartsNothing() {
  TScriptedBoxes boxes;
  TestDesktop().Installed = {"firefox"};
  const QString path = Make("page.html", "<p>\n");
  auto w = MakeWindow(*FDir);
  w->OpenFile(path);
  // Typing makes the tab modified, so the command first tries to save it.
  Type(w->ActiveEditor(), "x");
  // Where the file was now stands a folder: the save cannot be written, whoever runs the test.
  QVERIFY(QFile::remove(path));
  QVERIFY(QDir().mkdir(path));
  RunCommand(*w, "miViewFirefox");
  // One box reports the failed save, and because the save failed no launch request is recorded.
  QCOMPARE(boxes.Asked.size(), 1);
  QVERIFY(boxes.Asked[0].Text.startsWith("Could not save file: "));
  QVERIFY(TestDesktop().Requests.isEmpty());
}

void TestViewEncoding::reinterpretFailureKeepsTheEncoding() {
  TScriptedBoxes boxes;
  const QString path = Make("cafe.txt", Fixture("ansi-cafe.txt"));
  auto w = MakeWindow(*FDir);
  w->OpenFile(path);
  TEditorDoc *doc = w->ActiveDoc();
  // The fixture is recognised as ANSI on open, so its menu item is checked and the UTF-8 item is
  // offered.
  QCOMPARE(doc->EncKind, ekAnsi);
  OpenMenu(*w, "mEncoding");
  QVERIFY(w->Commands().Action("miEncAnsi")->isChecked());
  QVERIFY(w->Commands().Action("miEncUtf8")->isEnabled());
  RunCommand(*w, "miEncUtf8");
  // Reading the bytes as UTF-8 fails, and the command shows the error text word for word instead
  // of switching.
  QCOMPARE(boxes.Texts(), QStringList{"Could not re-interpret file: No mapping for the Unicode character exists in "
                                      "the target multi-byte code page"});
  // After the failure the kind, the encoding object, the text and the unmodified flag are all as
  // before.
  QCOMPARE(doc->EncKind, ekAnsi);
  QCOMPARE(doc->Encoding, TEncoding::Ansi());
  QCOMPARE(doc->Editor->GetText(), QString::fromUtf8("caf\u00E9"));
  QVERIFY(!doc->Editor->Modified());
  // A save still writes the file as it came.
  doc->Editor->SetModified(true);
  QVERIFY(w->SaveDoc(doc, false));
  QCOMPARE(ReadBytes(path), Fixture("ansi-cafe.txt"));
}

// UTF-16 without a mark reads as UTF-8 with stray zeros; read as UTF-16 LE it has one CR LF.
void TestViewEncoding::reinterpretDetectsTheLineBreakAgain() {
  TScriptedBoxes boxes;
  const QString path = Make("wide.txt", Fixture("utf16le-no-bom-crlf.txt"));
  auto w = MakeWindow(*FDir);
  w->OpenFile(path);
  TEditorDoc *doc = w->ActiveDoc();
  // Without a byte order mark, the file opens as UTF-8.
  QCOMPARE(doc->EncKind, ekUtf8);
  RunCommand(*w, "miEncUtf16Le");
  // No question is asked, because the tab has no unsaved changes to drop.
  QVERIFY(boxes.Asked.isEmpty());
  QCOMPARE(doc->EncKind, ekUtf16LeBom);
  QCOMPARE(doc->Editor->GetText(), "a\r\nb");
  // The line break is detected again from the re-read text instead of being kept from the first
  // read.
  QCOMPARE(doc->EOL, "\r\n");
  QVERIFY(!doc->Editor->Modified());
  QVERIFY(w->StatusText().contains("UTF-16 LE BOM"));
  // The kind carries a mark the file lacked: a save adds it.
  doc->Editor->SetModified(true);
  QVERIFY(w->SaveDoc(doc, false));
  // The saved file is the two-byte little-endian mark followed by the unchanged fixture bytes.
  QCOMPARE(ReadBytes(path), QByteArray("\xFF\xFE", 2) + Fixture("utf16le-no-bom-crlf.txt"));
}

void TestViewEncoding::reinterpretAsksBeforeDroppingChanges() {
  TScriptedBoxes boxes;
  const QString path = Make("cafe.txt", Fixture("ansi-cafe.txt"));
  auto w = MakeWindow(*FDir);
  w->OpenFile(path);
  Type(w->ActiveEditor(), "x");
  // The first answer refuses, so the tab keeps its ANSI kind and the typed x.
  boxes.Answers = {TAnswer::No};
  RunCommand(*w, "miEncUtf16Be");
  QCOMPARE(boxes.Texts(),
           QStringList{"Re-interpreting will reload the file from disk and discard unsaved changes. Continue?"});
  QCOMPARE(w->ActiveDoc()->EncKind, ekAnsi);
  QCOMPARE(w->ActiveEditor()->GetText(), QString::fromUtf8("xcaf\u00E9"));
  boxes.Answers = {TAnswer::Yes};
  RunCommand(*w, "miEncUtf16Be");
  // After Yes the file is reloaded from disk, so the typed x is gone and the tab is unmodified.
  QCOMPARE(w->ActiveDoc()->EncKind, ekUtf16BeBom);
  // The four bytes of the file pair up as two big-endian units. The first unit takes c as its high
  // byte and a as its low byte.
  QCOMPARE(w->ActiveEditor()->GetText(), QString(QChar(0x6361)) + QChar(0x66E9));
  QVERIFY(!w->ActiveEditor()->Modified());
}

void TestViewEncoding::untitledHasNothingToReinterpret() {
  TScriptedBoxes boxes;
  auto w = MakeWindow(*FDir);
  Type(w->ActiveEditor(), "text");
  OpenMenu(*w, "mEncoding");
  // On an untitled tab every re-interpret item is disabled, since there are no bytes on disk to
  // read again, while conversion stays enabled.
  for (const QString name : {"miEncAnsi", "miEncUtf8", "miEncUtf8Bom", "miEncUtf16Be", "miEncUtf16Le"})
    QVERIFY2(!w->Commands().Action(name)->isEnabled(), qPrintable(name));
  QVERIFY(w->Commands().Action("miEncUtf8")->isChecked());
  QVERIFY(w->Commands().Action("miConvAnsi")->isEnabled());
  // Running a disabled item changes nothing and asks nothing.
  RunCommand(*w, "miEncAnsi");
  QCOMPARE(w->ActiveDoc()->EncKind, ekUtf8);
  QCOMPARE(w->ActiveEditor()->GetText(), "text");
  QVERIFY(boxes.Asked.isEmpty());
}

void TestViewEncoding::convertChangesOnlyTheSavedBytes() {
  const QString path = Make("a.txt", "hi\n");
  auto w = MakeWindow(*FDir);
  w->OpenFile(path);
  TEditorDoc *doc = w->ActiveDoc();
  const QString text = doc->Editor->GetText();
  // Converting to the kind the tab already has does not mark it modified.
  RunCommand(*w, "miConvUtf8");
  QVERIFY(!doc->Editor->Modified());
  // A real conversion marks the tab modified but leaves both the text and the file on disk
  // untouched until a save.
  RunCommand(*w, "miConvUtf16Le");
  QVERIFY(doc->Editor->Modified());
  QCOMPARE(doc->EncKind, ekUtf16LeBom);
  QCOMPARE(doc->Editor->GetText(), text);
  QCOMPARE(ReadBytes(path), QByteArray("hi\n"));
  QVERIFY(w->StatusText().contains("UTF-16 LE BOM"));
  QVERIFY(w->SaveDoc(doc, false));
  // Eight bytes: the FF FE mark, then h, i and LF each as a little-endian unit with a zero high
  // byte. The LF break read from the file is kept.
  QCOMPARE(ReadBytes(path), QByteArray("\xFF\xFEh\0i\0\n\0", 8));
}

void TestViewEncoding::convertToAnsiWarnsOfLostCharacters_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<TAnswer>("answer");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<QByteArray>("saved");  // empty: not converted
  // Every character here exists in the ANSI code page, so no warning is shown. The euro sign saves
  // as 0x80 and é saves as 0xE9.
  QTest::newRow("code_page_characters_convert_quietly")
      << QString::fromUtf8("\u20AC caf\u00E9") << TAnswer::Yes << false << QByteArray("\x80 caf\xE9");
  // The arrow has no ANSI form. Refusing the warning leaves the tab in UTF-8 and unmodified, so
  // there is nothing to save.
  QTest::newRow("arrow_lost_refused") << QString::fromUtf8("a \u2192 b") << TAnswer::No << true << QByteArray();
  // Accepting the warning writes a question mark in the arrow's place.
  QTest::newRow("arrow_lost_accepted") << QString::fromUtf8("a \u2192 b") << TAnswer::Yes << true
                                       << QByteArray("a ? b");
}

void TestViewEncoding::convertToAnsiWarnsOfLostCharacters() {
  QFETCH(QString, text);
  QFETCH(TAnswer, answer);
  QFETCH(bool, asked);
  QFETCH(QByteArray, saved);
  TScriptedBoxes boxes;
  boxes.Answers = {answer};
  const QString path = Make("a.txt", text.toUtf8());
  auto w = MakeWindow(*FDir);
  w->OpenFile(path);
  TEditorDoc *doc = w->ActiveDoc();
  RunCommand(*w, "miConvAnsi");
  QCOMPARE(boxes.Asked.size(), asked ? 1 : 0);
  if (asked) QCOMPARE(boxes.Asked[0].Kind, TMessageKind::Warning);
  // An empty saved column means the conversion was refused, so the kind stays UTF-8 and the tab
  // stays unmodified. Otherwise the tab becomes ANSI and modified.
  QCOMPARE(doc->EncKind, saved.isEmpty() ? ekUtf8 : ekAnsi);
  QCOMPARE(doc->Editor->Modified(), !saved.isEmpty());
  if (saved.isEmpty()) return;
  QVERIFY(w->SaveDoc(doc, false));
  QCOMPARE(ReadBytes(path), saved);
}

QTEST_MAIN(TestViewEncoding)
#include "test_view_encoding.moc"
